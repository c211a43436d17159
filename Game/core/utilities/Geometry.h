#pragma once
// Small geometry helpers: the main direction between two points, rotating a
// vector, and counting or clearing children of a transform.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

namespace Bustlefield::Utilities {

enum class Direction { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

class DirectionHelper {
public:
    // With d = from - to: horizontal when |d.x| > |d.y| (RIGHT for d.x >= 0,
    // else LEFT), otherwise vertical (UP for d.y >= 0, else DOWN). Equal
    // differences count as vertical, so from == to answers UP.
    static Direction GetDirection(Engine::Vector2 from, Engine::Vector2 to);
};

class VectorHelper {
public:
    // Counter-clockwise by delta radians.
    static Engine::Vector2 Rotate(Engine::Vector2 v, float delta);
};

class TransformHelper {
public:
    // Direct children whose own active flag is set.
    static int GetActiveChildren(const Engine::Transform* transform);
    // Destroys every child object, from the last to the first.
    static void DestoyChildren(Engine::Transform* transform);
};

}  // namespace Bustlefield::Utilities
