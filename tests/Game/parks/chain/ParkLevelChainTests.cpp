// The park level in the running game: the start-up chain run in-process as
// the executable runs it, into the main park's level file, then park and
// world-map switches, a second run over the same folder, the level manager's
// stages, the park's freeze while a blocking popup waits, and the park canvas.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Android/JavaLayer.h"
#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/config/Config.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/services/sceneutils/ParkProps.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/PayManager.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/ToolManager.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "VEventManager/EventManager.h"
#include "VModules/SceneLoader/SceneLoader.h"
#include "VModules/UIGoodies/UIGradient.h"

#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/parks/IParksLoader.h"
#include "Game/parks/ParkCanvas.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/expansions/ExitGate.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/parks/ParksServices.h"
#include "Game/parks/ParksViewFactory.h"
#include "Game/persistence/PlayerData.h"
#include "Game/core/events/PopupEvents.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {


// Records the custom statistics the level manager sends.
class StatisticsRecorder : public Qn::TjBase {
public:
    explicit StatisticsRecorder(std::vector<std::string>* trace) : m_trace(trace) {}
    void TJCustomEvent(const std::string& eventId) override { m_trace->push_back("tj:" + eventId); }

private:
    std::vector<std::string>* m_trace;
};

std::string Join(const std::vector<std::string>& ids) {
    std::string out;
    for (auto& id : ids) out += (out.empty() ? "" : ",") + id;
    return out;
}

