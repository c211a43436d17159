#pragma once
// The game's one entry for loading assets and scenes through the asset
// catalogue. It keeps one load handle per asset reference and per scene name,
// so that an asset is loaded once however often it is asked for and can be
// released later, and turns a failed scene load into the reset-game popup.
//
// Asset references are keys by identity: the object that holds a reference
// (a template, a settings asset) releases it with UnloadAssetReference before
// it goes away.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Task.h"

namespace Bustlefield {

// A small map that keeps its insertion order (the order the loader walks).
template <class K, class V>
class OrderedMap {
public:
    V& operator[](const K& key) {
        for (auto& e : m_entries)
            if (e.first == key) return e.second;
        m_entries.emplace_back(key, V{});
        return m_entries.back().second;
    }
    bool contains(const K& key) const {
        for (const auto& e : m_entries)
            if (e.first == key) return true;
        return false;
    }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<std::pair<K, V>> m_entries;
};

class AssetsHelper {
public:
    using Handle = Engine::Assets::AsyncOperationHandle;
    using AssetReference = Engine::Assets::AssetReference;

    static inline std::map<const AssetReference*, Handle> s_assetReferenceAsyncOp;
    static inline std::map<std::string, Handle> s_labelReferenceAsyncOp;
    static inline std::map<std::string, Handle> s_sceneAsyncOp;
    static inline int scenceDependencies = 0;
    static inline OrderedMap<std::string, std::vector<std::string>> KeyList;
    static inline OrderedMap<std::string, Engine::Assets::ResourceLocation> dependenciesList;
    static inline int allResourceCount = 0;

    // Loads once, waits without blocking the frame. Completes with null when
    // the load failed; fails with a type error when the object is of another kind.
    template <class T>
    static Engine::Task<std::shared_ptr<T>> LoadAssetReferenceTask(const AssetReference& assetRef);
    // Loads once, blocking the caller. Throws InvalidKindError for another kind.
    template <class T>
    static std::shared_ptr<T> LoadAssetReferenceTaskSync(const AssetReference& assetRef);
    // The asset of a GUID (its catalogue address), loaded once.
    template <class T>
    static std::shared_ptr<T> GetAssetSync(const std::string& guid);
    // A routine that loads frame by frame and hands the handle over at its end.
    template <class T>
    static Engine::Routine LoadAssetReferenceSync(const AssetReference& assetRef, std::function<void(Handle)> onHandle);

    static void UnloadAssetReference(const AssetReference& assetRef);
    static void UnloadAllAssetReferences();

    // Opens the loading-bar cap and loads the scene (single mode closes every
    // other scene). On failure the reset-game popup is the only result.
    static Engine::Task<void> LoadSceneTask(const std::string& SceceName, std::function<void()> loadBack,
                                            bool unloadOther);
    // Unloads a scene loaded by LoadSceneTask. `back` runs once the unload has
    // ended: with true on success, with false when it failed (the entry then
    // stays, and a later call tries again). A scene not loaded here: nothing.
    static void UnloadScene(const std::string& SceneName, std::function<void(bool succeeded)> back);

    // Content preload (labels and dependencies of the catalogue).
    static Engine::Routine Preload();
    static Engine::Routine DoAddPackages(std::function<void()> finishCall);
    static void GetAAScenceDependenciesResource(const std::string& SceceName, std::function<void()> call);
    static void LoadScenceDependciesResource(std::vector<Engine::Assets::ResourceLocation> list,
                                             const std::string& SceceName, std::function<void()> call);

    // Forgets every table (tests).
    static void ResetForTests();

private:
    static void LogLoadFailure(const std::string& referenceText) {
        Engine::Log::Error("aa资源加载失败：" + referenceText);
    }
    static void RaiseReloadPopup(bool loadScene, const std::string& sceneName);
    // The stored handle of a reference. An entry left by a reference that
    // went away without releasing it can sit under a reused address; it names
    // another asset, so it is released and dropped instead of answered.
    static std::map<const AssetReference*, Handle>::iterator FindStored(const AssetReference& assetRef) {
        auto it = s_assetReferenceAsyncOp.find(&assetRef);
        if (it == s_assetReferenceAsyncOp.end() || it->second.DebugName() == assetRef.address()) return it;
        Engine::Log::Error("[AssetsHelper] stale handle of " + it->second.DebugName() + " dropped for " +
                           assetRef.ToString());
        Engine::Assets::Catalogue::Release(it->second);
        s_assetReferenceAsyncOp.erase(it);
        return s_assetReferenceAsyncOp.end();
    }
    static void CountDone(int& count);
    static inline std::vector<std::unique_ptr<AssetReference>> s_ownedReferences;
};

// An address-keyed cache of loaded objects; an entry reads empty once its
// object is gone.
class AssetsCache {
public:
    struct CacheEntry {
        std::string address;
        std::weak_ptr<void> cacheObj;
        std::type_index type = std::type_index(typeid(void));

