// The live offer engine on a configuration of its own, with the game clock
// moved by hand and the countdowns checked directly: which offers go on sale,
// when timed ones start and end, what pops up by itself, and what purchases
// and withdrawals take off sale.
#include <gtest/gtest.h>

#include "tests/Game/economy/offers/OffersFixtures.h"

#include <algorithm>

#include "Game/config/ConfigEvents.h"
#include "Game/config/OffersRows.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/offers/OffersManager.h"
#include "Game/economy/offers/OffersService.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/RewardsManager.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using namespace Bustlefield::OffersTests;
using Shops::OffersRow;
using Shops::OffersService;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// An offer row: the given members over quiet defaults (no timer, endless pop-ups, bought once).
std::string Offer(const std::string& id, const std::string& members = "") {
    // The extra members are appended after the defaults, with a comma only when there are some. A
    // test that sets a default again, such as repurchaseMax -1, leaves that key in the object
    // twice and depends on the later value being the one read.
    return R"({"id": ")" + id + R"(", "shopPlateTemplate": "plate_)" + id +
           R"(", "priceIngame": 0, "availableForPayers": true, "starterAppearances": -1, "repurchaseMax": 1)" +
           (members.empty() ? "" : ", " + members) + "}";
}

// Each test gets its own clock, player, parks and service. The declaration order matters: the
// player is built on the clock, and members are destroyed in reverse, so the service goes before
// the ledger, and both go before the config and fakes whose raw pointers they were given.
struct Engine_ : ::testing::Test {
    FakeClock clock;
    FakePlayer player{clock};
    FakeParks parks;
    FakeParkActions actions;
    std::shared_ptr<Config> config;
    std::unique_ptr<Currencies::PlayerCurrencyManager> ledger;
    std::unique_ptr<OffersService> offers;
    std::vector<std::string> unavailable;

    // Turns the rows into a whole configuration, then wires up a new ledger and service and takes
    // the service through config load and park entry, so that the test starts with the offers of
    // "main" already evaluated. The conditions argument is a complete JSON member, because it is
    // pasted in as the last one.
    void Build(const std::vector<std::string>& rows, int maxOffersLaunch = 1,
               const std::string& conditions = R"("offerConditions": [])") {
        std::string list, ids;
        for (const auto& row : rows) {
            list += (list.empty() ? "" : ",") + row;
            // The searched text is 7 characters long. For {"id": "once" it is found at index 1, so
            // start is 8, the first letter of the id, and the next quote ends it. The key must
            // therefore come first in the row and keep exactly this spacing.
            const auto start = row.find("\"id\": \"") + 7;
            ids += std::string(ids.empty() ? "" : ",") + "\"" + row.substr(start, row.find('"', start) - start) + "\"";
        }
        // Every row is listed as sold in "main" and none in "spooky", so an offer missing from the
        // active list is missing because of its own row or state, not because the park does not
        // sell it.
        config = ConfigOf(R"("settings": [{"id": "settings", "maxOffersLaunch": )" + std::to_string(maxOffersLaunch) +
                          R"(}], "parksContent": [{"id": "main", "offerIds": [)" + ids + R"(]}, {"id": "spooky", "offerIds": []}],
                             "parkActions": [{"id": "pa_bought", "type": 1}], "offers": [)" + list + "], " + conditions);
        // The ledger comes first because the service is handed its raw pointer, and both read the
        // config through one, so the shared pointer in the fixture has to stay set for as long as
        // they live.
        ledger = std::make_unique<Currencies::PlayerCurrencyManager>(&player, &parks, config.get());
        offers = std::make_unique<OffersService>(config.get(), &clock, nullptr, &player, &actions, &parks, ledger.get());
        // Subscribed before the config and park calls, so that withdrawals made during those are
        // recorded too. The flag is checked for every test using this fixture: even an offer whose
        // time ran out in CheckCountdowns is expected to arrive with fromTimer false.
        offers->OnOfferBecomesUnavailable().Add(this, [this](const OffersRow& o, bool fromTimer) {
            EXPECT_FALSE(fromTimer);
            unavailable.push_back(o.id);
        });
        // Config load comes before park entry, since entering the park evaluates rows that must
        // already be known. Tests repeat the second call alone to stand for coming back to the
        // park.
        offers->OnConfigLoaded(Configs::ConfigLoadedEvent{});
        offers->OnPlayerCurrentParkDataLoaded("main");
    }
    std::vector<std::string> Active() const {
        std::vector<std::string> ids;
        for (const auto* o : offers->GetActiveOffers()) ids.push_back(o->id);
        return ids;
    }
    // The argument is an absolute offset from the start, not a step: At(3600) followed by At(7200)
    // ends two hours in, not three. Moving the clock ends nothing by itself, so tests call
    // CheckCountdowns or re-enter the park afterwards.
    void At(int64_t secondsFromStart) { clock.now = start.AddSeconds(static_cast<double>(secondsFromStart)); }
    // Initialised from the clock, which is declared earlier and so already constructed.
    Engine::DateTime start = clock.now;
};

