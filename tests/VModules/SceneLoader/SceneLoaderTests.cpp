/*
 * Drives the scene loader through its static calls against the engine's scene manager and world. A
 * fixture test starts the loader, issues requests and then runs frames until the loader is idle,
 * because most requests finish over several frames. Scene builders and loader events append to
 * plain lists, so order is checked by comparing vectors. The loader, the scene manager, the world
 * and the data folder are shared by the whole process, so the fixture sets them up before a test
 * and puts them back after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/SceneManager.h"
#include "VModules/SceneLoader/SceneLoader.h"

using Engine::SceneManager;
using VModules::SceneLoader::SceneLoader;

namespace {

// Scenes of a small game: A before S, B after S; a persistent P; G1 and G2 in
// group "g"; R with no settings entry; C1 and C2 declared in a cycle.
const char* kSettings = R"({"m_scenesLoadInfo": [
  {"sceneName": "S", "groupId": "main", "loadBeforeCurrent": ["A"], "loadAfterCurrent": ["B"]},
  {"sceneName": "A", "groupId": "main"},
  {"sceneName": "B", "groupId": "main"},
  {"sceneName": "P", "isPersistent": true},
  {"sceneName": "G1", "groupId": "g"},
  {"sceneName": "G2", "groupId": "g", "setActiveAfterLoading": false},
  {"sceneName": "Login", "loadAfterCurrent": ["LoginUI"]},
  {"sceneName": "LoginUI"},
  {"sceneName": "C1", "loadAfterCurrent": ["C2"]},
  {"sceneName": "C2", "loadAfterCurrent": ["C1"]},
  {"sceneName": "Boot", "loadAfterCurrent": ["A"]}
]})";

class SceneLoaderTest : public ::testing::Test {
protected:
    // The data folder has to point at the temporary settings before a test creates the loader,
    // which reads SceneLoader/Settings.json from there. Old scenes and builders are cleared before
    // new ones are registered.
    void SetUp() override {
        m_oldData = Engine::Paths::DataDir();
        // The process id and the test name together keep test runs at the same time out of each
        // other's folders.
        m_root = std::filesystem::temp_directory_path() /
                 ("bf-sceneloader-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_root / "SceneLoader");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a loader can open it.
        std::ofstream(m_root / "SceneLoader" / "Settings.json") << kSettings;
        Engine::Paths::SetDataDir(m_root.string());
        Engine::World::Instance().Reset();
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
        // R and Other are registered here but have no entry in the settings, so they stand for
        // scenes the loader has no declarations for.
        for (const char* name : {"S", "A", "B", "P", "G1", "G2", "R", "Login", "LoginUI", "C1", "C2", "Boot", "Other"})
            SceneManager::RegisterScene(name, [this, name](const Engine::Scene&) {
                // The pointer is captured by value and refers to a string literal, so it outlives
                // the loop. The captured fixture does not outlive the test, which is why TearDown
                // unregisters the builders.
                built.push_back(name);
                Engine::GameObject::Create(std::string(name) + "Root");
            });
    }
    // The loader goes first, while the scene manager and the world it works with are still set up.
    // The old data folder is restored before the temporary one is deleted.
    void TearDown() override {
        SceneLoader::DestroyInstanceForTests();
        SceneManager::Reset();
        Engine::World::Instance().Reset();
        SceneManager::UnregisterAllScenes();
        Engine::Paths::SetDataDir(m_oldData);
        std::filesystem::remove_all(m_root);
    }

    // Settling here lets the start-up work finish, so a test that calls Listen afterwards records
    // only what its own requests cause.
    void StartLoader() {
        SceneLoader::CreateInstance();
        Settle();
    }
    // Runs frames until the loader is idle.
    void Settle(int maxFrames = 500) {
        for (int i = 0; i < maxFrames; ++i) {
            Engine::World::Instance().RunFrame();
            // The idle check counts only from the fourth frame (i = 3), which gives a request made
            // just before the call a few frames to get going.
            if (!SceneLoader::isBusy() && i > 2) return;
        }
        // FAIL returns from this helper only. The calling test carries on, so its later
        // expectations may fail as well.
        FAIL() << "the loader never became idle";
    }
    // Part events get the prefixes "loaded:" and "unloaded:", whole requests "load-done:" and
    // "unload-done:", so a single list shows how the two kinds interleave.
    void Listen() {
        SceneLoader::OnLoadingPartComplete.Add(this, "t", [this](const std::string& s) { events.push_back("loaded:" + s); });
        SceneLoader::OnUnloadingPartComplete.Add(this, "t",
                                                 [this](const std::string& s) { events.push_back("unloaded:" + s); });
        SceneLoader::OnLoadingComplete.Add(this, "t", [this](const std::string& s) { events.push_back("load-done:" + s); });
        SceneLoader::OnUnloadingComplete.Add(this, "t",
                                             [this](const std::string& s) { events.push_back("unload-done:" + s); });
        SceneLoader::OnSceneLoadProgressUpdate.Add(this, "t", [this](const std::string&, float p, float g) {
            // p is the progress of one scene and g that of the whole request. Keeping g whenever p
            // reaches 100 gives the overall progress at the end of each scene.
            if (p == 100.f) partPercents.push_back(g);
            progress.push_back(g);
        });
    }
    // Asks the engine, not the loader. The loader's own list can differ when a scene is closed
    // without it.
    std::vector<std::string> EngineScenes() const {
        std::vector<std::string> names;
        for (const auto& s : SceneManager::LoadedScenes()) names.push_back(s.name);
        return names;
    }

    // Holds a name once for each run of its builder, so a reloaded scene shows up twice unless the
    // test clears the list.
    std::vector<std::string> built;
    std::vector<std::string> events;
    std::vector<float> partPercents;
    std::vector<float> progress;

private:
    std::filesystem::path m_root;
    std::string m_oldData;
};

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

// S declares A before it and B after it, so one request builds three scenes, yet it has a single
// completion event and a single callback.
TEST_F(SceneLoaderTest, LoadingASceneCarriesOutItsDependenciesInOrder) {
    StartLoader();
    Listen();
    int loaded = 0;
    SceneLoader::LoadScene("S", [&] { ++loaded; });
    Settle();
    EXPECT_EQ(built, (std::vector<std::string>{"A", "S", "B"}));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:A", "loaded:S", "loaded:B", "load-done:S"}));
    // Three scenes share the progress equally: 1/3 gives 33.3, 2/3 gives 66.7, and the last one
    // brings it to 100.
    ASSERT_EQ(partPercents.size(), 3u);
    EXPECT_NEAR(partPercents[0], 33.3, 0.05);
    EXPECT_NEAR(partPercents[1], 66.7, 0.05);
    EXPECT_NEAR(partPercents[2], 100.0, 0.01);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(SceneLoader::GetSceneState("S").status, SceneLoader::Status::Loaded);
    EXPECT_EQ(SceneLoader::GetSceneState("S").ToString(), "Loaded: 100%");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");  // the last scene made active
}

// B follows S and is closed with it. A was loaded ahead of S and stays open, so it is the scene
// left to be active once B has gone.
TEST_F(SceneLoaderTest, UnloadingASceneTakesItsFollowersButNotItsPredecessors) {
    StartLoader();
    SceneLoader::LoadScene("S");
    Settle();
    Listen();
    int done = 0;
    SceneLoader::UnloadScene("S", [&] { ++done; });
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded:S", "unloaded:B", "unload-done:S"}));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Has(EngineScenes(), "A"));
    EXPECT_FALSE(Has(EngineScenes(), "S"));
    EXPECT_FALSE(Has(EngineScenes(), "B"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
}

TEST_F(SceneLoaderTest, LoadingALoadedSceneWithoutReloadOnlyRunsItsCallback) {
    StartLoader();
    int first = 0, second = 0;
    SceneLoader::LoadScene("R", [&] { ++first; });
    // R is still not loaded when this is queued. By the time its turn comes the first request has
    // loaded it, so the builder runs once but both callbacks run.
    SceneLoader::LoadScene("R", [&] { ++second; });  // queued behind the first
    Settle();
    Listen();
    int third = 0;
    SceneLoader::LoadScene("R", [&] { ++third; });
    EXPECT_EQ(third, 1);  // at once
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(std::count(built.begin(), built.end(), "R"), 1);
}

TEST_F(SceneLoaderTest, UnloadingCallbacksRunOnceWhenTheSceneIsNextUnloaded) {
    StartLoader();
    std::vector<int> order;
    SceneLoader::LoadScene("R", nullptr, [&] { order.push_back(1); });
    // The third argument is the callback for the unload, and it is kept even when the scene is
    // loaded already. Stored callbacks run in the order they were given.
    SceneLoader::LoadScene("R", nullptr, [&] { order.push_back(2); });  // loads nothing, still stores its callback
    Settle();
    EXPECT_TRUE(order.empty());
    SceneLoader::UnloadScene("R");
    Settle();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    SceneLoader::LoadScene("R");
    Settle();
    SceneLoader::UnloadScene("R");
    Settle();
    // The second unload adds nothing: stored callbacks are dropped once they have run, and the
    // later load gave none.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// No frames are run after the request. Both events and the callback have to come from inside the
// UnloadScene call itself.
TEST_F(SceneLoaderTest, UnloadingASceneThatIsNotLoadedCompletesAtOnce) {
    StartLoader();
    Listen();
    bool done = false;
    SceneLoader::UnloadScene("Other", [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded:Other", "unload-done:Other"}));
}

TEST_F(SceneLoaderTest, UnloadAllSparesPersistentScenesAndTheNeighboursOfTheKeptOne) {
    StartLoader();
    for (const char* s : {"P", "S", "R", "G1"}) SceneLoader::LoadScene(s);
    Settle();
    bool done = false;
    // Keeping S also keeps A and B, which its settings entry names. P stays because it is marked
    // persistent, while R and G1 have neither protection.
    SceneLoader::UnloadAll(std::vector<std::string>{"S"}, [&] { done = true; });
    Settle();
    EXPECT_TRUE(done);
    auto left = EngineScenes();
    for (const char* s : {"P", "S", "A", "B"}) EXPECT_TRUE(Has(left, s)) << s;
    for (const char* s : {"R", "G1"}) EXPECT_FALSE(Has(left, s)) << s;

    SceneLoader::UnloadAll();  // no list: everything but the persistent scene
    Settle();
    left = EngineScenes();
    EXPECT_TRUE(Has(left, "P"));
    for (const char* s : {"S", "A", "B"}) EXPECT_FALSE(Has(left, s)) << s;
}

TEST_F(SceneLoaderTest, GroupUnloadTakesOnlyTheGroupsDeclaredScenes) {
    StartLoader();
    for (const char* s : {"G1", "G2", "R"}) SceneLoader::LoadScene(s);
    Settle();
    Listen();
    SceneLoader::UnloadGroup("g");
    Settle();
    // Both scenes of the group finish unloading before either completion event is sent. R was open
    // too, but belongs to no group.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded:G1", "unloaded:G2", "unload-done:G1", "unload-done:G2"}));
    EXPECT_TRUE(Has(EngineScenes(), "R"));
}

TEST_F(SceneLoaderTest, RestartFromLoginReloadsItAndClosesEverythingElse) {
    StartLoader();
    std::vector<std::string> unloadNotices;
    SceneLoader::LoadScene("Login", nullptr, [&] { unloadNotices.push_back("Login"); }, false, true);
    SceneLoader::LoadScene("R");
    SceneLoader::LoadScene("P");
    Settle();
    // Forgets the first load, so the list checked below holds only what the restart builds.
    built.clear();
    int reloaded = 0;
    // With both flags true, Login is unloaded and built again, its follower LoginUI comes with it,
    // and R is closed. The persistent P survives.
    SceneLoader::LoadScene("Login", [&] { ++reloaded; }, nullptr, true, true);
    Settle();
    EXPECT_EQ(reloaded, 1);
    EXPECT_EQ(unloadNotices, (std::vector<std::string>{"Login"}));  // ran during the reload's unload half
    EXPECT_EQ(built, (std::vector<std::string>{"Login", "LoginUI"}));
    auto left = EngineScenes();
    EXPECT_TRUE(Has(left, "Login"));
    EXPECT_TRUE(Has(left, "LoginUI"));
    EXPECT_TRUE(Has(left, "P"));
    EXPECT_FALSE(Has(left, "R"));
}

TEST_F(SceneLoaderTest, ScenesOpenedByOthersAreRegisteredAndClosedOnesStillUnload) {
    StartLoader();
    SceneManager::LoadScene("R", Engine::LoadSceneMode::Additive);  // not through the loader
    auto names = SceneLoader::Instance()->LoadedSceneNames();
    EXPECT_TRUE(Has(names, "R"));
    EXPECT_EQ(SceneLoader::GetSceneState("R").status, SceneLoader::Status::Loaded);
    // A single-mode load elsewhere closes R behind the loader's back.
    SceneManager::LoadScene("Other", Engine::LoadSceneMode::Single);
    // The loader keeps its record of R although the engine has closed it. Only an unload through
    // the loader clears the record, and its callback still runs.
    EXPECT_TRUE(Has(SceneLoader::Instance()->LoadedSceneNames(), "R"));
    bool done = false;
    SceneLoader::UnloadScene("R", [&] { done = true; });
    Settle();
    EXPECT_TRUE(done);
    EXPECT_FALSE(Has(SceneLoader::Instance()->LoadedSceneNames(), "R"));
}

TEST_F(SceneLoaderTest, StartRegistersTheOpenScenesAndLoadsWhatTheyDeclare) {
    SceneManager::LoadScene("Boot", Engine::LoadSceneMode::Single);
    // Listens before the loader exists, unlike the other tests, because the events of interest are
    // sent while it starts. Boot was opened earlier and still gets a loaded event, followed by A,
    // which it declares.
    Listen();
    SceneLoader::CreateInstance();
    Settle();
    EXPECT_TRUE(Has(EngineScenes(), "A"));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:Boot", "loaded:A", "load-done:Boot", "load-done:A"}));
}

// A scene that can't be loaded still runs its callback, so the requests behind it go on. For the
// cycle, the error is logged but C1 and C2 both end up open.
TEST_F(SceneLoaderTest, UnknownScenesAndCyclesDoNotStopTheQueue) {
    StartLoader();
    Engine::Log::Capture log;
    bool afterMissing = false, afterCycle = false;
    SceneLoader::LoadScene("NoSuchScene", [&] { afterMissing = true; });
    SceneLoader::LoadScene("C1", [&] { afterCycle = true; });
    Settle();
    EXPECT_TRUE(afterMissing);
    EXPECT_TRUE(afterCycle);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "NoSuchScene"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "cycle"));
    EXPECT_TRUE(Has(EngineScenes(), "C1"));
    EXPECT_TRUE(Has(EngineScenes(), "C2"));
}

// No loader is created here, so the query has to answer for an unknown scene without one.
TEST_F(SceneLoaderTest, StatesOfScenesNeverSeen) {
    auto state = SceneLoader::GetSceneState("Nowhere");
    EXPECT_EQ(state.status, SceneLoader::Status::Unloaded);
    EXPECT_EQ(state.progressPercent, 0.f);
}

TEST_F(SceneLoaderTest, WithoutSettingsTheLoaderDoesNotStart) {
    std::filesystem::remove(Engine::Paths::Data("SceneLoader/Settings.json"));
    Engine::Log::Capture log;
    SceneLoader::CreateInstance();
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "SceneLoader/Settings"));
    // The instance exists but did not start, so a scene opened elsewhere is not registered with
    // it.
    SceneManager::LoadScene("R", Engine::LoadSceneMode::Additive);
    EXPECT_TRUE(SceneLoader::Instance()->LoadedSceneNames().empty());
}

// Uses no fixture, so the settings come from the normal data folder. That works alongside the
// other tests only because TearDown restores the path.
TEST(ShippedSceneSettings, ListTheGamesScenes) {
    auto settings = VModules::SceneLoader::SceneLoaderSettings::Load();
    ASSERT_NE(settings, nullptr);
    for (const char* s : {"Init", "Login", "BaseParks", "WorldMap", "MainParkLevel", "SpookyParkLevel", "SpaceParkLevel",
                          "GachaOpeningSequence"})
        EXPECT_NE(settings->GetSceneLoadInfo(s), nullptr) << s;
}

#include "VModules/SceneLoader/ASceneTransition.h"

namespace {
class RecordingTransition : public VModules::SceneLoader::ASceneTransition {
public:
    std::vector<std::string> calls;

protected:
    void ActivateTransition() override { calls.push_back("on"); }
    // Rounds to a whole percent, so 33.3 is recorded as "33" and comparisons don't depend on float
    // formatting.
    void OnTransitionProgress(float p) override { calls.push_back(std::to_string(int(std::lround(p)))); }
    void DeactivateTransition() override { calls.push_back("off"); }
};
}  // namespace

TEST_F(SceneLoaderTest, TransitionFollowsTheGeneralProgress) {
    StartLoader();
    auto* t = Engine::GameObject::Create("Transition")->AddComponent<RecordingTransition>();
    // Keeps the transition object alive if a scene change destroys the objects around it; the test
    // goes on using the pointer t.
    Engine::GameObject::DontDestroyOnLoad(t->gameObject());
    SceneLoader::LoadScene("R");
    Settle();
    // At least "on", one percentage and "off". The check must stop the test on failure, because
    // size() - 2 below would wrap around on a shorter list.
    ASSERT_GE(t->calls.size(), 3u);
    EXPECT_EQ(t->calls.front(), "on");
    EXPECT_EQ(std::count(t->calls.begin(), t->calls.end(), "on"), 1);
    EXPECT_EQ(t->calls[t->calls.size() - 2], "100");
    EXPECT_EQ(t->calls.back(), "off");
    // A disabled transition gets no calls at all, not even the one that switches it on.
    t->SetEnabled(false);
    t->calls.clear();
    SceneLoader::LoadScene("G1");
    Settle();
    EXPECT_TRUE(t->calls.empty());
}

TEST_F(SceneLoaderTest, CreatedAtStartUpItRegistersTheFirstScene) {
    SceneLoader::InstallStartupHook();
    bool loaderSawNoObjects = false;
    SceneManager::RegisterScene("First", [&](const Engine::Scene&) {
        // Runs while First is being built. The loader object must be there already and the scene's
        // own root not yet, which shows that the hook acts before the scene creates its objects.
        loaderSawNoObjects = Engine::GameObject::Find("SceneLoader") != nullptr && Engine::GameObject::Find("FirstRoot") == nullptr;
        Engine::GameObject::Create("FirstRoot");
    });
    SceneManager::LoadScene("First", Engine::LoadSceneMode::Single);
    EXPECT_TRUE(loaderSawNoObjects);
    Settle();
    EXPECT_TRUE(SceneLoader::Instance()->IsRegistered("First"));
    ASSERT_NE(Engine::GameObject::Find("SceneLoader"), nullptr);
}
