/*
 * Turns pointer events into calls on a VButton and passes the outcome to the feedbacks on the same
 * object. A pointer down claims one static slot shared by all single-touch buttons; up, exit and
 * disabling free it. An exit only raises a flag, which Update acts on later. Tap, double-tap and
 * long-press feedbacks come through listeners hooked up while enabled, the rest by direct calls.
 * The back-key stack drives its VButton directly, past the pointer handlers.
 */
#include "VModules/Buttons/VButtonUI.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"

namespace VModules::Buttons {

// ---- feedbacks -----------------------------------------------------------------
void AFeedback::Awake() {
    // A feedback that wakes before its button finds no controller yet; the controller's
    // constructor collects it later.
    auto* b = GetComponent<VButtonUI>();
    if (b && b->feedbackController()) b->feedbackController()->Adopt(this);
}

FeedbackController::FeedbackController(VButtonUI* button) : m_button(button) {
    for (auto* f : button->gameObject()->GetComponents<AFeedback>()) Adopt(f);
}

void FeedbackController::Adopt(AFeedback* f) {
    // The constructor's scan and a feedback's own Awake can both offer the same component; a
    // second entry would run its handlers twice.
    if (std::find(m_allFeedback.begin(), m_allFeedback.end(), f) != m_allFeedback.end()) return;
    m_allFeedback.push_back(f);
    if (f->isEnabled()) f->Initialize(m_button);
}

void FeedbackController::DoForeachFeedback(void (AFeedback::*action)()) {
    // A handler may add a feedback, and Adopt would then grow the vector under a loop running over
    // it.
    auto list = m_allFeedback;
    for (auto* f : list)
        if (f->isEnabled() && !f->IsDestroyed()) (f->*action)();
}

// ---- button --------------------------------------------------------------------
bool VButtonUI::isInteractable() const {
    EVButtonState s = m_button.state;
    if (s == EVButtonState::EXPIRED || s == EVButtonState::DISABLED) return false;
    if (!m_isCanvasGroupInteractable || s_allLocked) return false;
    // While single-touch A is held, single-touch B refuses, but A still accepts its own up and
    // exit.
    return m_supportMultiTouch || !s_currentlyPressedButton || s_currentlyPressedButton == this;
}

void VButtonUI::CheckIsCanvasGroupInteractable() {
    bool result = true;
    for (Engine::Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject()->GetComponents<Engine::UI::CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            // Tested before ignoreParentGroups, so a group with both settings still blocks; an
            // ignoring group merely hides the groups above it.
            if (!g->interactable) { result = false; stop = true; break; }
            if (g->ignoreParentGroups) { stop = true; break; }
        }
        if (stop) break;
    }
    m_isCanvasGroupInteractable = result;
}

void VButtonUI::Awake() {
    CheckIsCanvasGroupInteractable();
    m_feedbackController = std::make_unique<FeedbackController>(this);
}

void VButtonUI::OnEnable() {
    if (m_respondToBackButton) BackButtonListener::Push(&m_button);
    m_tapForward = m_button.OnTap().AddListener([this] { m_feedbackController->OnButtonTapped(); });
    m_doubleTapForward = m_button.OnDoubleTap().AddListener([this] { m_feedbackController->OnButtonDoubleTapped(); });
    m_longPressForward = m_button.AddLongPressListener([this] { m_feedbackController->OnButtonLongPressed(); });
    CheckIsCanvasGroupInteractable();
    // A fresh button starts ENABLED, so its first enabling skips this; only a return from DISABLED
    // resets and notifies.
    if (m_button.state == EVButtonState::DISABLED) {
        m_button.Enable();  // resets the press record and leaves by the expiry rule
        m_feedbackController->OnButtonEnabled();
    }
}

void VButtonUI::OnDisable() {
    if (m_respondToBackButton) BackButtonListener::Remove(&m_button);
    if (s_currentlyPressedButton == this) s_currentlyPressedButton = nullptr;
    m_button.OnTap().RemoveListener(m_tapForward);
    m_button.OnDoubleTap().RemoveListener(m_doubleTapForward);
    m_button.RemoveLongPressListener(m_longPressForward);
    m_tapForward = m_doubleTapForward = m_longPressForward = 0;
    m_button.Disable();
    if (m_feedbackController) m_feedbackController->OnButtonDisabled();
}

