// The HUD after the trips that once wedged the popup queue: the game started
// in-process with a window on the manual clock; the player leaves the main
// park while a reward is being presented, and later comes back from the
// spooky park's finish and goes to the world map and back. Afterwards every
// HUD button, tapped at its place on the screen, opens its popup.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/RewardClaimVFX.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/economy/RewardsManager.h"
#include "Game/park_features/seasonal/ParkPortal.h"
#include "Game/park_features/seasonal/SeasonalParkPopups.h"
#include "Game/parks/ParksServices.h"
#include "Game/persistence/ParkData.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/PopupControllers.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/events/parks/ExpansionEvents.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

constexpr long long kT0 = 1773144000000LL;  // 2026-03-10 12:00 UTC
constexpr long long kMinuteMs = 60 * 1000LL;
constexpr long long kDayMs = 86400 * 1000LL;

// The main park's HUD buttons and the popup each opens, by the names of the
// button and of its parent.
struct HudButton {
    const char* parent;
    const char* name;
    const char* opens;
};
const std::vector<HudButton> kHudButtons = {
    {"TaskBoardHUD", "TaskBoardButton", "TaskBoard"},
    {"TaskBoardStandCanvas", "OpenTaskBoardButton", "TaskBoard"},
    {"CurrencyBar", "SoftCurrencyButton", "CurrencyInfo"},
    {"CurrencyBar", "SpecialCurrencyButton", "CurrencyInfo"},
    {"CurrencyBar", "StarButton", "CurrencyInfo"},
    {"BoostButtons", "InvestorHUD", "Investor"},
    {"BoostButtons", "RocketHUD", "Rocket"},
    {"BoostButtons", "ReportButton", "ReportAndTrophiesPopup"},
    {"ParkInfoButtons", "MainParkInfoButton", "Tutorial"},
};

Engine::GameObject* FindNamed(const std::string& parent, const std::string& name) {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy() || go->name() != name) continue;
        auto* up = go->transform()->parent();
        if (up && up->gameObject()->name() == parent) return go;
    }
    return nullptr;
}

// The game layer's popup of that name once it stands on screen.
Popups::BasePopup* ShownPopup(const std::string& type) {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy())
            if (auto* popup = go->GetComponent<Popups::BasePopup>(); popup && popup->IsShown() && Popups::ToString(popup->Type()) == type)
                return popup;
    return nullptr;
}

template <class T>
T* Find() {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy())
            if (auto* c = go->GetComponent<T>()) return c;
    return nullptr;
}

class HudAfterTrips : public TestSupport::InProcessGame {
protected:
    HudAfterTrips() : InProcessGame("hud-after-trips") {}

    void SetUp() override {
        InProcessGame::SetUp();
        log = std::make_unique<Engine::Log::Capture>();
    }
    void TearDown() override {
        InProcessGame::TearDown();
        log.reset();
    }

