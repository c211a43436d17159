// The game's contexts built from their installers: the project context with
// the clock, configuration, localization and system popup layer; the base
// parks with the game popup layer; the level nested under the base parks; the
// login scene's statistics event.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/WorldRunner.h"
#include "Engine/Android/JavaLayer.h"
#include "Engine/Assets/Catalogue.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/boot/installers/BaseParksInstaller.h"
#include "Game/buildings/construction/UnderConstruction.h"
#include "Game/screens/buildmenu/BuildingButton.h"
#include "Game/boot/installers/GameProjectContext.h"
#include "Game/boot/installers/InitInstaller.h"
#include "Game/boot/installers/LoginInstaller.h"
#include "Game/boot/installers/ParkLevelInstaller.h"
#include "Game/boot/installers/ProjectInstaller.h"
#include "Game/screens/handbook/HandBookPopup.h"
#include "Game/buildings/services/PiggyBank.h"
#include "Game/park_features/fireworks/FireworksFestival.h"
#include "Game/services/performance/PerformanceStageService.h"
#include "Game/services/sound/SoundManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/service/Migrations.h"
#include "Game/persistence/service/Player.h"
#include "Game/services/localization/LocalizationInitialized.h"
#include "Game/services/localization/LocalizationManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "Game/ui/Modal.h"
#include "VEventManager/EventManager.h"

using namespace Engine;
using namespace Bustlefield;
using namespace Bustlefield::Installers;
using Engine::DI::ProjectContext;
using Engine::DI::SceneContext;

