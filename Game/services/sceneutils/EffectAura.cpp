/*
 * Turns trigger contacts into callbacks that carry a component, and sizes the trigger circle and
 * the picture from one radius. The type given to Setup decides how FindComponent resolves a
 * collider, and a contact that resolves to nothing is dropped. The finders are shared by every
 * aura, so a visitor or food-stand contact is heard only once its finder is registered.
 */
#include "Game/services/sceneutils/EffectAura.h"

#include <map>

#include "Engine/Physics/Physics2D.h"

namespace Bustlefield::ParksSystem {

namespace {
std::map<Gacha::InfluenceType, EffectAura::Finder>& Finders() {
    static std::map<Gacha::InfluenceType, EffectAura::Finder> finders;
    return finders;
}
}  // namespace

// A second finder for the same type replaces the first.
void EffectAura::SetComponentFinder(Gacha::InfluenceType type, Finder finder) { Finders()[type] = std::move(finder); }

Engine::Component* EffectAura::FindComponent(Engine::Collider2D* other) const {
    if (!other || !other->gameObject()) return nullptr;
    if (m_influenceType == Gacha::InfluenceType::Attraction) {
        auto* detector = other->gameObject()->GetComponent<EffectAuraDetector>();
        return detector ? detector->GetBehaviour() : nullptr;
    }
    if (m_influenceType != Gacha::InfluenceType::Visitor && m_influenceType != Gacha::InfluenceType::FoodStand) return nullptr;
    auto it = Finders().find(m_influenceType);
    // An empty std::function throws when called, so an empty finder counts as none.
    return it != Finders().end() && it->second ? it->second(other) : nullptr;
}

void EffectAura::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!EnterAuraTriggered) return;
    if (Engine::Component* found = FindComponent(other)) EnterAuraTriggered(found);
}

// The collider is resolved afresh on exit, so a detector changed in between reports its new
// behaviour.
void EffectAura::OnTriggerExit2D(Engine::Collider2D* other) {
    if (!ExitAuraTriggered) return;
    if (Engine::Component* found = FindComponent(other)) ExitAuraTriggered(found);
}

void EffectAura::EnableCollider(bool enable) {
    if (auto* collider = Collider()) collider->SetEnabled(enable);
}

void EffectAura::Awake() {
    Collider();
    // The picture waits for a selection.
    if (m_influenceArea) m_influenceArea->SetActive(false);
}

Engine::CircleCollider2D* EffectAura::Collider() {
    // A failed lookup is not remembered; the next call tries again.
    if (!m_collider) m_collider = GetComponent<Engine::CircleCollider2D>();
    return m_collider;
}

void EffectAura::SetRadius(float radius, bool enableCollider, float customAuraRadius) {
    m_radius = radius;
    gameObject()->SetActive(radius > 0.f);
    if (m_influenceArea) {
        const float diameter = 2.f * radius;
        m_influenceArea->transform()->SetLocalScale({diameter, diameter, 1.f});
    }
    if (auto* collider = Collider()) {
        collider->SetEnabled(enableCollider);
        // With radius 3 and custom radius 2 the picture is 6 wide but the trigger reaches 2; with
        // custom radius 0 it reaches 3.
        collider->SetRadius(customAuraRadius != 0.f ? customAuraRadius : radius);
    }
}

void EffectAura::ShowInfluenceArea(bool show) {
    if (m_radius <= 0.f || !m_influenceArea) return;
    m_influenceArea->SetActive(show && m_showArea);
}

bool EffectAura::InfluenceAreaShown() const { return m_influenceArea && m_influenceArea->activeInHierarchy(); }

}  // namespace Bustlefield::ParksSystem