class ParkLevelChain : public TestSupport::InProcessGame {
protected:
    ParkLevelChain() : InProcessGame("parklevel") {}
    void SetUp() override {
        InProcessGame::SetUp();
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<ParksSystem::SetupParkViewsFactoryEvent>(this, &ParkLevelChain::OnViews));
        bus.AddListener(EventDelegate<ApplicationEvents::StageAppLoadingTime>(this, &ParkLevelChain::OnStage));
        bus.AddListener(EventDelegate<ApplicationEvents::FinishAppLoadingTime>(this, &ParkLevelChain::OnFinish));
        bus.AddListener(EventDelegate<Loading::DownloadProgressChanged>(this, &ParkLevelChain::OnDownload));
        bus.AddListener(EventDelegate<GameEvents::UpdateParkEvent>(this, &ParkLevelChain::OnUpdatePark));
        bus.AddListener(EventDelegate<Loading::ShowSplashScreenEvent>(this, &ParkLevelChain::OnSplash));
        bus.AddListener(EventDelegate<GameEvents::ParkUninitialised>(this, &ParkLevelChain::OnUninitialised));
        bus.AddListener(EventDelegate<Popups::CloseAllPopupsRequest>(this, &ParkLevelChain::OnCloseAll));
        bus.AddListener(EventDelegate<GameEvents::ParkExpanded>(this, &ParkLevelChain::OnExpanded));
        bus.AddListener(EventDelegate<GameEvents::ParkInitialised>(this, &ParkLevelChain::OnInitialised));
        bus.AddListener(EventDelegate<GameEvents::MusicRequest>(this, &ParkLevelChain::OnMusic));
        bus.AddListener(EventDelegate<ParksSystem::SetupLevelParkEvent>(this, &ParkLevelChain::OnSetupLevel));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<ParksSystem::SetupParkViewsFactoryEvent>(this, &ParkLevelChain::OnViews));
        bus.RemoveListener(EventDelegate<ApplicationEvents::StageAppLoadingTime>(this, &ParkLevelChain::OnStage));
        bus.RemoveListener(EventDelegate<ApplicationEvents::FinishAppLoadingTime>(this, &ParkLevelChain::OnFinish));
        bus.RemoveListener(EventDelegate<Loading::DownloadProgressChanged>(this, &ParkLevelChain::OnDownload));
        bus.RemoveListener(EventDelegate<GameEvents::UpdateParkEvent>(this, &ParkLevelChain::OnUpdatePark));
        bus.RemoveListener(EventDelegate<Loading::ShowSplashScreenEvent>(this, &ParkLevelChain::OnSplash));
        bus.RemoveListener(EventDelegate<GameEvents::ParkUninitialised>(this, &ParkLevelChain::OnUninitialised));
        bus.RemoveListener(EventDelegate<Popups::CloseAllPopupsRequest>(this, &ParkLevelChain::OnCloseAll));
        bus.RemoveListener(EventDelegate<GameEvents::ParkExpanded>(this, &ParkLevelChain::OnExpanded));
        bus.RemoveListener(EventDelegate<GameEvents::ParkInitialised>(this, &ParkLevelChain::OnInitialised));
        bus.RemoveListener(EventDelegate<GameEvents::MusicRequest>(this, &ParkLevelChain::OnMusic));
        bus.RemoveListener(EventDelegate<ParksSystem::SetupLevelParkEvent>(this, &ParkLevelChain::OnSetupLevel));
        InProcessGame::TearDown();
    }

    void Launch() {
        trace.clear();
        InProcessGame::Launch();
    }
    void BeforeStartGame() override {
        if (auto* tj = Qn::TjManager::Instance()) tj->mInterface = std::make_unique<StatisticsRecorder>(&trace);
    }
    void RunFrames(int n) { RunUntil([] { return false; }, n); }
    bool Traced(const std::string& entry) const { return std::find(trace.begin(), trace.end(), entry) != trace.end(); }
    // Where the entry first stands in the trace (the trace's size when absent).
    size_t At(const std::string& entry) const {
        return static_cast<size_t>(std::find(trace.begin(), trace.end(), entry) - trace.begin());
    }
    bool InPark(const std::string& level) {
        return RunUntil([&] { return SceneLoaded(level) && Traced("splash:hide") && !Loader()->SwitchRunning(); });
    }
    Engine::DI::Container* SceneContainer(const std::string& scene) const {
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(scene).handle);
        return context ? context->container() : nullptr;
    }
    ParksSystem::ParksLoader* Loader() const {
        auto* c = SceneContainer(k::Scenes::BASE_PARKS);
        return c ? c->Resolve<ParksSystem::ParksLoader>() : nullptr;
    }
    int64_t SaveCounter() const {
        auto* data = Project<Progress::IPlayerDataProvider>();
        return data && data->PlayerData() ? data->PlayerData()->jorv_version : -1;
    }
    static bool Logged(const Engine::Log::Capture& log, const std::string& text) {
        for (auto& line : log.Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    void OnViews(const ParksSystem::SetupParkViewsFactoryEvent& e) {
        trace.push_back(e.parkViewsFactory ? "views" : "views:none");
    }
    void OnStage(const ApplicationEvents::StageAppLoadingTime& e) {
        trace.push_back("stage:" + e.stageId);
        if (e.stageId == "BaseParksScene") downloadAtBaseParks = lastDownload;
    }
    void OnFinish(const ApplicationEvents::FinishAppLoadingTime&) { trace.push_back("finish-loading"); }
    void OnDownload(const Loading::DownloadProgressChanged& e) { lastDownload = e.percent; }
    void OnUpdatePark(const GameEvents::UpdateParkEvent& e) {
        trace.push_back("update:" + e.parkId);
        levelsLoadedAtUpdate.push_back(SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) || SceneLoaded(k::Scenes::SPOOKY_PARK_LEVEL));
        countersAtUpdate.push_back(SaveCounter());
    }
    void OnSplash(const Loading::ShowSplashScreenEvent& e) {
        if (e.initialLogo) return;
        trace.push_back(e.show ? "splash:show:" + e.showParkId : "splash:hide");
    }
    void OnUninitialised(const GameEvents::ParkUninitialised& e) {
        trace.push_back("uninitialised:" + e.parkId + (e.goingToWorldMap ? ":map" : ""));
    }
    void OnCloseAll(const Popups::CloseAllPopupsRequest&) {
        trace.push_back("close-all");
        countersAtCloseAll.push_back(SaveCounter());
    }
    void OnExpanded(const GameEvents::ParkExpanded& e) {
        trace.push_back("expanded:" + std::to_string(e.level) + ":" + e.id + (e.isDefaultExpansion ? ":default" : ""));
        counterAtExpanded = SaveCounter();
    }
    void OnInitialised(const GameEvents::ParkInitialised& e) {
        trace.push_back("initialised:" + e.parkId + ":" + Join(e.listUnlockedExpansions));
        counterAtInitialised = SaveCounter();
        layoutSeen = e.parkLayout;
    }
    void OnMusic(const GameEvents::MusicRequest& e) { trace.push_back("music:" + e.playlist); }
    void OnSetupLevel(const ParksSystem::SetupLevelParkEvent&) { trace.push_back("setup-level"); }

    std::vector<std::string> trace;
    float downloadAtBaseParks = -1;
    float lastDownload = -1;  // the last download share the loading screen was told
    std::vector<bool> levelsLoadedAtUpdate;
    std::vector<int64_t> countersAtUpdate;
    std::vector<int64_t> countersAtCloseAll;
    int64_t counterAtExpanded = -1;
    int64_t counterAtInitialised = -1;
    ParksSystem::ParkLayout* layoutSeen = nullptr;
};

}  // namespace

