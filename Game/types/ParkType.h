#pragma once
// The kinds of park: the main park, time-limited special parks and persistent parks bought on the world map.
#include <cstdint>

namespace Bustlefield::ParksSystem {

enum class ParkType : int32_t {
    Unknown = 0,
    Main = 1,
    Special = 2,
    Persistent = 3,
};

}  // namespace Bustlefield::ParksSystem
