// The field processors' families: what a recompute reads and what members
// copy within the family's interval.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/config/Config.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "tests/Game/progression/report/ReportFakes.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkReport;
using Bustlefield::Visitors::EmotionCriticalState;
using Bustlefield::Visitors::MoodComponent;

namespace {

// Sheets shared by the fixture's tests. The limit of 5 seconds is the interval that
// AFamilyRecomputesOncePerInterval steps up to and then past. Park main lists all four emotions,
// but SetUp unlocks three, so Cute stays locked.
const char* kEmotions = R"({
  "settings": [{"id": "s", "parkReportLimitSecondsUpdate": 5}],
  "emotions": [
    {"id": "Fun", "priority": 3, "displayOrder": 0, "isPositive": true, "visualName": "EMOTION_FUN", "criticalState": 1},
    {"id": "Nausea", "priority": 2, "displayOrder": 1, "isPositive": false, "visualName": "EMOTION_NAUSEA", "criticalState": 2},
    {"id": "Anger", "priority": 1, "displayOrder": 2, "isPositive": false, "visualName": "EMOTION_ANGER", "criticalState": 5},
    {"id": "Cute", "priority": 0, "displayOrder": 3, "isPositive": true, "visualName": "EMOTION_CUTE", "criticalState": 7}
  ],
  "parks": [{"id": "main"}],
  "parksContent": [{"id": "main", "emotionIds": ["Fun", "Nausea", "Anger", "Cute"]}]
})";

// Must answer with the id that kEmotions, Make and Attraction use.
struct CurrentPark : ParksSystem::ICurrentParkProvider {
    std::optional<std::string> CurrentParkId() const override { return "main"; }
};
// Handed out by reference and empty at the start. It is separate from
// players.progress.unlockedEmotions, which SetUp fills.
struct Unlocks : Visitors::IUnlockedEmotionsStore {
    std::vector<MoodComponent> list;
    std::vector<MoodComponent>& UnlockedEmotions() override { return list; }
};
// Finds no building for any id, so the emotion manager gets no mood row through it.
struct NoRows : Visitors::IBuildingMoodRows {
    const VModules::GameConfiguration::ConfigLoader::Buildings* GetBuilding(const std::string&) const override {
        return nullptr;
    }
};

// A test sets up the save with Attraction or the visitors with Crowd, gets processors from Make,
// calls Calculate and reads their public results. The clock stands still unless a test moves it.
class Processors : public ::testing::Test {
protected:
    void SetUp() override {
        config.UpdateConfig(Config::ConfigDataNew::FromJson(kEmotions));
        emotions = std::make_unique<Visitors::EmotionManager>(&config, &park, &unlocks, &rows);
        emotions->Process();
        emotions->OnParkInitialised({});
        // The crowd is passed as a function, not as a list, so a later call to Crowd reaches
        // processors that already exist.
        factory = std::make_unique<ParkReportFieldProcessorFactory>(&config, &players, &clock, emotions.get(), nullptr,
                                                                    [this] { return crowd; });
        players.progress.unlockedEmotions.emplace({MoodComponent::Fun, MoodComponent::Nausea, MoodComponent::Anger});
    }
    // Processors go before the factory that made them, and both while the save, clock and
    // configuration they point to are still alive.
    void TearDown() override {
        for (auto& p : made) p->Dispose();
        factory->Dispose();
    }
    // Builds the field, lets the factory choose the processor by its id and checks that the choice
    // has type T. Empty metadata means no parsed format; only the chart test passes some.
    template <class T>
    std::shared_ptr<T> Make(const std::string& id, const std::string& metadata = "") {
        auto field = std::make_shared<ParkReportField>(id, 0, "", "", "", "", ParkReportFieldFormat::Chart, metadata,
                                                       metadata.empty() ? std::nullopt
                                                                        : std::optional(ParkReportParser::ParseFormatMetadataForChartOrBreakdown(metadata)),
                                                       true);
        auto p = std::dynamic_pointer_cast<T>(factory->CreateParkReportFieldProcessor(field, "main"));
        EXPECT_TRUE(p) << id;
        made.push_back(p);
        // Clears the date of the last calculation, so the first Calculate recomputes instead of
        // being held back by the interval.
        p->CleanLastCalculationDate();
        return p;
    }
    // Replaces the whole crowd with one visitor per state. Figures already calculated stay as they
    // are until the family recomputes.
    void Crowd(std::vector<EmotionCriticalState> states) {
        crowd.clear();
        for (auto s : states) crowd.push_back({s});
    }
    // Writes a ride to the three places of the save that describe it: the list of attractions, the
    // placed or stored map, and the record with its level. Containers are created only when
    // absent, so a second ride adds to the first. Repeating an id would replace its map entries
    // but add a second row to the list.
    std::shared_ptr<Progress::BuildingsData> Attraction(const std::string& id, int level, bool placed) {
        auto park = players.Park("main");
        if (!park->attractionBuildings) park->attractionBuildings.emplace();
        auto row = std::make_shared<BuildingsRow>();
        row->id = id;
        park->attractionBuildings->push_back(row);
        auto& target = placed ? park->placedBuildings : park->storedBuildings;
        if (!target) target.emplace();
        target->insert_or_assign(id, "Slot 1");
        if (!park->buildingsData) park->buildingsData.emplace();
        auto record = std::make_shared<Progress::BuildingsData>();
        record->id = id;
        record->evolutionLevel = level;
        park->buildingsData->insert_or_assign(id, record);
        return record;
    }
    using BuildingsRow = VModules::GameConfiguration::ConfigLoader::Buildings;

