// The report service's passes: when they run, in which order, which one is
// published, and what the publication stores.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/config/Config.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "Game/progression/report/ParkReportManager.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/progression/report/ReportFakes.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkReport;
using Bustlefield::ParkBuildings::BoostType;
using Bustlefield::ParkBuildings::BuildingCategory;
using Bustlefield::ParkBuildings::BuildingsRow;
using Bustlefield::ParkBuildings::BuildingType;
using Bustlefield::ParkBuildings::ModuleStat;
using VEventManager::EventManager;
using Order = std::vector<std::string>;

namespace {

// Every field a building event can put first, and the income; a budget of 0 ms
// makes a pass yield before each field after its first.
const char* kSheet = R"({
  "settings": [{"id": "s", "parkReportLimitSecondsUpdate": 5, "parkReportLimitMillisecondsSyncCalculation": 0,
                "parkReportFrequencyUpdateSeconds": 30}],
  "parkReport": [
    {"id": "park", "component": "Tab", "tabIndex": 0},
    {"id": "visitors_satisfaction", "component": "Field", "tabIndex": 0, "fieldCalculationOrder": 1},
    {"id": "attractions_evolutions", "component": "Field", "tabIndex": 0, "fieldCalculationOrder": 2},
    {"id": "attractions_breakdown", "component": "Field", "tabIndex": 0, "fieldCalculationOrder": 3},
    {"id": "shops_breakdown", "component": "Field", "tabIndex": 0, "fieldCalculationOrder": 4},
    {"id": "park_income", "component": "Field", "tabIndex": 0, "fieldCalculationOrder": 5},
    {"id": "decorations_trees", "component": "Field", "tabIndex": 0, "fieldCalculationOrder": 6}
  ]
})";

// The order column of the sheet above, 1 to 6. A pass that puts no field first must report exactly
// this sequence.
const Order kDefault{"visitors_satisfaction", "attractions_evolutions", "attractions_breakdown", "shops_breakdown",
                     "park_income", "decorations_trees"};

// Sets only what tells the building events apart in these tests, the category and the type; the id
// is the same for each row.
BuildingsRow Row(BuildingCategory category, BuildingType type) {
    BuildingsRow row;
    row.id = "row";
    row.category = category;
    row.type = type;
    return row;
}

// Drives the service by events and frames and records its two callbacks. A field report marks
// progress within a pass, while an update marks a published pass, so the tests can tell a pass
// that was cut short from one that finished.
class Passes : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        config.UpdateConfig(Config::ConfigDataNew::FromJson(kSheet));
        // A marker value. A published pass overwrites it with 0 here, so a 7 that is still there
        // afterwards means nothing was stored.
        players.Park("main")->parkIncomePerMinute = 7;
        // Each pass's first field takes a little time, so every later field starts a new slice.
        auto slowCrowd = [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return std::vector<SeenVisitor>{};
        };
        manager = std::make_unique<ParkReportManager>(&config, &players, &clock, nullptr, nullptr, nullptr, &runner,
                                                      slowCrowd);
        manager->Initialize();
        manager->SetParkReportFieldUpdated([this](ParkReportFieldProcessor& p) { fields.push_back(p.ParkReportFieldId()); });
        manager->SetParkReportUpdated([this] {
            ++updates;
            // Read inside the callback, because a look after the frames could not tell whether the
            // value was stored before or after the notification.
            storedAtUpdate = players.Park("main")->parkIncomePerMinute;
        });
    }
    void TearDown() override {
        // The callbacks capture the fixture, so the manager is disposed and destroyed while the
        // members they write to still exist.
        manager->Dispose();
        manager.reset();
        Engine::World::Instance().Reset();
    }
    // Frames as the context runs them: routines, then the service's tick.
    void Frames(int n) {
        // With the zero budget a pass advances field by field over several frames. The tests
        // therefore give it 30 or more, well above the six fields.
        for (int i = 0; i < n; ++i) {
            Engine::World::Instance().RunFrame();
            manager->Tick();
        }
    }
    void Enter(const std::string& park) {
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = park, .listUnlockedExpansions = {}, .parkLayout = nullptr});
    }
    void Placed(const std::string& park = "main") {
        EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = park});
    }
    void Prepopulated() { EventManager::Instance().Raise(GameEvents::ParkPrepopulationFinishedEvent{}); }
    // The fields of the last pass seen, from where its first field starts.
    Order LastPass(size_t n) const { return fields.size() < n ? fields : Order(fields.end() - static_cast<long>(n), fields.end()); }

    Config config;
    Testing::FakePlayers players;
    Testing::FakeClock clock;
    Testing::WorldRunner runner;
    std::unique_ptr<ParkReportManager> manager;
    Order fields;
    int updates = 0;
    // Starts at a value that is neither the marker 7 nor the published 0, so a callback that never
    // came is visible.
    float storedAtUpdate = -1;
};

