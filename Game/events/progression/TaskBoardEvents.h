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
#include <memory>
#include <vector>
#include "Game/types/Currency.h"
#include "Game/types/LikeType.h"
#include "Game/core/events/EventTypes.h"
#include "Engine/Time/DateTime.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader { class Offers; }
namespace Bustlefield::Gacha { class GachaBoxContentInfo; }

namespace Bustlefield::Tasks {

using Progression::TaskType;

// The board's refresh button was tapped: pay and get a new task set.
struct RefreshTasksButtonTappedEvent {};

// The board's popup was closed with its close button.
struct TaskBoardPopupClosedEvent {};

// A badge started listening and asks for the current claimable state.
struct TaskBoardNotificationReadyEvent {};

// The service put a new task set on the board.
struct NewTasksLoadedEvent {};

// The service completed a road and chose the next one.
struct TaskBoardRewardRoadUpdatedEvent {};

// Whether a task or a road reward waits to be claimed.
struct TaskAvailableToClaimUpdatedEvent {
    bool availableToClaim = false;
};

// A task reached its target by a park action.
struct TaskCompletedEvent {
    std::string taskId{};
    TaskType taskType{};
    int32_t points = 0;
    int32_t set = 0;
    std::string rewardId{};
    float duration = 0;  // seconds of the task period gone when it was reached
};

// What the player did on the board: "claim_task", "claim_progression", "refresh" or "close".
struct TaskBoardPressedEvent {
    std::string result{};
    std::optional<std::string> taskId{};
    int32_t pointsGainedOnClaimTask = 0;
};

// The board's popup showed a road threshold as newly reached (1-based number).
struct TaskBoardRewardRoadReachedEvent {
    std::string rewardId{};
    int32_t rewardNumber = 0;
};

}  // namespace Bustlefield::Tasks

namespace GameEvents {
// The season pass's points changed (the task board adds its road points to them).
struct PassUpdateTokenEvent {};
}  // namespace GameEvents

namespace GameEvents {

// A mission report. Nothing in this game raises it; analytics sends it under
// its own event name when raised.
struct MissionEvent {
    std::string eventName{};  // event name
    std::string type{};  // mission type
    std::string id{};  // mission id
    std::string rewardCurrencyType{};  // reward currency
    int64_t rewardCurrencyValue = 0;  // reward amount
    int32_t parkId = 0;  // park number
};

// A task was completed at once. Nothing raises or hears it: a task finished
// early goes through the task board's own events.
struct FastCompletTaskEvent {
    std::string taskId{};  // the task
};

// The task board has just unlocked its special attraction.
struct TaskBoardSpecialAttractionUnlockedEvent {
    std::string specialAttractionId{};  // the attraction
};

}  // namespace GameEvents
