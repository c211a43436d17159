#pragma once
// The comparison of a simple offer condition.
#include <cstdint>

namespace Bustlefield::Shops {

enum class ConditionOperator : int32_t {
    Greater = 0,
    GreaterOrEqual = 1,
    Less = 2,
    LessOrEqual = 3,
    Equal = 4,
    NotEqual = 5,
    Includes = 6,
    DoesNotInclude = 7,
    None = 8,
};

}  // namespace Bustlefield::Shops