namespace {

using RoutineRunner = TestSupport::WorldRunner;

// Fails each request for the time at once, inside the call itself, so the contexts start up
// without a real server clock. The success callback is left unnamed because it is never called.
class NoServerTime : public Clock::IServerTimeSource {
public:
    void GetServerTime(std::function<void(DateTime)>, std::function<void(int64_t)> onFailure) override {
        // Calling an empty std::function throws, so a caller that passed no failure handler is
        // simply not told. The 0 is handed over as the failure value.
        if (onFailure) onFailure(0);
    }
};

// A part of a popup that asks for the game clock and, in the base parks, for the game modal queue.
class PopupPart : public Behaviour, public Engine::DI::Injectable<PopupPart> {
public:
    // The two pointers show which context did the injecting. From the project context the clock is
    // set and the modal queue stays null; from the base parks both are set, the clock being
    // reached through the parent container.
    void Construct(Clock::IServerTimerManager* clock, Popups::ModalManager* modals) {
        this->clock = clock;
        this->modals = modals;
    }
    // Null until Construct has run, so a null clock afterwards means the part was not injected. A
    // null queue does not mean that, because it is also the expected result for a system popup.
    Clock::IServerTimerManager* clock = nullptr;
    Popups::ModalManager* modals = nullptr;
};

// The listeners here are plain functions with no object to write into, so what they see goes into
// globals. SetUp empties this list, or messages from an earlier test would be compared too.
std::vector<std::string> g_floating;
// A custom text wins over the localization key. A message with an empty customString and the key
// ASSETS_LOAD_FAILED_TRY_LATER is therefore recorded as that key, which is what the
// missing-template check compares.
void OnFloating(const GameEvents::ShowFloatingMessage& e) { g_floating.push_back(e.customString.empty() ? e.key : e.customString); }
// The number of captured log lines at the moment localization announced itself. Comparing a line's
// index with it tells which came first: a line at index 4 with a count of 9 was written before the
// event, one at index 9 or later after it.
size_t g_logLinesAtLocalization = 0;
// Points at the running fixture's capture without owning it. SetUp must set it before
// OnLocalization can be called, since that function reads through it unchecked.
Log::Capture* g_log = nullptr;
void OnLocalization(const GameEvents::LocalizationInitialized&) { g_logLinesAtLocalization = g_log->Lines().size(); }

// Gives each test a fresh world, prefab catalogue, settings folder and local web services. SetUp
// registers only a builder for the project context; a test opens a scene and runs a frame before
// it looks at ProjectContext::Existing(). What is registered process-wide is taken back in
// TearDown.
class GameContexts : public ::testing::Test {
protected:
    // The order matters: the settings folder is in place and the world is empty before anything
    // that might read or write settings is created. The project objects themselves are made later,
    // by the builder.
    void SetUp() override {
        // The player service reads and writes the device settings: keep them in a folder of this run.
        m_dir = std::filesystem::temp_directory_path() /
                ("bf-installers-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name joins the process id and the test name, so parallel runs do not share
        // one. Process ids come round again, so a folder left by an earlier run is deleted first.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        Paths::SetPersistentDir(m_dir.string());
        World::Instance().Reset();
        Assets::Catalogue::Reset();
        g_floating.clear();
        g_log = &log;
        // The fixture keeps its own share of the configuration, so a test can check that the
        // container hands out this very object and not another one.
        config = std::make_shared<Config>();
        // The builder captures the fixture by pointer and runs after SetUp has returned, so it
        // must not outlive the fixture; TearDown replaces it with null. It fills in sound, splash
        // and systemPopups as it builds.
        ProjectContext::SetBuilder([this](GameObject* obj) {
            auto* installer = obj->AddComponent<ProjectInstaller>();
            installer->m_config = config;
            installer->m_asyncProcessor = std::make_shared<RoutineRunner>();
            installer->m_serverTimeSource = std::make_shared<NoServerTime>();
            installer->m_player = obj->AddComponent<Progress::Player>();
            installer->m_sessionManager = obj->AddComponent<Lifecycle::SessionManager>();
            installer->m_tipsGetter = std::make_shared<Loading::TipsGetter>();
            // This pointer and the next ones are borrowed: the game objects own the components.
            // They are usable from the moment the builder has run until the project object is
            // destroyed.
            sound = obj->AddComponent<Sound::SoundManager>();
            splash = GameObject::Create("Splash", obj->transform())->AddComponent<Loading::SplashScreenController>();
            GameObject* modal = GameObject::Create("SystemModalManager", obj->transform());
            modal->AddComponent<Popups::SystemModalManager>();
            GameObject* popups = GameObject::Create("SystemPopups", obj->transform());
            popups->SetActive(false);  // found even while inactive
            systemPopups = popups->AddComponent<Popups::SystemPopupsController>();
        });
        // The injectable part sits on a child and not on the root, so a popup made from this
        // template shows that injection reaches down the whole copy.
        Assets::Catalogue::RegisterPrefab("Popups/Test", [](Transform* parent) {
            GameObject* root = GameObject::Create("TestPopup", parent);
            root->AddComponent<Popups::BasePopup>();
            GameObject::Create("Body", root->transform())->AddComponent<PopupPart>();
            return root;
        });
        VEventManager::EventManager::Instance().AddListener(
            VEventManager::EventDelegate<GameEvents::ShowFloatingMessage>(&OnFloating));
        // The edition's web services on the loopback, so the init scene's tuning fetch stays local.
        services = std::make_unique<Net::LoopbackWebServices>(Net::WebServicesSettings::FromJson(
            nlohmann::json::parse(R"({"tuning": {"record": {"RocketTime": 90}}})")));
        // A fatal failure in SetUp makes the framework skip the test body but still run TearDown,
        // which therefore has to cope with a half-finished set-up. The addresses are published
        // only after a successful start.
        ASSERT_TRUE(services->Start());
        Net::SetCurrentWebServiceAddresses(services->Addresses());
    }
    // The world is emptied first, while the builder, the configuration and the loopback services
    // still exist, so objects being destroyed can still reach them. The process-wide settings are
    // cleared after that.
    void TearDown() override {
        // The delegate is built anew from the same function; removal relies on it matching the one
        // added in SetUp, so both must name OnFloating.
        VEventManager::EventManager::Instance().RemoveListener(
            VEventManager::EventDelegate<GameEvents::ShowFloatingMessage>(&OnFloating));
        World::Instance().Reset();
        ProjectContext::SetBuilder(nullptr);
        Config::SetInstance(nullptr);
        Assets::Catalogue::Reset();
        // The published addresses are withdrawn before the services behind them are destroyed, so
        // nothing is left pointing at a server that has gone.
        Net::SetCurrentWebServiceAddresses({});
        services.reset();
        // This record is static and would carry over into the next test. A RocketTime of 90 left
        // behind would break the opening check of InitSceneFetchesTheTuningRecord, which needs a
        // different value to start from.
        Qn::GlobalDate::checkNetData = {};
        std::filesystem::remove_all(m_dir);
    }
    // Objects are created without naming a scene, so the new scene is made active before the
    // context object and the content are built. No frame is run here: the caller does that once
    // its scenes are in place, and uses the returned id to find the context or close the scene.
    int OpenScene(const std::string& name, std::function<void(GameObject*)> content) {
        int id = World::Instance().CreateScene(name);
        World::Instance().SetActiveScene(id);
        GameObject* ctx = GameObject::Create("SceneContext");
        ctx->AddComponent<SceneContext>();
        content(ctx);
        return id;
    }
    // Drives an asynchronous task by running frames, at most 30, so a stuck task fails the test
    // and does not hang it. A task that failed gives T{}, which is null for a pointer; a caller
    // that must tell a failure from a null result has to look at the task itself.
    template <class T>
    static T Await(Task<T> task) {
        for (int i = 0; i < 30 && !task.IsDone(); ++i) World::Instance().RunFrame();
        EXPECT_TRUE(task.IsDone());
        return task.IsSucceeded() ? task.Result() : T{};
    }

    // A member and not a local of SetUp, so capturing begins when the fixture is constructed and
    // covers everything the contexts log while starting.
    Log::Capture log;
    std::filesystem::path m_dir;
    std::unique_ptr<Net::LoopbackWebServices> services;
    std::shared_ptr<Config> config;
    // Null until the builder has run. A test that installs another builder, as
    // TheGamesProjectContextRunsRoutinesOfItsServices does, must not use these three pointers.
    Popups::SystemPopupsController* systemPopups = nullptr;
    Sound::SoundManager* sound = nullptr;
    Loading::SplashScreenController* splash = nullptr;
};

TEST_F(GameContexts, ProjectContextBindsTheRunsServicesInOrder) {
    // Localization announces itself during start-up, so the listener has to be added before the
    // scene is opened and its first frame run. It is removed straight after, which keeps the
    // recorded count from being overwritten later.
    VEventManager::EventManager::Instance().AddListener(
        VEventManager::EventDelegate<GameEvents::LocalizationInitialized>(&OnLocalization));
    OpenScene("Init", [](GameObject* ctx) { ctx->AddComponent<InitInstaller>(); });
    World::Instance().RunFrame();
    VEventManager::EventManager::Instance().RemoveListener(
        VEventManager::EventDelegate<GameEvents::LocalizationInitialized>(&OnLocalization));

    ProjectContext* project = ProjectContext::Existing();
    ASSERT_NE(project, nullptr);
    auto* c = project->container();
    EXPECT_NE(c->Resolve<Clock::ITimeZoneProviderService>(), nullptr);
    EXPECT_NE(c->Resolve<Clock::ITimeProviderService>(), nullptr);
    EXPECT_NE(c->Resolve<Clock::IServerTimerManager>(), nullptr);
    EXPECT_NE(c->Resolve<LocalizationMgr::ILocalizationManager>(), nullptr);
    EXPECT_EQ(c->Resolve<Config>(), config.get());
    EXPECT_EQ(Config::Instance(), config.get());
    EXPECT_NE(c->Resolve<IAsyncProcessor>(), nullptr);
    EXPECT_NE(c->Resolve<Progress::IPatchesService>(), nullptr);
    auto* players = c->Resolve<Progress::IPlayerService>();
    ASSERT_NE(players, nullptr);
    // Both interfaces must lead to one object. Two base classes of an object may lie at different
    // addresses, so the player service is first cast across to the data provider and only then are
    // the plain addresses compared.
    EXPECT_EQ(static_cast<void*>(c->Resolve<Progress::IPlayerDataProvider>()),
              static_cast<void*>(dynamic_cast<Progress::IPlayerDataProvider*>(players)));
    EXPECT_NE(c->Resolve<Loading::TipsGetter>(), nullptr);
    EXPECT_NE(c->Resolve<Lifecycle::GameManager>(), nullptr);
    EXPECT_NE(c->Resolve<Lifecycle::SessionManager>(), nullptr);
    // Components of the project object with hooks were initialised though nothing asked for them.
    EXPECT_EQ(Sound::SoundManager::Instance(), sound);
    // Features take their effects' player from the context: it is the project's sound manager.
    EXPECT_EQ(c->Resolve<Sound::ISoundPlayer>(), static_cast<Sound::ISoundPlayer*>(sound));
    // The platform bridges the first scene made are the ones features are handed.
    EXPECT_EQ(c->Resolve<Qn::IPlayerLogin>(), static_cast<Qn::IPlayerLogin*>(Qn::WechatLogin::Instance()));
    EXPECT_EQ(c->Resolve<Qn::IUserDataServer>(), static_cast<Qn::IUserDataServer*>(Qn::CoreManager::Instance()));
    EXPECT_EQ(c->Resolve<Qn::IPublisherServices>(), static_cast<Qn::IPublisherServices*>(Qn::CoreManager::Instance()));
    EXPECT_EQ(c->Resolve<Qn::IAdPlayer>(), static_cast<Qn::IAdPlayer*>(Qn::ADManager::Instance()));
    EXPECT_EQ(c->Resolve<Qn::ISocialService>(), static_cast<Qn::ISocialService*>(Qn::SocialManager::Instance()));

    // The clock initialises before localization, as bound.
    auto lines = log.Lines();
    // The line count stands for "not found", since no valid index reaches it. Taking the minimum
    // keeps the first match, so a later repeat of the same text does not move the result.
    size_t clockLine = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.find("ServerTimeManager Initialize") != std::string::npos) clockLine = std::min(clockLine, i);
    ASSERT_LT(clockLine, lines.size());
    // The index of the clock's line must be below the number of lines present when localization
    // was announced, which means the line had already been written by then.
    EXPECT_LT(clockLine, g_logLinesAtLocalization);

