// Contexts on scene objects: the project context, scene contexts built when
// their scene starts, injection into scene objects, ticks from the frame loop
// and disposal with the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/SceneBases.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Scenes/SceneManager.h"

using namespace Engine;
using namespace Engine::DI;

namespace {

// Runs project and scene contexts inside a live World and follows them from the building of a
// scene to its end. Installers on a context's object, or added to the context, bind services; once
// the scene starts, the context creates them and injects the scene's components. Services and
// components report to two global lists, one for events in their lifetime and one for ticks, and
// the tests compare those lists as a whole. Tests build scenes directly in the World or load them
// through the SceneManager, and then advance by running frames.
std::vector<std::string> g_journal;
// Kept apart from the journal, because ticks come with every frame and would swamp the lifetime
// entries.
std::vector<std::string> g_ticks;

struct SceneTicker : ITickable, ILateTickable {
    void Tick() override { g_ticks.push_back("scene"); }
    void LateTick() override { g_ticks.push_back("late scene"); }
};

struct IClockService {
    virtual ~IClockService() = default;
};
// Publishes only IClockService, so a test that wants the tick counters has to cast down from the
// interface.
struct ClockService : IClockService, IInitializable, ITickable, ILateTickable, IDisposable {
    using Interfaces = DI::Interfaces<IClockService>;
    void Initialize() override { g_journal.push_back("init clock"); }
    void Tick() override {
        ++ticks;
        g_ticks.push_back("clock");
    }
    void LateTick() override {
        ++lateTicks;
        g_ticks.push_back("late clock");
    }
    void Dispose() override { g_journal.push_back("dispose clock"); }
    int ticks = 0;
    int lateTicks = 0;
};

struct ParkService : IInitializable, IDisposable {
    void Construct(IClockService* clock) { this->clock = clock; }
    void Initialize() override { g_journal.push_back("init park"); }
    void Dispose() override {
        g_journal.push_back("dispose park");
        disposed = true;
    }
    IClockService* clock = nullptr;
    bool disposed = false;
};

struct LevelService : IInitializable, IDisposable {
    // The level's container does not bind ParkService, so a value here can only have come through
    // the parent context.
    void Construct(ParkService* park) { this->park = park; }
    void Initialize() override { g_journal.push_back("init level"); }
    void Dispose() override { g_journal.push_back("dispose level"); }
    ParkService* park = nullptr;
};

// A scene component with hooks, found in the hierarchy.
class SoundPlayer : public Behaviour, public IInitializable, public IDisposable {
public:
    void Initialize() override { g_journal.push_back("init sound"); }
    void Dispose() override { g_journal.push_back("dispose sound"); }
};

// A scene component receiving services.
class Hud : public Behaviour, public Injectable<Hud> {
public:
    // The clock is bound by the project and the park by the scene, so one call shows that both
    // containers were reached. The call counter reveals a second injection.
    void Construct(IClockService* clock, ParkService* park) {
        this->clock = clock;
        this->park = park;
        ++calls;
    }
    IClockService* clock = nullptr;
    ParkService* park = nullptr;
    int calls = 0;
};

// Reads in Start what injection gave it.
class StartReader : public Behaviour, public Injectable<StartReader> {
public:
    void Construct(ParkService* park) { this->park = park; }
    // Copies the pointer at the moment Start runs. If Start came before injection, parkAtStart
    // would stay null even though park was filled later.
    void Start() override { parkAtStart = park; }
    ParkService* park = nullptr;
    ParkService* parkAtStart = nullptr;
};

// Takes services through Construct without deriving Injectable: named once instead.
class Gauge : public Behaviour {
public:
    void Construct(ParkService* park) {
        this->park = park;
        ++calls;
    }
    ParkService* park = nullptr;
    int calls = 0;
};

// A level object that reads the parks' service every frame and as it goes.
class ParkReader : public Behaviour, public Injectable<ParkReader> {
public:
    void Construct(ParkService* park) { this->park = park; }
    void Update() override { Read("update"); }
    void OnDisable() override { Read("disable"); }
    void OnDestroy() override { Read("destroy"); }
    // Updates are recorded only once the park is disposed, since ordinary frames would flood the
    // journal; the "disable" and "destroy" calls are recorded in either case. An update on a live
    // park adds nothing, while one on a disposed park adds "update after the park's disposal".
    // Without a park nothing is written.
    void Read(const char* when) {
        if (park && (std::string(when) != "update" || park->disposed))
            g_journal.push_back(std::string(when) + (park->disposed ? " after" : " before") + " the park's disposal");
    }
    ParkService* park = nullptr;
};

class LambdaInstaller : public Installer {
public:
    // Lets a test write its bindings in place instead of declaring an installer class for them.
    explicit LambdaInstaller(std::function<void(Container&)> f) : m_f(std::move(f)) {}
    void InstallBindings(Container& c) override { m_f(c); }

private:
    std::function<void(Container&)> m_f;
};

class ProjectInstallerStub : public MonoInstaller {
public:
    void InstallBindings(Container& c) override { c.BindInterfacesTo<ClockService>().AsSingle().NonLazy(); }
};

class ParkInstaller : public MonoInstaller {
public:
    // The order matters to the tests: the park is bound before the sound, so it is initialised
    // first and disposed last. The journal entry marks when the context ran this installer.
    void InstallBindings(Container& c) override {
        g_journal.push_back("install park");
        c.BindInterfacesAndSelfTo<ParkService>().AsSingle().NonLazy();
        c.BindInterfacesTo<SoundPlayer>().FromComponentInHierarchy().AsSingle();
    }
};

class DIContext : public ::testing::Test {
protected:
    // The journals are cleared after the World's reset, because that reset disposes contexts left
    // standing, and their services may still write entries.
    void SetUp() override {
        World::Instance().Reset();
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
        g_journal.clear();
        g_ticks.clear();
        // The builder is only stored here. It runs when the project context is first needed and
        // puts the installer on that context's object.
        ProjectContext::SetBuilder([](GameObject* obj) { obj->AddComponent<ProjectInstallerStub>(); });
    }
    void TearDown() override {
        // Ends the project context together with the scenes, so the next test has to build its own
        // from its own builder.
        World::Instance().Reset();
        ProjectContext::SetBuilder(nullptr);
    }
    // A scene with a context object (made first) and the given content.
    int MakeScene(const std::string& name, std::function<void(GameObject* contextObject)> content) {
        int id = World::Instance().CreateScene(name);
        // Objects created from here on belong to the active scene, so this has to come before the
        // context object and the content.
        World::Instance().SetActiveScene(id);
        GameObject* ctx = GameObject::Create(name + "Context");
        // Adding the component does not run the context yet. That waits for the scene to start, so
        // content can still add installers or name a parent scene.
        ctx->AddComponent<SceneContext>();
        content(ctx);
        return id;
    }
    Log::Capture log;
};

TEST_F(DIContext, SceneContextRunsWhenItsSceneStartsAndInjectsInactiveObjects) {
    Hud* activeHud = nullptr;
    Hud* hiddenHud = nullptr;
    SoundPlayer* sound = nullptr;
    int scene = MakeScene("BaseParks", [&](GameObject* ctx) {
        ctx->AddComponent<ParkInstaller>();
        GameObject* canvas = GameObject::Create("Canvas");
        activeHud = canvas->AddComponent<Hud>();
        GameObject* popup = GameObject::Create("Popup", canvas->transform());
        // Hides the popup before its Hud is added, so that component is never active and injection
        // has to search inactive objects to find it.
        popup->SetActive(false);
        hiddenHud = popup->AddComponent<Hud>();
        GameObject* audio = GameObject::Create("Audio");
        audio->SetActive(false);
        sound = audio->AddComponent<SoundPlayer>();
    });
    EXPECT_TRUE(g_journal.empty());  // nothing before the scene starts
    World::Instance().RunFrame();

    auto* context = SceneContext::ForScene(scene);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->IsRunning());
    // The project context is needed as the parent, so its clock is initialised before the scene's
    // installer even runs. The two scene services follow in binding order, and the sound is found
    // although its object is inactive.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"init clock", "install park", "init park", "init sound"}));
    for (Hud* hud : {activeHud, hiddenHud}) {
        EXPECT_EQ(hud->calls, 1);
        EXPECT_EQ(hud->park, context->container()->Resolve<ParkService>());
        EXPECT_NE(hud->clock, nullptr);  // from the project context
    }
    EXPECT_EQ(context->container()->Resolve<IInitializable>(), nullptr);  // hooks are not contracts
    (void)sound;
}

