// Loading: the choice between the local file and the login reply's copy, a
// new player's initial values, broken remote copies and two runs over the
// same folder.
#include "ServiceFixture.h"

namespace ServiceTest {
namespace {

class LoadTest : public SaveLayerTest {};

// The local copy carries 1 Gold and the remote one 2. In the 121 against 121 case the counters
// cannot show which copy was taken, so the balance decides the check.
TEST_F(LoadTest, HigherCounterWinsAndTiesKeepTheLocalCopy) {
    const struct {
        int64_t local, remote;
        bool remoteWins;
        const char* line;
    } cases[] = {
        {120, 121, true, " 远程数据为最新 使用远程数据"},
        {121, 121, false, " 本地数据为最新 使用本地数据"},
        {122, 121, false, " 本地数据为最新 使用本地数据"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local);
        WriteLocal(*MakeRecord(c.local, "10000001", {{Currency::Gold, 1}}));
        bridge->reply = ItemsOf(MakeEnvelope(*MakeRecord(c.remote, "10000001", {{Currency::Gold, 2}})));
        Engine::Log::Capture log;
        auto loaded = LocalSaveHelper::LoadPlayerData();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->jorv_version, c.remoteWins ? c.remote : c.local);
        EXPECT_EQ(Balance(*loaded, Currency::Gold), c.remoteWins ? 2 : 1);
        EXPECT_TRUE(log.Contains(c.line));
    }
}

TEST_F(LoadTest, EnvelopeCounterAboveRecordCounterCountsInTheChoice) {
    // The record says 5 but its envelope says 9. Judged by the record alone the remote 8 would
    // win; the higher of the two local counters keeps the local copy, and the loaded record then
    // carries 9.
    WriteLocal(*MakeRecord(5, "10000001"), 9);
    bridge->reply = ItemsOf(MakeEnvelope(*MakeRecord(8, "10000001")));
    auto loaded = LocalSaveHelper::LoadPlayerData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->jorv_version, 9);
}

TEST_F(LoadTest, OnlyOneCopyIsUsedAsItIs) {
    // One capture spans both loads. The two expected lines differ, so each check still belongs to
    // its own load.
    Engine::Log::Capture log;
    bridge->reply = ItemsOf(MakeEnvelope(*MakeRecord(3, "10000001")));
    auto remoteOnly = LocalSaveHelper::LoadPlayerData();
    ASSERT_TRUE(remoteOnly);
    EXPECT_EQ(remoteOnly->jorv_version, 3);
    EXPECT_TRUE(log.Contains(" 本地数据为空 使用远程数据"));

    // Clearing the reply takes the remote copy away, so the second load has just the local file
    // with counter 4 to work with.
    bridge->reply.reset();
    WriteLocal(*MakeRecord(4, "10000001"));
    auto localOnly = LocalSaveHelper::LoadPlayerData();
    ASSERT_TRUE(localOnly);
    EXPECT_EQ(localOnly->jorv_version, 4);
    EXPECT_TRUE(log.Contains(" 远程数据为空 使用本地数据"));
}

// A remote copy that cannot be used is logged and the local copy goes on.
TEST_F(LoadTest, UnusableRemoteCopiesFallBackToTheLocalOne) {
    // Counter 500 is far above the local 4, so a remote copy that was wrongly accepted would win
    // the choice and show up as 500 with 9 Gold.
    auto good = MakeEnvelope(*MakeRecord(500, "10000001", {{Currency::Gold, 9}}));
    auto undecodable = good;
    undecodable.data2 = "!!!";
    auto brokenBalances = good;
    brokenBalances.obscuredCurrencies = "AAAA";
    // This envelope is intact and differs in its login alone, 20000002 against the local 10000001.
    // A high counter must not bring another account's progress in.
    auto foreign = MakeEnvelope(*MakeRecord(500, "20000002"));
    const struct {
        const char* name;
        std::optional<RemoteItemList> reply;
    } cases[] = {
        {"no item list", std::nullopt},
        {"no data2", RemoteItemList{500, std::string(), std::nullopt, std::nullopt, std::nullopt}},
        {"undecodable data2", ItemsOf(undecodable)},
        {"broken currency block", ItemsOf(brokenBalances)},
        {"another login", ItemsOf(foreign)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The local file is written anew for each case, so that a load in one case cannot
        // influence the next.
        WriteLocal(*MakeRecord(4, "10000001", {{Currency::Gold, 1}}));
        bridge->reply = c.reply;
        auto loaded = LocalSaveHelper::LoadPlayerData();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->jorv_version, 4);
        EXPECT_EQ(Balance(*loaded, Currency::Gold), 1);
    }
}

