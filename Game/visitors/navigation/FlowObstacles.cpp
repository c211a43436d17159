/*
 * Tracks the colliders that stand in visitors' way and answers which places count as navigable. An
 * Obstacle raises an event when it starts and another when it is destroyed, and ObstaclesManager,
 * while enabled, turns these into additions to and removals from its list. Intersection and
 * ForcedNavigation find their own collider in Awake and expose its bounds as a MarkerBox.
 */
#include "Game/visitors/navigation/FlowObstacles.h"

#include <algorithm>

#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/LevelArea.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Visitors {

using VEventManager::EventManager;

MarkerBox BoundsOf(const Engine::Collider2D* collider) {
    // With no collider the box keeps its defaults; the final true is set only for a box made from
    // real bounds.
    if (!collider) return {};
    const Engine::Rect r = collider->bounds();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, true};
}

// ---- ObstaclesManager -----------------------------------------------------------------------

void ObstaclesManager::Add(Engine::Collider2D* collider) {
    if (!collider || collider->IsDestroyed() || !collider->gameObject()) return;
    const int layer = collider->gameObject()->layer();
    // Colliders on other layers are ignored, so a later Remove for one of them finds nothing and
    // does nothing.
    if (layer != DecorationsLayer && layer != SceneObstaclesLayer) return;
    m_obstacles.push_back({collider, Engine::Ref<Engine::Collider2D>(collider)});
}

void ObstaclesManager::Remove(Engine::Collider2D* collider) {
    // Compares addresses without reading through the pointer, so it does not matter what state the
    // collider is in. One entry goes per call, so additions and removals have to pair up.
    auto it = std::find_if(m_obstacles.begin(), m_obstacles.end(), [&](const Entry& e) { return e.key == collider; });
    if (it != m_obstacles.end()) m_obstacles.erase(it);
}

void ObstaclesManager::OnObstacleAdded(const GameEvents::ObstacleAdded& e) { Add(e.collider); }
void ObstaclesManager::OnObstacleRemoved(const GameEvents::ObstacleRemoved& e) { Remove(e.collider); }

void ObstaclesManager::OnEnable() {
    m_subscriptions.Listen<GameEvents::ObstacleAdded>(this, &ObstaclesManager::OnObstacleAdded);
    m_subscriptions.Listen<GameEvents::ObstacleRemoved>(this, &ObstaclesManager::OnObstacleRemoved);
}

void ObstaclesManager::OnDisable() {
    m_subscriptions.Clear();
}

// ---- Obstacle -------------------------------------------------------------------------------

void Obstacle::Awake() {
    // A collider that is already set is kept; the lookup only fills an empty field.
    if (!m_collider) m_collider = GetComponent<Engine::Collider2D>();
}

void Obstacle::Start() {
    m_announced = true;
    EventManager::Instance().Raise(GameEvents::ObstacleAdded{.collider = m_collider});
}

void Obstacle::OnDestroy() {
    // An obstacle destroyed before its Start was never announced, so no removal is raised for it.
    if (m_announced) EventManager::Instance().Raise(GameEvents::ObstacleRemoved{.collider = m_collider});
}

// ---- Intersection ---------------------------------------------------------------------------

void Intersection::Awake() {
    if (!m_collider) m_collider = GetComponent<Engine::BoxCollider2D>();
    if (!m_levelChunk) m_levelChunk = GetComponentInParent<Navigation::ILevelArea>();
}

// An area counts only if it is active, not a preview, and unlocked in the current park. The player
// data must be loaded before Progress is read, and until then no area is navigable.
bool Intersection::IsChunkNavigable(const Navigation::ILevelArea* levelChunk) const {
    if (!levelChunk || !levelChunk->IsAreaActive() || levelChunk->IsAreaPreview()) return false;
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& park = m_playerService->Progress().currentParkData;
    return park && park->IsAreaUnlocked(levelChunk->AreaId());
}

bool Intersection::LeftNavigable() const { return m_levelChunk && IsChunkNavigable(m_levelChunk->LeftArea()); }
bool Intersection::RightNavigable() const { return m_levelChunk && IsChunkNavigable(m_levelChunk->RightArea()); }

// False only when both sides are navigable. With only the left, only the right or neither
// navigable it is true, and so it is when the intersection has no level chunk.
bool Intersection::NeedToProcess() const {
    if (LeftNavigable()) return !RightNavigable();
    return true;
}

MarkerBox Intersection::GetBounds() const { return BoundsOf(m_collider); }

// ---- ForcedNavigation -----------------------------------------------------------------------

void ForcedNavigation::Awake() {
    if (!m_collider) m_collider = GetComponent<Engine::Collider2D>();
}

MarkerBox ForcedNavigation::GetBounds() const { return BoundsOf(m_collider); }

}  // namespace Bustlefield::Visitors
