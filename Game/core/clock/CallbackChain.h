#pragma once
// A list of callbacks invoked in the order they were added; each entry is
// keyed by its owner so that the owner can take its own entry out again.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Bustlefield::Clock {

template <class... Args>
class CallbackChain {
public:
    using Fn = std::function<void(Args...)>;

    CallbackChain() : m_entries(std::make_shared<Entries>()) {}

    void Add(const void* owner, Fn fn) { m_entries->emplace_back(owner, std::move(fn)); }
    void Remove(const void* owner) {
        for (auto it = m_entries->begin(); it != m_entries->end(); ++it)
            if (it->first == owner) {
                m_entries->erase(it);
                return;
            }
    }
    // Takes the owner's entry out when called, and does nothing once the chain is gone: an owner
    // disposed after the chain's holder has nothing left to take out.
    std::function<void()> Remover(const void* owner) const {
        std::weak_ptr<Entries> weak = m_entries;
        return [weak, owner] {
            auto entries = weak.lock();
            if (!entries) return;
            for (auto it = entries->begin(); it != entries->end(); ++it)
                if (it->first == owner) {
                    entries->erase(it);
                    return;
                }
        };
    }
    bool empty() const { return m_entries->empty(); }
    size_t size() const { return m_entries->size(); }

    void Invoke(Args... args) const {
        auto snapshot = *m_entries;
        for (auto& [owner, fn] : snapshot) fn(args...);
    }

    // A callback that invokes whatever the chain holds when it is called, and
    // nothing once the chain is gone (an answer that arrives after its
    // listeners were disposed reaches no dead object).
    Fn Deferred() const {
        std::weak_ptr<Entries> weak = m_entries;
        return [weak](Args... args) {
            auto entries = weak.lock();
            if (!entries) return;
            auto snapshot = *entries;
            for (auto& [owner, fn] : snapshot) fn(args...);
        };
    }

private:
    using Entries = std::vector<std::pair<const void*, Fn>>;
    std::shared_ptr<Entries> m_entries;
};

}  // namespace Bustlefield::Clock
