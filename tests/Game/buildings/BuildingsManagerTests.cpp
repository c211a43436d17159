// The buildings catalogue over a small configuration of three parks, a save
// in memory, the real parks registry and a game clock the tests set.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FakePlayerService.h"
#include "tests/support/FixedServerClock.h"
#include "Engine/Core/World.h"
#include "Game/persistence/AnalyticsSession.h"
#include "Game/buildings/catalogue/BuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/EconomyRows.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/RewardInfo.h"
#include "Game/parks/ParksManager.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/ConfigProgressSource.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
using Engine::DateTime;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
namespace P = Bustlefield::Progress;

namespace {

// "main" (multiplier 1.5) lists a ride, a shop, a decoration and the panda
// slide; "spooky" (0.5) lists the ride too; "space" (1.0) has its own ride.
const char* kSheet = R"json({
  "settings": [{"id": "s", "minTimeSkip": 60, "minuteGemConversion": 2}],
  "parks": [
    {"id": "main", "parkType": 1, "parkContent": "main", "parkMultiplier": 1.5, "parkNameLocalizationKey": "MAIN_NAME"},
    {"id": "spooky", "parkType": 3, "parkContent": "spooky", "parkMultiplier": 0.5, "parkNameLocalizationKey": "SPOOKY_NAME"},
    {"id": "space", "parkType": 3, "parkContent": "space", "parkMultiplier": 1.0}
  ],
  "parksContent": [
    {"id": "main", "buildingIds": ["coaster", "shop", "flower", "panda_slide", "tiered"],
     "unlockableBuildingIds": "{coaster:1},{shop:1},{flower:1},{panda_slide:3},{tiered:1}"},
    {"id": "spooky", "buildingIds": ["coaster", "stray"], "unlockableBuildingIds": ""},
    {"id": "space", "buildingIds": ["rocket"], "unlockableBuildingIds": "{rocket:2}"}
  ],
  "buildings": [
    {"id": "coaster", "category": 1, "type": 3, "rarity": 2, "template": "prefab_coaster", "menuTabId": "MENU_ATTRACTIONS",
     "shardTiers": [5, 15], "unlockCost": 3, "modules": ["m_ticket", "m_seats", "m_missing"], "evolutions": ["evo_1", "evo_1b", "evo_2"]},
    {"id": "shop", "category": 2, "type": 6, "menuTabId": "MENU_SHOPS", "shardTiers": [0], "unlockCost": 16777217},
    {"id": "flower", "category": 3, "type": 18, "menuTabId": "MENU_DECORATIONS", "template": "prefab_flower", "shardTiers": [0]},
    {"id": "panda_slide", "category": 1, "shardTiers": [0]},
    {"id": "tiered", "category": 1, "shardTiers": [10, 20, 30]},
    {"id": "stray", "category": 1, "shardTiers": [0]},
    {"id": "rocket", "category": 1, "shardTiers": [0], "template": "prefab_coaster"},
    {"id": "serpent", "category": 1, "shardTiers": [5, 15], "isPremium": true},
    {"id": "tower", "category": 1, "shardTiers": [5, 15], "isPremium": true}
  ],
  "modules": [
    {"id": "m_ticket", "statModified": 1, "statValues": [1, 2, 3, 4, 5], "levelupCost": [1, 0, 3, 10, 20], "shouldReset": true},
    {"id": "m_seats", "statModified": 3, "statValues": [1, 2, 3, 4, 5], "levelupCost": [1, 2, 3, 4, 5]}
  ],
  "evolutions": [
    {"id": "evo_1", "evolutionStep": 1, "evolutionCost": 1, "moduleModified": 3, "maxLevel": 6},
    {"id": "evo_1b", "evolutionStep": 1, "evolutionCost": 3},
    {"id": "evo_2", "evolutionStep": 2, "evolutionCost": 3}
  ]
})json";

class FakePlayers : public TestSupport::FakePlayerService {
public:
    // As the save does it: the park's record becomes current.
    void SetCurrentPark(const std::string& parkId) override { progress.SetCurrentPark(parkId); }
};

// The game clock, standing where the test puts it.
struct FakeClock : TestSupport::FixedServerClock {
    FakeClock() : FixedServerClock(*DateTime::FromCalendar(2026, 5, 1, 12, 0, 0)) {}
};

class NoOffers : public IOffersService {
public:
    bool IsAvailable(Shops::Purchase) const override { return false; }
};

