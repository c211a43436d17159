/*
 * Turns a polygon's settings into vertices and triangles, and keeps the results in a small cache
 * shared by polygons with an equal Key. AddMesh gives up the caller's former key, trims the cache,
 * then finds the entry or has FillMesh build it. FillMesh gets the outline from ShapeGenerator and
 * the distances from CalculateRingOffsets, and RingBuilder lays the rings and stitches them.
 * Cache, spare stores and outline buffer are statics used without locking. An owner that changes
 * its look must pass its former key, or its claim stays on the old entry.
 */
#include "VModules/ProceduralPolygons/MeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "Engine/Core/Time.h"

namespace VModules::ProceduralPolygons {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::Color32;

namespace {
// The data sits behind a pointer so that the reference AddMesh returns survives the vector moving
// its entries; it holds until the entry is released or evicted.
struct Entry {
    MeshGenerator::Key key;
    std::unique_ptr<MeshGenerator::CachedData> data;
};
// Insertion order is the enumeration order eviction breaks ties with.
std::vector<Entry>& Cache() {
    static std::vector<Entry> cache;
    return cache;
}
std::deque<std::unique_ptr<MeshGenerator::CachedData>>& Spare() {
    static std::deque<std::unique_ptr<MeshGenerator::CachedData>> pool;
    return pool;
}
std::vector<ShapeGenerator::Vertex>& ShapeCache() {
    static std::vector<ShapeGenerator::Vertex> shape;
    return shape;
}
float DefaultNow() { return Engine::Time::unscaledTime(); }
float (*g_now)() = &DefaultNow;

Entry* Find(const MeshGenerator::Key& key) {
    for (auto& e : Cache())
        if (e.key == key) return &e;
    return nullptr;
}

// Withdraws one owner's claim; the last claim to go removes the entry and offers its store to the
// spare pool. A key that is no longer cached, for instance after eviction, is passed over
// silently.
void Release(const ProceduralPolygon* owner, const MeshGenerator::Key& key) {
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (!(it->key == key)) continue;
        it->data->owners.erase(owner);
        if (it->data->owners.empty()) {
            // The data is moved out before the erase, which destroys the entry and invalidates the
            // iterator; hence also the return right after.
            auto data = std::move(it->data);
            cache.erase(it);
            if (static_cast<int>(Spare().size()) <= MeshGenerator::m_maxHelperCacheSize) Spare().push_back(std::move(data));
        }
        return;
    }
}

void EvictOne() {
    auto& cache = Cache();
    if (cache.empty()) return;
    size_t best = 0;
    for (size_t i = 1; i < cache.size(); ++i) {
        const auto& c = *cache[i].data;
        const auto& b = *cache[best].data;
        // On a full tie the later entry is chosen, because of the <=. With owner counts 2, 1, 1
        // and times 5, 3, 3, the choice moves from index 0 to 1 and then to 2.
        if (c.owners.size() < b.owners.size() ||
            (c.owners.size() == b.owners.size() && c.lastUsedTime <= b.lastUsedTime))
            best = i;
    }
    // Evicted data is dropped, not pooled; its owners build anew on their next rebuild.
    cache.erase(cache.begin() + static_cast<long>(best));
}

// Gives an empty store without owners. lastUsedTime may still be that of the former use, so the
// caller has to set it.
std::unique_ptr<MeshGenerator::CachedData> TakeData() {
    auto& pool = Spare();
    if (pool.empty()) return std::make_unique<MeshGenerator::CachedData>();
    auto d = std::move(pool.front());
    pool.pop_front();
    d->vertexHelper.Clear();
    d->owners.clear();
    return d;
}

// A 2D affine transform of texture coordinates.
struct UvTransform {
    float m[6] = {1, 0, 0, 0, 1, 0};  // x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5
    Vector2 Apply(Vector2 p) const { return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]}; }
    // this × o: o applied first.
    UvTransform Then(const UvTransform& o) const {
        // Product of two matrices with an implied last row 0 0 1: the offset of o passes through
        // this transform's linear part before this one's own offset is added.
        UvTransform r;
        r.m[0] = m[0] * o.m[0] + m[1] * o.m[3];
        r.m[1] = m[0] * o.m[1] + m[1] * o.m[4];
        r.m[2] = m[0] * o.m[2] + m[1] * o.m[5] + m[2];
        r.m[3] = m[3] * o.m[0] + m[4] * o.m[3];
        r.m[4] = m[3] * o.m[1] + m[4] * o.m[4];
        r.m[5] = m[3] * o.m[2] + m[4] * o.m[5] + m[5];
        return r;
    }
    static UvTransform Translate(Vector2 t) { UvTransform r; r.m[2] = t.x; r.m[5] = t.y; return r; }
    static UvTransform Scale(Vector2 s) { UvTransform r; r.m[0] = s.x; r.m[4] = s.y; return r; }
    // A quarter turn, (x, y) to (-y, x): (1, 0) becomes (0, 1).
    static UvTransform Rotate90() { UvTransform r; r.m[0] = 0; r.m[1] = -1; r.m[3] = 1; r.m[4] = 0; return r; }
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Each ring is one copy of the outline, appended in shape order, so vertex i of ring r has index r
// * n() + i. This holds only if the helper is empty at the start and gets its vertices from here
// alone. Helper and shape are held by reference and must outlive the builder.
class RingBuilder {
public:
    RingBuilder(CustomVertexHelper& h, const std::vector<ShapeGenerator::Vertex>& shape) : m_h(h), m_shape(shape) {}
    int n() const { return static_cast<int>(m_shape.size()); }
    // d is a signed distance along the normal, negative going inward. With d = 10 the normal is
    // multiplied by 10 at ratio 0 and by about 14.14 at ratio 1.
    Vector3 At(const ShapeGenerator::Vertex& v, float d, Vector2 move) const {
        float k = d * (1 + 0.41421354f * v.deviationRatio);  // corners go further, up to sqrt 2 at right angles
        return {move.x + v.position.x + v.normal.x * k, move.y + v.position.y + v.normal.y * k, 0};
    }
    int AddRing(float d, Vector2 move, Color c, bool useVertexColor) {
        for (const auto& v : m_shape) m_h.AddVert(At(v, d, move), Color32::From(useVertexColor ? Multiply(c, v.color) : c), v.uv);
        return m_ring++;
    }
    int AddRing(float d, Color c, const UvTransform& t) {
        for (const auto& v : m_shape) m_h.AddVert(At(v, d, {0, 0}), Color32::From(c), t.Apply(v.uv));
        return m_ring++;
    }
    // A fan around the ring's first vertex: five vertices give (0,1,2), (0,2,3), (0,3,4). It fits
    // outlines that are wholly visible from that vertex, such as convex ones.
    void FillCircle(int r) {
        int base = r * n();
        for (int j = 1; j <= n() - 2; ++j) m_h.AddTriangle(base, base + j, base + j + 1);
    }
    // Joins two rings with two triangles per outline edge. f must be the inner ring and s the
    // outer, or the triangles wind opposite to those of FillCircle.
    void FillRing(int f, int s) {
        int a = f * n(), b = s * n();
        for (int i = 0; i < n(); ++i) {
            // The modulo closes the loop. For n = 4, rings 0 and 1 and i = 3, i2 is 0 and the
            // triangles are (3,4,0) and (3,7,4).
            int i2 = (i + 1) % n();
            m_h.AddTriangle(a + i, b + i2, a + i2);
            m_h.AddTriangle(a + i, b + i, b + i2);
        }
    }

private:
    CustomVertexHelper& m_h;
    const std::vector<ShapeGenerator::Vertex>& m_shape;
    int m_ring = 0;
};
}  // namespace

