#pragma once
// Hats a visitor can wear.
#include <cstdint>

namespace Bustlefield::Visitors {

enum class HatType : int32_t {
    None = 0,
    Cowboy = 1,
    Pirate = 2,
    Cosmonaut = 3,
    CatEars = 4,
    Crown = 5,
    Wizard = 6,
    WinterHat = 7,
    Panda = 8,
};

}  // namespace Bustlefield::Visitors
