#pragma once
// The process-wide event bus. An event is delivered at once, on the raising
// thread, to the listeners of the class it is raised as, in registration
// order, working on a snapshot so that listeners may raise further events
// (depth first).
// Game code registers through a Subscriptions handle (Subscriptions.h), which
// removes its registrations when its owner goes.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace VEventManager {

// An event is a plain record of what happened: an aggregate (no constructor,
// no virtual function, public fields each with a default), raised with
// designated initializers so that two fields of one type cannot be swapped
// unseen:
//   Raise(GameEvents::BuildingUpgraded{.buildingId = id, .moduleId = m});
// It may keep member functions that read its fields, and a few share a record
// of values as their base; the bus never looks past the class raised.
template <class T>
concept Event = std::is_class_v<T> && std::is_aggregate_v<T> && !std::is_polymorphic_v<T> && !std::is_const_v<T> &&
                !std::is_volatile_v<T>;

// A read-only view of an event of any class, for a listener that reacts to
// several classes alike (an action list showing an object on any of them).
class AnyEvent {
public:
    template <Event T>
    AnyEvent(const T& e) : m_event(&e), m_type(typeid(T)) {}  // NOLINT: converts from every event

    std::type_index Type() const { return m_type; }
    // The event when it is of class T, otherwise none.
    template <Event T>
    const T* As() const {
        return m_type == std::type_index(typeid(T)) ? static_cast<const T*>(m_event) : nullptr;
    }

private:
    const void* m_event;
    std::type_index m_type;
};

// Identity of a listener: its owning object and its handler.
struct ListenerKey {
    const void* owner = nullptr;
    std::string handler;  // bytes of the handler pointer, or a caller-chosen tag
    bool operator==(const ListenerKey&) const = default;
};

struct ListenerKeyHash {
    size_t operator()(const ListenerKey& k) const {
        return std::hash<const void*>()(k.owner) ^ (std::hash<std::string>()(k.handler) * 31u);
    }
};

namespace detail {
template <class P>
std::string PointerBytes(P p) {
    std::string bytes(sizeof(P), '\0');
    std::memcpy(bytes.data(), &p, sizeof(P));
    return bytes;
}
}  // namespace detail

// A listener of events of class T: a handler bound to its owner. Two
// delegates built from the same method of the same object are one listener.
// An optional lifetime token makes the bus skip the call once the owner is
// gone (a pending call of a raise whose owner was destroyed mid-raise).
template <class T>
class EventDelegate {
public:
    EventDelegate() = default;

    template <class C>
    EventDelegate(C* owner, void (C::*method)(const T&), std::weak_ptr<const void> lifetime = {})
        : m_key{owner, detail::PointerBytes(method)},
          m_fn(owner ? std::function<void(T&)>([owner, method](T& e) { (owner->*method)(e); }) : nullptr),
          m_lifetime(std::move(lifetime)), m_hasLifetime(!m_lifetime.expired()) {}

    template <class C>
    EventDelegate(C* owner, void (C::*method)(T&), std::weak_ptr<const void> lifetime = {})
        : m_key{owner, detail::PointerBytes(method)},
          m_fn(owner ? std::function<void(T&)>([owner, method](T& e) { (owner->*method)(e); }) : nullptr),
          m_lifetime(std::move(lifetime)), m_hasLifetime(!m_lifetime.expired()) {}

    // A handler without an owner, identified by the function alone.
    EventDelegate(void (*fn)(const T&))
        : m_key{nullptr, detail::PointerBytes(fn)},
          m_fn(fn ? std::function<void(T&)>([fn](T& e) { fn(e); }) : nullptr) {}

    // Any callable, identified by (owner, tag): the same pair is the same listener.
    static EventDelegate Bind(const void* owner, std::string tag, std::function<void(T&)> fn,
                              std::weak_ptr<const void> lifetime = {}) {
        EventDelegate d;
        d.m_key = ListenerKey{owner, "tag:" + std::move(tag)};
        d.m_fn = std::move(fn);
        d.m_lifetime = std::move(lifetime);
        d.m_hasLifetime = !d.m_lifetime.expired();
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    const ListenerKey& Key() const { return m_key; }
    const std::function<void(T&)>& Function() const { return m_fn; }
    const std::weak_ptr<const void>& Lifetime() const { return m_lifetime; }
    bool HasLifetime() const { return m_hasLifetime; }

private:
    ListenerKey m_key;
    std::function<void(T&)> m_fn;
    std::weak_ptr<const void> m_lifetime;
    bool m_hasLifetime = false;
};

class Subscriptions;

class EventManager {
public:
    static EventManager& Instance();

