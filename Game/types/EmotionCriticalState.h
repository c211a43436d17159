#pragma once
// A visitor's critical emotional state (its mood reached exactly 100).
#include <cstdint>
#include <optional>
#include <string_view>

#include "Game/types/EnumNames.h"

namespace Bustlefield::Visitors {

enum class EmotionCriticalState : int32_t {
    None = 0,
    Laughing = 1,
    Sick = 2,
    Thrilled = 3,
    Starving = 4,
    Angry = 5,
    Sobbing = 6,
    Charmed = 7,
    HeatShock = 8,
    Spooked = 9,
    Full = 10,
    Frozen = 11,
};

// Names of the values in value order: how the game reports and stores them.
inline constexpr std::string_view kEmotionCriticalStateNames[] = {
    "None",
    "Laughing",
    "Sick",
    "Thrilled",
    "Starving",
    "Angry",
    "Sobbing",
    "Charmed",
    "HeatShock",
    "Spooked",
    "Full",
    "Frozen",
};
static_assert(EnumNamesCover(kEmotionCriticalStateNames, EmotionCriticalState::Frozen), "one name per EmotionCriticalState value");

// The value's name; empty for a value outside the list.
constexpr std::string_view ToString(EmotionCriticalState value) {
    return EnumName(value, kEmotionCriticalStateNames);
}

// The value of a name (exact spelling), or nothing.
constexpr std::optional<EmotionCriticalState> ParseEmotionCriticalState(std::string_view text) {
    return EnumFromName<EmotionCriticalState>(text, kEmotionCriticalStateNames);
}

}  // namespace Bustlefield::Visitors
