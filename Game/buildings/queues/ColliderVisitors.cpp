/*
 * Remembers which visitor a collider belongs to, in a hash table with linear probing, so that
 * repeated trigger calls need not search the object's parents. Note writes, Find reads, and both
 * first drop everything if parts have been taken off objects since the last look. The table stays
 * at most half full, so each probe ends at an empty entry.
 */
#include "Game/buildings/queues/ColliderVisitors.h"

#include <utility>

#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/visitors/body/VisitorGeneric.h"

namespace Bustlefield::ParkBuildings {

void ColliderVisitors::CheckParts() {
    const unsigned long long now = Engine::World::PartsTakenOff();
    if (now == m_partsTakenOff) return;
    m_partsTakenOff = now;
    clear();
}

Visitors::VisitorGeneric* ColliderVisitors::Find(const Engine::Collider2D* collider) {
    CheckParts();
    // The count is tested before any probing because a cleared table has no entries to index.
    if (!m_count || !collider) return nullptr;
    for (size_t i = Home(collider);; i = (i + 1) & Mask()) {
        const Entry& e = m_entries[i];
        if (!e.collider) return nullptr;
        if (e.collider != collider) continue;
        // An equal address is not enough: the noted collider may be gone and another made in its
        // place, which the expired handle reveals.
        if (e.life.expired() || collider->IsDestroyed()) return nullptr;
        return e.visitor;
    }
}

void ColliderVisitors::Note(Engine::Collider2D* collider, Visitors::VisitorGeneric* visitor) {
    CheckParts();
    // Only a collider on the visitor's own object is noted; one on a child object stays unknown to
    // Find.
    if (!collider || !visitor || visitor->gameObject() != collider->gameObject() || collider->IsDestroyed()) return;
    Forget(collider);
    // With 64 entries, 32 notes fit and the 33rd gives 66 > 64. An empty table gives 2 > 0, which
    // makes the first allocation.
    if ((m_count + 1) * 2 > m_entries.size()) SweepOrGrow();
    Place({collider, collider->weak_from_this(), visitor});
    ++m_count;
}

// The caller must ensure a free entry and no duplicate, and must count the entry itself.
void ColliderVisitors::Place(Entry entry) {
    size_t i = Home(entry.collider);
    while (m_entries[i].collider) i = (i + 1) & Mask();
    m_entries[i] = std::move(entry);
}

void ColliderVisitors::Forget(const Engine::Collider2D* collider) {
    if (!m_count || !collider) return;
    for (size_t i = Home(collider);; i = (i + 1) & Mask()) {
        if (!m_entries[i].collider) return;
        if (m_entries[i].collider == collider) {
            Erase(i);
            return;
        }
    }
}

// A bare hole would end a probe too early and hide later entries, so they are shifted back. With
// the hole at 5, an entry at 7 whose home is 4 moves to 5 and leaves a new hole at 7; one whose
// home is 6 stays.
void ColliderVisitors::Erase(size_t at) {
    m_entries[at] = Entry{};
    --m_count;
    // The entries after it that it stood in the way of move back.
    for (size_t i = (at + 1) & Mask(); m_entries[i].collider; i = (i + 1) & Mask()) {
        const size_t home = Home(m_entries[i].collider);
        // Moves back when its home is not in (at, i] (cyclically).
        const bool between = at <= i ? (at < home && home <= i) : (at < home || home <= i);
        if (between) continue;
        m_entries[at] = std::move(m_entries[i]);
        m_entries[i] = Entry{};
        at = i;
    }
}

void ColliderVisitors::SweepOrGrow() {
    std::vector<Entry> old = std::move(m_entries);
    size_t live = 0;
    for (const Entry& e : old)
        if (e.collider && !e.life.expired()) ++live;
    // Sized by live entries only, so a table full of expired ones can shrink: 15 live give 64
    // entries, 16 give 128.
    size_t size = 64;
    while ((live + 1) * 4 > size) size *= 2;  // half full at most after the next few notes
    m_entries.assign(size, Entry{});
    m_count = 0;
    for (Entry& e : old)
        if (e.collider && !e.life.expired()) {
            Place(std::move(e));
            ++m_count;
        }
}

void ColliderVisitors::clear() {
    m_entries.clear();
    m_count = 0;
}

}  // namespace Bustlefield::ParkBuildings