TEST_F(ParkLevelChain, ANewPlayerEntersTheMainParksFirstAreaAndALaterRunEntersItAgainWithoutExpanding) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(InPark(k::Scenes::MAIN_PARK_LEVEL));

    // Start-up: views, the bar's cap, the stage, the saved park made current, then the level additively.
    EXPECT_LT(At("views"), At("stage:BaseParksScene"));
    EXPECT_FLOAT_EQ(downloadAtBaseParks, 1.0f);
    EXPECT_LT(At("stage:BaseParksScene"), At("update:main"));
    EXPECT_LT(At("update:main"), At("setup-level"));
    EXPECT_TRUE(SceneLoaded(k::Scenes::BASE_PARKS));
    // The level manager's stages and statistic, then the layout's first visit.
    EXPECT_LT(At("setup-level"), At("stage:ParkLevelScene"));
    EXPECT_EQ(At("stage:ParkLevelScene") + 1, At("finish-loading"));
    EXPECT_EQ(At("finish-loading") + 1, At("tj:app_home_show"));
    EXPECT_LT(At("tj:app_home_show"), At("expanded:1:main_area_1:default"));
    EXPECT_EQ(At("expanded:1:main_area_1:default") + 1, At("initialised:main:main_area_1"));
    EXPECT_EQ(At("initialised:main:main_area_1") + 1, At("music:Main Park Music"));  // a playlist of the sound table
    EXPECT_GT(counterAtInitialised, counterAtExpanded);  // saved between the two
    EXPECT_TRUE(Logged(log, "[ParkLayout] save 扩大公园"));
    EXPECT_TRUE(Traced("splash:hide"));
    EXPECT_TRUE(Logged(log, "Save: StartScheduledSave"));

    // The level: the first area's ground, roads and free slots shown (the two
    // starting attractions stand in slots 1 and 2), the closed areas' hidden.
    ASSERT_TRUE(RunUntil([&] { return Logged(log, "AllParkBuildingsPlaced main"); }));
    ASSERT_NE(layoutSeen, nullptr);
    ASSERT_EQ(layoutSeen->m_levelChunks.size(), 6u);  // one per expansion row of the main park
    auto* first = layoutSeen->m_levelChunks[0];
    EXPECT_TRUE(first->VisualsShown());
    EXPECT_EQ(first->Slots().size(), 2u);
    EXPECT_TRUE(first->transform()->Find("Slots")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(first->transform()->Find("Junctions/East")->gameObject()->activeSelf());  // area 2 is closed
    for (size_t i = 1; i < 6; ++i) {
        auto* closed = layoutSeen->m_levelChunks[i];
        EXPECT_FALSE(closed->VisualsShown()) << i;
        EXPECT_FALSE(closed->transform()->Find("Slots")->gameObject()->activeInHierarchy()) << i;
    }
    EXPECT_FALSE(Logged(log, "[SceneFiles]"));
    // The buildings the level places with the first area are the emotion manager's start; the closed areas hold none.
    const auto preinstalled = layoutSeen->GetPreinstalledBuildings();
    EXPECT_EQ(std::set<std::string>(preinstalled.begin(), preinstalled.end()),
              (std::set<std::string>{"deco_bench", "service_toilet", "wishing_well", "food_popcorn", "service_picnic", "service_hot_tub"}))
        << ::testing::PrintToString(preinstalled);
    // In the main park the tint leaves its sprites alone.
    EXPECT_EQ(layoutSeen->transform()->Find("Exit")->gameObject()->GetComponent<Engine::SpriteRenderer>()->color(),
              Engine::Color::White());
    auto* exit = layoutSeen->transform()->Find("ExitDecorations");
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->Find("Flowers")->gameObject()->activeSelf());  // below the exit
    EXPECT_FALSE(exit->Find("Lamp")->gameObject()->activeSelf());    // above it
    EXPECT_FALSE(exit->Find("Bench")->gameObject()->activeSelf());   // needs two open areas
    Stop();

    // The same folder again: the saved park, no expansion, no save at set-up.
    Engine::Log::Capture again;
    counterAtExpanded = -1;
    Launch();
    ASSERT_TRUE(InPark(k::Scenes::MAIN_PARK_LEVEL));
    EXPECT_FALSE(std::any_of(trace.begin(), trace.end(), [](auto& t) { return t.rfind("expanded:", 0) == 0; }));
    EXPECT_TRUE(Traced("initialised:main:main_area_1"));
    EXPECT_FALSE(Logged(again, "[ParkLayout] save"));
}

