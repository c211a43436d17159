// The spooky park in the running game, on the server's clock: the start-up
// chain run in-process (first scene, Init, Login, BaseParks, the main park's
// level) with the built-in sheets; the server time moved as the emulated
// platform's web-services settings move it (a new answer of the time
// service, fetched on a resume) through the park's announcement, opening and end.
#include <gtest/gtest.h>

#include <map>

#include "Game/services/localization/LocalizationManager.h"

#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/types/shop/ShopCategory.h"
#include "Game/ui/PopupControllers.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/screens/report/ReportAndTrophiesPopup.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "VEventManager/Subscriptions.h"

#include "tests/Game/boot/startup/chain/InProcessGame.h"
#include "tests/support/SaveCapture.h"

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/actions/ActionContext.h"
#include "Game/actions/ExpandArea.h"
#include "Game/actions/PlaceAttraction.h"
#include "Game/core/faces/IParkGoalsService.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include "VModules/Analytics/AnalyticsModule.h"
#include "VModules/Analytics/CollectorDelivery.h"
#include "Game/park_features/seasonal/ParkPortal.h"
#include "Game/park_features/seasonal/SeasonalParkPopups.h"
#include "Game/park_features/seasonal/ParksTokenItem.h"
#include "Game/park_features/seasonal/SeasonalParksHUD.h"
#include "Game/parks/IParksLoader.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParksServices.h"
#include "Game/parks/ParksViewFactory.h"
#include "Game/persistence/ParkData.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/economy/offline/OfflineIncomePopup.h"
#include "Game/types/TutorialStep.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

constexpr long long kT0 = 1773144000000LL;  // 2026-03-10 12:00 UTC
constexpr long long kMinuteMs = 60 * 1000LL;
constexpr long long kDayMs = 86400 * 1000LL;
constexpr double kDaySeconds = 86400.0;

template <class T>
T* Find() {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy())
            if (auto* c = go->GetComponent<T>()) return c;
    return nullptr;
}

class SpecialParkPlay : public TestSupport::InProcessGame {
protected:
    SpecialParkPlay() : InProcessGame("special") {}

    // The main park unlocks the first special park's area: the spooky park is announced.
    void ReachTheSpookyPark() {
        auto* player = Project<Progress::IPlayerService>();
        player->Progress().currentParkData->UnlockArea("main_area_3");
        EventManager::Instance().Raise(GameEvents::ParkExpanded{
            .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
    }
    Progress::ParkData* Spooky() {
        auto& parks = Project<Progress::IPlayerService>()->Progress().parksData;
        auto* entry = parks ? parks->TryGet("spooky") : nullptr;
        return entry ? entry->get() : nullptr;
    }
    static void Tap(VModules::Buttons::VButtonUI* button) { button->OnTap().Invoke(); }
    // The popup has finished hiding (a popup made for its request is destroyed then).
    bool Gone(Popups::BasePopup* popup) {
        Engine::Ref<Engine::GameObject> object(popup->gameObject());
        return RunUntil([&] { return !object || !object->activeSelf(); });
    }
    static ParksSystem::IParksLoader* Loader() { return BaseParks()->Resolve<ParksSystem::IParksLoader>(); }
    bool InLevel(const char* scene, const char* park) {
        return RunUntil([&] {
            auto* parks = Project<ParksSystem::IParksManager>();
            auto* loader = BaseParks() ? BaseParks()->TryResolve<ParksSystem::ParksLoader>() : nullptr;
            return SceneLoaded(scene) && parks && parks->CurrentParkId().value_or("") == park && loader && !loader->SwitchRunning() &&
                   Find<ParkFeatures::ParkPortalDraggable>();
        });
    }
    // The process ends without its quit: nothing is saved on the way out.
    void Kill() {
        m_running = false;
        auto& world = Engine::World::Instance();
        world.Reset();
        Engine::Net::StopDesktopWebServices();
        m_services = nullptr;
        Engine::Publisher::EmulatedPublisher::Uninstall();
        TestSupport::ResetStartupChainProcessState();
    }
};

TEST_F(SpecialParkPlay, AnnouncedOpenedPlayedAndEndedTheSpookyParkPaysItsGoalsOnceAndLeadsBackToAPlayingMainPark) {
    Engine::Log::Capture log;
    Launch(false, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Find<ParkFeatures::ParkPortalDraggable>(); }));
    auto* parks = Project<ParksSystem::IParksManager>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(parks, nullptr);
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(Find<ParkFeatures::ParksHUDController>()->CurrentButton(), nullptr);  // nothing on offer yet

    // Announcement: the HUD's button says SOON and counts down the two days to the opening; so does the portal.
    ReachTheSpookyPark();
    RunUntil([] { return false; }, 5);
    auto* hud = Find<ParkFeatures::ParksHUDController>();
    ASSERT_NE(hud->CurrentButton(), nullptr);
    EXPECT_EQ(hud->CurrentButton()->ParkId(), "spooky");
    EXPECT_EQ(hud->ButtonTextId(), "SPECIAL_PARKS_SOON");
    EXPECT_EQ(hud->CurrentButton()->m_headerText->text(), "即将开放");
    // The settings' language button switches the language: the header follows at once, and back.
    auto* localization = Project<LocalizationMgr::ILocalizationManager>();
    ASSERT_NE(localization, nullptr);
    localization->CycleLanguage();
    EXPECT_EQ(hud->CurrentButton()->m_headerText->text(), "Soon");
    localization->CycleLanguage();
    EXPECT_EQ(hud->CurrentButton()->m_headerText->text(), "即将开放");
    EXPECT_TRUE(hud->CurrentButton()->m_headerObject->activeInHierarchy());
    EXPECT_NEAR(hud->CurrentButton()->m_timerElement->RemainingSeconds(), 2 * kDaySeconds, 120);
    EXPECT_FALSE(hud->CurrentButton()->m_timerElement->m_text->text().empty());
    auto* portal = Find<ParkFeatures::ParkPortalDraggable>();
    ASSERT_NE(portal, nullptr);
    EXPECT_TRUE(portal->Visible());
    EXPECT_EQ(portal->HeaderKey(), "SPECIAL_PARKS_SOON");
    EXPECT_EQ(portal->VisualsPark(), "spooky");
    EXPECT_FALSE(portal->OpenVisualsShown());

