// The park-action counter's rebuild from the save (the park digest and the fill
// rules), its tallies that make a restart give the same counts, and the game
// reset that must not count the save on top of the counts it already holds.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FakePlayerService.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/config/BuildingContentRows.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/ProgressionRows.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/parks/actions/ParkActionsService.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ModulesData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace {

using namespace Bustlefield;
using Buildings = VModules::GameConfiguration::ConfigLoader::Buildings;
using ParkBuildings::BuildingCategory;
using ParkBuildings::BuildingType;
using Counts = std::map<std::string, int32_t>;

using FakePlayer = TestSupport::FakePlayerService;

// Rows that share a type differ by optional filters such as parkId, attraction, level, mascot or
// trophy. One event or saved value can therefore feed several rows: "expansion" takes both parks
// while "expansion_main" takes one.
constexpr const char* kSheets = R"({
  "parkActions": [
    {"id": "expansion", "type": 3}, {"id": "expansion_main", "type": 3, "parkId": "main"},
    {"id": "expansion_3", "type": 3, "level": 3}, {"id": "park_specific_main_area_2", "type": 30, "level": 2},
    {"id": "bought", "type": 1}, {"id": "bought_teacups", "type": 1, "attraction": "teacups"},
    {"id": "bought_coaster", "type": 1, "attraction": "coaster"},
    {"id": "evolution", "type": 2}, {"id": "evolution_teacups", "type": 2, "attraction": "teacups"},
    {"id": "evolution_coaster", "type": 2, "attraction": "coaster"},
    {"id": "opened", "type": 26}, {"id": "evolution_opened", "type": 27},
    {"id": "construction_opened_teacups", "type": 28, "attraction": "teacups"},
    {"id": "upgrade_ride", "type": 20}, {"id": "upgrade_teacups_4", "type": 20, "attraction": "teacups", "level": 4},
    {"id": "shop", "type": 17}, {"id": "service", "type": 19},
    {"id": "fireworks", "type": 7}, {"id": "fireworks_by_building", "type": 7, "building": "launcher"},
    {"id": "show", "type": 8}, {"id": "chest", "type": 29}, {"id": "chest_small", "type": 9}, {"id": "chest_medium", "type": 10},
    {"id": "like", "type": 22}, {"id": "like_cute", "type": 23}, {"id": "ticket", "type": 16}, {"id": "bus", "type": 15},
    {"id": "food", "type": 18}, {"id": "ghost", "type": 5},
    {"id": "mascot", "type": 13}, {"id": "mascot_m1", "type": 13, "mascot": "m1"},
    {"id": "trophy", "type": 21}, {"id": "trophy_t1_3", "type": 21, "trophy": "t1", "level": 3},
    {"id": "ads", "type": 4}, {"id": "ads_spooky", "type": 4, "parkId": "spooky"},
    {"id": "tower_available", "type": 31, "purchase": 14}],
  "modules": [{"id": "entrance_ticket", "statModified": 1}],
  "multipliers": [{"id": "mult", "parkActionId": "expansion", "multipliers": [1.5, 2, 0.5]}]
})";

// Builds a building record with one module per given level, keyed m0, m1 and so on. Fields such as
// locked, stored and evolutionLevel keep their defaults unless the caller sets them.
std::shared_ptr<Progress::BuildingsData> Record(BuildingType type, std::vector<int> moduleLevels) {
    auto record = std::make_shared<Progress::BuildingsData>();
    record->type = type;
    // The map has to exist before the loop dereferences it. With no levels it stays present but
    // empty, as for the coaster.
    record->modules.emplace();
    for (size_t i = 0; i < moduleLevels.size(); ++i) {
        auto module = std::make_shared<Progress::ModulesData>();
        module->level = moduleLevels[i];
        (*record->modules)["m" + std::to_string(i)] = module;
    }
    return record;
}

