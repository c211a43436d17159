// The start-up chain run in-process as the executable runs it: first scene,
// Init, Login, BaseParks and the park's level, against the emulated publisher
// and the loopback web services, over a persistent folder of the test's own.
#include <gtest/gtest.h>

#include "Game/buildings/placement/DecorationPlacement.h"

#include "tests/Game/boot/startup/chain/ChainProcessState.h"

#include "Engine/Tween/Tween.h"
#include "Game/services/localization/LocalizationManager.h"

#include <algorithm>
#include <any>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Android/JavaLayer.h"
#include "tests/support/FramePump.h"
#include "Engine/Assets/Catalogue.h"
#include "Engine/Audio/Audio.h"
#include "Engine/UI/UI.h"
#include "Engine/Input/Input.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/ShopEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/ui/toasts/FloatingMessage.h"
#include "Game/core/events/LoadingEvents.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Tilemap.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/RewardClaimVFX.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/economy/RewardsManager.h"
#include "Game/online/ResetGameTipPopup.h"
#include "Game/online/SessionNoLongerValidPopup.h"
#include "Game/core/SessionState.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/economy/AdsManager.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/shop/ShopTiles.h"
#include "Game/screens/shop/ShopPopup.h"
#include "Game/persistence/AdsData.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/PayManager.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/ToolManager.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "Game/core/events/PopupEvents.h"
#include "VEventManager/EventManager.h"
#include "VModules/SceneLoader/SceneLoader.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

namespace fs = std::filesystem;

// Statistics of the first-launch kind send nothing on the Android bridge, so
// the tests put a recorder in its place.
class TrackingRecorder : public Qn::TjBase {
public:
    // The list is borrowed: TjManager owns the recorder through mInterface and the recorder writes
    // through this pointer, so the vector has to live for as long as the manager can still send.
    explicit TrackingRecorder(std::vector<std::string>* sent) : m_sent(sent) {}
    // Keeps the event id and drops the second argument. Ids go in bare while charge reports get
    // the prefix "charged:", so one list serves both kinds and a test can count them apart.
    void TjSendTrackingEvent(const std::string& eventId, const std::string&) override { m_sent->push_back(eventId); }
    // A delivered order's report to the publisher.
    void ChargeResult(const std::string& tradeId) override { m_sent->push_back("charged:" + tradeId); }

private:
    std::vector<std::string>* m_sent;
};

// A copy of the request's fields, taken inside the handler, so that a test can look at them after
// the event has been dispatched.
struct SystemPopupSeen {
    Popups::Popup popup;
    Popups::PopupReason reason;
    std::string text;  // "TipsText" of the request, empty when none
    bool localpopup;
};

// The fixture of the chain tests. Launch starts a run, RunUntil drives its frames, and Stop or
// Kill ends it; the bus handlers meanwhile fill events, popups and shown, and the recorder fills
// tracking. The runs of one test share m_dir, which is how a save written by one run is met by the
// next. The lists belong to the latest run: Launch empties them, while Stop leaves them readable.
class StartupChain : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test's name does
        // the same for tests within one program.
        m_dir = fs::temp_directory_path() / ("bf-chain-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left behind by an earlier process with the same id would otherwise bring its
        // saves into a run that is meant to be a new player's.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The listeners are added once per test, not once per launch. Launch does not add them
        // again, so the tests with several runs count on the bus keeping them through the resets
        // between runs.
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<ApplicationEvents::StageAppLoadingTime>(this, &StartupChain::OnStage));
        bus.AddListener(EventDelegate<Configs::ConfigLoadedEvent>(this, &StartupChain::OnConfigLoaded));
        bus.AddListener(EventDelegate<Popups::OpenSystemPopupRequest>(this, &StartupChain::OnSystemPopup));
        bus.AddListener(EventDelegate<Popups::PopupStatusChanged>(this, &StartupChain::OnPopupStatus));
    }

    void TearDown() override {
        // The run ends first, while the listeners and the folder are still there: Stop broadcasts
        // the quit notice and saves the preferences into m_dir. Removing the folder earlier would
        // let that save write into a place already cleaned up. After a test's own Stop or Kill
        // this call does nothing.
        Stop();
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<ApplicationEvents::StageAppLoadingTime>(this, &StartupChain::OnStage));
        bus.RemoveListener(EventDelegate<Configs::ConfigLoadedEvent>(this, &StartupChain::OnConfigLoaded));
        bus.RemoveListener(EventDelegate<Popups::OpenSystemPopupRequest>(this, &StartupChain::OnSystemPopup));
        bus.RemoveListener(EventDelegate<Popups::PopupStatusChanged>(this, &StartupChain::OnPopupStatus));
        Engine::Paths::SetPersistentDir("");
        fs::remove_all(m_dir);
    }

    // One run as the executable makes it, with the publisher settings given as JSON text.
    void Launch(const std::string& publisherJson = "{}") {
        // A second Launch needs a Stop or Kill before it. As a fatal gtest assertion in a helper,
        // this leaves Launch but not the calling test, which goes on with the old run.
        ASSERT_FALSE(m_running);
        // Set before anything is installed, so that when a later assertion in here fails,
        // TearDown's Stop still takes down what had come up.
        m_running = true;
        // Emptied at the start of a run, so counts such as the number of "charged:" entries in the
        // second run do not include the first run's.
        events.clear();
        popups.clear();
        shown.clear();
        tracking.clear();
        auto& world = Engine::World::Instance();
        world.Reset();
        // Has to come before the web services start below, because it empties the current service
        // addresses.
        ResetProcessState();
        // Saves and preferences both go to the test's folder, and this is set before the game
        // starts, so its first read already finds what an earlier run of the same test wrote
        // there.
        Engine::Paths::SetPersistentDir(m_dir.string());
        Engine::PlayerPrefs::UseFolder(m_dir.string());
        world.SetClock(std::make_shared<Engine::ManualClock>());

        Engine::Publisher::Settings settings;
        std::string error;
        ASSERT_TRUE(Engine::Publisher::Settings::FromJsonText(publisherJson, settings, error)) << error;
        auto& publisher = Engine::Publisher::EmulatedPublisher::Install(settings);
        // The web services' settings travel inside the publisher's JSON as an extra section kept
        // as text. For {"webServices": {"time": {"mode": "fail"}}} the parsed value is the object
        // holding "time". Without such a section the value stays null, as a json object starts
        // out.
        nlohmann::json webServices;
        if (auto it = publisher.settings().extraSections.find("webServices"); it != publisher.settings().extraSections.end())
            webServices = nlohmann::json::parse(it->second, nullptr, false);
        // Parsing without exceptions marks bad text as discarded. Turning that into null gives
        // FromJson the same input as a missing section.
        if (webServices.is_discarded()) webServices = nullptr;
        services = Engine::Net::StartDesktopWebServices(Engine::Net::WebServicesSettings::FromJson(webServices));

        Startup::InstallGameScenes();
        // The statistics bridge lives on across scenes; its recorder is set before anything sends.
        if (auto* tj = Qn::TjManager::Instance()) tj->mInterface = std::make_unique<TrackingRecorder>(&tracking);
        Startup::StartGame();
    }

    // The process killed: no quit notice, nothing saved on the way out.
    void Kill() {
        // Differs from Stop in two steps left out: the quit broadcast and the saving of the
        // preferences. Clearing m_running makes the Stop in TearDown return at once, so nothing is
        // saved later either.
        if (!m_running) return;
        m_running = false;
        Engine::World::Instance().Reset();
        Engine::Net::StopDesktopWebServices();
        services = nullptr;
        Engine::Publisher::EmulatedPublisher::Uninstall();
        ResetProcessState();
    }

    // The executable's end of a run: quit notice, preferences saved, world and services gone.
    void Stop() {
        if (!m_running) return;
        m_running = false;
        auto& world = Engine::World::Instance();
        // The order matters: the objects must still exist to hear the quit notice, and the
        // preferences are saved after it so that what the quit handlers set is included. Then the
        // world goes, before the services it talks to.
        world.BroadcastQuit();
        Engine::PlayerPrefs::Save();
        world.Reset();
        Engine::Net::StopDesktopWebServices();
        // The pointer is borrowed from the web services module, so it is dropped as soon as the
        // services are stopped.
        services = nullptr;
        Engine::Publisher::EmulatedPublisher::Uninstall();
        ResetProcessState();
    }

    // What outlives a world reset in this process and would leak into the next run.
    static void ResetProcessState() { TestSupport::ResetStartupChainProcessState(); }

    // Runs frames on the manual clock until `done` holds. The loopback server
    // answers on its own thread, so a frame without news yields briefly.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        return TestSupport::RunFramesUntil(done, maxFrames, 8, std::chrono::microseconds(200));
    }
    // The condition does not come true, so RunUntil uses up its whole allowance of n frames; its
    // false result is dropped on purpose.
    void RunFrames(int n) { RunUntil([] { return false; }, n); }

    static bool SceneLoaded(const std::string& name) {
        for (auto& s : Engine::SceneManager::LoadedScenes())
            if (s.name == name) return true;
        return false;
    }
    // Takes the entry as it stands in the list, prefix included: "stage:LoginScene", not
    // "LoginScene".
    bool Reached(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    // Picks the entries that begin with "stage:" and cuts those six characters off, so
    // "stage:LoginScene" comes out as "LoginScene" and "config-loaded" is skipped. The order of
    // arrival is kept.
    std::vector<std::string> Stages() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.rfind("stage:", 0) == 0) out.push_back(e.substr(6));
        return out;
    }
    // Null while there is no project context. The service belongs to the current run's container,
    // so a test that launches again has to ask again instead of keeping the old pointer.
    Progress::IPlayerService* Players() const {
        auto* project = Engine::DI::ProjectContext::Existing();
        return project ? project->container()->Resolve<Progress::IPlayerService>() : nullptr;
    }
    // Polled from the first frame on, before the splash object may exist, and so each step passes
    // a null along instead of dereferencing it.
    Online::ResetGameTipPopup* SplashPopup() const {
        auto* splash = Engine::GameObject::Find("Splash");
        auto* component = splash ? splash->GetComponent<Startup::Splash>() : nullptr;
        return component ? component->resetGameTipPopup : nullptr;
    }

    // Stages and the configuration's arrival go into one list, which lets a test compare their
    // positions and so check which came first.
    void OnStage(const ApplicationEvents::StageAppLoadingTime& e) { events.push_back("stage:" + e.stageId); }
    void OnConfigLoaded(const Configs::ConfigLoadedEvent&) { events.push_back("config-loaded"); }
    void OnSystemPopup(const Popups::OpenSystemPopupRequest& e) {
        // The text stays empty when there is no metadata, no "TipsText" entry, or an entry of
        // another type: the pointer form of any_cast answers null on a type mismatch where the
        // reference form would throw.
        std::string text;
        if (e.metadata)
            if (auto it = e.metadata->find("TipsText"); it != e.metadata->end())
                if (auto* s = std::any_cast<std::string>(&it->second)) text = *s;
        popups.push_back({e.popup, e.popupReason, text, e.localpopup});
    }
    void OnPopupStatus(const Popups::PopupStatusChanged& e) {
        // Closings are left out, so counting a popup in this list gives the number of times it
        // opened.
        if (e.active) shown.push_back(e.type);
    }

    fs::path m_dir;
    bool m_running = false;
    Engine::Net::LoopbackWebServices* services = nullptr;
    std::vector<std::string> events;
    // What was asked for, in contrast to the next list, which holds what was reported active. A
    // request can be in here without its popup having come up.
    std::vector<SystemPopupSeen> popups;
    std::vector<Popups::Popup> shown;
    std::vector<std::string> tracking;
};