    // Opening: OPEN, counting down the week; the level offers the welcome by itself.
    const long long opened = kT0 + 2 * kDayMs + 2 * kMinuteMs;
    MoveGameClockTo(opened);
    ASSERT_TRUE(RunUntil([&] { return hud->CurrentButton() && hud->ButtonTextId() == "SPECIAL_PARKS_OPEN"; }));
    localization->CycleLanguage();
    EXPECT_EQ(hud->CurrentButton()->m_headerText->text(), "Open") << "the new header follows the language too";
    localization->CycleLanguage();
    EXPECT_EQ(hud->CurrentButton()->m_headerText->text(), "开放中");
    EXPECT_NEAR(hud->CurrentButton()->m_timerElement->RemainingSeconds(), 7 * kDaySeconds - 120, 120);
    EXPECT_TRUE(portal->OpenVisualsShown());
    EXPECT_EQ(portal->HeaderKey(), "SPECIAL_PARKS_OPEN");
    auto* welcome = Shown<ParkFeatures::SpecialParkWelcomePopup>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->ShowsOpen());
    EXPECT_TRUE(welcome->m_okButton->gameObject()->activeSelf());
    Tap(welcome->m_closeButton);
    ASSERT_TRUE(Gone(welcome));

    // The portal leads in: its welcome, then the spooky level.
    RunUntil([] { return false; }, 30);
    portal->OnTap();
    welcome = Shown<ParkFeatures::SpecialParkWelcomePopup>();
    ASSERT_NE(welcome, nullptr);
    Tap(welcome->m_okButton);
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    EXPECT_FALSE(SceneLoaded(k::Scenes::MAIN_PARK_LEVEL));
    EXPECT_EQ(Find<ParkFeatures::ParksHUDController>()->CurrentButton()->ParkId(), "main");  // the way back

    // The first visit opens the goals: every token rule with what it has won, the total, the goals' rewards.
    auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>();
    ASSERT_NE(goals, nullptr);
    EXPECT_EQ(goals->TokenRowTexts(), (std::vector<std::string>{"建造游乐设施：已获得0  +25", "观看广告：已获得0  +2", "扩建区域：已获得0  +40",
                                                             "收集点赞：已获得0  +3"}));
    EXPECT_EQ(goals->ClaimedIcons(), (std::vector<bool>{false, false, false}));
    Tap(goals->m_closeButton);
    ASSERT_TRUE(Gone(goals));
    EXPECT_TRUE(Spooky()->welcomePopupShown);

    // Outside the main park the report page is not available: its tab says so and stays on the achievements.
    {
        Qn::GlobalDate::checkNetData.achievementOpen = true;
        std::vector<std::string> messages;
        VEventManager::Subscriptions heard;
        heard.Listen<GameEvents::ShowFloatingMessage>(&messages, "report", [&](GameEvents::ShowFloatingMessage& e) {
            messages.push_back(e.key);
        });
        EventManager::Instance().Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::ReportAndTrophiesPopup, .force = true, .reason = Popups::PopupReason::Screen});
        auto* progress = Shown<ParkReport::ReportAndTrophiesPopup>();
        ASSERT_NE(progress, nullptr);
        EXPECT_FALSE(progress->ParkReportSelected());
        Tap(progress->m_reportTabButton);
        EXPECT_EQ(messages, std::vector<std::string>{"STR_PARK_REPORT_NOT_AVAILABLE"});
        EXPECT_FALSE(progress->ParkReportSelected());
        progress->HidePopup();
        ASSERT_TRUE(Gone(progress));
        Qn::GlobalDate::checkNetData.achievementOpen = false;
    }

    // Play: a ride built and an area bought through the player's actions, and three watched ads, win
    // their tokens; the HUD's bar counts them. The developers' tools add the rest of the first goal.
    auto* tokens = BaseParks()->Resolve<ParkFeatures::IParkTokensService>();
    auto* goalService = BaseParks()->Resolve<ParkFeatures::IParkGoalsService>();
    ASSERT_NE(goalService, nullptr);
    auto* bar = Find<ParkFeatures::SpecialParksHUD>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->TokensAvailable());
    ledger->ChangeCurrencyValue(Currencies::Currency::Special, 20000, Currencies::CurrencyReason::Cheat);
    {
        const auto ctx = Actions::ActionContext::From(*BaseParks());
        ASSERT_TRUE(Actions::PlaceAttraction(ctx, "spooky_ghost_train", 1).Execute().Done());
        EXPECT_EQ(Spooky()->tokens, 25);
        ASSERT_TRUE(Actions::ExpandArea(ctx, "spooky_area_2").Execute().Done());
        EXPECT_EQ(Spooky()->tokens, 65);
    }
    for (int i = 0; i < 3; ++i) EventManager::Instance().Raise(GameEvents::AdSeenEvent{.level = i});
    EXPECT_EQ(Spooky()->tokens, 71);
    EXPECT_EQ(Spooky()->tokensWonByParkAction->at("pa_spooky_attraction_bought"), 25);
    EXPECT_EQ(Spooky()->tokensWonByParkAction->at("pa_spooky_ad_seen"), 6);
    EXPECT_EQ(Spooky()->tokensWonByParkAction->at("pa_spooky_park_expansion"), 40);
    EXPECT_TRUE(!Spooky()->listGoalsToClaim || Spooky()->listGoalsToClaim->empty());
    EXPECT_EQ(goalService->PendingGoalsCurrentPark().size(), 3u);
    EXPECT_EQ(bar->m_tokenItem->m_tokensText->text(), "71");
    tokens->AddTokens("debug", 95, "");
    EXPECT_EQ(Spooky()->tokens, 166);
    EXPECT_EQ(bar->m_tokenItem->m_tokensText->text(), "166");
    ASSERT_TRUE(Spooky()->listGoalsToClaim.has_value());
    EXPECT_EQ(Spooky()->listGoalsToClaim->size(), 1u);
    EXPECT_EQ(goalService->PendingGoalsCurrentPark().size(), 2u);
    // The HUD's goals button shows the same park's progress: the ads' tokens and the first goal reached.
    Tap(bar->m_openGoalsPopupButton);
    goals = Shown<ParkFeatures::SpecialParkGoalsPopup>();
    ASSERT_NE(goals, nullptr);
    EXPECT_EQ(goals->TokenRowTexts(), (std::vector<std::string>{"建造游乐设施：已获得25  +25", "观看广告：已获得6  +2", "扩建区域：已获得40  +40",
                                                             "收集点赞：已获得0  +3"}));
    EXPECT_EQ(goals->ClaimedIcons(), (std::vector<bool>{true, false, false}));
    Tap(goals->m_closeButton);
    ASSERT_TRUE(Gone(goals));
    // The bar's claim button waits for the reached goal; it is left for the results.
    EXPECT_TRUE(RunUntil([&] { return bar->m_claimRewardsButton->gameObject()->activeSelf(); }));

    // The end: the park stops for its results, which name the reached goal's reward.
    VEventManager::Subscriptions heard;
    std::vector<int32_t> finished;
    heard.Listen<GameEvents::SpecialParkFinished>(
        this, "finished", [&finished](GameEvents::SpecialParkFinished& e) { finished.push_back(e.numberRewardsGained); });
    const int64_t gems = ledger->GetCurrency(Currencies::Currency::Gems);
    MoveGameClockTo(opened + 7 * kDayMs + kMinuteMs);
    auto* results = Shown<ParkFeatures::SpecialParkResultsPopup>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->HasRewards());
    EXPECT_EQ(results->RewardIcons(), 1u);
    EXPECT_TRUE(log.Contains("OnParkStoppedEvent: e.popupToWaitClosing=SpecialParkResults"));
    Tap(results->m_okButton);
    Tap(results->m_okButton);  // a second tap pays nothing more

    // Back in the main park: paid once, the park cleared, the finish told once.
    ASSERT_TRUE(InLevel(k::Scenes::MAIN_PARK_LEVEL, "main"));
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems + 10);  // reward_spooky_goal_1: 10 gems
    EXPECT_EQ(finished, (std::vector<int32_t>{1}));
    EXPECT_EQ(Spooky(), nullptr);
    EXPECT_EQ(parks->SpecialParkAvailable(), "");
    auto& done = *Project<Progress::IPlayerService>()->Progress().parksFinished;
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]->parkId, "spooky");
    EXPECT_FALSE(log.Contains("not handled"));

    // The main park plays on: its income counts again and its entrance lets visitors in.
    const int64_t gold = ledger->GetCurrency(Currencies::Currency::Gold);
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 10, Currencies::CurrencyReason::EntranceIncome);
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), gold + 10);
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(OpenTheEntrance(layout));
    auto* visitors = layout->transform()->Find("Visitors");
    ASSERT_NE(visitors, nullptr);
    const auto before = Clock::ServerTimerManager::PublishedDateTime();
    EXPECT_TRUE(RunUntil([&] {
        for (auto* child : visitors->children())
            if (child->gameObject()->activeSelf()) return true;
        return false;
    }));
    EXPECT_GT(Clock::ServerTimerManager::PublishedDateTime(), before);
}

