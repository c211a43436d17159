#include "Engine/Render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "Engine/Core/Log.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Tilemap.h"

namespace Engine {

namespace {

// The enabled renderers with their transforms (fixed for a component's
// life), in the order the visibility pass visits them, with what the pass
// keeps of each: a crowd's renderers lie all over memory and mostly stand
// still, so the pass reads these records and goes to a renderer and its
// transforms only when its pose or sprite changed or it is seen. The pass
// streams every record each frame, so a record holds no more than it needs
// (the object is found through the renderer when it is seen). Never
// destroyed: renderers and cameras may die during static destruction.
struct Listed {
    Renderer* renderer;
    // A plain sprite's bounds, made when its pose counter read poseSeen and
    // its parent's children counter (Transform::childPoseWatch, 0: a root) parentSeen.
    unsigned poseWatch = 0;
    unsigned poseSeen = 0;
    unsigned parentWatch = 0;
    unsigned parentSeen = 0;
    Rect bounds{};
    // A plain sprite renderer (most of a crowd's): a listed one is active and
    // enabled (it leaves the list on OnDisable, before anything else can run),
    // so the pass need not read its object unless it is seen.
    bool plainSprite = false;
    // The renderer's visible flag as the pass last left it (only the pass and
    // OnDisable, which unlists it first, change it).
    bool visible = false;
    // A plain sprite's corners below are made (false: it has no sprite, and no bounds).
    bool hasCorners = false;
    // Its own transform was turned when the corners were made: they are then
    // not kept (a change above it makes them again from the sprite).
    bool turned = false;
    // Its corners in its parent's space, made with the bounds from its sprite
    // and its own pose, and the parent they were made under: while its pose
    // counter reads poseSeen (a new sprite, pose or parent counts it up), a
    // change above it (a walker moving its parts) takes these the rest of the
    // way up, reading neither the renderer nor its transform. Unturned, the
    // four corners are two x and two y: left, right, bottom, top.
    const Transform* parent = nullptr;
    float left = 0, right = 0, bottom = 0, top = 0;
    Transform* transform;
    void SetCorners(const float (&x)[4], const float (&y)[4]) {
        left = x[0], right = x[1], bottom = y[0], top = y[2];
    }
    void Corners(float (&x)[4], float (&y)[4]) const {
        x[0] = left, x[1] = right, x[2] = left, x[3] = right;
        y[0] = bottom, y[1] = bottom, y[2] = top, y[3] = top;
    }
    bool operator==(const Renderer* r) const { return renderer == r; }
};
std::vector<Listed>& Renderers() {
    static auto* list = new std::vector<Listed>();
    return *list;
}

// The pose counters handed to transforms with listed renderers, shared by
// the renderers of one transform. A transform keeps its counter's number
// after the last of its renderers leaves (it may be gone by then): counting
// up a counter that serves another transform since only makes bounds be made
// again, never kept wrongly.
struct PoseWatches {
    std::vector<const Transform*> owner;
    std::vector<unsigned> users;
    std::vector<unsigned> unused;
};
PoseWatches& Watches() {
    static auto* watches = new PoseWatches();
    return *watches;
}

// While the visibility pass runs: a callback that changes the list first
// keeps a copy of it as the pass took it, which the pass then goes on with.
bool g_passRunning = false;
bool g_passCopyTaken = false;
std::vector<Listed>& PassCopy() {
    static auto* copy = new std::vector<Listed>();
    return *copy;
}
// Set when visible flags may have changed where the list does not see it:
// the next pass reads them again from the renderers.
bool g_visibleFlagsStale = false;
unsigned long g_spriteShapesAsOf = 0;

void BeforeListChange() {
    if (g_passRunning && !g_passCopyTaken) {
        PassCopy() = Renderers();
        g_passCopyTaken = true;
    }
}

}  // namespace

struct RendererListing {
    static void ApplyVisible(Renderer* r, bool v) { r->ApplyVisible(v); }
    static size_t Slot(const Renderer* r) { return r->m_listSlot; }
    static void SetSlot(Renderer* r, size_t slot) { r->m_listSlot = slot; }
    static unsigned Watch(Renderer* r, const Transform* t) {
        auto& w = Watches();
        auto& counts = Transform::PoseCounts();
        unsigned watch = t->poseWatch();
        if (watch == 0 || watch > w.owner.size() || w.owner[watch - 1] != t || w.users[watch - 1] == 0) {
            if (!w.unused.empty()) {
                watch = w.unused.back();
                w.unused.pop_back();
            } else {
                w.owner.push_back(nullptr);
                w.users.push_back(0);
                counts.push_back(0);
                watch = static_cast<unsigned>(w.owner.size());
            }
            w.owner[watch - 1] = t;
            t->SetPoseWatch(watch);
        }
        ++w.users[watch - 1];
        // Whatever was kept under it before is made again.
        ++counts[watch - 1];
        r->m_poseWatch = watch;
        return watch;
    }
    static void Unwatch(Renderer* r) {
        const unsigned watch = r->m_poseWatch;
        if (!watch) return;
        r->m_poseWatch = 0;
        auto& w = Watches();
        if (--w.users[watch - 1] == 0) {
            w.owner[watch - 1] = nullptr;
            w.unused.push_back(watch);
        }
    }
};

namespace {

// A renderer leaving the list leaves an empty record in its place (the others
// keep their order and places: a crowd's renderers come and go every frame,
// and closing the gap or searching for it walked the whole list each time);
// the empty records are closed up once they are a quarter of it, outside the pass.
size_t g_emptyRecords = 0;

void CloseUpEmptyRecords() {
    auto& l = Renderers();
    if (g_passRunning || g_emptyRecords < 64 || g_emptyRecords * 4 < l.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        if (!l[i].renderer) continue;
        if (kept != i) l[kept] = l[i];
        RendererListing::SetSlot(l[kept].renderer, kept + 1);
        ++kept;
    }
    l.resize(kept);
    g_emptyRecords = 0;
}

void Unlist(Renderer* r) {
    const size_t slot = RendererListing::Slot(r);
    if (!slot) return;
    BeforeListChange();
    auto& listed = Renderers()[slot - 1];
    listed.renderer = nullptr;
    listed.transform = nullptr;
    listed.plainSprite = false;
    ++g_emptyRecords;
    RendererListing::SetSlot(r, 0);
    RendererListing::Unwatch(r);
    CloseUpEmptyRecords();
}
std::vector<Camera*>& Cameras() {
    static auto* list = new std::vector<Camera*>();
    return *list;
}
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
long g_nextSequence = 1;
// Counts every change of the list of renderers: the visibility pass checks
// its snapshot against the list only after one.
unsigned long g_renderersChanged = 0;

std::weak_ptr<int> g_hookToken;
long g_lastLookShown = 0;

Uint8 Byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); }

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
        default: return SDL_BLENDMODE_BLEND;
    }
}