// Main: three areas, a bought and opened teacups at evolution 3 with modules at 2 and 1, a bought
// carousel in storage, a locked coaster, a burger stand, a bench and a toilet, and its tallies.
// Spooky: two areas and one fireworks launch. Player-wide: two mascots, two trophies, four ads.
void FillSave(FakePlayer& player) {
    // A reference, so everything below is written into the fake player itself and is what the
    // counter later reads.
    auto& progress = player.progress;
    progress.parksData.emplace();
    auto main = std::make_shared<Progress::ParkData>();
    main->unlockedAreas = {{"main_area_1", "main_area_2", "main_area_3"}};
    // Adds a ride's configuration row to the park. Burger, bench and toilet get a record in
    // buildingsData but no row here, and their upgrades are still expected in the counts.
    auto ride = [&](const std::string& id) {
        auto row = std::make_shared<Buildings>();
        row->id = id;
        row->category = BuildingCategory::Attraction;
        main->attractionBuildings->push_back(row);
    };
    ride("teacups");
    ride("carousel");
    ride("coaster");
    // The expected upgrade counts match level plus one for each module: teacups gives 3 + 2 = 5
    // and the carousel 0 + 1 = 1, so "upgrade_ride" is 6. In the same way the burger's level 2
    // gives "shop" 3 and the bench's level 1 gives "service" 2.
    auto teacups = Record(BuildingType::Cute, {2, 1});
    // Evolution level 3 is expected to count as 2 evolutions, so "evolution_teacups" is 3 - 1 = 2.
    teacups->locked = false, teacups->opened = true, teacups->evolutionLevel = 3;
    auto carousel = Record(BuildingType::Funny, {0});
    // A stored ride still counts as bought: with teacups it makes "bought" 2, while "opened" stays
    // at 1.
    carousel->locked = false, carousel->stored = true;
    // The coaster is in the park's ride list but was never unlocked, so "bought_coaster" is
    // expected to be 0. Its own evolution row is expected at -1 despite the saved level 2, and the
    // unrestricted "evolution" row keeps the 2 from teacups.
    auto coaster = Record(BuildingType::Thrill, {});
    coaster->evolutionLevel = 2;
    (*main->buildingsData)["teacups"] = teacups;
    (*main->buildingsData)["carousel"] = carousel;
    (*main->buildingsData)["coaster"] = coaster;
    (*main->buildingsData)["burger"] = Record(BuildingType::Food, {2});
    (*main->buildingsData)["bench"] = Record(BuildingType::Bench, {1});
    (*main->buildingsData)["toilet"] = Record(BuildingType::Toilet, {3});
    // Totals and their kinds are separate tallies and are not added together: 7 likes in all and 4
    // cute ones give "like" 7 and "like_cute" 4.
    main->launchFireworks = 2, main->openChest = 3, main->openSmallChest = 1, main->collectLike = 7, main->collectLikeCute = 4,
    main->upgradeEntranceTicket = 5, main->ghostsVanished = 1;
    auto spooky = std::make_shared<Progress::ParkData>();
    spooky->unlockedAreas = {{"spooky_area_1", "spooky_area_2"}};
    // Rows without a parkId add the parks up: fireworks are 2 + 1 = 3 and expansions 3 + 2 = 5.
    spooky->launchFireworks = 1;
    (*progress.parksData)["main"] = main;
    (*progress.parksData)["spooky"] = spooky;
    // Shares the object stored under "main", so a tally raised through currentParkData is also
    // seen through parksData.
    progress.currentParkData = main;
    progress.currentParkId = "main";
    progress.mascotProgression.emplace();
    auto mascot = [](int level) {
        auto m = std::make_shared<Mascot::MascotProgressionData>();
        m->level = level;
        return m;
    };
    (*progress.mascotProgression)["m1"] = mascot(2);
    (*progress.mascotProgression)["m2"] = mascot(0);
    progress.trophiesProgression.emplace();
    auto trophy = [](Progression::TrophyTier tier) {
        auto t = std::make_shared<Mascot::TrophyProgressionData>();
        t->tier = tier;
        return t;
    };
    (*progress.trophiesProgression)["t1"] = trophy(Progression::TrophyTier::Silver);
    (*progress.trophiesProgression)["t2"] = trophy(Progression::TrophyTier::Locked);
    // Ads are kept for the player and not for a park, so "ads" starts at 4 while "ads_spooky"
    // starts at 0.
    player.ads.ads_seen_to_show_ads_popup = 4;
}

// What the save above rebuilds to, row by row.
const Counts kRebuilt{
    {"expansion", 5}, {"expansion_main", 3}, {"expansion_3", 1}, {"park_specific_main_area_2", 1},
    {"bought", 2}, {"bought_teacups", 1}, {"bought_coaster", 0},
    {"evolution", 2}, {"evolution_teacups", 2}, {"evolution_coaster", -1},
    {"opened", 1}, {"evolution_opened", 2}, {"construction_opened_teacups", 1},
    {"upgrade_ride", 6}, {"upgrade_teacups_4", 1}, {"shop", 3}, {"service", 2},
    {"fireworks", 3}, {"fireworks_by_building", 0}, {"show", 0}, {"chest", 3}, {"chest_small", 1}, {"chest_medium", 0},
    {"like", 7}, {"like_cute", 4}, {"ticket", 5}, {"bus", 0}, {"food", 0}, {"ghost", 1},
    {"mascot", 2}, {"mascot_m1", 1}, {"trophy", 2}, {"trophy_t1_3", 1},
    {"ads", 4}, {"ads_spooky", 0}, {"tower_available", 1}};