// Records what the catalogue raises.
struct Heard {
    std::vector<std::string> log;
    // Kept as events because the tests compare delta and total. They do not go into the log, so an
    // empty log says nothing about progression events.
    std::vector<UpdateBuildingShardsProgressionEvent> progression;
    void Start() {
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<UpdateBuildingShardsProgressionEvent>(this, &Heard::OnProgression));
        bus.AddListener(EventDelegate<UpdateBuildingShardsLevelEvent>(this, &Heard::OnLevel));
        bus.AddListener(EventDelegate<GameEvents::UnlockNewAttractionEvent>(this, &Heard::OnUnlockNew));
        bus.AddListener(EventDelegate<Rewards::ApplyConversionRateEvent>(this, &Heard::OnConversion));
        bus.AddListener(EventDelegate<GameEvents::BuildingUnlocked>(this, &Heard::OnUnlocked));
        bus.AddListener(EventDelegate<GameEvents::BuildingRewardCompletedEvent>(this, &Heard::OnCompleted));
    }
    // The delegates hold a raw this, so each one added by Start has to be removed here with the
    // same object and method before the recorder goes away. An event type added to Start needs its
    // line here too.
    void Stop() {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<UpdateBuildingShardsProgressionEvent>(this, &Heard::OnProgression));
        bus.RemoveListener(EventDelegate<UpdateBuildingShardsLevelEvent>(this, &Heard::OnLevel));
        bus.RemoveListener(EventDelegate<GameEvents::UnlockNewAttractionEvent>(this, &Heard::OnUnlockNew));
        bus.RemoveListener(EventDelegate<Rewards::ApplyConversionRateEvent>(this, &Heard::OnConversion));
        bus.RemoveListener(EventDelegate<GameEvents::BuildingUnlocked>(this, &Heard::OnUnlocked));
        bus.RemoveListener(EventDelegate<GameEvents::BuildingRewardCompletedEvent>(this, &Heard::OnCompleted));
    }
    void OnProgression(const UpdateBuildingShardsProgressionEvent& e) { progression.push_back(e); }
    void OnLevel(const UpdateBuildingShardsLevelEvent& e) {
        log.push_back("level:" + e.buildingId + ":" + std::to_string(e.previousLevel) + "->" + std::to_string(e.newLevel));
    }
    void OnUnlockNew(const GameEvents::UnlockNewAttractionEvent& e) { log.push_back("new:" + e.buildId); }
    void OnConversion(const Rewards::ApplyConversionRateEvent&) { log.push_back("conversion"); }
    void OnUnlocked(const GameEvents::BuildingUnlocked& e) { log.push_back("unlocked:" + (e.building ? e.building->id : "")); }
    void OnCompleted(const GameEvents::BuildingRewardCompletedEvent&) { log.push_back("completed"); }
    int Count(const std::string& s) const { return static_cast<int>(std::count(log.begin(), log.end(), s)); }
};

class Catalogue : public ::testing::Test {
protected:
    // The order matters. The sheet is in place before the parks manager starts, and
    // ConfigLoadedEvent follows Initialize so that the manager is there to react. The recorder
    // starts last, which keeps this set-up out of the log. The catalogue is not made here: a test
    // first adds its saved parks and then calls Start.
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
    // Recording stops first, so nothing raised during disposal is logged. The catalogue holds a
    // plain pointer to the parks manager and therefore goes before it. The null check covers a
    // test that ends before Start has run.
    void TearDown() override {
        heard.Stop();
        if (manager) manager->Dispose();
        manager.reset();
        parks->Dispose();
        parks.reset();
        Engine::World::Instance().Reset();
    }
    // Puts a park into the save with the given number of unlocked areas, named like "main_area_1"
    // and "main_area_2". With 0 the list exists but is empty. The returned pointer shares the
    // saved record, so changes through it change the save.
    std::shared_ptr<P::ParkData> AddPark(const std::string& id, int areas) {
        auto park = std::make_shared<P::ParkData>();
        park->unlockedAreas.emplace();
        for (int i = 0; i < areas; ++i) park->unlockedAreas->push_back(id + "_area_" + std::to_string(i + 1));
        (*players.progress.parksData)[id] = park;
        return park;
    }
    // The service started and the save announced; the session enters `park`.
    void Start(const std::string& park = "main") {
        // Initialize comes before playerDataLoaded so that the catalogue can hear the save
        // announced, and the park is entered last. Parks whose building records a test needs are
        // added before this call, because entering a park fills its records from the catalogue.
        manager = std::make_unique<BuildingsManager>(&config, &players, &clock, nullptr, parks.get(), &offers);
        manager->Initialize();
        players.playerDataLoaded();
        parks->UpdateCurrentPark(park);
    }
    // Gives the record held in the save, so a write through the reference is what the catalogue
    // reads next. A missing record throws with both names instead of dereferencing null; a park
    // that is not saved already throws from at.
    P::BuildingsData& Record(const std::string& park, const std::string& id) {
        auto r = players.progress.parksData->at(park)->GetBuildingData(id);
        if (!r) throw std::logic_error("no record of " + id + " in " + park);
        return *r;
    }
    BuildingState State(const std::string& park, const std::string& id) { return manager->GetBuildingInfo(park, id)->State; }
    // The tests check the outcome right after this call, so they rely on Raise having run its
    // listeners before it returns. The reward travels as a plain pointer and stays owned by the
    // caller.
    void GiveShards(const std::string& id, int amount, const Rewards::RewardInfo* reward = nullptr) {
        EventManager::Instance().Raise(
            Rewards::ApplyBuildingShardsEvent{.buildingId = id,
                                              .shardAmount = amount,
                                              .shardsRewardInfo = reward,
                                              .currencyReason = Currencies::CurrencyReason::AttractionUnlock});
    }

