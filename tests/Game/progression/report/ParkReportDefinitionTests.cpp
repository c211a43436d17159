// The report's definition: the format-metadata text, field formats, default
// entries, and how the sheet becomes tabs, fields and the calculation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/config/Config.h"
#include "Game/progression/report/ParkReportInfo.h"
#include "Game/progression/report/ParkReportManager.h"
#include "tests/Game/progression/report/ReportFakes.h"

using namespace Bustlefield::ParkReport;
using Entries = ChartBreakdownEntries;

namespace {

// The accepted separators are a comma with a line feed or nothing at all. Whitespace around the
// whole text is dropped, and empty text gives an empty list, not an error.
TEST(ParkReportParser, ReadsEntriesSeparatedByCommaLineFeedOrNothing) {
    const Entries two{{"Attractions", "A"}, {"Shops", "B"}};
    EXPECT_EQ(ParkReportParser::ParseFormatMetadataForChartOrBreakdown("{Attractions,A},\n{Shops,B}"), two);
    EXPECT_EQ(ParkReportParser::ParseFormatMetadataForChartOrBreakdown("{Attractions,A}{Shops,B}"), two);
    EXPECT_EQ(ParkReportParser::ParseFormatMetadataForChartOrBreakdown("  {Attractions,A}\n"), (Entries{{"Attractions", "A"}}));
    EXPECT_TRUE(ParkReportParser::ParseFormatMetadataForChartOrBreakdown("").empty());
    // Spaces inside an entry stay part of it.
    EXPECT_EQ(ParkReportParser::ParseFormatMetadataForChartOrBreakdown("{ a , b }"), (Entries{{" a ", " b "}}));
}

TEST(ParkReportParser, RejectsOtherSeparatorsAndShapesWithTheWholeText) {
    // In turn: a space after the comma, a carriage return before the line feed, an entry with one
    // part, and an entry with three.
    for (const std::string text : {"{Attractions,A}, {Shops,B}", "{Attractions,A},\r\n{Shops,B}", "{Attractions}",
                                   "{a,b,c}"}) {
        try {
            ParkReportParser::ParseFormatMetadataForChartOrBreakdown(text);
            // Without this line a text that parsed without throwing would pass the test unnoticed.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ParkReportParseError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "[ParkReportParser] ParseFormatMetadata: error {syntax error defining metadata for chart or "
                      "breakdown: {id,localization_id}} parsing format_metadata=" +
                          text);
        }
    }
}

// The comparison is case-sensitive, and a name that matches nothing, the empty one included, falls
// back to PlainText and raises no error.
TEST(ParkReportParser, FieldFormatNeedsTheExactName) {
    EXPECT_EQ(ParseParkReportFieldFormatFromString("IncomeText"), ParkReportFieldFormat::IncomeText);
    EXPECT_EQ(ParseParkReportFieldFormatFromString("Chart"), ParkReportFieldFormat::Chart);
    EXPECT_EQ(ParseParkReportFieldFormatFromString("Breakdown"), ParkReportFieldFormat::Breakdown);
    EXPECT_EQ(ParseParkReportFieldFormatFromString("breakdown"), ParkReportFieldFormat::PlainText);
    EXPECT_EQ(ParseParkReportFieldFormatFromString(""), ParkReportFieldFormat::PlainText);
}

// The rides are separated by other categories and the emotions are listed out of display order, so
// both the filtering and the sorting have something to do.
const char* kContent = R"({
  "buildings": [
    {"id": "ride_a", "category": 1, "type": 3, "title": "RIDE_A"},
    {"id": "stand", "category": 2, "type": 6, "title": "STAND"},
    {"id": "tree", "category": 3, "type": 7, "title": "TREE"},
    {"id": "ride_b", "category": 1, "type": 4, "title": "RIDE_B"}
  ],
  "emotions": [
    {"id": "Fun", "displayOrder": 2, "visualName": "EMOTION_FUN", "criticalState": 1},
    {"id": "Anger", "displayOrder": 0, "visualName": "EMOTION_ANGER", "criticalState": 5},
    {"id": "Cold", "displayOrder": 1, "visualName": "EMOTION_COLD", "criticalState": 11}
  ]
})";

