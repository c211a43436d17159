// The features' own spends: each charges its price in its currency with its
// reason, runs what the feature hands in exactly once when paid, and pays
// nothing when short or when the feature refuses.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "tests/Game/actions/ActionPark.h"

#include "Game/actions/PlayerActions.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "tests/support/EventRecorder.h"

using namespace Bustlefield;
using Actions::ActionRefusal;
using Actions::IPlayerActions;
using Actions::PlayerActionPtr;
using Currencies::Currency;
using Currencies::CurrencyReason;

namespace {

// The gate keeps the pointer and reads *answer each time it is asked, so a test can change its
// variable between two calls on the same spend. The variable has to outlive the spend built with
// the gate.
Actions::SpendGate Consent(ActionRefusal* answer) {
    return [answer] { return *answer; };
}

}  // namespace

// Takes one spend per case through two balances, one unit under the price and then exactly the
// price. The concert at 20 gems is refused with 19 and paid with 20, which leaves 0.
TEST(Spend, EachSpendChargesItsPriceWithItsReasonAndRunsTheFeaturesChangeOnceWhenPaid) {
    struct Case {
        const char* name;
        std::function<PlayerActionPtr(IPlayerActions&, Actions::OnPaid)> build;
        Currency currency;
        int64_t price;
        CurrencyReason reason;
        const char* described;
    };
    const Case cases[] = {
        {"concert",
         [](IPlayerActions& a, Actions::OnPaid paid) { return a.CallConcertStar(20, {}, std::move(paid)); }, Currency::Gems, 20,
         CurrencyReason::UnlockVisitor, "call a concert star"},
        {"gacha",
         [](IPlayerActions& a, Actions::OnPaid) {
             // The callback parameter is left unnamed and dropped here, so this spend never raises
             // the test's counter. The soft currency type is expected to be charged as Gold.
             return a.PayGachaBox("chest_small", Currencies::CurrencyType::Soft, 150, nullptr);
         },
         Currency::Gold, 150, CurrencyReason::Gacha, "pay the gacha box chest_small"},
        {"copy",
         [](IPlayerActions& a, Actions::OnPaid paid) {
             return a.BuyBuildingCopy(Actions::BuildingCopyTerms{.buildingId = "builders_hut",
                                                                 .currency = Currency::Gems,
                                                                 .price = 40,
                                                                 .reason = CurrencyReason::Builders,
                                                                 .gate = {},
                                                                 .purchased = std::move(paid)});
         },
         Currency::Gems, 40, CurrencyReason::Builders, "buy builders_hut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActionTests::ActionPark park;
        // Built from the park's ctx and declared after the park, so it is destroyed before it.
        Actions::PlayerActions actions(park.ctx);
        int paid = 0;
        // The spend is built once and serves both rounds. The refusal in the first round must
        // leave it usable, and its answers must follow the balance at the time of the call, not
        // the one at building.
        auto spend = c.build(actions, [&paid] { ++paid; });
        EXPECT_EQ(spend->Describe(), c.described);

        park.Set(c.currency, c.price - 1);
        const auto short_ = spend->Query();
        EXPECT_EQ(short_.refusal, ActionRefusal::NotEnoughCurrency);
        EXPECT_EQ(short_.price, c.price);
        EXPECT_EQ(short_.currency, c.currency);
        EXPECT_FALSE(spend->Execute().Done());
        EXPECT_EQ(park.Balance(c.currency), c.price - 1) << "nothing is taken when short";
        EXPECT_EQ(paid, 0);

        park.Set(c.currency, c.price);
        // Created after the balance is set, so the one change it may hold comes from Execute.
        TestSupport::EventRecorder<GameEvents::CurrencyChanged> changes;
        EXPECT_TRUE(spend->Execute().Done());
        EXPECT_EQ(park.Balance(c.currency), 0);
        // A fatal check, because the next two lines index the first event and would read past the
        // end of an empty list.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes.events[0].reason, c.reason);
        // The change carries a signed delta: a price of 150 is announced as -150.
        EXPECT_EQ(changes.events[0].delta, -c.price);
        if (std::string(c.name) != "gacha") {
            EXPECT_EQ(paid, 1);
        }
    }
}

// The fireworks' unlock and doubled boost name their ride in the payment's
// change, where the analytics report reads it.
TEST(Spend, TheFireworksPaymentsNameTheirRideInTheirChange) {
    ActionTests::ActionPark park;
    Actions::PlayerActions actions(park.ctx);
    park.SetGold(5000);
    park.Set(Currency::Gems, 500);
    // Starts after both currencies are stocked, so the two spends are its first entries: the
    // unlock at index 0 and the boost at index 1, the order the expected pairs follow.
    TestSupport::EventRecorder<GameEvents::CurrencyChanged> changes;
    ASSERT_TRUE(actions.UnlockBuilding("ride_teacups")->Execute().Done());
    ASSERT_TRUE(actions.DoubleSpinnerBoost("fireworks", {}, {})->Execute().Done());
    ASSERT_EQ(changes.size(), 2u);
    const std::pair<CurrencyReason, const char*> expected[] = {{CurrencyReason::AttractionUnlock, "ride_teacups"},
                                                               {CurrencyReason::FireworksSpinnerDoubleBoost, "fireworks"}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes.events[i].reason, expected[i].first);
        ASSERT_TRUE(changes.events[i].metadata);
        // This pins the stored type as well as the text: any_cast throws unless the entry holds a
        // std::string, and at() throws when the key is absent.
        EXPECT_EQ(std::any_cast<std::string>(changes.events[i].metadata->at(Currencies::kPaidForRide)), expected[i].second);
    }
}

