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

// Adds a parameter to the next analytics report (the HUD's openers, the level's forced popups).
class AnalyticAddTempParamsEvent : public VEventManager::GameEvent {
public:
    AnalyticAddTempParamsEvent(std::string key_, std::string value_) : key(std::move(key_)), value(std::move(value_)) {}
    std::string key;
    std::string value;
};

}  // namespace Bustlefield::ParksSystem
