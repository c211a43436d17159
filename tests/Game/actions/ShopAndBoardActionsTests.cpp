// Buying a shop item with an in-game currency and claiming the task board's
// rewards, each through its action with no scene: affordable or claimable
// (paid or granted, one done event), short of currency (refusal, nothing
// paid), already claimed, and rows that are not for sale this way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Game/economy/offers/OffersFixtures.h"
#include "tests/Game/progression/taskboard/TaskBoardFixtures.h"

#include "Game/actions/BuyWithCurrency.h"
#include "Game/actions/ClaimReward.h"
#include "Game/events/economy/ShopEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/RewardsManager.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Actions::ActionRefusal;
using Currencies::Currency;

namespace {

// Hears events of one type for as long as it lives. The destructor builds the same delegate, from
// the same object and method, to take the listener off again. The object must not be copied or
// moved, since the registration holds its address.
template <class E>
struct Heard {
    std::vector<E> events;
    Heard() { VEventManager::EventManager::Instance().AddListener(VEventManager::EventDelegate<E>(this, &Heard::On)); }
    ~Heard() { VEventManager::EventManager::Instance().RemoveListener(VEventManager::EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
};

// A shop row names two rewards, the one it gives and the one that serves as its price: "gold_1"
// gives 1000 gold for 100 gems. The last three rows each break one condition of a sale: no price,
// a price without a currency value, and a reward id that is not in the rewards.
const std::string kShopSheets = R"(
  "rewards": [
    {"id": "gems_pack", "rewardType": 1, "currencyValue": "{Gems:500}"},
    {"id": "gold_pack", "rewardType": 1, "currencyValue": "{Gold:1000}"},
    {"id": "price_gems_100", "rewardType": 1, "currencyValue": "{Gems:100}"},
    {"id": "price_gold_30", "rewardType": 1, "currencyValue": "{Gold:30}"},
    {"id": "builder", "rewardType": 7}],
  "shop": [
    {"id": "gold_1", "category": 1, "reward": "gold_pack", "priceReward": "price_gems_100"},
    {"id": "gems_for_gold", "category": 2, "reward": "gems_pack", "priceReward": "price_gold_30"},
    {"id": "builder_free", "category": 2, "reward": "builder"},
    {"id": "priced_by_builder", "category": 2, "reward": "gems_pack", "priceReward": "builder"},
    {"id": "gives_nothing", "category": 2, "reward": "no_such_reward", "priceReward": "price_gems_100"}],
  "parksContent": [{"id": "main", "shopItemIds": ["gold_1", "gems_for_gold"]}])";

// The order of the members matters: the ledger is given the player, parks and config declared
// above it, and the rewards manager is given the ledger. Moving one up would hand over something
// not yet built.
struct ShopActions {
    OffersTests::FakeClock clock;
    OffersTests::FakePlayer player{clock};
    OffersTests::FakeParks parks;
    std::shared_ptr<Config> config = OffersTests::ConfigOf(kShopSheets);
    Currencies::PlayerCurrencyManager ledger{&player, &parks, config.get()};
    Rewards::RewardsManager rewards{config.get(), nullptr, &ledger, &player};
    Actions::ActionContext ctx;

