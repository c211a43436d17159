#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "Engine/Core/KindCast.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Structure.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/PictureBlend.h"
#include "Engine/UI/RecentPress.h"
#include "Engine/Window/Window.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/GlyphSprites.h"
#include "Engine/Render/InlineSprites.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/PictureCatalogue.h"
#include "Engine/Render/VectorPictures.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Text/Fonts.h"
#include "Engine/Text/TextLayout.h"

namespace Engine::UI {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
Vector2 g_screenOverride{0, 0};
Rect g_safeArea{0, 0, 0, 0};

// round(clamp(v, 0, 1) * 255), halves away from zero, as lround gives it: in
// double the half is added exactly to any float up to 255 (every vertex's
// four channels each frame ask it, and lround is a library call).
Uint8 ToByte(float v) {
    const float x = Mathf::Clamp01(v) * 255.f;
    if (!(x >= 0.f)) return 0;  // NaN, as lround's answer cast to a byte
    return static_cast<Uint8>(static_cast<int>(static_cast<double>(x) + 0.5));
}

SDL_Rect ToSdl(const Rect& r) {
    return SDL_Rect{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                    static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
}

template <class I>
std::pair<GameObject*, I*> FindHandler(GameObject* from) {
    for (GameObject* go = from; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
        for (auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || !b->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<I*>(c.get())) return {go, h};
        }
    }
    return {nullptr, nullptr};
}

// Whether `ancestor` is `go` or one of its parents.
bool IsAncestor(const GameObject* ancestor, const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// Canvas groups above an object, nearest first, up to one that ignores its parents.
template <class F>
void ForGroups(const GameObject* from, F f) {
    for (const GameObject* go = from; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
        for (auto& c : go->components()) {
            if (c->IsDestroyed()) continue;
            auto* g = KindCast<CanvasGroup>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (!f(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}

bool BlocksRaycasts(const GameObject* go) {
    bool blocks = true;
    ForGroups(go, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts) blocks = false;
        return blocks;
    });
    return blocks;
}

// No mask: a rectangle larger than any screen.
constexpr Rect kUnclipped{-1e9f, -1e9f, 2e9f, 2e9f};

Rect Clip(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

// What an object holds that the interface's passes look for: its first canvas,
// its rect transform, its masks and its graphics in their order (destroyed ones
// left out), kept while the scene's shape stays (see the kept lookups below).
struct ObjectLookups {
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    size_t masksFirst = 0, masksCount = 0, graphicsFirst = 0, graphicsCount = 0;  // in ObjectParts()
};
const ObjectLookups& LookupsOf(const GameObject& go);
const std::vector<Component*>& ObjectParts();

// The rectangle an object's enabled mask clips to, intersected with `clip`; `clip` itself when it has none.
Rect MaskedBy(const GameObject* go, const Rect& clip) {
    const ObjectLookups& found = LookupsOf(*go);
    if (!found.rect) return clip;
    const std::vector<Component*>& parts = ObjectParts();
    for (size_t i = found.masksFirst; i < found.masksFirst + found.masksCount; ++i)
        if (static_cast<const RectMask2D*>(parts[i])->enabled()) return Clip(clip, found.rect->ScreenRect());
    return clip;
}

// What the masks above a canvas's root leave of the screen (a canvas nested in a scroll view).
Rect ClipAbove(const GameObject* root) {
    Rect clip = kUnclipped;
    for (const Transform* t = root->transform()->parent(); t; t = t->parent()) clip = MaskedBy(t->gameObject(), clip);
    return clip;
}

// The graphics of a canvas in draw order (parents before children), each with the rectangle its
// masks leave it; a graphic its masks hide entirely is left out.
void CollectGraphics(GameObject* go, std::vector<Graphic*>& out, std::vector<Rect>& clips, bool root, Rect clip) {
    // An object destroyed this frame goes at the frame's end: it is neither drawn nor tapped any more,
    // so what is built in its place this frame is not covered by it.
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    const ObjectLookups found = LookupsOf(*go);
    if (!root && found.canvas) return;  // a nested canvas draws on its own
    clip = MaskedBy(go, clip);
    if (clip.width <= 0 || clip.height <= 0) return;
    const std::vector<Component*>& parts = ObjectParts();
    for (size_t i = found.graphicsFirst; i < found.graphicsFirst + found.graphicsCount; ++i)
        if (auto* g = static_cast<Graphic*>(parts[i]); g->enabled()) {
            out.push_back(g);
            clips.push_back(clip);
        }
    for (auto* child : go->transform()->children()) CollectGraphics(child->gameObject(), out, clips, false, clip);
}
void CollectGraphics(GameObject* go, std::vector<Graphic*>& out, std::vector<Rect>& clips) {
    CollectGraphics(go, out, clips, true, ClipAbove(go));
}

// The interface's sprite textures of the current window. A window that
// closed took its renderer's textures with it, and the next window's renderer
// may sit at the same address: the textures are kept per window (its serial),
// never looked up by the renderer's address alone.
std::map<std::string, SDL_Texture*>& SpriteCache(SDL_Renderer* r) {
    struct Textures {
        SDL_Renderer* renderer = nullptr;
        int window = 0;
        std::map<std::string, SDL_Texture*> byName;
    };
    static auto* cache = new Textures();  // never destroyed: graphics may draw during static destruction
    const int window = Window::Main() ? Window::Main()->serial() : 0;
    if (cache->renderer != r || cache->window != window) {
        // Forgotten, not destroyed: a renderer frees its own textures when it goes.
        cache->byName.clear();
        cache->renderer = r;
        cache->window = window;
    }
    return cache->byName;
}

// The sprite's image under Data/Sprites when there is one; otherwise nothing,
// and the caller draws the sprite procedurally from its name.
SDL_Texture* LoadSprite(SDL_Renderer* r, const std::string& name) {
    auto& cache = SpriteCache(r);
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    SDL_Texture* tex = nullptr;
    std::string path = Paths::Data("Sprites/" + name + ".png");
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
        tex = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
    }
    cache[name] = tex;
    return tex;
}

// A sprite name that a vector picture or the glyph table names (an icon, a
// portrait, a reward's key art) draws that picture; nothing when neither names
// it, or it cannot be drawn (a broken file, a glyph the font lacks), and the
// image is then the plain shape of the name.
std::shared_ptr<Sprite> PictureSprite(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Sprite>> pictures;
    auto it = pictures.find(name);
    if (it == pictures.end()) {
        std::shared_ptr<Sprite> s;
        if (VectorPictures::Resolve(name) || GlyphSprites::Resolve(name)) s = Sprite::Load(name);
        if (s && s->procedural()) s.reset();
        if (!s) PictureCatalogue::NotePlainShape(name);
        it = pictures.emplace(name, std::move(s)).first;
    }
    return it->second;
}

Color NameColor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return {0.35f + ((h >> 0) & 0xFF) / 400.f, 0.35f + ((h >> 8) & 0xFF) / 400.f, 0.35f + ((h >> 16) & 0xFF) / 400.f, 1};
}
}  // namespace

// ---- kept lookups --------------------------------------------------------------
namespace {
// What the lookups up the hierarchy found for a rect transform (its parent's
// rect transform, a canvas on its own object, the nearest canvas up) and for a
// graphic (its rect transform, the canvas groups on its object and above,
// nearest first, destroyed ones left out). Every graphic asks them several
// times a frame; they are kept while the scene's shape stays
// (Engine/Core/Structure.h) and forgotten all at once when it changes, so
// nothing kept outlives what it names.
struct RectLookups {
    RectTransform* parent = nullptr;
    Canvas* own = nullptr;
    Canvas* canvas = nullptr;
};
struct GraphicLookups {
    RectTransform* rect = nullptr;
    size_t first = 0, count = 0;  // its groups in Kept::groups
};
struct Kept {
    unsigned long at = ~0ul;
    std::unordered_map<const RectTransform*, RectLookups> rects;
    std::unordered_map<const Graphic*, GraphicLookups> graphics;
    std::vector<CanvasGroup*> groups;
    std::unordered_map<const GameObject*, ObjectLookups> objects;
    std::vector<Component*> parts;  // the objects' masks and graphics
};
Kept& KeptNow() {
    static auto* kept = new Kept();  // never destroyed: graphics may draw during static destruction
    const unsigned long now = StructureChanges();
    if (kept->at != now) {
        kept->rects.clear();
        kept->graphics.clear();
        kept->groups.clear();
        kept->objects.clear();
        kept->parts.clear();
        kept->at = now;
    }
    return *kept;
}

const RectLookups& LookupsOf(const RectTransform& rt) {
    Kept& kept = KeptNow();
    auto [it, made] = kept.rects.try_emplace(&rt);
    if (!made) return it->second;
    RectLookups& found = it->second;
    Transform* p = rt.transform()->parent();
    found.parent = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    found.own = FirstComponentOf<Canvas>(rt.gameObject());
    // GetComponentInParent through the kept casts.
    for (const GameObject* g = rt.gameObject(); g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (Canvas* c = FirstComponentOf<Canvas>(g)) {
            found.canvas = c;
            break;
        }
    return found;
}

const GraphicLookups& LookupsOf(const Graphic& graphic) {
    Kept& kept = KeptNow();
    auto [it, made] = kept.graphics.try_emplace(&graphic);
    if (!made) return it->second;
    GraphicLookups& found = it->second;
    found.rect = graphic.GetComponent<RectTransform>();
    found.first = kept.groups.size();
    for (const GameObject* go = graphic.gameObject(); go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
        for (auto& c : go->components())
            if (!c->IsDestroyed())
                if (auto* g = KindCast<CanvasGroup>(c.get())) kept.groups.push_back(g);
    found.count = kept.groups.size() - found.first;
    return found;
}

const ObjectLookups& LookupsOf(const GameObject& go) {
    Kept& kept = KeptNow();
    auto [it, made] = kept.objects.try_emplace(&go);
    if (!made) return it->second;
    ObjectLookups& found = it->second;
    found.canvas = FirstComponentOf<Canvas>(&go);
    found.rect = go.GetComponent<RectTransform>();
    found.masksFirst = kept.parts.size();
    for (auto& c : go.components())
        if (!c->IsDestroyed())
            if (auto* mask = KindCast<RectMask2D>(c.get())) kept.parts.push_back(mask);
    found.masksCount = kept.parts.size() - found.masksFirst;
    found.graphicsFirst = kept.parts.size();
    for (auto& c : go.components())
        if (!c->IsDestroyed())
            if (auto* g = KindCast<Graphic>(c.get())) kept.parts.push_back(g);
    found.graphicsCount = kept.parts.size() - found.graphicsFirst;
    return found;
}

const std::vector<Component*>& ObjectParts() { return KeptNow().parts; }

// The graphic's rect transform, through the kept lookups.
RectTransform* RectOf(const Graphic& graphic) { return LookupsOf(graphic).rect; }
}  // namespace

// ---- RectTransform ---------------------------------------------------------
RectTransform* RectTransform::parentRect() const { return LookupsOf(*this).parent; }

Canvas* RectTransform::canvas() const { return LookupsOf(*this).canvas; }

Rect RectTransform::CanvasRect() const {
    const RectLookups found = LookupsOf(*this);
    Canvas* own = found.own;
    RectTransform* parent = found.parent;
    if (own && (!parent || !own->transform()->parent())) {
        Vector2 s = own->size();
        return {0, 0, s.x, s.y};
    }
    Rect p;
    if (parent) {
        p = parent->CanvasRect();
    } else if (Canvas* c = found.canvas) {
        Vector2 s = c->size();
        p = {0, 0, s.x, s.y};
    } else {
        Vector2 s = ScreenSize();
        p = {0, 0, s.x, s.y};
    }
    Vector2 amin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vector2 amax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    Vector3 scale = transform()->localScale();
    float w = (amax.x - amin.x + sizeDelta.x);
    float h = (amax.y - amin.y + sizeDelta.y);
    Vector2 at{amin.x + (amax.x - amin.x) * pivot.x + anchoredPosition.x, amin.y + (amax.y - amin.y) * pivot.y + anchoredPosition.y};
    w *= scale.x;
    h *= scale.y;
    return {at.x - pivot.x * w, at.y - pivot.y * h, w, h};
}

Rect RectTransform::rect() const {
    Rect r = CanvasRect();
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::ScreenRect() const {
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.f;
    Rect r = CanvasRect();
    float screenH = ScreenSize().y;
    return {r.x * s, screenH - (r.y + r.height) * s, r.width * s, r.height * s};
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}
Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 max = offsetMax();
    sizeDelta = {max.x - v.x, max.y - v.y};
    anchoredPosition = {v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y};
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    sizeDelta = {v.x - min.x, v.y - min.y};
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}
void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

// ---- Graphics ----------------------------------------------------------------
float Graphic::EffectiveAlpha() const {
    // As ForGroups visits them: an enabled group's alpha, nearest first, up to one that ignores its parents.
    const GraphicLookups found = LookupsOf(*this);
    const Kept& kept = KeptNow();
    float a = color.a * tint.a;
    for (size_t i = found.first; i < found.first + found.count; ++i) {
        const CanvasGroup* g = kept.groups[i];
        if (!g->isActiveAndEnabled()) continue;
        a *= g->alpha;
        if (g->ignoreParentGroups) break;
    }
    return a;
}

// ---- meshes ------------------------------------------------------------------
Color32 Color32::From(const Color& c) {
    auto ch = [](float v) { return static_cast<uint8_t>(std::nearbyint(Mathf::Clamp01(v) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(m_indices.size());
    for (int i : m_indices) stream.push_back(m_vertices.at(static_cast<size_t>(i)));
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    Clear();
    m_vertices = stream;
    for (int i = 0; i < static_cast<int>(stream.size()); ++i) m_indices.push_back(i);
}

void VertexHelper::Fill(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    m_vertices = vertices;
    m_indices = indices;
}

void MaskableGraphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    RectTransform* rt = RectOf(*this);
    Rect r = rt ? rt->rect() : Rect{};
    Color32 c = Color32::From(color);
    vh.AddVert({r.x, r.y, 0}, c, {0, 0});
    vh.AddVert({r.x, r.y + r.height, 0}, c, {0, 1});
    vh.AddVert({r.x + r.width, r.y + r.height, 0}, c, {1, 1});
    vh.AddVert({r.x + r.width, r.y, 0}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

const VertexHelper& MaskableGraphic::UpdateGeometry() {
    RectTransform* rt = RectOf(*this);
    Rect r = rt ? rt->rect() : Rect{};
    Vector2 size{r.width, r.height};
    if (!m_verticesDirty && size == m_builtSize) return m_mesh;
    m_verticesDirty = false;
    m_builtSize = size;
    OnPopulateMesh(m_mesh);
    for (auto& c : gameObject()->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || !b->isActiveAndEnabled()) continue;
        if (auto* m = dynamic_cast<IMeshModifier*>(c.get())) m->ModifyMesh(m_mesh);
    }
    return m_mesh;
}

namespace {
// Blends one colour over rectangles of the headless frame in place, with the
// arithmetic of SDL's own blended fill (every channel c·(255−a)/255 plus the
// colour premultiplied, rounded down), four pixels at a time in 16-bit lanes
// (each product fits: 255·255 + its rounding < 65536): a screen-wide dim
// costs a fraction of SDL's pixel-by-pixel loop. False (nothing drawn) where
// the frame is not a plain headless surface drawn one to one: the caller
// fills through SDL.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Lanes16 = uint16_t __attribute__((vector_size(32)));

// The headless frame's pixels when `r` draws onto them one to one (no target,
// clip, scale or offset), with what SDL has queued landed first; else null.
SDL_Surface* HeadlessFrameOneToOne(SDL_Renderer* r) {
    Window* window = Window::Main();
    SDL_Surface* s = window ? window->headlessSurface() : nullptr;
    if (!s || window->Renderer() != r || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return nullptr;
    if (SDL_GetRenderTarget(r) || SDL_RenderIsClipEnabled(r)) return nullptr;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(r, &view);
    if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != s->w || view.h != s->h) return nullptr;
    SDL_RenderFlush(r);
    return s;
}

bool BlendIntoHeadlessFrame(SDL_Renderer* r, const SDL_Rect* rects, int count, SDL_Color c) {
    SDL_Surface* s = HeadlessFrameOneToOne(r);
    if (!s) return false;
    // Where the kept ground has not landed yet, it comes in blended.
    RenderDetail::BlendColourOverFrame(s, rects, count, c);
    return true;
}

// A blended fill of rectangles in one colour: in place on the headless frame when it can be, else through SDL.
void FillRectsBlended(SDL_Renderer* r, const SDL_Rect* rects, int count, SDL_Color c) {
    if (c.a != 255 && BlendIntoHeadlessFrame(r, rects, count, c)) return;
    for (int i = 0; i < count; ++i) RenderDetail::Touch(rects[i]);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRects(r, rects, count);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// The pixel column or row a rectangle's edge at screen coordinate v starts:
// neighbouring quads share an edge value and so meet without a gap or overlap.
int EdgePixel(float v) { return static_cast<int>(std::lround(v)); }

// When every pair of triangles of the mesh is one axis-aligned rectangle (the
// two halves of it, split along a diagonal) and every vertex has one colour,
// the rectangles in screen pixels (empty ones left out); false otherwise.
bool AsRectangles(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices, std::vector<SDL_Rect>& rects) {
    rects.clear();
    if (v.empty() || indices.size() % 6 != 0) return false;
    const SDL_Color c = v.front().color;
    for (const SDL_Vertex& x : v)
        if (x.color.r != c.r || x.color.g != c.g || x.color.b != c.b || x.color.a != c.a) return false;
    for (size_t at = 0; at < indices.size(); at += 6) {
        SDL_FPoint p[6];
        for (int k = 0; k < 6; ++k) {
            const int i = indices[at + static_cast<size_t>(k)];
            if (i < 0 || static_cast<size_t>(i) >= v.size()) return false;
            p[k] = v[static_cast<size_t>(i)].position;
        }
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const SDL_FPoint& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        // Each corner of the pair is a corner of its bounding box...
        auto corner = [&](const SDL_FPoint& q) { return (q.x == x0 || q.x == x1) && (q.y == y0 || q.y == y1); };
        for (const SDL_FPoint& q : p)
            if (!corner(q)) return false;
        // ...each triangle has three different corners, and the two triangles
        // share exactly the two ends of a diagonal: together they cover the box.
        auto same = [](const SDL_FPoint& a, const SDL_FPoint& b) { return a.x == b.x && a.y == b.y; };
        auto distinct = [&](int a) { return !same(p[a], p[a + 1]) && !same(p[a + 1], p[a + 2]) && !same(p[a], p[a + 2]); };
        if (!distinct(0) || !distinct(3)) return false;
        SDL_FPoint shared[3];
        int count = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 3; j < 6; ++j)
                if (same(p[i], p[j]) && count < 3) shared[count++] = p[i];
        if (count != 2 || shared[0].x == shared[1].x || shared[0].y == shared[1].y) return false;
        const int left = EdgePixel(x0), right = EdgePixel(x1), top = EdgePixel(y0), bottom = EdgePixel(y1);
        if (right > left && bottom > top) rects.push_back({left, top, right - left, bottom - top});
    }
    return true;
}
}  // namespace

namespace {
// The pixels a mesh can draw on, a pixel more on each side, landed first.
void TouchMesh(const std::vector<SDL_Vertex>& v) {
    if (v.empty()) return;
    float x0 = v.front().position.x, x1 = x0, y0 = v.front().position.y, y1 = y0;
    for (const SDL_Vertex& p : v) {
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1) || x1 - x0 > 1e5f || y1 - y0 > 1e5f) {
        RenderDetail::TouchAll();
        return;
    }
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    RenderDetail::Touch(left, top, static_cast<int>(std::ceil(x1)) - left + 2, static_cast<int>(std::ceil(y1)) - top + 2);
}
}  // namespace

void MaskableGraphic::Draw(SDL_Renderer* r, const Rect& screen, float alpha) {
    const VertexHelper& vh = UpdateGeometry();
    if (vh.currentIndexCount() == 0) return;
    auto* rt = RectOf(*this);
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    float s = canvas ? canvas->scaleFactor() : 1.f;
    Vector2 pv = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    float px = screen.x + pv.x * screen.width, py = screen.y + (1 - pv.y) * screen.height;
    // Tint and the groups' alpha scale every vertex; alpha is already the effective one.
    float fade = color.a * tint.a > 0 ? alpha / (color.a * tint.a) : 0;
    static std::vector<SDL_Vertex> out;  // kept: no allocation per frame
    out.clear();
    out.reserve(vh.vertices().size());
    for (const UIVertex& v : vh.vertices()) {
        SDL_Vertex o;
        o.position = {px + v.position.x * s, py - v.position.y * s};
        o.color = {ToByte(v.color.r / 255.f * tint.r), ToByte(v.color.g / 255.f * tint.g),
                   ToByte(v.color.b / 255.f * tint.b), ToByte(v.color.a / 255.f * tint.a * fade)};
        o.tex_coord = {v.uv0.x, 1 - v.uv0.y};
        out.push_back(o);
    }
    SDL_Texture* tex = MainTexture(r);
    if (!tex) {
        static std::vector<SDL_Rect> rects;
        if (AsRectangles(out, vh.indices(), rects)) {
            if (!rects.empty()) FillRectsBlended(r, rects.data(), static_cast<int>(rects.size()), out.front().color);
            return;
        }
    }
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (RenderDetail::GroundDeferred()) TouchMesh(out);
    if (DrawKeptPicture(r, out, vh.indices(), tex)) return;
    SDL_RenderGeometry(r, tex, out.data(), static_cast<int>(out.size()), vh.indices().data(), vh.currentIndexCount());
}

// The pixels of a mesh drawn alone, premultiplied (each channel already
// scaled by its alpha), at a whole-pixel place of the frame.
struct MaskableGraphic::KeptPicture {
    uint64_t seen = 0;    // the mesh drawn directly last frame
    uint64_t digest = 0;  // the mesh the pixels are of
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
};

MaskableGraphic::MaskableGraphic() = default;
MaskableGraphic::~MaskableGraphic() = default;

namespace {
// Bigger meshes (a screen-wide overlay) are drawn directly: the picture would
// cost as much to blend as the mesh to fill.
constexpr int kMaxKeptPixels = 256 * 256;

uint64_t MeshDigest(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices, SDL_Texture* tex, float dx, float dy) {
    // Asked of every kept mesh each frame: eight bytes a step (each step a
    // bijection of the state, so a changed word always changes it), not one.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t word) {
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    for (const SDL_Vertex& x : v) {
        const float at[4] = {x.position.x - dx, x.position.y - dy, x.tex_coord.x, x.tex_coord.y};
        uint64_t words[2];
        std::memcpy(words, at, sizeof words);
        uint32_t colour;
        std::memcpy(&colour, &x.color, sizeof colour);
        mix(words[0]);
        mix(words[1]);
        mix(colour);
    }
    size_t i = 0;
    for (; i + 2 <= indices.size(); i += 2) {
        uint64_t pair;
        std::memcpy(&pair, indices.data() + i, sizeof pair);
        mix(pair);
    }
    if (i < indices.size()) mix(static_cast<uint32_t>(indices[i]));
    mix(v.size());
    mix(indices.size());
    mix(reinterpret_cast<uintptr_t>(tex));
    return h;
}

// The mesh drawn over opaque black and over opaque white: black gives each
// channel premultiplied, the difference what shows through (255 − alpha).
bool ComposePicture(SDL_Renderer* r, SDL_Texture* tex, std::vector<SDL_Vertex> moved, const std::vector<int>& indices,
                    int w, int h, std::vector<uint32_t>& pixels) {
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return false;
    std::vector<uint32_t> over[2];
    bool ok = SDL_SetRenderTarget(r, target) == 0;
    for (int pass = 0; ok && pass < 2; ++pass) {
        const Uint8 ground = pass == 0 ? 0 : 255;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, ground, ground, ground, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        ok = SDL_RenderGeometry(r, tex, moved.data(), static_cast<int>(moved.size()), indices.data(),
                                static_cast<int>(indices.size())) == 0;
        over[pass].resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        ok = ok && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, over[pass].data(), w * 4) == 0;
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (!ok) return false;
    pixels.resize(over[0].size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t b = over[0][i], wh = over[1][i];
        int through = 0;
        for (int shift = 0; shift < 24; shift += 8)
            through += std::max(0, static_cast<int>((wh >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        const uint32_t a = static_cast<uint32_t>(255 - std::min(255, (through + 1) / 3));
        uint32_t p = a << 24;
        for (int shift = 0; shift < 24; shift += 8) p |= std::min(a, (b >> shift) & 0xFF) << shift;
        pixels[i] = p;
    }
    return true;
}

// One premultiplied pixel over another: each channel d * (255 - a) / 255,
// rounded as below, plus the picture's own (a transparent pixel leaves the
// frame's, an opaque one replaces it).
inline uint32_t OverPixel(uint32_t p, uint32_t d) {
    const uint32_t a = p >> 24;
    if (a == 0) return d;
    if (a == 255) return p;
    const uint32_t inva = 255 - a;
    uint32_t rb = (d & 0x00FF00FFu) * inva, ag = ((d >> 8) & 0x00FF00FFu) * inva;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu;
    return ((rb + (p & 0x00FF00FFu)) & 0x00FF00FFu) | (((ag + ((p >> 8) & 0x00FF00FFu)) & 0x00FF00FFu) << 8);
}

#if defined(__SSE2__)
// Four pixels of OverPixel at once, in 16-bit lanes: the same sums to the bit.
inline __m128i OverFour(__m128i p, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), lowByte = _mm_set1_epi16(0xFF), one = _mm_set1_epi16(1);
    const __m128i a = _mm_srli_epi32(p, 24);
    const __m128i inv = _mm_sub_epi32(_mm_set1_epi32(255), a);
    const __m128i inv16 = _mm_or_si128(inv, _mm_slli_epi32(inv, 16));  // (255 - a) in both halves of each pixel
    auto half = [&](__m128i d8, __m128i p8, __m128i invHalf) {
        __m128i x = _mm_mullo_epi16(d8, invHalf);
        x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), one), 8);
        return _mm_and_si128(_mm_add_epi16(x, p8), lowByte);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi32(inv16, inv16));
    const __m128i hi = half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi32(inv16, inv16));
    const __m128i blended = _mm_packus_epi16(lo, hi);
    const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, blended));
    return _mm_or_si128(_mm_and_si128(opaque, p), _mm_andnot_si128(opaque, kept));
}
#endif

}  // namespace

#if defined(__x86_64__)
namespace {
// Eight pixels of OverPixel at once where the processor has AVX2 (the kept
// pictures' blend is the idle frame's largest share of arithmetic): OverFour's
// sums in each 128-bit half. Returns where it stopped.
[[gnu::target("avx2")]] int BlendPremultipliedEights(uint32_t* row, const uint32_t* src, int count) {
    const __m256i zero = _mm256_setzero_si256(), lowByte = _mm256_set1_epi16(0xFF), one = _mm256_set1_epi16(1);
    const __m256i full = _mm256_set1_epi32(255);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i a = _mm256_srli_epi32(p, 24);
        const __m256i clear = _mm256_cmpeq_epi32(a, zero);
        if (_mm256_movemask_epi8(clear) == -1) continue;  // a run of clear picture leaves the frame as it is
        auto* at = reinterpret_cast<__m256i*>(row + i);
        const __m256i opaque = _mm256_cmpeq_epi32(a, full);
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(at, p);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i inv = _mm256_sub_epi32(full, a);
        const __m256i inv16 = _mm256_or_si256(inv, _mm256_slli_epi32(inv, 16));
        // Each half of the pixels in 16-bit lanes: d·(255 − a)/255 rounded as OverPixel does, plus p.
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(inv16, inv16));
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(inv16, inv16));
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), one), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), one), 8);
        lo = _mm256_and_si256(_mm256_add_epi16(lo, _mm256_unpacklo_epi8(p, zero)), lowByte);
        hi = _mm256_and_si256(_mm256_add_epi16(hi, _mm256_unpackhi_epi8(p, zero)), lowByte);
        const __m256i blended = _mm256_packus_epi16(lo, hi);
        const __m256i kept = _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_andnot_si256(clear, blended));
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_and_si256(opaque, p), _mm256_andnot_si256(opaque, kept)));
    }
    return i;
}
}  // namespace
#endif

