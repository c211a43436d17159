#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneBases.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/World.h"

using namespace Engine;

namespace {
std::vector<std::string> g_log;

struct Recorder : Behaviour {
    std::string id;
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start@" + std::to_string(Time::frameCount())); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy@" + std::to_string(Time::frameCount())); }
    void OnApplicationPause(bool p) override { g_log.push_back(id + (p ? ".Pause" : ".Resume")); }
};

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override { World::Instance().Reset(); g_log.clear(); }
    void TearDown() override { World::Instance().Reset(); }
    World& world = World::Instance();
};
}  // namespace

TEST_F(FrameLoop, HookOrderOverFrames) {
    auto* go = GameObject::Create("thing");
    auto* r = go->AddComponent<Recorder>("a");
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.SetManualFrameStep(1.0 / 60.0);
    Time::SetFixedDeltaTime(0.02f);
    world.RunFrames(60);  // one second
    EXPECT_EQ(g_log.at(2), "a.Start@1");
    EXPECT_EQ(r->updates, 60);
    EXPECT_EQ(r->lateUpdates, 60);
    EXPECT_EQ(r->fixedUpdates, 50);  // 1 s at the 0.02 s fixed step
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
    EXPECT_EQ(Time::frameCount(), 60);

    Ref<Recorder> ref(r);
    GameObject::Destroy(go);
    EXPECT_TRUE(ref);  // destruction waits for the end of the frame
    EXPECT_EQ(g_log.size(), 3u);
    world.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_log.at(3), "a.OnDisable");
    EXPECT_EQ(g_log.at(4), "a.OnDestroy@61");
}

TEST_F(FrameLoop, InactiveObjectsWakeOnActivation) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent->transform());
    auto* r = child->AddComponent<Recorder>("c");
    EXPECT_TRUE(g_log.empty());
    world.RunFrames(3);
    EXPECT_EQ(r->updates, 0);
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    world.RunFrame();
    EXPECT_EQ(r->updates, 1);
    parent->SetActive(false);
    EXPECT_EQ(g_log.back(), "c.OnDisable");
    r->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(g_log.back(), "c.OnDisable");  // disabled: no OnEnable
    // A destroyed parent takes its children with it.
    Ref<GameObject> childRef(child);
    GameObject::Destroy(parent);
    world.RunFrame();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(g_log.back(), "c.OnDestroy@5");
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(FrameLoop, PersistentObjectsSurviveSceneDestruction) {
    int scene = world.CreateScene("Level");
    world.SetActiveScene(scene);
    auto* keep = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keep);
    auto* gone = GameObject::Create("Temp");
    Ref<GameObject> k(keep), g(gone);
    world.DestroyScene(scene);
    EXPECT_TRUE(k);
    EXPECT_FALSE(g);
    EXPECT_EQ(GameObject::Find("Keeper"), keep);
}

// RefersTo must answer as Get() == object does, for every handle a list may
// hold: its object's, another's, one converted from a derived handle, a
// destroyed object's and an empty one.
TEST_F(FrameLoop, AHandleRefersToALiveObjectExactlyWhenItGetsIt) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    auto* b = GameObject::Create("b")->AddComponent<Recorder>("b");
    auto* soon = GameObject::Create("soon")->AddComponent<Recorder>("soon");
    const Ref<Recorder> toA(a), toB(b), toSoon(soon), empty;
    const Ref<Behaviour> widened(toA);
    GameObject::Destroy(soon->gameObject());
    world.RunFrame();
    ASSERT_FALSE(toSoon);
    struct Case {
        const char* name;
        bool refers;
        bool gets;
    };
    const auto selfA = a->weak_from_this();
    const auto selfB = b->weak_from_this();
    const Case cases[] = {
        {"own object", toA.RefersTo(selfA), toA.Get() == a},
        {"another object", toA.RefersTo(selfB), toA.Get() == b},
        {"the other's own", toB.RefersTo(selfB), toB.Get() == b},
        {"widened handle", widened.RefersTo(selfA), widened.Get() == a},
        {"widened, another", widened.RefersTo(selfB), widened.Get() == b},
        {"destroyed object's", toSoon.RefersTo(selfA), toSoon.Get() == a},
        {"empty", empty.RefersTo(selfA), empty.Get() == a},
    };
    const bool expected[] = {true, false, true, true, false, false, false};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].refers, expected[i]) << cases[i].name;
        EXPECT_EQ(cases[i].refers, cases[i].gets) << cases[i].name;
    }
}

