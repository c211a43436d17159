#pragma once
// The achievement board as its screen and the claim action see it: three fixed
// roads of milestones (mascots, buildings and trophies of the main park), the
// counts computed from the save on every call, whether a milestone waits to be
// claimed, and the claim itself (which pays the milestone's reward once).
//
//   if (board.CanClaim(AchievementType::Mascots, "gems_8")) board.Claim(AchievementType::Mascots, "gems_8");
#include <cstdint>
#include <string>
#include <vector>

#include "Game/types/AchievementType.h"

namespace Bustlefield::Progression {

class IAchievementBoardManager {
public:
    using Road = std::vector<AchievementRewardData>;
    virtual ~IAchievementBoardManager() = default;
    virtual const Road& GetMacotsAchievementReward() const = 0;
    virtual const Road& GetBuildingsAchievementReward() const = 0;
    virtual const Road& GetTrophiesAchievementReward() const = 0;
    virtual int32_t GetMascotsNum() const = 0;
    virtual int32_t GetBuindingsNum() const = 0;
    virtual int32_t GetTrophiesNum() const = 0;
    // False while some reached milestone of any road is not claimed.
    virtual bool CheckIfAllRewardsAreClaimed() const = 0;
    // Whether the road's claimed list holds the reward id.
    virtual bool IsClaimed(AchievementType type, const std::string& rewardId) const = 0;
    // The road holds the milestone, its count has reached it and it is not claimed yet.
    virtual bool CanClaim(AchievementType type, const std::string& rewardId) const = 0;
    // Records the claim, pays the reward inside the reward sequence and reports it; no check of its own.
    virtual void Claim(AchievementType type, const std::string& rewardId) = 0;
};

}  // namespace Bustlefield::Progression
