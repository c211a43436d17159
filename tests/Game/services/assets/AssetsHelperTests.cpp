/*
 * Checks how AssetsHelper loads and releases assets, scenes and their bundles, using a small
 * catalogue filled by the fixture. Loads finish as the world runs frames, so a test starts one,
 * runs frames until it is done, then compares the result with the helper's tables and the
 * catalogue's reference counts. Those tables, the catalogue, the scene manager and the event
 * manager are shared by the whole process, which is why the fixture resets them around each test.
 * Failures are provoked with SimulateFailure and observed through the captured log, the popup
 * requests and callbacks that stay silent.
 */
#include <gtest/gtest.h>

#include <any>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/SceneManager.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/services/assets/AssetsManager.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Engine::Assets::AssetReference;
using Engine::Assets::Catalogue;
using Engine::SceneManager;
namespace Popups = Bustlefield::Popups;

namespace {

// Sprite and SettingsAsset are unrelated types, so asking for one where the other is registered
// gives a real kind mismatch.
struct Sprite {
    std::string name;
};
struct SettingsAsset {
    int value = 0;
};

// Gives each test the same three assets and four scenes, and records the popup requests and
// download shares raised meanwhile.
class AssetsHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // Reset drops what was loaded but keeps the registrations, as the reset test below relies
        // on, so Clear has to follow to start with an empty catalogue.
        Catalogue::Reset();
        Catalogue::Clear();
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
        // The factory counts its runs, which tells a fresh load from a reused one. It captures the
        // fixture, so the registration must not outlive it; TearDown clears the catalogue.
        Catalogue::Register<Sprite>("sprites/bus", [this] {
            ++created;
            return std::make_shared<Sprite>(Sprite{"bus"});
        }, {"SettingsGroup"}, {"bundle_core"});
        // Shares the label and bundle_core with the sprite, so a preload of the group meets that
        // bundle twice.
        Catalogue::Register<SettingsAsset>("settings/visuals", [] { return std::make_shared<SettingsAsset>(SettingsAsset{7}); },
                                           {"SettingsGroup"}, {"bundle_core", "bundle_ui"});
        // Carries no label, so the group preload leaves it out; its two bundles serve the scene
        // dependency test.
        Catalogue::Register<Sprite>("LevelX", [] { return std::make_shared<Sprite>(); }, {}, {"bundle_level", "bundle_core"});
        for (const char* s : {"BaseParks", "MainParkLevel", "WorldMap", "Login"})
            SceneManager::RegisterScene(s, [](const Engine::Scene&) {});
        // The event manager outlives the fixture, so both listeners added here are removed again
        // in TearDown; one left behind would call into a destroyed object.
        VEventManager::EventManager::Instance().AddListener(
            VEventManager::EventDelegate<Popups::OpenSystemPopupRequest>(this, &AssetsHelperTest::OnPopup));
        VEventManager::EventManager::Instance().AddListener(
            VEventManager::EventDelegate<Loading::DownloadProgressChanged>(this, &AssetsHelperTest::OnDownload));
    }
    void OnDownload(const Loading::DownloadProgressChanged& e) { downloadPercent = e.percent; }
    // Starts at -1, outside the range of a share, so a test can tell "nothing reported" from a
    // reported 0.
    float downloadPercent = -1.f;  // the last share the loading screen was told
    void TearDown() override {
        VEventManager::EventManager::Instance().RemoveListener(
            VEventManager::EventDelegate<Popups::OpenSystemPopupRequest>(this, &AssetsHelperTest::OnPopup));
        VEventManager::EventManager::Instance().RemoveListener(
            VEventManager::EventDelegate<Loading::DownloadProgressChanged>(this, &AssetsHelperTest::OnDownload));
        Catalogue::Reset();
        Catalogue::Clear();
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
        Engine::World::Instance().Reset();
    }
    void OnPopup(const Popups::OpenSystemPopupRequest& e) { popups.push_back(e); }
    void Frames(int n) { Engine::World::Instance().RunFrames(n); }
    // Runs one frame at a time until the task is done, giving up after 100; a finished task costs
    // no frame. The ASSERT leaves just this helper, so the calling test carries on after a
    // timeout, with the failure recorded.
    template <class T>
    void Drain(const Engine::Task<T>& t) {
        for (int i = 0; i < 100 && !t.IsDone(); ++i) Frames(1);
        ASSERT_TRUE(t.IsDone());
    }
    // Names come in the order the scene manager lists them, and the tests compare that order too.
    std::vector<std::string> Scenes() {
        std::vector<std::string> names;
        for (auto& s : SceneManager::LoadedScenes()) names.push_back(s.name);
        return names;
    }

    int created = 0;
    std::vector<Popups::OpenSystemPopupRequest> popups;
};

}  // namespace

