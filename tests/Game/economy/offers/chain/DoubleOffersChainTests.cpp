// The special parks' event boosters in the running game: in the spooky park
// the menu's event-offer button opens the two-slot popup, the golden booster
// is bought through the publisher's payment and its rewards are delivered
// once, inside one reward sequence; the main park, which sells none, does not
// show the button.
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/PictureCatalogue.h"
#include "Engine/Window/Window.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/screens/buildmenu/BuildingButton.h"
#include "Game/screens/buildmenu/MenuTabs.h"
#include "Engine/Core/Log.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/offers/DoubleOffers.h"
#include "Game/economy/popups/CurrencyPopups.h"
#include "Game/economy/popups/DoubleOfferPopup.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Game/park_features/seasonal/ParkPortal.h"
#include "Game/park_features/seasonal/SeasonalParkPopups.h"
#include "Game/parks/IParksLoader.h"
#include "Game/parks/ParksServices.h"
#include "Game/persistence/ParkData.h"
#include "Game/screens/mainmenu/MenuButtons.h"
#include "Game/screens/tournaments/LeaderboardPopup.h"
#include "Game/tutorial/director/TutorialController.h"
#include "VModules/Buttons/VButtonUI.h"
#include "tests/support/EventRecorder.h"

namespace {

using namespace Bustlefield;
using VEventManager::EventManager;

constexpr long long kT0 = 1773144000000LL;  // 2026-03-10 12:00 UTC
constexpr long long kMinuteMs = 60 * 1000LL;
constexpr long long kDayMs = 86400 * 1000LL;

// Returns the first component of the type on an object that is active together with all its
// parents, or null. An object that is itself on but sits under a hidden page is passed over, so a
// result means the thing is really showing.
template <class T>
T* FindActive() {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy())
            if (auto* c = go->GetComponent<T>()) return c;
    return nullptr;
}

class DoubleOffersChain : public TestSupport::InProcessGame {
protected:
    DoubleOffersChain() : InProcessGame("doubleoffers") {}

    static ParksSystem::IParksLoader* Loader() { return BaseParks()->Resolve<ParksSystem::IParksLoader>(); }
    int64_t Balance(Currencies::Currency c) { return Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(c); }
    // Waits until the park can be played, and returns false when the wait runs out. The services
    // are looked up afresh on every poll and tested for null, because they may be absent while
    // parks are switched. The scene and park id alone are not enough: the loader must have
    // finished its switch and the park's portal must be active.
    bool InLevel(const char* scene, const char* park) {
        return RunUntil([&] {
            auto* parks = Project<ParksSystem::IParksManager>();
            auto* loader = BaseParks() ? BaseParks()->TryResolve<ParksSystem::ParksLoader>() : nullptr;
            return SceneLoaded(scene) && parks && parks->CurrentParkId().value_or("") == park && loader && !loader->SwitchRunning() &&
                   FindActive<ParkFeatures::ParkPortalDraggable>();
        });
    }
    // The main menu page opened from the HUD's menu button.
    Menu::HackEventOffersButton* MenuButton() {
        // Null means the button did not appear within the wait. One test needs a button from this
        // and another needs null, so both ask in exactly the same way.
        EventManager::Instance().Raise(
            GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Main, .switchingMenu = false});
        Menu::HackEventOffersButton* found = nullptr;
        RunUntil([&] { return (found = FindActive<Menu::HackEventOffersButton>()) != nullptr; }, 120);
        return found;
    }
    // Into the spooky park once it has opened (its area reached in the main park, two days on).
    void EnterTheSpookyPark() {
        // Returns void because a failing ASSERT leaves the function with a bare return.
        Launch(true, kT0);
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }, 6000));
        auto* player = Project<Progress::IPlayerService>();
        // The area is written into the park data before the event announces it, so whoever handles
        // the expansion finds it already unlocked.
        player->Progress().currentParkData->UnlockArea("main_area_3");
        EventManager::Instance().Raise(GameEvents::ParkExpanded{
            .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
        // Two days after the start plus two minutes to spare, which is 12:02 UTC on 12 March, so
        // the park is clearly past its opening time and not exactly on it.
        MoveGameClockTo(kT0 + 2 * kDayMs + 2 * kMinuteMs);
        Loader()->LoadPark("spooky");
        ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
        // The goals popup greets a first visit. It is closed when it shows, so that it does not
        // stand in the way of the menu or the popups the tests open next.
        if (auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>()) goals->m_closeButton->OnTap().Invoke();
        // A condition that never holds uses up the whole wait. The tests do this wherever the game
        // needs time to settle and there is no single state to wait for.
        RunUntil([] { return false; }, 60);
    }
};

