// The special parks' tokens: rules with limits and the booster, the areas an
// expansion needs, the token booster, the reconciliation with what the park
// proves, and the switch the park's freeze turns off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/config/BoosterValue.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/RewardInfo.h"
#include "Game/park_features/seasonal/ParkTokensService.h"
#include "Game/types/ParkAction.h"
#include "VEventManager/Subscriptions.h"
#include "tests/Game/park_features/seasonal/SeasonalParkFixtures.h"

namespace Bustlefield::SpecialParkTests {
namespace {

using Progression::ParkAction;

// Serves two recordings: updates from the service fill all three fields, while raised events leave
// total at 0. The defaulted equality lets a test compare a whole list of gains, so a missing,
// extra or reordered gain also fails.
struct Gain {
    std::string key;
    int32_t added;
    int32_t total;
    bool operator==(const Gain&) const = default;
};

class Tokens : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Instance().Reset(); }
    // The handlers capture this fixture, which is destroyed after each test, so the service is
    // disposed and the event listeners are dropped here before the world is reset.
    void TearDown() override {
        service.Dispose();
        events.Clear();
        Engine::World::Instance().Reset();
    }
    // The spooky park with these rules becomes current.
    void Start(std::vector<ParkToken> rules) {
        // The rules go in before the park is entered, and the handlers are attached before that
        // too. Entering is what reports the setup, so a handler added after it would miss the
        // first entry of setups.
        parks.Spooky().ParkTokens = std::move(rules);
        service.Initialize();
        service.SetupParkTokens().Add(this, [this](bool any) { setups.push_back(any); });
        service.TokensUpdated().Add(this, [this](const std::string& key, int32_t added, int32_t total) {
            gains.push_back({key, added, total});
        });
        events.Listen<GameEvents::SpecialParkTokenGainedEvent>(
            this, "gain", [this](GameEvents::SpecialParkTokenGainedEvent& e) { raised.push_back({e.action, e.value, 0}); });
        parks.Enter("spooky");
    }
    std::vector<int32_t> Added() const {
        std::vector<int32_t> out;
        for (const auto& g : gains) out.push_back(g.added);
        return out;
    }

    // The service keeps pointers to the fakes and the save's player, so they are declared above
    // it: members are built in this order and destroyed in reverse, which lets them outlive it.
    FakeParks parks;
    FakeParkActions actions;
    Save save;
    ParkFeatures::ParkTokensService service{&parks, &actions, &save.player};
    std::vector<bool> setups;
    std::vector<Gain> gains;
    std::vector<Gain> raised;  // {action, value}
    VEventManager::Subscriptions events;
};

