#pragma once
// The achievement board's events: something it counts changed (a building
// became available, a mascot was first collected, a claim was made), and a
// road milestone's claim tap.
#include <string>
#include <utility>

#include "Game/types/AchievementType.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::AchievementBoardEvent {

class AchievementUpdateNotificationEvent : public VEventManager::GameEvent {};

// A road milestone's claim button was tapped; the board records and pays the claim.
class AchievementRoadRewardButtonTappedEvent : public VEventManager::GameEvent {
public:
    AchievementRoadRewardButtonTappedEvent(std::string rewardId_, Progression::AchievementType type_)
        : rewardId(std::move(rewardId_)), type(type_) {}

    std::string rewardId;
    Progression::AchievementType type = Progression::AchievementType::None;
};

}  // namespace Bustlefield::AchievementBoardEvent
