#include "Engine/Physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

namespace Engine {

namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

bool IsConvexCcw(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-7f) return false;
    return true;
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

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon into triangles.
std::vector<std::vector<Vector2>> Triangulate(std::vector<Vector2> p) {
    std::vector<std::vector<Vector2>> out;
    int guard = static_cast<int>(p.size() * p.size()) + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            size_t ip = (i + p.size() - 1) % p.size(), in = (i + 1) % p.size();
            if (Cross(p[ip], p[i], p[in]) <= 1e-9f) continue;
            bool empty = true;
            for (size_t j = 0; j < p.size() && empty; ++j)
                if (j != ip && j != i && j != in && InTriangle(p[j], p[ip], p[i], p[in])) empty = false;
            if (!empty) continue;
            out.push_back({p[ip], p[i], p[in]});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was cut
    }
    if (p.size() == 3) out.push_back(p);
    return out;
}

bool PointInConvex(const std::vector<Vector2>& poly, Vector2 p) {
    for (size_t i = 0; i < poly.size(); ++i)
        if (Cross(poly[i], poly[(i + 1) % poly.size()], p) < 0) return false;
    return true;
}

}  // namespace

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
    std::vector<Part> parts;
    b2Body* body = nullptr;
    Collider2D* owner = nullptr;
    uint64_t id = 0, build = 0;  // the owner's, kept here: the pass over a crowd reads these and not the collider
    int layer = 0;     // the layer it is filtered for
    float extent = 0;  // how far its shapes reach from the body's origin
    std::vector<Contact> touching;
    // A walker's one circle, kept here as well: the pass over a crowd then
    // finds it on the lines it reads anyway.
    bool oneCircle = false;
    b2CircleShape circle;
    const b2Shape* PartShape(size_t p) const { return oneCircle ? &circle : parts[p].shape(); }
};

void Collider2D::GridShapeDeleter::operator()(GridShape* g) const { delete g; }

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
    // Clamped before the conversion, so that a far or non-finite point lands in an edge cell.
    static int Index(float f, int n) {
        if (!(f >= 0)) return 0;
        if (f >= static_cast<float>(n - 1)) return n - 1;
        return static_cast<int>(f);
    }
    int Cx(float x) const { return Index(std::floor((x - x0) * inv), nx); }
    int Cy(float y) const { return Index(std::floor((y - y0) * inv), ny); }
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

inline bool Overlap(const b2AABB& a, const b2AABB& b, float slack) {
    return a.lowerBound.x <= b.upperBound.x + slack && b.lowerBound.x <= a.upperBound.x + slack &&
           a.lowerBound.y <= b.upperBound.y + slack && b.lowerBound.y <= a.upperBound.y + slack;
}
// What Box2D's overlap test answers for a grid walker's circle and another
// shape, where the shapes are apart or overlapping by far more than the two
// ways of computing it could round apart (a thousandth of a percent of the
// coordinates' size): the test itself runs only near an edge. -1: ask it.
inline float Sum(const b2Vec2& v) { return std::fabs(v.x) + std::fabs(v.y); }
// Taken into the grid's pass at each call: the pass makes a crowd's worth of these a step.
__attribute__((always_inline)) inline int ClearOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b,
                                                    const b2Transform& xb) {
    if (a->GetType() != b2Shape::e_circle) return -1;
    const auto* circle = static_cast<const b2CircleShape*>(a);
    const b2Vec2 c = b2Mul(xa, circle->m_p);
    if (b->GetType() == b2Shape::e_circle) {
        const auto* other = static_cast<const b2CircleShape*>(b);
        const b2Vec2 o = b2Mul(xb, other->m_p);
        const float reach = circle->m_radius + other->m_radius;
        const float margin = 1e-5f * (1 + Sum(c) + Sum(o) + reach);
        const b2Vec2 d = o - c;
        const float apart = b2Dot(d, d);
        if (apart > (reach + margin) * (reach + margin)) return 0;
        if (reach > margin && apart < (reach - margin) * (reach - margin)) return 1;
        return -1;
    }
    if (b->GetType() == b2Shape::e_polygon) {
        const auto* poly = static_cast<const b2PolygonShape*>(b);
        const b2Vec2 local = b2MulT(xb, c);
        const float reach = circle->m_radius + poly->m_radius;
        // The centre's greatest height over the polygon's sides: beyond the
        // reach, the sides separate them; below zero, the centre is inside.
        float height = -b2_maxFloat, size = 0;
        for (int i = 0; i < poly->m_count; ++i) {
            height = std::max(height, b2Dot(poly->m_normals[i], local - poly->m_vertices[i]));
            size = std::max(size, Sum(poly->m_vertices[i]));
        }
        const float margin = 1e-5f * (1 + Sum(c) + Sum(xb.p) + Sum(local) + size + reach);
        if (height > reach + margin) return 0;
        if (height < -margin) return 1;
        return -1;
    }
    return -1;
}
inline bool TestOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    const int clear = ClearOverlap(a, xa, b, xb);
    return clear >= 0 ? clear == 1 : b2TestOverlap(a, 0, b, 0, xa, xb);
}
inline bool Contains(const b2AABB& outer, const b2AABB& inner) {
    return outer.lowerBound.x <= inner.lowerBound.x && outer.lowerBound.y <= inner.lowerBound.y &&
           inner.upperBound.x <= outer.upperBound.x && inner.upperBound.y <= outer.upperBound.y;
}
}  // namespace PhysicsDetail

namespace PhysicsDetail {
// Box2D keeps a body's integration state to its island solver. A crowd's
// walkers (bodies with no fixtures, joints or contacts) each make an island
// of their own, and Box2D's per-island bookkeeping (clocks read several times
// an island) costs more than their integration: the step integrates them
// itself, with the solver's own arithmetic in the solver's order. An explicit
// instantiation is where the language lets a member be named regardless of
// its access; these tags give the step those few members.
template <class Tag, typename Tag::type Member>
struct BodyMember {
    friend typename Tag::type MemberOf(Tag) { return Member; }
};
struct FlagsTag { using type = uint16 b2Body::*; friend type MemberOf(FlagsTag); };
struct XfTag { using type = b2Transform b2Body::*; friend type MemberOf(XfTag); };
struct SweepTag { using type = b2Sweep b2Body::*; friend type MemberOf(SweepTag); };
struct LinearTag { using type = b2Vec2 b2Body::*; friend type MemberOf(LinearTag); };
struct AngularTag { using type = float b2Body::*; friend type MemberOf(AngularTag); };
struct ForceTag { using type = b2Vec2 b2Body::*; friend type MemberOf(ForceTag); };
struct TorqueTag { using type = float b2Body::*; friend type MemberOf(TorqueTag); };
struct InvMassTag { using type = float b2Body::*; friend type MemberOf(InvMassTag); };
struct InvITag { using type = float b2Body::*; friend type MemberOf(InvITag); };
struct SleepTimeTag { using type = float b2Body::*; friend type MemberOf(SleepTimeTag); };
struct PrevTag { using type = b2Body* b2Body::*; friend type MemberOf(PrevTag); };
struct NextTag { using type = b2Body* b2Body::*; friend type MemberOf(NextTag); };
struct BodyListTag { using type = b2Body* b2World::*; friend type MemberOf(BodyListTag); };
template struct BodyMember<FlagsTag, &b2Body::m_flags>;
template struct BodyMember<XfTag, &b2Body::m_xf>;
template struct BodyMember<SweepTag, &b2Body::m_sweep>;
template struct BodyMember<LinearTag, &b2Body::m_linearVelocity>;
template struct BodyMember<AngularTag, &b2Body::m_angularVelocity>;
template struct BodyMember<ForceTag, &b2Body::m_force>;
template struct BodyMember<TorqueTag, &b2Body::m_torque>;
template struct BodyMember<InvMassTag, &b2Body::m_invMass>;
template struct BodyMember<InvITag, &b2Body::m_invI>;
template struct BodyMember<SleepTimeTag, &b2Body::m_sleepTime>;
template struct BodyMember<PrevTag, &b2Body::m_prev>;
template struct BodyMember<NextTag, &b2Body::m_next>;
template struct BodyMember<BodyListTag, &b2World::m_bodyList>;
// Box2D's flag bits (b2Body's own enumeration) and its list of bodies:
// checked once against the public answers before the step relies on them.
constexpr uint16 kAwakeFlag = 0x0002, kAutoSleepFlag = 0x0004;
bool FlagsAsBox2DHasThem(b2World& world) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* b = world.CreateBody(&def);
    b2Body* newest = world.CreateBody(&def);  // Box2D puts a new body first
    bool ok = world.*MemberOf(BodyListTag{}) == world.GetBodyList() && world.GetBodyList() == newest &&
              newest->*MemberOf(NextTag{}) == newest->GetNext() && newest->GetNext() == b &&
              b->*MemberOf(PrevTag{}) == newest && !(newest->*MemberOf(PrevTag{}));
    world.DestroyBody(newest);
    uint16& flags = b->*MemberOf(FlagsTag{});
    ok = ok && b->IsAwake() && (flags & kAwakeFlag) && b->IsSleepingAllowed() && (flags & kAutoSleepFlag);
    flags = static_cast<uint16>(flags & ~kAwakeFlag);
    ok = ok && !b->IsAwake();
    b->SetSleepingAllowed(false);
    ok = ok && !(flags & kAutoSleepFlag);
    world.DestroyBody(b);
    return ok;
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

// ---- the world --------------------------------------------------------------
class PhysicsWorld2D : public b2ContactListener, public b2ContactFilter {
public:
    static PhysicsWorld2D& Get() {
        // Never destroyed: components may die during static destruction.
        static PhysicsWorld2D* world = new PhysicsWorld2D();
        return *world;
    }

    struct Event {
        bool begin = false;
        bool trigger = false;
        uint64_t idA = 0, idB = 0;
        std::weak_ptr<Component> a, b;
        Vector2 normal;  // from A to B
        std::vector<Vector2> points;
        float separation = 0;
        Vector2 velocityA, velocityB;
    };
    struct Pair {
        // First what a stay's delivery reads.
        std::weak_ptr<Component> a, b;
        const Collider2D* hintA = nullptr;  // where a and b are: read only while their handles live
        const Collider2D* hintB = nullptr;
        int count = 0;
        bool trigger = false;
        const GameObject* objectA = nullptr;  // their objects when the pair began: only ever fetched ahead
        const GameObject* objectB = nullptr;
        Event info;
        long enteredStep = -1;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;  // the two colliders' ids, the lower first

    b2World world{b2Vec2(0, -9.81f)};
    // The registered bodies in the order they came, with what the passes
    // over every body read kept beside each: a crowd's rigidbodies are never
    // visited by a step, only their transforms and Box2D bodies.
    struct BodyEntry {
        Rigidbody2D* rb = nullptr;
        Transform* t = nullptr;    // its object's
        b2Body* body = nullptr;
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
        // The transform's and its parent's counters of forgettings
        // (Transform::childPoseWatch, 0: none) as they read when the fields
        // above were last taken from the transform: while they read so, the
        // transform is as it was and the sync need not read it.
        unsigned poseWatch = 0, poseSeen = 0;
        unsigned parentWatch = 0, parentSeen = 0;
    };
    std::vector<BodyEntry> bodies;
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
    void ClearForces() {
        bool exact = !clearAllForces;
        for (Rigidbody2D* rb : forced)
            exact = exact && std::isfinite(rb->m_forceSum.x) && std::isfinite(rb->m_forceSum.y) && std::isfinite(rb->m_torqueSum);
        if (!exact) world.ClearForces();
        for (Rigidbody2D* rb : forced) {
            // The sum taken back leaves a zero, as clearing does (a sleeping body's is zero already).
            if (exact && rb->m_body->GetType() == b2_dynamicBody) {
                rb->m_body->ApplyForceToCenter(b2Vec2(-rb->m_forceSum.x, -rb->m_forceSum.y), false);
                rb->m_body->ApplyTorque(-rb->m_torqueSum, false);
            }
            rb->m_forceSum = {};
            rb->m_torqueSum = 0;
            rb->m_forced = false;
        }
        forced.clear();
        clearAllForces = false;
    }
    // The registered bodies with a move asked for since the last step: the
    // step looks at these instead of at every body (a crowd's walkers never
    // ask), each once however often it asked.
    std::vector<Rigidbody2D*> movers;
    void NoteMove(Rigidbody2D* rb) {
        if (rb->m_body && !rb->m_hasMove && !rb->m_hasMoveRotation) movers.push_back(rb);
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
    }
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
        uint32_t gen = 0;      // counts the slot's uses: tells a collider's note of an ended pair
        bool alive = false;    // a pair now (else ended, or free)
        bool inStays = false;  // among the stays (else waiting to join them)
    };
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
    std::vector<uint32_t> waiting;  // begun pairs not yet among the stays
    std::vector<uint32_t> joining, endingScratch;
    std::vector<PairKey> endedStays;  // of stays whose pair ended since they were made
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
        b2AABB fat, now;  // the box it was placed by, and its box at this step
    };
    std::vector<FixtureEntry> fixtureEntries;
    PhysicsDetail::CellGrid fixtureCells;
    float fixtureCellsExtent = -1;
    bool fixtureIndexDirty = true;
    // The grid colliders by their body's origin, for queries and for grid
    // layers that meet each other; made again once bodies may have moved.
    PhysicsDetail::CellGrid gridCells;
    unsigned long poseEpoch = 1, gridCellsEpoch = 0;
    std::vector<Collider2D::GridShape::Contact> freshContacts;
    std::vector<b2AABB> partBoxes;