    template <class T>
    void AddListener(const EventDelegate<T>& listener) {
        static_assert(Event<T>, "an event is an aggregate with no base, constructor or virtual function");
        if (!listener) return;
        const LookupKey key{std::type_index(typeid(T)), listener.Key()};
        if (m_delegateLookup.count(key)) return;
        auto wrapper = std::make_shared<InternalDelegate>();
        wrapper->type = std::type_index(typeid(T));
        wrapper->hasLifetime = listener.HasLifetime();
        wrapper->lifetime = listener.Lifetime();
        auto fn = listener.Function();
        // The bus keys each list by class: the pointer handed over is a T.
        wrapper->call = [fn](void* e) { fn(*static_cast<T*>(e)); };
        m_delegateLookup.emplace(key, wrapper);
        m_delegates[std::type_index(typeid(T))].push_back(std::move(wrapper));
    }

    template <class T>
    void RemoveListener(const EventDelegate<T>& listener) {
        if (!listener) return;
        RemoveKey(std::type_index(typeid(T)), listener.Key());
    }

    // Calls the listeners of the class the event is raised as (its static
    // class: a class derived from an event is an event of its own). A raised
    // lvalue is handed to the listeners themselves, which may fill it in.
    template <class T>
    requires Event<std::remove_cvref_t<T>> &&(!std::is_const_v<std::remove_reference_t<T>>)void Raise(T&& e) {
        Dispatch(std::type_index(typeid(std::remove_cvref_t<T>)), static_cast<void*>(std::addressof(e)));
    }

    // Diagnostics for tests.
    size_t ListenerCount() const { return m_delegateLookup.size(); }
    template <class T>
    bool HasClassEntry() const { return m_delegates.count(std::type_index(typeid(T))) > 0; }
    template <class T>
    size_t ListenerCountOf() const {
        auto it = m_delegates.find(std::type_index(typeid(T)));
        return it == m_delegates.end() ? 0 : it->second.size();
    }

private:
    struct InternalDelegate {
        std::type_index type = std::type_index(typeid(void));
        std::function<void(void*)> call;
        std::weak_ptr<const void> lifetime;
        bool hasLifetime = false;
    };
    using Wrapper = std::shared_ptr<InternalDelegate>;
    // One owner and tag may listen to several classes: the class is part of
    // the identity, so neither registration shadows nor removes the other.
    struct LookupKey {
        std::type_index type;
        ListenerKey listener;
        bool operator==(const LookupKey&) const = default;
    };
    struct LookupKeyHash {
        size_t operator()(const LookupKey& k) const {
            return k.type.hash_code() * 131u ^ ListenerKeyHash()(k.listener);
        }
    };

    friend class Subscriptions;

    EventManager() = default;
    void RemoveKey(std::type_index type, const ListenerKey& key);
    void Dispatch(std::type_index type, void* event);

    std::unordered_map<std::type_index, std::vector<Wrapper>> m_delegates;
    std::unordered_map<LookupKey, Wrapper, LookupKeyHash> m_delegateLookup;
    std::vector<Wrapper> m_stack;
};

// Shorthand used across the game: EventManager::Instance().AddListener(...)
template <class T, class C>
void Listen(C* owner, void (C::*method)(const T&)) {
    EventManager::Instance().AddListener(EventDelegate<T>(owner, method));
}
template <class T, class C>
void Unlisten(C* owner, void (C::*method)(const T&)) {
    EventManager::Instance().RemoveListener(EventDelegate<T>(owner, method));
}
template <class T>
void RaiseEvent(T&& e) {
    EventManager::Instance().Raise(std::forward<T>(e));
}

}  // namespace VEventManager