TEST_F(DoubleOffersChain, TheSpookyParksGoldenBoosterIsBoughtFromTheMenusPopupAndDeliveredOnce) {
    EnterTheSpookyPark();
    auto* button = MenuButton();
    ASSERT_NE(button, nullptr) << "the spooky park sells both event boosters: the menu shows their button";
    button->m_tapButton->OnTap().Invoke();
    auto* popup = Shown<Shops::DoubleOfferPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Type(), Popups::Popup::HackEventOffer);
    // The order of the ids is the order of the slots, which is why the golden booster is taken
    // from index 1 below.
    ASSERT_EQ(popup->m_offersIds, (std::vector<std::string>{"hack_spooky_silver", "hack_spooky_golden"}));
    auto* golden = popup->m_passesOnPopup.at(1);
    EXPECT_EQ(golden->m_offerTitle->text(), "黄金助推") << "the game speaks Chinese";
    EXPECT_EQ(golden->m_purchaseButton->Purchase(), Shops::Purchase::GoldenEventBooster_Spooky);
    // Three rewards: token booster, revenue booster, 50 gems; the fourth row stays hidden.
    EXPECT_EQ(golden->m_rewardItems.at(2)->m_rewardText->text(), "50 钻石");
    EXPECT_TRUE(golden->m_rewardItems.at(2)->gameObject()->activeSelf());
    EXPECT_FALSE(golden->m_rewardItems.at(3)->gameObject()->activeSelf());
    // Each row shows the picture its reward entry names.
    const std::vector<std::string> icons{"icon_token_booster", "icon_revenue_booster", "icon_gems"};
    for (size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(golden->m_rewardItems.at(i)->m_rewardImage->sprite, icons[i]) << i;
    // The picture is taken only when the variable is set, after 30 more frames so that the popup
    // has time to be drawn. It does not affect the checks.
    if (const char* shot = std::getenv("BF_DOUBLE_OFFER_SHOT")) {
        Engine::World::Instance().RunFrames(30);
        Engine::Window::Main()->SaveScreenshot(shot);
    }

    // Created just before the click, so they hold only what the purchase causes and the exact
    // counts below are meaningful.
    TestSupport::EventRecorder<GameEvents::OfferPressedEvent> pressed;
    TestSupport::EventRecorder<Rewards::RewardOpenSequenceStartProcessEvent> sequences;
    TestSupport::EventRecorder<GameEvents::ItemPurchaseStarted> started;
    const int64_t gems = Balance(Currencies::Currency::Gems);
    // Held before the purchase: the popup may be gone by the time the payment answers.
    Engine::Ref<Engine::GameObject> object(popup->gameObject());
    ClickUI(golden->m_purchaseButton->gameObject());
    // The payment answers some time after the click, so the gem balance is the signal that
    // delivery has happened. The other rewards are not waited for separately.
    ASSERT_TRUE(RunUntil([&] { return Balance(Currencies::Currency::Gems) > gems; }, 3000)) << "the payment's answer delivers the booster";
    EXPECT_EQ(Balance(Currencies::Currency::Gems), gems + 50);
    // The popup's button orders it as an offer, so the analytics keep the offer it came from.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started.events[0].purchaseId, Shops::Purchase::GoldenEventBooster_Spooky);
    EXPECT_TRUE(started.events[0].isOffer);
    // Three rewards, one sequence: opening one per reward would make this 3.
    ASSERT_EQ(sequences.size(), 1u);
    EXPECT_EQ(sequences.events[0].currencyReason, Currencies::CurrencyReason::HackEvent);
    // Buying one slot also reports the other: golden first with "purchase", then silver with
    // "close", since the popup closes without it being chosen.
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed.events[0].offerId, "hack_spooky_golden");
    EXPECT_EQ(pressed.events[0].result, "purchase");
    EXPECT_TRUE(pressed.events[0].doubleOffer);
    EXPECT_EQ(pressed.events[1].offerId, "hack_spooky_silver");
    EXPECT_EQ(pressed.events[1].result, "close");
    // The popup may be destroyed or merely switched off. The reference turns empty in the first
    // case, so both count as closed.
    EXPECT_TRUE(RunUntil([&] { return !object || !object->activeSelf(); })) << "a purchase closes the popup";
    // Keeps the game running after the popup has gone, so that a late second delivery would show
    // in the balance as gems + 100.
    RunUntil([] { return false; }, 120);
    EXPECT_EQ(Balance(Currencies::Currency::Gems), gems + 50) << "delivered once";
}

