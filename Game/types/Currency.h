#pragma once
// The seven currencies; the key of the balance map (stored by value).
#include <cstdint>
#include <optional>
#include <string_view>

#include "Game/types/EnumNames.h"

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

// Names of the values in value order: how the game reports and stores them.
inline constexpr std::string_view kCurrencyNames[] = {
    "Gold",
    "Gems",
    "Emeralds",
    "Cash",
    "Special",
    "WinterCash",
    "Star",
};
static_assert(EnumNamesCover(kCurrencyNames, Currency::Star), "one name per Currency value");

// The value's name; empty for a value outside the list.
constexpr std::string_view ToString(Currency value) {
    return EnumName(value, kCurrencyNames);
}

// The value of a name (exact spelling), or nothing.
constexpr std::optional<Currency> ParseCurrency(std::string_view text) {
    return EnumFromName<Currency>(text, kCurrencyNames);
}

}  // namespace Bustlefield::Currencies
