// The world step: transforms in, Box2D's step and the walkers', poses out.
#include "Engine/Physics/PhysicsWorld.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"

namespace Engine {

using namespace PhysicsDetail;

PhysicsWorld2D& PhysicsWorld2D::Get() {
    // Never destroyed: components may die during static destruction.
    static PhysicsWorld2D* world = new PhysicsWorld2D();
    return *world;
}

PhysicsWorld2D::PhysicsWorld2D() {
    world.SetAutoClearForces(false);
    world.SetContactListener(this);
    world.SetContactFilter(this);
    World::Instance().AddResetListener([this] {
        tearingDown = true;
        queue.clear();
        deferredExits.clear();
        for (uint32_t at = 0; at < pairSlots.size(); ++at)
            if (Alive(at)) EndPair(at);
        fixtureIndexDirty = true;
        gridListStale = true;
        ++poseEpoch;
    });
}

void PhysicsWorld2D::EnsureHook() {
    hook.Ensure("physics", [] { PhysicsWorld2D::Get().Step(Time::fixedDeltaTime()); });
}

void PhysicsWorld2D::ClearForces() {
    bool exact = !clearAllForces;
    for (Rigidbody2D* rb : forced)
        exact = exact && std::isfinite(rb->m_forceSum.x) && std::isfinite(rb->m_forceSum.y) && std::isfinite(rb->m_torqueSum);
    if (!exact) world.ClearForces();  // the walkers' step has cleared theirs
    for (Rigidbody2D* rb : forced) {
        // The sum taken back leaves a zero, as clearing does (a sleeping body's is zero already).
        b2Body* box = PhysicsDetail::Box(rb->m_box);
        if (exact && box && box->GetType() == b2_dynamicBody) {
            box->ApplyForceToCenter(b2Vec2(-rb->m_forceSum.x, -rb->m_forceSum.y), false);
            box->ApplyTorque(-rb->m_torqueSum, false);
        }
        rb->m_forceSum = {};
        rb->m_torqueSum = 0;
        rb->m_forced = false;
    }
    forced.clear();
    clearAllForces = false;
}

void PhysicsWorld2D::AddCollider(Collider2D* c) {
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
    ListsChanged();
    c->m_registered = true;
    c->m_dirty = true;
    c->m_bodyKnown = false;
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c, bool fromDestructor) {
    if (barePending) TakeHandles();
    // A delivery under way that has not held the collider takes hold of it now.
    for (Holder* h = holding; h; h = h->outer) h->Leaving(c, fromDestructor);
    ++collidersLeft;
    c->m_quietWatched = false;
    bool was = suppress;
    suppress = suppress || fromDestructor;
    ++busy;
    DestroyFixtures(c);
    suppress = was;
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [c](const ColliderEntry& e) { return e.c == c; }),
                    colliders.end());
    ListsChanged();
    c->m_registered = false;
    c->m_filteredLayer = -1;
    --busy;
    FlushExits();
    if (fromDestructor) {
        // Nothing can be delivered about a collider that no longer exists
        // (every pair it began ends: no stay may point at it any more).
        for (auto ref : c->m_pairRefs)
            if (Live(ref)) EndPair(ref.first);
        c->m_pairRefs.clear();
        c->m_id = 0;
    }
}