TEST_F(FrameLoop, ApplicationNoticesReachBehaviours) {
    GameObject::Create("x")->AddComponent<Recorder>("p");
    g_log.clear();
    Application::SetPaused(true);
    Application::SetPaused(true);  // unchanged: no second notice
    Application::SetPaused(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Pause", "p.Resume"}));
}

TEST_F(FrameLoop, DelayedDestroy) {
    Ref<GameObject> o(GameObject::Create("soon"));
    GameObject::Destroy(o.Get(), 0.5f);
    world.RunFrames(29);
    EXPECT_TRUE(o);
    world.RunFrames(2);
    EXPECT_FALSE(o);
}

TEST_F(FrameLoop, MainThreadQueueDrainsOncePerFrame) {
    int ran = 0;
    MainThread::Post([&] { ++ran; MainThread::Post([&] { ran += 10; }); });
    world.RunFrame();
    EXPECT_EQ(ran, 1);
    world.RunFrame();
    EXPECT_EQ(ran, 11);
}

// ---- routines ---------------------------------------------------------------
namespace {
Routine WaitThenMark(float seconds, int& frame) {
    co_await Wait::Seconds(seconds);
    frame = Time::frameCount();
}
Routine Inner(std::vector<std::string>& out) {
    out.push_back("inner-start");
    co_await Wait::NextFrame();
    out.push_back("inner-end@" + std::to_string(Time::frameCount()));
}
Routine Outer(std::vector<std::string>& out) {
    out.push_back("outer-start");
    co_await Inner(out);
    out.push_back("outer-end@" + std::to_string(Time::frameCount()));
}
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await Wait::NextFrame();
    }
}
Routine AwaitTask(Task<int> t, int& got) {
    got = co_await t;
}
Routine Realtime(int& frame) {
    co_await Wait::SecondsRealtime(1.0f);
    frame = Time::frameCount();
}
Routine Throws() {
    co_await Wait::NextFrame();
    throw std::runtime_error("bad");
}
}  // namespace

TEST_F(FrameLoop, RoutineWaitsSecondsToTheRightFrame) {
    int frame = -1;
    Routines::Start(WaitThenMark(1.5f, frame));
    world.RunFrames(89);
    EXPECT_EQ(frame, -1);
    world.RunFrame();
    EXPECT_EQ(frame, 90);  // 90 frames of 1/60 s
}

TEST_F(FrameLoop, ScaledAndRealTime) {
    Time::SetTimeScale(0.5f);
    int scaled = -1, real = -1;
    Routines::Start(WaitThenMark(1.0f, scaled));
    Routines::Start(Realtime(real));
    world.RunFrames(60);
    EXPECT_EQ(real, 60);
    EXPECT_EQ(scaled, -1);
    world.RunFrames(60);
    EXPECT_EQ(scaled, 120);
}

