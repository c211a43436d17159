#pragma once
// What a visitor carries to eat (bought at a food stand).
#include <cstdint>

namespace Bustlefield::Visitors {

enum class Food : int32_t {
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

}  // namespace Bustlefield::Visitors
