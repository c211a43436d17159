// The container on its own: contracts, sources, scope, parents, arguments,
// hooks and factories.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/DI/Container.h"
#include "Engine/DI/Factory.h"

using namespace Engine;
using namespace Engine::DI;

namespace {

// Drives a Container through binding, start, resolving, ticking and disposal, with small service
// classes as its subjects. The hooked classes write to one shared journal as they are created and
// as their hooks run, so a test can compare a whole order of calls with one list of strings. The
// fixture empties that journal before each test, along with the creation counter and the World.
// Failures are read from null results and the captured log, since the container reports them there
// instead of throwing. The closing tests cover factories, whose Create call leads back to the
// container that bound them.
std::vector<std::string> g_journal;

struct IAlpha {
    virtual ~IAlpha() = default;
    virtual int Value() const = 0;
};
struct IBeta {
    virtual ~IBeta() = default;
    virtual int Other() const = 0;
};

// Two polymorphic bases mean that a pointer to one cannot stand in for a pointer to the other,
// which makes this class a check on the container's pointer conversions. The Interfaces list names
// what the interface bindings publish, and Service itself is not on it.
struct Service : IAlpha, IBeta {
    using Interfaces = DI::Interfaces<IAlpha, IBeta>;
    int Value() const override { return 1; }
    int Other() const override { return 2; }
};

// Logs its hooks under a name, so that orders can be read back.
template <int N>
struct Hooked : IInitializable, ITickable, ILateTickable, IDisposable {
    // Each N is a type of its own, so one container can bind several without a clash. Hooked<3>
    // shows up in the journal as "S3".
    static std::string Name() { return "S" + std::to_string(N); }
    Hooked() { g_journal.push_back("new " + Name()); }
    void Initialize() override { g_journal.push_back("init " + Name()); }
    void Tick() override { g_journal.push_back("tick " + Name()); }
    void LateTick() override { g_journal.push_back("late " + Name()); }
    void Dispose() override { g_journal.push_back("dispose " + Name()); }
};

// Initialises after S3 in binding order but needs it at creation.
struct NeedsThree : IInitializable, IDisposable {
    // The parameter forces S3 into being before this call. The "new" entry is written here and not
    // in a constructor, so it marks the moment the dependency arrived.
    void Construct(Hooked<3>* three) {
        g_journal.push_back("new NeedsThree");
        m_three = three;
    }
    void Initialize() override { g_journal.push_back("init NeedsThree"); }
    void Dispose() override { g_journal.push_back("dispose NeedsThree"); }
    Hooked<3>* m_three = nullptr;
};

struct Plain {
    Plain() { ++created; }
    // Shared by all containers and tests, so SetUp has to zero it. A test reads it to learn
    // whether a lazy binding has created anything yet.
    static inline int created = 0;
};

struct Player {
    std::string name;
};
struct Settings {
    int level = 0;
};

struct WithDependencies {
    // Mixes the kinds of parameter on purpose: two pointers, which can be null when nothing is
    // bound, a reference, which needs a real object, and a string taken by value.
    void Construct(IAlpha* alpha, Player* player, const Settings& settings, std::string label) {
        m_alpha = alpha;
        m_player = player;
        m_level = settings.level;
        m_label = std::move(label);
        ++calls;
    }
    IAlpha* m_alpha = nullptr;
    Player* m_player = nullptr;
    // Differs from the default level of Settings, which is 0, so a Construct that never ran can be
    // told from one that received default settings.
    int m_level = -1;
    std::string m_label;
    int calls = 0;
};

// C++ offers no way to list a constructor's parameters, so InjectConstructor states them. The list
// has to follow the constructor's own order and types.
struct ByConstructor {
    using InjectConstructor = DI::Constructor<IAlpha*, const Settings&>;
    ByConstructor(IAlpha* alpha, const Settings& s) : alpha(alpha), level(s.level) {}
    IAlpha* alpha;
    int level;
};

// Declared ahead because CycleB names it in a pointer parameter, while CycleA in turn names
// CycleB.
struct CycleA;
struct CycleB {
    void Construct(CycleA* a) { this->a = a; }
    CycleA* a = nullptr;
};
struct CycleA {
    void Construct(CycleB* b) { this->b = b; }
    CycleB* b = nullptr;
};

struct TipsAsset {
    std::string path;
    // The settings asset source ends up here with the path from the binding. The path "missing"
    // plays a failed load, and any other path is kept in the object so that a test can see which
    // one arrived.
    static std::shared_ptr<TipsAsset> Load(const std::string& path) {
        if (path == "missing") return nullptr;
        auto a = std::make_shared<TipsAsset>();
        a->path = path;
        return a;
    }
};

class DIContainer : public ::testing::Test {
protected:
    // The journal, the counter and the World are global and would otherwise carry over from the
    // test before.
    void SetUp() override {
        g_journal.clear();
        Plain::created = 0;
        World::Instance().Reset();
    }
    // Built anew with the fixture for each test, before SetUp runs, so an error found in it
    // belongs to the current test.
    Log::Capture log;
};

TEST_F(DIContainer, ContractsDecideWhichTypesResolve) {
    struct Case {
        const char* form;
        std::function<void(Container&)> bind;
        bool alpha, beta, self;
    };
    // The flags say whether IAlpha, IBeta and Service can be looked up after the binding. Binding
    // Service to itself publishes neither interface although it derives from both, hence false,
    // false, true in the third row.
    std::vector<Case> cases = {
        {"interfaces", [](Container& c) { c.BindInterfacesTo<Service>().AsSingle(); }, true, true, false},
        {"interfaces and itself", [](Container& c) { c.BindInterfacesAndSelfTo<Service>().AsSingle(); }, true, true, true},
        {"itself", [](Container& c) { c.Bind<Service>().AsSingle(); }, false, false, true},
        {"one named interface", [](Container& c) { c.Bind<IBeta>().To<Service>().AsSingle(); }, false, true, false},
    };
    for (auto& k : cases) {
        // A fresh container for each row, or a contract bound by one form would answer the lookups
        // of the next.
        Container c(k.form);
        k.bind(c);
        c.Start();
        // Five of the twelve lookups in the table are meant to find nothing, so they go through
        // TryResolve and compare its null result with the flag.
        EXPECT_EQ(c.TryResolve<IAlpha>() != nullptr, k.alpha) << k.form;
        EXPECT_EQ(c.TryResolve<IBeta>() != nullptr, k.beta) << k.form;
        EXPECT_EQ(c.TryResolve<Service>() != nullptr, k.self) << k.form;
    }
}

TEST_F(DIContainer, SingleInstanceIsSharedByEveryContractAndLookup) {
    Container c("project");
    c.BindInterfacesAndSelfTo<Service>().AsSingle();
    Service* self = c.Resolve<Service>();
    ASSERT_NE(self, nullptr);
    // The casts move the pointer to the matching base part of the object, so equality here proves
    // one shared instance and a correct conversion together.
    EXPECT_EQ(c.Resolve<IAlpha>(), static_cast<IAlpha*>(self));
    EXPECT_EQ(c.Resolve<IBeta>(), static_cast<IBeta*>(self));
    EXPECT_EQ(c.Resolve<Service>(), self);
    // The second interface sits at another address inside the object.
    EXPECT_EQ(c.Resolve<IBeta>()->Other(), 2);
}

TEST_F(DIContainer, SourcesProvideTheirInstances) {
    Container c("project");
    Player given{"given"};
    auto shared = std::make_shared<Settings>(Settings{7});
    int methodCalls = 0;
    c.Bind<Player>().FromInstance(&given);
    c.Bind<Settings>().FromInstance(shared);
    c.Bind<Plain>().FromMethod([&](Container& self) {
        ++methodCalls;
        EXPECT_EQ(&self, &c);
        return std::make_shared<Plain>();
    });
    c.Bind<TipsAsset>().FromSettingsAsset("Tips/Settings");
    c.Start();

    EXPECT_EQ(c.Resolve<Player>(), &given);
    EXPECT_EQ(c.Resolve<Settings>(), shared.get());
    // Two lookups meet in one comparison, yet the method must have run once: its result is kept
    // and shared even though the binding does not say AsSingle.
    EXPECT_EQ(c.Resolve<Plain>(), c.Resolve<Plain>());
    EXPECT_EQ(methodCalls, 1);
    ASSERT_NE(c.Resolve<TipsAsset>(), nullptr);
    EXPECT_EQ(c.Resolve<TipsAsset>()->path, "Tips/Settings");

    // An instance given by pointer is not the container's to delete.
    c.Dispose();
    EXPECT_EQ(given.name, "given");
}

TEST_F(DIContainer, MissingBindingsAreLoggedErrorsNotCrashes) {
    Container c("scene Park");
    c.Bind<TipsAsset>().FromSettingsAsset("missing");
    c.Bind<IAlpha>();  // an interface with no class and no source
    // WithDependencies derives from no interface, so this binding has no contract to offer. Start
    // has to get past it all the same.
    c.BindInterfacesTo<WithDependencies>().AsSingle();
    c.Start();

    EXPECT_EQ(c.Resolve<Player>(), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "nothing is bound to Player"));
    EXPECT_EQ(c.Resolve<TipsAsset>(), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "could not be provided from settings asset \"missing\""));
    EXPECT_EQ(c.Resolve<IAlpha>(), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "has no source"));
    EXPECT_EQ(c.TryResolve<Settings>(), nullptr);
}