TEST_F(FrameLoop, NestedRoutinesAndStop) {
    std::vector<std::string> out;
    Routines::Start(Outer(out));
    EXPECT_EQ(out, (std::vector<std::string>{"outer-start", "inner-start"}));
    world.RunFrame();
    EXPECT_EQ(out.at(2), "inner-end@1");
    EXPECT_EQ(out.at(3), "outer-end@1");

    int ticks = 0;
    auto h = Routines::Start(Forever(ticks));
    world.RunFrames(3);
    EXPECT_EQ(ticks, 4);
    h.Stop();
    world.RunFrames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(FrameLoop, RoutinesStopWithTheirObject) {
    auto* go = GameObject::Create("owner");
    auto* r = go->AddComponent<Recorder>("o");
    int ticks = 0;
    auto h = r->StartCoroutine(Forever(ticks));
    world.RunFrames(2);
    EXPECT_EQ(ticks, 3);
    go->SetActive(false);
    world.RunFrames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(FrameLoop, TaskCompletedLaterResumesRoutine) {
    Task<int> t;
    int got = 0;
    Routines::Start(AwaitTask(t, got));
    world.RunFrames(2);
    EXPECT_EQ(got, 0);
    int seen = 0;
    t.Then([&](const Task<int>& done) { seen = done.Result(); });
    std::thread([t] { t.PostComplete(7); }).join();
    EXPECT_EQ(seen, 0);  // only on the main thread, at the next frame
    world.RunFrame();
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(got, 7);
}

TEST_F(FrameLoop, FailingRoutineEndsAndIsLogged) {
    Routines::Start(Throws());
    world.RunFrames(2);
    EXPECT_EQ(Routines::Running(), 0);
}

namespace {
// Logs its passes by frame; has no Start of its own.
struct Ticker : Behaviour {
    std::string id;
    std::function<void()> onUpdate;
    explicit Ticker(std::string i) : id(std::move(i)) {}
    void Update() override {
        g_log.push_back(id + ".U@" + std::to_string(Time::frameCount()));
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_log.push_back(id + ".L@" + std::to_string(Time::frameCount())); }
};
// Only a Start: the passes stop visiting it, yet it must be started when it wakes.
struct StartOnly : Behaviour {
    std::string id;
    explicit StartOnly(std::string i) : id(std::move(i)) {}
    void Start() override { g_log.push_back(id + ".Start@" + std::to_string(Time::frameCount())); }
};
// Steps in FixedUpdate only (the other passes stop visiting it).
struct Stepper : Behaviour {
    std::string id;
    std::function<void()> onStep;
    explicit Stepper(std::string i) : id(std::move(i)) {}
    void FixedUpdate() override {
        g_log.push_back(id + ".F@" + std::to_string(Time::frameCount()));
        if (onStep) onStep();
    }
};
// Logs what its object's active-in-hierarchy reads inside its notices.
struct ActiveProbe : Behaviour {
    void OnEnable() override { g_log.push_back(std::string("enable:") + (gameObject()->activeInHierarchy() ? "on" : "off")); }
    void OnDisable() override { g_log.push_back(std::string("disable:") + (gameObject()->activeInHierarchy() ? "on" : "off")); }
    void OnDestroy() override { g_log.push_back(std::string("destroy:") + (gameObject()->activeInHierarchy() ? "on" : "off")); }
};
}  // namespace

TEST_F(FrameLoop, PassesKeepRegistrationOrderAndTakeChangesFromTheNextPass) {
    auto* a = GameObject::Create("a")->AddComponent<Ticker>("a");
    GameObject::Create("b")->AddComponent<StartOnly>("b");
    auto* c = GameObject::Create("c")->AddComponent<Ticker>("c");
    auto* sleeper = GameObject::Create("sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<StartOnly>("e");
    world.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.Start@1", "a.U@1", "c.U@1", "a.L@1", "c.L@1"}));

    // During a pass: one behaviour joins (it waits for the next frame), one is destroyed at once.
    Ref<Ticker> cRef(c);
    Ticker* d = nullptr;
    bool changed = false;
    a->onUpdate = [&] {
        if (changed) return;
        changed = true;
        d = GameObject::Create("d")->AddComponent<Ticker>("d");
        GameObject::DestroyImmediate(c->gameObject());
    };
    g_log.clear();
    world.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.U@2", "a.L@2"}));
    EXPECT_FALSE(cRef);
    g_log.clear();
    sleeper->SetActive(true);  // woken after the passes stopped visiting the Start-only kind
    world.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"e.Start@3", "a.U@3", "d.U@3", "a.L@3", "d.L@3"}));

    // Destroyed between frames: gone at once, nothing keeps it alive.
    Ref<Ticker> dRef(d);
    GameObject::DestroyImmediate(d->gameObject());
    EXPECT_FALSE(dRef);
    g_log.clear();
    world.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.U@4", "a.L@4"}));
}