TEST_F(ParkLevelChain, BuyingAnAreaOpensItsGroundJunctionsAndExitDecorations) {
    Launch();
    ASSERT_TRUE(InPark(k::Scenes::MAIN_PARK_LEVEL));
    ASSERT_NE(layoutSeen, nullptr);
    Engine::Log::Capture log;
    auto* first = layoutSeen->m_levelChunks[0];
    auto* second = layoutSeen->m_levelChunks[1];
    auto* ground = second->transform()->Find("Ground")->gameObject()->GetComponent<Engine::Tilemap>();

    // Previewing area 2 from area 1: it shows and blinks; cancelling hides it again with its colour back.
    auto* secondGate = second->m_exitGate;
    ASSERT_TRUE(secondGate && secondGate->GetComponent<ParksSystem::ExitGate>());
    layoutSeen->PreviewExpansion("main_area_1", "main_area_2");
    EXPECT_TRUE(layoutSeen->IsParkExpansionPreview);
    EXPECT_TRUE(second->IsPreview);
    // The previewed area's gate stands at its edge, without buttons of its own.
    EXPECT_TRUE(secondGate->activeSelf());
    for (const char* button : {"ExpandButtonTop", "ExpandButtonLeft", "ExpandButtonRight"})
        if (auto* t = secondGate->transform()->Find(std::string("Canvas/") + button)) {
            EXPECT_FALSE(t->gameObject()->activeSelf()) << button;
        }
    EXPECT_TRUE(second->VisualsShown());
    EXPECT_TRUE(first->transform()->Find("Junctions/East")->gameObject()->activeSelf());
    EXPECT_TRUE(second->transform()->Find("Slots")->gameObject()->activeSelf());
    EXPECT_TRUE(RunUntil([&] { return ground->color().a < 0.9f; }, 600));
    layoutSeen->CancelPreviewExpansion("main_area_1", "main_area_2");
    EXPECT_FALSE(layoutSeen->IsParkExpansionPreview);
    EXPECT_FALSE(second->IsPreview);
    EXPECT_FALSE(second->VisualsShown());
    EXPECT_EQ(ground->color(), Engine::Color::White());
    EXPECT_FALSE(first->transform()->Find("Junctions/East")->gameObject()->activeSelf());
    EXPECT_FALSE(second->transform()->Find("Slots")->gameObject()->activeSelf());
    EXPECT_FALSE(secondGate->activeSelf()) << "the gate of a closed area goes with its cancelled preview";

    // What the level author placed in the closed area shows only with it (the cinema's hall).
    auto* cinema = second->transform()->Find("CinemaMR");
    ASSERT_NE(cinema, nullptr);
    EXPECT_FALSE(cinema->gameObject()->activeSelf()) << "a building of a closed area is hidden";

    const int64_t before = SaveCounter();
    trace.clear();
    EventManager::Instance().Raise(GameEvents::ParkBeforeExpanded{.id = "main_area_2"});
    EXPECT_TRUE(Traced("expanded:2:main_area_2"));
    EXPECT_GT(SaveCounter(), before);
    EXPECT_TRUE(second->VisualsShown());
    EXPECT_TRUE(second->transform()->Find("Slots")->gameObject()->activeSelf());
    EXPECT_TRUE(secondGate->activeSelf()) << "the bought area's gate leads on to area 3";
    EXPECT_TRUE(first->transform()->Find("Junctions/East")->gameObject()->activeSelf());
    EXPECT_TRUE(second->transform()->Find("Junctions/West")->gameObject()->activeSelf());
    EXPECT_FALSE(second->transform()->Find("Junctions/East")->gameObject()->activeSelf());  // area 3 still closed
    EXPECT_TRUE(layoutSeen->transform()->Find("ExitDecorations/Bench")->gameObject()->activeSelf());
    EXPECT_FALSE(layoutSeen->transform()->Find("ExitDecorations/Fountain")->gameObject()->activeSelf());
    EXPECT_TRUE(cinema->gameObject()->activeSelf()) << "the bought area shows what was placed in it";
    // The expansion effect plays after the area's delay, taken from the effect pool and back in it once its burst is over.
    Utilities::PoolableParticlesAnimation* burst = nullptr;
    EXPECT_TRUE(RunUntil([&] {
        for (auto* effect : second->gameObject()->GetComponentsInChildren<Utilities::PoolableParticlesAnimation>(true))
            if (!effect->isInPool) burst = effect;
        return burst != nullptr;
    }, 600));
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(Logged(log, "[LevelChunk] main_area_2 opened: the expansion effect plays"));
    Engine::Ref<Utilities::PoolableParticlesAnimation> pooled(burst);
    EXPECT_TRUE(RunUntil([&] { return !pooled || pooled->isInPool; }, 600)) << "the burst goes back to its pool";

    // An id the level does not have is still opened in the record, with an error.
    EventManager::Instance().Raise(GameEvents::ParkBeforeExpanded{.id = "main_area_99"});
    EXPECT_TRUE(Traced("expanded:3:main_area_99"));
    EXPECT_TRUE(Logged(log, "[ParkLayout] OnParkBeforeExpanded: parkExpansionId=main_area_99 not set in LevelChunks"));
}

