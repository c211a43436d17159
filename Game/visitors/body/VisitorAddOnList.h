#pragma once
// A visitor's add-ons in the order they attached, each with the frequent
// hooks its kind hears (VisitorAddOn::HooksHeard, asked once as it attaches).
// The first few sit inside the visitor itself: a template gives three, and
// the crowd's logic runs then find them on the visitor's own lines instead of
// one more line of the heap each. The rest follow on the heap, in order.
// Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Bustlefield::Visitors {

class VisitorAddOn;

class VisitorAddOnList {
public:
    // The heap part is only looked at when the inline ones are full.
    size_t size() const { return m_inlineCount < kInline ? m_inlineCount : kInline + m_more.size(); }
    bool empty() const { return m_inlineCount == 0; }
    VisitorAddOn* operator[](size_t i) const { return i < kInline ? m_inline[i] : m_more[i - kInline].addOn; }
    // Whether the add-on at `i` hears any of `hooks`.
    bool Hears(size_t i, uint8_t hooks) const { return ((i < kInline ? m_inlineHooks[i] : m_more[i - kInline].hooks) & hooks) != 0; }
    bool Contains(const VisitorAddOn* addOn) const {
        for (size_t i = 0; i < size(); ++i)
            if ((*this)[i] == addOn) return true;
        return false;
    }
    void Append(VisitorAddOn* addOn, uint8_t hooks) {
        if (m_inlineCount < kInline) {
            m_inline[m_inlineCount] = addOn;
            m_inlineHooks[m_inlineCount] = hooks;
            ++m_inlineCount;
        } else {
            m_more.push_back({addOn, hooks});
        }
    }
    // Every entry of `addOn` goes; the others keep their order.
    void Remove(const VisitorAddOn* addOn) {
        size_t kept = 0;
        const size_t n = size();
        for (size_t i = 0; i < n; ++i) {
            if ((*this)[i] == addOn) continue;
            if (kept != i) Put(kept, (*this)[i], HooksAt(i));
            ++kept;
        }
        m_inlineCount = static_cast<uint8_t>(kept < kInline ? kept : kInline);
        for (size_t i = m_inlineCount; i < kInline; ++i) {
            m_inline[i] = nullptr;
            m_inlineHooks[i] = 0;
        }
        m_more.resize(kept > kInline ? kept - kInline : 0);
    }

private:
    static constexpr size_t kInline = 4;
    struct Entry {
        VisitorAddOn* addOn = nullptr;
        uint8_t hooks = 0;
    };
    uint8_t HooksAt(size_t i) const { return i < kInline ? m_inlineHooks[i] : m_more[i - kInline].hooks; }
    // Writes over an entry at or before the one read last (Remove's compaction).
    void Put(size_t i, VisitorAddOn* addOn, uint8_t hooks) {
        if (i < kInline) {
            m_inline[i] = addOn;
            m_inlineHooks[i] = hooks;
        } else {
            m_more[i - kInline] = {addOn, hooks};
        }
    }

    uint8_t m_inlineCount = 0;
    std::array<uint8_t, kInline> m_inlineHooks{};
    std::array<VisitorAddOn*, kInline> m_inline{};
    std::vector<Entry> m_more;  // past the inline ones, only when those are full
};

}  // namespace Bustlefield::Visitors
