/*
 * Implements small scene components that share no state with each other; each is driven by engine
 * callbacks, and some also by game events. The accelerator keeps a list of bodies that trigger and
 * recycle events edit and FixedUpdate reads. The pooled effect is set up through its setters and
 * then runs from Update until it recycles itself. RegisterParkPropKinds makes the components
 * available to scene files.
 */
#include "Game/services/sceneutils/ParkProps.h"

#include <algorithm>

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::Utilities {

using VEventManager::EventManager;

// ---- accelerator ---------------------------------------------------------------------------------
void ObjectAccelerator::OnEnable() {
    m_subscriptions.Listen<GameEvents::BeforeBodyRecycle>(this, &ObjectAccelerator::OnBeforeBodyRecycle);
}

void ObjectAccelerator::OnDisable() {
    m_subscriptions.Clear();
}

void ObjectAccelerator::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(kAcceleratedTag)) return;
    // The random value is drawn once per entry, so a body's push stays the same for its whole
    // stay.
    if (auto* body = other->attachedRigidbody()) objectsToAccelerate.push_back({body, Engine::Random::Value()});
}

void ObjectAccelerator::OnTriggerExit2D(Engine::Collider2D* other) {
    // No tag check is needed: a body that was never listed is simply not found, and one whose tag
    // changed inside the zone is still removed.
    if (other) Remove(other->attachedRigidbody());
}

void ObjectAccelerator::OnBeforeBodyRecycle(const GameEvents::BeforeBodyRecycle& e) { Remove(e.body); }

// Takes out one record, the oldest for that body, so one exit undoes one entry.
void ObjectAccelerator::Remove(Engine::Rigidbody2D* body) {
    if (!body) return;
    auto it = std::find_if(objectsToAccelerate.begin(), objectsToAccelerate.end(),
                           [body](const Record& r) { return r.rigidbody.Get() == body; });
    if (it != objectsToAccelerate.end()) objectsToAccelerate.erase(it);
}

void ObjectAccelerator::FixedUpdate() {
    const float dt = Engine::Time::fixedDeltaTime();
    for (auto& record : objectsToAccelerate) {
        auto* body = record.rigidbody.Get();
        if (!body) continue;
        const float t = Engine::Mathf::Clamp01(record.randomSeed);
        // The seed picks a point in the spread: impulse 10, random impulse 2 and seed 0.25 give 9
        // on that axis, and a step of 0.02 seconds adds 0.18 to the velocity. The body's mass
        // plays no part, and z is dropped.
        const Engine::Vector3 push = Engine::Vector3::Lerp(m_impulse - m_randomImpulse, m_impulse + m_randomImpulse, t) * dt;
        const Engine::Vector2 v = body->velocity();
        body->SetVelocity({v.x + push.x, v.y + push.y});
    }
}

// ---- pooled particles ----------------------------------------------------------------------------
void PoolableParticlesAnimation::Awake() {
    // A list filled beforehand is kept. Its order matters: the first system sets the flight time
    // and decides when the main part is finished.
    if (m_particleSystems.empty())
        for (auto* system : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true)) m_particleSystems.emplace_back(system);
}

void PoolableParticlesAnimation::OnInstantiated() {
    for (auto& system : m_particleSystems)
        if (auto* s = system.Get()) s->Play(false);
}

void PoolableParticlesAnimation::SetValues(Engine::Vector3 position) { transform()->SetPosition(position); }

void PoolableParticlesAnimation::SetValues(Engine::Vector3 position, Engine::Vector3 target) {
    SetValues(position);
    m_targetPos = target;
    m_timePassed = 0;
    m_initialPos = position;
    auto* first = m_particleSystems.empty() ? nullptr : m_particleSystems.front().Get();
    m_animationLength = first ? first->main.duration : 0;
}

void PoolableParticlesAnimation::SetLocalScale(Engine::Vector3 scale) { transform()->SetLocalScale(scale); }

// Setting an action also re-arms it. Each one set runs once, and a reused effect does not run an
// old action again unless it is set anew.
void PoolableParticlesAnimation::SetMainFinishAction(std::function<void()> action) {
    m_onMainFinished = std::move(action);
    m_mainFinishedCalled = false;
}

void PoolableParticlesAnimation::SetFinishAction(std::function<void()> action) {
    m_onFinished = std::move(action);
    m_finishedCalled = false;
}

bool PoolableParticlesAnimation::AnyAlive() const {
    for (const auto& system : m_particleSystems)
        if (auto* s = system.Get(); s && (s->isPlaying() || s->particleCount() > 0)) return true;
    return false;
}