TEST_F(ParkLevelChain, TheExitsPushHurriesAVisitorThroughTheGateWhileItIsInside) {
    Launch();
    ASSERT_TRUE(InPark(k::Scenes::MAIN_PARK_LEVEL));
    ASSERT_NE(layoutSeen, nullptr);
    auto* pushObject = layoutSeen->transform()->Find("ExitPush");
    ASSERT_NE(pushObject, nullptr);
    auto* push = pushObject->gameObject()->GetComponent<Utilities::ObjectAccelerator>();
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->GetObjectCount(), 0);

    // A body tagged as a visitor, standing still inside the zone: it gains speed down toward the destroyer.
    auto* walker = Engine::GameObject::Create("Leaving visitor");
    walker->SetTag("Player");
    walker->transform()->SetPosition(pushObject->position());
    auto* body = walker->AddComponent<Engine::Rigidbody2D>();
    body->SetGravityScale(0);
    walker->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.2f);
    ASSERT_TRUE(RunUntil([&] { return push->GetObjectCount() == 1; }, 120)) << "the zone never took the visitor in";
    Engine::World::Instance().RunFrames(5);
    EXPECT_LT(body->velocity().y, 0.f) << "pushed down through the gate";

    // Out of the zone (far up the lane): its record goes and does not come back.
    body->SetVelocity({0, 0});
    walker->transform()->SetPosition({2, 12, 0});
    EXPECT_TRUE(RunUntil([&] { return push->GetObjectCount() == 0; }, 120)) << "its record stays after it left";
    Engine::World::Instance().RunFrames(5);
    EXPECT_EQ(push->GetObjectCount(), 0);
    Engine::GameObject::Destroy(walker);
}