TEST_F(Passes, OtherParksNeverCalculateNorStore) {
    // Goes through the whole sequence that starts passes in the main park and adds a boost change,
    // which there forces one. The park's id is the only difference.
    Enter("spooky");
    Placed("spooky");
    Prepopulated();
    EventManager::Instance().Raise(GameEvents::BoostsUpdatedEvent{.boostType = BoostType::TicketPrice});
    Frames(60);
    EXPECT_FALSE(manager->ValidPark());
    EXPECT_FALSE(manager->AutomaticRoutineRunning());
    EXPECT_TRUE(fields.empty());
    EXPECT_EQ(updates, 0);
    // The main park's saved income must stay untouched as well, even though another park raised
    // the events.
    EXPECT_EQ(players.Park("main")->parkIncomePerMinute, 7);
}

TEST_F(Passes, TheRoutineStartsWithTheLaterOfTheTwoReadinessEvents) {
    // Both orders run on the same manager, so the second round also shows that leaving the park
    // clears the readiness. If the first round's events still counted, one event would start the
    // routine too early.
    for (bool placedFirst : {true, false}) {
        SCOPED_TRACE(placedFirst ? "placed first" : "crowd first");
        Enter("main");
        placedFirst ? Placed() : Prepopulated();
        EXPECT_FALSE(manager->AutomaticRoutineRunning());
        placedFirst ? Prepopulated() : Placed();
        EXPECT_TRUE(manager->AutomaticRoutineRunning());
        Placed();  // a second start changes nothing
        Frames(30);
        // One update, although the placement event came twice: the second one neither restarts the
        // routine nor adds a pass.
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(LastPass(kDefault.size()), kDefault);
        // Stored before the callback; with no catalogue the income field failed and reads 0.
        EXPECT_EQ(storedAtUpdate, 0);
        EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
        EXPECT_FALSE(manager->AutomaticRoutineRunning());
        updates = 0;
        fields.clear();
        // The first round stored 0, so the marker is put back before the other order is tried.
        players.Park("main")->parkIncomePerMinute = 7;
    }
}

TEST_F(Passes, AutomaticPassesFollowTheFrequencyInRealTime) {
    Enter("main");
    Placed();
    Prepopulated();
    Frames(30);
    ASSERT_EQ(updates, 1);
    // The sheet's frequency is 30 seconds. After 25 no second pass may have been published; 7 more
    // make 32 and the pass becomes due.
    Engine::World::Instance().RunSeconds(25);
    manager->Tick();
    EXPECT_EQ(updates, 1);
    Engine::World::Instance().RunSeconds(7);
    Frames(30);
    EXPECT_EQ(updates, 2);
}

TEST_F(Passes, BuildingEventsRunAForcedPassWithTheirFieldFirst) {
    // The events carry pointers to these rows and modules, so they live in the test's own scope
    // until the last case has run its frames.
    const auto tree = Row(BuildingCategory::Decoration, BuildingType::Tree);
    const auto bench = Row(BuildingCategory::Decoration, BuildingType::Bench);
    const auto ride = Row(BuildingCategory::Attraction, BuildingType::Thrill);
    const auto well = Row(BuildingCategory::Services, BuildingType::WishingWell);
    ParkBuildings::ModulesRow queueRow, ticketRow;
    queueRow.statModified = ModuleStat::QueueLength;
    ticketRow.statModified = ModuleStat::EntryTicket;
    const ParkBuildings::BuildingModuleInfo queue(queueRow, 1.0f), ticket(ticketRow, 1.0f);

    struct Case {
        const char* name;
        std::function<void()> raise;
        // The first two fields expected. The second one shows that the rest follows the default
        // order: with decorations_trees in front, visitors_satisfaction comes next.
        Order first;  // empty: no pass
    } cases[] = {
        {"tree placed",
         [&] {
             EventManager::Instance().Raise(GameEvents::BuildingPlaced{
                 .building = &tree, .slotIndex = -1, .placedFromCheat = false, .actionTarget = nullptr});
         },
         {"decorations_trees", "visitors_satisfaction"}},
        {"bench placed",
         [&] {
             // The same category as the tree but another type, so the category alone must not
             // trigger a pass.
             EventManager::Instance().Raise(GameEvents::BuildingPlaced{
                 .building = &bench, .slotIndex = -1, .placedFromCheat = false, .actionTarget = nullptr});
         },
         {}},
        {"ride queue upgraded",
         [&] {
             // The same ride as in the next case, with only the modified stat differing: queue
             // length causes no pass, the entry ticket does.
             EventManager::Instance().Raise(GameEvents::BuildingUpgraded{
                 .buildingId = "r", .buildingConfig = &ride, .moduleId = "m", .moduleInfo = &queue});
         },
         {}},
        {"ride ticket upgraded",
         [&] {
             EventManager::Instance().Raise(GameEvents::BuildingUpgraded{
                 .buildingId = "r", .buildingConfig = &ride, .moduleId = "m", .moduleInfo = &ticket});
         },
         {"attractions_breakdown", "visitors_satisfaction"}},
        {"well ticket upgraded",
         [&] {
             // The same ticket module as on the ride, but on a service building. Satisfaction goes
             // first, which happens to equal the default order.
             EventManager::Instance().Raise(GameEvents::BuildingUpgraded{
                 .buildingId = "w", .buildingConfig = &well, .moduleId = "m", .moduleInfo = &ticket});
         },
         {"visitors_satisfaction", "attractions_evolutions"}},
        {"evolution finished",
         [&] {
             EventManager::Instance().Raise(GameEvents::EvolutionFinished{
                 .buildingId = "r", .buildingConfig = &ride, .evolutions = {}, .moduleUnlockAnalyticReason = ""});
         },
         {"attractions_evolutions", "visitors_satisfaction"}},
        {"boost changed",
         [&] { EventManager::Instance().Raise(GameEvents::BoostsUpdatedEvent{.boostType = BoostType::TicketPrice}); },
         {"visitors_satisfaction", "attractions_evolutions"}},
    };
    Enter("main");
    Placed();  // forced passes already run while the crowd is awaited
    for (const auto& c : cases) {
        // Names the case in any failure message, since all of them share the checks below.
        SCOPED_TRACE(c.name);
        fields.clear();
        updates = 0;
        c.raise();
        Frames(30);
        // For these cases silence is the result: neither a field nor a publication in 30 frames.
        if (c.first.empty()) {
            EXPECT_TRUE(fields.empty());
            EXPECT_EQ(updates, 0);
            continue;
        }
        // An assertion and not an expectation, because the next line reads two elements from the
        // start of the list.
        ASSERT_EQ(fields.size(), kDefault.size());
        EXPECT_EQ(Order(fields.begin(), fields.begin() + 2), c.first);
        EXPECT_EQ(updates, 1);
    }
}

