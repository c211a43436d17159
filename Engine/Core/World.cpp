#include "Engine/Core/World.h"
#include "Engine/Core/Structure.h"

#include <map>

#include <algorithm>
#include <chrono>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/SceneBases.h"

namespace Engine {

double SystemClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

World& World::Instance() {
    static World* world = new World();  // lives for the process; Reset() empties it
    return *world;
}

World::World() {
    m_clock = std::make_shared<ManualClock>();
    m_scenes.push_back({PersistentSceneId, "DontDestroyOnLoad", -1, true});
    m_activeScene = CreateScene("Untitled", -1);
}

namespace {
// Tears the given roots down in the list's order. Every OnDisable runs before
// any OnDestroy: a context's OnDestroy disposes the services it built, and a
// component of a later root still reaches them while it is disabled. The
// caller keeps every object's memory until the teardown is over, as a
// callback may still hold a plain pointer to one destroyed before it.
template <class Disable, class Destroy>
void TearDown(const std::vector<GameObject*>& roots, Disable disable, Destroy destroy) {
    for (auto* o : roots) disable(o);
    for (auto* o : roots) destroy(o);
}
}  // namespace

// ---- scenes standing on others ------------------------------------------------
namespace {
// scene -> the scene it stands on; an entry goes with either scene.
std::map<int, int>& SceneBases() {
    static std::map<int, int> bases;
    return bases;
}
int BaseOf(int sceneId) {
    auto it = SceneBases().find(sceneId);
    return it == SceneBases().end() ? -1 : it->second;
}
}  // namespace

// ---- scenes -----------------------------------------------------------------
int World::CreateScene(const std::string& name, int buildIndex) {
    int id = m_nextSceneId++;
    m_scenes.push_back({id, name, buildIndex, true});
    return id;
}

void World::DestroyScene(int sceneId) {
    if (sceneId == PersistentSceneId || !Scene(sceneId)) return;
    // Those built on its services go while the services still stand: a level
    // left running on a closed parks' scene would reach what it freed.
    for (int standing : ScenesStandingOn(sceneId)) DestroyScene(standing);
    const auto keep = m_objects;
    TearDown(RootObjects(sceneId), [](GameObject* o) { if (!o->m_destroyed && o->activeInHierarchy()) o->Deactivate(); },
             [this](GameObject* o) { DestroyNow(o); });
    m_scenes.erase(std::remove_if(m_scenes.begin(), m_scenes.end(), [&](const SceneInfo& s) { return s.id == sceneId; }),
                   m_scenes.end());
    std::erase_if(SceneBases(), [sceneId](const auto& e) { return e.first == sceneId || e.second == sceneId; });
    if (m_activeScene == sceneId) {
        m_activeScene = -1;
        for (auto& s : m_scenes)
            if (s.id != PersistentSceneId) { m_activeScene = s.id; break; }
        if (m_activeScene < 0) m_activeScene = CreateScene("Untitled", -1);
    }
}

bool SetSceneBase(int sceneId, int baseSceneId) {
    World& world = World::Instance();
    if (sceneId == World::PersistentSceneId || sceneId == baseSceneId || !world.Scene(sceneId)) return false;
    if (baseSceneId == -1) {
        SceneBases().erase(sceneId);
        return true;
    }
    if (baseSceneId == World::PersistentSceneId || !world.Scene(baseSceneId)) return false;
    // A base that stands on the scene, however far down, would let neither close first.
    for (int b = baseSceneId; b != -1; b = BaseOf(b))
        if (b == sceneId) return false;
    SceneBases()[sceneId] = baseSceneId;
    return true;
}

int SceneBase(int sceneId) { return BaseOf(sceneId); }

std::vector<int> ScenesStandingOn(int sceneId) {
    std::vector<int> out;
    for (const auto& [scene, base] : SceneBases())
        if (base == sceneId) out.push_back(scene);
    std::sort(out.rbegin(), out.rend());  // newest first: scene ids grow with each scene made
    return out;
}

const SceneInfo* World::Scene(int sceneId) const {
    for (auto& s : m_scenes)
        if (s.id == sceneId) return &s;
    return nullptr;
}

const SceneInfo* World::SceneByName(const std::string& name) const {
    for (auto& s : m_scenes)
        if (s.id != PersistentSceneId && s.name == name) return &s;
    return nullptr;
}

std::vector<SceneInfo> World::Scenes() const {
    std::vector<SceneInfo> out;
    for (auto& s : m_scenes)
        if (s.id != PersistentSceneId) out.push_back(s);
    return out;
}

void World::SetActiveScene(int sceneId) {
    if (Scene(sceneId) && sceneId != PersistentSceneId) m_activeScene = sceneId;
}

std::vector<GameObject*> World::RootObjects(int sceneId) const {
    std::vector<GameObject*> out;
    for (auto& o : m_objects)
        if (o->m_sceneId == sceneId && !o->m_destroyed && !o->transform()->parent()) out.push_back(o.get());
    return out;
}

void World::MoveToScene(GameObject* root, int sceneId) {
    if (!root || root->transform()->parent()) return;
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->m_sceneId = sceneId;
        stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
}

// ---- objects ------------------------------------------------------------------
GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    auto obj = std::allocate_shared<GameObject>(PieceAllocator<GameObject>{});
    obj->m_name = name;
    obj->m_sceneId = parent ? parent->gameObject()->sceneId() : m_activeScene;
    GameObject* raw = obj.get();
    m_objects.push_back(std::move(obj));
    raw->AddComponent<Transform>();
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_objects.size());
    for (auto& o : m_objects)
        if (!o->m_destroyed) out.push_back(o.get());
    return out;
}