TEST_F(DIContext, ProjectContextIsBuiltOncePersistsAndTicksEveryFrame) {
    MakeScene("Init", [](GameObject*) {});
    World::Instance().RunFrame();
    ProjectContext* project = ProjectContext::Existing();
    ASSERT_NE(project, nullptr);
    // The object lives in the World's persistent scene, and so it is not taken down when an
    // ordinary scene closes.
    EXPECT_EQ(project->gameObject()->sceneId(), World::PersistentSceneId);
    auto* clock = dynamic_cast<ClockService*>(project->container()->Resolve<IClockService>());
    ASSERT_NE(clock, nullptr);

    // The first frame may already have ticked the clock, so the test compares a difference: three
    // more frames, three more ticks.
    int before = clock->ticks;
    World::Instance().RunFrames(3);
    EXPECT_EQ(clock->ticks - before, 3);
    EXPECT_EQ(clock->lateTicks, clock->ticks);

    // A second scene with a context reuses it.
    int login = MakeScene("Login", [](GameObject*) {});
    World::Instance().RunFrame();
    EXPECT_EQ(ProjectContext::Existing(), project);
    // A second project context would have initialised a second clock.
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "init clock"), 1);
    EXPECT_EQ(SceneContext::ForScene(login)->container()->parent(), project->container());
}

