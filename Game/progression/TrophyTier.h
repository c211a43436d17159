#pragma once
// Trophy tiers in climbing order; the names also select key-art sprites.
#include <cstdint>

namespace Bustlefield::Progression {

enum class TrophyTier : int32_t {
    Unknown = 0,
    Locked = 1,
    Bronze = 2,
    Silver = 3,
    Gold = 4,
    Ruby = 5,
    Diamond = 6,
    Master = 7,
    GrandMaster = 8,
    God = 9,
};

}  // namespace Bustlefield::Progression
