/*
 * Turns the start and finish events of a tutorial step into changes in the scene, and tells the
 * scene loader how to fill the components that do so. The togglers and the camera mover subscribe
 * in OnEnable and drop everything in OnDisable; their handlers compare the event's step with their
 * own before acting. The button works the other way round and raises popup events, while the
 * condition just queries TutorialController. The registration at the end binds the names used in
 * scene files to the fields these methods read, so those fields are expected to be set before the
 * events arrive.
 */
#include "Game/tutorial/scene/TutorialSceneReactions.h"
#include "Game/tutorial/scene/TutorialAnimations.h"

#include <string>

#include "Engine/Render/Animation.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/services/sceneutils/AnimationHelper.h"
#include "Game/tutorial/director/TutorialController.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tutorial {

using VEventManager::EventManager;
using Direction = Utilities::AnimationHelper::Direction;

// ---- objects toggler -------------------------------------------------------------------------
void TutorialObjectsToggler::UpdateListState(const std::vector<Engine::Ref<Engine::GameObject>>& list, bool activate) {
    // The lists hold references rather than raw pointers, so an entry whose object is gone, or was
    // never set, is skipped and the rest still switch.
    for (const auto& ref : list)
        if (auto* go = ref.Get()) go->SetActive(activate);
}

// Sets fixed states instead of flipping them, so applying the same state twice ends the same way.
// Because deactivation runs second, an object named in both lists of a pair ends up inactive.
void TutorialObjectsToggler::UpdateState(bool start) {
    if (start) {
        UpdateListState(m_objectsToActivateOnStart, true);
        UpdateListState(m_objectsToDeactivateOnStart, false);
    } else {
        UpdateListState(m_objectsToActivateOnFinished, true);
        UpdateListState(m_objectsToDeactivateOnFinished, false);
    }
}

void TutorialObjectsToggler::OnEnable() {
    m_subscriptions.Listen<GameEvents::TutorialStarted>(this, &TutorialObjectsToggler::OnTutorialStarted);
    m_subscriptions.Listen<GameEvents::TutorialFinished>(this, &TutorialObjectsToggler::OnTutorialFinished);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &TutorialObjectsToggler::OnParkInitialised);
}

void TutorialObjectsToggler::OnDisable() {
    m_subscriptions.Clear();
}

// Enabled while its step runs, it missed the start: it repairs the state on its first frame.
void TutorialObjectsToggler::Start() {
    // Works alongside OnTutorialStarted: if both happen for the same step, the second call just
    // sets the same states again.
    if (TutorialController::IsStepActive(m_tutorial)) UpdateState(true);
}

void TutorialObjectsToggler::OnTutorialStarted(const GameEvents::TutorialStarted& e) {
    if (e.step == m_tutorial) UpdateState(true);
}
void TutorialObjectsToggler::OnTutorialFinished(const GameEvents::TutorialFinished& e) {
    if (e.step == m_tutorial) UpdateState(false);
}
void TutorialObjectsToggler::OnParkInitialised(const GameEvents::ParkInitialised&) {
    // Leaves the objects alone only when the step is not completed and IsStartActive holds for it.
    // In the other cases, a completed step or one for which IsStartActive is false, the finished
    // state is applied, so a park loaded after the step looks as it did when the step ended.
    if (!TutorialController::IsStepCompleted(m_tutorial) && TutorialController::IsStartActive(m_tutorial)) return;
    UpdateState(false);
}

// ---- animation toggler -----------------------------------------------------------------------
void TutorialAnimationToggler::UpdateState(bool tutorialActive) {
    // The two lists swap roles with the state. An animation in m_animationsToPlay runs during the
    // step and returns to its first frame at the finish; one in m_animationsToStop does the
    // reverse and starts playing when the step finishes. The stop loop runs second, so for an
    // animation in both lists the return to the first frame is the last call.
    const auto& play = tutorialActive ? m_animationsToPlay : m_animationsToStop;
    const auto& stop = tutorialActive ? m_animationsToStop : m_animationsToPlay;
    for (const auto& ref : play)
        if (auto* a = ref.Get()) Utilities::AnimationHelper::PlayFromFirstFrame(a, Direction::Straight);
    for (const auto& ref : stop)
        if (auto* a = ref.Get()) Utilities::AnimationHelper::MoveToFirstFrame(a, Direction::Straight);
}

void TutorialAnimationToggler::OnEnable() {
    m_subscriptions.Listen<GameEvents::TutorialStarted>(this, &TutorialAnimationToggler::OnTutorialStarted);
    m_subscriptions.Listen<GameEvents::TutorialFinished>(this, &TutorialAnimationToggler::OnTutorialFinished);
}