void World::DestroyLater(GameObject* obj, float delaySeconds) {
    if (!obj || obj->m_destroyed) return;
    if (delaySeconds > 0) {
        m_delayed.push_back({obj->weak_from_this(), Time::s_time + delaySeconds});
        return;
    }
    if (obj->m_pendingDestroy) return;
    obj->m_pendingDestroy = true;
    m_toDestroy.push_back(obj->weak_from_this());
}

void World::DestroyLater(Component* c) {
    if (!c || c->m_destroyed || c->m_pendingDestroy) return;
    c->m_pendingDestroy = true;
    m_componentsToDestroy.push_back(c->weak_from_this());
}

void World::DestroyNow(GameObject* obj) {
    if (!obj || obj->m_destroyed) return;
    auto keep = obj->shared_from_this();
    if (obj->activeInHierarchy()) obj->Deactivate();
    DestroyRecursive(obj);
    if (obj->transform()->parent()) {
        obj->transform()->LeaveParent();
        obj->transform()->Moved();
    }
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(), [](auto& o) { return o->m_destroyed; }),
                    m_objects.end());
    ReleaseDestroyed();
}

void World::DestroyRecursive(GameObject* obj) {
    auto comps = obj->m_components;
    for (auto& c : comps) {
        if (auto* b = c->AsBehaviour()) {
            StopRoutinesOf(b);
            if (b->m_enabledCalled) { b->m_enabledCalled = false; b->OnDisable(); }
            if (b->m_awoken && !b->m_destroyed) {
                b->m_destroyed = true;
                obj->m_lookup = {};
                StructureChanged();
                b->OnDestroy();
            }
            m_destroyedListed = m_behaviourGone = true;
        }
        c->m_destroyed = true;
        obj->m_lookup = {};  // a lookup may have found it
        StructureChanged();
    }
    obj->m_destroyed = true;
    obj->RefreshActiveInHierarchy();
    auto children = obj->transform()->children();
    for (auto* child : children) DestroyRecursive(child->gameObject());
}