void BlendPremultipliedRow(uint32_t* row, const uint32_t* src, int count) {
    int i = 0;
#if defined(__x86_64__)
    static const bool eights = __builtin_cpu_supports("avx2");
    if (eights) i = BlendPremultipliedEights(row, src, count);
#endif
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // A run of clear picture (most of a rounded button's box) leaves the frame as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(p, 24), _mm_setzero_si128())) == 0xFFFF) continue;
        auto* at = reinterpret_cast<__m128i*>(row + i);
        _mm_storeu_si128(at, OverFour(p, _mm_loadu_si128(at)));
    }
#endif
    for (; i < count; ++i) row[i] = OverPixel(src[i], row[i]);
}

namespace {
// One pixel of BlendStraightRowAsSdl.
inline uint32_t StraightOverAsSdl(uint32_t p, uint32_t d, uint32_t alphaMod) {
    uint32_t a = p >> 24;
    if (alphaMod == 255) {
        if (a == 0) return d;
        if (a == 255) return p;
        const uint32_t inva = 255 - a;
        uint32_t out = (((255 * a) >> 8) + ((((d >> 24) & 0xFF) * inva) >> 8)) << 24;
        for (int shift = 0; shift < 24; shift += 8)
            out |= ((((p >> shift) & 0xFF) * a >> 8) + (((d >> shift) & 0xFF) * inva >> 8)) << shift;
        return out;
    }
    a = a * alphaMod / 255;
    const uint32_t inva = 255 - a;
    // The alpha as a channel of 255: 255·a/255 is a. A clear pixel gives d·255/255, the frame's.
    uint32_t out = (a + ((d >> 24) & 0xFF) * inva / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((p >> shift) & 0xFF) * a / 255 + ((d >> shift) & 0xFF) * inva / 255) << shift;
    return out;
}

#if defined(__SSE2__)
// x/255 rounded down in 16-bit lanes, for every x up to 255·255.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Four pixels of StraightOverAsSdl at once: the same sums in 16-bit lanes.
inline __m128i StraightOverFour(__m128i p, __m128i d, uint32_t alphaMod) {
    const __m128i zero = _mm_setzero_si128(), alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    __m128i a = _mm_srli_epi32(p, 24);
    if (alphaMod != 255) {
        // a·mod/255, a·mod at most 255·254.
        const __m128i a16 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        a = _mm_and_si128(Div255(_mm_mullo_epi16(a16, _mm_set1_epi16(static_cast<short>(alphaMod)))), _mm_set1_epi32(0xFF));
    }
    const __m128i inva = _mm_sub_epi32(_mm_set1_epi32(255), a);
    auto spread = [](__m128i v) {  // each pixel's value in its four 16-bit lanes
        const __m128i both = _mm_or_si128(v, _mm_slli_epi32(v, 16));
        return std::pair{_mm_unpacklo_epi32(both, both), _mm_unpackhi_epi32(both, both)};
    };
    const auto [aLo, aHi] = spread(a);
    const auto [iLo, iHi] = spread(inva);
    const __m128i s = _mm_or_si128(p, alphaByte);  // the alpha blended as a channel of 255
    const __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
    __m128i lo, hi;
    if (alphaMod == 255) {
        lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sLo, aLo), 8), _mm_srli_epi16(_mm_mullo_epi16(dLo, iLo), 8));
        hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sHi, aHi), 8), _mm_srli_epi16(_mm_mullo_epi16(dHi, iHi), 8));
    } else {
        lo = _mm_add_epi16(Div255(_mm_mullo_epi16(sLo, aLo)), Div255(_mm_mullo_epi16(dLo, iLo)));
        hi = _mm_add_epi16(Div255(_mm_mullo_epi16(sHi, aHi)), Div255(_mm_mullo_epi16(dHi, iHi)));
    }
    const __m128i blended = _mm_packus_epi16(lo, hi);
    if (alphaMod != 255) return blended;
    const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, blended));
    return _mm_or_si128(_mm_and_si128(opaque, p), _mm_andnot_si128(opaque, kept));
}
#endif
}  // namespace

