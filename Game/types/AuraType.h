#pragma once
// The kind of aura a building offers to the visitors walking past it.
#include <cstdint>

namespace Bustlefield::ParkBuildings {

enum class AuraType : int32_t {
    Undefined = 0,
    Attraction = 1,
    Food = 2,
    PicnicTable = 3,
    Toilet = 4,
    Clown = 5,
    GenericAttraction = 6,
    Well = 7,
    VisitorAttraction = 8,
    Tree = 9,
    Mascot = 10,
    Trophy = 11,
    PiggyBank = 12,
    BigShow = 13,
};

}  // namespace Bustlefield::ParkBuildings