// A level that lacks a component its installer binds: an error, unless the
// binding says some levels go without it; a present one is found either way.
struct Festival : Behaviour {};
struct Gate : Behaviour {};
TEST_F(DIContainer, AnOptionalHierarchyComponentMissingFromTheLevelIsNoError) {
    GameObject* root = GameObject::Create("Level");
    root->AddComponent<Gate>();
    Container c("scene SpaceParkLevel");
    // The container gets a function that returns the root objects, not a fixed list. The lambda
    // copies the pointer, so it does not depend on the local variable.
    c.SetHierarchy([root] { return std::vector<GameObject*>{root}; });
    c.Bind<Festival>().FromComponentInHierarchy().Optional().AsSingle();
    c.Bind<Gate>().FromComponentInHierarchy().Optional().AsSingle();
    c.Start();
    EXPECT_EQ(c.TryResolve<Festival>(), nullptr);
    EXPECT_EQ(c.Resolve<Festival>(), nullptr);
    EXPECT_EQ(c.Resolve<Gate>(), root->GetComponent<Gate>());
    // Has to be checked before the strict container below starts, because both write to the same
    // captured log and the strict one does report Festival.
    EXPECT_FALSE(log.Contains(Log::Level::Error, "Festival"));

    Container strict("scene MainParkLevel");
    strict.SetHierarchy([root] { return std::vector<GameObject*>{root}; });
    // The same root and the same component as above. Leaving out Optional is what turns the
    // absence into an error.
    strict.Bind<Festival>().FromComponentInHierarchy().AsSingle();
    strict.Start();
    EXPECT_EQ(strict.TryResolve<Festival>(), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Festival could not be provided from hierarchy in context 'scene MainParkLevel'"));
}

TEST_F(DIContainer, ConstructMethodGetsResolvedAndExplicitArguments) {
    Container c("project");
    c.BindInterfacesTo<Service>().AsSingle();
    Player player{"p"};
    // The arguments begin at the second parameter of Construct: alpha is not among them and comes
    // from the binding, while player, settings and label are given here.
    c.Bind<WithDependencies>().AsSingle().WithArguments(&player, Settings{5}, "label");
    auto* w = c.Resolve<WithDependencies>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->calls, 1);
    EXPECT_EQ(w->m_alpha, c.Resolve<IAlpha>());
    EXPECT_EQ(w->m_player, &player);
    EXPECT_EQ(w->m_level, 5);
    EXPECT_EQ(w->m_label, "label");
}

