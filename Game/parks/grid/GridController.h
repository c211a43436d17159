#pragma once
// The scene components that own and use the computed flow field.
//
// GridController lays a generic grid (its own size and cell radius, starting
// at its own position) and builds the field toward its destination one frame
// after it starts. TilemapGridController lays the grid over the road tilemap:
// it prepares the whole field again on ParkInitialised and, after a
// decoration (layer 14) was dragged to another spot, reruns only the flow
// pass with its road runs, straightening and obstacles (costs and totals do
// not change when something is placed). FlowController steers the registered
// walkers along its controller's field each fixed step.
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/Tilemap.h"
#include "Game/core/faces/NavigationGrid.h"
#include "Game/parks/grid/FlowField.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/devtools/DevToolsEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents {
struct DraggableDragStarted;
struct DraggableDragFinished;
struct ParkInitialised;
struct EnableGridDebugEvent;
struct FlowableInstantiated;
struct FlowableDeleted;
}  // namespace GameEvents
namespace Bustlefield::Visitors { class IFlowable; }

namespace Bustlefield::ParkGrid {

class GridController : public Navigation::Grid {
public:
    Engine::Vector3Int gridSize{10, 10, 0};
    float cellRadius = 0.5f;
    Engine::GameObject* m_destination = nullptr;
    std::unique_ptr<FlowField> curFlowField;

    Engine::Vector3 GetCellPosFromWorld(Engine::Vector3 position) const override;
    virtual void InitializeFlowField();
    // Costs, totals toward the destination's cell, then the flow pass.
    void PrepareField();
    // The field's lower-left corner, or the controller's local position while there is no field.
    Engine::Vector3 StartOffset() const;

    void Start() override;

private:
    Engine::Routine PrepareNextFrame();
};

class TilemapGridController : public GridController {
public:
    static constexpr int DraggablesLayer = 14;

    Engine::Tilemap* m_tilemap = nullptr;
    Engine::GameObject* m_gridDebug = nullptr;

    void InitializeFlowField() override;
    Engine::Vector3 CachedDragPosition() const { return m_cachedPos; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDragStarted(const GameEvents::DraggableDragStarted& e);
    void OnDragFinished(const GameEvents::DraggableDragFinished& e);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnEnableGridDebug(const GameEvents::EnableGridDebugEvent& e);

    Engine::Vector3 m_cachedPos;
    VEventManager::Subscriptions m_subscriptions;
};

// A marker without fields or behaviour of its own.
class AttractionGridController : public Engine::Behaviour {};

class FlowController : public Engine::Behaviour {
public:
    GridController* m_gridController = nullptr;

    Engine::Vector3 MoveDirection() const { return m_moveDir; }
    size_t FlowableCount() const { return m_flowables.size(); }

    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Entry {
        Visitors::IFlowable* agent = nullptr;
        std::weak_ptr<const void> lifetime;  // set when the agent is a scene component
        bool component = false;
    };
    void OnFlowableInstantiated(const GameEvents::FlowableInstantiated& e);
    void OnFlowableDeleted(const GameEvents::FlowableDeleted& e);

    Engine::Vector3 m_moveDir;
    std::vector<Entry> m_flowables;
    VEventManager::Subscriptions m_subscriptions;
};

// The scene object of a dragged park object, found among the objects of `layer`
// by the draggable's address (a draggable is a component of its object); null when none.
Engine::GameObject* FindDraggedObject(const void* draggable, int layer);

// Registers the grid kinds with the scene-file reader (Data/Scenes).
void RegisterGridKinds();

}  // namespace Bustlefield::ParkGrid
