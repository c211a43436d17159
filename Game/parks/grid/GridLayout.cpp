/*
 * Measures the park from its tilemaps and gathers the world positions of its road cells. The
 * tilemap list is collected on waking and reused by each later measurement, which starts again
 * from an empty box and an empty position list. When the park is initialised, the measurement is
 * finished first and the event announcing this layout is raised afterwards. The navigation tilemap
 * stays out of the result, and its renderer is switched off at start and then follows the debug
 * event.
 */
#include "Game/parks/grid/GridLayout.h"

#include <algorithm>

#include <fmt/format.h>

#include "Game/events/parks/ParkEvents.h"
#include "Game/events/devtools/DevToolsEvents.h"
#include "Game/core/faces/NavigationGrid.h"
#include "Game/core/log/BFTLogger.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield {

using VEventManager::EventManager;

namespace {
Engine::TilemapRenderer* NavigationRenderer(Engine::GameObject* navigation) {
    return navigation ? navigation->GetComponent<Engine::TilemapRenderer>() : nullptr;
}
}  // namespace

void GridLayout::Awake() { CollectTilemaps(); }

void GridLayout::CollectTilemaps() {
    // The entrance's tilemaps first, then the layout's own; one entry per tilemap
    // even when the entrance lies under the layout.
    m_tilemaps.clear();
    auto add = [this](Engine::GameObject* root) {
        if (!root) return;
        for (auto* t : root->GetComponentsInChildren<Engine::Tilemap>(true))
            if (std::find(m_tilemaps.begin(), m_tilemaps.end(), t) == m_tilemaps.end()) m_tilemaps.push_back(t);
    };
    add(m_entrance);
    add(gameObject());
}

void GridLayout::Start() {
    if (auto* r = NavigationRenderer(m_navigation)) r->SetEnabled(false);
}

// Passing false returns the last measured box, which is still the default one if nothing has been
// measured yet.
Engine::Bounds GridLayout::GetBounds(bool update) {
    if (update) UpdateBounds();
    return m_bounds;
}

// Grows the box just enough to contain the point. From a zero box, (4, 2) gives centre (2, 1) and
// extents (2, 1); adding (-2, 0) then gives centre (1, 1) and extents (3, 1).
void GridLayout::Encapsulate(Engine::Vector3 p) {
    const Engine::Vector3 lo = m_bounds.min(), hi = m_bounds.max();
    const Engine::Vector3 nlo{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    const Engine::Vector3 nhi{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    m_bounds.center = (nlo + nhi) * 0.5f;
    m_bounds.extents = (nhi - nlo) * 0.5f;
}

void GridLayout::UpdateBounds() {
    m_bounds = {};
    m_validPositions = {};
    // The list is gathered again only while it is empty, so tilemaps added after a successful
    // collection are not picked up by this call.
    if (m_tilemaps.empty()) CollectTilemaps();
    for (auto* tilemap : m_tilemaps) {
        if (!tilemap || tilemap->IsDestroyed()) continue;
        Engine::GameObject* go = tilemap->gameObject();
        // An inactive object counts for neither the box nor the roads, so showing or hiding an
        // area changes the result only at the next update.
        if (go == m_navigation || !go->activeInHierarchy()) continue;
        const Engine::Bounds local = tilemap->localBounds();
        tilemap->CompressBounds();
        Encapsulate(tilemap->transform()->TransformPoint(local.min()));
        Encapsulate(tilemap->transform()->TransformPoint(local.max()));
        auto* renderer = go->GetComponent<Engine::TilemapRenderer>();
        // A tilemap whose renderer is missing or off has already widened the box above; only its
        // road cells are left out.
        if (!renderer || !renderer->enabled()) continue;
        for (const auto& cell : tilemap->PaintedCells()) {
            auto sprite = tilemap->GetSprite(cell);
            if (sprite && Navigation::SpriteNameOf(sprite->name()) == RoadTileName) m_validPositions.push_back(tilemap->CellToWorld(cell));
        }
    }
}

void GridLayout::OnParkInitialised(const GameEvents::ParkInitialised&) {
    UpdateBounds();
    BFTLogger::Log(fmt::format("park bounds centre ({:g}, {:g}) extents ({:g}, {:g}), {} road cells", m_bounds.center.x,
                               m_bounds.center.y, m_bounds.extents.x, m_bounds.extents.y, m_validPositions.size()),
                   "GridLayout");
    // Raised after UpdateBounds so that listeners read the new box and positions from the layout
    // they receive.
    EventManager::Instance().Raise(GameEvents::GridInitialised{.gridLayout = this});
}

void GridLayout::OnEnableGridDebug(const GameEvents::EnableGridDebugEvent& e) {
    if (auto* r = NavigationRenderer(m_navigation)) r->SetEnabled(e.enableGridDebug);
}

void GridLayout::OnEnable() {
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &GridLayout::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::EnableGridDebugEvent>(this, &GridLayout::OnEnableGridDebug);
}

void GridLayout::OnDisable() {
    m_subscriptions.Clear();
}

}  // namespace Bustlefield
