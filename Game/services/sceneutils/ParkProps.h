#pragma once
// Small scene components that level objects, rides and effects combine.
//
// ObjectAccelerator: a trigger zone that speeds up the bodies tagged "Player"
// (visitors) inside it, each with its own random share of the spread, until
// they leave it or are recycled (BeforeBodyRecycle). A body that entered twice
// without leaving is listed, and accelerated, twice.
// PoolableParticlesAnimation: a pooled effect that plays its particle
// systems, optionally flies to a target over the first system's duration,
// and returns itself to its pool once every system has finished.
// CopyCat, FreezeRotation, IdentityRotation: transform followers.
// BusAmbientSound: its object (the looping bus sound) is active exactly while
// the entrance bus is visible.
#include <functional>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/ObjectManager/PoolableBehaviour.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace Engine { class Rigidbody2D; class ParticleSystem; }
namespace GameEvents { struct BeforeBodyRecycle; struct Bus; }

namespace Bustlefield::Utilities {

class ObjectAccelerator : public Engine::Behaviour {
public:
    static constexpr const char* kAcceleratedTag = "Player";
    struct Record {
        Engine::Ref<Engine::Rigidbody2D> rigidbody;
        float randomSeed = 0;
    };

    Engine::Vector3 m_impulse;
    Engine::Vector3 m_randomImpulse;
    std::vector<Record> objectsToAccelerate;

    ObjectAccelerator() { objectsToAccelerate.reserve(100); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;
    void FixedUpdate() override;
    int GetObjectCount() const { return static_cast<int>(objectsToAccelerate.size()); }

private:
    void Remove(Engine::Rigidbody2D* body);
    void OnBeforeBodyRecycle(const GameEvents::BeforeBodyRecycle& e);
    VEventManager::Subscriptions m_subscriptions;
};

class PoolableParticlesAnimation : public VModules::ObjectManager::PoolableBehaviour {
public:
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particleSystems;

    void Awake() override;
    void OnInstantiated() override;
    void Update() override;

    void SetValues(Engine::Vector3 position);
    void SetValues(Engine::Vector3 position, Engine::Vector3 target);
    void SetLocalScale(Engine::Vector3 scale);
    void SetMainFinishAction(std::function<void()> action);
    void SetFinishAction(std::function<void()> action);
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& ParticleSystems() const { return m_particleSystems; }

private:
    bool AnyAlive() const;
    Engine::Vector3 m_initialPos;
    Engine::Vector3 m_targetPos;
    float m_timePassed = 0;
    float m_animationLength = 0;
    std::function<void()> m_onMainFinished;
    std::function<void()> m_onFinished;
    bool m_mainFinishedCalled = false;
    bool m_finishedCalled = false;
};

class CopyCat : public Engine::Behaviour {
public:
    bool m_relativePosition = true;
    bool m_syncRotation = true;
    Engine::Ref<Engine::Transform> other;

    void Awake() override;
    void Update() override;
    Engine::Vector3 Offset() const { return m_initialPosition; }

private:
    Engine::Vector3 m_initialPosition;  // the kept offset to the followed object
    float m_initialRotation = 0;
};

class FreezeRotation : public Engine::Behaviour {
public:
    void Awake() override { m_rotation = transform()->rotation(); }
    void Update() override { transform()->SetRotation(m_rotation); }

private:
    float m_rotation = 0;
};

class IdentityRotation : public Engine::Behaviour {
public:
    void LateUpdate() override { transform()->SetRotation(0); }
};

class BusAmbientSound : public Engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBus(const GameEvents::Bus& e);
    VEventManager::Subscriptions m_subscriptions;
};

// Registers the props with the scene-file reader (with the physics zones).
void RegisterParkPropKinds();

}  // namespace Bustlefield::Utilities
