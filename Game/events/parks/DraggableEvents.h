#pragma once
// Draggable park objects.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Game/types/InfluenceType.h"
#include "Game/types/MascotEffect.h"

namespace GameEvents {

// A draggable object selected itself on a long press.
struct DraggableHold {
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
};

// A tappable object was tapped (not while an expansion preview is shown).
struct DraggableTapped {
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
};

// A drag started.
// An attraction drag started. Nothing raises or hears it: attractions are
// dragged as draggables (`DraggableDragStarted`).
struct AttractionDragStarted {
    int32_t attractionId = 0;  // the attraction
};

// An attraction drag ended. Nothing raises or hears it (see `DraggableDragFinished`).
struct AttractionDragFinished {
    int32_t attractionId = 0;  // the attraction
};

struct DraggableDragStarted {
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
};

// The object moved to a new snapped position during a drag.
struct DraggableDrag {
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
    Engine::Vector3 position{};                                // new world position
};

// A drag ended.
struct DraggableDragFinished {
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
    std::string analyticsType{};                               // kind reported to analytics
};

// A draggable object was selected or deselected.
struct DraggableSelected {
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
    bool selected = false;  // new state
};

}  // namespace GameEvents