void World::FlushDestroyed() {
    for (int guard = 0; guard < 16 && (!m_toDestroy.empty() || !m_componentsToDestroy.empty()); ++guard) {
        auto comps = std::move(m_componentsToDestroy);
        m_componentsToDestroy.clear();
        for (auto& w : comps) {
            auto c = w.lock();
            if (!c || c->m_destroyed) continue;
            GameObject* go = c->gameObject();
            if (auto* b = c->AsBehaviour()) {
                StopRoutinesOf(b);
                if (b->m_enabledCalled) { b->m_enabledCalled = false; b->OnDisable(); }
                if (b->m_awoken) { b->m_destroyed = true; go->m_lookup = {}; StructureChanged(); b->OnDestroy(); }
                m_destroyedListed = m_behaviourGone = true;
            }
            c->m_destroyed = true;
            go->m_lookup = {};  // a lookup may have found it
            StructureChanged();
            ++s_partsTakenOff;
            auto& v = go->m_components;
            v.erase(std::remove(v.begin(), v.end(), c), v.end());
            go->m_behaviourHooksKnown = false;
            c.reset();
            ReleaseDestroyed();
        }
        auto objs = std::move(m_toDestroy);
        m_toDestroy.clear();
        for (auto& w : objs)
            if (auto o = w.lock()) DestroyNow(o.get());
    }
}

void World::Reset() {
    auto listeners = m_resetListeners;
    for (auto& l : listeners) l();
    // The loaded scenes go before the persistent one, whose services (the
    // project's) they were built on; objects made by the teardown itself go too.
    for (int guard = 0; guard < 4; ++guard) {
        std::vector<GameObject*> roots;
        auto isLiveRoot = [](const std::shared_ptr<GameObject>& o) { return !o->m_destroyed && !o->transform()->parent(); };
        for (auto& o : m_objects)
            if (isLiveRoot(o) && o->m_sceneId != PersistentSceneId) roots.push_back(o.get());
        // A scene standing on another goes before it, however deep.
        auto depth = [](int sceneId) {
            int d = 0;
            for (int b = BaseOf(sceneId); b != -1; b = BaseOf(b)) ++d;
            return d;
        };
        std::stable_sort(roots.begin(), roots.end(),
                         [&](GameObject* a, GameObject* b) { return depth(a->m_sceneId) > depth(b->m_sceneId); });
        for (auto& o : m_objects)
            if (isLiveRoot(o) && o->m_sceneId == PersistentSceneId) roots.push_back(o.get());
        if (roots.empty()) break;
        const auto keep = m_objects;
        TearDown(roots, [](GameObject* o) { if (!o->m_destroyed && o->activeInHierarchy()) o->Deactivate(); },
                 [this](GameObject* o) { DestroyNow(o); });
    }
    m_objects.clear();
    m_behaviours.clear();
    m_behaviourGone = false;
    DropPhaseLists();
    m_toDestroy.clear();
    m_componentsToDestroy.clear();
    m_delayed.clear();
    m_routines.clear();
    m_hooks.erase(std::remove_if(m_hooks.begin(), m_hooks.end(), [](auto& h) { return !h.persistent; }), m_hooks.end());
    m_scenes.clear();
    SceneBases().clear();
    m_scenes.push_back({PersistentSceneId, "DontDestroyOnLoad", -1, true});
    m_nextSceneId = 1;
    m_activeScene = CreateScene("Untitled", -1);
    m_clock = std::make_shared<ManualClock>();
    m_manualStep = 1.0 / 60.0;
    m_firstFrame = true;
    Time::s_deltaTime = Time::s_unscaledDeltaTime = 0;
    Time::s_time = Time::s_unscaledTime = Time::s_realtime = Time::s_fixedTime = 0;
    Time::s_frameCount = 0;
    Time::s_timeScale = 1;
    Time::s_fixedDeltaTime = 0.02f;
    Time::s_inFixed = false;
    // Every piece is gone unless someone still holds one: their blocks go too.
    PieceSlots::ReleaseIfEmpty();
    const auto tornDown = m_tornDownListeners;
    for (auto& l : tornDown) l();
}

// ---- behaviours -------------------------------------------------------------
void World::FetchAhead(const BehaviourList& list, size_t i) {
    // A pass is bound by fetching behaviours from all over memory. What it
    // reads is the behaviour's start (its type, for the call) and its flags
    // a few bytes on, one line or two by where the behaviour starts in a
    // line: the lines of the very fields are asked for.
    constexpr size_t kAhead = 12;
    if (i + kAhead < list.size()) {
        const Behaviour* b = list[i + kAhead].get();
        __builtin_prefetch(b);
        __builtin_prefetch(&b->m_objectActive);
    }
}