TEST_F(DIContext, RegisteredComponentClassesAreInjectedOnce) {
    // Comes before the scene starts, so the context already knows the class when it walks the
    // scene's objects.
    RegisterInjectable<Gauge>();
    Gauge* loose = nullptr;
    Gauge* bound = nullptr;
    int scene = MakeScene("BaseParks", [&](GameObject* ctx) {
        ctx->AddComponent<ParkInstaller>();
        ctx->GetComponent<SceneContext>()->AddInstaller(std::make_shared<LambdaInstaller>(
            [](Container& c) { c.Bind<Gauge>().FromComponentInHierarchy().AsSingle(); }));
        bound = GameObject::Create("Bound")->AddComponent<Gauge>();
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->SetActive(false);
        loose = hidden->AddComponent<Gauge>();
    });
    World::Instance().RunFrame();
    Container* c = SceneContext::ForScene(scene)->container();
    // Two Gauges are in the scene. The binding picks the one that was created first and whose
    // object is active.
    EXPECT_EQ(c->Resolve<Gauge>(), bound);
    for (Gauge* g : {bound, loose}) {
        // The bound Gauge is reached both by its binding and by the injection of the scene's
        // objects, and Construct must still run only once.
        EXPECT_EQ(g->calls, 1);
        EXPECT_EQ(g->park, c->Resolve<ParkService>());
    }
    // Asks for the injection of an object that has already had it; the count has to stay at 1.
    c->InjectGameObject(loose->gameObject());
    EXPECT_EQ(loose->calls, 1);
}

TEST_F(DIContext, ProjectServicesTickBeforeSceneServicesEveryFrame) {
    // The scene's context object exists before the project's: order must not follow creation.
    int scene = MakeScene("BaseParks", [](GameObject* ctx) {
        ctx->GetComponent<SceneContext>()->AddInstaller(
            std::make_shared<LambdaInstaller>([](Container& c) { c.BindInterfacesTo<SceneTicker>().AsSingle(); }));
    });
    World::Instance().RunFrame();
    // Drops the ticks of the first frame, so the list below covers exactly the two frames that
    // follow.
    g_ticks.clear();
    World::Instance().RunFrames(2);
    // Each frame gives four entries: Tick for the project and then the scene, followed by LateTick
    // in the same order. Two frames make eight.
    EXPECT_EQ(g_ticks, (std::vector<std::string>{"clock", "scene", "late clock", "late scene", "clock", "scene",
                                                 "late clock", "late scene"}));
    // Once the scene closes only the project ticks.
    World::Instance().DestroyScene(scene);
    g_ticks.clear();
    World::Instance().RunFrame();
    EXPECT_EQ(g_ticks, (std::vector<std::string>{"clock", "late clock"}));
}