    ShopActions() {
        // The save's currency store is optional, so it is created before a test sets the first
        // balance.
        player.progress.obscuredCurrencies.emplace();
        rewards.Initialize();
        // The context is filled by hand with the four services a purchase uses here; its other
        // fields stay at their defaults.
        ctx.config = config.get();
        ctx.ledger = &ledger;
        ctx.rewards = &rewards;
        ctx.playerService = &player;
    }
    // The body of the destructor runs before any member is destroyed, so the ledger and the player
    // still exist while the rewards manager shuts down.
    ~ShopActions() { rewards.Dispose(); }
    // The ledger takes a difference: setting 45 on a balance of 0 asks for +45, and setting 0 on a
    // balance of 45 asks for -45.
    void Set(Currency c, int64_t value) {
        ledger.ChangeCurrencyValue(c, value - ledger.GetCurrency(c), Currencies::CurrencyReason::Cheat);
    }
};

// In the sold rows the price leaves one balance and the reward enters the other: 45 gold less 30
// leaves 15, and the gems go from 0 to 500. In the refused rows the amounts after equal those
// before. 99 gems against 100 tests the edge of the price.
TEST(BuyWithCurrency, PaysThePriceGrantsTheRewardAndAnnouncesItOnceOrRefusesWithoutPaying) {
    struct Case {
        const char* name;
        const char* item;
        int64_t gems, gold;  // balances before
        ActionRefusal refusal;
        const char* textId;
        int64_t gemsAfter, goldAfter;
    } cases[] = {
        {"a soft pack bought with gems", "gold_1", 100, 0, ActionRefusal::None, "", 0, 1000},
        {"gems bought with gold", "gems_for_gold", 0, 45, ActionRefusal::None, "", 500, 15},
        {"one gem short", "gold_1", 99, 0, ActionRefusal::NotEnoughCurrency, "ACTION_REFUSED_NOT_ENOUGH_CURRENCY", 99, 0},
        {"a free row is no purchase", "builder_free", 100, 100, ActionRefusal::Unavailable, "ACTION_REFUSED_UNAVAILABLE", 100, 100},
        {"a price that is no currency", "priced_by_builder", 100, 100, ActionRefusal::Unavailable, "ACTION_REFUSED_UNAVAILABLE", 100, 100},
        {"a reward that does not exist", "gives_nothing", 100, 100, ActionRefusal::Unavailable, "ACTION_REFUSED_UNAVAILABLE", 100, 100},
        {"no such row", "nothing_here", 100, 100, ActionRefusal::Unavailable, "ACTION_REFUSED_UNAVAILABLE", 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh services for each row, so a purchase cannot pay for the next one.
        ShopActions s;
        s.Set(Currency::Gems, c.gems);
        s.Set(Currency::Gold, c.gold);
        // Made after the balances are set and gone at the end of the row, so each row counts its
        // own purchase.
        Heard<GameEvents::ShopItemBought> bought;
        Actions::BuyWithCurrency buy(s.ctx, c.item);
        const auto q = buy.Query();
        EXPECT_EQ(q.refusal, c.refusal);
        EXPECT_EQ(q.refusalTextId, c.textId);
        EXPECT_EQ(s.ledger.GetCurrency(Currency::Gems), c.gems) << "a query pays nothing";
        // Runs the action that was just queried. The refusal must be the same both times, as
        // nothing changed in between.
        EXPECT_EQ(buy.Execute().refusal, c.refusal);
        EXPECT_EQ(s.ledger.GetCurrency(Currency::Gems), c.gemsAfter);
        EXPECT_EQ(s.ledger.GetCurrency(Currency::Gold), c.goldAfter);
        if (c.refusal == ActionRefusal::None) {
            ASSERT_EQ(bought.events.size(), 1u);
            EXPECT_EQ(bought.events[0].shopItemId, c.item);
        } else {
            EXPECT_TRUE(bought.events.empty());
        }
    }
}

// No balance is set, because the answer depends on what the row gives and not on whether it can be
// paid. A pack that gives gold says yes, one that gives gems says no, and an id without a row also
// says no.
TEST(BuyWithCurrency, OnlyAPackOfTheParksSoftCurrencyAsksForAConfirmation) {
    ShopActions s;
    EXPECT_TRUE(Actions::BuyWithCurrency(s.ctx, "gold_1").SoftPack());
    EXPECT_FALSE(Actions::BuyWithCurrency(s.ctx, "gems_for_gold").SoftPack());
    EXPECT_FALSE(Actions::BuyWithCurrency(s.ctx, "nothing_here").SoftPack());
}

// ---- the task board -----------------------------------------------------------------------------

struct BoardActions : Tasks::Testing::BoardServices {
    // The base is complete before this body runs, so the player and the board can be pointed at.
    // The context gets no ledger and no rewards manager: a claim's payment has to go through the
    // board.
    BoardActions() {
        ctx.playerService = &player;
        ctx.taskClaims = &board;
    }
    Actions::ActionContext ctx;
};

// The baselines are taken just before the last claim, so the row that claims twice is judged on
// its second claim alone.
TEST(ClaimReward, ATaskIsClaimedOnceWhenCompleteAndItsPointsReachTheRoad) {
    struct Case {
        const char* name;
        int32_t built;  // park actions counted before the board starts (the journey task wants 2)
        bool claimTwice;
        ActionRefusal refusal;  // of the last claim
        const char* textId;
    } cases[] = {
        {"complete", 2, false, ActionRefusal::None, ""},
        {"claimed again", 2, true, ActionRefusal::AlreadyDone, "ACTION_REFUSED_ALREADY_DONE"},
        {"not complete yet", 1, false, ActionRefusal::Unavailable, "ACTION_REFUSED_UNAVAILABLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardActions s;
        // Has to be set before Start for the board to find it. With 2 the journey task is
        // complete, with 1 it is one action short.
        s.actions.counts["pa_bought"] = c.built;
        s.Start();
        // The rest of the row relies on this task's goal and reward, so the test stops here if the
        // slot holds another one.
        ASSERT_EQ(s.TaskIn("s_journey"), "j_build");
        const int64_t gold = s.ledger.GetCurrency(Currency::Gold);
        Heard<Tasks::TaskBoardPressedEvent> pressed;
        // The first claim has to succeed, otherwise the refusal of the second would prove nothing.
        if (c.claimTwice) {
            ASSERT_TRUE(Actions::ClaimReward::Task(s.ctx, "s_journey").Execute().Done());
        }
        // Read after the optional first claim. In the "claimed again" row one event has already
        // been heard and the points already added, and the refused second claim must leave both as
        // they are.
        const int32_t points = s.player.progress.taskBoardRewardRoadPoints;
        const size_t pressedBefore = pressed.events.size();

        auto claim = Actions::ClaimReward::Task(s.ctx, "s_journey");
        const auto q = claim.Query();
        EXPECT_EQ(q.refusal, c.refusal);
        EXPECT_EQ(q.refusalTextId, c.textId);
        EXPECT_EQ(q.price, 0) << "claims are free";
        // Executes the claim that was just queried, and both must give the same refusal.
        EXPECT_EQ(claim.Execute().refusal, c.refusal);
        if (c.refusal == ActionRefusal::None) {
            EXPECT_EQ(s.ledger.GetCurrency(Currency::Gold), gold + 100) << "gold_100";
            EXPECT_EQ(s.player.progress.taskBoardRewardRoadPoints, points + 10);
            EXPECT_TRUE(s.Slot("s_journey").claimed);
            // Exactly one is right here, because the one allowed row makes no earlier claim.
            ASSERT_EQ(pressed.events.size(), 1u);
            EXPECT_EQ(pressed.events[0].result, "claim_task");
        } else {
            EXPECT_EQ(pressed.events.size(), pressedBefore) << "nothing announced";
            EXPECT_EQ(s.player.progress.taskBoardRewardRoadPoints, points) << "no points";
        }
    }
}

TEST(ClaimReward, ARoadRewardIsClaimedOnceItsThresholdIsReached) {
    BoardActions s;
    s.Start();
    auto& p = s.player.progress;
    // Starts from no points, so the first claim is below the threshold whatever Start left in the
    // save.
    p.taskBoardRewardRoadPoints = 0;
    auto early = Actions::ClaimReward::RoadReward(s.ctx, "gems_5");
    EXPECT_EQ(early.Query().refusal, ActionRefusal::Unavailable) << "not reached";
    EXPECT_EQ(early.Execute().refusal, ActionRefusal::Unavailable);
    EXPECT_EQ(s.ledger.GetCurrency(Currency::Gems), 0);
    // An unknown reward gets the same answer as one not yet reached, so a caller cannot tell the
    // two apart by the refusal.
    EXPECT_EQ(Actions::ClaimReward::RoadReward(s.ctx, "no_such_reward").Query().refusal, ActionRefusal::Unavailable);

    p.taskBoardRewardRoadPoints = 55;
    // Made after the refused claims above, so it counts from the first claim that can succeed.
    Heard<Tasks::TaskBoardPressedEvent> pressed;
    EXPECT_TRUE(Actions::ClaimReward::RoadReward(s.ctx, "gems_5").Execute().Done());
    EXPECT_EQ(s.ledger.GetCurrency(Currency::Gems), 5);
    ASSERT_EQ(pressed.events.size(), 1u);
    EXPECT_EQ(pressed.events[0].result, "claim_progression");
    // A new action for the same reward, so the refusal has to come from what the first claim
    // recorded and not from the state of the action object.
    auto again = Actions::ClaimReward::RoadReward(s.ctx, "gems_5");
    EXPECT_EQ(again.Query().refusalTextId, "ACTION_REFUSED_ALREADY_DONE");
    EXPECT_EQ(again.Execute().refusal, ActionRefusal::AlreadyDone);
    EXPECT_EQ(s.ledger.GetCurrency(Currency::Gems), 5) << "paid once";
    EXPECT_EQ(pressed.events.size(), 1u);
}

TEST(ClaimReward, WithoutABoardNothingIsClaimable) {
    // A context with no service set. Both kinds of claim have to refuse rather than call through
    // the absent board, and one is tried by Execute and the other by Query.
    Actions::ActionContext none;
    EXPECT_EQ(Actions::ClaimReward::Task(none, "s_journey").Execute().refusal, ActionRefusal::Unavailable);
    EXPECT_EQ(Actions::ClaimReward::RoadReward(none, "gems_5").Query().refusalTextId, "ACTION_REFUSED_UNAVAILABLE");
}

}  // namespace