// A service's hook is added at the service's first use and kept over Reset;
// its place in the phase, not the moment it came, says where it runs, in a
// process's first game and in every later one alike.
TEST_F(FrameLoop, HooksRunByTheirPlaceInEveryGameWhateverOrderTheyCameIn) {
    std::vector<std::string> ran;
    auto note = [&ran](const char* name) { return [&ran, name] { ran.emplace_back(name); }; };
    const int assets = world.AddPersistentHook("preUpdate", World::HookPlace::AssetSteps, note("assets"));
    world.AddHook("preUpdate", note("events"));
    const int scenes = world.AddPersistentHook("preUpdate", World::HookPlace::SceneSteps, note("scenes"));
    world.AddHook("preUpdate", note("game"));
    world.AddHook("lateUpdate", note("visibility"));
    const int tweens = world.AddPersistentHook("lateUpdate", World::HookPlace::Tweens, note("tweens"));
    const int aging = world.AddPersistentHook("endOfFrame", World::HookPlace::InputAging, note("aging"));
    world.AddHook("endOfFrame", note("own end"));
    world.RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"events", "game", "scenes", "assets", "tweens", "visibility", "own end", "aging"}));

    // The next game adds its own hooks after the services' stayed.
    world.Reset();
    ran.clear();
    world.AddHook("endOfFrame", note("own end"));
    world.AddHook("lateUpdate", note("visibility"));
    world.AddHook("preUpdate", note("events"));
    world.RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"events", "scenes", "assets", "tweens", "visibility", "own end", "aging"}));
    for (int id : {assets, scenes, tweens, aging}) world.RemoveHook(id);
}

TEST_F(FrameLoop, ActiveInHierarchyFollowsFlagsParentsAndDestruction) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* elsewhere = GameObject::Create("elsewhere");
    leaf->AddComponent<ActiveProbe>();
    g_log.clear();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool root, mid, leaf;
    };
    const Case cases[] = {
        {"root off", [&] { root->SetActive(false); }, false, false, false},
        {"leaf moved out", [&] { leaf->transform()->SetParent(elsewhere->transform()); }, false, false, true},
        {"leaf moved back", [&] { leaf->transform()->SetParent(mid->transform()); }, false, false, false},
        {"root on", [&] { root->SetActive(true); }, true, true, true},
        {"mid off", [&] { mid->SetActive(false); }, true, false, false},
        {"leaf off under an inactive parent", [&] { leaf->SetActive(false); }, true, false, false},
        {"mid on, leaf still off", [&] { mid->SetActive(true); }, true, true, false},
        {"leaf on", [&] { leaf->SetActive(true); }, true, true, true},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(root->activeInHierarchy(), c.root) << c.what;
        EXPECT_EQ(mid->activeInHierarchy(), c.mid) << c.what;
        EXPECT_EQ(leaf->activeInHierarchy(), c.leaf) << c.what;
    }
    // The notices see the new state; a child of a destroyed object reads inactive.
    GameObject::DestroyImmediate(mid);
    EXPECT_EQ(g_log, (std::vector<std::string>{"disable:off", "enable:on", "disable:off", "enable:on", "disable:off",
                                               "enable:on", "disable:on", "destroy:off"}));
    EXPECT_TRUE(root->activeInHierarchy());
}

