#include "Game/visitors/body/ColliderVisitors.h"

#include <utility>

#include "Engine/Core/Time.h"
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
    // Asked again and again within one step (never past a table's worth of asks).
    if (const double step = Engine::Time::fixedTimeAsDouble(); step != m_askStep || m_asks.size() >= m_slots.size()) StartAsksOf(step);
    size_t at = FromLastAsks(collider);
    if (at == kNoSlot) {
        at = Search(collider);
        if (at == kNoSlot) return nullptr;
        // Back in step with the last asks when this one is a little further on
        // (a stay of the last step that is over, or a few).
        constexpr size_t kLookOn = 4;
        for (size_t k = m_nextAsk; k < m_lastAsks.size() && k < m_nextAsk + kLookOn; ++k)
            if (m_lastAsks[k].collider == collider) {
                m_nextAsk = k + 1;
                break;
            }
    }
    m_asks.push_back({collider, at});
    // A live collider at a noted address is the one noted (its handle
    // keeps the address), unless its object is being destroyed.
    return collider->IsDestroyed() ? nullptr : m_slots[at].visitor;
}

size_t ColliderVisitors::FromLastAsks(const Engine::Collider2D* collider) {
    // Far enough ahead for the slot's line to arrive, near enough to be asked this step.
    constexpr size_t kAhead = 8;
    if (m_nextAsk + kAhead < m_lastAsks.size()) {
        const Ask& ahead = m_lastAsks[m_nextAsk + kAhead];
        __builtin_prefetch(&m_slots[ahead.slot]);
        if (ahead.readOn) VisitorGeneric::FetchQueueAskFields(ahead.readOn);
    }
    if (m_nextAsk >= m_lastAsks.size()) return kNoSlot;
    const Ask& ask = m_lastAsks[m_nextAsk];
    if (ask.collider != collider || m_slots[ask.slot].collider != collider) return kNoSlot;
    ++m_nextAsk;
    return ask.slot;
}

void ColliderVisitors::ReadsOn(const Engine::Collider2D* collider) {
    if (m_asks.empty() || m_asks.back().collider != collider) return;
    if (VisitorGeneric* v = m_slots[m_asks.back().slot].visitor) m_asks.back().readOn = v->QueueAskFields();
}

size_t ColliderVisitors::Search(const Engine::Collider2D* collider) const {
    for (size_t i = Home(collider);; i = (i + 1) & Mask()) {
        if (!m_slots[i].collider) return kNoSlot;
        if (m_slots[i].collider == collider) return i;
    }
}

void ColliderVisitors::StartAsksOf(double step) {
    m_askStep = step;
    std::swap(m_lastAsks, m_asks);
    m_asks.clear();
    m_nextAsk = 0;
}

void ColliderVisitors::ForgetAsks() {
    m_lastAsks.clear();
    m_asks.clear();
    m_nextAsk = 0;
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
    if (const size_t at = Search(collider); at != kNoSlot) Erase(at);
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
    // The asks' slots are of the table as it stands.
    ForgetAsks();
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
    ForgetAsks();
    m_slots.clear();
    m_lives.clear();
    m_count = 0;
}

}  // namespace Bustlefield::Visitors
