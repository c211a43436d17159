#pragma once
// The reward-open sequence tells the modal queues when it starts and when it has been shown.
#include "VEventManager/EventManager.h"

namespace Bustlefield::Rewards {
class RewardOpenSequenceStartProcessEvent : public VEventManager::GameEvent {};
class RewardOpenSequenceShownEvent : public VEventManager::GameEvent {};
}  // namespace Bustlefield::Rewards
