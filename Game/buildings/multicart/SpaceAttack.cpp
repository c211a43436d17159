/*
 * Aims and fires the carts' cannons and flies the bullets to their targets. While its cart moves,
 * SpaceAttackWagon counts down in Step; when the time runs out it hands its cannon point and
 * target to the shared SpaceAttackShooting, then draws the next target. Shoot wakes a bullet from
 * the pool and notes its target under the same index, and SpaceAttackShooting::Update moves the
 * bullets until they hit. The two keep separate state, so bullets in flight carry on after their
 * cart has stopped.
 */
#include "Game/buildings/multicart/SpaceAttack.h"

#include <cmath>

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Game/services/vfx/VFXPool.h"

namespace Bustlefield::MultiCart {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 1.f / kRadToDeg;
// A gap this small counts as aimed.
constexpr float kAimedGap = 0.1f;

// Zero counts as positive, so the result is never 0.
float Sign(float v) { return v >= 0 ? 1.f : -1.f; }

void PlayEffectOn(Engine::GameObject* anchor) {
    if (!anchor) return;
    if (auto* pool = VFX::VFXPool::Instance()) pool->PlayVFX(anchor->name(), anchor->transform(), true, 0);
}
}  // namespace

// ---- the shared bullets ---------------------------------------------------------------------

Engine::GameObject* SpaceAttackShooting::GetTarget() const {
    if (m_targets.empty()) return nullptr;
    return m_targets[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(m_targets.size())))].Get();
}

Engine::GameObject* SpaceAttackShooting::BulletTarget(size_t bullet) const {
    return bullet < m_bulletTargets.size() ? m_bulletTargets[bullet].Get() : nullptr;
}

void SpaceAttackShooting::OnEnable() { Reset(); }

// Keeps m_bulletTargets parallel to m_bullets: an entry is added even where the bullet is gone,
// since both lists are read with one index.
void SpaceAttackShooting::Reset() {
    m_bulletTargets.clear();
    for (const auto& ref : m_bullets) {
        if (auto* bullet = ref.Get()) bullet->SetActive(false);
        m_bulletTargets.emplace_back(GetTarget());
    }
    m_lastBulletIndex = 0;
}

void SpaceAttackShooting::Shoot(Engine::Transform* origin, Engine::GameObject* target) {
    if (m_bullets.empty() || !origin) return;
    // Goes round the pool in order: after Reset, four bullets are used as 1, 2, 3, 0. Once the
    // round closes, a bullet still in flight is taken back and fired again.
    int index = m_lastBulletIndex + 1;
    if (index >= static_cast<int>(m_bullets.size())) index = 0;
    m_lastBulletIndex = index;
    const auto slot = static_cast<size_t>(index);
    if (m_bulletTargets.size() < m_bullets.size()) m_bulletTargets.resize(m_bullets.size());
    m_bulletTargets[slot] = target;
    auto* bullet = m_bullets[slot].Get();
    if (!bullet) return;
    bullet->SetActive(true);
    bullet->transform()->SetPosition(origin->position());
    // Set once per shot and left alone in flight; Update compares the direction to the target with
    // it to detect a hit.
    bullet->transform()->SetRotation(origin->rotation());
}

void SpaceAttackShooting::Update() {
    for (size_t i = 0; i < m_bullets.size(); ++i) {
        auto* bullet = m_bullets[i].Get();
        auto* target = BulletTarget(i);
        if (!bullet || !bullet->activeSelf() || !target) continue;
        auto* t = bullet->transform();
        const Engine::Vector3 here = t->position();
        const Engine::Vector3 there = target->transform()->position();
        const float dx = there.x - here.x, dy = there.y - here.y;
        const float facing = t->rotation() * kDegToRad;
        // The way to the target is scaled to the fixed step: 3 across and 4 up give length 5, so a
        // speed of 0.2 moves the bullet by 0.12 and 0.16. The near-zero test keeps that division
        // sound.
        const float length = std::sqrt(dx * dx + dy * dy);
        // Past its target along either axis, or on it (it would never move on from there): a hit.
        if (Sign(dx) != Sign(std::cos(facing)) || Sign(dy) != Sign(std::sin(facing)) || length <= 0.00001f) {
            bullet->SetActive(false);
            PlayEffectOn(m_bulletHit.Get());
            continue;
        }
        // A fixed step per frame, not per second.
        t->SetPosition({here.x + dx / length * m_bulletSpeed, here.y + dy / length * m_bulletSpeed, here.z});
    }
}