void BlendStraightRowAsSdl(uint32_t* row, const uint32_t* src, int count, uint8_t alphaMod) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Four clear pixels (most of a line's picture between its letters) leave the frame as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(p, 24), _mm_setzero_si128())) == 0xFFFF) continue;
        auto* at = reinterpret_cast<__m128i*>(row + i);
        _mm_storeu_si128(at, StraightOverFour(p, _mm_loadu_si128(at), alphaMod));
    }
#endif
    for (; i < count; ++i) row[i] = StraightOverAsSdl(src[i], row[i], alphaMod);
}

namespace {
// Blends a premultiplied picture onto the frame at (x, y): c + d·(255 − a)/255.
void BlendPicture(SDL_Surface* s, const std::vector<uint32_t>& pixels, int x, int y, int w, int h) {
    const int x0 = std::max(0, x), y0 = std::max(0, y), x1 = std::min(s->w, x + w), y1 = std::min(s->h, y + h);
    if (x0 >= x1) return;
    for (int py = y0; py < y1; ++py) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + py * s->pitch);
        const uint32_t* src = pixels.data() + static_cast<size_t>(py - y) * static_cast<size_t>(w) - x;
        BlendPremultipliedRow(row + x0, src + x0, x1 - x0);
    }
}
}  // namespace

