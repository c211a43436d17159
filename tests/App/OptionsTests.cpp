/*
 * Runs ParseOptions on hand-written command lines and checks both of its outcomes. An accepted
 * line yields an options value whose fields are compared one by one. A refused line yields an
 * empty optional, and the error string then tells a mistake from a plain request for help.
 */
#include <gtest/gtest.h>

#include <vector>

#include "App/Options.h"

using Bustlefield::App::ParseOptions;

namespace {
// Puts a program name in front, as argv[0] would be, so the tests list the arguments alone. The
// cast only fits the char** parameter; the strings are literals and must not be written to.
std::optional<Bustlefield::App::Options> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "bustlefield");
    return ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), error);
}
}  // namespace

TEST(AppOptions, Flags) {
    std::string error;
    auto o = Parse({"--headless", "--frames", "120", "--screenshot", "a.png", "--data", "D", "--save-dir", "S",
                    "--publisher", "p.json"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->dataDir, "D");
    EXPECT_EQ(o->saveDir, "S");
    EXPECT_EQ(o->publisher, "p.json");
    EXPECT_TRUE(o->backKeyAt.empty());
    // A repeated flag adds to the list in the order given: 5 and then 7 yield {5, 7}.
    o = Parse({"--headless", "--frames", "9", "--back-key-at", "5", "--back-key-at", "7"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->backKeyAt, (std::vector<long>{5, 7}));
    o = Parse({"--headless", "--seconds", "2.5"}, error);
    ASSERT_TRUE(o);
    EXPECT_DOUBLE_EQ(o->seconds, 2.5);
    EXPECT_FALSE(o->seed);
    EXPECT_FALSE(o->followGuide);
    EXPECT_FALSE(o->rasterise);  // headless frames are looked at, not drawn, unless asked
    o = Parse({"--headless", "--follow-guide", "--rasterise"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->followGuide);
    EXPECT_TRUE(o->rasterise);
    // A long session plays in the window too: the player taps through the same event queue.
    o = Parse({"--play", "--seed", "1"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->play);
    EXPECT_FALSE(o->headless);
    // This is 2^64 - 1, the largest unsigned 64-bit value, so reading the seed through a signed
    // type would break this check.
    o = Parse({"--seed", "18446744073709551615"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->seed, 18446744073709551615ull);
    EXPECT_EQ(o->language, "") << "the player's own language unless asked";
    o = Parse({"--language", "en"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->language, "English");
    o = Parse({"--language", "zh"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->language, "Chinese Simplified");
}

TEST(AppOptions, Errors) {
    struct Case { std::vector<const char*> args; bool help; };
    std::vector<Case> cases = {
        {{"--bogus"}, false}, {{"--frames"}, false}, {{"--headless", "--frames", "x"}, false},
        {{"--frames", "3"}, false}, {{"--headless", "--seconds", "-1"}, false}, {{"--back-key-at", "soon"}, false}, {{"--seed", "-3"}, false},
        {{"--seed", "7x"}, false}, {{"--seed", ""}, false}, {{"--seed"}, false}, {{"--help"}, true},
        {{"--follow-guide"}, false},  // a window's player is a person
        {{"--headless", "--play", "--follow-guide"}, false},  // the long session follows the guide itself
        {{"--rasterise"}, false},  // a window draws every frame anyway
        {{"--language"}, false}, {{"--language", "fr"}, false}, {{"--language", "English"}, false},
    };
    // The error string is new for each case, so a message from an earlier one cannot make a silent
    // refusal pass. For --bogus it must end up filled, for --help it must stay empty, though
    // neither returns options.
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        EXPECT_EQ(error.empty(), c.help) << c.args[0];
    }
}