TEST_F(DIContainer, ExplicitArgumentsWinOverBindings) {
    Container c("project");
    Player bound{"bound"}, given{"given"};
    c.Bind<Player>().FromInstance(&bound);
    c.Bind<Settings>().FromInstance(std::make_shared<Settings>(Settings{1}));
    c.Bind<std::string>().FromInstance(std::make_shared<std::string>("from container"));
    c.BindInterfacesTo<Service>().AsSingle();
    // WithDependencies is not bound in this container; Instantiate builds it directly. Player is
    // both bound and passed, and the passed one wins, while the level 1 and the label still come
    // from the bindings.
    auto w = c.Instantiate<WithDependencies>(&given);
    EXPECT_EQ(w->m_player, &given);
    EXPECT_EQ(w->m_level, 1);
    EXPECT_EQ(w->m_label, "from container");
}

TEST_F(DIContainer, UnsatisfiedReferenceSkipsConstructAndPointerComesBackNull) {
    Container c("project");
    c.Bind<WithDependencies>().AsSingle();  // no IAlpha, no Player, no Settings
    auto* w = c.Resolve<WithDependencies>();
    ASSERT_NE(w, nullptr);
    // The object itself could be built, so it is returned, but Construct is skipped as a whole:
    // one missing reference leaves the other fields at their initial values too.
    EXPECT_EQ(w->calls, 0);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "WithDependencies depends on Settings"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Construct of WithDependencies was not called"));

    // A class whose constructor lacks an argument is not created at all.
    c.Bind<ByConstructor>().AsSingle();
    EXPECT_EQ(c.Resolve<ByConstructor>(), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "ByConstructor was not created"));
}