bool MaskableGraphic::DrawKeptPicture(SDL_Renderer* r, const std::vector<SDL_Vertex>& v, const std::vector<int>& indices,
                                      SDL_Texture* tex) {
    if (v.empty()) return false;
    SDL_Surface* frame = HeadlessFrameOneToOne(r);
    if (!frame) return false;
    float x0 = v.front().position.x, x1 = x0, y0 = v.front().position.y, y1 = y0;
    for (const SDL_Vertex& p : v) {
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
    if (x1 - x0 > 4096 || y1 - y0 > 4096) return false;
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    const int w = static_cast<int>(std::ceil(x1)) - left + 1, h = static_cast<int>(std::ceil(y1)) - top + 1;
    if (w * h > kMaxKeptPixels) return false;
    if (!m_kept) m_kept = std::make_unique<KeptPicture>();
    KeptPicture& kept = *m_kept;
    const uint64_t digest = MeshDigest(v, indices, tex, static_cast<float>(left), static_cast<float>(top));
    if (kept.pixels.empty() || kept.digest != digest) {
        // Kept only once the same mesh is drawn a second frame running: a tween draws directly.
        if (kept.seen != digest) {
            kept.seen = digest;
            return false;
        }
        std::vector<SDL_Vertex> moved = v;
        for (SDL_Vertex& p : moved) p.position.x -= static_cast<float>(left), p.position.y -= static_cast<float>(top);
        if (!ComposePicture(r, tex, std::move(moved), indices, w, h, kept.pixels)) {
            kept.pixels.clear();
            kept.seen = 0;
            return false;
        }
        kept.digest = digest;
        kept.w = w, kept.h = h;
        frame = HeadlessFrameOneToOne(r);
        if (!frame) return false;
    }
    BlendPicture(frame, kept.pixels, left, top, kept.w, kept.h);
    return true;
}

// ---- canvas groups -------------------------------------------------------------
void CanvasGroup::SetAlpha(float a) {
    if (alpha == a) return;
    alpha = a;
    NotifyChanged();
}
void CanvasGroup::SetInteractable(bool v) {
    if (interactable == v) return;
    interactable = v;
    NotifyChanged();
}
void CanvasGroup::SetBlocksRaycasts(bool v) {
    if (blocksRaycasts == v) return;
    blocksRaycasts = v;
    NotifyChanged();
}
void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (ignoreParentGroups == v) return;
    ignoreParentGroups = v;
    NotifyChanged();
}
void CanvasGroup::NotifyChanged() {
    std::vector<ICanvasGroupChangedHandler*> handlers;
    std::vector<GameObject*> stack{gameObject()};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        for (auto& c : go->components())
            if (auto* h = dynamic_cast<ICanvasGroupChangedHandler*>(c.get())) handlers.push_back(h);
        for (auto* child : go->transform()->children()) stack.push_back(child->gameObject());
    }
    for (auto* h : handlers) h->OnCanvasGroupChanged();
}

