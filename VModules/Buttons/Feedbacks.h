#pragma once
// The feedback kinds of a button: one value per happening (press, release,
// tap, double tap, long press, enable, disable, expiry) handed to DoFeedback;
// clip animations, sounds, vibration, style switches, a toggle look, and the
// enable/disable looks of an icon and a label.
#include <functional>
#include <memory>
#include <string>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Animation.h"
#include "Engine/UI/UI.h"
#include "VModules/Buttons/ButtonStyles.h"
#include "VModules/Buttons/VButtonUI.h"

namespace VModules::Buttons {

// One value of T per happening (the generic per-happening feedback).
template <class T>
class AFeedbackT : public AFeedback {
public:
    T m_onPress{}, m_onRelease{}, m_onTap{}, m_onDoubleTap{}, m_onLongPress{}, m_onEnable{}, m_onDisable{}, m_onExpired{};
    const T& pressData() const { return m_onPress; }
    const T& releaseData() const { return m_onRelease; }
    const T& tapData() const { return m_onTap; }
    const T& doubleTapData() const { return m_onDoubleTap; }
    const T& longPressData() const { return m_onLongPress; }
    const T& enableData() const { return m_onEnable; }
    const T& disableData() const { return m_onDisable; }
    const T& expiredData() const { return m_onExpired; }
    virtual void DoFeedback(const T&) {}
    void OnButtonPressed() override { DoFeedback(m_onPress); }
    void OnButtonReleased() override { DoFeedback(m_onRelease); }
    void OnButtonTapped() override { DoFeedback(m_onTap); }
    void OnButtonDoubleTapped() override { DoFeedback(m_onDoubleTap); }
    void OnButtonLongPressed() override { DoFeedback(m_onLongPress); }
    void OnButtonEnabled() override { DoFeedback(m_onEnable); }
    void OnButtonDisabled() override { DoFeedback(m_onDisable); }
    void OnButtonExpired() override { DoFeedback(m_onExpired); }
};

struct ClipData {
    std::shared_ptr<Engine::AnimationClip> clip;
    float speed = 1;  // negative plays backwards
};

// Plays clips on the button object's clip player, continuing from where the
// clip stands (a press clip and its reversed release clip meet midway).
class AnimationFeedback : public AFeedbackT<ClipData> {
public:
    using AnimationData = ClipData;
    void OnInitialized() override;
    void DoFeedback(const ClipData& data) override;
    Engine::AnimationState* animationState() const { return m_animationState; }

protected:
    void RegisterClips();
    Engine::Animation* m_animation = nullptr;
    Engine::AnimationState* m_animationState = nullptr;
};

// As AnimationFeedback on a chosen player; when enabled again, a clip left
// midway jumps to its end pose (start pose when playing backwards) a frame later.
class CustomAnimationFeedback : public AnimationFeedback {
public:
    Engine::Animation* m_customAnimation = nullptr;  // the chosen player
    void OnInitialized() override;
    void OnEnable() override { m_restoreFrame = Engine::Time::frameCount() + 1; }
    void Update() override;

private:
    int m_restoreFrame = -1;
};

class AudioFeedback : public AFeedbackT<std::shared_ptr<Engine::AudioClip>> {
public:
    void OnInitialized() override { m_audioSource = button() ? button()->GetComponent<Engine::AudioSource>() : nullptr; }
    void DoFeedback(const std::shared_ptr<Engine::AudioClip>& clip) override;
    // The tap's clip waits for the tap's listeners and gives way to a sound one of them plays.
    void OnButtonTapped() override;

private:
    Engine::AudioSource* m_audioSource = nullptr;
};

class VibrationFeedback : public AFeedbackT<bool> {
public:
    void DoFeedback(const bool& vibrate) override;
};

// Switches the button object's stylizer of T: a happening's style while it
// lasts, back to the resting style at release and enable. A style set on the
// stylizer from outside becomes the new resting style.
template <class T>
class AStyleFeedback : public AFeedbackT<std::shared_ptr<const T>> {
public:
    void OnInitialized() override {
        m_stylizer = this->button() ? this->button()->template GetComponent<Stylizer::AStylizer<T>>() : nullptr;
        if (!m_stylizer) return;
        m_defaultStyle = m_stylizer->style();
        m_listener = m_stylizer->OnStyleChanged.Add([this] {
            if (!m_ignoreStyleChange) m_defaultStyle = m_stylizer->style();
        });
    }
    void OnButtonReleased() override { SetStyle(m_defaultStyle); }
    void OnButtonEnabled() override { SetStyle(m_defaultStyle); }
    void DoFeedback(const std::shared_ptr<const T>& style) override {
        if (!style) return;
        m_ignoreStyleChange = true;
        SetStyle(style);
        m_ignoreStyleChange = false;
    }
    const std::shared_ptr<const T>& defaultStyle() const { return m_defaultStyle; }
    void OnDestroy() override {
        if (m_stylizer && m_listener && !m_stylizer->IsDestroyed()) m_stylizer->OnStyleChanged.Remove(m_listener);
    }

private:
    void SetStyle(const std::shared_ptr<const T>& s) {
        if (m_stylizer) m_stylizer->SetStyle(s);
    }
    Stylizer::AStylizer<T>* m_stylizer = nullptr;
    std::shared_ptr<const T> m_defaultStyle;
    bool m_ignoreStyleChange = false;
    int m_listener = 0;
};

class ColorStyleFeedback : public AStyleFeedback<ColorStyle> {};
class CompositionStyleFeedback : public AStyleFeedback<CompositionStyle> {};
class RoundingStyleFeedback : public AStyleFeedback<RoundingStyle> {};
class SizeStyleFeedback : public AStyleFeedback<SizeStyle> {};

// An on/off look through the button's colour stylizer; its owner sets isOn.
class ToggleFeedback : public AFeedback {
public:
    std::shared_ptr<const ColorStyle> m_onStyle;
    bool m_isOnByDefault = true;
    void OnInitialized() override;
    bool isOn() const { return m_cachedIsOn; }
    void isOn(bool value);

private:
    ColorStylizer* m_stylizer = nullptr;
    std::shared_ptr<const ColorStyle> m_offStyle;
    bool m_cachedIsOn = false;
};

// The icon's sprite follows the button's enabled state.
class VButtonIconFeedback : public AFeedback {
public:
    Engine::UI::Image* m_image = nullptr;
    std::string m_normalSprite, m_disabledSprite;
    void OnButtonEnabled() override { if (m_image) m_image->sprite = m_normalSprite; }
    void OnButtonDisabled() override { if (m_image) m_image->sprite = m_disabledSprite; }
};

// The label's colour follows the button's enabled state; it can also ask the
// tutorial to point at the button once the player has upgraded a module.
class VButtonTextColorFeedback : public AFeedback {
public:
    Engine::UI::Text* m_text = nullptr;
    Engine::Color m_normalColor = Engine::Color::White();
    Engine::Color m_disabledColor{0.6f, 0.6f, 0.6f, 1};
    void OnButtonEnabled() override { if (m_text) m_text->color = m_normalColor; }
    void OnButtonDisabled() override { if (m_text) m_text->color = m_disabledColor; }
    // The game sets these: whether the module-upgrade step is done, and how to
    // raise the tutorial mask over a rectangle (with the hand shown).
    inline static std::function<bool()> s_upgradeModuleCompleted;
    inline static std::function<void(Engine::UI::RectTransform*)> s_showTutorialMask;
    void ShowTutorialMask();
    void HideTutorialMask() {}
};

}  // namespace VModules::Buttons