TEST_F(ParkLevelChain, SwitchingParksAndTheWorldMapFollowsTheLoadersOrder) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(InPark(k::Scenes::MAIN_PARK_LEVEL));
    auto* loader = Loader();
    ASSERT_NE(loader, nullptr);
    auto* parks = Project<ParksSystem::IParksManager>();
    EXPECT_FALSE(loader->SwitchedParkInUserSession());
    // The level's six service buildings, three money vaults, three builders' huts, the fireworks
    // festival, the castle and pyramid shows, the entrance, the two starting attractions and the
    // second area's cinema hall, star concert stage and piggy bank took the counter's 0 to 20.
    ASSERT_TRUE(RunUntil([&] { return Logged(log, "AllParkBuildingsPlaced main"); }));
    auto* session = RunSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->NewBuildingId(), 21);
    EXPECT_EQ(session->NewBuildingId(), 22);

    // To the spooky park: splash, uninitialised, (end of frame) unload, current park, save, close-all, load.
    trace.clear();
    levelsLoadedAtUpdate.clear();
    countersAtUpdate.clear();
    countersAtCloseAll.clear();
    loader->LoadPark("spooky");
    loader->LoadPark("space");  // a second request while one runs is dropped
    EXPECT_TRUE(loader->SwitchedParkInUserSession());
    ASSERT_TRUE(InPark(k::Scenes::SPOOKY_PARK_LEVEL));
    EXPECT_FALSE(SceneLoaded(k::Scenes::MAIN_PARK_LEVEL));
    EXPECT_EQ(At("splash:show:spooky"), 0u);
    EXPECT_EQ(At("uninitialised:main"), 1u);
    EXPECT_LT(At("uninitialised:main"), At("update:spooky"));
    ASSERT_EQ(levelsLoadedAtUpdate.size(), 1u);
    EXPECT_FALSE(levelsLoadedAtUpdate[0]);  // the old level was gone first
    ASSERT_EQ(countersAtCloseAll.size(), 1u);
    EXPECT_GT(countersAtCloseAll[0], countersAtUpdate[0]);  // saved between
    EXPECT_TRUE(Logged(log, "[ParksLoader] save 离开公园"));
    EXPECT_LT(At("update:spooky"), At("close-all"));
    EXPECT_LT(At("close-all"), At("stage:ParkLevelScene"));
    EXPECT_TRUE(Traced("expanded:1:spooky_area_1:default"));  // first visit of the spooky park
    EXPECT_TRUE(Traced("initialised:spooky:spooky_area_1"));
    EXPECT_FALSE(Traced("update:space"));
    EXPECT_EQ(parks->CurrentParkId().value_or(""), "spooky");
    EXPECT_EQ(parks->CurrentPark()->ParkColorHex, "B9A8D8");  // the first area's colour
    {
        // Outside the main park the tinted sprites take the park's colour.
        auto* layout = SceneContainer(k::Scenes::SPOOKY_PARK_LEVEL)->Resolve<ParksSystem::ParkLayout>();
        ASSERT_NE(layout, nullptr);
        auto* exitSprite = layout->transform()->Find("Exit")->gameObject()->GetComponent<Engine::SpriteRenderer>();
        Engine::Color tint;
        ASSERT_TRUE(ParksSystem::VisualColorChanger::ParseHtmlColor("#B9A8D8", tint));
        EXPECT_EQ(exitSprite->color(), tint);
    }
    EXPECT_EQ(RunSession(), session) << "one session for the run's levels";
    EXPECT_EQ(session->NewBuildingId(), 24);  // the counter runs across levels (the spooky entrance is one of its buildings)

    // To the world map: the current park stays, InWorldMap only once "WorldMap" has loaded.
    trace.clear();
    loader = Loader();
    loader->LoadWorldMap();
    EXPECT_FALSE(parks->InWorldMap());
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded("WorldMap") && Traced("splash:hide"); }));
    EXPECT_TRUE(parks->InWorldMap());
    EXPECT_EQ(At("splash:show:main"), 0u);
    EXPECT_EQ(At("uninitialised:spooky:map"), 1u);
    EXPECT_TRUE(Traced("close-all"));
    EXPECT_EQ(parks->CurrentParkId().value_or(""), "spooky");
    RunFrames(10);
    EXPECT_FALSE(SceneLoaded(k::Scenes::SPOOKY_PARK_LEVEL));
    Engine::GameObject* islands = nullptr;
    for (auto* root : Engine::World::Instance().RootObjects(Engine::SceneManager::GetSceneByName("WorldMap").handle))
        if (root->name() == "Islands") islands = root;
    ASSERT_NE(islands, nullptr);
    EXPECT_EQ(islands->transform()->childCount(), 4);  // main, spooky, space, winter

    // Back to the last park: the refused switch still loads its level again, and the world map goes.
    trace.clear();
    loader->LoadPark("spooky");
    ASSERT_TRUE(InPark(k::Scenes::SPOOKY_PARK_LEVEL));
    EXPECT_FALSE(SceneLoaded("WorldMap"));
    EXPECT_FALSE(parks->InWorldMap());
    EXPECT_TRUE(Traced("initialised:spooky:spooky_area_1"));
    EXPECT_FALSE(std::any_of(trace.begin(), trace.end(), [](auto& t) { return t.rfind("expanded:", 0) == 0; }));

    // A reset sends the game back to "Login" with the others unloaded.
    EventManager::Instance().Raise(Lifecycle::RetryConnectionEvent());
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::LOGIN) && !SceneLoaded(k::Scenes::BASE_PARKS); }, 200));
    EXPECT_FALSE(SceneLoaded(k::Scenes::SPOOKY_PARK_LEVEL));
}

