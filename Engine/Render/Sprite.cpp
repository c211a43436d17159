#include "Engine/Render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Window/Window.h"
#include "Engine/Render/GlyphSprites.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/VectorPictures.h"

namespace Engine {

namespace {

std::unordered_map<std::string, std::weak_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::weak_ptr<Sprite>> cache;
    return cache;
}

// Every address Load drew as the plain shape of its name (no file, vector picture or glyph).
std::set<std::string>& PlainShapes() {
    static std::set<std::string> addresses;
    return addresses;
}

uint32_t Fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    // Final mix: near-identical names must still spread over colours and shapes.
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

Color Hsv(float h, float s, float v) {
    float c = v * s;
    float hp = std::fmod(h / 60.f, 6.f);
    float x = c * (1 - std::fabs(std::fmod(hp, 2.f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; }
    else if (hp < 2) { r = x; g = c; }
    else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; }
    else if (hp < 5) { r = x; b = c; }
    else { r = c; b = x; }
    float m = v - c;
    return {r + m, g + m, b + m, 1};
}

Uint8 Byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); }

std::vector<std::string> Candidates(const std::string& address) {
    std::vector<std::string> rel{address};
    const std::string prefix = "Assets/";
    if (address.rfind(prefix, 0) == 0) rel.push_back(address.substr(prefix.size()));
    std::vector<std::string> out;
    for (auto& r : rel) {
        std::filesystem::path p(r);
        out.push_back(Paths::Data(r));
        if (!p.has_extension()) {
            out.push_back(Paths::Data(r + ".png"));
            out.push_back(Paths::Data(r + ".jpg"));
            out.push_back(Paths::Data(r + ".svg"));
        }
    }
    return out;
}

}  // namespace

namespace RenderDetail {
std::weak_ptr<int>& CurrentToken() {
    static std::weak_ptr<int> token;
    return token;
}

bool IsSoftware(SDL_Renderer* renderer) {
    // Asked once per renderer: the answer never changes while it lives.
    static SDL_Renderer* last = nullptr;
    static bool software = false;
    if (renderer != last) {
        SDL_RendererInfo info{};
        software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        last = renderer;
    }
    return software;
}

SDL_Surface* HeadlessFrame(SDL_Renderer* renderer) {
    Window* window = Window::Main();
    SDL_Surface* s = window ? window->headlessSurface() : nullptr;
    if (!s || !renderer || window->Renderer() != renderer || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s))
        return nullptr;
    if (SDL_GetRenderTarget(renderer) || SDL_RenderIsClipEnabled(renderer)) return nullptr;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer, &view);
    if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != s->w || view.h != s->h) return nullptr;
    SDL_RenderFlush(renderer);
    return s;
}

namespace {
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words4 = uint32_t __attribute__((vector_size(16)));
using Lanes16 = uint16_t __attribute__((vector_size(32)));

// Four pixels at a time in 16-bit lanes: s·a + d·(255 − a) is at most 255·255,
// and t/255 rounded down is (t + 1 + (t >> 8)) >> 8 for every such t. The
// source's alpha lane counts as 255, which gives the frame's alpha formula.
inline Words4 BlendFour(Words4 src, Words4 dst) {
    Words4 alpha = src >> 24;
    alpha |= alpha << 8;
    alpha |= alpha << 16;
    const Lanes16 a = __builtin_convertvector(reinterpret_cast<Bytes16>(alpha), Lanes16);
    const Lanes16 s = __builtin_convertvector(reinterpret_cast<Bytes16>(src | 0xFF000000u), Lanes16);
    const Lanes16 d = __builtin_convertvector(reinterpret_cast<Bytes16>(dst), Lanes16);
    Lanes16 t = s * a + d * (255 - a);
    t = (t + 1 + (t >> 8)) >> 8;
    return reinterpret_cast<Words4>(__builtin_convertvector(t, Bytes16));
}
}  // namespace

