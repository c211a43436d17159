#include "Game/core/formatting/RoundNumberUtils.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

namespace Bustlefield {

namespace {
// Round half to even regardless of the current rounding mode.
double RoundHalfEven(double v) {
    double floor = std::floor(v);
    double diff = v - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

int64_t ToInt64(double v) {
    // Out-of-range values (a broken price or multiplier) clamp rather than overflow.
    if (!(v == v)) return 0;
    if (v >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}
}  // namespace

int64_t RoundNumberUtils::RoundValue(float value, int32_t initValue, int32_t pow10Digits) {
    int64_t n = ToInt64(RoundHalfEven(double(value)));
    if (n <= initValue) return n;
    int c = int(std::to_string(n).size());
    double p = std::pow(10.0, double(c - pow10Digits));
    return ToInt64(std::trunc(RoundHalfEven(double(n) / p) * p));
}

}  // namespace Bustlefield
