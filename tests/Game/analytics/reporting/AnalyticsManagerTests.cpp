// The analytics manager in the running game, before the analytics module is
// ready (its wait for install parameters lasts a minute): what it counts
// into the session and analytics records at once, and the events it queues
// in order, with their parameters.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <any>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/config/Config.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/parks/WorldMapEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/OfflineIncomeEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/economy/GachaChestEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/LocalSaveEvents.h"
#include "Game/buildings/catalogue/BuildingShardEvents.h"
#include "Game/config/ProgressionRows.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/economy/offline/OfflineInfo.h"
#include "Game/parks/expansions/ParkExpansions.h"
#include "Game/types/TrophyProgressionData.h"
#include "Game/types/TutorialStep.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/analytics/tracking/AnalyticsEventFilter.h"
#include "Game/analytics/reporting/AnalyticsManager.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/menus/MenuOpeners.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Engine/Core/Log.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Currencies::Currency;
using Currencies::CurrencyReason;

namespace {

// Starts the game for each test and looks up the manager and the player's records once the main
// park runs. The tests note the queue's length, raise events on the bus and compare what was added
// after that mark, so events queued during startup do not disturb them.
class ManagerInGame : public TestSupport::InProcessGame {
protected:
    ManagerInGame() : InProcessGame("reporting") {}
    void SetUp() override {
        Launch();
        // Waits for the level to have started, not just for its scene to be loaded: a later test
        // counts on the park's first area having been opened at its start.
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
        manager = Project<Analytics::AnalyticsManager>();
        player = Project<Progress::IPlayerService>();
        ASSERT_TRUE(manager && player);
        // Session() follows this pointer without a check, so no test body may run before it is
        // set. A fatal failure in SetUp keeps the body from running.
        ASSERT_TRUE(RunUntil([&] { return player->AnalyticsUserData().session != nullptr; }, 600));
        ASSERT_FALSE(manager->Ready()) << "these tests read the queue the manager keeps before the module is ready";
    }
    Analytics::AnalyticsSession& Session() { return *player->AnalyticsUserData().session; }
    // The events queued since `from`, as "NAME key=value key=value".
    std::vector<std::string> QueuedSince(size_t from) const {
        // Reads the manager's queue without emptying it, so the same mark can be read again after
        // further events. A mark equal to the queue's length gives an empty list.
        std::vector<std::string> out;
        const auto& q = manager->Queue();
        for (size_t i = from; i < q.size(); ++i) {
            std::string line = q[i].name;
            // An event without parameters becomes its bare name, such as "WORLD_MAP_UNLOCKED". One
            // with an empty parameter list would look the same. A value that has no text is
            // written as null.
            if (q[i].parameters)
                for (const auto& [k, v] : *q[i].parameters) line += " " + k + "=" + VModules::Analytics::ValueText(v).value_or("null");
            out.push_back(line);
        }
        return out;
    }
    static void Change(Currency currency, int64_t delta, CurrencyReason reason, std::map<std::string, std::any> metadata = {}) {
        // With no metadata given, the event carries a null pointer and not an empty map, so
        // listeners have to cope with its absence.
        auto m = metadata.empty() ? nullptr : std::make_shared<std::map<std::string, std::any>>(std::move(metadata));
        // The balances before and after are left at their defaults, so the expectations rest on
        // the delta, the reason and the metadata.
        VEventManager::RaiseEvent(GameEvents::CurrencyChanged{
            .parkId = "main", .currency = currency, .delta = delta, .reason = reason, .metadata = m});
    }
    Analytics::AnalyticsManager* manager = nullptr;
    Progress::IPlayerService* player = nullptr;
};

}  // namespace

// Raises ten changes and expects seven queued lines. The entrance income and the gift move
// counters without a line, and the WinterCash change leaves no line either.
TEST_F(ManagerInGame, CurrencyChangesMoveTheirCountersAndOnlyTheListedReasonsSendAnEvent) {
    auto& s = Session();
    auto& user = player->AnalyticsUserData();
    // Most of these counters may have moved during startup, so they are compared as differences.
    // The ones read directly further down, such as soft_gained_other, are expected to start this
    // test at 0.
    const auto soft = s.soft_gained, entrance = s.entrance_gained, fireworks = s.soft_gained_fireworks, spent = s.soft_spent;
    const auto unlock = s.soft_spent_rides_unlock, totalGained = user.total_soft_gained;
    const size_t from = manager->Queue().size();

    Change(Currency::Gold, 100, CurrencyReason::EntranceIncome);
    Change(Currency::Gold, 30, CurrencyReason::OpenGift);  // the edition's own gift: counted, no event, no error
    Change(Currency::Gold, 100, CurrencyReason::FireworksFestival);
    Change(Currency::Gold, -250, CurrencyReason::AttractionUnlock, {{Currencies::kPaidForRide, std::string("haunted")}});
    // The category given here replaces the "none category" that the reports of spends without one
    // carry.
    Change(Currency::Gold, -10, CurrencyReason::AttractionUpgrade, {{"category", std::string("MENU_ATTRACTIONS")}});
    Change(Currency::Gems, 5, CurrencyReason::Purchase, {{"reward_id", std::string("gems_21")}});
    // Carries no box state, unlike the next change, whose state 0 leads to the free chest's
    // counter. The two box ids also separate the small chest's counter from the big one's.
    Change(Currency::Gems, 7, CurrencyReason::Gacha, {{"gacha_id", std::string("gacha_small_box")}});
    Change(Currency::Gems, 9, CurrencyReason::Gacha, {{"gacha_id", std::string("gacha_big_box")}, {"box_state", 0}});
    Change(Currency::Gems, -3, CurrencyReason::SkipTimer);
    Change(Currency::WinterCash, 40, CurrencyReason::EntranceIncome);  // not a currency of the main park

    // 100 + 30 + 100 = 230 gold came in. On the way out, 250 + 10 = 260 was spent, of which the
    // 250 belongs to the ride unlock.
    EXPECT_EQ(s.soft_gained - soft, 230);
    EXPECT_EQ(user.total_soft_gained - totalGained, 230);
    EXPECT_EQ(s.soft_gained_other, 30);
    // Stays at 100 although two entrance incomes were raised: the 40 of WinterCash must not be
    // added.
    EXPECT_EQ(s.entrance_gained - entrance, 100);
    EXPECT_EQ(s.soft_gained_fireworks - fireworks, 100);
    EXPECT_EQ(s.soft_spent - spent, 260);
    EXPECT_EQ(s.soft_spent_rides_unlock - unlock, 250);
    // The id "gems_21" contains both digits, so the order of the search decides which pack's
    // counter gets the 5.
    EXPECT_EQ(s.hard_gained_purchase_gems1, 5) << "\"1\" is looked for first";
    EXPECT_EQ(s.hard_gained_gacha_small_chest, 7) << "no box state counts as a paid box";
    EXPECT_EQ(s.hard_gained_gacha_big_free_chest, 9);
    // Pins the order and the wording. Spends are sent as positive values, -250 as value=250, and
    // both boxes are reported as unknown_chest even though each has moved a counter of its own.
    EXPECT_EQ(QueuedSince(from), (std::vector<std::string>{
                                     "CURRENCY_SOFT_GAINED reason=fireworks_festival value=100 park_id=main",
                                     "CURRENCY_SOFT_SPENT reason=ride_unlock value=250 park_id=main category=none category ride_id=haunted",
                                     "CURRENCY_SOFT_SPENT reason=ride_unlock value=10 park_id=main category=MENU_ATTRACTIONS",
                                     "CURRENCY_HARD_GAINED reason=purchase value=5 park_id=main",
                                     "CURRENCY_HARD_GAINED reason=unknown_chest value=7 park_id=main",
                                     "CURRENCY_HARD_GAINED reason=unknown_chest value=9 park_id=main",
                                     "CURRENCY_HARD_SPENT reason=skip_timer value=3 park_id=main",
                                 }));
    EXPECT_FALSE(manager->TempParams().Contains("ride_id")) << "the spend took the stashed ride";
}