MeshGenerator::Key::Key(const BodySettings& b, const StrokeSettings& s, const ShadowSettings& sh, const VerticesSettings& v,
                        const std::vector<ShapeGenerator::Corner>& c, Vector2 sz)
    : body(b.normalizedForKey()), stroke(s.normalizedForKey()), shadow(sh.normalizedForKey()), vertices(v), corners(c),
      size(sz), m_cornersLength(static_cast<int>(c.size())) {
    // Hashed from the records as the polygon holds them, before normalisation.
    m_hashCode = b.Hash() ^ s.Hash() ^ sh.Hash() ^ HashFloat(v.m_unitsPerVertexInRounds) ^
                 std::hash<int>{}(v.m_maxVerticesInRound) ^ HashFloat(sz.x) ^ (HashFloat(sz.y) << 2);
    // XOR ignores the corners' order, and equal corners cancel in pairs; the hash only rejects
    // quickly, while operator== compares corner by corner.
    for (const auto& corner : c) m_hashCode ^= corner.Hash();
}

bool MeshGenerator::Key::operator==(const Key& o) const {
    if (m_hashCode != o.m_hashCode) return false;
    if ((size - o.size).SqrMagnitude() >= kSqrEpsilon) return false;
    if (m_cornersLength != o.m_cornersLength) return false;
    if (!(body == o.body) || !(stroke == o.stroke) || !(shadow == o.shadow)) return false;
    if (!(vertices == o.vertices)) return false;
    for (int i = 0; i < m_cornersLength; ++i)
        if (!(corners[static_cast<size_t>(i)] == o.corners[static_cast<size_t>(i)])) return false;
    return true;
}

