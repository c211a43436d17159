#pragma once
// The components of a visitor's mood; their names are the ids of the emotion rows.
#include <cstdint>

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

}  // namespace Bustlefield::Visitors
