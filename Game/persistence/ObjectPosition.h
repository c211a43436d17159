#pragma once
// A saved position of a freely placed park object.
#include <string>

#include "Engine/Core/Math.h"

namespace Bustlefield::Progress {

class ObjectPosition {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    ObjectPosition() = default;
    ObjectPosition(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit ObjectPosition(const Engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}

    Engine::Vector3 ToVector3() const { return Engine::Vector3{x, y, z}; }
    static ObjectPosition FromVector3(const Engine::Vector3& v) { return ObjectPosition(v); }
    // "{x},{y},{z}" in the default number format.
    std::string ToString() const;

    bool operator==(const ObjectPosition&) const = default;
};

}  // namespace Bustlefield::Progress