    PhysicsWorld2D() {
        world.SetAutoClearForces(false);
        world.SetContactListener(this);
        world.SetContactFilter(this);
        World::Instance().AddResetListener([this] {
            tearingDown = true;
            queue.clear();
            deferredExits.clear();
            for (uint32_t at = 0; at < pairSlots.size(); ++at)
                if (pairSlots[at].alive) EndPair(pairSlots[at]);
            fixtureIndexDirty = true;
            gridListStale = true;
            ++poseEpoch;
        });
    }

    void EnsureHook() {
        hook.Ensure("physics", [] { PhysicsWorld2D::Get().Step(Time::fixedDeltaTime()); });
    }

    static Collider2D* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

    // The collider's pair key while it is registered (0 once it is gone).
    static uint64_t IdOf(const Collider2D* c) { return c->m_id; }

    // ---- registration ----
    void AddBody(Rigidbody2D* rb) {
        if (rb->m_body) return;
        tearingDown = false;
        EnsureHook();
        b2BodyDef def;
        Transform* t = rb->transform();
        rb->m_transform = t;
        Vector3 p = t->position();
        def.position = b2Vec2(p.x, p.y);
        def.angle = t->rotation() * Mathf::Deg2Rad;
        def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
        rb->m_body = world.CreateBody(&def);
        bodies.push_back({rb, t, rb->m_body, p, t->rotation()});
        rb->ApplySettings();
        if (rb->m_hasMove || rb->m_hasMoveRotation) movers.push_back(rb);  // asked for before it had a body
        // Only colliders at or below the new body may now belong to it.
        for (auto& e : colliders)
            if (e.c->transform()->IsChildOf(rb->transform())) ForgetBody(e.c), e.settled = false;
    }

    void RemoveBody(Rigidbody2D* rb, bool fromDestructor) {
        if (!rb->m_body) return;
        bool was = suppress;
        suppress = suppress || fromDestructor;
        ++busy;
        for (auto& e : colliders)
            if (e.c->m_bodyOwner == rb) DestroyFixtures(e.c);
        world.DestroyBody(rb->m_body);
        suppress = was;
        rb->m_body = nullptr;
        const auto gone = std::find_if(bodies.begin(), bodies.end(), [rb](const BodyEntry& e) { return e.rb == rb; });
        const size_t at = static_cast<size_t>(gone - bodies.begin());
        if (gone != bodies.end()) bodies.erase(gone);
        movers.erase(std::remove(movers.begin(), movers.end(), rb), movers.end());
        restoring.erase(std::remove(restoring.begin(), restoring.end(), rb), restoring.end());
        forced.erase(std::remove(forced.begin(), forced.end(), rb), forced.end());
        rb->m_forceSum = {};
        rb->m_torqueSum = 0;
        rb->m_forced = false;
        // Its colliders fall back to a body further up, or to their own.
        for (auto& e : colliders) {
            if (e.c->m_cachedBody == rb || e.c->m_bodyOwner == rb)
                ForgetBody(e.c), e.c->m_cachedBody = nullptr, e.settled = false;
            if (e.bodyIndex > at && e.bodyIndex != kNoBody) --e.bodyIndex;  // the bodies after it moved up
        }
        --busy;
        FlushExits();
    }

    // The collider looks for its body again: a stay found to reach nobody on
    // its object alone may reach another object now.
    void ForgetBody(Collider2D* c) {
        c->m_bodyKnown = false;
        if (c->m_quietWatched) ++quietChanges;
        c->m_quietWatched = false;
    }

    void AddCollider(Collider2D* c) {
        if (std::any_of(colliders.begin(), colliders.end(), [c](const ColliderEntry& e) { return e.c == c; })) return;
        tearingDown = false;
        EnsureHook();
        c->m_id = nextId++;
        c->m_transform = c->transform();
        ColliderEntry entry;
        entry.c = c;
        entry.t = c->m_transform;
        entry.id = c->m_id;
        colliders.push_back(entry);
        c->m_registered = true;
        c->m_dirty = true;
        c->m_bodyKnown = false;
    }

