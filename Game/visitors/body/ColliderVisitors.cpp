#include "Game/visitors/body/ColliderVisitors.h"

#include <utility>

#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/visitors/body/VisitorGeneric.h"

namespace Bustlefield::Visitors {

void ColliderVisitors::CheckParts() {
    const unsigned long long now = Engine::World::PartsTakenOff();
    if (now == m_partsTakenOff) return;
    m_partsTakenOff = now;
    clear();
}

VisitorGeneric* ColliderVisitors::Find(const Engine::Collider2D* collider) {
    CheckParts();
    if (!m_count || !collider) return nullptr;
    for (size_t i = Home(collider);; i = (i + 1) & Mask()) {
        const Slot& s = m_slots[i];
        if (!s.collider) return nullptr;
        if (s.collider != collider) continue;
        // A live collider at a noted address is the one noted (its handle
        // keeps the address), unless its object is being destroyed.
        return collider->IsDestroyed() ? nullptr : s.visitor;
    }
}

void ColliderVisitors::Note(Engine::Collider2D* collider, VisitorGeneric* visitor) {
    CheckParts();
    if (!collider || !visitor || visitor->gameObject() != collider->gameObject() || collider->IsDestroyed()) return;
    Forget(collider);
    if ((m_count + 1) * 2 > m_slots.size()) SweepOrGrow();
    Place({collider, visitor}, collider->weak_from_this());
    ++m_count;
}

void ColliderVisitors::Place(Slot slot, std::weak_ptr<const void> life) {
    size_t i = Home(slot.collider);
    while (m_slots[i].collider) i = (i + 1) & Mask();
    m_slots[i] = slot;
    m_lives[i] = std::move(life);
}

void ColliderVisitors::Forget(const Engine::Collider2D* collider) {
    if (!m_count || !collider) return;
    for (size_t i = Home(collider);; i = (i + 1) & Mask()) {
        if (!m_slots[i].collider) return;
        if (m_slots[i].collider == collider) {
            Erase(i);
            return;
        }
    }
}

void ColliderVisitors::Erase(size_t at) {
    m_slots[at] = Slot{};
    m_lives[at].reset();
    --m_count;
    // The entries after it that it stood in the way of move back.
    for (size_t i = (at + 1) & Mask(); m_slots[i].collider; i = (i + 1) & Mask()) {
        const size_t home = Home(m_slots[i].collider);
        // Stays when its home is in (at, i] (cyclically).
        const bool between = at <= i ? (at < home && home <= i) : (at < home || home <= i);
        if (between) continue;
        m_slots[at] = m_slots[i];
        m_lives[at] = std::move(m_lives[i]);
        m_slots[i] = Slot{};
        at = i;
    }
}

void ColliderVisitors::SweepOrGrow() {
    std::vector<Slot> slots = std::move(m_slots);
    std::vector<std::weak_ptr<const void>> lives = std::move(m_lives);
    size_t live = 0;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].collider && !lives[i].expired()) ++live;
    size_t size = 64;
    while ((live + 1) * 4 > size) size *= 2;  // half full at most after as many notes again
    m_slots.assign(size, Slot{});
    m_lives.assign(size, {});
    m_count = 0;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].collider && !lives[i].expired()) {
            Place(slots[i], std::move(lives[i]));
            ++m_count;
        }
}

void ColliderVisitors::clear() {
    m_slots.clear();
    m_lives.clear();
    m_count = 0;
}

}  // namespace Bustlefield::Visitors
