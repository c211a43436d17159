#pragma once
// The records of a box-opening show: what one drawn reward changed (a step),
// the states a show passes through and the data each state is shown with.
// The show's recorder fills the steps while the box's rewards are applied;
// the show's controller and its view only read them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/types/Currency.h"
#include "Game/types/GachaVisualType.h"
#include "Game/types/OrderedMap.h"

namespace Bustlefield::Gacha {

enum class GachaOpenSequenceStepType : int32_t {
    Unknown = 0,                       // neither currency nor converted, and no shard event came
    JustIncreaseShardsOnMascot = 1,
    UnlockMascot = 2,                  // the mascot's level rose from 0
    LevelUpMascot = 3,
    ConversionToCurrency = 4,          // the drawn reward's shards are paid out as currency
    UpdateCurrency = 5,
    JustIncreaseShardsOnBuilding = 6,
    UnlockBuilding = 7,                // the attraction's shard level rose from below 1
    LevelUpBuilding = 8,
};

// A level and a total of shards, before or after one reward.
struct ShardsProgressionData {
    int32_t level = 0;
    int32_t totalShards = 0;
};

struct GachaOpenSequenceStepData {
    using Balances = Progress::OrderedMap<Currencies::Currency, int64_t>;
    explicit GachaOpenSequenceStepData(std::string rewardId_ = {}) : rewardId(std::move(rewardId_)) {}

    std::string rewardId;
    GachaOpenSequenceStepType stepType = GachaOpenSequenceStepType::Unknown;
    // Per currency changed by this step's reward: the balance before its first change and after its last.
    std::optional<Balances> currencyBeforeStep;
    std::optional<Balances> currencyAfterStep;
    std::string mascotId;    // empty: none
    std::string buildingId;  // empty: none
    std::optional<ShardsProgressionData> progressionBeforeStep;  // none until a shard event came
    std::optional<ShardsProgressionData> progressionAfterStep;
    bool setup = false;  // the reward has been applied
    bool executed = false;
};

using GachaOpenSequenceStepPtr = std::shared_ptr<GachaOpenSequenceStepData>;

enum class GachaOpenSequenceStates : int32_t {
    Unknown = 0,  // the show has ended, or not begun
    BoxAppears = 1,
    BoxOpens = 2,
    ExtractNextReward = 3,  // the previous card is removed; nothing of its own is shown
    RewardPopsOut = 4,
    IncreaseShards = 5,
    ShowMascotUnlocked = 6,
    ShowMascotLevelUp = 7,
    ShowBuildingUnlocked = 8,
    ShowBuildingLevelUp = 9,  // the attraction is ready to evolve
    ShowConvertToCoins = 10,
    ShowCurrencyUpdated = 11,
    ShowSumUp = 12,
};

inline const char* ToString(GachaOpenSequenceStates state) {
    switch (state) {
        case GachaOpenSequenceStates::Unknown: return "Unknown";
        case GachaOpenSequenceStates::BoxAppears: return "BoxAppears";
        case GachaOpenSequenceStates::BoxOpens: return "BoxOpens";
        case GachaOpenSequenceStates::ExtractNextReward: return "ExtractNextReward";
        case GachaOpenSequenceStates::RewardPopsOut: return "RewardPopsOut";
        case GachaOpenSequenceStates::IncreaseShards: return "IncreaseShards";
        case GachaOpenSequenceStates::ShowMascotUnlocked: return "ShowMascotUnlocked";
        case GachaOpenSequenceStates::ShowMascotLevelUp: return "ShowMascotLevelUp";
        case GachaOpenSequenceStates::ShowBuildingUnlocked: return "ShowBuildingUnlocked";
        case GachaOpenSequenceStates::ShowBuildingLevelUp: return "ShowBuildingLevelUp";
        case GachaOpenSequenceStates::ShowConvertToCoins: return "ShowConvertToCoins";
        case GachaOpenSequenceStates::ShowCurrencyUpdated: return "ShowCurrencyUpdated";
        case GachaOpenSequenceStates::ShowSumUp: return "ShowSumUp";
    }
    return "Unknown";
}

struct GachaOpenSequenceStateData {
    int32_t remainingRewards = 0;  // as the counter of rewards still to come shows it
    // The step the state is about, or every step for the summary; none while the box lands and opens.
    std::shared_ptr<std::vector<GachaOpenSequenceStepPtr>> listStepData;
};

}  // namespace Bustlefield::Gacha
