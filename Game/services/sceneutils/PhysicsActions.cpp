/*
 * Forwards physics callbacks received by this object to the behaviours of other objects.
 * SetPhysicsTargets stores the targets and Sort files them by method; each engine callback then
 * goes through Run, which fires a target's scene event and calls the same callback on its
 * behaviours. Both steps run foreign code that may replace the targets or destroy this object, and
 * Run is built around that.
 */
#include "Game/services/sceneutils/PhysicsActions.h"

#include <memory>

namespace Bustlefield::Utilities {

using Method = PhysicsTarget::PhysicsMethod;

const std::array<std::string, PhysicsActions::m_physicsMethodsLength> PhysicsActions::m_physicsMethodsNames = {
    "", "OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D",
    "OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"};

void PhysicsActions::SetPhysicsTargets(std::vector<PhysicsTarget> targets) {
    m_physicsTargets = std::move(targets);
    Sort();
}

// The sorted lists hold pointers into m_physicsTargets, so they must be rebuilt whenever that
// vector changes. The new generation tells a running Run that its pointers are out of date.
void PhysicsActions::Sort() {
    ++m_generation;
    for (auto& list : m_sortedPhysicsTargets) list.clear();
    for (auto& target : m_physicsTargets)
        for (auto method : target.physicsMethods) {
            const auto index = static_cast<int>(method);
            if (index < 0 || index >= m_physicsMethodsLength) continue;
            m_sortedPhysicsTargets[static_cast<size_t>(index)].push_back(&target);  // twice listed, twice called
        }
}

void PhysicsActions::Run(Method method, const std::function<void(Engine::Behaviour&)>& deliver) {
    // A target that leads back here (itself, or a chain of forwarders) would
    // forward the same contact for ever: a contact passes each forwarder once.
    if (m_forwarding) return;
    m_forwarding = true;
    auto alive = weak_from_this();
    // A copy, because a scene event may call SetPhysicsTargets and clear the list being walked.
    const auto list = m_sortedPhysicsTargets[static_cast<size_t>(method)];
    const auto generation = m_generation;
    for (auto* target : list) {
        // The event fires even when the target object is gone or inactive; only the delivery below
        // needs it.
        if (target->sceneEvent) target->sceneEvent();
        // The weak pointer is asked first, since IsDestroyed may only be called on an object that
        // still exists.
        if (alive.expired() || IsDestroyed()) return;
        if (generation != m_generation) break;  // the targets were replaced: the old list is gone
        auto* go = target->target.Get();
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        // Delivered by callback kind, as the engine's message of that name would be.
        std::vector<std::shared_ptr<Engine::Component>> components(go->components());
        // The copied shared pointers keep each component alive through the loop, even if a
        // delivery removes it from its object.
        for (auto& c : components) {
            auto* b = dynamic_cast<Engine::Behaviour*>(c.get());
            if (b && !b->IsDestroyed()) deliver(*b);
        }
        if (alive.expired() || IsDestroyed()) return;
    }
    // Reached after a break too; the early returns skip it because the object may no longer exist.
    m_forwarding = false;
}

void PhysicsActions::OnTriggerEnter2D(Engine::Collider2D* other) {
    Run(Method::TriggerEnter, [other](Engine::Behaviour& b) { b.OnTriggerEnter2D(other); });
}
void PhysicsActions::OnTriggerStay2D(Engine::Collider2D* other) {
    Run(Method::TriggerStay, [other](Engine::Behaviour& b) { b.OnTriggerStay2D(other); });
}
void PhysicsActions::OnTriggerExit2D(Engine::Collider2D* other) {
    Run(Method::TriggerExit, [other](Engine::Behaviour& b) { b.OnTriggerExit2D(other); });
}
void PhysicsActions::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    // Capturing by reference is enough, as Run delivers before it returns and does not keep the
    // function.
    Run(Method::CollisionEnter, [&collision](Engine::Behaviour& b) { b.OnCollisionEnter2D(collision); });
}
void PhysicsActions::OnCollisionStay2D(const Engine::Collision2D& collision) {
    Run(Method::CollisionStay, [&collision](Engine::Behaviour& b) { b.OnCollisionStay2D(collision); });
}
void PhysicsActions::OnCollisionExit2D(const Engine::Collision2D& collision) {
    Run(Method::CollisionExit, [&collision](Engine::Behaviour& b) { b.OnCollisionExit2D(collision); });
}

}  // namespace Bustlefield::Utilities
