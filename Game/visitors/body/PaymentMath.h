#pragma once
// The number rules of visitor payments: factors multiply in single precision
// and results that the ledger takes as 32-bit whole numbers are limited to
// that range (a huge boost pays the most a 32-bit amount holds, never a
// wrapped negative one).
#include <cmath>
#include <cstdint>
#include <limits>

namespace Bustlefield::Visitors::PaymentMath {

// A whole-valued float limited to the 32-bit range (NaN counts as 0).
inline int64_t Clamp32(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kMax = 2147483647.0f;
    constexpr float kMin = -2147483648.0f;
    if (value >= kMax) return std::numeric_limits<int32_t>::max();
    if (value <= kMin) return std::numeric_limits<int32_t>::min();
    return static_cast<int64_t>(value);
}

// factor × price floored, as a 32-bit whole number.
inline int64_t FloorTimes(float factor, int64_t price) {
    return Clamp32(std::floor(factor * static_cast<float>(price)));
}

// factor × price truncated toward zero, as a 32-bit whole number: a huge
// multiplier pays the most a 32-bit amount holds, never a wrapped one.
inline int64_t TruncTimes(float factor, int64_t price) {
    return Clamp32(std::trunc(static_cast<float>(price) * factor));
}

}  // namespace Bustlefield::Visitors::PaymentMath
