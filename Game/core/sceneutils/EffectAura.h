#pragma once
// The aura of a building: a trigger circle visitors walk into and the
// influence-area picture shown while the building is selected or placed.
// The aura object is active only for a radius above 0; its picture is scaled
// to the radius (a diameter of 2 × radius world units).
#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"

namespace Engine { class CircleCollider2D; }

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

    void Awake() override;

private:
    Engine::CircleCollider2D* Collider();
    float m_radius = 0.f;
};

}  // namespace Bustlefield::ParksSystem
