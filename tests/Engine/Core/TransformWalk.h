#pragma once
// The world position of a point of a transform's space, walked up the
// parents from their local fields alone, each parent's sums in turn: what a
// kept pose or a sprite's bounds must equal to the bit.
#include <cmath>

#include "Engine/Core/GameObject.h"

namespace EngineTests {

inline Engine::Vector3 WalkPoint(const Engine::Transform* t, Engine::Vector3 p) {
    for (; t; t = t->parent()) {
        const float rot = t->localRotation();
        const Engine::Vector3 s = t->localScale(), o = t->localPosition();
        if (rot == 0) {
            p = {p.x * s.x + o.x, p.y * s.y + o.y, p.z * s.z + o.z};
            continue;
        }
        const float r = rot * Engine::Mathf::Deg2Rad;
        const float c = std::cos(r), sn = std::sin(r);
        const float x = p.x * s.x, y = p.y * s.y;
        p = {x * c - y * sn + o.x, x * sn + y * c + o.y, p.z * s.z + o.z};
    }
    return p;
}

}  // namespace EngineTests
