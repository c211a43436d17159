#pragma once
// The physics world behind Physics2D.h, shared by the physics layer's parts
// (and read by its tests): the world step and its sync of transforms
// (WorldStep.cpp), the contact pairs and their delivery (ContactPairs.cpp),
// the trigger grid (TriggerGrid.cpp), the crowd's walkers (CrowdWalkers.h),
// Box2D's bodies and fixtures (Box2DBodies.cpp) and the queries
// (Physics2D.cpp). Not for game code: everything here may change with the
// layer.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Physics/CrowdWalkers.h"
#include "Engine/Physics/Physics2D.h"

namespace Engine {

namespace PhysicsDetail {
inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

inline float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// A convex part placed in its body's space as the physics library takes it;
// false for a part too small or with too many corners to be one.
template <class ToBody>
bool PolygonInBody(const std::vector<Vector2>& points, ToBody&& toBody, b2PolygonShape& out) {
    std::vector<Vector2> pts;
    for (auto& p : points) pts.push_back(toBody(p));
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices || std::fabs(SignedArea(pts)) < 1e-6f) return false;
    std::vector<b2Vec2> bv;
    for (auto& p : pts) bv.push_back(ToB2(p));
    out.Set(bv.data(), static_cast<int32>(bv.size()));
    return true;
}

// A point of a collider's shape, from its own space to its body's.
struct ToBody {
    Transform* t;
    Vector2 offset;
    Vector2 bodyPos;
    float bodyRot;
    Vector2 operator()(Vector2 local) const {
        Vector2 w = t->TransformPoint(Vector3(local + offset));
        return Rotate(w - bodyPos, -bodyRot);
    }
};
}  // namespace PhysicsDetail

// A grid collider's shapes in its body's space, and the contacts it had at
// the last step, sorted.
struct Collider2D::GridShape {
    struct Part {
        bool circle = false;
        b2CircleShape c;
        b2PolygonShape p;
        const b2Shape* shape() const { return circle ? static_cast<const b2Shape*>(&c) : &p; }
    };
    // One touching pair of shapes. The other's build tells a contact of shapes
    // since rebuilt (whose pair already ended) from one of the shapes of now.
    struct Contact {
        uint64_t id = 0, build = 0;
        int otherPart = 0, part = 0;
        Collider2D* other = nullptr;  // valid only in the step that found it
        bool operator<(const Contact& o) const {
            return std::tie(id, build, otherPart, part) < std::tie(o.id, o.build, o.otherPart, o.part);
        }
        bool operator==(const Contact& o) const {
            return id == o.id && build == o.build && otherPart == o.otherPart && part == o.part;
        }
    };
    // The contacts of the last step, the first few kept in the shape itself:
    // a walker touches one or two auras, and the pass over a crowd compares
    // them every step, on the lines it has fetched anyway. More go to a
    // buffer of their own, kept once grown (no allocation from step to step).
    class Contacts {
    public:
        static constexpr uint32_t kInline = 2;
        const Contact* begin() const { return m_count <= kInline ? m_inline : m_spill.data(); }
        const Contact* end() const { return begin() + m_count; }
        size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        void assign(const Contact* first, const Contact* last) {
            const size_t n = static_cast<size_t>(last - first);
            if (n <= kInline) std::copy(first, last, m_inline);
            else m_spill.assign(first, last);
            m_count = static_cast<uint32_t>(n);
        }
        // The same contacts, in the same order.
        bool Same(const std::vector<Contact>& other) const {
            return other.size() == m_count && std::equal(other.begin(), other.end(), begin());
        }
        // The end of what the pass reads each step: the count, the contacts
        // kept inline, and where the others lie.
        const char* HotEnd() const { return reinterpret_cast<const char*>(&m_spill + 1); }
    private:
        uint32_t m_count = 0;
        Contact m_inline[kInline];
        std::vector<Contact> m_spill;
    };
    // First what the pass over a crowd reads of every walker each step, on
    // the fewest cache lines.
    // Its body: a walker's record, or a Box2D body (its rigidbody's, or its
    // own static one when it has none).
    uint32_t walker = PhysicsDetail::kNoWalker;
    int layer = 0;     // the layer it is filtered for
    b2Body* box = nullptr;
    // A walker's one circle, kept here as well: the pass over a crowd then
    // finds it on the lines it reads anyway.
    bool oneCircle = false;
    b2CircleShape circle;
    Contacts touching;
    // Then what only a contact that begins or ends, or a neighbour on the grid, reads.
    Collider2D* owner = nullptr;
    uint64_t id = 0, build = 0;  // the owner's, kept here: a neighbour's pass reads these and not the collider
    std::vector<Part> parts;
    float extent = 0;  // how far its shapes reach from the body's origin
    const b2Shape* PartShape(size_t p) const { return oneCircle ? &circle : parts[p].shape(); }
    // How many of its bytes, from its start, the pass reads (the contacts
    // past the few kept inline aside).
    size_t HotBytes() const { return touching.HotEnd() - reinterpret_cast<const char*>(this); }
};

namespace PhysicsDetail {
// A uniform grid over a box of the world, its cells' items in one array
// (counting sort: items keep the order they were added in within a cell).
struct CellGrid {
    static constexpr double kMaxCells = 1 << 20;
    float x0 = 0, y0 = 0, cell = 1, inv = 1;
    int nx = 0, ny = 0;
    std::vector<uint32_t> start, items;