void BlendOnto(SDL_Surface* frame, SDL_Surface* picture, const SDL_Rect& from, int x, int y, bool opaque) {
    if (!frame || !picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(picture)) return;
    SDL_Rect src = from;
    SDL_Rect whole{0, 0, picture->w, picture->h};
    if (!SDL_IntersectRect(&src, &whole, &src)) return;
    x += src.x - from.x, y += src.y - from.y;
    // Clipped to the frame.
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int w = std::min(src.w - left, frame->w - x - left), h = std::min(src.h - top, frame->h - y - top);
    if (w <= 0 || h <= 0) return;
    for (int row = 0; row < h; ++row) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                           (src.y + top + row) * picture->pitch) + src.x + left;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + (y + top + row) * frame->pitch) + x + left;
        if (opaque) {
            std::memcpy(out, in, static_cast<size_t>(w) * 4);
            continue;
        }
        int at = 0;
        for (; at + 4 <= w; at += 4) {
            Words4 s, d;
            std::memcpy(&s, in + at, sizeof s);
            // Four transparent pixels leave the frame as it is.
            if (((s[0] | s[1] | s[2] | s[3]) >> 24) == 0) continue;
            std::memcpy(&d, out + at, sizeof d);
            const Words4 blended = BlendFour(s, d);
            std::memcpy(out + at, &blended, sizeof blended);
        }
        if (at < w) {
            Words4 s{}, d{};
            const int rest = w - at;
            std::memcpy(&s, in + at, static_cast<size_t>(rest) * 4);
            std::memcpy(&d, out + at, static_cast<size_t>(rest) * 4);
            const Words4 blended = BlendFour(s, d);
            std::memcpy(out + at, &blended, static_cast<size_t>(rest) * 4);
        }
    }
}

namespace {
struct DeferredGround {
    static constexpr int kTile = 32;
    SDL_Surface* frame = nullptr;
    const uint32_t* pixels = nullptr;
    int w = 0, h = 0, columns = 0, rows = 0;
    long waiting = 0;                  // tiles not yet landed
    std::vector<unsigned char> landed;  // per tile
    uint64_t key = 0;
    // What each tile of the frame holds as the last frame left it: the key
    // of the ground (plain or blended with a colour) landed there with
    // nothing drawn over it since, or 0. Kept across frames of one surface
    // while every frame between starts from a deferred ground.
    std::vector<uint64_t> holds;
    const SDL_Surface* heldFrame = nullptr;
    long heldAfter = -1;  // the window's rasterised frame the holds are as of
};
DeferredGround& Deferred() {
    static DeferredGround d;
    return d;
}
// The tile's rectangle in the frame.
SDL_Rect TileRect(const DeferredGround& d, int column, int row) {
    const int x = column * DeferredGround::kTile, y = row * DeferredGround::kTile;
    return {x, y, std::min(DeferredGround::kTile, d.w - x), std::min(DeferredGround::kTile, d.h - y)};
}
// The deferred frame is still the headless window's (else it is dropped).
bool Live(DeferredGround& d) {
    Window* window = Window::Main();
    if (d.frame && window && window->headlessSurface() == d.frame) return true;
    d.frame = nullptr;
    return false;
}
// The key of the ground blended with a colour (0: plain).
uint64_t Keyed(uint64_t key, uint32_t colour) {
    Digest digest;
    digest.Add(key);
    digest.Add(colour);
    return digest.value | 1;  // never 0
}
void Land(DeferredGround& d, int column, int row) {
    const size_t at = static_cast<size_t>(row * d.columns + column);
    unsigned char& landed = d.landed[at];
    if (landed) return;
    landed = 1;
    const uint64_t plain = Keyed(d.key, 0);
    const bool held = d.holds[at] == plain;
    d.holds[at] = plain;
    if (held) {
        if (--d.waiting == 0) d.frame = nullptr;
        return;
    }
    const SDL_Rect t = TileRect(d, column, row);
    for (int y = t.y; y < t.y + t.h; ++y)
        std::memcpy(static_cast<uint8_t*>(d.frame->pixels) + y * d.frame->pitch + t.x * 4, d.pixels + static_cast<size_t>(y) * d.w + t.x,
                    static_cast<size_t>(t.w) * 4);
    if (--d.waiting == 0) d.frame = nullptr;
}

using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Lanes16 = uint16_t __attribute__((vector_size(32)));
// One row of `bytes` (whole pixels) from `in` blended with the colour into
// `out` (the same row when in place).
// `addLanes` and `invaLanes` are `add` and `inva` spread over the 16 lanes
// (made once per blend, not per row: a tile's row is only eight steps).
void BlendColourRow(const uint8_t* in, uint8_t* out, int bytes, const uint16_t add[4], uint16_t inva, const Lanes16& addLanes,
                    const Lanes16& invaLanes) {
    int x = 0;
    for (; x + 16 <= bytes; x += 16) {
        Bytes16 p;
        std::memcpy(&p, in + x, sizeof p);
        Lanes16 t = __builtin_convertvector(p, Lanes16) * invaLanes;
        // t/255 rounded down is (t + (t >> 8) + 1) >> 8 for every t a product can reach.
        t = ((t + (t >> 8) + 1) >> 8) + addLanes;
        const Bytes16 o = __builtin_convertvector(t, Bytes16);
        std::memcpy(out + x, &o, sizeof o);
    }
    for (; x < bytes; ++x) {
        const uint32_t t = in[x] * uint32_t{inva};
        out[x] = static_cast<uint8_t>(((t + (t >> 8) + 1) >> 8) + add[x % 4]);
    }
}
}  // namespace

