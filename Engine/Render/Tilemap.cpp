/*
 * Converts between positions and grid cells, stores which tile is painted in which cell, and draws
 * the painted cells through a camera. Grid and Tilemap share the same cell arithmetic, and a
 * Tilemap takes its cell size from its layout grid. Painting grows a box of cells that
 * localBounds() and the renderer's bounds() are computed from; erasing leaves it as it is until
 * CompressBounds. Draw goes through the cells in a fixed order, skips those out of view and lets
 * each sprite choose the texture to copy. DrawSignature condenses what that drawing depends on
 * into one number.
 */
#include "Engine/Render/Tilemap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Engine {

namespace {

// Rounds down rather than towards zero, so -0.5 with size 1 falls in cell -1, not 0. The small
// addition absorbs float error at a cell's edge: a quotient of 2.999995 counts as 3. A size of
// zero or less gives cell 0.
int FloorDiv(float v, float size) { return size > 0 ? static_cast<int>(std::floor(v / size + 1e-5f)) : 0; }

Uint8 Byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); }

// On a flat grid (cell.z of 0) every position lands in layer 0. FromCell likewise puts all layers
// at z = 0, so a cell's z does not survive the way to a position and back.
Vector3Int ToCell(Vector3 local, Vector3 cell) {
    return {FloorDiv(local.x, cell.x), FloorDiv(local.y, cell.y), cell.z > 0 ? FloorDiv(local.z, cell.z) : 0};
}

Vector3 FromCell(Vector3Int c, Vector3 cell) { return {c.x * cell.x, c.y * cell.y, c.z * cell.z}; }

}  // namespace

// ---- grid ---------------------------------------------------------------------------
Vector3Int Grid::LocalToCell(Vector3 local) const { return ToCell(local, m_cellSize); }
// Gives the cell's lowest corner, not its middle: with 1 x 1 cells, cell (2, 1) is at (2, 1) and
// its centre at (2.5, 1.5).
Vector3 Grid::CellToLocal(Vector3Int cell) const { return FromCell(cell, m_cellSize); }
Vector3Int Grid::WorldToCell(Vector3 world) const { return LocalToCell(transform()->InverseTransformPoint(world)); }
Vector3 Grid::CellToWorld(Vector3Int cell) const { return transform()->TransformPoint(CellToLocal(cell)); }
Vector3 Grid::GetCellCenterLocal(Vector3Int cell) const {
    return CellToLocal(cell) + Vector3{m_cellSize.x / 2, m_cellSize.y / 2, m_cellSize.z / 2};
}
Vector3 Grid::GetCellCenterWorld(Vector3Int cell) const { return transform()->TransformPoint(GetCellCenterLocal(cell)); }

// ---- tiles --------------------------------------------------------------------------
Tile::Tile(std::string name, std::shared_ptr<Sprite> sprite) : m_name(std::move(name)), m_sprite(std::move(sprite)) {
    if (!m_sprite) m_sprite = Sprite::Load(m_name);
}

std::shared_ptr<Tile> Tile::Named(const std::string& name) {
    // The cache is never deleted, so named tiles live until the process ends and stay usable while
    // other static objects are destroyed. Every caller of one name gets the same Tile object.
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<Tile>>();
    auto& slot = (*cache)[name];
    if (!slot) slot = std::make_shared<Tile>(name);
    return slot;
}

// ---- tilemaps -----------------------------------------------------------------------
Vector3 Tilemap::cellSize() const {
    Grid* g = layoutGrid();
    return g ? g->cellSize() : Vector3{1, 1, 0};
}

// A null tile erases the cell but leaves the box alone. Otherwise the box, whose far edge is
// exclusive, grows to take the cell in: origin (0, 0, 0) with size (1, 1, 1) and a tile at (3, -1,
// 0) gives origin (0, -1, 0) and size (4, 2, 1).
void Tilemap::SetTile(Vector3Int cell, std::shared_ptr<Tile> tile) {
    if (!tile) {
        m_cells.erase(cell);
        return;
    }
    m_cells[cell] = std::move(tile);
    if (m_size.x == 0 || m_size.y == 0 || m_size.z == 0) {
        m_origin = cell;
        m_size = {1, 1, 1};
        return;
    }
    Vector3Int lo{std::min(m_origin.x, cell.x), std::min(m_origin.y, cell.y), std::min(m_origin.z, cell.z)};
    Vector3Int hi{std::max(m_origin.x + m_size.x, cell.x + 1), std::max(m_origin.y + m_size.y, cell.y + 1),
                  std::max(m_origin.z + m_size.z, cell.z + 1)};
    m_origin = lo;
    m_size = hi - lo;
}

