/*
 * Finds the main direction between two points, rotates vectors, and counts or destroys a
 * transform's direct children; a null transform is accepted.
 */
#include "Game/core/utilities/Geometry.h"

#include <cmath>

namespace Bustlefield::Utilities {

Direction DirectionHelper::GetDirection(Engine::Vector2 from, Engine::Vector2 to) {
    Engine::Vector2 d = from - to;
    // From (5, 1) to (2, 3), d is (3, -2): 3 > 2 and x is positive, so RIGHT, the side where from
    // lies as seen from to.
    if (std::fabs(d.x) > std::fabs(d.y)) return d.x >= 0 ? Direction::RIGHT : Direction::LEFT;
    return d.y >= 0 ? Direction::UP : Direction::DOWN;
}

Engine::Vector2 VectorHelper::Rotate(Engine::Vector2 v, float delta) {
    float c = std::cos(delta), s = std::sin(delta);
    // A quarter turn takes (1, 0) to about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

int TransformHelper::GetActiveChildren(const Engine::Transform* transform) {
    if (!transform) return 0;
    int count = 0;
    for (auto* child : transform->children())
        if (child->gameObject()->activeSelf()) ++count;
    return count;
}

void TransformHelper::DestoyChildren(Engine::Transform* transform) {
    if (!transform) return;
    // Over a copy: destruction may detach children from the list.
    auto children = transform->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) Engine::GameObject::Destroy((*it)->gameObject());
}

}  // namespace Bustlefield::Utilities