// These texts are compared whole with what the popup request carries. Each mixes full-width commas
// with an ASCII one before its last clause, and evening them out would fail the refusal test.
constexpr const char* kNetworkTip = "网络异常，请点击右上角的功能按钮,重新进入小游戏";
constexpr const char* kOldVersionTip = "版本数据冲突，版本过低，请点击右上角的功能按钮,重新进入小游戏";
constexpr const char* kQueryFailedTip = "数据查询失败，请点击右上角的功能按钮,重新进入小游戏";

}  // namespace

TEST_F(StartupChain, HealthyRunReachesTheParkLevelThroughTheStagesInOrder) {
    // Opened before Launch, because the level's loading line looked for further down is written
    // during the start-up.
    Engine::Log::Capture log;
    Launch();
    // Both conditions are needed: the scene being loaded and the stage event being heard are two
    // separate signs, and the checks below read both. The 30 frames after it leave time for a late
    // popup or a surplus stage to show up.
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Reached("stage:ParkLevelScene"); }));
    RunFrames(30);

    // Compared as a whole list, so a stage that is missing, repeated or out of order fails.
    EXPECT_EQ(Stages(), (std::vector<std::string>{"LoginScene", "DownLoadSettings", "LoadGameConfig", "BaseParksScene",
                                                   "ParkLevelScene"}));
    auto config = std::find(events.begin(), events.end(), "config-loaded");
    auto stage = std::find(events.begin(), events.end(), "stage:LoadGameConfig");
    // Guards the comparison of positions below against a configuration event that was not heard. A
    // missing stage entry would sit at the end and pass that comparison, but the comparison of the
    // stage list above already fails then.
    ASSERT_NE(config, events.end());
    EXPECT_LT(config - events.begin(), stage - events.begin());
    // The message reads popups.front(), which is fine on an empty list because gtest evaluates the
    // streamed part only when the check has failed, that is when there is a popup.
    EXPECT_TRUE(popups.empty()) << "unexpected system popup " << static_cast<int>(popups.front().popup);

    // The earlier scenes are gone; the base parks stay under the level.
    for (const char* gone : {k::Scenes::SPLASH, k::Scenes::INIT, k::Scenes::LOGIN}) EXPECT_FALSE(SceneLoaded(gone)) << gone;
    EXPECT_TRUE(SceneLoaded(k::Scenes::BASE_PARKS));
    auto* players = Players();
    ASSERT_NE(players, nullptr);
    ASSERT_TRUE(players->IsPlayerDataLoaded());
    EXPECT_EQ(players->Progress().currentParkId.value_or(""), "main");

    // The first launch was counted once, and the first-launch key of the first scene written.
    EXPECT_EQ(std::count(tracking.begin(), tracking.end(), "next_day_open"), 0);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(Qn::WechatLogin::kFirstLaunchKey));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Qn::WechatLogin::kNextDayKey));

    bool loggedLevel = false;
    for (auto& line : log.Lines()) loggedLevel |= line.text.find("[ParksLoader] loading MainParkLevel") != std::string::npos;
    EXPECT_TRUE(loggedLevel);

    // The application's start hook ran, and the language cycle keeps its choice in the settings record.
    EXPECT_GE(Engine::Tweening::Capacity(), 400 + 125);
    auto* localization = Engine::DI::ProjectContext::Existing()->container()->Resolve<LocalizationMgr::ILocalizationManager>();
    ASSERT_NE(localization, nullptr);
    // May hold no value yet for a new player. The cycle therefore has to leave a value behind, and
    // one that differs from this.
    const auto before = players->Settings().currentLanguageId;
    localization->CycleLanguage();
    ASSERT_TRUE(players->Settings().currentLanguageId.has_value());
    EXPECT_NE(players->Settings().currentLanguageId, before);
}

TEST_F(StartupChain, AdmissionRefusalsShowTheirSystemPopup) {
    // One answer of the publisher and the request it must lead to. Popup and reason are separate
    // columns because they do not follow from each other: the answers that are not JSON open
    // ResetGameTip with the reason AccountAnomaly. Likewise a ban in the record and code 405 share
    // popup and reason but differ in localpopup.
    struct Row {
        const char* name;
        const char* publisher;
        Popups::Popup popup;
        Popups::PopupReason reason;
        std::string text;
        bool localpopup;
    };
    const std::vector<Row> rows = {
        {"banned record", R"({"userData": {"ban": true}})", Popups::Popup::AccountAnomaly,
         Popups::PopupReason::AccountAnomaly, "", false},
        {"banned record with an empty left time", R"({"userData": {"ban": {"leftTime": ""}}})",
         Popups::Popup::AccountAnomaly, Popups::PopupReason::AccountAnomaly, "", false},
        {"405", R"({"userData": {"query": 405}})", Popups::Popup::AccountAnomaly, Popups::PopupReason::AccountAnomaly, "", true},
        {"100001", R"({"userData": {"query": 100001}})", Popups::Popup::ResetGameTip, Popups::PopupReason::ResetGameTip,
         kOldVersionTip, true},
        {"success that is not JSON", R"({"userData": {"query": "malformed"}})", Popups::Popup::ResetGameTip,
         Popups::PopupReason::AccountAnomaly, kNetworkTip, true},
        {"failure that is not JSON", R"({"userData": {"query": {"mode": "raw", "text": "login#false#<html>"}}})",
         Popups::Popup::ResetGameTip, Popups::PopupReason::AccountAnomaly, kNetworkTip, true},
        {"code 0", R"({"userData": {"query": 0}})", Popups::Popup::ResetGameTip, Popups::PopupReason::AccountAnomaly,
         kNetworkTip, true},
        {"other code", R"({"userData": {"query": 500}})", Popups::Popup::ResetGameTip, Popups::PopupReason::ResetGameTip,
         kQueryFailedTip, true},
    };
    // Each row is a full run in the same folder, ended by the Stop at the bottom, without which
    // the next Launch would fail. A fatal failure leaves the whole test; TearDown then ends the
    // open run.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Launch(row.publisher);
        // Waits for the first request and then runs on, so that the count of one below also rules
        // out a second request arriving shortly after.
        ASSERT_TRUE(RunUntil([&] { return !popups.empty(); }));
        RunFrames(30);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].popup, row.popup);
        EXPECT_EQ(popups[0].reason, row.reason);
        EXPECT_EQ(popups[0].text, row.text);
        EXPECT_EQ(popups[0].localpopup, row.localpopup);
        // The system layer shows it; start-up stops in "Init" behind the loading screen.
        EXPECT_NE(std::find(shown.begin(), shown.end(), row.popup), shown.end());
        EXPECT_TRUE(SceneLoaded(k::Scenes::INIT));
        EXPECT_FALSE(SceneLoaded(k::Scenes::LOGIN));
        EXPECT_TRUE(Stages().empty());
        Stop();
    }
}

