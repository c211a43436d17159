#include "Game/visitors/navigation/TileFlowController.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include <fmt/format.h>

#include "Engine/Core/Time.h"
#include "Game/config/lookups/ApplicationSettings.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/core/faces/IFlowable.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/visitors/navigation/FlowObstacles.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Visitors {

using Engine::Vector3;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "TileFlowController";
constexpr float kDiagonal = 0.70710677f;  // 1 / sqrt(2): the diagonals are unit vectors too
constexpr float kSameDirectionSqr = 9.9999994e-11f;
constexpr float kZeroDirection = 1e-5f;
// The obstacle box reaches one world unit below the collider, where walkers approach it from.
constexpr float kObstacleApron = 1;

float SqrLength(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
}  // namespace

const Vector3 TileFlowController::None{0, 0, 0};
const Vector3 TileFlowController::North{0, 1, 0};
const Vector3 TileFlowController::South{0, -1, 0};
const Vector3 TileFlowController::East{1, 0, 0};
const Vector3 TileFlowController::West{-1, 0, 0};
const Vector3 TileFlowController::NorthEast{kDiagonal, kDiagonal, 0};
const Vector3 TileFlowController::NorthWest{-kDiagonal, kDiagonal, 0};
const Vector3 TileFlowController::SouthEast{kDiagonal, -kDiagonal, 0};
const Vector3 TileFlowController::SouthWest{-kDiagonal, -kDiagonal, 0};

// ---- cells ----------------------------------------------------------------------------------

Vector3 TileFlowController::WorldToDirection(Vector3 worldPos) const {
    int x = 0, y = 0;
    GetCellPos(worldPos, x, y);
    return DirectionAt(x, y);
}

Vector3 TileFlowController::DirectionFor(const IFlowable& agent, Vector3 worldPos) const {
    int x = 0, y = 0;
    GetCellPos(worldPos, x, y);
    if (x < m_departure.SizeX() && y < m_departure.SizeY()) {
        // Where the way out is the painted direction, leaving or not the answer is the same.
        const bool same = m_sameWayOutKnown && x < m_sameWayOut.SizeX() && y < m_sameWayOut.SizeY() && m_sameWayOut.At(x, y);
        if (!same && agent.IsLeaving()) return m_departure.At(x, y);
    }
    return DirectionAt(x, y);
}

void TileFlowController::NoteSameWayOut() {
    const int sx = std::min(m_departure.SizeX(), m_directions.SizeX());
    const int sy = std::min(m_departure.SizeY(), m_directions.SizeY());
    m_sameWayOut = CellGrid<uint8_t>(sx, sy, 0);
    for (int x = 0; x < sx; ++x)
        for (int y = 0; y < sy; ++y)
            m_sameWayOut.At(x, y) = std::memcmp(&m_departure.At(x, y), &m_directions.At(x, y), sizeof(Vector3)) == 0;
    m_sameWayOutKnown = true;
}

Vector3 TileFlowController::GetCellPosFromWorld(Vector3 worldPos) const {
    int x = 0, y = 0;
    GetCellPos(worldPos, x, y);
    return {m_startPos.x + (x + 0.5f) * m_cellDiameter, m_startPos.y + (y + 0.5f) * m_cellDiameter, 0};
}

Vector3 TileFlowController::GetDirection(const std::string& name) {
    if (name == "N") return North;
    if (name == "S") return South;
    if (name == "E") return East;
    if (name == "W") return West;
    if (name == "NE") return NorthEast;
    if (name == "NW") return NorthWest;
    if (name == "SE") return SouthEast;
    if (name == "SW") return SouthWest;
    return None;
}

std::shared_ptr<Engine::Tile> TileFlowController::GetTileForDirection(Vector3 d) const {
    auto same = [d](Vector3 v) { return SqrLength(d - v) < kSameDirectionSqr; };
    if (same(North)) return m_northTile;
    if (same(South)) return m_southTile;
    if (same(East)) return m_eastTile;
    if (same(West)) return m_westTile;
    if (same(NorthEast)) return m_northEastTile;
    if (same(NorthWest)) return m_northWestTile;
    if (same(SouthEast)) return m_southEastTile;
    if (same(SouthWest)) return m_southWestTile;
    return m_northTile;
}

