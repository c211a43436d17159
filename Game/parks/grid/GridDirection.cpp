/*
 * Defines the shared direction objects and the two tables that list them in a fixed order. The
 * tables store addresses of those objects, so a direction taken from a table is identical to the
 * named constant.
 */
#include "Game/parks/grid/GridDirection.h"

namespace Bustlefield::ParkGrid {

const GridDirection GridDirection::None(0, 0);
const GridDirection GridDirection::North(0, 1);
const GridDirection GridDirection::South(0, -1);
const GridDirection GridDirection::East(1, 0);
const GridDirection GridDirection::West(-1, 0);
const GridDirection GridDirection::NorthEast(1, 1);
const GridDirection GridDirection::NorthWest(-1, 1);
const GridDirection GridDirection::SouthEast(1, -1);
const GridDirection GridDirection::SouthWest(-1, -1);

const std::array<const GridDirection*, 4> GridDirection::CardinalDirections = {
    &GridDirection::North, &GridDirection::East, &GridDirection::South, &GridDirection::West};

const std::array<const GridDirection*, 8> GridDirection::AllDirections = {
    &GridDirection::North, &GridDirection::NorthEast, &GridDirection::East, &GridDirection::SouthEast,
    &GridDirection::South, &GridDirection::SouthWest, &GridDirection::West, &GridDirection::NorthWest};

// Matches x and y exactly and ignores z, without scaling: (1, -1) gives SouthEast, but (2, 0)
// gives None, as does (0, 0).
const GridDirection& GridDirection::GetDirectionFromV2I(Engine::Vector3Int vector) {
    for (const auto* d : AllDirections)
        if (d->Vector.x == vector.x && d->Vector.y == vector.y) return *d;
    return None;
}

}  // namespace Bustlefield::ParkGrid