// A behaviour keeps its own copy of its object's active flag (the passes
// read it from every behaviour): every road that changes the object's flag
// must reach the copy, or a pass would skip a live behaviour or run a dead one.
TEST_F(FrameLoop, ABehaviourIsActiveAndEnabledExactlyAsItsObjectIsActive) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* elsewhere = GameObject::Create("elsewhere");
    elsewhere->SetActive(false);
    // One made while its object is inactive (a pool's spare part) and one
    // whose object is made under an inactive parent.
    auto* spare = GameObject::Create("spare", elsewhere->transform())->AddComponent<Recorder>("spare");
    const std::array<Recorder*, 3> b{root->AddComponent<Recorder>("root"), mid->AddComponent<Recorder>("mid"),
                                     leaf->AddComponent<Recorder>("leaf")};
    Recorder* late = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
        bool root, mid, leaf, spare;
    };
    const Case cases[] = {
        {"as made", [] {}, true, true, true, false},
        {"mid off", [&] { mid->SetActive(false); }, true, false, false, false},
        {"leaf joins the inactive object", [&] { leaf->transform()->SetParent(elsewhere->transform()); }, true, false, false, false},
        {"the inactive object on", [&] { elsewhere->SetActive(true); }, true, false, true, true},
        {"leaf's behaviour disabled", [&] { b[2]->SetEnabled(false); }, true, false, false, true},
        {"leaf's behaviour enabled", [&] { b[2]->SetEnabled(true); }, true, false, true, true},
        {"spare moved under mid (off)", [&] { spare->transform()->SetParent(mid->transform()); }, true, false, true, false},
        {"mid on", [&] { mid->SetActive(true); }, true, true, true, true},
        {"root off, then a behaviour added below it",
         [&] {
             root->SetActive(false);
             late = mid->AddComponent<Recorder>("late");
         },
         false, false, true, false},
        {"root on", [&] { root->SetActive(true); }, true, true, true, true},
        {"mid destroyed with spare below it", [&] { GameObject::DestroyImmediate(mid); }, true, false, true, false},
    };
    // Those destroyed with mid are held, so they can still be asked.
    const auto keepMid = b[1]->shared_from_this(), keepSpare = spare->shared_from_this();
    std::shared_ptr<Component> keepLate;
    for (const auto& c : cases) {
        c.change();
        if (late && !keepLate) keepLate = late->shared_from_this();
        EXPECT_EQ(b[0]->isActiveAndEnabled(), c.root) << c.what;
        EXPECT_EQ(b[1]->isActiveAndEnabled(), c.mid) << c.what;
        EXPECT_EQ(b[2]->isActiveAndEnabled(), c.leaf) << c.what;
        EXPECT_EQ(spare->isActiveAndEnabled(), c.spare) << c.what;
        if (late) {
            EXPECT_EQ(late->isActiveAndEnabled(), c.mid) << c.what;
        }
    }
    // The passes follow the same flags: only the live ones are updated.
    for (auto* r : {b[0], b[2]}) r->updates = 0;
    world.RunFrame();
    EXPECT_EQ(b[0]->updates, 1);
    EXPECT_EQ(b[2]->updates, 1);
    leaf->SetActive(false);
    world.RunFrame();
    EXPECT_EQ(b[2]->updates, 1);
}

namespace {
// Logs each of its hooks by frame; `onUpdate` runs inside its Update.
struct Part : Behaviour {
    std::string id;
    std::function<void()> onUpdate;
    explicit Part(std::string i) : id(std::move(i)) {}
    void Log(const char* what) { g_log.push_back(id + "." + what + "@" + std::to_string(Time::frameCount())); }
    void Start() override { Log("S"); }
    void FixedUpdate() override { Log("F"); }
    void Update() override {
        Log("U");
        if (auto f = std::move(onUpdate)) f();
    }
    void LateUpdate() override { Log("L"); }
};
}  // namespace

