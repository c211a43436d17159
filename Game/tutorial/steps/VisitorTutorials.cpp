/*
 * Takes the visitor steps through one cycle: Setup subscribes to events, CanStart tells whether
 * the step has its cause and the interface is free, Process raises one popup request, and the
 * closing of that popup completes the step. The classes differ in what they wait for: the
 * session's tracker, a session slot or the park entry event. m_tutorialPopupRequested keeps
 * repeated Process calls from asking again while a request stands. Three classes share
 * VisitorFollowing and must unfollow when the popup closes or is refused, or the visitor is lost;
 * the winter step has no camera to release.
 */
#include "Game/tutorial/steps/VisitorTutorials.h"
#include "Game/tutorial/steps/TutorialSettings.h"

#include "Engine/Core/GameObject.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/session/ParkSession.h"
#include "Game/parks/ParkInfo.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/ui/Modal.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/body/VisitorTracker.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tutorial {

using VEventManager::EventManager;
using Visitors::EmotionCriticalState;
using Visitors::MoodComponent;
using Visitors::VisitorGeneric;

namespace {
// Matches the popup's type and state but not the step it was opened for, so the handlers pair it
// with IsActive() before they complete anything.
bool IsEmotionsTutorialClosing(const Popups::PopupStatusChanged& e) {
    return e.type == Popups::Popup::EmotionsTutorial && !e.active;
}
// A missing modal manager counts as free, so a step built without one is not held back by it.
bool ModalBusy(const Popups::ModalManager* modal) { return modal && modal->Busy(); }
// A pooled visitor back in its pool is inactive: there is nothing to show.
bool ActiveVisitor(const VisitorGeneric* visitor) { return visitor && visitor->gameObject()->activeInHierarchy(); }
// A step marks its request, and follows its visitor, before it raises it: the
// popup layer tells a refusal while the request is raised, and the step's
// answer to it (ask again, let the visitor go) must find both done to undo.
}  // namespace

// ---- following ---------------------------------------------------------------------------------
void VisitorFollowing::Follow(VisitorGeneric* visitor, float zoom) {
    // A null visitor changes nothing: no camera event goes out, and a visitor already followed
    // stays followed.
    if (!visitor) return;
    auto& bus = EventManager::Instance();
    m_visitor = Engine::Ref<VisitorGeneric>(visitor);
    bus.Raise(GameEvents::CameraFollow{.transform = visitor->transform()});
    bus.Raise(GameEvents::CameraZoom{.cameraSize = zoom});
    m_following = true;
    visitor->SetTutorialArrowActive(true);
    m_arrow.Show(visitor->transform()->position(), visitor->transform());
}

void VisitorFollowing::Unfollow() {
    auto& bus = EventManager::Instance();
    // Raised even when nothing is followed, because the popup handlers call Unfollow without
    // testing Following(). Callers that must leave the camera alone in that case test it first.
    bus.Raise(GameEvents::CameraFollow{.transform = nullptr});
    bus.Raise(GameEvents::CameraZoom{.cameraSize = 0});
    // m_visitor is not reset, so Visitor() may still return the last visitor after this.
    // Following() is the test for whether the camera is on it.
    m_following = false;
    m_arrow.Hide();
    if (auto* visitor = m_visitor.Get()) visitor->SetTutorialArrowActive(false);
}

// ---- the emotion steps -------------------------------------------------------------------------
EmotionTutorialProcessor::EmotionTutorialProcessor(TutorialStep step_, Config* config, Popups::ModalManager* modalManager,
                                                   EmotionTutorialDescription settings, Session::ParkSession* session)
    : TutorialProcessor(step_), m_settings(std::move(settings)), m_config(config), m_modalManager(modalManager),
      m_session(session) {}

Visitors::VisitorTracker* EmotionTutorialProcessor::Tracker() const { return Visitors::VisitorTracker::Of(m_session); }
bool EmotionTutorialProcessor::Busy() const { return ModalBusy(m_modalManager); }

