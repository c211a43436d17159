#pragma once
// The season pass's events between its service and its screens (the points
// event, PassUpdateTokenEvent, stands with the task board's, which raises it
// too).
#include <cstdint>
#include <string>
#include <utility>

#include "VEventManager/EventManager.h"
#include "Game/events/progression/TaskBoardEvents.h"

namespace GameEvents {

// A reward tile of the pass popup asks for its reward.
struct PassRewardButtonTappedEvent {
    std::string rewardId{};
    int32_t level = 0;
    bool isSuper = false;
};

// The tiles of both tracks are to be drawn again (super track opened, claim-all done).
struct PassUpdateItemEvent {};

// One reward tapped on a tile was granted.
struct PassRewardFinishProcessEvent {};

// Every reached, unclaimed reward of one track is asked for.
struct PassClaimAllRewardEvent {
    bool isSuper = false;
};

// The result popup confirms the end: whatever is reached and unclaimed is granted.
struct PassFinishClaimAllRewardEvent {};

// Shows (true) or hides the HUD button's new-content tip.
struct RefuseNowToPassPageEvent {
    bool is_show = false;
};

}  // namespace GameEvents
