#pragma once
// What a claim of the task board asks of the board: whether a slot's task or a
// road reward can be claimed now, and the claim itself. The board keeps its
// own rules behind it (the reward through the reward service, road and pass
// points, the announcements); the claim action checks and claims through it.
#include <string>

namespace Bustlefield::Tasks {

enum class ClaimState {
    Unknown,   // no such slot or road reward on the board now (or the board is empty)
    NotReady,  // the task is not complete, or the road has not reached the reward
    Claimable,
    Claimed,
};

class ITaskBoardClaims {
public:
    virtual ~ITaskBoardClaims() = default;
    virtual ClaimState TaskClaimState(const std::string& slotId) const = 0;
    // Claims the slot's task; false (nothing changed) unless it was claimable.
    virtual bool ClaimTask(const std::string& slotId) = 0;
    virtual ClaimState RoadRewardClaimState(const std::string& rewardId) const = 0;
    // Claims the current road's reward; false (nothing changed) unless it was claimable.
    virtual bool ClaimRoadReward(const std::string& rewardId) = 0;
};

}  // namespace Bustlefield::Tasks