// The lack-of-gems popup offers the packs the current park sells: the spooky park's content lists none.
TEST_F(DoubleOffersChain, TheLackOfGemsPopupOffersOnlyThePacksTheCurrentParkSells) {
    EnterTheSpookyPark();
    // The request carries the price that could not be paid, which the popup uses to pick the packs
    // large enough to cover it.
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::LackHardCurrency,
        .force = true,
        .reason = Popups::PopupReason::Screen,
        .metadata = Popups::MakeMetadata({{"name", std::string("buy_revenue_booster")}, {"elementPrice", int64_t{100}}})});
    auto* lack = Shown<Currencies::LackHardCurrencyPopup>();
    ASSERT_NE(lack, nullptr);
    // Both the chosen packs and the tiles built for them are checked, so that a tile left standing
    // without a pack would also be noticed.
    EXPECT_TRUE(lack->ShownPacks().empty()) << "the spooky park sells no gem pack";
    EXPECT_TRUE(lack->PackTiles().empty());
    // Closed before leaving, so that the popup found after the switch of parks is the one from the
    // second request.
    lack->OnClose();
    RunUntil([] { return false; }, 10);

    // Back in the main park the three packs of its shop are there again: the two that cover 100.
    Loader()->LoadPark("main");
    // Scene and park id are both required, because the old popup check would otherwise run while
    // the spooky park is still current.
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) &&
                                      Project<ParksSystem::IParksManager>()->CurrentParkId().value_or("") == "main"; }, 6000));
    RunUntil([] { return false; }, 60);
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::LackHardCurrency,
        .force = true,
        .reason = Popups::PopupReason::Screen,
        .metadata = Popups::MakeMetadata({{"name", std::string("buy_builders")}, {"elementPrice", int64_t{100}}})});
    lack = Shown<Currencies::LackHardCurrencyPopup>();
    ASSERT_NE(lack, nullptr);
    EXPECT_EQ(lack->ShownPacks(), (std::vector<int64_t>{500, 1200}));
}

TEST_F(DoubleOffersChain, TheMainParkSellsNoEventBoosterAndShowsNoButtonForThem) {
    // Started before the launch, so that a complaint logged while the game boots is caught as well
    // as one from opening the menu.
    Engine::Log::Capture log;
    Launch(true, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }, 6000));
    MarkOffersShown();
    RunUntil([] { return false; }, 120);
    EXPECT_EQ(MenuButton(), nullptr);
    EXPECT_FALSE(log.Contains("Can't find an offer for the slotId")) << "no popup asked for slots the park lacks";
}

