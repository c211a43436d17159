/*
 * Puts a leaderboard button on the HUD and keeps its visibility in step with the park, the
 * tournament and the tutorial. Four game events feed handlers that decide whether the button is
 * wanted, and they lead to ToggleHUDButton, which has the last word through the park type. A tap
 * goes the other way: it raises a report of the player's standing, then a request to open the
 * leaderboard popup. The services set by Construct may be null, and the handlers then act as if
 * there were no tournament or no park.
 */
#include "Game/screens/tournaments/TournamentHUDController.h"

#include "Engine/UI/UI.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/progression/TournamentEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/tournaments/ITournamentsManager.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tournaments {

using Tutorial::TutorialController;
using Tutorial::TutorialStep;
using VEventManager::EventManager;

// The controller sits on the holder and not on the button, so hiding the button leaves the
// controller enabled and listening for the event that shows it again. The holder stays inactive
// until m_button is set, because OnEnable hands that pointer to the tap subscription.
TournamentHUDController* TournamentHUDController::Build(Engine::Transform* hud) {
    auto* holder = Engine::UI::CreateUIObject("TournamentHUD", hud);
    holder->SetActive(false);
    auto* rect = holder->GetComponent<Engine::UI::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    // The task board's place: that button shows only in the main park, this one only in special parks.
    rect->anchoredPosition = {24, -620};
    rect->sizeDelta = {220, 100};
    auto* c = holder->AddComponent<TournamentHUDController>();
    auto b = Popups::BuildButton("LeaderboardButton", holder->transform(),
                                 VModules::Localization::Tr(TextKeys::COMPETITOR_RANK_TAB), false);
    Popups::Localize(b.label, TextKeys::COMPETITOR_RANK_TAB);
    auto* r = b.button->GetComponent<Engine::UI::RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 1};
    r->anchoredPosition = {0, 0};
    r->sizeDelta = {220, 100};
    c->m_button = b.button;
    c->m_tournamentButton = b.button->gameObject();
    c->m_tournamentButton->SetActive(false);
    holder->SetActive(true);
    return c;
}

void TournamentHUDController::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<ITournamentsManager>(), c.TryResolve<ParksSystem::IParksManager>(),
              c.TryResolve<Progress::IPlayerService>());
}

void TournamentHUDController::Construct(ITournamentsManager* tournaments, ParksSystem::IParksManager* parksManager,
                                        Progress::IPlayerService* playerService) {
    m_tournaments = tournaments;
    m_parksManager = parksManager;
    m_playerService = playerService;
}

bool TournamentHUDController::Shown() const { return m_tournamentButton && m_tournamentButton->activeSelf(); }

// A true state is only a wish: the current park must also be of the Special type, so a null
// manager or park hides the button. The HUD event goes out on each call, even when the visibility
// did not change.
void TournamentHUDController::ToggleHUDButton(bool state) {
    const auto* park = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    const bool show = state && park && park->parkType == ParksSystem::ParkType::Special;
    if (m_tournamentButton) m_tournamentButton->SetActive(show);
    EventManager::Instance().Raise(GameEvents::UpdateHUDTopRightVerticalEvent{});
}

void TournamentHUDController::OnTutorialFinished(const GameEvents::TutorialFinished& e) {
    if (e.step == TutorialStep::Tournament) ToggleHUDButton(true);
}

// While the tutorial step is still open nothing happens here; OnTutorialFinished shows the button
// once that step is done.
void TournamentHUDController::OnTournamentStarted(const GameEvents::TournamentStarted&) {
    if (TutorialController::IsStepCompleted(TutorialStep::Tournament)) ToggleHUDButton(true);
}

void TournamentHUDController::OnTournamentFinished(const GameEvents::TournamentFinished&) { ToggleHUDButton(false); }

// Works out the state afresh for the current park and passes false on as well, so a button left
// from the previous park disappears. The order of the checks matters: progress and the optional
// currentParkId are tested before they are dereferenced.
void TournamentHUDController::OnParkInitialised(const GameEvents::ParkInitialised&) {
    const auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    const bool here = m_tournaments && m_tournaments->IsTournamentStarted() && progress && progress->currentParkId &&
                      *progress->currentParkId == m_tournaments->CurrentTournamentParkId();
    ToggleHUDButton(here && TutorialController::IsStepCompleted(TutorialStep::Tournament));
}

// Without a local user the rank and score count as 0. With 500 points for rank 1 and 320 for the
// player the reported difference is 180; for the leader it is 0.
void TournamentHUDController::OnButtonTap() {
    auto local = m_tournaments ? m_tournaments->LocalUser() : nullptr;
    auto first = m_tournaments ? m_tournaments->GetCompetitorByRank(1) : nullptr;
    const int64_t score = local ? local->competitorExperience : 0;
    auto& bus = EventManager::Instance();
    bus.Raise(
        GameEvents::LeaderboardButtonPressed{.rank = local ? local->competitorRank : 0,
                                             .diffWithFirstPlace = (first ? first->competitorExperience : 0) - score});
    bus.Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Leaderboard, .force = false, .reason = Popups::PopupReason::Tournament});
}

// The flag keeps a second call from subscribing the same handlers twice, which would open the
// popup request twice per tap.
void TournamentHUDController::OnEnable() {
    if (m_listening) return;
    m_listening = true;
    m_subscriptions.Listen<GameEvents::TournamentStarted>(this, &TournamentHUDController::OnTournamentStarted);
    m_subscriptions.Listen<GameEvents::TournamentFinished>(this, &TournamentHUDController::OnTournamentFinished);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &TournamentHUDController::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::TutorialFinished>(this, &TournamentHUDController::OnTutorialFinished);
    m_taps.Listen(m_button, [this] { OnButtonTap(); });
}

// OnDestroy calls this too, so it may run twice; the flag turns the second pass into a no-op. Both
// lists must be cleared because their callbacks hold this.
void TournamentHUDController::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    m_subscriptions.Clear();
    m_taps.Clear();
}

}  // namespace Bustlefield::Tournaments
