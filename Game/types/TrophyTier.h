#pragma once
// Trophy tiers in climbing order; the names also select key-art sprites.
#include <cstdint>

namespace Bustlefield::Progression {

enum class TrophyTier : int32_t {
    Unknown = 0,
    Locked = 1,
    Bronze = 2,
    Silver = 3,
    Gold = 4,
    Ruby = 5,
    Diamond = 6,
    Master = 7,
    GrandMaster = 8,
    God = 9,
};

// The member's name: key-art sprites are picked by it ("Bronze", "GrandMaster").
inline const char* TrophyTierName(TrophyTier tier) {
    static constexpr const char* kNames[] = {"Unknown", "Locked", "Bronze", "Silver", "Gold",
                                             "Ruby", "Diamond", "Master", "GrandMaster", "God"};
    const auto i = static_cast<int32_t>(tier);
    return i >= 0 && i < 10 ? kNames[i] : "Unknown";
}

}  // namespace Bustlefield::Progression
