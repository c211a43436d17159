// Rigid bodies: registration, Box2D's bodies and fixtures, and the rigidbody's own calls.
#include "Engine/Physics/PhysicsWorld.h"

#include <sstream>

#include "Engine/Core/Log.h"

namespace Engine {

using namespace PhysicsDetail;

// Registers the rigidbody once; a further call while it is registered returns at once. It gets one
// of two homes, a Box2D body or a record in walkers, and is then filed in bodies. ApplySettings
// comes after that, since it does nothing for an unregistered rigidbody, and writes the type,
// damping, mass and kept velocity onto whichever home was made.
void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    if (rb->registered()) return;
    tearingDown = false;
    EnsureHook();
    Transform* t = rb->transform();
    rb->m_transform = t;
    Vector3 p = t->position();
    const b2Vec2 position(p.x, p.y);
    // Transforms hold degrees and Box2D takes radians: 90 becomes about 1.571 here.
    const float angle = t->rotation() * Mathf::Deg2Rad;
    // A body whose colliders will all be on the grid (or that has none) is
    // a walker; one with a collider that will have fixtures is a Box2D
    // body from the start, so that Box2D's list of bodies keeps the order
    // they came in.
    if (WillHaveFixtures(rb)) {
        b2BodyDef def;
        def.position = position;
        def.angle = angle;
        def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
        rb->m_box = PhysicsDetail::Opaque(world.CreateBody(&def));
    } else {
        rb->m_walker = walkers.Add(position, angle);
    }
    // The entry copies both handles, so it is made after one of them was set, and BoxOf has to
    // update it when it swaps them. poseWatches grows in step with bodies; RemoveBody erases the
    // same index from both.
    bodies.push_back({rb, t, rb->m_walker, PhysicsDetail::Box(rb->m_box), p, t->rotation()});
    poseWatches.emplace_back();
    ListsChanged();
    rb->ApplySettings();
    if (rb->m_hasMove || rb->m_hasMoveRotation) movers.push_back(rb);  // asked for before it had a body
    // Only colliders at or below the new body may now belong to it.
    for (auto& e : colliders)
        if (e.c->transform()->IsChildOf(rb->transform())) ForgetBody(e.c), e.settled = false;
}

// One collider that the grid does not take is enough for true. A false is not final: if Build
// later makes fixtures for this rigidbody, BoxOf turns its walker into a Box2D body then.
bool PhysicsWorld2D::WillHaveFixtures(const Rigidbody2D* rb) const {
    for (const Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (!WantsGrid(c, c->gameObject()->layer())) return true;
    return false;
}

// Returns the rigidbody's Box2D body, first turning a walker into one. The motion state goes into
// the definition, then the walker is removed and the holders of its index are redirected. Mass is
// not carried over, so Build calls ApplySettings once the fixtures are on. An index of the walker
// taken before this call must not be used after it.
b2Body* PhysicsWorld2D::BoxOf(Rigidbody2D* rb) {
    if (rb->m_box) return PhysicsDetail::Box(rb->m_box);
    const uint32_t at = rb->m_walker;
    const PhysicsDetail::Walker w = walkers[at];
    b2BodyDef def;
    def.type = w.type;
    def.position = w.xf.p;
    def.angle = w.a;
    def.linearVelocity = w.v;
    def.angularVelocity = w.w;
    def.linearDamping = w.linearDamping;
    def.angularDamping = w.angularDamping;
    def.allowSleep = w.autoSleep;
    def.awake = w.awake;
    def.fixedRotation = w.fixedRotation;
    def.enabled = w.enabled;
    def.gravityScale = w.gravityScale;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    b2Body* box = world.CreateBody(&def);
    // Passing false keeps the sleep state copied above; Box2D adds no force to a body that sleeps.
    if (w.force.x != 0 || w.force.y != 0) box->ApplyForceToCenter(w.force, false);
    if (w.torque != 0) box->ApplyTorque(w.torque, false);
    if (w.force.x != 0 || w.force.y != 0 || w.torque != 0) {
        // Box2D keeps them past its step: taken back after it, as the ones given to a body.
        rb->m_forceSum = FromB2(w.force);
        rb->m_torqueSum = w.torque;
        NoteForce(rb);
    }
    walkers.Remove(at);
    rb->m_walker = PhysicsDetail::kNoWalker;
    rb->m_box = PhysicsDetail::Opaque(box);
    // The entries in bodies and the grid shapes below hold their own copies of the handles, and
    // would otherwise go on naming the removed walker.
    for (BodyEntry& e : bodies)
        if (e.rb == rb) e.walker = PhysicsDetail::kNoWalker, e.box = box;
    ListsChanged();
    for (const Collider2D* c : rb->m_gridColliders)
        if (c->m_grid) c->m_grid->walker = PhysicsDetail::kNoWalker, c->m_grid->box = box;
    gridListStale = true;
    return box;
}

// Takes the body out of the world and out of the lists that name it. With fromDestructor, suppress
// stays on while shapes and body are destroyed, so DestroyFixtures ends no pairs and Queue drops
// what Box2D reports. Otherwise the exits are collected and FlushExits tells them at the end.
void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb, bool fromDestructor) {
    if (!rb->registered()) return;
    bool was = suppress;
    suppress = suppress || fromDestructor;
    // FlushExits delivers nothing while busy is above zero, so no exit callback runs while the
    // lists below are half changed.
    ++busy;
    // Fixtures go before the body: DestroyFixtures reaches them through the owner's m_box, and
    // Box2D frees a destroyed body's fixtures itself, which would leave the pointers in m_fixtures
    // dangling.
    for (auto& e : colliders)
        if (e.c->m_bodyOwner == rb) DestroyFixtures(e.c);
    if (rb->m_box) world.DestroyBody(PhysicsDetail::Box(rb->m_box));
    else walkers.Remove(rb->m_walker);
    suppress = was;
    rb->m_box = nullptr;
    rb->m_walker = PhysicsDetail::kNoWalker;
    const auto gone = std::find_if(bodies.begin(), bodies.end(), [rb](const BodyEntry& e) { return e.rb == rb; });
    const size_t at = static_cast<size_t>(gone - bodies.begin());
    if (gone != bodies.end()) bodies.erase(gone), poseWatches.erase(poseWatches.begin() + static_cast<long>(at));
    ListsChanged();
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
        // Removing index 2 turns a bodyIndex of 4 into 3 and leaves 1 as it is. kNoBody is a
        // marker, not a position, and must not be counted down.
        if (e.bodyIndex > at && e.bodyIndex != kNoBody) --e.bodyIndex;  // the bodies after it moved up
    }
    --busy;
    FlushExits();
}

