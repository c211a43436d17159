#pragma once
// Scenes by name: loaded as the only scene or additively, asynchronously with
// progress polled each frame, unloaded, the active scene and build indexes,
// and notices when any scene has loaded or unloaded (whoever asked for it).
// A scene's content comes from the builder registered under its name, or,
// for a name with no builder, from its file Data/Scenes/<name>.json (see
// SceneFile.h); either runs with the new scene active, so the objects it
// creates are the scene's. A scene whose file cannot be read fails its load
// (the operation answers failure) and leaves the open scenes as they were.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

struct Scene {
    int handle = -1;
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
    bool IsValid() const { return handle >= 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

// One asynchronous load or unload. Progress runs from 0 to 1; it reaches 1
// when the operation is done.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    // False when the scene could not be loaded or unloaded.
    bool succeeded() const { return m_succeeded; }
    int priority = 0;
    // Called once when done (at once when already done).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

    // Engine side.
    void Advance(float progress);
    void Finish(bool succeeded);

private:
    float m_progress = 0;
    bool m_done = false;
    bool m_succeeded = false;
    std::vector<std::function<void(AsyncOperation&)>> m_completed;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

class SceneManager {
public:
    using Builder = std::function<void(const Scene&)>;

    // Registers the content of a scene; its build index is the order of
    // registration unless given. A null builder keeps the build index for a
    // scene read from its file. A scene with a file and no registration gets
    // the next build index when first asked for.
    static void RegisterScene(const std::string& name, Builder builder, int buildIndex = -1);
    // Registered in code or with a file under Data/Scenes.
    static bool HasScene(const std::string& name);
    static void UnregisterAllScenes();

    // Nothing when no scene of that name is registered (logged).
    static AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once, within the call; false when the scene cannot be loaded.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Nothing when no loaded scene has that name.
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    static AsyncOperationPtr UnloadSceneAsync(const Scene& scene);

    static Scene GetActiveScene();
    static bool SetActiveScene(const Scene& scene);
    static Scene GetSceneByName(const std::string& name);
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static std::vector<Scene> LoadedScenes();

    // Notices for every scene loaded or unloaded, whoever asked.
    static int AddSceneLoadedListener(std::function<void(const Scene&, LoadSceneMode)> fn);
    static void RemoveSceneLoadedListener(int id);
    static int AddSceneUnloadedListener(std::function<void(const Scene&)> fn);
    static void RemoveSceneUnloadedListener(int id);

    // Runs once, when the first scene is loaded: the scene exists and none of
    // its objects has been built (so none is awake yet).
    static void AddStartupHook(std::function<void()> hook);

    // How many frames an asynchronous load or unload takes (at least 1).
    static void SetFramesPerOperation(int frames);

    // Drops operations in flight and listeners (the registered scenes stay).
    static void Reset();
};

}  // namespace Engine
