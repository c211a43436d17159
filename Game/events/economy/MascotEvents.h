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

struct UpdateMascotShardsProgressionEvent {
    std::string mascotId{};
    int32_t deltaShards = 0;  // shards actually added
    int32_t totalShards = 0;  // the new total
    Gacha::Rarity mascotRarity{};  // from the configuration row
};

struct UpdateMascotProgressInLevelEvent {
    std::string mascotId{};
    Gacha::ShardsProgressionInLevelData mascotProgressInLevelData{};
};

struct UpdateMascotLevelEvent {
    std::string mascotId{};
    int32_t previousLevel = 0;
    int32_t newLevel = 0;
    Gacha::Rarity mascotRarity{};
};

}  // namespace Bustlefield::Mascot