void PhysicsWorld2D::Sync() {
    ++busy;  // exits caused by rebuilt shapes wait for the dispatch after the step
    bool moved = false;
    // A crowd's walkers are left as the write-back put them: only the
    // transforms something moved since are read.
    const std::vector<unsigned>& counts = Transform::ChildPoseCounts();
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (i + kAhead < bodies.size() && !PoseAsTaken(poseWatches[i + kAhead], counts)) FetchPose(bodies[i + kAhead].t);
        if (PoseAsTaken(poseWatches[i], counts)) continue;
        BodyEntry& e = bodies[i];
        Transform* t = e.t;
        Vector3 p = t->position();
        float r = t->rotation();
        TakePose(e, poseWatches[i], counts);
        if (!(p == e.syncedPosition) || r != e.syncedRotation) {
            const BodyRef body = Ref(e.walker, e.box);
            body.SetTransform(b2Vec2(p.x, p.y), r * Mathf::Deg2Rad);
            body.SetAwake(true);
            e.poseMatches = false;
            moved = true;
        }
        // Kept to the bit (a zero's sign included), whether or not it moved:
        // the write-back takes it for what the transform reads.
        e.syncedPosition = p;
        e.syncedRotation = r;
    }
    // Layers are compared only after one changed somewhere.
    const unsigned long layers = GameObject::LayerChanges();
    checkLayers = layers != layersSeen;
    solidMovers = 0;
    // Nothing changed how the entries are taken since the lists were made:
    // the settled ones would give them just as they are (a crowd's every
    // walker), so only the others are synced, one by one as ever.
    if (listsKept && !checkLayers && !gridListStale && listsMade == listsEpoch) {
        bool same = true;
        for (size_t k = 0; k < slowEntries.size(); ++k) {
            if (k + kAhead < slowEntries.size()) {
                const ColliderEntry& ahead = colliders[slowEntries[k + kAhead].at];
                FetchCollider(ahead.c), FetchPose(ahead.t);
            }
            SyncSlow(colliders[slowEntries[k].at]);
            same = same && StillCollected(slowEntries[k]);
        }
        // One came onto the grid, left it or settled: the lists as this sync left the entries.
        if (!same || gridListStale) MakeLists(true);
    } else {
        MakeLists(false);
    }
    // A teleported grid body sits in another cell; a grid collider that
    // came, went or was rebuilt changes the cells too.
    if (moved || gridListStale) ++poseEpoch;
    gridListStale = false;
    layersSeen = layers;
    --busy;
}

void PhysicsWorld2D::Collect(Collider2D* c) {
    if (c->m_grid) {
        gridList.push_back(c);
        gridShapes.push_back(c->m_grid.get());
        gridWalkers.push_back(c->m_grid->walker);
        gridExtent = std::max(gridExtent, c->m_grid->extent);
    } else if (!c->m_fixtures.empty()) {
        fixtureList.push_back(c);
    }
}

void PhysicsWorld2D::SyncSlow(ColliderEntry& e) {
    Collider2D* c = e.c;
    SyncCollider(c);
    Settle(e);
    // Settled now: the next sync takes it the quick way.
    if (e.settled) ListsChanged();
    // Only a solid shape on a moving body can need the continuous step.
    if (!c->m_isTrigger && !c->m_fixtures.empty() && c->m_bodyOwner && c->m_bodyOwner->m_type != RigidbodyType2D::Static)
        ++solidMovers;
}

bool PhysicsWorld2D::StillCollected(const SlowEntry& s) const {
    const ColliderEntry& e = colliders[s.at];
    const Collider2D* c = e.c;
    if (e.settled) return false;
    if (c->m_grid)
        return s.gridAt != kNotListed && gridList[s.gridAt] == c && gridShapes[s.gridAt] == c->m_grid.get() &&
               gridWalkers[s.gridAt] == c->m_grid->walker && gridBodies[s.gridAt] == kNoBody;
    if (!c->m_fixtures.empty()) return s.gridAt == kNotListed && s.fixtureAt != kNotListed && fixtureList[s.fixtureAt] == c;
    return s.gridAt == kNotListed && s.fixtureAt == kNotListed;
}

