#pragma once
// 2D physics on Box2D: rigid bodies, box/circle/polygon colliders, trigger and
// collision callbacks, overlap and ray queries with layer masks.
//
// Bodies follow their objects' transforms: a moved transform teleports its
// body before the next step, and dynamic bodies write their simulated pose
// back after it. The world steps in the frame loop's "physics" phase, once
// per fixed step after FixedUpdate. Contacts are queued while Box2D steps and
// delivered afterwards (enter, stay, exit) to the behaviours of both objects,
// so game code may change the world freely from a callback.
//
// Trigger colliders on a layer put on the grid (Physics2D::SetLayerOnGrid: a
// crowd's walkers) get no Box2D fixtures: their contacts come from a uniform
// grid of our own, tested against the other colliders' shapes with Box2D's
// own overlap test at the moment Box2D would test them, so thousands of them
// cost no broad-phase pairs among themselves. They hear and cause the same
// enter, stay and exit callbacks, queries and rays find them, and their
// contacts are reported in a fixed order: by the grid collider's id, then the
// other's.
//
// A rigidbody with no fixtures (a walker: its colliders, if any, on the grid)
// is no Box2D body at all: it is a handle into the dense records the physics
// layer keeps and steps itself, with Box2D's arithmetic for such a body
// (Engine/Physics/CrowdWalkers.h). One that gets a fixture becomes a Box2D
// body then, with its pose, velocities and settings. Nothing outside the
// physics layer sees Box2D's types.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

class b2Fixture;

namespace Engine {

namespace PhysicsDetail {
struct Box2DBody;  // a Box2D body, opaque outside the physics layer
}

class Rigidbody2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // from the other collider towards this one's object, as seen by the receiver
    float separation = 0;
};

// What a collision callback receives; "collider" is the other object's collider.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
    GameObject* gameObject = nullptr;     // the other object
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    Transform* transform() const { return gameObject ? gameObject->transform() : nullptr; }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

class Rigidbody2D : public Behaviour {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_type; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool k) { SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool s);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float g);
    float mass() const { return m_mass; }
    void SetMass(float m);
    float drag() const { return m_drag; }
    void SetDrag(float d);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float d);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool f);

    Vector2 position() const;
    float rotation() const;
    // Moves the body to the point over the next step (contacts see the sweep).
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void WakeUp();
    void Sleep();
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;

    // Where its simulated state lies in memory while it is in the world (for a
    // caller that fetches it ahead of a pass; never read through), else null.
    const void* stateAddress() const;

private:
    friend class PhysicsWorld2D;
    void ApplySettings();
    bool registered() const { return m_box != nullptr || m_walker != ~uint32_t(0); }
    // While it is in the world, one of the two: a Box2D body, or its record
    // among the walkers (~0: none).
    PhysicsDetail::Box2DBody* m_box = nullptr;
    uint32_t m_walker = ~uint32_t(0);
    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    bool m_simulated = true;
    float m_gravityScale = 1;
    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_freezeRotation = false;
    Vector2 m_pendingVelocity;
    float m_pendingAngular = 0;
    bool m_hasMove = false, m_hasMoveRotation = false;
    Vector2 m_moveTarget;
    float m_moveRotationTarget = 0;
    Vector2 m_velocityBeforeMove;
    float m_angularBeforeMove = 0;
    // The force and torque given to the body since the last step, summed as
    // Box2D sums them: the step takes them back off the bodies that had any.
    Vector2 m_forceSum;
    float m_torqueSum = 0;
    bool m_forced = false;
    Transform* m_transform = nullptr;  // its object's, kept while registered
    // Its colliders on the grid, in the order they were built: their shapes
    // weigh in its mass as fixtures would.
    std::vector<const Collider2D*> m_gridColliders;
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool t);
    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 o);
    // The body the collider belongs to: the nearest enabled one on this object or a parent.
    Rigidbody2D* attachedRigidbody() const;
    // World-space bounding box of the shape.
    Rect bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // True while the two colliders touch (after the last step).
    bool IsTouching(const Collider2D* other) const;

    void OnEnable() override;
    void OnDisable() override;

    // Its contacts come from the grid (a trigger on a grid layer, as of the last step).
    bool onGrid() const { return m_grid != nullptr; }

protected:
    // Shape parts in the collider's local space (before offset and transform).
    struct Part {
        bool circle = false;
        Vector2 center;
        float radius = 0;
        std::vector<Vector2> points;  // convex, counter-clockwise
    };
    virtual std::vector<Part> Parts() const = 0;
    void MarkDirty();

