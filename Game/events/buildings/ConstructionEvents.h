#pragma once
// A ride's construction as its display and the builders see it: whether the
// crew must fly in from a hut or is already at the site, the site's stages,
// a builder's landing, and the huts pairing with constructions. Raised and
// heard on the main thread.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Math.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Builders {

// Where the crew works: one landing point per builder when it must fly in.
struct TargetBuildingsData {
    std::string buildingId;
    bool justStarted = false;
    std::vector<Engine::Vector3> buildersPositions;
};

// A construction (or evolution) has just started: a crew must fly in and land on these points.
struct ConstructionJustStartedEvent {
    std::string buildingId{};
    std::vector<Engine::Vector3> buildersPositions{};
};

// A construction under way was shown again: its crew is taken to be at the site already.
struct ConstructionInProcessEvent {
    std::string buildingId{};
};

// The site reached a later stage: the crew's figures are no longer needed there.
struct ConstructionFirstStageFinishedEvent {
    std::string buildingId{};
};

// One flying builder landed (its index in the crew); the site shows its figure.
struct BuilderArrivedToConstructionEvent {
    int32_t builderNum = 0;
};

// A hut's crew is home: the hut may take a construction.
struct BuildersHutReadyEvent {
    std::string buildersHutId{};
};

// The huts' service paired a hut (by its object name) with a construction.
struct BuildersHutTargetSetEvent {
    std::string buildersHutId{};
    TargetBuildingsData targetBuildingsData{};
};

}  // namespace Bustlefield::Builders

namespace GameEvents {

// A ride finished its first frame.
struct BuildingReadyEvent {
    std::string buildingId{};
};

// A ride's main colliders are back on: overlaps with it may be checked.
struct BuildingReadyToCheckCollider {
    std::string buildingId{};
};

}  // namespace GameEvents
