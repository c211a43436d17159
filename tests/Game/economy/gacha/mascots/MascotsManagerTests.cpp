// The mascot catalogue over a small configuration of three parks, a save in
// memory and the real parks registry: level progress by shard total, shards
// added by rewards with the events they raise, and where each park can have
// its mascots unlocked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FixedServerClock.h"
#include "Engine/Core/World.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/FeatureRows.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/progression/AchievementEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/services/localization/Localization.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/gacha/mascots/MascotsManager.h"
#include "Game/parks/ParksManager.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/ConfigProgressSource.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "tests/support/FakePlayerService.h"

using namespace Bustlefield;
using namespace Bustlefield::Mascot;
using Gacha::Rarity;
using Gacha::ShardsProgressionInLevelData;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
namespace P = Bustlefield::Progress;

namespace {

// "hero" (steps 10, 20, 30) shows in main and spooky and unlocks in spooky
// only; "mascot_panda" shows in main without unlocking anywhere; "robot"
// shows and unlocks in main and space.
const char* kSheet = R"json({
  "settings": [{"id": "s", "minTimeSkip": 60, "minuteGemConversion": 2}],
  "parks": [
    {"id": "main", "parkType": 1, "parkContent": "main", "parkName": "MAIN_NAME"},
    {"id": "spooky", "parkType": 3, "parkContent": "spooky", "parkName": "SPOOKY_NAME"},
    {"id": "space", "parkType": 2, "parkContent": "space", "parkName": "SPACE_NAME"}
  ],
  "parksContent": [
    {"id": "main", "mascotIds": ["hero", "mascot_panda", "robot"], "unlockableMascotIds": ["robot"]},
    {"id": "spooky", "mascotIds": ["hero", "mascot_panda"], "unlockableMascotIds": ["hero"]},
    {"id": "space", "mascotIds": ["robot"], "unlockableMascotIds": ["robot"], "mascotsReusingTemplates": "{robot:hero}"}
  ],
  "mascots": [
    {"id": "hero", "rarity": 2, "shardsLevelUp": [10, 20, 30], "description": "EXPAND_N_TIMES_TO_UNLOCK", "descriptionParam": 3,
     "influenceEfficiency": [5, 10, 15]},
    {"id": "mascot_panda", "rarity": 1, "shardsLevelUp": [5, 10]},
    {"id": "robot", "rarity": 2, "shardsLevelUp": [3], "visitorsWait": 5}
  ]
})json";

// The park switch is written straight into the in-memory progress, so code that changes the park
// through the player service finds the new id there on its next read.
struct FakePlayers : TestSupport::FakePlayerService {
    void SetCurrentPark(const std::string& parkId) override { progress.SetCurrentPark(parkId); }
};

// The game clock, standing where the test puts it.
struct FakeClock : TestSupport::FixedServerClock {
    // The dereference needs FromCalendar to accept the date, which holds for this literal; other
    // parts put here must form a real calendar date too.
    FakeClock() : FixedServerClock(*Engine::DateTime::FromCalendar(2026, 5, 1, 12, 0, 0)) {}
};