TEST_F(DIContainer, ConstructorDescriptorIsHonoured) {
    Container c("project");
    c.BindInterfacesTo<Service>().AsSingle();
    // Settings{9} fills the reference parameter. The constructor copies the level out of it, so
    // the object keeps no tie to the argument.
    c.BindInterfacesAndSelfTo<ByConstructor>().AsSingle().WithArguments(Settings{9});
    auto* b = c.Resolve<ByConstructor>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->alpha, c.Resolve<IAlpha>());
    EXPECT_EQ(b->level, 9);
}

TEST_F(DIContainer, ParentFallbackAndIsolation) {
    Container project("project");
    project.BindInterfacesTo<Service>().AsSingle();
    project.Bind<Player>().FromInstance(std::make_shared<Player>(Player{"project"}));
    project.Start();

    // The child holds a pointer to its parent. Being declared later, the scene is also destroyed
    // first.
    Container scene("scene", &project);
    scene.Bind<Player>().FromInstance(std::make_shared<Player>(Player{"scene"}));
    scene.Bind<Settings>().AsSingle();
    scene.Start();

    EXPECT_EQ(scene.Resolve<IAlpha>(), project.Resolve<IAlpha>());  // falls back
    EXPECT_EQ(scene.Resolve<Player>()->name, "scene");              // own binding first
    EXPECT_EQ(project.TryResolve<Settings>(), nullptr);             // never the reverse
    // Resolve stops at the nearest binding, but ResolveAll gathers along the parents: one Player
    // from the scene and one from the project make 2.
    EXPECT_EQ(scene.ResolveAll<Player>().size(), 2u);
}

TEST_F(DIContainer, CreatedAtStartAndHookedClassesAreEagerOthersLazy) {
    Container c("project");
    c.Bind<Plain>().AsSingle();                      // lazy
    c.BindInterfacesTo<Hooked<1>>().AsSingle();      // hooks, no mark
    c.Bind<Hooked<2>>().AsSingle().NonLazy();        // itself: created, but no hooks
    c.Start();
    EXPECT_EQ(Plain::created, 0);
    // Both eager classes are created before the first Initialize runs. S2 is there because of
    // NonLazy, but it was bound only as itself, so its Initialize is not called.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"new S1", "new S2", "init S1"}));
    c.Resolve<Plain>();
    EXPECT_EQ(Plain::created, 1);
}

TEST_F(DIContainer, HooksRunInBindingOrderAndDisposeInReverse) {
    Container c("project");
    c.BindInterfacesTo<Hooked<1>>().AsSingle().NonLazy();
    c.BindInterfacesTo<NeedsThree>().AsSingle().NonLazy();  // creates S3 early
    c.BindInterfacesAndSelfTo<Hooked<3>>().AsSingle().NonLazy();
    c.BindInterfacesTo<Hooked<4>>().AsSingle();
    c.Start();
    // Creation follows need: NeedsThree asks for S3, so S3 is made ahead of it, and the third
    // binding then finds its instance ready. Initialisation follows the bindings instead, so
    // NeedsThree comes before S3. S4 is created without NonLazy because it has hooks.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"new S1", "new S3", "new NeedsThree", "new S4", "init S1",
                                                   "init NeedsThree", "init S3", "init S4"}));
    g_journal.clear();
    c.Tick();
    c.LateTick();
    // NeedsThree has no tick interface and is absent. All the Tick calls belong to one pass and
    // the LateTick calls to another.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"tick S1", "tick S3", "tick S4", "late S1", "late S3", "late S4"}));
    g_journal.clear();
    c.Dispose();
    c.Dispose();
    c.Tick();
    // The list has one entry for each object, so the second Dispose and the Tick after it did
    // nothing. The order is the bindings reversed, not the creations reversed: S3 was created
    // before NeedsThree and is still disposed before it.
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"dispose S4", "dispose S3", "dispose NeedsThree", "dispose S1"}));
}

