#pragma once
// Kinds of boost that mascots, trophies and staff put on buildings.
#include <cstdint>

namespace Bustlefield::ParkBuildings {

enum class BoostType : int32_t {
    None = 0,
    TicketPrice = 1,
    ServiceTime = 2,
    BoostBusVisitors = 3,
};

}  // namespace Bustlefield::ParkBuildings
