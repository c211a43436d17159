#pragma once
// Visibility of a building in the build menu.
#include <cstdint>

namespace Bustlefield::ParkBuildings {

enum class BuildingShowInMenu : int32_t {
    Show = 0,
    Hide = 1,
    ShowOnlyIfOwned = 2,
};

}  // namespace Bustlefield::ParkBuildings
