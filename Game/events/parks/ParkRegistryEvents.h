#pragma once
// Notices of the parks registry.
#include <string>

#include "VEventManager/EventManager.h"

namespace Bustlefield::ParksSystem {

// The current park changed.
struct CurrentParkUpdated {
    std::string parkId{};
};

// Adds a parameter to the next analytics report (the HUD's openers, the level's forced popups).
struct AnalyticAddTempParamsEvent {
    std::string key{};
    std::string value{};
};

}  // namespace Bustlefield::ParksSystem