TEST_F(StartupChain, NoUserDataClearsTheCachedLoginAndQueriesAgain) {
    Launch(R"({"userData": {"query": [502, 502, "normal"]}})");
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    // The publisher hands out its replies in list order, 502, 502 and then a normal record, which
    // makes exactly three queries: a fourth would mean asking again after success. The logins have
    // a lower bound only, at least one per query.
    EXPECT_EQ(Engine::Android::CallsTo("gameSystemQuery").size(), 3u);
    EXPECT_GE(Engine::Android::CallsTo("gameSystemLogin").size(), 3u);
    EXPECT_TRUE(popups.empty());
}

TEST_F(StartupChain, FailedTimeFetchShowsTheFirstScenesTipUntilAFetchSucceeds) {
    Launch(R"({"webServices": {"time": {"mode": "fail"}}})");
    ASSERT_TRUE(RunUntil([&] {
        auto* p = SplashPopup();
        return p && p->gameObject()->activeSelf();
    }));
    auto* popup = SplashPopup();
    // The members are checked fatally before use, since a null one would crash the test program
    // instead of failing this test.
    ASSERT_NE(popup->m_desc, nullptr);
    EXPECT_EQ(popup->m_desc->text(), "当前网络异常");
    ASSERT_NE(popup->m_quitButton, nullptr);
    EXPECT_TRUE(popup->m_quitButton->gameObject()->activeSelf());
    EXPECT_TRUE(tracking.empty());  // nothing is counted before the time is known
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Qn::WechatLogin::kFirstLaunchKey));

    // Still failing: the button fetches again and the tip comes back.
    const int asked = services->RequestCount(Engine::Net::LoopbackWebServices::Service::Time);
    popup->m_quitButton->OnTap().Invoke();
    // Checked with no frame in between: the tap itself hides the tip. The wait that follows
    // therefore sees it come back, not the earlier one still standing.
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return popup->gameObject()->activeSelf(); }));
    EXPECT_GT(services->RequestCount(Engine::Net::LoopbackWebServices::Service::Time), asked);

    // The service is back: the next tap goes on to "Init" and the rest of the chain.
    auto healthy = services->Settings();
    // Resets the time section alone and hands the settings to the running server, so the same run
    // recovers without a new launch.
    healthy.time = {};
    services->SetSettings(healthy);
    popup->m_quitButton->OnTap().Invoke();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(Qn::WechatLogin::kFirstLaunchKey));
}

TEST_F(StartupChain, LaunchStatisticsFollowTheCalendarDays) {
    // Noon of 2026-03-10, then the next calendar day twice.
    constexpr int64_t kHour = 3600 * 1000LL;
    constexpr int64_t kFirst = 1773144000000LL;
    auto launchAt = [&](int64_t ms) {
        // The number is pasted between two pieces of JSON; with ms = 5 the text is {"webServices":
        // {"time": {"fixedMs": 5}}}. The three closing braces end "time"'s settings, "webServices"
        // and the whole object.
        Launch(R"({"webServices": {"time": {"fixedMs": )" + std::to_string(ms) + "}}}");
        // Going as far as "Init" is enough here: the first scene has done its counting by then.
        // The variant below plays through to the park, to show that the later scenes add no event.
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::INIT); }));
    };
    auto splashSent = [&](const char* id) { return std::count(tracking.begin(), tracking.end(), id); };

    // One sender: each launch event once, whatever the login and the save load do after the first scene.
    auto launchThrough = [&](int64_t ms) {
        Launch(R"({"webServices": {"time": {"fixedMs": )" + std::to_string(ms) + "}}}");
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
        RunFrames(30);
    };
    launchThrough(kFirst);
    // The whole list is compared, so an event sent twice, or an additional one, fails as well.
    EXPECT_EQ(tracking, (std::vector<std::string>{"active", "active_register"}));
    const std::string firstKey = Engine::PlayerPrefs::GetString(Qn::WechatLogin::kFirstLaunchKey);
    EXPECT_FALSE(firstKey.empty());
    Stop();

    // Noon plus 24 hours is noon of the following day. Launch has emptied the list, so "active"
    // would show up here if the second run sent it again.
    launchThrough(kFirst + 24 * kHour);  // the next calendar day
    EXPECT_EQ(tracking, std::vector<std::string>{"next_day_open"});
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(Qn::WechatLogin::kNextDayKey));
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Qn::WechatLogin::kFirstLaunchKey), firstKey);
    Stop();

    // Noon plus 25 hours is 13:00 of the same second day. The next-day key written by the run
    // before is what keeps the event from going out again.
    launchAt(kFirst + 25 * kHour);  // later that same day: sent at most once
    EXPECT_EQ(splashSent("next_day_open"), 0);
    EXPECT_EQ(splashSent("active"), 0);
}

TEST(StartupFirstLaunch, NextDayIsCountedOnlyOnTheCalendarDayAfter) {
    // Straight through SendFirstLaunchEvents: two days after the first launch day sends nothing.
    const fs::path dir = fs::temp_directory_path() / ("bf-chain-days-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Engine::World::Instance().Reset();
    Engine::PlayerPrefs::UseFolder(dir.string());
    // The first call below has to find no first-launch key, or it would not count as a first
    // launch.
    Engine::PlayerPrefs::DeleteAll();
    Qn::TjManager::ResetSingleton();
    std::vector<std::string> sent;
    Qn::TjManager::Instance()->mInterface = std::make_unique<TrackingRecorder>(&sent);

    // Late in the evening on purpose, so that calendar days and elapsed hours disagree. The next
    // midnight is one hour away and must count, while half past midnight a day later is 25.5 hours
    // away, little more than one day by the clock, and must not.
    const Engine::DateTime first = *Engine::DateTime::FromCalendar(2026, 3, 10, 23, 0, 0);
    Startup::SendFirstLaunchEvents("", first);
    EXPECT_EQ(sent, (std::vector<std::string>{"active", "active_register"}));
    sent.clear();
    // Neither this call nor the one after it may write the next-day key. If one did, the last
    // call, on the day that does count, would send nothing.
    Startup::SendFirstLaunchEvents("", *Engine::DateTime::FromCalendar(2026, 3, 10, 23, 59, 0));  // same day
    Startup::SendFirstLaunchEvents("", *Engine::DateTime::FromCalendar(2026, 3, 12, 0, 30, 0));   // two days on
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Qn::WechatLogin::kNextDayKey));
    Startup::SendFirstLaunchEvents("", *Engine::DateTime::FromCalendar(2026, 3, 11, 0, 0, 0));  // the midnight after
    EXPECT_EQ(sent, (std::vector<std::string>{"next_day_open"}));

    Engine::World::Instance().Reset();
    // The manager holds a recorder that points at the local list, so it is reset before that list
    // goes out of scope and cannot write into it from a later test.
    Qn::TjManager::ResetSingleton();
    fs::remove_all(dir);
}

