#pragma once
// The components of a visitor's mood; their names are the ids of the emotion rows.
#include <cstdint>
#include <optional>
#include <string_view>

#include "Game/types/EnumNames.h"

namespace Bustlefield::Visitors {

enum class MoodComponent : int32_t {
    None = 0,
    Fun = 1,
    Nausea = 2,
    Anger = 3,
    Hunger = 4,
    Cute = 5,
    Thrill = 6,
    Sadness = 7,
    Heat = 8,
    Random = 9,
    Fear = 10,
    Fullness = 11,
    Cold = 12,
};

// Names of the values in value order: how the game reports and stores them.
inline constexpr std::string_view kMoodComponentNames[] = {
    "None",
    "Fun",
    "Nausea",
    "Anger",
    "Hunger",
    "Cute",
    "Thrill",
    "Sadness",
    "Heat",
    "Random",
    "Fear",
    "Fullness",
    "Cold",
};
static_assert(EnumNamesCover(kMoodComponentNames, MoodComponent::Cold), "one name per MoodComponent value");

// The value's name; empty for a value outside the list.
constexpr std::string_view ToString(MoodComponent value) {
    return EnumName(value, kMoodComponentNames);
}

// The value of a name (exact spelling), or nothing.
constexpr std::optional<MoodComponent> ParseMoodComponent(std::string_view text) {
    return EnumFromName<MoodComponent>(text, kMoodComponentNames);
}

}  // namespace Bustlefield::Visitors