void EmotionTutorialProcessor::Setup() {
    // Despite its prefix the counter is an ordinary member: each step counts its own skipped asks
    // and starts again from 0 at every Setup.
    s_counter = 0;
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &EmotionTutorialProcessor::OnPopupStatusChanged);
    // Both the state and the emotion are handed to the tracker, although the lookups below read by
    // the state alone when the description sets one.
    if (auto* tracker = Tracker())
        tracker->AddTracker(static_cast<EmotionCriticalState>(m_settings.criticalState),
                            static_cast<MoodComponent>(m_settings.emotion));
    else
        BFTLogger::LogWarning("[EmotionTutorial] no park session: the " + std::string(ToString(step)) +
                              " step has no visitor tracker and waits");
}

void EmotionTutorialProcessor::Terminate() { m_subscriptions.Clear(); }

VisitorGeneric* EmotionTutorialProcessor::GetTargetVisitor() const {
    auto* tracker = Tracker();
    if (!tracker) return nullptr;
    const auto state = static_cast<EmotionCriticalState>(m_settings.criticalState);
    const auto emotion = static_cast<MoodComponent>(m_settings.emotion);
    // The critical state wins when the description names both.
    if (state != EmotionCriticalState::None) return tracker->GetVisitorInCriticalState(state);
    if (emotion != MoodComponent::None) return tracker->GetVisitorOfSpecifiedMood(emotion);
    // A description that names neither a state nor an emotion never yields a visitor, so CanStart
    // stays false and Process asks for nothing.
    return nullptr;
}

bool EmotionTutorialProcessor::IsTargetVisitorActive() const { return ActiveVisitor(GetTargetVisitor()); }

// Must choose between state and emotion in the same order as GetTargetVisitor. Otherwise it would
// clear one entry while the step goes on reading the other.
void EmotionTutorialProcessor::ClearTargetVisitor() {
    auto* tracker = Tracker();
    if (!tracker) return;
    const auto state = static_cast<EmotionCriticalState>(m_settings.criticalState);
    const auto emotion = static_cast<MoodComponent>(m_settings.emotion);
    if (state != EmotionCriticalState::None) tracker->ClearVisitorOfCriticalState(state);
    else if (emotion != MoodComponent::None) tracker->ClearVisitorOfSpecifiedMood(emotion);
}

// Not a pure query: asking while the interface is busy advances the counter and may make the
// tracker drop its candidate, so extra calls use up the skips sooner.
bool EmotionTutorialProcessor::CanStart() {
    if (Busy() && HaveTargetVisitor()) {
        // While the interface stays busy the candidate is let go a few times, so that a
        // visitor still in the state when it frees is the one shown; then it is held.
        ++s_counter;
        const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
        const int32_t limit = settings ? settings->tutorialEmotionsSkipLimit : 0;
        // With a limit of 3, the first two busy asks that find a candidate clear it (1 < 3, 2 <
        // 3), and from the third on it is kept. A limit of 0, also used without a configuration,
        // clears none, since the counter is already 1 at the first test.
        if (s_counter < limit) ClearTargetVisitor();
    }
    // The emotion steps wait for BuildAttraction to be completed, where the other steps here test
    // their own completion instead.
    return TutorialController::IsStepCompleted(TutorialStep::BuildAttraction) && !Busy() && HaveTargetVisitor() &&
           IsTargetVisitorActive();
}

void EmotionTutorialProcessor::Follow() {
    VisitorGeneric* visitor = GetTargetVisitor();
    // The session holds one such visitor for all emotion steps, so this replaces the one an
    // earlier step left there. Unfollow reads it back to turn off its arrow.
    if (m_session) m_session->SetLastEmotionTutorialVisitor(Engine::Ref<VisitorGeneric>(visitor));
    m_following.Follow(visitor, TutorialZoomOf(m_config));
}