    // The system popup layer got its factory at start, though nothing asked for it.
    ASSERT_NE(systemPopups->popupFactory, nullptr);
    EXPECT_EQ(systemPopups->popupFactory.get(), c->Resolve<Popups::PopupFactory>());

    // The holder's static entry goes with the project context.
    GameObject::DestroyImmediate(project->gameObject());
    EXPECT_EQ(Config::Instance(), nullptr);
}

TEST_F(GameContexts, ProjectContextInitialisesAndDisposesItsServicesInBindingOrder) {
    std::vector<std::string> hooks;
    // The observer is static and writes into a local vector, so it is set before the scene opens,
    // to see the first hook, and cleared before the vector goes. An entry reads like "project
    // Initialize Bustlefield::Clock::ServerTimerManager".
    DI::Container::SetHookObserver([&](const std::string& context, const std::string& type, const char* hook) {
        hooks.push_back(context + " " + hook + " " + type);
    });
    OpenScene("Init", [](GameObject* ctx) { ctx->AddComponent<InitInstaller>(); });
    World::Instance().RunFrame();
    ProjectContext* project = ProjectContext::Existing();
    ASSERT_NE(project, nullptr);
    // The init scene is still open when the project object is destroyed. Its InitProcessor must be
    // disposed before the project's services, which is why the scene's Dispose entry stands ahead
    // of theirs in the expected list.
    GameObject::DestroyImmediate(project->gameObject());
    DI::Container::SetHookObserver(nullptr);

    // The project's services start in binding order, the init scene's after
    // them; disposal runs the scene first, then the project in reverse.
    const std::vector<std::string> services = {
        "Bustlefield::Performance::AndroidPerformanceManager", "Bustlefield::Popups::BackButtonController",
        "Bustlefield::Clock::ServerTimerManager",              "Bustlefield::Progress::PlayerService",                "Bustlefield::Popups::SystemModalManager",
        "Bustlefield::Online::OnlineProfileService",           "Bustlefield::Online::OnlineHeartbeatService",         "Bustlefield::Online::OnlineOnlyController",
        "Bustlefield::Progression::ParkActionsService",
        "Bustlefield::ParksSystem::ParksManager",              "Bustlefield::Loading::SplashScreenController",
        "Bustlefield::Rewards::RewardsManager",                "Bustlefield::Tasks::PassManager",                     "Bustlefield::ParkBuildings::BuildingsManager",
        "Bustlefield::Mascot::MascotsManager",                 "Bustlefield::Shop::PurchaseManagerService",
        "Bustlefield::Shops::ShopService",                     "Bustlefield::Shops::OffersService",                   "Bustlefield::Shops::DoubleOfferManager",
        "Bustlefield::Shops::VIPClubManager",                  "Bustlefield::Shops::OffersManager",
        "Bustlefield::Visitors::VisitorAndStaffManager",
        "Bustlefield::Rewards::RewardOpenSequenceController",  "Bustlefield::Gacha::GachaClientService",
        "Bustlefield::Gacha::GachaManager",                    "Bustlefield::Online::FriendReferralManager",          "Bustlefield::Online::OnlineAnalytics",
        "Bustlefield::LocalizationMgr::LocalizationManager",
        "Bustlefield::Lifecycle::GameManager",                 "Bustlefield::Analytics::AnalyticsEventFilter",
        "Bustlefield::Analytics::PublisherStatistics",
        "Bustlefield::Analytics::AnalyticsManager",            "Bustlefield::Sound::SoundManager",
        "Bustlefield::Analytics::GameAnalyticsTracker",        "Bustlefield::Analytics::GeolocationHelper",
    };
    // The 35 services give 35 Initialize entries, then two entries for the scene's InitProcessor,
    // then 35 Dispose entries walked backwards: 72 in all. GeolocationHelper, bound last, is
    // therefore the first project service to be disposed.
    std::vector<std::string> expected;
    for (const auto& type : services) expected.push_back("project Initialize " + type);
    expected.push_back("scene Init Initialize Bustlefield::Startup::InitProcessor");
    expected.push_back("scene Init Dispose Bustlefield::Startup::InitProcessor");
    for (auto it = services.rbegin(); it != services.rend(); ++it) expected.push_back("project Dispose " + *it);
    // The whole sequence is compared, so a service with hooks that is added, dropped or bound in
    // another place has to be changed in the list above as well.
    EXPECT_EQ(hooks, expected);
}

TEST_F(GameContexts, TheGamesProjectContextRunsRoutinesOfItsServices) {
    bool partsAdded = false;
    // Replaces the builder registered by SetUp with the game's own. The callback supplies just the
    // time source and the system popup layer; the configuration, player service and routine runner
    // checked below have to come from the game's set-up.
    UseGameProjectContext([&](ProjectInstaller& installer, GameObject* obj) {
        partsAdded = true;
        installer.m_serverTimeSource = std::make_shared<NoServerTime>();
        GameObject::Create("SystemPopups", obj->transform())->AddComponent<Popups::SystemPopupsController>();
    });
    OpenScene("Init", [](GameObject*) {});
    World::Instance().RunFrame();
    ASSERT_TRUE(partsAdded);
    auto* c = ProjectContext::Existing()->container();
    ASSERT_NE(Config::Instance(), nullptr);
    EXPECT_EQ(c->Resolve<Config>(), Config::Instance());
    EXPECT_NE(c->Resolve<Progress::IPlayerService>(), nullptr);
    auto* runner = c->Resolve<IAsyncProcessor>();
    ASSERT_NE(runner, nullptr);
    int steps = 0;
    // An endless routine that counts how often it is resumed. It refers to the closure and to
    // steps, so both must outlive it; it stops when the project object that runs it is destroyed,
    // before these locals end.
    auto count = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await Wait::NextFrame();
        }
    };
    runner->StartRoutine(count());
    World::Instance().RunFrames(3);
    // One step when the routine starts, up to its first wait, and one for each of the three frames
    // make 4. The count must still be 4 after two more frames without the runner.
    EXPECT_EQ(steps, 4);
    // The runner goes with the project object.
    GameObject::DestroyImmediate(ProjectContext::Existing()->gameObject());
    World::Instance().RunFrames(2);
    EXPECT_EQ(steps, 4);
}