// The second request is answered from the stored handle and takes no further reference, so the
// count stays at 1 and a single unload brings it to 0.
TEST_F(AssetsHelperTest, AReferenceIsLoadedOnceAndReleasedOnRequest) {
    AssetReference bus("sprites/bus");
    auto first = AssetsHelper::LoadAssetReferenceTask<Sprite>(bus);
    Drain(first);
    auto second = AssetsHelper::LoadAssetReferenceTask<Sprite>(bus);
    EXPECT_TRUE(second.IsDone());  // a stored handle answers at once
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(first.Result()->name, "bus");
    EXPECT_EQ(Catalogue::ReferenceCount("sprites/bus"), 1);
    AssetsHelper::UnloadAssetReference(bus);
    EXPECT_EQ(Catalogue::ReferenceCount("sprites/bus"), 0);
    EXPECT_TRUE(AssetsHelper::State().assetReferenceOps.empty());
    AssetsHelper::UnloadAssetReference(bus);  // nothing stored: nothing happens
}

// The table is keyed by the address of the AssetReference, not by its asset key: two references to
// one sprite make two entries and hold two counts.
TEST_F(AssetsHelperTest, ReferencesAreKeysByIdentity) {
    AssetReference a("sprites/bus"), b("sprites/bus");
    Drain(AssetsHelper::LoadAssetReferenceTask<Sprite>(a));
    Drain(AssetsHelper::LoadAssetReferenceTask<Sprite>(b));
    EXPECT_EQ(AssetsHelper::State().assetReferenceOps.size(), 2u);
    EXPECT_EQ(Catalogue::ReferenceCount("sprites/bus"), 2);
    AssetsHelper::UnloadAllAssetReferences();
    EXPECT_EQ(Catalogue::ReferenceCount("sprites/bus"), 0);
}

// Both loads must start before either is drained. Neither then finds a stored handle, so each
// takes a reference; had the first finished earlier, the second would have reused it and the count
// would be 1.
TEST_F(AssetsHelperTest, TwoLoadsInFlightStoreOnlyTheFirstToComplete) {
    AssetReference bus("sprites/bus");
    auto t1 = AssetsHelper::LoadAssetReferenceTask<Sprite>(bus);
    auto t2 = AssetsHelper::LoadAssetReferenceTask<Sprite>(bus);
    Drain(t1);
    Drain(t2);
    EXPECT_EQ(Catalogue::ReferenceCount("sprites/bus"), 2);
    AssetsHelper::UnloadAssetReference(bus);
    EXPECT_EQ(Catalogue::ReferenceCount("sprites/bus"), 1);  // the unstored handle is never released here
}

