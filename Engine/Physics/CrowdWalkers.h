#pragma once
// The crowd's walkers: rigidbodies with no fixtures, joints or contacts, kept
// in dense records the physics layer owns and steps itself instead of as
// Box2D bodies. Box2D would solve each as an island of its own, with its
// per-island bookkeeping (clock reads, stacks) costing more than the
// integration; here one pass over the records does it.
//
// A record holds what Box2D's body holds for such a body, and every operation
// below is the one Box2D's body does, in its arithmetic and its order, for a
// body with no fixtures: a walker falls, turns, is dragged and pushed, hits
// the limits on one step's travel and turn, sleeps and wakes to the bit as a
// Box2D body would (GridContacts tests compare them). Nothing here touches
// Box2D's own bodies; only its public math and settings are used.
//
// A record keeps its index while its rigidbody is in the world (the index is
// the rigidbody's handle); freed records are reused.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {
namespace PhysicsDetail {

constexpr uint32_t kNoWalker = ~uint32_t(0);  // a rigidbody's handle when it is no walker

struct alignas(64) Walker {
    // On the first cache line what the grid's pass and the game's pushes
    // (velocity, force, wake) read and write of a walker each step, the pass
    // over walkers within their room reading only the first few: a crowd's
    // records are met in no order a cache could guess, one line each.
    b2Transform xf;         // the body's origin and rotation
    b2BodyType type = b2_staticBody;
    bool awake = false;
    bool autoSleep = true;
    bool enabled = true;
    b2Vec2 v{0, 0};         // linear velocity
    float sleepTime = 0;
    b2Vec2 force{0, 0};
    float torque = 0;
    float w = 0;            // angular velocity, radians per second
    b2Vec2 c{0, 0};         // centre of mass, world
    float a = 0;            // angle, radians
    // Then what the step reads besides.
    float invMass = 0, invI = 0;
    float mass = 0, I = 0;  // I about the centre of mass
    float gravityScale = 1;
    float linearDamping = 0, angularDamping = 0;
    b2Vec2 localCenter{0, 0};
    bool fixedRotation = false;
};
static_assert(offsetof(Walker, a) + sizeof(float) <= 64, "a walker's hot fields on one line");

// ---- Box2D's body operations, for a body with no fixtures ----
inline void SetAwake(Walker& b, bool flag) {
    if (b.type == b2_staticBody) return;
    b.sleepTime = 0.0f;
    b.awake = flag;
    if (!flag) {
        b.v.SetZero();
        b.w = 0.0f;
        b.force.SetZero();
        b.torque = 0.0f;
    }
}
inline void SetTransform(Walker& b, const b2Vec2& position, float angle) {
    b.xf.q.Set(angle);
    b.xf.p = position;
    b.c = b2Mul(b.xf, b.localCenter);
    b.a = angle;
}
inline void SetLinearVelocity(Walker& b, const b2Vec2& v) {
    if (b.type == b2_staticBody) return;
    if (b2Dot(v, v) > 0.0f) SetAwake(b, true);
    b.v = v;
}
inline void SetAngularVelocity(Walker& b, float w) {
    if (b.type == b2_staticBody) return;
    if (w * w > 0.0f) SetAwake(b, true);
    b.w = w;
}
inline void ApplyForceToCenter(Walker& b, const b2Vec2& force, bool wake) {
    if (b.type != b2_dynamicBody) return;
    if (wake && !b.awake) SetAwake(b, true);
    if (b.awake) b.force += force;  // a sleeping body takes none
}
inline void ApplyTorque(Walker& b, float torque, bool wake) {
    if (b.type != b2_dynamicBody) return;
    if (wake && !b.awake) SetAwake(b, true);
    if (b.awake) b.torque += torque;
}
inline void ApplyLinearImpulseToCenter(Walker& b, const b2Vec2& impulse, bool wake) {
    if (b.type != b2_dynamicBody) return;
    if (wake && !b.awake) SetAwake(b, true);
    if (b.awake) b.v += b.invMass * impulse;
}
inline void ApplyAngularImpulse(Walker& b, float impulse, bool wake) {
    if (b.type != b2_dynamicBody) return;
    if (wake && !b.awake) SetAwake(b, true);
    if (b.awake) b.w += b.invI * impulse;
}
inline void GetMassData(const Walker& b, b2MassData* data) {
    data->mass = b.mass;
    data->I = b.I + b.mass * b2Dot(b.localCenter, b.localCenter);
    data->center = b.localCenter;
}
// Mass from its fixtures: none, so a dynamic walker weighs nothing until its
// mass is set (the rigidbody sets it from its grid shapes).
void ResetMassData(Walker& b);
void SetMassData(Walker& b, const b2MassData& data);
void SetType(Walker& b, b2BodyType type);
void SetFixedRotation(Walker& b, bool flag);

class Walkers {
public:
    // What the trigger grid's pass keeps of a walker from one step to the
    // next (see TriggerGrid.cpp): its grid shape `shape`, a circle of this
    // radius on its origin filtered for this layer, touches the fixtures of
    // cell `cell` whose bits `touching` holds (in the cell's order), and no
    // test of them can answer otherwise while its origin stays nearer than
    // `room` to `from`, with nothing there changed since pass `pass`. Apart
    // from the records: the step never reads it.
    // With `eachKnown`, the cell holds no more than kEach fixtures and `each`
    // keeps how far from `from` each one alone lets it go (in the cell's
    // order), in steps of kEachStep rounded down: a walker past its room tests
    // again only the fixtures it has gone past. All on one line, the one a
    // walker within its room reads.
    static constexpr uint32_t kEach = 8;
    static constexpr float kEachStep = 0x1p-12f;
    struct alignas(64) Room {
        const void* shape = nullptr;  // null: none known
        b2Vec2 from{0, 0};
        float room = 0;
        uint32_t cell = 0, pass = 0;
        float radius = 0;
        uint64_t touching = 0;
        int layer = 0;
        uint16_t each[kEach] = {};
        bool eachKnown = false;
    };
    // A fixture's room as `each` keeps it: never more than it was (nor more
    // than the steps it counts to), so never more than the room there is.
    static uint16_t EachRoom(float room) {
        if (!(room > 0)) return 0;
        const float steps = room * (1 / kEachStep);  // a power of two: exact
        return steps >= 65535.f ? uint16_t(65535) : static_cast<uint16_t>(steps);
    }
    static float EachRoom(uint16_t steps) { return steps * kEachStep; }
    Room& room(uint32_t at) { return m_rooms[at]; }
    // Its shape is gone: another may come to the same address.
    void Forget(uint32_t at, const void* shape) {
        if (at < m_rooms.size() && m_rooms[at].shape == shape) m_rooms[at] = Room{};
    }
    size_t size() const { return m_records.size(); }

    // A record as Box2D makes a body of a default definition at this pose
    // (static, awake once it moves); its index is the handle.
    uint32_t Add(const b2Vec2& position, float angle);
    void Remove(uint32_t at);
    Walker& operator[](uint32_t at) { return m_records[at]; }
    const Walker& operator[](uint32_t at) const { return m_records[at]; }
    int count() const { return m_count; }

    // One step of every awake, enabled, moving walker, as Box2D's island
    // solver steps a body alone (velocities, damping, the limits on travel and
    // turn, positions, transform, sleep); then forces are cleared, as the
    // world clears them after a step.
    void Step(float h, const b2Vec2& gravity, bool allowSleep);

private:
    std::vector<Walker> m_records;
    std::vector<Room> m_rooms;  // beside the records, by the same index
    std::vector<uint32_t> m_free;
    int m_count = 0;
};

}  // namespace PhysicsDetail
}  // namespace Engine
