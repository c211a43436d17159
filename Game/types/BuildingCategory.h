#pragma once
// The broad category of a building.
#include <cstdint>

namespace Bustlefield::ParkBuildings {

enum class BuildingCategory : int32_t {
    None = 0,
    Attraction = 1,
    Services = 2,
    Decoration = 3,
};

}  // namespace Bustlefield::ParkBuildings
