#pragma once
// Areas and expansions.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"

namespace GameEvents {

// Preview of the next park area (raised by an area's expand button after opening the upgrade menu).
struct ParkPreviewExpansionEvent {
    Bustlefield::ParksSystem::ParkExpansionInfo* fromParkExpansionInfo = nullptr;  // the current area
    Bustlefield::ParksSystem::ParkExpansionInfo* toParkExpansionInfo = nullptr;  // the area previewed
    Engine::Transform* exitButton = nullptr;  // the exit button of the preview
};

// The area preview was cancelled.
struct ParkCancelPreviewExpansionEvent {
    Bustlefield::ParksSystem::ParkExpansionInfo* fromParkExpansionInfo = nullptr;  // the current area
    Bustlefield::ParksSystem::ParkExpansionInfo* toParkExpansionInfo = nullptr;  // the area that was previewed
};

// An area expansion was confirmed and paid.
struct ParkBeforeExpanded {
    std::string id{};  // expansion id
};

// An area was unlocked in the park data (the first area at park start, a bought expansion, or all areas by the developers' panel).
struct ParkExpanded {
    int32_t level = 0;  // number of unlocked areas
    std::string id{};   // area id
    bool isDefaultExpansion = false;  // true for the first area at park start
    IParkActionTarget* actionTarget = nullptr;  // the unlocked area's chunk as park-action target, or none (first area at park start)
};

// An expansion preview started or was cancelled.
struct OnPreviewExpansion {
    std::string newChunkId{};  // id of the previewed chunk, empty when cancelled
};

// A chunk's preview was hidden.
struct OnPreviewExpansionClosed {};

// Developers' panel: unlock every area.
struct CompleteAllExpansions {
    std::vector<const VModules::GameConfiguration::ConfigLoader::Expansions*>
        expansions{};  // the Expansions configuration rows to unlock
};

// The expansion plate was confirmed while the tree-movement tutorial step runs.
struct CompleTreeMoveEvent {};

}  // namespace GameEvents