Image::~Image() {
    if (m_pictureTexture) SDL_DestroyTexture(m_pictureTexture);
    if (m_picture) SDL_FreeSurface(m_picture);
}

bool Image::SetImageBytes(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) return false;
    if (m_pictureTexture) SDL_DestroyTexture(m_pictureTexture);
    if (m_picture) SDL_FreeSurface(m_picture);
    m_picture = s;
    m_pictureTexture = nullptr;
    return true;
}

void Image::Draw(SDL_Renderer* r, const Rect& screen, float alpha) {
    Rect area = screen;
    float fill = Mathf::Clamp01(fillAmount);
    if (type == ImageType::Filled) {
        if (fillMethod == FillMethod::Horizontal) area.width *= fill;
        else { area.y += area.height * (1 - fill); area.height *= fill; }
    }
    if (area.width <= 0 || area.height <= 0) return;
    SDL_Rect dst = ToSdl(area);
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, alpha};
    if (m_picture) {
        if (!m_pictureTexture || m_pictureRenderer != r) {
            if (m_pictureTexture) SDL_DestroyTexture(m_pictureTexture);
            m_pictureTexture = SDL_CreateTextureFromSurface(r, m_picture);
            m_pictureRenderer = r;
        }
        if (m_pictureTexture) {
            SDL_SetTextureColorMod(m_pictureTexture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
            SDL_SetTextureAlphaMod(m_pictureTexture, ToByte(c.a));
            RenderDetail::Touch(dst);
            SDL_RenderCopy(r, m_pictureTexture, nullptr, &dst);
            return;
        }
    }
    if (!sprite.empty()) {
        if (SDL_Texture* tex = LoadSprite(r, sprite)) {
            SDL_SetTextureColorMod(tex, ToByte(c.r), ToByte(c.g), ToByte(c.b));
            SDL_SetTextureAlphaMod(tex, ToByte(c.a));
            RenderDetail::Touch(dst);
            SDL_RenderCopy(r, tex, nullptr, &dst);
            return;
        }
        if (auto glyph = PictureSprite(sprite)) {
            if (SDL_Texture* tex = glyph->TextureFor(r)) {
                SDL_SetTextureColorMod(tex, ToByte(c.r), ToByte(c.g), ToByte(c.b));
                SDL_SetTextureAlphaMod(tex, ToByte(c.a));
                RenderDetail::Touch(dst);
                SDL_RenderCopy(r, tex, glyph->sourceRect(), &dst);
                return;
            }
        }
        Color n = NameColor(sprite);
        c = {c.r * n.r, c.g * n.g, c.b * n.b, c.a};
    }
    // An opaque panel needs no blending (the same pixels, far cheaper in software); a dim blends in place.
    FillRectsBlended(r, &dst, 1, SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
    if (!sprite.empty()) {
        // A darker frame tells procedural sprites apart from plain panels.
        SDL_SetRenderDrawColor(r, ToByte(c.r * 0.6f), ToByte(c.g * 0.6f), ToByte(c.b * 0.6f), ToByte(c.a));
        RenderDetail::Touch(dst);
        SDL_RenderDrawRect(r, &dst);
    }
}

namespace {
// Whether this SDL's software blit of a blended texture gives the bytes
// BlendStraightRowAsSdl gives (asked once: its blitters differ between
// versions and processors): a probe of every alpha in several colours over
// several frames, with and without modulation, drawn by SDL and by ours.
bool SdlBlendsLikeUs() {
    static const bool same = [] {
        constexpr int kW = 256, kH = 8;
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = picture && frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
        bool ok = sdl != nullptr;
        std::vector<uint32_t> src(static_cast<size_t>(kW * kH)), start(src.size()), ours;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t k = static_cast<uint32_t>(y * kW + x) * 2654435761u;
                src[static_cast<size_t>(y * kW + x)] = (static_cast<uint32_t>(x) << 24) | (k >> 8);
                start[static_cast<size_t>(y * kW + x)] = (y % 2 ? 0xFF000000u : (k & 0xFF000000u)) | ((k * 40503u) >> 8);
            }
        SDL_Texture* texture = nullptr;
        if (ok) {
            for (int y = 0; y < kH; ++y) std::memcpy(static_cast<uint8_t*>(picture->pixels) + y * picture->pitch, &src[static_cast<size_t>(y * kW)], kW * 4);
            texture = SDL_CreateTextureFromSurface(sdl, picture);
            ok = texture && SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) == 0;
        }
        for (const uint8_t mod : {uint8_t{255}, uint8_t{200}, uint8_t{77}}) {
            if (!ok) break;
            for (int y = 0; y < kH; ++y) std::memcpy(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch, &start[static_cast<size_t>(y * kW)], kW * 4);
            SDL_SetTextureAlphaMod(texture, mod);
            ok = SDL_RenderCopy(sdl, texture, nullptr, nullptr) == 0;
            SDL_RenderFlush(sdl);
            ours = start;
            for (int y = 0; y < kH; ++y) BlendStraightRowAsSdl(&ours[static_cast<size_t>(y * kW)], &src[static_cast<size_t>(y * kW)], kW, mod);
            for (int y = 0; ok && y < kH; ++y)
                ok = std::memcmp(static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch, &ours[static_cast<size_t>(y * kW)], kW * 4) == 0;
        }
        if (texture) SDL_DestroyTexture(texture);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (frame) SDL_FreeSurface(frame);
        if (picture) SDL_FreeSurface(picture);
        if (!ok) Log::Info("UI: text lines drawn through SDL's blit (its blend differs from ours here)");
        return ok;
    }();
    return same;
}

// The pixels of a line's texture when SDL draws it as a plain blended texture
// (its picture ARGB8888 as the texture is, no colour modulation); else none.
void KeepLinePixels(SDL_Texture* texture, SDL_Surface* picture, std::vector<uint32_t>& pixels, int& w, int& h) {
    pixels.clear();
    w = h = 0;
    Uint32 format = 0;
    int tw = 0, th = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 cr = 0, cg = 0, cb = 0;
    if (!texture || !picture || SDL_QueryTexture(texture, &format, nullptr, &tw, &th) != 0) return;
    if (format != SDL_PIXELFORMAT_ARGB8888 || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || tw != picture->w ||
        th != picture->h || SDL_MUSTLOCK(picture))
        return;
    if (SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND) return;
    if (SDL_GetTextureColorMod(texture, &cr, &cg, &cb) != 0 || cr != 255 || cg != 255 || cb != 255) return;
    if (!SdlBlendsLikeUs()) return;
    pixels.resize(static_cast<size_t>(tw) * static_cast<size_t>(th));
    for (int y = 0; y < th; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(tw),
                    static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch, static_cast<size_t>(tw) * 4);
    w = tw, h = th;
}

// A line's kept pixels onto the headless frame at `at` (its picture's size), clipped to the frame.
void BlendLine(SDL_Surface* frame, const std::vector<uint32_t>& pixels, const SDL_Rect& at, uint8_t alphaMod) {
    const int x0 = std::max(0, at.x), y0 = std::max(0, at.y);
    const int x1 = std::min(frame->w, at.x + at.w), y1 = std::min(frame->h, at.y + at.h);
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch);
        const uint32_t* src = pixels.data() + static_cast<size_t>(y - at.y) * static_cast<size_t>(at.w) + (x0 - at.x);
        BlendStraightRowAsSdl(row + x0, src, x1 - x0, alphaMod);
    }
}
}  // namespace

struct Text::Cache {
    SDL_Renderer* renderer = nullptr;
    // What the lines were made from: a frame that draws the same text the same
    // way in the same rectangle uses them as they are.
    std::string source;
    bool rich = true, wrap = true, bestFit = true;
    int bestFitMinSize = 0;
    float margin = 0;
    TextOverflow overflow = TextOverflow::Overflow;
    int px = 0, boxW = 0, boxH = 0;
    std::string font;
    uint8_t rgb[3] = {0, 0, 0};
    Engine::Text::TextDecoration decoration;
    int pad = 0;  // the decoration's pixels on every side of a line
    TextLayoutInfo info;
    struct Line {
        SDL_Texture* texture = nullptr;
        // The texture's own pixels (straight ARGB, as wide as its picture), kept
        // when SDL would draw them as a plain blended texture: blended onto the
        // headless frame directly (BlendStraightRowAsSdl) to the same bytes.
        std::vector<uint32_t> pixels;
        int pictureW = 0, pictureH = 0;
        int width = 0, height = 0;
        std::vector<Engine::Text::RenderedLine::Picture> pictures;
    };
    std::vector<Line> lines;
    bool made = false;
    void Clear() {
        for (auto& l : lines)
            if (l.texture) SDL_DestroyTexture(l.texture);
        lines.clear();
        made = false;
    }
    ~Cache() { Clear(); }
};