TEST(ParkReportParser, DefaultEntriesOfTheBreakdowns) {
    Config config;
    config.UpdateConfig(Config::ConfigDataNew::FromJson(kContent));
    // Cold is left out on purpose. Its display order lies between Anger and Fun, so it would
    // appear in the middle of the visitors' entries if the filter failed.
    const std::vector<std::string> mainEmotions{"Fun", "Anger"};
    auto entries = [&](ParkReportFieldFormat f, const std::string& id, const std::string& raw = "") {
        return ParseChartBreakdownMetadata(f, id, raw, config, mainEmotions);
    };
    using F = ParkReportFieldFormat;
    // Both attractions are taken although their building types differ, 3 and 4: the category
    // decides. They keep the order of the sheet.
    EXPECT_EQ(entries(F::Breakdown, "attractions_breakdown"), (Entries{{"ride_a", "RIDE_A"}, {"ride_b", "RIDE_B"}}));
    // Written metadata replaces the defaults and is not merged with them: ride_a disappears, and
    // ride_b is named X in place of its title.
    EXPECT_EQ(entries(F::Breakdown, "attractions_breakdown", "{ride_b,X}"), (Entries{{"ride_b", "X"}}));
    EXPECT_EQ(entries(F::Breakdown, "shops_breakdown"), (Entries{{"stand", "STAND"}}));
    // By display order, named by critical state; only the main park's emotions.
    EXPECT_EQ(entries(F::Breakdown, "visitors_breakdown"), (Entries{{"Angry", "EMOTION_ANGER"}, {"Laughing", "EMOTION_FUN"}}));
    // No value at all is a different result from an empty list. A chart has no default entries,
    // and the two text formats yield nothing even when the id has defaults or metadata is written.
    EXPECT_EQ(entries(F::Chart, "park_chart"), std::nullopt);
    EXPECT_EQ(entries(F::PlainText, "attractions_breakdown"), std::nullopt);
    EXPECT_EQ(entries(F::IncomeText, "park_income", "{a,b}"), std::nullopt);
}

// The service's definition over a small sheet.
class Definition : public ::testing::Test {
protected:
    // Wraps the rows of one test in a minimal sheet and initializes the service with it. Three
    // collaborators are null, which is enough here because these tests look at the definition and
    // start no calculation.
    void Build(const std::string& rows) {
        config.UpdateConfig(Config::ConfigDataNew::FromJson(R"({"settings": [{"id": "s"}], "parkReport": [)" + rows + "]}"));
        manager = std::make_unique<ParkReportManager>(&config, &players, &clock, nullptr, nullptr, nullptr, &runner);
        manager->Initialize();
    }
    // The service is disposed before the world is reset, so it lets go while the world is still as
    // the test left it.
    void TearDown() override {
        if (manager) manager->Dispose();
        Engine::World::Instance().Reset();
    }
    // Reads the ids in the order the tab holds them. An index past the tabs throws from at and
    // fails the test.
    std::vector<std::string> TabFields(size_t tab) const {
        std::vector<std::string> ids;
        for (const auto& f : manager->GetParkReportInfo()->ListParkReportTabs.at(tab)->ListParkReportFields)
            ids.push_back(f->FieldId);
        return ids;
    }
    Config config;
    Testing::FakePlayers players;
    Testing::FakeClock clock;
    Testing::WorldRunner runner;
    std::unique_ptr<ParkReportManager> manager;
};