TileFlowController::Span TileFlowController::CellsOf(Engine::Vector2 min, Engine::Vector2 max) const {
    Span s;
    GetCellPos({min.x, min.y, 0}, s.x0, s.y0);
    GetCellPos({max.x, max.y, 0}, s.x1, s.y1);
    return s;
}

void TileFlowController::Fill(const Span& s, Vector3 direction) {
    m_sameWayOutKnown = false;
    for (int x = s.x0; x <= s.x1; ++x)
        for (int y = s.y0; y <= s.y1; ++y)
            if (x < m_directions.SizeX() && y < m_directions.SizeY()) m_directions.At(x, y) = direction;
}

// ---- reading the painted field --------------------------------------------------------------

void TileFlowController::CacheNavigation() {
    m_sameWayOutKnown = false;
    Engine::Tilemap* tilemap = m_navigationTilemap;
    if (!tilemap) {
        BFTLogger::LogError("no navigation tilemap: walkers get no direction", kTag);
        m_gridSize = {};
        m_cachedDirections = {};
        m_directions = {};
        m_painted = {};
        m_departure = {};
        return;
    }
    const auto bounds = tilemap->cellBounds();
    m_gridSize = {bounds.size.x, bounds.size.y, 0};
    m_startPos = tilemap->transform()->TransformPoint(tilemap->localBounds().min());
    m_cachedDirections = CellGrid<Vector3>(m_gridSize.x, m_gridSize.y, None);
    m_painted = CellGrid<uint8_t>(m_gridSize.x, m_gridSize.y, 0);
    int painted = 0;
    for (int y = 0; y < m_gridSize.y; ++y)
        for (int x = 0; x < m_gridSize.x; ++x) {
            auto sprite = tilemap->GetSprite({bounds.position.x + x, bounds.position.y + y, 0});
            if (sprite) {
                m_cachedDirections.At(x, y) = GetDirection(std::string(Navigation::SpriteNameOf(sprite->name())));
                m_painted.At(x, y) = 1;
                ++painted;
            } else {
                // Off the painted roads a walker heads back toward the middle of the park.
                m_cachedDirections.At(x, y) = x <= m_gridSize.x / 2 ? NorthEast : NorthWest;
            }
        }
    m_directions = m_cachedDirections;
    m_cached = true;
    BuildDeparture();
    BFTLogger::Log(fmt::format("navigation of {}x{} cells from ({:g}, {:g}) cached, {} painted", m_gridSize.x, m_gridSize.y,
                               m_startPos.x, m_startPos.y, painted),
                   kTag);
}

// ---- the way out ----------------------------------------------------------------------------

