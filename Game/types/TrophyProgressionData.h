#pragma once
// The saved progress of one trophy: the last tier announced and its value.
#include <cstdint>

#include "Game/types/TrophyTier.h"

namespace Bustlefield::Mascot {

class TrophyProgressionData {
public:
    Progression::TrophyTier tier = Progression::TrophyTier::Locked;
    int64_t progressionValue = 0;

    // Bronze to God are levels 1 to 8; every other tier is level 0.
    int32_t GetLevel() const {
        const auto t = static_cast<int32_t>(tier);
        const auto bronze = static_cast<int32_t>(Progression::TrophyTier::Bronze);
        const auto god = static_cast<int32_t>(Progression::TrophyTier::God);
        return t >= bronze && t <= god ? t - 1 : 0;
    }

    bool operator==(const TrophyProgressionData&) const = default;
};

}  // namespace Bustlefield::Mascot