std::shared_ptr<Tile> Tilemap::GetTile(Vector3Int cell) const {
    auto it = m_cells.find(cell);
    return it == m_cells.end() ? nullptr : it->second;
}

std::shared_ptr<Sprite> Tilemap::GetSprite(Vector3Int cell) const {
    auto t = GetTile(cell);
    return t ? t->sprite() : nullptr;
}

void Tilemap::ClearAllTiles() {
    m_cells.clear();
    m_origin = {};
    m_size = {};
}

// Tells tiles apart by object, not by name. Each cell searches the list found so far, so the cost
// grows with cells times distinct tiles.
int Tilemap::GetUsedTilesCount() const {
    std::vector<const Tile*> distinct;
    for (auto& [c, t] : m_cells)
        if (std::find(distinct.begin(), distinct.end(), t.get()) == distinct.end()) distinct.push_back(t.get());
    return static_cast<int>(distinct.size());
}

std::vector<Vector3Int> Tilemap::PaintedCells() const {
    std::vector<Vector3Int> out;
    for (auto& [c, t] : m_cells) out.push_back(c);
    // Layers come first, then rows, then columns. Draw relies on this order: a higher z is painted
    // later and so lands on top.
    std::sort(out.begin(), out.end(), [](Vector3Int a, Vector3Int b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    return out;
}

void Tilemap::CompressBounds() {
    if (m_cells.empty()) {
        m_origin = {};
        m_size = {};
        return;
    }
    Vector3Int lo = m_cells.begin()->first, hi = lo;
    for (auto& [c, t] : m_cells) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    m_origin = lo;
    // hi is the last painted cell itself, hence the added one: cells (1, 1, 0) and (3, 2, 0) give
    // size (3, 2, 1).
    m_size = hi - lo + Vector3Int{1, 1, 1};
}

Bounds Tilemap::localBounds() const {
    Vector3 cs = cellSize();
    Vector3 size{m_size.x * cs.x, m_size.y * cs.y, m_size.z * cs.z};
    Vector3 min = FromCell(m_origin, cs);
    // Built from centre and half size: origin (-1, 0) and size (4, 2) with 1 x 1 cells give centre
    // (1, 1) and half size (2, 1).
    return {min + size / 2, size / 2};
}

Vector3Int Tilemap::LocalToCell(Vector3 local) const { return ToCell(local, cellSize()); }
Vector3 Tilemap::CellToLocal(Vector3Int cell) const { return FromCell(cell, cellSize()); }
Vector3Int Tilemap::WorldToCell(Vector3 world) const { return LocalToCell(transform()->InverseTransformPoint(world)); }
Vector3 Tilemap::CellToWorld(Vector3Int cell) const { return transform()->TransformPoint(CellToLocal(cell)); }
Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
    Vector3 cs = cellSize();
    return transform()->TransformPoint(CellToLocal(cell) + Vector3{cs.x / 2, cs.y / 2, cs.z / 2});
}

// ---- drawing ------------------------------------------------------------------------
Rect TilemapRenderer::bounds() const {
    auto* map = GetComponent<Tilemap>();
    if (!map || map->size().x == 0 || map->size().y == 0) return {};
    Bounds b = map->localBounds();
    // All four corners are transformed because a turned map's extremes may come from any of them;
    // the result is the upright rectangle around them.
    Vector3 corners[4] = {{b.min().x, b.min().y, 0}, {b.max().x, b.min().y, 0}, {b.min().x, b.max().y, 0}, {b.max().x, b.max().y, 0}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& c : corners) {
        Vector3 w = transform()->TransformPoint(c);
        x0 = std::min(x0, w.x); x1 = std::max(x1, w.x);
        y0 = std::min(y0, w.y); y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Each value is mixed into the previous result, so order counts as well: the same tiles visited in
// another order give another number. A missing map ends the digest early.
uint64_t TilemapRenderer::DrawSignature(const Camera& cam) const {
    RenderDetail::Digest d;
    d.Add(this);
    auto* map = GetComponent<Tilemap>();
    d.Add(map);
    if (!map) return d.value;
    Transform* t = transform();
    // The placement as the images of three points (any parent, scale or turn shows in them).
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}}) d.Add(t->TransformPoint(p));
    d.Add(t->lossyScale());
    d.Add(t->rotation());
    d.Add(map->cellSize());
    d.Add(map->color());
    d.Add(sharedMaterial()->color());
    d.Add(static_cast<int>(sharedMaterial()->blendMode()));
    d.Add(cam.ViewRect());
    d.Add(cam.PixelsPerUnit());
    d.Add(cam.pixelWidth());
    d.Add(cam.pixelHeight());
    map->ForEachTile([&](const Vector3Int& cell, const std::shared_ptr<Tile>& tile) {
        d.Add(cell);
        d.Add(tile.get());
        if (!tile) return;
        const Sprite* sprite = tile->sprite().get();
        d.Add(sprite);
        if (sprite) {
            d.Add(sprite->width());
            d.Add(sprite->height());
        }
        // Added beside the pointer, so a tile whose colour changes in place still changes the
        // signature.
        d.Add(tile->color());
    });
    return d.value;
}

