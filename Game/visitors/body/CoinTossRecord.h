#pragma once
// What one wishing well remembers of the visitors that tossed their coin in
// it, so that it answers "no second coin" without reading the visitor: a
// crowd stands in a well's zone for many steps after its toss, and each
// step's stay would read the visitor's object and lists only to find the
// well's id there again.
//
// A visitor listed here has the record's well id in its tossed list (and its
// kind then answers no to that well: see VisitorGeneric::CanTossCoin). It is
// listed only right after its toss was recorded under that id
// (VisitorGeneric::JoinTossRecord), and it leaves every record it is on
// whenever its tossed list is emptied (a new visit, its destruction) and
// when it is freed, so that a freed visitor's address is never found. The
// record answers only for the id it was filled under: a well whose id
// changed finds nobody until it starts again under the new one. A record
// shared by two wells stays exact for the same reasons.
//
// The visitors are held as addresses only, never followed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Bustlefield::Visitors {

class VisitorGeneric;

class CoinTossRecord {
public:
    // Whether the visitor is listed as having tossed under this well id.
    bool Has(const std::string& wellId, const VisitorGeneric* visitor) const {
        return m_count != 0 && Contains(visitor) && wellId == m_wellId;
    }
    const std::string& WellId() const { return m_wellId; }
    size_t Size() const { return m_count; }

    // Empties the record and fills it under another id from now on.
    void Restart(const std::string& wellId);
    void Add(const VisitorGeneric* visitor);
    void Remove(const VisitorGeneric* visitor);

private:
    // An open-addressed table (power-of-two size, linear probing, no
    // tombstones): one line read for a lookup in a crowd of tossers.
    // Inline: asked at every stay in a well's zone.
    bool Contains(const VisitorGeneric* visitor) const {
        if (m_slots.empty() || !visitor) return false;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Home(visitor);; i = (i + 1) & mask) {
            if (m_slots[i] == visitor) return true;
            if (!m_slots[i]) return false;
        }
    }
    size_t Home(const VisitorGeneric* visitor) const {
        // Addresses share their low bits (alignment): multiply them into the high ones.
        const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(visitor)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> 32) & (m_slots.size() - 1);
    }
    void Place(const VisitorGeneric* visitor);

    std::string m_wellId;
    std::vector<const VisitorGeneric*> m_slots;  // null: free
    size_t m_count = 0;
};

}  // namespace Bustlefield::Visitors
