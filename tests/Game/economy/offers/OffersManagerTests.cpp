// The live offer presenter over a real offer engine on a configuration of its
// own: the visit's wave with its readiness conditions, one popup at a time
// with the 0.2 s gap, the end of the wave announced once, explicit opens, the
// content it hands the popup, and the delivery of a bought offer (also one
// whose purchase started in an earlier run).
#include <gtest/gtest.h>

#include "tests/Game/economy/offers/OffersFixtures.h"
#include "tests/support/EventRecorder.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/OffersRows.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/utilities/AsyncProcessor.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/offers/OffersManager.h"
#include "Game/economy/offers/OffersService.h"
#include "Game/economy/offline/OfflineIncomeManager.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using namespace Bustlefield::OffersTests;
using Popups::Popup;
using Shops::OffersRow;
using TestSupport::EventRecorder;
using VEventManager::EventManager;

namespace {

// The id comes first because Build cuts it out of the text. Extra members follow the defaults and
// may repeat a key: the test with popup_nowhere depends on the later offerTemplate being the one
// that counts. The default price reads as Purchase::OfferStarterPack_A, the product the purchase
// test uses.
std::string Offer(const std::string& id, const std::string& members = "") {
    return R"({"id": ")" + id + R"(", "offerTemplate": "popup_)" + id +
           R"(", "priceIngame": 16, "availableForPayers": true, "starterAppearances": -1, "repurchaseMax": 1)" +
           (members.empty() ? "" : ", " + members) + "}";
}

// Records the popups asked for; an offer whose template names "nowhere" has no popup.
struct FakeViews : Shops::IOffersViewFactory {
    // Offer id and force flag for each request, in the order asked. Nothing is shown by this fake;
    // a test plays the popup's opening and closing through Status.
    std::vector<std::pair<std::string, bool>> created;
    Shops::IOffersService* offers = nullptr;
    void CreateOfferPopup(const std::string& offerId, bool force) override { created.emplace_back(offerId, force); }
    Shops::OfferButtonElement* CreateOfferButtonElement(const std::string&, Engine::Transform*) override { return nullptr; }
    // Needs the offers pointer that Build sets. While it is null, or when the id has no row, the
    // answer is Unknown, which the presenter treats as an offer without a popup.
    Popup GetPopupTypeByOfferId(const std::string& offerId) const override {
        const OffersRow* row = offers ? offers->GetOfferConfigById(offerId) : nullptr;
        return row && row->offerTemplate != "popup_nowhere" ? Popup::OfferTimeLimited : Popup::Unknown;
    }
};

// Accepts any reward id, so the rewards named in the offers need no rows of their own. The list
// keeps the order of delivery and one entry for each call, so a double delivery shows in its size.
struct RecordingRewards : Rewards::IRewardsManager {
    std::vector<std::string> applied;
    std::shared_ptr<Rewards::RewardInfo> GetReward(const std::string&) const override { return nullptr; }
    void ApplyReward(const std::string& id, Currencies::CurrencyReason, Popups::PopupReason, const std::string&, const std::string&,
                     const Rewards::RewardConversionRate*, Gacha::GachaOpenReason, Currencies::CurrencyMetadata) override {
        applied.push_back(id);
    }
    bool RewardExists(const std::string&) const override { return true; }
};

struct FakeOffline : OfflineIncome::IOfflineIncomeManager {
    // Read by the presenter through the interface; a test sets it before the park is ready to hold
    // the wave back.
    bool pending = false;
    float GetMaxTime() const override { return 0.f; }
    bool IsOfflineIncomePendingToCollect() const override { return pending; }
};

