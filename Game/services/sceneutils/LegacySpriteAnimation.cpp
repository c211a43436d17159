/*
 * Shows sprites by index, with the index read from a curve at the clip's current time. Each Update
 * samples the curve into m_frame, if the clip's state is enabled, and then ApplyFrame puts that
 * sprite on the renderer. The component's own enabled flag doubles as the playing flag: Start
 * clears it, Play sets it and Stop clears it again.
 */
#include "Game/services/sceneutils/LegacySpriteAnimation.h"

#include <algorithm>
#include <cmath>

#include "Game/services/sceneutils/AnimationHelper.h"

namespace Bustlefield::Utilities {

namespace {
// Linear interpolation between keys in ascending time order; the list must not be empty. Keys (0,
// 0) and (1, 4) at t 0.6 give 2.4, which ApplyFrame shows as sprite 2.
float Evaluate(const std::vector<Engine::Keyframe>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            if (b.time <= a.time) return a.value;
            return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
        }
    return keys.back().value;
}

float WrappedTime(const Engine::AnimationState& s) {
    float len = s.length();
    // A zero length would make fmod return NaN below.
    if (len <= 0) return 0;
    switch (s.wrapMode()) {
        case Engine::WrapMode::Loop: {
            // For length 2, time 5 gives 1 and time -0.5 gives 1.5; fmod keeps the sign, hence the
            // added length when playing backwards.
            float t = std::fmod(s.time(), len);
            return t < 0 ? t + len : t;
        }
        case Engine::WrapMode::PingPong: {
            // One round is there and back: for length 2, time 3 is on the way back and gives 1.
            float t = std::fmod(s.time(), 2 * len);
            if (t < 0) t += 2 * len;
            return t > len ? 2 * len - t : t;
        }
        default: return std::clamp(s.time(), 0.f, len);
    }
}
}  // namespace

void LegacySpriteAnimation::Awake() {
    if (!m_spriteRenderer) m_spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    if (!m_animation) m_animation = GetComponent<Engine::Animation>();
}

std::optional<float> LegacySpriteAnimation::SampleFrameCurve() {
    auto* animation = m_animation.Get();
    if (m_frameCurve.empty() || !animation || !animation->clip()) return std::nullopt;
    auto* state = animation->State(animation->clip()->name());
    if (!state || !state->enabled()) return std::nullopt;
    return Evaluate(m_frameCurve, WrappedTime(*state));
}

void LegacySpriteAnimation::Update() {
    if (auto frame = SampleFrameCurve()) m_frame = *frame;
    ApplyFrame();
}

void LegacySpriteAnimation::ApplyFrame() {
    auto* renderer = m_spriteRenderer.Get();
    // NaN would pass both range comparisons below, so it is stopped here.
    if (!renderer || !std::isfinite(m_frame)) return;
    // Floor, not a cast, so that -0.5 becomes -1 and is refused instead of showing sprite 0.
    const float index = std::floor(m_frame);
    if (index < 0 || index >= static_cast<float>(m_sprites.size())) return;
    const auto& frame = m_sprites[static_cast<size_t>(index)];
    if (renderer->sprite() != frame) renderer->SetSprite(frame);
}

void LegacySpriteAnimation::Play() {
    SetEnabled(true);
    if (auto* animation = m_animation.Get()) animation->Play();
}

void LegacySpriteAnimation::Stop() {
    if (auto* animation = m_animation.Get()) animation->Stop();
    SetEnabled(false);
}

void LegacySpriteAnimation::EnableAnimation(bool enable) {
    auto* renderer = m_spriteRenderer.Get();
    auto* animation = m_animation.Get();
    if (enable) {
        if (renderer) renderer->SetEnabled(true);
        if (animation) animation->SetEnabled(true);
        Play();
        return;
    }
    // The rewind comes while the animation component is still enabled; it is switched off only
    // after Stop.
    AnimationHelper::MoveToFirstFrame(animation, AnimationHelper::Direction::Straight);
    Stop();
    if (animation) animation->SetEnabled(false);
    if (renderer) renderer->SetEnabled(false);
}

}  // namespace Bustlefield::Utilities
