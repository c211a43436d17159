/*
 * Opens and closes the World's scenes by name and reports each change to listeners. LoadScene does
 * its work within the call, while the asynchronous calls queue an entry that Step counts down from
 * a preUpdate hook and then runs. Both ways of loading meet in BuildScene, and closing goes
 * through DestroySceneNow. Builders, queue, listeners and start-up hooks live in one shared State.
 * A caller follows a queued entry through its AsyncOperation, which Step advances and finishes.
 */
#include "Engine/Scenes/SceneManager.h"

#include <algorithm>
#include <map>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneBases.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/SceneFile.h"

namespace Engine {

// An empty function is dropped here because calling one would throw inside Finish.
void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) return;
    if (m_done) {
        fn(*this);
        return;
    }
    m_completed.push_back(std::move(fn));
}

void AsyncOperation::Advance(float progress) {
    // Capped at 0.99 so that a caller polling progress sees 1 only after Finish, together with
    // isDone.
    if (!m_done) m_progress = std::clamp(progress, 0.f, 0.99f);
}

void AsyncOperation::Finish(bool succeeded) {
    // The first result stands: a second Finish neither changes it nor calls anyone again.
    if (m_done) return;
    // The final state is set before the callbacks run, so a callback reads the real outcome, and
    // one that calls OnCompleted again is answered at once.
    m_progress = 1.f;
    m_done = true;
    m_succeeded = succeeded;
    auto list = std::move(m_completed);
    m_completed.clear();
    for (auto& fn : list) fn(*this);
}

