#pragma once
// The mascots as other rooms ask them: the level a mascot has reached with the
// shards the player holds of it. Level 0: not yet owned.
#include <cstdint>
#include <string>

namespace Bustlefield::Mascot {

class IMascotsManager {
public:
    virtual ~IMascotsManager() = default;
    virtual int32_t GetMascotLevelForShards(const std::string& mascotId) const = 0;
};

}  // namespace Bustlefield::Mascot
