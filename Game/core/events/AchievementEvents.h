#pragma once
// The achievement board's notice: something it counts changed (a building
// became available, a mascot was first collected).
#include "VEventManager/EventManager.h"

namespace Bustlefield::AchievementBoardEvent {

class AchievementUpdateNotificationEvent : public VEventManager::GameEvent {};

}  // namespace Bustlefield::AchievementBoardEvent