TEST_F(AssetsHelperTest, AFailedLoadLogsAndTheNextRequestLoadsAgain) {
    AssetReference bus("sprites/bus");
    Catalogue::SimulateFailure("sprites/bus");
    Engine::Log::Capture log;
    auto failed = AssetsHelper::LoadAssetReferenceTask<Sprite>(bus);
    Drain(failed);
    // A failed load ends as a succeeded task with a null result, so callers have to test the
    // result and not the task's state.
    EXPECT_TRUE(failed.IsSucceeded());
    EXPECT_EQ(failed.Result(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "aa资源加载失败：" + bus.ToString()));
    // The failed handle is not stored, which is what lets the next request load again.
    EXPECT_TRUE(AssetsHelper::State().assetReferenceOps.empty());
    Catalogue::SimulateFailure("sprites/bus", false);
    auto again = AssetsHelper::LoadAssetReferenceTask<Sprite>(bus);
    Drain(again);
    ASSERT_NE(again.Result(), nullptr);
    // One run in total: the simulated failure never reached the factory.
    EXPECT_EQ(created, 1);

    Catalogue::SimulateFailure("settings/visuals");
    AssetReference visuals("settings/visuals");
    EXPECT_EQ(AssetsHelper::LoadAssetReferenceTaskSync<SettingsAsset>(visuals), nullptr);
    // Two messages under the same prefix, one from the task above and one from the blocking load.
    EXPECT_EQ(log.Count("aa资源加载失败："), 2u);
}

// Unlike a missing asset, a wrong kind is an error: the task version ends faulted and the blocking
// version throws.
TEST_F(AssetsHelperTest, AnObjectOfAnotherKindIsATypeError) {
    AssetReference visuals("settings/visuals");
    auto task = AssetsHelper::LoadAssetReferenceTask<Sprite>(visuals);
    Drain(task);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(AssetsHelper::LoadAssetReferenceTaskSync<Sprite>(visuals), Engine::Assets::InvalidKindError);
}

// No frame is run here, so both answers must be ready when the calls return, and both give the
// same object.
TEST_F(AssetsHelperTest, BlockingLoadAnswersWithinTheCall) {
    auto settings = AssetsHelper::GetAssetSync<SettingsAsset>("settings/visuals");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->value, 7);
    AssetReference visuals("settings/visuals");
    EXPECT_EQ(AssetsHelper::LoadAssetReferenceTaskSync<SettingsAsset>(visuals), settings);
}

// The callback receives the handle itself rather than the asset, and the handle is also stored
// under the reference's address.
TEST_F(AssetsHelperTest, RoutineLoadHandsOverTheHandle) {
    AssetReference bus("sprites/bus");
    Engine::Assets::AsyncOperationHandle got;
    Engine::Routines::Start(AssetsHelper::LoadAssetReferenceSync<Sprite>(bus, [&](auto h) { got = h; }));
    Frames(5);
    ASSERT_TRUE(got.IsDone());
    EXPECT_EQ(got.Result<Sprite>()->name, "bus");
    EXPECT_EQ(AssetsHelper::State().assetReferenceOps.count(&bus), 1u);
}

TEST_F(AssetsHelperTest, SingleSceneLoadOpensTheCapAndClosesEveryOtherScene) {
    SceneManager::LoadScene("Login", Engine::LoadSceneMode::Single);
    SceneManager::LoadScene("WorldMap", Engine::LoadSceneMode::Additive);
    // Values that differ from the expected ones are set first, so the 1.0 and 0 below can come
    // from nothing but the call.
    downloadPercent = 0.2f;
    AssetsHelper::State().allResourceCount = 5;
    bool loaded = false;
    auto task = AssetsHelper::LoadSceneTask("BaseParks", [&] { loaded = true; }, true);
    // Checked before any frame runs: the share and the resource count change within the call, not
    // when the scene has loaded.
    EXPECT_EQ(downloadPercent, 1.0f);
    EXPECT_EQ(AssetsHelper::State().allResourceCount, 0);
    Drain(task);
    EXPECT_TRUE(loaded);
    // The last argument, true, loads the scene alone, so Login and WorldMap are both gone; the
    // false further down adds a scene beside those open.
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"BaseParks"}));
    EXPECT_EQ(AssetsHelper::State().sceneOps.count("BaseParks"), 1u);

    bool level = false;
    Drain(AssetsHelper::LoadSceneTask("MainParkLevel", [&] { level = true; }, false));
    EXPECT_TRUE(level);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"BaseParks", "MainParkLevel"}));
}