// Spare parts (objects never active yet, as a pool keeps them) are left out
// of the passes until they wake, then reached at their place in registration
// order: one woken behind the running pass waits for the next frame, one
// ahead of it is started and updated in this very pass.
TEST_F(FrameLoop, SparePartsWokenDuringAPassAreReachedAtTheirPlace) {
    auto* early = GameObject::Create("early");
    early->SetActive(false);
    early->AddComponent<Part>("early");
    auto* waker = GameObject::Create("waker")->AddComponent<Part>("w");
    auto* late = GameObject::Create("late");
    late->SetActive(false);
    late->AddComponent<Part>("late");
    world.RunFrame();  // 1/60 s: no fixed step yet
    EXPECT_EQ(g_log, (std::vector<std::string>{"w.S@1", "w.U@1", "w.L@1"}));

    g_log.clear();
    waker->onUpdate = [&] {
        early->SetActive(true);
        late->SetActive(true);
    };
    world.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"w.F@2", "w.U@2", "late.S@2", "late.U@2", "w.L@2", "late.L@2"}));

    g_log.clear();
    world.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"early.S@3", "early.F@3", "w.F@3", "late.F@3", "early.U@3", "w.U@3",
                                               "late.U@3", "early.L@3", "w.L@3", "late.L@3"}));

    // Woken (and so waiting to join the passes), then destroyed: nothing keeps it alive.
    auto* spare = GameObject::Create("spare");
    spare->SetActive(false);
    Ref<Part> spareRef(spare->AddComponent<Part>("spare"));
    spare->SetActive(true);
    GameObject::DestroyImmediate(spare);
    EXPECT_FALSE(spareRef);
}

namespace {
// One root owns something (as a context owns its services) and lets it go in
// its OnDestroy; another root reaches it while it is disabled.
struct Owner : Behaviour {
    bool* alive = nullptr;
    void OnDestroy() override { *alive = false; }
};
struct User : Behaviour {
    const bool* ownerAlive = nullptr;
    void OnDisable() override { g_log.push_back(*ownerAlive ? "disabled, owner alive" : "disabled, owner gone"); }
};
}  // namespace

TEST_F(FrameLoop, EveryTeardownDisablesEverythingBeforeAnythingIsDestroyed) {
    struct Case {
        const char* name;
        bool ownerPersistent;
        bool resetWorld;  // else the user's scene is destroyed
    };
    for (const Case& c : {Case{"reset, owner in the persistent scene", true, true},
                          Case{"reset, owner earlier in the same scene", false, true},
                          Case{"scene destroyed, owner earlier in it", false, false}}) {
        SCOPED_TRACE(c.name);
        world.Reset();
        g_log.clear();
        int scene = world.CreateScene("Level");
        world.SetActiveScene(scene);
        bool alive = true;
        auto* owner = GameObject::Create("Owner");
        if (c.ownerPersistent) GameObject::DontDestroyOnLoad(owner);
        owner->AddComponent<Owner>()->alive = &alive;
        auto* hud = GameObject::Create("Hud");
        // Below a parent as well: a child is disabled with its root.
        GameObject::Create("Button", hud->transform())->AddComponent<User>()->ownerAlive = &alive;
        hud->AddComponent<User>()->ownerAlive = &alive;
        world.RunFrame();
        if (c.resetWorld) world.Reset();
        else world.DestroyScene(scene);
        EXPECT_FALSE(alive);
        EXPECT_EQ(g_log, (std::vector<std::string>{"disabled, owner alive", "disabled, owner alive"}));
    }
}

