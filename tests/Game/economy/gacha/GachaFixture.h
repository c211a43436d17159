/*
 * Builds a complete box economy from JSON text and drives it without chance or real time. The
 * sheets become one Config, from which the fakes, the ledger, the reward manager and the pull
 * engine are constructed, each holding plain pointers to the ones before it. SetUp starts the
 * reward manager, replaces the engine's random source with the draws queue and fills the save;
 * TearDown undoes this in reverse. A test queues its draws, opens a box through Open or a manager
 * of its own, and then compares the drawn items, the save or the recorded bounds.
 */
#pragma once
// A small park of gacha boxes over the real reward catalogue and ledger: a
// loaded save, a clock that tests set, a buildings catalogue read from the
// same sheets, and a pull engine whose draws the test scripts.
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/FixedServerClock.h"
#include "tests/Game/economy/EconomyFixtures.h"

#include "Engine/Core/World.h"
#include "Game/config/Buildings.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/faces/IGachaTargets.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/gacha/GachaClientService.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"

namespace Bustlefield::GachaTests {

using namespace EconomyTests;

// A save whose advertisement record the views read.
struct GachaPlayer : FakePlayer {
    Progress::AdsData ads;
    // Hands out the member itself, so anything written through the interface can be read back from
    // ads by the test.
    Progress::AdsData& Ads() override { return ads; }
};

// The game clock, standing where the test puts it.
struct FixedClock : TestSupport::FixedServerClock {
    // Noon leaves twelve hours to the next midnight, so short countdowns end on the same day
    // unless a test moves the clock.
    FixedClock() : FixedServerClock(*Engine::DateTime::FromCalendar(2026, 3, 10, 12, 0, 0)) {}
};

// The buildings of the sheet, their caps and the shards the test gives them.
struct FakeBuildings : ParkBuildings::IBuildingShardsCatalogue {
    // Keeps pointers to the rows of the config instead of copies, so the config has to outlive
    // this object.
    explicit FakeBuildings(const Config& config) {
        for (const auto& row : config.Buildings()) {
            // Rows are added in sheet order, which makes the order of candidates, and so the
            // meaning of a scripted pick, predictable.
            perRarity[row.rarity].push_back(&row);
            // Each building can take 100 shards. A test fills one up by setting its entry in
            // shards to 100.
            caps.insert_or_assign(row.id, 100);
            if (row.isPremium) premium.push_back(row.id);
        }
    }
    const std::map<Gacha::Rarity, std::vector<const Row*>>* BuildingsPerRarity() const override { return &perRarity; }
    const Progress::OrderedMap<std::string, int32_t>* MaxShardsPerBuilding() const override { return &caps; }
    const std::vector<std::string>* PremiumBuildings() const override { return &premium; }
    // A building without an entry has 0 shards, so a test names just the ones it cares about.
    int32_t GetShards(const std::string& id) const override {
        auto it = shards.find(id);
        return it == shards.end() ? 0 : it->second;
    }
    // Filters by rarity and park but not by category: rarity 1 in "main" gives ride_a, ride_b,
    // ride_c and also stand_a, so leaving out stands is up to the caller. A rarity without rows or
    // an empty park list gives an empty result.
    std::vector<const Row*> GetBuildingsPerRarityAndPark(Gacha::Rarity rarity, const std::vector<std::string>& parks) const override {
        std::vector<const Row*> out;
        if (auto it = perRarity.find(rarity); it != perRarity.end())
            for (const auto* r : it->second)
                if (std::find(parks.begin(), parks.end(), r->park) != parks.end()) out.push_back(r);
        return out;
    }
    std::map<Gacha::Rarity, std::vector<const Row*>> perRarity;
    Progress::OrderedMap<std::string, int32_t> caps;
    std::vector<std::string> premium;
    std::map<std::string, int32_t> shards;
};

// Two common mascots with a cap of 50 each. The caps and the rarity lists are separate maps, so a
// test that adds a mascot has to write to both.
struct FakeMascots : Mascot::IMascotShardsCatalogue {
    const Progress::OrderedMap<std::string, int32_t>* MaxShardsPerMascot() const override { return &caps; }
    // The park list is ignored, so a mascot is offered for whichever parks the reward names.
    std::vector<std::string> MascotsPerRarityAndPark(Gacha::Rarity rarity, const std::vector<std::string>&) const override {
        auto it = perRarity.find(rarity);
        return it == perRarity.end() ? std::vector<std::string>{} : it->second;
    }
    Progress::OrderedMap<std::string, int32_t> caps{{"cat", 50}, {"dog", 50}};
    std::map<Gacha::Rarity, std::vector<std::string>> perRarity{{Gacha::Rarity::Common, {"cat", "dog"}}};
};

// Rewards: shards of three common rides (one premium), a random common ride,
// a cat mascot, a random common mascot, gold, gems and a box.
constexpr const char* kGachaSheets = R"(
"buildings": [
    {"id": "ride_a", "park": "main", "category": 1, "rarity": 1},
    {"id": "ride_b", "park": "main", "category": 1, "rarity": 1},
    {"id": "ride_c", "park": "main", "category": 1, "rarity": 1, "isPremium": true},
    {"id": "panda_slide", "park": "main", "category": 1, "rarity": 4},
    {"id": "stand_a", "park": "main", "category": 2, "rarity": 1}],
"rewards": [
    {"id": "shards_a", "rewardType": 3, "template": "reward_buildingshards", "buildingId": "ride_a", "shardMinMax": [2, 2], "currencyConversion": "{Gold:50}"},
    {"id": "shards_b", "rewardType": 3, "template": "reward_buildingshards", "buildingId": "ride_b", "shardMinMax": [3, 3], "currencyConversion": "{Gold:60}"},
    {"id": "shards_c", "rewardType": 3, "template": "reward_buildingshards", "buildingId": "ride_c", "shardMinMax": [1, 1], "currencyConversion": "{Gold:70}"},
    {"id": "shards_common", "rewardType": 3, "template": "reward_buildingshards", "rarity": 1, "parksIds": ["main"], "shardMinMax": [1, 1], "currencyConversion": "{Gold:10}"},
    {"id": "shards_panda", "rewardType": 3, "template": "reward_buildingshards", "buildingId": "panda_slide", "shardMinMax": [1, 1], "currencyConversion": "{Gems:3}"},
    {"id": "shards_mascot_common", "rewardType": 2, "template": "reward_mascotshards", "rarity": 1, "parksIds": ["main"], "shardMinMax": [1, 1], "currencyConversion": "{Gems:2}"},
    {"id": "shards_cat", "rewardType": 2, "template": "reward_mascotshards", "mascotId": "cat", "shardMinMax": [1, 1], "currencyConversion": "{Gems:1}"},
    {"id": "gold", "rewardType": 1, "template": "reward_currency", "currencyValue": "{Gold:500}"},
    {"id": "gems", "rewardType": 1, "template": "reward_currency", "currencyValue": "{Gems:10}"},
    {"id": "box_reward", "rewardType": 5, "template": "reward_gacha", "gachaId": "box_paid"}],
"gachaPools": [
    {"id": "pool_a", "rewards": ["shards_a"], "weight": [1]},
    {"id": "pool_rides", "rewards": ["shards_a", "shards_b", "shards_c"], "weight": [1, 1, 1]},
    {"id": "pool_mixed", "rewards": ["gold", "shards_a"], "weight": [0, 5]},
    {"id": "pool_common", "rewards": ["shards_common", "gold"], "weight": [1, 0]},
    {"id": "pool_box", "rewards": ["box_reward"], "weight": [1]},
    {"id": "pool_empty", "rewards": [], "weight": []},
    {"id": "pool_panda", "rewards": ["shards_panda"], "weight": [1]},
    {"id": "pool_mascot_common", "rewards": ["shards_mascot_common"], "weight": [1]}],
"gachaBoxes": [
    {"id": "box_paid", "name": "BOX_PAID", "template": 5, "shopCategory": 9, "visibleInShop": true, "cost": 300, "currencyType": 2,
     "gachaPulls": 3, "gachaPools": ["pool_a", "pool_rides", "pool_rides"], "rewardsHighlighted": ["shards_b"]},
    {"id": "box_free", "name": "BOX_FREE", "template": 4, "shopCategory": 9, "visibleInShop": true, "canBeGivenForFree": true,
     "canBeGivenForFreeThroughAds": true, "freeTimer": "1 d", "cost": 100, "currencyType": 2, "gachaPulls": 1, "gachaPools": ["pool_a"]},
    {"id": "box_zero", "name": "BOX_ZERO", "template": 4, "shopCategory": 9, "cost": 0, "currencyType": 2, "gachaPulls": 1, "gachaPools": ["pool_a"]},
    {"id": "box_first", "name": "BOX_FIRST", "template": 4, "shopCategory": 9, "cost": 10, "currencyType": 2, "gachaPulls": 3,
     "gachaPools": ["pool_a", "pool_a", "pool_a"], "firstPullSequence": ["gold", "gems", "missing_reward", "shards_b"]},
    {"id": "box_nested", "name": "BOX_NESTED", "template": 4, "shopCategory": 9, "cost": 10, "currencyType": 2, "gachaPulls": 2,
     "gachaPools": ["pool_box", "pool_empty"], "firstPullSequence": ["box_reward"]},
    {"id": "box_locked", "name": "BOX_LOCKED", "template": 4, "shopCategory": 9, "cost": 10, "currencyType": 2, "gachaPulls": 1,
     "gachaPools": ["pool_a"], "lockedByOtherBoxes": ["box_paid", "box_zero"]},
    {"id": "box_mixed", "name": "BOX_MIXED", "cost": 1, "currencyType": 2, "gachaPulls": 1, "gachaPools": ["pool_mixed"]},
    {"id": "box_rides", "name": "BOX_RIDES", "cost": 1, "currencyType": 2, "gachaPulls": 1, "gachaPools": ["pool_rides"]},
    {"id": "box_common", "name": "BOX_COMMON", "cost": 1, "currencyType": 2, "gachaPulls": 2, "gachaPools": ["pool_common", "pool_common"]},
    {"id": "box_panda", "name": "BOX_PANDA", "cost": 1, "currencyType": 2, "gachaPulls": 1, "gachaPools": ["pool_panda"]},
    {"id": "box_mascot", "name": "BOX_MASCOT", "cost": 1, "currencyType": 2, "gachaPulls": 1, "gachaPools": ["pool_mascot_common"]},
    {"id": "box_twice", "name": "BOX_TWICE", "cost": 1, "currencyType": 2, "gachaPulls": 2, "gachaPools": ["pool_a", "pool_a"]}],
"parksContent": [{"id": "main_content", "gachaIds": ["box_paid", "box_free", "box_zero", "box_first", "box_nested", "box_locked"]}],
)";

