/*
 * Keeps a building's trigger circle and its area picture in step with one radius. SetRadius stores
 * the radius that ShowInfluenceArea later checks before showing or hiding the picture.
 */
#include "Game/core/sceneutils/EffectAura.h"

#include "Engine/Physics/Physics2D.h"

namespace Bustlefield::ParksSystem {

void EffectAura::Awake() {
    Collider();
    // The picture waits for a selection.
    if (m_influenceArea) m_influenceArea->SetActive(false);
}

Engine::CircleCollider2D* EffectAura::Collider() {
    if (!m_collider) m_collider = GetComponent<Engine::CircleCollider2D>();
    return m_collider;
}

void EffectAura::SetRadius(float radius, bool enableCollider, float customAuraRadius) {
    m_radius = radius;
    gameObject()->SetActive(radius > 0.f);
    if (m_influenceArea) {
        // The local scale is a diameter: radius 3 gives a scale of 6.
        const float diameter = 2.f * radius;
        m_influenceArea->transform()->SetLocalScale({diameter, diameter, 1.f});
    }
    if (auto* collider = Collider()) {
        collider->SetEnabled(enableCollider);
        // A custom radius affects the trigger alone; the picture and the stored radius keep the
        // plain value.
        collider->SetRadius(customAuraRadius != 0.f ? customAuraRadius : radius);
    }
}

void EffectAura::ShowInfluenceArea(bool show) {
    if (m_radius <= 0.f || !m_influenceArea) return;
    m_influenceArea->SetActive(show && m_showArea);
}

bool EffectAura::InfluenceAreaShown() const { return m_influenceArea && m_influenceArea->activeInHierarchy(); }

}  // namespace Bustlefield::ParksSystem
