#pragma once
// The park's bounding box over its visible tilemaps and the road cells on
// which visitors may be placed. Recomputed on every ParkInitialised and
// announced with GridInitialised; the pre-population spawner places its first
// visitors on ValidPositions and the park camera takes the box as its limits.
//
// The box always holds the world origin (it starts as a zero box there).
// Road cells are the cells painted with the road tile ("RoadTileset_2") of a
// tilemap whose renderer is on, so the roads of locked areas do not count.
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Tilemap.h"
#include "VEventManager/Subscriptions.h"
#include "Game/core/events/EventTypes.h"
#include "Game/events/devtools/DevToolsEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents {
struct ParkInitialised;
struct EnableGridDebugEvent;
}  // namespace GameEvents

namespace Bustlefield {

class GridLayout : public Engine::Behaviour {
public:
    static constexpr const char* RoadTileName = "RoadTileset_2";

    Engine::GameObject* m_entrance = nullptr;
    Engine::GameObject* m_navigation = nullptr;  // the object of the navigation tilemap, never counted

    Engine::Bounds GetBounds(bool update);
    void UpdateBounds();
    const std::vector<Engine::Vector3>& ValidPositions() const { return m_validPositions; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectTilemaps();
    void Encapsulate(Engine::Vector3 point);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnEnableGridDebug(const GameEvents::EnableGridDebugEvent& e);

    Engine::Bounds m_bounds;
    std::vector<Engine::Tilemap*> m_tilemaps;
    std::vector<Engine::Vector3> m_validPositions;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield
