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

namespace GameEvents {

// Content preloading started or stopped.
struct AssetsPreloadEvent {
    bool loading = false;  // true while preloading
};

// One asset label's content finished downloading.
struct CDNLoadingTime {
    std::string group{};  // the label
    int32_t time = 0;  // download time in whole seconds
};

}  // namespace GameEvents