// Holds the configuration and the filled save that a counter works on. The counter receives plain
// pointers to both, so the fixture has to be declared before any counter made from it and outlive
// it.
struct Fixture {
    std::shared_ptr<Config> config = std::make_shared<Config>();
    FakePlayer player;
    Fixture() {
        config->UpdateConfig(Config::ConfigDataNew::FromJson(kSheets));
        FillSave(player);
    }
    // Builds a counter whose counts are ready to read on return. The caller owns it and calls
    // Dispose when done, because the event bus is one instance shared by all tests. Calling this
    // twice on one fixture acts as a restart on the same save.
    std::unique_ptr<Progression::ParkActionsService> Counter() {
        auto counter = std::make_unique<Progression::ParkActionsService>(config.get(), &player);
        // The tower can still be bought in the main park only.
        counter->SetPurchaseAvailability(
            [](Shops::Purchase p, const std::string& park) { return p == Shops::Purchase::TowerOffer && park == "main"; });
        // The park is set before Initialize, so the counter already knows where the player is when
        // it starts.
        counter->SetCurrentPark("main");
        counter->Initialize();
        return counter;
    }
};

TEST(ParkActionRebuild, EveryKindIsCountedFromTheParksSavesByItsFillRule) {
    Fixture f;
    auto counter = f.Counter();
    // The whole map is compared, so rows that stay at 0 must be present too, such as "show" and
    // "bus".
    EXPECT_EQ(counter->ParkActionsTimesTriggered(), kRebuilt);
    // The multipliers are looked up by the action's id, "expansion", and not by their own id,
    // "mult".
    const auto& ladders = counter->ParkActionMultipliers().at("expansion");
    // Stops the test here if the list is empty, since the next line reads its first element.
    ASSERT_EQ(ladders.size(), 1u);
    // The sheet's values become running products: 1.5, then 1.5 * 2 = 3, then 3 * 0.5 = 1.5. These
    // values are exact as floats, so plain equality works.
    EXPECT_EQ(*ladders[0]->listMultipliers, (std::vector<float>{1.5f, 3.f, 1.5f}));
    counter->Dispose();
}

TEST(ParkActionRebuild, AGameResetStartsFromNothingSoTheSaveIsNotCountedTwice) {
    Fixture f;
    auto counter = f.Counter();
    int rebuilds = 0;
    // Added after the counter's first build, so only later rebuilds are counted. The address
    // serves as the key by which the handler is removed again.
    counter->OnParkActionsProcessed().Add(&rebuilds, [&] { ++rebuilds; });
    auto& bus = VEventManager::EventManager::Instance();
    // The reset must empty the counts, the multipliers and the built flag. Counts left over here
    // would be added to those read from the save, giving for example 10 expansions instead of 5.
    bus.Raise(Lifecycle::RetryConnectionEvent{});
    EXPECT_TRUE(counter->ParkActionsTimesTriggered().empty());
    EXPECT_TRUE(counter->ParkActionMultipliers().empty());
    EXPECT_FALSE(counter->TablesBuilt());
    // The reset's start-up: configuration, then the player data, as after the first start.
    bus.Raise(Configs::ConfigLoadedEvent{});
    // Signals that the player data has been loaded. The save itself was not changed, so the counts
    // must come back equal to those of the first start.
    f.player.playerDataLoaded();
    EXPECT_EQ(counter->ParkActionsTimesTriggered(), kRebuilt);
    EXPECT_EQ(rebuilds, 1);
    // A second configuration event alone does not count the save again.
    bus.Raise(Configs::ConfigLoadedEvent{});
    // The player data was not announced again, so the counts have to stay as they were.
    EXPECT_EQ(counter->ParkActionsTimesTriggered(), kRebuilt);
    // The handler refers to a local variable that is destroyed before the counter, so it is taken
    // off first.
    counter->OnParkActionsProcessed().Remove(&rebuilds);
    counter->Dispose();
}

