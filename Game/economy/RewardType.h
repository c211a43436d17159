/*
 * RewardsManager::ApplyReward switches on this value to choose between the ledger and an event;
 * Unknown takes neither path there.
 */
#pragma once
// The kinds of configured reward.
#include <cstdint>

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

}  // namespace Bustlefield::Rewards
