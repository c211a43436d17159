#pragma once
// The scene markers that bend the painted flow field at run time, and the
// registry of obstacle colliders. The markers only describe; the flow field's
// rebuild reads them and writes the directions.
//
// - ObstaclesManager lists the colliders of layers 14 (decorations) and 17
//   (fixed scene obstacles) announced by ObstacleAdded, in order, duplicates
//   included; ObstacleRemoved drops the first entry of that collider. Entries
//   are weak: a collider destroyed without its removal stays listed and reads
//   as missing.
// - Obstacle announces its collider when it starts and withdraws it when destroyed.
// - Intersection sends walkers toward the one neighbouring area that is open:
//   West when the left one is, else East when the right one is, else North;
//   with both open it leaves the painted tiles alone.
// - ForcedNavigation imposes one direction on the cells of its box.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Engine/Physics/Physics2D.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents {
struct ObstacleAdded;
struct ObstacleRemoved;
}  // namespace GameEvents
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Navigation { class ILevelArea; }

namespace Bustlefield::Visitors {

class ObstaclesManager : public Engine::Behaviour {
public:
    static constexpr int DecorationsLayer = 14;
    static constexpr int SceneObstaclesLayer = 17;

    struct Entry {
        Engine::Collider2D* key = nullptr;  // identity only, never dereferenced
        Engine::Ref<Engine::Collider2D> collider;
    };
    const std::vector<Entry>& Obstacles() const { return m_obstacles; }

    void Add(Engine::Collider2D* collider);
    void Remove(Engine::Collider2D* collider);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnObstacleAdded(const GameEvents::ObstacleAdded& e);
    void OnObstacleRemoved(const GameEvents::ObstacleRemoved& e);

    std::vector<Entry> m_obstacles;
    VEventManager::Subscriptions m_subscriptions;
};

class Obstacle : public Engine::Behaviour {
public:
    Engine::Collider2D* m_collider = nullptr;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool m_announced = false;
};

// A marker's box: the world bounds of its collider.
struct MarkerBox {
    Engine::Vector2 min, max;
    bool valid = false;
};

class Intersection : public Engine::Behaviour, public Engine::DI::Injectable<Intersection> {
public:
    Navigation::ILevelArea* m_levelChunk = nullptr;  // the area it lies in; the nearest parent area when not set
    Engine::BoxCollider2D* m_collider = nullptr;

    void Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }

    bool IsChunkNavigable(const Navigation::ILevelArea* levelChunk) const;
    bool LeftNavigable() const;
    bool RightNavigable() const;
    bool NeedToProcess() const;
    MarkerBox GetBounds() const;

    void Awake() override;

private:
    Progress::IPlayerService* m_playerService = nullptr;
};

class ForcedNavigation : public Engine::Behaviour {
public:
    Engine::Collider2D* m_collider = nullptr;
    Engine::Vector3 m_forcedDirection;

    Engine::Vector3 GetDirection() const { return m_forcedDirection; }
    MarkerBox GetBounds() const;

    void Awake() override;
};

MarkerBox BoundsOf(const Engine::Collider2D* collider);

}  // namespace Bustlefield::Visitors