namespace {

struct Registered {
    SceneManager::Builder builder;
    int buildIndex = -1;
};

struct Pending {
    enum class Kind { Load, Unload } kind;
    std::string name;
    // Stays -1 for a load, whose scene has no id until it is built. An unload goes by this id, not
    // by the name.
    int sceneId = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    AsyncOperationPtr op;
    int framesLeft = 1;
    int framesTotal = 1;
};

struct State {
    std::map<std::string, Registered> scenes;
    int nextBuildIndex = 0;
    std::vector<Pending> pending;
    std::vector<std::pair<int, std::function<void(const Scene&, LoadSceneMode)>>> loaded;
    std::vector<std::pair<int, std::function<void(const Scene&)>>> unloaded;
    // Shared by both listener lists, so an id given out for one is not given out for the other.
    int nextListener = 1;
    int framesPerOperation = 3;
    bool hooked = false;
    std::vector<std::function<void()>> startupHooks;
    bool startupDone = false;
};

State& S() {
    static State s;
    return s;
}

// A null info becomes a Scene with handle -1, so the result of a failed lookup can be passed
// straight in and tested with IsValid.
Scene ToScene(const SceneInfo* info) {
    if (!info) return Scene{};
    return Scene{info->id, info->name, info->buildIndex, info->isLoaded};
}

void NotifyUnloaded(const Scene& scene) {
    // Works on a copy, so a listener may add or remove listeners while the round runs. One removed
    // during the round is still called this time.
    auto list = S().unloaded;
    for (auto& [id, fn] : list) fn(scene);
}

void NotifyLoaded(const Scene& scene, LoadSceneMode mode) {
    auto list = S().loaded;
    for (auto& [id, fn] : list) fn(scene, mode);
}

void DestroySceneNow(int sceneId) {
    // Copied before the scene is destroyed, because the notice afterwards still needs its name,
    // handle and build index.
    Scene scene = ToScene(World::Instance().Scene(sceneId));
    // Also ends the call for an id whose scene has already closed, for example along with one it
    // stood on.
    if (!scene.IsValid()) return;
    // The scenes standing on it close first, each with its own notice.
    for (int standing : ScenesStandingOn(sceneId)) DestroySceneNow(standing);
    World::Instance().DestroyScene(sceneId);
    scene.isLoaded = false;
    NotifyUnloaded(scene);
}

// A scene with no builder in code whose file is under Data/Scenes gets a
// build index the first time it is asked for.
bool Known(const std::string& name) {
    auto& s = S();
    if (s.scenes.count(name)) return true;
    if (!SceneFiles::SceneFileExists(name)) return false;
    // The null builder is what sends BuildScene to the file. Once entered, the name stays known
    // without another look at the disk.
    s.scenes[name] = Registered{nullptr, s.nextBuildIndex++};
    return true;
}

// Builds the scene and announces it; in single mode every other scene goes
// first. A scene read from its file fails, with nothing closed or opened,
// when the file cannot be read or would build more objects than one load may.
bool BuildScene(const std::string& name, LoadSceneMode mode) {
    auto& s = S();
    // The name must already be in the table, as the iterator is used without a check; both callers
    // ask Known first.
    auto it = s.scenes.find(name);
    SceneFiles::DocumentPtr document;
    if (!it->second.builder) {
        document = SceneFiles::ReadSceneFile(name);
        if (!document) {
            Log::Error("[Scenes] the scene \"" + name + "\" cannot be loaded: its file cannot be read");
            return false;
        }
        if (!SceneFiles::WithinObjectLimit(*document)) {
            Log::Error("[Scenes] the scene \"" + name + "\" cannot be loaded: it would build more than " +
                       std::to_string(SceneFiles::kMaxObjects) + " objects");
            return false;
        }
    }
    World& world = World::Instance();
    // Noted before the new scene takes over, so that an additive load can hand the active role
    // back at the end.
    int previousActive = world.activeSceneId();
    int id = world.CreateScene(name, it->second.buildIndex);
    world.SetActiveScene(id);
    // The new scene is active before the others close, so closing them
    // leaves no empty stand-in scene behind.
    if (mode == LoadSceneMode::Single)
        for (const auto& info : world.Scenes())
            if (info.id != id) DestroySceneNow(info.id);
    if (!s.startupDone) {
        // Set before the hooks run, so a hook that itself loads a scene does not start them a
        // second time.
        s.startupDone = true;
        auto hooks = std::move(s.startupHooks);
        s.startupHooks.clear();
        for (auto& h : hooks) h();
    }
    if (document) {
        // Errors inside a readable file are counted and logged but do not fail the load.
        auto report = SceneFiles::BuildScene(*document);
        if (report.errors > 0)
            Log::Warning("[Scenes] \"" + name + "\" loaded from " + document->file() + " with " +
                         std::to_string(report.errors) + " error(s)");
        else
            Log::Info("[Scenes] \"" + name + "\" loaded from " + document->file() + ": " +
                      std::to_string(report.objects) + " objects");
    } else if (it->second.builder) {
        // A builder that throws a std::exception does not undo the load: the scene keeps what was
        // built so far, is announced, and the call returns true.
        try {
            it->second.builder(ToScene(world.Scene(id)));
        } catch (const std::exception& e) {
            Log::Error("[Scenes] builder of \"" + name + "\" failed: " + e.what());
        }
    }
    // The earlier scene is looked up again because a hook or builder may have closed it meanwhile;
    // then the new scene stays active.
    if (mode == LoadSceneMode::Additive && world.Scene(previousActive)) world.SetActiveScene(previousActive);
    Scene scene = ToScene(world.Scene(id));
    NotifyLoaded(scene, mode);
    return true;
}

void Step() {
    auto& s = S();
    if (s.pending.empty()) return;
    // One operation at a time, in the order they were asked for.
    Pending& p = s.pending.front();
    // With 3 frames the first step reports 1/3 * 0.9 = 0.3, the second 0.6, and the third does the
    // work and finishes at 1. With 1 frame the work is done on the first step.
    if (--p.framesLeft > 0) {
        p.op->Advance(float(p.framesTotal - p.framesLeft) / float(p.framesTotal) * 0.9f);
        return;
    }
    // Taken out of the queue before it runs: builders, listeners and callbacks may queue more
    // operations, which can move the vector's elements and leave p dangling.
    Pending done = std::move(p);
    s.pending.erase(s.pending.begin());
    if (done.kind == Pending::Kind::Load) {
        // Asked again because the registrations may have changed while the operation waited.
        if (!Known(done.name)) {
            done.op->Finish(false);
            return;
        }
        done.op->Finish(BuildScene(done.name, done.mode));
    } else {
        // An earlier operation, such as a single-mode load, may have closed the scene already; the
        // unload then finishes as not succeeded.
        bool present = World::Instance().Scene(done.sceneId) != nullptr;
        if (present) DestroySceneNow(done.sceneId);
        done.op->Finish(present);
    }
}

void EnsureHooked() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    World::Instance().AddPersistentHook("preUpdate", World::HookPlace::SceneSteps, [] { Step(); });
    // Operations still queued when the World resets are dropped without Finish, so their callbacks
    // do not run.
    World::Instance().AddResetListener([] {
        S().pending.clear();
    });
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder, int buildIndex) {
    auto& s = S();
    if (buildIndex < 0) buildIndex = s.nextBuildIndex;
    // An explicit index can only push the counter up: after index 5 the next automatic one is 6,
    // while a later explicit 2 leaves it at 6.
    s.nextBuildIndex = std::max(s.nextBuildIndex, buildIndex + 1);
    s.scenes[name] = Registered{std::move(builder), buildIndex};
}