TEST_F(Tokens, AnActionWinsItsTokensUpToItsLimitAndNothingOnceTheLimitIsReached) {
    Start({ParkToken("TOKEN_BUILD", 5, "pa_build", 12)});
    FeedbackTarget target;
    // Two full gains bring the total to 10, the third is cut to the 2 left below the limit of 12,
    // and the fourth finds nothing left.
    for (int i = 0; i < 4; ++i) actions.Perform("pa_build", ParkAction::AttractionBought, &target);
    EXPECT_EQ(gains, (std::vector<Gain>{{"TOKEN_BUILD", 5, 5}, {"TOKEN_BUILD", 5, 10}, {"TOKEN_BUILD", 2, 12}}));
    EXPECT_EQ(raised, (std::vector<Gain>{{"pa_build", 5, 0}, {"pa_build", 5, 0}, {"pa_build", 2, 0}}));
    // The feedback shows the rule's worth, also when the limit cut the gain; none for the refused fourth.
    EXPECT_EQ(target.shown, (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(save.spooky->tokens, 12);
    EXPECT_EQ(save.spooky->tokensWonByParkAction->at("pa_build"), 12);
    // The limit also holds for a direct call that names the action, and the refusal shows in the
    // return value.
    EXPECT_FALSE(service.AddTokens("TOKEN_BUILD", 5, "pa_build"));
}

TEST_F(Tokens, TheBoosterMultipliesInSinglePrecisionAndTruncates) {
    Start({ParkToken("TOKEN_AD", 3, "pa_ad", ParkToken::kNoLimit)});
    // Written to the record after the park was entered, so the gain has to use the multiplier as
    // it stands when the action happens.
    save.spooky->tokensBoosterMultiplier = 1.5f;
    actions.Perform("pa_ad", ParkAction::AdSeen);
    actions.Perform("pa_ad", ParkAction::AdSeen);
    // 3 * 1.5 = 4.5 becomes 4 on each gain. Truncation is per gain, so two of them total 8 and not
    // the 9 that a truncated sum would give.
    EXPECT_EQ(Added(), (std::vector<int32_t>{4, 4}));
    EXPECT_EQ(save.spooky->tokens, 8);
}

TEST_F(Tokens, AnExpansionWinsOnlyFromTheSecondOpenArea) {
    Start({ParkToken("TOKEN_AREA", 20, "pa_area", ParkToken::kNoLimit)});
    // With one open area the expansion wins nothing. The same action wins its 20 once a second
    // area is in the record, so the list is looked at again for each action.
    save.spooky->unlockedAreas = std::vector<std::string>{"spooky_area_1"};
    actions.Perform("pa_area", ParkAction::ParkExpansion);
    EXPECT_TRUE(gains.empty());
    save.spooky->unlockedAreas->push_back("spooky_area_2");
    actions.Perform("pa_area", ParkAction::ParkExpansion);
    EXPECT_EQ(Added(), (std::vector<int32_t>{20}));
}

TEST_F(Tokens, ActionsOfOtherRulesOrParksWinNothing) {
    Start({ParkToken("TOKEN_BUILD", 5, "pa_build", ParkToken::kNoLimit)});
    actions.Perform("pa_other", ParkAction::AttractionBought);
    // The current record is switched before the park is entered, so whatever runs on the change
    // already sees main's record.
    save.player.progress.currentParkData = save.main;
    parks.Enter("main");
    actions.Perform("pa_build", ParkAction::AttractionBought);
    EXPECT_TRUE(gains.empty());
    EXPECT_EQ(setups, (std::vector<bool>{true, false}));
}

TEST_F(Tokens, WhileUpdatesAreOffActionsWinNothingButAddTokensStillAdds) {
    Start({ParkToken("TOKEN_BUILD", 5, "pa_build", ParkToken::kNoLimit)});
    service.EnableTokenUpdates(false);
    actions.Perform("pa_build", ParkAction::AttractionBought);
    EXPECT_TRUE(gains.empty());
    // The developers' tools add without an action: in full, with no per-action record.
    EXPECT_TRUE(service.AddTokens("debug", 7, ""));
    EXPECT_EQ(gains, (std::vector<Gain>{{"debug", 7, 7}}));
    EXPECT_EQ(raised, (std::vector<Gain>{{"", 7, 0}}));
    EXPECT_TRUE(!save.spooky->tokensWonByParkAction || save.spooky->tokensWonByParkAction->empty());
    service.EnableTokenUpdates(true);
    actions.Perform("pa_build", ParkAction::AttractionBought);
    // 7 from the direct add plus 5 from the action after the switch is back on; the action
    // performed while it was off is not made up for later.
    EXPECT_EQ(save.spooky->tokens, 12);
}

TEST_F(Tokens, TokenBoostersReplaceTheNeutralMultiplierThenAddUp) {
    Start({ParkToken("TOKEN_BUILD", 5, "pa_build", ParkToken::kNoLimit)});
    // The boosters are applied in turn, and seen holds the multiplier reported after each.
    struct Case {
        std::vector<float> boosters;
        std::vector<float> seen;
    };
    for (const Case& c : {Case{{2.f, 2.f}, {2.f, 4.f}}, Case{{0.5f, 2.f}, {0.5f, 2.5f}}}) {
        // Each case must start from 1, the neutral value that the first booster replaces. From
        // there 0.5 gives 0.5, not 1.5, and a further 2 gives 2.5: a sum, not a product.
        save.spooky->tokensBoosterMultiplier = 1.f;
        std::vector<float> seen;
        service.TokensBoosterUpdated().Add(this, [&seen](float m) { seen.push_back(m); });
        for (float multiplier : c.boosters) {
            Rewards::RewardInfo reward{Rewards::RewardInfo::Row{}};
            reward.rewardType = Rewards::RewardType::TokenBooster;
            reward.booster = Booster(BoosterType::Unknown, multiplier, {});
            VEventManager::EventManager::Instance().Raise(
                Rewards::ApplyBoosterRewardEvent{.boosterRewardInfo = &reward, .currencyReason = {}});
        }
        // The handler refers to the seen list of this pass, so it has to go before that list
        // leaves scope.
        service.TokensBoosterUpdated().Remove(this);
        EXPECT_EQ(seen, c.seen);
        EXPECT_FLOAT_EQ(service.TokensBoosterCurrentPark(), c.seen.back());
    }
    // A revenue booster is not the token service's.
    Rewards::RewardInfo revenue{Rewards::RewardInfo::Row{}};
    revenue.rewardType = Rewards::RewardType::RevenueBooster;
    revenue.booster = Booster(BoosterType::Unknown, 3.f, {});
    VEventManager::EventManager::Instance().Raise(
        Rewards::ApplyBoosterRewardEvent{.boosterRewardInfo = &revenue, .currencyReason = {}});
    // 2.5 is what the second case above left behind, so this expectation depends on the order of
    // the cases.
    EXPECT_FLOAT_EQ(service.TokensBoosterCurrentPark(), 2.5f);
}

TEST_F(Tokens, TheReconciliationRaisesRecordsAndTotalToWhatTheParkProvesAndNeverLowers) {
    Start({ParkToken("TOKEN_AREA", 10, "spooky_park_expansion", ParkToken::kNoLimit),
           ParkToken("TOKEN_BUILD", 5, "spooky_park_construction_opened", ParkToken::kNoLimit)});
    auto& park = *save.spooky;
    // Four open areas prove three expansions, as the first does not count: 3 * 10 = 30, against a
    // record of 10 and a total of 25.
    park.unlockedAreas = std::vector<std::string>{"a1", "a2", "a3", "a4"};
    park.tokensWonByParkAction.emplace();
    (*park.tokensWonByParkAction)["spooky_park_expansion"] = 10;
    // Buildings prove construction tokens, but that rule never tried to win: it counts nothing.
    park.placedBuildings.emplace();
    (*park.placedBuildings)["spooky_ghost_train"] = "Slot 1";
    park.tokens = 25;
    // The capture has to exist before the call, since the values before and after the correction
    // are checked in what it logs.
    Engine::Log::Capture log;
    service.AmendParkTokenValue();
    EXPECT_EQ(park.tokensWonByParkAction->at("spooky_park_expansion"), 30);
    // Counting the building would have created this record and lifted the total to 35.
    EXPECT_FALSE(park.tokensWonByParkAction->contains("spooky_park_construction_opened"));
    EXPECT_EQ(park.tokens, 30);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "tokens修正前的值为：25"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "tokens修正后的值为：30"));
    // The correction changes the total without reporting a gain to the listeners.
    EXPECT_TRUE(gains.empty());
    // A total above what the records prove stays.
    park.tokens = 90;
    service.AmendParkTokenValue();
    EXPECT_EQ(park.tokens, 90);
}