    // Members are built in this order and destroyed in reverse: configSource needs config, and the
    // two managers between them take pointers to config, players, clock and offers, so they come
    // later.
    Config config;
    P::ConfigProgressSource configSource{config};
    FakePlayers players;
    FakeClock clock;
    NoOffers offers;
    std::unique_ptr<ParksSystem::ParksManager> parks;
    std::unique_ptr<BuildingsManager> manager;
    Heard heard;
};

}  // namespace

TEST(PriceScaling, SinglePrecisionTruncatedWithTheModuleFloorAndSaturation) {
    // The three expected results belong to the module, evolution and unlock scalers. For 1 x 0.5
    // the product 0.5 truncates to 0, and the module scaler alone lifts it to 1. 16777217 is 2^24
    // + 1, which a float cannot hold; it becomes 16777216 even with a multiplier of 1.
    struct Case { int64_t price; float multiplier; int64_t module, evolution, unlock; };
    const Case cases[] = {
        {1, 0.5f, 1, 0, 0},           // a positive module price never becomes free; the others may
        {0, 0.5f, 0, 0, 0},           // a configured 0 stays 0
        {3, 1.5f, 4, 4, 4},           // 4.5 truncated
        {16777217, 1.0f, 16777216, 16777216, 16777216},  // the product is formed in single precision
        {2000000000, 4.0f, INT32_MAX, INT32_MAX, 8000000000},  // saturates instead of wrapping
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " x " + std::to_string(c.multiplier));
        EXPECT_EQ(ScaleLevelUpPrice(static_cast<int32_t>(c.price), c.multiplier), c.module);
        EXPECT_EQ(ScalePrice32(static_cast<int32_t>(c.price), c.multiplier), c.evolution);
        EXPECT_EQ(ScalePrice64(c.price, c.multiplier), c.unlock);
    }
    // Casting NaN or an infinity to an integer type is undefined in C++, so the helper must decide
    // these itself: NaN becomes 0 and minus infinity the smallest value.
    EXPECT_EQ(SaturatingTruncate<int32_t>(std::nanf("")), 0);
    EXPECT_EQ(SaturatingTruncate<int64_t>(-INFINITY), INT64_MIN);
    EXPECT_EQ(ScalePrice64(INT64_MAX, 2.0f), INT64_MAX);
}

