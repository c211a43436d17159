/*
 * Pairs the reward kinds with a table of their names, which ToString indexes directly by the
 * enum's number.
 */
#pragma once
// The kinds of configured reward.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Bustlefield::Rewards {

enum class RewardType : int32_t {
    Unknown = 0,
    Currency = 1,
    MascotShards = 2,
    BuildingShards = 3,
    Building = 4,
    Gacha = 5,
    TokenBooster = 6,
    Builders = 7,
    RevenueBooster = 8,
    GoldenVault = 9,
    BigShowSection = 10,
    BigShowMultiplier = 11,
    FriendReferral = 12,
    IAP = 13,
};

// The order must follow the enum: Building is 4, so its name sits at index 4, and a name put
// elsewhere would shift those after it.
inline constexpr std::string_view kRewardTypeNames[] = {
    "Unknown",  "Currency",       "MascotShards",   "BuildingShards",  "Building",       "Gacha",          "TokenBooster",
    "Builders", "RevenueBooster", "GoldenVault",    "BigShowSection",  "BigShowMultiplier", "FriendReferral", "IAP",
};

// The value's name; empty for a value outside the list.
constexpr std::string_view ToString(RewardType value) {
    // A negative value such as -1 turns into a huge size_t, so the one upper bound check rejects
    // it as well as 14 and above.
    auto i = static_cast<size_t>(static_cast<int32_t>(value));
    return i < std::size(kRewardTypeNames) ? kRewardTypeNames[i] : std::string_view();
}

}  // namespace Bustlefield::Rewards
