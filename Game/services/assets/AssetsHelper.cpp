/*
 * Loads startup assets, scenes and the bundles they depend on, and keeps the resulting handles so
 * that work is not repeated and can be released later. The startup path runs Preload to list keys
 * and bundles, then DoAddPackages loads bundles before assets and fills AssetsCache. The scene
 * path finds a scene's bundles, loads them one after another and then calls back, while
 * LoadSceneTask and UnloadScene handle the scene itself. The paths share the tables behind
 * State(), including labelOps, which marks what is already loaded, and the counters behind the
 * progress figure. Load failures are logged and answered with a popup.
 */
#include "Game/services/assets/AssetsHelper.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

#include <algorithm>

#include "Game/core/events/LoadingEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield {

using Engine::Assets::AsyncOperationStatus;
using Engine::Assets::Catalogue;
using Engine::Assets::ResourceLocation;

namespace {

// State that belongs to the catalogue's current generation, started anew
// (empty) on the first use after the catalogue was reset.
template <class T>
T& OfCurrentCatalogue() {
    // Each type T gets its own pair of statics, so Tables and the cache entries are renewed
    // independently, each on its own first use after a reset.
    static std::unique_ptr<T> state;
    static uint64_t generation = 0;
    // A reference obtained earlier dangles once this replaces the object. Callers should therefore
    // fetch the state again after anything that may reset the catalogue, above all after a wait.
    if (!state || generation != Catalogue::Generation()) {
        state = std::make_unique<T>();
        generation = Catalogue::Generation();
    }
    return *state;
}

}  // namespace

AssetsHelper::Tables& AssetsHelper::State() { return OfCurrentCatalogue<Tables>(); }

std::map<std::string, AssetsCache::CacheEntry>& AssetsCache::Entries() {
    return OfCurrentCatalogue<std::map<std::string, CacheEntry>>();
}

void AssetsHelper::UnloadAssetReference(const AssetReference& assetRef) {
    // The key is the address of the AssetReference object, not its content, so an equal copy will
    // not find the entry. An unknown reference is ignored, which makes a repeated unload harmless.
    auto it = State().assetReferenceOps.find(&assetRef);
    if (it == State().assetReferenceOps.end()) return;
    Catalogue::Release(it->second);
    State().assetReferenceOps.erase(it);
}

void AssetsHelper::UnloadAllAssetReferences() {
    for (auto& [key, handle] : State().assetReferenceOps) Catalogue::Release(handle);
    State().assetReferenceOps.clear();
}

Engine::Task<void> AssetsHelper::LoadSceneTask(const std::string& SceceName, std::function<void()> loadBack,
                                               bool unloadOther) {
    // The counters are shared with the bundle loading that comes before a scene, so they start
    // from zero again for the next round.
    State().sceneDependencies = 0;
    State().allResourceCount = 0;
    Bustlefield::Loading::ReportDownloadProgress(1.0f);
    auto handle = Catalogue::LoadSceneAsync(
        SceceName, unloadOther ? Engine::LoadSceneMode::Single : Engine::LoadSceneMode::Additive, true, 100);
    Engine::Task<void> task;
    handle.OnCompleted([SceceName, loadBack, task](const Handle& h) mutable {
        if (h.Status() != AsyncOperationStatus::Succeeded) {
            BFTLogger::LogError(SceceName + " 场景加载失败！：");
            using namespace Bustlefield::Popups;
            VEventManager::EventManager::Instance().Raise(OpenSystemPopupRequest{
                .popup = Popup::ResetGameTip,
                .force = false,
                .popupReason = PopupReason::ResetGameTip,
                .metadata = MakeMetadata(
                    {{"TipsText", VModules::Localization::Tr(TextKeys::TIP_NETWORK_CONFIRM_REENTER)}, {"ShouCloseBtn", true}}),
                .forcedSiblingIndex = -1,
                .localpopup = true});
            // The task is completed on failure too, so an awaiting caller is not left hanging.
            // Completion therefore does not mean success; loadBack runs only when the scene did
            // load.
            task.Complete();
            return;
        }
        // The handle is stored before loadBack runs, so the callback can already ask UnloadScene
        // for this scene.
        if (!State().sceneOps.count(SceceName)) State().sceneOps.emplace(SceceName, h);
        if (loadBack) loadBack();
        task.Complete();
    });
    return task;
}