    void Frame(float minX, float minY, float maxX, float maxY, float wanted) {
        // Counted in double and checked before any conversion: a span of
        // 1e10 units would overflow an int, and a non-finite one never
        // shrinks. Shapes are bounded when they are built; this is the last
        // guard, for bodies moved that far: one cell then holds everything.
        const double spanX = static_cast<double>(maxX) - minX, spanY = static_cast<double>(maxY) - minY;
        double size = std::max(static_cast<double>(wanted), 1e-3);
        if (!std::isfinite(spanX) || !std::isfinite(spanY) || spanX < 0 || spanY < 0 || !std::isfinite(size)) {
            nx = ny = 1;
            cell = 1;
            inv = 0;
            x0 = std::isfinite(minX) ? minX : 0;
            y0 = std::isfinite(minY) ? minY : 0;
        } else {
            for (;;) {
                const double cx = std::floor(spanX / size) + 1, cy = std::floor(spanY / size) + 1;
                if (cx * cy <= kMaxCells) {
                    nx = static_cast<int>(cx);
                    ny = static_cast<int>(cy);
                    break;
                }
                size *= 2;  // a collider far away: coarser cells, never a huge array
            }
            cell = static_cast<float>(size);
            inv = 1 / cell;
            x0 = minX;
            y0 = minY;
        }
        start.assign(static_cast<size_t>(nx) * ny + 1, 0);
        items.clear();
    }
    void Clear() { nx = ny = 0; start.clear(); items.clear(); }
    bool empty() const { return nx == 0; }
    // Clamped before the conversion, so that a far or non-finite point lands
    // in an edge cell. Rounded down by the conversion itself: the clamps let
    // only a number at or above zero through, and one at or above a whole
    // number is so exactly when its floor is.
    static int Index(float f, int n) {
        if (!(f >= 0)) return 0;
        if (f >= static_cast<float>(n - 1)) return n - 1;
        return static_cast<int>(f);
    }
    int Cx(float x) const { return Index((x - x0) * inv, nx); }
    int Cy(float y) const { return Index((y - y0) * inv, ny); }
    bool Inside(float x, float y) const {
        return nx > 0 && x >= x0 && y >= y0 && x < x0 + nx * cell && y < y0 + ny * cell;
    }
    size_t At(int x, int y) const { return static_cast<size_t>(y) * nx + x; }
    // Two passes over the same boxes: count, then place.
    template <class Each>
    void Fill(size_t count, Each&& box) {
        for (size_t i = 0; i < count; ++i) {
            int ax, ay, bx, by;
            if (!box(i, ax, ay, bx, by)) continue;
            for (int y = ay; y <= by; ++y)
                for (int x = ax; x <= bx; ++x) ++start[At(x, y) + 1];
        }
        for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
        items.resize(start.back());
        std::vector<uint32_t>& cursor = scratch;
        cursor.assign(start.begin(), start.end() - 1);
        for (size_t i = 0; i < count; ++i) {
            int ax, ay, bx, by;
            if (!box(i, ax, ay, bx, by)) continue;
            for (int y = ay; y <= by; ++y)
                for (int x = ax; x <= bx; ++x) items[cursor[At(x, y)]++] = static_cast<uint32_t>(i);
        }
    }
    std::vector<uint32_t> scratch;
};

// Every side compared, without a branch between them: a crowd's walkers meet
// and miss the boxes near them in no order a branch could guess.
inline bool Overlap(const b2AABB& a, const b2AABB& b, float slack) {
    return (a.lowerBound.x <= b.upperBound.x + slack) & (b.lowerBound.x <= a.upperBound.x + slack) &
           (a.lowerBound.y <= b.upperBound.y + slack) & (b.lowerBound.y <= a.upperBound.y + slack);
}
// Box2D's overlap test of two circles at these world centres, in its own
// arithmetic and so to the bit: its distance routine starts from the two
// centres, finds no other point on either shape and stops there, then takes
// the radii off the centres' distance (an overlap or a distance within its
// epsilon counts as none) and calls less than ten epsilons a touch.
// The same from the centres' distance (b2Distance) and the sum of the radii.
inline bool CirclesOverlapAt(float distance, float radii) {
    // Without branches, for the same reason as Overlap: "apart" is where Box2D
    // takes the radii off; anywhere else it calls the distance zero, a touch.
    const bool apart = (distance > radii) & (distance > b2_epsilon);
    return !apart | (distance - radii < 10.0f * b2_epsilon);
}
inline bool CirclesOverlap(const b2Vec2& centreA, float radiusA, const b2Vec2& centreB, float radiusB) {
    return CirclesOverlapAt(b2Distance(centreA, centreB), radiusA + radiusB);
}
inline bool Contains(const b2AABB& outer, const b2AABB& inner) {
    return outer.lowerBound.x <= inner.lowerBound.x && outer.lowerBound.y <= inner.lowerBound.y &&
           inner.upperBound.x <= outer.upperBound.x && inner.upperBound.y <= outer.upperBound.y;
}
// A vector's size as the margins below take it.
inline float Sum(const b2Vec2& v) { return std::fabs(v.x) + std::fabs(v.y); }
// A polygon's greatest corner size (the sum of its corner's coordinates'
// sizes), as the test below takes it.
inline float CornerSize(const b2PolygonShape& poly) {
    float size = 0;
    for (int i = 0; i < poly.m_count; ++i) size = std::max(size, Sum(poly.m_vertices[i]));
    return size;
}
// A point's greatest height over a polygon's sides (in the polygon's space):
// below zero, it is inside.
inline float HeightOver(const b2PolygonShape& poly, const b2Vec2& local) {
    float height = -b2_maxFloat;
    for (int i = 0; i < poly.m_count; ++i) height = std::max(height, b2Dot(poly.m_normals[i], local - poly.m_vertices[i]));
    return height;
}
// A point's distance to a polygon it lies outside of, from its nearest side or corner.
inline float DistanceOutside(const b2PolygonShape& poly, const b2Vec2& local) {
    float nearest = b2_maxFloat;
    for (int i = 0; i < poly.m_count; ++i) {
        const b2Vec2 v = poly.m_vertices[i];
        const b2Vec2 side = poly.m_vertices[i + 1 < poly.m_count ? i + 1 : 0] - v;
        const b2Vec2 off = local - v;
        const float along = b2Dot(off, side), length = b2Dot(side, side);
        const float t = length > 0 ? std::clamp(along / length, 0.f, 1.f) : 0.f;
        nearest = std::min(nearest, (off - t * side).LengthSquared());
    }
    return std::sqrt(nearest);
}
// What Box2D's overlap test answers for a grid walker's circle and a
// polygon, where the shapes are apart or overlapping by far more than the two
// ways of computing it could round apart (a thousandth of a percent of the
// coordinates' size): the test itself runs only where the circle's edge
// meets the polygon's. -1: ask it.
// polygonSize: b's CornerSize when b is a polygon and it is known (else below zero).
// The answer from what it measures: the circle's centre c, the polygon's
// body's origin, the centre in the polygon's space, their reach, the
// centre's height over the sides and, asked only when that is not clear
// already, its distance outside.
template <class Distance>
__attribute__((always_inline)) inline int ClearOverlapAt(const b2Vec2& c, const b2Vec2& origin, const b2Vec2& local,
                                                      float reach, float height, float size, Distance&& distance) {
    const float margin = 1e-5f * (1 + Sum(c) + Sum(origin) + Sum(local) + size + reach);
    if (height > reach + margin) return 0;
    if (height < -margin) return 1;
    // Within the reach of a side's line: the distance to the polygon (what
    // Box2D's test measures) decides, its nearest side or corner found
    // directly; none inside.
    const float nearest = height > 0 ? distance() : 0;
    if (nearest > reach + margin) return 0;
    if (nearest < reach - margin) return 1;
    return -1;
}
__attribute__((always_inline)) inline int ClearOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b,
                                                    const b2Transform& xb, float polygonSize = -1) {
    if (a->GetType() != b2Shape::e_circle || b->GetType() != b2Shape::e_polygon) return -1;
    const auto* circle = static_cast<const b2CircleShape*>(a);
    const auto* poly = static_cast<const b2PolygonShape*>(b);
    const b2Vec2 c = b2Mul(xa, circle->m_p);
    const b2Vec2 local = b2MulT(xb, c);
    const float reach = circle->m_radius + poly->m_radius;
    // The centre's greatest height over the polygon's sides: beyond the
    // reach, the sides separate them; below zero, the centre is inside.
    const float height = HeightOver(*poly, local);
    const float size = polygonSize >= 0 ? polygonSize : CornerSize(*poly);
    return ClearOverlapAt(c, xb.p, local, reach, height, size, [&] { return DistanceOutside(*poly, local); });
}
}  // namespace PhysicsDetail

namespace PhysicsDetail {
struct TokenHolder {
    std::weak_ptr<int> token;
    // Hooks vanish with World::Reset; the token dies with the hook's function,
    // which tells us to register again.
    template <class F>
    void Ensure(const char* phase, F fn) {
        if (!token.expired()) return;
        auto t = std::make_shared<int>(0);
        token = t;
        World::Instance().AddHook(phase, [t, fn] { fn(); });
    }
};
}  // namespace PhysicsDetail