TEST_F(StartupChain, ProgressSavedInOneRunIsThereInTheNext) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* players = Players();
    ASSERT_NE(players, nullptr);
    // The flag has to start out false, or finding it true in the next run would prove nothing
    // about saving.
    ASSERT_FALSE(players->Progress().rateMeDisabled);
    players->Progress().rateMeDisabled = true;
    players->Progress().buildingSpeed = 2.5f;
    players->Save("test");
    RunFrames(10);
    Stop();

    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    // Fetched again, because the pointer from before the Stop belonged to the first run's
    // container.
    players = Players();
    ASSERT_NE(players, nullptr);
    EXPECT_TRUE(players->Progress().rateMeDisabled);
    EXPECT_FLOAT_EQ(players->Progress().buildingSpeed, 2.5f);
    EXPECT_TRUE(popups.empty());
}

namespace {

// Counts what the park's claim effect reports back.
struct ShownRewards {
    int finished = 0;
    void OnFinished(const Rewards::RewardVFXFinishedEvent&) { ++finished; }
};

}  // namespace

TEST_F(StartupChain, ANewPlayersStartingBalancesLiveInTheLedgerAndSurviveARestart) {
    using Currencies::Currency;
    using Currencies::CurrencyReason;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* project = Engine::DI::ProjectContext::Existing()->container();
    auto* ledger = project->Resolve<Currencies::IPlayerCurrencyManager>();
    auto* rewards = project->Resolve<Rewards::IRewardsManager>();
    ASSERT_NE(ledger, nullptr);
    ASSERT_NE(rewards, nullptr);
    // The main park's starting balances of the built-in configuration.
    EXPECT_TRUE(ledger->IsCurrentParkAvailable());
    // The figures followed through this test: gold starts at 500 and gains the reward's 100 to
    // reach 600; gems start at 20 and pay 5 to reach 15. The second run must read 600 and 15.
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), 500);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 20);
    // Gold read a second way, as the current park's soft currency, must give the same 500.
    EXPECT_EQ(ledger->CurrentPark().SoftCurrencyAmount(), 500);

    // A price paid and a reward granted and shown in the park.
    EXPECT_TRUE(ledger->TrySpendCurrency(Currency::Gems, 5, CurrencyReason::SkipTimer));
    // Hides the fixture's list of the same name inside this test. The bus is given its address,
    // which is why the listener is taken off again before the object ends.
    ShownRewards shown;
    auto& bus = VEventManager::EventManager::Instance();
    bus.AddListener(VEventManager::EventDelegate<Rewards::RewardVFXFinishedEvent>(&shown, &ShownRewards::OnFinished));
    // The reward is applied between a start and a finish event, so that it is claimed as one
    // sequence; the finish is raised by hand because no box or popup plays that part here.
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = CurrencyReason::TaskRoadReward});
    rewards->ApplyReward("reward_gold_tiny", CurrencyReason::TaskRoadReward, Popups::PopupReason::TaskBoard);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    auto* claimObject = Engine::GameObject::Find("RewardClaimVFX");
    auto* claim = claimObject ? claimObject->GetComponent<Rewards::RewardClaimVFX>() : nullptr;
    ASSERT_NE(claim, nullptr);
    // The amount is read while the tile is up. Waiting for the finish first would look at the
    // label after the effect had ended.
    EXPECT_TRUE(RunUntil([&] { return claim->CurrentVisualReward() != nullptr; }));  // the tile flies in
    EXPECT_EQ(claim->m_value->text(), "+100");
    EXPECT_TRUE(RunUntil([&] { return shown.finished == 1; }));
    bus.RemoveListener(VEventManager::EventDelegate<Rewards::RewardVFXFinishedEvent>(&shown, &ShownRewards::OnFinished));
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), 600);
    RunFrames(10);
    Stop();

    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    ledger = Engine::DI::ProjectContext::Existing()->container()->Resolve<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), 600);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 15);
    EXPECT_TRUE(popups.empty());
}

TEST_F(StartupChain, TheMainParkLevelOpensFromItsFileWithItsPlaceholders) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Reached("stage:ParkLevelScene"); }));
    RunFrames(5);
    // Whole, from Data/Scenes/MainParkLevel.json, its context under the base parks'.
    EXPECT_FALSE(log.Contains(Engine::Log::Level::Error, "[SceneFiles]"));
    Engine::Scene level = Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL);
    auto* context = Engine::DI::SceneContext::ForScene(level.handle);
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->IsRunning());
    EXPECT_EQ(context->parentScene(), k::Scenes::BASE_PARKS);
    Engine::GameObject* layout = nullptr;
    // Searches the roots of the level's own scene, because the base parks scene is loaded too and
    // an object of the same name there must not be taken for this one.
    for (auto* root : Engine::World::Instance().RootObjects(level.handle))
        if (root->name() == "ParkLayout") layout = root;
    ASSERT_NE(layout, nullptr);
    // The slot number runs on across the areas instead of starting over: area 1 holds slots 1 to
    // 4, area 2 holds 5 to 8, and area 6 holds 21 to 24.
    for (int area = 1, slot = 1; area <= 6; ++area) {
        auto* a = layout->transform()->Find("Areas/Area " + std::to_string(area));
        ASSERT_NE(a, nullptr) << area;
        EXPECT_NE(a->Find("Ground"), nullptr);
        EXPECT_NE(a->Find("ExitGate"), nullptr);
        for (int i = 0; i < 4; ++i, ++slot) EXPECT_NE(a->Find("Slots/Slot " + std::to_string(slot)), nullptr) << slot;
    }
    for (const char* part : {"Roads", "Navigation", "Entrance", "Exit", "ExitDecorations", "Paths/Arrival", "Paths/Departure"})
        EXPECT_NE(layout->transform()->Find(part), nullptr) << part;
    EXPECT_GT(layout->transform()->Find("Roads")->gameObject()->GetComponent<Engine::Tilemap>()->PaintedCells().size(), 100u);
    ASSERT_NE(Engine::Camera::main(), nullptr);
    // The base parks stay loaded under the level, so it is checked that the main camera is the
    // level's own and not one of another scene.
    EXPECT_EQ(Engine::Camera::main()->gameObject()->sceneId(), level.handle);

    // An area's expansion menu draws under the park's HUD and over a piece still being placed,
    // whose confirm and cancel bar also stays under the HUD.
    Engine::GameObject* menu = nullptr;
    for (auto* root : Engine::World::Instance().RootObjects(level.handle))
        if (root->name() == "ExpansionMenu") menu = root;
    ASSERT_NE(menu, nullptr);
    auto* menuCanvas = menu->GetComponent<Engine::UI::Canvas>();
    auto* hud = Engine::GameObject::Find("ParkCanvas");
    ASSERT_NE(menuCanvas, nullptr);
    ASSERT_NE(hud, nullptr);
    // Built here just to read its canvas order, since no piece is being placed, and destroyed at
    // the end of the test.
    auto* bar = ParksSystem::PlacementConfirmation::Build(nullptr);
    auto* barCanvas = bar->GetComponent<Engine::UI::Canvas>();
    ASSERT_NE(barCanvas, nullptr);
    const int hudOrder = hud->GetComponent<Engine::UI::Canvas>()->sortingOrder;
    // Together with the next check this fixes the order from back to front: confirm bar, expansion
    // menu, HUD. Equal numbers fail too, as they would not settle which one is drawn on top.
    EXPECT_LT(menuCanvas->sortingOrder, hudOrder);
    EXPECT_LT(barCanvas->sortingOrder, menuCanvas->sortingOrder);
    Engine::GameObject::Destroy(bar->gameObject());
}

namespace {

// The loading screen's tip line, when it is shown.
std::string ShownTip() {
    // Empty stands for "no tip visible": the label is missing, inactive, without a text, or faded
    // out.
    auto* label = Engine::GameObject::Find("TipsText");
    if (!label || !label->activeInHierarchy()) return {};
    auto* text = label->GetComponent<Engine::UI::Text>();
    // The fade sits on the label's direct parent. A label can be active while that group's alpha
    // is 0, and its text must not count as shown then. A parent without a group counts as visible.
    auto* group = label->transform()->parent() ? label->transform()->parent()->gameObject()->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
    if (!text || (group && group->alpha <= 0)) return {};
    return text->text();
}

}  // namespace

