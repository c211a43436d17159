// The trigger grid: the contacts of triggers on grid layers, from cells of our own.
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

using namespace PhysicsDetail;

namespace PhysicsDetail {
// Box2D's overlap test: two circles in its own arithmetic, a circle and a
// polygon from ClearOverlap's answer where it is clear.
inline bool TestOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb,
                        float polygonSize = -1) {
    if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_circle) {
        const auto* ca = static_cast<const b2CircleShape*>(a);
        const auto* cb = static_cast<const b2CircleShape*>(b);
        return CirclesOverlap(b2Mul(xa, ca->m_p), ca->m_radius, b2Mul(xb, cb->m_p), cb->m_radius);
    }
    const int clear = ClearOverlap(a, xa, b, xb, polygonSize);
    return clear >= 0 ? clear == 1 : b2TestOverlap(a, 0, b, 0, xa, xb);
}
}  // namespace PhysicsDetail

void Collider2D::GridShapeDeleter::operator()(GridShape* g) const {
    PhysicsWorld2D::Get().walkers.Forget(g->walker, g);
    delete g;
}

// Box2D calls shapes within ten epsilons touching: a box a little wider never misses one.
constexpr float kSlack = 1e-4f;

// The margin a walker's room leaves for rounding: a hundredth of a percent of
// the size of the numbers that gave it, ten times what the pass's own answers
// allow for it (see ClearOverlap).
inline float LessMargin(float room, float size) { return room - 1e-4f * (1 + size); }

inline float PhysicsWorld2D::Room(const b2Vec2& c, float r, float gap, const FixtureEntry& e) const {
    // Boxes apart stay apart for a move shorter than their gap, the polygon
    // not read (most fixtures of a cell are far from the walker); for a
    // shape neither circle nor polygon only that tells.
    return LessMargin(gap, Sum(c) + r + Sum(e.now.lowerBound) + Sum(e.now.upperBound));
}

inline float PhysicsWorld2D::Room(const b2Vec2& c, float gap, const FixtureEntry& e, const PolygonNear& near) {
    // The circle's centre's distance to the polygon past the reach that makes
    // them touch (below zero: how much nearer it is). Shapes apart stay apart
    // for a move shorter than their gap; shapes that touch go on touching
    // (their boxes meeting) for one shorter than how deep they are.
    const float apart = near.distance - near.reach;
    return LessMargin(apart >= 0 ? apart : std::min(-apart, -gap), Sum(c) + Sum(e.xf.p) + Sum(near.local) + e.size + near.reach);
}

b2MassData PhysicsWorld2D::MassWithGrid(const Rigidbody2D& rb) {
    float mass = 0, inertia = 0;
    b2Vec2 center(0, 0);
    auto add = [&](const b2Shape* shape) {
        b2MassData m;
        shape->ComputeMass(&m, 1);
        mass += m.mass;
        center += m.mass * m.center;
        inertia += m.I;
    };
    if (const b2Body* box = PhysicsDetail::Box(rb.m_box))
        for (const b2Fixture* f = box->GetFixtureList(); f; f = f->GetNext())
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

void PhysicsWorld2D::BuildGridShape(Collider2D* c, Rigidbody2D* rb, b2Body* own, const PhysicsDetail::ToBody& toBody, float radiusScale) {
    Collider2D::GridShape* g = new Collider2D::GridShape();
    c->m_grid.reset(g);
    g->walker = rb ? rb->m_walker : PhysicsDetail::kNoWalker;
    g->box = rb ? PhysicsDetail::Box(rb->m_box) : own;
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

bool PhysicsWorld2D::GridLayersMeet() const {
    for (int l = 0; l < 32; ++l)
        if ((gridLayers >> l & 1u) && (~ignore[l] & gridLayers)) return true;
    return false;
}

void PhysicsWorld2D::RefreshFixtureIndex() {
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
                FixtureEntry& e = fixtureEntries[k];
                e.now = now;
                const b2Transform& xf = body->GetTransform();
                if (xf.p.x != e.xf.p.x || xf.p.y != e.xf.p.y || xf.q.s != e.xf.q.s || xf.q.c != e.xf.q.c) {
                    // Moved: the walkers in its cells are tested again.
                    e.xf = xf;
                    movedFixtures.push_back(static_cast<uint32_t>(k));
                    int ax, ay, bx, by;
                    CellsOf(e, ax, ay, bx, by);
                    for (int y = ay; y <= by; ++y)
                        for (int x = ax; x <= bx; ++x) cellChanged[fixtureCells.At(x, y)] = gridPass;
                }
            } else if (same) {
                same = false;
            }
            ++k;
        }
    }
    if (same && k == fixtureEntries.size()) return;
    fixturesChanged = gridPass;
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
            e.xf = body->GetTransform();
            f->GetShape()->ComputeAABB(&e.now, e.xf, 0);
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
        cellChanged.clear();
        return;
    }
    fixtureCells.Frame(x0 - reach, y0 - reach, x1 + reach, y1 + reach, std::max(1.f, 2 * reach));
    fixtureCells.Fill(fixtureEntries.size(), [&](size_t i, int& ax, int& ay, int& bx, int& by) {
        CellsOf(fixtureEntries[i], ax, ay, bx, by);
        return true;
    });
    cellChanged.assign(fixtureCells.start.size() - 1, gridPass);
}

