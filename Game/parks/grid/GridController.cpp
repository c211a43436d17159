/*
 * Keeps a flow field in step with the scene and moves agents along it. A controller first creates
 * the field object and later fills it, so between the two steps a field exists whose directions
 * are not yet computed; the methods that use the field also accept that there is none. Drag, park
 * and debug events reach the tilemap variant through subscriptions held only while it is enabled.
 * The steering component reads the same field through its controller pointer each physics step and
 * hands agents a direction, while instantiation and deletion events maintain its agent list.
 */
#include "Game/parks/grid/GridController.h"

#include <algorithm>

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/devtools/DevToolsEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/faces/IFlowable.h"
#include "Game/core/log/BFTLogger.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkGrid {

using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "FlowField";
// A drop this close to where the drag started is the same spot.
constexpr float kSameSpotSqr = 1e-10f;
}  // namespace

// Walks the world's objects and their components until one address matches. The pointer is only
// compared and never dereferenced, so its real type need not be known here. The cost grows with
// the whole scene, which suits the start and end of a drag but not a per-frame call.
Engine::GameObject* FindDraggedObject(const void* draggable, int layer) {
    if (!draggable) return nullptr;
    for (auto* go : Engine::World::Instance().AllObjects()) {
        // Filtering on the layer first spares the component loop for unrelated objects, and it
        // also means a draggable on another layer is reported as not found.
        if (!go || go->IsDestroyed() || go->layer() != layer) continue;
        for (const auto& c : go->components()) {
            const Engine::Component* component = c.get();
            // The draggable's own address, or the whole object's when it is the most derived class.
            if (static_cast<const void*>(component) == draggable || dynamic_cast<const void*>(component) == draggable)
                return go;
        }
    }
    return nullptr;
}

// ---- GridController -------------------------------------------------------------------------

Engine::Vector3 GridController::GetCellPosFromWorld(Engine::Vector3 position) const {
    // With no field, or no cell for the position, the input comes back unchanged, so a caller
    // cannot tell a snapped position from an unsnapped one by the result alone.
    if (!curFlowField) return position;
    Cell* cell = curFlowField->GetCellFromWorldPos(position);
    return cell ? cell->worldPos : position;
}

void GridController::InitializeFlowField() {
    curFlowField = std::make_unique<FlowField>(cellRadius, gridSize, transform()->position());
}

// The order matters: the reset clears the previous run, the integration pass adds up the costs
// just created, and the flow pass comes last because it depends on those totals. Calling this
// again therefore recomputes everything from scratch.
void GridController::PrepareField() {
    if (!curFlowField) return;
    curFlowField->ResetField();
    curFlowField->CreateCostField();
    // Without a destination object the controller's own position is the target. If the target has
    // no cell, the integration pass is skipped and the flow pass still runs.
    const Engine::Vector3 target = m_destination ? m_destination->transform()->position() : transform()->position();
    if (Cell* destination = curFlowField->GetCellFromWorldPos(target)) curFlowField->CreateIntegrationField(*destination);
    curFlowField->CreateFlowField();
}

Engine::Vector3 GridController::StartOffset() const {
    return curFlowField ? curFlowField->startOffset : transform()->localPosition();
}

// InitializeFlowField is virtual, so a derived controller gets its own kind of field here. The new
// field replaces one that an earlier event may have created, and the coroutine then fills it.
void GridController::Start() {
    InitializeFlowField();
    StartCoroutine(PrepareNextFrame());
}

Engine::Routine GridController::PrepareNextFrame() {
    co_await Engine::Wait::NextFrame();
    PrepareField();
}

// ---- TilemapGridController ------------------------------------------------------------------

void TilemapGridController::InitializeFlowField() {
    // A tilemap assigned beforehand wins; the component on the same object is only the fallback.
    // With neither, curFlowField is left as it was, which is why callers test it again after this
    // call.
    if (!m_tilemap) m_tilemap = GetComponent<Engine::Tilemap>();
    if (!m_tilemap) {
        BFTLogger::LogError("no road tilemap: the flow field stays empty", kTag);
        return;
    }
    curFlowField = std::make_unique<TilemapFlowField>(m_tilemap);
    // These two only feed the developers' display.
    cellRadius = 0.5f;
    const auto bounds = m_tilemap->cellBounds();
    gridSize = {bounds.size.x, bounds.size.y, 0};
}

void TilemapGridController::OnEnable() {
    m_subscriptions.Listen<GameEvents::DraggableDragStarted>(this, &TilemapGridController::OnDragStarted);
    m_subscriptions.Listen<GameEvents::DraggableDragFinished>(this, &TilemapGridController::OnDragFinished);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &TilemapGridController::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::EnableGridDebugEvent>(this, &TilemapGridController::OnEnableGridDebug);
}

void TilemapGridController::OnDisable() {
    m_subscriptions.Clear();
}

// If the object is not found, the position cached by an earlier drag stays in place.
void TilemapGridController::OnDragStarted(const GameEvents::DraggableDragStarted& e) {
    if (auto* go = FindDraggedObject(e.draggable, DraggablesLayer)) m_cachedPos = go->transform()->position();
}