const CustomVertexHelper& MeshGenerator::AddMesh(const ProceduralPolygon* owner, const Key* previousKey, const Key& key) {
    // With an unchanged key the claim is kept. Otherwise it is released first, so that a store
    // freed by it can serve the new look at once through TakeData.
    if (previousKey && !(*previousKey == key)) Release(owner, *previousKey);
    while (static_cast<int>(Cache().size()) > m_maxCacheSize) EvictOne();
    // The lookup follows the trimming, which may have removed this very entry; it is then built
    // again with only this owner.
    if (Entry* e = Find(key)) {
        e->data->owners.insert(owner);
        e->data->lastUsedTime = g_now();
        return e->data->vertexHelper;
    }
    auto data = TakeData();
    data->lastUsedTime = g_now();
    data->owners.insert(owner);
    FillMesh(data->vertexHelper, key);  // may throw: the data is then dropped
    Cache().push_back({key, std::move(data)});
    return Cache().back().data->vertexHelper;
}

void MeshGenerator::RemoveMesh(const ProceduralPolygon* owner, const Key& key) { Release(owner, key); }

float MeshGenerator::PositionToCenter(OutlinePosition p) {
    switch (p) {
        case OutlinePosition::Outside: return 0.5f;
        case OutlinePosition::Inside: return -0.5f;
        default: return 0;
    }
}

// Gives signed distances from the outline, positive outward. A stroke of width 4 placed Outside
// with a centred soft edge of 2 and no body has o = 2, outer0 = 4 and inner0 = 0: the solid band
// runs from 1 to 3 and the soft edges end at -1 and 5.
MeshGenerator::RingOffsets MeshGenerator::CalculateRingOffsets(const BodySettings& body, const StrokeSettings& stroke) {
    float W = stroke.m_hasStroke ? stroke.m_stroke.m_width : 0;
    float A = stroke.m_hasStroke ? stroke.m_antialiasing.m_width : 0;
    float B = body.m_antialiasing.m_width;
    float cs = PositionToCenter(stroke.m_stroke.m_position);
    float ca = PositionToCenter(stroke.m_antialiasing.m_position);
    float cb = PositionToCenter(body.m_antialiasing.m_position);
    float o = W * cs, outer0 = o + W / 2, inner0 = o - W / 2;
    RingOffsets r;
    // Neither solid border may cross the stroke's centre line o. A centred stroke of 2 with a
    // centred soft edge of 4 would give -1 outside and 1 inside; both become 0 and the solid band
    // vanishes.
    r.strokeOuter = std::max(o, outer0 + A * ca - A / 2);
    r.strokeInner = std::min(o, inner0 - A * ca + A / 2);
    r.strokeOuterAntialiasing = outer0 + A * ca + A / 2;
    r.strokeInnerAntialiasing = inner0 - A * ca - A / 2;
    // The body is measured from the stroke's inner border; without a stroke W is 0 and that border
    // is the outline itself.
    r.body = inner0 + B * cb - B / 2;
    r.bodyAntialiasing = inner0 + B * cb + B / 2;
    if (body.m_hasBody && stroke.m_hasStroke) {
        // The body's soft edge runs straight into the stroke.
        float joint = std::min(r.bodyAntialiasing, o);
        // Capping the joint at o keeps strokeInner from passing strokeOuter, which is never below
        // o.
        r.strokeInner = r.strokeInnerAntialiasing = r.bodyAntialiasing = joint;
    }
    return r;
}