void EmotionTutorialProcessor::Unfollow() {
    // The popup's visitor panel and the camera let go of the visitor the latest emotion step followed.
    m_following.Unfollow();
    if (m_session)
        if (auto* last = m_session->LastEmotionTutorialVisitor()) last->SetTutorialArrowActive(false);
}

void EmotionTutorialProcessor::Process() {
    // CanStart does not look at the guide, so a started step may wait here until the guide leaves
    // the screen. The visitor is tested again because it can be lost or return to its pool between
    // the start and this call.
    if (!m_tutorialPopupRequested && !Busy() && !GuideManager::inst().OnScreen() && HaveTargetVisitor() && IsTargetVisitorActive()) {
        BFTLogger::Log("[EmotionTutorial] the " + std::string(ToString(step)) + " step shows its visitor");
        m_tutorialPopupRequested = true;
        Follow();
        EventManager::Instance().Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
    }
    // The tracker let the visitor go: the camera stops, the popup stays.
    if (m_following.Following() && !HaveTargetVisitor()) Unfollow();
}

// The camera lets the visitor go; the step follows it again when it asks again.
void EmotionTutorialProcessor::OnPopupNotShown() {
    TutorialProcessor::OnPopupNotShown();
    // Unfollow raises camera events unconditionally. The test keeps a refusal from resetting the
    // camera when the visitor was already let go.
    if (m_following.Following()) Unfollow();
}

void EmotionTutorialProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (!IsActive() || !IsEmotionsTutorialClosing(e)) return;
    // The camera is released before the step completes. In the other order, the null CameraFollow
    // would wipe out a camera target set while Complete runs.
    Unfollow();
    Complete();
}

// ---- no food, the first ghost, the graveyard ----------------------------------------------------
SlotVisitorTutorialProcessor::SlotVisitorTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                                           Config* config, Session::ParkSession* session, SlotReader read,
                                                           SlotClearer clear)
    : TutorialProcessor(step_), m_modalManager(modalManager), m_config(config), m_session(session),
      m_read(std::move(read)), m_clear(std::move(clear)) {}

bool SlotVisitorTutorialProcessor::Busy() const { return ModalBusy(m_modalManager); }

VisitorGeneric* SlotVisitorTutorialProcessor::SlotVisitor() const {
    // Calling an empty std::function throws, so a missing reader is treated like a missing
    // session: no visitor, and the step does not start. ClearSlot guards its clearer in the same
    // way.
    return m_session && m_read ? m_read(*m_session) : nullptr;
}

void SlotVisitorTutorialProcessor::ClearSlot() {
    if (m_session && m_clear) m_clear(*m_session);
}

void SlotVisitorTutorialProcessor::Setup() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &SlotVisitorTutorialProcessor::OnPopupStatusChanged);
    // Only a visitor from now on counts.
    ClearSlot();
}

void SlotVisitorTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
    // The slot lives in the session rather than in the step, so without this the visitor would
    // stay in it after the step is torn down.
    ClearSlot();
}

bool SlotVisitorTutorialProcessor::CanStart() {
    return !TutorialController::IsStepCompleted(step) && !Busy() && SlotVisitor() != nullptr;
}

void SlotVisitorTutorialProcessor::Unfollow() {
    VisitorGeneric* followed = m_following.Visitor();
    m_following.Unfollow();
    // Undoes the AddVisitorWithArrowToTracker call in Process, so the tracker does not go on
    // listing a visitor whose arrow is off.
    if (auto* tracker = Visitors::VisitorTracker::Of(m_session)) tracker->ClearVisitorOfVisitorsWithArrow(followed);
}

