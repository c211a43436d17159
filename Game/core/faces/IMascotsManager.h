#pragma once
// The mascots as other rooms ask them: the level a mascot has reached with the
// shards the player holds of it (level 0: not yet owned), where a shard
// total stands within its level, and the mascots a park shows.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/types/ShardsProgressionInLevelData.h"

namespace Bustlefield::Mascot {

class IMascotsManager {
public:
    virtual ~IMascotsManager() = default;
    // 0 for a mascot the catalogue does not hold or the player has no shards of.
    virtual int32_t GetMascotLevelForShards(const std::string& mascotId) const = 0;
    // All zero for a mascot the catalogue does not hold.
    virtual Gacha::ShardsProgressionInLevelData GetMascotProgressionInLevel(const std::string& mascotId, int32_t totalShards) const = 0;
    // The ids of the mascots a park shows, in sheet order; empty for a park without any (or before the catalogue is built).
    virtual std::vector<std::string> MascotIdsOfPark(const std::string& parkId) const = 0;
};

}  // namespace Bustlefield::Mascot
