/*
 * Keeps a freely placed object on legal ground, from the park's outer margins down to overlaps
 * with its neighbours. Selection, drags, settling after start and the building-ready event all end
 * in CheckBadlyPlaced, which tests the collider's shape, the extra checkers and the child
 * decorations, then passes the verdict to PlacedBadly for the markers and the confirm button. The
 * last good position is shared by the drag handlers: moves onto good spots refresh it, and a drop
 * on a bad one returns to it. Awake has to find the collider, placement and layer replacer before
 * the first UpdateState, which uses the last two.
 */
#include "Game/buildings/placement/DraggableDecoration.h"

#include <algorithm>

#include "Engine/Physics/Physics2D.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/core/faces/IDecorationBuilding.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sceneutils/SpriteLayerReplacer.h"
#include "Game/parks/ParkLayout.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

// ---- ParkBounds --------------------------------------------------------------------------

void ParkBounds::Construct(GridLayout* gridLayout) {
    // A null layout changes nothing, so Awake can still look for one on this object and then among
    // its parents.
    if (!gridLayout) return;
    m_gridLayout = gridLayout;
    if (gridLayout->m_entrance) m_entrance = gridLayout->m_entrance;
}

void ParkBounds::Awake() {
    if (!m_gridLayout) m_gridLayout = GetComponent<GridLayout>();
    if (!m_gridLayout) m_gridLayout = GetComponentInParent<GridLayout>();
    if (!m_entrance && m_gridLayout) m_entrance = m_gridLayout->m_entrance;
}

void ParkBounds::OnDestroy() {
    m_gridLayout = nullptr;
    m_entrance = nullptr;
}

bool ParkBounds::IsBadlyPlaced(Engine::Vector3 position) const {
    // This rule comes before the grid test so that it works without a layout. With the entrance at
    // y = -10 and a bottom margin of 2, y = -8.5 is bad and y = -8 passes.
    if (m_entrance && position.y < m_entrance->transform()->position().y + m_bottomOffsetY) return true;
    if (!m_gridLayout) return false;
    const Engine::Bounds box = const_cast<GridLayout*>(m_gridLayout)->GetBounds(false);
    const Engine::Vector3 lo = box.min(), hi = box.max();
    // The box is tested at the ground's height (z = 0), its faces included.
    const bool inside = position.x >= lo.x && position.x <= hi.x && position.y >= lo.y && position.y <= hi.y &&
                        0.f >= lo.z && 0.f <= hi.z;
    if (!inside) return true;
    // The margins narrow the box from inside: with hi.y = 20 and a top margin of 3, y = 17 passes
    // and y = 17.1 is bad.
    if (position.y > hi.y - m_topOffsetY) return true;
    if (position.x < lo.x + m_leftX) return true;
    if (position.x > hi.x - m_rightX) return true;
    return false;
}

// ---- DraggableDecoration ------------------------------------------------------------------

DraggableDecoration::DraggableDecoration() {
    m_draggable = true;
    m_snapToGrid = true;
}

void DraggableDecoration::InjectFrom(Engine::DI::Container& container) {
    // The base injection must be called here because this override replaces it. Either service may
    // resolve to null; the methods that use them test for that.
    Injectable<Draggable>::InjectFrom(container);
    Construct(container.TryResolve<ParkBounds>(), container.TryResolve<Progress::IPlayerService>());
}

void DraggableDecoration::Construct(ParkBounds* parkBounds, Progress::IPlayerService* playerService) {
    m_parkBounds = parkBounds;
    m_playerService = playerService;
}

void DraggableDecoration::SetCollider(Engine::Collider2D* collider) {
    m_collider = collider;
    AssignColliderBoundsOffset();
}

void DraggableDecoration::AddSubDraggableDecoration(DraggableDecoration* child) {
    // An object listed as its own child would make CheckBadlyPlaced call itself without end, and a
    // repeated child would be tested twice.
    if (!child || child == this) return;
    if (std::find(m_subDraggableDecorations.begin(), m_subDraggableDecorations.end(), child) == m_subDraggableDecorations.end())
        m_subDraggableDecorations.push_back(child);
}

void DraggableDecoration::AssignColliderBoundsOffset() {
    if (!m_collider) return;
    // For another shape the previous offset stays in force and the error is logged.
    if (dynamic_cast<Engine::CircleCollider2D*>(m_collider) || dynamic_cast<Engine::BoxCollider2D*>(m_collider)) {
        m_colliderOffset = m_collider->offset();
        return;
    }
    BFTLogger::LogError(gameObject()->name() + " has a non-sphere or -box collider, extend this method");
}

