#pragma once
// A scene component that loads through the address-keyed cache, and an inert
// component kept for scenes that carry it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield {

// One per run: a second copy (a scene carrying its own) destroys itself on waking.
class AssetsManager : public Engine::Behaviour {
public:
    static AssetsManager* Instance() { return s_instance.Get(); }

    void Awake() override {
        if (s_instance && s_instance != this) {
            Engine::GameObject::Destroy(gameObject());
            return;
        }
        s_instance = this;
        Engine::GameObject::DontDestroyOnLoad(gameObject());
    }

    // The cached object when there is one (onComplete is not called then);
    // otherwise starts the load and gives what the cache holds now.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& address, std::function<void(std::shared_ptr<T>)> onComplete) {
        if (AssetsCache::Has<T>(address)) return AssetsCache::Get<T>(address);
        GetAsset<T>(address, std::move(onComplete));
        return AssetsCache::Get<T>(address);
    }

    template <class T>
    Engine::Task<std::shared_ptr<T>> GetAsset(const std::string& address, std::function<void(std::shared_ptr<T>)> onComplete) {
        Engine::Task<std::shared_ptr<T>> task;
        DownLoadAsset<T>(address, [task, onComplete](std::shared_ptr<T> obj) mutable {
            if (onComplete) onComplete(obj);
            task.Complete(obj);
        });
        return task;
    }

    template <class T>
    Engine::Assets::AsyncOperationHandle DownLoadAsset(const std::string& address,
                                                       std::function<void(std::shared_ptr<T>)> onComplete) {
        using namespace Engine::Assets;
        auto handle = Catalogue::LoadAssetAsync(address);
        Catalogue::DownloadDependenciesAsync("Lable");
        handle.OnCompleted([address, onComplete](const AsyncOperationHandle& h) {
            const auto obj = ResultOf<T>(h, [](const std::string& fault) { BFTLogger::LogError("[AssetsManager] " + fault); });
            if (obj) AssetsCache::Set<T>(address, obj);
            if (onComplete) onComplete(obj);
        });
        return handle;
    }

private:
    // Weak: reads empty once the run's copy is destroyed.
    static inline Engine::Ref<AssetsManager> s_instance;
};

class AssetsLoad : public Engine::Behaviour {
public:
    // Wired in scenes; nothing raises it.
    std::vector<std::function<void()>> beforeLoad;
};

}  // namespace Bustlefield
