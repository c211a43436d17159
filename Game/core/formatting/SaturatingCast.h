#pragma once
// A floating-point amount to a whole number of a narrower type: values
// beyond the type's range give its nearest limit and NaN gives 0, where a
// plain conversion is undefined and in practice wraps (a huge multiplier
// would pay a negative ticket, a far date would show negative seconds).
// The fraction is dropped toward zero; round first for another rule.
#include <cmath>
#include <limits>
#include <type_traits>

namespace Bustlefield {

template <class Int>
Int SaturatingCast(double value) {
    static_assert(std::is_integral_v<Int>);
    if (std::isnan(value)) return 0;
    // The first power of two beyond the positive range (the maximum rounds up to it or sits just below).
    const double kUpper = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    if (value >= kUpper) return std::numeric_limits<Int>::max();
    if (value <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

// a + b held at the type's limits instead of wrapping: a balance or a shard
// count from the configuration never turns negative by an addition.
template <class Int>
Int SaturatingAdd(Int a, Int b) {
    static_assert(std::is_integral_v<Int> && std::is_signed_v<Int>);
    Int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

}  // namespace Bustlefield