void TutorialAnimationToggler::OnDisable() {
    m_subscriptions.Clear();
}

void TutorialAnimationToggler::OnTutorialStarted(const GameEvents::TutorialStarted& e) {
    if (e.step == m_tutorial) UpdateState(true);
}
void TutorialAnimationToggler::OnTutorialFinished(const GameEvents::TutorialFinished& e) {
    if (e.step == m_tutorial) UpdateState(false);
}

// ---- camera mover ----------------------------------------------------------------------------
void TutorialCameraMover::Awake() { m_camera = Engine::Ref<Engine::Camera>(Engine::Camera::main()); }

void TutorialCameraMover::OnEnable() {
    // The moment is read once per enabling: a change while enabled waits for the next one.
    if (!m_subscriptions.Empty()) return;
    // Exactly one of the two events is subscribed to, so the camera moves at the start or at the
    // finish of the step, not at both.
    if (m_onTutorialStarted)
        m_subscriptions.Listen<GameEvents::TutorialStarted>(this, &TutorialCameraMover::OnTutorialStarted);
    else
        m_subscriptions.Listen<GameEvents::TutorialFinished>(this, &TutorialCameraMover::OnTutorialFinished);
}

void TutorialCameraMover::OnDisable() {
    // Emptying the subscriptions is also what lets the next OnEnable pass its Empty() check and
    // read m_onTutorialStarted afresh.
    m_subscriptions.Clear();
}

void TutorialCameraMover::OnTutorialStarted(const GameEvents::TutorialStarted& e) {
    if (e.step == m_step) MoveCamera();
}
void TutorialCameraMover::OnTutorialFinished(const GameEvents::TutorialFinished& e) {
    if (e.step == m_step) MoveCamera();
}

void TutorialCameraMover::MoveCamera() {
    // A jump through the park camera, which keeps the park's bounds; a scene without one moves the camera itself.
    const Engine::Vector3 at = transform()->position();
    auto& bus = EventManager::Instance();
    if (bus.ListenerCountOf<GameEvents::CameraMove>() > 0) {
        bus.Raise(GameEvents::CameraMove{.pos = at, .immediately = true, .tempUnlockBounds = false});
    } else if (auto* camera = m_camera.Get() ? m_camera.Get() : Engine::Camera::main()) {
        // Just x and y follow this object; the camera keeps its own z. The reference taken in
        // Awake is preferred, and the current main camera steps in when that one is gone.
        const float z = camera->transform()->position().z;
        camera->transform()->SetPosition({at.x, at.y, z});
    }
    if (m_step != TutorialStep::OpenAttraction) return;
    // Asked for after the move, so the camera has already been sent to the spot when the mask
    // request goes out. The fields are filled by position, so this list has to follow the struct's
    // declaration order.
    GameEvents::TutorialMaskValues mask{transform(), true, kOpenAttractionMaskSize, kOpenAttractionMaskSize, false, false, ""};
    EventManager::Instance().Raise(GameEvents::OpenAttractionTutoralMaskRequest{mask});
}

// ---- tutorial button and condition -----------------------------------------------------------
void OpenTutorialButton::Start() { EventManager::Instance().Raise(GameEvents::PrepareTutorialPopup{.step = m_step}); }

// Start has already raised PrepareTutorialPopup for the same step; a tap only raises the request,
// and opening the popup is left to whoever listens.
void OpenTutorialButton::OnTap() {
    EventManager::Instance().Raise(GameEvents::RequestTutorialPopup{.step = m_step, .emotionsTutorial = m_emotions});
}

// Stops at the first step that differs. With one listed step done and another not, the result is
// false for either value of m_isStepCompleted: false asks that none of the steps is completed, not
// that some are still missing.
bool TutorialCondition::CheckCondition() {
    for (TutorialStep step : m_tutorialSteps)
        if (TutorialController::IsStepCompleted(step) != m_isStepCompleted) return false;
    return true;
}

// ---- scene kinds -----------------------------------------------------------------------------
namespace {
// The int that Enum hands to the setters is cast straight to TutorialStep by StepOf, so the order
// of kTutorialStepNames must match the enum's values. The 0 passed with these names below is the
// default choice.
std::vector<std::string> StepNames() {
    return std::vector<std::string>(std::begin(kTutorialStepNames), std::end(kTutorialStepNames));
}
TutorialStep StepOf(int value) { return static_cast<TutorialStep>(value); }
// Null objects stay in the result as empty references, so the list keeps its length;
// UpdateListState skips them through Get().
std::vector<Engine::Ref<Engine::GameObject>> Refs(const std::vector<Engine::GameObject*>& objects) {
    std::vector<Engine::Ref<Engine::GameObject>> out;
    for (auto* go : objects) out.emplace_back(go);
    return out;
}
// Scene files list objects, while the toggler works on their Animation components, so the lookup
// is done once here. A null object gives an empty reference, which UpdateState passes over.
std::vector<Engine::Ref<Engine::Animation>> AnimationsOf(const std::vector<Engine::GameObject*>& objects) {
    std::vector<Engine::Ref<Engine::Animation>> out;
    for (auto* go : objects) out.emplace_back(go ? go->GetComponent<Engine::Animation>() : nullptr);
    return out;
}
}  // namespace