// Asks for every cache line of an object (it may straddle one more than its size).
inline void FetchWhole(const void* object, size_t size) {
    const char* p = static_cast<const char*>(object);
    for (size_t at = 0; at < size; at += 64) __builtin_prefetch(p + at);
    __builtin_prefetch(p + size - 1);
}

// A camera that sees every layer needs no renderer's layer: its object stays unread.
inline bool SeesLayerOf(const Camera& cam, const GameObject* object) {
    return cam.cullingMask() == -1 || cam.Sees(object->layer());
}

bool NonEmpty(const Rect& r) { return r.width > 0 || r.height > 0; }

long g_groundPicturesMade = 0, g_groundDrawnDirectly = 0;

// A camera's ground kept as a picture (software renderer only): its clear
// and the tilemaps drawn right after it, which in a park are a screen of
// opaque tiles that seldom change. Drawn again when their digest changes.
struct GroundPicture {
    SDL_Texture* texture = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::weak_ptr<int> token;  // the window's drawer the texture was made under
    int w = 0, h = 0;
    uint64_t signature = 0;
    bool drawn = false;
    uint64_t lastSeen = 0;  // the digest of the frame before
    // The plain sprites drawn after the tilemaps last frame, with their
    // digests: those drawn the same way again may join the picture, once
    // they have held still longer than they lately did between changes.
    // A sprite's own note (SpriteRenderer::GroundNote) holds them for the
    // first picture that saw it; another camera's picture keeps its notes of
    // the same sprite here, by renderer.
    using Seen = SpriteRenderer::GroundNote;  // changedAt: the frame its digest last changed (or it was first seen)
    std::unordered_map<const Renderer*, Seen> sprites;
    uint64_t id = 0;     // this picture's own, never reused: a sprite's note names it
    uint64_t frame = 0;  // frames this camera's ground was looked at
    struct Now {
        const SpriteRenderer* sprite;
        uint64_t signature;
        bool leftOut = false;
        bool turnedAway = false;  // still, but sharing pixels with a sprite left out before it
        bool brushed = false;     // turned away anew, by one left out since the frame before
    };
    std::vector<Now> spritesNow;

    // The note of `r` for this picture, or none.
    const Seen* Find(const SpriteRenderer* r) const {
        const Seen& own = r->groundNote();
        if (own.picture == id) return &own;
        auto it = sprites.find(r);
        return it == sprites.end() ? nullptr : &it->second;
    }
    // The note of `r` for this picture, made (and true) when there was none.
    std::pair<Seen*, bool> Note(const SpriteRenderer* r) {
        Seen& own = r->groundNote();
        if (own.picture == id) return {&own, false};
        if (own.picture == 0) {
            own.picture = id;
            return {&own, true};
        }
        auto [it, fresh] = sprites.try_emplace(r);
        return {&it->second, fresh};
    }
    // The picture's pixels, read back once made: the headless frame takes
    // them in as it is drawn over (RenderDetail::DeferGround).
    std::vector<uint32_t> pixels;
    // The clear and the tilemaps alone, as last drawn, with their digest: a
    // picture made again over the same ground (a sprite that joined or left)
    // and a frame drawn directly over it start from these pixels instead of
    // drawing every tile again.
    std::vector<uint32_t> groundPixels;
    uint64_t groundSignature = 0;
};
uint64_t g_groundPicturesEver = 0;  // the last picture's id
std::unordered_map<const Camera*, GroundPicture>& GroundPictures() {
    static auto* pictures = new std::unordered_map<const Camera*, GroundPicture>();
    return *pictures;
}
void DropGroundPicture(const Camera* cam) {
    auto& all = GroundPictures();
    auto it = all.find(cam);
    if (it == all.end()) return;
    if (it->second.texture && !it->second.token.expired()) SDL_DestroyTexture(it->second.texture);
    all.erase(it);
}
bool Touches(const Rect& a, const Rect& b) {
    return a.xMax() >= b.x && a.x <= b.xMax() && a.yMax() >= b.y && a.y <= b.yMax();
}

}  // namespace

// ---- sorting layers ---------------------------------------------------------------
namespace SortingLayer {
void SetLayers(const std::vector<std::string>& names) {
    auto& l = LayerNames();
    l = names;
    if (std::find(l.begin(), l.end(), "Default") == l.end()) l.insert(l.begin(), "Default");
}
const std::vector<std::string>& Layers() { return LayerNames(); }
int GetLayerValueFromName(const std::string& name) {
    auto& l = LayerNames();
    auto it = std::find(l.begin(), l.end(), name);
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    return static_cast<int>(it - l.begin());
}
bool Exists(const std::string& name) {
    auto& l = LayerNames();
    return std::find(l.begin(), l.end(), name) != l.end();
}
}  // namespace SortingLayer

// ---- materials --------------------------------------------------------------------
std::shared_ptr<Material> Material::Default() {
    static auto m = std::make_shared<Material>();
    return m;
}

// ---- renderers --------------------------------------------------------------------
Renderer::Renderer() : m_material(Material::Default()), m_sequence(g_nextSequence++) {}

Renderer::~Renderer() {
    if (m_visible)
        for (int* count : m_visibleCounts) --*count;
    Unlist(this);
    ++g_renderersChanged;
}

void Renderer::SetSortingLayerName(const std::string& name) {
    if (!SortingLayer::Exists(name))
        Log::Warning("Renderer: unknown sorting layer '" + name + "' on '" + this->name() + "', drawn in Default");
    m_sortingLayer = name;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    m_material = m ? std::move(m) : Material::Default();
    m_ownMaterial = false;
}

Material* Renderer::material() {
    if (!m_ownMaterial) {
        auto copy = std::make_shared<Material>(*m_material);
        copy->SetName(m_material->name() + " (Instance)");
        m_material = std::move(copy);
        m_ownMaterial = true;
    }
    return m_material.get();
}

void Renderer::SwapMaterial(std::shared_ptr<Material> m) {
    if (!m_swapped) {
        m_beforeSwap = m_material;
        m_swapped = true;
    }
    m_material = m ? std::move(m) : Material::Default();
    m_ownMaterial = false;
}

