#pragma once
// The special-park goals as the HUD and the popups see them: every park's
// goals by ascending threshold, those still above the park's token total
// (pending), the notices of a park change and of each token update, and the
// claim of the goals a park has reached. Main thread only.
#include <string>
#include <vector>

#include "Game/core/clock/CallbackChain.h"
#include "Game/types/OrderedMap.h"
#include "Game/types/ParkGoal.h"

namespace Bustlefield::ParkFeatures {

class IParkGoalsService {
public:
    using GoalLists = Progress::OrderedMap<std::string, std::vector<ParksSystem::ParkGoal>>;
    virtual ~IParkGoalsService() = default;
    // The current park changed; true when it has at least one goal.
    virtual Clock::CallbackChain<bool>& SetupParkGoals() = 0;
    // (index of the last goal below the first pending one or -1, index of the
    // first pending goal, token total); both the last index when none is pending.
    virtual Clock::CallbackChain<int, int, int>& UpdateGoals() = 0;
    virtual const GoalLists& GoalsByPark() const = 0;
    virtual const GoalLists& PendingGoalsByPark() const = 0;
    virtual const std::vector<ParksSystem::ParkGoal>& GoalsCurrentPark() const = 0;
    virtual const std::vector<ParksSystem::ParkGoal>& PendingGoalsCurrentPark() const = 0;
    // Grants every waiting goal of the park in one reward-open sequence and empties its list.
    virtual void ClaimParkGoals(const std::string& parkId) = 0;
    // Forgets the park's pending list (its record is about to go).
    virtual void ClearPendingGoals(const std::string& parkId) = 0;
};

}  // namespace Bustlefield::ParkFeatures