void DeferGround(SDL_Surface* frame, const uint32_t* pixels, int w, int h, uint64_t key) {
    DeferredGround& d = Deferred();
    d.frame = nullptr;
    if (!frame || !pixels || frame->w != w || frame->h != h) return;
    Window* window = Window::Main();
    if (!window || window->headlessSurface() != frame) return;
    // What the tiles hold is known only if the frame before started from a
    // deferred ground of this surface too, and this one has not been cleared.
    const long rasterised = window->rasterisedFrames();
    const size_t tiles = static_cast<size_t>(((w + DeferredGround::kTile - 1) / DeferredGround::kTile) *
                                             ((h + DeferredGround::kTile - 1) / DeferredGround::kTile));
    if (d.heldFrame != frame || d.heldAfter != rasterised - 1 || window->clearedThisFrame() || d.holds.size() != tiles)
        d.holds.assign(tiles, 0);
    d.heldFrame = frame;
    d.heldAfter = rasterised;
    d.key = key;
    d.pixels = pixels;
    d.w = w, d.h = h;
    d.columns = (w + DeferredGround::kTile - 1) / DeferredGround::kTile;
    d.rows = (h + DeferredGround::kTile - 1) / DeferredGround::kTile;
    d.landed.assign(static_cast<size_t>(d.columns * d.rows), 0);
    d.waiting = static_cast<long>(d.landed.size());
    d.frame = frame;
}

bool GroundDeferred() { return Deferred().frame != nullptr; }

void Touch(int x, int y, int w, int h) {
    DeferredGround& d = Deferred();
    if (w <= 0 || h <= 0) return;
    if (!d.frame) {
        // Landed already: what is drawn now makes the tiles' holds unknown.
        if (d.heldFrame && !d.holds.empty()) {
            const int columns = (d.w + DeferredGround::kTile - 1) / DeferredGround::kTile;
            const int rows = (d.h + DeferredGround::kTile - 1) / DeferredGround::kTile;
            const int c0 = std::max(0, x / DeferredGround::kTile - (x < 0 ? 1 : 0));
            const int r0 = std::max(0, y / DeferredGround::kTile - (y < 0 ? 1 : 0));
            const int c1 = std::min(columns - 1, (x + w - 1) / DeferredGround::kTile);
            const int r1 = std::min(rows - 1, (y + h - 1) / DeferredGround::kTile);
            for (int row = r0; row <= r1; ++row)
                for (int column = c0; column <= c1; ++column) d.holds[static_cast<size_t>(row * columns + column)] = 0;
        }
        return;
    }
    if (!Live(d)) return;
    const int c0 = std::max(0, x / DeferredGround::kTile - (x < 0 ? 1 : 0));
    const int r0 = std::max(0, y / DeferredGround::kTile - (y < 0 ? 1 : 0));
    const int c1 = std::min(d.columns - 1, (x + w - 1) / DeferredGround::kTile);
    const int r1 = std::min(d.rows - 1, (y + h - 1) / DeferredGround::kTile);
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column) {
            if (d.frame) Land(d, column, row);
            d.holds[static_cast<size_t>(row * d.columns + column)] = 0;  // drawn over next
        }
}

void Touch(const SDL_Rect& area) { Touch(area.x, area.y, area.w, area.h); }