// The special park's start names the way the player came in: the welcome the
// level offers by itself, the portal, or neither (a plain load). A way in the
// player started and gave up on is not the way of a later entry.
TEST_F(SpecialParkPlay, ASpecialParksStartNamesTheWayInThePlayerTookAndNoEarlierOne) {
    Launch(false, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Find<ParkFeatures::ParkPortalDraggable>(); }));
    // The starts as delivered to the collector, read from the sent-events file once nothing waits.
    auto starts = [&] {
        EXPECT_TRUE(RunUntil([] { return VModules::Analytics::AnalyticsModule::QueuedCount() == 0; }, 20000));
        std::vector<std::string> out;
        std::ifstream sent(m_dir / VModules::Analytics::CollectorDelivery::kSentFileName);
        for (std::string line; std::getline(sent, line);) {
            const auto event = nlohmann::json::parse(line, nullptr, false);
            if (event.is_object() && event.value("name", "") == "EVENT_PARK_STARTED")
                out.push_back(event["event"].value("event_source", "?"));
        }
        return out;
    };
    auto inSpooky = [&] {
        if (!InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky")) return false;
        if (auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>()) Tap(goals->m_closeButton);
        return true;
    };
    auto backToMain = [&] {
        Loader()->LoadPark("main");
        return InLevel(k::Scenes::MAIN_PARK_LEVEL, "main");
    };
    ReachTheSpookyPark();
    MoveGameClockTo(kT0 + 2 * kDayMs + 2 * kMinuteMs);

    // The welcome the level offers by itself leads in.
    auto* welcome = Shown<ParkFeatures::SpecialParkWelcomePopup>();
    ASSERT_NE(welcome, nullptr);
    Tap(welcome->m_okButton);
    ASSERT_TRUE(inSpooky());
    // The HUD's button back to the main park, given up on: the main park is left by a plain load.
    auto* hud = Find<ParkFeatures::ParksHUDController>();
    ASSERT_TRUE(hud && hud->CurrentButton() && hud->CurrentButton()->m_button);
    Tap(hud->CurrentButton()->m_button);
    auto* confirm = Shown<ParkFeatures::NavigateMainParkConfirmationPopup>();
    ASSERT_NE(confirm, nullptr);
    Tap(confirm->m_closeButton);
    ASSERT_TRUE(Gone(confirm));
    ASSERT_TRUE(backToMain());
    Loader()->LoadPark("spooky");
    ASSERT_TRUE(inSpooky());
    ASSERT_TRUE(backToMain());

    // The portal leads in.
    RunUntil([] { return false; }, 30);
    Find<ParkFeatures::ParkPortalDraggable>()->OnTap();
    welcome = Shown<ParkFeatures::SpecialParkWelcomePopup>();
    ASSERT_NE(welcome, nullptr);
    Tap(welcome->m_okButton);
    ASSERT_TRUE(inSpooky());
    ASSERT_TRUE(backToMain());
    // The portal's welcome closed: the next entry is a plain load.
    RunUntil([] { return false; }, 30);
    Find<ParkFeatures::ParkPortalDraggable>()->OnTap();
    welcome = Shown<ParkFeatures::SpecialParkWelcomePopup>();
    ASSERT_NE(welcome, nullptr);
    Tap(welcome->m_closeButton);
    ASSERT_TRUE(Gone(welcome));
    Loader()->LoadPark("spooky");
    ASSERT_TRUE(inSpooky());

    EXPECT_EQ(starts(), (std::vector<std::string>{"forced_popup", "loading", "portal", "loading"}));
}

