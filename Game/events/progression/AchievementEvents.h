#pragma once
// The achievement board's events: something it counts changed (a building
// became available, a mascot was first collected, a claim was made), and a
// road milestone's claim tap.
#include <string>
#include <utility>

#include "Game/types/AchievementType.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::AchievementBoardEvent {

struct AchievementUpdateNotificationEvent {};

// A road milestone's claim button was tapped; the board records and pays the claim.
struct AchievementRoadRewardButtonTappedEvent {
    std::string rewardId{};
    Progression::AchievementType type = Progression::AchievementType::None;
};

}  // namespace Bustlefield::AchievementBoardEvent