private:
    friend class PhysicsWorld2D;
    // First, beside the component's own fields: what a contact's delivery reads.
    Rigidbody2D* m_cachedBody = nullptr;  // attachedRigidbody as last found, while the parent stays
    Transform* m_cachedParent = nullptr;
    bool m_bodyKnown = false;
    bool m_bodyOnObject = false;  // that body is a live one on this collider's own object
    bool m_registered = false;    // in the physics world (enabled)
    bool m_isTrigger = false;
    bool m_dirty = true;
    bool m_quietWatched = false;  // a stay was found to reach nobody on its object: its body changing says so
    bool m_shapeRefused = false;  // its shapes were out of bounds at the last build (logged once)
    Vector2 m_offset;
    std::vector<b2Fixture*> m_fixtures;
    PhysicsDetail::Box2DBody* m_ownBody = nullptr;  // static body when there is no rigidbody
    Rigidbody2D* m_bodyOwner = nullptr;  // rigidbody whose body holds the fixtures
    using Signature = std::array<float, 7>;
    Signature m_signature{};           // pose relative to the body, scale and trigger the fixtures were built for
    uint64_t m_id = 0;                 // contact-pair key, new each time the collider joins the world
    int m_filteredLayer = -1;          // the layer its fixtures were last filtered for
    uint64_t m_build = 0;              // new each time its shapes are built: a contact of older shapes is over
    struct GridShape;
    struct GridShapeDeleter { void operator()(GridShape* g) const; };
    std::unique_ptr<GridShape, GridShapeDeleter> m_grid;  // its shapes and contacts while on the grid (then it has no fixtures)
    Transform* m_transform = nullptr;  // its object's, kept while registered: the step reads it for every collider
    // The contact pairs it has begun (slot and generation in the world's
    // pairs; those since ended are dropped as the list grows).
    std::vector<std::pair<uint32_t, uint32_t>> m_pairRefs;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 s) { m_size = s; MarkDirty(); }

protected:
    std::vector<Part> Parts() const override;

private:
    Vector2 m_size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return m_radius; }
    void SetRadius(float r) { m_radius = r; MarkDirty(); }

protected:
    std::vector<Part> Parts() const override;

private:
    float m_radius = 0.5f;
};

// A simple polygon path; concave or large polygons are split into convex parts.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points) { m_points = std::move(points); MarkDirty(); }

protected:
    std::vector<Part> Parts() const override;

private:
    std::vector<Vector2> m_points{{0, 0.5f}, {-0.5f, 0.1f}, {-0.3f, -0.5f}, {0.3f, -0.5f}, {0.5f, 0.1f}};
};

namespace Physics2D {
constexpr int AllLayers = -1;
constexpr int DefaultRaycastLayers = -1;

Vector2 gravity();
void SetGravity(Vector2 g);
// Whether queries report trigger colliders (true by default).
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool hit);
// Whether a ray that starts inside a collider reports it at distance 0 (true by default).
bool queriesStartInColliders();
void SetQueriesStartInColliders(bool start);

// The layer matrix: ignored pairs never touch (neither collisions nor triggers).
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);

// Trigger colliders on the layer take their contacts from the grid instead of
// Box2D's broad phase (solid ones stay in Box2D). Kept across world resets,
// as the layer matrix is.
void SetLayerOnGrid(int layer, bool onGrid = true);
bool IsLayerOnGrid(int layer);

// Applies moved transforms to the bodies (queries and the step do it themselves).
void SyncTransforms();
// One step of the given length and the callbacks it caused (the frame loop does this).
void Simulate(float step);

Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = AllLayers);
std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = AllLayers);
Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask = AllLayers);
std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask = AllLayers);
// The colliders overlapping the box written into `results` (at most `capacity`,
// further hits dropped), in the order of the allocating queries; allocates nothing.
int OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, Collider2D** results, int capacity,
                       int layerMask = AllLayers);
// The same without applying moved transforms first: for a batch of queries
// after one SyncTransforms() (every query syncs every body otherwise).
int OverlapBoxNonAllocUnsynced(Vector2 center, Vector2 size, float angle, Collider2D** results, int capacity,
                               int layerMask = AllLayers);
// Nearest hit along the ray; distance < 0 means unlimited.
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = -1, int layerMask = DefaultRaycastLayers);
// Every hit, nearest first.
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = -1,
                                     int layerMask = DefaultRaycastLayers);

// Bodies and colliders alive (tests).
int BodyCount();
}  // namespace Physics2D

}  // namespace Engine
