// Colliders, shapes, queries and the Physics2D settings.
#include "Engine/Physics/PhysicsWorld.h"

#include "Engine/Core/Log.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {
// Checks the turn at each run of three consecutive vertices, wrapping past the end, so the points
// must already be counter-clockwise: a clockwise polygon fails at its first real corner. The small
// negative tolerance lets collinear and nearly straight corners pass.
bool IsConvexCcw(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-7f) return false;
    return true;
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so in Triangulate a
// vertex lying on the edge of a candidate ear also blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon into triangles.
std::vector<std::vector<Vector2>> Triangulate(std::vector<Vector2> p) {
    std::vector<std::vector<Vector2>> out;
    // Each pass below either removes one vertex or leaves the loop, so n - 3 passes are enough.
    // The guard is only a backstop: 5 points allow 33 passes and use at most 2.
    int guard = static_cast<int>(p.size() * p.size()) + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            // The size is added before 1 is taken off because the index is unsigned: with 5
            // points, vertex 0 gets (0 + 5 - 1) % 5 = 4 as its predecessor.
            size_t ip = (i + p.size() - 1) % p.size(), in = (i + 1) % p.size();
            // A reflex corner can't be an ear, and a flat one would give a triangle without area.
            if (Cross(p[ip], p[i], p[in]) <= 1e-9f) continue;
            bool empty = true;
            // The corner is an ear only if no other vertex lies in its triangle. Its own three
            // corners are left out, as the edge-inclusive test would count them as inside.
            for (size_t j = 0; j < p.size() && empty; ++j)
                if (j != ip && j != i && j != in && InTriangle(p[j], p[ip], p[i], p[in])) empty = false;
            if (!empty) continue;
            out.push_back({p[ip], p[i], p[in]});
            // Cutting the tip turns the ear's third side into an edge of the remaining polygon.
            // Indices and neighbours have shifted, so the search starts over from vertex 0.
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was cut
    }
    // The last three vertices are a triangle themselves. A square 0-1-2-3 gives the ear {3, 0, 1}
    // and then this remainder {1, 2, 3}.
    if (p.size() == 3) out.push_back(p);
    return out;
}

// The point must not be to the right of any edge, which works for counter-clockwise points only.
// The boundary counts as inside.
bool PointInConvex(const std::vector<Vector2>& poly, Vector2 p) {
    for (size_t i = 0; i < poly.size(); ++i)
        if (Cross(poly[i], poly[(i + 1) % poly.size()], p) < 0) return false;
    return true;
}
}  // namespace

