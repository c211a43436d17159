#include "Game/visitors/body/CoinTossRecord.h"

#include <utility>

namespace Bustlefield::Visitors {

void CoinTossRecord::Place(const VisitorGeneric* visitor) {
    const size_t mask = m_slots.size() - 1;
    size_t i = Home(visitor);
    while (m_slots[i]) i = (i + 1) & mask;
    m_slots[i] = visitor;
}

void CoinTossRecord::Restart(const std::string& wellId) {
    m_wellId = wellId;
    m_slots.clear();
    m_count = 0;
}

void CoinTossRecord::Add(const VisitorGeneric* visitor) {
    if (!visitor || Contains(visitor)) return;
    // At most half full, so that a probe ends within a line or two.
    if ((m_count + 1) * 2 > m_slots.size()) {
        std::vector<const VisitorGeneric*> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 64 : old.size() * 2, nullptr);
        for (const VisitorGeneric* v : old)
            if (v) Place(v);
    }
    Place(visitor);
    ++m_count;
}

void CoinTossRecord::Remove(const VisitorGeneric* visitor) {
    if (!Contains(visitor)) return;
    const size_t mask = m_slots.size() - 1;
    size_t i = Home(visitor);
    while (m_slots[i] != visitor) i = (i + 1) & mask;
    --m_count;
    // The entries after it that it stood in the way of move back into the hole.
    for (size_t j = i;;) {
        m_slots[i] = nullptr;
        for (;;) {
            j = (j + 1) & mask;
            if (!m_slots[j]) return;
            const size_t home = Home(m_slots[j]);
            if (i <= j ? (home <= i || home > j) : (home <= i && home > j)) break;
        }
        m_slots[i] = m_slots[j];
        i = j;
    }
}

}  // namespace Bustlefield::Visitors