// What the catalogue raises, in order.
struct Heard {
    // One list shared by all six handlers, so a test can compare the order across event types. The
    // two vectors below keep whole events for checks on fields the short log text leaves out, such
    // as the rarity.
    std::vector<std::string> log;
    std::vector<UpdateMascotShardsProgressionEvent> progression;
    std::vector<UpdateMascotProgressInLevelEvent> inLevel;
    // The bus is a singleton and outlives the fixture, while the delegates point at this object.
    // Stop therefore has to name the same object and method pairs; a subscription added here
    // without its counterpart there would leave the bus calling a destroyed listener in the next
    // test.
    void Start() {
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<UpdateMascotShardsProgressionEvent>(this, &Heard::OnProgression));
        bus.AddListener(EventDelegate<UpdateMascotProgressInLevelEvent>(this, &Heard::OnInLevel));
        bus.AddListener(EventDelegate<UpdateMascotLevelEvent>(this, &Heard::OnLevel));
        bus.AddListener(EventDelegate<GameEvents::UnlockNewMascotEvent>(this, &Heard::OnUnlock));
        bus.AddListener(EventDelegate<Rewards::ApplyConversionRateEvent>(this, &Heard::OnConversion));
        bus.AddListener(EventDelegate<AchievementBoardEvent::AchievementUpdateNotificationEvent>(this, &Heard::OnAchievement));
    }
    void Stop() {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<UpdateMascotShardsProgressionEvent>(this, &Heard::OnProgression));
        bus.RemoveListener(EventDelegate<UpdateMascotProgressInLevelEvent>(this, &Heard::OnInLevel));
        bus.RemoveListener(EventDelegate<UpdateMascotLevelEvent>(this, &Heard::OnLevel));
        bus.RemoveListener(EventDelegate<GameEvents::UnlockNewMascotEvent>(this, &Heard::OnUnlock));
        bus.RemoveListener(EventDelegate<Rewards::ApplyConversionRateEvent>(this, &Heard::OnConversion));
        bus.RemoveListener(EventDelegate<AchievementBoardEvent::AchievementUpdateNotificationEvent>(this, &Heard::OnAchievement));
    }
    void OnProgression(const UpdateMascotShardsProgressionEvent& e) {
        progression.push_back(e);
        log.push_back("shards:" + std::to_string(e.deltaShards) + "/" + std::to_string(e.totalShards));
    }
    void OnInLevel(const UpdateMascotProgressInLevelEvent& e) {
        inLevel.push_back(e);
        log.push_back("inLevel");
    }
    void OnLevel(const UpdateMascotLevelEvent& e) {
        log.push_back("level:" + std::to_string(e.previousLevel) + "->" + std::to_string(e.newLevel));
    }
    void OnUnlock(const GameEvents::UnlockNewMascotEvent& e) { log.push_back("unlock:" + e.mascotId); }
    void OnConversion(const Rewards::ApplyConversionRateEvent&) { log.push_back("conversion"); }
    void OnAchievement(const AchievementBoardEvent::AchievementUpdateNotificationEvent&) { log.push_back("achievement"); }
};

class Mascots : public ::testing::Test {
protected:
    // The order matters: the sheet is in place before the parks manager is built, and the manager
    // is initialised before the load event is raised, so that it hears it. The listener starts
    // last, which keeps events of this preparation out of the log, yet it is listening before a
    // test creates the catalogue in Start.
    void SetUp() override {
        Engine::World::Instance().Reset();
        config.UpdateConfig(Config::ConfigDataNew::FromJson(kSheet));
        players.progress.parksData.emplace();
        players.progress.SetupConfig(&configSource);
        parks = std::make_unique<ParksSystem::ParksManager>(&players, &config, &clock);
        parks->Initialize();
        EventManager::Instance().Raise(Configs::ConfigLoadedEvent{});
        heard.Start();
    }
    // The catalogue holds a plain pointer to the parks manager, so it is disposed and released
    // first. It is null when a test ends without calling Start, hence the check; parks always
    // exists once SetUp has run through.
    void TearDown() override {
        heard.Stop();
        if (manager) manager->Dispose();
        manager.reset();
        parks->Dispose();
        parks.reset();
        Engine::World::Instance().Reset();
    }
    // SetUp raised its load event before this manager existed, so the event is raised again here.
    // The catalogue's maps come with that event: after a connection retry they are null until the
    // next one, as the park test below shows.
    void Start() {
        manager = std::make_unique<MascotsManager>(&config, &players, parks.get());
        manager->Initialize();
        EventManager::Instance().Raise(Configs::ConfigLoadedEvent{});
    }
    // Goes through the bus as a real reward does, and the handler has finished when Raise returns,
    // so callers check the save on the next line. The default rarity equals the one in the rows of
    // hero and robot; pass another to tell the reward's rarity from the row's.
    void Give(const std::string& id, int amount, Rarity rarity = Rarity::Rare) {
        EventManager::Instance().Raise(
            Rewards::ApplyMascotShardsEvent{.mascotId = id,
                                            .shardAmount = amount,
                                            .rarity = rarity,
                                            .shardsRewardInfo = nullptr,
                                            .currencyReason = Currencies::CurrencyReason::Purchase});
    }
    // Null covers two cases: the save has no progression map yet, or the map has no entry for this
    // mascot. The save keeps ownership of the record, so the pointer is for reading within the
    // test.
    const MascotProgressionData* Record(const std::string& id) {
        auto* r = players.progress.mascotProgression ? players.progress.mascotProgression->TryGet(id) : nullptr;
        return r ? r->get() : nullptr;
    }
    // Lists the parks named by the conditions that one park holds for one mascot. For main and
    // hero this is {spooky}; an empty result means the park sets no condition for the mascot. The
    // park must be in the loaded catalogue, because the lookup is dereferenced without a check,
    // and Start must have run.
    std::vector<std::string> ConditionParks(const std::string& park, const std::string& mascot) {
        std::vector<std::string> out;
        for (const auto& c : *manager->MascotsUnlockConditionsByPark()->TryGet(park))
            if (c.MascotId == mascot) out.push_back(c.ParkId);
        return out;
    }