    void RemoveCollider(Collider2D* c, bool fromDestructor) {
        ++collidersLeft;
        c->m_quietWatched = false;
        bool was = suppress;
        suppress = suppress || fromDestructor;
        ++busy;
        DestroyFixtures(c);
        suppress = was;
        colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [c](const ColliderEntry& e) { return e.c == c; }),
                        colliders.end());
        c->m_registered = false;
        c->m_filteredLayer = -1;
        --busy;
        FlushExits();
        if (fromDestructor) {
            // Nothing can be delivered about a collider that no longer exists
            // (every pair it began ends: no stay may point at it any more).
            for (auto [at, gen] : c->m_pairRefs)
                if (PairSlot& slot = pairSlots[at]; slot.gen == gen && slot.alive) EndPair(slot);
            c->m_pairRefs.clear();
            c->m_id = 0;
        }
    }

    void DestroyFixtures(Collider2D* c) {
        if (!suppress && !tearingDown) EndPairsOf(c);
        Unsettle(c);
        if (c->m_grid) {
            c->m_grid.reset();
            if (c->m_bodyOwner) {
                auto& list = c->m_bodyOwner->m_gridColliders;
                list.erase(std::remove(list.begin(), list.end(), c), list.end());
            }
            gridListStale = true;
        } else if (!c->m_fixtures.empty()) {
            fixtureIndexDirty = true;
        }
        if (c->m_bodyOwner && c->m_bodyOwner->m_body)
            for (auto* f : c->m_fixtures) c->m_bodyOwner->m_body->DestroyFixture(f);
        c->m_fixtures.clear();
        if (c->m_ownBody) world.DestroyBody(c->m_ownBody);
        c->m_ownBody = nullptr;
        bool hadOwner = c->m_bodyOwner != nullptr;
        Rigidbody2D* owner = c->m_bodyOwner;
        c->m_bodyOwner = nullptr;
        c->m_signature = {};
        if (hadOwner && owner->m_body) owner->ApplySettings();
    }

    // A rigidbody has a body exactly while it is registered.
    static Rigidbody2D* LiveBody(Rigidbody2D* rb) { return rb && rb->m_body ? rb : nullptr; }

    // ---- transforms in, poses out ----
    // A crowd's bodies, colliders and transforms lie all over memory: the
    // loops over them ask for the ones a few places ahead early.
    // Every cache line of bytes from..to of an object (a prefetch never faults:
    // a hint may point at something gone).
    static void Fetch(const void* p, size_t from, size_t to) {
        const char* c = static_cast<const char*>(p);
        for (size_t at = from; at < to; at += 64) __builtin_prefetch(c + at);
        __builtin_prefetch(c + to);
    }
    static void FetchPose(const Transform* t) { Fetch(t, 40, sizeof(Transform) - 24); }
    static void FetchCollider(const Collider2D* c) { Fetch(c, 32, sizeof(CircleCollider2D) - 8); }
    static constexpr size_t kAhead = 8;

    // A body's transform untouched since its entry took its pose (the pose
    // then known): neither its own counter nor its parent's moved on.
    static bool PoseAsTaken(const BodyEntry& e, const std::vector<unsigned>& counts) {
        return e.poseWatch && counts[e.poseWatch - 1] == e.poseSeen &&
               (!e.parentWatch || counts[e.parentWatch - 1] == e.parentSeen);
    }
    // The entry's parent and scale from its transform, whose pose has just been
    // read (so is known), and the counters that tell of the next change.
    static void TakePose(BodyEntry& e, const std::vector<unsigned>& counts) {
        const Transform* t = e.t;
        const Vector3 scale = t->lossyScale();
        e.parent = t->parent();
        e.scaleX = scale.x;
        e.scaleY = scale.y;
        e.poseWatch = t->childPoseWatch();
        e.poseSeen = counts[e.poseWatch - 1];
        e.parentWatch = e.parent ? e.parent->childPoseWatch() : 0;
        e.parentSeen = e.parent ? counts[e.parentWatch - 1] : 0;
    }

    void Sync() {
        ++busy;  // exits caused by rebuilt shapes wait for the dispatch after the step
        bool moved = false;
        // A crowd's walkers are left as the write-back put them: only the
        // transforms something moved since are read.
        const std::vector<unsigned>& counts = Transform::ChildPoseCounts();
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (i + kAhead < bodies.size())
                if (const BodyEntry& ahead = bodies[i + kAhead]; !PoseAsTaken(ahead, counts)) FetchPose(ahead.t);
            BodyEntry& e = bodies[i];
            if (PoseAsTaken(e, counts)) continue;
            Transform* t = e.t;
            Vector3 p = t->position();
            float r = t->rotation();
            TakePose(e, counts);
            if (!(p == e.syncedPosition) || r != e.syncedRotation) {
                e.body->SetTransform(b2Vec2(p.x, p.y), r * Mathf::Deg2Rad);
                e.body->SetAwake(true);
                e.poseMatches = false;
                e.syncedPosition = p;
                e.syncedRotation = r;
                moved = true;
            }
        }
        // Layers are compared only after one changed somewhere.
        const unsigned long layers = GameObject::LayerChanges();
        checkLayers = layers != layersSeen;
        solidMovers = 0;
        gridList.clear();
        gridShapes.clear();
        gridBodies.clear();
        fixtureList.clear();
        gridExtent = 0;
        for (size_t i = 0; i < colliders.size(); ++i) {
            if (i + kAhead < colliders.size()) {
                const ColliderEntry& ahead = colliders[i + kAhead];
                if (!ahead.settled) FetchCollider(ahead.c), FetchPose(ahead.t);
            }
            ColliderEntry& e = colliders[i];
            if (e.settled && !checkLayers && (FindBody(e) ? StillOnBody(e, bodies[e.bodyIndex]) : StillOn(e))) {
                // Neither a solid shape nor one with fixtures.
                gridList.push_back(e.c);
                gridShapes.push_back(e.grid);
                gridBodies.push_back(e.bodyIndex < bodies.size() && bodies[e.bodyIndex].rb == e.rb ? e.bodyIndex : kNoBody);
                gridExtent = std::max(gridExtent, e.extent);
                continue;
            }
            Collider2D* c = e.c;
            SyncCollider(c);
            Settle(e);
            if (c->m_grid) gridBodies.push_back(e.settled ? e.bodyIndex : kNoBody);
            // Only a solid shape on a moving body can need the continuous step.
            if (!c->m_isTrigger && !c->m_fixtures.empty() && c->m_bodyOwner &&
                c->m_bodyOwner->m_type != RigidbodyType2D::Static)
                ++solidMovers;
            Collect(c);
        }
        // A teleported grid body sits in another cell; a grid collider that
        // came, went or was rebuilt changes the cells too.
        if (moved || gridListStale) ++poseEpoch;
        gridListStale = false;
        layersSeen = layers;
        --busy;
    }

    // Which list a collider's contacts come through (colliders are kept by id).
    void Collect(Collider2D* c) {
        if (c->m_grid) {
            gridList.push_back(c);
            gridShapes.push_back(c->m_grid.get());
            gridExtent = std::max(gridExtent, c->m_grid->extent);
        } else if (!c->m_fixtures.empty()) {
            fixtureList.push_back(c);
        }
    }
    // The lists again without a sync (queries that come after one).
    void CollectLists() {
        if (!gridListStale) return;
        gridList.clear();
        gridShapes.clear();
        gridBodies.clear();  // known again at the next sync
        fixtureList.clear();
        gridExtent = 0;
        for (auto& e : colliders) Collect(e.c);
        gridListStale = false;
        ++poseEpoch;
    }

    void RebuildLayer(int layer) {
        for (auto& e : colliders)
            if (e.c->gameObject() && (e.c->gameObject()->layer() & 31) == layer) e.c->m_dirty = true, e.settled = false;
    }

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
    bool FindBody(ColliderEntry& e) const {
        for (size_t back = 0; back <= 8 && back <= e.bodyIndex; ++back) {
            const size_t at = e.bodyIndex - back;
            if (at < bodies.size() && bodies[at].rb == e.rb) {
                e.bodyIndex = at;
                return true;
            }
        }
        return false;
    }

    // Whether the sync just done left the collider settled (see ColliderEntry).
    void Settle(ColliderEntry& e) {
        Collider2D* c = e.c;
        e.grid = c->m_grid.get();
        e.settled = false;
        Rigidbody2D* rb = c->m_bodyKnown ? LiveBody(c->m_cachedBody) : nullptr;
        if (!e.grid || c->m_dirty || !rb || rb->m_transform != e.t || c->m_bodyOwner != rb) return;
        const Vector3 scale = e.t->lossyScale();
        const Collider2D::Signature sig{1, 0, 0, 0, scale.x, scale.y, c->m_isTrigger ? 1.f : 0.f};
        if (sig != c->m_signature) return;
        e.settled = true;
        e.parent = e.t->parent();
        e.scaleX = scale.x;
        e.scaleY = scale.y;
        e.extent = e.grid->extent;
        if (e.rb != rb || !FindBody(e)) {
            // Most often the newest body: looked for from the end.
            e.rb = rb;
            e.bodyIndex = 0;
            for (size_t k = bodies.size(); k-- > 0;)
                if (bodies[k].rb == rb) {
                    e.bodyIndex = k;
                    break;
                }
        }
    }

    void SyncCollider(Collider2D* c) {
        Rigidbody2D* rb = BodyOf(c);
        Transform* t = c->m_transform;
        Vector3 scale = t->lossyScale();
        Collider2D::Signature sig{};
        // A walker's circle lies on its body's own object: only its scale and kind can change its shape.
        const bool onBody = rb && rb->m_transform == t;
        Vector3 pos = onBody ? Vector3{} : t->position();
        float rot = onBody ? 0.f : t->rotation();
        if (onBody) {
            sig = {1, 0, 0, 0, scale.x, scale.y, c->m_isTrigger ? 1.f : 0.f};
        } else if (rb) {
            Transform* bt = rb->m_transform;
            Vector2 rel = Rotate(Vector2(pos) - Vector2(bt->position()), -bt->rotation());
            sig = {1, rel.x, rel.y, rot - bt->rotation(), scale.x, scale.y, c->m_isTrigger ? 1.f : 0.f};
        } else {
            sig = {0, 0, 0, 0, scale.x, scale.y, c->m_isTrigger ? 1.f : 0.f};
        }
        if (c->m_dirty || rb != c->m_bodyOwner || sig != c->m_signature || (!rb && !c->m_ownBody)) {
            Build(c, rb);
            c->m_signature = sig;
            c->m_dirty = false;
        } else if (c->m_ownBody) {
            b2Vec2 bp = c->m_ownBody->GetPosition();
            if (bp.x != pos.x || bp.y != pos.y || c->m_ownBody->GetAngle() != rot * Mathf::Deg2Rad)
                c->m_ownBody->SetTransform(b2Vec2(pos.x, pos.y), rot * Mathf::Deg2Rad);
        }
        // Layer changes keep the contacts and only re-run the filter,
        // unless they take the collider onto the grid or off it.
        if (!checkLayers || (c->m_fixtures.empty() && !c->m_grid)) return;
        int layer = c->gameObject()->layer();
        if (layer != c->m_filteredLayer) {
            if (WantsGrid(c, layer) != (c->m_grid != nullptr)) {
                Build(c, rb);
                c->m_signature = sig;
                c->m_dirty = false;
                return;
            }
            for (auto* f : c->m_fixtures) f->SetFilterData(LayerFilter(layer));  // refilters
            if (!c->m_fixtures.empty()) fixtureIndexDirty = true;
            if (c->m_grid) c->m_grid->layer = layer & 31;
            c->m_filteredLayer = layer;
        }
    }

    void Build(Collider2D* c, Rigidbody2D* rb) {
        DestroyFixtures(c);
        Transform* t = c->transform();
        b2Body* body = nullptr;
        Vector2 bodyPos;
        float bodyRot = 0;
        if (rb) {
            body = rb->m_body;
            bodyPos = rb->transform()->position();
            bodyRot = rb->transform()->rotation();
            c->m_bodyOwner = rb;
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            bodyPos = t->position();
            bodyRot = t->rotation();
            def.position = ToB2(bodyPos);
            def.angle = bodyRot * Mathf::Deg2Rad;
            c->m_ownBody = world.CreateBody(&def);
            body = c->m_ownBody;
        }
        auto toBody = [&](Vector2 local) {
            Vector2 w = t->TransformPoint(Vector3(local + c->m_offset));
            return Rotate(w - bodyPos, -bodyRot);
        };
        Vector3 s = t->lossyScale();
        float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
        c->m_build = nextBuild++;
        if (!ShapesInBounds(c, bodyPos, toBody, radiusScale)) {
            // Played on without its shapes: it touches nothing.
            c->m_filteredLayer = c->gameObject()->layer();
            if (rb) rb->ApplySettings();
            return;
        }
        if (WantsGrid(c, c->gameObject()->layer())) {
            BuildGridShape(c, body, toBody, radiusScale);
            if (rb) rb->ApplySettings();
            return;
        }
        fixtureIndexDirty = true;
        for (const auto& part : c->Parts()) {
            b2FixtureDef fd;
            fd.isSensor = c->m_isTrigger;
            fd.density = 1;
            fd.friction = 0.4f;
            fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
            fd.filter = LayerFilter(c->gameObject()->layer());
            b2CircleShape circle;
            b2PolygonShape poly;
            if (part.circle) {
                circle.m_p = ToB2(toBody(part.center));
                circle.m_radius = std::max(part.radius * radiusScale, 1e-4f);
                fd.shape = &circle;
            } else {
                if (!PolygonInBody(part.points, toBody, poly)) continue;
                fd.shape = &poly;
            }
            c->m_fixtures.push_back(body->CreateFixture(&fd));
        }
        c->m_filteredLayer = c->gameObject()->layer();
        if (rb) rb->ApplySettings();
    }

    // False, with one logged error per collider naming it, when a shape is not
    // finite or reaches farther than kMaxShapeReach from the world's origin:
    // such a shape would only ever be a broken level, and its size would
    // overflow the grids and Box2D's own arithmetic.
    static constexpr float kMaxShapeReach = 1e6f;
    template <class ToBody>
    static bool ShapesInBounds(Collider2D* c, Vector2 bodyPos, ToBody&& toBody, float radiusScale) {
        float reach = 0;
        bool finite = std::isfinite(bodyPos.x) && std::isfinite(bodyPos.y) && std::isfinite(radiusScale);
        auto take = [&](Vector2 local, float radius) {
            const Vector2 p = toBody(local);
            finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(radius);
            reach = std::max({reach, std::fabs(bodyPos.x) + std::fabs(p.x) + radius,
                              std::fabs(bodyPos.y) + std::fabs(p.y) + radius});
        };
        for (const auto& part : c->Parts()) {
            if (part.circle) take(part.center, std::fabs(part.radius * radiusScale));
            else
                for (const auto& p : part.points) take(p, 0);
        }
        if (finite && reach <= kMaxShapeReach) {
            c->m_shapeRefused = false;
            return true;
        }
        if (!c->m_shapeRefused) {
            c->m_shapeRefused = true;
            std::string path;
            for (Transform* t = c->transform(); t; t = t->parent())
                path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
            std::ostringstream line;
            line << "Physics2D: the collider of " << path;
            if (finite) line << " reaches " << reach << " units";
            else line << " is not finite";
            line << ", beyond the " << kMaxShapeReach << " units a shape may reach; it has no shape and touches nothing";
            Log::Error(line.str());
        }
        return false;
    }

    // The mass data Box2D's reset would give the body if its grid shapes were
    // fixtures (density 1, the newest first, as Box2D walks its fixture list),
    // in Box2D's own arithmetic: a walker weighs and turns as before.
    static b2MassData MassWithGrid(const Rigidbody2D& rb) {
        float mass = 0, inertia = 0;
        b2Vec2 center(0, 0);
        auto add = [&](const b2Shape* shape) {
            b2MassData m;
            shape->ComputeMass(&m, 1);
            mass += m.mass;
            center += m.mass * m.center;
            inertia += m.I;
        };
        for (const b2Fixture* f = rb.m_body->GetFixtureList(); f; f = f->GetNext())
            if (f->GetDensity() != 0) add(f->GetShape());
        for (auto it = rb.m_gridColliders.rbegin(); it != rb.m_gridColliders.rend(); ++it)
            if ((*it)->m_grid)
                for (auto p = (*it)->m_grid->parts.rbegin(); p != (*it)->m_grid->parts.rend(); ++p) add(p->shape());
        if (mass > 0) {
            const float inv = 1.0f / mass;
            center *= inv;
        }
        float bodyI = 0;
        if (inertia > 0 && !rb.m_freezeRotation) bodyI = inertia - mass * b2Dot(center, center);
        b2MassData md;
        md.mass = mass;
        md.center = center;
        md.I = bodyI + mass * b2Dot(center, center);
        return md;
    }

    // The same shapes Build gives Box2D, kept on the collider instead.
    template <class ToBody>
    void BuildGridShape(Collider2D* c, b2Body* body, ToBody&& toBody, float radiusScale) {
        Collider2D::GridShape* g = new Collider2D::GridShape();
        c->m_grid.reset(g);
        g->body = body;
        g->owner = c;
        g->id = IdOf(c);
        g->build = c->m_build;
        g->layer = c->gameObject()->layer() & 31;
        for (const auto& part : c->Parts()) {
            Collider2D::GridShape::Part gp;
            if (part.circle) {
                gp.circle = true;
                gp.c.m_p = ToB2(toBody(part.center));
                gp.c.m_radius = std::max(part.radius * radiusScale, 1e-4f);
                g->extent = std::max(g->extent, gp.c.m_p.Length() + gp.c.m_radius);
            } else {
                if (!PolygonInBody(part.points, toBody, gp.p)) continue;
                for (int i = 0; i < gp.p.m_count; ++i)
                    g->extent = std::max(g->extent, gp.p.m_vertices[i].Length() + gp.p.m_radius);
            }
            g->parts.push_back(gp);
        }
        g->oneCircle = g->parts.size() == 1 && g->parts[0].circle;
        if (g->oneCircle) g->circle = g->parts[0].c;
        c->m_filteredLayer = c->gameObject()->layer();
        if (c->m_bodyOwner) c->m_bodyOwner->m_gridColliders.push_back(c);
        gridListStale = true;
    }

    void Step(float dt) {
        if (dt <= 0) return;
        Sync();
        // Each body on its own: the order they are taken in changes nothing.
        for (Rigidbody2D* rb : movers) {
            if (!rb->m_hasMove && !rb->m_hasMoveRotation) continue;
            rb->m_velocityBeforeMove = FromB2(rb->m_body->GetLinearVelocity());
            rb->m_angularBeforeMove = rb->m_body->GetAngularVelocity();
            if (rb->m_hasMove)
                rb->m_body->SetLinearVelocity(ToB2((rb->m_moveTarget - FromB2(rb->m_body->GetPosition())) / dt));
            if (rb->m_hasMoveRotation)
                rb->m_body->SetAngularVelocity((rb->m_moveRotationTarget * Mathf::Deg2Rad - rb->m_body->GetAngle()) / dt);
            rb->m_body->SetAwake(true);
            restoring.push_back(rb);
        }
        movers.clear();  // moves asked for from here on (the callbacks after the step) wait for the next
        // Box2D's continuous step only ever acts on contacts of two solid
        // shapes with a moving body among them; with triggers alone (a
        // crowd's walkers) it would only walk every contact to find none.
        world.SetContinuousPhysics(solidMovers > 0);
        // Where Box2D tests its contacts: before it moves the bodies.
        GridContacts();
        HoldOwnSteps();
        world.Step(dt, 8, 3);
        StepOwn(dt);
        ClearForces();
        ++stepNumber;
        ++poseEpoch;
        // The velocities the moves replaced, each body on its own.
        for (Rigidbody2D* rb : restoring) {
            if (rb->m_hasMove) rb->m_body->SetLinearVelocity(ToB2(rb->m_velocityBeforeMove));
            if (rb->m_hasMoveRotation) rb->m_body->SetAngularVelocity(rb->m_angularBeforeMove);
            rb->m_hasMove = rb->m_hasMoveRotation = false;
        }
        restoring.clear();
        // A body left where it was whose transform was already at its pose
        // needs nothing written: only its Box2D body is looked at.
        auto quiet = [this](const BodyEntry& e) { return e.restingAt == stepNumber && e.poseMatches; };
        const std::vector<unsigned>& poseCounts = Transform::ChildPoseCounts();
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (i + 2 * kAhead < bodies.size()) {
                const BodyEntry& far = bodies[i + 2 * kAhead];
                if (!quiet(far)) FetchPose(far.t);
                Fetch(far.body, 0, 64);
            }
            BodyEntry& e = bodies[i];
            if (quiet(e) && !e.body->IsAwake()) continue;
            if (e.body->GetType() == b2_staticBody) continue;
            Transform* t = e.t;
            Vector3 old = t->position();
            b2Vec2 p = e.body->GetPosition();
            Vector3 np{p.x, p.y, old.z};
            float nr = e.body->GetAngle() * Mathf::Rad2Deg;
            const bool moved = !(np == old);
            if (moved) t->SetPosition(np);
            const float was = t->rotation();
            const bool turned = nr != was;
            if (turned) t->SetRotation(nr);
            // A pose left alone reads as it was (a turn leaves the position as it is).
            e.syncedPosition = moved ? t->position() : old;
            e.syncedRotation = turned ? t->rotation() : was;
            e.poseMatches = !moved && !turned;
            // The pose is known again (its rotation was read last): the next
            // sync finds it as written unless something moves it before.
            TakePose(e, poseCounts);
        }
        Dispatch();
    }

    // ---- the walkers' own step ----
    // Bodies Box2D would solve as islands of one: awake dynamic bodies with no
    // fixtures, joints or contacts. Box2D steps past them while their awake
    // bit is down (nothing in its step can reach a body with none of those);
    // the step then integrates each as the island solver would, sleep included.
    // Box2D's step still walks its list of bodies three times, a crowd's worth
    // of lines read one after the other: the walkers are taken out of the
    // list for its step and put back after it where they were (each taken
    // out as a dancing link, put back in the reverse order), so the bodies it
    // solves keep their order.
    std::vector<b2Body*> ownSteps;
    int ownStepsChecked = 0;  // 0 unknown, 1 the flag bits are Box2D's, -1 they are not: Box2D steps them all
    void HoldOwnSteps() {
        ownSteps.clear();
        if (ownStepsChecked == 0) {
            ownStepsChecked = PhysicsDetail::FlagsAsBox2DHasThem(world) ? 1 : -1;
            if (ownStepsChecked < 0) Log::Error("Physics2D: Box2D's body flags are not where the step expects them; Box2D steps every body");
        }
        if (ownStepsChecked < 0) return;
        using namespace PhysicsDetail;
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (i + kAhead < bodies.size()) Fetch(bodies[i + kAhead].body, 0, 160);
            b2Body* b = bodies[i].body;
            if (b->GetType() != b2_dynamicBody || !b->IsAwake() || !b->IsEnabled()) continue;
            if (b->GetFixtureList() || b->GetJointList() || b->GetContactList()) continue;
            uint16& flags = b->*MemberOf(FlagsTag{});
            flags = static_cast<uint16>(flags & ~kAwakeFlag);
            ownSteps.push_back(b);
            b2Body* prev = b->*MemberOf(PrevTag{});
            b2Body* next = b->*MemberOf(NextTag{});
            (prev ? prev->*MemberOf(NextTag{}) : world.*MemberOf(BodyListTag{})) = next;
            if (next) next->*MemberOf(PrevTag{}) = prev;
        }
    }
    void StepOwn(float h) {
        using namespace PhysicsDetail;
        const b2Vec2 gravity = world.GetGravity();
        const bool allowSleep = world.GetAllowSleeping();
        const float linTolSqr = b2_linearSleepTolerance * b2_linearSleepTolerance;
        const float angTolSqr = b2_angularSleepTolerance * b2_angularSleepTolerance;
        // Last held first: each goes back between the neighbours it left.
        for (size_t i = ownSteps.size(); i-- > 0;) {
            if (i >= kAhead) Fetch(ownSteps[i - kAhead], 0, 160);
            b2Body* b = ownSteps[i];
            b2Body* prev = b->*MemberOf(PrevTag{});
            b2Body* next = b->*MemberOf(NextTag{});
            (prev ? prev->*MemberOf(NextTag{}) : world.*MemberOf(BodyListTag{})) = b;
            if (next) next->*MemberOf(PrevTag{}) = b;
            uint16& flags = b->*MemberOf(FlagsTag{});
            flags = static_cast<uint16>(flags | kAwakeFlag);
            b2Sweep& sweep = b->*MemberOf(SweepTag{});
            b2Vec2& linear = b->*MemberOf(LinearTag{});
            float& angular = b->*MemberOf(AngularTag{});
            // Velocities, then damping (the solver's first pass).
            b2Vec2 c = sweep.c;
            float a = sweep.a;
            b2Vec2 v = linear;
            float w = angular;
            sweep.c0 = sweep.c;
            sweep.a0 = sweep.a;
            v += h * (b->*MemberOf(InvMassTag{})) * (b->GetGravityScale() * b->GetMass() * gravity + b->*MemberOf(ForceTag{}));
            w += h * (b->*MemberOf(InvITag{})) * (b->*MemberOf(TorqueTag{}));
            v *= 1.0f / (1.0f + h * b->GetLinearDamping());
            w *= 1.0f / (1.0f + h * b->GetAngularDamping());
            // Positions, with the solver's limits on one step's travel and turn.
            b2Vec2 translation = h * v;
            if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
                float ratio = b2_maxTranslation / translation.Length();
                v *= ratio;
            }
            float rotation = h * w;
            if (rotation * rotation > b2_maxRotationSquared) {
                float ratio = b2_maxRotation / b2Abs(rotation);
                w *= ratio;
            }
            c += h * v;
            a += h * w;
            sweep.c = c;
            sweep.a = a;
            linear = v;
            angular = w;
            b2Transform& xf = b->*MemberOf(XfTag{});
            xf.q.Set(sweep.a);
            xf.p = sweep.c - b2Mul(xf.q, sweep.localCenter);
            // An island of one sleeps once its one body has rested long enough.
            if (!allowSleep) continue;
            float& sleepTime = b->*MemberOf(SleepTimeTag{});
            if ((flags & kAutoSleepFlag) == 0 || angular * angular > angTolSqr || b2Dot(linear, linear) > linTolSqr) {
                sleepTime = 0.0f;
            } else {
                sleepTime += h;
                if (b2Min(b2_maxFloat, sleepTime) >= b2_timeToSleep) b->SetAwake(false);
            }
        }
        ownSteps.clear();
    }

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

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (ignore[fa->GetFilterData().groupIndex & 31] & (1u << (fb->GetFilterData().groupIndex & 31))) return false;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b || !a->gameObject() || !b->gameObject()) return false;
        // The layer the fixtures were filtered for (kept current by the sync before each step):
        // the broad phase asks this for every overlapping pair, a crowd's worth each step.
        int la = (a->m_filteredLayer >= 0 ? a->m_filteredLayer : a->gameObject()->layer()) & 31;
        int lb = (b->m_filteredLayer >= 0 ? b->m_filteredLayer : b->gameObject()->layer()) & 31;
        return !(ignore[la] & (1u << lb));
    }

    void Queue(b2Contact* contact, bool begin) {
        if (suppress || tearingDown) return;
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        Event e;
        e.begin = begin;
        e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        e.idA = IdOf(a);
        e.idB = IdOf(b);
        e.a = a->weak_from_this();
        e.b = b->weak_from_this();
        if (begin && !e.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            int n = contact->GetManifold()->pointCount;
            e.normal = FromB2(wm.normal);
            for (int i = 0; i < n; ++i) e.points.push_back(FromB2(wm.points[i]));
            e.separation = n > 0 ? wm.separations[0] : 0;
            e.velocityA = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
            e.velocityB = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
        }
        queue.push_back(std::move(e));
    }
    void BeginContact(b2Contact* contact) override { Queue(contact, true); }
    void EndContact(b2Contact* contact) override { Queue(contact, false); }

    enum class Kind { Enter, Stay, Exit };

    static Collider2D* Lock(const std::weak_ptr<Component>& w, std::shared_ptr<Component>& keep) {
        keep = w.lock();
        if (!keep || keep->IsDestroyed() || !keep->gameObject()) return nullptr;
        return static_cast<Collider2D*>(keep.get());
    }

    // Behaviours hearing one delivery; one buffer per nesting depth (a callback
    // may end contacts whose exits are delivered before it returns), reused
    // from step to step so that a delivery allocates nothing.
    std::deque<std::vector<std::shared_ptr<Component>>> listenerBuffers;  // a deque: deeper levels never move shallower ones
    std::deque<Collision2D> collisionBuffers;
    int deliveryDepth = 0;

    static Behaviour* AsBehaviour(Component* c) { return c->AsBehaviour(); }

    // A stay's two colliders, taken hold of only once somebody is to hear it
    // (a callback may destroy either): most of a crowd's stays reach nobody.
    // Standing ones (see Standing) are held through their own handles, on
    // the lines the delivery read of them, instead of the pair's.
    struct Holder {
        const Pair& pair;
        Collider2D* standingA = nullptr;
        Collider2D* standingB = nullptr;
        std::shared_ptr<Component> a, b;
        void Hold() {
            if (a) return;
            a = standingA ? standingA->shared_from_this() : pair.a.lock();
            b = standingB ? standingB->shared_from_this() : pair.b.lock();
        }
    };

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
    static void CollectListeners(GameObject* go, unsigned wanted, std::vector<std::shared_ptr<Component>>& listeners) {
        const auto& comps = go->components();
        const uint8_t* at = nullptr;
        size_t count = 0;
        if ((wanted & Behaviour::kTriggerHooks) && go->HearingList(at, count)) {
            bool shrank = false;
            for (size_t k = 0; k < count; ++k) {
                const auto& comp = comps[at[k]];
                auto* b = static_cast<Behaviour*>(comp.get());
                if (b->MayHave(wanted)) listeners.push_back(comp);
                else if (!b->MayHave(Behaviour::kTriggerHooks)) shrank = true;
            }
            if (shrank) go->ForgetBehaviourHooks();
            return;
        }
        size_t hearing = 0;
        for (const auto& comp : comps)
            if (Behaviour* b = AsBehaviour(comp.get())) {
                if (b->MayHave(wanted)) listeners.push_back(comp);
                if (b->MayHave(Behaviour::kTriggerHooks) && !b->IsDestroyed()) ++hearing;
            }
        if ((wanted & Behaviour::kTriggerHooks) && hearing <= GameObject::kHearingSlots) go->ForgetBehaviourHooks();
    }

    void DeliverTo(Kind kind, bool trigger, Collider2D* self, Collider2D* other, const Event& info, bool selfIsA,
                   Holder* holder = nullptr) {
        GameObject* targets[2] = {self->gameObject(), BodyObjectElsewhere(self)};
        if (static_cast<int>(listenerBuffers.size()) <= deliveryDepth) {
            listenerBuffers.resize(deliveryDepth + 1);
            collisionBuffers.resize(deliveryDepth + 1);
        }
        Collision2D& col = collisionBuffers[deliveryDepth];
        col.contacts.clear();
        if (!trigger) {
            col.collider = other;
            col.otherCollider = self;
            col.rigidbody = BodyOf(other);
            col.gameObject = other->gameObject();
            Vector2 vs = selfIsA ? info.velocityA : info.velocityB;
            Vector2 vo = selfIsA ? info.velocityB : info.velocityA;
            col.relativeVelocity = vo - vs;
            Vector2 n = selfIsA ? -info.normal : info.normal;
            for (auto& p : info.points) col.contacts.push_back({p, n, info.separation});
        }
        const unsigned wanted = Wanted(kind, trigger);
        for (GameObject* go : targets) {
            if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
            // Most objects in a crowd's contacts have nobody who hears them.
            if (!(go->BehaviourHooks() & wanted)) continue;
            // A copy of the behaviours: callbacks may add or remove components
            // (the others, a transform, never hear anything and are not held).
            auto& listeners = listenerBuffers[deliveryDepth];
            listeners.clear();
            // Only behaviours whose type has code for the callback: a walker's
            // dozen parts hear its enters and exits once, and only its own
            // script after that.
            CollectListeners(go, wanted, listeners);
            // None any more (their types turned out to have none): asked again next time.
            if (listeners.empty()) go->ForgetBehaviourHooks();
            if (!listeners.empty()) ++heardCount;
            if (holder && !listeners.empty()) holder->Hold();
            ++deliveryDepth;
            for (auto& comp : listeners) {
                auto* b = static_cast<Behaviour*>(comp.get());
                if (!b->isActiveAndEnabled()) continue;
                if (trigger) {
                    if (kind == Kind::Enter) b->OnTriggerEnter2D(other);
                    else if (kind == Kind::Stay) b->OnTriggerStay2D(other);
                    else b->OnTriggerExit2D(other);
                } else {
                    if (kind == Kind::Enter) b->OnCollisionEnter2D(col);
                    else if (kind == Kind::Stay) b->OnCollisionStay2D(col);
                    else b->OnCollisionExit2D(col);
                }
            }
            --deliveryDepth;
            listeners.clear();
        }
    }

    // The collider of a live handle, as Lock finds it, without taking hold of it.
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
    uint32_t FindPair(const PairKey& k) const {
        if (pairIndex.empty()) return kNoSlot;
        const size_t mask = pairIndex.size() - 1;
        for (size_t i = HashKey(k) & mask;; i = (i + 1) & mask) {
            const IndexEntry& e = pairIndex[i];
            if (e.slot == kNoSlot) return kNoSlot;
            if (e.key == k) return e.slot;
        }
    }
    void Place(const IndexEntry& entry) {
        const size_t mask = pairIndex.size() - 1;
        size_t i = HashKey(entry.key) & mask;
        while (pairIndex[i].slot != kNoSlot) i = (i + 1) & mask;
        pairIndex[i] = entry;
    }
    void Index(const PairKey& k, uint32_t slot) {
        if ((indexed + 1) * 2 > pairIndex.size()) {
            std::vector<IndexEntry> old = std::move(pairIndex);
            pairIndex.assign(std::max<size_t>(1024, old.size() * 2), IndexEntry{});
            for (const IndexEntry& e : old)
                if (e.slot != kNoSlot) Place(e);
        }
        Place({k, slot});
        ++indexed;
    }
    void Unindex(const PairKey& k) {
        const size_t mask = pairIndex.size() - 1;
        size_t i = HashKey(k) & mask;
        while (pairIndex[i].slot != kNoSlot && !(pairIndex[i].key == k)) i = (i + 1) & mask;
        if (pairIndex[i].slot == kNoSlot) return;
        --indexed;
        // The entries after it that it stood in the way of move back (no tombstones).
        for (size_t j = i;;) {
            pairIndex[i].slot = kNoSlot;
            for (;;) {
                j = (j + 1) & mask;
                if (pairIndex[j].slot == kNoSlot) return;
                const size_t home = HashKey(pairIndex[j].key) & mask;
                if (i <= j ? (home <= i || home > j) : (home <= i && home > j)) break;
            }
            pairIndex[i] = pairIndex[j];
            i = j;
        }
    }

    // A new pair's slot, indexed and waiting to join the stays.
    uint32_t BeginPair(const PairKey& k) {
        uint32_t at;
        if (!freeSlots.empty()) {
            at = freeSlots.back();
            freeSlots.pop_back();
        } else {
            at = pairSlots.size();
            pairSlots.emplace_back();
        }
        PairSlot& slot = pairSlots[at];
        slot.key = k;
        slot.alive = true;
        slot.inStays = false;
        Index(k, at);
        waiting.push_back(at);
        return at;
    }
    // Its slot keeps what it held until the stays are made again.
    void EndPair(PairSlot& slot) {
        slot.alive = false;
        Unindex(slot.key);
        if (slot.inStays) endedStays.push_back(slot.key);
    }
    void FreeSlot(uint32_t at) {
        PairSlot& slot = pairSlots[at];
        slot.pair = Pair{};  // lets go of the colliders' handles
        slot.inStays = false;
        ++slot.gen;
        freeSlots.push_back(at);
    }
    // An ended slot nothing will read any more (a nested step's callers may still).
    void LetGo(uint32_t at) {
        if (dispatchDepth > 1) parkedSlots.push_back(at);
        else FreeSlot(at);
    }
    // A collider notes the pairs it begins; notes of ended ones go as the list grows.
    void NotePair(const Collider2D* where, uint32_t at) {
        if (!where) return;
        auto& refs = const_cast<Collider2D*>(where)->m_pairRefs;
        if (refs.size() == refs.capacity())
            refs.erase(std::remove_if(refs.begin(), refs.end(),
                                      [this](const auto& r) {
                                          const PairSlot& slot = pairSlots[r.first];
                                          return slot.gen != r.second || !slot.alive;
                                      }),
                       refs.end());
        refs.emplace_back(at, pairSlots[at].gen);
    }

    // ---- stays that reach nobody ----
    // A stay's side that reaches nobody (its collider's body on its own object,
    // that object's behaviours without stays) is skipped while this stays: it
    // moves when a behaviour joins a watched object or a watched collider looks
    // for its body again.
    uint64_t QuietEpoch() const { return GameObject::WatchedHooksGrown() + quietChanges; }
    static bool Quiet(Collider2D* c, unsigned wanted) {
        if (!(c->m_bodyKnown && c->m_bodyOnObject && c->m_registered)) return false;
        GameObject* go = c->gameObject();
        if (go->BehaviourHooks() & wanted) return false;
        go->WatchHooks();
        c->m_quietWatched = true;
        return true;
    }
    enum class Hearing { Gone, Nobody, Maybe };
    // What a stay delivered to the collider's side now would do, found as
    // DeliverStay and DeliverTo would find it but changing nothing (Maybe:
    // somebody may hear it, or its body would be looked for again). Only while
    // no collider has left the world since the stays were made: every stay's
    // collider is then one whose pairs have not ended by its destruction, so
    // it still exists (or was gone when the pair began: no collider at all).
    Hearing HearingNow(const Collider2D* c, unsigned wanted) const {
        if (!c || c->IsDestroyed() || !c->gameObject()) return Hearing::Gone;
        Rigidbody2D* rb = nullptr;
        if (c->m_bodyKnown && c->m_bodyOnObject && c->m_registered) rb = c->m_cachedBody;
        else if (c->m_bodyKnown && c->m_cachedParent == c->m_transform->parent()) rb = LiveBody(c->m_cachedBody);
        else return Hearing::Maybe;
        GameObject* targets[2] = {c->gameObject(), nullptr};
        if (rb && !c->m_bodyOnObject && rb->gameObject() != c->gameObject()) targets[1] = rb->gameObject();
        for (GameObject* go : targets)
            if (go && !go->IsDestroyed() && go->activeInHierarchy() && MayBeTold(go, wanted)) return Hearing::Maybe;
        return Hearing::Nobody;
    }
    // Whether DeliverTo could call somebody on the object: a behaviour whose
    // type may have the stay, active and enabled now. One listed but disabled
    // (a queue's hidden path line) is passed over there; a callback enabling
    // it has been told something first, which ends every memo of this.
    static bool MayBeTold(GameObject* go, unsigned wanted) {
        if (!(go->BehaviourHooks() & wanted)) return false;
        bool listed = false;
        for (const auto& comp : go->components())
            if (Behaviour* b = AsBehaviour(comp.get()); b && b->MayHave(wanted)) {
                if (b->isActiveAndEnabled()) return true;
                listed = true;
            }
        // Nobody listed at all: DeliverTo is to find that and forget the hooks.
        return !listed;
    }
    static unsigned Wanted(bool trigger) { return trigger ? Behaviour::kTriggerStay : Behaviour::kCollisionStay; }
    static unsigned Wanted(Kind kind, bool trigger) {
        if (kind == Kind::Stay) return Wanted(trigger);
        if (kind == Kind::Enter) return trigger ? Behaviour::kTriggerEnter : Behaviour::kCollisionEnter;
        return trigger ? Behaviour::kTriggerExit : Behaviour::kCollisionExit;
    }
    // The last side looked at: the stays of one aura come one after another,
    // and what it hears holds until somebody is told something.
    struct HearingMemo {
        const Collider2D* c = nullptr;
        unsigned wanted = 0;
        unsigned long heard = 0;
        Hearing hearing = Hearing::Maybe;
    };
    Hearing HearingOf(const Collider2D* c, unsigned wanted, HearingMemo& memo) const {
        if (c && memo.c == c && memo.wanted == wanted && memo.heard == heardCount) return memo.hearing;
        memo = {c, wanted, heardCount, HearingNow(c, wanted)};
        return memo.hearing;
    }
    // A stay that would reach nobody, told from its entry and the side not known quiet.
    bool Unheard(const Stay& st, HearingMemo& memo) const {
        const unsigned wanted = Wanted(st.trigger);
        const Hearing a = (st.quiet & 1u) ? Hearing::Nobody : HearingOf(st.hintA, wanted, memo);
        if (a != Hearing::Nobody) return a == Hearing::Gone;
        return (st.quiet & 2u) || HearingOf(st.hintB, wanted, memo) != Hearing::Maybe;
    }

    // The collider of a stay's side while no collider has left the world
    // since the stays were made, as Peek finds it (see HearingNow).
    static Collider2D* Standing(const Collider2D* c) {
        return !c || c->IsDestroyed() || !c->gameObject() ? nullptr : const_cast<Collider2D*>(c);
    }

    void DeliverStay(size_t i, bool settled, bool trusted) {
        const Stay st = stays[i];
        const Pair& pair = pairSlots[st.slot].pair;
        Collider2D* a = settled ? Standing(st.hintA) : Peek(pair.a, pair.hintA);
        Collider2D* b = settled ? Standing(st.hintB) : Peek(pair.b, pair.hintB);
        if (!a || !b) return;
        // The sides not known quiet are looked at again (a walker's object
        // learns that it hears no stays over its first few).
        unsigned quiet = trusted ? st.quiet : 0u;
        if (quiet != 3u) {
            const uint64_t epoch = QuietEpoch();
            const unsigned wanted = Wanted(st.trigger);
            if (!(quiet & 1u) && Quiet(a, wanted)) quiet |= 1u;
            if (!(quiet & 2u) && Quiet(b, wanted)) quiet |= 2u;
            stays[i].quiet = static_cast<uint8_t>(quiet);
            stays[i].epoch = epoch;
        }
        if (quiet == 3u) return;
        // A standing trigger's stay reads nothing of its pair's slot (the
        // stay's entry has its flag); a collision's reads the contact there.
        Holder holder{pair, settled ? a : nullptr, settled ? b : nullptr, {}, {}};
        const uint64_t epoch = QuietEpoch();
        const unsigned long left = collidersLeft;
        if (!(quiet & 1u)) DeliverTo(Kind::Stay, st.trigger, a, b, pair.info, true, &holder);
        // A's callbacks may have given B's object a behaviour that hears it.
        if (!(quiet & 2u) || QuietEpoch() != epoch || collidersLeft != left)
            DeliverTo(Kind::Stay, st.trigger, b, a, pair.info, false, &holder);
    }

    void Deliver(Kind kind, const Pair& pair) {
        std::shared_ptr<Component> ka, kb;
        Collider2D* a = Lock(pair.a, ka);
        Collider2D* b = Lock(pair.b, kb);
        if (!a || !b) return;  // one side is gone: nothing meaningful to tell
        DeliverTo(kind, pair.trigger, a, b, pair.info, true);
        DeliverTo(kind, pair.trigger, b, a, pair.info, false);
    }

    // A collider leaving the world (disabled, deactivated, destroyed, rebuilt) ends its
    // contacts now, while both objects still exist; the exits are delivered at once
    // when no loop of ours is running, else as soon as it ends. In key order.
    void EndPairsOf(Collider2D* c) {
        uint64_t id = IdOf(c);
        if (!id) return;
        auto& ended = endingScratch;
        ended.clear();
        auto& refs = c->m_pairRefs;
        size_t kept = 0;
        for (auto ref : refs) {
            const PairSlot& slot = pairSlots[ref.first];
            if (slot.gen != ref.second || !slot.alive) continue;
            if (slot.key.first == id || slot.key.second == id) ended.push_back(ref.first);
            else refs[kept++] = ref;  // of an id it had before: not this one's to end
        }
        refs.resize(kept);
        std::sort(ended.begin(), ended.end(), [this](uint32_t x, uint32_t y) { return pairSlots[x].key < pairSlots[y].key; });
        ended.erase(std::unique(ended.begin(), ended.end()), ended.end());
        for (uint32_t at : ended) {
            deferredExits.push_back(pairSlots[at].pair);
            EndPair(pairSlots[at]);
        }
    }

    void FlushExits() {
        if (tearingDown) deferredExits.clear();
        if (busy > 0) return;
        ++busy;
        while (!deferredExits.empty()) {
            auto exits = std::move(deferredExits);
            deferredExits.clear();
            for (auto& p : exits) Deliver(Kind::Exit, p);
        }
        --busy;
    }

    // The stays of this step: the ones of the step before whose pairs go on,
    // and the pairs begun before this step, in key order.
    void MakeStays() {
        if (dispatchDepth == 1) {
            for (uint32_t at : parkedSlots) FreeSlot(at);
            parkedSlots.clear();
        }
        joining.clear();
        size_t kept = 0;
        for (uint32_t at : waiting) {
            const PairSlot& slot = pairSlots[at];
            if (!slot.alive) LetGo(at);
            else if (slot.pair.enteredStep == stepNumber) waiting[kept++] = at;  // begun in this step: staying from the next
            else joining.push_back(at);
        }
        waiting.resize(kept);
        if (joining.empty() && endedStays.empty()) return;
        std::sort(joining.begin(), joining.end(), [this](uint32_t x, uint32_t y) { return pairSlots[x].key < pairSlots[y].key; });
        // The ended ones are told by their keys: the walk reads the stays alone.
        std::sort(endedStays.begin(), endedStays.end());
        size_t k = 0;
        staysNext.clear();
        staysNext.reserve(stays.size() + joining.size());
        size_t j = 0;
        auto join = [&](uint32_t at) {
            PairSlot& slot = pairSlots[at];
            slot.inStays = true;
            Stay st;
            st.key = slot.key;
            st.hintA = slot.pair.hintA;
            st.hintB = slot.pair.hintB;
            st.slot = at;
            st.trigger = slot.pair.trigger;
            staysNext.push_back(st);
        };
        for (const Stay& st : stays) {
            while (k < endedStays.size() && endedStays[k] < st.key) ++k;
            if (k < endedStays.size() && endedStays[k] == st.key) {
                ++k;
                LetGo(st.slot);
                continue;
            }
            while (j < joining.size() && pairSlots[joining[j]].key < st.key) join(joining[j++]);
            staysNext.push_back(st);
        }
        while (j < joining.size()) join(joining[j++]);
        stays.swap(staysNext);
        endedStays.clear();
    }

    // What a stay's delivery reads of a side: the collider's handle count
    // (just before it) and its own fields.
    static void FetchSide(const Collider2D* c) {
        const char* at = reinterpret_cast<const char*>(c);
        __builtin_prefetch(at - 16);
        __builtin_prefetch(at + 48);
        __builtin_prefetch(at + 96);
    }
    // A stay that may be heard, a few ahead of the loop: its pair's slot and
    // colliders first, their objects (read from the slot) once that is near.
    void FetchStay(const Stay& st, bool objects) const {
        const char* slot = reinterpret_cast<const char*>(&pairSlots[st.slot]);
        if (!objects) {
            __builtin_prefetch(slot);
            FetchSide(st.hintA);
            FetchSide(st.hintB);
            return;
        }
        // From the tag (which a trigger callback compares first) to the last
        // component lookup (which its GetComponent reads) on.
        const Pair& p = pairSlots[st.slot].pair;
        Fetch(p.objectA, 48, 144);
        Fetch(p.objectB, 48, 144);
    }

    void Dispatch() {
        // Exits of shapes rebuilt by the sync before this step come first:
        // the new shapes' enters of this step follow them, and a walker
        // inside a rebuilt aura ends up inside it.
        FlushExits();
        ++busy;
        ++dispatchDepth;
        // Swapped with a buffer kept between steps: events queued by callbacks wait for the next step.
        dispatching.clear();
        dispatching.swap(queue);
        for (auto& e : dispatching) {
            bool swapped = e.idA > e.idB;
            auto key = swapped ? std::make_pair(e.idB, e.idA) : std::make_pair(e.idA, e.idB);
            if (e.begin) {
                const uint32_t found = FindPair(key);
                if (found != kNoSlot) {
                    ++pairSlots[found].pair.count;
                    continue;
                }
                const uint32_t at = BeginPair(key);
                Pair& p = pairSlots[at].pair;
                p.count = 1;
                p.trigger = e.trigger;
                p.a = e.a;
                p.b = e.b;
                p.hintA = static_cast<const Collider2D*>(e.a.lock().get());
                p.hintB = static_cast<const Collider2D*>(e.b.lock().get());
                p.objectA = p.hintA ? p.hintA->gameObject() : nullptr;
                p.objectB = p.hintB ? p.hintB->gameObject() : nullptr;
                p.info = e;
                // The pair holds its colliders; the copy of the event needs only the contact.
                p.info.a.reset();
                p.info.b.reset();
                p.enteredStep = stepNumber;
                NotePair(p.hintA, at);
                NotePair(p.hintB, at);
                // The slot holds still through the callbacks, ended or not.
                Deliver(Kind::Enter, p);
            } else {
                const uint32_t at = FindPair(key);
                if (at == kNoSlot) continue;
                PairSlot& slot = pairSlots[at];
                if (--slot.pair.count <= 0) {
                    EndPair(slot);
                    Deliver(Kind::Exit, slot.pair);
                }
            }
        }
        MakeStays();
        // The loop reads each stay's entry as it reaches it: a callback may end
        // pairs (their stays of this step are still told) or begin nothing.
        const unsigned long left = collidersLeft;
        const size_t n = stays.size();
        // Most stays are told unheard from their entries alone; the pairs of
        // the others are fetched well ahead, found by a look further on (a
        // guess: each stay is looked at again when its turn comes).
        constexpr size_t kRing = 16;
        size_t ring[kRing];
        size_t head = 0, tail = 0, scan = 0;
        HearingMemo scanMemo, memo;
        for (size_t i = 0; i < n && i < stays.size(); ++i) {
            const size_t end = std::min(n, stays.size());
            const uint64_t epoch = QuietEpoch();
            const bool settled = collidersLeft == left;
            while (head != tail && ring[head % kRing] <= i) ++head;
            scan = std::max(scan, i + 1);
            while (tail - head < kRing && scan < end) {
                const Stay& ahead = stays[scan];
                if (!(settled && ahead.epoch == epoch && Unheard(ahead, scanMemo))) {
                    FetchStay(ahead, false);
                    ring[tail++ % kRing] = scan;
                    if (tail - head > kRing / 2) {
                        const size_t near = ring[(tail - 1 - kRing / 2) % kRing];
                        if (near < stays.size()) FetchStay(stays[near], true);
                    }
                }
                ++scan;
            }
            const Stay& st = stays[i];
            const bool trusted = st.epoch == epoch && settled;
            if (trusted && Unheard(st, memo)) continue;
            DeliverStay(i, settled, trusted);
        }
        --dispatchDepth;
        --busy;
        FlushExits();
    }

    bool Touching(const Collider2D* a, const Collider2D* b) const {
        uint64_t x = IdOf(a), y = IdOf(b);
        if (!x || !y) return false;
        const uint32_t at = FindPair(x < y ? std::make_pair(x, y) : std::make_pair(y, x));
        return at != kNoSlot && pairSlots[at].pair.count > 0;
    }


    // ---- the grid's contacts ----
    // A grid collider touches what Box2D would have it touch: shapes that
    // overlap by Box2D's own test, on bodies of which one is dynamic (and not
    // the same body), on layers the matrix lets meet; a pair on two bodies at
    // rest (asleep or static) keeps what it was, as Box2D leaves such
    // contacts untested.
    using Contact = Collider2D::GridShape::Contact;

    bool GridLayersMeet() const {
        for (int l = 0; l < 32; ++l)
            if ((gridLayers >> l & 1u) && (~ignore[l] & gridLayers)) return true;
        return false;
    }

    static bool Active(const b2Body* b) { return b->IsAwake() && b->GetType() != b2_staticBody; }

    // The fixtures' boxes at this step; placed in the cells again only when
    // one left the box it was placed by, or fixtures came or went.
    void RefreshFixtureIndex() {
        bool same = !fixtureIndexDirty && gridExtent <= fixtureCellsExtent;
        size_t k = 0;
        for (Collider2D* c : fixtureList) {
            for (size_t part = 0; part < c->m_fixtures.size(); ++part) {
                b2Fixture* f = c->m_fixtures[part];
                b2Body* body = f->GetBody();
                if (!body->IsEnabled()) continue;
                b2AABB now;
                f->GetShape()->ComputeAABB(&now, body->GetTransform(), 0);
                if (same && k < fixtureEntries.size() && fixtureEntries[k].f == f &&
                    PhysicsDetail::Contains(fixtureEntries[k].fat, now)) {
                    fixtureEntries[k].now = now;
                } else if (same) {
                    same = false;
                }
                ++k;
            }
        }
        if (same && k == fixtureEntries.size()) return;
        fixtureIndexDirty = false;
        fixtureEntries.clear();
        const float margin = std::max(0.5f, 2 * gridExtent);  // a mover stays in its box for a while
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (Collider2D* c : fixtureList) {
            for (size_t part = 0; part < c->m_fixtures.size(); ++part) {
                b2Fixture* f = c->m_fixtures[part];
                b2Body* body = f->GetBody();
                if (!body->IsEnabled()) continue;
                FixtureEntry e;
                e.f = f;
                e.body = body;
                e.c = c;
                e.id = IdOf(c);
                e.build = c->m_build;
                e.part = static_cast<int>(part);
                e.layer = c->m_filteredLayer & 31;
                f->GetShape()->ComputeAABB(&e.now, body->GetTransform(), 0);
                e.fat = e.now;
                if (body->GetType() != b2_staticBody) {
                    e.fat.lowerBound -= b2Vec2(margin, margin);
                    e.fat.upperBound += b2Vec2(margin, margin);
                }
                x0 = std::min(x0, e.fat.lowerBound.x);
                y0 = std::min(y0, e.fat.lowerBound.y);
                x1 = std::max(x1, e.fat.upperBound.x);
                y1 = std::max(y1, e.fat.upperBound.y);
                fixtureEntries.push_back(e);
            }
        }
        // Placed by their box grown by the reach: a grid collider whose
        // shapes touch it has its body's origin in one of those cells.
        const float reach = fixtureCellsExtent = std::max(gridExtent, 0.5f);
        if (fixtureEntries.empty()) {
            fixtureCells.Clear();
            return;
        }
        fixtureCells.Frame(x0 - reach, y0 - reach, x1 + reach, y1 + reach, std::max(1.f, 2 * reach));
        fixtureCells.Fill(fixtureEntries.size(), [&](size_t i, int& ax, int& ay, int& bx, int& by) {
            const b2AABB& b = fixtureEntries[i].fat;
            ax = fixtureCells.Cx(b.lowerBound.x - reach);
            ay = fixtureCells.Cy(b.lowerBound.y - reach);
            bx = fixtureCells.Cx(b.upperBound.x + reach);
            by = fixtureCells.Cy(b.upperBound.y + reach);
            return true;
        });
    }

    // The grid colliders by their body's origin, in cells at least twice
    // their reach: two that touch lie in neighbouring cells.
    void RefreshGridCells() {
        CollectLists();
        if (gridCellsEpoch == poseEpoch) return;
        gridCellsEpoch = poseEpoch;
        if (gridList.empty()) {
            gridCells.Clear();
            return;
        }
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (Collider2D* c : gridList) {
            const b2Vec2& p = c->m_grid->body->GetPosition();
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        gridCells.Frame(x0, y0, x1, y1, std::max(1.f, 2 * gridExtent));
        gridCells.Fill(gridList.size(), [&](size_t i, int& ax, int& ay, int& bx, int& by) {
            const b2Vec2& p = gridList[i]->m_grid->body->GetPosition();
            ax = bx = gridCells.Cx(p.x);
            ay = by = gridCells.Cy(p.y);
            return true;
        });
    }

    static bool WasTouching(const std::vector<Contact>& old, const Contact& key) {
        return std::binary_search(old.begin(), old.end(), key);
    }

    void GridContacts() {
        if (gridList.empty()) return;
        RefreshFixtureIndex();
        const bool selfPairs = GridLayersMeet();
        if (selfPairs) RefreshGridCells();
        for (size_t i = 0; i < gridShapes.size(); ++i) {
            // Shapes, then their bodies and parts, a few places ahead: a crowd lies all over memory.
            // A settled walker's Box2D body is known from the dense entries,
            // without its shape; the shape's contacts once the shape is in.
            const bool known = gridBodies.size() == gridShapes.size();
            if (i + 2 * kAhead < gridShapes.size()) {
                Fetch(gridShapes[i + 2 * kAhead], 0, sizeof(Collider2D::GridShape) - 8);
                if (known && gridBodies[i + 2 * kAhead] != kNoBody) Fetch(bodies[gridBodies[i + 2 * kAhead]].body, 0, 32);
            }
            if (i + kAhead < gridShapes.size()) {
                const Collider2D::GridShape* ahead = gridShapes[i + kAhead];
                if (!known || gridBodies[i + kAhead] == kNoBody) Fetch(ahead->body, 0, 32);
                __builtin_prefetch(ahead->touching.data());
            }
            Collider2D::GridShape& g = *gridShapes[i];
            std::vector<Contact>& fresh = freshContacts;
            fresh.clear();
            b2Body* body = g.body;
            // Asleep now (movers woken already): this step will not move it.
            if (i < gridBodies.size() && gridBodies[i] != kNoBody && !body->IsAwake())
                bodies[gridBodies[i]].restingAt = stepNumber + 1;
            if (body->IsEnabled()) {
                const b2Transform& xf = body->GetTransform();
                const bool dynamic = body->GetType() == b2_dynamicBody;
                const bool active = Active(body);
                const int layer = g.layer;
                // Its shapes' boxes, once a fixture near it is tested (most of a crowd stands near none).
                bool boxed = false;
                auto box = [&](size_t p) -> const b2AABB& {
                    if (!boxed) {
                        partBoxes.resize(g.parts.size());
                        for (size_t q = 0; q < g.parts.size(); ++q) g.PartShape(q)->ComputeAABB(&partBoxes[q], xf, 0);
                        boxed = true;
                    }
                    return partBoxes[p];
                };
                // Box2D calls shapes within ten epsilons touching: a box a little wider never misses one.
                constexpr float kSlack = 1e-4f;
                if (fixtureCells.Inside(xf.p.x, xf.p.y)) {
                    const size_t cell = fixtureCells.At(fixtureCells.Cx(xf.p.x), fixtureCells.Cy(xf.p.y));
                    for (uint32_t k = fixtureCells.start[cell]; k < fixtureCells.start[cell + 1]; ++k) {
                        const FixtureEntry& e = fixtureEntries[fixtureCells.items[k]];
                        if (e.body == body) continue;
                        if (!dynamic && e.body->GetType() != b2_dynamicBody) continue;
                        if (ignore[layer] & (1u << e.layer)) continue;
                        const bool both = !active && !Active(e.body);
                        for (size_t p = 0; p < g.parts.size(); ++p) {
                            Contact key{e.id, e.build, e.part, static_cast<int>(p), e.c};
                            const bool touching =
                                both ? WasTouching(g.touching, key)
                                     : PhysicsDetail::Overlap(box(p), e.now, kSlack) &&
                                           PhysicsDetail::TestOverlap(g.PartShape(p), xf, e.f->GetShape(), e.body->GetTransform());
                            if (touching) fresh.push_back(key);
                        }
                    }
                }
                if (selfPairs) GridNeighbours(i, g, dynamic, active, layer, fresh);
                if (!std::is_sorted(fresh.begin(), fresh.end())) std::sort(fresh.begin(), fresh.end());
            }
            // Most of a crowd touches just what it touched the step before: nothing begins or ends.
            if (fresh.size() == g.touching.size() && std::equal(fresh.begin(), fresh.end(), g.touching.begin())) continue;
            // Ends before begins: a contact of shapes since rebuilt ends a pair
            // that already ended, and must not end the one the new shapes begin.
            const bool quiet = suppress || tearingDown;
            if (!quiet) {
                std::set_difference(g.touching.begin(), g.touching.end(), fresh.begin(), fresh.end(),
                                    GridEventSink{this, g.owner, false});
                std::set_difference(fresh.begin(), fresh.end(), g.touching.begin(), g.touching.end(),
                                    GridEventSink{this, g.owner, true});
            }
            g.touching.assign(fresh.begin(), fresh.end());  // each keeps its own buffer: no allocation once grown
        }
    }

    // Grid colliders with a greater id near this one (each pair is kept by the lower id).
    void GridNeighbours(size_t i, Collider2D::GridShape& g, bool dynamic, bool active, int layer,
                        std::vector<Contact>& fresh) {
        const b2Transform& xf = g.body->GetTransform();
        const int cx = gridCells.Cx(xf.p.x), cy = gridCells.Cy(xf.p.y);
        for (int y = std::max(0, cy - 1); y <= std::min(gridCells.ny - 1, cy + 1); ++y)
            for (int x = std::max(0, cx - 1); x <= std::min(gridCells.nx - 1, cx + 1); ++x) {
                const size_t cell = gridCells.At(x, y);
                for (uint32_t k = gridCells.start[cell]; k < gridCells.start[cell + 1]; ++k) {
                    const uint32_t j = gridCells.items[k];
                    if (j <= i) continue;
                    Collider2D::GridShape& og = *gridShapes[j];
                    Collider2D* o = og.owner;
                    b2Body* ob = og.body;
                    if (ob == g.body || !ob->IsEnabled()) continue;
                    if (!dynamic && ob->GetType() != b2_dynamicBody) continue;
                    if (ignore[layer] & (1u << og.layer)) continue;
                    const bool both = !active && !Active(ob);
                    for (size_t q = 0; q < og.parts.size(); ++q)
                        for (size_t p = 0; p < g.parts.size(); ++p) {
                            Contact key{og.id, og.build, static_cast<int>(q), static_cast<int>(p), o};
                            const bool touching = both ? WasTouching(g.touching, key)
                                                       : PhysicsDetail::TestOverlap(g.PartShape(p), xf, og.PartShape(q),
                                                                                    ob->GetTransform());
                            if (touching) fresh.push_back(key);
                        }
                }
            }
    }

    // Queues a grid contact's begin or end as Box2D's callbacks queue theirs.
    struct GridEventSink {
        PhysicsWorld2D* world;
        Collider2D* self;
        bool begin;
        GridEventSink& operator*() { return *this; }
        GridEventSink& operator++() { return *this; }
        GridEventSink& operator++(int) { return *this; }
        GridEventSink& operator=(const Contact& key) {
            Event e;
            e.begin = begin;
            e.trigger = true;
            e.idA = IdOf(self);
            e.idB = key.id;
            if (begin) {
                e.a = self->weak_from_this();
                e.b = key.other->weak_from_this();
            }
            world->queue.push_back(std::move(e));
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
                    if (!g.body->IsEnabled()) continue;
                    visit(c, g, g.body->GetTransform());
                }
            }
    }

    // ---- queries ----
    bool Accept(const b2Fixture* f, int mask) const {
        Collider2D* c = ColliderOf(f);
        if (!c || !c->isActiveAndEnabled()) return false;
        if (f->IsSensor() && !hitTriggers) return false;
        int layer = c->gameObject()->layer() & 31;
        return (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
    }

    using ExactTest = std::function<bool(const b2Shape*, const b2Transform&)>;
    std::vector<Collider2D*> Query(const b2AABB& box, int mask, const ExactTest& exact) {
        Sync();
        struct CB : b2QueryCallback {
            std::vector<b2Fixture*> hits;
            bool ReportFixture(b2Fixture* f) override { hits.push_back(f); return true; }
        } cb;
        world.QueryAABB(&cb, box);
        std::vector<Collider2D*> out;
        for (auto* f : cb.hits) {
            if (!Accept(f, mask) || !exact(f->GetShape(), f->GetBody()->GetTransform())) continue;
            Collider2D* c = ColliderOf(f);
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        }
        GridQuery(box, mask, exact, [&](Collider2D* c) { out.push_back(c); });
        std::sort(out.begin(), out.end(), [](Collider2D* x, Collider2D* y) { return IdOf(x) < IdOf(y); });
        return out;
    }

    std::vector<Collider2D*> OverlapShape(const b2Shape& shape, int mask) {
        b2AABB box;
        b2Transform id;
        id.SetIdentity();
        shape.ComputeAABB(&box, id, 0);
        return Query(box, mask, [&](const b2Shape* other, const b2Transform& xf) {
            return b2TestOverlap(&shape, 0, other, 0, id, xf);
        });
    }

    // Like OverlapShape, into a caller's buffer: no allocation, hits beyond the buffer are dropped.
    int OverlapShapeInto(const b2Shape& shape, int mask, Collider2D** results, int capacity, bool sync) {
        if (sync) Sync();
        b2AABB box;
        b2Transform id;
        id.SetIdentity();
        shape.ComputeAABB(&box, id, 0);
        struct CB : b2QueryCallback {
            PhysicsWorld2D* world = nullptr;
            const b2Shape* shape = nullptr;
            b2Transform id;
            int mask = 0;
            Collider2D** out = nullptr;
            int capacity = 0;
            int count = 0;
            bool ReportFixture(b2Fixture* f) override {
                if (!world->Accept(f, mask) || !b2TestOverlap(shape, 0, f->GetShape(), 0, id, f->GetBody()->GetTransform()))
                    return true;
                Collider2D* c = ColliderOf(f);
                for (int i = 0; i < count; ++i)
                    if (out[i] == c) return true;
                if (count < capacity) out[count++] = c;
                return count < capacity;
            }
        } cb;
        cb.world = this;
        cb.shape = &shape;
        cb.id = id;
        cb.mask = mask;
        cb.out = results;
        cb.capacity = capacity;
        if (capacity > 0 && results) world.QueryAABB(&cb, box);
        if (capacity > 0 && results && cb.count < capacity)
            GridQuery(
                box, mask,
                [&](const b2Shape* other, const b2Transform& xf) { return b2TestOverlap(&shape, 0, other, 0, id, xf); },
                [&](Collider2D* c) {
                    if (cb.count < capacity) results[cb.count++] = c;
                });
        // The same order as the allocating queries: by when the colliders joined the world.
        std::sort(results, results + cb.count, [](Collider2D* x, Collider2D* y) { return IdOf(x) < IdOf(y); });
        return cb.count;
    }

    std::vector<RaycastHit2D> Ray(Vector2 origin, Vector2 direction, float distance, int mask) {
        Sync();
        std::vector<RaycastHit2D> hits;
        Vector2 dir = direction.Normalized();
        if (dir.SqrMagnitude() == 0) return hits;
        float length = distance < 0 ? 1e4f : distance;
        if (startInColliders) {
            b2AABB box;
            box.lowerBound = ToB2(origin - Vector2(1e-4f, 1e-4f));
            box.upperBound = ToB2(origin + Vector2(1e-4f, 1e-4f));
            for (auto* c : Query(box, mask, [&](const b2Shape* shape, const b2Transform& xf) { return shape->TestPoint(xf, ToB2(origin)); }))
                hits.push_back({c, origin, -dir, 0, 0});
        }
        if (length <= 0) return hits;
        struct CB : b2RayCastCallback {
            std::vector<std::tuple<b2Fixture*, b2Vec2, b2Vec2, float>> hits;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                hits.emplace_back(f, p, n, fraction);
                return 1;  // keep going: every hit is wanted, they come in no order
            }
        } cb;
        Vector2 end = origin + dir * length;
        world.RayCast(&cb, ToB2(origin), ToB2(end));
        auto keep = [&](Collider2D* c, const b2Vec2& p, const b2Vec2& n, float fraction) {
            auto it = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit2D& h) { return h.collider == c; });
            RaycastHit2D h{c, FromB2(p), FromB2(n), fraction * length, fraction};
            if (it == hits.end()) hits.push_back(h);
            else if (h.distance < it->distance) *it = h;
        };
        for (auto& [f, p, n, fraction] : cb.hits) {
            if (!Accept(f, mask)) continue;
            keep(ColliderOf(f), p, n, fraction);
        }
        // The grid's shapes answer the ray as Box2D asks its fixtures.
        b2RayCastInput input;
        input.p1 = ToB2(origin);
        input.p2 = ToB2(end);
        input.maxFraction = 1;
        b2AABB span;
        span.lowerBound = b2Min(input.p1, input.p2);
        span.upperBound = b2Max(input.p1, input.p2);
        GridVisit(span, mask, [&](Collider2D* c, const Collider2D::GridShape& g, const b2Transform& xf) {
            for (const auto& part : g.parts) {
                b2RayCastOutput out;
                if (!part.shape()->RayCast(&out, input, xf, 0)) continue;
                const b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
                keep(c, point, out.normal, out.fraction);
            }
        });
        std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
        return hits;
    }
};

