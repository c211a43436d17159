#pragma once
// Retries of the content download and of a scene load after an asset failure.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"

namespace Bustlefield::AssetsEvents {

// ---- Content download retry ----

// Retry the content download of the login scene (raised when the asset reload popup closes without a scene name).
class RestarLoadAssetsEvents : public VEventManager::GameEvent {
};

// Retry loading a scene after a failed asset load (raised when the asset reload popup closes with a scene name).
class RestarLoadAssetsSceneEvents : public VEventManager::GameEvent {
public:
    explicit RestarLoadAssetsSceneEvents(std::string parkId_)
        : parkId(std::move(parkId_)) {}

    std::string parkId;  // the scene or park to load again, from the popup's metadata
};

}  // namespace Bustlefield::AssetsEvents