Text::~Text() { delete m_cache; }

namespace {
Text::DrawObserver& TextDrawObserver() {
    static Text::DrawObserver observer;
    return observer;
}
const TextLayoutInfo& EmptyInfo() {
    static const TextLayoutInfo info;
    return info;
}

TextLayoutInfo InfoOf(const Engine::Text::TextBlock& block) {
    TextLayoutInfo info;
    info.pixels = block.pixels;
    for (const auto& l : block.lines) info.lines.push_back(Engine::Utf8::Encode(l.Text()));
    info.width = block.width;
    info.height = block.height;
    info.fits = block.fits;
    info.truncated = block.truncated;
    return info;
}

Engine::Text::LayoutSettings SettingsOf(const Text& text, Vector2 pixels) {
    RectTransform* rt = RectOf(text);
    Canvas* c = rt ? rt->canvas() : nullptr;
    const float scale = c ? c->scaleFactor() : 1.f;
    Engine::Text::LayoutSettings s;
    s.pixels = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
    s.width = std::max(1.f, pixels.x - 2 * std::max(0.f, text.margin) * scale);
    s.height = pixels.y;
    s.wrap = text.wrap;
    s.bestFit = text.bestFit;
    s.minPixels = text.bestFitMinSize > 0 ? std::max(1, static_cast<int>(std::lround(text.bestFitMinSize * scale))) : 0;
    s.overflow = text.overflow == TextOverflow::Truncate   ? Engine::Text::OverflowMode::Truncate
                 : text.overflow == TextOverflow::Ellipsis ? Engine::Text::OverflowMode::Ellipsis
                                                           : Engine::Text::OverflowMode::Overflow;
    if (!text.font.empty())
        s.font = std::make_shared<Engine::Text::FontAsset>(Engine::Text::FontAsset{text.font, text.font, 0});
    s.sprites = Engine::InlineSprites::Resolver();
    return s;
}
}  // namespace

void Text::SetDrawObserver(DrawObserver observer) { TextDrawObserver() = std::move(observer); }

void Text::SetText(std::string t) { m_text = std::move(t); }

void Text::Observe(const std::string& plain) {
    if (plain == m_observed) return;
    m_observed = plain;
    if (TextDrawObserver()) TextDrawObserver()(*this, plain);
}

void Text::Look() {
    // As Draw does before it draws: an empty text tells nothing.
    if (std::string plain = PlainText(); !plain.empty()) Observe(plain);
}

std::string Text::PlainText() const {
    if (!richText) return m_text;
    if (m_plainOf != m_text) {
        m_plain = Engine::Text::ParseRichText(m_text, true, fontSize).plain;
        m_plainOf = m_text;
    }
    return m_plain;
}

namespace {
int ScaledPixels(const Text& text, float units) {
    RectTransform* rt = RectOf(text);
    Canvas* c = rt ? rt->canvas() : nullptr;
    return static_cast<int>(std::lround(units * (c ? c->scaleFactor() : 1.f)));
}

SDL_Color ByteColour(const Color& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

bool SameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

float LuminanceOf(const Color& c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

Engine::Text::TextDecoration DecorationOf(const Text& text) {
    Engine::Text::TextDecoration d;
    const TextOutline* o = text.GetComponent<TextOutline>();
    if (!o) return d;
    d.outline = ByteColour(DrawnOutlineColor(text));
    // A band thinner than a pixel would not show; one asked for is at least a pixel wide.
    d.outlineWidth = o->width > 0 ? std::max(1, ScaledPixels(text, o->width)) : 0;
    d.shadow = ByteColour(o->shadowColor);
    d.shadowOffset = {ScaledPixels(text, o->shadowOffset.x), ScaledPixels(text, o->shadowOffset.y)};
    return d;
}
}  // namespace

TextOutline* SetOutline(Text* text, float width) {
    if (!text) return nullptr;
    TextOutline* o = text->GetComponent<TextOutline>();
    if (!o) o = text->gameObject()->AddComponent<TextOutline>();
    o->followsText = true;
    o->width = width;
    return o;
}

TextOutline* SetOutline(Text* text, Color colour, float width) {
    TextOutline* o = SetOutline(text, width);
    if (!o) return nullptr;
    o->followsText = false;
    o->color = colour;
    return o;
}

Color DrawnOutlineColor(const Text& text) {
    const TextOutline* o = text.GetComponent<TextOutline>();
    if (!o) return Color::Clear();
    if (!o->followsText) return o->color;
    // The two bands, and the contrast of each with the letters (as readability guidelines measure it).
    const Color dark(0.08f, 0.06f, 0.04f, 1), light(1.f, 0.97f, 0.9f, 1);
    const Color letters{text.color.r * text.tint.r, text.color.g * text.tint.g, text.color.b * text.tint.b, 1};
    const float l = LuminanceOf(letters);
    const float withDark = (l + 0.05f) / (LuminanceOf(dark) + 0.05f), withLight = (LuminanceOf(light) + 0.05f) / (l + 0.05f);
    return withDark >= withLight ? dark : light;
}

int OutlinePixels(const Text& text) {
    const Engine::Text::TextDecoration d = DecorationOf(text);
    return d.HasOutline() ? d.outlineWidth : 0;
}

void MarkOverWorld(GameObject* go) {
    if (go && !go->GetComponent<OverWorldMark>()) go->AddComponent<OverWorldMark>();
}

bool IsOverWorld(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<OverWorldMark>()) return true;
    return false;
}

const TextLayoutInfo& Text::drawnLayout() const { return m_cache ? m_cache->info : EmptyInfo(); }

TextLayoutInfo Text::LayoutIn(Vector2 pixels) const {
    return InfoOf(Engine::Text::LayoutText(Engine::Text::ParseRichText(m_text, richText, fontSize), SettingsOf(*this, pixels)));
}

void Text::Draw(SDL_Renderer* r, const Rect& screen, float alpha) {
    RectTransform* rt = RectOf(*this);
    Canvas* c = rt ? rt->canvas() : nullptr;
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * (c ? c->scaleFactor() : 1.f))));
    const int boxW = static_cast<int>(std::lround(screen.width)), boxH = static_cast<int>(std::lround(screen.height));
    Color col{color.r * tint.r, color.g * tint.g, color.b * tint.b, 1};
    const uint8_t rgb[3] = {ToByte(col.r), ToByte(col.g), ToByte(col.b)};
    const Engine::Text::TextDecoration decoration = DecorationOf(*this);
    auto SameDecoration = [](const Engine::Text::TextDecoration& a, const Engine::Text::TextDecoration& b) {
        return SameColour(a.outline, b.outline) && a.outlineWidth == b.outlineWidth && SameColour(a.shadow, b.shadow) &&
               a.shadowOffset.x == b.shadowOffset.x && a.shadowOffset.y == b.shadowOffset.y;
    };
    const bool unchanged = m_cache && m_cache->made && m_cache->renderer == r && m_cache->source == m_text &&
                           m_cache->rich == richText && m_cache->wrap == wrap && m_cache->bestFit == bestFit &&
                           m_cache->bestFitMinSize == bestFitMinSize && m_cache->margin == margin &&
                           m_cache->overflow == overflow && m_cache->px == px &&
                           m_cache->boxW == boxW && m_cache->boxH == boxH && m_cache->font == font &&
                           std::equal(rgb, rgb + 3, m_cache->rgb) && SameDecoration(decoration, m_cache->decoration);
    if (!unchanged) {
        const std::string plain = PlainText();
        if (plain.empty() && m_text.find("<sprite") == std::string::npos) {
            if (m_cache) m_cache->Clear();
            return;
        }
        if (!m_cache) m_cache = new Cache();
        m_cache->Clear();
        m_cache->renderer = r;
        m_cache->source = m_text;
        m_cache->rich = richText;
        m_cache->wrap = wrap;
        m_cache->bestFit = bestFit;
        m_cache->bestFitMinSize = bestFitMinSize;
        m_cache->margin = margin;
        m_cache->overflow = overflow;
        m_cache->px = px;
        m_cache->boxW = boxW;
        m_cache->boxH = boxH;
        m_cache->font = font;
        std::copy(rgb, rgb + 3, m_cache->rgb);
        m_cache->decoration = decoration;
        m_cache->pad = decoration.HasOutline() || decoration.HasShadow() ? decoration.Pad() : 0;
        const Engine::Text::LayoutSettings settings = SettingsOf(*this, {screen.width, screen.height});
        const Engine::Text::TextBlock block =
            Engine::Text::LayoutText(Engine::Text::ParseRichText(m_text, richText, fontSize), settings);
        m_cache->info = InfoOf(block);
        for (auto& line : Engine::Text::RenderBlock(block, SDL_Color{rgb[0], rgb[1], rgb[2], 255}, settings.font)) {
            Cache::Line l;
            l.width = line.width;
            l.height = line.height;
            l.pictures = std::move(line.pictures);
            if (line.surface) {
                line.surface = Engine::Text::Decorate(std::move(line.surface), decoration);
                l.texture = SDL_CreateTextureFromSurface(r, line.surface.get());
                KeepLinePixels(l.texture, line.surface.get(), l.pixels, l.pictureW, l.pictureH);
            }
            m_cache->lines.push_back(std::move(l));
        }
        m_cache->made = true;
    }
    if (!m_cache || !m_cache->made) return;
    Observe(PlainText());
    int total = 0;
    for (auto& l : m_cache->lines) total += l.height;
    int col3 = static_cast<int>(alignment) % 3, row3 = static_cast<int>(alignment) / 3;
    const float inset = std::max(0.f, margin) * (c ? c->scaleFactor() : 1.f);
    float y = row3 == 0 ? screen.y : row3 == 1 ? screen.y + (screen.height - total) / 2 : screen.y + screen.height - total;
    for (auto& l : m_cache->lines) {
        float x = col3 == 0   ? screen.x + inset
                  : col3 == 1 ? screen.x + (screen.width - l.width) / 2
                              : screen.x + screen.width - l.width - inset;
        const int lx = static_cast<int>(std::lround(x)), ly = static_cast<int>(std::lround(y));
        if (l.texture) {
            // A decorated line's glyphs start `pad` pixels into its picture: the band lies around the box.
            SDL_Rect dst{lx - m_cache->pad, ly - m_cache->pad, l.width, l.height};
            SDL_QueryTexture(l.texture, nullptr, nullptr, &dst.w, &dst.h);
            RenderDetail::Touch(dst);
            SDL_Surface* frame = l.pixels.empty() ? nullptr : HeadlessFrameOneToOne(r);
            if (frame && dst.w == l.pictureW && dst.h == l.pictureH) {
                BlendLine(frame, l.pixels, dst, ToByte(alpha));
            } else {
                SDL_SetTextureAlphaMod(l.texture, ToByte(alpha));
                SDL_RenderCopy(r, l.texture, nullptr, &dst);
            }
        }
        for (const auto& p : l.pictures) {
            SDL_Rect box{lx + p.box.x, ly + p.box.y, p.box.w, p.box.h};
            const SDL_Color tintColor = p.tinted ? p.tint : SDL_Color{255, 255, 255, 255};
            RenderDetail::Touch(box);
            Engine::InlineSprites::DrawPicture(r, p.address, box, tintColor, ToByte(alpha));
        }
        y += l.height;
    }
}

