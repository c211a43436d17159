#pragma once
// The game's one entry for loading assets and scenes through the asset
// catalogue. It keeps one load handle per asset reference and per scene name,
// so that an asset is loaded once however often it is asked for and can be
// released later, and turns a failed scene load into the reset-game popup.
//
// Asset references are keys by identity: the object that holds a reference
// (a template, a settings asset) releases it with UnloadAssetReference before
// it goes away.
//
// The tables hold handles of the engine's catalogue, so they live as long as
// one catalogue generation: after Catalogue::Reset the next call finds them
// empty (the handles they held were dropped with it).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Task.h"
#include "Game/core/log/BFTLogger.h"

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

    // What the helper keeps of the current catalogue generation.
    struct Tables {
        std::map<const AssetReference*, Handle> assetReferenceOps;
        std::map<std::string, Handle> labelOps;
        std::map<std::string, Handle> sceneOps;
        int sceneDependencies = 0;
        OrderedMap<std::string, std::vector<std::string>> keyList;
        OrderedMap<std::string, Engine::Assets::ResourceLocation> dependencies;
        int allResourceCount = 0;
        // GUID references made by GetAssetSync: they live as long as the table entries keyed by them.
        std::vector<std::unique_ptr<AssetReference>> ownedReferences;
    };
    static Tables& State();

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

private:
    static void LogLoadFailure(const std::string& referenceText) {
        BFTLogger::LogError("aa资源加载失败：" + referenceText);
    }
    static void RaiseReloadPopup(bool loadScene, const std::string& sceneName);
    // The stored handle of a reference. An entry left by a reference that
    // went away without releasing it can sit under a reused address; it names
    // another asset, so it is released and dropped instead of answered.
    static std::map<const AssetReference*, Handle>::iterator FindStored(const AssetReference& assetRef) {
        auto& ops = State().assetReferenceOps;
        auto it = ops.find(&assetRef);
        if (it == ops.end() || it->second.DebugName() == assetRef.address()) return it;
        BFTLogger::LogError("[AssetsHelper] stale handle of " + it->second.DebugName() + " dropped for " +
                           assetRef.ToString());
        Engine::Assets::Catalogue::Release(it->second);
        ops.erase(it);
        return ops.end();
    }
    // Stores a succeeded load under its reference unless one is stored already.
    static void Keep(const AssetReference* key, const Handle& handle) {
        auto& ops = State().assetReferenceOps;
        if (!ops.count(key)) ops.emplace(key, handle);
    }
    static void CountDone(int& count);
};

// An address-keyed cache of loaded objects; an entry reads empty once its
// object is gone. Like the helper's tables, it holds one catalogue generation.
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

    static std::map<std::string, CacheEntry>& Entries();

    template <class T>
    static std::shared_ptr<T> Get(const std::string& key) {
        auto& entries = Entries();
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : it->second.GetObject<T>();
    }
    template <class T>
    static bool Has(const std::string& key) {
        return Get<T>(key) != nullptr;
    }
    template <class T>
    static std::shared_ptr<T> Set(const std::string& key, std::shared_ptr<T> obj) {
        auto& entry = Entries()[key];
        entry.address = key;
        if (!obj) return nullptr;
        if (!entry.HadObject(obj)) entry.SetObject(obj);
        return obj;
    }
    // Whether any live object is cached for the key, whatever its kind.
    static bool HasLive(const std::string& key) {
        auto& entries = Entries();
        auto it = entries.find(key);
        return it != entries.end() && !it->second.cacheObj.expired();
    }
};

// ---- templates ----------------------------------------------------------------

template <class T>
Engine::Task<std::shared_ptr<T>> AssetsHelper::LoadAssetReferenceTask(const AssetReference& assetRef) {
    using namespace Engine::Assets;
    const AssetReference* key = &assetRef;
    Handle handle;
    auto found = FindStored(assetRef);
    handle = found != State().assetReferenceOps.end() ? found->second : Catalogue::LoadAssetAsync(assetRef);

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
            else
                Keep(key, h);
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
    if (found != State().assetReferenceOps.end()) {
        handle = found->second;
    } else {
        handle = Catalogue::LoadAssetAsync(assetRef);
        handle.WaitForCompletion();
        if (handle.Status() != AsyncOperationStatus::Succeeded)
            LogLoadFailure(assetRef.ToString());
        else
            Keep(key, handle);
    }
    if (!handle.IsValid() || handle.Status() != AsyncOperationStatus::Succeeded) return nullptr;
    return handle.template Result<T>();
}

template <class T>
std::shared_ptr<T> AssetsHelper::GetAssetSync(const std::string& guid) {
    // The reference lives as long as its table entry may, so its key never dangles.
    auto& owned = State().ownedReferences;
    owned.push_back(std::make_unique<AssetReference>(guid));
    return LoadAssetReferenceTaskSync<T>(*owned.back());
}

template <class T>
Engine::Routine AssetsHelper::LoadAssetReferenceSync(const AssetReference& assetRef, std::function<void(Handle)> onHandle) {
    const AssetReference* key = &assetRef;
    Handle handle;
    auto found = FindStored(assetRef);
    if (found != State().assetReferenceOps.end()) {
        handle = found->second;
    } else {
        handle = Engine::Assets::Catalogue::LoadAssetAsync(assetRef);
        while (!handle.IsDone()) co_await Engine::Wait::NextFrame();
    }
    // A failed load is not kept, so that the next request loads again.
    if (handle.Status() != Engine::Assets::AsyncOperationStatus::Succeeded)
        LogLoadFailure(assetRef.ToString());
    else
        Keep(key, handle);
    if (onHandle) onHandle(handle);
}

}  // namespace Bustlefield