    // Declaration order is part of the setup: configSource refers to config, and the managers
    // further down hold pointers to config, players and clock. Members are destroyed in reverse,
    // so what is pointed at outlives its users.
    Config config;
    P::ConfigProgressSource configSource{config};
    FakePlayers players;
    FakeClock clock;
    std::unique_ptr<ParksSystem::ParksManager> parks;
    std::unique_ptr<MascotsManager> manager;
    Heard heard;
};

}  // namespace

TEST_F(Mascots, AShardTotalReadsAsItsLevelWithTheShardsInItAndAThresholdStartsTheNextLevel) {
    Start();
    ASSERT_NE(manager->MaxShardsPerMascot(), nullptr);
    // The sum of the hero's steps: 10 + 20 + 30 = 60.
    EXPECT_EQ(*manager->MaxShardsPerMascot()->TryGet("hero"), 60);
    // Running totals at which each level starts, with the level as index: level 0 at 0, level 1 at
    // 10, level 2 at 10 + 20 = 30, level 3 at 60. Three steps therefore give four entries.
    EXPECT_EQ(*manager->MascotLevelShardsProgression()->TryGet("hero"), (std::vector<int32_t>{0, 10, 30, 60}));
    // The expected values are level, shards inside the level, shards the level needs, and whether
    // the maximum is reached. A total of 15 is past 10, so level 1 with 15 - 10 = 5 of 20. From 60
    // on the last step reads as full, 30 of 30, and 500 gives the same as 60. A negative total
    // stays in level 0 and keeps its sign.
    const struct {
        int32_t total;
        ShardsProgressionInLevelData expected;
    } cases[] = {
        {0, {0, 0, 10, false}},  {9, {0, 9, 10, false}},   {10, {1, 0, 20, false}}, {15, {1, 5, 20, false}},
        {30, {2, 0, 30, false}}, {59, {2, 29, 30, false}}, {60, {3, 30, 30, true}}, {500, {3, 30, 30, true}},
        {-2, {0, -2, 10, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(manager->GetMascotProgressionInLevel("hero", c.total), c.expected) << c.total;
    // A mascot the catalogue does not hold reads as nothing.
    EXPECT_EQ(manager->GetMascotProgressionInLevel("nobody", 12), ShardsProgressionInLevelData{});
}

TEST_F(Mascots, TheFirstRewardCreatesTheRecordAndLevelsAreRaisedOnceForAJumpOverSeveral) {
    Start();
    // Epic differs from the row's rarity on purpose, so the checks below can tell which of the two
    // the record and the event carry.
    Give("hero", 4, Rarity::Epic);
    const auto* record = Record("hero");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->rarity, Rarity::Epic);  // the reward's rarity, not the row's
    EXPECT_EQ(record->totalShards, 4);
    EXPECT_EQ(record->level, 0);
    // 4 is below the first threshold of 10, so there is no level event. The achievement notice
    // belongs to the creation of the record and is absent from the second reward's log.
    EXPECT_EQ(heard.log, (std::vector<std::string>{"achievement", "shards:4/4", "inLevel"}));
    EXPECT_EQ(heard.progression.back().mascotRarity, Rarity::Rare);  // the row's rarity

    // From level 0 past two thresholds: one level event, no first-unlock notice.
    heard.log.clear();
    Give("hero", 30);
    // 4 + 30 = 34 lies between the thresholds 30 and 60, which is level 2. The event spans the
    // whole jump, so a listener must not expect one event for each level.
    EXPECT_EQ(heard.log, (std::vector<std::string>{"shards:30/34", "inLevel", "level:0->2"}));
    EXPECT_EQ(Record("hero")->level, 2);
    EXPECT_EQ(manager->GetMascotLevelForShards("hero"), 2);
    // Level 2 starts at 30, so 34 leaves 4 of the 30 shards it needs.
    EXPECT_EQ(heard.inLevel.back().mascotProgressInLevelData, (ShardsProgressionInLevelData{2, 4, 30, false}));
}

TEST_F(Mascots, RewardsPastTheMaximumAddOnlyWhatIsMissingAndAFullMascotAsksForTheConversion) {
    Start();
    Give("robot", 2);
    heard.log.clear();
    Give("robot", 5);  // the maximum is 3
    // With 2 of 3 held, 5 offered shards are cut to 1, and the event reports the 1 added, not the
    // 5 offered. Reaching level 1 exactly from level 0 is what brings the unlock notice, unlike
    // the hero's jump from 0 to 2.
    EXPECT_EQ(heard.log, (std::vector<std::string>{"shards:1/3", "inLevel", "level:0->1", "unlock:robot"}));
    EXPECT_EQ(Record("robot")->totalShards, 3);
    heard.log.clear();
    Give("robot", 2);
    // A full mascot gets neither a shard event nor a level event, and its total stays at 3.
    EXPECT_EQ(heard.log, (std::vector<std::string>{"conversion"}));
    EXPECT_EQ(Record("robot")->totalShards, 3);
    // Shards of an unknown mascot are dropped without a record.
    Give("nobody", 3);
    EXPECT_EQ(Record("nobody"), nullptr);
}

TEST_F(Mascots, EachParkKnowsItsMascotsAndWhereThoseItCannotUnlockAreUnlocked) {
    Start();
    // Keeps the order of the rows, so the comparisons below fix the order as well as the content.
    auto names = [](const std::vector<const MascotsRow*>& rows) {
        std::vector<std::string> out;
        for (const auto* r : rows) out.push_back(r->id);
        return out;
    };
    // The panda without a record is unlocked in the first park that shows it only, and no later park shows it.
    EXPECT_EQ(names(*manager->MascotsByPark()->TryGet("main")), (std::vector<std::string>{"hero", "mascot_panda", "robot"}));
    EXPECT_EQ(names(*manager->MascotsByPark()->TryGet("spooky")), (std::vector<std::string>{"hero"}));
    EXPECT_EQ(ConditionParks("main", "mascot_panda"), (std::vector<std::string>{"main"}));
    // The hero shows in main but unlocks in spooky; in spooky it is the park's own.
    EXPECT_EQ(ConditionParks("main", "hero"), (std::vector<std::string>{"spooky"}));
    // front() relies on the hero being the first mascot in main's list that main cannot unlock. A
    // new mascot placed ahead of it in the sheet would move this check to another condition.
    const auto& heroCondition = manager->MascotsUnlockConditionsByPark()->TryGet("main")->front();
    EXPECT_EQ(heroCondition.ParkNameLocalizationKey, "SPOOKY_NAME");
    EXPECT_EQ(heroCondition.ParkType, ParksSystem::ParkType::Persistent);
    EXPECT_TRUE(ConditionParks("spooky", "hero").empty());
    EXPECT_TRUE(ConditionParks("main", "robot").empty());

    // The pick pool leaves out what a park can only unlock elsewhere, until the mascot is owned.
    EXPECT_EQ(names(manager->GetMascotsPerRarityAndPark(Rarity::Rare, {"main", "spooky"})), (std::vector<std::string>{"robot", "hero"}));
    // 10 shards reach the first threshold, so the hero is owned at level 1. That lifts its
    // condition in main and puts it into main's pool, now in the sheet's order, ahead of robot.
    // The same 10 shards are what the retry checks below read back.
    Give("hero", 10);
    EXPECT_TRUE(ConditionParks("main", "hero").empty());
    EXPECT_EQ(names(manager->GetMascotsPerRarityAndPark(Rarity::Rare, {"main"})), (std::vector<std::string>{"hero", "robot"}));

    // A connection retry drops the maps until the next configuration load; the
    // conditions come back from the sheet until the save's park data is loaded again.
    EventManager::Instance().Raise(Lifecycle::RetryConnectionEvent{});
    EXPECT_EQ(manager->MascotsByPark(), nullptr);
    // The save still holds 10 shards; the level reads 0 because the thresholds went with the maps.
    // Once they are loaded again the same total reads as level 1.
    EXPECT_EQ(manager->GetMascotLevelForShards("hero"), 0);
    EventManager::Instance().Raise(Configs::ConfigLoadedEvent{});
    EXPECT_EQ(manager->GetMascotLevelForShards("hero"), 1);
    EXPECT_EQ(ConditionParks("main", "hero"), (std::vector<std::string>{"spooky"}));
    // Plays the save's park data arriving. From here the conditions take the owned hero into
    // account again and main drops its entry.
    players.currentParkLoaded("main");
    EXPECT_TRUE(ConditionParks("main", "hero").empty());
}

TEST_F(Mascots, TheDescriptionIsFilledWithItsLevelsValueAndATemplateMapsToThisParksMascot) {
    Start();
    // The efficiency of the level fills the text: level 2 reads 10, a level past the list its last entry.
    const std::string format = Localization::GetText("EXPAND_N_TIMES_TO_UNLOCK");
    // Without the placeholder the three descriptions would be equal and the checks below would
    // prove nothing about the level.
    ASSERT_NE(format.find("{0}"), std::string::npos);
    EXPECT_EQ(manager->GetMascotDescription("hero", 2), StringExtension::FormatPlaceholders(format, {"10"}));
    EXPECT_EQ(manager->GetMascotDescription("hero", 9), StringExtension::FormatPlaceholders(format, {"15"}));
    // Levels count from 1 in the efficiency list, so level 2 takes the second entry. Level 0 is
    // held to the first entry, 5, just as 9 is held to the last.
    EXPECT_EQ(manager->GetMascotDescription("hero", 0), StringExtension::FormatPlaceholders(format, {"5"}));
    // Of these two rows, robot's is the one with a visitorsWait value, and its aura differs from
    // the hero's.
    EXPECT_EQ(*manager->MascotsAura()->TryGet("robot"), "VisitorAttractionAura");
    EXPECT_EQ(*manager->MascotsAura()->TryGet("hero"), "Area");
    // The mapping is read for the current park, and space is the one park in the sheet that has
    // one, robot standing in for hero. An id the mapping does not hold, such as the panda's, comes
    // back unchanged.
    parks->UpdateCurrentPark("space");
    EXPECT_EQ(manager->GetMascotId("hero"), "robot");
    EXPECT_EQ(manager->GetMascotId("mascot_panda"), "mascot_panda");
}