TEST(TokenRecords, WhatEachActionIdProvesFromTheParkRecord) {
    Progress::ParkData park;
    park.unlockedAreas = std::vector<std::string>{"a1", "a2", "a3"};
    park.placedBuildings.emplace();
    (*park.placedBuildings)["ride_a"] = "Slot 1";
    (*park.placedBuildings)["ride_b"] = "Slot 2";
    // Stored buildings count as well as placed ones: two placed and one stored make the factor 3
    // for construction.
    park.storedBuildings.emplace();
    (*park.storedBuildings)["ride_c"] = "Slot 3";
    park.buildingsData.emplace();
    auto evolved = std::make_shared<Progress::BuildingsData>();
    // Levels 3 here and 2 for the stored ride fit the expected factor 3 as steps above level 1: 2
    // + 1. The ride without building data adds nothing.
    evolved->evolutionLevel = 3;
    (*park.buildingsData)["ride_a"] = evolved;
    auto stored = std::make_shared<Progress::BuildingsData>();
    stored->evolutionLevel = 2;
    (*park.buildingsData)["ride_c"] = stored;
    struct Case {
        const char* id;
        int32_t expected;
    };
    // Expected values are written as the rule's 4 tokens times the proven count. The limit of 100
    // lies above every result, so it cuts none of them, and the last three ids prove nothing
    // whatever the record holds.
    for (const Case& c : {Case{"spooky_park_expansion", 4 * 2}, Case{"space_park_expansion", 4 * 2},
                          Case{"spooky_park_construction_opened", 4 * 3}, Case{"space_park_construction_opened", 4 * 3},
                          Case{"spooky_park_evolution_opened", 4 * 3}, Case{"space_park_evolution_opened", 4 * 3},
                          Case{"spooky_park_vanish", 0}, Case{"space_park_duplicate", 0}, Case{"pa_spooky_attraction_bought", 0}})
        EXPECT_EQ(ParkFeatures::ParkTokensService::ExpectedTokens(ParkToken("KEY", 4, c.id, 100), park), c.expected) << c.id;
}

}  // namespace
}  // namespace Bustlefield::SpecialParkTests
