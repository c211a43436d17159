#pragma once
// The catalogue's shard events, the progress record of one building's shard
// tier, and the achievement board's notice that a building became available.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Game/core/events/AchievementEvents.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/Rarity.h"
#include "Game/types/ShardsProgressionInLevelData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

// Where a building stands inside its current shard tier (shared with the mascots).
using ShardsProgressionInLevelData = Gacha::ShardsProgressionInLevelData;

class UpdateBuildingShardsProgressionEvent : public VEventManager::GameEvent {
public:
    UpdateBuildingShardsProgressionEvent(std::string buildingId_, int32_t deltaShards_, int32_t totalShards_,
                                         Gacha::Rarity buildingRarity_, Currencies::CurrencyReason currencyReason_)
        : buildingId(std::move(buildingId_)), deltaShards(deltaShards_), totalShards(totalShards_),
          buildingRarity(buildingRarity_), currencyReason(currencyReason_) {}
    std::string buildingId;
    int32_t deltaShards = 0;  // shards actually added
    int32_t totalShards = 0;  // the new total
    Gacha::Rarity buildingRarity{};
    Currencies::CurrencyReason currencyReason{};
};

class UpdateBuildingShardsLevelEvent : public VEventManager::GameEvent {
public:
    UpdateBuildingShardsLevelEvent(std::string buildingId_, int32_t previousLevel_, int32_t newLevel_, Gacha::Rarity rarity_,
                                   std::optional<std::string> parkId_)
        : buildingId(std::move(buildingId_)), previousLevel(previousLevel_), newLevel(newLevel_), rarity(rarity_),
          parkId(std::move(parkId_)) {}
    std::string buildingId;
    int32_t previousLevel = 0;
    int32_t newLevel = 0;
    Gacha::Rarity rarity{};
    std::optional<std::string> parkId;  // none: the current park
};

class UpdateBuildingProgressInTierData : public VEventManager::GameEvent {
public:
    UpdateBuildingProgressInTierData(std::string buildingId_, ShardsProgressionInLevelData progressionData_)
        : buildingId(std::move(buildingId_)), progressionData(progressionData_) {}
    std::string buildingId;
    ShardsProgressionInLevelData progressionData;
};

}  // namespace Bustlefield::ParkBuildings
