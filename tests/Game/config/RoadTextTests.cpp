/*
 * Runs ReadRoadText over tables of texts, first those it accepts, with the steps they give, and
 * then those it refuses, with the exact message of the RoadTextError. The accepted ones also fix
 * how lenient it is about blanks, thousands commas and missing brackets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/config/RoadText.h"

using Bustlefield::Config::ReadRoadText;
using Bustlefield::Config::RoadTextError;
using Bustlefield::Config::RoadTextStep;

namespace {

struct GoodText {
    const char* text;
    std::vector<std::pair<int32_t, std::vector<std::string>>> steps;
};

TEST(RoadText, ReadsStepsInTextOrder) {
    // Rewards are split at each comma and empty pieces are kept: "[]" gives one empty id, not
    // none, and "[r1,]" gives "r1" and an empty id.
    const GoodText cases[] = {
        {"10:[a],20:[b,c]", {{10, {"a"}}, {20, {"b", "c"}}}},
        {"  10:[a],\n25:[b]\n", {{10, {"a"}}, {25, {"b"}}}},  // blanks and line breaks between steps
        {"1,000:[a]", {{1000, {"a"}}}},                       // thousands commas are dropped
        {"10/n:[a]", {{10, {"a"}}}},                          // so is the "/n" marker
        {" +7 :[a]", {{7, {"a"}}}},
        {"-5:[a]", {{-5, {"a"}}}},
        {"10:[ a]", {{10, {" a"}}}},                          // ids are kept as written
        {"10:[]", {{10, {""}}}},
        {"25:[r1,]", {{25, {"r1", ""}}}},
        {"25:[r1", {{25, {"r1"}}}},                           // brackets may be missing
        {"25:r1", {{25, {"r1"}}}},
        {"2147483647:[a]", {{2147483647, {"a"}}}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto steps = ReadRoadText(c.text, "points");
        // The loop indexes both lists by the same i, so their sizes must agree first.
        ASSERT_EQ(steps.size(), c.steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].number, c.steps[i].first);
            EXPECT_EQ(steps[i].rewards, c.steps[i].second);
        }
    }
}

TEST(RoadText, AMalformedStepNamesItsFaultAlone) {
    // One bad step refuses the whole text, even after a good one, as in "10:[a],:[b]". 2147483648
    // is one past the largest Int32, which the accepted cases include.
    const std::pair<const char*, const char*> cases[] = {
        {"10:[a]x", "syntax error defining level:[rewards]"},
        {"10[a]", "syntax error defining level:[rewards]"},
        {"1:2:[a]", "syntax error defining level:[rewards]"},
        {"x:[a]", "Input string was not in a correct format."},
        {"10:[a],:[b]", "Input string was not in a correct format."},
        {"+:[a]", "Input string was not in a correct format."},
        {"2147483648:[a]", "Value was either too large or too small for an Int32."},
        {"99999999999:[a]", "Value was either too large or too small for an Int32."},
    };
    for (const auto& [text, fault] : cases) {
        SCOPED_TRACE(text);
        try {
            ReadRoadText(text, "level");
            ADD_FAILURE() << "no error";
        } catch (const RoadTextError& e) {
            // Compares the whole message, so adding the step or the label "level" to it would fail
            // here.
            EXPECT_EQ(std::string(e.what()), fault);
        }
    }
}

}  // namespace