TEST_F(DIContext, SceneContextIsDisposedWhenItsSceneCloses) {
    int scene = MakeScene("BaseParks", [](GameObject* ctx) {
        ctx->AddComponent<ParkInstaller>();
        GameObject::Create("Audio")->AddComponent<SoundPlayer>();
    });
    World::Instance().RunFrame();
    g_journal.clear();
    World::Instance().DestroyScene(scene);
    // The reverse of the order in ParkInstaller. The missing "dispose clock" shows that the
    // project's services were left alone.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"dispose sound", "dispose park"}));
    ASSERT_NE(ProjectContext::Existing(), nullptr);  // the project context lives on

    // The quit notice alone keeps the services (the save on quit still needs
    // them); the project context goes with its object at the end of the run.
    g_journal.clear();
    // Called directly, so the notice is tested without ending the run.
    ProjectContext::Existing()->OnApplicationQuit();
    EXPECT_TRUE(g_journal.empty());
    GameObject::DestroyImmediate(ProjectContext::Existing()->gameObject());
    EXPECT_EQ(g_journal, (std::vector<std::string>{"dispose clock"}));
}

TEST_F(DIContext, LevelContextNestsUnderItsParentSceneAndGoesFirst) {
    MakeScene("BaseParks", [](GameObject* ctx) { ctx->AddComponent<ParkInstaller>(); });
    int level = MakeScene("MainParkLevel", [](GameObject* ctx) {
        auto* c = ctx->GetComponent<SceneContext>();
        // Names the parent while the scene is being built. The context looks the name up when it
        // starts, and BaseParks is open by then.
        c->SetParentScene("BaseParks");
        c->AddInstaller(std::make_shared<LambdaInstaller>(
            [](Container& c) { c.BindInterfacesAndSelfTo<LevelService>().AsSingle().NonLazy(); }));
    });
    World::Instance().RunFrame();
    // The context is destroyed further down. A Ref can be asked about that afterwards, where a
    // plain pointer would dangle.
    Ref<SceneContext> levelContext(SceneContext::ForScene(level));
    auto* levelService = levelContext->container()->Resolve<LevelService>();
    ASSERT_NE(levelService, nullptr);
    EXPECT_NE(levelService->park, nullptr);

    // Closing the parent scene first closes the level, and disposes it, before the park.
    g_journal.clear();
    int parks = World::Instance().SceneByName("BaseParks")->id;
    // Only the parent scene is named here; the level is closed because its context stands on that
    // scene.
    World::Instance().DestroyScene(parks);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"dispose level", "dispose park"}));
    EXPECT_EQ(World::Instance().Scene(level), nullptr);
    EXPECT_EQ(levelContext.Get(), nullptr);  // the level's objects went with it
}

// The restart after a lost connection unloads the parks' scene while its
// level is still open: the level closes first, its objects still reaching the
// park, and none of them runs a frame on the disposed park.
TEST_F(DIContext, UnloadingTheParentSceneClosesTheLevelStandingOnItFirst) {
    SceneManager::RegisterScene("BaseParks", [](const Scene&) {
        GameObject* ctx = GameObject::Create("BaseParksContext");
        ctx->AddComponent<SceneContext>();
        ctx->AddComponent<ParkInstaller>();
    });
    SceneManager::RegisterScene("MainParkLevel", [](const Scene&) {
        GameObject::Create("LevelContext")->AddComponent<SceneContext>()->SetParentScene("BaseParks");
        GameObject::Create("Bench")->AddComponent<ParkReader>();
    });
    // Single clears the way for the parks, and Additive then opens the level beside them. Loading
    // the level as Single would close its own parent.
    ASSERT_TRUE(SceneManager::LoadScene("BaseParks", LoadSceneMode::Single));
    ASSERT_TRUE(SceneManager::LoadScene("MainParkLevel", LoadSceneMode::Additive));
    // Bench updates during these frames while the park is alive, which by the rule in Read leaves
    // no entry.
    World::Instance().RunFrames(2);
    const int parks = SceneManager::GetSceneByName("BaseParks").handle;
    const int level = SceneManager::GetSceneByName("MainParkLevel").handle;
    EXPECT_EQ(ScenesStandingOn(parks), (std::vector<int>{level}));
    std::vector<std::string> unloaded;
    SceneManager::AddSceneUnloadedListener([&](const Scene& s) { unloaded.push_back(s.name); });

    g_journal.clear();
    auto op = SceneManager::UnloadSceneAsync("BaseParks");
    ASSERT_NE(op, nullptr);
    // The loop does not stop when the operation is done. The frames left over would expose a level
    // object still updating on the disposed park.
    for (int i = 0; i < 10; ++i) World::Instance().RunFrame();
    EXPECT_TRUE(op->isDone() && op->succeeded());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"MainParkLevel", "BaseParks"}));
    // Bench is disabled and destroyed while the park is still in service, and no "update after"
    // entry stands between those and the disposal or behind it.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"disable before the park's disposal",
                                                   "destroy before the park's disposal", "dispose park"}));
    EXPECT_EQ(World::Instance().Scene(level), nullptr);
}