TEST_F(StartupChain, TheLoadingScreenShowsRotatingTipsAndLogsEachStageAsItStarts) {
    Engine::Log::Capture log;
    Launch();
    std::vector<std::string> tips;
    // Notes a tip when it differs from the last one noted, so a tip standing for many frames
    // counts once: A, A, B gives two entries, and A, B, A gives three.
    auto noteTip = [&] {
        auto tip = ShownTip();
        if (!tip.empty() && (tips.empty() || tips.back() != tip)) tips.push_back(tip);
    };
    // The condition doubles as the sampler. It is asked as the frames go by, which catches tips
    // that come and go before the park is reached.
    ASSERT_TRUE(RunUntil([&] {
        noteTip();
        return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Reached("stage:ParkLevelScene");
    }));
    ASSERT_FALSE(tips.empty()) << "no tip was shown while loading";
    EXPECT_EQ(tips.front().find("GAME_TIP_"), std::string::npos) << tips.front();  // a text, not its identifier

    // Every stage is in the log, in the order the start-up reaches them.
    std::vector<size_t> at;
    const auto lines = log.Lines();
    for (const char* stage : {"LoginScene", "DownLoadSettings", "LoadGameConfig", "BaseParksScene", "ParkLevelScene"}) {
        const std::string needle = std::string("stage ") + stage + " reached";
        // The number of lines stands for "not found", so the check after the search fails for a
        // stage without a line. Otherwise the first matching line counts.
        size_t found = lines.size();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find("[Loading]") != std::string::npos && lines[i].text.find(needle) != std::string::npos) {
                found = i;
                break;
            }
        ASSERT_LT(found, lines.size()) << needle;
        at.push_back(found);
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_TRUE(log.Contains("stage LoginScene starts"));

    // Shown again for long enough, the tips rotate.
    tips.clear();
    EventManager::Instance().Raise(Loading::ShowSplashScreenEvent{.show = true, .showParkId = "", .initialLogo = true});
    // The result is not used, because the check below reports on the tips themselves. The cap is
    // 60 * 14 = 840 frames, and two entries mean that the text changed at least once.
    RunUntil([&] {
        noteTip();
        return tips.size() >= 2;
    }, 60 * 14);
    EXPECT_GE(tips.size(), 2u);
    EventManager::Instance().Raise(
        Loading::ShowSplashScreenEvent{.show = false, .showParkId = "", .initialLogo = false});
    RunFrames(2);
    // Two frames after the hide event the helper must find nothing, whether the screen went
    // inactive or merely faded.
    EXPECT_TRUE(ShownTip().empty());
}

namespace {

// A device that plays every clip and remembers which voices are held.
class HeldVoices : public Engine::IAudioBackend {
public:
    // Audio takes ownership of the backend while the set stays with the test, so the backend has
    // to be replaced before the set goes out of scope.
    explicit HeldVoices(std::set<int>* held) : m_held(held) {}
    std::string Name() const override { return "test"; }
    bool Decode(const std::string&, float& length, std::shared_ptr<void>&) override {
        length = 1;
        return true;
    }
    int Play(const Engine::AudioClip&, bool, float) override { return m_next++; }
    // Stopping a voice takes it off the list as well, as does Resume. The set therefore holds just
    // the voices paused at the moment, and being empty means that none is.
    void Stop(int voice) override { m_held->erase(voice); }
    void SetVolume(int, float) override {}
    void Pause(int voice) override { m_held->insert(voice); }
    void Resume(int voice) override { m_held->erase(voice); }
    // No voice is reported as ended, so the music cannot run out during the advertisement and be
    // mistaken for a paused or stopped one.
    bool IsPlaying(int) const override { return true; }

private:
    std::set<int>* m_held;
    int m_next = 1;
};

}  // namespace

TEST_F(StartupChain, AnAdvertisementPausesTheGamesSoundAndBringsItBackAsItWas) {
    Launch(R"({"ads": {"ready": true, "result": 0}})");
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    std::set<int> held;
    // Put in once the park is up, followed by a source of the test's own, so that at least one
    // playing voice is known to this backend when the advertisement starts.
    Engine::Audio::SetBackend(std::make_unique<HeldVoices>(&held));
    auto* speaker = Engine::GameObject::Create("TestMusic");
    auto* music = speaker->AddComponent<Engine::AudioSource>();
    music->SetClip(Engine::AudioClip::Create("test-music", 600));
    music->SetLoop(true);
    music->Play();
    ASSERT_TRUE(music->isPlaying());
    ASSERT_FALSE(Engine::AudioListener::pause());
    ASSERT_TRUE(held.empty());

    int answered = 0;
    auto* ads = Qn::ADManager::Instance();
    ads->OpenAd("fast_mfzs", [&](Qn::ADResult, const Qn::ADParam&) { ++answered; });
    // Looked at directly after OpenAd, with no frame run: the sound has to be paused within the
    // call, before the advertisement can begin to play.
    EXPECT_TRUE(Engine::AudioListener::pause());
    EXPECT_FALSE(held.empty());  // the music holds while the ad plays
    ASSERT_TRUE(RunUntil([&] { return answered == 1; }));
    EXPECT_FALSE(Engine::AudioListener::pause());
    EXPECT_TRUE(held.empty());

    // Paused before the ad (the player's pause): it stays paused after it.
    Engine::AudioListener::SetPause(true);
    ads->OpenAd("fast_mfzs", [&](Qn::ADResult, const Qn::ADParam&) { ++answered; });
    ASSERT_TRUE(RunUntil([&] { return answered == 2; }));
    EXPECT_TRUE(Engine::AudioListener::pause());
    EXPECT_FALSE(held.empty());
    Engine::AudioListener::SetPause(false);
    Engine::GameObject::Destroy(speaker);
    // The recording backend points at the local set, so it is replaced before the test returns.
    // The listener's pause is also process-wide and was cleared above for the tests that follow.
    Engine::Audio::SetBackend(Engine::MakeNullAudioBackend());
}

TEST_F(StartupChain, TheClearCacheButtonRemovesTheSavesAndPreferencesItSaysItCleared) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    RunFrames(10);
    const std::string progress = Progress::LocalSaveHelper::ProgressFilePath();
    // The file and the key must both be there beforehand; otherwise their absence after the tap
    // would say nothing about the button.
    ASSERT_TRUE(fs::exists(progress));
    ASSERT_TRUE(Engine::PlayerPrefs::HasKey(Qn::WechatLogin::kFirstLaunchKey));

    EventManager::Instance().Raise(Loading::ShowSplashScreenEvent{.show = true, .showParkId = "", .initialLogo = true});
    RunFrames(2);
    auto* clear = Engine::GameObject::Find("ClearCache");
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->activeInHierarchy());
    // Emptied so that the single request counted below is the one made by the button.
    popups.clear();
    clear->GetComponent<Engine::UI::Button>()->onClick.Invoke();

    // Checked without running a frame: by the time the text says the cache is cleared, the files
    // and preferences have to be gone already.
    EXPECT_FALSE(fs::exists(progress));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Qn::WechatLogin::kFirstLaunchKey));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, Popups::Popup::ResetGameTip);
    EXPECT_EQ(popups[0].text, "缓存清理完毕，点击确认,重新进入游戏");
}

namespace {

// What the park's stop tells its listeners.
struct ParkStops {
    std::vector<GameEvents::ParkStoppedEvent> seen;
    int closeAll = 0;
    void OnStopped(const GameEvents::ParkStoppedEvent& e) { seen.push_back(e); }
    void OnCloseAll(const Popups::CloseAllPopupsRequest&) { ++closeAll; }
};

}  // namespace

