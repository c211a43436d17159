// The report views' and the achievement roads' rules apart from any view:
// rounding, titles, format texts, the order of a tab's views and a road's fill.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Game/screens/report/AchievementViews.h"
#include "Game/screens/report/ReportViews.h"

namespace {

using namespace Bustlefield;
using ParkReport::ReportRules::OrderKey;

TEST(ReportRules, ValuesRoundHalvesToEvenAndTitlesSplitAtTheirFirstBracket) {
    const struct {
        double value;
        int64_t rounded;
    } rounding[] = {{12.5, 12}, {37.5, 38}, {45.67, 46}, {0.4, 0}, {-2.5, -2}};
    for (const auto& c : rounding) EXPECT_EQ(ParkReport::ReportRules::RoundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(ParkReport::ReportRules::SplitTitle("Income (per minute)"),
              (std::pair<std::string, std::string>{"Income ", "(per minute)"}));
    EXPECT_EQ(ParkReport::ReportRules::SplitTitle("Days opened"), (std::pair<std::string, std::string>{"Days opened", ""}));
    EXPECT_EQ(ParkReport::ReportRules::SplitTitle("a (b (c)"), (std::pair<std::string, std::string>{"a ", "(b (c)"}));
}

TEST(ReportRules, AFormatKeepsItsTextAndTranslatesEachBracketedIdentifier) {
    auto tr = [](const std::string& key) { return "<" + key + ">"; };
    EXPECT_EQ(ParkReport::ReportRules::ParseFormatMetadata("[A] per {0} [B]", tr), "<A> per {0} <B>");
    EXPECT_EQ(ParkReport::ReportRules::ParseFormatMetadata("", tr), "");
    EXPECT_THROW(ParkReport::ReportRules::ParseFormatMetadata("x [open", tr), std::runtime_error);
}

TEST(ReportRules, TextsStayOnTopThenRowsWorthOneOrMoreByFallingValueThenTheRestInCreationOrder) {
    const std::vector<OrderKey> views{{false, 0}, {true, 0}, {true, 5}, {false, 9}, {true, 12}, {true, 1}, {true, -3}, {true, 5}};
    EXPECT_EQ(ParkReport::ReportRules::ViewOrder(views), (std::vector<size_t>{0, 3, 4, 2, 7, 5, 1, 6}));
}

TEST(AchievementRoad, TheFillCrossesReachedMilestonesAndTheShareOfTheWayToTheNext) {
    const std::vector<Achievements::RoadMilestone> mascots{{3}, {6}, {10}, {15}, {18}};
    const float w = 100;
    const struct {
        int count;
        float fill;
        int shown;
    } cases[] = {{8, 20 + 2.5f * w, 8}, {25, 20 + 5 * w, 18}, {0, 20, 0}, {3, 20 + w, 3}, {18, 20 + 5 * w, 18}};
    for (const auto& c : cases) {
        const auto p = Achievements::ComputeRoadProgress(c.count, mascots, w);
        EXPECT_FLOAT_EQ(p.fill, c.fill) << c.count;
        EXPECT_EQ(p.shownPoints, c.shown) << c.count;
        EXPECT_EQ(p.lastThreshold, 18);
    }
    // An inactive milestone is skipped by the walk.
    const auto p = Achievements::ComputeRoadProgress(8, {{3}, {6, false}, {10}}, w);
    EXPECT_FLOAT_EQ(p.fill, 20 + w + (w / 100) * (5 * 100.0f / 7));
}

}  // namespace