TEST_F(DIContext, MissingParentSceneFallsBackToTheProjectWithAnError) {
    int scene = MakeScene("WorldMap", [](GameObject* ctx) { ctx->GetComponent<SceneContext>()->SetParentScene("Nowhere"); });
    World::Instance().RunFrame();
    auto* c = SceneContext::ForScene(scene);
    ASSERT_TRUE(c->IsRunning());
    // The failed lookup is not fatal: the context still runs and takes the project's container as
    // its parent, as a scene without a named parent does.
    EXPECT_EQ(c->container()->parent(), ProjectContext::Existing()->container());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "parent scene 'Nowhere'"));
}

TEST_F(DIContext, PrefabsInstantiatedThroughTheContainerAreInjected) {
    int scene = MakeScene("BaseParks", [](GameObject* ctx) { ctx->AddComponent<ParkInstaller>(); });
    World::Instance().RunFrame();
    Container* c = SceneContext::ForScene(scene)->container();
    GameObject* parent = GameObject::Create("Parent");
    // The template is a function that builds a fresh hierarchy under the given transform and
    // returns its root, so each instantiation gets its own objects.
    ObjectBuilder popupTemplate = [](Transform* p) {
        GameObject* root = GameObject::Create("Popup", p);
        root->SetActive(false);
        GameObject::Create("Body", root->transform())->AddComponent<Hud>();
        return root;
    };
    GameObject* made = c->InstantiatePrefab(popupTemplate, parent->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    // The argument true includes inactive objects. The popup's root is inactive, so a search
    // without it would pass over the Hud.
    Hud* hud = made->GetComponentInChildren<Hud>(true);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->calls, 1);
    EXPECT_EQ(hud->park, c->Resolve<ParkService>());
    // A hierarchy injected again is not injected twice.
    c->InjectGameObject(made);
    EXPECT_EQ(hud->calls, 1);
}

TEST_F(DIContext, SceneLoadedThroughTheSceneManagerIsInjectedBeforeAnythingStarts) {
    StartReader* reader = nullptr;
    SceneManager::RegisterScene("BaseParks", [&](const Scene&) {
        // The reader comes first, so it would start first.
        reader = GameObject::Create("Reader")->AddComponent<StartReader>();
        GameObject* ctx = GameObject::Create("SceneContext");
        ctx->AddComponent<SceneContext>();
        ctx->AddComponent<ParkInstaller>();
    });
    ASSERT_TRUE(SceneManager::LoadScene("BaseParks", LoadSceneMode::Additive));
    int scene = World::Instance().SceneByName("BaseParks")->id;
    // LoadScene has already run the context by the time it returns, which is what puts injection
    // ahead of every Start.
    ASSERT_TRUE(SceneContext::ForScene(scene)->IsRunning());  // no frame has run yet
    ASSERT_NE(reader->park, nullptr);
    World::Instance().RunFrame();
    EXPECT_EQ(reader->parkAtStart, reader->park);
    SceneManager::UnregisterAllScenes();
}