// ---- a cart's cannon ------------------------------------------------------------------------

void SpaceAttackWagon::OnStartMoving() {
    // With the timer at zero the next Step only arms it, so the first shot comes a full interval
    // after the cart sets off.
    m_shootingTimer = 0;
    m_active = true;
}

void SpaceAttackWagon::OnFinishMoving() { m_active = false; }

void SpaceAttackWagon::Start() {
    m_active = false;
    auto* shooting = m_shootingBehaviour.Get();
    m_target = shooting ? shooting->GetTarget() : nullptr;
    // Copied once, so later changes to the shared speeds don't reach this wagon; the interval is
    // read again whenever the timer is armed.
    m_turnSpeed = shooting ? static_cast<float>(shooting->m_turnSpeed) : 0.f;
    m_resetTurnSpeed = shooting ? static_cast<float>(shooting->m_resetTurnSpeed) : 0.f;
    m_timeToAim = shooting ? shooting->m_timeToAim : 0.f;
    m_targetAngle = m_currentAngle = 0;
    m_started = true;
}

void SpaceAttackWagon::Update() { Step(Engine::Time::deltaTime()); }

void SpaceAttackWagon::Step(float deltaTime) {
    if (!m_started) Start();
    if (!m_active) {
        m_targetAngle = transform()->rotation();
        GoToTargetAngle(m_resetTurnSpeed, deltaTime);
        return;
    }
    auto* shooting = m_shootingBehaviour.Get();
    if (m_shootingTimer <= 0) {
        m_shootingTimer = shooting ? shooting->m_shootingInterval : 0.f;
    } else {
        m_shootingTimer -= deltaTime;
        if (m_shootingTimer <= 0 && shooting) {
            shooting->Shoot(m_cannonPoint ? m_cannonPoint->transform() : nullptr, m_target.Get());
            m_target = shooting->GetTarget();
            PlayEffectOn(m_shootVFX.Get());
        }
    }
    auto* cannon = m_cannon.Get();
    auto* target = m_target.Get();
    // With an interval of 1 and an aiming time of 0.5, the cannon rests for the first half of the
    // wait and turns during the second.
    if (m_shootingTimer <= m_timeToAim && cannon && target) {
        const Engine::Vector3 from = cannon->transform()->position();
        const Engine::Vector3 to = target->transform()->position();
        m_targetAngle = std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
        GoToTargetAngle(m_turnSpeed, deltaTime);
    }
}

void SpaceAttackWagon::GoToTargetAngle(float speed, float deltaTime) {
    auto* cannon = m_cannon.Get();
    if (!cannon) return;
    // The angle as the engine reports it in [0, 360), or its turn the other way round when nearer.
    float current = std::fmod(cannon->transform()->rotation(), 360.f);
    if (current < 0) current += 360.f;
    const float alternative = current - 360.f;
    // Target 10 with the cannon at 350: the other reading is -10, which is 20 away instead of 340,
    // so the cannon turns up through zero.
    if (std::fabs(m_targetAngle - alternative) < std::fabs(m_targetAngle - current)) current = alternative;
    const float gap = std::fabs(m_targetAngle - current);
    if (gap < kAimedGap) return;
    // Capped at the gap, so the cannon lands on the angle instead of swinging past it.
    current += Sign(m_targetAngle - current) * std::min(speed * deltaTime, gap);
    m_currentAngle = current;
    cannon->transform()->SetRotation(current);
}

}  // namespace Bustlefield::MultiCart