namespace PhysicsDetail {
inline b2Body* Box(Box2DBody* b) { return reinterpret_cast<b2Body*>(b); }
inline Box2DBody* Opaque(b2Body* b) { return reinterpret_cast<Box2DBody*>(b); }

// A registered rigidbody's state wherever it lies, a walker's record or a
// Box2D body, with the body operations the layer uses. Taken for one use: a
// walker's record may move when records are added.
struct BodyRef {
    Walker* w = nullptr;
    b2Body* b = nullptr;
    const b2Vec2& GetPosition() const { return w ? w->xf.p : b->GetPosition(); }
    float GetAngle() const { return w ? w->a : b->GetAngle(); }
    const b2Transform& GetTransform() const { return w ? w->xf : b->GetTransform(); }
    b2BodyType GetType() const { return w ? w->type : b->GetType(); }
    bool IsAwake() const { return w ? w->awake : b->IsAwake(); }
    bool IsEnabled() const { return w ? w->enabled : b->IsEnabled(); }
    const b2Fixture* GetFixtureList() const { return w ? nullptr : b->GetFixtureList(); }
    b2Vec2 GetLinearVelocity() const { return w ? w->v : b->GetLinearVelocity(); }
    float GetAngularVelocity() const { return w ? w->w : b->GetAngularVelocity(); }
    void SetAwake(bool flag) const { w ? PhysicsDetail::SetAwake(*w, flag) : b->SetAwake(flag); }
    void SetTransform(const b2Vec2& p, float angle) const {
        w ? PhysicsDetail::SetTransform(*w, p, angle) : b->SetTransform(p, angle);
    }
    void SetLinearVelocity(const b2Vec2& v) const { w ? PhysicsDetail::SetLinearVelocity(*w, v) : b->SetLinearVelocity(v); }
    void SetAngularVelocity(float v) const { w ? PhysicsDetail::SetAngularVelocity(*w, v) : b->SetAngularVelocity(v); }
    void ApplyForceToCenter(const b2Vec2& f, bool wake) const {
        w ? PhysicsDetail::ApplyForceToCenter(*w, f, wake) : b->ApplyForceToCenter(f, wake);
    }
    void ApplyTorque(float t, bool wake) const { w ? PhysicsDetail::ApplyTorque(*w, t, wake) : b->ApplyTorque(t, wake); }
    void ApplyLinearImpulseToCenter(const b2Vec2& i, bool wake) const {
        w ? PhysicsDetail::ApplyLinearImpulseToCenter(*w, i, wake) : b->ApplyLinearImpulseToCenter(i, wake);
    }
    void ApplyAngularImpulse(float i, bool wake) const {
        w ? PhysicsDetail::ApplyAngularImpulse(*w, i, wake) : b->ApplyAngularImpulse(i, wake);
    }
    void SetType(b2BodyType type) const { w ? PhysicsDetail::SetType(*w, type) : b->SetType(type); }
    void SetGravityScale(float g) const { w ? void(w->gravityScale = g) : b->SetGravityScale(g); }
    void SetLinearDamping(float d) const { w ? void(w->linearDamping = d) : b->SetLinearDamping(d); }
    void SetAngularDamping(float d) const { w ? void(w->angularDamping = d) : b->SetAngularDamping(d); }
    void SetFixedRotation(bool f) const { w ? PhysicsDetail::SetFixedRotation(*w, f) : b->SetFixedRotation(f); }
    void SetEnabled(bool e) const { w ? void(w->enabled = e) : b->SetEnabled(e); }
    void ResetMassData() const { w ? PhysicsDetail::ResetMassData(*w) : b->ResetMassData(); }
    void GetMassData(b2MassData* md) const { w ? PhysicsDetail::GetMassData(*w, md) : b->GetMassData(md); }
    void SetMassData(const b2MassData* md) const { w ? PhysicsDetail::SetMassData(*w, *md) : b->SetMassData(md); }
    // Where its state lies, for a fetch ahead.
    const void* address() const { return w ? static_cast<const void*>(w) : static_cast<const void*>(b); }
};
}  // namespace PhysicsDetail

// ---- the world --------------------------------------------------------------
class PhysicsWorld2D : public b2ContactListener, public b2ContactFilter {
public:
    static PhysicsWorld2D& Get();

    struct Event {
        bool begin = false;
        bool trigger = false;
        uint64_t idA = 0, idB = 0;
        std::weak_ptr<Component> a, b;
        // Where the colliders were when it was queued: read only while their handles live.
        const Collider2D* hintA = nullptr;
        const Collider2D* hintB = nullptr;
        // A grid begin is queued without handles: both its colliders were in
        // the world then, and the hints hold while none has left it since.
        // The first to leave has every such event take its handles (TakeHandles).
        bool bare = false;
        Vector2 normal;  // from A to B
        std::vector<Vector2> points;
        float separation = 0;
        Vector2 velocityA, velocityB;
    };
    struct Pair {
        // First what a stay's delivery and its fetch ahead read: the slot's
        // first cache line.
        std::weak_ptr<Component> a, b;
        const Collider2D* hintA = nullptr;  // where a and b are: read only while their handles live
        const Collider2D* hintB = nullptr;
        const GameObject* objectA = nullptr;  // their objects when the pair began: only ever fetched ahead
        const GameObject* objectB = nullptr;
        bool trigger = false;
        // The contact as it began: a collision's alone (a trigger's callbacks
        // are told the other collider, nothing of the contact).
        Event info;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;  // the two colliders' ids, the lower first