struct Presenter : ::testing::Test {
    FakeClock clock;
    FakePlayer player{clock};
    FakeParks parks;
    FakeParkActions actions;
    std::shared_ptr<Config> config;
    std::unique_ptr<Currencies::PlayerCurrencyManager> ledger;
    std::unique_ptr<Shops::OffersService> offers;
    std::unique_ptr<Shops::OffersManager> presenter;
    std::shared_ptr<Utilities::AsyncProcessor> runner = Utilities::AsyncProcessor::CreatePersistent();
    std::shared_ptr<FakeOffline> offline = std::make_shared<FakeOffline>();
    FakeViews views;
    RecordingRewards rewards;
    EventRecorder<GameEvents::OffersAvailableInSessionProcessedEvent> waveEnds;
    EventRecorder<GameEvents::SetupOfferContentEvent> contents;

    // views and rewards are declared after presenter and so are destroyed before it, although it
    // holds pointers to both. Disposing in the destructor body happens while all members are still
    // alive. The mask belongs to a singleton and would carry over into the next test if it stayed
    // on.
    ~Presenter() override {
        if (presenter) presenter->Dispose();
        Tutorial::GuideManager::inst().SetMaskShowing(false);
    }

    // The engine's rows; the presenter listens before the engine first processes the park.
    void Build(const std::vector<std::string>& rows, int maxOffersLaunch = 2) {
        std::string list, ids;
        for (const auto& row : rows) {
            list += (list.empty() ? "" : ",") + row;
            // Cuts the id out of the row to list it in the park's content. The searched text is 7
            // characters long: in {"id": "first", ...} it is found at 1, so the id starts at 8 and
            // ends before the quote at 13. The spacing must match what Offer writes.
            const auto start = row.find("\"id\": \"") + 7;
            ids += std::string(ids.empty() ? "" : ",") + "\"" + row.substr(start, row.find('"', start) - start) + "\"";
        }
        // The park's offerIds and the offers sheet are built from the same rows, so each offer
        // passed in is also listed for main. maxOffersLaunch is the setting a test lowers to 1 to
        // keep the wave to a single offer.
        config = ConfigOf(R"("settings": [{"id": "settings", "maxOffersLaunch": )" + std::to_string(maxOffersLaunch) +
                          R"(}], "parksContent": [{"id": "main", "offerIds": [)" + ids + R"(]}],
                             "parkActions": [], "offerConditions": [], "offers": [)" + list + "]");
        ledger = std::make_unique<Currencies::PlayerCurrencyManager>(&player, &parks, config.get());
        offers = std::make_unique<Shops::OffersService>(config.get(), &clock, nullptr, &player, &actions, &parks, ledger.get());
        // Set before the presenter can ask for popup types; without it each offer would look as if
        // it had no popup.
        views.offers = offers.get();
        Shops::OffersManager::Dependencies deps;
        deps.playerService = &player;
        deps.offersService = offers.get();
        deps.viewFactory = &views;
        deps.rewards = &rewards;
        deps.asyncProcessor = runner.get();
        presenter = std::make_unique<Shops::OffersManager>(std::move(deps));
        presenter->Initialize();
        presenter->SetOfflineIncome(offline);
        // The engine's handlers are called directly, first the configuration and then the park, so
        // this step does not depend on the bus. No popup follows yet, because the presenter still
        // waits for the park events of ParkReady.
        offers->OnConfigLoaded(Configs::ConfigLoadedEvent{});
        offers->OnPlayerCurrentParkDataLoaded("main");
    }
    // Raises both park events and then lets the start delay run out, so the wave has begun when
    // this returns. Build must come first. A test that has to act between the events and the wave
    // raises them itself.
    void ParkReady() {
        auto& bus = EventManager::Instance();
        bus.Raise(GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
        bus.Raise(GameEvents::ParkUnlockableBuildingsSetupCompleted());
        Wave();
    }
    // The engine is asked a moment after the wave's conditions hold.
    static void Wave() { Engine::World::Instance().RunSeconds(Shops::OffersManager::DELAY_SECONDS_WAVE_START + 0.05); }
    // The reason is Offer whatever the type, also for the offline income and welcome popups, so
    // the tests tell popups apart by type alone.
    static void Status(Popup type, bool active) {
        EventManager::Instance().Raise(Popups::PopupStatusChanged{
            .type = type, .active = active, .reason = Popups::PopupReason::Offer, .metadata = nullptr});
    }
    // The popup of the current offer shows, then closes without a purchase.
    void ShowAndClose(const std::string& id) {
        // The closed event arrives while the popup still counts as open, and the inactive status
        // follows. The next offer needs both the status and the 0.2 s gap, so callers run the
        // world afterwards.
        Status(Popup::OfferTimeLimited, true);
        EventManager::Instance().Raise(
            GameEvents::OfferClosedEvent{.offerId = id, .autoTrigger = true, .offerPurchased = false});
        Status(Popup::OfferTimeLimited, false);
    }
    // Leaves out the force flag; tests that care read it from views.created.
    std::vector<std::string> Created() const {
        std::vector<std::string> ids;
        for (const auto& [id, force] : views.created) ids.push_back(id);
        return ids;
    }
};

TEST_F(Presenter, AWaveOpensItsOffersOneAtATimeAndAnnouncesItsEndOnce) {
    // Priority 2 opens before priority 1, and the default limit of two offers lets both into the
    // wave. The first offer fills the fields that the content event is checked against below.
    Build({Offer("first", R"("priority": 2, "relativeTimer": 3600, "showWarningOnClose": true, "rewards": ["r1", "r2"],
                             "price": 2, "priceOriginal": 5, "title": "T", "descriptionRaw": "{\"en\":\"Raw\"}")"),
           Offer("second", R"("priority": 1)")});
    EXPECT_TRUE(views.created.empty()) << "the park is not set up yet";
    ParkReady();
    ASSERT_EQ(Created(), std::vector<std::string>{"first"});
    EXPECT_FALSE(views.created[0].second) << "automatic pop-ups are not forced";

    // The content goes out when the popup reports itself open, not when it is requested, so the
    // event is expected after this line.
    Status(Popup::OfferTimeLimited, true);
    ASSERT_EQ(contents.size(), 1u);
    const auto& e = contents.events[0];
    EXPECT_EQ(e.offerId, "first");
    EXPECT_EQ(e.offerTitleKey, "T");
    EXPECT_EQ(e.offerDescriptionRaw, "{\"en\":\"Raw\"}");
    EXPECT_EQ(e.rewards, (std::vector<std::string>{"r1", "r2"}));
    // Original price over price: 5 / 2 = 2.5.
    EXPECT_FLOAT_EQ(e.priceDiscount, 2.5f);
    EXPECT_EQ(e.purchase, Shops::Purchase::OfferStarterPack_A);
    EXPECT_TRUE(e.autoTriggered);
    EXPECT_TRUE(e.showConfirmationWhenClosing);
    ASSERT_TRUE(e.endDateTime.has_value());
    // relativeTimer is in seconds from the game clock. The clock stands still during the test, so
    // the end is exact, and 3600 s make the 60 minutes below.
    EXPECT_EQ(*e.endDateTime, clock.now.AddSeconds(3600));
    EXPECT_DOUBLE_EQ(e.durationInMinutes, 60.0);

    EventManager::Instance().Raise(
        GameEvents::OfferClosedEvent{.offerId = "first", .autoTrigger = true, .offerPurchased = false});
    Status(Popup::OfferTimeLimited, false);
    Engine::World::Instance().RunSeconds(0.1);
    EXPECT_EQ(views.created.size(), 1u) << "the next popup waits for the previous one to clear";
    // 0.1 + 0.15 = 0.25 s since the close, just past the 0.2 s gap. The earlier check at 0.1 s
    // falls inside it.
    Engine::World::Instance().RunSeconds(0.15);
    ASSERT_EQ(Created(), (std::vector<std::string>{"first", "second"}));
    // With the second offer on screen the wave is not over; its end comes after the last popup has
    // closed and the gap has passed.
    EXPECT_EQ(waveEnds.size(), 0u);

    ShowAndClose("second");
    Engine::World::Instance().RunSeconds(0.3);
    EXPECT_EQ(waveEnds.size(), 1u);
    EXPECT_EQ(views.created.size(), 2u);
}

TEST_F(Presenter, AnEmptyWaveAnnouncesAtOnceAndOfflineIncomeHoldsTheWaveBack) {
    // Stays true to the end of the test, so what frees the wave is the closing of the offline
    // income popup, not a change of this flag.
    offline->pending = true;
    Build({});
    ParkReady();
    EXPECT_EQ(waveEnds.size(), 0u) << "the offline income popup comes first";
    Status(Popup::OfflineIncome, true);
    EXPECT_EQ(waveEnds.size(), 0u);
    Status(Popup::OfflineIncome, false);
    // The start delay has to pass after the popup closes. With no offers in the wave its end is
    // then announced without any popup.
    Wave();
    EXPECT_EQ(waveEnds.size(), 1u);
}

TEST_F(Presenter, UnderTheGuideNothingOpensAndOnlyALaterWaveAnnouncesItsEnd) {
    Build({});
    Tutorial::GuideManager::inst().SetMaskShowing(true);
    // The full start delay runs under the mask, and even an empty wave is not announced as ended.
    ParkReady();
    EXPECT_EQ(waveEnds.size(), 0u);
    Tutorial::GuideManager::inst().SetMaskShowing(false);
    // The next input change (the welcome popup closing) starts the next wave.
    Status(Popup::Welcome, false);
    Wave();
    EXPECT_EQ(waveEnds.size(), 1u);
}

TEST_F(Presenter, AnExplicitOpenIsForcedWhenFreeAndWaitsBehindAnOpenPopup) {
    // The limit of 1 and the higher priority make shown the wave's single offer, so tapped can
    // appear through the explicit open alone.
    Build({Offer("shown", R"("priority": 2)"), Offer("tapped", R"("priority": 1, "starterAppearances": 0)")}, 1);
    const OffersRow* tapped = offers->GetOfferConfigById("tapped");
    ParkReady();
    ASSERT_EQ(Created(), std::vector<std::string>{"shown"});
    Status(Popup::OfferTimeLimited, true);
    // The request is kept, not dropped: tapped opens after the first popup closes and the gap has
    // passed. By then it goes through the same step as a wave offer, which is why its force flag
    // is false.
    EventManager::Instance().Raise(GameEvents::OpenOfferEvent{.offer = tapped, .autoTrigger = false});
    EXPECT_EQ(views.created.size(), 1u) << "the open popup keeps the screen";
    EventManager::Instance().Raise(
        GameEvents::OfferClosedEvent{.offerId = "shown", .autoTrigger = true, .offerPurchased = false});
    Status(Popup::OfferTimeLimited, false);
    Engine::World::Instance().RunSeconds(0.25);
    ASSERT_EQ(Created(), (std::vector<std::string>{"shown", "tapped"}));
    EXPECT_FALSE(views.created[1].second) << "opened by the next-offer step, as an automatic one";
    ShowAndClose("tapped");
    // Lets the gap run out, so the tap that follows meets neither an open popup nor a waiting
    // step.
    Engine::World::Instance().RunSeconds(0.25);

    // With no popup open a tap opens at once, forced.
    EventManager::Instance().Raise(GameEvents::OpenOfferEvent{.offer = tapped, .autoTrigger = false});
    ASSERT_EQ(views.created.size(), 3u);
    EXPECT_TRUE(views.created[2].second);
}

TEST_F(Presenter, ARunningTutorialStepHoldsTheWaveUntilItFinishes) {
    Build({Offer("first")});
    auto& bus = EventManager::Instance();
    // The events are raised by hand because ParkReady would also run the start delay, and the
    // tutorial step has to begin before that delay ends.
    bus.Raise(GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    bus.Raise(GameEvents::ParkUnlockableBuildingsSetupCompleted());
    // A step of the park's start begins before the engine is asked.
    bus.Raise(GameEvents::TutorialStarted{.step = Tutorial::TutorialStep::WishingWell});
    Wave();
    EXPECT_TRUE(views.created.empty());
    // The delay already ran out during the step, so the offer opens within this call and no
    // further time has to pass.
    bus.Raise(GameEvents::TutorialFinished{.step = Tutorial::TutorialStep::WishingWell});
    EXPECT_EQ(Created(), std::vector<std::string>{"first"});
}

TEST_F(Presenter, AnOfferWithoutAPopupIsDroppedWithAnErrorAndTheNextOneOpens) {
    // Has to exist before the wave starts, since the error is logged while the offers are being
    // opened.
    Engine::Log::Capture log;
    // The broken offer has the higher priority, so it is reached first. The next one opens within
    // the 0.05 s that ParkReady adds to the delay, so dropping an offer costs no 0.2 s gap.
    Build({Offer("broken", R"("priority": 2, "offerTemplate": "popup_nowhere")"), Offer("fine", R"("priority": 1)")});
    ParkReady();
    EXPECT_EQ(Created(), std::vector<std::string>{"fine"});
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "offer broken names no known popup"));
}