// ---- events and selectables ------------------------------------------------------
int UnityEvent::AddListener(std::function<void()> fn) {
    int id = m_next++;
    m_listeners.emplace_back(id, std::move(fn));
    return id;
}
void UnityEvent::RemoveListener(int id) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), [&](auto& l) { return l.first == id; }),
                      m_listeners.end());
}
void UnityEvent::RemoveAllListeners() { m_listeners.clear(); }
void UnityEvent::Invoke() const {
    auto copy = m_listeners;
    for (auto& [id, fn] : copy) fn();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    bool ok = true;
    ForGroups(gameObject(), [&](const CanvasGroup& g) {
        if (!g.interactable) ok = false;
        return ok;
    });
    return ok;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}
void Button::OnPointerDown(PointerEventData&) { m_pressed = IsInteractable(); }
void Button::OnPointerUp(PointerEventData&) { m_pressed = false; }
void Button::LateUpdate() {
    if (auto* g = GetComponent<Graphic>())
        g->tint = m_pressed ? pressedColor : (IsInteractable() ? normalColor : disabledColor);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (m_isOn == on) return;
    if (!on && group && !group->allowSwitchOff) {
        bool another = false;
        for (auto* t : group->toggles())
            if (t != this && t->isOn()) another = true;
        if (!another) return;
    }
    m_isOn = on;
    if (graphic) graphic->SetActive(on);
    if (on && group) group->NotifyOn(this);
    if (notify) {
        auto handlers = onValueChanged;
        for (auto& h : handlers) h(on);
    }
}
void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!m_isOn);
}
void Toggle::OnDestroy() {
    if (group) group->Unregister(this);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(m_toggles.begin(), m_toggles.end(), t) == m_toggles.end()) m_toggles.push_back(t);
    t->group = this;
}
void ToggleGroup::Unregister(Toggle* t) {
    m_toggles.erase(std::remove(m_toggles.begin(), m_toggles.end(), t), m_toggles.end());
}
void ToggleGroup::NotifyOn(Toggle* on) {
    for (auto* t : m_toggles)
        if (t != on && t->isOn()) {
            // Switch the other off even where switching off alone is not allowed.
            bool keep = allowSwitchOff;
            allowSwitchOff = true;
            t->SetIsOn(false);
            allowSwitchOff = keep;
        }
}

// ---- canvas -------------------------------------------------------------------
float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return 1.f;
    Vector2 screen = ScreenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
    // The factors last worked out, by what they were worked out from: every graphic asks it each frame,
    // and the logarithms and the power are the cost.
    struct Known {
        Vector2 reference, screen;
        float match = 0, factor = 0;
    };
    static Known known[4];
    static size_t used = 0, next = 0;
    for (size_t i = 0; i < used; ++i)
        if (known[i].reference == referenceResolution && known[i].screen == screen && known[i].match == matchWidthOrHeight)
            return known[i].factor;
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    const float factor = std::pow(2.f, lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
    known[next] = {referenceResolution, screen, matchWidthOrHeight, factor};
    next = (next + 1) % 4;
    used = std::min<size_t>(used + 1, 4);
    return factor;
}

Vector2 Canvas::size() const {
    Vector2 screen = ScreenSize();
    float s = scaleFactor();
    return {screen.x / s, screen.y / s};
}

void Canvas::OnEnable() { Registry().push_back(this); }
void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    auto list = Registry();
    std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return list;
}

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>()->Stretch();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

SDL_Texture* SpriteTexture(SDL_Renderer* r, const std::string& name) { return LoadSprite(r, name); }

Vector2 ScreenSize() {
    if (g_screenOverride.x > 0) return g_screenOverride;
    if (Window* w = Window::Main()) return {static_cast<float>(w->width()), static_cast<float>(w->height())};
    return {720, 1280};
}
void SetScreenSize(Vector2 size) { g_screenOverride = size; }

Rect SafeArea() {
    if (g_safeArea.width > 0 && g_safeArea.height > 0) return g_safeArea;
    Vector2 s = ScreenSize();
    return {0, 0, s.x, s.y};
}
void SetSafeArea(Rect pixels) { g_safeArea = pixels; }

ScreenOrientation Orientation() {
    Vector2 s = ScreenSize();
    return s.y >= s.x ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

namespace {
// Every graphic a frame shows, in drawing order, with its screen rectangle and alpha.
template <class Visit>
void ForEachShown(Visit&& visit) {
    static std::vector<Graphic*> graphics;
    static std::vector<Rect> clips;
    for (Canvas* c : Canvas::ActiveCanvases()) {
        graphics.clear();
        clips.clear();
        CollectGraphics(c->gameObject(), graphics, clips);
        for (size_t i = 0; i < graphics.size(); ++i) {
            Graphic* g = graphics[i];
            auto* rt = RectOf(*g);
            if (!rt) continue;
            float a = g->EffectiveAlpha();
            if (a <= 0.001f) continue;
            visit(*g, *rt, a, clips[i]);
        }
    }
}
}  // namespace

namespace {
FrameObserver& TheFrameObserver() {
    static FrameObserver observer;
    return observer;
}

// The frame's graphics as its observer hears them, gathered while they draw or are looked at.
std::vector<ShownGraphic>& FrameShown() {
    static std::vector<ShownGraphic> shown;
    return shown;
}

void TellFrame() {
    if (auto& observer = TheFrameObserver()) {
        // Handed over first: what the observer does may draw nothing, but may look again.
        std::vector<ShownGraphic> shown;
        shown.swap(FrameShown());
        observer(shown);
    }
}
}  // namespace

void SetFrameObserver(FrameObserver observer) { TheFrameObserver() = std::move(observer); }

void DrawAll(SDL_Renderer* r) {
    const bool observed = static_cast<bool>(TheFrameObserver());
    FrameShown().clear();
    ForEachShown([r, observed](Graphic& g, RectTransform& rt, float a, const Rect& clip) {
        const Rect screen = rt.ScreenRect();
        const Rect visible = clip == kUnclipped ? screen : Clip(screen, clip);
        if (visible.width <= 0 || visible.height <= 0) return;
        if (clip == kUnclipped) {
            g.Draw(r, screen, a);
        } else {
            // Whole pixels: the clip's edge lands where the mask's own picture ends.
            const int x0 = static_cast<int>(std::lround(clip.x)), y0 = static_cast<int>(std::lround(clip.y));
            const SDL_Rect sdl{x0, y0, static_cast<int>(std::lround(clip.xMax())) - x0, static_cast<int>(std::lround(clip.yMax())) - y0};
            SDL_RenderSetClipRect(r, &sdl);
            g.Draw(r, screen, a);
            SDL_RenderSetClipRect(r, nullptr);
        }
        if (observed) FrameShown().push_back({&g, screen, a, visible});
    });
    TellFrame();
}

void LookAll() {
    const bool observed = static_cast<bool>(TheFrameObserver());
    FrameShown().clear();
    ForEachShown([observed](Graphic& g, RectTransform& rt, float a, const Rect& clip) {
        const Rect screen = rt.ScreenRect();
        const Rect visible = clip == kUnclipped ? screen : Clip(screen, clip);
        if (visible.width <= 0 || visible.height <= 0) return;
        g.Look();
        if (observed) FrameShown().push_back({&g, screen, a, visible});
    });
    TellFrame();
}

void Install() {
    Window* w = Window::Main();
    if (!w) return;
    w->AddDrawer(1000, [](SDL_Renderer* r) { DrawAll(r); }, nullptr, [] { LookAll(); });
    w->AddEventListener([](const SDL_Event& e) {
        auto& es = EventSystem::Current();
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN: es.PointerDown({float(e.button.x), float(e.button.y)}); break;
            case SDL_MOUSEBUTTONUP: es.PointerUp({float(e.button.x), float(e.button.y)}); break;
            case SDL_MOUSEMOTION: if (e.motion.state) es.PointerMove({float(e.motion.x), float(e.motion.y)}); break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                es.Scroll({float(x), float(y)}, float(e.wheel.y));
                break;
            }
            default: break;
        }
    });
}

