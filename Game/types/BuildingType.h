#pragma once
// The kind of a building (ride themes, service buildings, decorations and the special buildings).
#include <cstdint>

namespace Bustlefield::ParkBuildings {

enum class BuildingType : int32_t {
    Unknown = 0,
    Funny = 1,
    Spooky = 2,
    Thrill = 3,
    Cute = 4,
    Entrance = 5,
    Food = 6,
    Tree = 7,
    Fireworks = 8,
    Wind = 9,
    Barrier = 10,
    BuildersHut = 11,
    WishingWell = 12,
    MoneyVault = 13,
    PiggyBank = 14,
    Picnic = 15,
    Bench = 16,
    ParkPortal = 17,
    Decorations = 18,
    RestArea = 19,
    Toilet = 20,
    BigShow = 21,
};

}  // namespace Bustlefield::ParkBuildings