void AssetsHelper::UnloadScene(const std::string& SceneName, std::function<void(bool)> back) {
    auto it = State().sceneOps.find(SceneName);
    if (it == State().sceneOps.end()) return;
    // Copied out of the table, because the entry may be gone or replaced by the time the unload
    // completes.
    Handle loadHandle = it->second;
    auto unload = Catalogue::UnloadSceneAsync(loadHandle);
    unload.OnCompleted([SceneName, loadHandle, back](const Handle& h) {
        if (h.Status() == AsyncOperationStatus::Succeeded) {
            auto entry = State().sceneOps.find(SceneName);
            // The entry is erased only if it still holds the handle that was unloaded; a newer
            // load registered under the same name keeps its place.
            if (entry != State().sceneOps.end() && entry->second == loadHandle) State().sceneOps.erase(entry);
            if (back) back(true);
            return;
        }
        // Callers wait for this answer (a park switch goes on only then), so
        // a failure is reported rather than left unanswered.
        BFTLogger::LogError(SceneName + " 场景卸载失败！");
        if (back) back(false);
    });
}

// The metadata tells the popup what to retry: the startup path passes loadScene as false, the
// scene path passes true together with the scene's name.
void AssetsHelper::RaiseReloadPopup(bool loadScene, const std::string& sceneName) {
    using namespace Bustlefield::Popups;
    VEventManager::EventManager::Instance().Raise(
        OpenSystemPopupRequest{.popup = Popup::ReloadAssets,
                               .force = false,
                               .popupReason = PopupReason::ReloadAssets,
                               .metadata = MakeMetadata({{"LoadScene", loadScene}, {"SceceName", sceneName}}),
                               .forcedSiblingIndex = -1,
                               .localpopup = true});
}

void AssetsHelper::CountDone(int& count) {
    ++count;
    // With 40 resources, 10 done reports 0.25, while 2 done would be 0.05 and is raised to the
    // floor of 0.1. A total of zero counts as finished, which also avoids dividing by zero.
    float share = State().allResourceCount > 0 ? float(count) / float(State().allResourceCount) : 1.f;
    Bustlefield::Loading::ReportDownloadProgress(std::max(0.1f, share));
}

Engine::Routine AssetsHelper::Preload() {
    BFTLogger::Log("PreLoad AA label is SettingsGroup");
    auto locations = Catalogue::LoadResourceLocationsAsync("SettingsGroup");
    while (!locations.IsDone()) co_await Engine::Wait::NextFrame();
    if (locations.Status() == AsyncOperationStatus::Succeeded) {
        for (const auto& loc : Catalogue::Locations(locations)) {
            auto& list = State().keyList[loc.primaryKey];
            // Keyed by primary key, so a bundle shared by several assets is stored, loaded and
            // counted once.
            for (const auto& dep : loc.dependencies)
                if (dep.kind == ResourceLocation::Kind::Bundle && !State().dependencies.contains(dep.primaryKey))
                    State().dependencies[dep.primaryKey] = dep;
            if (std::find(list.begin(), list.end(), loc.primaryKey) == list.end()) list.push_back(loc.primaryKey);
        }
    } else {
        BFTLogger::LogError("SettingsGroup资源加载失败！：");
        RaiseReloadPopup(false, "");
    }
    // Counts one unit per bundle and per key, matching the CountDone calls in DoAddPackages: 5
    // bundles and 20 keys add 25.
    State().allResourceCount += int(State().dependencies.size() + State().keyList.size());
    // Released only here because the loop above still reads the locations through this handle. It
    // is released after a failure as well.
    Catalogue::Release(locations);
}