// A spend names what it paid for in its own change; the report reads it there,
// and a name the report does not take waits for the next spend that does.
TEST_F(ManagerInGame, ASpendsReportNamesWhatItsChangeSaysItPaidFor) {
    // Raises three gold spends in a row to follow what is stashed between them: the first names a
    // ride, the second names nothing, and the third names an area.
    const size_t from = manager->Queue().size();
    Change(Currency::Gold, -40, CurrencyReason::Evolution, {{Currencies::kPaidForRide, std::string("ride_carousel")}});
    // The same reason with no name. If the ride of the spend before it stayed stashed, this report
    // would carry ride_carousel too.
    Change(Currency::Gold, -25, CurrencyReason::Evolution);
    // The area's name is stashed, but a gold spend's report has no place for it, so the line ends
    // with the category and the name is still there afterwards.
    Change(Currency::Gold, -300, CurrencyReason::AreaExpansion, {{Currencies::kPaidForArea, std::string("main_area_3")}});
    EXPECT_EQ(QueuedSince(from), (std::vector<std::string>{
                                     "CURRENCY_SOFT_SPENT reason=evolution value=40 park_id=main category=none category ride_id=ride_carousel",
                                     "CURRENCY_SOFT_SPENT reason=evolution value=25 park_id=main category=none category",
                                     "CURRENCY_SOFT_SPENT reason=area_unlock value=300 park_id=main category=none category",
                                 }));
    EXPECT_FALSE(manager->TempParams().Contains("ride_id"));
    EXPECT_TRUE(manager->TempParams().Contains("park_expansion_id")) << "only a special currency's spend reads the area";
}

// The shop's report names where it was opened from, for that opening only.
TEST_F(ManagerInGame, TheShopsReportNamesWhereItWasOpenedFromForThatOpeningOnly) {
    auto* popups = BaseParks()->Resolve<Popups::PopupController>();
    ASSERT_NE(popups, nullptr);
    // Both openers sit on one button made by hand, and one of them gets a reason. The two openings
    // therefore differ in the opener used and in nothing else.
    auto* button = Engine::UI::CreateUIObject("ShopButton", nullptr);
    button->AddComponent<VModules::Buttons::VButtonUI>();
    auto* fromMenu = button->AddComponent<Menu::VButtonShopOpener>();
    fromMenu->m_reason = "main_menu";
    auto* plain = button->AddComponent<Menu::ButtonShopOpener>();
    // Waits until the shop is up, closes the popups and waits until it is gone. The second opening
    // then starts from a closed shop and is a showing of its own.
    auto shopFor = [&](auto open) {
        open();
        EXPECT_TRUE(RunUntil([&] { return popups->IsPopupActive(Popups::Popup::Shop); }, 600));
        VEventManager::RaiseEvent(Popups::CloseAllPopupsRequest());
        EXPECT_TRUE(RunUntil([&] { return !popups->IsPopupActive(Popups::Popup::Shop); }, 600));
    };
    const size_t from = manager->Queue().size();
    // The opener with the reason goes first. Were its reason kept, the plain opening after it
    // would report from=main_menu as well.
    shopFor([&] { fromMenu->Open(); });
    shopFor([&] { plain->Open(); });
    // Opening and closing popups may queue other events, so the list is cut down to the shop's own
    // lines before it is compared.
    std::vector<std::string> shown;
    for (const auto& line : QueuedSince(from))
        if (line.starts_with("SHOP_SCREEN_SHOWN")) shown.push_back(line);
    // The plain opening is reported by its bare name, so neither an origin nor a park id goes with
    // it.
    EXPECT_EQ(shown, (std::vector<std::string>{"SHOP_SCREEN_SHOWN from=main_menu park_id=main", "SHOP_SCREEN_SHOWN"}));
    Engine::GameObject::Destroy(button);
}

TEST_F(ManagerInGame, TheSecondAreaEndsTheTutorialForBothOutsideServicesOnce) {
    auto& user = player->AnalyticsUserData();
    // The reported order counts up from this value: the next area becomes order=2 and the one
    // after it order=3. The levels 97 and 98 in the events play no part in it.
    ASSERT_EQ(user.current_expansion, 1) << "the park's first area, opened at its start";
    const size_t from = manager->Queue().size();
    VEventManager::RaiseEvent(
        GameEvents::ParkExpanded{.level = 97, .id = "area_b", .isDefaultExpansion = false, .actionTarget = nullptr});
    VEventManager::RaiseEvent(
        GameEvents::ParkExpanded{.level = 98, .id = "area_c", .isDefaultExpansion = false, .actionTarget = nullptr});
    // The two tutorial lines look alike because the printed form leaves out the endpoint. They
    // come with the second area and are not repeated for the third.
    EXPECT_EQ(QueuedSince(from), (std::vector<std::string>{
                                     "PARK_AREA_UNLOCKED id=area_b order=2 park_id=main",
                                     "TUTORIAL_STEP_COMPLETED",
                                     "TUTORIAL_STEP_COMPLETED",
                                     "PARK_AREA_UNLOCKED id=area_c order=3 park_id=main",
                                 }));
    const auto& q = manager->Queue();
    // The queue is read directly for what the lines above cannot show: the entry at from + 1 goes
    // to one service and the entry at from + 2 to the other.
    EXPECT_EQ(q[from + 1].endpoint, VModules::Analytics::ETrackingEndpoint::ADJUST);
    EXPECT_EQ(q[from + 2].endpoint, VModules::Analytics::ETrackingEndpoint::FIREBASE);
}

