/*
 * Checks the helpers for blanks, trimming, splitting and removal, mostly at their edges, such as
 * empty input, a trailing separator or a match formed by a cut.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Strings.h"

using namespace Engine::Strings;

TEST(Strings, BlanksAreTheAsciiWhiteSpaceOnly) {
    for (char c : std::string(" \t\n\v\f\r")) EXPECT_TRUE(IsBlank(c)) << int(c);
    for (char c : std::string("a0_\x1f\x7f")) EXPECT_FALSE(IsBlank(c)) << int(c);
    EXPECT_FALSE(IsBlank(static_cast<char>(0xA0)));  // a byte of UTF-8, not a blank
    // A text counts as blank when it holds no other character, so the empty one does too.
    EXPECT_TRUE(IsBlank(std::string_view("")));
    EXPECT_TRUE(IsBlank(std::string_view(" \r\n")));
    EXPECT_FALSE(IsBlank(std::string_view(" x ")));
    EXPECT_EQ(Trim("\t 12 3 \n"), "12 3");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Strings, SplitKeepsEmptyPiecesAndTheRestAfterTheLimit) {
    EXPECT_EQ(Split("a,,b,", ','), (std::vector<std::string_view>{"a", "", "b", ""}));
    EXPECT_EQ(Split("", ','), (std::vector<std::string_view>{""}));
    // The limit counts pieces, not cuts: with 2, only the first separator splits and the later
    // ones stay in the last piece.
    EXPECT_EQ(SplitStrings("1#2#3#4", '#', 2), (std::vector<std::string>{"1", "2#3#4"}));
    EXPECT_EQ(SplitStrings("1#2", '#', 5), (std::vector<std::string>{"1", "2"}));
}

TEST(Strings, RemoveAllCutsEveryOccurrenceLeftToRight) {
    EXPECT_EQ(RemoveAll("1,000,000", ","), "1000000");
    EXPECT_EQ(RemoveAll("10/n/n", "/n"), "10");
    EXPECT_EQ(RemoveAll("//nn", "/n"), "/n");  // the cut forms a new match, which stays
    EXPECT_EQ(RemoveAll("abc", ""), "abc");
    EXPECT_EQ(RemoveAll("", "x"), "");
}