    // A returning player: every tutorial step seen, the world map announced, the
    // second and third areas open (the way to the world map, the daily boosts and the spooky park's).
    void LaunchReturningPlayer() {
        Launch(/*window=*/true, kT0);
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
        auto& progress = Project<Progress::IPlayerService>()->Progress();
        progress.parkAvailableToBuySignShowed = true;
        progress.completedTutorials.emplace();
        for (auto step : Tutorial::TutorialController::TutorialSteps()) progress.completedTutorials->push_back(step);
        for (const char* area : {"main_area_2", "main_area_3"}) progress.currentParkData->UnlockArea(area);
        progress.currentParkData->welcomePopupShown = true;
        MarkOffersShown();
        // The first days' offers (the starter pack, no more ads) were bought: their buttons, which
        // stand over the rocket and the report buttons in the HUD's left column, are gone.
        auto& bought = Project<Progress::IPlayerService>()->Offers().offersPurchased;
        if (!bought) bought.emplace();
        for (const char* offer : {"offer_starter_pack", "offer_no_ads"}) bought->insert_or_assign(offer, 1);
        Stop();
        Launch(/*window=*/true, kT0);
        ASSERT_TRUE(InMainPark());
    }
    bool InMainPark() {
        return RunUntil(
            [&] {
                auto* parks = Project<ParksSystem::IParksManager>();
                auto* loader = BaseParks() ? BaseParks()->TryResolve<ParksSystem::ParksLoader>() : nullptr;
                return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && parks && parks->CurrentParkId().value_or("") == "main" &&
                       loader && !loader->SwitchRunning();
            },
            6000);
    }
    // Closes whatever popups came up by themselves (the welcome back, the tournament's rewards).
    void CloseOpenPopups() {
        for (int round = 0; round < 10; ++round) {
            RunUntil([] { return false; }, 60);
            Popups::BasePopup* open = nullptr;
            for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
                if (go->activeInHierarchy())
                    if (auto* popup = go->GetComponent<Popups::BasePopup>(); popup && popup->IsShown()) open = popup;
            if (!open) return;
            Engine::Ref<Popups::BasePopup> ref(open);
            open->HidePopup();
            RunUntil([&] { return !ref || !ref->IsShown(); });
        }
    }
    void Tap(const char* parent, const char* name) {
        auto* go = FindNamed(parent, name);
        ASSERT_NE(go, nullptr) << parent << "/" << name;
        ClickUI(go);
    }
    // Taps a control of the popup on screen and waits for the popup to go.
    void TapIn(Popups::BasePopup* popup, const char* parent, const char* name) {
        ASSERT_NE(popup, nullptr);
        Engine::Ref<Popups::BasePopup> ref(popup);
        Tap(parent, name);
        ASSERT_TRUE(RunUntil([&] { return !ref || !ref->IsShown(); }));
    }
    // The HUD's world-map button, the go-to popup, the main park's island and its confirmation.
    void WorldMapRoundTrip() {
        Tap("SafeArea", "WorldMapButton");
        Popups::BasePopup* go = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (go = ShownPopup("GoToWorldMapConfirmationPopup")) != nullptr; }));
        TapIn(go, "Panel", "Button");
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::WORLD_MAP) && !SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }, 6000));
        RunUntil([] { return false; }, 60);
        Tap("IslandCanvas main", "EnterIslandButton");
        Popups::BasePopup* back = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (back = ShownPopup("GoToPersistentParkConfirmation")) != nullptr; }));
        TapIn(back, "Panel", "Button");
        ASSERT_TRUE(InMainPark());
    }
    // Every HUD button opens its popup within five seconds of its tap; each is closed again. A popup
    // that comes up by itself meanwhile (a live offer) is closed as a player closes it, and the
    // button's popup follows it.
    void EveryHudButtonOpensItsPopup() {
        for (const auto& button : kHudButtons) {
            SCOPED_TRACE(std::string(button.parent) + "/" + button.name);
            CloseOpenPopups();  // the tap is meant for the HUD, not for a popup over it
            Tap(button.parent, button.name);
            Popups::BasePopup* popup = nullptr;
            int waited = 0;
            Engine::Ref<Popups::BasePopup> closing;
            EXPECT_TRUE(RunUntil(
                [&] {
                    if ((popup = ShownPopup(button.opens)) != nullptr) return true;
                    auto* other = AnyShownPopup();
                    if (!other) return ++waited > 300;
                    if (other != closing.Get()) {
                        closing = Engine::Ref<Popups::BasePopup>(other);
                        other->HidePopup();
                    }
                    return false;
                },
                3000) && popup)
                << "opened nothing; the game layer's queue: " << QueueState() << "; the tap reached "
                << Reached(button.parent, button.name);
            if (!popup) continue;
            Engine::Ref<Popups::BasePopup> ref(popup);
            popup->HidePopup();
            ASSERT_TRUE(RunUntil([&] { return !ref || !ref->IsShown(); }));
            RunUntil([] { return false; }, 10);
        }
    }
    static Popups::BasePopup* AnyShownPopup() {
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
            if (go->activeInHierarchy())
                if (auto* popup = go->GetComponent<Popups::BasePopup>(); popup && popup->IsShown()) return popup;
        return nullptr;
    }
    // What a tap at the button's centre lands on (another control standing over it, or the button).
    static std::string Reached(const char* parent, const char* name) {
        auto* go = FindNamed(parent, name);
        if (!go) return "no such button";
        auto* hit = Engine::UI::EventSystem::Current().Raycast(go->GetComponent<Engine::UI::RectTransform>()->ScreenRect().center());
        if (!hit) return "nothing";
        auto* up = hit->transform()->parent();
        return (up ? up->gameObject()->name() + "/" : std::string()) + hit->name();
    }
    std::string QueueState() {
        auto* modal = BaseParks() ? BaseParks()->TryResolve<Popups::ModalManager>() : nullptr;
        if (!modal) return "no queue";
        return std::to_string(modal->QueuedCount()) + " queued, " + std::to_string(modal->ActiveCount()) + " on screen";
    }
    Rewards::RewardClaimVFX* Presenter() { return Find<Rewards::RewardClaimVFX>(); }
    Progress::ParkData* Spooky() {
        auto& parks = Project<Progress::IPlayerService>()->Progress().parksData;
        auto* entry = parks ? parks->TryGet("spooky") : nullptr;
        return entry ? entry->get() : nullptr;
    }

    std::unique_ptr<Engine::Log::Capture> log;
};

