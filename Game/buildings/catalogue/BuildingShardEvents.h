#pragma once
// The catalogue's shard events, the progress record of one building's shard
// tier, and the achievement board's notice that a building became available.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Game/events/progression/AchievementEvents.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/Rarity.h"
#include "Game/types/ShardsProgressionInLevelData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

// Where a building stands inside its current shard tier (shared with the mascots).
using ShardsProgressionInLevelData = Gacha::ShardsProgressionInLevelData;

struct UpdateBuildingShardsProgressionEvent {
    std::string buildingId{};
    int32_t deltaShards = 0;  // shards actually added
    int32_t totalShards = 0;  // the new total
    Gacha::Rarity buildingRarity{};
    Currencies::CurrencyReason currencyReason{};
};

struct UpdateBuildingShardsLevelEvent {
    std::string buildingId{};
    int32_t previousLevel = 0;
    int32_t newLevel = 0;
    Gacha::Rarity rarity{};
    std::optional<std::string> parkId{};  // none: the current park
};

struct UpdateBuildingProgressInTierData {
    std::string buildingId{};
    ShardsProgressionInLevelData progressionData{};
};

}  // namespace Bustlefield::ParkBuildings