size_t World::RegisteredBy(const BehaviourList& list, unsigned long long newest) {
    return static_cast<size_t>(
        std::upper_bound(list.begin(), list.end(), newest,
                         [](unsigned long long r, const std::shared_ptr<Behaviour>& x) { return r < x->m_registration; }) -
        list.begin());
}

void World::RegisterBehaviour(Behaviour* b) {
    auto shared = std::static_pointer_cast<Behaviour>(b->shared_from_this());
    b->m_registration = ++m_registrations;
    m_behaviours.push_back(shared);
    // Last in registration order: appended, unless a pass is walking the
    // list. One in none of them yet (so far always: it is neither awake nor
    // started) leaves a list a pass walks as it is, rather than have it made
    // again from every behaviour for the next pass.
    for (int p = 0; p < kPhaseCount; ++p) {
        auto& list = m_phaseLists[p];
        if (!list || !InPhase(*b, static_cast<Phase>(p))) continue;
        if (list.use_count() > 1) list.reset();
        else list->push_back(shared);
    }
}

bool World::InPhase(const Behaviour& b, Phase phase) {
    switch (phase) {
        case kFixed: return (b.m_phases & Behaviour::kFixedPhase) != 0 && b.m_started;
        case kUpdate: return b.m_started ? (b.m_phases & Behaviour::kUpdatePhase) != 0 : b.m_awoken;
        case kLate: return (b.m_phases & Behaviour::kLatePhase) != 0 && b.m_started;
        case kStart: return !b.m_started && b.m_awoken;
        default: return false;
    }
}

std::shared_ptr<World::BehaviourList> World::PhaseList(Phase phase) {
    auto& list = m_phaseLists[phase];
    if (m_sweepPhaseLists && SweepPays()) {
        // Behaviours found to have no code of a phase leave its list (and
        // started ones without Update leave that one).
        m_sweepPhaseLists = false;
        m_phaseDrops = 0;
        for (int p = 0; p < kPhaseCount; ++p) {
            auto& l = m_phaseLists[p];
            if (!l) continue;
            if (l.use_count() > 1) l.reset();
            else std::erase_if(*l, [p](const std::shared_ptr<Behaviour>& b) { return !InPhase(*b, static_cast<Phase>(p)); });
        }
    }
    if (!list) {
        list = std::make_shared<BehaviourList>();
        for (auto& w : m_behaviours)
            if (auto b = w.lock(); b && !b->m_destroyed && InPhase(*b, phase)) list->push_back(std::move(b));
    }
    return list;
}

bool World::SweepPays() const {
    // A behaviour left in a list it has no code for is passed over by every
    // pass (each checks the phase), so the lists need not be swept each time
    // one is found: only once those found could make a share of them worth
    // the walk over every behaviour listed (a cache miss apiece).
    constexpr size_t kShare = 64;
    size_t listed = 0;
    for (const auto& l : m_phaseLists)
        if (l) listed += l->size();
    return m_phaseDrops * kShare >= listed;
}

void World::DropPhaseLists() {
    for (auto& list : m_phaseLists) list.reset();
    m_sweepPhaseLists = m_destroyedListed = false;
    m_phaseDrops = 0;
    m_justStarted.clear();
    m_justAwoken.clear();
}

void World::Awoken(Behaviour* b) {
    ++m_wakes;
    m_justAwoken.push_back(std::static_pointer_cast<Behaviour>(b->shared_from_this()));
}