// The park's own popups wait for the end of the visit's offer wave; on an
// ordinary start (not a switch of parks) that end is what lets them show.
TEST_F(DoubleOffersChain, AnOrdinaryStartInTheSpookyParkShowsItsGoalsOnceTheOffersWaveHasEnded) {
    EnterTheSpookyPark();
    MarkOffersShown();
    auto* player = Project<Progress::IPlayerService>();
    // The earlier visit may have marked the greeting as seen. Clearing the flag lets the goals
    // show again after the restart.
    player->Progress().currentParkData->welcomePopupShown = false;
    // A player who reached the special park has played the opening tutorial.
    auto& done = player->Progress().completedTutorials;
    // The list is optional in the save and may not exist yet. Only missing steps are added, so a
    // step the player has already completed is not listed twice.
    if (!done) done.emplace();
    for (auto step : Tutorial::TutorialController::TutorialSteps())
        if (!Progress::ListContains(done, step)) done->push_back(step);
    // Saved before the game stops, because the second launch has only the save to learn these
    // changes from.
    player->Save("test", false);
    Stop();

    // Both recorders write their labels into this one list, which gives the order between two
    // kinds of event that their separate lists cannot show. It is declared first so that it
    // outlives them.
    std::vector<std::string> trace;
    TestSupport::EventRecorder<GameEvents::OffersAvailableInSessionProcessedEvent> waveEnds(&trace, "wave end");
    TestSupport::EventRecorder<Popups::OpenPopupRequest> requests(&trace, "popup request");
    // Three minutes later than the clock of the first visit, so game time moves forward across the
    // restart.
    Launch(true, kT0 + 2 * kDayMs + 5 * kMinuteMs);
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    // The park's tournament shows its leaderboard first; the player closes it.
    if (auto* board = Shown<Tournaments::LeaderboardPopup>()) {
        // The reference tells whether the popup still exists after the tap, when the plain pointer
        // may no longer be used.
        Engine::Ref<Tournaments::LeaderboardPopup> open(board);
        board->m_closeButton->OnTap().Invoke();
        ASSERT_TRUE(RunUntil([&] { return !open || !open->gameObject()->activeSelf(); }, 600));
    }
    auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>();
    ASSERT_GE(waveEnds.size(), 1u) << "the visit's offer wave ends";
    ASSERT_NE(goals, nullptr) << "the special park's goals greet the returning player";
    // The size of the trace stands for "not found", since no entry has that index. The assertion
    // after the loop rejects it.
    size_t goalsRequest = trace.size();
    for (size_t i = 0; i < requests.size(); ++i)
        if (requests.events[i].popup == Popups::Popup::SpecialParkGoals) {
            // The i-th request's place in the trace.
            size_t seen = 0;
            // Counts the popup labels up to the i-th one. With the trace "popup request", "wave
            // end", "popup request" and the goals as request 1, index 0 raises seen to 1, index 1
            // is not counted, and index 2 matches, so goalsRequest becomes 2.
            for (size_t t = 0; t < trace.size(); ++t)
                if (trace[t] == "popup request" && seen++ == i) goalsRequest = t;
            break;
        }
    ASSERT_LT(goalsRequest, trace.size());
    const auto firstWaveEnd = std::find(trace.begin(), trace.end(), "wave end");
    // Only the goals have to wait. Other requests, such as the leaderboard's, may stand before the
    // wave's end in the trace.
    EXPECT_LT(firstWaveEnd - trace.begin(), static_cast<long>(goalsRequest)) << "the goals are asked for after the wave's end";
}

