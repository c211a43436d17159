/*
 * Checks text and rounding helpers against fixed tables of input and expected output. The tests
 * share no state, so their order is free. They cover number shortening, rounding to significant
 * digits, substring search and unpacking of packed colours.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/formatting/RoundNumberUtils.h"
#include "Game/core/formatting/StringExtension.h"

using namespace Bustlefield;

// Digits past the third are cut off, not rounded, and trailing zeros go too: 1999 gives 1.99K,
// 12045 is cut to 12.0 and reads 12K, and 999999 stays 999K instead of becoming 1M.
TEST(NumbersFormatter, ShortFormsTruncateAndPickTheSuffix) {
    struct Case {
        int64_t num;
        const char* text;
    } cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1K"}, {1005, "1K"}, {1050, "1.05K"}, {1200, "1.2K"},
        {1234, "1.23K"}, {1500, "1.5K"}, {1999, "1.99K"}, {10000, "10K"}, {10500, "10.5K"},
        {12045, "12K"}, {12345, "12.3K"}, {100000, "100K"}, {123456, "123K"}, {999999, "999K"},
        {1000000, "1M"}, {1234567, "1.23M"}, {2500000000LL, "2.5B"}, {1000000000000LL, "1T"},
        {999999999999999LL, "999T"}, {1000000000000000LL, "1aa"}, {15000000000000000LL, "15aa"},
        {1000000000000000000LL, "1ab"}, {std::numeric_limits<int64_t>::max(), "9.22ab"},
        {-1500, "-1.5K"}, {-999, "-999"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumbersFormatter::ToKMB(c.num), c.text) << c.num;
}

// The magnitude here is 2^63, one more than int64_t can hold, so a plain negation would overflow.
TEST(NumbersFormatter, SmallestValueFormatsWithoutOverflow) {
    EXPECT_EQ(NumbersFormatter::ToKMB(std::numeric_limits<int64_t>::min()), "-9.22ab");
}

TEST(NumbersFormatter, BoldKeepsSignAndSuffixOutsideTheTags) {
    EXPECT_EQ(NumbersFormatter::ToKMBBold(1500), "<b>1.5</b>K");
    EXPECT_EQ(NumbersFormatter::ToKMBBold(-1500), "-<b>1.5</b>K");
    EXPECT_EQ(NumbersFormatter::ToKMBBold(42), "<b>42</b>");
}

// Exact halves go to the even neighbour: with two digits, 155 is 15.5 tens and 165 is 16.5 tens,
// and both become 160.
TEST(RoundNumberUtils, KeepsSignificantDigitsAboveTheThreshold) {
    struct Case {
        float value;
        int32_t init, digits;
        int64_t expected;
    } cases[] = {
        {155, 100, 2, 160}, {165, 100, 2, 160}, {150, 100, 2, 150}, {99.5f, 100, 2, 100},
        {12345.6f, 100, 2, 12000}, {98765, 1000, 3, 98800}, {2.5f, 100, 2, 2}, {3.5f, 100, 2, 4},
        {123456.4f, 1000000, 2, 123456},  // below the threshold: only rounded, however many digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundNumberUtils::RoundValue(c.value, c.init, c.digits), c.expected) << c.value;
}

// Occurrences count from 1, and a match at index 0 is passed over.
TEST(StringExtension, IndexOfOccurenceSkipsAMatchAtTheStart) {
    EXPECT_EQ(StringExtension::IndexOfOccurence("a.b.c", ".", 1), 1);
    EXPECT_EQ(StringExtension::IndexOfOccurence("a.b.c", ".", 2), 3);
    EXPECT_EQ(StringExtension::IndexOfOccurence("a.b.c", ".", 3), -1);
    EXPECT_EQ(StringExtension::IndexOfOccurence(".ab", ".", 1), -1);
    EXPECT_EQ(StringExtension::IndexOfOccurence("a.b", ".", 0), -1);
}

// Red sits in the top byte and alpha in the lowest, so 0xFF800040 splits into 255, 128, 0 and 64,
// each divided by 255.
TEST(UintExtension, ReadsRedGreenBlueAlpha) {
    auto c = UintExtension::ToColor(0xFF800040u);
    EXPECT_FLOAT_EQ(c.r, 1.f);
    EXPECT_FLOAT_EQ(c.g, 128.f / 255.f);
    EXPECT_FLOAT_EQ(c.b, 0.f);
    EXPECT_FLOAT_EQ(c.a, 64.f / 255.f);
    EXPECT_FLOAT_EQ(UintExtension::ToColor(int32_t(-1)).a, 1.f);
}