TEST_F(HudAfterTrips, LeavingTheParkMidPresentationLeavesEveryHudButtonOpeningItsPopup) {
    LaunchReturningPlayer();
    CloseOpenPopups();
    // A purchase's rewards, granted as the shop grants them: three tiles to show, one after the other.
    auto* rewards = Project<Rewards::IRewardsManager>();
    ASSERT_NE(rewards, nullptr);
    auto& bus = EventManager::Instance();
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::Offer});
    for (const char* id : {"reward_gems_medium", "reward_gold_big", "reward_builder"})
        rewards->ApplyReward(id, Currencies::CurrencyReason::Offer, Popups::PopupReason::Shop);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    ASSERT_NE(Presenter(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Presenter()->IsPresenting(); }, 30));
    RunUntil([] { return false; }, 30);  // half a second into the first tile

    WorldMapRoundTrip();
    EXPECT_TRUE(log->Contains("[RewardSequence] the sequence ends: the park is left for the world map"));
    EveryHudButtonOpensItsPopup();
}

TEST_F(HudAfterTrips, BackFromTheSpookyParksFinishAndTheWorldMapEveryHudButtonOpensItsPopup) {
    LaunchReturningPlayer();
    CloseOpenPopups();
    // The spooky park is announced with the third area and opens two days later.
    auto* player = Project<Progress::IPlayerService>();
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
    const long long opened = kT0 + 2 * kDayMs + 2 * kMinuteMs;
    MoveGameClockTo(opened);
    ASSERT_TRUE(RunUntil([&] { return Spooky() != nullptr && Find<ParkFeatures::ParkPortalDraggable>(); }));
    CloseOpenPopups();

    // In through the portal and its welcome; the park's tournament starts.
    Find<ParkFeatures::ParkPortalDraggable>()->OnTap();
    auto* welcome = Shown<ParkFeatures::SpecialParkWelcomePopup>();
    ASSERT_NE(welcome, nullptr);
    welcome->m_okButton->OnTap().Invoke();
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* parks = Project<ParksSystem::IParksManager>();
            return SceneLoaded(k::Scenes::SPOOKY_PARK_LEVEL) && parks->CurrentParkId().value_or("") == "spooky";
        },
        6000));
    EXPECT_TRUE(player->Progress().isTournamentStarted);
    // The first visit's goals popup is asked for once, though the session's offers check the level's popups again.
    EventManager::Instance().Raise(GameEvents::OffersAvailableInSessionProcessedEvent{});
    RunUntil([] { return false; }, 30);
    EXPECT_FALSE(log->Contains("[SpecialParkGoals] already instantiated"));
    CloseOpenPopups();
    // Tokens enough for the first goal.
    BaseParks()->Resolve<ParkFeatures::IParkTokensService>()->AddTokens("debug", 120, "");
    ASSERT_TRUE(Spooky()->listGoalsToClaim && !Spooky()->listGoalsToClaim->empty());

    // The week ends: the results claim the goal's reward, and the park is left for the main park.
    MoveGameClockTo(opened + 7 * kDayMs + kMinuteMs);
    auto* results = Shown<ParkFeatures::SpecialParkResultsPopup>();
    ASSERT_NE(results, nullptr);
    results->m_okButton->OnTap().Invoke();
    ASSERT_TRUE(InMainPark());
    EXPECT_EQ(Spooky(), nullptr);
    // The tournament's rewards are offered in the main park; closing them hands them out, one
    // presentation after the other, and the player goes to the world map while they are shown.
    const auto pending = [&] {
        const auto& list = player->Progress().tournamentRewardsToCollect;
        return list ? list->size() : size_t{0};
    };
    ASSERT_GT(pending(), 0u);
    CloseOpenPopups();
    ASSERT_TRUE(RunUntil([&] { return Presenter() && Presenter()->IsPresenting(); }, 600));

    WorldMapRoundTrip();
    // What was not shown before the trip is handed out on the way back, or offered again.
    CloseOpenPopups();
    RunUntil([] { return false; }, 600);
    EveryHudButtonOpensItsPopup();
    EXPECT_FALSE(log->Contains("can't find component"));
}

}  // namespace