TEST_F(SpecialParkPlay, TheSpookyParksRidesAreasAdsAndVisitorsLikesReachEachOfItsGoals) {
    Launch(false, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    ReachTheSpookyPark();
    MoveGameClockTo(kT0 + 2 * kDayMs + 2 * kMinuteMs);
    Loader()->LoadPark("spooky");
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    if (auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>()) Tap(goals->m_closeButton);
    auto* goalService = BaseParks()->Resolve<ParkFeatures::IParkGoalsService>();
    auto reached = [&] { return Spooky()->listGoalsToClaim ? Spooky()->listGoalsToClaim->size() : 0u; };
    // The park's money, earned from its visitors, buys every area and every ride: no ride wants cards here.
    Project<Currencies::IPlayerCurrencyManager>()->ChangeCurrencyValue(Currencies::Currency::Special, 20000,
                                                                      Currencies::CurrencyReason::Cheat);
    const auto ctx = Actions::ActionContext::From(*BaseParks());
    for (const char* area : {"spooky_area_2", "spooky_area_3", "spooky_area_4"})
        ASSERT_TRUE(Actions::ExpandArea(ctx, area).Execute().Done()) << area;
    EXPECT_EQ(Spooky()->tokens, 120);
    int slot = 1;
    for (const char* ride : {"spooky_ghost_train", "spooky_skull_ride", "spooky_frankenstein"})
        ASSERT_TRUE(Actions::PlaceAttraction(ctx, ride, slot++).Execute().Done()) << ride;
    EXPECT_EQ(Spooky()->tokens, 195);
    // Watched ads win up to their limit.
    for (int i = 0; i < 40; ++i) EventManager::Instance().Raise(GameEvents::AdSeenEvent{.level = i});
    EXPECT_EQ(Spooky()->tokens, 255);
    EXPECT_EQ(reached(), 2u) << "the second goal is reached by what the park offers once";
    // The visitors' likes win without end: the last goal is reached by playing on.
    for (int i = 0; i < 81; ++i) EventManager::Instance().Raise(GameEvents::LikeCollectedEvent{});
    EXPECT_EQ(Spooky()->tokens, 498);
    EXPECT_EQ(reached(), 2u);
    EventManager::Instance().Raise(GameEvents::LikeCollectedEvent{});
    EXPECT_EQ(Spooky()->tokens, 501);
    EXPECT_EQ(reached(), 3u);
    EXPECT_TRUE(goalService->PendingGoalsCurrentPark().empty());
}

TEST_F(SpecialParkPlay, TheHudLinesTheGoalsRewardsAlongItsBarFillsByTheirThresholdsAndClaimsWhatWaits) {
    Launch(/*window=*/true, kT0);  // clicks go through the window's input
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    ReachTheSpookyPark();
    MoveGameClockTo(kT0 + 2 * kDayMs + 2 * kMinuteMs);
    Loader()->LoadPark("spooky");
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    if (auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>()) {
        Tap(goals->m_closeButton);
        ASSERT_TRUE(Gone(goals));
    }
    auto* hud = Find<ParkFeatures::SpecialParksHUD>();
    ASSERT_NE(hud, nullptr);
    // The spooky park's goals are 100, 250 and 500 tokens: three icons, two separators, nothing reached.
    ASSERT_TRUE(RunUntil([&] { return hud->RewardIcons().size() == 3u && hud->TargetRatio() < 1.f; }));
    ASSERT_EQ(hud->RewardSeparators().size(), 2u);
    auto highlighted = [&] {
        std::vector<bool> shown;
        for (const auto& [icon, threshold] : hud->RewardIcons()) shown.push_back(icon && icon->m_glowHighlighted->activeSelf());
        return shown;
    };
    auto claimed = [&] {
        std::vector<bool> shown;
        for (const auto& [icon, threshold] : hud->RewardIcons()) shown.push_back(icon && icon->IsClaimed());
        return shown;
    };
    auto separators = [&] {
        std::vector<bool> shown;
        for (const auto& separator : hud->RewardSeparators()) shown.push_back(separator && separator->activeSelf());
        return shown;
    };
    std::vector<int32_t> thresholds;
    for (const auto& [icon, threshold] : hud->RewardIcons()) thresholds.push_back(threshold);
    EXPECT_EQ(thresholds, (std::vector<int32_t>{100, 250, 500}));
    EXPECT_EQ(highlighted(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(separators(), (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(hud->ShownRatio(), 0.f);
    EXPECT_EQ(hud->m_tokenItem->m_tokensText->text(), "0");
    EXPECT_FALSE(hud->m_claimRewardsButton->gameObject()->activeSelf());
    // No booster: its message shows, the badge does not; the message leads to the shop's token boosters.
    EXPECT_FALSE(hud->m_tokenBoosterBadgeButton->gameObject()->activeSelf());
    ASSERT_TRUE(hud->m_tokenBoosterMessageButton->gameObject()->activeInHierarchy());
    {
        std::vector<std::pair<Popups::Popup, std::optional<Shops::ShopCategory>>> requests;
        VEventManager::Subscriptions heard;
        heard.Listen<Popups::OpenPopupRequest>(&requests, "shop", [&](Popups::OpenPopupRequest& e) {
            std::optional<Shops::ShopCategory> category;
            if (e.metadata && e.metadata->count("shopCategory"))
                category = std::any_cast<Shops::ShopCategory>(e.metadata->at("shopCategory"));
            requests.emplace_back(e.popup, category);
        });
        ClickUI(hud->m_tokenBoosterMessageButton->gameObject());
        RunUntil([&] { return !requests.empty(); }, 60);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].first, Popups::Popup::Shop);
        EXPECT_EQ(requests[0].second, Shops::ShopCategory::TokenBoosters);
        auto* popups = BaseParks()->Resolve<Popups::PopupController>();
        ASSERT_TRUE(RunUntil([&] { return popups->IsPopupActive(Popups::Popup::Shop); }));
        EXPECT_FALSE(hud->m_root->activeSelf()) << "the shop hides the HUD";
        EventManager::Instance().Raise(Popups::ClosePopupsRequest{.listPopups = {Popups::Popup::Shop}});
        ASSERT_TRUE(RunUntil([&] { return !popups->IsPopupActive(Popups::Popup::Shop) && hud->m_root->activeSelf(); }));
    }

    // 260 tokens: the total bumps its icon at once; after the bar's delay the first two goals wait,
    // their separators go, and the bar heads for the point a tenth of the last cell in (10 of 250 tokens).
    const int bumps = hud->m_tokenItem->IconAnimationsStarted();
    BaseParks()->Resolve<ParkFeatures::IParkTokensService>()->AddTokens("debug", 260, "");
    EXPECT_EQ(hud->m_tokenItem->m_tokensText->text(), "260");
    EXPECT_EQ(hud->m_tokenItem->IconAnimationsStarted(), bumps + 1);
    // The bump's clip relays its start and its end: the count glows for as long as it runs.
    EXPECT_TRUE(RunUntil([&] { return hud->m_tokenItem->m_tokensText->color == ParkFeatures::ParksTokenItem::kGainColor; }, 5));
    EXPECT_TRUE(RunUntil([&] { return hud->m_tokenItem->m_tokensText->color == Engine::Color::White(); }, 60));
    ASSERT_TRUE(RunUntil([&] { return hud->TargetRatio() > 0.5f; }, 120));
    EXPECT_NEAR(hud->TargetRatio(), 2.f / 3.f + (10.f / 250.f) / 3.f, 1e-3);
    EXPECT_EQ(highlighted(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(claimed(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(separators(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(hud->m_claimRewardsButton->gameObject()->activeSelf());
    // The first fill grows toward the second, which already shows the target.
    EXPECT_LT(hud->ShownRatio(), hud->TargetRatio());
    EXPECT_TRUE(hud->m_barContentDiffImage->gameObject()->activeSelf());
    EXPECT_NEAR(hud->m_barContentDiffImage->sizeDelta.x, 400.f * hud->TargetRatio(), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return hud->ShownRatio() >= hud->TargetRatio(); }, 60 * 20));
    EXPECT_NEAR(hud->m_barContentImage->sizeDelta.x, 400.f * hud->TargetRatio(), 0.5f);
    EXPECT_FALSE(hud->m_barContentDiffImage->gameObject()->activeSelf());

    // While a popup is up the claim button does nothing.
    auto* popups = BaseParks()->Resolve<Popups::PopupController>();
    ClickUI(hud->m_openGoalsPopupButton->gameObject());
    auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>();
    ASSERT_NE(goals, nullptr);
    hud->OnClaimTapped();
    EXPECT_FALSE(hud->Claiming());
    Tap(goals->m_closeButton);
    ASSERT_TRUE(Gone(goals));
    ASSERT_TRUE(RunUntil([&] { return !popups->IsAnyPopupActiveOrLoading(); }));

    // The claim: check marks first, the rewards a second later, then both icons show as claimed.
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    const int64_t gems = ledger->GetCurrency(Currencies::Currency::Gems);
    ClickUI(hud->m_claimRewardsButton->gameObject());
    EXPECT_TRUE(hud->Claiming());
    EXPECT_FALSE(hud->m_claimRewardsButton->gameObject()->activeSelf());
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems);
    ASSERT_TRUE(RunUntil([&] { return !hud->Claiming(); }, 200));
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems + 30);  // 10 and 20 gems
    EXPECT_TRUE(!Spooky()->listGoalsToClaim || Spooky()->listGoalsToClaim->empty());
    ASSERT_TRUE(RunUntil([&] { return claimed() == std::vector<bool>{true, true, false}; }, 200));
    EXPECT_EQ(highlighted(), (std::vector<bool>{false, false, false}));
    RunUntil([] { return false; }, 120);
    EXPECT_FALSE(hud->m_claimRewardsButton->gameObject()->activeSelf());
}

// The spooky park's visitors pay its entrance and rides in Special. When its week ends the park
// stops for its results: visitors already inside once went on paying, and the ledger, frozen
// for the results, refused every payment; after the results the park's money is reset, and the
// reset is heard as a change of its own.
TEST_F(SpecialParkPlay, TheEndedSpookyParkEarnsNothingMoreAndItsMoneyEndsInAChangeOfItsOwn) {
    Engine::Log::Capture log;
    Launch(false, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    ReachTheSpookyPark();
    const long long opened = kT0 + 2 * kDayMs + 2 * kMinuteMs;
    MoveGameClockTo(opened);
    Loader()->LoadPark("spooky");
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    if (auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>()) Tap(goals->m_closeButton);

    VEventManager::Subscriptions heard;
    std::vector<GameEvents::CurrencyChanged> special;
    heard.Listen<GameEvents::CurrencyChanged>(this, "special", [&special](GameEvents::CurrencyChanged& e) {
        if (e.currency == Currencies::Currency::Special) special.push_back(e);
    });
    auto tickets = [&special] {
        size_t n = 0;
        for (const auto& e : special)
            n += e.reason == Currencies::CurrencyReason::EntranceIncome || e.reason == Currencies::CurrencyReason::AttractionIncome;
        return n;
    };
    // Visitors come in through the entrance and pay for it.
    auto* spookyLevel = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::SPOOKY_PARK_LEVEL).handle);
    ASSERT_NE(spookyLevel, nullptr);
    auto* layout = spookyLevel->container()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(OpenTheEntrance(layout));
    ASSERT_TRUE(RunUntil([&] { return tickets() >= 5; }, 6000)) << "the spooky park's visitors never paid";

    // The week ends while visitors are still streaming in: the results stand, and ten seconds pass.
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    MoveGameClockTo(opened + 7 * kDayMs + kMinuteMs);
    auto* results = Shown<ParkFeatures::SpecialParkResultsPopup>();
    ASSERT_NE(results, nullptr);
    const int64_t held = ledger->GetCurrency(Currencies::Currency::Special);
    ASSERT_GT(held, 0);
    special.clear();
    const int32_t entered = Spooky()->totalVisitorsThroughEntrance;
    RunUntil([] { return false; }, 600);
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Special), held) << "the stopped park earned";
    EXPECT_EQ(tickets(), 0u);
    EXPECT_EQ(Spooky()->totalVisitorsThroughEntrance, entered) << "the stopped park's entrance counted visitors";
    EXPECT_FALSE(log.Contains("Invalid currency change")) << "a payment was tried in the stopped park";

    // Its OK ends the park: its Special goes back to 0 in one change that says so, and nothing is paid after it.
    Tap(results->m_okButton);
    ASSERT_TRUE(InLevel(k::Scenes::MAIN_PARK_LEVEL, "main"));
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Special), 0);
    ASSERT_EQ(special.size(), 1u);
    EXPECT_EQ(special[0].reason, Currencies::CurrencyReason::ParkFinished);
    EXPECT_EQ(special[0].delta, -held);
    EXPECT_FALSE(log.Contains("Invalid currency change"));
}