TEST_F(StartupChain, AnUploadRefusedDuringPlayStopsTheParkThroughItsPopup) {
    struct Row {
        const char* name;
        int code;
        Popups::Popup popup;
        std::string text;
    };
    const std::vector<Row> rows = {
        {"201: the server holds newer data", 201, Popups::Popup::SessionNoLongerValid,
         "检测到有数据更新，请点击确认重新进入游戏"},
        {"405: the account is banned", 405, Popups::Popup::AccountAnomaly, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The start-up's saves go through; every later upload is refused with the code.
        Launch(R"({"tools": {"exitEndsRun": false}, "userData": {"report": {"replies": ["normal", "normal"], "then": )" +
               std::to_string(row.code) + "}}}");
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Reached("stage:ParkLevelScene"); }));
        RunFrames(30);
        // Guards the set-up. If the start-up used more than the two normal replies, the refusal
        // would already have come there and the rest would test a different moment.
        ASSERT_TRUE(std::find(shown.begin(), shown.end(), row.popup) == shown.end()) << "refused during start-up";
        ParkStops stops;
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::ParkStoppedEvent>(&stops, &ParkStops::OnStopped));
        bus.AddListener(EventDelegate<Popups::CloseAllPopupsRequest>(&stops, &ParkStops::OnCloseAll));

        popups.clear();
        Engine::Log::Capture log;
        // Set by hand, so that the save on the next line goes out as an upload without waiting for
        // the timer.
        SessionState::canReportPlayDate = true;  // the report timer's turn
        Players()->Save("test", true);
        // Not fatal on purpose: when the popup stays away, the lines after it still get to print
        // the captured log, which tells where the upload ended up.
        EXPECT_TRUE(RunUntil([&] { return std::find(shown.begin(), shown.end(), row.popup) != shown.end(); }));
        if (popups.empty())
            for (auto& line : log.Lines()) ADD_FAILURE() << line.text;
        ASSERT_FALSE(popups.empty());
        // The last request is the one compared, so other popups asked for before it do not matter.
        EXPECT_EQ(popups.back().popup, row.popup);
        EXPECT_EQ(popups.back().text, row.text);
        RunFrames(5);
        // The park logic stopped with the session's end: saving ends, the other popups close.
        ASSERT_EQ(stops.seen.size(), 1u);
        EXPECT_EQ(stops.seen[0].parkId, "main");
        EXPECT_EQ(stops.seen[0].popupToWaitClosing, row.popup);
        EXPECT_TRUE(stops.seen[0].exitPlayerSession);
        EXPECT_GE(stops.closeAll, 1);
        EXPECT_TRUE(SessionState::exitPlayerSession);
        // The listener object lives for one row, so it leaves the bus before the row ends and
        // before the next run can raise these events.
        bus.RemoveListener(EventDelegate<GameEvents::ParkStoppedEvent>(&stops, &ParkStops::OnStopped));
        bus.RemoveListener(EventDelegate<Popups::CloseAllPopupsRequest>(&stops, &ParkStops::OnCloseAll));

        if (row.popup == Popups::Popup::SessionNoLongerValid) {
            // Its button leaves the application.
            auto* object = Engine::GameObject::Find("SessionNoLongerValidPopup");
            ASSERT_NE(object, nullptr);
            auto* popup = object->GetComponent<Online::SessionNoLongerValidPopup>();
            ASSERT_NE(popup, nullptr);
            ASSERT_NE(popup->m_desc, nullptr);
            EXPECT_EQ(popup->m_desc->text(), row.text);
            // Compared as a difference, so exit calls made before the tap do not count.
            const size_t exits = Engine::Android::CallsTo("applicationExit").size();
            popup->m_quitButton->OnTap().Invoke();
            RunFrames(30);
            EXPECT_EQ(Engine::Android::CallsTo("applicationExit").size(), exits + 1);
            EXPECT_FALSE(SessionState::exitPlayerSession);
        }
        Stop();
        // The flag is static and not part of the world. In the 405 row no exit button is tapped,
        // so it would otherwise still mark the session as ended when the next run begins.
        SessionState::exitPlayerSession = false;
    }
}

TEST_F(StartupChain, AnUploadLeftUnansweredWhenARunEndsDoesNotStopTheNextRunsUploads) {
    // Every upload of the first run goes unanswered, so one is still in flight when it ends.
    Launch(R"({"userData": {"report": "silent"}})");
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    ASSERT_NE(Players(), nullptr);
    Players()->Save("test");
    RunFrames(10);
    // Shows that an upload is really pending when the run ends: the flag is down while one is out.
    // Without that the second run would have nothing to recover from.
    ASSERT_FALSE(SessionState::canReportPlayDate) << "no upload was left in flight";
    Stop();

    // The next run in the same process: its uploads go out and are answered.
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    ASSERT_NE(Players(), nullptr);
    Players()->Save("test");
    // The log line is the sign that an upload went out in the second run. A flag left down by the
    // first run would hold it back until the 600 frames were used up.
    EXPECT_TRUE(RunUntil([&] { return log.Contains("send_jorv_version:"); }, 600));
    EXPECT_TRUE(popups.empty());
}

TEST_F(StartupChain, AnOrderPaidButUndeliveredInOneRunIsDeliveredOnceAfterTheNextStart) {
    using Currencies::Currency;
    // Every order is paid but its answer never arrives: it stays on the
    // platform's undelivered list, which outlives the run.
    const char* publisher = R"({"pay": {"result": "lost"}})";
    // Dereferences the project context, so it may be called only once the game is up. A missing
    // ledger gives -1, which cannot be taken for one of the balances expected here.
    auto gems = [] {
        auto* ledger = Engine::DI::ProjectContext::Existing()->container()->Resolve<Currencies::IPlayerCurrencyManager>();
        return ledger ? ledger->GetCurrency(Currency::Gems) : -1;
    };
    auto undelivered = [] { return Qn::PayManager::Instance()->GetLostTradeInfoList().size(); };

    Launch(publisher);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Qn::PayManager::Instance() &&
                                      Qn::PayManager::Instance()->HasInventoryCallBack(); }));
    const auto before = gems();
    EXPECT_EQ(before, 20);
    int answers = 0;
    // "Gems1" of the shop inventory, rewarded with 80 gems by the shop sheet.
    ASSERT_TRUE(Qn::PayManager::Instance()->OrderPay(142001, [&](Qn::PayStatus, int32_t, const std::string&,
                                                                 const std::string&) { ++answers; }));
    RunFrames(30);
    // The three checks together describe the state wanted: the order was accepted, the game got no
    // answer, nothing was credited, and the platform still lists the order.
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(gems(), before);
    EXPECT_EQ(undelivered(), 1u);
    Stop();

    Launch(publisher);
    // The delivery goes through the publisher's thread: a generous cap for a loaded machine.
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && gems() == before + 80; }, 20000));
    RunFrames(30);
    EXPECT_EQ(gems(), before + 80);
    EXPECT_EQ(undelivered(), 0u);
    const auto bought = Players()->Purchases().consumablePurchases.value_or(std::vector<std::string>{});
    EXPECT_EQ(std::count(bought.begin(), bought.end(), std::string("Gems1")), 1);
    Stop();

    // Nothing is left to deliver, and what was delivered was saved.
    Launch(publisher);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) &&
                                      Qn::PayManager::Instance()->HasInventoryCallBack(); }));
    RunFrames(30);
    EXPECT_EQ(gems(), before + 80);
    EXPECT_EQ(undelivered(), 0u);
    EXPECT_TRUE(popups.empty());
}

// The park's HUD: its menu button opens the main menu page, the back key is
// off while the page is up and opens the quit prompt once it has closed, and
// a toast shows over the park.
TEST_F(StartupChain, TheHudsMenuButtonOpensTheMainMenuAndTheBackKeyWaitsForIt) {
    Launch(R"({"pay": {"supportExit": false}})");
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Reached("stage:ParkLevelScene"); }));
    RunFrames(10);
    auto* button = Engine::GameObject::Find("MenuButton");
    ASSERT_NE(button, nullptr);
    // The tap goes through the event system rather than calling the button's action, so a button
    // that is covered or cannot be reached makes the check fail.
    ASSERT_TRUE(Engine::UI::EventSystem::Current().ClickObject(button));
    auto* page = Engine::GameObject::Find("MenuMain");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(RunUntil([&] { return page->activeInHierarchy(); }, 60));

    auto pressBack = [&] {
        Engine::Input::SimulateKeyDown(Engine::KeyCode::Escape);
        RunFrames(2);
    };
    pressBack();
    // The count shows that the key opened nothing while the page was up. The second press has to
    // wait until the page is inactive, because closing takes frames and a press during them would
    // still meet the page.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), Popups::Popup::QuitGame), 0);
    ASSERT_TRUE(Engine::UI::EventSystem::Current().ClickObject(page->transform()->Find("Close")->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return !page->activeInHierarchy(); }, 60));
    pressBack();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), Popups::Popup::QuitGame), 1);

    const std::string failed = "资源加载失败，请稍后再试！";
    EventManager::Instance().Raise(
        GameEvents::ShowFloatingMessage{.key = "", .identifier = "", .secondsToShow = 0.f, .customString = failed});
    RunFrames(2);
    // Key and identifier are empty in the request, so the custom text is the one to look for. It
    // must be on an active object, since an inactive toast does not show.
    bool toast = false;
    for (auto* go : Engine::World::Instance().AllObjects())
        if (auto* m = go->GetComponent<Popups::FloatingMessage>(); m && go->activeInHierarchy() && m->ShownText() == failed) toast = true;
    EXPECT_TRUE(toast);
}