void Renderer::RestoreMaterial() {
    if (!m_swapped) return;
    m_material = m_beforeSwap;
    m_beforeSwap.reset();
    m_swapped = false;
    m_ownMaterial = false;
}

void Renderer::OnEnable() {
    auto& l = Renderers();
    if (!RendererListing::Slot(this)) {
        BeforeListChange();
        Listed listed{.renderer = this, .plainSprite = typeid(*this) == typeid(SpriteRenderer), .transform = transform()};
        listed.visible = m_visible;
        if (listed.plainSprite) {
            listed.poseWatch = RendererListing::Watch(this, listed.transform);
            listed.poseSeen = Transform::PoseCounts()[listed.poseWatch - 1] - 1;
        }
        l.push_back(listed);
        RendererListing::SetSlot(this, l.size());
    }
    ++g_renderersChanged;
    Render::EnsureInstalled();
}

void Renderer::OnDisable() {
    Unlist(this);
    ++g_renderersChanged;
    ApplyVisible(false);
}

void Renderer::SetVisible(bool v) {
    // Set from outside the pass: the list's copy of the flag is read again.
    if (v != m_visible) g_visibleFlagsStale = true;
    ApplyVisible(v);
}

void Renderer::AddVisibleCount(int* count) {
    m_visibleCounts.push_back(count);
    if (m_visible) ++*count;
}

void Renderer::RemoveVisibleCount(int* count) {
    auto it = std::find(m_visibleCounts.begin(), m_visibleCounts.end(), count);
    if (it == m_visibleCounts.end()) return;
    m_visibleCounts.erase(it);
    if (m_visible) --*count;
}

namespace {
void TellVisible(const std::shared_ptr<Component>* components, size_t count, bool v) {
    for (size_t i = 0; i < count; ++i) {
        auto* b = components[i]->AsBehaviour();
        if (!b || b->IsDestroyed()) continue;
        // An object being switched off still hears that it became invisible.
        if (!v || b->isActiveAndEnabled()) {
            if (v) b->OnBecameVisible();
            else b->OnBecameInvisible();
        }
    }
}
}  // namespace

void Renderer::ApplyVisible(bool v) {
    if (v == m_visible) return;
    m_visible = v;
    for (int* count : m_visibleCounts) *count += v ? 1 : -1;
    GameObject* go = gameObject();
    if (!go) return;
    // The components as they are now, held for the callbacks (which may add
    // or destroy some): on the stack for an object of a few (a crowd's
    // part), where a copy of the list was an allocation per change.
    const auto& now = go->components();
    constexpr size_t kOnStack = 8;
    if (now.size() <= kOnStack) {
        std::shared_ptr<Component> held[kOnStack];
        std::copy(now.begin(), now.end(), held);
        TellVisible(held, now.size(), v);
    } else {
        std::vector<std::shared_ptr<Component>> held(now);
        TellVisible(held.data(), held.size(), v);
    }
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s) {
    m_sprite = std::move(s);
    // The bounds kept for it are made again.
    if (m_poseWatch) ++Transform::PoseCounts()[m_poseWatch - 1];
}

Rect SpriteRenderer::bounds() const { return BoundsUnder(transform()); }

bool SpriteRenderer::LocalCorners(float (&x)[4], float (&y)[4]) const {
    if (!m_sprite) return false;
    Vector2 size = m_sprite->size();
    Vector2 pv = m_sprite->pivot();
    float x0 = -pv.x * size.x, y0 = -pv.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    x[0] = x0, x[1] = x1, x[2] = x0, x[3] = x1;
    y[0] = y0, y[1] = y0, y[2] = y1, y[3] = y1;
    return true;
}

namespace {
// Written field by field where it is kept: a rectangle returned in registers
// went through the stack in halves and was read back whole, which stalls the
// visibility pass on every record it makes bounds for.
inline void AroundCorners(const float (&x)[4], const float (&y)[4], Rect& out) {
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (int i = 0; i < 4; ++i) {
        minx = std::min(minx, x[i]); maxx = std::max(maxx, x[i]);
        miny = std::min(miny, y[i]); maxy = std::max(maxy, y[i]);
    }
    out.x = minx;
    out.y = miny;
    out.width = maxx - minx;
    out.height = maxy - miny;
}
}  // namespace

Rect SpriteRenderer::BoundsUnder(const Transform* t) const {
    float x[4], y[4];
    if (!LocalCorners(x, y)) return {};
    t->TransformCorners(x, y);
    Rect out;
    AroundCorners(x, y, out);
    return out;
}

uint64_t SpriteRenderer::DrawSignature(const Camera& cam) const {
    RenderDetail::Digest d;
    d.Add(this);
    const Sprite* sprite = m_sprite.get();
    d.Add(sprite);
    if (sprite) {
        d.Add(sprite->width());
        d.Add(sprite->height());
        d.Add(sprite->pixelsPerUnit());
        d.Add(sprite->pivot());
        d.Add(sprite->opaque());
    }
    const Transform* t = transform();
    d.Add(t->position());
    d.Add(t->rotation());
    d.Add(t->lossyScale());
    d.Add(m_color);
    d.Add(m_flipX);
    d.Add(m_flipY);
    const auto material = sharedMaterial();
    d.Add(material ? material->color() : Color::White());
    d.Add(material ? static_cast<int>(material->blendMode()) : -1);
    d.Add(cam.ViewRect());
    d.Add(cam.PixelsPerUnit());
    d.Add(cam.pixelWidth());
    d.Add(cam.pixelHeight());
    return d.value;
}