// The spooky park ends while the player is in the main park. Its claim ends the
// park before the claimed rewards are presented, and that end brings a wave of
// offers whose check still finds the park's end reached: the results are asked
// for once all the same, and the main park goes on with nothing waiting.
TEST_F(SpecialParkPlay, ResultsEndingInTheMainParkAreAskedForOnceThroughTheirClaimsPresentation) {
    Engine::Log::Capture log;
    Launch(false, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    ReachTheSpookyPark();
    const long long opened = kT0 + 2 * kDayMs + 2 * kMinuteMs;
    MoveGameClockTo(opened);
    Loader()->LoadPark("spooky");
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    if (auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>()) Tap(goals->m_closeButton);
    BaseParks()->Resolve<ParkFeatures::IParkTokensService>()->AddTokens("debug", 260, "");  // two goals reached
    Loader()->LoadPark("main");
    ASSERT_TRUE(InLevel(k::Scenes::MAIN_PARK_LEVEL, "main"));
    RunUntil([] { return false; }, 300);

    VEventManager::Subscriptions heard;
    int asked = 0;
    heard.Listen<Popups::OpenPopupRequest>(this, "results", [&asked](Popups::OpenPopupRequest& e) {
        asked += e.popup == Popups::Popup::SpecialParkResults;
    });
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    const int64_t gems = ledger->GetCurrency(Currencies::Currency::Gems);
    MoveGameClockTo(opened + 7 * kDayMs + kMinuteMs);
    auto* results = Shown<ParkFeatures::SpecialParkResultsPopup>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->RewardIcons(), 2u);
    Tap(results->m_okButton);
    // The claim's end of the park asks the offers for a new wave (a new player's
    // offers wait for the opening tutorial, so its end is announced here as the
    // offers announce it).
    ASSERT_EQ(asked, 1);
    EXPECT_NE(Spooky(), nullptr) << "the park is cleared only once its rewards were presented";
    EventManager::Instance().Raise(GameEvents::OffersAvailableInSessionProcessedEvent{});
    ASSERT_TRUE(Gone(results));
    RunUntil([] { return false; }, 600);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(log.Contains("already instantiated"));
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems + 30);  // reward_spooky_goal_1 and _2
    EXPECT_EQ(Spooky(), nullptr);
    EXPECT_FALSE(BaseParks()->Resolve<Popups::PopupController>()->IsPopupActive(Popups::Popup::SpecialParkResults));
}

