#pragma once
// Where a building's or a mascot's shards stand within their current level.
#include <cstdint>

namespace Bustlefield::Gacha {

struct ShardsProgressionInLevelData {
    int32_t level = 0;
    int32_t currentShardsInLevel = 0;
    int32_t shardsNextLevel = 0;
    bool isMaxLevel = false;
    bool operator==(const ShardsProgressionInLevelData&) const = default;
};

}  // namespace Bustlefield::Gacha
