/*
 * Keeps listeners in two maps that must change together: a list per event class for delivery, and
 * a lookup by class and listener key for duplicates and removal. Dispatch copies a list onto one
 * shared stack and runs it from there, so listeners may add, remove or raise meanwhile.
 */
#include "VEventManager/EventManager.h"

#include <algorithm>

namespace VEventManager {

EventManager& EventManager::Instance() {
    static EventManager* instance = new EventManager();  // lives until the process ends
    return *instance;
}

void EventManager::RemoveKey(std::type_index type, const ListenerKey& key) {
    auto found = m_delegateLookup.find(LookupKey{type, key});
    if (found == m_delegateLookup.end()) return;
    auto list = m_delegates.find(type);
    if (list != m_delegates.end()) {
        auto& v = list->second;
        v.erase(std::remove(v.begin(), v.end(), found->second), v.end());
        if (v.empty()) m_delegates.erase(list);
    }
    m_delegateLookup.erase(found);
}

void EventManager::Dispatch(std::type_index type, void* event) {
    auto list = m_delegates.find(type);
    if (list == m_delegates.end()) return;
    // A raise made inside a listener drains the stack only down to its own base, leaving the outer
    // raise's calls in place. The reverse push makes listeners A, B, C pop as A, B, C.
    const size_t base = m_stack.size();
    const auto& wrappers = list->second;
    for (auto it = wrappers.rbegin(); it != wrappers.rend(); ++it) m_stack.push_back(*it);
    try {
        while (m_stack.size() > base) {
            Wrapper w = std::move(m_stack.back());
            m_stack.pop_back();
            if (w->hasLifetime && w->lifetime.expired()) continue;  // owner destroyed mid-raise
            w->call(event);
        }
    } catch (...) {
        // The abandoned raise's pending calls must never run later.
        m_stack.resize(base);
        throw;
    }
}

}  // namespace VEventManager
