#pragma once
// The tappable control of the game's interface: receives pointer down, up and
// exit from the event system and drives a VButton. Its feedback components
// (AFeedback, on the same object) hear every happening through the
// FeedbackController. Only one single-touch button can be held at a time;
// LockAll makes every button refuse input. With respondToBackButton the
// button joins the back-key stack (BackButtonListener) while enabled: the
// back key taps the most recently enabled such button. Disabling the
// component disables the button.
//
//   auto* b = go->AddComponent<VButtonUI>();
//   b->OnTap().AddListener([] { ... });
#include <vector>

#include "Engine/UI/UI.h"
#include "VModules/Buttons/VButton.h"

namespace VModules::Buttons {

class VButtonUI;

// Base of the components that give a button its look, sound and feel per happening.
class AFeedback : public Engine::Behaviour {
public:
    bool isEnabled() const { return m_isEnabled; }
    VButtonUI* button() const { return m_button; }
    void Initialize(VButtonUI* button) {
        m_button = button;
        OnInitialized();
    }
    virtual void OnInitialized() {}
    virtual void OnButtonPressed() {}
    virtual void OnButtonReleased() {}
    virtual void OnButtonTapped() {}
    virtual void OnButtonDoubleTapped() {}
    virtual void OnButtonLongPressed() {}
    virtual void OnButtonEnabled() {}
    virtual void OnButtonDisabled() {}
    virtual void OnButtonExpired() {}
    // A feedback added after its button joins the button's forwarder.
    void Awake() override;

    bool m_isEnabled = true;  // set with the object's data; no run-time switch

private:
    VButtonUI* m_button = nullptr;
};

// Passes every button happening to the feedbacks on the button's object, in component order.
class FeedbackController {
public:
    explicit FeedbackController(VButtonUI* button);
    void Adopt(AFeedback* feedback);
    void OnButtonPressed() { DoForeachFeedback(&AFeedback::OnButtonPressed); }
    void OnButtonReleased() { DoForeachFeedback(&AFeedback::OnButtonReleased); }
    void OnButtonTapped() { DoForeachFeedback(&AFeedback::OnButtonTapped); }
    void OnButtonDoubleTapped() { DoForeachFeedback(&AFeedback::OnButtonDoubleTapped); }
    void OnButtonLongPressed() { DoForeachFeedback(&AFeedback::OnButtonLongPressed); }
    void OnButtonEnabled() { DoForeachFeedback(&AFeedback::OnButtonEnabled); }
    void OnButtonDisabled() { DoForeachFeedback(&AFeedback::OnButtonDisabled); }
    void OnButtonExpired() { DoForeachFeedback(&AFeedback::OnButtonExpired); }
    void DoForeachFeedback(void (AFeedback::*action)());
    const std::vector<AFeedback*>& feedbacks() const { return m_allFeedback; }

private:
    VButtonUI* m_button;
    std::vector<AFeedback*> m_allFeedback;
};

class VButtonUI : public Engine::Behaviour,
                  public Engine::UI::IPointerDownHandler,
                  public Engine::UI::IPointerUpHandler,
                  public Engine::UI::IPointerExitHandler,
                  public Engine::UI::ICanvasGroupChangedHandler {
public:
    VButtonUI() = default;
    explicit VButtonUI(VButton button) : m_button(std::move(button)) {}

    bool m_respondToBackButton = false;
    bool m_supportMultiTouch = false;

    VButton& button() { return m_button; }
    EVButtonState state() const { return m_button.state; }
    bool isInteractable() const;

    VButtonEvent& OnPress() { return m_button.OnPress(); }
    VButtonEvent& OnRelease() { return m_button.OnRelease(); }
    Engine::UI::UnityEvent& OnTap() { return m_button.OnTap(); }
    Engine::UI::UnityEvent& OnDoubleTap() { return m_button.OnDoubleTap(); }
    int AddLongPressListener(std::function<void()> fn) { return m_button.AddLongPressListener(std::move(fn)); }
    void RemoveLongPressListener(int id) { m_button.RemoveLongPressListener(id); }

    static void LockAll() { s_allLocked = true; }
    static void UnlockAll() { s_allLocked = false; }
    static bool allLocked() { return s_allLocked; }
    static VButtonUI* currentlyPressedButton() { return s_currentlyPressedButton; }

    void CheckIsCanvasGroupInteractable();
    FeedbackController* feedbackController() { return m_feedbackController.get(); }

    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void OnPointerUp(Engine::UI::PointerEventData& e) override;
    void OnPointerExit(Engine::UI::PointerEventData& e) override;
    void OnCanvasGroupChanged() override { CheckIsCanvasGroupInteractable(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void PointerExitStep();
    VButton m_button;
    inline static VButtonUI* s_currentlyPressedButton = nullptr;
    inline static bool s_allLocked = false;
    std::unique_ptr<FeedbackController> m_feedbackController;
    bool m_isCanvasGroupInteractable = true;
    bool m_pointerExitedThisFrame = false;
    int m_tapForward = 0, m_doubleTapForward = 0, m_longPressForward = 0;
};

// The stack of buttons answering the back key (Escape): each frame the key
// goes down, the most recently pushed button is taken off and tapped (press
// and release at once; press and release feedbacks do not run). One instance
// per run, on an object "BackButtonListener" kept across scene loads.
class BackButtonListener : public Engine::Behaviour {
public:
    static void Push(VButton* button);
    static void Remove(VButton* button);
    static BackButtonListener* Instance();
    const std::vector<VButton*>& buttons() const { return m_buttons; }
    // Whether a button of the stack answers this frame's back key: one was
    // tapped by it already, or the stack holds one to tap when it updates. Who
    // else hears the key leaves it alone then, so one press does one thing.
    static bool AnswersBackKeyThisFrame();
    void Update() override;
    void OnApplicationQuit() override { s_isApplicationQuitting = true; }
    void OnDestroy() override;
    static void ResetForTests() { s_isApplicationQuitting = false; }

private:
    std::vector<VButton*> m_buttons;
    int m_answeredFrame = -1;
    inline static BackButtonListener* s_cachedSingleton = nullptr;
    inline static bool s_isApplicationQuitting = false;
};

}  // namespace VModules::Buttons