TEST_F(Catalogue, BuildsPerParkRecordsWithTheirOwnPricesAndLookups) {
    AddPark("main", 1);
    AddPark("spooky", 1);
    Start();
    ASSERT_TRUE(manager->IsBuilt());
    EXPECT_EQ(manager->BuildingsConfig()->size(), 9u);
    EXPECT_EQ(manager->BuildingsByPark()->at("main").size(), 5u);
    // The same row in two parks: two records, two prices.
    EXPECT_EQ(manager->GetBuildingInfo("main", "coaster")->unlockCost(), 4);
    EXPECT_EQ(manager->GetBuildingInfo("spooky", "coaster")->unlockCost(), 1);
    // At 0.5 the sheet's 1, 0, 3, 10, 20 become 0.5, 0, 1.5, 5 and 10. Truncation would make the
    // first one free, so the module floor lifts it to 1, while the configured 0 stays.
    EXPECT_EQ(manager->ModulesByPark()->at("spooky").at("m_ticket")->levelupCost(), (std::vector<int32_t>{1, 0, 1, 5, 10}));
    // Evolutions have no such floor: 1 x 0.5 ends as 0.
    EXPECT_EQ(manager->EvolutionsByPark()->at("spooky").at("evo_1")->evolutionCost(), 0);
    // The unknown module id is skipped.
    EXPECT_EQ(manager->ModulesByPark()->at("main").size(), 2u);
    // coaster and rocket both use prefab_coaster. The lookup holds one building per prefab name,
    // and here it is the earlier row.
    EXPECT_EQ(manager->BuildingsByPrefabName()->at("prefab_coaster")->id, "coaster");
    EXPECT_EQ(*manager->PremiumBuildings(), (std::vector<std::string>{"serpent", "tower"}));

    EXPECT_NE(manager->GetBuilding("coaster"), nullptr);
    EXPECT_EQ(manager->GetBuilding("rocket"), nullptr);  // another park's building
    EXPECT_EQ(manager->GetBuildingPrefabId("flower"), std::optional<std::string>("prefab_flower"));
    EXPECT_EQ(manager->GetExpansionsToUnlockBuilding("panda_slide"), 3);
    EXPECT_EQ(manager->GetBuildingId("anything"), "anything");
    // Step 1 has two rows, evo_1 and evo_1b. The list returns both, while the lookup by level
    // gives the first; the highest step, 2, is the maximum level.
    EXPECT_EQ(manager->GetEvolutions("coaster", 1).size(), 2u);
    EXPECT_EQ(manager->GetEvolutionByLevel("coaster", 1)->id(), "evo_1");
    EXPECT_EQ(manager->GetMaxEvolutionLevel("coaster"), 2);
    // Both parks list coaster, yet it comes back once: the result names buildings, not park
    // entries.
    auto rare = manager->GetBuildingsPerRarityAndPark(Gacha::Rarity::Rare, {"spooky", "main"});
    ASSERT_EQ(rare.size(), 1u);
    EXPECT_EQ(rare[0]->id, "coaster");

    // The park records find their catalogue: the current park's records were filled.
    EXPECT_NE(players.progress.parksData->at("main")->GetBuildingData("coaster"), nullptr);
    EXPECT_EQ(players.progress.parksData->at("main")->GetBuildingData("rocket"), nullptr);
    EXPECT_NE(Record("main", "coaster").GetModuleById("m_ticket"), nullptr);
}

TEST_F(Catalogue, ShardTiersGiveRunningSumsAndLevels) {
    Start();
    // Each entry is the total needed, not the step: tiers 10, 20, 30 add up to 10, 30, 60. A level
    // is the number of totals reached, so 29 shards are level 1 and 30 are level 2, and shards
    // beyond 60 stay at level 3.
    EXPECT_EQ(manager->BuildingLevelShardsProgression()->at("tiered"), (std::vector<int32_t>{10, 30, 60}));
    EXPECT_EQ(manager->MaxShardsPerBuilding()->at("tiered"), 60);
    const std::pair<int, int> levels[] = {{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 3}, {600, 3}};
    for (auto [shards, level] : levels) EXPECT_EQ(manager->GetShardsLevel("tiered", shards), level) << shards;
    // The level is used as an index into the totals, so level 0 gives the 10 shards that lead to
    // level 1. An index past the end takes the last total, and an unknown building gives 0.
    EXPECT_EQ(manager->GetShardsForLevel("tiered", 0), 10);
    EXPECT_EQ(manager->GetShardsForLevel("tiered", 7), 60);
    EXPECT_EQ(manager->GetShardsForLevel("nobody", 1), 0);
}

TEST_F(Catalogue, UnknownBuildingIdsGiveZeroFalseAndEmptyProgress) {
    Start();
    // A save can name a building that the sheet has no row for. The lookups then have to answer
    // with neutral values and not throw, and shards granted to such an id must not show up in its
    // total.
    EXPECT_EQ(manager->GetShardsLevel("from_an_old_save", 50), 0);
    EXPECT_FALSE(manager->CanEvolveWithShards("from_an_old_save"));
    EXPECT_EQ(manager->GetShardsProgressionInLevel("from_an_old_save", 5, std::nullopt), ShardsProgressionInLevelData{});
    GiveShards("from_an_old_save", 5);
    EXPECT_EQ(manager->GetShards("from_an_old_save"), 0);
}