bool SceneManager::HasScene(const std::string& name) { return Known(name); }

void SceneManager::UnregisterAllScenes() {
    S().scenes.clear();
    S().nextBuildIndex = 0;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error("[Scenes] no scene named \"" + name + "\" can be loaded");
        return nullptr;
    }
    EnsureHooked();
    auto op = std::make_shared<AsyncOperation>();
    // The frame count is fixed when the operation is queued; SetFramesPerOperation affects only
    // those queued later.
    int frames = std::max(1, S().framesPerOperation);
    S().pending.push_back(Pending{Pending::Kind::Load, name, -1, mode, op, frames, frames});
    return op;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error("[Scenes] no scene named \"" + name + "\" can be loaded");
        return false;
    }
    return BuildScene(name, mode);
}

// An unknown name gives an invalid Scene, which the overload below answers with null.
AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) { return UnloadSceneAsync(GetSceneByName(name)); }

AsyncOperationPtr SceneManager::UnloadSceneAsync(const Scene& scene) {
    if (!scene.IsValid() || scene.handle == World::PersistentSceneId || !World::Instance().Scene(scene.handle))
        return nullptr;
    EnsureHooked();
    auto op = std::make_shared<AsyncOperation>();
    int frames = std::max(1, S().framesPerOperation);
    // The mode is only a filler here, as Step does not read it for an unload.
    S().pending.push_back(Pending{Pending::Kind::Unload, scene.name, scene.handle, LoadSceneMode::Additive, op, frames,
                                  frames});
    return op;
}

Scene SceneManager::GetActiveScene() { return ToScene(World::Instance().Scene(World::Instance().activeSceneId())); }

bool SceneManager::SetActiveScene(const Scene& scene) {
    if (!scene.IsValid() || scene.handle == World::PersistentSceneId || !World::Instance().Scene(scene.handle))
        return false;
    World::Instance().SetActiveScene(scene.handle);
    return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) { return ToScene(World::Instance().SceneByName(name)); }

std::vector<Scene> SceneManager::LoadedScenes() {
    std::vector<Scene> out;
    for (const auto& info : World::Instance().Scenes()) out.push_back(ToScene(&info));
    return out;
}

int SceneManager::sceneCount() { return int(World::Instance().Scenes().size()); }

Scene SceneManager::GetSceneAt(int index) {
    auto scenes = LoadedScenes();
    // The index is a position in the World's current list, not a build index, so it can point to
    // another scene once one opens or closes.
    if (index < 0 || index >= int(scenes.size())) return Scene{};
    return scenes[size_t(index)];
}

int SceneManager::AddSceneLoadedListener(std::function<void(const Scene&, LoadSceneMode)> fn) {
    int id = S().nextListener++;
    S().loaded.emplace_back(id, std::move(fn));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(S().loaded, [id](const auto& e) { return e.first == id; });
}

int SceneManager::AddSceneUnloadedListener(std::function<void(const Scene&)> fn) {
    int id = S().nextListener++;
    S().unloaded.emplace_back(id, std::move(fn));
    return id;
}

void SceneManager::RemoveSceneUnloadedListener(int id) {
    std::erase_if(S().unloaded, [id](const auto& e) { return e.first == id; });
}

void SceneManager::AddStartupHook(std::function<void()> hook) {
    if (!hook) return;
    if (S().startupDone) {
        Log::Warning("[Scenes] a start-up hook was added after the first scene had loaded; it does not run");
        return;
    }
    S().startupHooks.push_back(std::move(hook));
}

void SceneManager::SetFramesPerOperation(int frames) { S().framesPerOperation = std::max(1, frames); }

void SceneManager::Reset() {
    auto& s = S();
    s.pending.clear();
    s.loaded.clear();
    s.unloaded.clear();
    s.framesPerOperation = 3;
    s.startupHooks.clear();
    // The next load counts as the first again and runs the hooks added since. The listener counter
    // and the World hook are kept, so old ids are not reused and Step is not hooked twice.
    s.startupDone = false;
}

}  // namespace Engine
