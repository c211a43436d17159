#pragma once
// The save record of one building module.
#include <cstdint>

#include "Game/persistence/ParkCatalogue.h"
#include "Game/persistence/SaveTypes.h"

namespace Bustlefield::Progress {

class ModulesData {
public:
    Text id;
    int32_t level = 0;          // 0 is the first level
    int32_t levelLimit = 0;     // highest level reachable at the current evolution
    int32_t previousLimit = 0;  // the limit before the last evolution
    int32_t maxLevelByStats = 0;

    ModulesData() = default;
    // From a catalogue module: the limit starts one below the initial level.
    explicit ModulesData(const CatalogueModule& module)
        : id(module.id),
          levelLimit(module.initialLevel > 0 ? module.initialLevel - 1 : 0),
          maxLevelByStats(module.statValueCount > 0 ? module.statValueCount - 1 : 0) {}

    bool operator==(const ModulesData&) const = default;
};

}  // namespace Bustlefield::Progress
