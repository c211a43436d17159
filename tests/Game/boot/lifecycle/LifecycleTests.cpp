/*
 * Drives the session manager and the game manager through pauses, park resets, park stops, the
 * daily refresh and account deletion, with fakes behind them. A test acts on a manager or raises
 * an event on the global bus, then reads the outcome in three places: the ordered list of events a
 * recorder heard, the calls caught at the Java bridge, and fields of the fake player and the
 * saving switch. The bus, the world, the bridge and the preferences are process-wide, so the
 * fixture resets what it shares before a test and disposes the game after it.
 */
#include <gtest/gtest.h>

#include "Game/config/Config.h"
#include "Game/platform_bridge/IStatisticsReports.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FixedServerClock.h"
#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "tests/support/FakePlayerService.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/persistence/service/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Publisher/Publisher.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/boot/lifecycle/GameLifecycle.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/types/shop/PurchaseManager.h"
#include "Game/core/events/PopupEvents.h"

using namespace Bustlefield;
using namespace Bustlefield::Lifecycle;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
// An empty optional stands for having no current park; tests assign or reset it between calls to
// switch the branch the game manager takes.
struct FakeParks : ParksSystem::ICurrentParkProvider {
    std::optional<std::string> park;
    std::optional<std::string> CurrentParkId() const override { return park; }
};

// The game clock, standing where the test puts it.
struct FakeClock : TestSupport::FixedServerClock {
    // Time stands still until a test assigns now, so a measured stay is exactly the difference the
    // test added, down to the millisecond.
    FakeClock() : FixedServerClock(Engine::DateTime::FromUnixMilliseconds(1'700'000'000'000)) {}
};

using FakePlayer = TestSupport::FakePlayerService;

// Writes each heard event as a short string, in arrival order, so one vector comparison checks
// what was raised, in which order and that none of the other recorded events slipped in. An
// ignored pause, for example, reads "session:paused:ignore".
struct Events {
    std::vector<std::string> seen;
    void OnStopped(const GameEvents::ParkStoppedEvent& e) { seen.push_back("stopped:" + e.parkId); }
    void OnCloseUI(const GameEvents::CloseUI&) { seen.push_back("closeUI"); }
    void OnCloseAll(const Popups::CloseAllPopupsRequest&) { seen.push_back("closeAll"); }
    void OnUninit(const GameEvents::ParkUninitialised& e) { seen.push_back("uninit:" + e.parkId); }
    void OnRetry(const RetryConnectionEvent&) { seen.push_back("retry"); }
    void OnSession(const ApplicationEvents::SessionStateChanged& e) {
        seen.push_back(std::string("session:") + (e.paused ? "paused" : "running") + (e.shouldIgnore ? ":ignore" : ""));
    }
    // Listening starts when the fixture is constructed, before SetUp, so an event of these types
    // raised during setup would also land in seen.
    Events() {
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::ParkStoppedEvent>(this, &Events::OnStopped));
        bus.AddListener(EventDelegate<GameEvents::CloseUI>(this, &Events::OnCloseUI));
        bus.AddListener(EventDelegate<Popups::CloseAllPopupsRequest>(this, &Events::OnCloseAll));
        bus.AddListener(EventDelegate<GameEvents::ParkUninitialised>(this, &Events::OnUninit));
        bus.AddListener(EventDelegate<RetryConnectionEvent>(this, &Events::OnRetry));
        bus.AddListener(EventDelegate<ApplicationEvents::SessionStateChanged>(this, &Events::OnSession));
    }
    // The bus outlives the recorder, so each delegate added above needs its removal here; one left
    // behind would call into a destroyed object in a later test.
    ~Events() {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::ParkStoppedEvent>(this, &Events::OnStopped));
        bus.RemoveListener(EventDelegate<GameEvents::CloseUI>(this, &Events::OnCloseUI));
        bus.RemoveListener(EventDelegate<Popups::CloseAllPopupsRequest>(this, &Events::OnCloseAll));
        bus.RemoveListener(EventDelegate<GameEvents::ParkUninitialised>(this, &Events::OnUninit));
        bus.RemoveListener(EventDelegate<RetryConnectionEvent>(this, &Events::OnRetry));
        bus.RemoveListener(EventDelegate<ApplicationEvents::SessionStateChanged>(this, &Events::OnSession));
    }
};

// Remembers the last value asked for, which lets the deletion test see that saving was switched
// off.
struct SavingSwitch : Progress::ISavingSwitch {
    bool avoided = false;
    void AvoidSaving(bool avoid) override { avoided = avoid; }
    bool SavingAvoided() const override { return avoided; }
};