TEST_F(Catalogue, SkipPriceAndBuilders) {
    AddPark("main", 1);
    Start();
    // With minTimeSkip 60 and minuteGemConversion 2, 30 seconds count as the minimum of 60: 1
    // minute x 2 = 2. 90 seconds are 1.5 minutes, so 3. With nothing left, or a finish time
    // already past, the minimum is not applied and the price is 0.
    const std::pair<double, int64_t> prices[] = {{30, 2}, {90, 3}, {0, 0}, {-10, 0}};
    for (auto [left, price] : prices) EXPECT_EQ(manager->GetSkipPrice(clock.now.AddSeconds(left)), price) << left;

    // One builder is there without a purchase, so the builders are busy once running jobs reach
    // bought + 1. A build and an evolution count alike, which is why the second job is set as an
    // evolution.
    struct Case { int bought, running; bool busy; };
    const Case cases[] = {{1, 0, false}, {1, 1, false}, {1, 2, true}, {0, 0, false}, {0, 1, true}};
    for (const auto& c : cases) {
        players.progress.buildersBuildingsBought = c.bought;
        Record("main", "coaster").building = c.running >= 1;
        Record("main", "shop").evolving = c.running >= 2;
        EXPECT_EQ(manager->AreBuildersBusy(), c.busy) << c.bought << " bought, " << c.running << " running";
    }
    EXPECT_EQ(manager->GetConstructingBuilding(), std::optional<std::string>("coaster"));
}

TEST_F(Catalogue, ModuleCapsAndEvolution) {
    AddPark("main", 1);
    Start();
    auto module = manager->GetModule("m_seats");
    ASSERT_NE(module, nullptr);
    P::ModulesData progress;
    // Climbs from level 0 one upgrade at a time until the manager refuses, and gives back the
    // level reached. A levelLimit of 0 means that the module has no limit of its own, so the price
    // list decides.
    auto highestReached = [&](int limit) {
        progress.levelLimit = limit;
        progress.level = 0;
        while (manager->ModuleCanUpgrade(module.get(), &progress)) ++progress.level;
        return progress.level;
    };
    EXPECT_EQ(highestReached(0), 4);  // the fifth price is never charged
    EXPECT_EQ(highestReached(3), 3);
    EXPECT_EQ(manager->ModuleGetUpgradeCostByLevel(module.get(), 3), 6);  // 4 x 1.5
    EXPECT_EQ(manager->ModuleGetUpgradeCostByLevel(module.get(), 4), 0);
    progress.level = 1;
    progress.levelLimit = 0;
    EXPECT_TRUE(manager->ModuleCanUpgradeMoreThanOnce(module.get(), &progress, 3));
    EXPECT_FALSE(manager->ModuleCanUpgradeMoreThanOnce(module.get(), &progress, 4));
    EXPECT_FALSE(manager->ModuleCanUpgrade(nullptr, &progress));

    auto& coaster = Record("main", "coaster");
    coaster.GetModuleById("m_ticket")->level = 3;
    coaster.GetModuleById("m_seats")->level = 2;
    coaster.GetModuleById("m_seats")->levelLimit = 2;
    manager->ApplyEvolution("coaster", *manager->GetEvolution("evo_1"));
    // The ticket resets though the evolution names the seats; only the seats get the new limit.
    EXPECT_EQ(coaster.GetModuleById("m_ticket")->level, 0);
    EXPECT_EQ(coaster.GetModuleById("m_ticket")->levelLimit, 0);
    EXPECT_EQ(coaster.GetModuleById("m_seats")->level, 2);
    EXPECT_EQ(coaster.GetModuleById("m_seats")->levelLimit, 5);
    EXPECT_EQ(coaster.GetModuleById("m_seats")->previousLimit, 2);

    // Without a limit m_ticket goes to 4, the end of its five prices counted from 0, while m_seats
    // goes to its limit of 5.
    manager->MaximizeModule("coaster", "m_ticket");
    manager->MaximizeModule("coaster", "m_seats");
    EXPECT_EQ(coaster.GetModuleById("m_ticket")->level, 4);
    EXPECT_EQ(coaster.GetModuleById("m_seats")->level, 5);
    EXPECT_TRUE(manager->AreAllModulesMaximized("coaster"));
}