TEST_F(DIContext, SingleSceneLoadsReplaceSceneContextsAndKeepTheProject) {
    // Returns a scene builder for the given tag. The nested lambdas copy the tag at each level,
    // because they run later, when the scene loads and the container starts, and not while this
    // function is active.
    auto sceneWith = [](const char* tag) {
        return [tag](const Scene&) {
            GameObject* ctx = GameObject::Create("SceneContext");
            ctx->AddComponent<SceneContext>()->AddInstaller(std::make_shared<LambdaInstaller>([tag](Container& c) {
                // Bound through FromMethod below, since each instance needs its tag set before its
                // hooks run.
                struct Marker : IInitializable, IDisposable {
                    std::string tag;
                    void Initialize() override { g_journal.push_back("init " + tag); }
                    void Dispose() override { g_journal.push_back("dispose " + tag); }
                };
                c.BindInterfacesTo<Marker>().FromMethod([tag](Container&) {
                    auto m = std::make_shared<Marker>();
                    m->tag = tag;
                    return m;
                });
            }));
        };
    };
    SceneManager::RegisterScene("Init", sceneWith("init"));
    SceneManager::RegisterScene("Login", sceneWith("login"));
    ASSERT_TRUE(SceneManager::LoadScene("Init"));
    ASSERT_TRUE(SceneManager::LoadScene("Login"));
    World::Instance().RunFrames(2);
    // "init init" is the hook of the scene tagged "init". Its disposal comes before "init login",
    // so the two scene contexts do not overlap, and the clock is neither disposed nor started
    // again.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"init clock", "init init", "dispose init", "init login"}));
    ASSERT_NE(ProjectContext::Existing(), nullptr);
    SceneManager::UnregisterAllScenes();
}

// The services a HUD unsubscribes from while it is disabled, as the game's
// HUD controllers do; they are freed when their context is disposed.
int g_liveListeners = 0;
struct ParkSignals : IDisposable {
    // Separate from the entry in Dispose, so the journal tells the end of the service apart from
    // the freeing of its memory.
    ~ParkSignals() override { g_journal.push_back("free signals"); }
    void Dispose() override { g_journal.push_back("dispose signals"); }
    // The pointers serve as identities only and are never followed.
    std::vector<const void*> listeners;
};
class SignalsInstaller : public MonoInstaller {
public:
    void InstallBindings(Container& c) override { c.BindInterfacesAndSelfTo<ParkSignals>().AsSingle().NonLazy(); }
};
class SignalHud : public Behaviour, public Injectable<SignalHud> {
public:
    void Construct(ParkSignals* signals) { m_signals = signals; }
    // The component can be enabled before injection has set m_signals, and then it does not
    // register. The global counter goes up either way.
    void OnEnable() override {
        if (m_signals) m_signals->listeners.push_back(this);
        ++g_liveListeners;
    }
    // Reaches into the service, so it has to run before that object is freed. Erasing a component
    // that never registered changes nothing.
    void OnDisable() override {
        g_journal.push_back("hud off");
        if (m_signals) std::erase(m_signals->listeners, this);
        --g_liveListeners;
    }

private:
    ParkSignals* m_signals = nullptr;
};

TEST_F(DIContext, ComponentsAreDisabledWhileTheServicesTheyReachStillLive) {
    // Through the world's reset (the end of a run) with the services in the
    // project context, and through a scene's end with them in its own context.
    for (const bool projectServices : {true, false}) {
        SCOPED_TRACE(projectServices ? "project services, world reset" : "scene services, scene destroyed");
        // Each pass starts from an empty world, or the project context of the first pass would
        // still be in place when the builder for the second is set.
        World::Instance().Reset();
        g_journal.clear();
        g_liveListeners = 0;
        if (projectServices)
            ProjectContext::SetBuilder([](GameObject* obj) { obj->AddComponent<SignalsInstaller>(); });
        else
            ProjectContext::SetBuilder([](GameObject* obj) { obj->AddComponent<ProjectInstallerStub>(); });
        // Built before the scene, as the game's first scene builds it.
        ASSERT_NE(ProjectContext::Instance(), nullptr);
        int scene = MakeScene("MainParkLevel", [&](GameObject* ctx) {
            if (!projectServices) ctx->AddComponent<SignalsInstaller>();
            GameObject::Create("Hud")->AddComponent<SignalHud>();
        });
        World::Instance().RunFrame();
        // Makes sure the Hud really was enabled; otherwise the missing "hud off" entry would have
        // a different cause.
        ASSERT_EQ(g_liveListeners, 1);
        g_journal.clear();
        // The two ways to end: the reset takes the project context down with everything else,
        // while destroying the scene ends only the scene's own context.
        if (projectServices) World::Instance().Reset();
        else World::Instance().DestroyScene(scene);
        // The same three entries are expected in both passes. In the second one the project's
        // clock is still running, so it adds no disposal of its own.
        EXPECT_EQ(g_journal, (std::vector<std::string>{"hud off", "dispose signals", "free signals"}));
        EXPECT_EQ(g_liveListeners, 0);
    }
}

}  // namespace
