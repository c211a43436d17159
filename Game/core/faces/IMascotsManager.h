#pragma once
// The mascots as other rooms ask them: the level a mascot has reached with the
// shards the player holds of it (level 0: not yet owned), where a shard
// total stands within its level, the mascots a park shows, and the rows the
// collection shows (the current park's mascots in sheet order, where the
// locked ones unlock, a mascot's description at a level).
#include <cstdint>
#include <string>
#include <vector>

#include "Game/types/MascotUnlockCondition.h"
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
    // Null for an id the catalogue does not hold (or before the configuration is read).
    virtual const VModules::GameConfiguration::ConfigLoader::Mascots* GetMascot(const std::string& mascotId) const = 0;
    // Empty before the configuration is read or without a current park.
    virtual std::vector<const VModules::GameConfiguration::ConfigLoader::Mascots*> GetMascotsCurrentPark() const = 0;
    virtual std::vector<MascotUnlockCondition> GetMascotsUnlockConditionCurrentPark() const = 0;
    // The row's description with its parameter at that level; empty for an unknown id.
    virtual std::string GetMascotDescription(const std::string& mascotId, int32_t level) const = 0;
    // The ids of the mascots a park shows, in sheet order; empty for a park without any (or before the catalogue is built).
    virtual std::vector<std::string> MascotIdsOfPark(const std::string& parkId) const = 0;
    // The id a mascot's template names as the current park plays it (a park may reuse one mascot's
    // template for its own); any other id unchanged.
    virtual std::string GetMascotId(const std::string& hardcodedMascotId) const { return hardcodedMascotId; }
};

}  // namespace Bustlefield::Mascot
