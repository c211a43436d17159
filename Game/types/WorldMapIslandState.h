#pragma once
// A park's island on the world map; the park record stores the number.
#include <cstdint>

namespace Bustlefield::ParksSystem {

enum class WorldMapIslandState : int32_t {
    Unknown = 0,
    Locked = 1,
    ForSale = 2,
    Available = 3,
};

}  // namespace Bustlefield::ParksSystem