namespace {

// Can be polled from the first frame: with no project context or ledger it gives -1, which no
// expected balance equals.
int64_t Balance(Currencies::Currency currency) {
    auto* project = Engine::DI::ProjectContext::Existing();
    auto* ledger = project ? project->container()->TryResolve<Currencies::IPlayerCurrencyManager>() : nullptr;
    return ledger ? ledger->GetCurrency(currency) : -1;
}

// Gives 0 when there is no pay manager yet, the same as "nothing left to deliver". A wait for 0
// therefore also needs a sign that the game is up, which is why the tests join it with
// SceneLoaded.
size_t Undelivered() {
    auto* pay = Qn::PayManager::Instance();
    return pay ? pay->GetLostTradeInfoList().size() : 0;
}

}  // namespace

// Orders the platform holds as paid but undelivered, one per kind of owner:
// a gem pack (the shop sheet's reward), a golden vault (the vaults deliver it)
// and an offer (the offers deliver it). Each is delivered once, by its owner,
// reported once, cleared, and not replayed at the next start.
// The lost-connection popup's retry answers the back key: one press taps the
// retry and the game starts again from the login; the quit prompt stays away.
TEST_F(StartupChain, OneBackKeyOnTheLostConnectionPopupRetriesAndOpensNothingElse) {
    Launch(R"({"pay": {"supportExit": false}})");
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Reached("stage:ParkLevelScene"); }));
    RunFrames(30);
    EventManager::Instance().Raise(Popups::OpenSystemPopupRequest{.popup = Popups::Popup::LoseConnection,
                                                                  .force = true,
                                                                  .popupReason = Popups::PopupReason::Connection,
                                                                  .metadata = nullptr,
                                                                  .forcedSiblingIndex = -1});
    ASSERT_TRUE(RunUntil([&] { return std::count(shown.begin(), shown.end(), Popups::Popup::LoseConnection) == 1; }, 60));
    auto* retry = Engine::GameObject::Find("RetryButton");
    ASSERT_NE(retry, nullptr);
    // The popup counts as shown before its button need be usable, so the key is pressed once the
    // button is active and a few more frames have passed.
    ASSERT_TRUE(RunUntil([&] { return retry->activeInHierarchy(); }, 60));
    RunFrames(5);

    Engine::Log::Capture log;
    // The first start already left "stage:LoginScene" in the list. Emptying it makes the wait
    // below answer to the restart and not to that older entry.
    events.clear();
    Engine::Input::SimulateKeyDown(Engine::KeyCode::Escape);
    RunFrames(2);
    EXPECT_TRUE(RunUntil([&] { return Reached("stage:LoginScene"); }, 2000)) << "the retry did not start the game again";
    RunFrames(30);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), Popups::Popup::QuitGame), 0);
    EXPECT_TRUE(log.Contains("[LoseConnection] retry: the game starts again from the login"));
}

TEST_F(StartupChain, LostOrdersAreDeliveredOnceByTheirOwnersAndNotReplayed) {
    const char* publisher = R"({"pay": {"lostOrders": [
        {"tradeId": "T20260101000101", "payId": 142001, "userData": ""},
        {"tradeId": "T20260101000102", "payId": 145001, "userData": ""},
        {"tradeId": "T20260101000103", "payId": 146249, "userData": ""}]}})";
    struct Row {
        const char* tradeId;
        Shops::Purchase purchase;
        int announced;  // ItemPurchased raised for it (the offers deliver theirs without one)
    };
    const std::vector<Row> rows = {{"T20260101000101", Shops::Purchase::Gems1, 1},
                                   {"T20260101000102", Shops::Purchase::OfferGoldenVault1, 1},
                                   {"T20260101000103", Shops::Purchase::Offer_Lack_Soft, 0}};
    std::vector<std::pair<Shops::Purchase, std::string>> purchased;
    struct Listener {
        std::vector<std::pair<Shops::Purchase, std::string>>* out;
        void On(const GameEvents::ItemPurchased& e) { out->emplace_back(e.purchaseId, e.orderId); }
    } listener{&purchased};
    // Added before Launch, because the orders are delivered during the start-up and a later
    // listener would miss their events.
    EventManager::Instance().AddListener(EventDelegate<GameEvents::ItemPurchased>(&listener, &Listener::On));

    Launch(publisher);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Undelivered() == 0; }, 20000));
    RunFrames(30);
    const int64_t gems = Balance(Currencies::Currency::Gems);
    // 20 to start with, 80 from the pack and 100 from the offer make 200; the golden vault adds no
    // gems to this sum.
    EXPECT_EQ(gems, 20 + 80 + 100);  // the pack's 80 and the offer's medium gems
    for (const auto& row : rows) {
        // Purchase and trade id are matched as a pair, so an event naming the right product under
        // another order's id does not count. For the offer the expected count is 0, and an event
        // raised for it fails.
        EXPECT_EQ(std::count(purchased.begin(), purchased.end(), std::make_pair(row.purchase, std::string(row.tradeId))), row.announced)
            << row.tradeId;
        EXPECT_EQ(std::count(tracking.begin(), tracking.end(), std::string("charged:") + row.tradeId), 1) << row.tradeId;
        EXPECT_TRUE(Players()->Purchases().IsOrderDelivered(row.tradeId)) << row.tradeId;
    }
    const auto* main = Players()->Progress().currentParkData.get();
    ASSERT_NE(main, nullptr);
    const auto vaults = main->goldenVaultsPurchasesIdsAlreadyBought.value_or(std::vector<std::string>{});
    EXPECT_EQ(std::count(vaults.begin(), vaults.end(), std::string("OfferGoldenVault1")), 1);
    Stop();

    purchased.clear();
    // The same settings again, with the same three orders in them. The run must nevertheless raise
    // no purchase event, report no charge and leave the balance at 200.
    Launch(publisher);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Qn::PayManager::Instance()->HasInventoryCallBack(); }));
    RunFrames(60);
    EXPECT_TRUE(purchased.empty());
    EXPECT_EQ(Balance(Currencies::Currency::Gems), gems);
    EXPECT_EQ(Undelivered(), 0u);
    EXPECT_TRUE(std::none_of(tracking.begin(), tracking.end(), [](const std::string& t) { return t.rfind("charged:", 0) == 0; }));
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ItemPurchased>(&listener, &Listener::On));
}

// The process dies after the gems were granted but before the purchase was
// saved and reported: the order is still the platform's, and the next start
// delivers it exactly once in all.
TEST_F(StartupChain, AKillBetweenDeliveryAndSaveDeliversOnceOnTheNextStart) {
    const char* publisher = R"({"pay": {"lostOrders": [{"tradeId": "T20260101000201", "payId": 142001, "userData": ""}]}})";
    // Throws from inside the purchase event, which comes after the gems are credited and before
    // the purchase is recorded. The test relies on the exception being caught before it leaves the
    // frame loop, so that the run goes on with a half-finished delivery.
    struct Killer {
        bool armed = true;
        void On(const GameEvents::ItemPurchased&) {
            if (armed) throw std::runtime_error("killed before the purchase is saved");
        }
    } killer;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::ItemPurchased>(&killer, &Killer::On));
    Launch(publisher);
    // 20 + 80 = 100 shows that the credit did happen before the interruption; the order must then
    // still be on the platform's list.
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Balance(Currencies::Currency::Gems) == 100; }, 20000));
    RunFrames(10);
    EXPECT_EQ(Undelivered(), 1u);  // never reported, never cleared
    EXPECT_TRUE(std::none_of(tracking.begin(), tracking.end(), [](const std::string& t) { return t.rfind("charged:", 0) == 0; }));
    Kill();
    // Disarmed but left on the bus, so that the next run's delivery passes through the same
    // listener undisturbed.
    killer.armed = false;

    Launch(publisher);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Undelivered() == 0; }, 20000));
    RunFrames(30);
    // The order is delivered again in this run, and the balance is still 20 + 80. A credit on top
    // of one kept from the killed run would read 180.
    EXPECT_EQ(Balance(Currencies::Currency::Gems), 100);
    EXPECT_EQ(std::count(tracking.begin(), tracking.end(), std::string("charged:T20260101000201")), 1);
    Stop();
    Launch(publisher);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Qn::PayManager::Instance()->HasInventoryCallBack(); }));
    RunFrames(30);
    EXPECT_EQ(Balance(Currencies::Currency::Gems), 100);
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ItemPurchased>(&killer, &Killer::On));
}

