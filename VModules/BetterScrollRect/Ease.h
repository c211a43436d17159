#pragma once
// The 31 standard easing curves (Penner's equations) and eased value
// animations of the scroll layouters.
#include "Engine/Core/Math.h"

namespace VModules::BetterScrollRect::Animation {

enum class Ease : int32_t {
    Linear = 0, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce
};

class EaseManager {
public:
    // The curve at time of duration (0 → 0, duration → 1; back and elastic
    // overshoot). A value outside the enumeration eases as OutQuad.
    static float Evaluate(Ease ease, float time, float duration);
};

template <class T>
class AnimationData {
public:
    virtual ~AnimationData() = default;
    void Start(T from, T to, float totalTime, Ease ease) {
        m_currentTime = 0;
        m_totalTime = totalTime;
        m_ease = ease;
        m_from = from;
        m_to = to;
        isAnimating = true;
    }
    T Update(float deltaTime) {
        m_currentTime += deltaTime;
        if (m_currentTime >= m_totalTime) return Finish();
        return Lerp(m_from, m_to, EaseManager::Evaluate(m_ease, m_currentTime, m_totalTime));
    }
    T Finish() {
        isAnimating = false;
        return m_to;
    }
    bool isAnimating = false;

protected:
    virtual T Lerp(T from, T to, float t) const = 0;
    float m_currentTime = 0, m_totalTime = 0;
    Ease m_ease = Ease::Linear;
    T m_from{}, m_to{};
};

class AnimationDataFloat : public AnimationData<float> {
protected:
    float Lerp(float a, float b, float t) const override { return a + (b - a) * t; }
};
// The vector forms stop at the end value: overshooting curves do not pass it.
class AnimationDataVector2 : public AnimationData<Engine::Vector2> {
protected:
    Engine::Vector2 Lerp(Engine::Vector2 a, Engine::Vector2 b, float t) const override {
        return Engine::Vector2::Lerp(a, b, Engine::Mathf::Clamp01(t));
    }
};
class AnimationDataVector3 : public AnimationData<Engine::Vector3> {
protected:
    Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t) const override {
        return Engine::Vector3::Lerp(a, b, Engine::Mathf::Clamp01(t));
    }
};

}  // namespace VModules::BetterScrollRect::Animation
