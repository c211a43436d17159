/*
 * Numbers the foods from 0 to 10 in one byte and gives each a text.
 */
#pragma once
// The food a stand sells and a visitor carries.
#include <cstdint>
#include <string_view>

namespace Bustlefield::ParkBuildings {

enum class Food : uint8_t {
    None = 0,
    Popcorn = 1,
    Burger = 2,
    IceCream = 3,
    Sushi = 4,
    Coconut = 5,
    GlowPotion = 6,
    Cupcakes = 7,
    Pizza = 8,
    HotCoco = 9,
    PandaCake = 10,
};

// Indexed by the enum value, so both lists must keep the same order: Pizza is 8 and stands at
// index 8.
inline constexpr std::string_view kFoodNames[] = {"None",    "Popcorn",    "Burger",   "IceCream", "Sushi",    "Coconut",
                                                  "GlowPotion", "Cupcakes", "Pizza", "HotCoco", "PandaCake"};

}  // namespace Bustlefield::ParkBuildings