void MeshGenerator::FillMesh(CustomVertexHelper& helper, const Key& key) {
    // One scratch buffer serves all calls, and the RingBuilder below reads from it, so FillMesh
    // must not be entered again while it runs.
    auto& shape = ShapeCache();
    shape.clear();
    bool tiled = key.stroke.m_hasStroke && key.stroke.m_tiling.m_hasTiling;
    ShapeGenerator::CalculateShape(shape, key.corners, key.size, tiled, key.vertices.m_unitsPerVertexInRounds,
                                   key.vertices.m_maxVerticesInRound);
    helper.Clear();
    if (shape.empty()) return;
    RingOffsets off = CalculateRingOffsets(key.body, key.stroke);
    RingBuilder rb(helper, shape);
    const bool connected = key.strokeConnectedToBody();

    // Shadow, body and stroke are appended in this order so that the later parts are drawn over
    // the earlier ones.
    if (key.shadow.m_hasShadow) {
        const auto& sh = key.shadow;
        // Degrees to radians: an angle of 90 with offset 5 moves the shadow by about (0, 5).
        float rad = sh.m_angle * 0.017453292f;
        Vector2 move{sh.m_offset * std::cos(rad), sh.m_offset * std::sin(rad)};
        float as = sh.m_antialiasing.m_width, c = PositionToCenter(sh.m_antialiasing.m_position);
        // The soft edge straddles the shadow's width: width 10 with a centred edge of 4 puts the
        // solid ring at 8 and the faded one at 12.
        int s1 = rb.AddRing(sh.m_width + as * c - as / 2, move, sh.m_color, false);
        rb.FillCircle(s1);
        if (as > 0) {
            int s2 = rb.AddRing(sh.m_width + as * c + as / 2, move, Transparent(sh.m_color), false);
            rb.FillRing(s1, s2);
        }
    }
    int bodyRing = -1;
    if (key.body.m_hasBody) {
        bodyRing = rb.AddRing(off.body, {0, 0}, key.body.m_color, true);
        rb.FillCircle(bodyRing);
        // When a stroke follows, its inner ring takes the place of the faded ring, so no soft edge
        // is laid here.
        if (key.body.m_antialiasing.m_width > 0 && !connected) {
            int b2 = rb.AddRing(off.bodyAntialiasing, {0, 0}, Transparent(key.body.m_color), true);
            rb.FillRing(bodyRing, b2);
        }
    }
    if (key.stroke.m_hasStroke) {
        const auto& st = key.stroke;
        bool tiling = st.m_tiling.m_hasTiling;
        UvTransform R = st.m_tiling.m_rotated ? UvTransform::Rotate90() : UvTransform{};
        UvTransform T = UvTransform::Translate(tiling ? st.m_tiling.m_offset : Vector2{0, 0});
        UvTransform S = UvTransform::Scale(tiling ? st.m_tiling.m_scale : Vector2{1, 1});
        // Read from the right: scale, then offset, then turn. With scale (2, 1), offset (0.5, 0)
        // and rotation, (1, 0) goes to (2, 0), (2.5, 0) and finally (0, 2.5).
        UvTransform inner = R.Then(T).Then(S);
        // The outer ring is shifted by one in v before scaling, so at scale 1 the texture passes
        // once across the stroke.
        UvTransform outer = tiling ? inner.Then(UvTransform::Translate({0, 1})) : inner;
        float A = st.m_antialiasing.m_width;
        // The inner ring is needed as soon as a soft edge, a solid band or the body has to attach
        // to it.
        bool U = A > 0 || off.strokeInner < off.strokeOuter || connected;
        int I = -1, O = -1;
        if (U) I = rb.AddRing(off.strokeInner, st.m_color, inner);
        if (off.strokeInner < off.strokeOuter) O = rb.AddRing(off.strokeOuter, st.m_color, outer);
        else O = I;
        // Blends the body's colour into the stroke's between the two rings. connected implies a
        // body, so bodyRing is set here.
        if (U && connected) rb.FillRing(bodyRing, I);
        if (off.strokeInner < off.strokeOuter) rb.FillRing(I, O);
        if (A > 0 && !connected) {
            int ia = rb.AddRing(off.strokeInnerAntialiasing, Transparent(st.m_color), inner);
            rb.FillRing(ia, I);
        }
        if (A > 0 && O >= 0) {
            int oa = rb.AddRing(off.strokeOuterAntialiasing, Transparent(st.m_color), outer);
            rb.FillRing(O, oa);
        }
    }
}

int MeshGenerator::CacheSize() { return static_cast<int>(Cache().size()); }
int MeshGenerator::SparePoolSize() { return static_cast<int>(Spare().size()); }
bool MeshGenerator::Contains(const Key& key) { return Find(key) != nullptr; }
int MeshGenerator::OwnerCount(const Key& key) {
    Entry* e = Find(key);
    return e ? static_cast<int>(e->data->owners.size()) : 0;
}
// Destroys the stores themselves, so no reference obtained from AddMesh may be used afterwards.
void MeshGenerator::ClearAll() {
    Cache().clear();
    Spare().clear();
}
// Null restores the default, so g_now can be called without a test.
void MeshGenerator::SetTimeSource(float (*now)()) { g_now = now ? now : &DefaultNow; }

}  // namespace VModules::ProceduralPolygons
