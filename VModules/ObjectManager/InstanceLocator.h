#pragma once
// A registry of one instance per type: asked for a type it answers the
// registered instance, or makes one (a plain object, a copy of a registered
// template, or a component on a new object named after the type).
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"

namespace VModules::ObjectManager {

class IUniqueInstance {
public:
    virtual ~IUniqueInstance() = default;
    virtual void OnCreated() = 0;
    virtual void OnDestroyed() = 0;
};

class InstanceLocator {
public:
    template <class T>
    static T* Get() {
        static_assert(std::is_base_of_v<IUniqueInstance, T>, "located types implement IUniqueInstance");
        const std::type_index key(typeid(T));
        if (auto* found = Find(key)) return dynamic_cast<T*>(found);
        Entry entry;
        T* made = nullptr;
        if constexpr (!std::is_base_of_v<Engine::Component, T>) {
            auto owned = std::make_shared<T>();
            made = owned.get();
            entry.owned = owned;
        } else {
            auto t = uniqueInstancesTemplates.find(key);
            if (t != uniqueInstancesTemplates.end() && t->second) {
                if (auto* copy = t->second->Instantiate(nullptr)) made = copy->GetComponent<T>();
                if (!made) Engine::Log::Error("InstanceLocator: the template of " + TypeName<T>() + " does not build it");
            }
            if (!made) made = Engine::GameObject::Create(TypeName<T>())->template AddComponent<T>();
            entry.component = Engine::Ref<Engine::Component>(made);
        }
        entry.instance = made;
        uniqueInstances[key] = entry;
        made->OnCreated();
        return made;
    }

    // False when T already has an instance; else registers it (no hook).
    template <class T>
    static bool RegisterInstance(T* instance) {
        const std::type_index key(typeid(T));
        if (Find(key)) return false;
        Entry entry;
        entry.instance = instance;
        if constexpr (std::is_base_of_v<Engine::Component, T>) entry.component = Engine::Ref<Engine::Component>(instance);
        uniqueInstances[key] = entry;
        return true;
    }
    template <class T>
    static bool RegisterTemplate(std::shared_ptr<const Engine::Assets::Prefab> templateObject) {
        return uniqueInstancesTemplates.try_emplace(std::type_index(typeid(T)), std::move(templateObject)).second;
    }
    template <class T>
    static bool UnregisterTemplate() {
        return uniqueInstancesTemplates.erase(std::type_index(typeid(T))) > 0;
    }
    // OnDestroyed, then forgotten; false when T had no instance.
    template <class T>
    static bool DestroyInstance() {
        const std::type_index key(typeid(T));
        auto* found = Find(key);
        if (!found) return false;
        found->OnDestroyed();
        uniqueInstances.erase(key);
        return true;
    }
    // OnDestroyed on every instance, then both maps emptied.
    static void Clear();

private:
    struct Entry {
        IUniqueInstance* instance = nullptr;
        std::shared_ptr<IUniqueInstance> owned;     // plain objects live here
        Engine::Ref<Engine::Component> component;  // components live in their scene
    };
    // The live instance of the type, forgetting one whose object was destroyed.
    static IUniqueInstance* Find(std::type_index key);

    template <class T>
    static std::string TypeName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        auto colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    static inline std::unordered_map<std::type_index, std::shared_ptr<const Engine::Assets::Prefab>> uniqueInstancesTemplates{10};
    static inline std::unordered_map<std::type_index, Entry> uniqueInstances{10};
};

}  // namespace VModules::ObjectManager
