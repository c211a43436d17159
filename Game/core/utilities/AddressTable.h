#pragma once
// A number kept per address: a table of addresses (open addressing, linear
// probing, no tombstones: a removal shifts the entries after it back), so that
// one entry among thousands is found at once and nothing is allocated per
// entry. A building keeps where each listener stands in its list; a mood
// controller how often each mood stands in its waiting list. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Bustlefield::Utilities {

class AddressTable {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    uint32_t Find(const void* key) const {
        if (m_entries.empty() || !key) return kNone;
        for (size_t i = Home(key);; i = (i + 1) & Mask()) {
            const Entry& e = m_entries[i];
            if (e.key == key) return e.slot;
            if (!e.key) return kNone;
        }
    }
    // Adds the key or gives it another number.
    void Set(const void* key, uint32_t slot) {
        if (!key) return;
        if ((m_count + 1) * 2 > m_entries.size()) Grow();
        size_t i = Home(key);
        while (m_entries[i].key && m_entries[i].key != key) i = (i + 1) & Mask();
        if (!m_entries[i].key) ++m_count;
        m_entries[i] = {key, slot};
    }
    void Erase(const void* key) {
        if (m_entries.empty() || !key) return;
        size_t i = Home(key);
        while (m_entries[i].key != key) {
            if (!m_entries[i].key) return;
            i = (i + 1) & Mask();
        }
        // Shift back each later entry of the run that may stand in the hole.
        for (size_t j = (i + 1) & Mask(); m_entries[j].key; j = (j + 1) & Mask()) {
            const size_t home = Home(m_entries[j].key);
            const bool staysPut = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (staysPut) continue;
            m_entries[i] = m_entries[j];
            i = j;
        }
        m_entries[i] = {};
        --m_count;
    }
    void Clear() {
        m_entries.clear();
        m_count = 0;
    }
    size_t size() const { return m_count; }

private:
    struct Entry {
        const void* key = nullptr;
        uint32_t slot = 0;
    };
    size_t Mask() const { return m_entries.size() - 1; }
    size_t Home(const void* key) const {
        const uint64_t h = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) >> 3) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & Mask();
    }
    void Grow() {
        std::vector<Entry> old = std::move(m_entries);
        m_entries.assign(old.empty() ? 16 : old.size() * 2, Entry{});
        m_count = 0;
        for (const Entry& e : old)
            if (e.key) Set(e.key, e.slot);
    }

    std::vector<Entry> m_entries;  // empty or a power of two long, at most half full
    size_t m_count = 0;
};

}  // namespace Bustlefield::Utilities
