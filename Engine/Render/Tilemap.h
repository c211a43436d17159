#pragma once
// Grids and tilemaps: a Grid lays cells of a size over its object's space; a
// Tilemap below it holds one named tile per painted cell, with cell bounds
// that grow as cells are painted and shrink only when compressed; a
// TilemapRenderer draws the tiles' sprites, one per cell, with the sorting of
// any renderer. A tile's sprite is found by the tile's name (see Sprite::Load),
// so every named tile has a picture.
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"

namespace Engine {

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z = 0) : x(x), y(y), z(z) {}
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr auto operator<=>(const Vector3Int&) const = default;
};

// Whole cells: the minimum corner and the count along each axis.
struct BoundsInt {
    Vector3Int position;
    Vector3Int size;
    constexpr Vector3Int min() const { return position; }
    constexpr Vector3Int max() const { return position + size; }  // exclusive
    constexpr bool Contains(Vector3Int p) const {
        return p.x >= position.x && p.y >= position.y && p.z >= position.z && p.x < position.x + size.x &&
               p.y < position.y + size.y && p.z < position.z + size.z;
    }
    constexpr bool operator==(const BoundsInt&) const = default;
};

// An axis-aligned box by centre and extents (half sizes).
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 size() const { return extents * 2; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool operator==(const Bounds&) const = default;
};

class Grid : public Behaviour {
public:
    Vector3 cellSize() const { return m_cellSize; }
    void SetCellSize(Vector3 s) { m_cellSize = s; }

    // Local positions are in the grid object's space; the cell's position is its minimum corner.
    Vector3Int LocalToCell(Vector3 local) const;
    Vector3 CellToLocal(Vector3Int cell) const;
    Vector3Int WorldToCell(Vector3 world) const;
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
    Vector3 GetCellCenterLocal(Vector3Int cell) const;

private:
    Vector3 m_cellSize{1, 1, 0};
};

class Tile {
public:
    explicit Tile(std::string name, std::shared_ptr<Sprite> sprite = nullptr);
    // The shared tile of a name, its sprite found by the name.
    static std::shared_ptr<Tile> Named(const std::string& name);
    const std::string& name() const { return m_name; }
    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { m_sprite = std::move(s); }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }

private:
    std::string m_name;
    std::shared_ptr<Sprite> m_sprite;
    Color m_color = Color::White();
};

class Tilemap : public Behaviour {
public:
    // The grid it lies on: the nearest Grid on this object or a parent (cells of 1 without one).
    Grid* layoutGrid() const { return GetComponentInParent<Grid>(); }
    Vector3 cellSize() const;

    void SetTile(Vector3Int cell, std::shared_ptr<Tile> tile);  // null clears the cell
    std::shared_ptr<Tile> GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const { return m_cells.count(cell) > 0; }
    std::shared_ptr<Sprite> GetSprite(Vector3Int cell) const;
    void ClearAllTiles();
    int GetUsedTilesCount() const;
    // Painted cells in cell order (z, then y, then x).
    std::vector<Vector3Int> PaintedCells() const;
    // Calls f(cell, tile) for every painted cell in the same order, without a copy.
    template <class F>
    void ForEachTile(F&& f) const {
        for (const auto& [cell, tile] : m_cells) f(cell, tile);
    }

    // The cell bounds: grown by painting, shrunk only by CompressBounds.
    BoundsInt cellBounds() const { return {m_origin, m_size}; }
    Vector3Int origin() const { return m_origin; }
    Vector3Int size() const { return m_size; }
    void CompressBounds();
    // The cell bounds in the tilemap's local space.
    Bounds localBounds() const;

    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }

    Vector3Int WorldToCell(Vector3 world) const;
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
    Vector3 CellToLocal(Vector3Int cell) const;
    Vector3Int LocalToCell(Vector3 local) const;

private:
    std::map<Vector3Int, std::shared_ptr<Tile>> m_cells;
    Vector3Int m_origin;
    Vector3Int m_size;
    Color m_color = Color::White();
};

// Draws the Tilemap on the same object.
class TilemapRenderer : public Renderer {
public:
    Rect bounds() const override;
    void Draw(SDL_Renderer* r, const Camera& camera) override;
    // A digest of everything Draw's pixels depend on for this camera (tiles,
    // their sprites and colours, the map's placement and tints): the same
    // digest draws the same pixels, so a drawing of it can be kept.
    uint64_t DrawSignature(const Camera& camera) const;
};

}  // namespace Engine
