#pragma once
// Base of the bridge managers: a persistent scene object named after the
// manager's class ("CoreManager", "PayManager", ...), created on first use,
// holding the manager's platform interface and receiving the Java layer's
// answers by method name. T names itself with `static constexpr const char*
// kClassName` and sets up its interface in `init`.
#include <memory>
#include <string>

#include "Engine/Android/Answers.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Game/platform_bridge/Extend/Log.h"

namespace Qn {

template <class T, class V>
class SceneSingleton : public Engine::Behaviour, public Engine::Android::AnswerReceiver {
public:
    static T* Instance() {
        WatchWorldReset();
        s_worldResetting = false;  // a reset has finished once anyone asks again
        if (applicationIsQuitting) return nullptr;
        if (T* live = mInstance.Get()) return live;

        auto found = FindActive();
        if (!found.empty()) mInstance = found.front();
        if (found.size() >= 2) {
            Extend::Log::Error("More than 1!");
            return mInstance.Get();
        }
        if (!mInstance) {
            const std::string name = T::kClassName;
            Extend::Log::Debug("Instance Name: " + name);
            Engine::GameObject* go = Engine::GameObject::Find(name);
            if (!go) go = Engine::GameObject::Create(name);
            T* manager = go->AddComponent<T>();
            mInstance = manager;
            manager->mTag = StripManager(name);
            manager->init();
            Engine::GameObject::DontDestroyOnLoad(go);
        }
        return mInstance.Get();
    }

    static bool applicationIsQuitting;

    // Forgets the manager and the quitting mark (tests and a fresh run).
    static void ResetSingleton() {
        mInstance.Reset();
        applicationIsQuitting = false;
    }

    std::string mTag;
    std::unique_ptr<V> mInterface;

    // Answers arrive as calls of named methods with one text (empty for none).
    bool OnJavaAnswer(const std::string& method, const std::string& text) override {
        return static_cast<T*>(this)->HandleAnswer(method, text);
    }

    void OnDestroy() override {
        Extend::Log::Debug(std::string(T::kClassName) + " OnDestroy");
        // A fresh world (tests, a new run in the same process) is no application end.
        if (!s_worldResetting) applicationIsQuitting = true;
        mInstance.Reset();
    }

protected:
    // Managers with no answer methods take none.
    bool HandleAnswer(const std::string&, const std::string&) { return false; }

private:
    static std::vector<T*> FindActive() {
        std::vector<T*> out;
        for (auto* go : Engine::World::Instance().AllObjects()) {
            if (go->IsDestroyed() || go->IsPendingDestroy() || !go->activeInHierarchy()) continue;
            for (auto* c : go->template GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    static std::string StripManager(std::string name) {
        const std::string word = "Manager";
        for (size_t at = name.find(word); at != std::string::npos; at = name.find(word)) name.erase(at, word.size());
        return name;
    }

    static void WatchWorldReset() {
        if (s_watching) return;
        s_watching = true;
        Engine::World::Instance().AddResetListener([] {
            s_worldResetting = true;
            applicationIsQuitting = false;
        });
    }

    static inline Engine::Ref<T> mInstance;
    static inline bool s_watching = false;
    static inline bool s_worldResetting = false;
};

template <class T, class V>
bool SceneSingleton<T, V>::applicationIsQuitting = false;

}  // namespace Qn