    // Declaration order matters: members are destroyed from the bottom up, so the processors and
    // the factory go before the crowd, clock, save and emotion manager they use, and the manager
    // before its own sources.
    Config config;
    CurrentPark park;
    Unlocks unlocks;
    NoRows rows;
    std::unique_ptr<Visitors::EmotionManager> emotions;
    Testing::FakePlayers players;
    Testing::FakeClock clock;
    std::vector<SeenVisitor> crowd;
    std::unique_ptr<ParkReportFieldProcessorFactory> factory;
    std::vector<std::shared_ptr<ParkReportFieldProcessor>> made;
};

// The first part of each pair is the key under which VisitorsChart holds that group's share.
const char* kChart = "{SuperSatisfied,A},\n{Satisfied,B},\n{Unsatisfied,C},\n{Other,D}";

TEST_F(Processors, SatisfactionAndChartsOfTheCrowd) {
    using S = EmotionCriticalState;
    auto satisfaction = Make<ParkReportFieldVisitorsSatisfaction>("visitors_satisfaction");
    auto chart = Make<ParkReportFieldVisitorsChart>("visitors_chart", kChart);
    auto breakdown = Make<ParkReportFieldVisitorsBreakdown>("visitors_breakdown");

    // 2 positive, 3 negative, 5 without a critical state.
    Crowd({S::Laughing, S::Laughing, S::Angry, S::Angry, S::Sick, S::None, S::None, S::None, S::None, S::None});
    satisfaction->Calculate();
    chart->Calculate();
    breakdown->Calculate();
    // (2 + 5) / 10: visitors without a critical state count as satisfied, together with the
    // positive ones.
    EXPECT_FLOAT_EQ(satisfaction->VisitorsSatisfaction, 0.7f);
    // The groups split the same ten visitors: 2 positive, 5 without a state, 3 negative and nobody
    // left over, so the shares add up to 1.
    EXPECT_FLOAT_EQ(chart->VisitorsChart->at("SuperSatisfied"), 0.2f);
    EXPECT_FLOAT_EQ(chart->VisitorsChart->at("Satisfied"), 0.5f);
    EXPECT_FLOAT_EQ(chart->VisitorsChart->at("Unsatisfied"), 0.3f);
    EXPECT_FLOAT_EQ(chart->VisitorsChart->at("Other"), 0.0f);
    // Shares are taken of the whole crowd, 2 of 10 here, not of the five visitors in a critical
    // state.
    EXPECT_FLOAT_EQ(breakdown->VisitorEmotions->at(S::Laughing), 0.2f);
    EXPECT_FLOAT_EQ(breakdown->VisitorEmotions->at(S::Sick), 0.1f);
    EXPECT_EQ(breakdown->VisitorEmotions->size(), 3u);  // the unlocked states only

    // A state of an emotion not unlocked yet counts in the crowd only, as satisfied.
    Crowd({S::Charmed, S::Angry});
    // The clock has not moved, so without this the first crowd's figures would stay. Clearing
    // through one member is enough: the chart below follows without a call of its own.
    satisfaction->CleanLastCalculationDate();
    satisfaction->Calculate();
    chart->Calculate();
    EXPECT_FLOAT_EQ(satisfaction->VisitorsSatisfaction, 0.5f);
    // The charmed visitor is 1 of 2 and lands in Satisfied, not in SuperSatisfied where the
    // laughing ones went.
    EXPECT_FLOAT_EQ(chart->VisitorsChart->at("Satisfied"), 0.5f);

    // No one in the park: every value 0.
    Crowd({});
    // With an empty crowd a share would be 0 / 0; the expected result is a plain 0, and a NaN
    // would fail these comparisons.
    satisfaction->CleanLastCalculationDate();
    satisfaction->Calculate();
    chart->Calculate();
    breakdown->Calculate();
    EXPECT_FLOAT_EQ(satisfaction->VisitorsSatisfaction, 0.0f);
    for (const auto& [id, v] : *chart->VisitorsChart) EXPECT_FLOAT_EQ(v, 0.0f) << id;
    for (const auto& [state, v] : *breakdown->VisitorEmotions) EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(Processors, StoredAttractionsCountAsBuiltWithoutIncome) {
    // Both rides are stored, not placed, so their figures need no catalogue entry.
    Attraction("ride_a", 3, false);
    Attraction("ride_b", 1, false);
    auto built = Make<ParkReportFieldAttractionsBuilt>("attractions_built");
    auto evolutions = Make<ParkReportFieldAttractionsEvolutions>("attractions_evolutions");
    auto breakdown = Make<ParkReportFieldAttractionsBreakdown>("attractions_breakdown");
    built->Calculate();
    evolutions->Calculate();
    breakdown->Calculate();
    EXPECT_EQ(built->TotalAttractionsBuilt, 2);
    EXPECT_EQ(evolutions->TotalAttractionsEvolutions, 2);  // (3 − 1) + (1 − 1)
    // The breakdown gives the level itself, 3, where the total above counts only the steps beyond
    // level 1.
    EXPECT_EQ(breakdown->AttractionsEvolutions->at("ride_a"), 3);
    EXPECT_EQ(breakdown->AttractionsEvolutions->at("ride_b"), 1);
    // A stored ride has no entry at all here, rather than an entry of 0.
    EXPECT_TRUE(breakdown->AttractionsIncomePerMinute->empty());
}

TEST_F(Processors, AFamilyRecomputesOncePerInterval) {
    Attraction("ride_a", 2, false);
    auto built = Make<ParkReportFieldAttractionsBuilt>("attractions_built");
    auto evolutions = Make<ParkReportFieldAttractionsEvolutions>("attractions_evolutions");
    // This is the family's recompute; the interval runs from here for evolutions too.
    built->Calculate();
    // Added after the recompute, so it shows up in the figures only once the family reads the save
    // again.
    auto record = Attraction("ride_b", 4, false);
    clock.now = clock.now.AddSeconds(5);  // not more than the interval yet
    evolutions->Calculate();
    built->Calculate();
    EXPECT_EQ(built->TotalAttractionsBuilt, 1);
    // 2 − 1 from ride_a alone. This processor had not calculated before, yet it takes the family's
    // figures instead of reading the save.
    EXPECT_EQ(evolutions->TotalAttractionsEvolutions, 1);
    // Six seconds have now passed, more than the limit of 5, so the next Calculate recomputes.
    clock.now = clock.now.AddSeconds(1);
    evolutions->Calculate();
    // (2 − 1) + (4 − 1) = 4, now with ride_b.
    EXPECT_EQ(evolutions->TotalAttractionsEvolutions, 4);
    built->Calculate();
    EXPECT_EQ(built->TotalAttractionsBuilt, 2);
}

// Each factory keeps its own family caches: a second report calculated within
// the first one's interval reads its own save, not the first report's figures.
TEST_F(Processors, TwoReportsKeepTheirOwnFigures) {
    Attraction("ride_a", 3, false);
    auto built = Make<ParkReportFieldAttractionsBuilt>("attractions_built");
    built->Calculate();
    ASSERT_EQ(built->TotalAttractionsBuilt, 1);

    // A save whose main park has no rides: 0 is its own figure, and 1 would be the first report's.
    Testing::FakePlayers otherSave;
    ParkReportFieldProcessorFactory other(&config, &otherSave, &clock, emotions.get(), nullptr);
    auto field = std::make_shared<ParkReportField>("attractions_built", 0, "", "", "", "", ParkReportFieldFormat::PlainText,
                                                   "", std::nullopt, true);
    auto otherBuilt = std::dynamic_pointer_cast<ParkReportFieldAttractionsBuilt>(
        other.CreateParkReportFieldProcessor(field, "main"));
    ASSERT_TRUE(otherBuilt);
    otherBuilt->Calculate();  // same clock, no time passed
    EXPECT_EQ(otherBuilt->TotalAttractionsBuilt, 0);
    // Not made through Make, so TearDown does not know it and it is disposed here, before its
    // factory.
    otherBuilt->Dispose();
    other.Dispose();

    // Disposing the other report leaves this one's cache alone.
    built->Calculate();
    // Still within the interval, and the ride is still counted.
    EXPECT_EQ(built->TotalAttractionsBuilt, 1);
}

TEST_F(Processors, MissingSourcesFailTheCalculation) {
    // A placed ride needs its catalogue entry; there is no catalogue here.
    Attraction("ride_a", 1, true);
    // The processor is created inside the checked expression, but Make has already stored it, so
    // TearDown disposes it even though Calculate throws.
    EXPECT_THROW(Make<ParkReportFieldAttractionsIncome>("attractions_income")->Calculate(), std::exception);
    // Without a crowd source the scene's container is read, and none has been announced.
    ParkReportFieldProcessorFactory sceneCrowd(&config, &players, &clock, emotions.get(), nullptr);
    auto satisfaction = sceneCrowd.CreateParkReportFieldProcessor(
        std::make_shared<ParkReportField>("visitors_satisfaction", 0, "", "", "", "", ParkReportFieldFormat::PlainText, "",
                                          std::nullopt, true),
        "main");
    // Creating the processor succeeds without a crowd; the failure comes only when it calculates.
    ASSERT_TRUE(satisfaction);
    EXPECT_THROW(satisfaction->Calculate(), std::exception);
    satisfaction->Dispose();
    // An unknown field id gives a null pointer, not an exception.
    EXPECT_EQ(factory->CreateParkReportFieldProcessor(
                  std::make_shared<ParkReportField>("unknown", 0, "", "", "", "", ParkReportFieldFormat::PlainText, "",
                                                    std::nullopt, true),
                  "main"),
              nullptr);
}

}  // namespace