TEST_F(Catalogue, IncomingShardsAreCappedCountedAndRaiseTheirEvents) {
    AddPark("main", 1);
    Start();
    // The shard table must exist before the test writes to it through the dereference below. Those
    // direct writes raise no events; they set the starting total for the next grant.
    players.progress.buildingShards.emplace();
    // One area meets coaster's {coaster:1}, so what is missing is shards: its tiers 5 and 15 give
    // totals of 5 and 20.
    EXPECT_EQ(State("main", "coaster"), BuildingState::ShardsLocked);

    (*players.progress.buildingShards)["coaster"] = 4;
    GiveShards("coaster", 1);
    EXPECT_EQ(heard.Count("new:coaster"), 1);
    EXPECT_EQ(heard.Count("level:coaster:0->1"), 1);
    // The level event ran the unlock check: the first tier is held.
    EXPECT_EQ(State("main", "coaster"), BuildingState::Unlocked);

    heard.log.clear();
    GiveShards("coaster", 14);  // 5 -> 19: no tier crossed
    EXPECT_TRUE(heard.log.empty());
    GiveShards("coaster", 1);
    EXPECT_EQ(heard.Count("level:coaster:1->2"), 1);

    (*players.progress.buildingShards)["coaster"] = 3;
    heard.progression.clear();
    GiveShards("coaster", 20);
    ASSERT_EQ(heard.progression.size(), 1u);
    // 3 + 20 would be 23, but the total stops at 20, so the event reports the 17 shards really
    // added and not the 20 granted.
    EXPECT_EQ(heard.progression[0].deltaShards, 17);
    EXPECT_EQ(heard.progression[0].totalShards, 20);

    Rewards::RewardInfo::Row row;
    Rewards::RewardInfo reward(row);
    heard.log.clear();
    heard.progression.clear();
    // coaster is already full, so nothing is added and no progression is reported; the reward is
    // converted instead and the total stays at 20.
    GiveShards("coaster", 5, &reward);
    EXPECT_TRUE(heard.progression.empty());
    EXPECT_EQ(heard.Count("conversion"), 1);
    EXPECT_EQ(manager->GetShards("coaster"), 20);
}

TEST_F(Catalogue, ThePandaSlideWaitsForAGrantBeforeItsAreasFreeIt) {
    AddPark("main", 3);
    Start();
    // Three areas meet {panda_slide:3} and its shard tier is 0, so the missing grant alone keeps
    // it locked. Running the check with 3 areas changes nothing until the id stands in
    // unlockedBuildings.
    EXPECT_EQ(State("main", "panda_slide"), BuildingState::Locked);
    manager->CheckBuildingUnlocks("main", 3);
    EXPECT_EQ(State("main", "panda_slide"), BuildingState::Locked);
    players.progress.unlockedBuildings = std::vector<std::string>{"panda_slide"};
    manager->CheckBuildingUnlocks("main", 0);  // no areas: nothing changes
    EXPECT_EQ(State("main", "panda_slide"), BuildingState::Locked);
    manager->CheckBuildingUnlocks("main", 3);
    EXPECT_EQ(State("main", "panda_slide"), BuildingState::Unlocked);
}

TEST_F(Catalogue, AnAreaUnlockedRideWithoutShardsIsShardsLockedUntilTheyArrive) {
    AddPark("main", 0);
    Start();
    EXPECT_EQ(State("main", "tiered"), BuildingState::Locked);
    (*players.progress.parksData)["main"]->unlockedAreas->push_back("a1");
    EventManager::Instance().Raise(
        GameEvents::ParkExpanded{.level = 1, .id = "a1", .isDefaultExpansion = false, .actionTarget = nullptr});
    // The area condition now holds, but tiered has none of the 10 shards its first tier asks for,
    // so it moves from one lock to the other. shop and flower also open at one area, but with a
    // tier of 0 they skip this state.
    EXPECT_EQ(State("main", "tiered"), BuildingState::ShardsLocked);
    // tiered and coaster, and spooky's coaster, whose condition names the main park.
    EXPECT_EQ(manager->ShardsLockedBuildingsByPark().size(), 3u);
    EXPECT_EQ(manager->GetBuildingInfo("spooky", "coaster")->State, BuildingState::ShardsLocked);
    players.progress.buildingShards.emplace();
    (*players.progress.buildingShards)["tiered"] = 10;
    manager->CheckBuildingUnlocks("main", 1);
    EXPECT_EQ(State("main", "tiered"), BuildingState::Unlocked);
}

