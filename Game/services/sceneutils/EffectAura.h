#pragma once
// The aura of a building: a trigger circle visitors walk into and the
// influence-area picture shown while the building is selected or placed.
// The aura object is active only for a radius above 0; its picture is scaled
// to the radius (a diameter of 2 × radius world units).
#include <functional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/types/InfluenceType.h"

namespace Engine { class CircleCollider2D; class Collider2D; }

namespace Bustlefield::ParksSystem {

class EffectAura : public Engine::Behaviour {
public:
    // The trigger on this object (looked up when empty) and the area picture.
    Engine::CircleCollider2D* m_collider = nullptr;
    Engine::GameObject* m_influenceArea = nullptr;
    // Whether ShowInfluenceArea(true) shows the picture.
    bool m_showArea = true;

    // customAuraRadius, when not 0, sizes the trigger instead of the radius.
    void SetRadius(float radius, bool enableCollider, float customAuraRadius);
    // Nothing for an aura without a radius.
    void ShowInfluenceArea(bool show);

    float Radius() const { return m_radius; }
    bool InfluenceAreaShown() const;

    // ---- what enters the aura (mascots, trophies, seats switch the trigger) ----
    using Found = std::function<void(Engine::Component*)>;
    // Told the component that stands for what entered or left, by the aura's influence type.
    Found EnterAuraTriggered;
    Found ExitAuraTriggered;
    void Setup(Gacha::InfluenceType influenceType) { m_influenceType = influenceType; }
    Gacha::InfluenceType InfluenceType() const { return m_influenceType; }
    void ShowAreaOnPlacement(bool showArea) { m_showArea = showArea; }
    void EnableCollider(bool enable);
    // The component a collider stands for under an influence type: an
    // Attraction is the behaviour its EffectAuraDetector names; the visitor and
    // food-stand finders are the features' (SetComponentFinder); others find nothing.
    Engine::Component* FindComponent(Engine::Collider2D* other) const;
    using Finder = std::function<Engine::Component*(Engine::Collider2D*)>;
    static void SetComponentFinder(Gacha::InfluenceType type, Finder finder);

    void Awake() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

private:
    Engine::CircleCollider2D* Collider();
    float m_radius = 0.f;
    Gacha::InfluenceType m_influenceType = Gacha::InfluenceType::Unknown;
};

// Marks an object other auras notice, and names the component that stands for it.
class EffectAuraDetector : public Engine::Behaviour {
public:
    void SetupBehaviour(Engine::Component* behaviour) { m_behaviour = Engine::Ref<Engine::Component>(behaviour); }
    Engine::Component* GetBehaviour() const { return m_behaviour.Get(); }

private:
    Engine::Ref<Engine::Component> m_behaviour;
};

}  // namespace Bustlefield::ParksSystem