TEST_F(Engine_, ARelativeTimerRunsFromTheFirstActivationAndSurvivesReentering) {
    Build({Offer("timed", R"("relativeTimer": 3600)")});
    ASSERT_EQ(Active(), std::vector<std::string>{"timed"});
    const auto end = offers->GetOfferEndTime(*offers->GetOfferConfigById("timed"));
    EXPECT_EQ(end, start.AddSeconds(3600));
    EXPECT_TRUE(offers->IsOfferTimed(*offers->GetOfferConfigById("timed")));

    // Halfway through the hour. If re-entry restarted the timer, the end would move from 3600 to
    // 1800 + 3600 = 5400 seconds after the start.
    At(1800);
    offers->OnPlayerCurrentParkDataLoaded("main");  // leaving and coming back
    EXPECT_EQ(offers->GetOfferEndTime(*offers->GetOfferConfigById("timed")), end) << "the first end is kept";
    EXPECT_TRUE(offers->HasCountdown("timed"));

    // The end itself is already off sale: one second before it the offer is still active, and at
    // exactly 3600 it is gone.
    At(3599);
    offers->CheckCountdowns();
    EXPECT_EQ(Active().size(), 1u);
    At(3600);
    offers->CheckCountdowns();
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(unavailable, std::vector<std::string>{"timed"});
    EXPECT_TRUE(offers->WasOfferExpired("timed"));
    // Re-entry evaluates the offers again, so the ended timer has to be remembered; otherwise the
    // offer would count as new and get another hour.
    offers->OnPlayerCurrentParkDataLoaded("main");
    EXPECT_TRUE(Active().empty()) << "an ended timer keeps the offer off sale";
}

TEST_F(Engine_, AFixedWindowOpensAndClosesOnItsCountdowns) {
    // Stored dates are the invariant form of their UTC value.
    Build({Offer("window", R"("startDate": "03/10/2026 13:00:00", "endDate": "03/10/2026 14:00:00")")});
    // The offer waits as pending with a countdown to its start. The offsets below fit a clock that
    // begins at 12:00 that day: 3600 seconds reach the opening at 13:00 and 7200 the close at
    // 14:00.
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(offers->GetPendingOffers().size(), 1u);
    EXPECT_TRUE(offers->HasCountdown("window"));
    EXPECT_FALSE(offers->WasOfferExpired("window")) << "never activated";
    // One check at the opening both puts the offer on sale and replaces the countdown to the start
    // with one to the end, under the same id.
    At(3600);
    offers->CheckCountdowns();
    EXPECT_EQ(Active(), std::vector<std::string>{"window"});
    EXPECT_TRUE(offers->HasCountdown("window")) << "now counting to the end";
    // The duration is in minutes: 13:00 to 14:00 gives 60, not 3600.
    EXPECT_DOUBLE_EQ(offers->GetOfferDuration(*offers->GetOfferConfigById("window")), 60.0);
    At(7200);
    offers->CheckCountdowns();
    EXPECT_TRUE(Active().empty());
    EXPECT_TRUE(offers->WasOfferExpired("window"));
}