// The filter the fixture side of queries and rays goes through: the collider must be live,
// triggers pass only while hitTriggers is set, and the layer's bit must be in the mask. Layer 3
// passes a mask of 8, since 1 << 3 is 8; a mask of -1 has every bit set and passes all layers.
bool PhysicsWorld2D::Accept(const b2Fixture* f, int mask) const {
    Collider2D* c = ColliderOf(f);
    if (!c || !c->isActiveAndEnabled()) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    // Keeps the shift below within 32 bits.
    int layer = c->gameObject()->layer() & 31;
    return (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
}

// Applies moved transforms, takes candidates from Box2D's broad phase by box, then narrows them
// with the mask and the caller's exact test. Colliders on the grid are added by the same box, mask
// and test.
std::vector<Collider2D*> PhysicsWorld2D::Query(const b2AABB& box, int mask, const ExactTest& exact) {
    Sync();
    struct CB : b2QueryCallback {
        std::vector<b2Fixture*> hits;
        // Returning true keeps the walk going. Fixtures are only gathered here and are tested once
        // the walk is over.
        bool ReportFixture(b2Fixture* f) override { hits.push_back(f); return true; }
    } cb;
    world.QueryAABB(&cb, box);
    std::vector<Collider2D*> out;
    for (auto* f : cb.hits) {
        if (!Accept(f, mask) || !exact(f->GetShape(), f->GetBody()->GetTransform())) continue;
        Collider2D* c = ColliderOf(f);
        // A collider may own several fixtures, such as the triangles of a concave polygon, but is
        // reported once.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    GridQuery(box, mask, exact, [&](Collider2D* c) { out.push_back(c); });
    // Broad-phase order depends on the tree's layout; sorting by id makes the result order
    // repeatable.
    std::sort(out.begin(), out.end(), [](Collider2D* x, Collider2D* y) { return IdOf(x) < IdOf(y); });
    return out;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapShape(const b2Shape& shape, int mask) {
    b2AABB box;
    b2Transform id;
    // The caller's shape is already in world coordinates, so its own transform is the identity.
    id.SetIdentity();
    shape.ComputeAABB(&box, id, 0);
    return Query(box, mask, [&](const b2Shape* other, const b2Transform& xf) {
        return b2TestOverlap(&shape, 0, other, 0, id, xf);
    });
}

// OverlapShape for a caller-owned array: hits are tested and written during the broad-phase walk,
// with no list in between. Without sync, moved transforms are not applied here, so the caller must
// have done it. If there are more hits than room, those met first are kept, not those with the
// lowest ids, because sorting comes last.
int PhysicsWorld2D::OverlapShapeInto(const b2Shape& shape, int mask, Collider2D** results, int capacity, bool sync) {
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
            // The results written so far also serve to spot a collider met again through another
            // of its fixtures.
            for (int i = 0; i < count; ++i)
                if (out[i] == c) return true;
            if (count < capacity) out[count++] = c;
            // False ends Box2D's walk as soon as the array is full.
            return count < capacity;
        }
    } cb;
    cb.world = this;
    cb.shape = &shape;
    cb.id = id;
    cb.mask = mask;
    cb.out = results;
    cb.capacity = capacity;
    // With no room or a null array neither search runs, the count stays 0 and nothing is written.
    if (capacity > 0 && results) world.QueryAABB(&cb, box);
    if (capacity > 0 && results && cb.count < capacity)
        GridQuery(
            box, mask,
            [&](const b2Shape* other, const b2Transform& xf) { return b2TestOverlap(&shape, 0, other, 0, id, xf); },
            [&](Collider2D* c) {
                // This callback can't stop the grid search, so the room is checked again for each
                // hit.
                if (cb.count < capacity) results[cb.count++] = c;
            });
    // The same order as the allocating queries: by when the colliders joined the world.
    std::sort(results, results + cb.count, [](Collider2D* x, Collider2D* y) { return IdOf(x) < IdOf(y); });
    return cb.count;
}

// Collects at most one hit per collider, its nearest, from three sources: colliders containing the
// origin, Box2D's fixtures and the grid's shapes. A direction that normalizes to zero gives no
// hits.
std::vector<RaycastHit2D> PhysicsWorld2D::Ray(Vector2 origin, Vector2 direction, float distance, int mask) {
    Sync();
    std::vector<RaycastHit2D> hits;
    Vector2 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0) return hits;
    // A negative distance becomes a ray of 10000 units. Zero is allowed and can only report
    // colliders around the origin.
    float length = distance < 0 ? 1e4f : distance;
    // Box2D's ray cast skips a shape the ray starts inside, so these are found by a point query
    // over a tiny box. There is no surface to take a normal from, so the hit faces back along the
    // ray.
    if (startInColliders) {
        b2AABB box;
        box.lowerBound = ToB2(origin - Vector2(1e-4f, 1e-4f));
        box.upperBound = ToB2(origin + Vector2(1e-4f, 1e-4f));
        for (auto* c : Query(box, mask, [&](const b2Shape* shape, const b2Transform& xf) { return shape->TestPoint(xf, ToB2(origin)); }))
            hits.push_back({c, origin, -dir, 0, 0});
    }
    // Box2D needs a ray with some length, so a zero-length one ends here.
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
    // Keeps the nearer hit when a collider is struck through several parts. An origin hit has
    // distance 0 and is never replaced. Fraction becomes distance by the ray's length: 0.25 of 8
    // units is 2.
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
    // Corner-wise minimum and maximum give a valid box whichever way the ray points.
    span.lowerBound = b2Min(input.p1, input.p2);
    span.upperBound = b2Max(input.p1, input.p2);
    GridVisit(span, mask, [&](Collider2D* c, const Collider2D::GridShape& g, const b2Transform& xf) {
        for (const auto& part : g.parts) {
            b2RayCastOutput out;
            if (!part.shape()->RayCast(&out, input, xf, 0)) continue;
            // The shape returns only a fraction, so the point is interpolated: from (0, 0) to (10,
            // 0), 0.3 gives (3, 0).
            const b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
            keep(c, point, out.normal, out.fraction);
        }
    });
    // Being stable, the sort leaves hits at equal distance in the order found, so origin hits stay
    // in id order.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

// ---- Collider2D -----------------------------------------------------------------
Collider2D::~Collider2D() { PhysicsWorld2D::Get().RemoveCollider(this, true); }
void Collider2D::OnEnable() { PhysicsWorld2D::Get().AddCollider(this); }
void Collider2D::OnDisable() { PhysicsWorld2D::Get().RemoveCollider(this, false); }
// Only flags the shapes as out of date and builds nothing. A collider that has never joined the
// world has id 0, and the world isn't told.
void Collider2D::MarkDirty() {
    m_dirty = true;
    if (m_id) PhysicsWorld2D::Get().Unsettle(this);
}
void Collider2D::SetIsTrigger(bool t) { m_isTrigger = t; MarkDirty(); }
void Collider2D::SetOffset(Vector2 o) { m_offset = o; MarkDirty(); }

// Walks from the collider's own object to the root. A disabled body doesn't end the search; the
// next one further up is taken.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}


// Works from Parts() and the current transform instead of Box2D's fixtures, so it needs no sync
// and ignores layers and query settings.
bool Collider2D::OverlapPoint(Vector2 point) const {
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    // A circle stays a circle under uneven scale and takes the larger axis: scale (2, -3) turns
    // radius 0.5 into 1.5.
    float rs = std::max(std::fabs(s.x), std::fabs(s.y));
    for (const auto& part : Parts()) {
        if (part.circle) {
            Vector2 c = t->TransformPoint(Vector3(part.center + m_offset));
            if (Vector2::Distance(c, point) <= part.radius * rs) return true;
        } else {
            std::vector<Vector2> pts;
            for (auto& p : part.points) pts.push_back(t->TransformPoint(Vector3(p + m_offset)));
            // A scale negative on one axis mirrors the points and reverses their winding, which
            // PointInConvex depends on.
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
    // The limits start inside out, so the first point grown sets all four.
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
    // Still inside out means there were no parts, as for a polygon with under three points: the
    // result is an empty rectangle at the object's position.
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

// The centre stays at the local origin; whoever reads the parts adds the offset.
std::vector<Collider2D::Part> CircleCollider2D::Parts() const {
    Part p;
    p.circle = true;
    p.radius = m_radius;
    return {p};
}

// Works on a copy, so points() keeps the caller's winding. Under three points give no parts at
// all.
std::vector<Collider2D::Part> PolygonCollider2D::Parts() const {
    std::vector<Part> out;
    if (m_points.size() < 3) return out;
    std::vector<Vector2> pts = m_points;
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    // One Box2D polygon holds at most b2_maxPolygonVertices points, so a convex outline with more
    // is cut into triangles as well.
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
    // Both rows are written to keep the matrix symmetric, which lets GetIgnoreLayerCollision read
    // just one. Ignoring 3 and 5 sets bit 5 in ignore[3] and bit 3 in ignore[5].
    if (ignore) { w.ignore[l1] |= 1u << l2; w.ignore[l2] |= 1u << l1; }
    else { w.ignore[l1] &= ~(1u << l2); w.ignore[l2] &= ~(1u << l1); }
    w.RefilterAll();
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
    // An unchanged setting must not rebuild the layer, as that would end and restart its contacts.
    if (w.gridLayers == before) return;
    // Its triggers move onto the grid or off it at the next sync (their contacts end and begin again).
    w.RebuildLayer(layer);
}
// The range test comes first, so the shift never sees a bad layer; those simply answer false.
bool IsLayerOnGrid(int layer) { return layer >= 0 && layer <= 31 && (PhysicsWorld2D::Get().gridLayers >> layer & 1u); }

bool GetIgnoreLayerCollision(int l1, int l2) {
    if (l1 < 0 || l1 > 31 || l2 < 0 || l2 > 31) return false;
    return (PhysicsWorld2D::Get().ignore[l1] & (1u << l2)) != 0;
}

void SyncTransforms() { PhysicsWorld2D::Get().Sync(); }
void Simulate(float step) { PhysicsWorld2D::Get().Step(step); }

// Of several hits this returns the one with the lowest id, the collider that joined the world
// first. OverlapCircle and OverlapBox choose the same way.
Collider2D* OverlapPoint(Vector2 point, int mask) {
    auto all = OverlapPointAll(point, mask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int mask) {
    // The small box only finds candidates; TestPoint decides with the exact point.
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
    // The floor turns a zero or negative radius into a very small circle instead of an invalid
    // one.
    c.m_radius = std::max(radius, 1e-4f);
    return PhysicsWorld2D::Get().OverlapShape(c, mask);
}
Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int mask) {
    auto all = OverlapBoxAll(center, size, angle, mask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle, int mask) {
    b2PolygonShape p;
    // SetAsBox takes half extents and radians: size (2, 4) at 90 degrees becomes 1, 2 and about
    // 1.571. The floor keeps a flat box from becoming a degenerate polygon.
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
    // A miss returns a default hit, whose null collider makes it convert to false.
    return all.empty() ? RaycastHit2D{} : all.front();
}
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int mask) {
    return PhysicsWorld2D::Get().Ray(origin, direction, distance, mask);
}
// Walkers are added separately because they have no Box2D body for the world to count.
int BodyCount() { return PhysicsWorld2D::Get().world.GetBodyCount() + PhysicsWorld2D::Get().walkers.count(); }
}  // namespace Physics2D

}  // namespace Engine