// On failure the caller's callback is not run; the popup request is the signal, and no scene entry
// is stored.
TEST_F(AssetsHelperTest, AFailedSceneLoadShowsTheResetPopupAndNothingElse) {
    Catalogue::SimulateFailure("MainParkLevel");
    Engine::Log::Capture log;
    bool called = false;
    Drain(AssetsHelper::LoadSceneTask("MainParkLevel", [&] { called = true; }, false));
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "MainParkLevel 场景加载失败！："));
    ASSERT_EQ(popups.size(), 1u);
    const auto& p = popups[0];
    EXPECT_EQ(p.popup, Popups::Popup::ResetGameTip);
    // The number is pinned as well as the name, so an enum change that shifts it fails here.
    EXPECT_EQ(int(p.popup), 100);
    EXPECT_EQ(p.popupReason, Popups::PopupReason::ResetGameTip);
    EXPECT_FALSE(p.force);
    EXPECT_EQ(p.forcedSiblingIndex, -1);
    EXPECT_TRUE(p.localpopup);
    ASSERT_NE(p.metadata, nullptr);
    // The metadata is keyed by text and typed at run time: at() throws for a key spelled
    // differently, and any_cast throws unless a std::string was stored.
    EXPECT_EQ(std::any_cast<std::string>(p.metadata->at("TipsText")), "网络异常，请点击确认,重新进入游戏");
    EXPECT_TRUE(std::any_cast<bool>(p.metadata->at("ShouCloseBtn")));
    EXPECT_EQ(AssetsHelper::State().sceneOps.count("MainParkLevel"), 0u);
    bool back = false;
    // A scene without an entry gets no answer at all, not even false, so a caller must not wait
    // for this callback.
    AssetsHelper::UnloadScene("MainParkLevel", [&](bool) { back = true; });
    Frames(10);
    EXPECT_FALSE(back);  // never loaded here: nothing to answer
}

// A null callback is accepted when loading. When unloading, success removes the table entry while
// failure answers false and keeps it.
TEST_F(AssetsHelperTest, UnloadingASceneAnswersOnSuccessAndOnFailure) {
    Drain(AssetsHelper::LoadSceneTask("BaseParks", nullptr, true));
    Drain(AssetsHelper::LoadSceneTask("MainParkLevel", nullptr, false));
    std::vector<bool> answers;
    AssetsHelper::UnloadScene("MainParkLevel", [&](bool ok) { answers.push_back(ok); });
    Frames(10);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"BaseParks"}));
    EXPECT_EQ(AssetsHelper::State().sceneOps.count("MainParkLevel"), 0u);

    Drain(AssetsHelper::LoadSceneTask("WorldMap", nullptr, false));
    // Set after the scene has loaded, so the failure hits the unload and not the load.
    Catalogue::SimulateFailure("WorldMap");
    Engine::Log::Capture log;
    AssetsHelper::UnloadScene("WorldMap", [&](bool ok) { answers.push_back(ok); });
    Frames(10);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "WorldMap"));
    EXPECT_EQ(AssetsHelper::State().sceneOps.count("WorldMap"), 1u);  // a later call tries again
    Catalogue::SimulateFailure("WorldMap", false);
    AssetsHelper::UnloadScene("WorldMap", [&](bool ok) { answers.push_back(ok); });
    Frames(10);
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
}

TEST_F(AssetsHelperTest, UnloadReachesTheInstanceOpenNowWhenTheStoredOneWasClosed) {
    Drain(AssetsHelper::LoadSceneTask("BaseParks", nullptr, true));
    Drain(AssetsHelper::LoadSceneTask("MainParkLevel", nullptr, false));
    // Loading BaseParks alone closes MainParkLevel without UnloadScene, so the table still holds
    // the handle of the closed instance when the level is loaded again.
    Drain(AssetsHelper::LoadSceneTask("BaseParks", nullptr, true));  // closes the level behind the table's back
    Drain(AssetsHelper::LoadSceneTask("MainParkLevel", nullptr, false));
    bool back = false;
    AssetsHelper::UnloadScene("MainParkLevel", [&](bool ok) { back = ok; });
    Frames(10);
    // The unload has to close the instance that is open now; going by the old handle would leave
    // the level in the scene list.
    EXPECT_TRUE(back);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"BaseParks"}));
}

