#pragma once
// Placing a building: its preview, confirmation and the grid.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Game/types/InfluenceType.h"
#include "Game/types/MascotEffect.h"

namespace GameEvents {

// Start the placement preview of a building from the build menu (neither stored nor placed).
struct PreviewBuilding {
    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
    bool previewFromCheat = false;  // true from the developers' panel
};

// Place a stored (owned, not placed) building from the build menu.
struct PlacingStoredBuilding {
    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
};

// The placement preview of an attraction or decoration was cancelled.
struct CancelPreviewBuilding {
    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
};

// A decoration shows its confirm and cancel placement buttons.
struct ShowPlacementConfirmation {
    Bustlefield::ParksSystem::DecorationPlacement* placement = nullptr;  // the decoration's placement component
};

// Show the placement grid while a decoration is selected.
struct ToggleGrid {
    bool show = false;  // on or off
};

}  // namespace GameEvents