void TilemapGridController::OnDragFinished(const GameEvents::DraggableDragFinished& e) {
    // Only a decoration moved to another spot changes the flow; placed objects act through the obstacle pass alone.
    auto* go = FindDraggedObject(e.draggable, DraggablesLayer);
    if (!go || !curFlowField) return;
    const Engine::Vector3 moved = go->transform()->position() - m_cachedPos;
    // Comparing squared lengths avoids a square root: 1e-10 corresponds to a distance of 0.00001
    // units. A move of one unit along x gives 1 and passes, while a drop on the starting point
    // gives 0 and returns.
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z < kSameSpotSqr) return;
    curFlowField->CreateFlowField();
    BFTLogger::Log("flow pass rebuilt after a decoration moved", kTag);
}

void TilemapGridController::OnParkInitialised(const GameEvents::ParkInitialised&) {
    // The park may start before this object does.
    if (!curFlowField) InitializeFlowField();
    // InitializeFlowField can return without creating a field, so the check is repeated before the
    // field is dereferenced below.
    if (!curFlowField) return;
    PrepareField();
    int reached = 0;
    // Cells still at Unreached after the integration pass have no total toward the destination;
    // the others are counted for the log line. A destination shown as (-1, -1) there means the
    // target had no cell.
    for (int x = 0; x < curFlowField->gridSize.x; ++x)
        for (int y = 0; y < curFlowField->gridSize.y; ++y)
            if (curFlowField->At(x, y).bestCost != Cell::Unreached) ++reached;
    BFTLogger::Log(fmt::format("field of {}x{} cells prepared toward ({}, {}), {} cells reach it", curFlowField->gridSize.x,
                               curFlowField->gridSize.y, curFlowField->destinationCell ? curFlowField->destinationCell->gridIndex.x : -1,
                               curFlowField->destinationCell ? curFlowField->destinationCell->gridIndex.y : -1, reached),
                   kTag);
}

void TilemapGridController::OnEnableGridDebug(const GameEvents::EnableGridDebugEvent& e) {
    if (m_gridDebug) m_gridDebug->SetActive(e.enableGridDebug);
}

// ---- FlowController -------------------------------------------------------------------------

void FlowController::FixedUpdate() {
    if (!m_gridController || !m_gridController->curFlowField) return;
    FlowField& field = *m_gridController->curFlowField;
    // Indexing with a fresh size() on each turn, and copying the agent pointer out of the entry
    // before calling it, keeps the loop valid if an agent's callback registers another one and the
    // vector reallocates.
    for (size_t i = 0; i < m_flowables.size(); ++i) {
        const Entry& entry = m_flowables[i];
        // The component flag is needed because an empty weak_ptr also reports expired: without it,
        // agents that are not scene components would be skipped every time.
        if (entry.component && entry.lifetime.expired()) continue;  // destroyed without unregistering
        Visitors::IFlowable* agent = entry.agent;
        if (!agent->ShouldFlow()) continue;
        Cell* cell = field.GetCellFromWorldPos(agent->Position());
        if (!cell) continue;
        // The step is passed on as whole numbers without normalising, so a diagonal (1, 1) is
        // about 1.41 long against 1 for a straight step. The z part is carried over from the
        // previous value.
        m_moveDir = {static_cast<float>(cell->bestDirection->Vector.x), static_cast<float>(cell->bestDirection->Vector.y), m_moveDir.z};
        agent->FlowDirection(m_moveDir);
    }
}

void FlowController::OnFlowableInstantiated(const GameEvents::FlowableInstantiated& e) {
    if (!e.flowable) return;
    Entry entry;
    entry.agent = e.flowable;
    // The cast crosses from the interface to the engine's component base. When it succeeds, the
    // entry can later detect that the agent was destroyed; when it fails, the agent must be
    // removed through FlowableDeleted before it dies.
    if (auto* component = dynamic_cast<Engine::Component*>(e.flowable)) {
        entry.lifetime = component->Lifetime();
        entry.component = true;
    }
    m_flowables.push_back(std::move(entry));
}

void FlowController::OnFlowableDeleted(const GameEvents::FlowableDeleted& e) {
    // Matches on the address alone and erases one entry; an agent that was never registered is
    // ignored.
    auto it = std::find_if(m_flowables.begin(), m_flowables.end(), [&](const Entry& x) { return x.agent == e.flowable; });
    if (it != m_flowables.end()) m_flowables.erase(it);
}

void FlowController::OnEnable() {
    m_subscriptions.Listen<GameEvents::FlowableInstantiated>(this, &FlowController::OnFlowableInstantiated);
    m_subscriptions.Listen<GameEvents::FlowableDeleted>(this, &FlowController::OnFlowableDeleted);
}

void FlowController::OnDisable() {
    // Only the subscriptions go. The agent list survives, so agents already registered are steered
    // again after the component is re-enabled.
    m_subscriptions.Clear();
}

void FlowController::OnDestroy() { m_flowables.clear(); }

}  // namespace Bustlefield::ParkGrid