TEST_F(ManagerInGame, TheFilterLetsAListedEventOutOnlyInItsCountries) {
    // The configuration lists "ad_impression" for CN, HK and TW and "purchase_verification" for CN only.
    auto* filter = Project<Analytics::AnalyticsEventFilter>();
    ASSERT_NE(filter, nullptr);
    struct Case {
        const char* country;
        bool impressionDropped, verificationDropped, otherDropped;
    };
    // HK tells the two lists apart, as it is in the first and not in the second: the impression
    // passes and the verification is dropped. An empty country counts as outside both lists. The
    // last column is an event in neither list, which passes everywhere.
    const Case cases[] = {{"CN", false, false, false}, {"HK", false, true, false}, {"US", true, true, false}, {"", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        // One filter instance serves all rows, so it has to read the country at each call; an
        // answer remembered from the CN row would fail the US row.
        player->AnalyticsUserData().countryCode = std::string(c.country);
        EXPECT_EQ(filter->ShouldFilterOutEvent("ad_impression"), c.impressionDropped);
        EXPECT_EQ(filter->ShouldFilterOutEvent("purchase_verification"), c.verificationDropped);
        EXPECT_EQ(filter->ShouldFilterOutEvent("PARK_RIDE_PLACED"), c.otherDropped);
    }
}

TEST_F(ManagerInGame, CatalogueRowsFillTheirDefaultsAndTheSpecialParkReportsOnceAndResets) {
    const size_t from = manager->Queue().size();
    // 3 of 8 notes is 37.5 percent and is expected as 37%, so the fraction is cut off and not
    // rounded.
    VEventManager::RaiseEvent(GameEvents::BigShowMiniGameNotePressedEvent{
        .sequenceNumber = 2, .sequenceMaxNotes = 8, .sequenceCurrentNotes = 3});
    VEventManager::RaiseEvent(
        Tasks::TaskBoardPressedEvent{.result = "close", .taskId = std::nullopt, .pointsGainedOnClaimTask = 0});
    // Both empty strings are replaced in the report: the source becomes none and the park becomes
    // main.
    VEventManager::RaiseEvent(GameEvents::WorldMapPressedEvent{.source = "", .parkId = "", .result = "open"});
    // A special park appears twice, gains tokens for two actions, and shows its results twice.
    VEventManager::RaiseEvent(GameEvents::ParkTriggeredEvent{.parkId = "winter_event"});
    // The same park appearing again queues nothing: the expected list holds a single
    // EVENT_PARK_APPEARED.
    VEventManager::RaiseEvent(GameEvents::ParkTriggeredEvent{.parkId = "winter_event"});
    // Token gains queue nothing by themselves. They are added up per action until the park
    // finishes: ride_income 5 + 1 = 6 and upgrade 2, each sent as one EVENT_XP_GAINED after the
    // finishing report.
    VEventManager::RaiseEvent(GameEvents::SpecialParkTokenGainedEvent{.value = 5, .action = "ride_income"});
    VEventManager::RaiseEvent(GameEvents::SpecialParkTokenGainedEvent{.value = 2, .action = "upgrade"});
    VEventManager::RaiseEvent(GameEvents::SpecialParkTokenGainedEvent{.value = 1, .action = "ride_income"});
    VEventManager::RaiseEvent(GameEvents::SpecialParkFinished{
        .numberRewardsGained = 3, .numberBoostersActivated = 0, .parkId = "winter_event"});
    // The second finish is still reported, but the sums went out with the first, so no
    // EVENT_XP_GAINED follows it.
    VEventManager::RaiseEvent(GameEvents::SpecialParkFinished{
        .numberRewardsGained = 0, .numberBoostersActivated = 0, .parkId = "winter_event"});
    EXPECT_EQ(QueuedSince(from), (std::vector<std::string>{
                                     "BIG_SHOWS_MINIGAME sequence_number=2 status=37%",
                                     "TASK_BOARD_PRESSED result=close task_id=No task id for this result",
                                     "WORLD_MAP_PRESSED source=none park_id=main result=open",
                                     "EVENT_PARK_APPEARED duration= park_id=winter_event",
                                     "EVENT_PARK_FINISHED number_of_rewards_gained=3 income_booster_activated=0 park_id=winter_event "
                                     "minutes_spent=0 special_currency_gained=0",
                                     "EVENT_XP_GAINED action_id=ride_income value=6 park_id=main",
                                     "EVENT_XP_GAINED action_id=upgrade value=2 park_id=main",
                                     "EVENT_PARK_FINISHED number_of_rewards_gained=0 income_booster_activated=0 park_id=winter_event "
                                     "minutes_spent=0 special_currency_gained=0",
                                 }));
    const auto& user = player->AnalyticsUserData();
    // Two appearances and two finishes count as one park played.
    EXPECT_EQ(user.number_event_parks_played, 1);
    // The finish sets the running total back to 0, while the session keeps its own sum of 5 + 2 +
    // 1 = 8.
    EXPECT_EQ(user.total_event_tokens_gained, 0);
    EXPECT_EQ(Session().event_tokens_gained, 8);
}

TEST_F(ManagerInGame, AnOfferSeenAndBoughtIsReportedWithItsImpressionsOnce) {
    // Offer records are optional containers, so they are created when empty before the test offer
    // is written into them.
    auto& offers = player->Offers();
    if (!offers.offerImpressions) offers.offerImpressions.emplace();
    // The test offer starts with 0 impressions and an activation order of -1. The second offer
    // used below gets no entry at all, which is why its report shows -1 for both.
    if (!offers.offerActivationOrder) offers.offerActivationOrder.emplace();
    (*offers.offerImpressions)["offer_test"] = 0;
    (*offers.offerActivationOrder)["offer_test"] = -1;
    auto& user = player->AnalyticsUserData();
    // The activation order follows the number of different offers seen so far, so the expected
    // value is worked out from this baseline.
    const int32_t unique = user.unique_offers_seen;
    const size_t from = manager->Queue().size();
    VEventManager::RaiseEvent(GameEvents::SetupOfferContentEvent{.offerId = "offer_test", .autoTriggered = true});
    // The second showing raises the impressions to 2 but keeps the activation order given by the
    // first, and it does not count as another unique offer.
    VEventManager::RaiseEvent(GameEvents::SetupOfferContentEvent{.offerId = "offer_test", .autoTriggered = false});
    // This becomes the offer shown last, so the purchase that follows is reported with its
    // parameters and not with those of offer_test.
    VEventManager::RaiseEvent(GameEvents::SetupOfferContentEvent{.offerId = "offer_unknown", .autoTriggered = false});
    VEventManager::RaiseEvent(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::None,
                                                        .orderId = "ORDER-1",
                                                        .isLostOrder = false,
                                                        .restoredPurchase = false,
                                                        .isFinish = true});
    // A second payment with no offer shown in between. The first purchase used up the stored
    // parameters, so this one adds neither a line nor a purchased offer.
    VEventManager::RaiseEvent(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::None,
                                                        .orderId = "ORDER-2",
                                                        .isLostOrder = false,
                                                        .restoredPurchase = false,
                                                        .isFinish = true});
    const std::string order = std::to_string(unique + 1);
    EXPECT_EQ(QueuedSince(from), (std::vector<std::string>{
                                     "OFFER_POPUP_SHOWN offer_id=offer_test offer_times_seen=1 offer_activation_order=" + order +
                                         " offer_price=-1 autoTriggered=True duration=0",
                                     "OFFER_POPUP_SHOWN offer_id=offer_test offer_times_seen=2 offer_activation_order=" + order +
                                         " offer_price=-1 autoTriggered=False duration=0",
                                     "OFFER_POPUP_SHOWN offer_id=offer_unknown offer_times_seen=-1 offer_activation_order=-1 offer_price=-1 "
                                     "autoTriggered=False duration=0",
                                     "OFFER_OFFER_PURCHASED offer_id=offer_unknown offer_times_seen=-1 offer_activation_order=-1 offer_price=-1 "
                                     "autoTriggered=False duration=0",
                                 }));
    EXPECT_EQ(user.unique_offers_seen, unique + 1);
    EXPECT_EQ(user.total_offers_purchased, 1);
}

