#pragma once
// The painted flow field that steers the walking visitors along the park's
// roads. The level's navigation tilemap is painted with arrow tiles named
// "N", "S", "E", "W", "NE", "NW", "SE" and "SW"; at start one direction per
// cell is read from the tile names (a cell without a tile leans toward the
// middle of the grid, NorthEast on the left half, NorthWest on the right).
// Each time the park changes (start, an area opened, a decoration dropped, an
// obstacle added or removed) a live grid is rebuilt from that cached one over
// five rendered frames: copy and intersections, forced boxes, the obstacle
// grid, steering past obstacles, then the tiles repainted to show it.
//
// Each physics step every registered agent is told PreFlow (or has the step
// counted on the counter it handed out, on a steering step just before its
// own steering); at most once per rendered frame (skipExtraFrames) each is
// handed the direction of its cell.
// Off-screen agents that do not walk (optimizeInvisibleFlowables) are steered
// on one frame in five, spread by their ids. Main thread only.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Engine/Render/Tilemap.h"
#include "Game/core/faces/IFlowable.h"
#include "Game/core/faces/NavigationGrid.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"

namespace GameEvents {
struct FlowableInstantiated;
struct FlowableDeleted;
struct ParkInitialised;
struct ParkUninitialised;
struct ParkExpanded;
struct DraggableDragFinished;
struct ObstacleAdded;
struct ObstacleRemoved;
}  // namespace GameEvents

namespace Bustlefield::Visitors {

class ObstaclesManager;
class Intersection;
class ForcedNavigation;

// A grid of one value per cell, indexed [x, y].
template <class T>
class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int sx, int sy, T fill) : m_sx(sx < 0 ? 0 : sx), m_sy(sy < 0 ? 0 : sy), m_cells(static_cast<size_t>(m_sx) * static_cast<size_t>(m_sy), fill) {}
    int SizeX() const { return m_sx; }
    int SizeY() const { return m_sy; }
    T& At(int x, int y) { return m_cells[static_cast<size_t>(x) * static_cast<size_t>(m_sy) + static_cast<size_t>(y)]; }
    const T& At(int x, int y) const { return m_cells[static_cast<size_t>(x) * static_cast<size_t>(m_sy) + static_cast<size_t>(y)]; }

private:
    int m_sx = 0, m_sy = 0;
    std::vector<T> m_cells;
};

class TileFlowController : public Navigation::Grid, public Engine::DI::Injectable<TileFlowController> {
public:
    static const Engine::Vector3 None, North, South, East, West, NorthEast, NorthWest, SouthEast, SouthWest;
    // Steer at most once per rendered frame; the queues read it too.
    static inline bool skipExtraFrames = true;
    // Off-screen agents that do not walk are steered on one frame in five.
    static inline bool optimizeInvisibleFlowables = true;
    static constexpr int RebuildSteps = 5;

    Engine::Tilemap* m_navigationTilemap = nullptr;  // the tilemap on the same object when not set
    float m_cellDiameter = 1;
    // Weak: a marker destroyed meanwhile is skipped.
    std::vector<Engine::Ref<Intersection>> m_intersections;          // the active ones among the children when not set
    std::vector<Engine::Ref<ForcedNavigation>> m_forcedNavigations;  // all among the children, inactive ones too
    // Where a walker done with the park heads (the park exit's destroyer); without it every
    // walker follows the painted arrows for good.
    Engine::Ref<Engine::GameObject> m_exit;
    std::shared_ptr<Engine::Tile> m_northTile, m_southTile, m_westTile, m_eastTile, m_northWestTile, m_northEastTile,
        m_southWestTile, m_southEastTile;

    void Construct(ObstaclesManager* obstaclesManager) { m_obstaclesManager = obstaclesManager; }

    // Asked for every steered agent each frame: defined here, to be inlined into the steering.
    void GetCellPos(Engine::Vector3 worldPos, int& x, int& y) const {
        x = CellIndex(worldPos.x - m_startPos.x, m_gridSize.x);
        y = CellIndex(worldPos.y - m_startPos.y, m_gridSize.y);
    }
    Engine::Vector3 WorldToDirection(Engine::Vector3 worldPos) const;
    // The direction handed to an agent: the way out for one that is leaving, else its cell's arrow.
    Engine::Vector3 DirectionFor(const IFlowable& agent, Engine::Vector3 worldPos) const;
    Engine::Vector3 GetCellPosFromWorld(Engine::Vector3 worldPos) const override;
    static Engine::Vector3 GetDirection(const std::string& spriteName);
    std::shared_ptr<Engine::Tile> GetTileForDirection(Engine::Vector3 direction) const;

    void CacheNavigation();
    // Starts a rebuild sequence; its first step runs at once.
    void UpdateNavigation();
    void UpdateGridVisuals();

