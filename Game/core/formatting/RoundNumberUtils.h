#pragma once
#include <cstdint>

namespace Bustlefield {

class RoundNumberUtils {
public:
    // Rounds to the nearest integer (halves to even); above initValue keeps
    // only pow10Digits significant digits.
    static int64_t RoundValue(float value, int32_t initValue, int32_t pow10Digits);
};

}  // namespace Bustlefield
