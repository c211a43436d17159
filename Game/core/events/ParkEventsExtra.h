#pragma once
// Notices of the parks registry.
#include <string>

#include "VEventManager/EventManager.h"

namespace Bustlefield::ParksSystem {

// The current park changed.
class CurrentParkUpdated : public VEventManager::GameEvent {
public:
    explicit CurrentParkUpdated(std::string parkId_) : parkId(std::move(parkId_)) {}
    std::string parkId;
};

}  // namespace Bustlefield::ParksSystem