TEST_F(Catalogue, AnEvolvedBuildingWithTooFewShardsIsRepaired) {
    AddPark("main", 1);
    Start();
    auto& tiered = Record("main", "tiered");
    tiered.opened = true;
    tiered.evolutionLevel = 2;
    players.progress.buildingShards.emplace();
    (*players.progress.buildingShards)["tiered"] = 4;
    // This query also writes. Evolution level 2 needs 10 + 20 = 30 shards and the save holds 4, so
    // it raises the saved total to 30 and reports from there: level 2 with 0 of the next 30.
    // Callers cannot treat it as a plain read.
    auto progress = manager->GetShardsProgressionInLevel("tiered", 4, std::nullopt);
    EXPECT_EQ(manager->GetShards("tiered"), 30);
    EXPECT_EQ(progress.level, 2);
    EXPECT_EQ(progress.currentShardsInLevel, 0);
    EXPECT_EQ(progress.shardsNextLevel, 30);
    tiered.evolutionLevel = 3;
    progress = manager->GetShardsProgressionInLevel("tiered", 4, "main");
    EXPECT_EQ(manager->GetShards("tiered"), 60);
    EXPECT_TRUE(progress.isMaxLevel);
}

TEST_F(Catalogue, ARideRewardIsStoredInEverySavedParkThatListsIt) {
    AddPark("main", 1);
    AddPark("spooky", 1);
    Start();
    // A park's building records are filled when it becomes current, so spooky is entered once to
    // give Record something to find. main comes last because the rest of the test runs there.
    players.progress.SetCurrentPark("spooky");
    players.progress.SetCurrentPark("main");
    ASSERT_TRUE(Record("main", "coaster").locked);
    players.progress.buildingShards.emplace();
    (*players.progress.buildingShards)["coaster"] = 5;  // its first tier is held
    EventManager::Instance().Raise(
        Rewards::ApplyBuildingRewardEvent{.buildingId = "coaster",
                                          .buildingRewardInfo = nullptr,
                                          .currencyReason = Currencies::CurrencyReason::AttractionUnlock});
    for (const char* park : {"main", "spooky"}) {
        SCOPED_TRACE(park);
        EXPECT_TRUE(Record(park, "coaster").stored);
        EXPECT_FALSE(Record(park, "coaster").locked);
        EXPECT_EQ(players.progress.parksData->at(park)->storedBuildings->at("coaster"), "reward");
    }
    EXPECT_EQ(heard.Count("unlocked:coaster"), 1);
    EXPECT_EQ(heard.Count("conversion"), 0);
    EXPECT_EQ(heard.Count("completed"), 1);
    EXPECT_TRUE(players.saves.empty());  // nothing stashed

    // Granted again while it stands in every park with its first tier held: nothing changes, the conversion is paid.
    EXPECT_EQ(State("main", "coaster"), BuildingState::Unlocked);
    EXPECT_EQ(State("spooky", "coaster"), BuildingState::Unlocked);
    Rewards::RewardInfo::Row row;
    Rewards::RewardInfo reward(row);
    heard.log.clear();
    EventManager::Instance().Raise(
        Rewards::ApplyBuildingRewardEvent{.buildingId = "coaster",
                                          .buildingRewardInfo = &reward,
                                          .currencyReason = Currencies::CurrencyReason::AttractionUnlock});
    EXPECT_EQ(heard.Count("conversion"), 1);
    EXPECT_EQ(heard.Count("unlocked:coaster"), 0);
}

TEST_F(Catalogue, ADecorationRewardIsStashedOncePerCopyWithoutAConversion) {
    AddPark("main", 1);
    Start();
    Record("main", "flower").locked = false;  // nobody holds it locked
    Rewards::RewardInfo::Row row;
    Rewards::RewardInfo reward(row);
    // Three copies arrive in one event, and rewardAmount carries the count. Each copy is stashed
    // on its own, hence three saves with the same label, a storedAmount of 3 and three stashes in
    // the session.
    reward.amount = 3;
    EventManager::Instance().Raise(
        Rewards::ApplyBuildingRewardEvent{.buildingId = "flower",
                                          .buildingRewardInfo = &reward,
                                          .currencyReason = Currencies::CurrencyReason::AttractionUnlock,
                                          .rewardAmount = reward.amount});
    EXPECT_EQ(players.saves, (std::vector<std::string>(3, "回收设施")));
    EXPECT_EQ(heard.Count("conversion"), 0);
    EXPECT_EQ(Record("main", "flower").storedAmount, 3);
    EXPECT_EQ(players.analytics.session->decorations_stashed, 3);
}