void LandRest() {
    DeferredGround& d = Deferred();
    if (!Live(d)) return;
    for (int row = 0; row < d.rows && d.frame; ++row)
        for (int column = 0; column < d.columns && d.frame; ++column) Land(d, column, row);
    d.frame = nullptr;
}

void TouchAll() {
    DeferredGround& d = Deferred();
    if (Live(d)) LandRest();
    std::fill(d.holds.begin(), d.holds.end(), 0);  // anything may be drawn anywhere now
}

namespace {
// The colour's arithmetic for BlendColourRow: what it adds per channel
// (premultiplied, rounded down) and what is left of the pixel below.
struct ColourBlend {
    uint16_t add[4];
    uint16_t inva;
    uint64_t blendedKey;  // the key of the deferred ground under this colour
};
ColourBlend ColourBlendOf(SDL_Color c) {
    const uint16_t a = c.a;
    auto mul = [](uint32_t x, uint32_t y) { return static_cast<uint16_t>(x * y / 255); };
    // ARGB8888 in memory, lowest byte first: blue, green, red, alpha.
    return {{mul(c.b, a), mul(c.g, a), mul(c.r, a), a},
            static_cast<uint16_t>(255 - a),
            Keyed(Deferred().key, (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a)};
}
// Blends `part` of the frame with the colour, in place or from the deferred ground.
void BlendPart(SDL_Surface* s, const SDL_Rect& part, const ColourBlend& b, bool fromGround) {
    const DeferredGround& d = Deferred();
    Lanes16 addLanes, invaLanes;
    for (int i = 0; i < 16; ++i) addLanes[i] = b.add[i % 4], invaLanes[i] = b.inva;
    for (int y = part.y; y < part.y + part.h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch + part.x * 4;
        const uint8_t* in = fromGround ? reinterpret_cast<const uint8_t*>(d.pixels + static_cast<size_t>(y) * d.w + part.x) : row;
        BlendColourRow(in, row, part.w * 4, b.add, b.inva, addLanes, invaLanes);
    }
}
// The frame is not (or no longer) waiting for the deferred ground: blended in
// place, and the tiles under it hold something else than last frame now.
void BlendWithoutGround(SDL_Surface* s, const SDL_Rect& area, const ColourBlend& b) {
    DeferredGround& d = Deferred();
    BlendPart(s, area, b, false);
    if (d.heldFrame == s && !d.holds.empty()) {
        const int columns = (d.w + DeferredGround::kTile - 1) / DeferredGround::kTile;
        for (int row = area.y / DeferredGround::kTile; row <= (area.y + area.h - 1) / DeferredGround::kTile; ++row)
            for (int column = area.x / DeferredGround::kTile; column <= (area.x + area.w - 1) / DeferredGround::kTile; ++column)
                if (static_cast<size_t>(row * columns + column) < d.holds.size()) d.holds[static_cast<size_t>(row * columns + column)] = 0;
    }
}
// Blends the rectangles (clipped to the frame, none overlapping another) over
// the frame tile by tile: a waiting tile they cover whole between them comes in
// blended; one they cover in part lands first and is blended in place where
// they cover it. Neither is written at all when it holds that already.
void BlendTiles(SDL_Surface* s, const SDL_Rect* rects, int count, const ColourBlend& b) {
    DeferredGround& d = Deferred();
    SDL_Rect bounds = rects[0];
    for (int i = 1; i < count; ++i) SDL_UnionRect(&bounds, &rects[i], &bounds);
    const int c0 = bounds.x / DeferredGround::kTile, r0 = bounds.y / DeferredGround::kTile;
    const int c1 = (bounds.x + bounds.w - 1) / DeferredGround::kTile, r1 = (bounds.y + bounds.h - 1) / DeferredGround::kTile;
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column) {
            const SDL_Rect t = TileRect(d, column, row);
            long covered = 0;
            int under = -1;  // the one rectangle over the tile, or -2 for more
            for (int i = 0; i < count; ++i) {
                SDL_Rect part;
                if (!SDL_IntersectRect(&t, &rects[i], &part)) continue;
                covered += long{part.w} * part.h;
                under = under == -1 ? i : -2;
            }
            if (covered == 0) continue;
            const size_t at = static_cast<size_t>(row * d.columns + column);
            unsigned char& landed = d.landed[at];
            if (!landed && d.frame && covered == long{t.w} * t.h) {
                // As the frame before left it, nothing drawn over it since: nothing to write.
                if (d.holds[at] != b.blendedKey) BlendPart(s, t, b, true);
                d.holds[at] = b.blendedKey;
                landed = 1;
                if (--d.waiting == 0) d.frame = nullptr;
                continue;
            }
            // A waiting tile they cover in part (the edge of a mask's hole)
            // holds the ground dimmed where they cover it: as the frame
            // before left it when the same parts were dimmed the same way.
            const bool waiting = !landed && d.frame;
            Digest parts;
            parts.Add(b.blendedKey);
            for (int i = under >= 0 ? under : 0; waiting && i < (under >= 0 ? under + 1 : count); ++i) {
                SDL_Rect part;
                if (SDL_IntersectRect(&t, &rects[i], &part)) parts.Add(part);
            }
            const uint64_t partly = parts.value | 1;
            if (waiting && d.holds[at] == partly) {
                landed = 1;
                if (--d.waiting == 0) d.frame = nullptr;
                continue;
            }
            if (d.frame) Land(d, column, row);
            for (int i = under >= 0 ? under : 0; i < (under >= 0 ? under + 1 : count); ++i) {
                SDL_Rect part;
                if (SDL_IntersectRect(&t, &rects[i], &part)) BlendPart(s, part, b, false);
            }
            d.holds[at] = waiting ? partly : 0;
        }
}
}  // namespace