    b2World world{b2Vec2(0, -9.81f)};
    // The walkers' records (a registered rigidbody with no fixtures).
    PhysicsDetail::Walkers walkers;
    using BodyRef = PhysicsDetail::BodyRef;
    BodyRef Ref(const Rigidbody2D* rb) {
        return rb->m_walker != PhysicsDetail::kNoWalker ? BodyRef{&walkers[rb->m_walker], nullptr}
                                                         : BodyRef{nullptr, PhysicsDetail::Box(rb->m_box)};
    }
    BodyRef Ref(uint32_t walker, b2Body* box) {
        return walker != PhysicsDetail::kNoWalker ? BodyRef{&walkers[walker], nullptr} : BodyRef{nullptr, box};
    }
    BodyRef Ref(const Collider2D::GridShape& g) { return Ref(g.walker, g.box); }
    // A collider's Box2D fixtures (none on the grid).
    static const std::vector<b2Fixture*>& FixturesOf(const Collider2D* c) { return c->m_fixtures; }
    // The registered bodies in the order they came, with what the passes
    // over every body read kept beside each: a crowd's rigidbodies are never
    // visited by a step, only their transforms and their bodies' state.
    struct BodyEntry {
        Rigidbody2D* rb = nullptr;
        Transform* t = nullptr;    // its object's
        uint32_t walker = PhysicsDetail::kNoWalker;  // its body: a walker's record or a Box2D body
        b2Body* box = nullptr;
        Vector3 syncedPosition;    // transform pose last written to or read from the body
        float syncedRotation = 0;
        // The transform's parent and scale as the last sync found them: the
        // colliders on the body's own object are checked against these.
        Transform* parent = nullptr;
        float scaleX = 0, scaleY = 0;
        // The step (its number once done) before which the body was found
        // asleep: one asleep before and after a step was left where it was.
        long restingAt = -1;
        bool poseMatches = false;  // the last write-back found the transform already at the body's pose
    };
    std::vector<BodyEntry> bodies;
    // Beside each entry, by the same index, its transform's and that parent's
    // counters of forgettings (Transform::childPoseWatch, 0: none) as they
    // read when the entry's fields were last taken from the transform: while
    // they read so, the transform is as it was and the sync need not read it.
    // Apart from the entries, so that the sync's pass over a crowd reads a
    // dense array and no entry of a body left alone.
    struct PoseWatch {
        unsigned poseWatch = 0, poseSeen = 0;
        unsigned parentWatch = 0, parentSeen = 0;
    };
    std::vector<PoseWatch> poseWatches;
    static constexpr size_t kNoBody = ~size_t(0);
    // Bodies whose move of this step gave them a velocity, given back after it.
    std::vector<Rigidbody2D*> restoring;
    // Box2D leaves forces alone after a step: the step clears those of the
    // bodies given one (its own clearing walks every body). A body whose
    // settings changed meanwhile has all forces cleared Box2D's way.
    std::vector<Rigidbody2D*> forced;
    bool clearAllForces = false;
    void NoteForce(Rigidbody2D* rb) {
        if (!rb->m_forced) forced.push_back(rb);
        rb->m_forced = true;
    }
    void ClearForces();
    // The registered bodies with a move asked for since the last step: the
    // step looks at these instead of at every body (a crowd's walkers never
    // ask), each once however often it asked.
    std::vector<Rigidbody2D*> movers;
    void NoteMove(Rigidbody2D* rb) {
        if (rb->registered() && !rb->m_hasMove && !rb->m_hasMoveRotation) movers.push_back(rb);
    }
    // The registered colliders by id (the order they came in), with what the
    // sync reads of a grid walker kept beside each.
    struct ColliderEntry {
        Collider2D* c = nullptr;
        Transform* t = nullptr;  // its object's
        uint64_t id = 0;
        Collider2D::GridShape* grid = nullptr;  // its shapes on the grid, as its last sync left them
        // A grid collider on its body's own object that its last sync left
        // as it was: a sync changes nothing of it while its transform keeps
        // this parent and scale and nothing unsettles it (a changed shape or
        // trigger flag, a body that came or went, its shapes destroyed).
        bool settled = false;
        Transform* parent = nullptr;
        float scaleX = 0, scaleY = 0;
        float extent = 0;           // its shapes' reach
        Rigidbody2D* rb = nullptr;  // its body, and where that body was among the bodies when it settled
        size_t bodyIndex = 0;
        uint32_t walker = PhysicsDetail::kNoWalker;  // its shapes' walker when it settled
    };
    std::vector<ColliderEntry> colliders;
    uint64_t nextId = 1;
    // The entry of a registered collider (null when it is not registered).
    ColliderEntry* EntryOf(const Collider2D* c) {
        const uint64_t id = IdOf(c);
        auto it = std::lower_bound(colliders.begin(), colliders.end(), id,
                                   [](const ColliderEntry& e, uint64_t key) { return e.id < key; });
        return it != colliders.end() && it->c == c ? &*it : nullptr;
    }
    void Unsettle(const Collider2D* c) {
        if (ColliderEntry* e = EntryOf(c)) e->settled = false;
        ListsChanged();
    }
    // The sync's lists are kept from one step to the next while nothing
    // changes how the entries are taken: no collider or body comes or goes,
    // none settles or is unsettled, no body's transform takes another parent
    // or scale, no layer changes. The entries not settled (synced one by one
    // each step) are listed with where they went in the lists.
    struct SlowEntry {
        size_t at = 0;                  // among the colliders
        size_t gridAt = 0, fixtureAt = 0;  // in gridList and fixtureList (kNotListed: not there)
    };
    static constexpr size_t kNotListed = ~size_t(0);
    std::vector<SlowEntry> slowEntries;
    unsigned long listsEpoch = 0, listsMade = ~0ul;
    bool listsKept = false;
    void ListsChanged() { ++listsEpoch; }
    std::vector<Event> queue;
    uint32_t ignore[32] = {};
    bool hitTriggers = true;
    bool startInColliders = true;
    bool suppress = false;
    // Set when the world resets, cleared by the first collider or body after
    // it: objects destroyed by the reset hear no exits (the services their
    // handlers would call may already be gone).
    bool tearingDown = false;
    int busy = 0;  // inside one of our loops: game callbacks must wait
    std::vector<Pair> deferredExits;
    std::vector<Event> dispatching;
    bool barePending = false;  // events queued without handles may be waiting (see Event::bare)
    // What a collider's leaving does first: the events queued without
    // handles take them while their colliders are still there (the one
    // leaving from its destructor gives one that has expired).
    void TakeHandles();
    static std::weak_ptr<Component> HandleOf(const Collider2D* c) {
        return const_cast<Collider2D*>(c)->weak_from_this();
    }
    long stepNumber = 0;
    int dispatchDepth = 0;  // dispatches under way (a callback may step the world)

    // ---- the contact pairs ----
    // Every touching pair in a slot that stays where it is: an ended pair
    // keeps its slot, and what a stay reads of it, until the stays of the next
    // step are made, so a stay loop reads its pairs as they were when it began
    // whatever its callbacks end.
    struct alignas(64) PairSlot {
        Pair pair;
        PairKey key;
    };
    // Whether each slot holds a pair now, and how often it was used, in one
    // dense list beside the slots: a collider's notes of its pairs are
    // checked against these as the notes grow, for a crowd's every walker,
    // and the slots themselves lie four lines each all over memory.
    // A pair's count of touching fixtures and its trigger flag are here too:
    // an end reads and writes this and its slot's first line alone.
    struct SlotMark {
        uint32_t gen = 0;     // counts the slot's uses: tells a collider's note of an ended pair
        int count = 0;        // its fixtures' contacts that touch
        uint8_t alive = 0;    // a pair now (else ended, or free)
        uint8_t inStays = 0;  // among the stays (else waiting to join them)
        bool trigger = false;  // as its pair's
    };
    std::vector<SlotMark> slotMarks;
    bool Alive(uint32_t at) const { return slotMarks[at].alive != 0; }
    // A collider's note (slot and use) of a pair that is still on.
    bool Live(std::pair<uint32_t, uint32_t> ref) const {
        const SlotMark& m = slotMarks[ref.first];
        return m.gen == ref.second && m.alive;
    }
    // In blocks that never move: a slot stays where it is while a callback runs.
    struct SlotPool {
        static constexpr uint32_t kBlock = 1024;
        std::vector<std::unique_ptr<PairSlot[]>> blocks;
        uint32_t count = 0;
        PairSlot& operator[](uint32_t at) { return blocks[at / kBlock][at % kBlock]; }
        const PairSlot& operator[](uint32_t at) const { return blocks[at / kBlock][at % kBlock]; }
        uint32_t size() const { return count; }
        void emplace_back() {
            if (count % kBlock == 0) blocks.push_back(std::make_unique<PairSlot[]>(kBlock));
            ++count;
        }
    };
    SlotPool pairSlots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> parkedSlots;  // ended ones let go by a nested step: freed by the outer one
    static constexpr uint32_t kNoSlot = ~uint32_t(0);
    // The live pairs' slots by key: open addressing, at most half full.
    struct IndexEntry {
        PairKey key;
        uint32_t slot = kNoSlot;
    };
    std::vector<IndexEntry> pairIndex;  // a power of two long
    size_t indexed = 0;
    // The stays of a step in key order, brought up to date by a merge: the
    // pairs begun the step before join, the ended ones leave. Each carries
    // what tells a stay that reaches nobody without looking at the pair.
    struct Stay {
        PairKey key;
        const Collider2D* hintA = nullptr;  // the pair's colliders (see HearingNow)
        const Collider2D* hintB = nullptr;
        uint64_t epoch = ~uint64_t(0);  // the QuietEpoch its quiet sides were found in
        uint32_t slot = 0;
        uint8_t quiet = 0;  // bit 0: A's side hears no stays, bit 1: B's (while the epoch holds)
        bool trigger = false;
    };
    std::vector<Stay> stays, staysNext;
    // A begun pair not yet among the stays, with its stay as it will join
    // them: made while the pair's slot is at hand, the stays are made again
    // without reading the slots of the pairs that join.
    struct Waiting {
        Stay stay;
        long enteredStep = -1;
    };
    std::vector<Waiting> waiting;
    std::vector<Stay> joining;  // waiting pairs joining the stays now, by key
    // Sorting those and the ended keys: a key packed, with where it was.
    struct KeyedAt {
        uint64_t key = 0;
        uint32_t at = 0;
    };
    std::vector<KeyedAt> keyed, keyedScratch;
    std::vector<Stay> joiningScratch;
    void SortJoining();
    void SortEnded();
    std::vector<uint32_t> endingScratch;
    std::vector<PairKey> endedStays;  // of stays whose pair ended since they were made
    std::vector<uint32_t> leaving;    // the slots of those, let go once the stays are made
    uint64_t quietChanges = 0;    // watched colliders whose body may have changed
    // Deliveries that found somebody to tell: nothing a stay's delivery
    // reads changes but by a callback (or the handles held for one).
    unsigned long heardCount = 0;
    unsigned long collidersLeft = 0;  // colliders that left the world (see HearingNow)
    PhysicsDetail::TokenHolder hook;

