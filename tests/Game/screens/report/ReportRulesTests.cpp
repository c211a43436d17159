// The report views' and the achievement roads' rules apart from any view:
// rounding, titles, format texts, the order of a tab's views and a road's fill.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "Game/progression/report/ParkReportInfo.h"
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

// The park's shares of its income are fractions summing to 1: each row's bar is its share of the
// background, so the rows read as the income bar's cuts (a scale of the largest share truncated is 0,
// which drew every bar empty). The shops' and rides' amounts keep their scale of the largest.
TEST(ReportRules, AShareIsDrawnAtItsOwnLengthAndAnAmountAgainstTheLargest) {
    using ParkReport::ReportRules::BarLength;
    const struct {
        float value;
        bool share;
        int64_t scale;
        float length;
    } cases[] = {
        {0.5f, true, 0, 200}, {0.3f, true, 0, 120}, {0.2f, true, 0, 80}, {0.0f, true, 0, 0}, {1.2f, true, 1, 400},
        {12.0f, false, 12, 400}, {6.0f, false, 12, 200}, {12.7f, false, 12, 400}, {3.0f, false, 0, 0}, {0.0f, false, 12, 0},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(BarLength(c.value, c.share, c.scale, 400), c.length) << c.value << " " << c.share;
}

// The park tab's share rows as the report builds them: five rows of a park whose income is cut
// 55 / 30 / 15 percent; the rows' bars are those parts of the 400-unit background and their texts the percents.
TEST(ReportRules, TheParkSharesRowsDrawTheirBarsAtTheirShare) {
    using namespace ParkReport;
    auto& world = Engine::World::Instance();
    world.Reset();
    auto* root = world.CreateObject("Root", nullptr);
    root->AddComponent<Engine::UI::RectTransform>();
    auto field = std::make_shared<ParkReportField>(
        "park_breakdown", 0, "", "", "", "STR_PARK_REPORT_PARK", ParkReportFieldFormat::Breakdown, "",
        ChartBreakdownEntries{{"attractions", "A"}, {"shops", "B"}, {"decorations", "C"}, {"mascots", "D"}, {"vip", "E"}}, true);
    auto processor = std::make_shared<ParkReportFieldParkBreakdown>(field, "main", nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                                                    nullptr, nullptr);
    processor->ParkIncomePercentBreakdown = std::make_shared<ReportMap<float>>(
        ReportMap<float>{{"attractions", 0.55f}, {"shops", 0.30f}, {"decorations", 0.15f}, {"mascots", 0.0f}});
    const int64_t scale = ReportRules::TabScale("park_breakdown", processor.get());
    EXPECT_EQ(scale, 0) << "the largest share, truncated";
    const struct {
        const char* id;
        float bar;
        const char* text;
    } rows[] = {{"attractions", 220, "55%"}, {"shops", 120, "30%"}, {"decorations", 60, "15%"}, {"mascots", 0, "0%"}, {"vip", 0, "0%"}};
    float sum = 0;
    for (int i = 0; i < 5; ++i) {
        auto* row = dynamic_cast<ReportBreakdownField*>(ReportField::BuildFor(*field, root->transform()));
        ASSERT_NE(row, nullptr);
        row->Setup(field, processor, i, scale);
        EXPECT_NEAR(row->m_bar->sizeDelta.x, rows[i].bar, 0.01f) << rows[i].id;
        EXPECT_EQ(row->m_valueText->text(), rows[i].text) << rows[i].id;
        sum += row->m_bar->sizeDelta.x;
    }
    EXPECT_NEAR(sum, ReportBreakdownField::kBarWidth, 0.01f) << "the shares make one whole background";
    world.Reset();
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
