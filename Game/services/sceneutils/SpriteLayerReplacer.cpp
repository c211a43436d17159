/*
 * Shifts the sorting orders of a group of renderers, either by a relative amount that can be
 * undone or to a new base order with offsets kept.
 */
#include "Game/services/sceneutils/SpriteLayerReplacer.h"

namespace Bustlefield::Utilities {

void SpriteLayerReplacer::Awake() { Collect(); }

void SpriteLayerReplacer::Collect() {
    m_spriteRenderers.clear();
    m_particleSystemRenderers.clear();
    m_trailRenderers.clear();
    if (!gameObject()) return;
    for (auto* r : gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true)) m_spriteRenderers.emplace_back(r);
    for (auto* p : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true)) m_particleSystemRenderers.emplace_back(p);
}

// Adds to each current order, so the layering inside the group survives: orders 3 and 5 with value
// 10 become 13 and 15.
void SpriteLayerReplacer::ChangeSortingOrder(int value) {
    for (auto& r : m_spriteRenderers)
        if (auto* s = r.Get()) s->SetSortingOrder(s->sortingOrder() + value);
    for (auto& r : m_particleSystemRenderers)
        if (auto* p = r.Get()) p->SetSortingOrder(p->sortingOrder() + value);
    if (hasTrail)
        for (auto& r : m_trailRenderers)
            if (auto* t = r.Get()) t->SetSortingOrder(t->sortingOrder() + value);
}

void SpriteLayerReplacer::ChangeOrderUp(bool add, int value) {
    if (add && !m_pushed) {
        m_pushed = true;
        // Kept for the undo, which ignores its own argument. A second raise before that is ignored
        // as well.
        m_deltaValueUp = value;
        ChangeSortingOrder(value);
    } else if (!add && m_pushed) {
        ChangeSortingOrder(-m_deltaValueUp);
        m_deltaValueUp = 0;
        m_pushed = false;
    }
}

// The raise has its own flag and amount, so both can hold at once: raised by 10 and lowered by 4,
// a sprite sits 6 higher.
void SpriteLayerReplacer::ChangeOrderDown(bool add, int value) {
    if (!add && !m_poped) {
        m_poped = true;
        m_deltaValueDown = value;
        ChangeSortingOrder(-value);
    } else if (add && m_poped) {
        ChangeSortingOrder(m_deltaValueDown);
        m_deltaValueDown = 0;
        m_poped = false;
    }
}

void RelativeSortingOrder::Awake() {
    if (!m_spriteRenderers.empty() || !gameObject()) return;
    for (auto* r : gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true)) m_spriteRenderers.emplace_back(r);
}

void RelativeSortingOrder::ChangeSortingOrder(int value) {
    auto* main = m_mainSprite.Get();
    if (!main) return;
    // Read once before the loop, because the main sprite may be in the list and change during it.
    // With main at 5, another at 7 and value 20, they become 20 and 22.
    m_cachedValue = main->sortingOrder();
    for (auto& r : m_spriteRenderers)
        if (auto* s = r.Get()) s->SetSortingOrder(value + (s->sortingOrder() - m_cachedValue));
}

}  // namespace Bustlefield::Utilities
