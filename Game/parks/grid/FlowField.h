#pragma once
// The computed flow field: every cell of a rectangular grid learns the step a
// walker takes to reach one destination cell. Three passes build it: costs
// (what entering a cell costs), integration (the cheapest total from each cell
// to the destination, a first-in-first-out label-correcting sweep over the four
// cardinal neighbours) and flow (each cell points to its cheapest of eight
// neighbours, ties going to the first clockwise from north).
//
// TilemapFlowField lays the grid over the road tilemap: road tiles are cheap,
// other tiles dearer, bare ground dearest; after the flow pass it straightens
// diagonals on narrow roads and turns walkers around the placed obstacles.
//
// The passes allocate nothing per cell: costs are one byte, totals 16 bits,
// neighbour queries refill one shared list (use it before the next query),
// the sweep reuses its queue, and the obstacle query one 10-slot buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Tilemap.h"
#include "Game/parks/grid/GridDirection.h"

namespace Engine { class Collider2D; }

namespace Bustlefield::ParkGrid {

// Two whole numbers: a column and a row, or the lengths of the two road runs.
struct CellPair {
    int32_t x = 0, y = 0;
    constexpr bool operator==(const CellPair&) const = default;
};

// 40 bytes: the sweeps walk thousands of them, so the hot fields stay together.
struct Cell {
    static constexpr uint8_t DestinationCost = 0;
    static constexpr uint8_t RoadCost = 1;
    static constexpr uint8_t TileCost = 10;
    static constexpr uint8_t GroundCost = 100;
    static constexpr uint8_t WallCost = 255;  // never entered
    static constexpr uint16_t Unreached = 65535;

    const GridDirection* bestDirection = &GridDirection::None;
    Engine::Vector3 worldPos;
    CellPair gridIndex;
    CellPair groupSize;  // lengths of the horizontal (x) and vertical (y) road runs
    uint16_t bestCost = Unreached;
    uint8_t cost = RoadCost;

    void Reset() {
        cost = RoadCost;
        bestCost = Unreached;
        bestDirection = &GridDirection::None;
    }
    // Saturates at a wall; a wall stays a wall.
    void IncreaseCost(int amount);
};

// The neighbour list: room for eight cells kept inside the field, refilled by each query.
class NeighborList {
public:
    void clear() { m_size = 0; }
    void push_back(Cell* c) { m_cells[m_size++] = c; }
    Cell* const* begin() const { return m_cells.data(); }
    Cell* const* end() const { return m_cells.data() + m_size; }
    size_t size() const { return m_size; }
    Cell* operator[](size_t i) const { return m_cells[i]; }

private:
    std::array<Cell*, 8> m_cells{};
    size_t m_size = 0;
};

class FlowField {
public:
    FlowField(float cellRadius, Engine::Vector3Int gridSize, Engine::Vector3 startOffset);
    virtual ~FlowField() = default;
    FlowField(const FlowField&) = delete;
    FlowField& operator=(const FlowField&) = delete;

    Engine::Vector3Int gridSize;
    float cellRadius = 0.5f;
    Engine::Vector3 startOffset;
    Cell* destinationCell = nullptr;

    Cell& At(int x, int y) { return m_grid[static_cast<size_t>(x) * static_cast<size_t>(gridSize.y) + static_cast<size_t>(y)]; }
    const Cell& At(int x, int y) const { return m_grid[static_cast<size_t>(x) * static_cast<size_t>(gridSize.y) + static_cast<size_t>(y)]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < gridSize.x && y < gridSize.y; }
    float CellDiameter() const { return m_cellDiameter; }

    // Positions outside the grid give the nearest border cell, never nothing. An empty grid gives null.
    Cell* GetCellFromWorldPos(Engine::Vector3 position);
    // The cell at index + offset, or null outside the grid.
    Cell* GetCellAtRelativePos(CellPair index, Engine::Vector3Int offset);
    // The shared list, refilled with the existing neighbours in the order of `directions`.
    template <size_t N>
    const NeighborList& GetNeighborCells(CellPair index, const std::array<const GridDirection*, N>& directions) {
        m_neighborCells.clear();
        for (const auto* d : directions)
            if (Cell* c = GetCellAtRelativePos(index, d->Vector)) m_neighborCells.push_back(c);
        return m_neighborCells;
    }

    void ResetField();
    // Cells the last integration sweep took from its queue (a cell counts each time it was queued).
    size_t SweepVisits() const { return m_sweepVisits; }
    virtual void CreateCostField() {}
    void CreateIntegrationField(Cell& destination);
    virtual void CreateFlowField();

protected:
    std::vector<Cell> m_grid;
    float m_cellDiameter = 1;
    NeighborList m_neighborCells;

private:
    // The sweep's first-in-first-out queue: a ring over a buffer kept between passes.
    void Enqueue(Cell* c);
    Cell* Dequeue();
    std::vector<Cell*> m_cellsToCheck;
    size_t m_head = 0, m_count = 0;
    size_t m_sweepVisits = 0;
};

class TilemapFlowField : public FlowField {
public:
    static constexpr const char* RoadTileName = "RoadTileset_2";
    static constexpr int ObstaclesMask = (1 << 14) | (1 << 17);  // decorations and fixed scene obstacles
    static constexpr int ObstacleBufferSize = 10;

    explicit TilemapFlowField(Engine::Tilemap* tilemap);

    void CreateCostField() override;
    void CreateFlowField() override;
    void ProcessGroups();
    void StraigthenPath();
    void ProcessObstacles();

    int m_roadWidth = 7;
    uint8_t m_groundCost = Cell::GroundCost;

private:
    Engine::Ref<Engine::Tilemap> m_tilemap;
    Engine::Collider2D* m_obstacles[ObstacleBufferSize] = {};
    Engine::Vector3Int m_bufVector;
};

}  // namespace Bustlefield::ParkGrid