// The presses of an offer popup are reported with the offer's dictionary, the press written into it
// (a purchase then carries it); the one-time offer's confirmation reports its answer; the two slots of
// a double offer keep a dictionary each, the pressed slot's purchase reported with its own.
TEST_F(ManagerInGame, OfferPressesAndConfirmationsAreReportedWithTheirOffersDictionary) {
    // Plays a single offer from showing to closing and then a double offer, all against one mark.
    // The first five offer lines belong to the single offer and the other six to the double one.
    const size_t from = manager->Queue().size();
    VEventManager::RaiseEvent(GameEvents::SetupOfferContentEvent{.offerId = "offer_pressed", .autoTriggered = false});
    VEventManager::RaiseEvent(GameEvents::OfferPressedEvent{.offerId = "offer_pressed", .result = "close", .doubleOffer = false});
    // Answered while the offer is still open, so it goes out as OFFER_DISMISS_POPUP with the
    // offer's parameters. Its go_back is gone from the next press, which carries result=purchase
    // in its place.
    VEventManager::RaiseEvent(GameEvents::OfferOneTimeConfirmPressedEvent{.result = "go_back"});
    VEventManager::RaiseEvent(GameEvents::OfferPressedEvent{.offerId = "offer_pressed", .result = "purchase", .doubleOffer = false});
    // The purchase line ends with result=purchase because the press just before wrote that into
    // the shared parameters.
    VEventManager::RaiseEvent(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::None, .orderId = "ORDER-1", .isLostOrder = false, .restoredPurchase = false, .isFinish = true});
    VEventManager::RaiseEvent(GameEvents::OfferClosedEvent{.offerId = "offer_pressed", .autoTrigger = false, .offerPurchased = true});
    // The offer was closed one step earlier, so this answer has nothing to be reported with and
    // leaves no line.
    VEventManager::RaiseEvent(GameEvents::OfferOneTimeConfirmPressedEvent{.result = "lose_offer"});

    // The passes' popup: the golden slot's button, its payment, then the popup's presses for both slots.
    GameEvents::SetupOfferContentEvent passes{.offerId = "vip_offers", .autoTriggered = false};
    // A double offer is reported through its slots: the popup's own id, vip_offers, gets no line,
    // and the two ids below get one showing each.
    passes.doubleOffer = true;
    passes.doubleOfferIds = {"VIP_Pass_1", "VIP_Pass_2"};
    VEventManager::RaiseEvent(passes);
    // Marks which slot the coming payment is for. The purchase is then reported for VIP_Pass_2 and
    // leaves the parameters of VIP_Pass_1 in place.
    VEventManager::RaiseEvent(GameEvents::DoubleOfferPurchaseButtonPressedEvent{.offerId = "VIP_Pass_2"});
    VEventManager::RaiseEvent(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::VIP_Pass_2, .orderId = "ORDER-2", .isLostOrder = false, .restoredPurchase = false, .isFinish = true});
    VEventManager::RaiseEvent(GameEvents::OfferPressedEvent{.offerId = "VIP_Pass_2", .result = "purchase", .doubleOffer = true});
    VEventManager::RaiseEvent(GameEvents::OfferPressedEvent{.offerId = "VIP_Pass_1", .result = "close", .doubleOffer = true});
    // Repeats the press before it word for word. The first one took the slot's parameters along,
    // so this one goes out as a bare name.
    VEventManager::RaiseEvent(GameEvents::OfferPressedEvent{.offerId = "VIP_Pass_1", .result = "close", .doubleOffer = true});

    const std::string offer = "offer_id=offer_pressed offer_times_seen=-1 offer_activation_order=-1 offer_price=-1 autoTriggered=False duration=0";
    // The pass bought pays its gems too: only the offers' events are read here.
    std::vector<std::string> queued;
    for (const auto& line : QueuedSince(from))
        if (line.rfind("OFFER_", 0) == 0) queued.push_back(line);
    // Five lines for the single offer, then two showings, one purchase and three presses for the
    // double one, 11 in all. The check is fatal because the lines below index up to queued[10].
    ASSERT_EQ(queued.size(), 11u);
    EXPECT_EQ(std::vector<std::string>(queued.begin(), queued.begin() + 5), (std::vector<std::string>{
                                     "OFFER_POPUP_SHOWN " + offer,
                                     "OFFER_POPUP_PRESSED " + offer + " result=close",
                                     "OFFER_DISMISS_POPUP " + offer + " result=go_back",
                                     "OFFER_POPUP_PRESSED " + offer + " result=purchase",
                                     "OFFER_OFFER_PURCHASED " + offer + " result=purchase",
                                 })) << "no confirmation is reported once the offer closed";
    // rfind with position 0 looks for the text at the very start of the line, so the result is 0
    // on a match and npos otherwise. The rest of the line is left open.
    EXPECT_EQ(queued[5].rfind("OFFER_POPUP_SHOWN offer_id=VIP_Pass_1 ", 0), 0u) << queued[5];
    EXPECT_EQ(queued[6].rfind("OFFER_POPUP_SHOWN offer_id=VIP_Pass_2 ", 0), 0u) << queued[6];
    EXPECT_EQ(queued[7].rfind("OFFER_OFFER_PURCHASED offer_id=VIP_Pass_2 ", 0), 0u) << "the pressed slot's purchase: " << queued[7];
    EXPECT_EQ(queued[8], "OFFER_POPUP_PRESSED") << "the bought slot's dictionary went with its purchase";
    EXPECT_EQ(queued[9].rfind("OFFER_POPUP_PRESSED offer_id=VIP_Pass_1 ", 0), 0u) << queued[9];
    EXPECT_NE(queued[9].find("result=close"), std::string::npos);
    EXPECT_EQ(queued[10], "OFFER_POPUP_PRESSED") << "a slot is reported with its dictionary once";
}