// Four entries are fetched: the group's two assets and their two distinct bundles. bundle_core is
// named by both assets but counted once.
TEST_F(AssetsHelperTest, PreloadFetchesTheSettingsGroupWithItsBundles) {
    bool finished = false;
    Engine::Routines::Start(AssetsHelper::DoAddPackages([&] { finished = true; }));
    Frames(40);
    EXPECT_TRUE(finished);
    EXPECT_EQ(AssetsHelper::State().dependencies.size(), 2u);  // bundle_core once, bundle_ui
    EXPECT_EQ(AssetsHelper::State().keyList.size(), 2u);
    for (const char* key : {"bundle_core", "bundle_ui", "sprites/bus", "settings/visuals"})
        EXPECT_EQ(AssetsHelper::State().labelOps.count(key), 1u) << key;
    // Preloaded assets can be read from the cache by key, with no further load.
    EXPECT_EQ(AssetsCache::Get<SettingsAsset>("settings/visuals")->value, 7);
    EXPECT_FLOAT_EQ(downloadPercent, 1.0f);
}

// One failing bundle is enough to hold back the finish callback, leaving the popup as the way on.
TEST_F(AssetsHelperTest, PreloadFailureAsksToReload) {
    Catalogue::SimulateFailure("bundle_ui");
    bool finished = false;
    Engine::Log::Capture log;
    Engine::Routines::Start(AssetsHelper::DoAddPackages([&] { finished = true; }));
    Frames(40);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "依赖资源加载失败！：bundle_ui"));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, Popups::Popup::ReloadAssets);
    EXPECT_EQ(popups[0].popupReason, Popups::PopupReason::ReloadAssets);
    // False marks a failed preload; the scene dependency test below expects true under the same
    // key.
    EXPECT_FALSE(std::any_cast<bool>(popups[0].metadata->at("LoadScene")));
}

TEST_F(AssetsHelperTest, SceneDependenciesLoadOnceEachThenCallBack) {
    bool called = false;
    AssetsHelper::GetAAScenceDependenciesResource("LevelX", [&] { called = true; });
    Frames(20);
    EXPECT_TRUE(called);
    // LevelX names two bundles, so the total and the number loaded both end at 2, and the callback
    // runs once they match.
    EXPECT_EQ(AssetsHelper::State().allResourceCount, 2);
    EXPECT_EQ(AssetsHelper::State().sceneDependencies, 2);
    EXPECT_EQ(AssetsHelper::State().labelOps.count("bundle_level"), 1u);

    Engine::Log::Capture log;
    // FAIL in the callback turns any call into a test failure: an unknown key must log and raise
    // the popup instead.
    AssetsHelper::GetAAScenceDependenciesResource("NoSuchKey", [&] { FAIL(); });
    Frames(10);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "NoSuchKey 资源加载失败！："));
    ASSERT_FALSE(popups.empty());
    EXPECT_TRUE(std::any_cast<bool>(popups.back().metadata->at("LoadScene")));
    // The popup carries the key that failed, under the name exactly as spelled here.
    EXPECT_EQ(std::any_cast<std::string>(popups.back().metadata->at("SceceName")), "NoSuchKey");
}

TEST_F(AssetsHelperTest, CacheHoldsLiveObjectsOfTheRightKind) {
    auto sprite = std::make_shared<Sprite>(Sprite{"x"});
    // Storing null is refused: the call returns null and leaves no entry behind.
    EXPECT_EQ(AssetsCache::Set<Sprite>("a", nullptr), nullptr);
    EXPECT_FALSE(AssetsCache::Has<Sprite>("a"));
    EXPECT_EQ(AssetsCache::Set<Sprite>("a", sprite), sprite);
    EXPECT_TRUE(AssetsCache::Has<Sprite>("a"));
    // The kind is part of the lookup, so a key held by a Sprite is not found as a SettingsAsset.
    EXPECT_FALSE(AssetsCache::Has<SettingsAsset>("a"));
    // This was the last owner. The cache does not keep its objects alive, so the entry stops
    // counting once the object is destroyed.
    sprite.reset();
    EXPECT_FALSE(AssetsCache::Has<Sprite>("a"));  // the object is gone
}