void PhysicsWorld2D::RefreshGridCells() {
    CollectLists();
    if (gridCellsEpoch == poseEpoch) return;
    gridCellsEpoch = poseEpoch;
    if (gridList.empty()) {
        gridCells.Clear();
        return;
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Collider2D* c : gridList) {
        const b2Vec2& p = Ref(*c->m_grid).GetPosition();
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    gridCells.Frame(x0, y0, x1, y1, std::max(1.f, 2 * gridExtent));
    gridCells.Fill(gridList.size(), [&](size_t i, int& ax, int& ay, int& bx, int& by) {
        const b2Vec2& p = Ref(*gridList[i]->m_grid).GetPosition();
        ax = bx = gridCells.Cx(p.x);
        ay = by = gridCells.Cy(p.y);
        return true;
    });
}

void PhysicsWorld2D::RefreshCellFixtures() {
    auto take = [this](CellFixture& f, uint32_t entry) {
        const FixtureEntry& e = fixtureEntries[entry];
        f.now = e.now;
        f.centre = e.centre;
        f.radius = e.radius;
        f.entry = entry;
        f.circle = e.circle;
        f.layer = static_cast<uint32_t>(e.layer);
    };
    if (fixturesChanged == gridPass || cellFixtures.size() != fixtureCells.items.size()) {
        cellFixtures.resize(fixtureCells.items.size());
        for (size_t k = 0; k < cellFixtures.size(); ++k) take(cellFixtures[k], fixtureCells.items[k]);
        return;
    }
    // Only the moved ones' copies, in the cells they lie in.
    for (uint32_t entry : movedFixtures) {
        int ax, ay, bx, by;
        CellsOf(fixtureEntries[entry], ax, ay, bx, by);
        for (int y = ay; y <= by; ++y)
            for (int x = ax; x <= bx; ++x) {
                const size_t cell = fixtureCells.At(x, y);
                for (uint32_t k = fixtureCells.start[cell]; k < fixtureCells.start[cell + 1]; ++k)
                    if (fixtureCells.items[k] == entry) take(cellFixtures[k], entry);
            }
    }
}

__attribute__((always_inline)) inline float PhysicsWorld2D::TestFixture(uint32_t k, const b2CircleShape& circle,
                                                                         const b2Transform& xf, const b2Vec2& c,
                                                                         const b2AABB& own, int layer,
                                                                         bool& touches) const {
    const CellFixture& f = cellFixtures[k];
    touches = false;
    // A walker has no fixtures of its own, and dynamic it pairs with any body.
    if (ignore[layer] & (1u << f.layer)) return b2_maxFloat;
    const float r = circle.m_radius;
    // How far apart the boxes are past the slack the test allows (below zero: how deep they meet).
    const b2AABB& box = f.now;
    const float gap = std::max(std::max(box.lowerBound.x - own.upperBound.x, own.lowerBound.x - box.upperBound.x),
                               std::max(box.lowerBound.y - own.upperBound.y, own.lowerBound.y - box.upperBound.y)) -
                      kSlack;
    if (f.circle) {
        const float distance = b2Distance(c, f.centre), radii = r + f.radius;
        touches = Overlap(own, box, kSlack) & CirclesOverlapAt(distance, radii);
        // Boxes or circles apart stay apart for a move shorter than their
        // gap; circles that touch go on touching for one shorter than how deep they are.
        const float apart = distance - radii;
        return LessMargin(gap > 0 ? std::max(gap, apart) : apart >= 0 ? apart : std::min(-apart, -gap),
                          Sum(c) + Sum(f.centre) + radii);
    }
    const FixtureEntry& e = fixtureEntries[f.entry];
    if (gap > 0 || e.size < 0) {
        touches = Overlap(own, box, kSlack) &&
                  PhysicsDetail::TestOverlap(&circle, xf, e.f->GetShape(), e.body->GetTransform(), e.size);
        return Room(c, r, gap, e);
    }
    // A polygon whose box meets the circle's: where the centre lies against
    // it, measured once for both its test (as Box2D's overlap test answers
    // it) and its room.
    const auto* poly = static_cast<const b2PolygonShape*>(e.f->GetShape());
    PolygonNear near;
    near.local = b2MulT(e.xf, c);
    near.reach = r + poly->m_radius;
    near.height = HeightOver(*poly, near.local);
    near.distance = near.height > 0 ? DistanceOutside(*poly, near.local) : near.height;  // inside: how deep, below zero
    if (Overlap(own, box, kSlack)) {
        // e.size is known here: a polygon of unknown size took the path above.
        const int clear = ClearOverlapAt(c, e.xf.p, near.local, near.reach, near.height, e.size, [&] { return near.distance; });
        touches = clear >= 0 ? clear == 1 : b2TestOverlap(&circle, 0, poly, 0, xf, e.body->GetTransform());
    }
    return Room(c, gap, e, near);
}

// The walker's circle's box, as Box2D computes it.
static b2AABB CircleBox(const b2Vec2& c, float r) {
    b2AABB own;
    own.lowerBound.Set(c.x - r, c.y - r);
    own.upperBound.Set(c.x + r, c.y + r);
    return own;
}

bool PhysicsWorld2D::TestCell(const b2Transform& xf, float radius, int layer, size_t cell, uint64_t& touching,
                              float& room, uint16_t* each) const {
    const uint32_t first = fixtureCells.start[cell], last = fixtureCells.start[cell + 1];
    if (last - first > 64) return false;
    if (!EachFits(cell)) each = nullptr;
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Vec2 c = b2Mul(xf, circle.m_p);
    const b2AABB own = CircleBox(c, radius);
    touching = 0;
    room = b2_maxFloat;
    for (uint32_t k = first; k < last; ++k) {
        bool touches;
        const float fits = TestFixture(k, circle, xf, c, own, layer, touches);
        if (each) each[k - first] = Walkers::EachRoom(fits);
        touching |= static_cast<uint64_t>(touches) << (k - first);
        room = std::min(room, fits);
    }
    return true;
}

bool PhysicsWorld2D::SameFixtures(size_t cellA, uint64_t a, size_t cellB, uint64_t b) const {
    if (__builtin_popcountll(a) != __builtin_popcountll(b)) return false;
    const uint32_t* inA = &fixtureCells.items[fixtureCells.start[cellA]];
    const uint32_t* inB = &fixtureCells.items[fixtureCells.start[cellB]];
    for (; b; b &= b - 1) {
        const uint32_t entry = inB[__builtin_ctzll(b)];
        bool found = false;
        for (uint64_t rest = a; rest && !found; rest &= rest - 1) found = inA[__builtin_ctzll(rest)] == entry;
        if (!found) return false;
    }
    return true;
}

bool PhysicsWorld2D::Within(size_t i) {
    const uint32_t w = gridWalkers[i];
    if (w >= walkers.size()) return false;
    Walkers::Room& room = walkers.room(w);
    // Its shape's, as its last full test found it (a rebuilt shape forgets its room).
    if (room.shape != gridShapes[i] || room.pass < fixturesChanged) return false;
    const Walker& b = walkers[w];
    if (!b.enabled || b.type != b2_dynamicBody || !fixtureCells.Inside(b.xf.p.x, b.xf.p.y)) return false;
    const size_t cell = fixtureCells.At(fixtureCells.Cx(b.xf.p.x), fixtureCells.Cy(b.xf.p.y));
    const bool sameCell = cell == room.cell;
    const b2Vec2 moved = b.xf.p - room.from;
    const bool still = sameCell && cellChanged[cell] <= room.pass;
    if (room.room > 0 && still && b2Dot(moved, moved) < room.room * room.room) {
        // Every test would answer as it did then (two at rest keep what they
        // were, which is that too). Asleep now (movers woken already): this
        // step will not move it.
        if (i < gridBodies.size() && gridBodies[i] != kNoBody && !b.awake)
            bodies[gridBodies[i]].restingAt = stepNumber + 1;
        return true;
    }
    // Past its room, in another cell, or a fixture near it moved: tested
    // again (awake, as its shape's test would test it), the same answers (the
    // same fixtures touched) keep its contacts.
    if (!b.awake) return false;
    uint64_t touching;
    float within;
    if (room.eachKnown && still) {
        // Nothing in the cell changed: only the fixtures it went past. How far
        // it went is taken a little long, past any rounding of its measure,
        // and in whole steps of the rooms kept, one more than it fills.
        const float travelled = std::sqrt(b2Dot(moved, moved)) * (1 + 0x1p-20f) + 1e-30f;
        const float steps = travelled * (1 / Walkers::kEachStep);
        const uint32_t gone = steps < 65535.f ? static_cast<uint32_t>(steps) + 1 : 65536;
        b2CircleShape circle;
        circle.m_radius = room.radius;
        const b2Vec2 c = b2Mul(b.xf, circle.m_p);
        const b2AABB own = CircleBox(c, room.radius);
        const uint32_t first = fixtureCells.start[cell], last = fixtureCells.start[cell + 1];
        touching = room.touching;
        within = b2_maxFloat;
        // First every room kept, without a branch on each (which of them a
        // walker has gone past follows no pattern); then the tests of the
        // ones it went past, in the cell's order.
        uint32_t left = 65535;  // the least of the rooms kept, in steps
        static_assert(Walkers::kEach <= 32, "a bit for each room kept");
        uint32_t past = 0;      // the ones gone past, by bit
        for (uint32_t j = 0; j < last - first; ++j) {
            const uint32_t kept = room.each[j];
            const bool over = kept <= gone;
            const uint32_t rest = over ? kept : kept - gone;
            past |= static_cast<uint32_t>(over) << j;
            left = std::min(left, over ? 65535u : rest);
            room.each[j] = static_cast<uint16_t>(rest);
        }
        for (; past; past &= past - 1) {
            const uint32_t j = static_cast<uint32_t>(__builtin_ctz(past));
            bool touches;
            const float fits = TestFixture(first + j, circle, b.xf, c, own, room.layer, touches);
            room.each[j] = Walkers::EachRoom(fits);
            within = std::min(within, fits);
            const uint64_t bit = uint64_t(1) << j;
            touching = touches ? touching | bit : touching & ~bit;
        }
        within = std::min(within, Walkers::EachRoom(static_cast<uint16_t>(left)));
    } else if (!TestCell(b.xf, room.radius, room.layer, cell, touching, within, room.each)) {
        return false;
    }
    // Other answers are kept too, marked as this pass's: its full test takes them.
    const bool same = sameCell ? touching == room.touching : SameFixtures(room.cell, room.touching, cell, touching);
    room.cell = static_cast<uint32_t>(cell);
    room.from = b.xf.p;
    room.room = within;
    room.pass = gridPass;
    room.touching = touching;
    room.eachKnown = EachFits(cell);
    return same;
}

void PhysicsWorld2D::GridContacts() {
    if (gridList.empty()) return;
    ++gridPass;
    if (!std::equal(std::begin(ignore), std::end(ignore), std::begin(ignoreSeen))) {
        std::copy(std::begin(ignore), std::end(ignore), std::begin(ignoreSeen));
        fixturesChanged = gridPass;
    }
    movedFixtures.clear();
    RefreshFixtureIndex();
    // What the pass asks of each fixture's body, once for the step (the pass
    // changes no body): every walker near it would ask again.
    for (FixtureEntry& e : fixtureEntries) {
        e.dynamic = e.body->GetType() == b2_dynamicBody;
        e.active = Active(e.body);
        const b2Shape* shape = e.f->GetShape();
        e.size = shape->GetType() == b2Shape::e_polygon ? CornerSize(*static_cast<const b2PolygonShape*>(shape)) : -1;
        e.circle = shape->GetType() == b2Shape::e_circle;
        if (e.circle) {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            e.centre = b2Mul(e.body->GetTransform(), circle->m_p);
            e.radius = circle->m_radius;
        }
    }
    RefreshCellFixtures();
    const bool selfPairs = GridLayersMeet();
    if (selfPairs) RefreshGridCells();
    if (selfPairs) fixturesChanged = gridPass;  // a room knows nothing of the other walkers
    const size_t n = gridShapes.size();
    const bool known = gridBodies.size() == n;
    // First the walkers within their room (most of a moving crowd), from the
    // dense records alone: their shapes are never read. The others are
    // tested after, in order.
    gridWalkers.resize(n, kNoWalker);
    gridTested.clear();
    for (size_t i = 0; i < n; ++i) {
        if (i + 2 * kAhead < n)
            if (const uint32_t w = gridWalkers[i + 2 * kAhead]; w < walkers.size()) {
                Fetch(&walkers[w], 0, offsetof(Walker, enabled));
                Fetch(&walkers.room(w), 0, sizeof(Walkers::Room) - 1);
            }
        if (!Within(i)) gridTested.push_back(static_cast<uint32_t>(i));
    }
    for (size_t t = 0; t < gridTested.size(); ++t) {
        // Shapes, then their bodies and parts, a few places ahead: a crowd lies all over memory.
        // A settled walker's body is known from the dense entries,
        // without its shape.
        if (t + 2 * kAhead < gridTested.size()) {
            const size_t far = gridTested[t + 2 * kAhead];
            const Collider2D::GridShape* shape = gridShapes[far];
            Fetch(shape, 0, shape->HotBytes() - 1);
            if (gridWalkers[far] < walkers.size()) {
                // As its last test found it, with the room this test writes.
                Fetch(&walkers[gridWalkers[far]], 0, 32);
                Fetch(&walkers.room(gridWalkers[far]), 0, sizeof(Walkers::Room) - 1);
            } else if (known && gridBodies[far] != kNoBody) {
                const BodyEntry& body = bodies[gridBodies[far]];
                Fetch(Ref(body.walker, body.box).address(), 0, 32);
            }
        }
        if (t + kAhead < gridTested.size()) {
            const size_t near = gridTested[t + kAhead];
            const Collider2D::GridShape* ahead = gridShapes[near];
            if (!known || gridBodies[near] == kNoBody) Fetch(Ref(*ahead).address(), 0, 32);
            // Past the few kept inline, its contacts lie on their own lines: a
            // walker among many auras compares them all.
            const Collider2D::GridShape::Contacts& had = ahead->touching;
            if (had.size() > had.kInline) Fetch(had.begin(), 0, had.size() * sizeof(Contact) - 1);
        }
        const size_t i = gridTested[t];
        Collider2D::GridShape& g = *gridShapes[i];
        std::vector<Contact>& fresh = freshContacts;
        fresh.clear();
        const BodyRef body = Ref(g);
        // Asleep now (movers woken already): this step will not move it.
        if (i < gridBodies.size() && gridBodies[i] != kNoBody && !body.IsAwake())
            bodies[gridBodies[i]].restingAt = stepNumber + 1;
        // Tested in full: its room is known again only from this test.
        gridWalkers[i] = g.walker;
        Walkers::Room* room = g.walker != kNoWalker ? &walkers.room(g.walker) : nullptr;
        // Tested again from its record in this pass, with other answers (see Within): those are its test's.
        const bool retested = room && room->shape == &g && room->pass == gridPass;
        if (room && !retested) *room = Walkers::Room{};
        if (body.IsEnabled()) {
            const b2Transform& xf = body.GetTransform();
            const bool dynamic = body.GetType() == b2_dynamicBody;
            const bool active = Active(body);
            const int layer = g.layer;
            // Its shapes' boxes, once a fixture near it is tested (most of a crowd stands near none).
            bool boxed = false;
            auto box = [&](size_t p) -> const b2AABB& {
                if (!boxed) {
                    partBoxes.resize(g.parts.size());
                    partCentres.resize(g.parts.size());
                    for (size_t q = 0; q < g.parts.size(); ++q) {
                        const b2Shape* part = g.PartShape(q);
                        if (part->GetType() != b2Shape::e_circle) {
                            part->ComputeAABB(&partBoxes[q], xf, 0);
                            continue;
                        }
                        // A circle's box as Box2D computes it, around the centre its test takes.
                        const float r = part->m_radius;
                        const b2Vec2 c = partCentres[q] = b2Mul(xf, static_cast<const b2CircleShape*>(part)->m_p);
                        partBoxes[q].lowerBound.Set(c.x - r, c.y - r);
                        partBoxes[q].upperBound.Set(c.x + r, c.y + r);
                    }
                    boxed = true;
                }
                return partBoxes[p];
            };
            // Box2D's test of the part and the fixture, once their boxes meet.
            auto test = [&](size_t p, const FixtureEntry& e) {
                const b2Shape* part = g.PartShape(p);
                if (e.circle && part->GetType() == b2Shape::e_circle)
                    return CirclesOverlap(partCentres[p], part->m_radius, e.centre, e.radius);
                return PhysicsDetail::TestOverlap(part, xf, e.f->GetShape(), e.body->GetTransform(), e.size);
            };
            // Whether Box2D would pair it with the fixture at all.
            auto pairs = [&](const FixtureEntry& e) {
                return e.body != g.box && (dynamic || e.dynamic) && !(ignore[layer] & (1u << e.layer));
            };
            const bool inside = fixtureCells.Inside(xf.p.x, xf.p.y);
            const size_t cell = inside ? fixtureCells.At(fixtureCells.Cx(xf.p.x), fixtureCells.Cy(xf.p.y)) : 0;
            uint64_t bits = 0;
            float within = 0;
            // A walker's circle on its origin, awake and dynamic: tested from
            // what its record keeps, which the next steps can then test again.
            if (retested) bits = room->touching, within = room->room;
            if (retested || (room && inside && g.oneCircle && active && dynamic && !selfPairs && !g.box &&
                             g.circle.m_p.x == 0 && g.circle.m_p.y == 0 &&
                             TestCell(xf, g.circle.m_radius, layer, cell, bits, within, room->each))) {
                for (uint32_t k = fixtureCells.start[cell]; k < fixtureCells.start[cell + 1]; ++k)
                    if (bits >> (k - fixtureCells.start[cell]) & 1) {
                        const FixtureEntry& e = fixtureEntries[fixtureCells.items[k]];
                        fresh.push_back(Contact{e.id, e.build, e.part, 0, e.c});
                    }
                room->shape = &g;
                room->from = xf.p;
                room->room = within;
                room->cell = static_cast<uint32_t>(cell);
                room->pass = gridPass;
                room->radius = g.circle.m_radius;
                room->touching = bits;
                room->layer = layer;
                room->eachKnown = EachFits(cell);
            } else if (inside && g.oneCircle) {
                // Most of a crowd: one circle, its centre and box (as Box2D
                // computes them) taken once, each fixture near it written in
                // place and kept by stepping past it, without a branch on the
                // answer.
                const b2Vec2 c = b2Mul(xf, g.circle.m_p);
                const float r = g.circle.m_radius;
                b2AABB own;
                own.lowerBound.Set(c.x - r, c.y - r);
                own.upperBound.Set(c.x + r, c.y + r);
                // Written into a buffer that only ever grows: sizing the list
                // itself for every fixture of the cell would clear each entry first.
                const size_t near = fixtureCells.start[cell + 1] - fixtureCells.start[cell];
                if (cellContacts.size() < near) cellContacts.resize(near);
                Contact* const out = cellContacts.data();
                size_t kept = 0;
                for (uint32_t k = fixtureCells.start[cell]; k < fixtureCells.start[cell + 1]; ++k) {
                    const FixtureEntry& e = fixtureEntries[fixtureCells.items[k]];
                    if (!pairs(e)) continue;
                    Contact& key = out[kept];
                    key = Contact{e.id, e.build, e.part, 0, e.c};
                    bool touching;
                    if (!active && !e.active) touching = WasTouching(g.touching, key);
                    else if (e.circle) touching = Overlap(own, e.now, kSlack) & CirclesOverlap(c, r, e.centre, e.radius);
                    else touching = Overlap(own, e.now, kSlack) &&
                                    PhysicsDetail::TestOverlap(&g.circle, xf, e.f->GetShape(), e.body->GetTransform(), e.size);
                    kept += touching;
                }
                fresh.assign(out, out + kept);
            } else if (inside) {
                for (uint32_t k = fixtureCells.start[cell]; k < fixtureCells.start[cell + 1]; ++k) {
                    const FixtureEntry& e = fixtureEntries[fixtureCells.items[k]];
                    if (!pairs(e)) continue;
                    const bool both = !active && !e.active;
                    for (size_t p = 0; p < g.parts.size(); ++p) {
                        Contact key{e.id, e.build, e.part, static_cast<int>(p), e.c};
                        const bool touching = both ? WasTouching(g.touching, key) : Overlap(box(p), e.now, kSlack) && test(p, e);
                        if (touching) fresh.push_back(key);
                    }
                }
            }
            if (selfPairs) GridNeighbours(i, g, dynamic, active, layer, fresh);
            if (!std::is_sorted(fresh.begin(), fresh.end())) std::sort(fresh.begin(), fresh.end());
        }
        // Most of a crowd touches just what it touched the step before: nothing begins or ends.
        if (g.touching.Same(fresh)) continue;
        // Ends before begins: a contact of shapes since rebuilt ends a pair
        // that already ended, and must not end the one the new shapes begin.
        const bool quiet = suppress || tearingDown;
        if (!quiet) {
            std::set_difference(g.touching.begin(), g.touching.end(), fresh.begin(), fresh.end(),
                                GridEventSink{this, g.owner, g.id, false});
            std::set_difference(fresh.begin(), fresh.end(), g.touching.begin(), g.touching.end(),
                                GridEventSink{this, g.owner, g.id, true});
        }
        g.touching.assign(fresh.data(), fresh.data() + fresh.size());
    }
}

void PhysicsWorld2D::GridNeighbours(size_t i, Collider2D::GridShape& g, bool dynamic, bool active, int layer, std::vector<Contact>& fresh) {
    const b2Transform& xf = Ref(g).GetTransform();
    const int cx = gridCells.Cx(xf.p.x), cy = gridCells.Cy(xf.p.y);
    for (int y = std::max(0, cy - 1); y <= std::min(gridCells.ny - 1, cy + 1); ++y)
        for (int x = std::max(0, cx - 1); x <= std::min(gridCells.nx - 1, cx + 1); ++x) {
            const size_t cell = gridCells.At(x, y);
            for (uint32_t k = gridCells.start[cell]; k < gridCells.start[cell + 1]; ++k) {
                const uint32_t j = gridCells.items[k];
                if (j <= i) continue;
                Collider2D::GridShape& og = *gridShapes[j];
                Collider2D* o = og.owner;
                const BodyRef ob = Ref(og);
                if ((og.walker == g.walker && og.box == g.box) || !ob.IsEnabled()) continue;  // the same body
                if (!dynamic && ob.GetType() != b2_dynamicBody) continue;
                if (ignore[layer] & (1u << og.layer)) continue;
                const bool both = !active && !Active(ob);
                for (size_t q = 0; q < og.parts.size(); ++q)
                    for (size_t p = 0; p < g.parts.size(); ++p) {
                        Contact key{og.id, og.build, static_cast<int>(q), static_cast<int>(p), o};
                        const bool touching = both ? WasTouching(g.touching, key)
                                                   : PhysicsDetail::TestOverlap(g.PartShape(p), xf, og.PartShape(q),
                                                                                ob.GetTransform());
                        if (touching) fresh.push_back(key);
                    }
            }
        }
}

}  // namespace Engine