        template <class T>
        std::shared_ptr<T> GetObject() const {
            auto obj = cacheObj.lock();
            if (!obj || type != std::type_index(typeid(T))) return nullptr;
            return std::static_pointer_cast<T>(obj);
        }
        bool HadObject(const std::shared_ptr<void>& obj) const {
            auto mine = cacheObj.lock();
            return mine && obj && mine == obj;
        }
        template <class T>
        void SetObject(const std::shared_ptr<T>& obj) {
            if (!obj) return;
            cacheObj = obj;
            type = std::type_index(typeid(T));
        }
    };

    static inline std::map<std::string, CacheEntry> cacheEntries;

    template <class T>
    static std::shared_ptr<T> Get(const std::string& key) {
        auto it = cacheEntries.find(key);
        return it == cacheEntries.end() ? nullptr : it->second.GetObject<T>();
    }
    template <class T>
    static bool Has(const std::string& key) {
        return Get<T>(key) != nullptr;
    }
    template <class T>
    static std::shared_ptr<T> Set(const std::string& key, std::shared_ptr<T> obj) {
        auto& entry = cacheEntries[key];
        entry.address = key;
        if (!obj) return nullptr;
        if (!entry.HadObject(obj)) entry.SetObject(obj);
        return obj;
    }
    // Whether any live object is cached for the key, whatever its kind.
    static bool HasLive(const std::string& key) {
        auto it = cacheEntries.find(key);
        return it != cacheEntries.end() && !it->second.cacheObj.expired();
    }
};

// ---- templates ----------------------------------------------------------------

template <class T>
Engine::Task<std::shared_ptr<T>> AssetsHelper::LoadAssetReferenceTask(const AssetReference& assetRef) {
    using namespace Engine::Assets;
    const AssetReference* key = &assetRef;
    Handle handle;
    auto found = FindStored(assetRef);
    handle = found != s_assetReferenceAsyncOp.end() ? found->second : Catalogue::LoadAssetAsync(assetRef);

    Engine::Task<std::shared_ptr<T>> task;
    auto finish = [task](const Handle& h) mutable {
        if (!h.IsValid() || h.Status() != AsyncOperationStatus::Succeeded) {
            task.Complete(nullptr);
            return;
        }
        try {
            task.Complete(h.template Result<T>());
        } catch (const InvalidKindError& e) {
            task.Fail(e.what());
        }
    };
    if (handle.IsValid() && !handle.IsDone()) {
        const std::string text = assetRef.ToString();
        handle.OnCompleted([key, text, finish](const Handle& h) mutable {
            if (h.Status() != AsyncOperationStatus::Succeeded)
                LogLoadFailure(text);
            else if (!s_assetReferenceAsyncOp.count(key))
                s_assetReferenceAsyncOp.emplace(key, h);
            finish(h);
        });
    } else {
        finish(handle);
    }
    return task;
}

template <class T>
std::shared_ptr<T> AssetsHelper::LoadAssetReferenceTaskSync(const AssetReference& assetRef) {
    using namespace Engine::Assets;
    const AssetReference* key = &assetRef;
    Handle handle;
    auto found = FindStored(assetRef);
    if (found != s_assetReferenceAsyncOp.end()) {
        handle = found->second;
    } else {
        handle = Catalogue::LoadAssetAsync(assetRef);
        handle.WaitForCompletion();
        if (handle.Status() != AsyncOperationStatus::Succeeded)
            LogLoadFailure(assetRef.ToString());
        else if (!s_assetReferenceAsyncOp.count(key))
            s_assetReferenceAsyncOp.emplace(key, handle);
    }
    if (!handle.IsValid() || handle.Status() != AsyncOperationStatus::Succeeded) return nullptr;
    return handle.template Result<T>();
}

template <class T>
std::shared_ptr<T> AssetsHelper::GetAssetSync(const std::string& guid) {
    // The reference lives as long as its table entry may, so its key never dangles.
    s_ownedReferences.push_back(std::make_unique<AssetReference>(guid));
    return LoadAssetReferenceTaskSync<T>(*s_ownedReferences.back());
}

template <class T>
Engine::Routine AssetsHelper::LoadAssetReferenceSync(const AssetReference& assetRef, std::function<void(Handle)> onHandle) {
    const AssetReference* key = &assetRef;
    Handle handle;
    auto found = FindStored(assetRef);
    if (found != s_assetReferenceAsyncOp.end()) {
        handle = found->second;
    } else {
        handle = Engine::Assets::Catalogue::LoadAssetAsync(assetRef);
        while (!handle.IsDone()) co_await Engine::Wait::NextFrame();
    }
    // A failed load is not kept, so that the next request loads again.
    if (handle.Status() != Engine::Assets::AsyncOperationStatus::Succeeded)
        LogLoadFailure(assetRef.ToString());
    else if (!s_assetReferenceAsyncOp.count(key))
        s_assetReferenceAsyncOp.emplace(key, handle);
    if (onHandle) onHandle(handle);
}

}  // namespace Bustlefield