// The menu's shop button opens the shop on its categories; a gem pack bought
// through the publisher credits once with "支付成功!", a cancelled and a
// failed payment say so and change nothing, and a one-time product already
// bought is refused with its message.
TEST_F(StartupChain, TheShopSellsThroughThePublisherWithAMessageForEveryOutcome) {
    std::vector<std::string> toasts;
    struct Toasts {
        std::vector<std::string>* out;
        void On(const GameEvents::ShowFloatingMessage& e) { out->push_back(e.customString); }
    } listener{&toasts};
    EventManager::Instance().AddListener(EventDelegate<GameEvents::ShowFloatingMessage>(&listener, &Toasts::On));
    // The payments take these results in order: the first three answer the three taps on the gem
    // pack, and the fourth is left for the helipad further down. Adding a purchase in between
    // would shift them.
    Launch(R"({"pay": {"results": ["Paysuccess", "Paycancel", "Payfail", "Paysuccess"]}})");
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Reached("stage:ParkLevelScene"); }));
    RunFrames(10);
    ASSERT_TRUE(Engine::UI::EventSystem::Current().ClickObject(Engine::GameObject::Find("MenuButton")));
    auto* shopButton = Engine::GameObject::Find("ShopButton");
    ASSERT_NE(shopButton, nullptr);
    ASSERT_TRUE(RunUntil([&] { return shopButton->activeInHierarchy(); }, 60));
    ASSERT_TRUE(Engine::UI::EventSystem::Current().ClickObject(shopButton));
    ASSERT_TRUE(RunUntil([&] { return std::count(shown.begin(), shown.end(), Popups::Popup::Shop) == 1; }, 120));
    Screens::ShopPopup* shop = nullptr;
    for (auto* go : Engine::World::Instance().AllObjects())
        if (auto* p = go->GetComponent<Screens::ShopPopup>(); p && go->activeInHierarchy()) shop = p;
    ASSERT_NE(shop, nullptr);
    const auto categories = shop->ListedCategories();
    EXPECT_NE(std::find(categories.begin(), categories.end(), Shops::ShopCategory::Gems), categories.end());
    EXPECT_NE(std::find(categories.begin(), categories.end(), Shops::ShopCategory::Gold), categories.end());

    Shops::ShopItemElement* gemPack = nullptr;
    for (auto* element : shop->Elements())
        if (auto* tile = element ? element->GetComponent<Shops::ShopItemElement>() : nullptr; tile && tile->purchase == Shops::Purchase::Gems1)
            gemPack = tile;
    ASSERT_NE(gemPack, nullptr);
    const int64_t before = Balance(Currencies::Currency::Gems);
    // The second field is the balance expected after the step, not its change. The first payment
    // adds 80, and the cancelled and the failed one leave it there, hence the same figure three
    // times.
    struct Step {
        const char* toast;
        int64_t gems;
    } steps[] = {{"支付成功!", before + 80}, {"支付取消!", before + 80}, {"支付失败!", before + 80}};
    for (const auto& step : steps) {
        toasts.clear();
        gemPack->OnButtonPressed();
        ASSERT_TRUE(RunUntil([&] { return std::find(toasts.begin(), toasts.end(), step.toast) != toasts.end(); }, 3000)) << step.toast;
        RunFrames(10);
        EXPECT_EQ(Balance(Currencies::Currency::Gems), step.gems) << step.toast;
        auto* purchases = Engine::DI::ProjectContext::Existing()->container()->Resolve<Shop::PurchaseManagerService>();
        // The flag has to drop after a cancelled or failed payment as well as after a success,
        // since the next step taps the same tile again.
        EXPECT_FALSE(purchases->m_purchaseInProgress);
    }
    const auto bought = Players()->Purchases().consumablePurchases.value_or(std::vector<std::string>{});
    EXPECT_EQ(std::count(bought.begin(), bought.end(), std::string("Gems1")), 1);

    // A tile taken out while the player reads the last page (an offer that
    // ended): the others close up, and the page buttons touch nothing gone.
    ASSERT_GT(shop->PageCount(), 1);
    shop->ShowPage(shop->PageCount() - 1);
    // The loop overwrites this with each tile it meets, so it ends up with the last one in the
    // list, which is the one to take out while the last page is open.
    Shops::ShopItemElement* leaving = nullptr;
    for (auto* element : shop->Elements())
        if (auto* tile = element ? element->GetComponent<Shops::ShopItemElement>() : nullptr) leaving = tile;
    ASSERT_NE(leaving, nullptr);
    const size_t listed = shop->Elements().size();
    // An engine reference that turns false once its object is destroyed, so it can be tested after
    // the removal where a plain pointer could not.
    Engine::Ref<Engine::GameObject> gone(leaving->gameObject());
    EventManager::Instance().Raise(GameEvents::ShopItemNeedsRemoval{.item = leaving->GetScrollItem()});
    RunFrames(2);
    EXPECT_FALSE(gone) << "the tile is destroyed";
    EXPECT_EQ(shop->Elements().size(), listed - 1);
    // Taps more often than there are pages to go back. With three pages, two taps reach page 0 and
    // four are made, so the page number has to stop at 0 rather than fall below it or wrap around.
    for (int tap = 0; tap < shop->PageCount() + 1; ++tap) {
        ASSERT_TRUE(Engine::UI::EventSystem::Current().ClickObject(shop->m_previousPage->gameObject()));
        RunFrames(1);
    }
    EXPECT_EQ(shop->Page(), 0);
    ASSERT_TRUE(Engine::UI::EventSystem::Current().ClickObject(shop->m_nextPage->gameObject()));
    RunFrames(1);
    EXPECT_EQ(shop->Page(), 1);

    // The helipad is bought once; a second try is refused before anything is ordered.
    auto* purchases = Engine::DI::ProjectContext::Existing()->container()->Resolve<Shop::PurchaseManagerService>();
    toasts.clear();
    purchases->MakePurchase(Shops::Purchase::HelipadOffer, true);
    // The toasts are emptied after this wait, so the list compared below holds just what the
    // second attempt says.
    ASSERT_TRUE(RunUntil([&] { return purchases->IsItemPurchased(Shops::Purchase::HelipadOffer); }, 3000));
    RunFrames(10);
    toasts.clear();
    purchases->MakePurchase(Shops::Purchase::HelipadOffer, true);
    // Read straight after the call, with no frame run: the refusal comes from within MakePurchase,
    // and its message is the one toast raised.
    EXPECT_EQ(toasts, std::vector<std::string>{"该商品已购买完成,请勿重复购买!"});

    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ShowFloatingMessage>(&listener, &Toasts::On));
}

// A rewarded advertisement watched to its end through the ads service runs its
// success action and is counted once, for the remove-ads offer and the park actions.
TEST_F(StartupChain, AWatchedAdvertisementIsCountedOnce) {
    std::vector<int32_t> levels;
    struct Seen {
        std::vector<int32_t>* out;
        void On(const GameEvents::AdSeenEvent& e) { out->push_back(e.level); }
    } listener{&levels};
    EventManager::Instance().AddListener(EventDelegate<GameEvents::AdSeenEvent>(&listener, &Seen::On));
    // Results are given per placement with a common default: "box_mfzs" has no entry of its own
    // and gets 0, watched to the end, while "fast_mfzs" gets 1, closed early.
    Launch(R"({"ads": {"ready": true, "result": 0, "placements": {"fast_mfzs": {"result": 1}}}})");
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Reached("stage:ParkLevelScene"); }));
    RunFrames(10);
    // Read before the advertisement, so that the event's level can be checked as exactly one more
    // than this.
    const int32_t seen = Players()->Ads().ads_seen_to_show_ads_popup;
    int granted = 0, failed = 0;
    // Features take the ads service from their container: it is the project's ads manager.
    auto* ads = Engine::DI::ProjectContext::Existing()->container()->Resolve<Shops::IAdsService>();
    ASSERT_NE(dynamic_cast<Shops::AdsManager*>(ads), nullptr);
    ads->OpenAD("box_mfzs", [&] { ++granted; }, [&] { ++failed; });
    // Waits for the counting event and not for the success action; the 30 frames after it would
    // reveal either of them happening a second time.
    ASSERT_TRUE(RunUntil([&] { return !levels.empty(); }, 3000));
    RunFrames(30);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(levels, std::vector<int32_t>{seen + 1});
    // Closed before its end: the failure action, nothing counted.
    ads->OpenAD("fast_mfzs", [&] { ++granted; }, [&] { ++failed; });
    ASSERT_TRUE(RunUntil([&] { return failed == 1; }, 3000));
    RunFrames(30);
    EXPECT_EQ(granted, 1);
    // Still the single entry from the first advertisement: the one closed early ran its failure
    // action and raised no event.
    EXPECT_EQ(levels.size(), 1u);
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::AdSeenEvent>(&listener, &Seen::On));
}
