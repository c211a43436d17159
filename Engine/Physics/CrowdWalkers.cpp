#include "Engine/Physics/CrowdWalkers.h"

#include <bit>

namespace Engine::PhysicsDetail {

void ResetMassData(Walker& b) {
    b.mass = 0.0f;
    b.invMass = 0.0f;
    b.I = 0.0f;
    b.invI = 0.0f;
    b.localCenter.SetZero();
    if (b.type != b2_dynamicBody) {
        b.c = b.xf.p;
        return;
    }
    // No fixtures weigh in: the centre goes to the origin, and the velocity
    // follows the move of the centre as Box2D's does.
    const b2Vec2 localCenter = b2Vec2_zero;
    b.I = 0.0f;
    b.invI = 0.0f;
    const b2Vec2 oldCenter = b.c;
    b.localCenter = localCenter;
    b.c = b2Mul(b.xf, b.localCenter);
    b.v += b2Cross(b.w, b.c - oldCenter);
}

void SetMassData(Walker& b, const b2MassData& data) {
    if (b.type != b2_dynamicBody) return;
    b.invMass = 0.0f;
    b.I = 0.0f;
    b.invI = 0.0f;
    b.mass = data.mass;
    if (b.mass <= 0.0f) b.mass = 1.0f;
    b.invMass = 1.0f / b.mass;
    if (data.I > 0.0f && !b.fixedRotation) {
        b.I = data.I - b.mass * b2Dot(data.center, data.center);
        b.invI = 1.0f / b.I;
    }
    const b2Vec2 oldCenter = b.c;
    b.localCenter = data.center;
    b.c = b2Mul(b.xf, b.localCenter);
    b.v += b2Cross(b.w, b.c - oldCenter);
}

void SetType(Walker& b, b2BodyType type) {
    if (b.type == type) return;
    b.type = type;
    ResetMassData(b);
    if (type == b2_staticBody) {
        b.v.SetZero();
        b.w = 0.0f;
        b.awake = false;
    }
    SetAwake(b, true);
    b.force.SetZero();
    b.torque = 0.0f;
}

void SetFixedRotation(Walker& b, bool flag) {
    if (b.fixedRotation == flag) return;
    b.fixedRotation = flag;
    b.w = 0.0f;
    ResetMassData(b);
}

uint32_t Walkers::Add(const b2Vec2& position, float angle) {
    uint32_t at;
    if (!m_free.empty()) {
        at = m_free.back();
        m_free.pop_back();
    } else {
        at = static_cast<uint32_t>(m_records.size());
        m_records.emplace_back();
        m_rooms.emplace_back();
    }
    Walker& b = m_records[at];
    b = Walker{};
    m_rooms[at] = Room{};
    b.xf.p = position;
    b.xf.q.Set(angle);
    b.c = b.xf.p;
    b.a = angle;
    ++m_count;
    return at;
}

void Walkers::Remove(uint32_t at) {
    m_records[at] = Walker{};
    m_rooms[at] = Room{};
    m_free.push_back(at);
    --m_count;
}

void Walkers::Step(float h, const b2Vec2& gravity, bool allowSleep) {
    const float linTolSqr = b2_linearSleepTolerance * b2_linearSleepTolerance;
    const float angTolSqr = b2_angularSleepTolerance * b2_angularSleepTolerance;
    for (Walker& b : m_records) {
        // Free and sleeping records have no force (sleep cleared it).
        if (!b.awake) continue;
        if (b.enabled && b.type != b2_staticBody) {
            b2Vec2 c = b.c;
            float a = b.a;
            b2Vec2 v = b.v;
            float w = b.w;
            if (b.type == b2_dynamicBody) {
                // Velocities, then damping.
                v += h * b.invMass * (b.gravityScale * b.mass * gravity + b.force);
                w += h * b.invI * b.torque;
                v *= 1.0f / (1.0f + h * b.linearDamping);
                w *= 1.0f / (1.0f + h * b.angularDamping);
            }
            // Positions, within the limits on one step's travel and turn.
            const b2Vec2 translation = h * v;
            if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
                const float ratio = b2_maxTranslation / translation.Length();
                v *= ratio;
            }
            const float rotation = h * w;
            if (rotation * rotation > b2_maxRotationSquared) {
                const float ratio = b2_maxRotation / b2Abs(rotation);
                w *= ratio;
            }
            c += h * v;
            a += h * w;
            // Its rotation is always the one its angle gives (every writer
            // sets both): an angle unchanged to the bit, as a walker that does
            // not turn keeps it, keeps the rotation without its sine and cosine.
            const bool turned = std::bit_cast<uint32_t>(a) != std::bit_cast<uint32_t>(b.a);
            b.c = c;
            b.a = a;
            b.v = v;
            b.w = w;
            if (turned) b.xf.q.Set(b.a);
            b.xf.p = b.c - b2Mul(b.xf.q, b.localCenter);
            // A body alone sleeps once it has rested long enough.
            if (allowSleep) {
                if (!b.autoSleep || b.w * b.w > angTolSqr || b2Dot(b.v, b.v) > linTolSqr) {
                    b.sleepTime = 0.0f;
                } else {
                    b.sleepTime += h;
                    if (b2Min(b2_maxFloat, b.sleepTime) >= b2_timeToSleep) SetAwake(b, false);
                }
            }
        }
        b.force.SetZero();
        b.torque = 0.0f;
    }
}

}  // namespace Engine::PhysicsDetail
