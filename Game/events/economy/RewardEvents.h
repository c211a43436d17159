#pragma once
// The reward catalogue's events: what a reward grants to the services that own
// its effect, and the notice that a reward id was applied. The reward they
// carry lives in the catalogue; a listener uses it during the raise only.
#include <cstdint>
#include <string>
#include <utility>

#include "Game/types/CurrencyReason.h"
#include "Game/types/Rarity.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Rewards {

class RewardInfo;

// Raised after every ApplyReward, whatever it did (also for unknown or empty ids).
struct RewardAppliedEvent {
    std::string rewardId{};
    Currencies::CurrencyReason currencyReason{};
};

struct ApplyMascotShardsEvent {
    std::string mascotId{};
    int32_t shardAmount = 0;
    Gacha::Rarity rarity{};
    const RewardInfo* shardsRewardInfo = nullptr;
    Currencies::CurrencyReason currencyReason{};
};

struct ApplyBuildingShardsEvent {
    std::string buildingId{};
    int32_t shardAmount = 0;
    const RewardInfo* shardsRewardInfo = nullptr;
    Currencies::CurrencyReason currencyReason{};
    std::string parkId{};  // empty when the reward catalogue raises it
};

struct ApplyBuildingRewardEvent {
    std::string buildingId{};
    const RewardInfo* buildingRewardInfo = nullptr;
    Currencies::CurrencyReason currencyReason{};
    // The reward's amount (copies of the building), so that listeners need not read the reward record.
    int32_t rewardAmount = 0;
};

// A token or revenue booster was granted.
struct ApplyBoosterRewardEvent {
    const RewardInfo* boosterRewardInfo = nullptr;
    Currencies::CurrencyReason currencyReason{};
};

// A reward cannot be used (shards of a full mascot or building): pay its currency conversion instead.
struct ApplyConversionRateEvent {
    const RewardInfo* rewardInfo = nullptr;
    Currencies::CurrencyReason currencyReason{};
};

// A golden vault was granted.
struct GoldenVaultBought {};

// A further money vault was bought (the vault confirmation).
struct MoneyVaultBought {};

}  // namespace Bustlefield::Rewards