void PhysicsWorld2D::MakeLists(bool synced) {
    gridList.clear();
    gridShapes.clear();
    gridWalkers.clear();
    gridBodies.clear();
    fixtureList.clear();
    gridExtent = 0;
    if (!synced) slowEntries.clear();
    const unsigned long epoch = listsEpoch;
    bool keepable = true;
    size_t next = 0;  // among the entries synced one by one
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (!synced && i + kAhead < colliders.size()) {
            const ColliderEntry& ahead = colliders[i + kAhead];
            if (!ahead.settled) FetchCollider(ahead.c), FetchPose(ahead.t);
        }
        ColliderEntry& e = colliders[i];
        bool quick;
        if (synced) {
            quick = next == slowEntries.size() || slowEntries[next].at != i;
        } else {
            quick = e.settled && !checkLayers;
            if (quick) {
                const bool found = FindBody(e);
                keepable = keepable && found;  // its transform read for it: nothing would tell of a change
                quick = found ? StillOnBody(e, bodies[e.bodyIndex]) : StillOn(e);
            }
        }
        if (quick) {
            // Neither a solid shape nor one with fixtures.
            gridList.push_back(e.c);
            gridShapes.push_back(e.grid);
            gridWalkers.push_back(e.walker);
            gridBodies.push_back(e.bodyIndex < bodies.size() && bodies[e.bodyIndex].rb == e.rb ? e.bodyIndex : kNoBody);
            gridExtent = std::max(gridExtent, e.extent);
            continue;
        }
        if (!synced) {
            slowEntries.push_back({i});
            SyncSlow(e);
        }
        SlowEntry& s = slowEntries[next++];
        Collider2D* c = e.c;
        s.gridAt = c->m_grid ? gridList.size() : kNotListed;
        s.fixtureAt = !c->m_grid && !c->m_fixtures.empty() ? fixtureList.size() : kNotListed;
        if (c->m_grid) gridBodies.push_back(e.settled ? e.bodyIndex : kNoBody);
        Collect(c);
    }
    // Kept while nothing changes how an entry is taken from now on (a change
    // made during this sync counts: the next one makes them again).
    listsKept = keepable && !checkLayers;
    listsMade = synced ? listsMade : epoch;
}

void PhysicsWorld2D::CollectLists() {
    if (!gridListStale) return;
    gridList.clear();
    gridShapes.clear();
    gridWalkers.clear();
    gridBodies.clear();  // known again at the next sync
    fixtureList.clear();
    gridExtent = 0;
    for (auto& e : colliders) Collect(e.c);
    gridListStale = false;
    listsKept = false;
    ++poseEpoch;
}

void PhysicsWorld2D::RefilterAll() {
    for (auto& e : colliders)
        for (auto* f : e.c->m_fixtures) f->Refilter();
}

void PhysicsWorld2D::RebuildLayer(int layer) {
    for (auto& e : colliders)
        if (e.c->gameObject() && (e.c->gameObject()->layer() & 31) == layer) e.c->m_dirty = true, e.settled = false;
    ListsChanged();
}

bool PhysicsWorld2D::FindBody(ColliderEntry& e) const {
    for (size_t back = 0; back <= 8 && back <= e.bodyIndex; ++back) {
        const size_t at = e.bodyIndex - back;
        if (at < bodies.size() && bodies[at].rb == e.rb) {
            e.bodyIndex = at;
            return true;
        }
    }
    return false;
}

void PhysicsWorld2D::Settle(ColliderEntry& e) {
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
    e.walker = e.grid->walker;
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

void PhysicsWorld2D::SyncCollider(Collider2D* c) {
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
        b2Body* own = PhysicsDetail::Box(c->m_ownBody);
        b2Vec2 bp = own->GetPosition();
        if (bp.x != pos.x || bp.y != pos.y || own->GetAngle() != rot * Mathf::Deg2Rad)
            own->SetTransform(b2Vec2(pos.x, pos.y), rot * Mathf::Deg2Rad);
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
        if (c->m_grid) {
            c->m_grid->layer = layer & 31;
            walkers.Forget(c->m_grid->walker, c->m_grid.get());  // it pairs with others now
        }
        c->m_filteredLayer = layer;
    }
}