TEST_F(ParkLevelChain, TheParkFreezesForItsPopupAndTheCanvasShowsItsInfo) {
    using Currencies::Currency;
    using Currencies::CurrencyReason;
    Launch();
    ASSERT_TRUE(InPark(k::Scenes::MAIN_PARK_LEVEL));
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    auto& bus = EventManager::Instance();

    bus.Raise(GameEvents::ParkStoppedEvent{
        .parkId = "main", .popupToWaitClosing = Popups::Popup::SpecialParkResults, .exitPlayerSession = false});
    const int64_t gold = ledger->GetCurrency(Currency::Gold);
    struct Row { CurrencyReason reason; bool applied; };
    for (const Row row : {Row{CurrencyReason::EntranceIncome, false}, Row{CurrencyReason::AttractionIncome, false},
                          Row{CurrencyReason::Gacha, true}, Row{CurrencyReason::Purchase, true}}) {
        const int64_t before = ledger->GetCurrency(Currency::Gold);
        ledger->ChangeCurrencyValue(Currency::Gold, 10, row.reason);
        EXPECT_EQ(ledger->GetCurrency(Currency::Gold), before + (row.applied ? 10 : 0)) << static_cast<int>(row.reason);
    }
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 20);
    // Another popup hiding changes nothing; the awaited one hiding lifts the freeze.
    bus.Raise(Popups::PopupStatusChanged{
        .type = Popups::Popup::Shop, .active = false, .reason = Popups::PopupReason::Shop, .metadata = nullptr});
    bus.Raise(Popups::PopupStatusChanged{.type = Popups::Popup::SpecialParkResults,
                                         .active = true,
                                         .reason = Popups::PopupReason::ParksSystem,
                                         .metadata = nullptr});
    ledger->ChangeCurrencyValue(Currency::Gold, 10, CurrencyReason::EntranceIncome);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 20);
    bus.Raise(Popups::PopupStatusChanged{.type = Popups::Popup::SpecialParkResults,
                                         .active = false,
                                         .reason = Popups::PopupReason::ParksSystem,
                                         .metadata = nullptr});
    ledger->ChangeCurrencyValue(Currency::Gold, 10, CurrencyReason::EntranceIncome);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 30);
    // Stopped while the next park starts (a special park ending as it is entered): the start does not
    // drop the wait, and the awaited popup hiding afterwards still lifts the freeze.
    bus.Raise(GameEvents::ParkStoppedEvent{
        .parkId = "main", .popupToWaitClosing = Popups::Popup::SpecialParkResults, .exitPlayerSession = false});
    bus.Raise(GameEvents::ParkInitialised{
        .parkId = "main", .listUnlockedExpansions = {}, .parkLayout = Level()->Resolve<ParksSystem::ParkLayout>()});
    ledger->ChangeCurrencyValue(Currency::Gold, 10, CurrencyReason::EntranceIncome);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 30) << "still frozen";
    bus.Raise(Popups::PopupStatusChanged{.type = Popups::Popup::SpecialParkResults,
                                         .active = false,
                                         .reason = Popups::PopupReason::ParksSystem,
                                         .metadata = nullptr});
    ledger->ChangeCurrencyValue(Currency::Gold, 10, CurrencyReason::EntranceIncome);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 40) << "the ledger stayed frozen after the next park started";

    // The canvas: "ID:" + login id + "\nversion:" + version; the blocker follows the last request.
    auto* canvas = Engine::GameObject::Find("ParkCanvas");
    ASSERT_NE(canvas, nullptr);
    auto* info = canvas->transform()->Find("SafeArea/InfoText")->gameObject()->GetComponent<Engine::UI::Text>();
    auto* login = Qn::WechatLogin::Instance();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->LoginId().empty());
    EXPECT_EQ(info->text(), "ID:" + login->LoginId() + "\nversion:" + login->version);
    auto* blocker = canvas->transform()->Find("InputBlocker")->gameObject();
    for (bool on : {true, true, false}) bus.Raise(ParksSystem::SetParkCanvasInputBlockerStateEvent{.m_isActive = on});
    EXPECT_FALSE(blocker->activeSelf());
    bus.Raise(ParksSystem::SetParkCanvasInputBlockerStateEvent{.m_isActive = true});
    EXPECT_TRUE(blocker->activeSelf());
    // It draws nothing and takes the park's taps: a tap in the open park lands on it.
    ASSERT_NE(blocker->GetComponent<VModules::UIGoodies::RaycastTarget>(), nullptr);
    const Engine::Vector2 screen = Engine::UI::ScreenSize();
    EXPECT_EQ(Engine::UI::EventSystem::Current().Raycast({screen.x / 2, screen.y / 2}), blocker);
    auto* safeArea = canvas->transform()->Find("SafeArea")->gameObject();
    bus.Raise(Popups::PopupStatusChanged{
        .type = Popups::Popup::Settings, .active = true, .reason = Popups::PopupReason::Screen, .metadata = nullptr});
    EXPECT_TRUE(safeArea->activeSelf());  // not listed
    bus.Raise(Popups::PopupStatusChanged{
        .type = Popups::Popup::Shop, .active = true, .reason = Popups::PopupReason::Shop, .metadata = nullptr});
    EXPECT_FALSE(safeArea->activeSelf());
    bus.Raise(Popups::PopupStatusChanged{
        .type = Popups::Popup::Shop, .active = false, .reason = Popups::PopupReason::Shop, .metadata = nullptr});
    EXPECT_TRUE(safeArea->activeSelf());
}
