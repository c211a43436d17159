/*
 * Builds, for one destination, the direction to walk from the cells of a grid, and adapts it to a
 * road tilemap and its obstacles. A rebuild runs ResetField, CreateCostField,
 * CreateIntegrationField and CreateFlowField in that order, as each step reads what the previous
 * ones left in the cells. Cells lie column by column in one array, so a neighbour is a fixed
 * pointer offset away: 1 for a step in y, gridSize.y for a step in x. The tilemap version then
 * corrects the finished directions, first on narrow roads and last around obstacles, so obstacles
 * have the final word.
 */
#include "Game/parks/grid/FlowField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "Engine/Physics/Physics2D.h"
#include "Game/core/faces/NavigationGrid.h"

namespace Bustlefield::ParkGrid {

void Cell::IncreaseCost(int amount) {
    // A wall stays a wall even for a negative amount. Otherwise the sum is taken as int, because a
    // byte would wrap: 250 + 10 gives 260, clamped to 255, where wrapping would give a cheap 4.
    if (cost == WallCost) return;
    cost = static_cast<uint8_t>(std::clamp(static_cast<int>(cost) + amount, 0, static_cast<int>(WallCost)));
}

// ---- FlowField ------------------------------------------------------------------------------

FlowField::FlowField(float radius, Engine::Vector3Int size, Engine::Vector3 offset)
    : gridSize{std::max(size.x, 0), std::max(size.y, 0), 0}, cellRadius(radius), startOffset(offset), m_cellDiameter(radius * 2) {
    m_grid.resize(static_cast<size_t>(gridSize.x) * static_cast<size_t>(gridSize.y));
    for (int x = 0; x < gridSize.x; ++x)
        for (int y = 0; y < gridSize.y; ++y) {
            Cell& c = At(x, y);
            // The centre of the cell, not its corner: with radius 0.5 and offset.x -3, column 2
            // lies at 2 + 0.5 - 3 = -0.5.
            c.worldPos = {m_cellDiameter * x + cellRadius + offset.x, m_cellDiameter * y + cellRadius + offset.y, offset.z};
            c.gridIndex = {x, y};
            c.Reset();
        }
    // Room for every cell once; a cell queued again later grows it once, then it is reused.
    m_cellsToCheck.resize(std::max<size_t>(m_grid.size(), 16));
}

Cell* FlowField::GetCellFromWorldPos(Engine::Vector3 position) {
    // Also protects the lines below, which would divide by zero or clamp to an upper bound of -1.
    if (m_grid.empty()) return nullptr;
    float px = (position.x - startOffset.x) / (gridSize.x * m_cellDiameter);
    float py = (position.y - startOffset.y) / (gridSize.y * m_cellDiameter);
    // NaN (a broken position) takes the first cell rather than an index out of range.
    px = std::isnan(px) ? 0.f : std::clamp(px, 0.f, 1.f);
    py = std::isnan(py) ? 0.f : std::clamp(py, 0.f, 1.f);
    // The far edge needs the clamp: with 10 columns, px = 1 gives floor(10) = 10, one past the
    // last column, and becomes 9.
    int x = std::clamp(static_cast<int>(std::floor(gridSize.x * px)), 0, gridSize.x - 1);
    int y = std::clamp(static_cast<int>(std::floor(gridSize.y * py)), 0, gridSize.y - 1);
    return &At(x, y);
}

Cell* FlowField::GetCellAtRelativePos(CellPair index, Engine::Vector3Int offset) {
    int x = index.x + offset.x, y = index.y + offset.y;
    return Contains(x, y) ? &At(x, y) : nullptr;
}

// Puts costs, totals and directions back, but not groupSize. The integration pass only ever lowers
// totals, so without this the old ones would block a new destination.
void FlowField::ResetField() {
    for (auto& c : m_grid) c.Reset();
}

void FlowField::Enqueue(Cell* c) {
    if (m_count == m_cellsToCheck.size()) {
        // Unroll the ring into a buffer twice the size.
        std::vector<Cell*> bigger(m_cellsToCheck.size() * 2);
        // Copies in queue order, not slot order: with 4 slots and the head at 2, slots 2, 3, 0, 1
        // move to 0, 1, 2, 3, which is why the head restarts at 0.
        for (size_t i = 0; i < m_count; ++i) bigger[i] = m_cellsToCheck[(m_head + i) % m_cellsToCheck.size()];
        m_cellsToCheck.swap(bigger);
        m_head = 0;
    }
    size_t tail = m_head + m_count;
    if (tail >= m_cellsToCheck.size()) tail -= m_cellsToCheck.size();
    m_cellsToCheck[tail] = c;
    ++m_count;
}

// The queue must not be empty: there is no check, and m_count would wrap below zero. The sweep
// tests m_count first.
Cell* FlowField::Dequeue() {
    Cell* c = m_cellsToCheck[m_head];
    if (++m_head == m_cellsToCheck.size()) m_head = 0;
    --m_count;
    return c;
}

// Spreads totals outwards from the destination. A cell is queued again whenever a cheaper way to
// it turns up: reached over ground and then road it gets 100 + 1 = 101, and a later detour over
// four road cells lowers it to 4. Totals only fall, so the sweep ends.
void FlowField::CreateIntegrationField(Cell& destination) {
    destinationCell = &destination;
    // Overrides whatever the cost pass chose, even a wall, so the cost pass has to run before this
    // one. The cell must belong to this grid, since neighbours are found by pointer offset.
    destination.cost = Cell::DestinationCost;
    destination.bestCost = 0;
    m_head = m_count = 0;
    m_sweepVisits = 0;
    Enqueue(&destination);
    const int sx = gridSize.x, sy = gridSize.y;
    while (m_count > 0) {
        Cell* current = Dequeue();
        ++m_sweepVisits;
        // The shared neighbour list, filled north, east, south, west as GetNeighborCells does,
        // with the index arithmetic inlined: this loop is the rebuild's hot path.
        const int x = current->gridIndex.x, y = current->gridIndex.y;
        NeighborList& around = m_neighborCells;
        around.clear();
        if (y + 1 < sy) around.push_back(current + 1);
        if (x + 1 < sx) around.push_back(current + sy);
        if (y > 0) around.push_back(current - 1);
        if (x > 0) around.push_back(current - sy);
        const uint32_t total0 = current->bestCost;
        const size_t n = around.size();
        for (size_t i = 0; i < n; ++i) {
            Cell* next = around[i];
            // Walls get no total and stay Unreached, so the sweep has to go around them.
            if (next->cost == Cell::WallCost) continue;
            const uint32_t total = total0 + next->cost;
            if (total < next->bestCost) {
                // The narrowing loses nothing: total is below a 16-bit value here. A total of
                // 65535 or more fails the test, and the cell stays Unreached.
                next->bestCost = static_cast<uint16_t>(total);
                Enqueue(next);
            }
        }
    }
}

// Points cells at their cheapest neighbour. The destination has total 0, which nothing undercuts,
// so it keeps None after a reset. An unreached cell beside a reached one still gets a direction,
// which leads out of it.
void FlowField::CreateFlowField() {
    const int sx = gridSize.x, sy = gridSize.y;
    // Offsets of the eight neighbours in AllDirections order, in cells of the [x, y] array.
    std::array<std::ptrdiff_t, 8> offsets{};
    // With 20 rows, a step of (1, 1) becomes 1 * 20 + 1 = 21.
    for (size_t i = 0; i < 8; ++i)
        offsets[i] = static_cast<std::ptrdiff_t>(GridDirection::AllDirections[i]->Vector.x) * sy + GridDirection::AllDirections[i]->Vector.y;
    // Strictly cheaper only: a tie keeps the earlier neighbour, no better one keeps the old direction.
    auto interior = [&](Cell& c) {
        int best = c.bestCost;
        for (size_t i = 0; i < 8; ++i) {
            const int cost = (&c + offsets[i])->bestCost;
            if (cost < best) {
                best = cost;
                c.bestDirection = GridDirection::AllDirections[i];
            }
        }
    };
    auto border = [&](Cell& c, int x, int y) {
        int best = c.bestCost;
        for (size_t i = 0; i < 8; ++i) {
            const GridDirection* d = GridDirection::AllDirections[i];
            // The test must come before the pointer is used: from the top row, an offset of 1
            // would land on the bottom cell of the next column.
            if (!Contains(x + d->Vector.x, y + d->Vector.y)) continue;
            const int cost = (&c + offsets[i])->bestCost;
            if (cost < best) {
                best = cost;
                c.bestDirection = d;
            }
        }
    };
    for (int x = 0; x < sx; ++x) {
        const bool edgeColumn = x == 0 || x + 1 == sx;
        for (int y = 0; y < sy; ++y) {
            // Splitting off the border spares inner cells eight bounds tests. In a grid one or two
            // cells wide, every cell counts as border.
            if (edgeColumn || y == 0 || y + 1 == sy)
                border(At(x, y), x, y);
            else
                interior(At(x, y));
        }
    }
}

// ---- TilemapFlowField -----------------------------------------------------------------------

namespace {
// Without a tilemap this gives 0.5 and SizeOf gives zero, so the field is built with an empty
// grid.
float HalfCellWidth(const Engine::Tilemap* t) { return t ? t->cellSize().x * 0.5f : 0.5f; }
Engine::Vector3Int SizeOf(const Engine::Tilemap* t) {
    if (!t) return {};
    auto s = t->size();
    return {s.x, s.y, 0};
}
// The lowest cell's corner in units of cell size, moved by the tilemap's local position: cell size
// 1, lowest cell -12 and position 0.5 give -11.5.
Engine::Vector3 OffsetOf(const Engine::Tilemap* t) {
    if (!t) return {};
    const Engine::Vector3 cs = t->cellSize();
    const Engine::Vector3Int lo = t->cellBounds().min();
    const Engine::Vector3 local = t->transform()->localPosition();
    return {cs.x * lo.x + local.x, cs.y * lo.y + local.y, cs.z * lo.z + local.z};
}
}  // namespace

// The helpers take the parameter, not m_tilemap, because the base is constructed before that
// member. Size and offset are read once, so later changes to the tilemap's bounds are not
// followed.
TilemapFlowField::TilemapFlowField(Engine::Tilemap* tilemap)
    : FlowField(HalfCellWidth(tilemap), SizeOf(tilemap), OffsetOf(tilemap)), m_tilemap(tilemap) {}

void TilemapFlowField::CreateCostField() {
    Engine::Tilemap* tilemap = m_tilemap.Get();
    if (!tilemap) return;
    for (int y = 0; y < gridSize.y; ++y)
        for (int x = 0; x < gridSize.x; ++x) {
            Cell& c = At(x, y);
            auto tile = tilemap->GetTile(tilemap->WorldToCell(c.worldPos));
            const auto* sprite = tile ? tile->sprite().get() : nullptr;
            // No tile and a tile without a sprite both count as bare ground.
            if (!sprite)
                c.cost = m_groundCost;
            else if (Navigation::SpriteNameOf(sprite->name()) != RoadTileName)
                c.cost = Cell::TileCost;
            // a road keeps the reset's cost
        }
}

void TilemapFlowField::CreateFlowField() {
    // The order matters: straightening needs both the directions and the run lengths, and
    // obstacles must override the result.
    FlowField::CreateFlowField();
    ProcessGroups();
    StraigthenPath();
    ProcessObstacles();
}

// Writes into each road cell the length of the unbroken run it lies in, by row and then by column.
// Roads in columns 3 to 6 stop the scan at end = 7, so all four get 7 - 3 = 4. Jumping to the end
// keeps the pass linear.
void TilemapFlowField::ProcessGroups() {
    // Below 2 takes in the destination's cost of 0, so a destination on a road does not cut the
    // run in two.
    auto isRoad = [this](int x, int y) { return At(x, y).cost < 2; };
    for (int y = 0; y < gridSize.y; ++y)
        for (int x = 0; x < gridSize.x;) {
            if (!isRoad(x, y)) { ++x; continue; }
            int end = x;
            while (end < gridSize.x && isRoad(end, y)) ++end;
            for (int i = x; i < end; ++i) At(i, y).groupSize.x = end - x;
            x = end;
        }
    for (int x = 0; x < gridSize.x; ++x)
        for (int y = 0; y < gridSize.y;) {
            if (!isRoad(x, y)) { ++y; continue; }
            int end = y;
            while (end < gridSize.y && isRoad(x, end)) ++end;
            for (int i = y; i < end; ++i) At(x, i).groupSize.y = end - y;
            y = end;
        }
}

void TilemapFlowField::StraigthenPath() {
    for (auto& c : m_grid) {
        // Other cells may hold run lengths from an earlier build, as ProcessGroups writes only to
        // roads; they are not read here.
        if (c.cost != Cell::RoadCost || !c.bestDirection->IsDiagonal()) continue;
        const int gx = c.groupSize.x, gy = c.groupSize.y;
        if (gx >= m_roadWidth && gy >= m_roadWidth) continue;
        m_bufVector = c.bestDirection->Vector;
        // Drops the step across the road and keeps the one along it: runs of 3 by 20 turn (1, 1)
        // into (0, 1). With equal runs neither line applies and the diagonal stays.
        if (gx < gy) m_bufVector.x = 0;
        if (gx > gy) m_bufVector.y = 0;
        c.bestDirection = &GridDirection::GetDirectionFromV2I(m_bufVector);
    }
}

void TilemapFlowField::ProcessObstacles() {
    const float half = 1.5f * cellRadius;
    // One sync for the whole pass: a query syncing every body per cell would cost cells x bodies.
    Engine::Physics2D::SyncTransforms();
    for (int y = 0; y < gridSize.y; ++y)
        for (int x = 0; x < gridSize.x; ++x) {
            Cell& c = At(x, y);
            // The size passed is 3 * cellRadius, one and a half cell diameters, so obstacles
            // slightly outside the cell also turn its flow.
            const int hits = Engine::Physics2D::OverlapBoxNonAllocUnsynced({c.worldPos.x, c.worldPos.y}, {half * 2, half * 2}, 0,
                                                                   m_obstacles, ObstacleBufferSize, ObstaclesMask);
            if (hits <= 0) continue;
            // With several hits, the first one returned decides alone.
            const Engine::Vector2 centre = m_obstacles[0]->bounds().center();
            // With radius 0.5 the limit is -1: a cell 0.4 below the obstacle's centre goes North,
            // while one 2 below steps sideways, away from the centre. A cell exactly under the
            // centre goes West.
            if (c.worldPos.y - centre.y > -2 * cellRadius)
                c.bestDirection = &GridDirection::North;
            else
                c.bestDirection = c.worldPos.x - centre.x > 0 ? &GridDirection::East : &GridDirection::West;
        }
    auto sideways = [](const Cell& c) { return c.bestDirection == &GridDirection::East || c.bestDirection == &GridDirection::West; };
    for (int y = 0; y < gridSize.y; ++y)
        for (int x = 0; x + 1 < gridSize.x; ++x) {
            // Opposing neighbours would send a walker back and forth between them. Columns 4 to 8
            // holding North, East, West, West, North become NorthWest, West, East, East,
            // NorthEast, if column 8 is not the last.
            if (At(x, y).bestDirection != &GridDirection::East || At(x + 1, y).bestDirection != &GridDirection::West) continue;
            // Two sideways flows meet: part them, each side going around the obstacle and on.
            for (int l = x; l >= 0; --l) {
                Cell& c = At(l, y);
                if (sideways(c)) {
                    c.bestDirection = &GridDirection::West;
                } else {
                    c.bestDirection = &GridDirection::NorthWest;
                    break;
                }
            }
            for (int r = x + 1; r <= gridSize.x - 2; ++r) {
                Cell& c = At(r, y);
                if (sideways(c)) {
                    c.bestDirection = &GridDirection::East;
                } else {
                    c.bestDirection = &GridDirection::NorthEast;
                    break;
                }
            }
        }
}

}  // namespace Bustlefield::ParkGrid