void PhysicsWorld2D::Step(float dt) {
    if (dt <= 0) return;
    Sync();
    // Each body on its own: the order they are taken in changes nothing.
    for (Rigidbody2D* rb : movers) {
        if (!rb->m_hasMove && !rb->m_hasMoveRotation) continue;
        const BodyRef body = Ref(rb);
        rb->m_velocityBeforeMove = FromB2(body.GetLinearVelocity());
        rb->m_angularBeforeMove = body.GetAngularVelocity();
        if (rb->m_hasMove) body.SetLinearVelocity(ToB2((rb->m_moveTarget - FromB2(body.GetPosition())) / dt));
        if (rb->m_hasMoveRotation)
            body.SetAngularVelocity((rb->m_moveRotationTarget * Mathf::Deg2Rad - body.GetAngle()) / dt);
        body.SetAwake(true);
        restoring.push_back(rb);
    }
    movers.clear();  // moves asked for from here on (the callbacks after the step) wait for the next
    // Box2D's continuous step only ever acts on contacts of two solid
    // shapes with a moving body among them; with triggers alone (a
    // crowd's walkers) it would only walk every contact to find none.
    world.SetContinuousPhysics(solidMovers > 0);
    // Where Box2D tests its contacts: before it moves the bodies.
    GridContacts();
    world.Step(dt, 8, 3);
    walkers.Step(dt, world.GetGravity(), world.GetAllowSleeping());
    ClearForces();
    ++stepNumber;
    ++poseEpoch;
    // The velocities the moves replaced, each body on its own.
    for (Rigidbody2D* rb : restoring) {
        const BodyRef body = Ref(rb);
        if (rb->m_hasMove) body.SetLinearVelocity(ToB2(rb->m_velocityBeforeMove));
        if (rb->m_hasMoveRotation) body.SetAngularVelocity(rb->m_angularBeforeMove);
        rb->m_hasMove = rb->m_hasMoveRotation = false;
    }
    restoring.clear();
    // A body left where it was whose transform was already at its pose
    // needs nothing written: only its body's state is looked at.
    auto quiet = [this](const BodyEntry& e) { return e.restingAt == stepNumber && e.poseMatches; };
    const std::vector<unsigned>& poseCounts = Transform::ChildPoseCounts();
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (i + 2 * kAhead < bodies.size()) {
            const BodyEntry& far = bodies[i + 2 * kAhead];
            // One placed the quick way (below) reads one line of its transform.
            if (!quiet(far)) PoseAsTaken(poseWatches[i + 2 * kAhead], poseCounts) ? far.t->PrefetchPlace() : FetchPose(far.t);
            Fetch(Ref(far.walker, far.box).address(), 0, 64);
        }
        BodyEntry& e = bodies[i];
        const BodyRef body = Ref(e.walker, e.box);
        if (quiet(e) && !body.IsAwake()) continue;
        if (body.GetType() == b2_staticBody) continue;
        Transform* t = e.t;
        PoseWatch& watch = poseWatches[i];
        if (PoseAsTaken(watch, poseCounts) && body.GetAngle() * Mathf::Rad2Deg == e.syncedRotation) {
            // Untouched since its entry took its pose, and not turned (a
            // walker's every step): the pose is the one the entry kept, its
            // parent and scale are as they were, and only the position is
            // written; the rest of the pose is learnt by its next reader.
            const b2Vec2 p = body.GetPosition();
            const Vector3 np{p.x, p.y, e.syncedPosition.z};
            const bool moved = !(np == e.syncedPosition);
            e.poseMatches = !moved;
            if (moved) {
                e.syncedPosition = t->PlaceAt(np);
                watch.poseSeen = poseCounts[watch.poseWatch - 1];
            }
            continue;
        }
        Vector3 old = t->position();
        b2Vec2 p = body.GetPosition();
        Vector3 np{p.x, p.y, old.z};
        float nr = body.GetAngle() * Mathf::Rad2Deg;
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
        TakePose(e, watch, poseCounts);
    }
    Dispatch();
}

}  // namespace Engine
