#pragma once
// The shooting wagons of the space park's multi-cart ride: while its cart
// moves, each cart's cannon turns towards one of the ride's scenery targets
// and fires at it every shooting interval (plus the frame that re-arms the
// timer); when the cart stops, the cannon swings back to point along the
// cart, the shorter way round. The bullets and targets are shared by every
// cart through the ride's one `SpaceAttackShooting`. Bullets move a fixed
// distance per frame, so a faster frame rate makes them faster. Purely
// visual; main thread only.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Game/buildings/multicart/MultiCart.h"

namespace Bustlefield::MultiCart {

class SpaceAttackShooting : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> m_targets;
    // Its name is the hit effect's name, and the effect plays on it.
    Engine::Ref<Engine::GameObject> m_bulletHit;
    float m_shootingInterval = 1;
    float m_targetReachDistance = 0;  // carried for the template; nothing reads it
    float m_bulletSpeed = 0.2f;       // world units per frame
    std::vector<Engine::Ref<Engine::GameObject>> m_bullets;
    int m_turnSpeed = 180;       // degrees per second while aiming
    int m_resetTurnSpeed = 90;   // degrees per second while swinging back
    float m_timeToAim = 0.5f;

    // A target drawn uniformly from the list; null without targets.
    Engine::GameObject* GetTarget() const;
    // Fires the next bullet of the pool from the origin's place and rotation towards the target.
    void Shoot(Engine::Transform* origin, Engine::GameObject* target);
    void Reset();

    int LastBulletIndex() const { return m_lastBulletIndex; }
    Engine::GameObject* BulletTarget(size_t bullet) const;

    void OnEnable() override;
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::GameObject>> m_bulletTargets;
    int m_lastBulletIndex = 0;
};

class SpaceAttackWagon : public MultiCartAttractionAdditionalBehaviour {
public:
    Engine::Ref<Engine::GameObject> m_cannon;
    Engine::Ref<Engine::GameObject> m_cannonPoint;
    Engine::Ref<SpaceAttackShooting> m_shootingBehaviour;
    // Its name is the muzzle effect's name, and the effect plays on it.
    Engine::Ref<Engine::GameObject> m_shootVFX;

    void OnStartMoving() override;
    void OnFinishMoving() override;

    bool IsActive() const { return m_active; }
    float ShootingTimer() const { return m_shootingTimer; }
    float TargetAngle() const { return m_targetAngle; }
    Engine::GameObject* Target() const { return m_target.Get(); }

    void Start() override;
    void Update() override;
    // One frame of `deltaTime` seconds (Update passes the frame's).
    void Step(float deltaTime);
    // Turns the cannon towards the target angle by at most speed × frame time, the shorter way.
    void GoToTargetAngle(float speed, float deltaTime);
    void SetTargetAngle(float degrees) { m_targetAngle = degrees; }

private:
    float m_targetAngle = 0;
    float m_currentAngle = 0;
    Engine::Ref<Engine::GameObject> m_target;
    float m_shootingTimer = 0;
    bool m_active = false;
    float m_timeToAim = 0;
    float m_turnSpeed = 0;
    float m_resetTurnSpeed = 0;
    bool m_started = false;
};

}  // namespace Bustlefield::MultiCart