void TileFlowController::BuildDeparture() {
    m_sameWayOutKnown = false;
    m_departure = {};
    Engine::GameObject* exit = m_exit.Get();
    const int sx = m_painted.SizeX(), sy = m_painted.SizeY();
    if (!exit || sx <= 0 || sy <= 0) return;
    // Painted roads are cheap, grass dear, a cell under an obstacle dearer still: a leaving walker
    // keeps to the roads and steps round what the player put down.
    constexpr int kRoad = 1, kGrass = 20, kObstacle = 40;
    auto cost = [&](int x, int y) {
        int c = m_painted.At(x, y) ? kRoad : kGrass;
        if (x < m_obstacles.SizeX() && y < m_obstacles.SizeY() && m_obstacles.At(x, y)) c += kObstacle;
        return c;
    };
    constexpr int kUnreached = std::numeric_limits<int>::max();
    CellGrid<int> total(sx, sy, kUnreached);
    int ex = 0, ey = 0;
    GetCellPos(exit->transform()->position(), ex, ey);
    using Entry = std::pair<int, int>;  // total, cell index x * sy + y
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    total.At(ex, ey) = 0;
    open.push({0, ex * sy + ey});
    static constexpr int kSteps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    while (!open.empty()) {
        const auto [t, index] = open.top();
        open.pop();
        const int x = index / sy, y = index % sy;
        if (t > total.At(x, y)) continue;
        for (const auto& step : kSteps) {
            const int nx = x + step[0], ny = y + step[1];
            if (nx < 0 || ny < 0 || nx >= sx || ny >= sy) continue;
            const int next = t + cost(nx, ny);
            if (next >= total.At(nx, ny)) continue;
            total.At(nx, ny) = next;
            open.push({next, nx * sy + ny});
        }
    }
    // Each cell points at its nearest neighbour (diagonals too) strictly closer to the exit; the
    // exit's own cell points nowhere, the walker drifts into the destroyer there.
    static const Vector3* const kAround[8] = {&North, &NorthEast, &East, &SouthEast, &South, &SouthWest, &West, &NorthWest};
    static constexpr int kAroundStep[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    m_departure = CellGrid<Vector3>(sx, sy, None);
    for (int x = 0; x < sx; ++x)
        for (int y = 0; y < sy; ++y) {
            int best = total.At(x, y);
            for (int k = 0; k < 8; ++k) {
                const int nx = x + kAroundStep[k][0], ny = y + kAroundStep[k][1];
                if (nx < 0 || ny < 0 || nx >= sx || ny >= sy || total.At(nx, ny) >= best) continue;
                // No corner cutting: a diagonal step needs both sides as near as the cell itself.
                if (kAroundStep[k][0] != 0 && kAroundStep[k][1] != 0 &&
                    (total.At(nx, y) > total.At(x, y) || total.At(x, ny) > total.At(x, y)))
                    continue;
                best = total.At(nx, ny);
                m_departure.At(x, y) = *kAround[k];
            }
        }
}

// ---- the rebuild sequence -------------------------------------------------------------------

void TileFlowController::RunRebuildStep(int step) {
    m_sameWayOutKnown = false;
    switch (step) {
    case 0: {
        const auto size = m_navigationTilemap ? m_navigationTilemap->size() : Engine::Vector3Int{};
        // Never beyond the cached field, should the tilemap have grown since it was read.
        m_rebuildSize = {std::min(size.x, m_gridSize.x), std::min(size.y, m_gridSize.y), 0};
        m_directions = m_cachedDirections;
        for (const auto& ref : m_intersections) {
            Intersection* intersection = ref.Get();
            if (!intersection || intersection->IsDestroyed() || !intersection->NeedToProcess()) continue;
            const MarkerBox box = intersection->GetBounds();
            if (!box.valid) continue;
            const Vector3 direction = intersection->LeftNavigable() ? West : intersection->RightNavigable() ? East : North;
            Fill(CellsOf(box.min, box.max), direction);
        }
        break;
    }
    case 1:
        for (const auto& ref : m_forcedNavigations) {
            ForcedNavigation* forced = ref.Get();
            if (!forced || forced->IsDestroyed() || !forced->isActiveAndEnabled()) continue;
            const MarkerBox box = forced->GetBounds();
            if (!box.valid) continue;
            const Vector3 d = forced->GetDirection();
            Fill(CellsOf(box.min, box.max), d.Magnitude() > kZeroDirection ? d / d.Magnitude() : None);
        }
        break;
    case 2:
        m_obstacles = CellGrid<uint8_t>(m_rebuildSize.x, m_rebuildSize.y, 0);
        if (!m_obstaclesManager) break;
        for (const auto& entry : m_obstaclesManager->Obstacles()) {
            Engine::Collider2D* collider = entry.collider.Get();
            if (!collider || !collider->gameObject() || !collider->gameObject()->activeInHierarchy()) continue;
            MarkerBox box = BoundsOf(collider);
            box.min.y = std::min(box.min.y, box.min.y - kObstacleApron);
            const Span s = CellsOf(box.min, box.max);
            for (int x = s.x0; x <= s.x1; ++x)
                for (int y = s.y0; y <= s.y1; ++y)
                    if (x < m_obstacles.SizeX() && y < m_obstacles.SizeY()) m_obstacles.At(x, y) = 1;
        }
        break;
    case 3: {
        const int sx = std::min(m_rebuildSize.x, m_obstacles.SizeX()), sy = std::min(m_rebuildSize.y, m_obstacles.SizeY());
        auto blocked = [this](int x, int y) { return m_obstacles.At(x, y) != 0; };
        for (int y = 0; y < sy; ++y)
            for (int a = 0; a < sx; ++a) {
                if (a + 1 < sx && blocked(a + 1, y)) m_directions.At(a, y) = North;
                if (a < sx - 1) {
                    // The run of blocked cells from a; the last column never belongs to one.
                    int j = a;
                    while (j < sx - 1 && blocked(j, y)) ++j;
                    if (j > a) {
                        const int middle = a + (j - a) / 2;
                        for (int k = a; k < j; ++k) m_directions.At(k, y) = k < middle ? West : East;
                        a = j;
                    }
                }
                if (a > 0 && blocked(a - 1, y)) m_directions.At(a, y) = North;
            }
        BuildDeparture();
        break;
    }
    case 4:
        UpdateGridVisuals();
        break;
    default:
        break;
    }
}

void TileFlowController::UpdateNavigation() { StartCoroutine(RebuildSequence()); }

Engine::Routine TileFlowController::RebuildSequence() {
    for (int step = 0; step < RebuildSteps; ++step) {
        // Each step one rendered frame after the previous: one kind of override per frame.
        if (step > 0) co_await Engine::Wait::NextFrame();
        RunRebuildStep(step);
    }
    LogRebuild();
}

void TileFlowController::LogRebuild() const {
    int blocked = 0;
    for (int x = 0; x < m_obstacles.SizeX(); ++x)
        for (int y = 0; y < m_obstacles.SizeY(); ++y) blocked += m_obstacles.At(x, y) ? 1 : 0;
    BFTLogger::Log(fmt::format("navigation rebuilt: {} intersections, {} forced boxes, {} obstacles over {} cells",
                               m_intersections.size(), m_forcedNavigations.size(),
                               m_obstaclesManager ? m_obstaclesManager->Obstacles().size() : 0, blocked),
                   kTag);
}

void TileFlowController::UpdateGridVisuals() {
    if (ApplicationSettings::configuration == Configuration::Production || !m_navigationTilemap) return;
    const auto lo = m_navigationTilemap->cellBounds().position;
    const int sx = std::min(m_rebuildSize.x, m_directions.SizeX()), sy = std::min(m_rebuildSize.y, m_directions.SizeY());
    for (int x = 0; x < sx; ++x)
        for (int y = 0; y < sy; ++y) m_navigationTilemap->SetTile({lo.x + x, lo.y + y, lo.z}, GetTileForDirection(m_directions.At(x, y)));
}

// ---- steering -------------------------------------------------------------------------------

bool TileFlowController::PassesThrottle(Agent& a, int frameTurn) const {
    IFlowable& agent = *a.flowable;
    a.askedOnScreen = false;
    if (agent.ShouldFlow() || !optimizeInvisibleFlowables) return true;
    // On its turn it is steered seen or not: the on-screen test is asked only off its turn.
    if (a.turn == frameTurn) return true;
    a.askedOnScreen = true;
    return agent.IsVisible();
}

namespace {
// The agents lie all over memory: those a few places ahead are asked for
// early, from what their records hold (nothing is read through them, so an
// agent gone meanwhile costs nothing).
inline void FetchLine(const void* p, std::ptrdiff_t offset = 0) {
    if (p) __builtin_prefetch(static_cast<const char*>(p) + offset);
}
}  // namespace

void TileFlowController::CountSteps(size_t from) {
    constexpr size_t kCountAhead = 16;
    const size_t n = m_flowables.size();
    for (size_t i = from; i < n && i < m_flowables.size(); ++i) {
        if (i + kCountAhead < n && i + kCountAhead < m_flowables.size()) {
            const Agent& far = m_flowables[i + kCountAhead];
            FetchLine(far.object, -16);
            FetchLine(far.steps);
        }
        Agent& a = m_flowables[i];
        if (!a.Alive()) continue;
        // A plain count needs no call through the agent (nor the cache line of its table).
        if (a.steps) ++*a.steps;
        else a.flowable->PreFlow();
    }
}

void TileFlowController::CountUncounted() {
    if (m_uncountedFrom == kAllCounted) return;
    const size_t from = m_uncountedFrom;
    m_uncountedFrom = kAllCounted;
    // Only counters are left uncounted: no call, so the list stays as it is.
    CountSteps(from);
}

void TileFlowController::FixedUpdate() {
    if (m_stopNavigation) return;
    const int frame = Engine::Time::frameCount();
    const bool steers = !skipExtraFrames || m_lastFrame < frame;
    // When every agent counts on a counter and this step steers, each is
    // counted just before its own steering, on the lines the steering reads
    // anyway, instead of in a pass of its own over the whole crowd. Nothing
    // but the agent reads its counter; should the list change meanwhile, the
    // rest are counted first (CountUncounted), as if all had been counted
    // before the first direction went out.
    const bool countWhileSteering = steers && m_calledAgents == 0;
    if (!countWhileSteering) CountSteps(0);
    if (!steers) return;
    m_lastFrame = frame;
    const size_t n = m_flowables.size();
    if (countWhileSteering) m_uncountedFrom = 0;
    if (m_shouldUpdateNavigation) {
        m_shouldUpdateNavigation = false;
        UpdateNavigation();
    }
    if (!m_sameWayOutKnown) NoteSameWayOut();
    const int frameTurn = TurnOf(m_lastFrame);
    constexpr size_t kSteerAhead = 6;
    constexpr size_t kPartsEvery = 8;
    for (size_t i = 0; i < n && i < m_flowables.size(); ++i) {
        if (i + kSteerAhead < n && i + kSteerAhead < m_flowables.size()) {
            const Agent& far = m_flowables[i + kSteerAhead];
            FetchLine(far.object, -16);
            FetchLine(far.flowable);
            // The agent's block of fields is 128 bytes: its first and last
            // byte and the middle reach all three lines it may lie on.
            FetchLine(far.parts.fields);
            FetchLine(far.parts.fields, 64);
            FetchLine(far.parts.fields, 127);
            // A child transform's position is read from its bytes 72 to 127
            // (its world position, whether that is known, its parent).
            FetchLine(far.parts.transform, 72);
            FetchLine(far.parts.transform, 127);
            FetchLine(far.parts.body);
            FetchLine(far.parts.body, 64);
            // A walker's body is awake: its velocity and flags are on its
            // first two lines, the sleep clock on the third is not read.
            FetchLine(far.parts.physics);
            FetchLine(far.parts.physics, 64);
            // Most of the crowd waits on something and is steered because it
            // is on screen: the test's record with its answer, for an agent
            // whose test was asked the last time it came by.
            if (far.askedOnScreen) FetchLine(far.parts.onScreen);
        }
        Agent& a = m_flowables[i];
        if (!a.Alive()) continue;
        if (m_uncountedFrom != kAllCounted) {
            ++*a.steps;
            m_uncountedFrom = i + 1;
        }
        if (!PassesThrottle(a, frameTurn)) continue;
        IFlowable* agent = a.flowable;
        agent->FlowDirection(DirectionFor(*agent, agent->Position()));
        // Where its parts stand now, for the next frames' fetches (its lines
        // are at hand). They move only when the agent takes a new body or
        // on-screen test, and asking costs a call and a take of the body's
        // handle (a locked count, which holds back the fetches in flight):
        // each frame one agent in kPartsEvery is asked, in turn, and a part
        // that moved meanwhile only makes a few fetches miss. The list may
        // have changed during the call (`a` is not read again).
        if (i % kPartsEvery == static_cast<size_t>(frame) % kPartsEvery && i < m_flowables.size() &&
            m_flowables[i].flowable == agent && m_flowables[i].Alive())
            m_flowables[i].parts = agent->SteeringParts();
    }
    // The pass is over: only gone agents can be left after the last one counted.
    CountUncounted();
}

// ---- lifecycle and events -------------------------------------------------------------------

void TileFlowController::Awake() {
    if (!m_navigationTilemap) m_navigationTilemap = GetComponent<Engine::Tilemap>();
    if (m_intersections.empty())
        for (auto* i : gameObject()->GetComponentsInChildren<Intersection>(false)) m_intersections.push_back(i);
    if (m_forcedNavigations.empty())
        for (auto* f : gameObject()->GetComponentsInChildren<ForcedNavigation>(true)) m_forcedNavigations.push_back(f);
    auto arrow = [](std::shared_ptr<Engine::Tile>& tile, const char* name) {
        if (!tile) tile = Engine::Tile::Named(name);
    };
    arrow(m_northTile, "Park/Tiles/Navigation/N");
    arrow(m_southTile, "Park/Tiles/Navigation/S");
    arrow(m_eastTile, "Park/Tiles/Navigation/E");
    arrow(m_westTile, "Park/Tiles/Navigation/W");
    arrow(m_northEastTile, "Park/Tiles/Navigation/NE");
    arrow(m_northWestTile, "Park/Tiles/Navigation/NW");
    arrow(m_southEastTile, "Park/Tiles/Navigation/SE");
    arrow(m_southWestTile, "Park/Tiles/Navigation/SW");
}

void TileFlowController::Start() {
    if (!m_navigationTilemap) m_navigationTilemap = GetComponent<Engine::Tilemap>();
    CacheNavigation();
    m_shouldUpdateNavigation = true;
}

void TileFlowController::OnFlowableInstantiated(const GameEvents::FlowableInstantiated& e) {
    if (!e.flowable) return;
    CountUncounted();
    Agent a;
    a.flowable = e.flowable;
    if (auto* component = dynamic_cast<Engine::Component*>(e.flowable)) {
        a.lifetime = component->Lifetime();
        a.component = true;
        a.object = component;
    }
    a.steps = e.flowable->StepCounter();
    a.parts = e.flowable->SteeringParts();
    a.turn = TurnOf(e.flowable->FlowableId());
    if (!a.steps) ++m_calledAgents;
    m_flowables.push_back(std::move(a));
}

void TileFlowController::OnFlowableDeleted(const GameEvents::FlowableDeleted& e) {
    CountUncounted();
    auto it = std::find_if(m_flowables.begin(), m_flowables.end(), [&](const Agent& a) { return a.flowable == e.flowable; });
    if (it == m_flowables.end()) return;
    if (!it->steps) --m_calledAgents;
    m_flowables.erase(it);
}

void TileFlowController::OnParkInitialised(const GameEvents::ParkInitialised&) {
    m_shouldUpdateNavigation = true;
    m_stopNavigation = false;
}

void TileFlowController::OnParkUninitialized(const GameEvents::ParkUninitialised&) {
    m_stopNavigation = true;
    CountUncounted();
    m_flowables.clear();
    m_calledAgents = 0;
}

void TileFlowController::OnParkExpanded(const GameEvents::ParkExpanded&) { m_shouldUpdateNavigation = true; }
void TileFlowController::OnDraggableFinished(const GameEvents::DraggableDragFinished&) { m_shouldUpdateNavigation = true; }
void TileFlowController::OnObstacleAdded(const GameEvents::ObstacleAdded&) { m_shouldUpdateNavigation = true; }
void TileFlowController::OnObstacleRemoved(const GameEvents::ObstacleRemoved&) { m_shouldUpdateNavigation = true; }

void TileFlowController::OnEnable() {
    m_subscriptions.Listen<GameEvents::FlowableInstantiated>(this, &TileFlowController::OnFlowableInstantiated);
    m_subscriptions.Listen<GameEvents::FlowableDeleted>(this, &TileFlowController::OnFlowableDeleted);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &TileFlowController::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &TileFlowController::OnParkUninitialized);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &TileFlowController::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::DraggableDragFinished>(this, &TileFlowController::OnDraggableFinished);
    m_subscriptions.Listen<GameEvents::ObstacleAdded>(this, &TileFlowController::OnObstacleAdded);
    m_subscriptions.Listen<GameEvents::ObstacleRemoved>(this, &TileFlowController::OnObstacleRemoved);
}

void TileFlowController::OnDisable() {
    m_subscriptions.Clear();
}

void TileFlowController::OnDestroy() {
    CountUncounted();
    m_flowables.clear();
    m_calledAgents = 0;
    m_obstaclesManager = nullptr;
}

}  // namespace Bustlefield::Visitors
