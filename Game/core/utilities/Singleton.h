#pragma once
// Base of scene components that exist once for the whole run: the first
// Instance() creates a persistent object named after the class and puts the
// component on it. Once made it is never made again; after its destruction
// Instance() answers null.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

namespace Bustlefield::Utilities {

template <class T>
class Singleton : public Engine::Behaviour {
public:
    static T* Instance() {
        if (!m_created) {
            std::lock_guard<std::mutex> lock(m_lock);
            if (!m_created) {
                auto* object = Engine::GameObject::Create(FullName());
                Engine::GameObject::DontDestroyOnLoad(object);
                m_instance = Engine::Ref<T>(object->AddComponent<T>());
                m_created = true;
            }
        }
        return m_instance.Get();
    }

    // The class's full name, as the object is named.
    static std::string FullName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        return name;
    }

protected:
    Singleton() = default;

private:
    static inline Engine::Ref<T> m_instance;
    static inline std::mutex m_lock;
    static inline bool m_created = false;
};

}  // namespace Bustlefield::Utilities
