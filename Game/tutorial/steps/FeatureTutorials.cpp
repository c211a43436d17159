/*
 * Runs two tutorial steps, the wishing well's and the tournament's, on one pattern. Process passes
 * its checks, sets m_tutorialPopupRequested and starts a coroutine that blocks touches, waits
 * m_delay seconds, raises RequestTutorialPopup and unblocks touches. The popup's closing returns
 * as PopupStatusChanged and completes the step, so Setup has to subscribe before that happens.
 * Terminate uses the kept routine handle and m_touchesBlocked to undo what a routine cut short has
 * left behind. The well's step also switches its building's taps and moves the camera, while the
 * tournament's depends on the park and its opened areas.
 */
#include "Game/tutorial/steps/FeatureTutorials.h"
#include "Game/tutorial/steps/TutorialSettings.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Game/config/Config.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/persistence/ParkData.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/ui/Modal.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tutorial {

using VEventManager::EventManager;

WellTutorialProcessor::WellTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                             ParkBuildings::WishingWell* wishingWell, Config* config,
                                             IAsyncProcessor* asyncProcessor, float delay)
    : TutorialProcessor(step_), m_modalManager(modalManager), m_wishingWell(wishingWell), m_config(config),
      m_asyncProcessor(asyncProcessor), m_delay(delay) {}

void WellTutorialProcessor::Setup() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &WellTutorialProcessor::OnPopupStatusChanged);
}

// The well has to be active in its hierarchy as well as present: a well that exists under a
// switched-off parent does not start the step.
bool WellTutorialProcessor::CanStart() {
    if (TutorialController::IsStepCompleted(step)) return false;
    if (m_modalManager && m_modalManager->Busy()) return false;
    auto* well = m_wishingWell.Get();
    return well && well->gameObject()->activeInHierarchy();
}

// Repeats the modal check of CanStart because a popup can open between the two calls, and also
// holds back while the guide is on screen. Returning here changes nothing, so a later call can try
// again.
void WellTutorialProcessor::Process() {
    if (m_tutorialPopupRequested || (m_modalManager && m_modalManager->Busy()) || GuideManager::inst().OnScreen()) return;
    auto* well = m_wishingWell.Get();
    if (!well) return;
    well->SetTappable(false);
    // Set before the routine starts: a further call during the pause then stops at the guard above
    // and cannot start a second routine.
    m_tutorialPopupRequested = true;
    if (m_asyncProcessor) m_executeWishingWellRoutine = m_asyncProcessor->StartRoutine(ExecuteWishingWellRoutine());
    if (!m_executeWishingWellRoutine) {
        // No runner to wait with: show the step at once rather than leave the well without taps.
        BFTLogger::LogWarning("[WellTutorial] no routine runner; the well's tutorial shows without its pause");
        well->SetTappable(true);
        EventManager::Instance().Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
    }
}

// The well is looked up again after the pause, since its level may be gone by then. Touches are
// unblocked on each path that reaches the end: popup accepted, popup refused, or well gone.
Engine::Routine WellTutorialProcessor::ExecuteWishingWellRoutine() {
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::BlockUITouches{.block = true, .closeUI = false});
    // Marks a block still to be lifted. With a delay of 1 second, a stop after 0.4 finds it true
    // and Terminate lifts the block; a stop after the routine has finished finds it false and
    // raises nothing.
    m_touchesBlocked = true;
    co_await Engine::Wait::Seconds(m_delay);
    BFTLogger::Log("[WellTutorial] the well's tutorial popup is asked for");
    bus.Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
    // A refusal, told while the request is raised, lets the step ask again: the
    // camera stays where it is and the well keeps its taps meanwhile.
    if (!m_tutorialPopupRequested) {
        if (auto* well = m_wishingWell.Get()) well->SetTappable(true);
    } else if (auto* well = m_wishingWell.Get()) {
        bus.Raise(GameEvents::CameraMove{
            .pos = well->transform()->position(), .immediately = false, .tempUnlockBounds = false});
        bus.Raise(GameEvents::CameraZoom{.cameraSize = TutorialZoomOf(m_config)});
        well->SetTappable(true);
    }
    bus.Raise(GameEvents::BlockUITouches{.block = false, .closeUI = false});
    m_touchesBlocked = false;
}

// Reacts only to the closing of an EmotionsTutorial popup while the step is active; the opening of
// the same popup arrives here too, with active true, and is passed over.
void WellTutorialProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (!IsActive() || e.type != Popups::Popup::EmotionsTutorial || e.active) return;
    Complete();
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 0});
}

void WellTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
    // No handle means that no pause was started, and the path without a runner has already given
    // the taps back, so there is nothing to undo. The handle outlives a finished routine, so the
    // lines below can also run after a normal end.
    if (!m_executeWishingWellRoutine) return;
    if (m_asyncProcessor) m_asyncProcessor->StopRoutine(m_executeWishingWellRoutine);
    if (auto* well = m_wishingWell.Get()) well->SetTappable(true);
    // A routine stopped during its pause would leave the park's touches blocked for good.
    if (m_touchesBlocked) EventManager::Instance().Raise(GameEvents::BlockUITouches{.block = false, .closeUI = false});
    m_touchesBlocked = false;
    m_executeWishingWellRoutine.reset();
}

