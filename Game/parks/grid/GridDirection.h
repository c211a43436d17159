#pragma once
// The nine steps a cell of the computed flow field can point to. The
// instances are shared for the whole run and compared by identity, so a
// cell keeps a pointer to one of them.
#include <array>

#include "Engine/Render/Tilemap.h"

namespace Bustlefield::ParkGrid {

class GridDirection {
public:
    constexpr explicit GridDirection(int x, int y) : Vector{x, y, 0} {}
    GridDirection(const GridDirection&) = delete;
    GridDirection& operator=(const GridDirection&) = delete;

    const Engine::Vector3Int Vector;
    operator Engine::Vector3Int() const { return Vector; }
    bool IsDiagonal() const { return Vector.x != 0 && Vector.y != 0; }

    static const GridDirection None;
    static const GridDirection North;
    static const GridDirection South;
    static const GridDirection East;
    static const GridDirection West;
    static const GridDirection NorthEast;
    static const GridDirection NorthWest;
    static const GridDirection SouthEast;
    static const GridDirection SouthWest;

    // North, East, South, West: the integration pass's neighbours.
    static const std::array<const GridDirection*, 4> CardinalDirections;
    // Clockwise from north; this order breaks the flow pass's ties.
    static const std::array<const GridDirection*, 8> AllDirections;

    // The first of AllDirections with this vector, else None.
    static const GridDirection& GetDirectionFromV2I(Engine::Vector3Int vector);
};

}  // namespace Bustlefield::ParkGrid