class Lifecycle : public ::testing::Test {
protected:
    // The balances are set first and the session is constructed before the game, because the game
    // receives the session pointer. Initialize comes last, once both have their collaborators.
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::Android::Reset();
        Engine::Publisher::EmulatedPublisher::Install();
        Qn::AndroidBridge::Reset();
        Qn::TjManager::ResetSingleton();
        player.progress.obscuredCurrencies = {{Currencies::Currency::Gold, 1500}, {Currencies::Currency::Gems, 7},
                                              {Currencies::Currency::Star, 3}};
        session = Engine::GameObject::Create("SessionManager")->AddComponent<SessionManager>();
        session->Construct(&purchases, &clock, &currencies, &player, &reports);
        game.Construct(&player, session, &parks, &clock, &saving);
        game.Initialize();
    }
    // The game is disposed while the session component it points to still exists; resetting the
    // world comes after that.
    void TearDown() override {
        game.Dispose();
        Engine::World::Instance().Reset();
        Engine::Publisher::EmulatedPublisher::Uninstall();
    }
    // Counts the stay reports since the last ClearCalls. Other custom events travel through the
    // same Java method, so the first argument tells them apart, and the empty check guards the
    // access to it.
    size_t StayReports() {
        size_t n = 0;
        for (auto& call : Engine::Android::CallsTo("TJCustomEvent"))
            if (!call.args.empty() && Engine::Android::AsString(call.args[0]) == "self_stay_time") ++n;
        return n;
    }
    FakeParks parks;
    FakeClock clock;
    FakePlayer player;
    // The session reads the balances through the ledger, whose park is always there here.
    FakeParks ledgerPark = [] { FakeParks p; p.park = "main"; return p; }();
    // Takes the addresses of player and ledgerPark, so it is declared after both and destroyed
    // before them.
    Currencies::PlayerCurrencyManager currencies{&player, &ledgerPark, nullptr};
    // Stubs the shop with calls that do nothing. The session test needs just the inherited
    // m_purchaseInProgress flag, which it sets by hand.
    struct NoLostOrders : Shop::PurchaseManager {
        void GetLostTradeInfoList() override {}
        void MakePurchase(Shops::Purchase, bool) override {}
        bool IsItemPurchased(Shops::Purchase) const override { return false; }
        void ReportOrderDelivered(const std::string&, std::function<void()>) override {}
        bool IsOrderDelivered(const std::string&) const override { return false; }
    } purchases;
    Qn::TjStatisticsReports reports;  // the run's sender, over the bridge
    SessionManager* session = nullptr;
    SavingSwitch saving;
    GameManager game;
    Events events;
};
}  // namespace

// Separates two effects of a pause: the stay report goes out on each call, while the event is
// raised when the state really changes.
TEST_F(Lifecycle, SessionReportsEveryPauseAndAnnouncesOnlyFlips) {
    // A pause before any resume has no stay to report.
    session->SetSessionState(true);
    // The report is still sent, with a stay of "0", rather than being left out.
    ASSERT_EQ(StayReports(), 1u);
    auto first = std::get<Engine::Android::JavaMap>(Engine::Android::CallsTo("TJCustomEvent").back().args.at(1));
    EXPECT_EQ(*first.Get("time"), "0");
    Engine::Android::ClearCalls();

    session->OnApplicationFocus(true);
    // seen was not cleared after the opening pause, so this also proves that pause announced
    // nothing: a new session already counts as paused.
    EXPECT_EQ(events.seen, std::vector<std::string>{"session:running"});
    EXPECT_EQ(StayReports(), 0u);
    // The resume happened at the old time, so moving the clock by 4500 ms makes the stay "4500".
    clock.now = Engine::DateTime::FromUnixMilliseconds(clock.now.ToUnixMilliseconds() + 4500);
    session->OnApplicationFocus(false);
    session->OnApplicationFocus(false);
    // Both focus losses report, yet the list below gains a single "session:paused".
    EXPECT_EQ(StayReports(), 2u);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"session:running", "session:paused"}));
    // This is the second of the two reports. It still reads 4500, so the first pause did not
    // restart the measurement.
    auto call = Engine::Android::CallsTo("TJCustomEvent").back();
    auto map = std::get<Engine::Android::JavaMap>(call.args.at(1));
    std::vector<std::string> keys;
    for (auto& [k, v] : map.entries) keys.push_back(k);
    // The comparison covers the order of the keys as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "token_coin", "token_diamond", "token_candy", "star", "Extension", "paly_num", "income"}));
    EXPECT_EQ(*map.Get("time"), "4500");
    EXPECT_EQ(*map.Get("token_coin"), "1500");
    // The 7 is the Gems balance from SetUp: gems are sent under token_candy, and the 1500 gold
    // under token_coin.
    EXPECT_EQ(*map.Get("token_candy"), "7");
    EXPECT_EQ(*map.Get("Extension"), "0");

    purchases.m_purchaseInProgress = true;
    // The session has to run again first, since a pause on top of a pause would raise no event to
    // carry the ignore mark.
    session->SetSessionState(false);
    session->SetSessionState(true);
    EXPECT_EQ(events.seen.back(), "session:paused:ignore");
}