// Throws from both hooks with different texts, so the log shows which of the two calls failed.
struct Faulty : IInitializable, IDisposable {
    void Initialize() override { throw std::runtime_error("no network"); }
    void Dispose() override { throw std::runtime_error("still no network"); }
};

TEST_F(DIContainer, AFailingHookIsLoggedAndTheOthersStillRun) {
    Container c("project");
    c.BindInterfacesTo<Hooked<1>>().AsSingle();
    c.BindInterfacesTo<Faulty>().AsSingle();
    c.BindInterfacesTo<Hooked<2>>().AsSingle();
    c.Start();
    c.Dispose();
    // Faulty is bound between the other two, so stopping at its error would lose "init S2" on the
    // way up and "dispose S1" on the way down. Its Dispose is called even though its Initialize
    // threw.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"new S1", "new S2", "init S1", "init S2", "dispose S2", "dispose S1"}));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Initialize of Faulty failed: no network"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Dispose of Faulty failed: still no network"));
}

TEST_F(DIContainer, DisposingAParentDisposesItsChildrenFirst) {
    // Kept on the heap so that the parent can be destroyed while the child is still in scope.
    auto project = std::make_unique<Container>("project");
    project->BindInterfacesTo<Hooked<1>>().AsSingle();
    project->Start();
    Container scene("scene", project.get());
    scene.BindInterfacesTo<Hooked<2>>().AsSingle();
    scene.Start();
    g_journal.clear();
    project.reset();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"dispose S2", "dispose S1"}));
    EXPECT_TRUE(scene.IsDisposed());
    EXPECT_EQ(scene.TryResolve<IAlpha>(), nullptr);  // no dangling parent
}

TEST_F(DIContainer, DependencyCycleIsReportedNotOverflowed) {
    Container c("project");
    c.Bind<CycleA>().AsSingle();
    c.Bind<CycleB>().AsSingle();
    // CycleA asks for CycleB, which asks for CycleA again before the first is finished. The
    // container stops at that second request and logs it, and the outer object is still returned.
    auto* a = c.Resolve<CycleA>();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "dependency cycle"));
    ASSERT_NE(a, nullptr);
}

TEST_F(DIContainer, QueuedObjectsAreInjectedAtStart) {
    Container c("project");
    c.BindInterfacesTo<Service>().AsSingle();
    c.Bind<Player>().FromInstance(std::make_shared<Player>());
    c.Bind<Settings>().FromInstance(std::make_shared<Settings>(Settings{3}));
    c.Bind<std::string>().FromInstance(std::make_shared<std::string>("s"));
    auto asset = std::make_shared<WithDependencies>();
    // The asset is made outside the container, which only takes note of it here. Its dependencies
    // are resolved in Start, so bindings added between the two calls would still count.
    c.QueueForInject(asset);
    EXPECT_EQ(asset->calls, 0);
    c.Start();
    EXPECT_EQ(asset->calls, 1);
    EXPECT_EQ(asset->m_level, 3);
}