TEST(Spend, AFeatureThatRefusesPaysNothing) {
    ActionTests::ActionPark park;
    Actions::PlayerActions actions(park.ctx);
    park.Set(Currency::Gems, 500);
    int paid = 0;
    ActionRefusal answer = ActionRefusal::AlreadyDone;
    // Built while the answer is AlreadyDone and never rebuilt. The later results differ through
    // the answer alone, so the gate has to be asked anew by Execute and not once at building.
    auto concert = actions.CallConcertStar(20, Consent(&answer), [&paid] { ++paid; });
    EXPECT_EQ(concert->Query().refusal, ActionRefusal::AlreadyDone);
    EXPECT_FALSE(concert->Execute().Done());
    answer = ActionRefusal::Unavailable;
    EXPECT_FALSE(concert->Execute().Done()) << "its popup is gone";
    answer = ActionRefusal::None;
    EXPECT_TRUE(concert->Execute().Done());
    EXPECT_EQ(paid, 1);
    // 500 - 20 = 480: the two refused attempts took nothing and the third took the price once.
    EXPECT_EQ(park.Balance(Currency::Gems), 480);

}

TEST(Spend, ACopyIsCountedInsideTheDebitAndGemsConvertIntoTheAskedAmount) {
    ActionTests::ActionPark park;
    Actions::PlayerActions actions(park.ctx);
    park.Set(Currency::Gems, 100);
    park.SetGold(0);
    std::vector<std::string> order;
    // The recorder writes "changed" into the same vector that the purchase callback writes
    // "counted" into, so one list shows which of the two came first.
    TestSupport::EventRecorder<GameEvents::CurrencyChanged> changes(&order, "changed");
    int bought = 0;
    // The gate and the callback share the counter: the first purchase raises it to 1, and from
    // then on the gate answers AlreadyDone, which makes a limit of one copy.
    auto copy = actions.BuyBuildingCopy(Actions::BuildingCopyTerms{
        .buildingId = "money_vault",
        .currency = Currency::Gems,
        .price = 30,
        .reason = CurrencyReason::Purchase,
        .gate = [&bought] { return bought >= 1 ? ActionRefusal::AlreadyDone : ActionRefusal::None; },
        .purchased = [&] {
            ++bought;
            order.push_back("counted");
        }});
    EXPECT_TRUE(copy->Execute().Done());
    EXPECT_EQ(order, (std::vector<std::string>{"counted", "changed"})) << "counted before the change is announced";
    EXPECT_EQ(copy->Query().refusal, ActionRefusal::AlreadyDone) << "the limit is reached";
    EXPECT_FALSE(copy->Execute().Done());
    // 100 - 30 = 70, so the refused second attempt was free.
    EXPECT_EQ(park.Balance(Currency::Gems), 70);

    // Asks for 700 gold at a price of 7 gems. Afterwards the gems stand at 70 - 7 = 63 and the
    // gold at 0 + 700 = 700.
    auto convert = actions.ConvertGems(Currency::Gold, 7, 700);
    EXPECT_EQ(convert->Query().price, 7);
    EXPECT_EQ(convert->Query().currency, Currency::Gems);
    EXPECT_TRUE(convert->Execute().Done());
    EXPECT_EQ(park.Balance(Currency::Gems), 63);
    EXPECT_EQ(park.Gold(), 700);
    // The 63 gems left would cover the price of 7, so the refusal comes from the amount of 0 and
    // not from the balance.
    EXPECT_EQ(actions.ConvertGems(Currency::Gold, 7, 0)->Query().refusal, ActionRefusal::Unavailable) << "no rate: nothing to buy";
}