TEST_F(Engine_, AutomaticPopUpsTakeTheHighestPrioritiesUpToTheMaximumAndNoneUnderTheGuide) {
    std::vector<std::string> rows;
    // Rows are given in rising priority, so o5 and o4 can come out first only if the service sorts
    // by priority and not by position in the config.
    for (int p = 1; p <= 5; ++p) rows.push_back(Offer("o" + std::to_string(p), R"("priority": )" + std::to_string(p)));
    std::vector<std::string> popped;
    auto listen = [&] {
        offers->OnAutoTriggerOffersAvailable().Add(this, [&](const std::vector<const OffersRow*>& list) {
            popped.clear();
            for (const auto* o : list) popped.push_back(o->id);
        });
    };
    Build(rows, 2);
    // Build replaces the service and its subscribers with it, so the listener has to be added
    // again after each one.
    listen();
    offers->CheckIfCanTriggerOffers();
    EXPECT_EQ(popped, (std::vector<std::string>{"o5", "o4"}));
    Build(rows, 0);
    listen();
    offers->CheckIfCanTriggerOffers();
    EXPECT_EQ(popped, std::vector<std::string>{"o5"}) << "at least one pops up";
    // popped still holds o5 here, and only the callback clears it. The service therefore has to
    // announce an empty list while the mask shows; staying silent would fail the test. The guide
    // manager is shared by the whole process, so the mask is put back at once.
    Tutorial::GuideManager::inst().SetMaskShowing(true);
    offers->CheckIfCanTriggerOffers();
    Tutorial::GuideManager::inst().SetMaskShowing(false);
    EXPECT_TRUE(popped.empty());
}

TEST_F(Engine_, ClosingAPopUpCountsItAndStartsItsCooldownWhileTheOfferStaysOnSale) {
    Build({Offer("cool", R"("starterCooldown": 3600, "starterAppearances": 2)")});
    std::vector<std::string> popped;
    offers->OnAutoTriggerOffersAvailable().Add(this, [&](const std::vector<const OffersRow*>& list) {
        popped.clear();
        for (const auto* o : list) popped.push_back(o->id);
    });
    // The count and the cooldown come from the closing event, not from the offer being announced:
    // nothing has popped up yet, and this one event makes the count 1 and blocks pop-ups until
    // 3600.
    offers->OnAutoTriggeredOfferClosedEvent(
        GameEvents::OfferClosedEvent{.offerId = "cool", .autoTrigger = true, .offerPurchased = false});
    EXPECT_EQ(Active().size(), 1u);
    EXPECT_EQ(*player.offers.autoTriggeredOfferShown->TryGet("cool"), 1);
    offers->CheckIfCanTriggerOffers();
    EXPECT_TRUE(popped.empty()) << "cooling down";
    At(3600);
    offers->CheckIfCanTriggerOffers();
    EXPECT_EQ(popped, std::vector<std::string>{"cool"});
    // The second closing brings the count to its maximum of 2 and starts a cooldown that ends at
    // 7200. Checking at 7200 leaves the count as the only thing that can hold the pop-up back.
    offers->OnAutoTriggeredOfferClosedEvent(
        GameEvents::OfferClosedEvent{.offerId = "cool", .autoTrigger = true, .offerPurchased = false});
    At(7200);
    offers->CheckIfCanTriggerOffers();
    EXPECT_TRUE(popped.empty()) << "at its most pop-ups";
    offers->OnAutoTriggeredOfferClosedEvent(
        GameEvents::OfferClosedEvent{.offerId = "unknown", .autoTrigger = true, .offerPurchased = false});  // ignored
}

