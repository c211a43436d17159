/*
 * Describes the rigid body and the 2D colliders to the scene reader. Collider registers a collider
 * kind with the two fields they share and returns its builder, so that RegisterPhysicsKinds can
 * chain on the shape's own field.
 */
#include "Engine/Physics/Physics2D.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"

namespace Engine::SceneKinds {

using namespace Engine::SceneFiles;

namespace {

template <class T>
KindBuilder<T> Collider(const std::string& kind) {
    auto k = ComponentKinds::Register<T>(kind);
    k.Bool("isTrigger", false, [](T& c, bool t) { c.SetIsTrigger(t); })
        .Vec2("offset", {0, 0}, [](T& c, Vector2 o) { c.SetOffset(o); });
    return k;
}

}  // namespace

void RegisterPhysicsKinds() {
    ComponentKinds::Register<Rigidbody2D>("Rigidbody2D")
        .Enum("bodyType", {"Dynamic", "Kinematic", "Static"}, 0,
              [](Rigidbody2D& b, int t) {
                  // Indexed by the position of the name in the list above, so both must keep the
                  // same order: "Static" is index 2 and gives types[2].
                  static constexpr RigidbodyType2D types[] = {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic,
                                                              RigidbodyType2D::Static};
                  b.SetBodyType(types[t]);
              })
        .Bool("simulated", true, [](Rigidbody2D& b, bool s) { b.SetSimulated(s); })
        .Float("gravityScale", 1, [](Rigidbody2D& b, float g) { b.SetGravityScale(g); })
        .Float("mass", 1, [](Rigidbody2D& b, float m) { b.SetMass(m); })
        .Float("drag", 0, [](Rigidbody2D& b, float d) { b.SetDrag(d); })
        .Float("angularDrag", 0.05f, [](Rigidbody2D& b, float d) { b.SetAngularDrag(d); })
        .Bool("freezeRotation", false, [](Rigidbody2D& b, bool f) { b.SetFreezeRotation(f); });

    // The default shapes fit the same unit square: a 1 by 1 box and a circle of radius 0.5.
    Collider<BoxCollider2D>("BoxCollider2D").Vec2("size", {1, 1}, [](BoxCollider2D& c, Vector2 s) { c.SetSize(s); });
    Collider<CircleCollider2D>("CircleCollider2D")
        .Float("radius", 0.5f, [](CircleCollider2D& c, float r) { c.SetRadius(r); });
    // The collider's own default outline: a pentagon of unit size.
    const std::vector<Vector3> pentagon{{0, 0.5f}, {-0.5f, 0.1f}, {-0.3f, -0.5f}, {0.3f, -0.5f}, {0.5f, 0.1f}};
    Collider<PolygonCollider2D>("PolygonCollider2D")
        .Points("points", pentagon, [](PolygonCollider2D& c, const std::vector<Vector3>& pts) {
            // Fewer than three points enclose no area; the throw comes before SetPoints, so the
            // current outline stays.
            if (pts.size() < 3) throw FieldError("a polygon needs at least 3 points");
            // Converts each Vector3 to a Vector2, since the collider's outline is flat.
            std::vector<Vector2> outline(pts.begin(), pts.end());
            c.SetPoints(std::move(outline));
        });
}

}  // namespace Engine::SceneKinds
