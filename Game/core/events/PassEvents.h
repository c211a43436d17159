#pragma once
// The season pass's events between its service and its screens (the points
// event, PassUpdateTokenEvent, stands with the task board's, which raises it
// too).
#include <cstdint>
#include <string>
#include <utility>

#include "VEventManager/EventManager.h"

namespace GameEvents {

// A reward tile of the pass popup asks for its reward.
class PassRewardButtonTappedEvent : public VEventManager::GameEvent {
public:
    PassRewardButtonTappedEvent(std::string rewardId_, int32_t level_, bool isSuper_)
        : rewardId(std::move(rewardId_)), level(level_), isSuper(isSuper_) {}
    std::string rewardId;
    int32_t level = 0;
    bool isSuper = false;
};

// The tiles of both tracks are to be drawn again (super track opened, claim-all done).
class PassUpdateItemEvent : public VEventManager::GameEvent {};

// One reward tapped on a tile was granted.
class PassRewardFinishProcessEvent : public VEventManager::GameEvent {};

// Every reached, unclaimed reward of one track is asked for.
class PassClaimAllRewardEvent : public VEventManager::GameEvent {
public:
    explicit PassClaimAllRewardEvent(bool isSuper_) : isSuper(isSuper_) {}
    bool isSuper = false;
};

// The result popup confirms the end: whatever is reached and unclaimed is granted.
class PassFinishClaimAllRewardEvent : public VEventManager::GameEvent {};

// Shows (true) or hides the HUD button's new-content tip.
class RefuseNowToPassPageEvent : public VEventManager::GameEvent {
public:
    explicit RefuseNowToPassPageEvent(bool is_show_) : is_show(is_show_) {}
    bool is_show = false;
};

}  // namespace GameEvents