TEST_F(Engine_, ABoughtOfferLeavesTheSaleAndReturnsOnlyWhenItMayBeBoughtAgain) {
    Build({Offer("once"), Offer("always", R"("repurchaseMax": -1)")});
    // A purchase reaches the service as two calls: the purchase itself, then the closing of the
    // popup marked as bought. After both, even the offer without a purchase limit is off sale
    // until the park is entered again.
    for (const char* id : {"once", "always"}) {
        offers->OnOfferPurchased(id);
        offers->OnAutoTriggeredOfferClosedEvent(
            GameEvents::OfferClosedEvent{.offerId = id, .autoTrigger = false, .offerPurchased = true});
    }
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(offers->TimesOfferPurchased("once"), 1);
    // Re-entry weighs the count against the limit: "once" has 1 purchase of 1 allowed and stays
    // away, while -1 sets no limit and "always" returns.
    offers->OnPlayerCurrentParkDataLoaded("main");
    EXPECT_EQ(Active(), std::vector<std::string>{"always"});
}

TEST_F(Engine_, APurchaseRetestsEveryRecheckedOfferOnce) {
    // Both "poor" offers pass with the opening balance and fail once 500 gems are added. "c" has
    // no condition and shows that a retest leaves other offers alone.
    Build({Offer("a", R"("conditions": "poor", "recheckCondition": true, "priority": 2)"),
           Offer("b", R"("conditions": "poor", "recheckCondition": true, "priority": 1)"), Offer("c")},
          1, R"("offerConditions": [{"id": "poor", "type": 9, "conditionalOperator": 2, "value": "100"}])");
    ASSERT_EQ(Active().size(), 3u);
    // The balance changes before the event is raised, because the retest reads the ledger while
    // the event is handled.
    ledger->ChangeCurrencyValue(Currencies::Currency::Gems, 500, Currencies::CurrencyReason::Purchase);
    offers->OnItemPurchased(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::Gems1,
                                                      .orderId = "",
                                                      .isLostOrder = false,
                                                      .restoredPurchase = false,
                                                      .isFinish = true});
    // "a" and "b" stand next to each other in the active list, so a loop that removes one and
    // steps on without care would skip the other. Each must also be reported exactly once, in
    // priority order.
    EXPECT_EQ(Active(), std::vector<std::string>{"c"}) << "both adjacent failing offers left";
    EXPECT_EQ(unavailable, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Engine_, WithdrawnOffersStayOffSaleAndTheExpiredTestKnowsOnlyActivatedOnes) {
    // "never" names a condition that the configuration does not define, so it does not go on sale
    // and is not written down as activated.
    Build({Offer("gone"), Offer("never", R"("conditions": "missing")")});
    offers->RemoveAutoTriggeredOfferForever("gone");
    EXPECT_TRUE(Active().empty());
    offers->OnPlayerCurrentParkDataLoaded("main");
    EXPECT_TRUE(Active().empty());
    EXPECT_FALSE(offers->WasOfferExpired("never"));
    // The expired test works from the saved ids: one that was activated and is not on sale now
    // counts as expired, even when no row exists for it any more.
    player.offers.liveOffersActivated->push_back("not_configured");
    EXPECT_TRUE(offers->WasOfferExpired("not_configured"));
    EXPECT_EQ(offers->GetOfferConfigById("not_configured"), nullptr);
}