void TilemapRenderer::Draw(SDL_Renderer* r, const Camera& cam) {
    auto* map = GetComponent<Tilemap>();
    if (!map) return;
    Vector3 cs = map->cellSize();
    Vector3 scale = transform()->lossyScale();
    float ppu = cam.PixelsPerUnit();
    // The cell's size on screen in pixels: a 1 unit cell under scale 2 at 32 pixels per unit is 64
    // wide. The absolute value keeps mirrored maps at a positive size.
    float w = cs.x * std::fabs(scale.x) * ppu, h = cs.y * std::fabs(scale.y) * ppu;
    if (w <= 0 || h <= 0) return;
    Rect view = cam.ViewRect();
    Color mc = sharedMaterial()->color();
    Color mapColor = map->color();
    Transform* mapTransform = map->transform();
    const Vector3 half{cs.x / 2, cs.y / 2, cs.z / 2};
    for (const auto& cell : map->PaintedCells()) {
        auto tile = map->GetTile(cell);
        if (!tile || !tile->sprite()) continue;
        // GetCellCenterWorld, with the grid's cell size looked up once per frame instead of twice per cell.
        Vector3 center = mapTransform->TransformPoint(FromCell(cell, cs) + half);
        // The margin is a whole cell, not half, because a square tile turned by 45 degrees reaches
        // about 0.71 of its width from the centre.
        if (center.x + w / ppu < view.x || center.x - w / ppu > view.xMax() || center.y + h / ppu < view.y ||
            center.y - h / ppu > view.yMax())
            continue;
        // With w = 31.5 and sp.x = 100 the left edge 84.25 becomes 84 and the width 32, so the
        // tile ends at 116, while its right neighbour starts at floor(115.75) = 115.
        Vector3 sp = cam.WorldToScreenPoint(center);
        // Tiles fill their cells; a rounding pixel of overlap avoids seams between them.
        SDL_FRect dst{std::floor(sp.x - w / 2), std::floor(cam.pixelHeight() - sp.y - h / 2), std::ceil(w), std::ceil(h)};
        // SDL turns clockwise as the angle grows, hence the sign.
        float angle = -transform()->rotation();
        const auto& sprite = tile->sprite();
        Color tc = tile->color();
        const uint8_t tint[4] = {Byte(tc.r * mapColor.r * mc.r), Byte(tc.g * mapColor.g * mc.g), Byte(tc.b * mapColor.b * mc.b),
                                 Byte(tc.a * mapColor.a * mc.a)};
        Sprite::DrawTexture pick{nullptr, false};
        // An upright tile may get a copy already scaled to dst, whose sides are whole numbers, so
        // the casts lose nothing. A turned tile takes the plain texture and its source region, and
        // SDL scales and turns it.
        if (angle == 0) pick = sprite->TextureFor(r, static_cast<int>(dst.w), static_cast<int>(dst.h), tint);
        else pick = {sprite->TextureFor(r), false, sprite->sourceRect()};
        SDL_Texture* tex = pick.texture;
        if (!tex) continue;
        // Set for every tile, since a texture keeps its last modulation and tiles can share one. A
        // tinted copy needs 255 throughout, or the tint would apply twice.
        SDL_SetTextureColorMod(tex, pick.tinted ? 255 : tint[0], pick.tinted ? 255 : tint[1], pick.tinted ? 255 : tint[2]);
        SDL_SetTextureAlphaMod(tex, pick.tinted ? 255 : tint[3]);
        // Taken from the tint, not from the modulation: a tinted copy is drawn with 255 but may
        // hold translucent pixels that still need blending.
        const Uint8 alpha = tint[3];
        // Opaque tiles (most ground) need no blending.
        SDL_SetTextureBlendMode(tex, sprite->opaque() && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (angle == 0) SDL_RenderCopyF(r, tex, pick.source, &dst);
        else SDL_RenderCopyExF(r, tex, pick.source, &dst, angle, nullptr, SDL_FLIP_NONE);
    }
}

}  // namespace Engine
