#pragma once
// A save container prepared once after every load or creation: OnInit fills
// the missing collections and defaults from the game clock's "now".
#include "Game/core/clock/ServerTimerManager.h"

namespace Bustlefield::Progress {

class IData {
public:
    virtual ~IData() = default;
    virtual void OnInit(const Clock::IServerTimerManager& timer) = 0;
};

}  // namespace Bustlefield::Progress
