#pragma once
// The visitor whose own object carries each collider a building's trigger met, noted as
// the collider walked in, so that its stays are told without a read of the
// walker's object: a packed crowd stands in a queue's trigger for many steps,
// and most of its stays concern visitors the trigger has nothing to ask.
//
// A note answers exactly what a lookup of the collider's visitor would: it is
// kept only for a visitor found on the collider's own object (the first one
// there stays the first while it lives), it holds the collider's handle (so
// that nobody new is made at a gone collider's address while it stands), and
// every note is dropped once any component has been taken off an object that
// stays. A collider marked destroyed with its object finds no note either.
//
// A trigger's stays come in the same order step after step: each step's asks
// are kept in order, and an ask that is the one after the last answered (as
// it was a step ago) takes its slot from there, the slot fetched a few asks
// ahead, without a search through the table. The slot is checked all the same:
// the order only saves the search, it never makes an answer.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine { class Collider2D; }
namespace Bustlefield::Visitors {

class VisitorGeneric;

class ColliderVisitors {
public:
    // The visitor noted for a live collider (as a trigger callback is given
    // one); null when none is (ask its object).
    VisitorGeneric* Find(const Engine::Collider2D* collider);
    // Notes the collider's visitor when that visitor stands on the collider's own object.
    void Note(Engine::Collider2D* collider, VisitorGeneric* visitor);
    void Forget(const Engine::Collider2D* collider);
    // The caller goes on to ask the visitor just found for `collider` about its
    // queue and waits: on the next step, that visitor's fields are asked for a
    // few asks ahead too (a queue asks those it turned away, every step).
    void ReadsOn(const Engine::Collider2D* collider);
    void clear();
    size_t size() const { return m_count; }

private:
    // What a lookup reads, four to a line; the handles lie apart, read only
    // when notes come and go (a handle kept is what makes an address tell).
    struct Slot {
        const Engine::Collider2D* collider = nullptr;  // null: free
        VisitorGeneric* visitor = nullptr;
    };
    // Open addressing, linear probing, no tombstones: a removal shifts the entries after it back.
    size_t Home(const Engine::Collider2D* collider) const {
        // Addresses share their low bits (alignment): multiply them into the high ones.
        const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(collider)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> 32) & (m_slots.size() - 1);
    }
    size_t Mask() const { return m_slots.size() - 1; }
    void Erase(size_t at);
    void Place(Slot slot, std::weak_ptr<const void> life);
    // The notes of colliders gone are swept when the table would grow.
    void SweepOrGrow();
    // Keeps the notes only while no component has been taken off a standing object since they were made.
    void CheckParts();

    // The slot of a noted collider, searched from its home; kNoSlot when none.
    static constexpr size_t kNoSlot = ~size_t{0};
    size_t Search(const Engine::Collider2D* collider) const;
    // The slot the last step's asks say comes next, when it holds `collider`; kNoSlot otherwise.
    size_t FromLastAsks(const Engine::Collider2D* collider);
    // A new physics step: this step's asks become the last.
    void StartAsksOf(double step);
    void ForgetAsks();

    std::vector<Slot> m_slots;
    std::vector<std::weak_ptr<const void>> m_lives;  // each slot's collider handle, at the same place
    size_t m_count = 0;
    unsigned long long m_partsTakenOff = 0;
    // One answered ask: the collider and its slot (at the table's size then:
    // the asks go when it changes), and the visitor's fields the caller read
    // on into (null when none). Hints only: nothing is read through them.
    struct Ask {
        const Engine::Collider2D* collider = nullptr;
        size_t slot = 0;
        const void* readOn = nullptr;
    };
    std::vector<Ask> m_lastAsks, m_asks;
    size_t m_nextAsk = 0;  // in m_lastAsks: the one after the last answered
    // The fixed time of the step m_asks belong to, as a double: past a few
    // days of park time a float no longer tells one step from the next.
    double m_askStep = -1;
};

}  // namespace Bustlefield::Visitors
