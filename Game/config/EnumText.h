#pragma once
// Reading an enumeration value from configuration text: the value's name
// (exact, case-sensitive) or its decimal number, white space around ignored.
// Only defined values are accepted: an unknown number is as wrong as an
// unknown name.
#include <iterator>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Strings.h"
#include "Engine/Time/Invariant.h"
#include "Game/types/EnumNames.h"

namespace Bustlefield::Configs {

// `names` is a name table in value order (see Game/types/EnumNames.h).
template <class E, class Names>
std::optional<E> ParseEnumText(std::string_view text, const Names& names) {
    text = Engine::Strings::Trim(text);
    if (text.empty()) return std::nullopt;
    if (auto value = EnumFromName<E>(text, names)) return value;
    if (auto number = Engine::Invariant::ParseInt32(text);
        number && *number >= 0 && static_cast<size_t>(*number) < std::size(names)) {
        return static_cast<E>(*number);
    }
    return std::nullopt;
}

// The name of a value, or its number when it has none.
template <class E, class Names>
std::string EnumText(E value, const Names& names) {
    const std::string_view name = EnumName(value, names);
    return name.empty() ? std::to_string(static_cast<int64_t>(value)) : std::string(name);
}

}  // namespace Bustlefield::Configs