// Owns the objects of one test and wires them together. Derived fixtures call SetUp first and
// TearDown last, because what they add points at these members.
class GachaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The world is a singleton, so it is cleared before and after each test to keep objects
        // from leaking between tests.
        Engine::World::Instance().Reset();
        rewards.Initialize();
        // Set before the engine is initialized, so no roll can reach another random source. The
        // value is handed back without a check against the bound, so a test has to stay below it:
        // weights 0 and 5 ask for a bound of 6, which allows 0 to 5.
        engine.RandomRange = [this](int32_t bound) {
            // Recorded before the queue is checked, so the bound of an unscripted roll is kept as
            // well.
            bounds.push_back(bound);
            // Throwing instead of returning a default lets a test prove that no roll took place
            // simply by scripting none.
            if (draws.empty()) throw std::logic_error("unscripted draw");
            const int32_t r = draws.front();
            draws.pop_front();
            return r;
        };
        engine.Initialize();
        auto& p = player.progress;
        // ride_c is unlocked here although it is premium. Being unlocked doesn't make it bought;
        // that takes an opened entry in the park's buildingsData.
        p.unlockedBuildings.emplace(std::vector<std::string>{"ride_a", "ride_b", "ride_c", "panda_slide"});
        p.parksData.emplace();
        p.currentParkData = std::make_shared<Progress::ParkData>();
        // Both places share one ParkData object, so a change made through currentParkData is also
        // seen through parksData.
        p.parksData->insert_or_assign("main", p.currentParkData);
    }
    void TearDown() override {
        // The engine uses the reward manager, so it is disposed first.
        engine.Dispose();
        rewards.Dispose();
        Engine::World::Instance().Reset();
    }
    // Opens a box straight through the engine and returns what it drew.
    std::shared_ptr<const Gacha::GachaResult> Open(const std::string& id) {
        // Stays null when the engine reports a failure instead of a result, which is why tests
        // assert on it before reading. The callback has to run inside OpenGacha, since the value
        // is returned right afterwards.
        std::shared_ptr<const Gacha::GachaResult> got;
        engine.GachaOpened = [&](const std::string&, std::shared_ptr<const Gacha::GachaResult> r) { got = std::move(r); };
        engine.OpenGacha(id, Gacha::GachaOpenReason::Gems);
        // The callback refers to the local variable above, so leaving it set would let a later
        // opening write to a dead object. A handler that was there before the call is not
        // restored.
        engine.GachaOpened = nullptr;
        return got;
    }
    // Writes each item as reward, ">" and receiver, with "$" added when it is paid out at its
    // conversion rate: "shards_a>ride_a$" is a ride that couldn't take the shards. Currency has no
    // receiver and reads "gold>".
    static std::vector<std::string> Drawn(const Gacha::GachaResult& r) {
        std::vector<std::string> out;
        for (const auto& i : r.listRewardItems)
            out.push_back(i.rewardInfo->Id + ">" + (i.buildingId.empty() ? i.mascotId : i.buildingId) + (i.rewardConversionRate ? "$" : ""));
        return out;
    }

    GachaPlayer player;
    FakeParks parks;
    FixedClock clock;
    // Joins the sheets into one list of JSON members. kGachaSheets already ends with a comma, so
    // the settings follow it directly. The config comes before the members below because their
    // initializers read it.
    std::shared_ptr<Config> config = ConfigOf(std::string(kParksSheet) + "," + kGachaSheets + R"("settings": [{"id": "s"}])");
    FakeBuildings buildings{*config};
    FakeMascots mascots;
    // From here on each object takes the addresses of earlier members, so the order of declaration
    // matters: ledger, then rewards, then engine. Destruction runs the other way, and the engine
    // goes first.
    Currencies::PlayerCurrencyManager ledger{&player, &parks, config.get()};
    Rewards::RewardsManager rewards{config.get(), nullptr, &ledger, &player};
    Gacha::GachaClientService engine{config.get(), &rewards, &mascots, &buildings, &clock, &player};
    // Values for the coming rolls, taken from the front. Pools with one entry use none.
    std::deque<int32_t> draws;
    // The bound of each roll so far, in order. It keeps growing over several openings until a test
    // clears it.
    std::vector<int32_t> bounds;
};

}  // namespace Bustlefield::GachaTests
