#pragma once
// Loads and unloads scenes one request at a time. Requests wait in a queue;
// the one being served becomes an ordered list of scene actions that follows
// the dependencies declared in the settings, each action waiting for the
// engine's notice that its scene has loaded or unloaded. Every scene is
// loaded additively; progress and completion are published through static
// notifications.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Scenes/SceneManager.h"
#include "VModules/SceneLoader/Notification.h"
#include "VModules/SceneLoader/SceneLoaderSettings.h"

namespace VModules::SceneLoader {

using Callback = std::function<void()>;

class SceneLoader : public Engine::Behaviour {
public:
    enum class Status { Loading = 0, Loaded = 1, Unloading = 2, Unloaded = 3 };
    struct State {
        Status status = Status::Unloaded;
        float progressPercent = 0;
        std::string ToString() const;
    };
    struct SceneAction {
        enum class Type { Load = 0, Unload = 1 };
        std::string sceneName;
        Type type = Type::Load;
    };

    struct RequestLoadScene {
        std::string scene;
        Callback loadingCallback;
        Callback unloadingCallback;
        bool reloadIfExists = false;
    };
    struct RequestUnloadScene {
        std::string scene;
        Callback unloadingCallback;
    };
    struct RequestUnloadGroup {
        std::string groupId;
        Callback callback;
    };
    struct RequestUnloadAll {
        Callback callback;
        std::optional<std::vector<std::string>> preserveList;
    };
    using IRequest = std::variant<RequestLoadScene, RequestUnloadScene, RequestUnloadGroup, RequestUnloadAll>;

    // scene name, percent, general percent
    static inline Notification<const std::string&, float, float> OnSceneLoadProgressUpdate;
    static inline Notification<const std::string&> OnLoadingPartComplete;
    static inline Notification<const std::string&> OnLoadingComplete;
    static inline Notification<float> OnGeneralSceneLoadProgressUpdate;
    static inline Notification<const std::string&, float, float> OnSceneUnloadProgressUpdate;
    static inline Notification<const std::string&> OnUnloadingPartComplete;
    static inline Notification<const std::string&> OnUnloadingComplete;
    static inline Notification<float> OnGeneralSceneUnloadProgressUpdate;

    static void LoadScene(const std::string& scene, Callback loadingCallback = nullptr,
                          Callback unloadingCallback = nullptr, bool reloadIfExists = false, bool unloadOthers = false);
    static void UnloadScene(const std::string& scene, Callback callback = nullptr);
    static void UnloadGroup(const std::string& groupId, Callback callback = nullptr);
    static void UnloadAll(std::optional<std::vector<std::string>> preserveList = std::nullopt,
                          Callback callback = nullptr);

    static SceneLoader* Instance();
    // Creates the persistent "SceneLoader" object once; the start-up hook
    // calls it before the first scene's objects wake.
    static SceneLoader* CreateInstance();
    // Has the engine create the loader once the first scene exists, before
    // any of its objects is built.
    static void InstallStartupHook();
    static State GetSceneState(const std::string& scene);
    static State GetSceneState(const Engine::Scene& scene) { return GetSceneState(scene.name); }
    static bool isBusy() { return s_isBusy; }
    static void SetIsBusy(bool busy) { s_isBusy = busy; }

    const SceneLoadInfo* GetSceneLoadInfo(const std::string& scene) const;
    bool IsRegistered(const std::string& scene) const;
    std::vector<std::string> LoadedSceneNames() const;

    void OnDestroy() override;

    // Destroys the loader and forgets its static state (tests).
    static void DestroyInstanceForTests();

private:
    void Init();
    void Enqueue(IRequest request);
    void PerformNextRequest();
    void Serve(RequestLoadScene& r);
    void Serve(RequestUnloadScene& r);
    void Serve(RequestUnloadGroup& r);
    void Serve(RequestUnloadAll& r);

    void RunActions(const std::string& scene, Callback callback, Notification<const std::string&>& completed,
                    void (SceneLoader::*buildList)(const std::string&, std::vector<std::string>&));
    void BuildLoadList(const std::string& scene, std::vector<std::string>& path);
    void BuildUnloadList(const std::string& scene, std::vector<std::string>& path);
    void OptimizeHandles();
    void HandleNext();
    Engine::Routine LoadRoutine(std::string scene);
    Engine::Routine UnloadRoutine(std::string scene);
    void OnSceneLoaded(const std::string& scene);
    void OnSceneUnloaded(const std::string& scene);
    void InvokeUnloadCallbacks(const std::string& scene);
    float GeneralPercent(int left) const;

    void SetLoaded(const std::string& scene);
    void EraseLoaded(const std::string& scene);
    void SetState(const std::string& scene, Status status, float percent);

    static inline bool s_isBusy = false;
    static inline SceneLoader* s_instance = nullptr;

    std::deque<IRequest> m_requests;
    // Insertion-ordered: unload-all and group unloads walk it in this order.
    std::vector<std::pair<std::string, std::optional<SceneLoadInfo>>> m_loadedScenes;
    std::map<std::string, State> m_scenesState;
    std::map<std::string, std::vector<Callback>> m_unloadCallbacks;
    std::deque<SceneAction> m_needToHandle;
    std::vector<std::string> m_activeScenes;
    int m_generalNeedToHandleCount = 0;
    Callback m_handleComplete;
    std::shared_ptr<SceneLoaderSettings> m_sceneConfig;
    int m_loadedListener = 0;
    int m_unloadedListener = 0;
};

}  // namespace VModules::SceneLoader