TEST_F(Passes, AForcedPassStopsTheRunningOneAndIsTheOnePublished) {
    Enter("main");
    Placed();
    Prepopulated();
    // Steps frame by frame until a pass is under way, and gives up after ten so that a service
    // that never starts fails the assertion below and does not hang.
    int guard = 0;
    while (!manager->UpdatingParkReport() && guard++ < 10) Frames(1);
    ASSERT_TRUE(manager->UpdatingParkReport());
    const auto tree = Row(BuildingCategory::Decoration, BuildingType::Tree);
    EventManager::Instance().Raise(GameEvents::BuildingPlaced{
        .building = &tree, .slotIndex = -1, .placedFromCheat = false, .actionTarget = nullptr});
    Frames(40);
    EXPECT_EQ(updates, 1);
    // Two complete passes would report 12 fields. The forced one accounts for six, so fewer than
    // 12 means the automatic pass was cut off before its last field.
    EXPECT_LT(fields.size(), 2 * kDefault.size());  // the automatic pass did not finish
    // The last six reports belong to the forced pass, as it opens with the tree field that the
    // placement put first.
    EXPECT_EQ(LastPass(kDefault.size()).front(), "decorations_trees");
}

TEST_F(Passes, LeavingDuringAPassPublishesNothing) {
    Enter("main");
    Placed();
    Prepopulated();
    int guard = 0;
    while (!manager->UpdatingParkReport() && guard++ < 10) Frames(1);
    ASSERT_TRUE(manager->UpdatingParkReport());
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    // Ample time for the pass to finish if it had survived the exit.
    Frames(30);
    EXPECT_EQ(updates, 0);
    // Some fields may have been reported before the exit, so the check is for an incomplete pass
    // and not for an empty list.
    EXPECT_LT(fields.size(), kDefault.size());
    EXPECT_EQ(players.Park("main")->parkIncomePerMinute, 7);
}

TEST_F(Passes, ARequestedPassWhileOneRunsCallsBackAtOnce) {
    Enter("main");
    Placed();
    Prepopulated();
    int guard = 0;
    while (!manager->UpdatingParkReport() && guard++ < 10) Frames(1);
    ASSERT_TRUE(manager->UpdatingParkReport());
    // Compared after the call: the same count means the request calculated no field of its own and
    // left the running pass alone.
    const size_t before = fields.size();
    bool called = false;
    manager->Calculate(false, [&] { called = true; });
    // Checked before any further frame, so the callback must have come from within Calculate. It
    // does not mean that the running pass has finished.
    EXPECT_TRUE(called);
    EXPECT_EQ(fields.size(), before);
    // Outside the main park the callback still comes, without a pass.
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    called = false;
    // Passing true makes no difference outside the main park. Two frames are allowed here, so this
    // callback need not come within the call itself.
    manager->Calculate(true, [&] { called = true; });
    Frames(2);
    EXPECT_TRUE(called);
}

}  // namespace