// A box's content popup closed by the player is reported past the chest step,
// priced as the box stands now; outside a show the box has no chest type.
TEST_F(ManagerInGame, AClosedBoxPopupIsReportedPastTheChestStepWithTheBoxsPriceUnlessItIsFree) {
    auto* gacha = Project<Gacha::IGachaManager>();
    ASSERT_TRUE(gacha && gacha->GachaBoxesState());
    auto* medium = gacha->GachaBoxesState()->TryGet("gacha_attraction_medium");
    // Two pointers are checked here: the one to the table's entry and the box the entry holds. The
    // line below changes the box through both.
    ASSERT_TRUE(medium && *medium);
    (*medium)->currentBoxState = Gacha::BoxStates::Currency;

    size_t from = manager->Queue().size();
    // Closes the popup while the chest step is not yet among the completed tutorials; the same
    // event is raised again below once it is.
    VEventManager::RaiseEvent(GameEvents::GachaContentInfoClosedEvent{.gachaBoxId = "gacha_attraction_medium"});
    EXPECT_EQ(QueuedSince(from), std::vector<std::string>{}) << "before the chest step nothing is reported";

    // The list of completed steps is optional and is created when empty. The step is then written
    // straight into it, without running the tutorial.
    auto& progress = player->Progress();
    if (!progress.completedTutorials) progress.completedTutorials.emplace();
    progress.completedTutorials->push_back(Tutorial::TutorialStep::AttractionChest);
    from = manager->Queue().size();
    VEventManager::RaiseEvent(GameEvents::GachaContentInfoClosedEvent{.gachaBoxId = "gacha_attraction_medium"});
    (*medium)->currentBoxState = Gacha::BoxStates::Free;
    // The same box closed again after its state went from Currency to Free. The cost falls from
    // 300 to 0, so it has to be worked out at closing.
    VEventManager::RaiseEvent(GameEvents::GachaContentInfoClosedEvent{.gachaBoxId = "gacha_attraction_medium"});
    EXPECT_EQ(QueuedSince(from), (std::vector<std::string>{
                                     "GACHA_CHEST_PRESSED chest_type=none result=close cost=300",
                                     "GACHA_CHEST_PRESSED chest_type=none result=close cost=0",
                                 }));
}

// The lack-of-gems popup: shown with its packs, then either a pack bought (one
// "purchase" press, and its later hiding sends nothing) or closed (one "close").
TEST_F(ManagerInGame, TheGemPopupReportsItsPacksAndEndsWithOnePressPurchaseOrClose) {
    using GameEvents::GemOptionShown;
    using Shops::Purchase;
    size_t from = manager->Queue().size();
    // One pack is listed but the report has room for two, so the second is filled in with price
    // none and quantity 0.
    VEventManager::RaiseEvent(GameEvents::ShowLackGemsPopupEvent{
        .show = true,
        .reason = "ride_build",
        .listGemOptionsShown = std::vector<GemOptionShown>{{Purchase::Gems2, "¥30.00", 330}}});
    // Ends the popup by purchase. The press carries ¥30.00 and 330, the price and quantity of the
    // Gems2 entry in the list above.
    VEventManager::RaiseEvent(GameEvents::ItemPurchased{.purchaseId = Purchase::Gems2,
                                                        .orderId = "ORDER-G",
                                                        .isLostOrder = false,
                                                        .restoredPurchase = false,
                                                        .isFinish = true});
    // The popup is hidden after it has already ended with a purchase, so no second press may
    // follow.
    VEventManager::RaiseEvent(
        GameEvents::ShowLackGemsPopupEvent{.show = false, .reason = "ride_build", .listGemOptionsShown = std::nullopt});
    EXPECT_EQ(QueuedSince(from), (std::vector<std::string>{
                                     "SCREEN_SCREEN_SHOWN reason=hard_lack",
                                     "INSTANT_BUY_POPUP_SHOWN reason=ride_build gems_1_price=¥30.00 gems_1_quantity=330 gems_2_price=none gems_2_quantity=0",
                                     "INSTANT_BUY_POPUP_PRESSED reason=ride_build result=purchase price=¥30.00 value=330",
                                 }));

    // Starts the popup afresh with a new mark. The purchase that ended the first round must not
    // swallow the close of this one.
    from = manager->Queue().size();
    // The report numbers the packs by their place in the list and not by product: Gems3 stands
    // second and is sent as gems_2 with 800.
    VEventManager::RaiseEvent(GameEvents::ShowLackGemsPopupEvent{
        .show = true,
        .reason = "upgrade",
        .listGemOptionsShown =
            std::vector<GemOptionShown>{{Purchase::Gems1, "¥6.00", 60}, {Purchase::Gems3, "¥68.00", 800}}});
    VEventManager::RaiseEvent(
        GameEvents::ShowLackGemsPopupEvent{.show = false, .reason = "upgrade", .listGemOptionsShown = std::nullopt});
    // Hides it a second time. The first hiding has ended the popup, so there is still one close
    // line.
    VEventManager::RaiseEvent(
        GameEvents::ShowLackGemsPopupEvent{.show = false, .reason = "upgrade", .listGemOptionsShown = std::nullopt});
    EXPECT_EQ(QueuedSince(from), (std::vector<std::string>{
                                     "SCREEN_SCREEN_SHOWN reason=hard_lack",
                                     "INSTANT_BUY_POPUP_SHOWN reason=upgrade gems_1_price=¥6.00 gems_1_quantity=60 gems_2_price=¥68.00 gems_2_quantity=800",
                                     "INSTANT_BUY_POPUP_PRESSED reason=upgrade result=close price=none value=0",
                                 }));
}

// A product's first appearance is reported once per store item; one that
// appears before the purchase manager is ready waits for it.
TEST_F(ManagerInGame, APurchasableFeatureAppearsOnceAndWaitsForThePurchaseManager) {
    auto* purchases = Project<Shop::PurchaseManagerService>();
    ASSERT_TRUE(purchases && purchases->Initialized());
    // The report names the pack by its store item id, so the expected line is built from the
    // product the service returns and not from a fixed text.
    const auto product = purchases->GetProduct(Shops::Purchase::HelipadOffer);
    ASSERT_TRUE(product.has_value());
    auto& user = player->AnalyticsUserData();
    // Appearances are remembered in this map under the store item id. The entry is erased so that
    // the test starts from a first appearance whatever startup has recorded.
    if (user.stringCounters) user.stringCounters->erase(product->storeItemId);
    const std::string appeared = "SHOP_FEATURE_APPEARED pack=" + product->storeItemId + " park_id=main";

    size_t from = manager->Queue().size();
    VEventManager::RaiseEvent(GameEvents::PurchaseFeatureAppeared{.purchase = Shops::Purchase::HelipadOffer});
    // The first raise has recorded the item, so this one queues nothing.
    VEventManager::RaiseEvent(GameEvents::PurchaseFeatureAppeared{.purchase = Shops::Purchase::HelipadOffer});
    EXPECT_EQ(QueuedSince(from), std::vector<std::string>{appeared});

    // Appearing again after the record forgot it, while the purchase manager is not ready.
    user.stringCounters->erase(product->storeItemId);
    // Takes the service away from the manager to stand for one that is not ready. The appearance
    // raised next has to be kept, as its product cannot be looked up yet.
    manager->SetPurchases(nullptr);
    from = manager->Queue().size();
    VEventManager::RaiseEvent(GameEvents::PurchaseFeatureAppeared{.purchase = Shops::Purchase::HelipadOffer});
    EXPECT_EQ(QueuedSince(from), std::vector<std::string>{});
    // The service is put back before the event that announces it, so that the waiting product can
    // be looked up by then.
    manager->SetPurchases(purchases);
    VEventManager::RaiseEvent(GameEvents::PurchaseManagerInitialized{.success = true});
    // Announced twice on purpose: the waiting appearance goes out once, which leaves one line
    // after both events.
    VEventManager::RaiseEvent(GameEvents::PurchaseManagerInitialized{.success = true});
    EXPECT_EQ(QueuedSince(from), std::vector<std::string>{appeared});
}

