#include "Engine/Physics/CrowdWalkers.h"

#include <cmath>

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

uint32_t Walkers::Add(Rigidbody2D* rb, const b2Vec2& position, float angle) {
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
    b.rb = rb;
    ++m_count;
    return at;
}

void Walkers::Remove(uint32_t at) {
    m_records[at] = Walker{};
    m_rooms[at] = Room{};
    m_free.push_back(at);
    --m_count;
}

namespace {
// Code k + 1 is the direction at k / 63 of the way round the diamond of
// corners (1,0), (0,1), (-1,0), (0,-1) (TowardOf measures a vector's way
// round it without a square root or an angle), made a unit and then shortened
// past any rounding; the axes are exactly one.
std::array<b2Vec2, 256> MakeToward() {
    std::array<b2Vec2, 256> toward{};
    for (int k = 0; k < Walkers::kTowardCodes; ++k) {
        const int quarter = k / 63;
        const double f = (k % 63) / 63.0;
        double x = 1 - f, y = f;
        for (int q = 0; q < quarter; ++q) {
            const double turned = -y;
            y = x;
            x = turned;
        }
        if (k % 63 == 0) {
            toward[k + 1].Set(static_cast<float>(std::round(x)), static_cast<float>(std::round(y)));
            continue;
        }
        const double scale = (1 - 0x1p-20) / std::sqrt(x * x + y * y);
        toward[k + 1].Set(static_cast<float>(x * scale), static_cast<float>(y * scale));
    }
    return toward;
}
}  // namespace

const std::array<b2Vec2, 256> Walkers::s_toward = MakeToward();

uint8_t Walkers::TowardOf(const b2Vec2& v) {
    const float t = std::fabs(v.y) / (std::fabs(v.x) + std::fabs(v.y));  // in a quarter: 0 along x, 1 along y
    const float round = v.y >= 0 ? (v.x >= 0 ? t : 2 - t) : (v.x < 0 ? 2 + t : 4 - t);
    return static_cast<uint8_t>(static_cast<int>(round * 63 + 0.5f) % kTowardCodes + 1);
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
            b.c = c;
            b.a = a;
            b.v = v;
            b.w = w;
            b.xf.q.Set(b.a);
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

void Walkers::ClearForces() {
    for (Walker& b : m_records) {
        b.force.SetZero();
        b.torque = 0.0f;
    }
}

}  // namespace Engine::PhysicsDetail
