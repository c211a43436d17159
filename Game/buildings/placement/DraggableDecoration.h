#pragma once
// The draggable of every object the player places freely in the park
// (decorations, off-slot service buildings and food stands, mascots,
// trophies, barriers, fans), and the park's placeable area.
//
// While selected a decoration shows its placement grid and move arrows and
// starts its drag on the first touch. After every move it checks its spot:
// its collider's shape must overlap nothing on the placement layers but its
// own colliders, and the spot must lie inside the park's bounds (ParkBounds).
// A drop on a bad spot puts it back on its last good spot. One frame after it
// starts, a saved object (its name in the park's saved positions) that no
// longer fits is removed through its building, and so is a placed one found on
// a bad spot when a building becomes ready (not one still being placed); every
// settled object is announced as an obstacle for the visitors' paths.
//
// Lifetime: Awake (lifter, state, colliders hidden until placed when asked,
// listens to BuildingReadyToCheckCollider) → Start (settles a frame later) →
// selection and drags → OnDestroy (unlistens, ObstacleRemoved). Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Game/parks/draggables/Draggable.h"
#include "VEventManager/Subscriptions.h"
#include "Game/core/events/EventTypes.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace Engine { class Collider2D; }
namespace Bustlefield { class GridLayout; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParkBuildings { class IDecorationBuilding; }
namespace Bustlefield::Utilities { class SpriteLayerReplacer; }
namespace GameEvents { struct BuildingReadyToCheckCollider; }

namespace Bustlefield::ParksSystem {

class DecorationPlacement;

// The placeable area of the park: the grid layout's box less its margins,
// and nothing below the entrance's height plus the bottom margin.
class ParkBounds : public Engine::Behaviour, public Engine::DI::Injectable<ParkBounds> {
public:
    float m_leftX = 0.f;
    float m_rightX = 0.f;
    float m_bottomOffsetY = 0.f;
    float m_topOffsetY = 0.f;
    // The level's grid, injected (found on the park layout's object when the bounds are not
    // injected); its entrance is the grid layout's.
    GridLayout* m_gridLayout = nullptr;
    Engine::GameObject* m_entrance = nullptr;

    void Construct(GridLayout* gridLayout);

    // A spot on a margin's edge is allowed; one beyond it is bad. Without a
    // grid layout only the entrance rule applies.
    bool IsBadlyPlaced(Engine::Vector3 position) const;

    void Awake() override;
    void OnDestroy() override;
};

class DraggableDecoration : public Draggable {
public:
    // What a decoration may not overlap: physics layers 8, 9 (free slots), 14
    // (decorations), 16 (rides), 17 (fixed obstacles), and 21, where this
    // park's rides that run their own cycle stand.
    static constexpr int kRideCycleLayer = 21;
    static constexpr int kPlacementLayerMask = 0x34300 | (1 << kRideCycleLayer);
    // How far the sprites of a selected decoration are lifted above the others.
    static constexpr int kSelectedLayerLift = 25000;

    // ---- set on the object ----
    Engine::GameObject* m_grid = nullptr;
    Engine::GameObject* m_badPlacement = nullptr;
    Engine::GameObject* m_arrows = nullptr;
    DecorationPlacement* m_placement = nullptr;  // looked up on this object when empty
    // Every collider of the object and its children (collected when empty).
    std::vector<Engine::Collider2D*> m_colliders;
    bool m_shouldUseLayerReplacer = true;
    bool m_forceCheckSelfAndSubDecors = false;
    bool m_hideCollidersUntilIsPlaced = false;
    // An extra test of the spot (a barrier's post adds its length test): any true answer means bad.
    std::vector<std::function<bool()>> badlyPlacedChecker;
    int m_raycastLayerMask = kPlacementLayerMask;
    int layer = kSelectedLayerLift;

    DraggableDecoration();

    void InjectFrom(Engine::DI::Container& container) override;
    void Construct(ParkBounds* parkBounds, Progress::IPlayerService* playerService);

    Engine::GameObject* Grid() const { return m_grid; }
    Engine::GameObject* BadPlacement() const { return m_badPlacement; }
    Engine::GameObject* Arrows() const { return m_arrows; }
    Engine::Collider2D* Collider() const { return m_collider; }
    // Also recomputes the offset of the tested shape.
    void SetCollider(Engine::Collider2D* collider);
    const std::vector<DraggableDecoration*>& SubDraggableDecorations() const { return m_subDraggableDecorations; }
    void AddSubDraggableDecoration(DraggableDecoration* child);
    DecorationPlacement* Placement() const { return m_placement; }
    ParkBuildings::IDecorationBuilding* Building() const { return m_building; }
    ParkBounds* Bounds() const { return m_parkBounds; }
    bool IsPlacedCorrectly() const { return m_isPlacedCorrectly; }
    void SetPlacedCorrectly(bool v) { m_isPlacedCorrectly = v; }
    Engine::Vector3 LastCorrectPosition() const { return m_lastCorrectPos; }
    Engine::Vector2 ColliderOffset() const { return m_colliderOffset; }

    // True when the spot is bad. Without force, a check at the origin of the
    // last check answers the stored result without testing again.
    bool CheckBadlyPlaced(bool force);
    // True when the shape overlaps anything but the object's own colliders,
    // or lies outside the park's bounds.
    bool CheckSurroundings(Engine::Vector2 origin);
    std::vector<Engine::Collider2D*> GetOverlappingColliders(Engine::Vector2 origin) const;
    void PlacedBadly(bool badlyPlaced);
    void UpdateState();
    void ChangeCollidersActive(bool active);
    void AssignColliderBoundsOffset();

    // ---- Draggable ----
    void OnDragStarted() override;
    void OnDragStopped() override;
    void OnDrag(Engine::Vector3 position) override;
    void SetSelected(bool selected) override;
    void PositionRestored() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnBuildingReadyToCheckCollider(const GameEvents::BuildingReadyToCheckCollider& e);

private:
    bool IsSaved() const;
    Engine::Routine SettleRoutine();
    Engine::Routine RecheckRoutine();

    Engine::Collider2D* m_collider = nullptr;
    std::vector<DraggableDecoration*> m_subDraggableDecorations;
    ParkBuildings::IDecorationBuilding* m_building = nullptr;
    Engine::Vector2 m_colliderOffset{0, 0};
    bool m_started = false;
    Engine::Vector3 m_lastCorrectPos{0, 0, 0};
    Engine::Vector3 m_lastCheckedPosition{0, 0, 0};
    bool m_lastCheckResult = false;
    bool m_isPlacedCorrectly = true;
    Utilities::SpriteLayerReplacer* m_layerReplacer = nullptr;
    ParkBounds* m_parkBounds = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    bool m_obstacleAnnounced = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParksSystem
