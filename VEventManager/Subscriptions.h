#pragma once
// A handle that owns an object's registrations on the event bus and removes
// them when it is cleared or destroyed, so an owner keeps one member instead
// of a hand-written add/remove pair.
//
// What a caller can rely on:
// - Listen registers on the bus at once; the bus's rules hold unchanged: the
//   listeners of a class run in registration order, a registration the bus
//   already holds (same class, owner and handler) is ignored, and a raise
//   works on a snapshot (a listener added during it runs from the next raise).
// - Clear() removes every registration the handle made, and the handle may
//   Listen again afterwards. A registration cleared during a raise still gets
//   that raise's pending call, as with the bus's own removal.
// - Destroying the handle (or assigning another over it) removes its
//   registrations and also drops their calls still pending in a raise in
//   progress, so an owner destroyed by one listener is never called by a later
//   one. A moved handle carries its registrations; the source is left empty.
// - Not thread-safe, like the bus: use it on the thread that raises.
//
//   VEventManager::Subscriptions m_subscriptions;                 // in the owner
//   m_subscriptions.Listen<ParkLoaded>(this, &Owner::OnParkLoaded);  // OnEnable; Clear() in OnDisable
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"

namespace VEventManager {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    Subscriptions(Subscriptions&& other) noexcept
        : m_entries(std::move(other.m_entries)), m_alive(std::move(other.m_alive)) {
        other.m_entries.clear();
    }
    Subscriptions& operator=(Subscriptions&& other) noexcept {
        if (this == &other) return *this;
        Clear();
        m_entries = std::move(other.m_entries);
        m_alive = std::move(other.m_alive);
        other.m_entries.clear();
        return *this;
    }
    ~Subscriptions() { Clear(); }

    // The owner may be a class derived from the handler's class; the event
    // class is usually named explicitly (Listen<E>(this, &C::OnE)) so that an
    // overloaded handler name picks the right overload.
    template <class E, class O, class C>
    void Listen(O* owner, void (C::*method)(const E&)) {
        static_assert(std::is_base_of_v<C, O>, "the owner has the handler");
        Add(EventDelegate<E>(static_cast<C*>(owner), method, Token()));
    }
    template <class E, class O, class C>
    void Listen(O* owner, void (C::*method)(E&)) {
        static_assert(std::is_base_of_v<C, O>, "the owner has the handler");
        Add(EventDelegate<E>(static_cast<C*>(owner), method, Token()));
    }
    // Any callable, identified by (owner, tag) as EventDelegate::Bind does.
    template <class E>
    void Listen(const void* owner, std::string tag, std::function<void(E&)> fn) {
        Add(EventDelegate<E>::Bind(owner, std::move(tag), std::move(fn), Token()));
    }

    // Removes every registration of this handle from the bus.
    void Clear() {
        std::vector<Entry> entries;
        entries.swap(m_entries);
        auto& bus = EventManager::Instance();
        for (const Entry& e : entries) bus.RemoveKey(e.type, e.key);
    }

    bool Empty() const { return m_entries.empty(); }
    size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        std::type_index type;
        ListenerKey key;
    };

    std::weak_ptr<const void> Token() {
        if (!m_alive) m_alive = std::make_shared<int>(0);
        return m_alive;
    }

    template <class E>
    void Add(const EventDelegate<E>& listener) {
        if (!listener) return;
        const std::type_index type(typeid(E));
        for (const Entry& e : m_entries)
            if (e.type == type && e.key == listener.Key()) return;
        EventManager::Instance().AddListener(listener);
        m_entries.push_back(Entry{type, listener.Key()});
    }

    std::vector<Entry> m_entries;
    std::shared_ptr<int> m_alive;  // its expiry tells the bus to skip pending calls
};

}  // namespace VEventManager