void BlendColourOverFrame(SDL_Surface* s, const SDL_Rect& rect, SDL_Color c) { BlendColourOverFrame(s, &rect, 1, c); }

void BlendColourOverFrame(SDL_Surface* s, const SDL_Rect* rects, int count, SDL_Color c) {
    const SDL_Rect whole{0, 0, s->w, s->h};
    const ColourBlend b = ColourBlendOf(c);
    // Clipped to the frame, empty ones left out.
    static std::vector<SDL_Rect> inside;  // kept: no allocation per frame
    inside.clear();
    for (int i = 0; i < count; ++i) {
        SDL_Rect area;
        if (SDL_IntersectRect(&rects[i], &whole, &area)) inside.push_back(area);
    }
    if (inside.empty()) return;
    DeferredGround& d = Deferred();
    if (d.frame != s || !Live(d)) {
        for (const SDL_Rect& area : inside) BlendWithoutGround(s, area, b);
        return;
    }
    // Rectangles that overlap blend their overlap twice, one after the other,
    // as SDL's fill does; those that do not (a mask's rectangles around its
    // hole) are blended together, so that a tile two of them share can still
    // come in blended.
    bool apart = inside.size() <= 64;
    for (size_t i = 0; apart && i < inside.size(); ++i)
        for (size_t j = i + 1; apart && j < inside.size(); ++j) apart = !SDL_HasIntersection(&inside[i], &inside[j]);
    if (apart) {
        BlendTiles(s, inside.data(), static_cast<int>(inside.size()), b);
        return;
    }
    for (const SDL_Rect& area : inside) {
        if (d.frame == s && Live(d)) BlendTiles(s, &area, 1, b);
        else BlendWithoutGround(s, area, b);
    }
}

void SetFillBlend(SDL_Renderer* renderer, unsigned char alpha) {
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}
}  // namespace RenderDetail

