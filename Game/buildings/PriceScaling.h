#pragma once
// Catalogue prices: a configured price times the park's multiplier, formed in
// single precision (as the prices have always been formed, so 16,777,217
// becomes 16,777,216) and truncated toward zero. The conversion saturates:
// a NaN is 0 and a product beyond the target's range is its largest or
// smallest value, never an undefined cast.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Bustlefield::ParkBuildings {

template <class Int>
Int SaturatingTruncate(float value) {
    if (std::isnan(value)) return 0;
    const float t = std::trunc(value);
    // The largest value of Int is not exactly representable as a float; the
    // first float at or beyond 2^(digits) saturates.
    constexpr float kUpper = static_cast<float>(std::numeric_limits<Int>::max());
    constexpr float kLower = static_cast<float>(std::numeric_limits<Int>::min());
    if (t >= kUpper) return std::numeric_limits<Int>::max();
    if (t <= kLower) return std::numeric_limits<Int>::min();
    return static_cast<Int>(t);
}

inline float ScaledProduct(double price, float multiplier) {
    return static_cast<float>(price) * multiplier;
}

// Unlock costs (64-bit).
inline int64_t ScalePrice64(int64_t price, float multiplier) {
    return SaturatingTruncate<int64_t>(ScaledProduct(static_cast<double>(price), multiplier));
}

// Evolution prices: no floor.
inline int32_t ScalePrice32(int32_t price, float multiplier) {
    return SaturatingTruncate<int32_t>(ScaledProduct(price, multiplier));
}

// Module level-up prices: a positive price never scales down to free.
inline int32_t ScaleLevelUpPrice(int32_t price, float multiplier) {
    const float product = ScaledProduct(price, multiplier);
    const int32_t scaled = SaturatingTruncate<int32_t>(product);
    return (scaled == 0 && product > 0.0f) ? 1 : scaled;
}

}  // namespace Bustlefield::ParkBuildings
