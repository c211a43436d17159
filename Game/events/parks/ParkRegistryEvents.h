#pragma once
// Notices of the parks registry.
#include <string>

#include "VEventManager/EventManager.h"

namespace Bustlefield::ParksSystem {

// The current park changed.
struct CurrentParkUpdated {
    std::string parkId{};
};

}  // namespace Bustlefield::ParksSystem
