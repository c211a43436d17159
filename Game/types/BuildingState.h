#pragma once
// Unlock state of a building in one park (stored by number).
#include <cstdint>

namespace Bustlefield::ParkBuildings {

enum class BuildingState : int32_t {
    Locked = 0,        // the park has not unlocked enough areas yet
    ShardsLocked = 1,  // available by areas, but the first shard tier is not held
    Unlocked = 2,
};

}  // namespace Bustlefield::ParkBuildings
