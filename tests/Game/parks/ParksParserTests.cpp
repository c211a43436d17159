/*
 * Checks the text parsers of ParksParser by feeding them short strings and comparing the parsed
 * result with the reported error. The goal and token tests walk a table of rows and start each row
 * with a new error string, so nothing carries over between rows. The parsers are expected not to
 * throw: bad input gives an empty result and an error that names the parser, the cause and, where
 * the full text is compared, the whole input. Goals are also checked against the log, which must
 * show the same message on failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Game/parks/ParksParser.h"

using namespace Bustlefield::ParksSystem;

namespace {
using Goals = std::vector<ParkGoal>;
using Rewards = std::vector<std::string>;
// Largest int32_t value, expected as the limit when a token gives none: "5:act(KEY)" reads as
// amount 5 with this limit, "3-30:act(KEY)" as amount 3 with limit 30.
constexpr int32_t kNoLimit = 2147483647;
}  // namespace

TEST(ParksParserGoals, ReadsThresholdsAndRewardsOrFailsWithItsMessage) {
    struct Row {
        const char* text;
        Goals goals;
        std::string error;  // empty: success
    };
    // "100:[]" gives one reward that is an empty string, not an empty list. The two characters
    // "/n" between items are skipped, while empty text is a success with no goals.
    const std::vector<Row> rows = {
        {"100:[a,b],250:[c]", {ParkGoal(100, Rewards{"a", "b"}), ParkGoal(250, Rewards{"c"})}, ""},
        {"  100:[a,b],250:[c]  ", {ParkGoal(100, Rewards{"a", "b"}), ParkGoal(250, Rewards{"c"})}, ""},
        {"100:[]", {ParkGoal(100, Rewards{""})}, ""},
        {"100:[a],/n250:[b]", {ParkGoal(100, Rewards{"a"}), ParkGoal(250, Rewards{"b"})}, ""},
        {"", {}, ""},
        {"100", {}, "[ParksParser] ParseGoals: error {syntax error defining token:[rewards]} parsing goal_rewards=100"},
        {"100:[a:b]", {}, "[ParksParser] ParseGoals: error {syntax error defining token:[rewards]} parsing goal_rewards=100:[a:b]"},
        {"100:[a]:[b]", {}, "[ParksParser] ParseGoals: error {'' is not a whole number} parsing goal_rewards=100:[a]:[b]"},
        {"100[a],250:[b]", {}, "[ParksParser] ParseGoals: error {syntax error defining token:[rewards]} parsing goal_rewards=100[a],250:[b]"},
        {"lots:[a]", {}, "[ParksParser] ParseGoals: error {'lots' is not a whole number} parsing goal_rewards=lots:[a]"},
        {"99999999999:[a]", {}, "[ParksParser] ParseGoals: error {'99999999999' does not fit a 32-bit number} parsing goal_rewards=99999999999:[a]"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // The capture lives for one row, so a line logged by an earlier row cannot satisfy this
        // one.
        Engine::Log::Capture log;
        std::string error;
        Goals goals;
        ASSERT_NO_THROW(goals = ParksParser::ParseGoals(row.text, &error));
        EXPECT_EQ(goals, row.goals);
        EXPECT_EQ(error, row.error);
        bool logged = false;
        // The check for an empty error must come first: searching for an empty string succeeds in
        // every line, so a good row would count as logged as soon as anything was captured.
        for (auto& line : log.Lines()) logged |= !row.error.empty() && line.text.find(row.error) != std::string::npos;
        EXPECT_EQ(logged, !row.error.empty());
    }
}

TEST(ParksParserTokens, ReadsAmountsLimitsActionsAndKeys) {
    struct Row {
        const char* text;
        std::vector<ParkToken> tokens;
        bool fails;
    };
    // 4294967296 is 2 to the power 32 and must be refused, not wrapped to 0.
    const std::vector<Row> rows = {
        {"5:act(KEY)", {ParkToken("KEY", 5, "act", kNoLimit)}, false},
        {"3-30:act(KEY)", {ParkToken("KEY", 3, "act", 30)}, false},
        {"5:a(K),3-30:b(K_B)", {ParkToken("K", 5, "a", kNoLimit), ParkToken("K_B", 3, "b", 30)}, false},
        {"/n5:act(KEY),", {ParkToken("KEY", 5, "act", kNoLimit)}, false},
        {"", {}, false},
        {"0:act(KEY)", {}, true},
        {"3-4-5:act(KEY)", {}, true},
        {"5:act", {}, true},
        {"3-0:act(KEY)", {}, true},   // a limit of 0 gives nothing ever
        {"5act(KEY)", {}, true},      // no ':'
        {"-5:act(KEY)", {}, true},
        {"x:act(KEY)", {}, true},
        {"4294967296:act(KEY)", {}, true},
        {"5:act(KEY),0:act(KEY),2:b(K)", {}, true},  // one bad item empties the whole result
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        std::string error;
        std::vector<ParkToken> tokens;
        ASSERT_NO_THROW(tokens = ParksParser::ParseTokens(row.text, &error));
        EXPECT_EQ(tokens, row.tokens);
        EXPECT_EQ(!error.empty(), row.fails) << error;
        if (row.fails) {
            // rfind with position 0 can match only at the start, so this is a prefix test; the
            // exact cause is left open for these rows.
            EXPECT_EQ(error.rfind("[ParksParser] ParseTokens: error {", 0), 0u) << error;
        }
    }
    std::string error;
    ParksParser::ParseTokens("5:act", &error);
    EXPECT_EQ(error,
              "[ParksParser] ParseTokens: error {syntax error defining token-tokenLimit:parkActionId(tokenLocalizationKey)} "
              "parsing tokens=5:act");
}

TEST(ParksParserBuildings, UnlockableBuildingsAndReusedTemplates) {
    std::string error;
    // A carriage return and line feed between items are skipped, so "b" is read without them.
    auto unlock = ParksParser::ParseUnlockableBuildings("{a:3},\r\n{b:4}", &error);
    EXPECT_EQ(unlock, (std::map<std::string, int32_t>{{"a", 3}, {"b", 4}}));
    EXPECT_TRUE(error.empty());

    struct Row {
        const char* text;
        const char* error;
    };
    for (const Row& row : std::vector<Row>{
             {"{a:3},{a:4}", "[ParksParser] ParseUnlockableBuildings: error {the building a is given twice} parsing unlockableBuildings={a:3},{a:4}"},
             {"{a3}", "[ParksParser] ParseUnlockableBuildings: error {syntax error defining {buildingId:unlockExpansions}} parsing unlockableBuildings={a3}"},
             {"{a:three}", "[ParksParser] ParseUnlockableBuildings: error {'three' is not a whole number} parsing unlockableBuildings={a:three}"},
         }) {
        SCOPED_TRACE(row.text);
        // The string is shared by all rows here, so it is emptied to keep an earlier message from
        // passing for this row's.
        error.clear();
        std::map<std::string, int32_t> out;
        ASSERT_NO_THROW(out = ParksParser::ParseUnlockableBuildings(row.text, &error));
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(error, row.error);
    }

    error.clear();
    auto reuse = ParksParser::ParseBuildingsReusingTemplates("{spooky_wheel:ferris_wheel},{ spooky_cups:cups}", &error);
    // The map is keyed by the second name of each pair: {spooky_wheel:ferris_wheel} is stored as
    // ferris_wheel to spooky_wheel. That is why {x:w},{y:w} below clashes on w although x and y
    // differ.
    EXPECT_EQ(reuse, (std::map<std::string, std::string>{{"ferris_wheel", "spooky_wheel"}, {"cups", "spooky_cups"}}));
    EXPECT_TRUE(error.empty());
    auto twice = ParksParser::ParseBuildingsReusingTemplates("{x:w},{y:w}", &error);
    EXPECT_TRUE(twice.empty());
    EXPECT_EQ(error, "[ParksParser] ParseBuildingsReusingTemplates: error {the building w is given twice} parsing "
                     "buildingsReusingTemplates={x:w},{y:w}");
    // The error argument may be left out, and empty text gives an empty map.
    EXPECT_TRUE(ParksParser::ParseBuildingsReusingTemplates("").empty());
}
