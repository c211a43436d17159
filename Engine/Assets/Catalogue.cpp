/*
 * Loads registered assets, bundles and scenes behind shared handle states and counts who still
 * uses each asset. Most loads queue a piece of work on their state; Step, hooked into the world's
 * frames, counts frames down and runs that work, which ends in Complete. Scene operations instead
 * follow the scene manager's own operation and complete when it does. Asset work goes through
 * Acquire, which builds the object on first use and takes a reference that Release gives back.
 * Content, queue, counts and simulated failures live in the one State returned by S().
 */
#include "Engine/Assets/Catalogue.h"

#include <algorithm>
#include <map>
#include <set>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/SceneFile.h"

namespace Engine::Assets {

// A template built without a builder yields null instead of calling an empty std::function, which
// would throw.
GameObject* Prefab::Instantiate(Transform* parent) const { return m_builder ? m_builder(parent) : nullptr; }

namespace detail {

// The state behind a handle, shared by the handle's copies, so a release through one copy is seen
// by the others. Objects are stored without their static type, next to a type_index that the typed
// Result compares before casting. An empty work function means that the work has started or that a
// scene operation drives the state.
struct HandleState {
    enum class Kind { Init, Asset, Label, Locations, Bundle, Download, SceneLoad, SceneUnload };
    Kind kind = Kind::Asset;
    std::string name;
    bool valid = true;
    bool done = false;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    float progress = 0;
    std::shared_ptr<void> object;
    std::type_index type = std::type_index(typeid(void));
    std::vector<std::pair<std::shared_ptr<void>, std::type_index>> results;
    std::vector<std::string> referencedAddresses;  // counted while the handle lives
    std::vector<ResourceLocation> locations;
    Scene scene;
    std::vector<std::function<void(const AsyncOperationHandle&)>> completed;
    Engine::Task<void> task;
    int framesLeft = 1;
    std::function<void(const std::shared_ptr<HandleState>&)> work;  // runs when the frames have passed
};

}  // namespace detail

using detail::HandleState;

namespace {

struct Entry {
    // type_index has no default constructor, and entries[address] needs a default-built Entry, so
    // void fills the place until RegisterRaw sets the real type.
    std::type_index type = std::type_index(typeid(void));
    Catalogue::Factory factory;
    std::vector<std::string> labels;
    std::vector<std::string> bundles;
    std::shared_ptr<void> loaded;  // shared by every handle while referenced
    int refCount = 0;
};

struct State {
    std::map<std::string, Entry> entries;
    // The map sorts by address, so this list keeps the order apart: with "b" registered before
    // "a", a label load returns b first. An address listed here must also be in entries, since the
    // loops over it look entries up with at(), which throws on a missing key.
    std::vector<std::string> order;  // registration order, for labels
    std::set<std::string> bundles;
    std::set<std::string> failing;
    // The queue owns its states, so a load goes on even when the caller has dropped the handle.
    std::vector<std::shared_ptr<HandleState>> pending;
    int framesPerLoad = 2;
    bool initialized = false;
    bool hooked = false;
    uint64_t generation = 0;
};

// Built on the first call, so registrations made by static initialisers of other files work
// whatever order those run in.
State& S() {
    static State s;
    return s;
}

// Ends an operation once; a second call changes nothing. The state is marked done and the
// callbacks are moved out before the first one runs, so a callback that calls OnCompleted on the
// same handle is answered at once and does not alter the list being walked. Progress becomes 1 on
// failure too, so only the status tells the outcome.
void Complete(const std::shared_ptr<HandleState>& h, bool ok) {
    if (h->done) return;
    h->done = true;
    h->progress = 1;
    h->status = ok ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
    auto callbacks = std::move(h->completed);
    h->completed.clear();
    h->task.Complete();
    AsyncOperationHandle handle(h);
    for (auto& cb : callbacks) cb(handle);
}

void Step() {
    auto& s = S();
    if (s.pending.empty()) return;
    // Works on a copy because work and its callbacks can start new loads, which append to
    // s.pending and would invalidate the iterators of this loop. Loads added that way are first
    // counted on the next step.
    auto pending = s.pending;
    for (auto& h : pending) {
        if (h->done || !h->work) continue;
        // With 4 frames per load, three steps report 0.45, 0.9 and 0.9, and the fourth runs the
        // work, after which Complete sets 1. With 1 frame the first step runs it.
        if (--h->framesLeft > 0) {
            h->progress = std::min(0.9f, h->progress + 0.45f);
            continue;
        }
        // The function is taken out before it runs, and the member is set to null explicitly
        // because a moved-from std::function has an unspecified value. The empty member keeps the
        // work from being started twice.
        auto work = std::move(h->work);
        h->work = nullptr;
        work(h);
    }
    // Also drops states that WaitForCompletion finished outside this loop, since that call leaves
    // them in the queue.
    std::erase_if(s.pending, [](const auto& h) { return h->done || !h->work; });
}

void EnsureHooked() {
    auto& s = S();
    if (s.hooked) return;
    // Stays set through Reset, so the hook and the listeners are added once per process.
    s.hooked = true;
    World::Instance().AddPersistentHook("preUpdate", World::HookPlace::AssetSteps, [] { Step(); });
    World::Instance().AddResetListener([] { S().pending.clear(); });
    // A load the teardown itself asks for (from an OnDisable or OnDestroy) would
    // otherwise be answered in the next world, holding a reference nobody gives back.
    World::Instance().AddTornDownListener([] { S().pending.clear(); });
}

std::shared_ptr<HandleState> NewHandle(HandleState::Kind kind, const std::string& name) {
    auto h = std::make_shared<HandleState>();
    h->kind = kind;
    h->name = name;
    // The frame count is fixed here, so a later SetFramesPerLoad affects new handles and not the
    // loads already waiting.
    h->framesLeft = std::max(1, S().framesPerLoad);
    return h;
}

std::shared_ptr<HandleState> Schedule(std::shared_ptr<HandleState> h,
                                      std::function<void(const std::shared_ptr<HandleState>&)> work) {
    EnsureHooked();
    h->work = std::move(work);
    S().pending.push_back(h);
    return h;
}

// A template file under Data/Templates is an object template at its address,
// registered the first time the address is asked for; code registrations
// come first. The file is read when the template is loaded and kept while
// it is referenced.
bool EnsureEntry(const std::string& address) {
    auto& s = S();
    // An existing entry wins, so a template registered in code hides a file with the same address.
    if (s.entries.count(address)) return true;
    if (!SceneFiles::TemplateFileExists(address)) return false;
    // Registers without labels, so a template file is found by its address and not by a label
    // load.
    Catalogue::Register<Prefab>(address, [address]() -> std::shared_ptr<Prefab> {
        auto document = SceneFiles::ReadTemplateFile(address);
        // A null object makes Acquire fail without taking a reference, and the next load tries the
        // file again.
        if (!document) return nullptr;
        return std::make_shared<Prefab>(address, [document](Transform* parent) {
            return SceneFiles::Instantiate(*document, parent);
        });
    });
    return true;
}

// Takes a reference on the address and hands out its shared object.
bool Acquire(HandleState& h, const std::string& address) {
    auto& s = S();
    EnsureEntry(address);
    auto it = s.entries.find(address);
    // A simulated failure is checked before the shared object, so it also refuses an asset that is
    // already loaded.
    if (it == s.entries.end() || s.failing.count(address)) return false;
    Entry& e = it->second;
    // Runs the factory only when no object is kept; otherwise the new handle shares the existing
    // one. A factory that throws a std::exception or returns null leaves the count untouched.
    if (!e.loaded) {
        try {
            e.loaded = e.factory ? e.factory() : nullptr;
        } catch (const std::exception& ex) {
            Log::Error("[Assets] loading " + address + " failed: " + ex.what());
            e.loaded = nullptr;
        }
        if (!e.loaded) return false;
    }
    // The count and the address list grow together, because Release takes off one reference for
    // each address listed in the handle.
    ++e.refCount;
    h.referencedAddresses.push_back(address);
    h.results.emplace_back(e.loaded, e.type);
    return true;
}

}  // namespace

// ---- handle -------------------------------------------------------------------

bool AsyncOperationHandle::IsValid() const { return m_state && m_state->valid; }
bool AsyncOperationHandle::IsDone() const { return m_state && m_state->done; }
AsyncOperationStatus AsyncOperationHandle::Status() const {
    return m_state ? m_state->status : AsyncOperationStatus::None;
}
float AsyncOperationHandle::PercentComplete() const { return m_state ? m_state->progress : 0.f; }
const std::string& AsyncOperationHandle::DebugName() const {
    static const std::string none;
    return m_state ? m_state->name : none;
}

// A released handle gives null here although its status still reads Succeeded. Operations that
// produce no object, such as InitializeAsync, give null as well.
std::pair<std::shared_ptr<void>, std::type_index> AsyncOperationHandle::RawResult() const {
    if (!IsValid() || Status() != AsyncOperationStatus::Succeeded || m_state->results.empty())
        return {nullptr, std::type_index(typeid(void))};
    return m_state->results.front();
}

std::vector<std::pair<std::shared_ptr<void>, std::type_index>> AsyncOperationHandle::RawResults() const {
    if (!IsValid() || Status() != AsyncOperationStatus::Succeeded) return {};
    return m_state->results;
}

Scene AsyncOperationHandle::SceneInstance() const { return m_state ? m_state->scene : Scene{}; }

void AsyncOperationHandle::OnCompleted(std::function<void(const AsyncOperationHandle&)> fn) const {
    if (!m_state || !fn) return;
    // A finished operation calls back immediately, inside this call, since its list of callbacks
    // has already been run.
    if (m_state->done) {
        fn(*this);
        return;
    }
    m_state->completed.push_back(std::move(fn));
}

Engine::Task<void> AsyncOperationHandle::Task() const {
    if (!m_state) return Engine::Task<void>::FromResult();
    return m_state->task;
}

void AsyncOperationHandle::WaitForCompletion() const {
    if (!m_state || m_state->done) return;
    // Queued work runs now, on the caller's stack, whatever number of frames is left, so callbacks
    // fire before this returns.
    if (m_state->work) {
        auto work = std::move(m_state->work);
        m_state->work = nullptr;
        work(m_state);
        return;
    }
    // A scene operation runs on the scene manager's frames: run frames until done.
    for (int guard = 0; guard < 10000 && !m_state->done; ++guard) World::Instance().RunFrame();
}


// ---- catalogue ----------------------------------------------------------------

void Catalogue::RegisterRaw(const std::string& address, std::type_index type, Factory factory,
                            std::vector<std::string> labels, std::vector<std::string> bundles) {
    auto& s = S();
    // Template fields of scene files resolve to templates registered in code too.
    static const bool checking = [] {
        SceneFiles::SetTemplateAddressCheck([](const std::string& a) {
            auto it = S().entries.find(a);
            return it != S().entries.end() && it->second.type == std::type_index(typeid(Prefab));
        });
        return true;
    }();
    (void)checking;
    // Registering an address again replaces its content but keeps its place in the order, so it is
    // not listed twice.
    if (!s.entries.count(address)) s.order.push_back(address);
    Entry& e = s.entries[address];
    e.type = type;
    e.factory = std::move(factory);
    e.labels = std::move(labels);
    e.bundles = std::move(bundles);
    // Makes the next load run the new factory. Handles already holding the old object keep it
    // through their own results, and the reference count is left as it is.
    e.loaded.reset();
    for (const auto& b : e.bundles) s.bundles.insert(b);
}

void Catalogue::RegisterPrefab(const std::string& address, Prefab::Builder builder, std::vector<std::string> labels) {
    Register<Prefab>(address, [address, builder] { return std::make_shared<Prefab>(address, builder); },
                     std::move(labels));
}

void Catalogue::RegisterBundle(const std::string& key) { S().bundles.insert(key); }

// Asking can register a template file as a side effect, though the file is not read until a load.
bool Catalogue::Contains(const std::string& address) { return EnsureEntry(address); }

void Catalogue::Clear() {
    auto& s = S();
    s.entries.clear();
    s.order.clear();
    s.bundles.clear();
}

AsyncOperationHandle Catalogue::InitializeAsync() {
    auto h = NewHandle(HandleState::Kind::Init, "InitializeAsync");
    return AsyncOperationHandle(Schedule(h, [](const std::shared_ptr<HandleState>& st) {
        S().initialized = true;
        Complete(st, true);
    }));
}

bool Catalogue::initialized() { return S().initialized; }

AsyncOperationHandle Catalogue::LoadAssetAsync(const std::string& address) {
    auto h = NewHandle(HandleState::Kind::Asset, address);
    return AsyncOperationHandle(Schedule(h, [address](const std::shared_ptr<HandleState>& st) {
        bool ok = Acquire(*st, address);
        // Logs only an unknown address; a factory's exception is logged in Acquire, and a
        // simulated failure of a registered address stays silent.
        if (!ok && !S().entries.count(address)) Log::Error("[Assets] no asset at address \"" + address + "\"");
        Complete(st, ok);
    }));
}

AsyncOperationHandle Catalogue::LoadAssetsAsync(const std::string& label) {
    auto h = NewHandle(HandleState::Kind::Label, label);
    return AsyncOperationHandle(Schedule(h, [label](const std::shared_ptr<HandleState>& st) {
        auto& s = S();
        // Either the label itself or one of its assets can be set to fail, and both fail the whole
        // load. A label that no asset carries fails too.
        bool ok = !s.failing.count(label);
        bool any = false;
        for (const auto& address : s.order) {
            const Entry& e = s.entries.at(address);
            if (std::find(e.labels.begin(), e.labels.end(), label) == e.labels.end()) continue;
            any = true;
            if (!Acquire(*st, address)) ok = false;
        }
        // If the third of three assets fails, the first two are given back: one at count 1 drops
        // to 0 and is freed, one that others hold goes from 3 to 2 and stays loaded.
        if (!ok || !any) {
            // All or nothing: give back what was taken.
            for (const auto& a : st->referencedAddresses) {
                Entry& e = s.entries.at(a);
                if (--e.refCount <= 0) {
                    e.refCount = 0;
                    e.loaded.reset();
                }
            }
            st->referencedAddresses.clear();
            st->results.clear();
        }
        Complete(st, ok && any);
    }));
}

AsyncOperationHandle Catalogue::LoadResourceLocationsAsync(const std::string& key) {
    auto h = NewHandle(HandleState::Kind::Locations, key);
    return AsyncOperationHandle(Schedule(h, [key](const std::shared_ptr<HandleState>& st) {
        auto& s = S();
        // Registers a matching template file first, so that the loop over s.order can find it.
        EnsureEntry(key);
        if (s.failing.count(key)) {
            Complete(st, false);
            return;
        }
        for (const auto& address : s.order) {
            const Entry& e = s.entries.at(address);
            // The key can be an address or a label, so one key may give several locations. Nothing
            // is loaded and no reference is taken.
            bool match = address == key || std::find(e.labels.begin(), e.labels.end(), key) != e.labels.end();
            if (!match) continue;
            ResourceLocation loc{address, ResourceLocation::Kind::Asset, {}};
            for (const auto& b : e.bundles) loc.dependencies.push_back({b, ResourceLocation::Kind::Bundle, {}});
            st->locations.push_back(std::move(loc));
        }
        Complete(st, !st->locations.empty());
    }));
}

std::vector<ResourceLocation> Catalogue::Locations(const AsyncOperationHandle& handle) {
    if (!handle.IsValid() || handle.Status() != AsyncOperationStatus::Succeeded) return {};
    return handle.state()->locations;
}

AsyncOperationHandle Catalogue::LoadBundleAsync(const ResourceLocation& location) {
    auto h = NewHandle(HandleState::Kind::Bundle, location.primaryKey);
    std::string key = location.primaryKey;
    return AsyncOperationHandle(Schedule(h, [key](const std::shared_ptr<HandleState>& st) {
        bool ok = S().bundles.count(key) && !S().failing.count(key);
        // The bundle's object is just its key as a string; it is not reference-counted by address.
        if (ok) st->results.emplace_back(std::make_shared<std::string>(key), std::type_index(typeid(std::string)));
        Complete(st, ok);
    }));
}

AsyncOperationHandle Catalogue::DownloadDependenciesAsync(const std::string& label) {
    auto h = NewHandle(HandleState::Kind::Download, label);
    return AsyncOperationHandle(Schedule(h, [label](const std::shared_ptr<HandleState>& st) {
        Complete(st, !S().failing.count(label));
    }));
}

AsyncOperationHandle Catalogue::LoadSceneAsync(const std::string& name, LoadSceneMode mode, bool /*activateOnLoad*/,
                                               int priority) {
    auto h = NewHandle(HandleState::Kind::SceneLoad, name);
    // Scene failures are decided at the call, not when the work runs, but the failed handle still
    // completes through the queue like other loads.
    if (S().failing.count(name) || !SceneManager::HasScene(name)) {
        if (!SceneManager::HasScene(name)) Log::Error("[Assets] no scene named \"" + name + "\" in the catalogue");
        return AsyncOperationHandle(Schedule(h, [](const std::shared_ptr<HandleState>& st) { Complete(st, false); }));
    }
    auto op = SceneManager::LoadSceneAsync(name, mode);
    op->priority = priority;
    // The operation keeps the handle's state until it completes, whoever still holds the handle.
    op->OnCompleted([st = h, name](AsyncOperation& o) {
        if (o.succeeded()) {
            auto scenes = SceneManager::LoadedScenes();
            // Searches from the end, so when several scenes share the name the last one listed is
            // taken.
            for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
                if (it->name == name) {
                    st->scene = *it;
                    break;
                }
        }
        Complete(st, o.succeeded());
    });
    return AsyncOperationHandle(h);
}

AsyncOperationHandle Catalogue::UnloadSceneAsync(const AsyncOperationHandle& sceneHandle) {
    std::string name = sceneHandle.state() ? sceneHandle.state()->name : std::string();
    auto h = NewHandle(HandleState::Kind::SceneUnload, name);
    // IsValid is tested first because it also rejects an empty handle, whose state could not be
    // read. A handle of another kind, or one already released or unloaded, gives a failed
    // operation.
    if (!sceneHandle.IsValid() || sceneHandle.state()->kind != HandleState::Kind::SceneLoad ||
        S().failing.count(name)) {
        return AsyncOperationHandle(Schedule(h, [](const std::shared_ptr<HandleState>& st) { Complete(st, false); }));
    }
    // The instance the handle stands for, or, when that one was closed by
    // other means, the instance of the same name loaded now.
    Scene target = sceneHandle.SceneInstance();
    bool present = false;
    for (const auto& sc : SceneManager::LoadedScenes())
        if (sc.handle == target.handle) present = true;
    if (!present) target = SceneManager::GetSceneByName(name);
    // Spends the load handle for its copies too, so a second unload through any of them fails.
    sceneHandle.state()->valid = false;
    if (!target.IsValid()) {
        // Nothing of that name is open any more: the scene is unloaded.
        return AsyncOperationHandle(Schedule(h, [](const std::shared_ptr<HandleState>& st) { Complete(st, true); }));
    }
    auto op = SceneManager::UnloadSceneAsync(target);
    if (!op)
        return AsyncOperationHandle(Schedule(h, [](const std::shared_ptr<HandleState>& st) { Complete(st, false); }));
    h->scene = target;
    op->OnCompleted([st = h](AsyncOperation& o) { Complete(st, o.succeeded()); });
    return AsyncOperationHandle(h);
}

void Catalogue::Release(const AsyncOperationHandle& handle) {
    auto st = handle.state();
    // Releasing twice is harmless to the counts: the first call clears valid and the second
    // returns here.
    if (!st || !st->valid) return;
    st->valid = false;
    auto& s = S();
    for (const auto& a : st->referencedAddresses) {
        auto it = s.entries.find(a);
        // Clear may have removed the entry since the load, in which case there is no count left to
        // lower.
        if (it == s.entries.end()) continue;
        if (--it->second.refCount <= 0) {
            // Keeps the count from going below zero, as when a handle outlives a Reset: 0 becomes
            // -1 and is put back to 0. Dropping loaded frees the object only if no caller still
            // holds a pointer to it.
            it->second.refCount = 0;
            it->second.loaded.reset();
        }
    }
    st->referencedAddresses.clear();
    st->results.clear();
    st->object.reset();
}

int Catalogue::ReferenceCount(const std::string& address) {
    auto it = S().entries.find(address);
    return it == S().entries.end() ? 0 : it->second.refCount;
}

// Asset, label, location, bundle and download loads look at this set when their work runs, so a
// key added while such a load is waiting still fails it. Scene loads and unloads look when they
// are called.
void Catalogue::SimulateFailure(const std::string& key, bool fail) {
    if (fail)
        S().failing.insert(key);
    else
        S().failing.erase(key);
}

void Catalogue::ClearSimulatedFailures() { S().failing.clear(); }

uint64_t Catalogue::Generation() { return S().generation; }

void Catalogue::SetFramesPerLoad(int frames) { S().framesPerLoad = std::max(1, frames); }

void Catalogue::Reset() {
    auto& s = S();
    // Operations dropped here are not completed by later steps, so their callbacks stay silent
    // unless someone waits on the handle.
    s.pending.clear();
    s.failing.clear();
    s.initialized = false;
    s.framesPerLoad = 2;
    ++s.generation;
    // Entries, their order and the bundle keys remain, so the next load of an address builds its
    // object afresh.
    for (auto& [a, e] : s.entries) {
        e.refCount = 0;
        e.loaded.reset();
    }
}

}  // namespace Engine::Assets