// ---- tournament ---------------------------------------------------------------------------

TournamentTutorialProcessor::TournamentTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                                         Progress::IPlayerService* playerService,
                                                         ParksSystem::IParksManager* parksManager, IAsyncProcessor* asyncProcessor,
                                                         float delay)
    : TutorialProcessor(step_), m_modalManager(modalManager), m_playerService(playerService), m_parksManager(parksManager),
      m_asyncProcessor(asyncProcessor), m_delay(delay) {
    // Areas opened in an earlier session raise no ParkExpanded now, so the saved list is read once
    // here. Without loaded player data, a current park or a list of areas, the flag stays false
    // until an expansion is heard.
    const auto* park = m_playerService && m_playerService->IsPlayerDataLoaded() ? m_playerService->Progress().currentParkData.get() : nullptr;
    if (park)
        for (const auto& id : kExpansionIdsToTriggerTutorial)
            if (park->unlockedAreas && std::find(park->unlockedAreas->begin(), park->unlockedAreas->end(), id) != park->unlockedAreas->end())
                m_isDesiredExpansionUnlocked = true;
}

void TournamentTutorialProcessor::Setup() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &TournamentTutorialProcessor::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &TournamentTutorialProcessor::OnParkExpanded);
}

// Assigns the flag rather than adding to it: "space_area_2" sets it to true, and a following id
// outside the list sets it back to false.
void TournamentTutorialProcessor::OnParkExpanded(const GameEvents::ParkExpanded& e) {
    m_isDesiredExpansionUnlocked = std::find(kExpansionIdsToTriggerTutorial.begin(), kExpansionIdsToTriggerTutorial.end(), e.id) !=
                                   kExpansionIdsToTriggerTutorial.end();
}

// The player's running tournament must be the one this park belongs to. A park with an empty
// tournament id is ruled out before the comparison, and the saved id is tested for presence before
// it is dereferenced.
bool TournamentTutorialProcessor::InTournamentPark() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded() || !m_parksManager) return false;
    const auto& progress = m_playerService->Progress();
    const auto* park = m_parksManager->CurrentPark();
    return progress.isTournamentStarted && park && !park->tournamentId.empty() && progress.currentTournamentId &&
           *progress.currentTournamentId == park->tournamentId;
}

// The park and the expansion are separate conditions: an opened second area is not enough until
// the tournament has started, and a started tournament waits for the area.
bool TournamentTutorialProcessor::CanStart() {
    if (TutorialController::IsStepCompleted(step)) return false;
    if (m_modalManager && m_modalManager->Busy()) return false;
    return InTournamentPark() && m_isDesiredExpansionUnlocked;
}

void TournamentTutorialProcessor::Process() {
    if (m_tutorialPopupRequested || (m_modalManager && m_modalManager->Busy()) || GuideManager::inst().OnScreen()) return;
    m_tutorialPopupRequested = true;
    if (m_asyncProcessor) m_routine = m_asyncProcessor->StartRoutine(ExecuteRoutine());
    if (!m_routine) {
        // No runner to wait with: the popup comes at once rather than never.
        BFTLogger::LogWarning("[TournamentTutorial] no routine runner; the tournament's tutorial shows without its pause");
        EventManager::Instance().Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
    }
}

// Holds no building, so there are no taps to give back and no camera to move. A refused request
// therefore needs no branch of its own, and touches are released either way.
Engine::Routine TournamentTutorialProcessor::ExecuteRoutine() {
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::BlockUITouches{.block = true, .closeUI = false});
    m_touchesBlocked = true;
    co_await Engine::Wait::Seconds(m_delay);
    BFTLogger::Log("[TournamentTutorial] the tournament's tutorial popup is asked for");
    bus.Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
    bus.Raise(GameEvents::BlockUITouches{.block = false, .closeUI = false});
    m_touchesBlocked = false;
}

void TournamentTutorialProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    // Other steps use the same popup type, so its closing counts only once this step has asked for
    // its own.
    if (!IsActive() || !m_tutorialPopupRequested || e.type != Popups::Popup::EmotionsTutorial || e.active) return;
    Complete();
}

void TournamentTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
    if (!m_routine) return;
    // Stopping comes before the release, so the routine cannot go on to ask for the popup of a
    // step that has ended.
    if (m_asyncProcessor) m_asyncProcessor->StopRoutine(m_routine);
    // A routine stopped during its pause would leave the park's touches blocked for good.
    if (m_touchesBlocked) EventManager::Instance().Raise(GameEvents::BlockUITouches{.block = false, .closeUI = false});
    m_touchesBlocked = false;
    m_routine.reset();
}

}  // namespace Bustlefield::Tutorial
