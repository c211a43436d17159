#pragma once
// The seven currencies; the key of the balance map (stored by value).
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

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

// The value's name; empty for a value outside the list.
constexpr std::string_view ToString(Currency value) {
    auto i = static_cast<size_t>(static_cast<int32_t>(value));
    return i < std::size(kCurrencyNames) ? kCurrencyNames[i] : std::string_view();
}

// The value of a name (exact spelling), or nothing.
constexpr std::optional<Currency> ParseCurrency(std::string_view text) {
    for (size_t i = 0; i < std::size(kCurrencyNames); ++i)
        if (kCurrencyNames[i] == text) return static_cast<Currency>(i);
    return std::nullopt;
}

}  // namespace Bustlefield::Currencies