void SlotVisitorTutorialProcessor::Process() {
    if (!m_tutorialPopupRequested && !Busy() && !GuideManager::inst().OnScreen()) {
        if (VisitorGeneric* visitor = SlotVisitor()) {
            BFTLogger::Log("[VisitorTutorial] the " + std::string(ToString(step)) + " step shows its visitor");
            m_tutorialPopupRequested = true;
            m_following.Follow(visitor, TutorialZoomOf(m_config));
            // Has to happen before the check at the end of this method, which runs in the same
            // call and unfollows a visitor the tracker does not list.
            if (auto* tracker = Visitors::VisitorTracker::Of(m_session)) tracker->AddVisitorWithArrowToTracker(visitor);
            EventManager::Instance().Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
        }
    }
    if (!m_following.Following()) return;
    auto* tracker = Visitors::VisitorTracker::Of(m_session);
    // The visitor is let go when the slot is emptied, when there is no tracker, or when the
    // tracker no longer lists its arrow. Another visitor taking over the slot does not end the
    // following, since the slot is only tested for null. The popup request stands either way.
    if (!SlotVisitor() || !tracker || !tracker->HaveVisitorWithArrow(m_following.Visitor())) Unfollow();
}

void SlotVisitorTutorialProcessor::OnPopupNotShown() {
    TutorialProcessor::OnPopupNotShown();
    if (m_following.Following()) Unfollow();
}

void SlotVisitorTutorialProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (!IsActive() || !IsEmotionsTutorialClosing(e)) return;
    Unfollow();
    Complete();
}

// The reader and the clearer must name the same slot: Setup empties through one what CanStart and
// Process then read through the other. The lambdas capture nothing and get the session as an
// argument at each call.
std::shared_ptr<TutorialProcessor> MakeNoFoodTutorialProcessor(TutorialStep step, Popups::ModalManager* modalManager,
                                                                Config* config, Session::ParkSession* session) {
    return std::make_shared<SlotVisitorTutorialProcessor>(
        step, modalManager, config, session, [](Session::ParkSession& s) { return s.FoodVisitor(); },
        [](Session::ParkSession& s) { s.SetFoodVisitor(nullptr); });
}

std::shared_ptr<TutorialProcessor> MakeFirstGhostTutorialProcessor(TutorialStep step, Popups::ModalManager* modalManager,
                                                                    Config* config, Session::ParkSession* session) {
    // Differs from the no-food step only in the slot it reads and clears; the cycle is the same.
    return std::make_shared<SlotVisitorTutorialProcessor>(
        step, modalManager, config, session, [](Session::ParkSession& s) { return s.GhostVisitor(); },
        [](Session::ParkSession& s) { s.SetGhostVisitor(nullptr); });
}

std::shared_ptr<TutorialProcessor> MakeGraveyardTutorialProcessor(TutorialStep step, Popups::ModalManager* modalManager,
                                                                   Config* config, Session::ParkSession* session) {
    return std::make_shared<SlotVisitorTutorialProcessor>(
        step, modalManager, config, session, [](Session::ParkSession& s) { return s.GraveyardVisitor(); },
        [](Session::ParkSession& s) { s.SetGraveyardVisitor(nullptr); });
}

// ---- the first alien ---------------------------------------------------------------------------
SpaceVisitorEnterProcessor::SpaceVisitorEnterProcessor(TutorialStep step_, Config* config, Popups::ModalManager* modalManager)
    : TutorialProcessor(step_), m_config(config), m_modalManager(modalManager) {}

bool SpaceVisitorEnterProcessor::Busy() const { return ModalBusy(m_modalManager); }
bool SpaceVisitorEnterProcessor::TargetActive() const { return ActiveVisitor(m_lastVisitorToEnter.Get()); }

// Nothing is looked up among visitors already in the park: the target comes from the entry event
// alone, so an alien that walked in before this subscription is not noticed.
void SpaceVisitorEnterProcessor::Setup() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &SpaceVisitorEnterProcessor::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::VisitorEnteredPark>(this, &SpaceVisitorEnterProcessor::OnVisitorEnteredPark);
}

void SpaceVisitorEnterProcessor::Terminate() { m_subscriptions.Clear(); }