// Written without the hook interfaces: public methods of the hook names count,
// and dependencies can be held as shared pointers.
struct LegacyClock : IBeta {
    int Other() const override { return 3; }
    using InjectConstructor = DI::Constructor<std::shared_ptr<IAlpha>>;
    explicit LegacyClock(std::shared_ptr<IAlpha> alpha) : alpha(std::move(alpha)) {}
    void Initialize() { g_journal.push_back("init legacy"); }
    void Dispose() { g_journal.push_back("dispose legacy"); }
    std::shared_ptr<IAlpha> alpha;
};

}  // namespace
// A specialisation of an Engine::DI template cannot be declared inside the unnamed namespace, so
// that namespace is closed and opened again around it. It has to come before the first use of
// InterfacesOf for LegacyClock.
template <>
struct Engine::DI::InterfacesOf<LegacyClock> {
    using type = Engine::DI::Interfaces<IBeta>;
};
namespace {

TEST_F(DIContainer, HookNamedMethodsAndSharedDependenciesWork) {
    std::weak_ptr<IAlpha> watch;
    {
        Container c("project");
        c.Bind<IAlpha>().To<Service>().AsSingle();
        c.BindInterfacesTo<LegacyClock>().AsSingle();
        c.Bind<LegacyClock>().AsSingle();  // itself only: created on demand, no hooks
        c.Start();
        // The binding by interface created one clock and ran its hook. The binding of the class to
        // itself is lazy and adds no entry, neither now nor when it is resolved below.
        EXPECT_EQ(g_journal, (std::vector<std::string>{"init legacy"}));
        auto* legacy = c.Resolve<LegacyClock>();
        ASSERT_NE(legacy, nullptr);
        ASSERT_EQ(legacy->alpha.get(), c.Resolve<IAlpha>());
        // Its interfaces were named beside it.
        ASSERT_NE(c.TryResolve<IBeta>(), nullptr);
        EXPECT_EQ(c.TryResolve<IBeta>()->Other(), 3);
        // A weak pointer does not keep the service alive, so after the block it tells whether the
        // container and the clocks have all let go of it.
        watch = legacy->alpha;
    }
    EXPECT_EQ(g_journal, (std::vector<std::string>{"init legacy", "dispose legacy"}));
    EXPECT_TRUE(watch.expired());  // the holders went with the context
}

// ---- factories ------------------------------------------------------------------
struct Item {
    using InjectConstructor = DI::Constructor<IAlpha*, const std::string&, int>;
    // The three parameters come from two places: alpha from the container, and name and count from
    // the call to Create.
    Item(IAlpha* alpha, const std::string& name, int count) : alpha(alpha), name(name), count(count) {}
    IAlpha* alpha;
    std::string name;
    int count;
};
// The first template argument is what Create returns and the rest are what it takes. Each factory
// is a class of its own, so it can be bound and resolved by its type.
class ItemFactory : public PlaceholderFactory<std::shared_ptr<Item>, std::string, int> {};
class NamedFactory : public PlaceholderFactory<std::string, int> {};
class TaskFactory : public PlaceholderFactory<Task<int>, int> {};

TEST_F(DIContainer, FactoriesCreateWithRuntimeArgumentsThroughTheirContext) {
    Container project("project");
    project.BindInterfacesTo<Service>().AsSingle();
    project.Start();
    Container scene("scene", &project);
    scene.BindFactory<ItemFactory>().FromNew();
    Container* seen = nullptr;
    scene.BindFactory<NamedFactory>().FromMethod([&](Container& c, int n) {
        seen = &c;
        return "item " + std::to_string(n);
    });
    scene.Start();

    auto* items = scene.Resolve<ItemFactory>();
    ASSERT_NE(items, nullptr);
    auto a = items->Create("cone", 3);
    auto b = items->Create("cup", 1);
    ASSERT_TRUE(a && b);
    // Every Create call here makes a new object, unlike lookups of a single binding.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name, "cone");
    EXPECT_EQ(a->count, 3);
    // The scene does not bind IAlpha, so the factory found it by way of the scene's parent.
    EXPECT_EQ(a->alpha, project.Resolve<IAlpha>());

    EXPECT_EQ(scene.Resolve<NamedFactory>()->Create(4), "item 4");
    EXPECT_EQ(seen, &scene);
}

TEST_F(DIContainer, FactoryOutlivingItsContextGivesNothing) {
    std::shared_ptr<NamedFactory> kept;
    {
        Container c("scene");
        c.BindFactory<NamedFactory>().FromMethod([](Container&, int n) { return std::to_string(n); });
        c.Start();
        // Shared ownership lets the factory object outlive its container, which a plain pointer
        // from Resolve would not.
        kept = c.ResolveShared<NamedFactory>();
        EXPECT_EQ(kept->Create(1), "1");
    }
    // The method would have returned "2", so this result shows that it was not run once its
    // container was gone.
    EXPECT_EQ(kept->Create(2), "");
    EXPECT_TRUE(log.Contains(Log::Level::Error, "outlived the context"));
}

TEST_F(DIContainer, FactoryWithoutMethodGivesNothingOrAFailedTask) {
    Container c("project");
    c.BindFactory<NamedFactory>();
    // The body only throws, so the return type has to be written out; it would be deduced as void
    // otherwise. The exception leaves before any task exists, and the factory turns it into a task
    // that has already failed.
    c.BindFactory<TaskFactory>().FromMethod([](Container&, int) -> Task<int> { throw std::runtime_error("boom"); });
    c.Start();
    EXPECT_EQ(c.Resolve<NamedFactory>()->Create(1), "");
    EXPECT_TRUE(log.Contains(Log::Level::Error, "has no creation method"));
    auto t = c.Resolve<TaskFactory>()->Create(1);
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_NE(t.Error().find("boom"), std::string::npos);
}

}  // namespace