void World::MergeInto(BehaviourList& list, Phase phase, const BehaviourList& joining, size_t* index) {
    size_t count = 0;
    for (auto& b : joining)
        if (!b->m_destroyed && InPhase(*b, phase)) ++count;
    if (!count) return;
    const unsigned long long current = index ? list[*index]->m_registration : 0;
    // Merged from the back: the joining are mostly the latest registered,
    // so only the tail of the list moves.
    size_t from = list.size();
    list.resize(from + count);
    size_t to = list.size();
    for (size_t k = joining.size(); k-- > 0;) {
        const auto& b = joining[k];
        if (b->m_destroyed || !InPhase(*b, phase)) continue;
        while (from > 0 && list[from - 1]->m_registration > b->m_registration) list[--to] = std::move(list[--from]);
        if (from > 0 && list[from - 1] == b) continue;  // listed already (the list was made again since)
        list[--to] = b;
    }
    // Slots left over by those listed already: close the gap.
    if (to != from) list.erase(list.begin() + static_cast<long>(from), list.begin() + static_cast<long>(to));
    if (index)  // in registration order, each once
        *index = static_cast<size_t>(
            std::lower_bound(list.begin(), list.end(), current,
                             [](const std::shared_ptr<Behaviour>& x, unsigned long long r) { return x->m_registration < r; }) -
            list.begin());
}

void World::JoinAwoken() {
    if (m_justAwoken.empty()) return;
    std::sort(m_justAwoken.begin(), m_justAwoken.end(),
              [](const std::shared_ptr<Behaviour>& x, const std::shared_ptr<Behaviour>& y) {
                  return x->m_registration < y->m_registration;
              });
    for (Phase p : {kStart, kUpdate}) {
        auto& list = m_phaseLists[p];
        if (!list) continue;
        if (list.use_count() > 1) { list.reset(); continue; }  // a pass holds it: made again for the next
        MergeInto(*list, p, m_justAwoken, nullptr);
    }
    m_justAwoken.clear();
}

void World::TakeInAwoken(Phase phase, std::shared_ptr<BehaviourList>& list, size_t& i, unsigned long long at,
                         unsigned long framesBefore) {
    const bool kept = m_phaseLists[phase] == list;
    if (m_framesBegun != framesBefore || list.use_count() > (kept ? 2 : 1)) {
        // Frames ran inside the call, or another pass holds the list too:
        // the list as it stands now, from the behaviour after this one.
        list.reset();
        JoinAwoken();
        list = PhaseList(phase);
        i = RegisteredBy(*list, at) - 1;  // wraps to the start when none is before: ++i gives 0
        return;
    }
    // Only this pass holds the list (and the world, when it is still the
    // kept one): taken in where they belong, this pass's place kept.
    std::sort(m_justAwoken.begin(), m_justAwoken.end(),
              [](const std::shared_ptr<Behaviour>& x, const std::shared_ptr<Behaviour>& y) {
                  return x->m_registration < y->m_registration;
              });
    MergeInto(*list, phase, m_justAwoken, &i);
    const Phase other = phase == kStart ? kUpdate : kStart;
    if (auto& o = m_phaseLists[other]; o) {
        if (o.use_count() > 1) o.reset();
        else MergeInto(*o, other, m_justAwoken, nullptr);
    }
    m_justAwoken.clear();
}

void World::Started(const std::shared_ptr<Behaviour>& b) {
    b->m_started = true;
    ++m_starts;
    m_justStarted.push_back(b);
}

void World::JoinStarted() {
    if (m_justStarted.empty()) return;
    // Mostly in order already (each pass starts in registration order).
    std::sort(m_justStarted.begin(), m_justStarted.end(),
              [](const std::shared_ptr<Behaviour>& x, const std::shared_ptr<Behaviour>& y) {
                  return x->m_registration < y->m_registration;
              });
    for (Phase p : {kFixed, kLate}) {
        auto& list = m_phaseLists[p];
        if (!list) continue;
        if (list.use_count() > 1) { list.reset(); continue; }  // a pass holds it: made again for the next
        MergeInto(*list, p, m_justStarted, nullptr);
    }
    m_justStarted.clear();
}

