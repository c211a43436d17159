#pragma once
// The value kinds of the save records. Texts, lists and maps may be missing
// (the save writes them as nil and the preparation step creates the missing
// collections), so they are optional; nested records are shared pointers,
// null when missing. Maps keep their insertion order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Time/DateTime.h"
#include "Game/types/OrderedMap.h"

namespace Bustlefield::Progress {

using Time = Engine::DateTime;
using Text = std::optional<std::string>;
template <class T>
using List = std::optional<std::vector<T>>;
template <class V>
using Map = std::optional<OrderedMap<std::string, V>>;

// True when the optional list holds the value.
template <class T, class U>
bool ListContains(const List<T>& list, const U& value) {
    if (!list) return false;
    for (const auto& e : *list)
        if (e == value) return true;
    return false;
}

}  // namespace Bustlefield::Progress