void PoolableParticlesAnimation::Update() {
    if (isInPool) return;
    // A target at exactly the origin means no flight.
    if (m_targetPos != Engine::Vector3{}) {
        m_timePassed += Engine::Time::deltaTime();
        // With a duration of 2 seconds, 0.5 seconds in gives a quarter of the way. Without a
        // duration the effect goes straight to the target.
        const float t = m_animationLength > 0 ? Engine::Mathf::Clamp01(m_timePassed / m_animationLength) : 1.0f;
        transform()->SetPosition(Engine::Vector3::Lerp(m_initialPos, m_targetPos, t));
    }
    auto* first = m_particleSystems.empty() ? nullptr : m_particleSystems.front().Get();
    // The main action runs when the first system stops emitting, though particles may still be
    // alive; the finish action waits for all of them. With no systems, both run and the effect is
    // recycled in the same Update.
    if ((!first || !first->isEmitting()) && !m_mainFinishedCalled) {
        m_mainFinishedCalled = true;
        if (m_onMainFinished) m_onMainFinished();
    }
    if (AnyAlive()) return;
    if (!m_finishedCalled) {
        m_finishedCalled = true;
        if (m_onFinished) m_onFinished();
    }
    VModules::ObjectManager::ObjectPool::Recycle(this);
}

// ---- followers -----------------------------------------------------------------------------------
void CopyCat::Awake() {
    // Recorded before the early return, because the rotation offset is used even when no position
    // offset is kept.
    m_initialRotation = transform()->localRotation();
    auto* followed = other.Get();
    if (!m_relativePosition || !followed) return;
    const Engine::Vector3 world = transform()->lossyScale(), local = transform()->localScale();
    const Engine::Vector3 mine = transform()->localPosition(), theirs = followed->localPosition();
    // World scale over local scale is the parent's scale, so the local distance becomes a world
    // one: under a parent scaled by 2, local positions 3 and 1 give an offset of 4. Both positions
    // are taken as measured under the same parent. A zero scale gives no offset instead of a
    // division by zero.
    auto axis = [](float w, float l, float a, float b) { return (w == 0 || l == 0) ? 0.0f : (w / l) * (a - b); };
    m_initialPosition = {axis(world.x, local.x, mine.x, theirs.x), axis(world.y, local.y, mine.y, theirs.y),
                         axis(world.z, local.z, mine.z, theirs.z)};
}

void CopyCat::Update() {
    auto* followed = other.Get();
    if (!followed) return;
    transform()->SetPosition(followed->position() + m_initialPosition);
    // The object's starting local rotation is added to the followed world rotation: 15 and 90 give
    // 105.
    if (m_syncRotation) transform()->SetRotation(followed->rotation() + m_initialRotation);
}

// ---- bus sound -----------------------------------------------------------------------------------
void BusAmbientSound::Awake() {
    // Listens from Awake to OnDestroy, not from OnEnable to OnDisable: OnBus deactivates this very
    // object, which must still hear the event that turns it back on.
    m_subscriptions.Listen<GameEvents::Bus>(this, &BusAmbientSound::OnBus);
}

void BusAmbientSound::OnDestroy() {
    m_subscriptions.Clear();
}

void BusAmbientSound::OnBus(const GameEvents::Bus& e) { gameObject()->SetActive(e.visible); }

// ---- scene kinds ---------------------------------------------------------------------------------
void RegisterParkPropKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::ComponentKinds::Register;
    // The strings are the names scene files use, so renaming one breaks the scenes that hold it.
    Register<ObjectAccelerator>("ObjectAccelerator")
        .Vec3("impulse", {}, [](ObjectAccelerator& a, Engine::Vector3 v) { a.m_impulse = v; })
        .Vec3("randomImpulse", {}, [](ObjectAccelerator& a, Engine::Vector3 v) { a.m_randomImpulse = v; });
    Register<PoolableParticlesAnimation>("PoolableParticlesAnimation");
    Register<CopyCat>("CopyCat")
        .Bool("relativePosition", true, [](CopyCat& c, bool b) { c.m_relativePosition = b; })
        .Bool("syncRotation", true, [](CopyCat& c, bool b) { c.m_syncRotation = b; })
        .Ref("other", [](CopyCat& c, GameObject* go) { c.other = go ? go->transform() : nullptr; });
    Register<FreezeRotation>("FreezeRotation");
    Register<IdentityRotation>("IdentityRotation");
    Register<BusAmbientSound>("BusAmbientSound");
}

}  // namespace Bustlefield::Utilities