// Until the camera follows one, each alien that enters replaces the last: if A and then B walk in
// while the interface is busy, B is shown. Once following starts the target is frozen, so the
// reference tested in Process stays that of the visitor on camera.
void SpaceVisitorEnterProcessor::OnVisitorEnteredPark(const GameEvents::VisitorEnteredPark& e) {
    if (m_following.Following() || !e.visitor) return;
    if (e.visitor->VisitorType() == VisitorGenericType::Alien) m_lastVisitorToEnter = Engine::Ref<VisitorGeneric>(e.visitor);
}

bool SpaceVisitorEnterProcessor::CanStart() {
    return !TutorialController::IsStepCompleted(step) && !Busy() && TargetActive();
}

void SpaceVisitorEnterProcessor::Unfollow() {
    if (auto* visitor = m_following.Visitor()) visitor->SetTutorialArrowActive(false);
    m_following.Unfollow();
}

void SpaceVisitorEnterProcessor::Process() {
    if (!m_tutorialPopupRequested && !Busy() && !GuideManager::inst().OnScreen() && TargetActive()) {
        BFTLogger::Log("[VisitorTutorial] the first alien is shown");
        m_tutorialPopupRequested = true;
        m_following.Follow(m_lastVisitorToEnter.Get(), TutorialZoomOf(m_config));
        EventManager::Instance().Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
    }
    // Only a null reference ends the following here. Whether the visitor is still active is tested
    // before the request, not afterwards.
    if (m_following.Following() && !m_lastVisitorToEnter.Get()) Unfollow();
}

void SpaceVisitorEnterProcessor::OnPopupNotShown() {
    TutorialProcessor::OnPopupNotShown();
    if (m_following.Following()) Unfollow();
}

void SpaceVisitorEnterProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (!IsActive() || !IsEmotionsTutorialClosing(e)) return;
    Unfollow();
    Complete();
}

// ---- the winter park ---------------------------------------------------------------------------
WinterParkColdEmotionProcessor::WinterParkColdEmotionProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                                               ParksSystem::IParksManager* parksManager)
    : TutorialProcessor(step_), m_modalManager(modalManager), m_parksManager(parksManager) {}

bool WinterParkColdEmotionProcessor::Busy() const { return ModalBusy(m_modalManager); }

bool WinterParkColdEmotionProcessor::InWinterPark() const {
    // Without a parks manager or a current park the answer is no, so the step waits instead of
    // failing.
    const auto* park = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    return park && park->id == kWinterParkId;
}

void WinterParkColdEmotionProcessor::Setup() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &WinterParkColdEmotionProcessor::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::VisitorEnteredPark>(this, &WinterParkColdEmotionProcessor::OnVisitorEnteredPark);
}

void WinterParkColdEmotionProcessor::Terminate() { m_subscriptions.Clear(); }

void WinterParkColdEmotionProcessor::OnVisitorEnteredPark(const GameEvents::VisitorEnteredPark&) {
    // The flag is set by any visitor's entry, but only while the winter park is current, and is
    // not lowered again. After a trip to another park the player's return is enough, with no new
    // entry needed, because CanStart and Process test the park separately.
    if (InWinterPark()) m_visitorEnteredThePark = true;
}

bool WinterParkColdEmotionProcessor::CanStart() {
    return !TutorialController::IsStepCompleted(step) && !Busy() && InWinterPark() && m_visitorEnteredThePark;
}

void WinterParkColdEmotionProcessor::Process() {
    if (m_tutorialPopupRequested || Busy() || GuideManager::inst().OnScreen() || !InWinterPark() || !m_visitorEnteredThePark) return;
    // Set before the request is raised, as in the other steps. With no visitor followed there is
    // nothing more to undo on a refusal, so this class does not override OnPopupNotShown.
    m_tutorialPopupRequested = true;
    EventManager::Instance().Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
}

void WinterParkColdEmotionProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (IsActive() && IsEmotionsTutorialClosing(e)) Complete();
}

}  // namespace Bustlefield::Tutorial