// Every sprite holding scaled copies, and what they weigh together: the
// budget is kept over all of them, so a crowd of one picture at many sizes
// and a park of many pictures share it. Never destroyed: sprites may die
// during static destruction.
struct ScaledCopies {
    std::unordered_map<const Sprite*, size_t> holders;  // sprite → its bytes
    size_t bytes = 0;
    // 64 MB: the main park at its cap with every figure at a few sizes and tints is a few MB.
    size_t budget = size_t{64} << 20;
    unsigned long made = 0;
    static ScaledCopies& Get() {
        static auto* copies = new ScaledCopies();
        return *copies;
    }
    void Added(const Sprite* s, size_t n) {
        holders[s] += n;
        bytes += n;
    }
    void Removed(const Sprite* s, size_t n) {
        auto it = holders.find(s);
        if (it == holders.end()) return;
        const size_t gone = std::min(n, it->second);
        it->second -= gone;
        bytes -= std::min(bytes, gone);
        if (it->second == 0) holders.erase(it);
    }
    // Past the budget: the copies used longest ago go, down to three quarters
    // of it (one sort for many copies, not one search per new copy). `keep` is
    // the copy just made, never dropped.
    void Trim(const Sprite* keepSprite, uint64_t keepKey) {
        if (bytes <= budget) return;
        struct Old { unsigned long lastUse; const Sprite* sprite; uint64_t key; };
        std::vector<Old> all;
        for (auto& [sprite, n] : holders)
            for (auto& [key, copy] : sprite->m_scaled)
                if (!(sprite == keepSprite && key == keepKey)) all.push_back({copy.lastUse, sprite, key});
        std::sort(all.begin(), all.end(), [](const Old& a, const Old& b) { return a.lastUse < b.lastUse; });
        const size_t target = budget / 4 * 3;
        for (const Old& o : all) {
            if (bytes <= target) break;
            auto& list = o.sprite->m_scaled;
            auto it = list.find(o.key);
            if (it == list.end()) continue;
            const bool live = !o.sprite->m_textureToken.expired();
            if (live) SDL_DestroyTexture(it->second.texture);
            SDL_FreeSurface(it->second.pixels);
            const size_t n = it->second.bytes;
            list.erase(it);
            Removed(o.sprite, n);
        }
    }
};

size_t Sprite::ScaledCopyBudget() { return ScaledCopies::Get().budget; }
void Sprite::SetScaledCopyBudget(size_t bytes) {
    ScaledCopies::Get().budget = bytes;
    ScaledCopies::Get().Trim(nullptr, 0);
}
size_t Sprite::ScaledCopyBytes() { return ScaledCopies::Get().bytes; }
unsigned long Sprite::ScaledCopiesMade() { return ScaledCopies::Get().made; }

namespace {
unsigned long g_scaledUse = 0;

uint64_t ScaledKey(int w, int h, uint32_t tint) {
    return (uint64_t(uint32_t(w) & 0xffff) << 48) | (uint64_t(uint32_t(h) & 0xffff) << 32) | tint;
}

// The smallest rectangle holding every pixel with some alpha (x, y, w, h);
// w and h are 0 when there is none.
void VisibleBounds(SDL_Surface* s, int out[4]) {
    out[0] = out[1] = out[2] = out[3] = 0;
    if (!s || !s->format || s->format->BytesPerPixel != 4 || s->format->Amask == 0) {
        if (s) out[2] = s->w, out[3] = s->h;
        return;
    }
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const Uint32 amask = s->format->Amask;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] & amask) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (x1 < 0) return;
    out[0] = x0;
    out[1] = y0;
    out[2] = x1 - x0 + 1;
    out[3] = y1 - y0 + 1;
}

bool AllOpaque(SDL_Surface* s) {
    if (!s || !s->format) return false;
    if (!s->format->Amask) return true;
    if (s->format->BytesPerPixel != 4) return false;
    bool opaque = true;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & s->format->Amask) != s->format->Amask) { opaque = false; break; }
    }
    SDL_UnlockSurface(s);
    return opaque;
}
}  // namespace

void Sprite::DropScaled(bool destroy) const {
    size_t bytes = 0;
    for (auto& [key, sc] : m_scaled) {
        if (destroy) SDL_DestroyTexture(sc.texture);
        SDL_FreeSurface(sc.pixels);
        bytes += sc.bytes;
    }
    m_scaled.clear();
    if (bytes) ScaledCopies::Get().Removed(this, bytes);
}

Sprite::~Sprite() {
    // An atlas region has no texture of its own but may hold scaled copies.
    bool live = !m_textureToken.expired();
    DropScaled(live);
    if (m_texture && live) SDL_DestroyTexture(m_texture);
    if (m_surface) SDL_FreeSurface(m_surface);
}

Color Sprite::ColorOf(const std::string& name) {
    uint32_t h = Fnv1a(name);
    float hue = static_cast<float>(h % 360);
    float sat = 0.55f + static_cast<float>((h >> 9) % 31) / 100.f;
    float val = 0.75f + static_cast<float>((h >> 14) % 21) / 100.f;
    return Hsv(hue, sat, val);
}

Sprite::Shape Sprite::ShapeOf(const std::string& name) {
    return static_cast<Shape>((Fnv1a(name) >> 20) % 4);
}

