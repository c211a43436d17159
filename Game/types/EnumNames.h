#pragma once
// One way to name enumeration values: a table of names in value order, the
// values numbered 0, 1, 2 … A header declares its table and checks it covers
// every value (static_assert with EnumNamesCover).
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Bustlefield {

// True when the table has one name per value from 0 to `last`.
template <class E, class Names>
constexpr bool EnumNamesCover(const Names& names, E last) {
    return std::size(names) == static_cast<size_t>(static_cast<std::underlying_type_t<E>>(last)) + 1;
}

// The value's name; empty for a value outside the table.
template <class E, class Names>
constexpr std::string_view EnumName(E value, const Names& names) {
    const auto raw = static_cast<std::underlying_type_t<E>>(value);
    if (raw < 0) return {};
    const auto i = static_cast<size_t>(raw);
    return i < std::size(names) ? std::string_view(names[i]) : std::string_view();
}

// The value of a name (exact spelling), or nothing.
template <class E, class Names>
constexpr std::optional<E> EnumFromName(std::string_view text, const Names& names) {
    for (size_t i = 0; i < std::size(names); ++i)
        if (names[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace Bustlefield