void PhysicsWorld2D::DestroyFixtures(Collider2D* c) {
    // Ended before the fixtures go, so that a contact end queued by their destruction finds no
    // pair in Dispatch and the exit is not told twice.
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
    // A rigidbody's body may carry other colliders' fixtures too, so this collider's are destroyed
    // one by one. Those on m_ownBody go with that body below.
    if (c->m_bodyOwner && c->m_bodyOwner->m_box)
        for (auto* f : c->m_fixtures) PhysicsDetail::Box(c->m_bodyOwner->m_box)->DestroyFixture(f);
    c->m_fixtures.clear();
    if (c->m_ownBody) world.DestroyBody(PhysicsDetail::Box(c->m_ownBody));
    c->m_ownBody = nullptr;
    bool hadOwner = c->m_bodyOwner != nullptr;
    // Kept in a local because m_bodyOwner is cleared before ApplySettings, which then works out
    // the mass without this collider's shapes.
    Rigidbody2D* owner = c->m_bodyOwner;
    c->m_bodyOwner = nullptr;
    c->m_signature = {};
    if (hadOwner && owner->registered()) owner->ApplySettings();
}

// Rebuilds the collider's shapes from nothing: on the rigidbody's body, or on a static body of the
// collider's own when rb is null. It ends in one of three ways, with shapes refused, a grid shape
// or fixtures, and in each a rigidbody gets ApplySettings so that its mass fits the new shapes.
void PhysicsWorld2D::Build(Collider2D* c, Rigidbody2D* rb) {
    DestroyFixtures(c);
    Transform* t = c->transform();
    b2Body* own = nullptr;
    Vector2 bodyPos;
    float bodyRot = 0;
    if (rb) {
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
        own = world.CreateBody(&def);
        c->m_ownBody = PhysicsDetail::Opaque(own);
    }
    const PhysicsDetail::ToBody toBody{t, c->m_offset, bodyPos, bodyRot};
    Vector3 s = t->lossyScale();
    // A circle cannot be stretched unevenly, so the larger axis counts, without its sign: scale
    // (2, -3) gives 3, and a radius of 0.5 becomes 1.5.
    float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
    c->m_build = nextBuild++;
    if (!ShapesInBounds(c, bodyPos, toBody, radiusScale)) {
        // Played on without its shapes: it touches nothing.
        c->m_filteredLayer = c->gameObject()->layer();
        if (rb) rb->ApplySettings();
        return;
    }
    if (WantsGrid(c, c->gameObject()->layer())) {
        BuildGridShape(c, rb, own, toBody, radiusScale);
        if (rb) rb->ApplySettings();
        return;
    }
    fixtureIndexDirty = true;
    b2Body* body = rb ? BoxOf(rb) : own;  // a walker given a fixture becomes a Box2D body
    for (const auto& part : c->Parts()) {
        b2FixtureDef fd;
        fd.isSensor = c->m_isTrigger;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        fd.filter = LayerFilter(c->gameObject()->layer());
        // CreateFixture clones the shape it is given, so these locals need not outlive the loop's
        // turn.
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

// Adds up sizes per axis without their signs, so the reach errs on the large side: a body at x
// -100 with a circle of radius 2 at 3 counts 105. A collider without parts reaches 0.
bool PhysicsWorld2D::ShapesInBounds(Collider2D* c, Vector2 bodyPos, const PhysicsDetail::ToBody& toBody, float radiusScale) {
    float reach = 0;
    // Tracked apart from reach because std::max passes over a NaN here, and the reach alone would
    // then look within bounds.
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
    // Logged once per refusal, however often Build tries again; the flag clears when the shapes
    // fit.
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

// ---- Rigidbody2D ----------------------------------------------------------------
Rigidbody2D::~Rigidbody2D() {
    if (registered()) PhysicsWorld2D::Get().RemoveBody(this, true);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get().AddBody(this); }
void Rigidbody2D::OnDisable() {
    if (registered()) {
        // Read before RemoveBody, while the body still has them. ApplySettings gives them back
        // when AddBody registers the rigidbody again.
        m_pendingVelocity = velocity();
        m_pendingAngular = angularVelocity();
    }
    PhysicsWorld2D::Get().RemoveBody(this, false);
}

const void* Rigidbody2D::stateAddress() const {
    return registered() ? PhysicsWorld2D::Get().Ref(this).address() : nullptr;
}

// Writes the stored settings onto the body, and may be repeated at will. The mass comes last
// because Box2D recomputes it from the fixtures when the type or fixed rotation changes.
void Rigidbody2D::ApplySettings() {
    if (!registered()) return;
    auto& world = PhysicsWorld2D::Get();
    if (m_forced) world.clearAllForces = true;  // a new type clears them, as may a switch
    const PhysicsDetail::BodyRef body = world.Ref(this);
    body.SetType(m_type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                 : m_type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody);
    body.SetGravityScale(m_gravityScale);
    body.SetLinearDamping(m_drag);
    body.SetAngularDamping(m_angularDrag);
    body.SetFixedRotation(m_freezeRotation);
    body.SetEnabled(m_simulated);
    if (m_type == RigidbodyType2D::Dynamic) {
        // Starts again from the shapes' own mass; the values left by an earlier call were already
        // scaled to m_mass.
        body.ResetMassData();
        b2MassData md;
        body.GetMassData(&md);
        if (!m_gridColliders.empty()) md = PhysicsWorld2D::MassWithGrid(*this);
        if (md.mass > 0 && m_mass > 0) {
            // Shapes weighing 4 with m_mass 2 give k = 0.5, so the inertia is halved along with
            // the mass.
            float k = m_mass / md.mass;
            md.mass = m_mass;
            md.I *= k;
            body.SetMassData(&md);
        }
    }
    // Handed over once and then cleared. A zero pending velocity is skipped, so that later calls
    // do not stop a moving body.
    if (m_pendingVelocity.SqrMagnitude() > 0 || m_pendingAngular != 0) {
        if (m_type != RigidbodyType2D::Static) {
            body.SetLinearVelocity(ToB2(m_pendingVelocity));
            body.SetAngularVelocity(m_pendingAngular * Mathf::Deg2Rad);
        }
        m_pendingVelocity = {};
        m_pendingAngular = 0;
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) { m_type = type; ApplySettings(); }
void Rigidbody2D::SetSimulated(bool s) { m_simulated = s; ApplySettings(); }
void Rigidbody2D::SetGravityScale(float g) { m_gravityScale = g; ApplySettings(); }
// Zero, negative and NaN masses become 0.0001, which keeps the scaling in ApplySettings in force.
void Rigidbody2D::SetMass(float m) { m_mass = m > 0 ? m : 0.0001f; ApplySettings(); }
void Rigidbody2D::SetDrag(float d) { m_drag = std::max(0.f, d); ApplySettings(); }
void Rigidbody2D::SetAngularDrag(float d) { m_angularDrag = std::max(0.f, d); ApplySettings(); }
void Rigidbody2D::SetFreezeRotation(bool f) { m_freezeRotation = f; ApplySettings(); }

Vector2 Rigidbody2D::velocity() const {
    return registered() ? FromB2(PhysicsWorld2D::Get().Ref(this).GetLinearVelocity()) : m_pendingVelocity;
}
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!registered()) { m_pendingVelocity = v; return; }
    if (m_walker != PhysicsDetail::kNoWalker) {
        // What the calls below do to a walker's record, written without
        // reading it first (the crowd's are met in no order a cache could
        // guess): its type is this rigidbody's, as ApplySettings set it.
        if (m_type == RigidbodyType2D::Static) return;
        Walker& w = PhysicsWorld2D::Get().walkers[m_walker];
        // A zero velocity is written without waking a sleeping walker.
        if (v.SqrMagnitude() > 0) {
            w.sleepTime = 0.0f;
            w.awake = true;
        }
        w.v = ToB2(v);
        return;
    }
    const PhysicsDetail::BodyRef body = PhysicsWorld2D::Get().Ref(this);
    body.SetLinearVelocity(ToB2(v));
    if (v.SqrMagnitude() > 0) body.SetAwake(true);
}
float Rigidbody2D::angularVelocity() const {
    return registered() ? PhysicsWorld2D::Get().Ref(this).GetAngularVelocity() * Mathf::Rad2Deg : m_pendingAngular;
}
void Rigidbody2D::SetAngularVelocity(float dps) {
    if (!registered()) { m_pendingAngular = dps; return; }
    const PhysicsDetail::BodyRef body = PhysicsWorld2D::Get().Ref(this);
    body.SetAngularVelocity(dps * Mathf::Deg2Rad);
    // Wakes the body even for zero, unlike SetVelocity.
    body.SetAwake(true);
}
Vector2 Rigidbody2D::position() const {
    return registered() ? FromB2(PhysicsWorld2D::Get().Ref(this).GetPosition()) : Vector2(transform()->position());
}
float Rigidbody2D::rotation() const {
    return registered() ? PhysicsWorld2D::Get().Ref(this).GetAngle() * Mathf::Rad2Deg : transform()->rotation();
}
// Stores a target and leaves position() as it is. A later call replaces the target: (1, 0) and
// then (2, 0) leaves (2, 0).
void Rigidbody2D::MovePosition(Vector2 p) {
    if (registered()) PhysicsWorld2D::Get().NoteMove(this);
    m_moveTarget = p;
    m_hasMove = true;
}
void Rigidbody2D::MoveRotation(float degrees) {
    if (registered()) PhysicsWorld2D::Get().NoteMove(this);
    m_moveRotationTarget = degrees;
    m_hasMoveRotation = true;
}
void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
    // A force given while unregistered is dropped, whereas a velocity is kept as pending.
    if (!registered()) return;
    auto& world = PhysicsWorld2D::Get();
    const PhysicsDetail::BodyRef body = world.Ref(this);
    if (mode == ForceMode2D::Force) {
        body.ApplyForceToCenter(ToB2(f), true);
        // A walker's force is cleared by its own step (BoxOf hands one on to
        // a Box2D body); a body that is not dynamic took none.
        if (body.w || body.GetType() != b2_dynamicBody) return;
        // Sums what the Box2D body was given, to be taken back after the step: (1, 0) and (2, 3)
        // make (3, 3). Impulses change the velocity at once and need no sum.
        m_forceSum.x += f.x;
        m_forceSum.y += f.y;
        world.NoteForce(this);
    } else {
        body.ApplyLinearImpulseToCenter(ToB2(f), true);
    }
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!registered()) return;
    auto& world = PhysicsWorld2D::Get();
    const PhysicsDetail::BodyRef body = world.Ref(this);
    if (mode == ForceMode2D::Force) {
        body.ApplyTorque(torque, true);
        if (body.w || body.GetType() != b2_dynamicBody) return;
        m_torqueSum += torque;
        world.NoteForce(this);
    } else {
        body.ApplyAngularImpulse(torque, true);
    }
}
void Rigidbody2D::WakeUp() {
    if (registered()) PhysicsWorld2D::Get().Ref(this).SetAwake(true);
}
void Rigidbody2D::Sleep() {
    if (!registered()) return;
    const PhysicsDetail::BodyRef body = PhysicsWorld2D::Get().Ref(this);
    body.SetAwake(false);  // its forces too
    // Box2D clears a body's forces when it is put to sleep, so the sums must go too, or forces no
    // longer there would be taken back. It ignores the call for a static body.
    if (body.GetType() != b2_staticBody) m_forceSum = {}, m_torqueSum = 0;
}
bool Rigidbody2D::IsAwake() const { return registered() && PhysicsWorld2D::Get().Ref(this).IsAwake(); }

}  // namespace Engine