TEST_F(Engine_, AParkActionUnlocksItsOfferOnlyForItsAttraction) {
    Build({Offer("after_buy", R"("parkActionUnlock": "pa_bought", "buttonTemplate": "button")")});
    EXPECT_TRUE(Active().empty());
    std::vector<std::string> available;
    // Added after Build, so it hears only what the park action makes available.
    offers->OnOfferBecomesAvailable().Add(this, [&](const OffersRow& o) { available.push_back(o.id); });
    VModules::GameConfiguration::ConfigLoader::ParkActions action;
    action.id = "pa_bought";
    action.type = Progression::ParkAction::AttractionBought;
    action.attraction = "carousel";
    // A matching action id is not enough: the attraction it names must also stand in the current
    // park, so the first trigger unlocks nothing and the same action succeeds once the carousel is
    // in the park data.
    offers->OnParkActionTriggered(action, nullptr);
    EXPECT_TRUE(Active().empty()) << "the park holds no carousel";
    auto carousel = std::make_shared<VModules::GameConfiguration::ConfigLoader::Buildings>();
    carousel->id = "carousel";
    player.progress.currentParkData->attractionBuildings.emplace(std::vector<std::shared_ptr<const VModules::GameConfiguration::ConfigLoader::Buildings>>{carousel});
    offers->OnParkActionTriggered(action, nullptr);
    EXPECT_EQ(Active(), std::vector<std::string>{"after_buy"});
    EXPECT_EQ(available, std::vector<std::string>{"after_buy"});
    // The unlock is kept in the player's saved offers, not just in the service.
    EXPECT_TRUE(*player.offers.offersParkActionUnlocked->TryGet("after_buy"));
}

}  // namespace

namespace {

// Grants recorded in order.
struct RecordingRewards : Rewards::IRewardsManager {
    std::vector<std::string> applied;
    std::shared_ptr<Rewards::RewardInfo> GetReward(const std::string&) const override { return nullptr; }
    void ApplyReward(const std::string& id, Currencies::CurrencyReason, Popups::PopupReason, const std::string&, const std::string&,
                     const Rewards::RewardConversionRate*, Gacha::GachaOpenReason, Currencies::CurrencyMetadata) override {
        applied.push_back(id);
    }
    // Saying yes to every id lets the rows name rewards that no configuration defines, so an
    // existence check cannot stop a grant.
    bool RewardExists(const std::string&) const override { return true; }
};

TEST_F(Engine_, AnOfferPaidInAnEarlierRunIsDeliveredCountedAndClosedWhenItsOrderComesBack) {
    // The product links a replayed order to its offer: the order below names only Offer_Lack_Soft,
    // and the manager has to find "chest" from that.
    Build({Offer("chest", R"("priceIngame": 249, "rewards": ["gold", "gems"], "repurchaseMax": -1)")});
    RecordingRewards rewards;
    Shops::OffersManager manager(&rewards, offers.get());
    // Initialize makes the manager listen and Dispose ends that, so every order has to be raised
    // between the two.
    manager.Initialize();
    std::vector<std::string> closed;
    // An event delegate binds an object and one of its methods, hence this small type. Removal
    // builds an equal delegate from the same pair.
    struct Closed {
        std::vector<std::string>* ids;
        void On(const GameEvents::OfferClosedEvent& e) {
            if (e.offerPurchased) ids->push_back(e.offerId);
        }
    } listener{&closed};
    EventManager::Instance().AddListener(EventDelegate<GameEvents::OfferClosedEvent>(&listener, &Closed::On));
    EventManager::Instance().Raise(GameEvents::LostTradeItemPurchaser{.purchaseId = Shops::Purchase::Offer_Lack_Soft,
                                                                      .restoredPurchase = false,
                                                                      .isFinish = true,
                                                                      .tradeId = "order-1"});
    // A product no offer sells is left to its own service.
    EventManager::Instance().Raise(GameEvents::LostTradeItemPurchaser{
        .purchaseId = Shops::Purchase::Gems1, .restoredPurchase = false, .isFinish = true, .tradeId = "order-2"});
    // The listener lives on the stack while the event manager outlives the test, so leaving it
    // registered would have later events call into a dead object.
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::OfferClosedEvent>(&listener, &Closed::On));
    manager.Dispose();
    // These hold the first order's results only: order-2 added no reward, no purchase count and no
    // closing.
    EXPECT_EQ(rewards.applied, (std::vector<std::string>{"gold", "gems"}));
    EXPECT_EQ(offers->TimesOfferPurchased("chest"), 1);
    EXPECT_EQ(closed, std::vector<std::string>{"chest"});
}

