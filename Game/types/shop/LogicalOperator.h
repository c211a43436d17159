#pragma once
// How a combined offer condition joins its two sides.
#include <cstdint>

namespace Bustlefield::Shops {

enum class LogicalOperator : int32_t {
    AND = 0,
    OR = 1,
    NOT = 2,
    NONE = 3,
};

}  // namespace Bustlefield::Shops
