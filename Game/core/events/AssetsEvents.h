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
struct RestarLoadAssetsEvents {};

// Retry loading a scene after a failed asset load (raised when the asset reload popup closes with a scene name).
struct RestarLoadAssetsSceneEvents {
    std::string parkId{};  // the scene or park to load again, from the popup's metadata
};

}  // namespace Bustlefield::AssetsEvents