TEST_F(Catalogue, StashingCountsByMenuTab) {
    AddPark("main", 1);
    Start();
    // The tab passed in picks the session counter, not the building's row: shop belongs to
    // MENU_SHOPS in the sheet, yet the second call, with another tab, adds to none of the four
    // counters checked here.
    manager->StashBuilding("shop", "Shop (1)", "MENU_SHOPS", false);
    manager->StashBuilding("shop", "Shop (2)", "MENU_ELSEWHERE", false);
    EXPECT_EQ(players.analytics.session->shops_stashed, 1);
    EXPECT_EQ(players.analytics.session->park_ride_stashed + players.analytics.session->services_stashed +
                  players.analytics.session->decorations_stashed,
              0);
    EXPECT_EQ(Record("main", "shop").storedAmount, 2);  // stored all the same
    EXPECT_EQ(players.saves.size(), 2u);
}

TEST_F(Catalogue, ARestoredBundleLeavesAPlacedRideInItsSlot) {
    auto main = AddPark("main", 1);
    Start();
    // serpent already stands in the park, so the restore must not also put it in storage, or the
    // player would have it twice. tower is not placed and shows the normal path.
    main->placedBuildings->insert_or_assign("serpent", "Slot 1");
    players.progress.buildingShards.emplace();
    EventManager::Instance().Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::Rides_BundleOffer_1,
                                                             .orderId = "o",
                                                             .isLostOrder = false,
                                                             .restoredPurchase = true,
                                                             .isFinish = true});
    EXPECT_TRUE(main->placedBuildings->contains("serpent"));
    EXPECT_FALSE(main->storedBuildings->contains("serpent"));
    EXPECT_TRUE(main->storedBuildings->contains("tower"));
    EXPECT_EQ(manager->GetShards("tower"), 20);  // shards of the third tier entry, clamped to the list
    // Not a restore: nothing happens.
    EventManager::Instance().Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::VolcanoOffer,
                                                             .orderId = "o",
                                                             .isLostOrder = false,
                                                             .restoredPurchase = false,
                                                             .isFinish = true});
    EXPECT_FALSE(main->storedBuildings->contains("volcano"));
}

TEST_F(Catalogue, AResetDropsTheCurrentParkIndexSoTheRebuiltCatalogueIsUsed) {
    AddPark("main", 1);
    Start();
    // Compared with null and nothing else: after the reset the map behind this pointer may be
    // gone, so it must not be dereferenced.
    const auto* before = manager->BuildingsInfoCurrentPark();
    ASSERT_NE(before, nullptr);
    EventManager::Instance().Raise(Lifecycle::RetryConnectionEvent{});
    EXPECT_FALSE(manager->IsBuilt());
    EXPECT_EQ(manager->BuildingsInfoCurrentPark(), nullptr);
    EXPECT_EQ(manager->BuildingsCurrentPark(), nullptr);
    // The next start-up: the configuration again, the save, the park.
    EventManager::Instance().Raise(Configs::ConfigLoadedEvent{});
    players.playerDataLoaded();
    parks->UpdateCurrentPark("main");
    ASSERT_TRUE(manager->IsBuilt());
    const BuildingsRow* row = manager->GetBuilding("coaster");
    ASSERT_NE(row, nullptr);
    // The index must point at the very object that the per-park table holds. An index left from
    // before the reset could still answer by name, but with a record of the discarded catalogue.
    EXPECT_EQ(manager->BuildingsInfoCurrentPark()->at("coaster").get(), manager->GetBuildingInfo("main", "coaster"));
}

TEST_F(Catalogue, AMalformedUnlockTextStopsTheBuild) {
    auto doc = std::string(kSheet);
    doc.replace(doc.find("{rocket:2}"), 10, "{rocket:two}");
    config.UpdateConfig(Config::ConfigDataNew::FromJson(doc));
    // SetUp has already started a parks manager on the valid sheet, so it is replaced by a new one
    // that hears ConfigLoadedEvent with the changed sheet in place.
    parks->Dispose();
    parks = std::make_unique<ParksSystem::ParksManager>(&players, &config, &clock);
    parks->Initialize();
    EventManager::Instance().Raise(Configs::ConfigLoadedEvent{});
    Start();
    // The broken entry belongs to space, while the session enters main. One unreadable condition
    // still stops the whole catalogue, not just the park it belongs to.
    EXPECT_FALSE(manager->IsBuilt());
}
