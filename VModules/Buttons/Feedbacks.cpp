/*
 * Carries out a button's feedback as clips, sounds, vibration or style switches. OnInitialized
 * finds the component to act on, and DoFeedback then does nothing when that component or the value
 * is missing. Two effects are deferred: the custom clip restore waits for a later frame, and the
 * tap sound goes through TapSounds.
 */
#include "VModules/Buttons/Feedbacks.h"

#include <algorithm>

#include "Engine/Core/Ref.h"
#include "Engine/Input/Input.h"

namespace VModules::Buttons {

void AnimationFeedback::RegisterClips() {
    if (!m_animation) return;
    for (const ClipData* d : {&m_onPress, &m_onRelease, &m_onTap, &m_onDoubleTap, &m_onLongPress, &m_onEnable, &m_onDisable, &m_onExpired})
        if (d->clip && !m_animation->State(d->clip->name())) m_animation->AddClip(d->clip, d->clip->name());
}

void AnimationFeedback::OnInitialized() {
    m_animation = button() ? button()->GetComponent<Engine::Animation>() : nullptr;
    RegisterClips();
}

void AnimationFeedback::DoFeedback(const ClipData& data) {
    if (!data.clip || !m_animation) return;
    Engine::AnimationState* state = m_animation->State(data.clip->name());
    if (!state) return;
    m_animationState = state;
    float t = std::clamp(state->time(), 0.f, state->length());
    // A backward clip standing at 0 would have nothing left to play, so it starts from the end:
    // speed -1 on a 0.5 second clip begins at 0.5.
    if (data.speed < 0 && t == 0) t = state->length();
    state->SetSpeed(data.speed);
    m_animation->Play(data.clip->name());
    state->SetTime(t);  // continue from where the clip stands
}

void CustomAnimationFeedback::OnInitialized() {
    // The player is read once here, so m_customAnimation has to be set before initialization.
    m_animation = m_customAnimation;
    RegisterClips();
}

void CustomAnimationFeedback::Update() {
    // Enabling in frame 100 sets 101, so frame 100 returns here. Resetting to -1 makes the restore
    // run once per enabling.
    if (m_restoreFrame < 0 || Engine::Time::frameCount() < m_restoreFrame) return;
    m_restoreFrame = -1;
    if (!m_animation || !m_animationState) return;
    float n = m_animationState->normalizedTime();
    if (n > 0 && n < 1) {
        m_animationState->SetNormalizedTime(m_animationState->speed() > 0 ? 1.f : 0.f);
        // The end time is saved before Play and written back after it, then Sample applies the
        // pose while the clip is playing; Stop comes last so that it does not run on.
        float t = m_animationState->time();
        m_animation->Play(m_animationState->name());
        m_animationState->SetTime(t);
        m_animation->Sample();
        m_animation->Stop(m_animationState->name());
    }
}

void AudioFeedback::DoFeedback(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (!clip || !m_audioSource) return;
    m_audioSource->SetClip(clip);
    m_audioSource->Play();
}

void AudioFeedback::OnButtonTapped() {
    if (!m_onTap || !m_audioSource) return;
    // The callback may run after this component is gone, so it holds a Ref and checks it instead
    // of capturing this. The clip is read when the sound plays, not when the tap arrives.
    TapSounds::Click([self = Engine::Ref<AudioFeedback>(this)] {
        if (auto* feedback = self.Get(); feedback && !feedback->IsDestroyed()) feedback->DoFeedback(feedback->m_onTap);
    });
}

void VibrationFeedback::DoFeedback(const bool& vibrate) {
    if (vibrate) Engine::Handheld::Vibrate();
}

void ToggleFeedback::OnInitialized() {
    m_stylizer = button() ? button()->GetComponent<ColorStylizer>() : nullptr;
    // The off look is whatever the stylizer shows now, so it must be captured before isOn can
    // replace it. m_cachedIsOn starts false, which matches that look, so a default of off changes
    // nothing.
    if (m_stylizer) m_offStyle = m_stylizer->style();
    isOn(m_isOnByDefault);
}

void ToggleFeedback::isOn(bool value) {
    if (value == m_cachedIsOn) return;
    if (m_stylizer) m_stylizer->SetStyle(value ? m_onStyle : m_offStyle);
    m_cachedIsOn = value;
}

void VButtonTextColorFeedback::ShowTutorialMask() {
    // Calling an empty std::function throws, so both hooks are tested before use.
    if (!s_upgradeModuleCompleted || !s_upgradeModuleCompleted()) return;
    if (s_showTutorialMask) s_showTutorialMask(button() ? button()->GetComponent<Engine::UI::RectTransform>() : nullptr);
}

}  // namespace VModules::Buttons
