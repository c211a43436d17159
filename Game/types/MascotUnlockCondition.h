#pragma once
// Where a mascot shown in a park can be unlocked: the park that gives its
// first shards and that park's kind and name key.
#include <string>

#include "Game/types/ParkType.h"

namespace Bustlefield::Mascot {

struct MascotUnlockCondition {
    std::string MascotId;
    std::string ParkId;
    std::string ParkNameLocalizationKey;
    ParksSystem::ParkType ParkType = ParksSystem::ParkType::Unknown;
    bool operator==(const MascotUnlockCondition&) const = default;
};

}  // namespace Bustlefield::Mascot