// A scene standing on another (a level on the parks' scene) never outlasts
// it: closing the base, or the world's reset, takes the scenes on it first.
TEST_F(FrameLoop, AScenesStandingOnAnotherGoBeforeItAndNoCycleIsTaken) {
    const int parks = world.CreateScene("BaseParks");
    const int level = world.CreateScene("MainParkLevel");
    const int gacha = world.CreateScene("GachaOpeningSequence");
    const int map = world.CreateScene("WorldMap");
    EXPECT_TRUE(SetSceneBase(level, parks));
    EXPECT_TRUE(SetSceneBase(map, parks));
    EXPECT_TRUE(SetSceneBase(gacha, level));
    EXPECT_FALSE(SetSceneBase(parks, gacha));  // parks <- level <- gacha: a cycle
    EXPECT_FALSE(SetSceneBase(level, level));
    EXPECT_FALSE(SetSceneBase(level, World::PersistentSceneId));
    EXPECT_FALSE(SetSceneBase(World::PersistentSceneId, parks));
    EXPECT_FALSE(SetSceneBase(level, 999));
    EXPECT_EQ(SceneBase(gacha), level);
    EXPECT_EQ(ScenesStandingOn(parks), (std::vector<int>{map, level}));  // newest first

    const std::vector<std::pair<int, std::string>> objects{{parks, "parks"}, {level, "level"}, {gacha, "gacha"}, {map, "map"}};
    for (const auto& [scene, name] : objects) {
        world.SetActiveScene(scene);
        GameObject::Create(name)->AddComponent<Recorder>(name);
    }
    g_log.clear();
    world.DestroyScene(parks);
    EXPECT_EQ(g_log, (std::vector<std::string>{"map.OnDisable", "map.OnDestroy@0", "gacha.OnDisable", "gacha.OnDestroy@0",
                                               "level.OnDisable", "level.OnDestroy@0", "parks.OnDisable",
                                               "parks.OnDestroy@0"}));
    for (int s : {parks, level, gacha, map}) EXPECT_EQ(world.Scene(s), nullptr);
    EXPECT_EQ(SceneBase(level), -1);

    // The reset disables everything first, then destroys the standing scenes before their bases.
    world.Reset();
    const int parks2 = world.CreateScene("BaseParks"), level2 = world.CreateScene("MainParkLevel");
    ASSERT_TRUE(SetSceneBase(level2, parks2));
    world.SetActiveScene(parks2);
    GameObject::Create("parks")->AddComponent<Recorder>("parks");
    world.SetActiveScene(level2);
    GameObject::Create("level")->AddComponent<Recorder>("level");
    g_log.clear();
    world.Reset();
    EXPECT_EQ(g_log, (std::vector<std::string>{"level.OnDisable", "parks.OnDisable", "level.OnDestroy@0",
                                               "parks.OnDestroy@0"}));
    EXPECT_TRUE(ScenesStandingOn(parks2).empty());
}

namespace {
struct Base : Behaviour {};
struct Kind : Base {
    explicit Kind(std::string n = "") : tagName(std::move(n)) {}
    std::string tagName;
};
struct Other : Behaviour {};
// Asks a lookup in the middle of its own destruction.
struct AsksWhenDestroyed : Behaviour {
    Base** seen = nullptr;
    void OnDestroy() override { *seen = gameObject()->GetComponent<Base>(); }
};
}  // namespace

// A lookup keeps its last answer: each change that could change it must be seen
// (a component added, the one found destroyed, another destroyed, the object destroyed).
TEST_F(FrameLoop, ALookupSeesEveryComponentComingAndGoing) {
    auto* go = GameObject::Create("thing");
    EXPECT_EQ(go->GetComponent<Kind>(), nullptr);
    auto* first = go->AddComponent<Kind>("first");
    EXPECT_EQ(go->GetComponent<Kind>(), first) << "an answer of none is dropped when a component comes";
    EXPECT_EQ(go->GetComponent<Base>(), first);
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
    auto* second = go->AddComponent<Kind>("second");
    auto* other = go->AddComponent<Other>();
    EXPECT_EQ(go->GetComponent<Other>(), other);
    EXPECT_EQ(go->GetComponent<Kind>(), first) << "the first in order still";
    EXPECT_EQ(go->GetComponent<Kind>(), first);

    GameObject::Destroy(first);
    world.RunFrame();
    EXPECT_EQ(go->GetComponent<Kind>(), second) << "the one found destroyed: the next is found";
    GameObject::Destroy(other);
    world.RunFrame();
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
    EXPECT_EQ(go->GetComponent<Base>(), second);

    // During the object's destruction a lookup skips what is already destroyed.
    Base* seen = second;
    auto* asker = go->AddComponent<AsksWhenDestroyed>();
    asker->seen = &seen;
    EXPECT_EQ(go->GetComponent<Base>(), second);
    GameObject::Destroy(go);
    world.RunFrame();
    EXPECT_EQ(seen, nullptr) << "the kind before it went first";
}

namespace {
struct Fifth : Behaviour {};
}  // namespace

