#pragma once
// The seven currencies; the key of the balance map (stored by value).
#include <cstdint>

namespace Bustlefield::Currencies {

enum class Currency : int32_t {
    Gold = 0,
    Gems = 1,
    Emeralds = 2,
    Cash = 3,
    Special = 4,
    WinterCash = 5,
    Star = 6,
};

}  // namespace Bustlefield::Currencies