// ---- Rigidbody2D ----------------------------------------------------------------
Rigidbody2D::~Rigidbody2D() {
    if (m_body) PhysicsWorld2D::Get().RemoveBody(this, true);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get().AddBody(this); }
void Rigidbody2D::OnDisable() {
    if (m_body) {
        m_pendingVelocity = velocity();
        m_pendingAngular = angularVelocity();
    }
    PhysicsWorld2D::Get().RemoveBody(this, false);
}

void Rigidbody2D::ApplySettings() {
    if (!m_body) return;
    if (m_forced) PhysicsWorld2D::Get().clearAllForces = true;  // a new type clears them, as may a switch
    m_body->SetType(m_type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                    : m_type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                           : b2_staticBody);
    m_body->SetGravityScale(m_gravityScale);
    m_body->SetLinearDamping(m_drag);
    m_body->SetAngularDamping(m_angularDrag);
    m_body->SetFixedRotation(m_freezeRotation);
    m_body->SetEnabled(m_simulated);
    if (m_type == RigidbodyType2D::Dynamic) {
        m_body->ResetMassData();
        b2MassData md;
        m_body->GetMassData(&md);
        if (!m_gridColliders.empty()) md = PhysicsWorld2D::MassWithGrid(*this);
        if (md.mass > 0 && m_mass > 0) {
            float k = m_mass / md.mass;
            md.mass = m_mass;
            md.I *= k;
            m_body->SetMassData(&md);
        }
    }
    if (m_pendingVelocity.SqrMagnitude() > 0 || m_pendingAngular != 0) {
        if (m_type != RigidbodyType2D::Static) {
            m_body->SetLinearVelocity(ToB2(m_pendingVelocity));
            m_body->SetAngularVelocity(m_pendingAngular * Mathf::Deg2Rad);
        }
        m_pendingVelocity = {};
        m_pendingAngular = 0;
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) { m_type = type; ApplySettings(); }
void Rigidbody2D::SetSimulated(bool s) { m_simulated = s; ApplySettings(); }
void Rigidbody2D::SetGravityScale(float g) { m_gravityScale = g; ApplySettings(); }
void Rigidbody2D::SetMass(float m) { m_mass = m > 0 ? m : 0.0001f; ApplySettings(); }
void Rigidbody2D::SetDrag(float d) { m_drag = std::max(0.f, d); ApplySettings(); }
void Rigidbody2D::SetAngularDrag(float d) { m_angularDrag = std::max(0.f, d); ApplySettings(); }
void Rigidbody2D::SetFreezeRotation(bool f) { m_freezeRotation = f; ApplySettings(); }

Vector2 Rigidbody2D::velocity() const { return m_body ? FromB2(m_body->GetLinearVelocity()) : m_pendingVelocity; }
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!m_body) { m_pendingVelocity = v; return; }
    m_body->SetLinearVelocity(ToB2(v));
    if (v.SqrMagnitude() > 0) m_body->SetAwake(true);
}
float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * Mathf::Rad2Deg : m_pendingAngular;
}
void Rigidbody2D::SetAngularVelocity(float dps) {
    if (!m_body) { m_pendingAngular = dps; return; }
    m_body->SetAngularVelocity(dps * Mathf::Deg2Rad);
    m_body->SetAwake(true);
}
Vector2 Rigidbody2D::position() const {
    return m_body ? FromB2(m_body->GetPosition()) : Vector2(transform()->position());
}
float Rigidbody2D::rotation() const { return m_body ? m_body->GetAngle() * Mathf::Rad2Deg : transform()->rotation(); }
void Rigidbody2D::MovePosition(Vector2 p) {
    if (m_body) PhysicsWorld2D::Get().NoteMove(this);
    m_moveTarget = p;
    m_hasMove = true;
}
void Rigidbody2D::MoveRotation(float degrees) {
    if (m_body) PhysicsWorld2D::Get().NoteMove(this);
    m_moveRotationTarget = degrees;
    m_hasMoveRotation = true;
}
void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
    if (!m_body) return;
    if (mode == ForceMode2D::Force) {
        m_body->ApplyForceToCenter(ToB2(f), true);
        if (m_body->GetType() != b2_dynamicBody) return;  // Box2D took none
        m_forceSum.x += f.x;
        m_forceSum.y += f.y;
        PhysicsWorld2D::Get().NoteForce(this);
    } else {
        m_body->ApplyLinearImpulseToCenter(ToB2(f), true);
    }
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!m_body) return;
    if (mode == ForceMode2D::Force) {
        m_body->ApplyTorque(torque, true);
        if (m_body->GetType() != b2_dynamicBody) return;
        m_torqueSum += torque;
        PhysicsWorld2D::Get().NoteForce(this);
    } else {
        m_body->ApplyAngularImpulse(torque, true);
    }
}
void Rigidbody2D::WakeUp() { if (m_body) m_body->SetAwake(true); }
void Rigidbody2D::Sleep() {
    if (!m_body) return;
    m_body->SetAwake(false);  // its forces too
    if (m_body->GetType() != b2_staticBody) m_forceSum = {}, m_torqueSum = 0;
}
bool Rigidbody2D::IsAwake() const { return m_body && m_body->IsAwake(); }

