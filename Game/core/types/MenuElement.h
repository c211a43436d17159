#pragma once
// The ids of the side-menu pages.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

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

// The value's name; empty for a value outside the list.
constexpr std::string_view ToString(MenuElement value) {
    auto i = static_cast<size_t>(static_cast<int32_t>(value));
    return i < std::size(kMenuElementNames) ? kMenuElementNames[i] : std::string_view();
}

// The value of a name (exact spelling), or nothing.
constexpr std::optional<MenuElement> ParseMenuElement(std::string_view text) {
    for (size_t i = 0; i < std::size(kMenuElementNames); ++i)
        if (kMenuElementNames[i] == text) return static_cast<MenuElement>(i);
    return std::nullopt;
}

}  // namespace Bustlefield::Menu