TEST_F(LoadTest, DamagedLocalFileLoadsTheRemoteCopyOrANewGame) {
    // The text breaks off inside data2, so it is not valid JSON. Its counter 50 is higher than the
    // remote 40 but must not count, since nothing can be restored from this file.
    WriteText(ProgressPath(), R"({"jorv_version":50,"data":"","data2":"AAA)");
    bridge->reply = ItemsOf(MakeEnvelope(*MakeRecord(40, "10000001", {{Currency::Gold, 40}})));
    auto& s = StartService();
    EXPECT_EQ(s.Progress().obscuredCurrencies->find(Currency::Gold)->second, 40);
    // The flag is about the outcome of the load and not about the file: the remote copy supplied a
    // record, so this is not treated as a new game.
    EXPECT_FALSE(s.IsLocalPlayerDataEmpty());
    // The damaged bytes are kept unchanged under a numbered name beside the save, which leaves the
    // original path free for the next write.
    EXPECT_EQ(ReadText(ProgressPath() + ".corrupt-1"), R"({"jorv_version":50,"data":"","data2":"AAA)");
    EXPECT_EQ(loadFailures, 1);
}

// Progress and settings are both broken and the test sets no remote reply, so the service has to
// build a new record. Its counter goes from 0 to 1 through the first save.
TEST_F(LoadTest, DamagedFilesWithoutRemoteCopyStartANewGameAndKeepTheOldFiles) {
    WriteText(ProgressPath(), "{\"jorv_version\":50,");
    WriteText(SettingsPath(), "H4sI-broken");
    Engine::Log::Capture log;
    auto& s = StartService();
    EXPECT_TRUE(s.IsLocalPlayerDataEmpty());
    EXPECT_TRUE(s.IsFirstSession());
    EXPECT_EQ(s.PlayerData()->jorv_version, 1);
    EXPECT_EQ(Balance(*s.PlayerData(), Currency::Gold), 1500);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Local Load data exception: "));
    EXPECT_EQ(ReadText(ProgressPath() + ".corrupt-1"), "{\"jorv_version\":50,");
    EXPECT_EQ(ReadText(SettingsPath() + ".corrupt-1"), "H4sI-broken");
    // The new game's save went to fresh files beside them.
    EXPECT_TRUE(LocalSaveHelper::LocalPersistencyUtil().LoadLocalUserData(ProgressPath()));
    EXPECT_TRUE(LocalSaveHelper::LoadSettingsData());
}

TEST_F(LoadTest, NewPlayerGetsInitialValuesAndAFirstSaveThatTheNextStartAccepts) {
    Engine::Log::Capture log;
    auto& s = StartService();
    EXPECT_TRUE(s.IsLocalPlayerDataEmpty());
    EXPECT_TRUE(s.IsPlayerDataLoaded());
    auto* record = s.PlayerData();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->jorv_version, 1);  // 0 and the immediate save
    EXPECT_EQ(*record->progress->loginId, "10000001");
    // The new record holds an entry for each of seven currencies, including those that start at 0,
    // so the size is checked separately from the balances.
    ASSERT_EQ(record->progress->obscuredCurrencies->size(), 7u);
    EXPECT_EQ(Balance(*record, Currency::Gold), 1500);
    EXPECT_EQ(Balance(*record, Currency::Gems), -2);
    EXPECT_EQ(Balance(*record, Currency::Special), 0);  // only the first main park gives
    EXPECT_EQ(Balance(*record, Currency::Cash), 0);
    EXPECT_EQ(record->progress->buildingShards->find("ride_carousel")->second, 10);
    // The first scene counts the launch; the service sends nothing of its own.
    EXPECT_TRUE(bridge->tracking.empty());
    EXPECT_TRUE(log.Contains("第一次进入游戏"));
    EXPECT_TRUE(s.IsFirstSession());
    EXPECT_EQ(bridge->clears, 1);

    // The file of the first save carries the login and counter 1.
    auto local = LocalSaveHelper::LocalPersistencyUtil().LoadLocalUserData(ProgressPath());
    ASSERT_TRUE(local);
    EXPECT_EQ(local->jorv_version, 1);
    ASSERT_EQ(bridge->uploads.size(), 1u);
    // The upload carries the same counter as the file on disk. If the two drifted apart, the next
    // start would see one copy as newer than the other without any progress in between.
    EXPECT_EQ(SentCounter(bridge->uploads[0].itemList), 1);
}