TEST_F(GameContexts, InitSceneFetchesTheTuningRecord) {
    // Makes sure the value is not there already; otherwise the wait below would end at once and
    // prove nothing about the fetch.
    ASSERT_NE(Qn::GlobalDate::checkNetData.RocketTime, 90);
    OpenScene("Init", [](GameObject* ctx) { ctx->AddComponent<InitInstaller>(); });
    // A real loopback answer: frames run until it has arrived (bounded).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The answer comes over a real socket, so the number of frames needed is not fixed. The loop
    // ends when 90 has arrived or after ten seconds, and the check after it tells the two apart.
    // The one-millisecond pause keeps the loop from spinning while the answer is under way.
    while (Qn::GlobalDate::checkNetData.RocketTime != 90 && std::chrono::steady_clock::now() < end) {
        World::Instance().RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Qn::GlobalDate::checkNetData.RocketTime, 90);
}

TEST_F(GameContexts, SystemPopupsAreMadeFromTemplatesAndInjected) {
    OpenScene("Init", [](GameObject*) {});
    World::Instance().RunFrame();
    auto* factory = ProjectContext::Existing()->container()->Resolve<Popups::PopupFactory>();
    ASSERT_NE(factory, nullptr);
    GameObject* layer = GameObject::Create("SystemLayer");

    // The last argument decides whether the popup is shown at once. With false it must come back
    // attached to the layer but inactive, and its parts must be injected all the same.
    Popups::BasePopup* popup = Await(factory->Create({Popups::Popup::Unknown, "Popups/Test"}, layer->transform(), false));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->parent(), layer->transform());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The popup is inactive, so the search has to be told to include inactive objects.
    auto* part = popup->GetComponentInChildren<PopupPart>(true);
    ASSERT_NE(part, nullptr);
    EXPECT_NE(part->clock, nullptr);
    EXPECT_EQ(part->modals, nullptr);  // the game layer's queue is not the project's

    // A template that does not load tells the player and gives nothing.
    Popups::BasePopup* missing = Await(factory->Create({Popups::Popup::Unknown, "Popups/Nowhere"}, layer->transform(), true));
    EXPECT_EQ(missing, nullptr);
    // The list holds exactly one message, so the first popup, which loaded, must not have produced
    // one.
    EXPECT_EQ(g_floating, (std::vector<std::string>{"ASSETS_LOAD_FAILED_TRY_LATER"}));
}