TEST_F(Presenter, BuyingTheShownOfferDeliversItOnceAndAnEarlierRunsPurchaseIsResumed) {
    Build({Offer("pack", R"("rewards": ["gold", "gems"])")}, 1);
    ParkReady();
    Status(Popup::OfferTimeLimited, true);
    auto& bus = EventManager::Instance();
    // Starting the purchase stores the id of the shown offer in the save. The answer carries a
    // product and not an offer id, so this stored id is what links a later answer to its rewards.
    bus.Raise(GameEvents::ItemPurchaseStarted{.purchaseId = Shops::Purchase::OfferStarterPack_A, .isOffer = true});
    EXPECT_EQ(player.progress.purchaseOfferId.value_or(""), "pack") << "kept in case the run ends before the answer";
    bus.Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::OfferStarterPack_A,
                                        .orderId = "order-1",
                                        .isLostOrder = false,
                                        .restoredPurchase = false,
                                        .isFinish = true});
    // Both rewards arrive in the row's order, and the stored id is cleared with the delivery so
    // that a further answer finds nothing to deliver.
    EXPECT_EQ(rewards.applied, (std::vector<std::string>{"gold", "gems"}));
    EXPECT_FALSE(player.progress.purchaseOfferId.has_value());
    bus.Raise(GameEvents::OfferClosedEvent{.offerId = "pack", .autoTrigger = true, .offerPurchased = true});
    // Another product bought later delivers nothing of the offer.
    bus.Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::OfferStarterPack_A,
                                        .orderId = "order-2",
                                        .isLostOrder = false,
                                        .restoredPurchase = false,
                                        .isFinish = true});
    // order-2 has the same product as order-1, but the popup is closed and no offer id is stored
    // any more, so the count stays at 2.
    EXPECT_EQ(rewards.applied.size(), 2u);

    // A purchase started in a popup of an earlier run, answered in this one.
    player.progress.purchaseOfferId = std::string("pack");
    bus.Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::Gems1,
                                        .orderId = "order-3",
                                        .isLostOrder = false,
                                        .restoredPurchase = false,
                                        .isFinish = true});
    // Gems1 is not the product of pack, so it must not use up the stored id; the paid offer would
    // otherwise be lost before its own answer arrives.
    EXPECT_EQ(rewards.applied.size(), 2u) << "another product leaves the stored offer in place";
    EXPECT_EQ(player.progress.purchaseOfferId.value_or(""), "pack");
    bus.Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::OfferStarterPack_A,
                                        .orderId = "order-4",
                                        .isLostOrder = false,
                                        .restoredPurchase = false,
                                        .isFinish = true});
    // The matching product delivers gold and gems again, 2 + 2 = 4, from the stored id alone, and
    // clears it.
    EXPECT_EQ(rewards.applied.size(), 4u);
    EXPECT_FALSE(player.progress.purchaseOfferId.has_value());
}

}  // namespace
