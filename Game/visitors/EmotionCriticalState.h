#pragma once
// A visitor's critical emotional state (its mood reached exactly 100).
#include <cstdint>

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

}  // namespace Bustlefield::Visitors