// ---- Collider2D -----------------------------------------------------------------
Collider2D::~Collider2D() { PhysicsWorld2D::Get().RemoveCollider(this, true); }
void Collider2D::OnEnable() { PhysicsWorld2D::Get().AddCollider(this); }
void Collider2D::OnDisable() { PhysicsWorld2D::Get().RemoveCollider(this, false); }
void Collider2D::MarkDirty() {
    m_dirty = true;
    if (m_id) PhysicsWorld2D::Get().Unsettle(this);
}
void Collider2D::SetIsTrigger(bool t) { m_isTrigger = t; MarkDirty(); }
void Collider2D::SetOffset(Vector2 o) { m_offset = o; MarkDirty(); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}


bool Collider2D::OverlapPoint(Vector2 point) const {
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    float rs = std::max(std::fabs(s.x), std::fabs(s.y));
    for (const auto& part : Parts()) {
        if (part.circle) {
            Vector2 c = t->TransformPoint(Vector3(part.center + m_offset));
            if (Vector2::Distance(c, point) <= part.radius * rs) return true;
        } else {
            std::vector<Vector2> pts;
            for (auto& p : part.points) pts.push_back(t->TransformPoint(Vector3(p + m_offset)));
            if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
            if (PointInConvex(pts, point)) return true;
        }
    }
    return false;
}