void World::RunStartedPass(Phase phase, unsigned hook, void (Behaviour::*call)()) {
    JoinStarted();
    // Behaviours registered from here on wait for the next pass, as with a
    // snapshot of every behaviour.
    const unsigned long long newest = m_registrations;
    unsigned long long starts = m_starts;
    auto list = PhaseList(phase);
    size_t end = list->size();  // made now: every one listed is registered already
    for (size_t i = 0; i < end; ++i) {
        FetchAhead(*list, i);
        Behaviour* b = (*list)[i].get();
        if (!(b->m_started && (b->m_phases & hook) && b->isActiveAndEnabled())) continue;
        (b->*call)();
        if (m_starts == starts) continue;
        // Frames ran inside the call (a scene waited for) and started
        // behaviours: those after this one are still reached in this pass.
        const unsigned long long at = b->m_registration;
        starts = m_starts;
        list.reset();
        JoinStarted();
        list = PhaseList(phase);
        i = RegisteredBy(*list, at) - 1;  // wraps to the start when none is before: ++i gives 0
        end = RegisteredBy(*list, newest);
    }
}

void World::ReleaseDestroyed() {
    if (!m_destroyedListed) return;
    m_destroyedListed = false;
    // Those waiting to join lists let go at once too (a weak reference must read empty).
    auto destroyed = [](const std::shared_ptr<Behaviour>& b) { return b->m_destroyed; };
    std::erase_if(m_justStarted, destroyed);
    std::erase_if(m_justAwoken, destroyed);
    for (auto& list : m_phaseLists) {
        if (!list) continue;
        if (list.use_count() > 1) list.reset();  // a pass holds it (and its behaviours, until it ends)
        else std::erase_if(*list, [](const std::shared_ptr<Behaviour>& b) { return b->m_destroyed; });
    }
}

std::vector<std::shared_ptr<Behaviour>> World::LiveBehaviours() const {
    std::vector<std::shared_ptr<Behaviour>> out;
    out.reserve(m_behaviours.size());
    for (auto& w : m_behaviours)
        if (auto b = w.lock(); b && !b->m_destroyed) out.push_back(std::move(b));
    return out;
}


void World::StartPending() {
    JoinAwoken();
    // Behaviours registered from here on wait for the next pass, as with a
    // snapshot of every behaviour.
    const unsigned long long newest = m_registrations;
    unsigned long long wakes = m_wakes;
    const unsigned long frames = m_framesBegun;
    auto list = PhaseList(kStart);
    size_t end = list->size();  // made now: every one listed is registered already
    for (size_t i = 0; i < end; ++i) {
        FetchAhead(*list, i);
        Behaviour* b = (*list)[i].get();
        if (!b->m_started && b->isActiveAndEnabled()) {
            Started((*list)[i]);
            b->Start();
            if (m_wakes != wakes) {
                wakes = m_wakes;
                TakeInAwoken(kStart, list, i, b->m_registration, frames);
                end = RegisteredBy(*list, newest);
            }
        }
    }
    // The started leave (those started by the Update pass at the next call).
    list.reset();
    if (auto& kept = m_phaseLists[kStart]; kept && kept.use_count() == 1)
        std::erase_if(*kept, [](const std::shared_ptr<Behaviour>& b) { return b->m_started; });
}

