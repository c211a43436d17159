#pragma once
// The refusal sign a queue asks its building to show over the ride.
#include <cstdint>

namespace Bustlefield::ParkBuildings {

enum class NoEnterSignType : int32_t {
    None = 0,
    FullQueue = 1,
    NoFood = 2,
};

}  // namespace Bustlefield::ParkBuildings
