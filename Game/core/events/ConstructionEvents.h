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
class ConstructionJustStartedEvent : public VEventManager::GameEvent {
public:
    ConstructionJustStartedEvent(std::string buildingId_, std::vector<Engine::Vector3> buildersPositions_)
        : buildingId(std::move(buildingId_)), buildersPositions(std::move(buildersPositions_)) {}

    std::string buildingId;
    std::vector<Engine::Vector3> buildersPositions;
};

// A construction under way was shown again: its crew is taken to be at the site already.
class ConstructionInProcessEvent : public VEventManager::GameEvent {
public:
    explicit ConstructionInProcessEvent(std::string buildingId_) : buildingId(std::move(buildingId_)) {}

    std::string buildingId;
};

// The site reached a later stage: the crew's figures are no longer needed there.
class ConstructionFirstStageFinishedEvent : public VEventManager::GameEvent {
public:
    explicit ConstructionFirstStageFinishedEvent(std::string buildingId_) : buildingId(std::move(buildingId_)) {}

    std::string buildingId;
};

// One flying builder landed (its index in the crew); the site shows its figure.
class BuilderArrivedToConstructionEvent : public VEventManager::GameEvent {
public:
    explicit BuilderArrivedToConstructionEvent(int32_t builderNum_) : builderNum(builderNum_) {}

    int32_t builderNum = 0;
};

// A hut's crew is home: the hut may take a construction.
class BuildersHutReadyEvent : public VEventManager::GameEvent {
public:
    explicit BuildersHutReadyEvent(std::string buildersHutId_) : buildersHutId(std::move(buildersHutId_)) {}

    std::string buildersHutId;
};

// The huts' service paired a hut (by its object name) with a construction.
class BuildersHutTargetSetEvent : public VEventManager::GameEvent {
public:
    BuildersHutTargetSetEvent(std::string buildersHutId_, TargetBuildingsData targetBuildingsData_)
        : buildersHutId(std::move(buildersHutId_)), targetBuildingsData(std::move(targetBuildingsData_)) {}

    std::string buildersHutId;
    TargetBuildingsData targetBuildingsData;
};

}  // namespace Bustlefield::Builders

namespace GameEvents {

// A ride finished its first frame.
class BuildingReadyEvent : public VEventManager::GameEvent {
public:
    explicit BuildingReadyEvent(std::string buildingId_) : buildingId(std::move(buildingId_)) {}

    std::string buildingId;
};

// A ride's main colliders are back on: overlaps with it may be checked.
class BuildingReadyToCheckCollider : public VEventManager::GameEvent {
public:
    explicit BuildingReadyToCheckCollider(std::string buildingId_) : buildingId(std::move(buildingId_)) {}

    std::string buildingId;
};

}  // namespace GameEvents
