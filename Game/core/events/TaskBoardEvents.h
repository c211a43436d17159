#pragma once
// The task board's events: its screen's taps going to the board service, the
// service's announcements going back to the screen and the HUD badges, and the
// records analytics reads. Each is a plain record created anew for one raise.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Game/types/TaskType.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tasks {

using Progression::TaskType;

// The board's refresh button was tapped: pay and get a new task set.
class RefreshTasksButtonTappedEvent : public VEventManager::GameEvent {};

// The board's popup was closed with its close button.
class TaskBoardPopupClosedEvent : public VEventManager::GameEvent {};

// A badge started listening and asks for the current claimable state.
class TaskBoardNotificationReadyEvent : public VEventManager::GameEvent {};

// The service put a new task set on the board.
class NewTasksLoadedEvent : public VEventManager::GameEvent {};

// The service completed a road and chose the next one.
class TaskBoardRewardRoadUpdatedEvent : public VEventManager::GameEvent {};

// Whether a task or a road reward waits to be claimed.
class TaskAvailableToClaimUpdatedEvent : public VEventManager::GameEvent {
public:
    explicit TaskAvailableToClaimUpdatedEvent(bool availableToClaim_) : availableToClaim(availableToClaim_) {}
    bool availableToClaim = false;
};

// A task reached its target by a park action.
class TaskCompletedEvent : public VEventManager::GameEvent {
public:
    TaskCompletedEvent(std::string taskId_, TaskType taskType_, int32_t points_, int32_t set_, std::string rewardId_,
                       float duration_)
        : taskId(std::move(taskId_)), taskType(taskType_), points(points_), set(set_), rewardId(std::move(rewardId_)),
          duration(duration_) {}
    std::string taskId;
    TaskType taskType{};
    int32_t points = 0;
    int32_t set = 0;
    std::string rewardId;
    float duration = 0;  // seconds of the task period gone when it was reached
};

// What the player did on the board: "claim_task", "claim_progression", "refresh" or "close".
class TaskBoardPressedEvent : public VEventManager::GameEvent {
public:
    TaskBoardPressedEvent(std::string result_, std::optional<std::string> taskId_, int32_t pointsGainedOnClaimTask_)
        : result(std::move(result_)), taskId(std::move(taskId_)), pointsGainedOnClaimTask(pointsGainedOnClaimTask_) {}
    std::string result;
    std::optional<std::string> taskId;
    int32_t pointsGainedOnClaimTask = 0;
};

// The board's popup showed a road threshold as newly reached (1-based number).
class TaskBoardRewardRoadReachedEvent : public VEventManager::GameEvent {
public:
    TaskBoardRewardRoadReachedEvent(std::string rewardId_, int32_t rewardNumber_)
        : rewardId(std::move(rewardId_)), rewardNumber(rewardNumber_) {}
    std::string rewardId;
    int32_t rewardNumber = 0;
};

}  // namespace Bustlefield::Tasks

namespace GameEvents {
// The season pass's points changed (the task board adds its road points to them).
class PassUpdateTokenEvent : public VEventManager::GameEvent {};
}  // namespace GameEvents