std::shared_ptr<Sprite> Sprite::Procedural(const std::string& name, int pixels) {
    pixels = std::max(4, pixels);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error("Sprite: cannot make a surface for '" + name + "': " + SDL_GetError());
        return nullptr;
    }
    Color fill = ColorOf(name);
    Color edge{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, 1};
    Shape shape = ShapeOf(name);
    Uint32 fillPx = SDL_MapRGBA(s->format, Byte(fill.r), Byte(fill.g), Byte(fill.b), 255);
    Uint32 edgePx = SDL_MapRGBA(s->format, Byte(edge.r), Byte(edge.g), Byte(edge.b), 255);
    Uint32 clear = SDL_MapRGBA(s->format, 0, 0, 0, 0);
    const float n = static_cast<float>(pixels);
    const float border = std::max(1.f, n / 16.f);
    // Signed distance-like inside test per shape; the rim is the outer band.
    auto inside = [&](float x, float y, float inset) {
        float cx = n / 2, cy = n / 2;
        switch (shape) {
            case Shape::Square: return x >= inset && y >= inset && x < n - inset && y < n - inset;
            case Shape::Circle: return std::hypot(x - cx, y - cy) <= n / 2 - inset;
            case Shape::Diamond: return std::fabs(x - cx) + std::fabs(y - cy) <= n / 2 - inset;
            case Shape::Triangle: {
                // Apex at the top, base at the bottom.
                float top = inset * 2, bottom = n - inset;
                if (y < top || y > bottom) return false;
                float half = (y - top) / (bottom - top) * (n / 2 - inset);
                return std::fabs(x - cx) <= half;
            }
        }
        return false;
    };
    SDL_LockSurface(s);
    for (int y = 0; y < pixels; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < pixels; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            row[x] = !inside(fx, fy, 0) ? clear : (inside(fx, fy, border) ? fillPx : edgePx);
        }
    }
    SDL_UnlockSurface(s);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    auto sprite = FromSurface(name, s, n);
    if (sprite) sprite->m_procedural = true;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSurface(const std::string& name, SDL_Surface* surface, float ppu) {
    if (!surface) return nullptr;
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->m_name = name;
    sprite->m_surface = surface;
    sprite->m_width = surface->w;
    sprite->m_height = surface->h;
    sprite->m_ppu = ppu > 0 ? ppu : 100;
    sprite->m_opaque = AllOpaque(surface);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& address) {
    auto& cache = Cache();
    if (auto it = cache.find(address); it != cache.end())
        if (auto s = it->second.lock()) return s;
    std::shared_ptr<Sprite> sprite;
    for (const auto& path : Candidates(address)) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (std::filesystem::path(path).extension() == ".svg") {
            sprite = VectorPictures::FromFile(address, path);
            break;
        }
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) {
            // A broken file must not leave a hole in the picture: draw the name instead.
            Log::Error("Sprite: cannot read image " + path + ": " + IMG_GetError());
            break;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!argb) break;
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND);
        sprite = FromSurface(address, argb, 100);
        break;
    }
    // A name the vector table maps to a picture file, then a glyph address or a name the
    // glyph table maps, then the plain shape of the name.
    if (!sprite) sprite = VectorPictures::Find(address);
    if (!sprite) sprite = GlyphSprites::Find(address);
    if (!sprite) {
        sprite = Procedural(address);
        PlainShapes().insert(address);
    }
    if (sprite) cache[address] = sprite;
    return sprite;
}

void Sprite::ClearCache() { Cache().clear(); }

std::vector<std::string> Sprite::PlainShapeAddresses() { return {PlainShapes().begin(), PlainShapes().end()}; }

void Sprite::ForgetPlainShapeAddresses() { PlainShapes().clear(); }

std::shared_ptr<Sprite> Sprite::FromAtlas(const std::string& name, std::shared_ptr<TextureAtlasPage> page,
                                          int x, int y, int w, int h, float ppu) {
    if (!page || w <= 0 || h <= 0) return nullptr;
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->m_name = name;
    sprite->m_atlas = std::move(page);
    sprite->m_region[0] = x;
    sprite->m_region[1] = y;
    sprite->m_region[2] = w;
    sprite->m_region[3] = h;
    sprite->m_width = w;
    sprite->m_height = h;
    sprite->m_ppu = ppu > 0 ? ppu : 100;
    return sprite;
}