TEST_F(LoadTest, ExistingRecordOnlyFillsWhatIsMissing) {
    auto record = MakeRecord(30, "10000001", {{Currency::Gold, 12}});
    // Ten minutes before midnight: the second-day time depends on the calendar date having
    // changed, as checked further down.
    record->firestLoginTime = *Engine::DateTime::FromCalendar(2026, 12, 25, 23, 50, 0);
    WriteLocal(*record);
    auto& s = StartService();
    EXPECT_EQ(s.PlayerData()->jorv_version, 30);  // no first save
    EXPECT_EQ(Balance(*s.PlayerData(), Currency::Gold), 12);
    // Gems are missing from the stored record and read as 0, not as the -2 a new player starts
    // with. Initial values must not be handed to an existing player.
    EXPECT_EQ(Balance(*s.PlayerData(), Currency::Gems), 0);
    // The condition passes both when there is no shard map and when the map lacks this key; the
    // map is tested first because it may hold no value.
    EXPECT_FALSE(s.Progress().buildingShards && s.Progress().buildingShards->find("ride_carousel") != s.Progress().buildingShards->end());
    EXPECT_TRUE(bridge->uploads.empty());
    // Started yesterday by the calendar: the record keeps its second-day time (the first scene sends the event).
    EXPECT_TRUE(bridge->tracking.empty());
    EXPECT_EQ(s.PlayerData()->secondLoginTime, clock->GetCurrentDateTime());

    // A second configuration load does not reload the save.
    auto* before = s.PlayerData();
    VEventManager::EventManager::Instance().Raise(Bustlefield::Configs::ConfigLoadedEvent());
    EXPECT_EQ(s.PlayerData(), before);
}

TEST_F(LoadTest, RecordWithoutProgressStartsItAsANewPlayer) {
    // The record exists but has no progress, so it takes the new player's values while keeping its
    // counter: 8 plus the first save gives 9, where a wholly new record would end at 1.
    PlayerData bare;
    bare.jorv_version = 8;
    WriteLocal(bare);
    bridge->loginId.clear();
    auto& s = StartService();
    EXPECT_EQ(s.PlayerData()->jorv_version, 9);
    EXPECT_EQ(Balance(*s.PlayerData(), Currency::Gold), 1500);
}

TEST_F(LoadTest, RetryConnectionRepublishesTheSameRecord) {
    int published = 0;
    MakePlayer();
    service = std::make_unique<PlayerService>(clock, player, MakeConfig(), bridge);
    service->Initialize();
    // The handler is set before SetConflictResolved, because the load publishes during that call
    // and the first publication would otherwise go uncounted.
    service->PlayerDataLoaded() = [&] { ++published; };
    service->SetConflictResolved();  // loads through the configuration itself
    auto* record = service->PlayerData();
    // The retry withdraws the loaded state but keeps the record. Resolving the conflict again
    // publishes the same pointer, so the count reaches two: one for the load and one for the
    // retry.
    VEventManager::EventManager::Instance().Raise(Bustlefield::Lifecycle::RetryConnectionEvent());
    EXPECT_FALSE(service->IsPlayerDataLoaded());
    service->SetConflictResolved();
    EXPECT_TRUE(service->IsPlayerDataLoaded());
    EXPECT_EQ(service->PlayerData(), record);
    EXPECT_EQ(published, 2);
}

// Two runs of the game over one persistent folder: what the first saved,
// the second loads.
TEST_F(LoadTest, SecondRunKeepsTheProgressOfTheFirst) {
    {
        auto& s = StartService();
        s.Progress().obscuredCurrencies->insert_or_assign(Currency::Gold, 4242);
        s.Settings().soundsEnabled = false;
        s.Save("获得奖励");
        // The first service is disposed and destroyed before the shared state below is reset, so
        // it no longer acts on that state when the second run begins.
        s.Dispose();
        service.reset();
    }
    // The helper and the world outlive a service, so a second run in the same process has to reset
    // them by hand. The bridge is put back because the reset comes before the new service starts.
    LocalSaveHelper::Reset();
    LocalSaveHelper::UseBridge(bridge);
    Engine::World::Instance().Reset();
    player = nullptr;
    auto& second = StartService();
    EXPECT_FALSE(second.IsLocalPlayerDataEmpty());
    EXPECT_FALSE(second.IsFirstSession());
    EXPECT_EQ(Balance(*second.PlayerData(), Currency::Gold), 4242);
    // Counter 1 comes from the new player's first save and 2 from the explicit one. Neither
    // disposing the service nor loading again may raise it.
    EXPECT_EQ(second.PlayerData()->jorv_version, 2);
    EXPECT_FALSE(second.Settings().soundsEnabled);
}

}  // namespace
}  // namespace ServiceTest