// The tables hold the catalogue's handles: once it is reset they start empty,
// and a load asks the catalogue again instead of answering a dropped handle.
TEST_F(AssetsHelperTest, AResetCatalogueStartsTheTablesAnew) {
    AssetReference bus("sprites/bus");
    Drain(AssetsHelper::LoadAssetReferenceTask<Sprite>(bus));
    Drain(AssetsHelper::LoadSceneTask("BaseParks", nullptr, true));
    // Kept alive to the end of the test, so the cache losing it below is due to the reset and not
    // to the object's end.
    auto sprite = std::make_shared<Sprite>(Sprite{"x"});
    AssetsCache::Set<Sprite>("a", sprite);
    ASSERT_EQ(created, 1);

    Catalogue::Reset();
    EXPECT_TRUE(AssetsHelper::State().assetReferenceOps.empty());
    EXPECT_TRUE(AssetsHelper::State().sceneOps.empty());
    EXPECT_FALSE(AssetsCache::Has<Sprite>("a"));

    // The same reference loads afresh, giving a second factory run and a count of 1; the handle
    // from before the reset no longer counts.
    Drain(AssetsHelper::LoadAssetReferenceTask<Sprite>(bus));
    EXPECT_EQ(created, 2);
    EXPECT_EQ(Catalogue::ReferenceCount("sprites/bus"), 1);
    AssetsHelper::UnloadAssetReference(bus);
    EXPECT_EQ(Catalogue::ReferenceCount("sprites/bus"), 0);
}

TEST_F(AssetsHelperTest, AssetsManagerLoadsThroughTheCache) {
    auto* go = Engine::GameObject::Create("Assets");
    auto* manager = go->AddComponent<AssetsManager>();
    EXPECT_EQ(AssetsManager::Instance(), manager);
    std::shared_ptr<Sprite> delivered;
    // The first request returns null and delivers through the callback some frames later.
    EXPECT_EQ(manager->LoadAsset<Sprite>("sprites/bus", [&](std::shared_ptr<Sprite> s) { delivered = s; }), nullptr);
    Frames(5);
    ASSERT_NE(delivered, nullptr);
    int calls = 0;
    // Once cached, the asset is the return value and the callback is not called, so callers must
    // handle both ways of getting it.
    EXPECT_EQ(manager->LoadAsset<Sprite>("sprites/bus", [&](std::shared_ptr<Sprite>) { ++calls; }), delivered);
    EXPECT_EQ(calls, 0);
    // A second manager does not take over: the first is still the instance after a frame has run.
    auto* second = Engine::GameObject::Create("Assets2")->AddComponent<AssetsManager>();
    (void)second;
    Frames(1);
    EXPECT_EQ(AssetsManager::Instance(), manager);
}

// Placement new puts a different reference at the very address the table uses as its key, so the
// lookup finds the sprite's entry for a settings request.
TEST_F(AssetsHelperTest, AnEntryLeftByAVanishedReferenceIsNotAnsweredForAnother) {
    auto* ref = new AssetReference("sprites/bus");
    Drain(AssetsHelper::LoadAssetReferenceTask<Sprite>(*ref));
    ref->~AssetReference();                       // gone without releasing its entry...
    new (ref) AssetReference("settings/visuals");  // ...and another reference at the same address
    Engine::Log::Capture log;
    auto settings = AssetsHelper::LoadAssetReferenceTaskSync<SettingsAsset>(*ref);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->value, 7);
    // The leftover handle is released as it is replaced, so the sprite's count falls to 0 rather
    // than leaking.
    EXPECT_EQ(Catalogue::ReferenceCount("sprites/bus"), 0);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "stale handle"));
    // Unloaded before the delete, so that no entry stays behind under an address that may be used
    // again.
    AssetsHelper::UnloadAssetReference(*ref);
    delete ref;
}