TEST(DoubleOfferParser, ReadsEntriesAndRefusesMalformedOnes) {
    using Shops::DoubleOfferParser;
    // An entry is split at its colons into reward, value, text key and icon. Four parts are
    // required, and a fifth, as in the second entry, is dropped without an error.
    const auto custom = DoubleOfferParser::ParseCustomRewards({"daily_gems_delivery:20:DAILY_GEMS_DELIVERY:icon_gems",
                                                               "3:0.75:FASTER_BUILD_TIME:icon_speed:ignored"});
    ASSERT_EQ(custom.size(), 2u);
    EXPECT_EQ(custom[0].customRewardId, Shops::CustomRewards::daily_gems_delivery);
    EXPECT_EQ(custom[0].value, "20");
    EXPECT_EQ(custom[0].localisationKey, "DAILY_GEMS_DELIVERY");
    EXPECT_EQ(custom[0].rewardIconId, "icon_gems");
    EXPECT_EQ(custom[1].customRewardId, Shops::CustomRewards::faster_build_time) << "a number names the value";
    // The stored value stays a factor and only the text form is scaled: 0.75 becomes "75".
    EXPECT_EQ(custom[1].TextArgument(), "75") << "a speed factor shows as a percentage";
    // The two colons at the end make two empty parts, so the entry still has its four and is
    // accepted. Dropping empty parts would leave two and refuse it.
    const auto normal = DoubleOfferParser::ParseNormalRewards({"Currency:reward_gems_small::"});
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_EQ(normal[0].rewardType, Rewards::RewardType::Currency);
    EXPECT_EQ(normal[0].rewardId, "reward_gems_small");
    EXPECT_TRUE(normal[0].localisationKey.empty()) << "empty parts are kept";

    // One entry has only three parts, one differs from a valid name just by its capital letter,
    // and one gives a number outside the known rewards. Each goes in alone, so every one of them
    // has to throw by itself.
    for (const char* bad : {"daily_gems_delivery:20:KEY", "Daily_gems_delivery:20:KEY:icon", "park_gate:Silver:KEY:icon", "9:1:KEY:icon"})
        EXPECT_THROW(DoubleOfferParser::ParseCustomRewards({bad}), std::invalid_argument) << bad;
    EXPECT_THROW(DoubleOfferParser::ParseNormalRewards({"Coins:reward_gold_small:KEY:icon"}), std::invalid_argument);
}

}  // namespace

// The spooky park's build menu shows the park's own rides, each with its picture.
//
// BF_SPOOKY_BUILD_MENU_SHOT=<png> keeps a picture of it.
TEST_F(DoubleOffersChain, TheSpookyParksBuildMenuShowsItsOwnRidesWithTheirPictures) {
    EnterTheSpookyPark();
    EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Buildings, .switchingMenu = false});
    Menu::Tabs::MenuTabsBuildingController* controller = nullptr;
    // The controller is searched for on every poll because it may not exist until the menu opens.
    // Waiting for its active element as well makes sure the page has changed to the buildings
    // before any card is read.
    ASSERT_TRUE(RunUntil([&] {
        auto* go = Engine::GameObject::Find("MenuTabsBuildingController");
        controller = go ? go->GetComponent<Menu::Tabs::MenuTabsBuildingController>() : nullptr;
        return controller && controller->ActiveMenuElement() == Menu::MenuElement::Buildings;
    }, 300));
    Engine::World::Instance().RunFrames(30);
    int shown = 0;
    for (auto* card : controller->_buildingButtons) {
        // Cards that are switched off are not part of the page the player sees, so their pictures
        // are not judged.
        if (!card->gameObject()->activeSelf()) continue;
        ++shown;
        EXPECT_NE(Engine::PictureCatalogue::SourceOf(card->BuildingInfo()->icon()), Engine::PictureCatalogue::Source::PlainShape)
            << card->BuildingInfo()->id();
    }
    // Without this the test would pass on an empty menu, where the loop has nothing to check.
    EXPECT_GT(shown, 0);
    if (const char* shot = std::getenv("BF_SPOOKY_BUILD_MENU_SHOT")) Engine::Window::Main()->SaveScreenshot(shot);
}
