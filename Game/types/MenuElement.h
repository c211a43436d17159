#pragma once
// The ids of the side-menu pages.
#include <cstdint>
#include <optional>
#include <string_view>

#include "Game/types/EnumNames.h"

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

// Names of the values in value order: how the game reports and stores them.
inline constexpr std::string_view kMenuElementNames[] = {
    "Buildings",
    "Upgrades",
    "Decorations",
    "Visitor",
    "Services",
    "Shops",
    "Main",
};
static_assert(EnumNamesCover(kMenuElementNames, MenuElement::Main), "one name per MenuElement value");

// The value's name; empty for a value outside the list.
constexpr std::string_view ToString(MenuElement value) {
    return EnumName(value, kMenuElementNames);
}

// The value of a name (exact spelling), or nothing.
constexpr std::optional<MenuElement> ParseMenuElement(std::string_view text) {
    return EnumFromName<MenuElement>(text, kMenuElementNames);
}

}  // namespace Bustlefield::Menu
