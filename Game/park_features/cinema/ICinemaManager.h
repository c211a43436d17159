#pragma once
// The cinema reward board as the cinema hall and its popup read it: the
// rewards the current park offers in the current cycle, which of them need no
// advertisement, when the cycle ends and whether all of them are claimed.
#include <memory>
#include <vector>

#include "Engine/Time/DateTime.h"

namespace Bustlefield::Rewards { class RewardInfo; }

namespace Bustlefield::ParkFeatures {

class ICinemaManager {
public:
    virtual ~ICinemaManager() = default;
    // In configuration order; the position is the board index. Empty when the park has no set.
    virtual const std::vector<std::shared_ptr<Rewards::RewardInfo>>& GetRewards() const = 0;
    // 0-based board indexes of the free rewards.
    virtual const std::vector<int32_t>& GetFreeRewardsIndex() const = 0;
    // UTC end of the current cycle.
    virtual Engine::DateTime GetFinishDate() const = 0;
    // Every reward is claimed at its index (true for an empty board).
    virtual bool AllRewardsClaimed() const = 0;
};

}  // namespace Bustlefield::ParkFeatures