Rect Collider2D::bounds() const {
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    float rs = std::max(std::fabs(s.x), std::fabs(s.y));
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto grow = [&](Vector2 p, float r) {
        x0 = std::min(x0, p.x - r); y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r); y1 = std::max(y1, p.y + r);
    };
    for (const auto& part : Parts()) {
        if (part.circle) grow(t->TransformPoint(Vector3(part.center + m_offset)), part.radius * rs);
        else
            for (auto& p : part.points) grow(t->TransformPoint(Vector3(p + m_offset)), 0);
    }
    if (x0 > x1) {
        Vector2 p = t->position();
        return {p.x, p.y, 0, 0};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Collider2D::IsTouching(const Collider2D* other) const { return PhysicsWorld2D::Get().Touching(this, other); }

std::vector<Collider2D::Part> BoxCollider2D::Parts() const {
    float hx = m_size.x / 2, hy = m_size.y / 2;
    Part p;
    p.points = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    return {p};
}

std::vector<Collider2D::Part> CircleCollider2D::Parts() const {
    Part p;
    p.circle = true;
    p.radius = m_radius;
    return {p};
}

std::vector<Collider2D::Part> PolygonCollider2D::Parts() const {
    std::vector<Part> out;
    if (m_points.size() < 3) return out;
    std::vector<Vector2> pts = m_points;
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (pts.size() <= b2_maxPolygonVertices && IsConvexCcw(pts)) {
        Part p;
        p.points = pts;
        out.push_back(p);
        return out;
    }
    for (auto& tri : Triangulate(pts)) {
        Part p;
        p.points = tri;
        out.push_back(p);
    }
    return out;
}

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

// ---- Physics2D --------------------------------------------------------------------
namespace Physics2D {
Vector2 gravity() { return FromB2(PhysicsWorld2D::Get().world.GetGravity()); }
void SetGravity(Vector2 g) { PhysicsWorld2D::Get().world.SetGravity(ToB2(g)); }
bool queriesHitTriggers() { return PhysicsWorld2D::Get().hitTriggers; }
void SetQueriesHitTriggers(bool hit) { PhysicsWorld2D::Get().hitTriggers = hit; }
bool queriesStartInColliders() { return PhysicsWorld2D::Get().startInColliders; }
void SetQueriesStartInColliders(bool s) { PhysicsWorld2D::Get().startInColliders = s; }

void IgnoreLayerCollision(int l1, int l2, bool ignore) {
    if (l1 < 0 || l1 > 31 || l2 < 0 || l2 > 31) {
        Log::Error("Physics2D: layer out of range in IgnoreLayerCollision");
        return;
    }
    auto& w = PhysicsWorld2D::Get();
    if (ignore) { w.ignore[l1] |= 1u << l2; w.ignore[l2] |= 1u << l1; }
    else { w.ignore[l1] &= ~(1u << l2); w.ignore[l2] &= ~(1u << l1); }
    for (auto& e : w.colliders)
        for (auto* f : e.c->fixtures()) f->Refilter();
}
void SetLayerOnGrid(int layer, bool onGrid) {
    if (layer < 0 || layer > 31) {
        Log::Error("Physics2D: layer out of range in SetLayerOnGrid");
        return;
    }
    auto& w = PhysicsWorld2D::Get();
    const uint32_t before = w.gridLayers;
    if (onGrid) w.gridLayers |= 1u << layer;
    else w.gridLayers &= ~(1u << layer);
    if (w.gridLayers == before) return;
    // Its triggers move onto the grid or off it at the next sync (their contacts end and begin again).
    w.RebuildLayer(layer);
}
bool IsLayerOnGrid(int layer) { return layer >= 0 && layer <= 31 && (PhysicsWorld2D::Get().gridLayers >> layer & 1u); }

bool GetIgnoreLayerCollision(int l1, int l2) {
    if (l1 < 0 || l1 > 31 || l2 < 0 || l2 > 31) return false;
    return (PhysicsWorld2D::Get().ignore[l1] & (1u << l2)) != 0;
}

void SyncTransforms() { PhysicsWorld2D::Get().Sync(); }
void Simulate(float step) { PhysicsWorld2D::Get().Step(step); }

Collider2D* OverlapPoint(Vector2 point, int mask) {
    auto all = OverlapPointAll(point, mask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int mask) {
    b2AABB box;
    box.lowerBound = ToB2(point - Vector2(1e-4f, 1e-4f));
    box.upperBound = ToB2(point + Vector2(1e-4f, 1e-4f));
    return PhysicsWorld2D::Get().Query(box, mask, [&](const b2Shape* shape, const b2Transform& xf) {
        return shape->TestPoint(xf, ToB2(point));
    });
}
Collider2D* OverlapCircle(Vector2 center, float radius, int mask) {
    auto all = OverlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int mask) {
    b2CircleShape c;
    c.m_p = ToB2(center);
    c.m_radius = std::max(radius, 1e-4f);
    return PhysicsWorld2D::Get().OverlapShape(c, mask);
}
Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int mask) {
    auto all = OverlapBoxAll(center, size, angle, mask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle, int mask) {
    b2PolygonShape p;
    p.SetAsBox(std::max(size.x / 2, 1e-4f), std::max(size.y / 2, 1e-4f), ToB2(center), angle * Mathf::Deg2Rad);
    return PhysicsWorld2D::Get().OverlapShape(p, mask);
}
int OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, Collider2D** results, int capacity, int mask) {
    b2PolygonShape p;
    p.SetAsBox(std::max(size.x / 2, 1e-4f), std::max(size.y / 2, 1e-4f), ToB2(center), angle * Mathf::Deg2Rad);
    return PhysicsWorld2D::Get().OverlapShapeInto(p, mask, results, capacity, true);
}
int OverlapBoxNonAllocUnsynced(Vector2 center, Vector2 size, float angle, Collider2D** results, int capacity, int mask) {
    b2PolygonShape p;
    p.SetAsBox(std::max(size.x / 2, 1e-4f), std::max(size.y / 2, 1e-4f), ToB2(center), angle * Mathf::Deg2Rad);
    return PhysicsWorld2D::Get().OverlapShapeInto(p, mask, results, capacity, false);
}
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int mask) {
    auto all = PhysicsWorld2D::Get().Ray(origin, direction, distance, mask);
    return all.empty() ? RaycastHit2D{} : all.front();
}
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int mask) {
    return PhysicsWorld2D::Get().Ray(origin, direction, distance, mask);
}
int BodyCount() { return PhysicsWorld2D::Get().world.GetBodyCount(); }
}  // namespace Physics2D

}  // namespace Engine
