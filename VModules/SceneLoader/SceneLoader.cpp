#include "VModules/SceneLoader/SceneLoader.h"

#include <algorithm>

#include <fmt/format.h>

#include "Engine/Core/Log.h"

namespace VModules::SceneLoader {

using Engine::SceneManager;

namespace {
const char* StatusName(SceneLoader::Status s) {
    switch (s) {
        case SceneLoader::Status::Loading: return "Loading";
        case SceneLoader::Status::Loaded: return "Loaded";
        case SceneLoader::Status::Unloading: return "Unloading";
        case SceneLoader::Status::Unloaded: return "Unloaded";
    }
    return "Unloaded";
}
}  // namespace

std::string SceneLoader::State::ToString() const { return fmt::format("{0}: {1}%", StatusName(status), progressPercent); }

// ---- static requests --------------------------------------------------------

void SceneLoader::LoadScene(const std::string& scene, Callback loadingCallback, Callback unloadingCallback,
                            bool reloadIfExists, bool unloadOthers) {
    if (!s_instance) {
        Engine::Log::Error("[SceneLoader] no loader to load \"" + scene + "\"");
        return;
    }
    s_instance->m_requests.push_back(
        RequestLoadScene{scene, std::move(loadingCallback), std::move(unloadingCallback), reloadIfExists});
    if (unloadOthers) s_instance->m_requests.push_back(RequestUnloadAll{nullptr, std::vector<std::string>{scene}});
    s_instance->PerformNextRequest();
}

void SceneLoader::UnloadScene(const std::string& scene, Callback callback) {
    if (!s_instance) {
        Engine::Log::Error("[SceneLoader] no loader to unload \"" + scene + "\"");
        return;
    }
    s_instance->Enqueue(RequestUnloadScene{scene, std::move(callback)});
}

void SceneLoader::UnloadGroup(const std::string& groupId, Callback callback) {
    if (!s_instance) {
        Engine::Log::Error("[SceneLoader] no loader to unload group \"" + groupId + "\"");
        return;
    }
    s_instance->Enqueue(RequestUnloadGroup{groupId, std::move(callback)});
}

void SceneLoader::UnloadAll(std::optional<std::vector<std::string>> preserveList, Callback callback) {
    if (!s_instance) {
        Engine::Log::Error("[SceneLoader] no loader to unload all scenes");
        return;
    }
    s_instance->Enqueue(RequestUnloadAll{std::move(callback), std::move(preserveList)});
}

void SceneLoader::Enqueue(IRequest request) {
    m_requests.push_back(std::move(request));
    PerformNextRequest();
}

// ---- instance -----------------------------------------------------------------

SceneLoader* SceneLoader::Instance() { return s_instance ? s_instance : CreateInstance(); }

SceneLoader* SceneLoader::CreateInstance() {
    if (s_instance) return s_instance;
    auto* go = Engine::GameObject::Create("SceneLoader");
    Engine::GameObject::DontDestroyOnLoad(go);
    s_instance = go->AddComponent<SceneLoader>();
    s_instance->Init();
    return s_instance;
}

void SceneLoader::InstallStartupHook() {
    SceneManager::AddStartupHook([] { CreateInstance(); });
}

void SceneLoader::DestroyInstanceForTests() {
    if (s_instance) {
        auto* go = s_instance->gameObject();
        s_instance->OnDestroy();
        s_instance = nullptr;
        if (go) Engine::GameObject::DestroyImmediate(go);
    }
    s_isBusy = false;
    OnSceneLoadProgressUpdate.Clear();
    OnLoadingPartComplete.Clear();
    OnLoadingComplete.Clear();
    OnGeneralSceneLoadProgressUpdate.Clear();
    OnSceneUnloadProgressUpdate.Clear();
    OnUnloadingPartComplete.Clear();
    OnUnloadingComplete.Clear();
    OnGeneralSceneUnloadProgressUpdate.Clear();
}

void SceneLoader::OnDestroy() {
    if (m_loadedListener) SceneManager::RemoveSceneLoadedListener(m_loadedListener);
    if (m_unloadedListener) SceneManager::RemoveSceneUnloadedListener(m_unloadedListener);
    m_loadedListener = m_unloadedListener = 0;
    if (s_instance == this) s_instance = nullptr;
}

SceneLoader::State SceneLoader::GetSceneState(const std::string& scene) {
    if (s_instance) {
        auto it = s_instance->m_scenesState.find(scene);
        if (it != s_instance->m_scenesState.end()) return it->second;
    }
    return State{Status::Unloaded, 0};
}

const SceneLoadInfo* SceneLoader::GetSceneLoadInfo(const std::string& scene) const {
    return m_sceneConfig ? m_sceneConfig->GetSceneLoadInfo(scene) : nullptr;
}

bool SceneLoader::IsRegistered(const std::string& scene) const {
    return std::any_of(m_loadedScenes.begin(), m_loadedScenes.end(), [&](const auto& e) { return e.first == scene; });
}

std::vector<std::string> SceneLoader::LoadedSceneNames() const {
    std::vector<std::string> names;
    for (const auto& e : m_loadedScenes) names.push_back(e.first);
    return names;
}

void SceneLoader::SetLoaded(const std::string& scene) {
    std::optional<SceneLoadInfo> info;
    if (const auto* i = GetSceneLoadInfo(scene)) info = *i;
    for (auto& e : m_loadedScenes)
        if (e.first == scene) {
            e.second = info;
            return;
        }
    m_loadedScenes.emplace_back(scene, info);
}

void SceneLoader::EraseLoaded(const std::string& scene) {
    std::erase_if(m_loadedScenes, [&](const auto& e) { return e.first == scene; });
}

void SceneLoader::SetState(const std::string& scene, Status status, float percent) {
    m_scenesState[scene] = State{status, percent};
}

// ---- start --------------------------------------------------------------------

void SceneLoader::Init() {
    if (m_sceneConfig) return;
    m_sceneConfig = SceneLoaderSettings::Load();
    if (!m_sceneConfig) {
        Engine::Log::Error(std::string("[SceneLoader] settings \"") + SceneLoaderSettings::RESOURCE_PATH +
                           "\" missing: the loader does not start");
        return;
    }
    m_loadedListener = SceneManager::AddSceneLoadedListener(
        [this](const Engine::Scene& s, Engine::LoadSceneMode) { OnSceneLoaded(s.name); });
    m_unloadedListener = SceneManager::AddSceneUnloadedListener([this](const Engine::Scene& s) { OnSceneUnloaded(s.name); });
    for (const auto& scene : SceneManager::LoadedScenes()) {
        SetLoaded(scene.name);
        SetState(scene.name, Status::Loaded, 100);
    }

    s_isBusy = true;
    m_needToHandle.clear();
    for (const auto& e : std::vector(m_loadedScenes)) {
        std::vector<std::string> path;
        BuildLoadList(e.first, path);
    }
    OptimizeHandles();
    std::vector<std::string> noted;
    for (const auto& a : m_needToHandle) noted.push_back(a.sceneName);
    m_generalNeedToHandleCount = int(m_needToHandle.size());
    m_handleComplete = [this, noted] {
        s_isBusy = false;
        for (const auto& n : noted) OnLoadingComplete.Invoke(n);
        PerformNextRequest();
    };
    HandleNext();
}

// ---- serving --------------------------------------------------------------------

void SceneLoader::PerformNextRequest() {
    if (s_isBusy || m_requests.empty()) return;
    IRequest request = std::move(m_requests.front());
    m_requests.pop_front();
    std::visit([this](auto& r) { Serve(r); }, request);
}

void SceneLoader::Serve(RequestLoadScene& r) {
    if (r.unloadingCallback) m_unloadCallbacks[r.scene].push_back(r.unloadingCallback);
    if (IsRegistered(r.scene)) {
        if (r.reloadIfExists) {
            std::string scene = r.scene;
            Callback loading = r.loadingCallback;
            UnloadScene(scene, [scene, loading] { LoadScene(scene, loading, nullptr, true, true); });
        } else {
            if (r.loadingCallback) r.loadingCallback();
            PerformNextRequest();
        }
        return;
    }
    RunActions(r.scene, r.loadingCallback, OnLoadingComplete, &SceneLoader::BuildLoadList);
}

// Expands one scene's request into its ordered actions and carries them out;
// when the last has ended the request completes and the next one is served.
void SceneLoader::RunActions(const std::string& scene, Callback callback, Notification<const std::string&>& completed,
                             void (SceneLoader::*buildList)(const std::string&, std::vector<std::string>&)) {
    s_isBusy = true;
    m_handleComplete = [this, scene, callback, &completed] {
        s_isBusy = false;
        completed.Invoke(scene);
        if (callback) callback();
        PerformNextRequest();
    };
    m_needToHandle.clear();
    std::vector<std::string> path;
    (this->*buildList)(scene, path);
    OptimizeHandles();
    m_generalNeedToHandleCount = int(m_needToHandle.size());
    HandleNext();
}

void SceneLoader::Serve(RequestUnloadScene& r) {
    RunActions(r.scene, r.unloadingCallback, OnUnloadingComplete, &SceneLoader::BuildUnloadList);
}

void SceneLoader::Serve(RequestUnloadGroup& r) {
    s_isBusy = true;
    m_needToHandle.clear();
    std::vector<std::string> noted;
    for (const auto& [name, info] : m_loadedScenes)
        if (info && info->groupId == r.groupId) {
            m_needToHandle.push_back(SceneAction{name, SceneAction::Type::Unload});
            noted.push_back(name);
        }
    OptimizeHandles();
    m_generalNeedToHandleCount = int(m_needToHandle.size());
    Callback callback = r.callback;
    m_handleComplete = [this, noted, callback] {
        s_isBusy = false;
        for (const auto& n : noted) OnUnloadingComplete.Invoke(n);
        if (callback) callback();
        PerformNextRequest();
    };
    HandleNext();
}

void SceneLoader::Serve(RequestUnloadAll& r) {
    s_isBusy = true;
    m_needToHandle.clear();
    std::vector<std::string> spared;
    if (r.preserveList && !r.preserveList->empty()) {
        for (const auto& name : *r.preserveList) {
            auto it = std::find_if(m_loadedScenes.begin(), m_loadedScenes.end(),
                                   [&](const auto& e) { return e.first == name; });
            if (it == m_loadedScenes.end()) continue;
            if (!it->second) {
                spared.push_back(name);
                continue;
            }
            spared.push_back(it->second->sceneName);
            for (const auto& n : it->second->loadAfterCurrent) spared.push_back(n);
            for (const auto& n : it->second->loadBeforeCurrent) spared.push_back(n);
        }
    }
    std::vector<std::string> noted;
    for (const auto& [name, info] : m_loadedScenes) {
        if (info && info->isPersistent) continue;
        if (std::find(spared.begin(), spared.end(), name) != spared.end()) continue;
        m_needToHandle.push_back(SceneAction{name, SceneAction::Type::Unload});
        noted.push_back(name);
    }
    OptimizeHandles();
    m_generalNeedToHandleCount = int(m_needToHandle.size());
    Callback callback = r.callback;
    m_handleComplete = [this, noted, callback] {
        s_isBusy = false;
        for (const auto& n : noted) OnUnloadingComplete.Invoke(n);
        if (callback) callback();
        PerformNextRequest();
    };
    HandleNext();
}

// ---- action lists -----------------------------------------------------------------

void SceneLoader::BuildLoadList(const std::string& scene, std::vector<std::string>& path) {
    if (std::find(path.begin(), path.end(), scene) != path.end()) {
        // A cycle in the declared dependencies would never end: cut it here.
        Engine::Log::Error("[SceneLoader] scene dependencies form a cycle through \"" + scene + "\"");
        return;
    }
    const SceneLoadInfo* info = GetSceneLoadInfo(scene);
    if (!info) {
        m_needToHandle.push_back(SceneAction{scene, SceneAction::Type::Load});
        return;
    }
    path.push_back(scene);
    auto before = info->loadBeforeCurrent;
    auto after = info->loadAfterCurrent;
    for (const auto& n : before) BuildLoadList(n, path);
    m_needToHandle.push_back(SceneAction{scene, SceneAction::Type::Load});
    for (const auto& n : after) BuildLoadList(n, path);
    path.pop_back();
}

void SceneLoader::BuildUnloadList(const std::string& scene, std::vector<std::string>& path) {
    if (std::find(path.begin(), path.end(), scene) != path.end()) {
        Engine::Log::Error("[SceneLoader] scene dependencies form a cycle through \"" + scene + "\"");
        return;
    }
    m_needToHandle.push_back(SceneAction{scene, SceneAction::Type::Unload});
    const SceneLoadInfo* info = GetSceneLoadInfo(scene);
    if (!info) return;
    path.push_back(scene);
    auto after = info->loadAfterCurrent;
    for (const auto& n : after) BuildUnloadList(n, path);
    path.pop_back();
}

void SceneLoader::OptimizeHandles() {
    std::deque<SceneAction> kept;
    for (const auto& a : m_needToHandle)
        if (std::none_of(kept.begin(), kept.end(), [&](const SceneAction& k) { return k.sceneName == a.sceneName; }))
            kept.push_back(a);
    m_needToHandle = std::move(kept);
}

float SceneLoader::GeneralPercent(int left) const {
    const float n = float(std::max(1, m_generalNeedToHandleCount));
    return 100.f / n + 100.f / n * (n - float(left));
}

// ---- carrying out -------------------------------------------------------------------

void SceneLoader::HandleNext() {
    if (m_needToHandle.empty()) {
        auto done = std::move(m_handleComplete);
        m_handleComplete = nullptr;
        if (done) done();
        return;
    }
    SceneAction head = m_needToHandle.front();
    if (head.type == SceneAction::Type::Load) {
        if (IsRegistered(head.sceneName))
            OnSceneLoaded(head.sceneName);
        else
            StartCoroutine(LoadRoutine(head.sceneName));
    } else {
        if (IsRegistered(head.sceneName))
            StartCoroutine(UnloadRoutine(head.sceneName));
        else
            OnSceneUnloaded(head.sceneName);
    }
}

Engine::Routine SceneLoader::LoadRoutine(std::string scene) {
    auto op = SceneManager::LoadSceneAsync(scene, Engine::LoadSceneMode::Additive);
    const float n = float(std::max(1, m_generalNeedToHandleCount));
    const float initial = 100.f / n * (n - float(m_needToHandle.size()));
    SetState(scene, Status::Loading, 0);
    auto dropHead = [this, scene] {
        // The engine cannot load it: the request goes on without it.
        Engine::Log::Error("[SceneLoader] scene \"" + scene + "\" could not be loaded");
        SetState(scene, Status::Unloaded, 0);
        if (!m_needToHandle.empty() && m_needToHandle.front().sceneName == scene) {
            m_needToHandle.pop_front();
            HandleNext();
        }
    };
    if (!op) {
        dropHead();
        co_return;
    }
    while (!op->isDone()) {
        co_await Engine::Wait::NextFrame();
        if (op->isDone()) break;
        float progress = op->progress();
        if (progress != 1.f) {
            float percent = progress * 100.f;
            SetState(scene, Status::Loading, percent);
            OnSceneLoadProgressUpdate.Invoke(scene, percent, initial + percent / n);
            OnGeneralSceneLoadProgressUpdate.Invoke(initial + percent / n);
        }
    }
    if (!op->succeeded()) dropHead();
}

Engine::Routine SceneLoader::UnloadRoutine(std::string scene) {
    for (auto it = m_activeScenes.rbegin(); it != m_activeScenes.rend(); ++it)
        if (*it == scene) {
            m_activeScenes.erase(std::next(it).base());
            break;
        }
    if (!m_activeScenes.empty()) SceneManager::SetActiveScene(SceneManager::GetSceneByName(m_activeScenes.back()));
    auto op = SceneManager::UnloadSceneAsync(scene);
    const float n = float(std::max(1, m_generalNeedToHandleCount));
    const float initial = 100.f / n * (n - float(m_needToHandle.size()));
    SetState(scene, Status::Unloading, 0);
    auto finishHere = [this, scene] {
        // The engine no longer has the scene (closed by other means): the
        // action ends as unloaded so that the request completes.
        if (!m_needToHandle.empty() && m_needToHandle.front().sceneName == scene &&
            m_needToHandle.front().type == SceneAction::Type::Unload)
            OnSceneUnloaded(scene);
    };
    if (!op) {
        finishHere();
        co_return;
    }
    while (!op->isDone()) {
        co_await Engine::Wait::NextFrame();
        if (op->isDone()) break;
        float progress = op->progress();
        if (progress != 1.f) {
            float percent = progress * 100.f;
            SetState(scene, Status::Unloading, percent);
            OnSceneUnloadProgressUpdate.Invoke(scene, percent, initial + percent / n);
            OnGeneralSceneUnloadProgressUpdate.Invoke(initial + percent / n);
        }
    }
    finishHere();
}

void SceneLoader::OnSceneLoaded(const std::string& scene) {
    const SceneLoadInfo* info = GetSceneLoadInfo(scene);
    if (info && info->setActiveAfterLoading) {
        m_activeScenes.push_back(scene);
        if (SceneManager::GetActiveScene().name != scene) SceneManager::SetActiveScene(SceneManager::GetSceneByName(scene));
    }
    if (m_needToHandle.empty() || m_needToHandle.front().sceneName != scene) {
        SetLoaded(scene);
        SetState(scene, Status::Loaded, 100);
        return;
    }
    int left = int(m_needToHandle.size());
    m_needToHandle.pop_front();
    float general = GeneralPercent(left);
    OnSceneLoadProgressUpdate.Invoke(scene, 100.f, general);
    OnGeneralSceneLoadProgressUpdate.Invoke(general);
    OnLoadingPartComplete.Invoke(scene);
    SetLoaded(scene);
    SetState(scene, Status::Loaded, 100);
    HandleNext();
}

void SceneLoader::OnSceneUnloaded(const std::string& scene) {
    if (m_needToHandle.empty() || m_needToHandle.front().sceneName != scene) return;
    int left = int(m_needToHandle.size());
    m_needToHandle.pop_front();
    float general = GeneralPercent(left);
    OnSceneUnloadProgressUpdate.Invoke(scene, 100.f, general);
    OnGeneralSceneUnloadProgressUpdate.Invoke(general);
    OnUnloadingPartComplete.Invoke(scene);
    EraseLoaded(scene);
    SetState(scene, Status::Unloaded, 0);
    InvokeUnloadCallbacks(scene);
    HandleNext();
}

void SceneLoader::InvokeUnloadCallbacks(const std::string& scene) {
    auto it = m_unloadCallbacks.find(scene);
    if (it == m_unloadCallbacks.end()) return;
    auto callbacks = std::move(it->second);
    m_unloadCallbacks.erase(it);
    for (auto& cb : callbacks)
        if (cb) cb();
}

}  // namespace VModules::SceneLoader
