#pragma once
// Categories of park trophies.
#include <cstdint>

namespace Bustlefield::Progression {

enum class TrophyCategory : int32_t {
    None = 0,
    Rides = 1,
    Mascots = 2,
    Shops = 3,
    Visitors = 4,
    Park = 5,
    Decorations = 6,
    Tournaments = 7,
};

}  // namespace Bustlefield::Progression
