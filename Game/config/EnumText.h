#pragma once
// Reading an enumeration value from configuration text: the value's name
// (exact, case-sensitive) or its decimal number, white space around ignored.
// Only defined values are accepted: an unknown number is as wrong as an
// unknown name.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Time/Invariant.h"

namespace Bustlefield::Configs {

template <class E, size_t N>
std::optional<E> ParseEnumText(std::string_view text, const std::array<std::string_view, N>& names) {
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r'))) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || (text.back() >= '\t' && text.back() <= '\r'))) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == text) return static_cast<E>(i);
    }
    if (auto number = Engine::Invariant::ParseInt32(text); number && *number >= 0 && static_cast<size_t>(*number) < N) {
        return static_cast<E>(*number);
    }
    return std::nullopt;
}

// The name of a value, or its number when it has none.
template <class E, size_t N>
std::string EnumText(E value, const std::array<std::string_view, N>& names) {
    auto index = static_cast<int64_t>(value);
    if (index >= 0 && static_cast<size_t>(index) < N) return std::string(names[static_cast<size_t>(index)]);
    return std::to_string(index);
}

}  // namespace Bustlefield::Configs
