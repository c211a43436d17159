#pragma once
// The achievement board's three roads and one milestone of a road.
#include <cstdint>
#include <string>
#include <string_view>

namespace Bustlefield::Progression {

enum class AchievementType : int32_t { None = 0, Mascots = 1, Buildings = 2, Trophies = 3 };

constexpr std::string_view ToString(AchievementType type) {
    switch (type) {
        case AchievementType::Mascots: return "Mascots";
        case AchievementType::Buildings: return "Buildings";
        case AchievementType::Trophies: return "Trophies";
        case AchievementType::None: break;
    }
    return "None";
}

// A milestone: the count that reaches it and the reward id it pays once.
struct AchievementRewardData {
    int32_t point = 0;
    std::string reward;
    bool operator==(const AchievementRewardData&) const = default;
};

}  // namespace Bustlefield::Progression