// Several types' answers are kept at once, more types than are kept among
// them: a destruction or a new component drops every kept answer, not only
// the one found or the one asked last.
TEST_F(FrameLoop, ALookupKeepingSeveralTypesDropsThemAllOnAnyChange) {
    auto* go = GameObject::Create("walker");
    auto* kind = go->AddComponent<Kind>("kind");
    auto* other = go->AddComponent<Other>();
    auto askAll = [&] {
        return std::vector<const void*>{go->GetComponent<Kind>(), go->GetComponent<Base>(), go->GetComponent<Other>(),
                                        go->GetComponent<Fifth>(), go->GetComponent<AsksWhenDestroyed>(),
                                        go->GetComponent<Behaviour>()};
    };
    // Twice, six types over the kept few: answers make way for others and stay right.
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(askAll(), (std::vector<const void*>{kind, kind, other, nullptr, nullptr, kind})) << round;

    auto* fifth = go->AddComponent<Fifth>();
    EXPECT_EQ(askAll(), (std::vector<const void*>{kind, kind, other, fifth, nullptr, kind}))
        << "an answer of none, kept among others, is dropped when a component comes";

    GameObject::Destroy(kind);
    world.RunFrame();
    EXPECT_EQ(go->GetComponent<Other>(), other);
    EXPECT_EQ(go->GetComponent<Kind>(), nullptr) << "a destroyed component, kept beside the type asked last, is not answered";
    EXPECT_EQ(go->GetComponent<Base>(), nullptr);
    EXPECT_EQ(go->GetComponent<Behaviour>(), other);

    GameObject::Destroy(other);
    world.RunFrame();
    EXPECT_EQ(askAll(), (std::vector<const void*>{nullptr, nullptr, nullptr, fifth, nullptr, fifth}));
}

// Behaviours found without a phase's code may stay listed until the lists are
// swept, and one made during the fixed pass leaves the list that pass walks as
// it is: neither may change who is called, or in what order.
TEST_F(FrameLoop, BehavioursMadeInTheFixedPassAndThoseWithoutItsCodeLeaveTheOrderAsItWas) {
    world.SetManualFrameStep(0.02);  // one fixed step a frame
    auto* a = GameObject::Create("a")->AddComponent<Stepper>("a");
    for (int i = 0; i < 3; ++i) GameObject::Create("idle")->AddComponent<StartOnly>("s" + std::to_string(i));
    auto* holder = GameObject::Create("holder");
    GameObject::Create("c")->AddComponent<Stepper>("c");
    world.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"s0.Start@1", "s1.Start@1", "s2.Start@1", "a.F@1", "c.F@1"}));

    Stepper* b = nullptr;
    a->onStep = [&] {
        if (b) return;
        b = holder->AddComponent<Stepper>("b");  // made while the fixed pass walks its list
        for (int i = 0; i < 2; ++i) GameObject::Create("late")->AddComponent<StartOnly>("t" + std::to_string(i));
    };
    g_log.clear();
    world.RunFrame();
    // The new ones start in the frame's Update pass and step from the next frame on, in their place.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.F@2", "c.F@2", "t0.Start@2", "t1.Start@2"}));
    g_log.clear();
    world.RunFrames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.F@3", "c.F@3", "b.F@3", "a.F@4", "c.F@4", "b.F@4"}));
}

// A step that waits for a frame inside itself (as a scene load does) starts
// behaviours in that frame: the step's own pass then goes on after the
// stepping behaviour, and one made during the step waits for the next pass.
TEST_F(FrameLoop, FramesRunInsideAStepLeaveWhatTheyMadeToTheNextPass) {
    world.SetManualFrameStep(0.02);  // one fixed step a frame
    auto* a = GameObject::Create("a")->AddComponent<Stepper>("a");
    GameObject::Create("c")->AddComponent<Stepper>("c");
    world.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.F@1", "c.F@1"}));

    bool ran = false;
    a->onStep = [&] {
        if (ran) return;
        ran = true;
        GameObject::Create("b")->AddComponent<Stepper>("b");
        world.RunFrame();  // frame 3, inside frame 2's step
    };
    g_log.clear();
    world.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.F@2", "a.F@3", "c.F@3", "b.F@3", "c.F@3"}));
    g_log.clear();
    world.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.F@4", "c.F@4", "b.F@4"}));
}