// Raises live events on one counter, then builds a second one from the same save and expects equal
// counts. An action whose tally did not reach the save would be counted live but be missing after
// the restart.
TEST(ParkActionRebuild, LiveActionsKeepTheirTalliesSoARestartRebuildsTheSameCounts) {
    Fixture f;
    auto counter = f.Counter();
    auto& bus = VEventManager::EventManager::Instance();
    Buildings entrance;
    entrance.id = "entrance";
    entrance.type = BuildingType::Entrance;
    // Same object as the "main" entry of the save, so the increments below are there for the
    // second counter to read.
    auto* main = f.player.progress.currentParkData.get();
    // What the game does for each, the raiser's own saved count included where it keeps one.
    bus.Raise(GameEvents::FireworksLaunch{.booster = 0, .cooldown = nullptr, .serviceTime = 0.f, .multiplied = false});
    // The save holds no shows and the test writes none, so the 1 expected after the restart has to
    // come from a tally kept while handling this event.
    bus.Raise(GameEvents::ShowStarted{.showSubscriptionId = {}, .source = "free"});
    bus.Raise(GameEvents::SetupGachaResultSequenceEvent{
        .gachaBoxId = "box", .gachaVisualType = Gacha::GachaVisualType::GachaAttractionMedium, .isFree = false});
    bus.Raise(GameEvents::SetupGachaResultSequenceEvent{
        .gachaBoxId = "road", .gachaVisualType = Gacha::GachaVisualType::GachaAttractionRoad, .isFree = false});
    // The total is raised by hand because the game code that raises the event keeps it. The cute
    // tally is not touched here, so "like_cute" survives the restart only if handling the event
    // stores it.
    ++main->collectLike;
    bus.Raise(GameEvents::LikeCollectedEvent{.likeType = Visitors::LikeType::Cute});
    bus.Raise(GameEvents::BuildingUpgraded{
        .buildingId = "entrance", .buildingConfig = &entrance, .moduleId = "entrance_ticket", .moduleInfo = nullptr});
    bus.Raise(GameEvents::FoodStandGaveFoodEvent{.foodStandId = "burger_1"});
    // Raised before the event, as with the likes; the restart must then read 2 where the save
    // began with 1.
    ++main->ghostsVanished;
    bus.Raise(GameEvents::GhostVanished{});
    // A copy, because it is compared with the second counter after this one has been disposed.
    const Counts live = counter->ParkActionsTimesTriggered();
    Counts expected = kRebuilt;
    // Each listed row moves by one. "chest" moves again below, from 3 to 5 in all, while
    // "chest_medium" gets 1 and "chest_small" stays at 1.
    for (const char* id : {"fireworks", "show", "chest", "chest_medium", "like", "like_cute", "ticket", "food", "ghost"})
        expected[id] += 1;
    expected["chest"] += 1;  // the road box opens a chest without a size
    EXPECT_EQ(live, expected);
    // Disposed before the second counter starts, so the two are not in use on the shared bus
    // together.
    counter->Dispose();

    auto restarted = f.Counter();
    EXPECT_EQ(restarted->ParkActionsTimesTriggered(), live);
    restarted->Dispose();
}

TEST(ParkActionRebuild, ProductAvailabilityIsSetNotCountedAndAFinishedSpecialParkZeroesItsRows) {
    Fixture f;
    auto counter = f.Counter();
    std::vector<std::string> announced;
    // Collects row ids in the order they are announced, so a row that changes silently can be told
    // apart from one that is announced.
    counter->OnParkActionTriggered().Add(&announced, [&](const auto& row, IParkActionTarget*) { announced.push_back(row.id); });
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(GameEvents::PremiumRideAvailableEvent{.purchase = Shops::Purchase::TowerOffer});
    // The row already stood at 1 from the availability callback. Adding would give 2, so the value
    // has to be set.
    EXPECT_EQ(counter->ParkActionsTimesTriggered().at("tower_available"), 1);
    bus.Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::TowerOffer,
                                        .orderId = "order",
                                        .isLostOrder = false,
                                        .restoredPurchase = false,
                                        .isFinish = true});
    EXPECT_EQ(counter->ParkActionsTimesTriggered().at("tower_available"), 0) << "a purchase clears its rows";
    EXPECT_EQ(announced, (std::vector<std::string>{"tower_available"})) << "only the availability is announced";

    // The restricted row "ads_spooky" counts only in its own park, so the player is moved there
    // before the ad is seen.
    counter->SetCurrentPark("spooky");
    bus.Raise(GameEvents::AdSeenEvent{.level = 1});
    EXPECT_EQ(counter->ParkActionsTimesTriggered().at("ads_spooky"), 1);
    // Finishing the park clears the rows restricted to it. The ad above raised "ads" from 4 to 5
    // and "ads_spooky" from 0 to 1, and only the second goes back to 0.
    bus.Raise(
        GameEvents::SpecialParkFinished{.numberRewardsGained = 0, .numberBoostersActivated = 0, .parkId = "spooky"});
    EXPECT_EQ(counter->ParkActionsTimesTriggered().at("ads_spooky"), 0);
    EXPECT_EQ(counter->ParkActionsTimesTriggered().at("ads"), 5) << "an unrestricted row keeps its count";
    counter->OnParkActionTriggered().Remove(&announced);
    counter->Dispose();
}

}  // namespace