TEST_F(GameContexts, PopupWhoseParentDiesWhileLoadingFailsInsteadOfAttaching) {
    OpenScene("Init", [](GameObject*) {});
    World::Instance().RunFrame();
    auto* factory = ProjectContext::Existing()->container()->Resolve<Popups::PopupFactory>();
    GameObject* layer = GameObject::Create("SystemLayer");
    auto task = factory->Create({Popups::Popup::Unknown, "Popups/Test"}, layer->transform(), true);
    // No frame is run between the request and this line, so the parent disappears while the task
    // is still pending.
    GameObject::DestroyImmediate(layer);
    // The frames are run by hand here because Await would turn the failure into a null pointer,
    // and this test has to see the faulted state itself. Unlike a template that does not load, a
    // vanished parent must not show the player a message.
    for (int i = 0; i < 30 && !task.IsDone(); ++i) World::Instance().RunFrame();
    ASSERT_TRUE(task.IsDone());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(g_floating.empty());
}

TEST_F(GameContexts, BaseParksHaveTheirOwnPopupLayerAndTheLevelNestsUnderThem) {
    Popups::PopupController* gamePopups = nullptr;
    Popups::ModalManager* modals = nullptr;
    auto buildings = std::make_shared<BuildingsList>();
    // The popup controller and the modal queue sit on objects apart from the context object, so
    // the installer has to find them in the scene. The queue is a child of the UI object, not a
    // root.
    int parks = OpenScene("BaseParks", [&](GameObject* ctx) {
        ctx->AddComponent<BaseParksInstaller>()->m_buildingsList = buildings;
        GameObject* ui = GameObject::Create("UI");
        gamePopups = ui->AddComponent<Popups::PopupController>();
        modals = GameObject::Create("Modals", ui->transform())->AddComponent<Popups::ModalManager>();
    });
    // Opened while the base parks are still open, because the level's container takes theirs as
    // its parent. The resulting chain is level, base parks, project.
    int level = OpenScene("MainParkLevel", [](GameObject* ctx) { ctx->AddComponent<ParkLevelInstaller>(); });
    World::Instance().RunFrame();

    auto* parksContainer = SceneContext::ForScene(parks)->container();
    auto* projectContainer = ProjectContext::Existing()->container();
    EXPECT_EQ(parksContainer->parent(), projectContainer);
    EXPECT_EQ(SceneContext::ForScene(level)->container()->parent(), parksContainer);

    EXPECT_EQ(parksContainer->Resolve<Popups::ModalManager>(), modals);
    EXPECT_EQ(parksContainer->Resolve<BuildingsList>(), buildings.get());
    EXPECT_NE(parksContainer->Resolve<Performance::IPerformanceStageService>(), nullptr);
    EXPECT_EQ(parksContainer->Resolve<Popups::PopupController>(), gamePopups);
    ASSERT_NE(gamePopups->popupFactory, nullptr);
    // The two layers must not share a factory: one made by the project would inject popups without
    // the game's modal queue.
    EXPECT_NE(gamePopups->popupFactory.get(), projectContainer->Resolve<Popups::PopupFactory>());

    // A game popup is injected from the base parks, reaching the project too.
    Popups::BasePopup* popup = Await(gamePopups->popupFactory->Create({Popups::Popup::Unknown, "Popups/Test"}, nullptr, true));
    ASSERT_NE(popup, nullptr);
    auto* part = popup->GetComponentInChildren<PopupPart>(true);
    // The same template gave a null queue when the project's factory made it. Here the queue comes
    // from the base parks and the clock from the project above them.
    EXPECT_EQ(part->modals, modals);
    EXPECT_NE(part->clock, nullptr);

    // Closing the base parks ends the popup factory's context: nothing more is made.
    auto factory = gamePopups->popupFactory;
    // The factory was copied out first, because the controller holding it is destroyed with the
    // scene. The late request must fail immediately: no frame is run before its state is checked.
    World::Instance().DestroyScene(parks);
    auto late = factory->Create({Popups::Popup::Unknown, "Popups/Test"}, nullptr, true);
    EXPECT_TRUE(late.IsFaulted());
}

