#pragma once
// The mascots as other rooms ask them: the level a mascot has reached with the
// shards the player holds of it (level 0: not yet owned), and where a shard
// total stands within its level.
#include <cstdint>
#include <string>

#include "Game/types/ShardsProgressionInLevelData.h"

namespace VModules::GameConfiguration::ConfigLoader { class Mascots; }

namespace Bustlefield::Mascot {

class IMascotsManager {
public:
    virtual ~IMascotsManager() = default;
    // 0 for a mascot the catalogue does not hold or the player has no shards of.
    virtual int32_t GetMascotLevelForShards(const std::string& mascotId) const = 0;
    // All zero for a mascot the catalogue does not hold.
    virtual Gacha::ShardsProgressionInLevelData GetMascotProgressionInLevel(const std::string& mascotId, int32_t totalShards) const = 0;
    // The mascots sheet's row of the id; null for an id the catalogue does not hold (or before it is built).
    virtual const VModules::GameConfiguration::ConfigLoader::Mascots* GetMascotRow(const std::string& mascotId) const = 0;
};

}  // namespace Bustlefield::Mascot
