#pragma once
// A trophy's standing computed from its saved value on every request (never
// saved): the tier the value reached, the thresholds around it, the tier's
// boost and whether the first threshold has been reached at all. A value below
// the first threshold reports Bronze with `unlocked` false; screens tell the
// two apart by `unlocked`.
#include <cstdint>

#include "Game/types/TrophyTier.h"

namespace Bustlefield::Progression {

struct TrophyProgressionInTierData {
    TrophyTier tier = TrophyTier::Bronze;
    int64_t currentValue = 0;
    int64_t valueToThisTier = 0;
    int64_t valueToNextTier = 0;  // equals valueToThisTier at the last tier
    int32_t influenceEffectValue = 0;  // boost percent of `tier`
    bool isMaxTier = false;
    bool unlocked = false;

    bool operator==(const TrophyProgressionInTierData&) const = default;
};

}  // namespace Bustlefield::Progression