// What a replayed order of a product an offer sells ends as, with the purchase
// manager that knows which orders were delivered: an offer without rewards of
// its own (the VIP club's) hands the order to the product's owner; an order an
// owner delivered on the same event (the double offers' boosters) is not handed
// on again; a one-time offer's order replayed from a save that never wrote the
// offer down is delivered from the offer that sells it, once.
TEST_F(Engine_, AReplayedOrderReachesTheOwnerOfItsProductOnce) {
    Build({Offer("vip_offers", R"("priceIngame": 211, "rewards": [])"),
           Offer("offer_starter_pack", R"("priceIngame": 16, "rewards": ["gems", "gold"])")});
    RecordingRewards rewards;
    // Not handed to the offers manager through its dependencies; what the two both receive here is
    // the same player.
    Shop::PurchaseManagerService purchases(nullptr, nullptr, &player);
    Shops::OffersManager::Dependencies deps;
    deps.playerService = &player;
    deps.offersService = offers.get();
    deps.rewards = &rewards;
    Shops::OffersManager manager(deps);
    manager.Initialize();
    struct Heard {
        std::vector<std::string> purchased;
        void On(const GameEvents::ItemPurchased& e) {
            // A handed-on order reads as one string, product, order id and a ":lost" mark, so a
            // single comparison checks all three.
            purchased.push_back(std::string(Shops::ToString(e.purchaseId)) + ":" + e.orderId + (e.isLostOrder ? ":lost" : ""));
        }
    } heard;
    auto& bus = EventManager::Instance();
    bus.AddListener(EventDelegate<GameEvents::ItemPurchased>(&heard, &Heard::On));

    // With an empty reward list there is nothing for the offers manager to grant, so it raises the
    // order again as an ItemPurchased marked lost, keeping the order id for the product's owner.
    bus.Raise(GameEvents::LostTradeItemPurchaser{
        .purchaseId = Shops::Purchase::VIP_Pass_1, .restoredPurchase = false, .isFinish = true, .tradeId = "order-vip"});
    EXPECT_EQ(heard.purchased, std::vector<std::string>{"VIP_Pass_1:order-vip:lost"});
    EXPECT_TRUE(rewards.applied.empty());

    // An event booster the double offers delivered already on this event.
    heard.purchased.clear();
    // Reported before the event is raised, which stands for an owner that handled the order first.
    // The offers manager must then see it as delivered and stay quiet.
    purchases.ReportOrderDelivered("order-booster");
    bus.Raise(GameEvents::LostTradeItemPurchaser{.purchaseId = Shops::Purchase::SilverEventBooster_Spooky,
                                                 .restoredPurchase = false,
                                                 .isFinish = true,
                                                 .tradeId = "order-booster"});
    EXPECT_TRUE(heard.purchased.empty()) << "handed on a second time";

    // The starter pack paid before its offer was written down: recorded as
    // bought by the payout, then delivered from the offer that sells it.
    player.progress.purchaseOfferId.reset();
    // With the saved offer id cleared, the product is the only lead to the offer. The payout has
    // already been recorded, so the order arrives as a lost ItemPurchased and not as a lost trade.
    bus.Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::OfferStarterPack_A,
                                        .orderId = "order-pack",
                                        .isLostOrder = true,
                                        .restoredPurchase = false,
                                        .isFinish = true});
    EXPECT_EQ(rewards.applied, (std::vector<std::string>{"gems", "gold"}));
    EXPECT_TRUE(purchases.IsOrderDelivered("order-pack"));
    // Heard again (a second replay of the same order): nothing more.
    bus.Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::OfferStarterPack_A,
                                        .orderId = "order-pack",
                                        .isLostOrder = true,
                                        .restoredPurchase = false,
                                        .isFinish = true});
    // A second delivery would bring the list to 4. What stops it is the order id, recorded as
    // delivered the first time round.
    EXPECT_EQ(rewards.applied.size(), 2u);

    bus.RemoveListener(EventDelegate<GameEvents::ItemPurchased>(&heard, &Heard::On));
    manager.Dispose();
}

}  // namespace