    // ---- the grid's state ----
    uint32_t gridLayers = 0;               // layers whose triggers are on the grid
    std::vector<Collider2D*> gridList;     // on the grid, by id: collected by each sync
    std::vector<Collider2D::GridShape*> gridShapes;  // their shapes, in the same order
    std::vector<size_t> gridBodies;  // their settled bodies' entries as of the last sync (kNoBody: none or unsettled)
    std::vector<Collider2D*> fixtureList;  // with fixtures, by id: collected by each sync
    bool gridListStale = true;             // a collider left or joined the grid since
    float gridExtent = 0;                  // the farthest reach of a grid collider's shapes from its body
    uint64_t nextBuild = 1;
    // The other colliders' fixtures, each in the cells its box (grown by the
    // grid colliders' reach) covers: a grid collider meets the ones in the
    // cell of its body's origin.
    struct FixtureEntry {
        b2Fixture* f = nullptr;
        b2Body* body = nullptr;
        Collider2D* c = nullptr;
        uint64_t id = 0, build = 0;
        int part = 0, layer = 0;
        bool dynamic = false, active = false;  // its body's, at this step
        float size = -1;                       // a polygon's corner size (see TestOverlap), at this step
        // A circle's world centre and radius at this step (every walker near it tests against them).
        bool circle = false;
        b2Vec2 centre{0, 0};
        float radius = 0;
        b2AABB fat, now;  // the box it was placed by, and its box at this step
        b2Transform xf;   // its body's at this step
    };
    std::vector<FixtureEntry> fixtureEntries;
    PhysicsDetail::CellGrid fixtureCells;
    float fixtureCellsExtent = -1;
    bool fixtureIndexDirty = true;
    // What tells a walker's room (see Walkers::Room) still holds: the pass's
    // number, the last pass that changed what every cell holds or how every
    // walker pairs (the cells made again, the layers' matrix), and the last
    // that moved a fixture in each cell. A walker's own layer changed forgets
    // its room.
    uint32_t gridPass = 0, fixturesChanged = 0;
    std::vector<uint32_t> cellChanged;
    uint32_t ignoreSeen[32] = {};
    // Each grid shape's walker as the lists were collected or its last full
    // test found it (kNoWalker: none known): a walker within its room is then
    // known without its shape, whatever came or went before it in the lists.
    std::vector<uint32_t> gridWalkers;
    std::vector<uint32_t> gridTested;  // of this pass: the shapes not within their room, tested
    // Whether shape i's walker touches what it touched at the last step
    // without its shape being read (see Walkers::Room): within its room, or
    // tested again from its record alone with the same answers. One within
    // it and asleep is noted as resting, as its test would note it.
    bool Within(size_t i);
    // A walker's circle (on its origin, of this radius and layer) tested
    // against every fixture of the cell, as the pass tests it when awake and
    // dynamic: the bits of those it touches, in the cell's order, and how far
    // it may go before any could answer otherwise. False for a cell of more
    // fixtures than bits.
    // With `each`, the room of each fixture alone too, as Walkers::Room keeps
    // it (a cell of no more than Walkers::kEach fixtures).
    bool TestCell(const b2Transform& xf, float radius, int layer, size_t cell, uint64_t& touching, float& room,
                  uint16_t* each) const;
    // Whether the items of cell A that bits a pick are those of cell B that bits b pick.
    bool SameFixtures(size_t cellA, uint64_t a, size_t cellB, uint64_t b) const;
    // The same of the cell's item k alone (the circle of that radius on the
    // transform's origin at c, its box own): its room, and whether it touches.
    float TestFixture(uint32_t k, const b2CircleShape& circle, const b2Transform& xf, const b2Vec2& c, const b2AABB& own,
                      int layer, bool& touches) const;
    // Whether each of the cell's fixtures can have its own room kept (Walkers::Room::each).
    bool EachFits(size_t cell) const {
        return fixtureCells.start[cell + 1] - fixtureCells.start[cell] <= PhysicsDetail::Walkers::kEach;
    }
    // The fixture cells an entry lies in.
    void CellsOf(const FixtureEntry& e, int& ax, int& ay, int& bx, int& by) const {
        const float reach = fixtureCellsExtent;
        ax = fixtureCells.Cx(e.fat.lowerBound.x - reach);
        ay = fixtureCells.Cy(e.fat.lowerBound.y - reach);
        bx = fixtureCells.Cx(e.fat.upperBound.x + reach);
        by = fixtureCells.Cy(e.fat.upperBound.y + reach);
    }
    // What a walker's test reads of a fixture, beside each of the cells'
    // items (their fixtures' entries lie all over the index): its box and,
    // a circle, its centre and radius at this step.
    struct CellFixture {
        b2AABB now;
        b2Vec2 centre{0, 0};
        float radius = 0;
        uint32_t entry : 26;
        uint32_t circle : 1;
        uint32_t layer : 5;
    };
    std::vector<CellFixture> cellFixtures;
    std::vector<uint32_t> movedFixtures;  // entries whose body moved at this pass
    void RefreshCellFixtures();
    // How far a walker's circle may move before its test against the
    // fixture, not a circle, could answer otherwise, given their boxes' gap
    // (see TriggerGrid.cpp): with the gap above zero, or for a shape neither
    // circle nor polygon, from the boxes alone; else from where the centre
    // lies against the polygon.
    float Room(const b2Vec2& centre, float radius, float gap, const FixtureEntry& e) const;
    struct PolygonNear {
        b2Vec2 local;          // the circle's centre in the polygon's body's space
        float reach = 0;       // the radii's sum
        float height = 0;      // the centre's greatest height over the sides
        float distance = 0;    // its distance outside (the height, at or below zero)
    };
    static float Room(const b2Vec2& centre, float gap, const FixtureEntry& e, const PolygonNear& near);
    // The grid colliders by their body's origin, for queries and for grid
    // layers that meet each other; made again once bodies may have moved.
    PhysicsDetail::CellGrid gridCells;
    unsigned long poseEpoch = 1, gridCellsEpoch = 0;
    std::vector<Collider2D::GridShape::Contact> freshContacts;
    std::vector<Collider2D::GridShape::Contact> cellContacts;  // a walker's tests of its cell, kept or not
    std::vector<b2AABB> partBoxes;
    std::vector<b2Vec2> partCentres;  // the circles' among them

    PhysicsWorld2D();

    void EnsureHook();

    static Collider2D* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

    // The collider's pair key while it is registered (0 once it is gone).
    static uint64_t IdOf(const Collider2D* c) { return c->m_id; }

    // ---- registration ----
    void AddBody(Rigidbody2D* rb);

    // Whether a collider at or below the body (enabled or not yet) would be
    // given fixtures: a solid shape, or a trigger on a layer off the grid.
    bool WillHaveFixtures(const Rigidbody2D* rb) const;

