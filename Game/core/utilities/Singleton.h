#pragma once
// Base of a scene component that exists once for the whole run: the first
// Instance() makes a persistent scene object named after T's full name with
// a T on it. It is made once only; after it is destroyed Instance() answers
// null rather than making a second one, so nothing can end up holding two.
// The creation is locked.
#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

namespace Bustlefield::Utilities {

// "Bustlefield::Utilities::Foo" for that class: the name a singleton's object takes.
template <class T>
std::string FullTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}

template <class T>
class Singleton : public Engine::Behaviour {
public:
    static T* Instance() {
        // The handle is written once, before the mark: a caller that sees the
        // mark reads a handle nobody writes any more.
        if (!m_created.load(std::memory_order_acquire)) {
            std::lock_guard<std::mutex> hold(m_lock);
            if (!m_created.load(std::memory_order_relaxed)) {
                Engine::GameObject* go = Engine::GameObject::Create(FullTypeName<T>());
                T* component = go->AddComponent<T>();
                Engine::GameObject::DontDestroyOnLoad(go);
                m_instance = component;
                m_created.store(true, std::memory_order_release);
            }
        }
        return m_instance.Get();
    }
    static bool Created() { return m_created.load(std::memory_order_acquire); }
    // Forgets the instance and the mark (tests and a fresh world).
    static void ResetForTests() {
        std::lock_guard<std::mutex> hold(m_lock);
        m_instance.Reset();
        m_created.store(false, std::memory_order_release);
    }

private:
    inline static Engine::Ref<T> m_instance;
    inline static std::mutex m_lock;
    inline static std::atomic<bool> m_created{false};
};

}  // namespace Bustlefield::Utilities