// ---- event system --------------------------------------------------------------------
EventSystem& EventSystem::Current() {
    static EventSystem es;
    return es;
}

GameObject* EventSystem::Raycast(Vector2 screen) const {
    auto canvases = Canvas::ActiveCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Graphic*> graphics;
        std::vector<Rect> clips;
        CollectGraphics((*it)->gameObject(), graphics, clips);
        for (size_t i = graphics.size(); i-- > 0;) {
            Graphic* gr = graphics[i];
            if (!gr->raycastTarget || !gr->isActiveAndEnabled()) continue;
            auto* rt = RectOf(*gr);
            if (!rt || !rt->ScreenRect().Contains(screen) || !clips[i].Contains(screen)) continue;
            if (!gr->IsRaycastLocationValid(screen)) continue;
            if (!BlocksRaycasts(gr->gameObject())) continue;
            return gr->gameObject();
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const Touch& t : Input::touches()) {
        if (t.fingerId != pointerId) continue;
        // Touches count from the bottom; the canvas from the top.
        return Raycast({t.position.x, ScreenSize().y - t.position.y}) != nullptr;
    }
    return false;
}

namespace {
struct PressMemory {
    Vector2 at{};
    float when = 0;
    bool any = false;
} s_press;
}  // namespace

void RememberPress(Vector2 screen) { s_press = {screen, Time::unscaledTime(), true}; }
void ForgetPress() { s_press = {}; }
std::optional<Vector2> RecentPress(float withinSeconds) {
    if (!s_press.any || Time::unscaledTime() - s_press.when > withinSeconds) return std::nullopt;
    return s_press.at;
}

void EventSystem::PointerDown(Vector2 screen, int pointerId) {
    m_data = PointerEventData{};
    m_data.position = m_data.pressPosition = screen;
    m_data.pointerId = pointerId;
    RememberPress(screen);
    GameObject* hit = Raycast(screen);
    m_pointerOver = hit != nullptr;
    m_data.pointerCurrentRaycast = hit;
    m_raycastRef = Ref<GameObject>(hit);
    m_pressRef.Reset();
    m_dragRef.Reset();
    m_down = true;
    m_dragTarget = nullptr;
    if (!hit) return;
    auto [downObj, down] = FindHandler<IPointerDownHandler>(hit);
    if (down) down->OnPointerDown(m_data);
    auto [clickObj, click] = FindHandler<IPointerClickHandler>(hit);
    // The press belongs to the nearest of the two: a button inside a clickable field (a name
    // field's random-name button) is pressed and released itself, and its field hears no click.
    // Handing the press to the field left the button pressed for good, and a pressed button
    // keeps every other button from taking a tap.
    m_data.pointerPress = !clickObj ? downObj : !downObj ? clickObj : IsAncestor(clickObj, downObj) ? downObj : clickObj;
    m_pressRef = Ref<GameObject>(m_data.pointerPress);
    auto [exitObj, exit] = FindHandler<IPointerExitHandler>(hit);
    m_entered = Ref<Component>(dynamic_cast<Component*>(exit));
}

void EventSystem::ForgetDestroyedTargets() {
    if (m_data.pointerPress && !m_pressRef) m_data.pointerPress = nullptr;
    if (m_data.pointerCurrentRaycast && !m_raycastRef) m_data.pointerCurrentRaycast = nullptr;
    if (m_dragTarget && !m_dragRef) m_dragTarget = nullptr;
}

void EventSystem::PointerMove(Vector2 screen, int) {
    if (!m_down) return;
    ForgetDestroyedTargets();
    m_data.delta = screen - m_data.position;
    m_data.position = screen;
    if (Component* entered = m_entered.Get()) {
        auto [exitObj, exit] = FindHandler<IPointerExitHandler>(Raycast(screen));
        if (dynamic_cast<Component*>(exit) != entered) {
            m_entered = Ref<Component>(dynamic_cast<Component*>(exit));
            if (auto* left = dynamic_cast<IPointerExitHandler*>(entered)) left->OnPointerExit(m_data);
        }
    }
    if (!m_data.dragging && (screen - m_data.pressPosition).Magnitude() >= dragThreshold) {
        if (m_data.pointerCurrentRaycast) {
            auto [obj, begin] = FindHandler<IBeginDragHandler>(m_data.pointerCurrentRaycast);
            auto [dobj, drag] = FindHandler<IDragHandler>(m_data.pointerCurrentRaycast);
            m_dragTarget = dobj ? dobj : obj;
            m_dragRef = Ref<GameObject>(m_dragTarget);
            m_data.dragging = m_dragTarget != nullptr;
            // Every begin-drag handler on the object hears it (a scroll view and its layouter).
            if (begin)
                for (auto& c : obj->components())
                    if (auto* h = dynamic_cast<IBeginDragHandler*>(c.get())) h->OnBeginDrag(m_data);
        }
    }
    if (m_data.dragging && m_dragTarget) {
        auto [obj, drag] = FindHandler<IDragHandler>(m_dragTarget);
        if (drag) drag->OnDrag(m_data);
    }
}

void EventSystem::PointerUp(Vector2 screen, int) {
    if (!m_down) return;
    ForgetDestroyedTargets();
    m_down = false;
    m_data.position = screen;
    GameObject* press = m_data.pointerPress;
    if (press) {
        auto [upObj, up] = FindHandler<IPointerUpHandler>(press);
        if (up) up->OnPointerUp(m_data);
    } else if (m_data.pointerCurrentRaycast) {
        auto [upObj, up] = FindHandler<IPointerUpHandler>(m_data.pointerCurrentRaycast);
        if (up) up->OnPointerUp(m_data);
    }
    if (m_data.dragging) {
        if (m_dragTarget) {
            auto [obj, end] = FindHandler<IEndDragHandler>(m_dragTarget);
            if (end)
                for (auto& c : obj->components())
                    if (auto* h = dynamic_cast<IEndDragHandler*>(c.get())) h->OnEndDrag(m_data);
        }
    } else if (press) {
        GameObject* hit = Raycast(screen);
        auto [clickObj, click] = FindHandler<IPointerClickHandler>(hit);
        if (click && clickObj == press) click->OnPointerClick(m_data);
    }
    m_pointerOver = Raycast(screen) != nullptr;
    m_data.pointerPress = nullptr;
    m_data.dragging = false;
    m_dragTarget = nullptr;
    m_entered.Reset();
}

void EventSystem::Scroll(Vector2 screen, float delta) {
    GameObject* hit = Raycast(screen);
    if (!hit) return;
    PointerEventData d;
    d.position = screen;
    d.scrollDelta = delta;
    auto [obj, h] = FindHandler<IScrollHandler>(hit);
    if (h) h->OnScroll(d);
}

bool EventSystem::ClickObject(GameObject* obj) {
    if (!obj) return false;
    auto* rt = obj->GetComponent<RectTransform>();
    if (!rt) return false;
    Rect r = rt->ScreenRect();
    Click(r.center());
    return true;
}

void EventSystem::Reset() {
    m_data = PointerEventData{};
    ForgetPress();
    m_down = false;
    m_pointerOver = false;
    m_dragTarget = nullptr;
    m_entered.Reset();
}

}  // namespace Engine::UI
