#pragma once
// What the mascot catalogue announces when shards reach a mascot: the shards
// added and the new total, the progress within the level of that total, and
// a level passed (once per reward, however many levels it passed).
#include <cstdint>
#include <string>
#include <utility>

#include "Game/types/Rarity.h"
#include "Game/types/ShardsProgressionInLevelData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Mascot {

class UpdateMascotShardsProgressionEvent : public VEventManager::GameEvent {
public:
    UpdateMascotShardsProgressionEvent(std::string mascotId_, int32_t deltaShards_, int32_t totalShards_, Gacha::Rarity mascotRarity_)
        : mascotId(std::move(mascotId_)), deltaShards(deltaShards_), totalShards(totalShards_), mascotRarity(mascotRarity_) {}
    std::string mascotId;
    int32_t deltaShards = 0;  // shards actually added
    int32_t totalShards = 0;  // the new total
    Gacha::Rarity mascotRarity{};  // from the configuration row
};

class UpdateMascotProgressInLevelEvent : public VEventManager::GameEvent {
public:
    UpdateMascotProgressInLevelEvent(std::string mascotId_, Gacha::ShardsProgressionInLevelData data_)
        : mascotId(std::move(mascotId_)), mascotProgressInLevelData(data_) {}
    std::string mascotId;
    Gacha::ShardsProgressionInLevelData mascotProgressInLevelData;
};

class UpdateMascotLevelEvent : public VEventManager::GameEvent {
public:
    UpdateMascotLevelEvent(std::string mascotId_, int32_t previousLevel_, int32_t newLevel_, Gacha::Rarity mascotRarity_)
        : mascotId(std::move(mascotId_)), previousLevel(previousLevel_), newLevel(newLevel_), mascotRarity(mascotRarity_) {}
    std::string mascotId;
    int32_t previousLevel = 0;
    int32_t newLevel = 0;
    Gacha::Rarity mascotRarity{};
};

}  // namespace Bustlefield::Mascot