const SDL_Rect* Sprite::sourceRect() const {
    static_assert(sizeof(SDL_Rect) == sizeof(m_region));
    return m_atlas ? reinterpret_cast<const SDL_Rect*>(m_region) : nullptr;
}

SDL_Texture* Sprite::TextureFor(SDL_Renderer* renderer) const {
    if (m_atlas) {
        // The page owns the texture; the region's scaled copies belong to one window's renderer.
        auto token = RenderDetail::CurrentToken().lock();
        if (m_textureRenderer != renderer || m_textureToken.lock() != token) {
            DropScaled(!m_textureToken.expired());
            m_textureRenderer = renderer;
            m_textureToken = token;
        }
        return m_atlas->TextureFor(renderer);
    }
    if (!renderer || !m_surface) return nullptr;
    auto token = RenderDetail::CurrentToken().lock();
    if (m_texture && m_textureRenderer == renderer && !m_textureToken.expired() &&
        (!token || m_textureToken.lock() == token))
        return m_texture;
    bool live = m_texture && !m_textureToken.expired();
    DropScaled(live);
    if (live) SDL_DestroyTexture(m_texture);
    m_texture = SDL_CreateTextureFromSurface(renderer, m_surface);
    if (m_texture) SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    m_textureRenderer = renderer;
    m_textureToken = token;
    return m_texture;
}

Sprite::DrawTexture Sprite::TextureFor(SDL_Renderer* renderer, int w, int h, const uint8_t tint[4]) const {
    SDL_Texture* plain = TextureFor(renderer);
    const SDL_Rect* region = sourceRect();
    const uint32_t key = (uint32_t(tint[0]) << 24) | (uint32_t(tint[1]) << 16) | (uint32_t(tint[2]) << 8) | tint[3];
    if (!plain || !RenderDetail::IsSoftware(renderer) || w <= 0 || h <= 0 || (w == m_width && h == m_height && key == 0xffffffff))
        return {plain, false, region};
    ++g_scaledUse;
    // The cache key holds 16 bits of each side; a larger copy is not worth keeping.
    if (w > 0xffff || h > 0xffff) return {plain, false, region};
    const uint64_t scaledKey = ScaledKey(w, h, key);
    if (auto found = m_scaled.find(scaledKey); found != m_scaled.end()) {
        Scaled& sc = found->second;
        sc.lastUse = g_scaledUse;
        return {sc.texture, true, nullptr, {sc.visible[0], sc.visible[1], sc.visible[2], sc.visible[3]}, sc.pixels};
    }
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled) return {plain, false, region};
    // The same nearest-pixel scaling and the same tint the renderer would
    // apply on each copy, done once.
    // An atlas region is scaled out of its page: the copy is the region alone.
    SDL_Surface* source = m_atlas ? m_atlas->surface() : m_surface;
    SDL_BlendMode was = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(source, &was);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(source, tint[0], tint[1], tint[2]);
    SDL_SetSurfaceAlphaMod(source, tint[3]);
    int rc = SDL_BlitScaled(source, region, scaled, nullptr);
    SDL_SetSurfaceColorMod(source, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(source, 255);
    SDL_SetSurfaceBlendMode(source, was);
    SDL_Texture* tex = rc == 0 ? SDL_CreateTextureFromSurface(renderer, scaled) : nullptr;
    int visible[4];
    VisibleBounds(scaled, visible);
    if (!tex) {
        SDL_FreeSurface(scaled);
        return {plain, false, region};
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The copy's pixels are kept beside its texture (a headless frame blends
    // them in place), and the software renderer's texture is a surface of its
    // own: the pixels count three times.
    const size_t bytes = size_t(w) * size_t(h) * 4 * 3;
    m_scaled.emplace(scaledKey, Scaled{tex, scaled, g_scaledUse, bytes, {visible[0], visible[1], visible[2], visible[3]}});
    auto& copies = ScaledCopies::Get();
    ++copies.made;
    copies.Added(this, bytes);
    copies.Trim(this, scaledKey);
    return {tex, true, nullptr, {visible[0], visible[1], visible[2], visible[3]}, scaled};
}

}  // namespace Engine