void DraggableDecoration::Awake() {
    if (!m_placement) m_placement = GetComponent<DecorationPlacement>();
    if (!m_building) m_building = GetComponentInChildren<ParkBuildings::IDecorationBuilding>(true);
    if (!m_collider) SetCollider(GetComponent<Engine::Collider2D>());
    else AssignColliderBoundsOffset();
    // CheckSurroundings ignores hits on this list, so a collider of the object missing from it
    // would make the object collide with itself.
    if (m_colliders.empty()) m_colliders = gameObject()->GetComponentsInChildren<Engine::Collider2D>(true);
    if (m_shouldUseLayerReplacer) {
        m_layerReplacer = GetComponent<Utilities::SpriteLayerReplacer>();
        if (!m_layerReplacer) m_layerReplacer = gameObject()->AddComponent<Utilities::SpriteLayerReplacer>();
    }
    UpdateState();
    if (m_hideCollidersUntilIsPlaced) ChangeCollidersActive(false);
    m_subscriptions.Listen<GameEvents::BuildingReadyToCheckCollider>(this, &DraggableDecoration::OnBuildingReadyToCheckCollider);
}

void DraggableDecoration::Start() {
    m_started = true;
    StartCoroutine(SettleRoutine());
}

bool DraggableDecoration::IsSaved() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    auto* park = m_playerService->Progress().currentParkData.get();
    if (!park) return false;
    const std::string& name = gameObject()->name();
    // Mascots and trophies count as saved by their entry in decorations, other objects by their
    // entry in objectPositions.
    if (m_building && m_building->IsMascotOrTrophy()) return park->decorations && park->decorations->contains(name);
    return park->objectPositions && park->objectPositions->contains(name);
}

Engine::Routine DraggableDecoration::SettleRoutine() {
    // The wait lets the Start of the object's other components run first, such as PositionSaver,
    // which restores the saved position.
    co_await Engine::Wait::NextFrame();
    // The order matters: an unsaved object is never tested or removed here. If the building
    // refuses removal, the object settles where it stands and is announced like the others.
    if (IsSaved() && CheckBadlyPlaced(true) && m_building && m_building->TryRemoveBuilding()) co_return;
    m_lastCorrectPos = transform()->position();
    if (m_collider && !m_obstacleAnnounced) {
        m_obstacleAnnounced = true;
        EventManager::Instance().Raise(GameEvents::ObstacleAdded{.collider = m_collider});
    }
}