// Back from the spooky park by the HUD's park button, the main park's time away is offered and paid:
// the period is reckoned when the main park has started, with its vaults all in their places.
TEST_F(SpecialParkPlay, BackFromTheSpookyParkTheMainParksTimeAwayIsOfferedAndPaid) {
    Engine::Log::Capture log;
    Launch(false, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* player = Project<Progress::IPlayerService>();
    auto& done = player->Progress().completedTutorials;
    if (!done) done.emplace();
    done->push_back(Tutorial::TutorialStep::WishingWell);
    ReachTheSpookyPark();
    const long long opened = kT0 + 2 * kDayMs + 2 * kMinuteMs;
    MoveGameClockTo(opened);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Park announcement finished: parkId=spooky"); }));
    Loader()->LoadPark("spooky");
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    if (auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>()) Tap(goals->m_closeButton);
    MoveGameClockTo(opened + 20 * kMinuteMs);

    // The HUD's park button leads back, through its confirmation.
    auto* way = Find<ParkFeatures::ParksHUDController>()->CurrentButton();
    ASSERT_NE(way, nullptr);
    EXPECT_EQ(way->ParkId(), "main");
    Tap(way->m_button);
    auto* back = Shown<ParkFeatures::NavigateMainParkConfirmationPopup>();
    ASSERT_NE(back, nullptr);
    Tap(back->m_okButton);
    ASSERT_TRUE(InLevel(k::Scenes::MAIN_PARK_LEVEL, "main"));
    auto* offline = Shown<OfflineIncome::OfflineIncomePopup>();
    ASSERT_NE(offline, nullptr) << "no offline income offered";
    EXPECT_TRUE(offline->m_validPark);
    EXPECT_FALSE(log.Contains("Offline income popup closes"));
    // Twenty minutes at the park's rate (its report has written its own by now), at the offline
    // modifier of one half, paid on its close.
    const auto* rate = player->Progress().parksData->TryGet("main");
    ASSERT_TRUE(rate && *rate);
    const int64_t income = static_cast<int64_t>((*rate)->parkIncomePerMinute * 0.5f * 20);
    ASSERT_GT(income, 0);
    EXPECT_EQ(offline->GetTotalIncome(), income);
    VEventManager::Subscriptions heard;
    int64_t paid = 0;
    heard.Listen<GameEvents::CurrencyChanged>(this, "paid", [&paid](GameEvents::CurrencyChanged& e) {
        if (e.currency == Currencies::Currency::Gold && e.reason == Currencies::CurrencyReason::OfflineIncome) paid += e.delta;
    });
    ASSERT_TRUE(RunUntil([&] { return offline->m_closeButton->gameObject()->activeInHierarchy(); }, 1200));
    Tap(offline->m_closeButton);
    EXPECT_EQ(paid, income);
}

TEST_F(SpecialParkPlay, TheGoalsPopupsFourTokenRulesFitTheirRowsInBothLanguages) {
    Launch(true, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    ReachTheSpookyPark();
    MoveGameClockTo(kT0 + 2 * kDayMs + 2 * kMinuteMs);
    Loader()->LoadPark("spooky");
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    auto* localization = Project<LocalizationMgr::ILocalizationManager>();
    ASSERT_NE(localization, nullptr);
    auto current = [] {
        auto language = VModules::Localization::Localization::language();
        return language ? language->name : std::string();
    };
    // Each of the popup's texts laid out in its own rectangle as it is drawn: whole, at no less than its smallest size.
    auto everyTextFits = [](ParkFeatures::SpecialParkGoalsPopup* popup) {
        std::string out;
        for (auto* text : popup->gameObject()->GetComponentsInChildren<Engine::UI::Text>()) {
            if (!text->gameObject()->activeInHierarchy() || text->text().empty()) continue;
            const Engine::Rect r = text->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            const auto layout = text->LayoutIn({r.width, r.height});
            if (!layout.fits || layout.truncated) out += " \"" + text->PlainText() + "\"";
        }
        return out;
    };
    const std::map<std::string, std::vector<std::string>> rows{
        {"Chinese Simplified", {"建造游乐设施：已获得0  +25", "观看广告：已获得0  +2", "扩建区域：已获得0  +40", "收集点赞：已获得0  +3"}},
        {"English", {"Build a ride: 0 won  +25", "Watch an ad: 0 won  +2", "Open an area: 0 won  +40", "Collect a like: 0 won  +3"}}};
    for (const char* language : {"Chinese Simplified", "English"}) {
        SCOPED_TRACE(language);
        // The settings' language button steps through the languages.
        for (int step = 0; step < 4 && current() != language; ++step) localization->CycleLanguage();
        ASSERT_EQ(current(), language);
        // The first visit shows the goals by itself; afterwards the park's goals button opens them.
        auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>();
        if (!goals) {
            Tap(Find<ParkFeatures::SpecialParksHUD>()->m_openGoalsPopupButton);
            goals = Shown<ParkFeatures::SpecialParkGoalsPopup>();
        }
        ASSERT_NE(goals, nullptr);
        Engine::World::Instance().RunFrames(30);
        EXPECT_EQ(goals->TokenRowTexts(), rows.at(language));
        EXPECT_EQ(everyTextFits(goals), "") << "texts out of their rows";
        Tap(goals->m_closeButton);
        ASSERT_TRUE(Gone(goals));
    }
    for (int step = 0; step < 4 && current() != "Chinese Simplified"; ++step) localization->CycleLanguage();
}

TEST_F(SpecialParkPlay, AKillInsideTheSpookyParkAndARestartComeBackToItWithItsTokensAndGoals) {
    Launch(false, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    ReachTheSpookyPark();
    const long long opened = kT0 + 2 * kDayMs + 2 * kMinuteMs;
    MoveGameClockTo(opened);
    Loader()->LoadPark("spooky");
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    if (auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>()) Tap(goals->m_closeButton);
    for (int i = 0; i < 2; ++i) EventManager::Instance().Raise(GameEvents::AdSeenEvent{.level = i});
    BaseParks()->Resolve<ParkFeatures::IParkTokensService>()->AddTokens("debug", 116, "");
    ASSERT_EQ(Spooky()->tokens, 120);
    // Ten seconds of play: the scheduled save has written the park since.
    RunUntil([] { return false; }, 600);
    Kill();

    Launch(false, opened + 10 * kMinuteMs);
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    auto* park = Spooky();
    ASSERT_NE(park, nullptr);
    EXPECT_EQ(park->tokens, 120);
    EXPECT_EQ(park->tokensWonByParkAction->at("pa_spooky_ad_seen"), 4);
    ASSERT_TRUE(park->listGoalsToClaim.has_value());
    ASSERT_EQ(park->listGoalsToClaim->size(), 1u);
    EXPECT_EQ(park->listGoalsToClaim->at(0)->tokens, 100);
    auto* goalService = BaseParks()->Resolve<ParkFeatures::IParkGoalsService>();
    std::vector<int32_t> pending;
    for (const auto& g : goalService->PendingGoalsCurrentPark()) pending.push_back(g.tokens);
    EXPECT_EQ(pending, (std::vector<int32_t>{250, 500}));
    EXPECT_TRUE(Find<ParkFeatures::SpecialParksHUD>()->TokensAvailable());
    EXPECT_EQ(Project<ParksSystem::IParksManager>()->SpecialParkAvailable(), "spooky");
    // The goals popup of the first visit does not come again.
    RunUntil([] { return false; }, 120);
    EXPECT_FALSE(BaseParks()->Resolve<Popups::PopupController>()->IsPopupActive(Popups::Popup::SpecialParkGoals));
    // Play goes on where it stopped: the next ad wins its tokens.
    EventManager::Instance().Raise(GameEvents::AdSeenEvent{.level = 2});
    EXPECT_EQ(park->tokens, 122);
    // The restarted run keeps the park's schedule: its end brings the results, which pay the reached goal.
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    const int64_t gems = ledger->GetCurrency(Currencies::Currency::Gems);
    MoveGameClockTo(opened + 7 * kDayMs + kMinuteMs);
    auto* results = Shown<ParkFeatures::SpecialParkResultsPopup>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->RewardIcons(), 1u);
    Tap(results->m_okButton);
    ASSERT_TRUE(InLevel(k::Scenes::MAIN_PARK_LEVEL, "main"));
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems + 10);
    EXPECT_EQ(Spooky(), nullptr);
}

TEST_F(SpecialParkPlay, AfterItsResultsARestartStartsInTheMainParkWithTheSpookyParkClearedAndNothingPaidAgain) {
    Engine::Log::Capture log;
    Launch(false, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    ReachTheSpookyPark();
    const long long opened = kT0 + 2 * kDayMs + 2 * kMinuteMs;
    MoveGameClockTo(opened);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Park announcement finished: parkId=spooky"); }));
    Loader()->LoadPark("spooky");
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    if (auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>()) Tap(goals->m_closeButton);
    BaseParks()->Resolve<ParkFeatures::IParkTokensService>()->AddTokens("debug", 260, "");  // two goals reached
    const long long ended = opened + 7 * kDayMs + kMinuteMs;
    MoveGameClockTo(ended);
    auto* results = Shown<ParkFeatures::SpecialParkResultsPopup>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->RewardIcons(), 2u);
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    const int64_t gems = ledger->GetCurrency(Currencies::Currency::Gems);
    Tap(results->m_okButton);
    ASSERT_TRUE(InLevel(k::Scenes::MAIN_PARK_LEVEL, "main"));
    const int64_t paid = ledger->GetCurrency(Currencies::Currency::Gems);
    EXPECT_EQ(paid, gems + 30);  // reward_spooky_goal_1 and _2: 10 and 20 gems
    RunUntil([] { return false; }, 600);
    Kill();

    // The next start: the main park, no results again, no park on offer, nothing left unanswered.
    Launch(false, ended + 10 * kMinuteMs);
    ASSERT_TRUE(InLevel(k::Scenes::MAIN_PARK_LEVEL, "main"));
    RunUntil([] { return false; }, 300);
    EXPECT_FALSE(BaseParks()->Resolve<Popups::PopupController>()->IsPopupActive(Popups::Popup::SpecialParkResults));
    EXPECT_EQ(Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gems), paid);
    EXPECT_EQ(Spooky(), nullptr);
    EXPECT_EQ(Project<ParksSystem::IParksManager>()->SpecialParkAvailable(), "");
    auto& done = *Project<Progress::IPlayerService>()->Progress().parksFinished;
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]->parkId, "spooky");
    EXPECT_EQ(Find<ParkFeatures::ParksHUDController>()->CurrentButton(), nullptr);
    EXPECT_FALSE(log.Contains("not handled"));
}

// Every save written while the results pay two reached goals (10 and 20
// gems) holds either the goals still waiting and the gems not paid, or the
// gems paid and nothing waiting; each of them, read by a fresh start, ends
// with the goals paid exactly once.
TEST_F(SpecialParkPlay, AKillAtAnySaveOfTheResultsClaimPaysTheGoalsExactlyOnce) {
    // The platform keeps no copy of the save between runs: each start reads the save on the disk.
    m_publisherSettings = R"({"userData": {"persist": false}})";
    Launch(false, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    ReachTheSpookyPark();
    const long long opened = kT0 + 2 * kDayMs + 2 * kMinuteMs;
    MoveGameClockTo(opened);
    Loader()->LoadPark("spooky");
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    if (auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>()) Tap(goals->m_closeButton);
    BaseParks()->Resolve<ParkFeatures::IParkTokensService>()->AddTokens("debug", 260, "");  // two goals reached
    const long long ended = opened + 7 * kDayMs + kMinuteMs;
    MoveGameClockTo(ended);
    auto* results = Shown<ParkFeatures::SpecialParkResultsPopup>();
    ASSERT_NE(results, nullptr);
    const int64_t gems = Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gems);

    TestSupport::SaveCapture saves;
    Tap(results->m_okButton);
    ASSERT_TRUE(InLevel(k::Scenes::MAIN_PARK_LEVEL, "main"));
    RunUntil([] { return false; }, 120);
    saves.Stop();
    Kill();
    ASSERT_FALSE(saves.Saves().empty());

    auto gemsOf = [](const Progress::Data::PlayerData& r) {
        const auto& balances = r.progress->obscuredCurrencies;
        const auto* v = balances ? balances->TryGet(Currencies::Currency::Gems) : nullptr;
        return v ? *v : 0;
    };
    auto waitingOf = [](const Progress::Data::PlayerData& r) -> size_t {
        const auto& parks = r.progress->parksData;
        const auto* entry = parks ? parks->TryGet("spooky") : nullptr;
        const auto* park = entry && *entry ? entry->get() : nullptr;
        return park && park->listGoalsToClaim ? park->listGoalsToClaim->size() : 0;
    };
    for (size_t i = 0; i < saves.Saves().size(); ++i) {
        const auto& record = saves.Saves()[i].record;
        ASSERT_TRUE(record && record->progress) << "save " << i << " does not decode";
        const int64_t paid = gemsOf(*record) - gems;
        const size_t waiting = waitingOf(*record);
        EXPECT_TRUE((paid == 0 && waiting == 2) || (paid == 30 && waiting == 0))
            << "save " << i << " holds " << paid << " gems paid with " << waiting << " goals still waiting";
    }

    // A restart from each save opens the main park; where the park is not cleared yet its results come
    // again, and the end is the same: the goals paid once, the park cleared.
    for (size_t i = 0; i < saves.Saves().size(); ++i) {
        saves.PutOnDisk(i);
        Launch(false, ended + 10 * kMinuteMs);
        ASSERT_TRUE(InLevel(k::Scenes::MAIN_PARK_LEVEL, "main")) << "restart from save " << i;
        if (auto* again = Shown<ParkFeatures::SpecialParkResultsPopup>()) {
            Tap(again->m_okButton);
            ASSERT_TRUE(Gone(again));
        }
        RunUntil([] { return false; }, 120);
        EXPECT_EQ(Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gems), gems + 30)
            << "restart from save " << i;
        EXPECT_EQ(Spooky(), nullptr) << "restart from save " << i;
        Kill();
    }
}

