#pragma once
// The ids of the side-menu pages.
#include <cstdint>

namespace Bustlefield::Menu {

enum class MenuElement : int32_t {
    Buildings = 0,
    Upgrades = 1,
    Decorations = 2,
    Visitor = 3,
    Services = 4,
    Shops = 5,
    Main = 6,
};

}  // namespace Bustlefield::Menu
