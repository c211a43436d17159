/*
 * Runs the fireworks festival's introduction and, after it, the wait for the player's first
 * launch. The introduction takes the festival's taps away, starts a coroutine that pauses with
 * touches blocked, asks for the popup, points the camera and gives taps and touches back; the
 * popup's closing completes it. The launch step can start only once TutorialStep::Fireworks is
 * recorded, and it asks for nothing itself, completing on the FireworksLaunch event. Both learn of
 * their ending through subscriptions made in Setup and dropped in Terminate.
 */
#include "Game/tutorial/steps/FireworksTutorials.h"
#include "Game/tutorial/steps/TutorialSettings.h"

#include "Engine/Core/GameObject.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/ui/Modal.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tutorial {

using VEventManager::EventManager;

// ---- the festival's introduction ----

FireworksTutorialProcessor::FireworksTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                                       ParkFeatures::FireworksFestival* fireworksFestival, Config* config,
                                                       IAsyncProcessor* asyncProcessor, float delay)
    : TutorialProcessor(step_), m_modalManager(modalManager), m_fireworksFestival(fireworksFestival), m_config(config),
      m_asyncProcessor(asyncProcessor), m_delay(delay) {}

void FireworksTutorialProcessor::Setup() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &FireworksTutorialProcessor::OnPopupStatusChanged);
}

// A busy modal layer only puts the start off, as nothing is recorded here; a missing or inactive
// festival does the same.
bool FireworksTutorialProcessor::CanStart() {
    if (TutorialController::IsStepCompleted(step)) return false;
    if (m_modalManager && m_modalManager->Busy()) return false;
    auto* festival = m_fireworksFestival.Get();
    return festival && festival->gameObject()->activeInHierarchy();
}

// Each early return comes before the taps are switched off, so a call that gives up leaves the
// festival as it was.
void FireworksTutorialProcessor::Process() {
    if (m_tutorialPopupRequested || (m_modalManager && m_modalManager->Busy()) || GuideManager::inst().OnScreen()) return;
    auto* festival = m_fireworksFestival.Get();
    if (!festival) return;
    festival->SetTappable(false);
    m_tutorialPopupRequested = true;
    // An empty handle after this line covers both a missing runner and a start that gave none
    // back; the fallback below serves the two alike.
    if (m_asyncProcessor) m_executeFireworksRoutine = m_asyncProcessor->StartRoutine(ExecuteFireworksRoutine());
    if (!m_executeFireworksRoutine) {
        // No runner to wait with: show the step at once rather than leave the festival without taps.
        BFTLogger::LogWarning("[FireworksTutorial] no routine runner; the festival's tutorial shows without its pause");
        festival->SetTappable(true);
        EventManager::Instance().Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
    }
}

// Taps taken away in Process are returned here on both outcomes of the request. The festival
// reference is read after the wait, not before it, because the level can be unloaded during the
// pause.
Engine::Routine FireworksTutorialProcessor::ExecuteFireworksRoutine() {
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::BlockUITouches{.block = true, .closeUI = false});
    m_touchesBlocked = true;
    co_await Engine::Wait::Seconds(m_delay);
    BFTLogger::Log("[FireworksTutorial] the festival's tutorial popup is asked for");
    bus.Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
    // A refusal, told while the request is raised, lets the step ask again: the
    // camera stays where it is and the festival keeps its taps meanwhile.
    if (!m_tutorialPopupRequested) {
        if (auto* festival = m_fireworksFestival.Get()) festival->SetTappable(true);
    } else if (auto* festival = m_fireworksFestival.Get()) {
        // The camera moves only for an accepted request, so a refused one does not pull the
        // player's view to a festival with no popup to explain it.
        bus.Raise(GameEvents::CameraMove{
            .pos = festival->transform()->position(), .immediately = false, .tempUnlockBounds = false});
        bus.Raise(GameEvents::CameraZoom{.cameraSize = TutorialZoomOf(m_config)});
        festival->SetTappable(true);
    }
    bus.Raise(GameEvents::BlockUITouches{.block = false, .closeUI = false});
    m_touchesBlocked = false;
}

// Completing on the closing, not on the request, means that a popup refused or never shown leaves
// the step unfinished.
void FireworksTutorialProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (!IsActive() || e.type != Popups::Popup::EmotionsTutorial || e.active) return;
    Complete();
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 0});
}

// Ends the subscriptions first, so events raised further down cannot come back into this step.
void FireworksTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
    if (!m_executeFireworksRoutine) return;
    // After a stop at the pause the lines that return the taps never run, which is why the next
    // line does it in the routine's place.
    if (m_asyncProcessor) m_asyncProcessor->StopRoutine(m_executeFireworksRoutine);
    if (auto* festival = m_fireworksFestival.Get()) festival->SetTappable(true);
    // A routine stopped during its pause would leave the park's touches blocked for good.
    if (m_touchesBlocked) EventManager::Instance().Raise(GameEvents::BlockUITouches{.block = false, .closeUI = false});
    m_touchesBlocked = false;
    m_executeFireworksRoutine.reset();
}

// ---- the first launch ----

bool LaunchFireworksTutorialProcessor::CanStart() {
    if (!TutorialController::IsStepCompleted(TutorialStep::Fireworks)) return false;
    auto* festival = m_fireworksFestival.Get();
    return festival && festival->State() == ParkFeatures::FireworksState::ReadyToLaunch;
}

void LaunchFireworksTutorialProcessor::Setup() {
    m_subscriptions.Listen<GameEvents::FireworksLaunch>(this, &LaunchFireworksTutorialProcessor::OnFireworksLaunch);
}

// The event's content is not looked at: whichever launch is heard first while the step is active
// finishes it, and a launch before that is ignored.
void LaunchFireworksTutorialProcessor::OnFireworksLaunch(const GameEvents::FireworksLaunch&) {
    if (!IsActive()) return;
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 0});
    Complete();
}

void LaunchFireworksTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
}

}  // namespace Bustlefield::Tutorial