// With a current park a reset uninitialises that park by its id; with none, called with true, it
// asks for a connection retry instead.
TEST_F(Lifecycle, ResetAndStopFollowTheCurrentPark) {
    parks.park = "main";
    game.ResetGame(false);
    EXPECT_EQ(events.seen, std::vector<std::string>{"uninit:main"});
    events.seen.clear();
    parks.park.reset();
    game.ResetGame(true);
    EXPECT_EQ(events.seen, std::vector<std::string>{"retry"});

    events.seen.clear();
    game.StopParkLogic(Popups::Popup::AccountAnomaly, true);  // no current park: nothing
    EXPECT_TRUE(events.seen.empty());

    parks.park = "spooky";
    // Resuming first gives the later sessionPaused checks a running session to start from; the
    // event this raises is then cleared from the record.
    session->SetSessionState(false);
    events.seen.clear();
    game.StopParkLogic(Popups::Popup::SpecialParkResults, false);
    // The order matters here: the park is told to stop before the interface and the popups are
    // closed.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"stopped:spooky", "closeUI", "closeAll"}));
    EXPECT_EQ(player.stopScheduled, 0);
    EXPECT_FALSE(session->sessionPaused());
    // The second argument makes the difference: with false the player service got no stop request
    // and the session kept running, with true one stop is scheduled and the session pauses.
    game.StopParkLogic(Popups::Popup::LoseConnection, true);
    EXPECT_EQ(player.stopScheduled, 1);
    EXPECT_TRUE(session->sessionPaused());
}

// The event reaches the game through the bus, so this relies on the Initialize call in SetUp. The
// fake keeps the text given with each save, and exactly one is expected.
TEST_F(Lifecycle, DailyRefreshSavesLocally) {
    EventManager::Instance().Raise(GameEvents::OnDailyRefreshEvent{});
    EXPECT_EQ(player.saves, std::vector<std::string>{"每日次数刷新"});
}

TEST_F(Lifecycle, DeleteLocalDataRemovesSavesAndPreferences) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = fs::temp_directory_path() / ("bf-delete-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Engine::Paths::SetPersistentDir(dir.string());
    Progress::LocalSaveHelper::Reset();
    Engine::PlayerPrefs::UseFolder(dir.string());
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before the deletion runs.
    for (const char* f : {"progress.dat", "settings.dat", "config.dat"}) std::ofstream(dir / f) << "x";
    Engine::PlayerPrefs::SetString("LoginId", "42");
    Engine::Log::Capture cap;
    // SetUp constructed the game without a configuration, which is the case that falls back to
    // 48h.
    game.DeleteLocalData(true);
    for (const char* f : {"progress.dat", "settings.dat", "config.dat"}) EXPECT_FALSE(fs::exists(dir / f)) << f;
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("LoginId"));
    EXPECT_TRUE(saving.avoided);
    EXPECT_TRUE(cap.Contains("[Account Deletion] Notification duration : 48h"));
    EXPECT_TRUE(cap.Contains("[Account Deletion] Notification will show on: "));

    // A loaded configuration's time is used as it stands, 0 seconds included.
    Config config;
    // The settings entry carries an id and no notification time, so the time reads as 0 seconds.
    std::shared_ptr<const Config::ConfigDataNew> document = Config::ConfigDataNew::FromJson(R"({"settings":[{"id":"s"}]})");
    // The loader captures document by reference, so document has to stay alive for as long as a
    // load can happen.
    config.SetAssetLoader([&](const std::string&) { return document; });
    Config::SetInstance(&config);
    ASSERT_TRUE(Config::Load());
    game.Construct(&player, session, &parks, &clock, &saving, &config);
    // The first deletion logged "48h"; without clearing the capture the negative check below would
    // find that old line.
    cap.Clear();
    game.DeleteLocalData(true);
    EXPECT_TRUE(cap.Contains("[Account Deletion] Notification duration in seconds: 0"));
    EXPECT_FALSE(cap.Contains("48h"));
    // The instance pointer refers to a local variable, so it is cleared before the test returns.
    Config::SetInstance(nullptr);
    Engine::PlayerPrefs::ResetForTests();
    fs::remove_all(dir);
}
