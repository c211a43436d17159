// A revenue booster in the running game: the booster reward granted on the
// real start-up runs in the main park, its HUD label shows it, and visitors'
// entrance tickets are paid twice over while it runs.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <set>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/boosters/ParkRevenueBoosterTimer.h"
#include "Game/parks/ParkLayout.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Collects what visitors pay at the entrance while the real game runs. The bus calls OnCurrency,
// which appends to tickets in the order the payments arrive, and the test polls the size of that
// list to know when it has seen enough.
class BoostersChain : public TestSupport::InProcessGame {
protected:
    BoostersChain() : InProcessGame("boosters") {}
    void SetUp() override {
        InProcessGame::SetUp();
        // Registered before the test calls Launch, so payments made during the start-up would be
        // recorded too.
        EventManager::Instance().AddListener(EventDelegate<GameEvents::CurrencyChanged>(this, &BoostersChain::OnCurrency));
    }
    void TearDown() override {
        // Names the same object and method as the registration. The bus is a singleton that
        // outlives this fixture, so a listener left behind would point at a destroyed object.
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(this, &BoostersChain::OnCurrency));
        InProcessGame::TearDown();
    }
    void OnCurrency(const GameEvents::CurrencyChanged& e) {
        // Other kinds of income and negative changes are dropped, since either would spoil the
        // comparison of ticket prices.
        if (e.reason == Currencies::CurrencyReason::EntranceIncome && e.delta > 0) tickets.push_back(e.delta);
    }
    std::vector<int64_t> tickets;
};

TEST_F(BoostersChain, ABoosterRewardDoublesTheEntranceTicketsAndShowsOnTheHud) {
    Launch(/*window=*/true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto* boosters = BaseParks()->TryResolve<ParkFeatures::IParkRevenueBoosterService>();
    ASSERT_NE(boosters, nullptr);
    EXPECT_FLOAT_EQ(boosters->CurrentRevenueBoosterMultiplier(), 1.0f);
    ParkFeatures::ParkRevenueBoosterTimer* label = nullptr;
    // Null entries are skipped, and with several labels the last one found is kept.
    for (auto* go : Engine::World::Instance().AllObjects())
        if (auto* c = go ? go->GetComponent<ParkFeatures::ParkRevenueBoosterTimer>() : nullptr) label = c;
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->m_root->activeSelf());

    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    ASSERT_TRUE(RunUntil([&] { return tickets.size() >= 6; }, 20000)) << "visitors pay the entrance";
    // The distinct prices paid at multiplier 1, kept as the reference for the boosted tickets.
    const std::set<int64_t> unboosted(tickets.begin(), tickets.end());

    auto* rewards = Project<Rewards::IRewardsManager>();
    ASSERT_NE(rewards, nullptr);
    ASSERT_TRUE(rewards->RewardExists("reward_revenue_booster_1"));
    rewards->ApplyReward("reward_revenue_booster_1", Currencies::CurrencyReason::Purchase);
    EXPECT_FLOAT_EQ(boosters->CurrentRevenueBoosterMultiplier(), 2.0f);
    // The predicate is false each time, so this runs to its limit of 3 and gives the label time to
    // react. The result is ignored because it can't be true.
    RunUntil([] { return false; }, 3);
    EXPECT_TRUE(label->m_root->activeSelf());
    EXPECT_EQ(label->m_multiplierText->PlainText(), "x2");

    tickets.clear();
    ASSERT_TRUE(RunUntil([&] { return tickets.size() >= 6; }, 20000));
    // With 10 among the earlier prices a payment of 20 passes, while an undoubled 10 would need a
    // 5 among them.
    for (int64_t paid : tickets) EXPECT_TRUE(paid % 2 == 0 && unboosted.count(paid / 2)) << paid << " is not a doubled ticket";
}

}  // namespace