void SpriteRenderer::Draw(SDL_Renderer* r, const Camera& cam) {
    if (!m_sprite) return;
    Transform* t = transform();
    Vector3 scale = t->lossyScale();
    float ppu = cam.PixelsPerUnit();
    Vector2 size = m_sprite->size();
    float w = size.x * std::fabs(scale.x) * ppu;
    float h = size.y * std::fabs(scale.y) * ppu;
    if (w <= 0 || h <= 0) return;
    Vector3 sp = cam.WorldToScreenPoint(t->position());
    float sdlY = cam.pixelHeight() - sp.y;
    Vector2 pv = m_sprite->pivot();
    bool fx = m_flipX != (scale.x < 0), fy = m_flipY != (scale.y < 0);
    // The pivot in destination pixels, measured from the top-left corner.
    float px = (fx ? 1 - pv.x : pv.x) * w;
    float py = (fy ? pv.y : 1 - pv.y) * h;
    SDL_FRect dst{sp.x - px, sdlY - py, w, h};
    SDL_FPoint center{px, py};
    Color mc = sharedMaterial()->color();
    Color c{m_color.r * mc.r, m_color.g * mc.g, m_color.b * mc.b, m_color.a * mc.a};
    int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
    float angle = -t->rotation();
    // A straight copy goes at the pixel size the renderer will use (it truncates).
    bool straight = angle == 0 && flip == 0;
    const uint8_t tint[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    Sprite::DrawTexture pick{nullptr, false};
    if (straight) pick = m_sprite->TextureFor(r, static_cast<int>(dst.w), static_cast<int>(dst.h), tint);
    else pick = {m_sprite->TextureFor(r), false, m_sprite->sourceRect()};
    SDL_Texture* tex = pick.texture;
    if (!tex) return;
    if (RenderDetail::GroundDeferred()) {
        // The pixels it can draw on, a pixel more on each side: a turned copy's
        // corners turned either way about its pivot (a flip keeps the rectangle).
        float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
        if (angle != 0) {
            const float cx = dst.x + center.x, cy = dst.y + center.y;
            const float rad = angle * Mathf::Deg2Rad, c = std::cos(rad), sn = std::sin(rad);
            x0 = y0 = 1e30f, x1 = y1 = -1e30f;
            for (float sign : {1.f, -1.f})
                for (const SDL_FPoint& p : {SDL_FPoint{dst.x, dst.y}, SDL_FPoint{dst.x + dst.w, dst.y},
                                            SDL_FPoint{dst.x, dst.y + dst.h}, SDL_FPoint{dst.x + dst.w, dst.y + dst.h}}) {
                    const float dx = p.x - cx, dy = p.y - cy;
                    const float qx = cx + dx * c - sign * dy * sn, qy = cy + sign * dx * sn + dy * c;
                    x0 = std::min(x0, qx), x1 = std::max(x1, qx), y0 = std::min(y0, qy), y1 = std::max(y1, qy);
                }
        }
        if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1) && x1 - x0 < 1e5f && y1 - y0 < 1e5f) {
            const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
            RenderDetail::Touch(left, top, static_cast<int>(std::ceil(x1)) - left + 2, static_cast<int>(std::ceil(y1)) - top + 2);
        } else {
            RenderDetail::TouchAll();
        }
    }
    SDL_SetTextureColorMod(tex, pick.tinted ? 255 : tint[0], pick.tinted ? 255 : tint[1], pick.tinted ? 255 : tint[2]);
    SDL_SetTextureAlphaMod(tex, pick.tinted ? 255 : tint[3]);
    BlendMode blend = sharedMaterial()->blendMode();
    // An opaque picture with an opaque tint looks the same unblended, at a fraction of the cost.
    bool opaque = blend == BlendMode::Alpha && m_sprite->opaque() && Byte(c.a) == 255;
    const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : ToSdl(blend);
    SDL_SetTextureBlendMode(tex, mode);
    // The plain copy is much cheaper on the software renderer when nothing turns or flips.
    if (!straight) {
        SDL_RenderCopyExF(r, tex, pick.source, &dst, angle, &center, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // A scaled copy blended or added: only its visible part, at the pixel the
    // renderer would put it (it truncates the destination corner), which draws
    // the same pixels. Not for a multiplied copy: there a transparent pixel
    // still darkens what is below.
    const int* v = pick.visible;
    // A scaled copy blended or copied onto the headless frame goes straight
    // into its pixels, four at a time, where SDL blends one by one.
    if (pick.pixels && (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE)) {
        if (SDL_Surface* frame = RenderDetail::HeadlessFrame(r)) {
            if (v[2] <= 0 || v[3] <= 0) return;
            const SDL_Rect from{v[0], v[1], v[2], v[3]};
            RenderDetail::BlendOnto(frame, pick.pixels, from, static_cast<int>(dst.x) + v[0], static_cast<int>(dst.y) + v[1],
                                    mode == SDL_BLENDMODE_NONE);
            return;
        }
    }
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    const bool trims = pick.tinted && (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) && sx == 1 && sy == 1 &&
                       (v[0] != 0 || v[1] != 0 || v[2] != static_cast<int>(dst.w) || v[3] != static_cast<int>(dst.h));
    if (!trims) {
        SDL_RenderCopyF(r, tex, pick.source, &dst);
        return;
    }
    if (v[2] <= 0 || v[3] <= 0) return;  // nothing in it shows
    const SDL_Rect src{v[0], v[1], v[2], v[3]};
    const SDL_FRect part{static_cast<float>(static_cast<int>(dst.x) + v[0]), static_cast<float>(static_cast<int>(dst.y) + v[1]),
                         static_cast<float>(v[2]), static_cast<float>(v[3])};
    SDL_RenderCopyF(r, tex, &src, &part);
}

// ---- cameras ----------------------------------------------------------------------
Camera* Camera::main() {
    auto cams = allCameras();
    for (auto* c : cams)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (auto* c : Cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

int Camera::pixelWidth() const { return Window::Main() ? Window::Main()->width() : m_pixelW; }
int Camera::pixelHeight() const { return Window::Main() ? Window::Main()->height() : m_pixelH; }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 cam = transform()->position();
    float ppu = PixelsPerUnit();
    return {(world.x - cam.x) * ppu + pixelWidth() / 2.f, (world.y - cam.y) * ppu + pixelHeight() / 2.f, world.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 cam = transform()->position();
    float ppu = PixelsPerUnit();
    return {(screen.x - pixelWidth() / 2.f) / ppu + cam.x, (screen.y - pixelHeight() / 2.f) / ppu + cam.y, screen.z + cam.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    return ScreenToWorldPoint({v.x * pixelWidth(), v.y * pixelHeight(), v.z});
}

Rect Camera::ViewRect() const {
    Vector3 p = transform()->position();
    float h = 2 * m_size, w = h * aspect();
    return {p.x - w / 2, p.y - h / 2, w, h};
}

void Camera::OnEnable() {
    auto& l = Cameras();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
    Render::EnsureInstalled();
}
void Camera::OnDisable() {
    auto& l = Cameras();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
Camera::~Camera() {
    DropGroundPicture(this);
    auto& l = Cameras();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// ---- the render system ------------------------------------------------------------
namespace Render {

std::vector<Renderer*> SortedRenderers() {
    struct Key {
        int layer, order;
        float z;
        long seq;
        Renderer* r;
    };
    std::vector<Key> keys;
    const auto& live = Renderers();
    keys.reserve(live.size());
    // Each key reads a renderer, its object and its transform, scattered over
    // the heap: those of the records a few ahead are asked for early, so that
    // a crowd's misses overlap instead of following one another.
    // The object is found through the renderer asked for a step before.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < live.size(); ++i) {
        if (i + 2 * kAhead < live.size())
            if (const Listed& far = live[i + 2 * kAhead]; far.renderer) __builtin_prefetch(far.renderer);
        if (i + kAhead < live.size())
            if (const Listed& ahead = live[i + kAhead]; ahead.renderer) {
                __builtin_prefetch(ahead.renderer->gameObject());
                if (ahead.transform) ahead.transform->PrefetchPose();
            }
        if (Renderer* r = live[i].renderer; r && r->isActiveAndEnabled())
            keys.push_back({r->sortingLayerValue(), r->sortingOrder(), r->transform()->position().z, r->sequence(), r});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther from the camera first
        return a.seq < b.seq;
    });
    std::vector<Renderer*> out;
    out.reserve(keys.size());
    for (auto& k : keys) out.push_back(k.r);
    return out;
}

void UpdateVisibility() {
    static std::vector<Camera*> cams;
    static std::vector<Rect> views;
    static std::vector<Renderer*> present;
    cams = Camera::allCameras();
    views.clear();
    for (auto* c : cams) views.push_back(c->ViewRect());
    auto& live = Renderers();
    if (g_visibleFlagsStale) {
        for (auto& listed : live)
            if (listed.renderer) listed.visible = listed.renderer->isVisible();
        g_visibleFlagsStale = false;
    }
    auto& counts = Transform::PoseCounts();
    auto& parentCounts = Transform::ChildPoseCounts();
    // A sprite that changed its size or pivot: every kept bound is made again.
    auto forgetIfSpritesChanged = [&counts] {
        if (Sprite::ShapeChanges() == g_spriteShapesAsOf) return;
        g_spriteShapesAsOf = Sprite::ShapeChanges();
        for (auto& c : counts) ++c;
    };
    forgetIfSpritesChanged();
    // Callbacks may enable or disable renderers: the pass goes on with the
    // list as it took it (its copy, made by the first change), skipping those
    // gone since.
    g_passRunning = true;
    g_passCopyTaken = false;
    const unsigned long listAsTaken = g_renderersChanged;
    unsigned long presentAsOf = listAsTaken;
    std::vector<Listed>* walked = &live;
    // The renderers and transforms (and their parents, read from those a
    // little later) of the changed records ahead are asked for early, while
    // the list is as taken (so all alive).
    constexpr size_t kAhead = 12;
    const size_t count = live.size();
    // A change to the sprite's own transform (or to a parent above its own),
    // or a new sprite, counts up its pose counter; one to its own parent,
    // that parent's children counter.
    auto ownStale = [&counts](const Listed& l) { return counts[l.poseWatch - 1] != l.poseSeen; };
    auto aboveStale = [&parentCounts](const Listed& l) {
        return l.parentWatch && parentCounts[l.parentWatch - 1] != l.parentSeen;
    };
    // What a plain sprite's record needs, found once per record a step ahead
    // (its counters are asked for the step before) and read again by the
    // next step and the record itself. Kept only while nothing ran that can
    // count a counter up: a callback or a sprite made again (it may take a
    // parent's counter anew), after which the records already looked at are
    // looked at again when they come.
    enum Need : uint8_t { kNothing, kOwn, kAbove };
    // A turned sprite's corners are not kept: a change above it makes them again.
    auto needOf = [&](const Listed& l) -> Need {
        return ownStale(l) ? kOwn : aboveStale(l) ? (l.turned ? kOwn : kAbove) : kNothing;
    };
    constexpr size_t kNeedRing = 4 * kAhead;
    Need needs[kNeedRing];
    size_t needsFrom = 2 * kAhead;  // the first record whose need in the ring may be used
    // One camera that sees every layer (a park's): a bound is seen where it touches its view.
    bool oneCameraAllLayers = false;
    auto lookAtCameras = [&] { oneCameraAllLayers = cams.size() == 1 && cams[0]->cullingMask() == -1; };
    lookAtCameras();
    for (size_t i = 0; i < count; ++i) {
        const bool asTaken = g_renderersChanged == listAsTaken;
        if (!asTaken && walked == &live) {
            walked = &PassCopy();
            // Its records' flags and bounds are left in the copy: the list's are read again next time.
            g_visibleFlagsStale = true;
        }
        Listed& listed = (*walked)[i];
        Renderer* r = listed.renderer;
        if (asTaken) {
            // Three steps ahead: the counters a record is checked against, then
            // what a stale one reads (its renderer and transform, or only its
            // parent), then the parent of one whose own pose changed.
            if (i + 3 * kAhead < count)
                if (const Listed& farthest = live[i + 3 * kAhead]; farthest.plainSprite) {
                    __builtin_prefetch(&counts[farthest.poseWatch - 1]);
                    if (farthest.parentWatch) __builtin_prefetch(&parentCounts[farthest.parentWatch - 1]);
                }
            if (i + 2 * kAhead < count) {
                const Listed& far = live[i + 2 * kAhead];
                Need& need = needs[(i + 2 * kAhead) % kNeedRing];
                need = kNothing;
                if (!far.renderer) {
                    // an empty record: nothing to ask for
                } else if (!far.plainSprite) {
                    // Its object is asked for the next step, through the renderer.
                    FetchWhole(far.renderer, sizeof(SpriteRenderer));
                    FetchWhole(far.transform, sizeof(Transform));
                } else if ((need = needOf(far)) == kOwn) {
                    __builtin_prefetch(static_cast<const SpriteRenderer*>(far.renderer)->VisibilityLine());
                    far.transform->PrefetchPose();
                } else if (need == kAbove) {
                    far.parent->PrefetchPose();
                }
            }
            if (i + kAhead < count) {
                const Listed& near = live[i + kAhead];
                // A guess is enough here: what it asks for early only comes sooner.
                const Need need = needs[(i + kAhead) % kNeedRing];
                if (!near.renderer) {
                    // an empty record: nothing to ask for
                } else if (!near.plainSprite || need == kOwn) {
                    if (!near.plainSprite) FetchWhole(near.renderer->gameObject(), sizeof(GameObject));
                    if (Transform* up = near.transform->parent()) {
                        if (near.plainSprite) up->PrefetchPose();
                        else FetchWhole(up, sizeof(Transform));
                    }
                } else if (near.parent && need == kAbove) {
                    // A walker's parts hang from a holder below the walker: the
                    // holder was forgotten with the walker, so the corners are
                    // taken through the walker's pose as well.
                    near.parent->PrefetchAbove();
                }
            }
        }
        if (!r) continue;  // an empty record: its renderer left the list
        if (!asTaken) {
            // Still registered? Only a callback changing the list can have made it
            // not: then the present ones are looked up (sorted, by address, no
            // renderer touched, as one may be gone).
            if (presentAsOf != g_renderersChanged) {
                present.clear();
                for (auto& l : live)
                    if (l.renderer) present.push_back(l.renderer);
                std::sort(present.begin(), present.end());
                presentAsOf = g_renderersChanged;
            }
            if (!std::binary_search(present.begin(), present.end(), r)) continue;
        }
        bool visible = false;
        if (listed.plainSprite) {
            // The kept corners taken up from the parent, whose pose (with those
            // above it) is learnt on the way, so that a later change to it counts its counter up.
            auto boundsFromParent = [&listed](float (&x)[4], float (&y)[4]) __attribute__((always_inline)) {
                if (!listed.hasCorners) {
                    if (listed.parent) (void)listed.parent->rotation();
                    listed.bounds = {};
                    return;
                }
                if (listed.parent) listed.parent->LearnWorldTransformingCorners(x, y);
                AroundCorners(x, y, listed.bounds);
            };
            float x[4], y[4];
            const Need need = asTaken && i >= needsFrom ? needs[i % kNeedRing] : needOf(listed);
            if (need == kOwn) {
                const Transform* t = listed.transform;
                listed.parent = t->parent();
                listed.hasCorners = static_cast<SpriteRenderer*>(r)->LocalCorners(x, y);
                if (listed.hasCorners) t->TransformCornersToParent(x, y);
                // Unturned, the corners taken to the parent stay two x and two y.
                listed.turned = t->localRotation() != 0;
                if (!listed.turned) listed.SetCorners(x, y);
                boundsFromParent(x, y);
                // Its own pose read once too (its parents' are known by now), so
                // that any later change to it counts its counter up.
                (void)t->rotation();
                listed.poseSeen = counts[listed.poseWatch - 1];
                listed.parentWatch = listed.parent ? listed.parent->childPoseWatch() : 0;
                listed.parentSeen = listed.parent ? parentCounts[listed.parentWatch - 1] : 0;
                needsFrom = i + 2 * kAhead + 1;
            } else if (need == kAbove) {
                listed.Corners(x, y);
                boundsFromParent(x, y);
                listed.parentSeen = parentCounts[listed.parentWatch - 1];
            }
            const Rect& b = listed.bounds;
            if (oneCameraAllLayers) {
                visible = NonEmpty(b) && Touches(b, views[0]);
            } else if (NonEmpty(b)) {
                for (size_t i = 0; i < cams.size(); ++i)
                    if (Touches(b, views[i]) && SeesLayerOf(*cams[i], r->gameObject())) { visible = true; break; }
            }
        } else if (r->isActiveAndEnabled()) {
            Rect b = r->bounds();
            if (NonEmpty(b))
                for (size_t i = 0; i < cams.size(); ++i)
                    if (Touches(b, views[i]) && SeesLayerOf(*cams[i], r->gameObject())) { visible = true; break; }
        }
        // The list's copy of the flag, unless one may have changed unseen during the pass.
        if (visible != (g_visibleFlagsStale ? r->isVisible() : listed.visible)) {
            RendererListing::ApplyVisible(r, visible);
            // A callback that added a renderer may have moved the list's records:
            // then the record is not written (the pass goes on with its copy, and
            // the flags are read again from the renderers next time).
            if (walked != &live || g_renderersChanged == listAsTaken) listed.visible = visible;
            forgetIfSpritesChanged();
            needsFrom = i + 2 * kAhead + 1;
            lookAtCameras();
        }
    }
    g_passRunning = false;
    g_passCopyTaken = false;
    PassCopy().clear();
    CloseUpEmptyRecords();
}

namespace {

void FillWithBackground(SDL_Renderer* sdl, const Camera& cam) {
    Color bg = cam.backgroundColor();
    SDL_SetRenderDrawColor(sdl, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    RenderDetail::SetFillBlend(sdl, 255);
    SDL_RenderFillRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

// Draws the camera's clear, the run of tilemaps that starts its drawing and
// the plain sprites after them that hold still from the kept picture (made
// again when they changed); `next` is where the rest of the drawing goes on. False when there is no such run or no picture
// can be made: the caller then draws everything itself.
bool DrawGroundPicture(SDL_Renderer* sdl, const Camera& cam, const std::vector<Renderer*>& sorted, const Rect& view,
                       size_t& next, std::vector<char>& baked) {
    static std::vector<TilemapRenderer*> run;
    run.clear();
    size_t i = 0;
    for (; i < sorted.size(); ++i) {
        Renderer* r = sorted[i];
        if (!cam.Sees(r->gameObject()->layer())) continue;
        Rect b = r->bounds();
        if (!NonEmpty(b) || !Touches(b, view)) continue;
        auto* tiles = dynamic_cast<TilemapRenderer*>(r);
        if (!tiles) break;
        run.push_back(tiles);
    }
    if (run.empty()) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    RenderDetail::Digest digest;
    digest.Add(cam.backgroundColor());
    digest.Add(w);
    digest.Add(h);
    for (auto* tiles : run) digest.Mix(tiles->DrawSignature(cam));
    const uint64_t groundOnly = digest.value;

    GroundPicture& pic = GroundPictures()[&cam];
    if (!pic.id) pic.id = ++g_groundPicturesEver;
    // The plain sprites drawn after the tilemaps (the park's buildings, trees
    // and signs) that are drawn as they were last frame join the picture,
    // unless one left out comes before them in the drawing order and shares
    // pixels with them (it must stay under them): a still park is one copy,
    // and what moves or changes is drawn over the picture as before.
    static std::vector<SpriteRenderer*> still;
    struct Out {
        Rect bounds;
        bool stays;  // left out the frame before too: moving onto a sprite is a brush, not leaving the picture
    };
    static std::vector<Out> leftOut;
    still.clear();
    leftOut.clear();
    pic.spritesNow.clear();
    baked.assign(sorted.size(), 0);
    ++pic.frame;
    // Past this many left out for a change of their own, nothing more joins
    // the picture (a crowd in view): the sprites after them are only noted as
    // drawn, so that a crowd that comes to rest (under a guide, a popup) joins
    // the picture as soon as it has held still, not this many a frame with
    // every frame between drawn directly. Those left out only for lying over
    // one left out are not counted: a still balloon brushed by a swaying one
    // would move the point where the count runs out with every brush, and
    // take every sprite between the two points in and out of the picture
    // with it. They are bounded apart, at four times as many (a crowd resting
    // under a guide reaches that: past it, nothing more joins either).
    constexpr size_t kMostLeftOut = 64, kMostTurnedAway = 4 * kMostLeftOut;
    size_t changedOut = 0;
    const uint64_t lastFrame = pic.frame - 1;
    // A pixel of margin: the edges round to whole pixels.
    const float margin = cam.PixelsPerUnit() > 0 ? 1.f / cam.PixelsPerUnit() : 0.f;
    // As in the drawing order's pass, asked for early: three steps ahead the
    // renderer, two its object, one its transform (each read from the one
    // asked for the step before).
    constexpr size_t kAhead = 6;
    for (size_t at = i; at < sorted.size(); ++at) {
        if (at + 3 * kAhead < sorted.size()) __builtin_prefetch(sorted[at + 3 * kAhead]);
        if (at + 2 * kAhead < sorted.size()) __builtin_prefetch(sorted[at + 2 * kAhead]->gameObject());
        if (at + kAhead < sorted.size())
            if (const Transform* t = sorted[at + kAhead]->transform()) t->PrefetchPose();
        Renderer* r = sorted[at];
        if (!cam.Sees(r->gameObject()->layer())) continue;
        Rect b = r->bounds();
        if (!NonEmpty(b) || !Touches(b, view)) continue;
        if (changedOut >= kMostLeftOut || leftOut.size() >= kMostLeftOut + kMostTurnedAway) {
            if (typeid(*r) == typeid(SpriteRenderer)) {
                auto* sprite = static_cast<const SpriteRenderer*>(r);
                pic.spritesNow.push_back({sprite, sprite->DrawSignature(cam)});
            }
            continue;
        }
        b = {b.x - margin, b.y - margin, b.width + 2 * margin, b.height + 2 * margin};
        if (typeid(*r) != typeid(SpriteRenderer)) {
            ++changedOut;
            leftOut.push_back({b, true});
            continue;
        }
        auto* sprite = static_cast<const SpriteRenderer*>(r);
        const uint64_t signature = sprite->DrawSignature(cam);
        pic.spritesNow.push_back({sprite, signature});
        GroundPicture::Now& now = pic.spritesNow.back();
        const GroundPicture::Seen* was = pic.Find(sprite);
        const bool stays = was && was->leftOutAt == lastFrame;
        if (!(was && was->signature == signature && pic.frame - was->changedAt > was->hold)) {
            ++changedOut;
            now.leftOut = true;
            leftOut.push_back({b, stays});
            continue;
        }
        // Turned away the frame before too, it is not brushed anew: the first
        // one under it settles that. Else one under it that stays out does.
        const bool anew = was->turnedAwayAt != lastFrame;
        for (size_t k = 0; k < leftOut.size(); ++k)
            if (Touches(b, leftOut[k].bounds)) {
                now.turnedAway = true;
                now.brushed = anew && leftOut[k].stays;
                if (!anew || now.brushed) break;
            }
        if (now.turnedAway || (was->brushedAt && pic.frame - was->brushedAt <= was->brushHold)) {
            now.leftOut = true;
            leftOut.push_back({b, stays});
            continue;
        }
        still.push_back(static_cast<SpriteRenderer*>(r));
        baked[at] = 1;
        digest.Mix(signature);
    }
    // Brought up to date in place (no allocation for a renderer seen before);
    // made again only once those gone since outnumber the ones drawn.
    if (pic.sprites.size() > 2 * pic.spritesNow.size() + 64) pic.sprites.clear();
    // A sprite that changes again within a few frames of its last change (a
    // visitor's steps, an animation) would join the picture in each pause and
    // leave it at the next step, each time a frame drawn directly and a
    // picture made again: it stays out until it holds still longer than the
    // longest such pause.
    // So does a still sprite that something left out moves onto every few
    // frames (a swaying balloon brushing a still one): joined between the
    // brushes, it would change the picture with each. One turned away because
    // what lies under it left the picture is no more restless than that, and
    // joins with it.
    constexpr uint64_t kRestless = 16;
    auto restless = [](uint64_t& hold, uint64_t& at, uint64_t frame) {
        const uint64_t gap = at ? frame - at : kRestless + 1;
        hold = gap <= kRestless ? std::max(hold, gap) : 0;
        at = frame;
    };
    for (const GroundPicture::Now& now : pic.spritesNow) {
        auto [note, fresh] = pic.Note(now.sprite);
        GroundPicture::Seen& seen = *note;
        if (fresh) {
            seen.signature = now.signature;
            seen.changedAt = pic.frame;
            seen.hold = seen.leftOutAt = seen.turnedAwayAt = seen.brushedAt = seen.brushHold = 0;
        } else if (seen.signature != now.signature) {
            restless(seen.hold, seen.changedAt, pic.frame);
            seen.signature = now.signature;
        }
        if (now.leftOut) seen.leftOutAt = pic.frame;
        if (now.turnedAway) seen.turnedAwayAt = pic.frame;
        if (now.brushed) restless(seen.brushHold, seen.brushedAt, pic.frame);
    }
    if (!(pic.drawn && pic.signature == digest.value) && pic.lastSeen != digest.value) {
        // Changed since the last frame (a camera panning, tiles being painted):
        // drawn directly until it holds still for a frame, so a moving ground
        // never pays for a picture it would throw away.
        pic.lastSeen = digest.value;
        ++g_groundDrawnDirectly;
        // Over a ground drawn before, everything after it is drawn directly
        // onto its pixels: the same frame, without the tiles.
        const auto now = RenderDetail::CurrentToken().lock();
        const bool sameGround = pic.groundSignature == groundOnly && !pic.groundPixels.empty() && pic.renderer == sdl &&
                                !pic.token.expired() && pic.token.lock() == now && pic.w == w && pic.h == h;
        if (sameGround) {
            if (SDL_Surface* frame = RenderDetail::HeadlessFrame(sdl)) {
                RenderDetail::DeferGround(frame, pic.groundPixels.data(), w, h,
                                          groundOnly ^ reinterpret_cast<uintptr_t>(pic.groundPixels.data()));
                if (RenderDetail::GroundDeferred()) {
                    baked.assign(sorted.size(), 0);
                    next = i;
                    return true;
                }
            }
        }
        return false;
    }
    pic.lastSeen = digest.value;
    auto token = RenderDetail::CurrentToken().lock();
    const bool usable = pic.texture && pic.renderer == sdl && !pic.token.expired() && pic.token.lock() == token &&
                        pic.w == w && pic.h == h;
    if (!usable) {
        if (pic.texture && !pic.token.expired()) SDL_DestroyTexture(pic.texture);
        auto sprites = std::move(pic.sprites);  // what was drawn still holds
        const uint64_t frame = pic.frame, id = pic.id;
        pic = {};
        pic.sprites = std::move(sprites);
        pic.frame = frame;
        pic.id = id;
        pic.lastSeen = digest.value;
        pic.texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!pic.texture) return false;
        pic.renderer = sdl;
        pic.token = token;
        pic.w = w;
        pic.h = h;
    }
    if (!pic.drawn || pic.signature != digest.value) {
        SDL_Texture* target = SDL_GetRenderTarget(sdl);
        if (SDL_SetRenderTarget(sdl, pic.texture) != 0) {
            DropGroundPicture(&cam);
            return false;
        }
        ++g_groundPicturesMade;
        const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
        if (pic.groundSignature == groundOnly && pic.groundPixels.size() == count &&
            SDL_UpdateTexture(pic.texture, nullptr, pic.groundPixels.data(), w * 4) == 0) {
            // The same ground as last made: its pixels, not its tiles drawn again.
        } else {
            FillWithBackground(sdl, cam);
            for (auto* tiles : run) tiles->Draw(sdl, cam);
            pic.groundPixels.resize(count);
            if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pic.groundPixels.data(), w * 4) == 0) {
                pic.groundSignature = groundOnly;
            } else {
                pic.groundPixels.clear();
                pic.groundSignature = 0;
            }
        }
        for (auto* sprite : still) sprite->Draw(sdl, cam);
        pic.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pic.pixels.data(), w * 4) != 0) pic.pixels.clear();
        SDL_SetRenderTarget(sdl, target);
        pic.signature = digest.value;
        pic.drawn = true;
    }
    // Every pixel of the picture is opaque (it starts as the camera's fill):
    // a plain copy, into the headless frame as it is drawn over.
    if (!pic.pixels.empty()) {
        if (SDL_Surface* frame = RenderDetail::HeadlessFrame(sdl)) {
            RenderDetail::DeferGround(frame, pic.pixels.data(), w, h, pic.signature ^ reinterpret_cast<uintptr_t>(pic.pixels.data()));
            if (RenderDetail::GroundDeferred()) {
                next = i;
                return true;
            }
        }
    }
    SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(pic.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(pic.texture, 255);
    SDL_RenderCopy(sdl, pic.texture, nullptr, nullptr);
    next = i;
    return true;
}

}  // namespace

namespace {
long g_spritesFromKeptGround = 0;
}  // namespace

void DrawAll(SDL_Renderer* sdl) {
    if (!sdl) return;
    g_spritesFromKeptGround = 0;
    auto sorted = SortedRenderers();
    const bool software = RenderDetail::IsSoftware(sdl);
    for (auto* cam : Camera::allCameras()) {
        Rect view = cam->ViewRect();
        size_t next = 0;
        // The sprites drawn in the kept picture, by their place in the order.
        static std::vector<char> baked;
        baked.clear();
        if (cam->clearFlags() == CameraClearFlags::SolidColor) {
            if (!software || !DrawGroundPicture(sdl, *cam, sorted, view, next, baked)) {
                baked.clear();
                next = 0;
                RenderDetail::TouchAll();  // a camera before it may have left its ground waiting
                FillWithBackground(sdl, *cam);
            }
        }
        for (char b : baked) g_spritesFromKeptGround += b;
        for (size_t i = next; i < sorted.size(); ++i) {
            Renderer* r = sorted[i];
            if (i < baked.size() && baked[i]) continue;
            if (!cam->Sees(r->gameObject()->layer())) continue;
            Rect b = r->bounds();
            if (!NonEmpty(b) || !Touches(b, view)) continue;
            // Only a plain sprite says which pixels it draws on.
            if (RenderDetail::GroundDeferred() && typeid(*r) != typeid(SpriteRenderer)) RenderDetail::TouchAll();
            r->Draw(sdl, *cam);
        }
    }
}

long SpritesFromKeptGround() { return g_spritesFromKeptGround; }
long GroundPicturesMade() { return g_groundPicturesMade; }
long GroundsDrawnDirectly() { return g_groundDrawnDirectly; }

void LookAll() {
    // What a drawn frame works out before its pixels: the drawing order and
    // what each camera would draw. Nothing of it is kept, so a frame looked
    // at and a frame drawn leave the game in the same state.
    auto sorted = SortedRenderers();
    long shown = 0;
    for (auto* cam : Camera::allCameras()) {
        Rect view = cam->ViewRect();
        for (Renderer* r : sorted)
            if (cam->Sees(r->gameObject()->layer()))
                if (Rect b = r->bounds(); NonEmpty(b) && Touches(b, view)) ++shown;
    }
    g_lastLookShown = shown;
}

long LastLookShown() { return g_lastLookShown; }

bool CoversFrame() {
    // The first camera's clear fills the whole frame with an opaque colour.
    auto cams = Camera::allCameras();
    return !cams.empty() && cams.front()->clearFlags() == CameraClearFlags::SolidColor;
}

void EnsureInstalled() {
    if (g_hookToken.expired()) {
        auto token = std::make_shared<int>(0);
        g_hookToken = token;
        World::Instance().AddHook("lateUpdate", [token] {
            EnsureInstalled();  // picks up a window opened since
            UpdateVisibility();
        });
    }
    Window* w = Window::Main();
    if (w && RenderDetail::CurrentToken().expired()) {
        auto token = std::make_shared<int>(0);
        RenderDetail::CurrentToken() = token;
        w->AddDrawer(0, [token](SDL_Renderer* r) { DrawAll(r); }, [] { return CoversFrame(); }, [] { LookAll(); });
        // Last of all: what of the kept ground nothing drew over lands.
        w->AddDrawer(std::numeric_limits<int>::max(), [token](SDL_Renderer*) { RenderDetail::LandRest(); });
    }
}

}  // namespace Render

}  // namespace Engine
