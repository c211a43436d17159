// The special parks' goals: pending goals move to the waiting list as the
// token total passes them, the indices the HUD reads, the claim of every
// waiting goal in one reward-open sequence, and the lists rebuilt from the save.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/park_features/seasonal/ParkGoalsService.h"
#include "Game/park_features/seasonal/ParkTokensService.h"
#include "VEventManager/Subscriptions.h"
#include "tests/Game/park_features/seasonal/SeasonalParkFixtures.h"

namespace Bustlefield::SpecialParkTests {
namespace {

class Goals : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // Configured out of order: the service sorts them by threshold.
        parks.Spooky().ParkGoals = {Goal(50, {"reward_c"}), Goal(10, {"reward_a"}), Goal(25, {"reward_b1", "reward_b2"})};
        parks.Spooky().ParkTokens = {ParkToken("TOKEN", 1, "pa_any", ParkToken::kNoLimit)};
    }
    void TearDown() override {
        goals.Dispose();
        tokens.Dispose();
        events.Clear();
        Engine::World::Instance().Reset();
    }
    void Start() {
        tokens.Initialize();
        goals.Initialize();
        goals.UpdateGoals().Add(this, [this](int previous, int next, int total) { updates.emplace_back(previous, next, total); });
        parks.Enter("spooky");
    }
    std::vector<int32_t> Waiting() const {
        std::vector<int32_t> out;
        if (save.spooky->listGoalsToClaim)
            for (const auto& g : *save.spooky->listGoalsToClaim) out.push_back(g->tokens);
        return out;
    }
    std::vector<int32_t> Pending() const {
        std::vector<int32_t> out;
        for (const auto& g : goals.PendingGoalsCurrentPark()) out.push_back(g.tokens);
        return out;
    }

    FakeParks parks;
    FakeParkActions actions;
    FakeRewards rewards;
    Save save;
    ParkFeatures::ParkTokensService tokens{&parks, &actions, &save.player};
    ParkFeatures::ParkGoalsService goals{&parks, &tokens, &save.player, &rewards};
    std::vector<std::tuple<int, int, int>> updates;
    VEventManager::Subscriptions events;
};

// One table row per total, each in a world of its own.
struct TotalCase {
    int32_t total;
    std::vector<int32_t> waiting;
    std::tuple<int, int, int> indices;
};
class GoalTotals : public Goals, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(GoalTotals, TotalsMoveGoalsToTheWaitingListAndGiveTheIndicesOfTheBar) {
    const TotalCase& c = GetParam();
    Start();
    updates.clear();
    // One gain that passes several thresholds moves them all, in threshold order.
    tokens.AddTokens("debug", c.total, "");
    EXPECT_EQ(Waiting(), c.waiting);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], c.indices);
}
INSTANTIATE_TEST_SUITE_P(Thresholds10_25_50, GoalTotals,
                         ::testing::Values(TotalCase{5, {}, {-1, 0, 5}}, TotalCase{30, {10, 25}, {1, 2, 30}},
                                           TotalCase{60, {10, 25, 50}, {2, 2, 60}}));

TEST_F(Goals, TheCurrentParkChangeReportsItsGoalsAndAWaitingGoalIsNeverPendingAgain) {
    std::vector<bool> setups;
    goals.SetupParkGoals().Add(this, [&setups](bool any) { setups.push_back(any); });
    // A restart: the saved total is 30 and goal 10 still waits to be claimed.
    save.spooky->tokens = 30;
    save.spooky->listGoalsToClaim = std::vector<std::shared_ptr<ParkGoal>>{std::make_shared<ParkGoal>(Goal(10, {"reward_a"}))};
    Start();
    EXPECT_EQ(Pending(), (std::vector<int32_t>{50}));
    EXPECT_EQ(Waiting(), (std::vector<int32_t>{10}));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], std::make_tuple(1, 2, 30));
    save.player.progress.currentParkData = save.main;
    parks.Enter("main");
    EXPECT_EQ(setups, (std::vector<bool>{true, false}));
}

TEST_F(Goals, AClaimGrantsEveryWaitingGoalInOrderInsideOneSequence) {
    Start();
    std::vector<std::string> trace;
    events.Listen<Rewards::RewardOpenSequenceStartProcessEvent>(
        this, "start", [&trace](Rewards::RewardOpenSequenceStartProcessEvent& e) {
            trace.push_back(e.currencyReason == Currencies::CurrencyReason::ParkGoals ? "start:goals" : "start:other");
        });
    events.Listen<Rewards::RewardOpenSequenceFinishProcessEvent>(
        this, "finish", [&trace](Rewards::RewardOpenSequenceFinishProcessEvent& e) {
            trace.push_back(e.rewardOpenSequenceFinish ? "finish:show" : "finish:keep");
        });
    // Nothing waits: no sequence, no reward.
    goals.ClaimParkGoals("spooky");
    EXPECT_TRUE(trace.empty());
    tokens.AddTokens("debug", 30, "");
    goals.ClaimParkGoals("spooky");
    EXPECT_EQ(rewards.applied, (std::vector<std::string>{"reward_a", "reward_b1", "reward_b2"}));
    EXPECT_EQ(trace, (std::vector<std::string>{"start:goals", "finish:show"}));
    EXPECT_TRUE(Waiting().empty());
    // Claimed goals stay claimed; the next threshold still waits to be reached.
    tokens.AddTokens("debug", 30, "");
    EXPECT_EQ(Waiting(), (std::vector<int32_t>{50}));
}

TEST_F(Goals, AClearedParkStartsAgainWithEveryGoalPending) {
    Start();
    tokens.AddTokens("debug", 60, "");
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(save.player.analytics.event_park_current_rewards, 3);
    goals.ClearPendingGoals("spooky");
    // The registry removed the record; the park's next run has a new one at 0 tokens.
    auto fresh = std::make_shared<Progress::ParkData>();
    (*save.player.progress.parksData)["spooky"] = fresh;
    save.player.progress.currentParkData = fresh;
    parks.Enter("spooky");
    EXPECT_EQ(Pending(), (std::vector<int32_t>{10, 25, 50}));
}

TEST_F(Goals, TheMainParkLeavesTheAnalyticsPropertyAlone) {
    parks.parks.TryGet("main")->ParkGoals = {Goal(5, {"reward_main"})};
    save.player.analytics.event_park_current_rewards = 7;
    save.player.progress.currentParkData = save.main;
    tokens.Initialize();
    goals.Initialize();
    parks.Enter("main");
    tokens.AddTokens("debug", 9, "");
    ASSERT_TRUE(save.main->listGoalsToClaim.has_value());
    EXPECT_EQ(save.main->listGoalsToClaim->size(), 1u);
    EXPECT_EQ(save.player.analytics.event_park_current_rewards, 7);
}

}  // namespace
}  // namespace Bustlefield::SpecialParkTests