TEST_F(ManagerInGame, SaveFileFailuresAreReportedWithTheirErrorAndNullWithoutOne) {
    const size_t from = manager->Queue().size();
    // Type, message and stack each become a parameter of the report. The diskFull mark is set but
    // does not show up in the line.
    auto error = std::make_shared<const Progress::PersistenceError>(
        Progress::PersistenceError{.type = "IOException", .message = "Disk full", .stack = "SavePlayerData", .diskFull = true});
    VEventManager::RaiseEvent(Progress::LocalSaveExceptionEvent{.exception = error});
    // With no error attached, the pointer is null. The report is still sent, with null for all
    // three values, and the load event behaves the same way.
    VEventManager::RaiseEvent(Progress::LocalSaveExceptionEvent{});
    VEventManager::RaiseEvent(Progress::LocalLoadExceptionEvent{});
    EXPECT_EQ(QueuedSince(from), (std::vector<std::string>{
                                     "LOCAL_SAVE_ISSUE error_type=IOException error_description=Disk full error_stack=SavePlayerData",
                                     "LOCAL_SAVE_ISSUE error_type=null error_description=null error_stack=null",
                                     "LOCAL_LOAD_ISSUE error_type=null error_description=null error_stack=null",
                                 }));
}

TEST_F(ManagerInGame, ACorruptProgressFileReachesAnalyticsAsALoadIssue) {
    // This is the running game's own progress file, so its content is saved first and written back
    // as soon as the load has been tried.
    const std::string path = Progress::LocalSaveHelper::ProgressFilePath();
    std::string kept;
    {
        // Read in binary mode so that the bytes come back unchanged. The braces close the stream
        // before the file is opened again for writing.
        std::ifstream in(path, std::ios::binary);
        kept.assign(std::istreambuf_iterator<char>(in), {});
    }
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a save"; }
    const size_t from = manager->Queue().size();
    // A file that cannot be read as a save gives a null result, and the report reaches the queue
    // during this call.
    EXPECT_EQ(Progress::LocalSaveHelper::LoadPlayerData(), nullptr);
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << kept; }
    // Checked after the file is restored, because a failing ASSERT leaves the test at once and
    // would otherwise leave the broken file behind.
    const auto queued = QueuedSince(from);
    ASSERT_EQ(queued.size(), 1u);
    // Checks just the start of the line, so the test does not depend on how the error is worded.
    // The next check makes sure that an error was attached at all.
    EXPECT_EQ(queued[0].rfind("LOCAL_LOAD_ISSUE error_type=", 0), 0u) << queued[0];
    EXPECT_EQ(queued[0].find("error_type=null"), std::string::npos) << "the read's error goes with it: " << queued[0];
}

namespace {
// Adds nothing to the interface. Two separate objects are enough here, since the counters tell
// visitors apart.
struct QuietVisitor : Visitors::IMoodVisitor {};
}  // namespace

TEST_F(ManagerInGame, CriticalEmotionsCountEachVisitorsFirstCriticalAndEachStateOncePerVisitor) {
    auto* emotions = BaseParks()->TryResolve<Visitors::EmotionManager>();
    ASSERT_NE(emotions, nullptr);
    auto& s = Session();
    // Both counters are compared as differences, because visitors in the running park may have
    // moved them before the test begins.
    const auto any = s.critical_emotions, funny = s.critical_funny;
    QuietVisitor first, second;
    Visitors::VisitorMood a, b;
    // Both moods are prepared before either turns critical. They share the park's emotion manager
    // and the player's records, so what differs between them is the visitor.
    for (auto* mood : {&a, &b}) {
        mood->Init(mood == &a ? &first : &second, Project<Config>()->SettingsConfig(), emotions, player);
        mood->AddValue(Visitors::MoodComponent::Fun, 0.0f);  // spends the first addition's cap
    }
    a.SetValue(Visitors::MoodComponent::Fun, 100.0f, true);
    // Makes sure that Fun at 100 really leads to Laughing. Without it, counters that stay put
    // could not be told from a state never reached.
    ASSERT_EQ(a.GetCriticalState(), Visitors::EmotionCriticalState::Laughing);
    EXPECT_EQ(s.critical_emotions - any, 1);
    EXPECT_EQ(s.critical_funny - funny, 1);

    // The same visitor laughing again counts nothing.
    a.SetValue(Visitors::MoodComponent::Fun, 40.0f, true);
    // Rises from 40 back to 100, which would be a second entry into the laughing state. Both
    // differences stay at 1.
    a.SetValue(Visitors::MoodComponent::Fun, 100.0f, true);
    EXPECT_EQ(s.critical_emotions - any, 1);
    EXPECT_EQ(s.critical_funny - funny, 1);

    // Another visitor is a first of its own.
    b.SetValue(Visitors::MoodComponent::Fun, 100.0f, true);
    // The second visitor adds one to each counter, so the first visitor's record does not cover
    // it.
    EXPECT_EQ(s.critical_emotions - any, 2);
    EXPECT_EQ(s.critical_funny - funny, 2);
}

