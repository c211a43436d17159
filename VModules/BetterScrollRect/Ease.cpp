/*
 * Turns elapsed time into a progress value along a chosen easing curve, with plain float
 * arithmetic and no state kept between calls. Evaluate deals with a non-positive duration first,
 * then a single switch picks the formula. The bounce curves go to three helpers, where the In and
 * InOut forms are built from OutBounce. Time is not clamped here, so it must lie within 0 and the
 * duration, which AnimationData::Update arranges by finishing once the total is reached.
 */
#include "VModules/BetterScrollRect/Ease.h"

#include <cmath>

namespace VModules::BetterScrollRect::Animation {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.57079633f;
constexpr float kOvershoot = 1.70158f;

// Four parabolas joined end to end. Since 7.5625 is 2.75 squared, the first arc reaches 1 at t =
// 1/2.75; each later arc is centred on its own low point (0.75, 0.9375, 0.984375) and climbs back
// to 1.
float OutBounce(float t, float d) {
    if ((t /= d) < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// OutBounce played backwards and flipped, so time 0 gives 1 - OutBounce(d, d) = 0.
float InBounce(float t, float d) { return 1 - OutBounce(d - t, d); }
float InOutBounce(float t, float d) {
    if (t < d * 0.5f) return InBounce(t * 2, d) * 0.5f;
    return OutBounce(t * 2 - d, d) * 0.5f + 0.5f;
}
}  // namespace

float EaseManager::Evaluate(Ease ease, float time, float duration) {
    float t = time, d = duration;
    // No division below can meet a zero duration; such an animation counts as already at its end.
    if (d <= 0) return 1;
    // Elastic curves: amplitude 1.70158, period 0.3 of the duration.
    const float a = kOvershoot;
    const float period = 0.3f * d;
    // Phase shift that makes a * sin(s * 2π / period) equal 1, so the elastic curves join their
    // end values without a jump. asin needs an amplitude of at least 1.
    const float s = period / (2 * kPi) * std::asin(1 / a);
    switch (ease) {
        case Ease::Linear: return t / d;
        case Ease::InSine: return -std::cos(t / d * kHalfPi) + 1;
        case Ease::OutSine: return std::sin(t / d * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t / d) - 1);
        case Ease::InQuad: t /= d; return t * t;
        case Ease::OutQuad: t /= d; return -t * (t - 2);
        case Ease::InOutQuad:
            // The InOut forms rescale time to 0..2 and switch formula at 1. At 0.75 of the
            // duration t is 1.5, then 0.5 after the decrement, and the result is 0.875.
            if ((t /= d * 0.5f) < 1) return 0.5f * t * t;
            --t;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic: t /= d; return t * t * t;
        case Ease::OutCubic: t = t / d - 1; return t * t * t + 1;
        case Ease::InOutCubic:
            if ((t /= d * 0.5f) < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart: t /= d; return t * t * t * t;
        case Ease::OutQuart: t = t / d - 1; return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            if ((t /= d * 0.5f) < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint: t /= d; return t * t * t * t * t;
        case Ease::OutQuint: t = t / d - 1; return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            if ((t /= d * 0.5f) < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        // The power never reaches 0 (it is about 0.001 at the start), so the exact end point is
        // returned separately.
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.f, 10 * (t / d - 1));
        case Ease::OutExpo: return t == d ? 1 : -std::pow(2.f, -10 * t / d) + 1;
        case Ease::InOutExpo:
            if (t == 0) return 0;
            if (t == d) return 1;
            if ((t /= d * 0.5f) < 1) return 0.5f * std::pow(2.f, 10 * (t - 1));
            return 0.5f * (-std::pow(2.f, -10 * --t) + 2);
        case Ease::InCirc: t /= d; return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc: t = t / d - 1; return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            if ((t /= d * 0.5f) < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic: {
            if (t == 0) return 0;
            if ((t /= d) == 1) return 1;
            t -= 1;
            return -(a * std::pow(2.f, 10 * t) * std::sin((t * d - s) * (2 * kPi) / period));
        }
        case Ease::OutElastic: {
            if (t == 0) return 0;
            if ((t /= d) == 1) return 1;
            return a * std::pow(2.f, -10 * t) * std::sin((t * d - s) * (2 * kPi) / period) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0) return 0;
            if ((t /= d * 0.5f) == 2) return 1;
            t -= 1;
            if (t < 0) return -0.5f * (a * std::pow(2.f, 10 * t) * std::sin((t * d - s) * (2 * kPi) / period));
            return a * std::pow(2.f, -10 * t) * std::sin((t * d - s) * (2 * kPi) / period) * 0.5f + 1;
        }
        case Ease::InBack: t /= d; return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case Ease::OutBack: t = t / d - 1; return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
        case Ease::InOutBack: {
            // The larger overshoot makes up for each half being scaled by 0.5.
            float s2 = kOvershoot * 1.525f;
            if ((t /= d * 0.5f) < 1) return 0.5f * (t * t * ((s2 + 1) * t - s2));
            t -= 2;
            return 0.5f * (t * t * ((s2 + 1) * t + s2) + 2);
        }
        case Ease::InBounce: return InBounce(t, d);
        case Ease::OutBounce: return OutBounce(t, d);
        case Ease::InOutBounce: return InOutBounce(t, d);
    }
    t /= d;
    return -t * (t - 2);
}

}  // namespace VModules::BetterScrollRect::Animation