// The park is announced, then the game comes back after its whole window at
// once (a resume days later): the schedule sees the opening and the end in one
// look, and the results still come in the main park and clear the park.
TEST_F(SpecialParkPlay, AResumeAfterTheWholeWindowShowsTheResultsAtOnceAndClearsThePark) {
    Engine::Log::Capture log;
    Launch(false, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Find<ParkFeatures::ParkPortalDraggable>(); }));
    ReachTheSpookyPark();
    RunUntil([] { return false; }, 5);
    auto* hud = Find<ParkFeatures::ParksHUDController>();
    ASSERT_TRUE(hud->CurrentButton() && hud->ButtonTextId() == "SPECIAL_PARKS_SOON");

    MoveGameClockTo(kT0 + 10 * kDayMs);
    auto* results = Shown<ParkFeatures::SpecialParkResultsPopup>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(log.Contains("Park finished: parkId=spooky"));
    EXPECT_FALSE(results->HasRewards());
    EXPECT_FALSE(BaseParks()->Resolve<Popups::PopupController>()->IsPopupActive(Popups::Popup::SpecialParkWelcome));
    Tap(results->m_okButton);
    ASSERT_TRUE(Gone(results));
    ASSERT_TRUE(InLevel(k::Scenes::MAIN_PARK_LEVEL, "main"));
    EXPECT_EQ(Spooky(), nullptr);
    EXPECT_EQ(Project<ParksSystem::IParksManager>()->SpecialParkAvailable(), "");
    EXPECT_TRUE(RunUntil([&] { return Find<ParkFeatures::ParksHUDController>()->CurrentButton() == nullptr; }));
    EXPECT_FALSE(Find<ParkFeatures::ParkPortalDraggable>()->Visible());
    EXPECT_FALSE(log.Contains("not handled"));
}

TEST_F(SpecialParkPlay, ResultsThatCannotBeShownAreLoggedAndThePlayerPlaysOnInTheMainParkWhereTheyComeAgain) {
    Engine::Log::Capture log;
    Launch(false, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    ReachTheSpookyPark();
    const long long opened = kT0 + 2 * kDayMs + 2 * kMinuteMs;
    MoveGameClockTo(opened);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Park announcement finished: parkId=spooky"); }));
    Loader()->LoadPark("spooky");
    ASSERT_TRUE(InLevel(k::Scenes::SPOOKY_PARK_LEVEL, "spooky"));
    if (auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>()) Tap(goals->m_closeButton);
    BaseParks()->Resolve<ParkFeatures::IParkTokensService>()->AddTokens("debug", 120, "");
    // The results' template goes missing: their request cannot be answered.
    auto* popups = BaseParks()->Resolve<Popups::PopupController>();
    popups->RemovePopupInfo({Popups::Popup::SpecialParkResults, ParkFeatures::SpecialParkResultsPopup::kTemplateAddress});

    MoveGameClockTo(opened + 7 * kDayMs + kMinuteMs);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("the results of the special park could not be shown in park spooky"); }));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "SpecialParkResults the stopped park waits for could not be shown"));
    // Not left stopped: the player is taken to the main park, whose start offers the results again.
    ASSERT_TRUE(InLevel(k::Scenes::MAIN_PARK_LEVEL, "main"));
    auto* results = Shown<ParkFeatures::SpecialParkResultsPopup>();
    ASSERT_NE(results, nullptr);
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    const int64_t gems = ledger->GetCurrency(Currencies::Currency::Gems);
    Tap(results->m_okButton);
    ASSERT_TRUE(Gone(results));
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems + 10);
    EXPECT_EQ(Spooky(), nullptr);
    EXPECT_EQ(Project<ParksSystem::IParksManager>()->CurrentParkId().value_or(""), "main");
    // The main park's logic was never stopped: its income counts.
    const int64_t gold = ledger->GetCurrency(Currencies::Currency::Gold);
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 10, Currencies::CurrencyReason::EntranceIncome);
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), gold + 10);
}

}  // namespace