void World::BroadcastPause(bool paused) {
    for (auto& b : LiveBehaviours())
        if (b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}
void World::BroadcastFocus(bool focused) {
    for (auto& b : LiveBehaviours())
        if (b->isActiveAndEnabled()) b->OnApplicationFocus(focused);
}
void World::BroadcastQuit() {
    for (auto& b : LiveBehaviours())
        if (b->gameObject() && b->gameObject()->activeInHierarchy()) b->OnApplicationQuit();
}

// ---- hooks ------------------------------------------------------------------
int World::InsertHook(HookEntry entry) {
    entry.id = m_nextHook++;
    const auto at = std::find_if(m_hooks.begin(), m_hooks.end(), [&](const HookEntry& h) { return h.place > entry.place; });
    m_hooks.insert(at, std::move(entry));
    return m_nextHook - 1;
}
int World::AddHook(const char* phase, Hook hook) {
    return InsertHook({0, phase, std::make_shared<Hook>(std::move(hook))});
}
int World::AddPersistentHook(const char* phase, HookPlace place, Hook hook) {
    return InsertHook({0, phase, std::make_shared<Hook>(std::move(hook)), true, place});
}
void World::AddResetListener(std::function<void()> fn) { m_resetListeners.push_back(std::move(fn)); }
void World::AddTornDownListener(std::function<void()> fn) { m_tornDownListeners.push_back(std::move(fn)); }
void World::RemoveHook(int id) {
    m_hooks.erase(std::remove_if(m_hooks.begin(), m_hooks.end(), [&](auto& h) { return h.id == id; }), m_hooks.end());
}
void World::RunHooks(const char* phase) {
    // The hooks of the phase as they stand now (a hook may add or remove hooks),
    // in a buffer kept between frames.
    if (m_hookBuffers.size() <= m_hookDepth) m_hookBuffers.resize(m_hookDepth + 1);
    auto& hooks = m_hookBuffers[m_hookDepth];
    hooks.clear();
    for (auto& h : m_hooks)
        if (h.phase == phase) hooks.push_back(h.hook);
    ++m_hookDepth;
    for (auto& h : hooks) (*h)();
    --m_hookDepth;
    hooks.clear();
}

// ---- routines -----------------------------------------------------------------
RoutineHandle World::StartRoutine(Routine routine, Component* owner) {
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    if (owner) {
        state->owner = owner->weak_from_this();
        state->hasOwner = true;
        if (owner->m_destroyed || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
            Log::Warning("Coroutine couldn't be started because the game object '" + owner->name() + "' is inactive!");
            return {};
        }
    }
    m_routines.push_back(state);
    RoutineHandle handle{state};
    if (state->routine.Advance(RoutinePhase::Frame)) state->stopped = true;
    return handle;
}

void World::StopRoutinesOf(Component* owner) {
    for (auto& r : m_routines) {
        if (!r->hasOwner) continue;
        auto o = r->owner.lock();
        if (!o || o.get() == owner) r->stopped = true;
    }
}

int World::RunningRoutines() const {
    int n = 0;
    for (auto& r : m_routines)
        if (!r->stopped) ++n;
    return n;
}

void World::AdvanceRoutines(RoutinePhase phase) {
    if (m_routines.empty()) return;
    // Buffers kept between frames; a nested call (none is expected) gets its own.
    const bool nested = m_advancingRoutines;
    std::vector<std::shared_ptr<RoutineState>> ownSnapshot;
    auto& snapshot = nested ? ownSnapshot : m_routineSnapshot;
    m_advancingRoutines = true;
    snapshot.assign(m_routines.begin(), m_routines.end());
    for (auto& r : snapshot) {
        if (r->stopped) continue;
        if (r->hasOwner) {
            auto o = r->owner.lock();
            if (!o || o->m_destroyed || !o->gameObject() || !o->gameObject()->activeInHierarchy()) {
                r->stopped = true;
                continue;
            }
        }
        if (r->routine.Advance(phase)) r->stopped = true;
    }
    snapshot.clear();
    // Frames of stopped routines are destroyed here, outside any of them,
    // once the running ones are in order again.
    std::vector<std::shared_ptr<RoutineState>> ownDrop;
    auto& drop = nested ? ownDrop : m_routinesDropped;
    size_t kept = 0;
    for (size_t i = 0; i < m_routines.size(); ++i) {
        if (m_routines[i]->stopped) drop.push_back(std::move(m_routines[i]));
        else if (kept != i) m_routines[kept++] = std::move(m_routines[i]);
        else ++kept;
    }
    m_routines.resize(kept);
    for (size_t i = 0; i < drop.size(); ++i) drop[i]->routine = Routine();
    drop.clear();
    m_advancingRoutines = nested;
}

bool RoutineHandle::IsRunning() const {
    auto s = state.lock();
    return s && !s->stopped;
}
void RoutineHandle::Stop() const {
    if (auto s = state.lock()) s->stopped = true;
}

namespace Routines {
RoutineHandle Start(Routine routine) { return World::Instance().StartRoutine(std::move(routine), nullptr); }
void Stop(const RoutineHandle& handle) { handle.Stop(); }
int Running() { return World::Instance().RunningRoutines(); }
}  // namespace Routines

// ---- frame loop ---------------------------------------------------------------
void World::SetClock(std::shared_ptr<IClock> clock) {
    m_clock = clock ? std::move(clock) : std::make_shared<ManualClock>();
    m_firstFrame = true;
}

void World::RunFrame() {
    ++m_framesBegun;
    MainThread::BindToCurrentThread();
    if (auto* manual = dynamic_cast<ManualClock*>(m_clock.get())) {
        if (m_firstFrame) m_lastClock = m_startClock = manual->Now() - 0;
        manual->Advance(m_manualStep);
    }
    double now = m_clock->Now();
    if (m_firstFrame) {
        if (!dynamic_cast<ManualClock*>(m_clock.get())) m_lastClock = m_startClock = now - m_manualStep;
        m_firstFrame = false;
    }
    double dt = std::clamp(now - m_lastClock, 0.0, 1.0 / 3.0);
    m_lastClock = now;

    Time::s_unscaledDeltaTime = static_cast<float>(dt);
    Time::s_deltaTime = static_cast<float>(dt * Time::s_timeScale);
    Time::s_time += dt * Time::s_timeScale;
    Time::s_unscaledTime += dt;
    Time::s_realtime = now - m_startClock;
    Time::s_frameCount++;

    MainThread::Drain();
    RunHooks("preUpdate");
    StartPending();

    const double fixed = Time::s_fixedDeltaTime;
    const float frameDelta = Time::s_deltaTime;
    while (Time::s_fixedTime + fixed <= Time::s_time + 1e-9) {
        Time::s_fixedTime += fixed;
        Time::s_inFixed = true;
        Time::s_deltaTime = static_cast<float>(fixed);
        RunStartedPass(kFixed, Behaviour::kFixedPhase, &Behaviour::FixedUpdate);
        RunHooks("physics");
        AdvanceRoutines(RoutinePhase::Fixed);
        Time::s_inFixed = false;
        Time::s_deltaTime = frameDelta;
    }

    {
        JoinAwoken();
        const unsigned long long newest = m_registrations;
        unsigned long long wakes = m_wakes;
        const unsigned long frames = m_framesBegun;
        auto updateList = PhaseList(kUpdate);
        size_t end = updateList->size();  // made now: every one listed is registered already
        for (size_t i = 0; i < end; ++i) {
            FetchAhead(*updateList, i);
            Behaviour* b = (*updateList)[i].get();
            if (!b->isActiveAndEnabled()) continue;
            if (!b->m_started) { Started((*updateList)[i]); b->Start(); }
            if ((b->m_phases & Behaviour::kUpdatePhase) && b->isActiveAndEnabled()) b->Update();
            if (m_wakes != wakes) {
                wakes = m_wakes;
                // The list still holds b: its place is read where it is needed.
                TakeInAwoken(kUpdate, updateList, i, b->m_registration, frames);
                end = RegisteredBy(*updateList, newest);
            }
        }
    }
    AdvanceRoutines(RoutinePhase::Frame);
    RunStartedPass(kLate, Behaviour::kLatePhase, &Behaviour::LateUpdate);
    RunHooks("lateUpdate");
    RunHooks("render");
    AdvanceRoutines(RoutinePhase::EndOfFrame);
    RunHooks("endOfFrame");

    if (!m_delayed.empty()) {
        auto delayed = std::move(m_delayed);
        m_delayed.clear();
        for (auto& d : delayed) {
            auto o = d.obj.lock();
            if (!o) continue;
            if (d.at <= Time::s_time + 1e-9) DestroyLater(o.get(), 0);
            else m_delayed.push_back(d);
        }
    }
    FlushDestroyed();
    // Forget behaviours that are gone (only a destruction makes any: asking
    // every one of a crowd's behaviours each frame is a cache miss apiece).
    if (m_behaviourGone) {
        m_behaviourGone = false;
        m_behaviours.erase(std::remove_if(m_behaviours.begin(), m_behaviours.end(), [](auto& w) { return w.expired(); }),
                           m_behaviours.end());
    }
}

void World::RunSeconds(double seconds) {
    double until = m_clock->Now() + seconds;
    while (m_clock->Now() < until - 1e-9) RunFrame();
}

}  // namespace Engine