TEST_F(Definition, CalculationFollowsTheOrderColumnAndTabsFollowTheSheet) {
    // Sheet order, tab order and calculation order all disagree here, so no expected list can come
    // out right by accident. The unknown field has the lowest order, 0, and would lead the
    // calculation if it were kept.
    Build(R"(
      {"id": "park", "component": "Tab", "tabIndex": 0},
      {"id": "attractions", "component": "Tab", "tabIndex": 1},
      {"id": "attractions_built", "component": "Field", "tabIndex": 1, "fieldCalculationOrder": 5},
      {"id": "park_income", "component": "Field", "tabIndex": 0, "fieldCalculationOrder": 9},
      {"id": "attractions_income", "component": "Field", "tabIndex": 1, "fieldCalculationOrder": 1},
      {"id": "not_a_field", "component": "Field", "tabIndex": 0, "fieldCalculationOrder": 0},
      {"id": "note", "component": "Comment", "tabIndex": 0})");
    EXPECT_EQ(manager->DefaultOrder(), (std::vector<std::string>{"attractions_income", "attractions_built", "park_income"}));
    ASSERT_EQ(manager->GetParkReportInfo()->ListParkReportTabs.size(), 2u);
    EXPECT_EQ(TabFields(0), (std::vector<std::string>{"park_income"}));
    // Within a tab the sheet's order counts, not the calculation column: attractions_built comes
    // first with 5, ahead of attractions_income with 1.
    EXPECT_EQ(TabFields(1), (std::vector<std::string>{"attractions_built", "attractions_income"}));
    // An id without a processor is in no tab, no map and no pass.
    EXPECT_EQ(manager->FieldProcessorDictionary()->count("not_a_field"), 0u);
    EXPECT_EQ(manager->FieldProcessorDictionary()->size(), 3u);
}

TEST_F(Definition, TabsAreSortedByIndexAndAFieldFirstInItsTab) {
    // The tab rows are given in reverse, index 1 before index 0, so the expected result needs a
    // sort.
    Build(R"(
      {"id": "shops", "component": "Tab", "tabIndex": 1, "title": "T_SHOPS"},
      {"id": "park", "component": "Tab", "tabIndex": 0, "title": "T_PARK"},
      {"id": "shops_income", "component": "Field", "tabIndex": 1, "fieldCalculationOrder": 3},
      {"id": "shops_built", "component": "Field", "tabIndex": 1, "fieldCalculationOrder": 2},
      {"id": "park_days_opened", "component": "Field", "tabIndex": 0, "fieldCalculationOrder": 1},
      {"id": "decorations_trees", "component": "Field", "tabIndex": 0, "fieldCalculationOrder": 4})");
    const auto& tabs = manager->GetParkReportInfo()->ListParkReportTabs;
    EXPECT_EQ(tabs.at(0)->TabId, "park");
    EXPECT_EQ(tabs.at(0)->LocalizationId, "T_PARK");
    EXPECT_EQ(TabFields(1), (std::vector<std::string>{"shops_income", "shops_built"}));
    // The requested field moves to the front and the others keep their calculation order.
    // decorations_trees has 4 and jumps ahead of the fields with 1, 2 and 3.
    EXPECT_EQ(manager->PrioritizeParkReportFieldId("decorations_trees"),
              (std::vector<std::string>{"decorations_trees", "park_days_opened", "shops_built", "shops_income"}));
    // Cached: the same list object on every ask.
    EXPECT_EQ(&manager->PrioritizeParkReportFieldId("shops_income"), &manager->PrioritizeParkReportFieldId("shops_income"));
}

TEST_F(Definition, MalformedMetadataKeepsTheFieldsBuiltBeforeIt) {
    // The chart's metadata has a space after the comma, which the parser rejects. The error must
    // not escape Initialize, and park_income, built before it, stays in the order.
    Build(R"(
      {"id": "park", "component": "Tab", "tabIndex": 0},
      {"id": "park_income", "component": "Field", "tabIndex": 0, "fieldCalculationOrder": 1, "fieldFormat": "IncomeText"},
      {"id": "park_chart", "component": "Field", "tabIndex": 0, "fieldCalculationOrder": 2, "fieldFormat": "Chart",
       "formatMetadata": "{Attractions,A}, {Shops,B}"})");
    EXPECT_EQ(manager->DefaultOrder(), (std::vector<std::string>{"park_income"}));
}

}  // namespace
