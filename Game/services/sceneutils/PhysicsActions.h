#pragma once
// Forwarding of physics contacts: PhysicsActions passes the contacts of its
// own object on to configured target objects as if they were theirs, and the
// callback components hand an object's contacts to whatever action game code
// sets on them (a photo booth, park barriers, fans).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Physics/Physics2D.h"

namespace Bustlefield::Utilities {

class PhysicsTarget {
public:
    enum class PhysicsMethod {
        None = 0,
        TriggerEnter = 1,
        TriggerStay = 2,
        TriggerExit = 3,
        CollisionEnter = 4,
        CollisionStay = 5,
        CollisionExit = 6,
    };

    Engine::Ref<Engine::GameObject> target;
    std::function<void()> sceneEvent;  // may be empty
    std::vector<PhysicsMethod> physicsMethods;
};

class PhysicsActions : public Engine::Behaviour {
public:
    static constexpr int m_physicsMethodsLength = 7;
    // The engine's callback name of each method, by value.
    static const std::array<std::string, m_physicsMethodsLength> m_physicsMethodsNames;

    PhysicsActions() = default;
    explicit PhysicsActions(std::vector<PhysicsTarget> targets) : m_physicsTargets(std::move(targets)) {}

    // Replaces the targets and sorts them again.
    void SetPhysicsTargets(std::vector<PhysicsTarget> targets);
    const std::vector<PhysicsTarget*>& TargetsOf(PhysicsTarget::PhysicsMethod method) const {
        return m_sortedPhysicsTargets[static_cast<size_t>(method)];
    }

    void Awake() override { Sort(); }

    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnCollisionStay2D(const Engine::Collision2D& collision) override;
    void OnCollisionExit2D(const Engine::Collision2D& collision) override;

private:
    void Sort();
    // Runs the method's list: each target's event, then the same callback on the target's behaviours.
    void Run(PhysicsTarget::PhysicsMethod method, const std::function<void(Engine::Behaviour&)>& deliver);

    std::vector<PhysicsTarget> m_physicsTargets;
    std::array<std::vector<PhysicsTarget*>, m_physicsMethodsLength> m_sortedPhysicsTargets;
    bool m_forwarding = false;
    unsigned m_generation = 0;
};

namespace Physics {

class PhysicsTriggerEnterCallback : public Engine::Behaviour {
public:
    std::function<void(Engine::Collider2D*)> TriggerEnter;
    void OnTriggerEnter2D(Engine::Collider2D* other) override {
        if (TriggerEnter) TriggerEnter(other);
    }
};

class PhysicsTriggerStayCallback : public Engine::Behaviour {
public:
    std::function<void(Engine::Collider2D*)> TriggerStay;
    void OnTriggerStay2D(Engine::Collider2D* other) override {
        if (TriggerStay) TriggerStay(other);
    }
};

class PhysicsTriggerExitCallback : public Engine::Behaviour {
public:
    std::function<void(Engine::Collider2D*)> TriggerExit;
    void OnTriggerExit2D(Engine::Collider2D* other) override {
        if (TriggerExit) TriggerExit(other);
    }
};

class PhysicsCollisionEnterCallback : public Engine::Behaviour {
public:
    std::function<void(const Engine::Collision2D&)> CollisionEnter;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override {
        if (CollisionEnter) CollisionEnter(collision);
    }
};

class PhysicsCollisionStayCallback : public Engine::Behaviour {
public:
    std::function<void(const Engine::Collision2D&)> CollisionStay;
    void OnCollisionStay2D(const Engine::Collision2D& collision) override {
        if (CollisionStay) CollisionStay(collision);
    }
};

class PhysicsCollisionExitCallback : public Engine::Behaviour {
public:
    std::function<void(const Engine::Collision2D&)> CollisionExit;
    void OnCollisionExit2D(const Engine::Collision2D& collision) override {
        if (CollisionExit) CollisionExit(collision);
    }
};

}  // namespace Physics
}  // namespace Bustlefield::Utilities