void VButtonUI::OnDestroy() {
    if (s_currentlyPressedButton == this) s_currentlyPressedButton = nullptr;
    // Runs whatever m_respondToBackButton says now, because the stack holds a raw pointer into
    // this component.
    BackButtonListener::Remove(&m_button);
}

void VButtonUI::OnPointerDown(Engine::UI::PointerEventData&) {
    if (!isInteractable()) return;
    if (!m_supportMultiTouch) s_currentlyPressedButton = this;
    m_button.Press(Engine::Time::realtimeSinceStartup());
    m_feedbackController->OnButtonPressed();
}

void VButtonUI::Update() {
    // Time is added before a pending exit is handled, so that frame still counts towards a long
    // press.
    if (m_button.state == EVButtonState::PRESSED) m_button.KeepPressing(Engine::Time::unscaledDeltaTime());
    if (m_pointerExitedThisFrame) {
        PointerExitStep();
        m_pointerExitedThisFrame = false;
    }
}

void VButtonUI::OnPointerExit(Engine::UI::PointerEventData&) { m_pointerExitedThisFrame = true; }

void VButtonUI::PointerExitStep() {
    if (!isInteractable() || m_button.state != EVButtonState::PRESSED) return;
    if (s_currentlyPressedButton == this) s_currentlyPressedButton = nullptr;
    m_feedbackController->OnButtonReleased();
    m_button.Cancel();
    if (m_button.state == EVButtonState::EXPIRED) m_feedbackController->OnButtonExpired();
}

void VButtonUI::OnPointerUp(Engine::UI::PointerEventData& e) {
    if (!isInteractable() || m_button.state != EVButtonState::PRESSED) return;
    // Freed before feedbacks and listeners run, so they already find other single-touch buttons
    // unblocked.
    if (s_currentlyPressedButton == this) s_currentlyPressedButton = nullptr;
    m_feedbackController->OnButtonReleased();
    // A finger that scrolled the list holding the button does not tap it.
    if (!e.dragging) m_button.Release();
    else m_button.Cancel();
    // The state was PRESSED on entry, so EXPIRED here means this press used up the limit.
    if (m_button.state == EVButtonState::EXPIRED) m_feedbackController->OnButtonExpired();
    // Drops an exit flagged before this up, since the press it belonged to is over.
    m_pointerExitedThisFrame = false;
}

// ---- back key ------------------------------------------------------------------
BackButtonListener* BackButtonListener::Instance() {
    if (s_cachedSingleton && !s_cachedSingleton->IsDestroyed()) return s_cachedSingleton;
    if (s_isApplicationQuitting) return nullptr;
    auto* go = Engine::GameObject::Create("BackButtonListener");
    Engine::GameObject::DontDestroyOnLoad(go);
    s_cachedSingleton = go->AddComponent<BackButtonListener>();
    return s_cachedSingleton;
}

void BackButtonListener::Push(VButton* button) {
    if (s_isApplicationQuitting) return;
    if (auto* l = Instance()) l->m_buttons.push_back(button);
}

void BackButtonListener::Remove(VButton* button) {
    if (s_isApplicationQuitting || !s_cachedSingleton) return;
    auto& v = s_cachedSingleton->m_buttons;
    auto it = std::find(v.begin(), v.end(), button);
    if (it != v.end()) v.erase(it);
}

void BackButtonListener::Update() {
    if (m_buttons.empty() || !Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    VButton* top = m_buttons.back();
    // Taken off before the tap, as listeners may change the stack: with A and B stacked, if B's
    // tap pushes C, A and C remain.
    m_buttons.pop_back();
    // Stamped before the tap, so listeners asking AnswersBackKeyThisFrame get true even with the
    // stack now empty.
    m_answeredFrame = Engine::Time::frameCount();
    Engine::Log::Info("BackButtonListener: the back key taps the last of " + std::to_string(m_buttons.size() + 1) + " buttons");
    top->Press(Engine::Time::realtimeSinceStartup());
    top->Release();
}

bool BackButtonListener::AnswersBackKeyThisFrame() {
    auto* l = s_cachedSingleton;
    if (!l || l->IsDestroyed()) return false;
    if (l->m_answeredFrame == Engine::Time::frameCount()) return true;
    return !l->m_buttons.empty() && l->isActiveAndEnabled();
}

void BackButtonListener::OnDestroy() {
    // The comparison keeps an old instance's destruction from clearing the pointer to its
    // replacement.
    if (s_cachedSingleton == this) s_cachedSingleton = nullptr;
}

}  // namespace VModules::Buttons