// The quoted names are the contract with level and screen files: a C++ field can be renamed
// freely, but changing a string cuts off the files that use it. Where a default is given here it
// matches the field's initial value in the class for the Bool settings, and the two should be kept
// in step.
void RegisterTutorialSceneKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<TutorialObjectsToggler>("TutorialObjectsToggler")
        .Enum("tutorial", StepNames(), 0, [](TutorialObjectsToggler& t, int v) { t.m_tutorial = StepOf(v); })
        .RefList("objectsToActivateOnStart",
                 [](TutorialObjectsToggler& t, const std::vector<GameObject*>& v) { t.m_objectsToActivateOnStart = Refs(v); })
        .RefList("objectsToDeactivateOnStart",
                 [](TutorialObjectsToggler& t, const std::vector<GameObject*>& v) { t.m_objectsToDeactivateOnStart = Refs(v); })
        .RefList("objectsToActivateOnFinished",
                 [](TutorialObjectsToggler& t, const std::vector<GameObject*>& v) { t.m_objectsToActivateOnFinished = Refs(v); })
        .RefList("objectsToDeactivateOnFinished", [](TutorialObjectsToggler& t, const std::vector<GameObject*>& v) {
            t.m_objectsToDeactivateOnFinished = Refs(v);
        });
    Register<TutorialAnimationToggler>("TutorialAnimationToggler")
        .Enum("tutorial", StepNames(), 0, [](TutorialAnimationToggler& t, int v) { t.m_tutorial = StepOf(v); })
        .RefList("animationsToPlay",
                 [](TutorialAnimationToggler& t, const std::vector<GameObject*>& v) { t.m_animationsToPlay = AnimationsOf(v); })
        .RefList("animationsToStop",
                 [](TutorialAnimationToggler& t, const std::vector<GameObject*>& v) { t.m_animationsToStop = AnimationsOf(v); });
    Register<TutorialCameraMover>("TutorialCameraMover")
        .Enum("step", StepNames(), 0, [](TutorialCameraMover& m, int v) { m.m_step = StepOf(v); })
        .Bool("onTutorialStarted", true, [](TutorialCameraMover& m, bool v) { m.m_onTutorialStarted = v; });
    // Has no settings: it works from the position of the object it sits on.
    Register<TutorialMove>("TutorialMove");
    // The element is held through a Ref, but finger and attraction are raw pointers, so those
    // sprites must live as long as the hint does. Leaving one out is allowed, since Start and
    // Apply check both for null.
    Register<TutorialFingerAnimation>("TutorialFingerAnimation")
        .Ref("element", [](TutorialFingerAnimation& a, GameObject* go) { a.m_element = Engine::Ref<Engine::Transform>(go ? go->transform() : nullptr); })
        .Ref("finger", [](TutorialFingerAnimation& a, GameObject* go) { a.m_finger = go ? go->GetComponent<Engine::SpriteRenderer>() : nullptr; })
        .Ref("attraction",
             [](TutorialFingerAnimation& a, GameObject* go) { a.m_attraction = go ? go->GetComponent<Engine::SpriteRenderer>() : nullptr; });
    Register<OpenTutorialButton>("OpenTutorialButton")
        .Enum("step", StepNames(), 0, [](OpenTutorialButton& b, int v) { b.m_step = StepOf(v); })
        .Bool("emotions", false, [](OpenTutorialButton& b, bool v) { b.m_emotions = v; });
    Register<TutorialCondition>("TutorialCondition")
        .TextList("tutorialSteps",
                  [](TutorialCondition& c, const std::vector<std::string>& names) {
                      // Cleared first so that setting the list again replaces it instead of adding
                      // to it. Names that ParseTutorialStep does not know are left out, and if
                      // none remains the condition is true, as for an empty list.
                      c.m_tutorialSteps.clear();
                      for (const auto& name : names)
                          if (auto step = ParseTutorialStep(name)) c.m_tutorialSteps.push_back(*step);
                  })
        .Bool("isStepCompleted", false, [](TutorialCondition& c, bool v) { c.m_isStepCompleted = v; });
}

}  // namespace Bustlefield::Tutorial
