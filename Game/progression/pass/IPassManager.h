#pragma once
// The season pass as its screens ask it: the levels of the sheet in use, what
// is reached and still claimable on each track, and the notices of its start,
// its redraws and its acknowledged end. A level counts as reached when its
// points are not above the player's pass points. Every query that reads the
// last level needs a sheet with at least one row; with none it answers 0.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/core/clock/CallbackChain.h"
#include "Game/core/faces/IPassNotices.h"
#include "Game/types/PassRewardInfo.h"

namespace Bustlefield::Tasks {

// Its start and acknowledged end (PassAvailable, PassCountdownFinished) are the notices' face.
class IPassManager : public IPassNotices {
public:
    using Notice = Clock::CallbackChain<>;
    ~IPassManager() override = default;

    // A park switch, a deferral or a developers' reschedule changed what the pass shows.
    virtual Notice& OnCurrentPassUpdated() = 0;

    virtual float GetMaxLevelToken() const = 0;
    // The points of the level after the highest claimed one (the last level's once past it).
    virtual float GetCurrentLevelToken() const = 0;
    // The first level whose points are at least the player's; the last level when none.
    virtual int32_t GetCurrentTokenForLevel() const = 0;
    // The level at the index, or the last one past the end.
    virtual Progression::PassRewardInfo GetPassRewardInfo(int32_t index) const = 0;
    virtual int32_t GetPassRewardInfoLength() const = 0;
    // The super track answers false while it is closed.
    virtual bool HasReardCanClaim(bool isSuper) const = 0;
    // Reached and unclaimed rewards by level: the normal one, then the super one while the track is open.
    virtual std::vector<std::string> GetAllToClaimReward() const = 0;
    virtual void DebugReschedulePark(double seconds) = 0;
    // The first level not reached; the last level + 1 once every level is.
    virtual int32_t GetCurrentUnlockLevel() const = 0;
    virtual void UpdateCurrentPark(const std::string& parkId) = 0;
    // The game clock is at or after the pass's end (also before it ever started).
    virtual bool HasPassFinish() const = 0;
};

}  // namespace Bustlefield::Tasks
