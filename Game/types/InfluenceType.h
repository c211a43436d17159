#pragma once
// What a mascot or trophy influences.
#include <cstdint>

namespace Bustlefield::Gacha {

enum class InfluenceType : int32_t {
    Unknown = 0,
    Visitor = 1,
    FoodStand = 2,
    Attraction = 3,
    Park = 4,
};

}  // namespace Bustlefield::Gacha