    // The rigidbody's Box2D body, made now from its walker's state when it has
    // none (a collider with fixtures came to it). Box2D's body starts its
    // sleep clock anew; its pose, velocities, settings and forces are the
    // walker's.
    b2Body* BoxOf(Rigidbody2D* rb);

    void RemoveBody(Rigidbody2D* rb, bool fromDestructor);

    // The collider looks for its body again: a stay found to reach nobody on
    // its object alone may reach another object now.
    void ForgetBody(Collider2D* c) {
        c->m_bodyKnown = false;
        if (c->m_quietWatched) ++quietChanges;
        c->m_quietWatched = false;
    }

    void AddCollider(Collider2D* c);

    void RemoveCollider(Collider2D* c, bool fromDestructor);

    void DestroyFixtures(Collider2D* c);

    // A rigidbody has a body exactly while it is registered.
    static Rigidbody2D* LiveBody(Rigidbody2D* rb) { return rb && rb->registered() ? rb : nullptr; }

    // ---- transforms in, poses out ----
    // A crowd's bodies, colliders and transforms lie all over memory: the
    // loops over them ask for the ones a few places ahead early.
    // Every cache line of bytes from..to of an object (a prefetch never faults:
    // a hint may point at something gone).
    // A hint only: nothing to ask for behind a null (no offset is taken from it).
    static void Fetch(const void* p, size_t from, size_t to) {
        if (!p) return;
        const char* c = static_cast<const char*>(p);
        for (size_t at = from; at < to; at += 64) __builtin_prefetch(c + at);
        __builtin_prefetch(c + to);
    }
    static void FetchPose(const Transform* t) {
        if (t) t->PrefetchPose();
    }
    static void FetchCollider(const Collider2D* c) { Fetch(c, 32, sizeof(CircleCollider2D) - 8); }
    static constexpr size_t kAhead = 8;

    // A body's transform untouched since its entry took its pose (the pose
    // then known): neither its own counter nor its parent's moved on.
    static bool PoseAsTaken(const PoseWatch& w, const std::vector<unsigned>& counts) {
        return w.poseWatch && counts[w.poseWatch - 1] == w.poseSeen &&
               (!w.parentWatch || counts[w.parentWatch - 1] == w.parentSeen);
    }
    // The entry's parent and scale from its transform, whose pose has just been
    // read (so is known), and the counters that tell of the next change.
    void TakePose(BodyEntry& e, PoseWatch& w, const std::vector<unsigned>& counts) {
        const Transform* t = e.t;
        const Vector3 scale = t->lossyScale();
        // The colliders settled on it are checked against these (see StillOnBody).
        if (t->parent() != e.parent || !(scale.x == e.scaleX) || !(scale.y == e.scaleY)) ListsChanged();
        e.parent = t->parent();
        e.scaleX = scale.x;
        e.scaleY = scale.y;
        w.poseWatch = t->childPoseWatch();
        w.poseSeen = counts[w.poseWatch - 1];
        w.parentWatch = e.parent ? e.parent->childPoseWatch() : 0;
        w.parentSeen = e.parent ? counts[w.parentWatch - 1] : 0;
    }

    void Sync();

    // Which list a collider's contacts come through (colliders are kept by id).
    void Collect(Collider2D* c);
    // The lists again without a sync (queries that come after one).
    void CollectLists();
    // The lists made again, each entry synced as it is taken (or, synced, as
    // this sync already took it: the slow entries were synced, the others
    // given as they are).
    void MakeLists(bool synced);
    // A collider's entry not settled, synced.
    void SyncSlow(ColliderEntry& e);
    // Whether a slow entry just synced gives the lists what it gave them.
    bool StillCollected(const SlowEntry& s) const;

    void RefilterAll();

    void RebuildLayer(int layer);

    bool WantsGrid(const Collider2D* c, int layer) const { return c->m_isTrigger && (gridLayers >> (layer & 31) & 1u); }
    bool checkLayers = true;
    unsigned long layersSeen = 0;
    size_t solidMovers = 0;  // solid shapes on dynamic or kinematic bodies, as of the last sync

    // The body a collider belongs to, found again only when bodies come or go
    // or its parent changes. A live body on the collider's own object is the
    // one it belongs to whatever its parents do, until that body leaves the
    // world (which makes every registered collider look again): then its
    // transform is not even read.
    Rigidbody2D* BodyOf(Collider2D* c) const {
        if (c->m_bodyKnown && c->m_bodyOnObject && c->m_registered) return c->m_cachedBody;
        Transform* parent = c->m_transform->parent();
        if (!c->m_bodyKnown || c->m_cachedParent != parent) {
            c->m_cachedBody = bodies.empty() ? nullptr : c->attachedRigidbody();
            c->m_cachedParent = parent;
            c->m_bodyKnown = true;
            c->m_bodyOnObject = LiveBody(c->m_cachedBody) && c->m_cachedBody->gameObject() == c->gameObject();
        }
        return LiveBody(c->m_cachedBody);
    }

    // A settled collider's transform as its body's entry saw it in this sync.
    static bool StillOnBody(const ColliderEntry& e, const BodyEntry& b) {
        return b.parent == e.parent && b.scaleX == e.scaleX && b.scaleY == e.scaleY;
    }
    // The same, read from the transform (its body is not where it was).
    static bool StillOn(const ColliderEntry& e) {
        if (e.t->parent() != e.parent) return false;
        const Vector3 scale = e.t->lossyScale();
        return scale.x == e.scaleX && scale.y == e.scaleY;
    }
    // Its body's entry, looked for a few places back when bodies before it went.
    bool FindBody(ColliderEntry& e) const;

    // Whether the sync just done left the collider settled (see ColliderEntry).
    void Settle(ColliderEntry& e);

    void SyncCollider(Collider2D* c);

    void Build(Collider2D* c, Rigidbody2D* rb);

    // False, with one logged error per collider naming it, when a shape is not
    // finite or reaches farther than kMaxShapeReach from the world's origin:
    // such a shape would only ever be a broken level, and its size would
    // overflow the grids and Box2D's own arithmetic.
    static constexpr float kMaxShapeReach = 1e6f;
    static bool ShapesInBounds(Collider2D* c, Vector2 bodyPos, const PhysicsDetail::ToBody& toBody, float radiusScale);

    // The mass data Box2D's reset would give the body if its grid shapes were
    // fixtures (density 1, the newest first, as Box2D walks its fixture list),
    // in Box2D's own arithmetic: a walker weighs and turns as before.
    static b2MassData MassWithGrid(const Rigidbody2D& rb);

    // The same shapes Build gives Box2D, kept on the collider instead.
    void BuildGridShape(Collider2D* c, Rigidbody2D* rb, b2Body* own, const PhysicsDetail::ToBody& toBody, float radiusScale);

    void Step(float dt);