void DraggableDecoration::OnBuildingReadyToCheckCollider(const GameEvents::BuildingReadyToCheckCollider&) {
    // An object that has not started needs no recheck, since SettleRoutine is still to come.
    if (!m_started || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(RecheckRoutine());
}

Engine::Routine DraggableDecoration::RecheckRoutine() {
    co_await Engine::Wait::NextFrame();
    // One still being placed is the player's to move: a drop on a bad spot puts it back, and
    // removing it would take it from under the finger.
    if (m_placement && m_placement->IsActive) co_return;
    if (gameObject()->activeInHierarchy() && CheckBadlyPlaced(true) && m_building) m_building->TryRemoveBuilding();
}

bool DraggableDecoration::CheckBadlyPlaced(bool force) {
    if (!m_collider) {
        BFTLogger::LogError("[DraggableDecoration] CheckBadlyPlaced: draggableDecoration[" + gameObject()->name() +
                            "] without collider or bounds. Please review it.");
        m_lastCheckResult = false;
        return false;
    }
    const Engine::Vector3 position = transform()->position();
    const Engine::Vector2 origin{position.x + m_colliderOffset.x, position.y + m_colliderOffset.y};
    // The stored z of -1 marks a finished check; the initial z of 0 keeps a first check at (0, 0)
    // from passing for a repeat. Position (3, 4) with offset (0.5, -1) is remembered as (3.5, 3,
    // -1). Neighbours may change while the origin does not, which is why selection and drag start
    // force a new test.
    if (!force && m_lastCheckedPosition.z == -1.f && m_lastCheckedPosition.x == origin.x && m_lastCheckedPosition.y == origin.y)
        return m_lastCheckResult;
    bool badly = false;
    // An object with children leaves the shape test to them, unless it is told to test itself too.
    if (m_subDraggableDecorations.empty() || m_forceCheckSelfAndSubDecors) badly = CheckSurroundings(origin);
    if (!badly)
        for (auto& checker : badlyPlacedChecker)
            if (checker && checker()) {
                badly = true;
                break;
            }
    // The loop ends at the first bad child. A child's own check sets its marker, but PlacedBadly
    // below then gives the children's markers the result of the whole group.
    for (DraggableDecoration* child : m_subDraggableDecorations) {
        if (badly) break;
        if (child) badly = child->CheckBadlyPlaced(true);
    }
    PlacedBadly(badly);
    m_lastCheckedPosition = {origin.x, origin.y, -1.f};
    m_lastCheckResult = badly;
    return badly;
}

std::vector<Engine::Collider2D*> DraggableDecoration::GetOverlappingColliders(Engine::Vector2 origin) const {
    if (!m_collider) return {};
    const Engine::Rect box = m_collider->bounds();
    // The size comes from the collider's bounds, the centre from the caller. A circle whose bounds
    // are 3 wide is tested with radius 1.5; a box is tested unrotated.
    if (dynamic_cast<const Engine::CircleCollider2D*>(m_collider))
        return Engine::Physics2D::OverlapCircleAll(origin, box.width / 2.f, m_raycastLayerMask);
    return Engine::Physics2D::OverlapBoxAll(origin, {box.width, box.height}, 0.f, m_raycastLayerMask);
}

bool DraggableDecoration::CheckSurroundings(Engine::Vector2 origin) {
    for (Engine::Collider2D* hit : GetOverlappingColliders(origin)) {
        if (!hit) continue;
        if (std::find(m_colliders.begin(), m_colliders.end(), hit) == m_colliders.end()) return true;
    }
    return m_parkBounds && m_parkBounds->IsBadlyPlaced({origin.x, origin.y, 0.f});
}

void DraggableDecoration::PlacedBadly(bool badlyPlaced) {
    // The flag is set before the confirm button is refreshed, so the new verdict is already
    // readable at that point.
    m_isPlacedCorrectly = !badlyPlaced;
    if (m_badPlacement) m_badPlacement->SetActive(badlyPlaced);
    for (DraggableDecoration* child : m_subDraggableDecorations)
        if (child && child->m_badPlacement) child->m_badPlacement->SetActive(badlyPlaced);
    if (m_placement) m_placement->UpdateConfirmButtonState();
}

void DraggableDecoration::UpdateState() {
    const bool selected = IsSelected();
    SetMovementSimplified(selected);
    if (m_grid) m_grid->SetActive(selected);
    for (DraggableDecoration* child : m_subDraggableDecorations) {
        if (!child) continue;
        if (child->m_grid) child->m_grid->SetActive(selected);
        if (child->m_arrows) child->m_arrows->SetActive(selected);
        if (child->m_badPlacement) child->m_badPlacement->SetActive(false);
    }
    // Selecting does not clear the object's own marker here; SetSelected runs a forced check
    // straight afterwards, which sets it.
    if (!selected && m_badPlacement) m_badPlacement->SetActive(false);
    if (m_arrows) m_arrows->SetActive(selected);
    if (m_layerReplacer) {
        // The IsRaised tests pair each lift with one drop, so a repeated UpdateState cannot lift
        // the sprites twice.
        if (selected && !m_layerReplacer->IsRaised()) {
            m_layerReplacer->Collect();
            m_layerReplacer->PushLayersUp(layer);
        } else if (!selected && m_layerReplacer->IsRaised()) {
            m_layerReplacer->PopLayersAfterUp();
        }
    }
    EventManager::Instance().Raise(GameEvents::ToggleGrid{.show = selected});
    if (!selected && m_placement && m_placement->IsActive) m_placement->OnCancel();
}

void DraggableDecoration::ChangeCollidersActive(bool active) {
    for (Engine::Collider2D* c : m_colliders)
        if (c) c->SetEnabled(active);
}

void DraggableDecoration::SetSelected(bool selected) {
    // The base call comes first because UpdateState reads IsSelected().
    Draggable::SetSelected(selected);
    UpdateState();
    if (selected) CheckBadlyPlaced(true);
}

void DraggableDecoration::OnDragStarted() {
    // A drag that begins on a bad spot keeps the older good position to return to.
    if (!CheckBadlyPlaced(true)) m_lastCorrectPos = transform()->position();
    Draggable::OnDragStarted();
}

void DraggableDecoration::OnDrag(Engine::Vector3 position) {
    if (!IsSelected() || !IsValidDraggable()) return;
    Draggable::OnDrag(position);
    if (!CheckBadlyPlaced(false)) m_lastCorrectPos = transform()->position();
}

void DraggableDecoration::OnDragStopped() {
    if (!IsSelected()) return;
    if (CheckBadlyPlaced(false)) {
        // Moving back changes the origin, so the unforced check below tests again and clears the
        // bad markers if the old spot is still good.
        transform()->SetPosition(m_lastCorrectPos);
        CheckBadlyPlaced(false);
    } else {
        m_lastCorrectPos = transform()->position();
    }
    // The base handler runs last and so finds the object at its final position.
    Draggable::OnDragStopped();
}

void DraggableDecoration::PositionRestored() {
    if (m_hideCollidersUntilIsPlaced) ChangeCollidersActive(true);
}

void DraggableDecoration::OnDestroy() {
    Draggable::OnDestroy();
    m_subscriptions.Clear();
    // Only an obstacle that was announced is withdrawn; an object destroyed before it settled
    // raises nothing.
    if (m_collider && m_obstacleAnnounced)
        EventManager::Instance().Raise(GameEvents::ObstacleRemoved{.collider = m_collider});
    if (m_layerReplacer) m_layerReplacer->Dispose();
    m_layerReplacer = nullptr;
    m_parkBounds = nullptr;
}

}  // namespace Bustlefield::ParksSystem