TEST_F(ManagerInGame, OfflineIncomeShardsPreviewsAndTrophiesAreReportedWithTheirParameters) {
    auto& user = player->AnalyticsUserData();
    const auto trophies = user.total_trophies_gained;
    const size_t from = manager->Queue().size();

    // Handed over by address, like the area, the row and the saved tier further down. All of them
    // are locals of the test, so they stay alive while their events are handled.
    OfflineIncome::OfflineInfo away;
    away.regularIncome = 1234;
    away.clampedSecondsPassed = 3599.9f;  // truncated, not rounded
    VEventManager::RaiseEvent(GameEvents::OfflineIncomeShown{.offlineInfo = &away});
    // The report takes deltaShards as its value, 3, and not the total of 7.
    VEventManager::RaiseEvent(ParkBuildings::UpdateBuildingShardsProgressionEvent{
        .buildingId = "carousel", .deltaShards = 3, .totalShards = 7, .currencyReason = CurrencyReason::Gacha});
    // Built from an empty row with no second argument to speak of; the id written on the next line
    // is what the report reads.
    ParksSystem::ParkExpansionInfo area(ParksSystem::ParkExpansionInfo::Row{}, nullptr);
    area.Id = "main_area_2";
    VEventManager::RaiseEvent(GameEvents::ParkCancelPreviewExpansionEvent{.toParkExpansionInfo = &area});
    VModules::GameConfiguration::ConfigLoader::Trophies row;
    row.id = "trophy_rides";
    Progression::TrophyProgressionInTierData silver;
    silver.tier = Progression::TrophyTier::Silver;
    // The tier is sent as the name of its enum value, so Silver appears as trophy_tier=Silver.
    VEventManager::RaiseEvent(GameEvents::TrophyTierUpdateEvent{.trophy = &row, .tierData = silver});
    Mascot::TrophyProgressionData saved;
    saved.tier = Progression::TrophyTier::GrandMaster;
    VEventManager::RaiseEvent(GameEvents::TrophyPlacedEvent{.trophy = &row, .tierData = &saved});
    // A placement without tier data must not be dropped or read through the null pointer: it is
    // reported with the tier Unknown.
    VEventManager::RaiseEvent(GameEvents::TrophyPlacedEvent{.trophy = &row, .tierData = nullptr});

    EXPECT_EQ(QueuedSince(from), (std::vector<std::string>{
                                     "SCREEN_SCREEN_SHOWN reason=offline_income offline_income=1234 offline_time=3599",
                                     "RIDES_SHARDS_GAINED ride_id=carousel value=3 park_id=main reason=Gacha",
                                     "AREA_EXPANSION_PREVIEW expansion_id=main_area_2 result=close",
                                     "PARK_TROPHY_EARNED trophy_type=trophy_rides trophy_tier=Silver",
                                     "PARK_TROPHY_PLACED trophy_type=trophy_rides trophy_tier=GrandMaster",
                                     "PARK_TROPHY_PLACED trophy_type=trophy_rides trophy_tier=Unknown",
                                 }));
    // One tier update and two placements were raised and the total went up by 1, so placing a
    // trophy does not count as gaining it.
    EXPECT_EQ(user.total_trophies_gained - trophies, 1);
}

TEST_F(ManagerInGame, OnlyTheirOwnTutorialStepsUnlockTheCriticalAndSicknessFlags) {
    auto& user = player->AnalyticsUserData();
    // Both flags are cleared first, so that a true value later in the test comes from the events
    // raised here.
    user.critical_emotions_unlocked = false;
    user.sickness_unlocked = false;
    using Tutorial::TutorialStep;
    // Each of the two events is first raised with the other one's step. Both flags have to stay
    // false, which shows that neither event unlocks anything by merely arriving.
    VEventManager::RaiseEvent(GameEvents::RequestTutorialPopup{.step = TutorialStep::SickEmotion, .emotionsTutorial = true});
    VEventManager::RaiseEvent(GameEvents::OnEmotionTutorialIndex{.step = TutorialStep::SuperExcitedEmotion, .index = 1});
    EXPECT_FALSE(user.critical_emotions_unlocked);
    EXPECT_FALSE(user.sickness_unlocked);
    // The popup request with its own step sets the critical flag and leaves the sickness flag
    // alone. The index event further down does the same for sickness.
    VEventManager::RaiseEvent(GameEvents::RequestTutorialPopup{.step = TutorialStep::SuperExcitedEmotion, .emotionsTutorial = true});
    EXPECT_TRUE(user.critical_emotions_unlocked);
    EXPECT_FALSE(user.sickness_unlocked);
    VEventManager::RaiseEvent(GameEvents::OnEmotionTutorialIndex{.step = TutorialStep::SickEmotion, .index = 0});
    EXPECT_TRUE(user.sickness_unlocked);
}

// The four reports the game itself never raises (a peer's build or a later
// feature may): each goes out under its own name with its fields, and a
// finished chest task clears the waiting mark first.
TEST_F(ManagerInGame, WorldMapGachaTaskAndMissionReportsGoOutWithTheirFields) {
    // Set by hand before anything is raised. The available event leaves it as it is, and the
    // finished event turns it to false.
    player->AnalyticsUserData().gachaTaskAvailable = true;
    const size_t from = manager->Queue().size();
    VEventManager::RaiseEvent(GameEvents::WorldMapUnlockedEvent{});
    VEventManager::RaiseEvent(GameEvents::GachaChestTaskAvailableEvent{.taskId = "open_3", .chestType = "small"});
    EXPECT_TRUE(player->AnalyticsUserData().gachaTaskAvailable);
    VEventManager::RaiseEvent(GameEvents::GachaChestTaskFinishedEvent{.taskId = "open_3", .chestType = "big"});
    EXPECT_FALSE(player->AnalyticsUserData().gachaTaskAvailable);
    // The event's own eventName becomes the name of the queued line. The value of 6,000,000,000
    // does not fit in 32 bits, so the amount has to stay 64 bits wide all the way.
    VEventManager::RaiseEvent(GameEvents::MissionEvent{.eventName = "MISSION_COMPLETED",
                                                       .type = "daily",
                                                       .id = "m7",
                                                       .rewardCurrencyType = "currency_gold",
                                                       .rewardCurrencyValue = 6'000'000'000,
                                                       .parkId = 3});
    EXPECT_EQ(QueuedSince(from), (std::vector<std::string>{
                                     "WORLD_MAP_UNLOCKED",
                                     "GACHA_TASK_AVAILABLE task_type=open_3 chest_type=small",
                                     "GACHA_TASK_COMPLETED task_type=open_3 chest_type=big",
                                     "MISSION_COMPLETED type=daily id=m7 reward_type=currency_gold value=6000000000 park_id=3",
                                 }));
}

TEST_F(ManagerInGame, CinemaTilesReportTheirRewardKindAndAmount) {
    using Rewards::RewardType;
    // Makes a reward from a blank row and fills in its id and type. Amounts are added by the
    // caller, so a reward left as it comes back has none.
    auto reward = [](RewardType type, const std::string& id) {
        auto info = std::make_shared<Rewards::RewardInfo>(VModules::GameConfiguration::ConfigLoader::Rewards{});
        info->Id = id;
        info->rewardType = type;
        return info;
    };
    auto gold = reward(RewardType::Currency, "gold_500");
    gold->Currencies.insert_or_assign(Currency::Gold, 500);
    gold->Currency = Currency::Gold;
    auto gems = reward(RewardType::Currency, "gems_5");
    gems->Currencies.insert_or_assign(Currency::Gems, 5);
    gems->Currency = Currency::Gems;
    // A range of 2 to 5 is reported as 3: the middle is 3.5 and the fraction is dropped.
    auto shards = reward(RewardType::MascotShards, "shards_2_5");
    shards->shardMinAmount = 2;
    shards->shardMaxAmount = 5;
    // The maximum of 0 lies below the minimum of 3. The expected amount is 3, the minimum, and not
    // the 1 that halving the sum would give.
    auto fewShards = reward(RewardType::BuildingShards, "shards_3_0");
    fewShards->shardMinAmount = 3;
    fewShards->shardMaxAmount = 0;
    // The order matters: the expected list below is matched by index. The last entry is null and
    // gives a tile without a reward, which is reported as unknown with an amount of 1.
    const std::vector<std::shared_ptr<Rewards::RewardInfo>> rewards{
        gold, gems, shards, fewShards, reward(RewardType::Currency, "empty"), reward(RewardType::Building, "ride"),
        reward(RewardType::Gacha, "box"), reward(RewardType::Builders, "hut"), nullptr};
    std::vector<Rewards::VisualRewardElement*> tiles;
    for (const auto& info : rewards) {
        auto* tile = Engine::GameObject::Create("CinemaTile")->AddComponent<Rewards::VisualRewardElement>();
        tile->SetReward(info, false, nullptr);
        tiles.push_back(tile);
    }
    const size_t from = manager->Queue().size();
    // Shows tiles 0, 2 and 8, numbered from 1 in the report. The third has no reward, so its id is
    // empty.
    VEventManager::RaiseEvent(GameEvents::CinemaRewardsShown{.listVisualRewardElements = {tiles[0], tiles[2], tiles[8]}});
    // The event's index counts from 0 and the report from 1, so index 1 is sent as
    // reward_number=2.
    VEventManager::RaiseEvent(GameEvents::CinemaRewardPressed{.isFree = true, .index = 1, .visualRewardElement = tiles[2]});
    EXPECT_EQ(QueuedSince(from),
              (std::vector<std::string>{
                  "CINEMA_SCREEN_SHOWN reward_id_1=gold_500 reward_type_1=currency_gold reward_amount_1=500 "
                  "reward_id_2=shards_2_5 reward_type_2=shards reward_amount_2=3 "
                  "reward_id_3= reward_type_3=unknown reward_amount_3=1",
                  "CINEMA_REWARDS_PRESSED type=free reward_id=shards_2_5 reward_number=2 reward_type=shards reward_amount=3",
              }));
    // Holds one pair per tile, in the order of the rewards above. A currency reward with no
    // currency in it is empty_package, and the Builders reward gives an empty type.
    const std::vector<std::pair<std::string, int64_t>> expected{
        {"currency_gold", 500}, {"currency_gems", 5}, {"shards", 3}, {"shards", 3}, {"empty_package", 0},
        {"building", 0},        {"gacha", 0},         {"", 0},       {"unknown", 1}};
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(Analytics::AnalyticsManager::GetRewardType(tiles[i]), expected[i].first) << i;
        EXPECT_EQ(Analytics::AnalyticsManager::GetRewardAmount(tiles[i]), expected[i].second) << i;
    }
    for (auto* tile : tiles) Engine::GameObject::DestroyImmediate(tile->gameObject());
}

TEST_F(ManagerInGame, PremiumRideRatingAndAccountPopupsAreReported) {
    auto* purchases = Project<Shop::PurchaseManagerService>();
    ASSERT_TRUE(purchases && purchases->Initialized());
    const auto product = purchases->GetProduct(Shops::Purchase::RollercoasterOffer);
    ASSERT_TRUE(product.has_value());
    // Uses the same text conversion as the queue reader, so the expected price is formatted like
    // the reported one. Should there be no text, the "?" makes the comparison fail.
    const std::string price = VModules::Analytics::ValueText(product->pricePointDecimal.ToDouble()).value_or("?");
    // Stands for a popup becoming active. With withMetadata false the event gets a null pointer,
    // which is a different case from a map that lacks a key.
    auto shown = [](Popups::Popup type, std::map<std::string, std::any> metadata, bool withMetadata = true) {
        VEventManager::RaiseEvent(Popups::PopupStatusChanged{
            .type = type,
            .active = true,
            .reason = Popups::PopupReason::Screen,
            .metadata = withMetadata ? std::make_shared<Popups::PopupMetadata>(std::move(metadata)) : nullptr});
    };
    // Has to exist before the first popup is shown, since the error checks at the end read what it
    // collected.
    Engine::Log::Capture log;
    // The stage is reported one higher than this counter, so 2 gives screen_stage=3.
    player->Progress().laterRateMeCounter = 2;
    const size_t from = manager->Queue().size();
    shown(Popups::Popup::RollercoasterOffer,
          {{"purchase", Shops::Purchase::RollercoasterOffer}, {"buildingId", std::string("rollercoaster")}});
    // A bundle names two rides, which go out as ride_id_1 and ride_id_2 in place of the single
    // ride_id, with one price for both.
    shown(Popups::Popup::RidesBundleOffer, {{"purchase", Shops::Purchase::RollercoasterOffer},
                                            {"buildingId", std::string("tower")},
                                            {"buildingId2", std::string("volcano")}});
    // Opened without metadata (an offer of the offers service): nothing, and no error.
    shown(Popups::Popup::TowerOffer, {}, false);
    // Metadata without a ride id: the error, nothing tracked.
    shown(Popups::Popup::VolcanoOffer, {{"purchase", Shops::Purchase::RollercoasterOffer}});
    // The first ride is named and the second is not. Nothing is tracked, not even the ride that is
    // known, and the error names the second key.
    shown(Popups::Popup::RidesBundleOffer,
          {{"purchase", Shops::Purchase::RollercoasterOffer}, {"buildingId", std::string("tower")}});
    shown(Popups::Popup::Rateme, {}, false);
    VEventManager::RaiseEvent(GameEvents::ThirdPartyAccountLinked{.source = "wechat"});
    VEventManager::RaiseEvent(GameEvents::ThirdPartyAccountUnlinked{.source = "wechat"});
    // Read just before the invite is sent, so the check after it sees the step of one.
    const int32_t invites = player->AnalyticsUserData().total_invites_sent;
    VEventManager::RaiseEvent(GameEvents::FriendReferralInviteSentEvent{.media = "moments"});
    EXPECT_EQ(player->AnalyticsUserData().total_invites_sent, invites + 1);
    EXPECT_EQ(QueuedSince(from), (std::vector<std::string>{
                                     "PREMIUM_RIDE_SHOWN ride_id=rollercoaster price=" + price + " park_id=main",
                                     "PREMIUM_RIDE_SHOWN ride_id_1=tower ride_id_2=volcano price=" + price + " park_id=main",
                                     "POPUP_SCREEN_SHOWN name=rateme screen_stage=3",
                                     "CLOUDSAVE_ACCOUNT_LINKED source=wechat",
                                     "CLOUDSAVE_ACCOUNT_UNLINKED source=wechat",
                                     "FRIEND_INVITE_SENT media=moments",
                                 }));
    // The first two checks tie each error to its popup and to the key it lacked. The third
    // confirms that a popup shown with no metadata at all raised no error.
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Missing 'buildingId' metadata for popup of type: 'VolcanoOffer'"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Missing 'buildingId2' metadata for popup of type: 'RidesBundleOffer'"));
    EXPECT_FALSE(log.Contains(Engine::Log::Level::Error, "TowerOffer"));
}