// The main park's own objects (its piggy bank, festival and tutorial chests) are bound only in a
// level whose file lists them; a listed one the level lacks, and a name that is no such row, are
// each an error naming the level and the row. A level listing none binds none and says nothing.
TEST_F(GameContexts, ALevelBindsOnlyTheParkObjectsItListsAndNamesEachOneItLacks) {
    // Opened once and left open for the whole loop, so that the levels below are opened and closed
    // one after another under the same parent.
    OpenScene("BaseParks", [&](GameObject* ctx) {
        ctx->AddComponent<BaseParksInstaller>()->m_buildingsList = std::make_shared<BuildingsList>();
        GameObject::Create("UI")->AddComponent<Popups::PopupController>();
    });
    World::Instance().RunFrame();
    // The full type names, used below to pick out the error lines that concern these objects.
    // Other errors logged while a level starts are left out of the comparison.
    const std::vector<std::string> rows{"Bustlefield::Shops::PiggyBank", "Bustlefield::ParkFeatures::FireworksFestival",
                                        "Bustlefield::Gacha::MascotGachaBox", "Bustlefield::Gacha::PedestalBuildingGachaBox"};
    struct Case {
        const char* scene;
        std::vector<std::string> listed;
        std::vector<std::string> errors;  // every error line that names one of the four rows or the list
    };
    // The first level lists nothing, the second lists four objects that its scene does not
    // contain, and the third misspells a name: "Piggybank" with a small b is not "PiggyBank", so
    // names are matched with their case.
    const std::vector<Case> cases{
        {"SpookyParkLevel", {}, {}},
        {"MainParkLevel",
         {"PiggyBank", "FireworksFestival", "MascotGachaBox", "PedestalBuildingGachaBox"},
         {"DI: Bustlefield::Shops::PiggyBank could not be provided from hierarchy in context 'scene MainParkLevel'",
          "DI: Bustlefield::ParkFeatures::FireworksFestival could not be provided from hierarchy in context 'scene MainParkLevel'",
          "DI: Bustlefield::Gacha::MascotGachaBox could not be provided from hierarchy in context 'scene MainParkLevel'",
          "DI: Bustlefield::Gacha::PedestalBuildingGachaBox could not be provided from hierarchy in context 'scene "
          "MainParkLevel'"}},
        {"WinterParkLevel",
         {"Piggybank"},
         {"[ParkLevelInstaller] WinterParkLevel: levelObjects names \"Piggybank\", which is no row of the level's "
          "objects; it is ignored"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The capture keeps growing through the loop, so the lines already there are counted first
        // and the scan starts after them. Without this the second level's errors would be counted
        // again for the third.
        const size_t before = log.Lines().size();
        const int level = OpenScene(c.scene, [&](GameObject* ctx) { ctx->AddComponent<ParkLevelInstaller>()->m_levelObjects = c.listed; });
        World::Instance().RunFrame();
        auto* container = SceneContext::ForScene(level)->container();
        EXPECT_EQ(container->TryResolve<Shops::PiggyBank>(), nullptr);
        EXPECT_EQ(container->TryResolve<ParkFeatures::FireworksFestival>(), nullptr);
        std::vector<std::string> errors;
        const auto lines = log.Lines();
        for (size_t i = before; i < lines.size(); ++i) {
            if (lines[i].level != Log::Level::Error) continue;
            const bool named = lines[i].text.find("levelObjects") != std::string::npos ||
                               std::any_of(rows.begin(), rows.end(), [&](const std::string& r) {
                                   return lines[i].text.find(r) != std::string::npos;
                               });
            // The game's logger stamps its lines with the time: the message is what follows.
            const std::string& text = lines[i].text;
            // A failed find gives npos, the largest size_t, so the minimum picks whichever marker
            // is present. In "12:00:01 DI: x" the marker is at 9, the other search gives npos, and
            // the text is cut from 9 on. With neither marker the whole line is kept.
            const size_t own = std::min(text.find("DI: "), text.find("[ParkLevelInstaller]"));
            if (named) errors.push_back(own == std::string::npos ? text : text.substr(own));
        }
        // The order counts as well: errors must come in the order of the expected list. For the
        // level that lists nothing, the empty list means that silence is required.
        EXPECT_EQ(errors, c.errors);
        // The level is closed and a frame run before the next case opens, so that the next level
        // does not start beside this one.
        World::Instance().DestroyScene(level);
        World::Instance().RunFrame();
    }
}

// A piece of a construction site that asks the base parks for their buildings' icons.
class SitePart : public Behaviour, public Engine::DI::Injectable<SitePart> {
public:
    // The icons factory belongs to the base parks' context, so a set pointer shows that the object
    // holding this part was injected from there.
    void Construct(BuildingIconsFactory* icons) { this->icons = icons; }
    BuildingIconsFactory* icons = nullptr;
};

TEST_F(GameContexts, TheBaseParksMakeConstructionSitesByNameUnderTheModuleWithTheirMembersInjected) {
    Assets::Catalogue::RegisterPrefab("Sites/Scaffold", [](Transform* parent) {
        GameObject* root = GameObject::Create("Scaffold", parent);
        root->AddComponent<ParkBuildings::UnderConstruction>();
        GameObject::Create("Crew", root->transform())->AddComponent<SitePart>();
        return root;
    });
    // This template loads but carries no UnderConstruction component, so the factory has to make
    // the copy, find it unsuitable and remove it again.
    Assets::Catalogue::RegisterPrefab("Sites/Fence", [](Transform* parent) { return GameObject::Create("Fence", parent); });
    auto sites = std::make_shared<TemplateList>();
    // One entry for each outcome: "scaffold" is complete, "fence" loads without a site on it, and
    // "lost" points at an address for which no prefab is registered.
    for (auto [name, address] : {std::pair{"scaffold", "Sites/Scaffold"}, std::pair{"fence", "Sites/Fence"},
                                 std::pair{"lost", "Sites/Nowhere"}})
        sites->elements.push_back(std::make_shared<ObjectTemplate>(ObjectTemplate{name, Assets::AssetReference(address)}));
    int parks = OpenScene("BaseParks", [&](GameObject* ctx) {
        auto* installer = ctx->AddComponent<BaseParksInstaller>();
        installer->m_buildingsList = std::make_shared<BuildingsList>();
        installer->m_underConstructionList = sites;
        GameObject::Create("UI")->AddComponent<Popups::PopupController>();
    });
    World::Instance().RunFrame();
    auto* c = SceneContext::ForScene(parks)->container();
    auto* factory = c->Resolve<ParkBuildings::UnderConstructionFactory>();
    ASSERT_NE(factory, nullptr);
    GameObject* module = GameObject::Create("BuildingModule");

    // Unlike the popup factory, this one returns the object itself and not a task, so no frames
    // need to run before the result is checked.
    auto* site = factory->Create("scaffold", module->transform());
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->transform()->parent(), module->transform());
    auto* part = site->GetComponentInChildren<SitePart>(true);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->icons, c->Resolve<BuildingIconsFactory>());

    // A name the list lacks, a template without a site and one that does not load give nothing.
    for (const char* name : {"tent", "fence", "lost"}) EXPECT_EQ(factory->Create(name, module->transform()), nullptr) << name;
    // Just the unknown name and the missing site are checked for their messages here. For "lost"
    // the test asks only that the result is null.
    const std::vector<std::string> expected{
        "BaseParksInstaller: no construction-site template named \"tent\"",
        "BaseParksInstaller: construction-site template \"fence\" has no site on it"};
    for (const auto& text : expected) {
        bool found = false;
        for (const auto& line : log.Lines()) found = found || line.text.find(text) != std::string::npos;
        EXPECT_TRUE(found) << text;
    }
    EXPECT_EQ(module->transform()->children().size(), 1u);  // the refused fence is not left standing

    // The build menu's card factory of the same context: nothing for no building.
    auto* cards = c->Resolve<Menu::BuildingsButtonFactory>();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->Create(nullptr, "main", module->transform()), nullptr);

    // The handbook's entry factory of the same context: a copy of the template given, injected from the
    // context; a template without an entry on it gives nothing and leaves nothing standing.
    auto* entries = c->Resolve<Visitors::HandbookItemsFactory>();
    ASSERT_NE(entries, nullptr);
    GameObject* page = GameObject::Create("Page");
    // The template is passed as a function that builds a copy under a given parent, not as a name
    // to look up. The part is again on a child, to show that the whole copy is injected.
    auto* entry = entries->Create(
        [](Transform* parent) {
            GameObject* root = GameObject::Create("Entry", parent);
            root->AddComponent<Visitors::HandBookItem>();
            GameObject::Create("Face", root->transform())->AddComponent<SitePart>();
            return root;
        },
        page->transform());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->transform()->parent(), page->transform());
    EXPECT_EQ(entry->GetComponentInChildren<SitePart>(true)->icons, c->Resolve<BuildingIconsFactory>());
    EXPECT_EQ(entries->Create([](Transform* parent) { return GameObject::Create("Plain", parent); }, page->transform()), nullptr);
    // The one child is the entry made first. A count of 2 would mean that the refused "Plain" copy
    // had stayed on the page.
    EXPECT_EQ(page->transform()->children().size(), 1u) << "the plain copy is not left standing";
    EXPECT_TRUE(log.Contains(Log::Level::Error, "BaseParksInstaller: the handbook's item template \"Plain\" has no entry on it"));
}

TEST_F(GameContexts, LoginSceneReportsTheLoadingScreen) {
    // The recorded calls are kept outside the fixture, so those of earlier tests are dropped
    // first; otherwise the count of exactly one below could be wrong.
    Android::ClearCalls();
    OpenScene("Login", [](GameObject* ctx) { ctx->AddComponent<LoginInstaller>(); });
    World::Instance().RunFrame();
    auto calls = Android::CallsTo("TJCustomEvent");
    // A fatal check, because the next line reads the first call and would go past the end of an
    // empty list.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Android::AsString(calls[0].args[0]), "app_loading_show");
}

}  // namespace