    // ---- contacts ----
    // A fixture's filter data carries the layer it was filtered for (the
    // collider's m_filteredLayer) as its group: the matrix decides a pair
    // from the fixtures alone. The broad phase asks for every overlapping
    // pair, a crowd's worth each step, and most pairs are ignored ones.
    static b2Filter LayerFilter(int layer) {
        b2Filter filter;
        filter.groupIndex = static_cast<int16>(layer & 31);
        return filter;
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;

    void Queue(b2Contact* contact, bool begin);
    void BeginContact(b2Contact* contact) override { Queue(contact, true); }
    void EndContact(b2Contact* contact) override { Queue(contact, false); }

    enum class Kind { Enter, Stay, Exit };

    // Behaviours hearing one delivery; one buffer per nesting depth (a callback
    // may end contacts whose exits are delivered before it returns), reused
    // from step to step so that a delivery allocates nothing. The first one
    // told needs no handle (nothing has run since it was found alive); those
    // after it are held, as a callback may destroy them.
    // One entry a depth, found once a delivery (a collision's alone fills its Collision2D).
    // A stay's listeners (more than one) are held on through the run of
    // stays to the same object that follows (an aura's stays lie together by
    // key): held once a run, let go of before anybody else is told anything
    // and when the stay loop ends.
    struct DeliveryBuffers {
        std::vector<Component*> listeners;
        std::vector<std::shared_ptr<Component>> held;
        const GameObject* heldFor = nullptr;  // whose run of stays the held listeners are (null: none)
        Collision2D collision;
        void LetGoOfRun() {
            held.clear();
            heldFor = nullptr;
        }
        // The listeners found are the ones held for this object's run.
        bool HeldFor(const GameObject* go) const {
            if (heldFor != go || held.size() != listeners.size()) return false;
            for (size_t k = 0; k < held.size(); ++k)
                if (held[k].get() != listeners[k]) return false;
            return true;
        }
    };
    std::deque<DeliveryBuffers> deliveryBuffers;  // a deque: deeper levels never move shallower ones
    int deliveryDepth = 0;

    static Behaviour* AsBehaviour(Component* c) { return c->AsBehaviour(); }

    // A delivery's two colliders (found alive), kept alive while somebody is
    // told of them: a callback may destroy either. A registered collider
    // leaves the world (RemoveCollider) before it can be destroyed, and is
    // taken hold of only then; any other is held before anybody is told. So
    // a crowd's deliveries write none of their colliders' handle counts.
    // Holders under way form a stack, innermost first.
    struct Holder {
        PhysicsWorld2D& world;
        Collider2D* a;
        Collider2D* b;
        Holder* outer;
        std::shared_ptr<Component> keepA, keepB;
        bool held = false;
        bool lost = false;  // one was destroyed without leaving the world first: nothing more is told
        Holder(PhysicsWorld2D& w, Collider2D* ca, Collider2D* cb) : world(w), a(ca), b(cb), outer(w.holding) {
            w.holding = this;
        }
        ~Holder() { world.holding = outer; }
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        // Before the first callback.
        void Hold() {
            if (held) return;
            held = true;
            if (!a->m_registered) keepA = a->shared_from_this();
            if (!b->m_registered) keepB = b->shared_from_this();
        }
        // The collider leaves the world; from its destructor it can no longer be held.
        void Leaving(Collider2D* c, bool fromDestructor) {
            for (auto [side, keep] : {std::pair{a, &keepA}, std::pair{b, &keepB}}) {
                if (side != c || *keep) continue;
                if (!fromDestructor) *keep = c->weak_from_this().lock();
                if (!*keep) lost = true;
            }
        }
    };
    Holder* holding = nullptr;

    // The body's object when the collider's body lies on another object.
    GameObject* BodyObjectElsewhere(Collider2D* c) const {
        Rigidbody2D* rb = BodyOf(c);
        if (!rb || c->m_bodyOnObject) return nullptr;  // on its own object (BodyOf found it so)
        return rb->gameObject() != c->gameObject() ? rb->gameObject() : nullptr;
    }

    // The object's behaviours that may have the callback, in their order.
    // For a trigger's, those the object lists are read alone (the others had
    // no trigger callbacks, or were destroyed and would not be called); the
    // list is made again once one listed has shown it has none left, or, with
    // every component read, once the ones that may have any fit in it.
    static void CollectListeners(GameObject* go, unsigned wanted, std::vector<Component*>& listeners);

    void DeliverTo(Kind kind, bool trigger, Collider2D* self, Collider2D* other, const Event& info, bool selfIsA,
                   Holder& holder);

    // The collider of a live handle, standing on its object, without taking hold of it.
    static Collider2D* Peek(const std::weak_ptr<Component>& w, const Collider2D* where) {
        if (w.expired() || !where) return nullptr;
        auto* c = const_cast<Collider2D*>(where);
        return c->IsDestroyed() || !c->gameObject() ? nullptr : c;
    }

    // ---- the pairs' slots and their index ----
    static size_t HashKey(const PairKey& k) {
        uint64_t h = k.first * 0x9E3779B97F4A7C15ull ^ (k.second + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(h ^ (h >> 31));
    }
    static PairKey KeyOf(const Event& e) { return e.idA > e.idB ? std::make_pair(e.idB, e.idA) : std::make_pair(e.idA, e.idB); }
    uint32_t FindPair(const PairKey& k) const;
    void Place(const IndexEntry& entry);
    void Index(const PairKey& k, uint32_t slot);
    void Unindex(const PairKey& k);

    // A new pair's slot, indexed; it waits to join the stays once its pair is made (Wait).
    uint32_t BeginPair(const PairKey& k);
    // A pair begun in this step, its stay made from what its begin has at hand.
    void Wait(uint32_t at, const PairKey& k, const Pair& p);
    // Its slot keeps what it held until the stays are made again.
    void EndPair(uint32_t at) { EndPair(at, pairSlots[at].key); }
    void EndPair(uint32_t at, const PairKey& k);
    void FreeSlot(uint32_t at);
    // An ended slot nothing will read any more (a nested step's callers may still).
    void LetGo(uint32_t at);
    // A collider notes the pairs it begins; notes of ended ones go as the list grows.
    void NotePair(const Collider2D* where, uint32_t at);

    // ---- stays that reach nobody ----
    // A stay's side that reaches nobody (its collider's body on its own object,
    // that object's behaviours without stays) is skipped while this stays: it
    // moves when a behaviour joins a watched object or a watched collider looks
    // for its body again.
    uint64_t QuietEpoch() const { return GameObject::WatchedHooksGrown() + quietChanges; }
    static bool Quiet(Collider2D* c, unsigned wanted);
    enum class Hearing { Gone, Nobody, Maybe };
    // What a stay delivered to the collider's side now would do, found as
    // DeliverStay and DeliverTo would find it but changing nothing (Maybe:
    // somebody may hear it, or its body would be looked for again). Only while
    // no collider has left the world since the stays were made: every stay's
    // collider is then one whose pairs have not ended by its destruction, so
    // it still exists (or was gone when the pair began: no collider at all).
    Hearing HearingNow(const Collider2D* c, unsigned wanted) const;
    // Whether DeliverTo could call somebody on the object: a behaviour whose
    // type may have the stay, active and enabled now. One listed but disabled
    // (a queue's hidden path line) is passed over there; a callback enabling
    // it has been told something first, which ends every memo of this.
    static bool MayBeTold(GameObject* go, unsigned wanted);
    static unsigned Wanted(bool trigger) { return trigger ? Behaviour::kTriggerStay : Behaviour::kCollisionStay; }
    static unsigned Wanted(Kind kind, bool trigger) {
        if (kind == Kind::Stay) return Wanted(trigger);
        if (kind == Kind::Enter) return trigger ? Behaviour::kTriggerEnter : Behaviour::kCollisionEnter;
        return trigger ? Behaviour::kTriggerExit : Behaviour::kCollisionExit;
    }
    // What the sides looked at in one stay loop were found to hear, by
    // collider: the stays of an aura are spread among its walkers' (by key),
    // and what it hears holds until somebody is told something. A side found
    // to have somebody who may hear is delivered to without asking again: a
    // delivery that finds nobody tells nobody. A guess (the look ahead) takes
    // any answer.
    struct HearingMemo {
        struct Entry {
            const Collider2D* c = nullptr;
            unsigned wanted = 0;
            unsigned long heard = 0;
            Hearing hearing = Hearing::Maybe;
        };
        static constexpr size_t kEntries = 128;
        Entry entries[kEntries];
        Entry& At(const Collider2D* c) {
            return entries[(reinterpret_cast<uintptr_t>(c) * 0x9E3779B97F4A7C15ull) >> 57];
        }
    };
    Hearing HearingOf(const Collider2D* c, unsigned wanted, HearingMemo& memo, bool guess) const;
    // A stay that would reach nobody, told from its entry and the side not known quiet.
    bool Unheard(const Stay& st, HearingMemo& memo, bool guess = false) const;

    // The collider of a stay's side while no collider has left the world
    // since the stays were made, as Peek finds it (see HearingNow).
    static Collider2D* Standing(const Collider2D* c) {
        return !c || c->IsDestroyed() || !c->gameObject() ? nullptr : const_cast<Collider2D*>(c);
    }

    void DeliverStay(size_t i, bool settled, bool trusted);

    void Deliver(Kind kind, const Pair& pair) { Deliver(kind, pair, pair.trigger); }
    // The trigger flag given (an end reads it from the slot's mark).
    void Deliver(Kind kind, const Pair& pair, bool trigger);

    // A collider leaving the world (disabled, deactivated, destroyed, rebuilt) ends its
    // contacts now, while both objects still exist; the exits are delivered at once
    // when no loop of ours is running, else as soon as it ends. In key order.
    void EndPairsOf(Collider2D* c);

    void FlushExits();

    // What an event a few ahead of the dispatch reads first: its pair's place
    // in the index and its colliders.
    void FetchEvent(const Event& e) const;
    // Then, nearer, the slot's mark and first line (a collision's end reads
    // the whole slot), found by the index entry fetched before.
    void FetchPairOf(const Event& e) const;
    // Nearer, the objects told of it: an end's from its slot (fetched
    // before), a begin's from its colliders (and where they note their pairs).
    void FetchObjectsOf(const Event& e) const;
    // The next one's: where a begin's pair is to be noted on its colliders (NotePair).
    void FetchNotesOf(const Event& e) const;

    // The stays of this step: the ones of the step before whose pairs go on,
    // and the pairs begun before this step, in key order.
    void MakeStays();

    // What a stay's delivery reads of a side: the collider's own fields, and
    // its handle count (just before it) when it is looked at through its
    // handle (not settled).
    static void FetchSide(const Collider2D* c, bool settled) {
        const char* at = reinterpret_cast<const char*>(c);
        __builtin_prefetch(settled ? at : at - 16);
        __builtin_prefetch(at + 48);
        __builtin_prefetch(at + 96);
    }
    // A stay that may be heard, a few ahead of the loop: its pair's slot (when
    // the delivery reads it) and colliders first, their objects once that is
    // near (settled: while no collider has left the world in this loop).
    void FetchStay(const Stay& st, bool objects, bool settled) const;

    void Dispatch();

    bool Touching(const Collider2D* a, const Collider2D* b) const;


    // ---- the grid's contacts ----
    // A grid collider touches what Box2D would have it touch: shapes that
    // overlap by Box2D's own test, on bodies of which one is dynamic (and not
    // the same body), on layers the matrix lets meet; a pair on two bodies at
    // rest (asleep or static) keeps what it was, as Box2D leaves such
    // contacts untested.
    using Contact = Collider2D::GridShape::Contact;

    bool GridLayersMeet() const;

    static bool Active(const b2Body* b) { return b->IsAwake() && b->GetType() != b2_staticBody; }
    static bool Active(const BodyRef& b) { return b.IsAwake() && b.GetType() != b2_staticBody; }

    // The fixtures' boxes at this step; placed in the cells again only when
    // one left the box it was placed by, or fixtures came or went.
    void RefreshFixtureIndex();

    // The grid colliders by their body's origin, in cells at least twice
    // their reach: two that touch lie in neighbouring cells.
    void RefreshGridCells();

    static bool WasTouching(const Collider2D::GridShape::Contacts& old, const Contact& key) {
        return std::binary_search(old.begin(), old.end(), key);
    }

    void GridContacts();

    // Grid colliders with a greater id near this one (each pair is kept by the lower id).
    void GridNeighbours(size_t i, Collider2D::GridShape& g, bool dynamic, bool active, int layer,
                        std::vector<Contact>& fresh);

    // Queues a grid contact's begin or end as Box2D's callbacks queue theirs.
    // The collider's id comes from its shape (which holds it while it
    // exists): a crowd's colliders are not read for it.
    struct GridEventSink {
        PhysicsWorld2D* world;
        Collider2D* self;
        uint64_t selfId;
        bool begin;
        GridEventSink& operator*() { return *this; }
        GridEventSink& operator++() { return *this; }
        GridEventSink& operator++(int) { return *this; }
        GridEventSink& operator=(const Contact& key) {
            // Made where it is queued: one per contact that begins or ends.
            Event& e = world->queue.emplace_back();
            e.begin = begin;
            e.trigger = true;
            e.idA = selfId;
            e.idB = key.id;
            e.hintA = self;
            e.hintB = key.other;
            // A crowd's walker's collider is not read by the pass: its handle
            // is taken when the begin is dispatched, its collider fetched by then.
            e.bare = begin;
            world->barePending = world->barePending || begin;
            return *this;
        }
    };

    // Grid colliders the query's box may touch, accepted by the mask, each once.
    template <class Exact, class Hit>
    void GridQuery(const b2AABB& box, int mask, Exact&& exact, Hit&& hit) {
        GridVisit(box, mask, [&](Collider2D* c, const Collider2D::GridShape& g, const b2Transform& xf) {
            for (const auto& part : g.parts) {
                b2AABB pb;
                part.shape()->ComputeAABB(&pb, xf, 0);
                if (PhysicsDetail::Overlap(pb, box, 1e-4f) && exact(part.shape(), xf)) {
                    hit(c);
                    return;
                }
            }
        });
    }
    template <class Visit>
    void GridVisit(const b2AABB& box, int mask, Visit&& visit) {
        if (!hitTriggers || !(gridLayers & static_cast<uint32_t>(mask))) return;
        RefreshGridCells();
        if (gridCells.empty()) return;
        const float r = gridExtent;
        const int ax = gridCells.Cx(box.lowerBound.x - r), ay = gridCells.Cy(box.lowerBound.y - r);
        const int bx = gridCells.Cx(box.upperBound.x + r), by = gridCells.Cy(box.upperBound.y + r);
        for (int y = ay; y <= by; ++y)
            for (int x = ax; x <= bx; ++x) {
                const size_t cell = gridCells.At(x, y);
                for (uint32_t k = gridCells.start[cell]; k < gridCells.start[cell + 1]; ++k) {
                    Collider2D* c = gridList[gridCells.items[k]];
                    if (!c->isActiveAndEnabled()) continue;
                    if (!(static_cast<uint32_t>(mask) & (1u << (c->gameObject()->layer() & 31)))) continue;
                    const Collider2D::GridShape& g = *c->m_grid;
                    const BodyRef body = Ref(g);
                    if (!body.IsEnabled()) continue;
                    visit(c, g, body.GetTransform());
                }
            }
    }

    // ---- queries ----
    bool Accept(const b2Fixture* f, int mask) const;

    using ExactTest = std::function<bool(const b2Shape*, const b2Transform&)>;
    std::vector<Collider2D*> Query(const b2AABB& box, int mask, const ExactTest& exact);

    std::vector<Collider2D*> OverlapShape(const b2Shape& shape, int mask);

    // Like OverlapShape, into a caller's buffer: no allocation, hits beyond the buffer are dropped.
    int OverlapShapeInto(const b2Shape& shape, int mask, Collider2D** results, int capacity, bool sync);

    std::vector<RaycastHit2D> Ray(Vector2 origin, Vector2 direction, float distance, int mask);
};

}  // namespace Engine