Engine::Routine AssetsHelper::DoAddPackages(std::function<void()> finishCall) {
    // A filled keyList means the listing has been done, so it is not fetched again.
    if (State().keyList.empty()) co_await Preload();
    int downloadCount = 0;
    // Iterates over a copy, since the coroutine is suspended inside the loop and other code may
    // change the table in the meantime. Bundles come first because the assets below depend on
    // them.
    for (auto& [key, location] : std::vector(State().dependencies.begin(), State().dependencies.end())) {
        if (State().labelOps.count(key)) {
            // Something already loaded still counts as done; otherwise the progress could not
            // reach the full total.
            CountDone(downloadCount);
            continue;
        }
        auto bundle = Catalogue::LoadBundleAsync(location);
        while (!bundle.IsDone()) co_await Engine::Wait::NextFrame();
        if (bundle.Status() != AsyncOperationStatus::Succeeded) {
            BFTLogger::LogError("依赖资源加载失败！：" + key);
            RaiseReloadPopup(false, "");
            // Stops without calling finishCall. Handles stored so far remain in labelOps, so
            // another run skips them and continues with what is left.
            co_return;
        }
        State().labelOps[key] = bundle;
        CountDone(downloadCount);
    }
    for (auto& [key, addresses] : std::vector(State().keyList.begin(), State().keyList.end())) {
        for (const auto& address : addresses) {
            if (State().labelOps.count(address)) {
                CountDone(downloadCount);
                continue;
            }
            auto asset = Catalogue::LoadAssetAsync(address);
            while (!asset.IsDone()) co_await Engine::Wait::NextFrame();
            if (asset.Status() != AsyncOperationStatus::Succeeded) {
                BFTLogger::LogError("资源加载失败！：" + address);
                RaiseReloadPopup(false, "");
                co_return;
            }
            State().labelOps[address] = asset;
            CountDone(downloadCount);
            // A live cached object is left alone, so those already using it keep sharing the same
            // one.
            if (!AssetsCache::HasLive(address)) {
                auto [object, type] = asset.RawResult();
                auto& entry = AssetsCache::Entries()[address];
                entry.address = address;
                entry.cacheObj = object;
                entry.type = type;
            }
        }
    }
    if (finishCall) finishCall();
}

void AssetsHelper::GetAAScenceDependenciesResource(const std::string& SceceName, std::function<void()> call) {
    auto locations = Catalogue::LoadResourceLocationsAsync(SceceName);
    locations.OnCompleted([SceceName, call](const Handle& h) {
        if (h.Status() != AsyncOperationStatus::Succeeded) {
            BFTLogger::LogError(SceceName + " 资源加载失败！：");
            RaiseReloadPopup(true, SceceName);
            return;
        }
        std::vector<ResourceLocation> bundles;
        for (const auto& loc : Catalogue::Locations(h))
            for (const auto& dep : loc.dependencies) {
                if (dep.kind != ResourceLocation::Kind::Bundle) continue;
                // Several locations can name the same bundle; dropping repeats keeps the total
                // below equal to the number of loading steps.
                bool seen = std::any_of(bundles.begin(), bundles.end(),
                                        [&](const ResourceLocation& b) { return b.primaryKey == dep.primaryKey; });
                if (!seen) bundles.push_back(dep);
            }
        State().allResourceCount = int(bundles.size());
        LoadScenceDependciesResource(std::move(bundles), SceceName, call);
    });
}

// Takes the first bundle off its own copy of the list and calls itself with the rest, so bundles
// load strictly one at a time. The empty list ends the chain and triggers call. With three bundles
// the progress goes 1/3, 2/3, 1.
void AssetsHelper::LoadScenceDependciesResource(std::vector<ResourceLocation> list, const std::string& SceceName,
                                                std::function<void()> call) {
    if (list.empty()) {
        if (call) call();
        return;
    }
    ResourceLocation item = list.front();
    list.erase(list.begin());
    if (State().labelOps.count(item.primaryKey)) {
        CountDone(State().sceneDependencies);
        LoadScenceDependciesResource(std::move(list), SceceName, call);
        return;
    }
    auto bundle = Catalogue::LoadBundleAsync(item);
    bundle.OnCompleted([item, list, SceceName, call](const Handle& h) {
        if (h.Status() != AsyncOperationStatus::Succeeded) {
            BFTLogger::LogError("依赖资源加载失败！：" + item.primaryKey);
            RaiseReloadPopup(true, SceceName);
            // Returning here breaks the chain: the remaining bundles are not requested and call
            // does not run. Going on is left to the reload popup.
            return;
        }
        CountDone(State().sceneDependencies);
        LoadScenceDependciesResource(list, SceceName, call);
        State().labelOps[item.primaryKey] = h;
    });
}


}  // namespace Bustlefield
