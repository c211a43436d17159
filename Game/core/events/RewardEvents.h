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
class RewardAppliedEvent : public VEventManager::GameEvent {
public:
    RewardAppliedEvent(std::string rewardId_, Currencies::CurrencyReason currencyReason_)
        : rewardId(std::move(rewardId_)), currencyReason(currencyReason_) {}
    std::string rewardId;
    Currencies::CurrencyReason currencyReason{};
};

class ApplyMascotShardsEvent : public VEventManager::GameEvent {
public:
    ApplyMascotShardsEvent(std::string mascotId_, int32_t shardAmount_, Gacha::Rarity rarity_,
                           const RewardInfo* shardsRewardInfo_, Currencies::CurrencyReason currencyReason_)
        : mascotId(std::move(mascotId_)), shardAmount(shardAmount_), rarity(rarity_), shardsRewardInfo(shardsRewardInfo_),
          currencyReason(currencyReason_) {}
    std::string mascotId;
    int32_t shardAmount = 0;
    Gacha::Rarity rarity{};
    const RewardInfo* shardsRewardInfo = nullptr;
    Currencies::CurrencyReason currencyReason{};
};

class ApplyBuildingShardsEvent : public VEventManager::GameEvent {
public:
    ApplyBuildingShardsEvent(std::string buildingId_, int32_t shardAmount_, const RewardInfo* shardsRewardInfo_,
                             Currencies::CurrencyReason currencyReason_, std::string parkId_ = {})
        : buildingId(std::move(buildingId_)), shardAmount(shardAmount_), shardsRewardInfo(shardsRewardInfo_),
          currencyReason(currencyReason_), parkId(std::move(parkId_)) {}
    std::string buildingId;
    int32_t shardAmount = 0;
    const RewardInfo* shardsRewardInfo = nullptr;
    Currencies::CurrencyReason currencyReason{};
    std::string parkId;  // empty when the reward catalogue raises it
};

class ApplyBuildingRewardEvent : public VEventManager::GameEvent {
public:
    ApplyBuildingRewardEvent(std::string buildingId_, const RewardInfo* buildingRewardInfo_,
                             Currencies::CurrencyReason currencyReason_, int32_t rewardAmount_ = 0)
        : buildingId(std::move(buildingId_)), buildingRewardInfo(buildingRewardInfo_), currencyReason(currencyReason_),
          rewardAmount(rewardAmount_) {}
    std::string buildingId;
    const RewardInfo* buildingRewardInfo = nullptr;
    Currencies::CurrencyReason currencyReason{};
    // The reward's amount (copies of the building), so that listeners need not read the reward record.
    int32_t rewardAmount = 0;
};

// A token or revenue booster was granted.
class ApplyBoosterRewardEvent : public VEventManager::GameEvent {
public:
    ApplyBoosterRewardEvent(const RewardInfo* boosterRewardInfo_, Currencies::CurrencyReason currencyReason_)
        : boosterRewardInfo(boosterRewardInfo_), currencyReason(currencyReason_) {}
    const RewardInfo* boosterRewardInfo = nullptr;
    Currencies::CurrencyReason currencyReason{};
};

// A reward cannot be used (shards of a full mascot or building): pay its currency conversion instead.
class ApplyConversionRateEvent : public VEventManager::GameEvent {
public:
    ApplyConversionRateEvent(const RewardInfo* rewardInfo_, Currencies::CurrencyReason currencyReason_)
        : rewardInfo(rewardInfo_), currencyReason(currencyReason_) {}
    const RewardInfo* rewardInfo = nullptr;
    Currencies::CurrencyReason currencyReason{};
};

// A golden vault was granted.
class GoldenVaultBought : public VEventManager::GameEvent {};

// A further money vault was bought (the vault confirmation).
class MoneyVaultBought : public VEventManager::GameEvent {};

}  // namespace Bustlefield::Rewards