    Engine::Vector3Int GridSize() const { return m_gridSize; }
    Engine::Vector3 StartPos() const { return m_startPos; }
    const CellGrid<Engine::Vector3>& CachedDirections() const { return m_cachedDirections; }
    const CellGrid<Engine::Vector3>& Directions() const { return m_directions; }
    const CellGrid<uint8_t>& ObstacleCells() const { return m_obstacles; }
    // The way out from each cell: toward the neighbour nearest the exit, over the painted roads
    // first and round the obstacles; empty without an exit.
    const CellGrid<Engine::Vector3>& DepartureDirections() const { return m_departure; }
    void BuildDeparture();
    bool RebuildRequested() const { return m_shouldUpdateNavigation; }
    bool NavigationStopped() const { return m_stopNavigation; }
    size_t FlowableCount() const { return m_flowables.size(); }
    // The steps of the sequence one at a time (tests and the developers' tools).
    void RunRebuildStep(int step);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int CellIndex(float offset, int size) const {
        const float f = offset / m_cellDiameter;
        // A NaN or far-out point still lands on a border cell. Below the first
        // cell (or NaN) is the first; from the last on is the last; in between
        // the truncation of a value not below zero is its floor (asked for
        // every walker each frame: no floor, no clamps of floats).
        if (!(f >= 0)) return 0;
        const int last = std::max(size - 1, 0);
        if (f >= static_cast<float>(last)) return last;
        return static_cast<int>(f);
    }
    struct Span {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };
    Span CellsOf(Engine::Vector2 min, Engine::Vector2 max) const;
    void Fill(const Span& s, Engine::Vector3 direction);
    struct Agent;
    // Whether the agent is steered this frame; notes whether its on-screen test was asked.
    bool PassesThrottle(Agent& agent, int frameTurn) const;
    static int TurnOf(int v) { return ((v % 5) + 5) % 5; }
    // The direction of a cell found with GetCellPos: None off the field.
    Engine::Vector3 DirectionAt(int x, int y) const {
        if (x >= m_directions.SizeX() || y >= m_directions.SizeY()) return None;
        return m_directions.At(x, y);
    }
    // Marks, after any change to either field, the cells whose way out is their painted direction.
    void NoteSameWayOut();
    // Counts a step on the agents from `from` on: their counters, or their PreFlow.
    void CountSteps(size_t from);
    // The agents a steering pass has not counted yet, counted before the list changes.
    void CountUncounted();
    Engine::Routine RebuildSequence();
    void LogRebuild() const;

    void OnFlowableInstantiated(const GameEvents::FlowableInstantiated& e);
    void OnFlowableDeleted(const GameEvents::FlowableDeleted& e);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkUninitialized(const GameEvents::ParkUninitialised& e);
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    void OnDraggableFinished(const GameEvents::DraggableDragFinished& e);
    void OnObstacleAdded(const GameEvents::ObstacleAdded& e);
    void OnObstacleRemoved(const GameEvents::ObstacleRemoved& e);

    struct Agent {
        IFlowable* flowable = nullptr;
        std::weak_ptr<const void> lifetime;  // set when the agent is a scene component
        bool component = false;
        int* steps = nullptr;  // the agent's StepCounter, counted on in place of its PreFlow
        const void* object = nullptr;  // the agent as a component (its handle's count sits just before it)
        IFlowable::HotParts parts;      // what steering reads of it, asked for a few agents ahead
        int turn = 0;                   // its id's frame of the five, as it registered (the id is stable)
        bool askedOnScreen = true;      // its on-screen test was asked when it was last steered (a fetch hint)
        bool Alive() const { return !component || !lifetime.expired(); }
    };

    CellGrid<Engine::Vector3> m_cachedDirections;
    CellGrid<Engine::Vector3> m_directions;
    CellGrid<uint8_t> m_obstacles;
    CellGrid<Engine::Vector3> m_departure;
    // Cells where the way out and the painted direction are the same to the bit: there
    // nobody is asked whether they are leaving. Valid while m_sameWayOutKnown.
    CellGrid<uint8_t> m_sameWayOut;
    bool m_sameWayOutKnown = false;
    CellGrid<uint8_t> m_painted;  // cells with an arrow tile at start: the roads (the repainting fills every cell)
    Engine::Vector3Int m_gridSize;
    Engine::Vector3 m_startPos;
    Engine::Vector3Int m_rebuildSize;  // the tilemap's size when the running sequence began
    ObstaclesManager* m_obstaclesManager = nullptr;
    std::vector<Agent> m_flowables;
    size_t m_calledAgents = 0;  // agents without a counter: told PreFlow
    static constexpr size_t kAllCounted = static_cast<size_t>(-1);
    size_t m_uncountedFrom = kAllCounted;  // during a steering pass that counts as it goes: the first not counted
    bool m_shouldUpdateNavigation = false;
    bool m_stopNavigation = false;
    int m_lastFrame = -1;
    VEventManager::Subscriptions m_subscriptions;
    bool m_cached = false;
};

// Registers the navigation kinds with the scene-file reader (Data/Scenes).
void RegisterNavigationKinds();

}  // namespace Bustlefield::Visitors
