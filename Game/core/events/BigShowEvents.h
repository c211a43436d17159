#pragma once
// A big show's module was upgraded; `isRenovated` says its renovation was
// complete before this upgrade (the park trophies count restored shows).
#include <string>
#include <utility>

#include "VEventManager/EventManager.h"

namespace GameEvents {

class BigShowBuildingUpgradedEvent : public VEventManager::GameEvent {
public:
    BigShowBuildingUpgradedEvent(std::string buildingId_, bool isRenovated_)
        : buildingId(std::move(buildingId_)), isRenovated(isRenovated_) {}

    std::string buildingId;  // "big_show_pyramid", "big_show_castle"
    bool isRenovated = false;
};

}  // namespace GameEvents
