// Saves whose disk work runs on the writer thread: the same lines, events,
// uploads and files as saves written in place, in the same order; a quit (a
// flush) leaves the last save on the disk; and a process killed at any moment
// of its scheduled saving leaves a save that reads, never a broken one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "Engine/Core/MainThread.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/WriteQueue.h"
#include "ServiceFixture.h"

namespace ServiceTest {
namespace {

namespace WriteQueue = Engine::Storage::WriteQueue;

// Lines of the save layer, in order, with the clock stamps cut off.
std::vector<std::string> SaveLines(const Engine::Log::Capture& capture) {
    std::vector<std::string> out;
    for (const auto& line : capture.Lines()) {
        std::string t = line.text;
        if (t.size() > 11 && t[0] == '[' && t[9] == ']') t = t.substr(11);  // "[hh:mm:ss] "
        for (const char* cut : {"本地数据同步成功：", "数据开始上报========到用户系统：", " 上报："})
            if (auto at = t.find(cut); at != std::string::npos) t = t.substr(0, at + std::strlen(cut));
        out.push_back(t);
    }
    return out;
}

class BackgroundSaveTest : public SaveLayerTest {
protected:
    void SetUp() override {
        SaveLayerTest::SetUp();
        MakePlayer();
        record = MakeRecord(10, "10000001", {{Currency::Gold, 1}});
        player->SetPlayerData(record);
        player->SetSettingsData(std::make_shared<Data::SettingsData>());
    }
    void TearDown() override {
        WriteQueue::SetBackground(false);
        SaveLayerTest::TearDown();
    }
    // Three saves, an answer, a failing write and one more save.
    std::vector<std::string> Scenario(bool background) {
        WriteQueue::SetBackground(background);
        Engine::Log::Capture capture;
        player->Save("a");
        player->Save("b");
        while (WriteQueue::Pending() > 0 || Engine::MainThread::Pending() > 0) Engine::MainThread::Drain();
        if (!bridge->uploads.empty()) bridge->Succeed(0, 11);
        {
            Engine::Storage::ScopedWriteFault fault(Engine::Storage::WriteStep::Rename);
            player->Save("c");
            WriteQueue::Flush();
        }
        player->Save("d");
        WriteQueue::SetBackground(false);  // as at quit: waits for the last save and reports it
        return SaveLines(capture);
    }
    std::shared_ptr<PlayerData> record;
};

TEST_F(BackgroundSaveTest, LinesEventsUploadsAndFilesMatchSavesWrittenInPlace) {
    const auto inPlace = Scenario(false);
    const auto uploadsInPlace = bridge->uploads.size();
    const int failuresInPlace = saveFailures;
    const auto fileInPlace = Engine::Storage::ReadFile(ProgressPath()).contents;

    // The same again from the same start, with the writer thread.
    record->jorv_version = 10;
    bridge->uploads.clear();
    saveFailures = 0;
    ResetFlags();
    LocalSaveHelper::UseBridge(bridge);
    std::filesystem::remove(ProgressPath());
    const auto background = Scenario(true);

    EXPECT_EQ(background, inPlace);
    EXPECT_EQ(bridge->uploads.size(), uploadsInPlace);
    EXPECT_EQ(saveFailures, failuresInPlace);
    EXPECT_EQ(failuresInPlace, 2);  // the progress and the settings file
    EXPECT_EQ(Engine::Storage::ReadFile(ProgressPath()).contents, fileInPlace);
    EXPECT_FALSE(std::filesystem::exists(Engine::Storage::TempPathFor(ProgressPath())));
}

TEST_F(BackgroundSaveTest, WritesLandInOrderAndLoadsSeeTheLastOne) {
    WriteQueue::SetBackground(true);
    for (int i = 0; i < 20; ++i) player->Save("tick");
    // No frame has drained the queue: the load waits for it and reads the last save.
    auto loaded = LocalSaveHelper::LoadPlayerData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->jorv_version, 30);
}

// ---- the kill test ---------------------------------------------------------------

// The child: saves as the scheduled save does, as fast as it can, until killed.
[[noreturn]] void SaveUntilKilled(const std::string& folder) {
    Engine::Log::SetEcho(false);
    Engine::Paths::SetPersistentDir(folder);
    LocalSaveHelper::UseBridge(nullptr);
    WriteQueue::SetBackground(true);
    auto& util = LocalSaveHelper::LocalPersistencyUtil();
    auto last = util.LoadLocalUserData(LocalSaveHelper::ProgressFilePath());
    auto record = MakeRecord(last ? last->jorv_version : 0, "", {{Currency::Gold, 5}, {Currency::Gems, 7}});
    for (int i = 0;; ++i) {
        record->jorv_version += 1;
        record->progress->obscuredCurrencies->insert_or_assign(Currency::Gold, record->jorv_version * 3);
        util.WriteProgress(*record, LocalSaveHelper::ProgressFilePath());
        Engine::MainThread::Drain();
        if (i % 8 == 7) WriteQueue::Flush();
    }
}

TEST(SaveKillTest, AKillAtAnyMomentLeavesTheOldOrTheNewSave) {
    const auto folder = std::filesystem::temp_directory_path() / ("bf-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string progress = (folder / LocalSaveHelper::kProgressFile).string();
    Engine::Log::Capture capture;  // keeps the read-back lines out of stderr's way

    std::mt19937 random(20261228);
    const auto start = std::chrono::steady_clock::now();
    int kills = 0, readable = 0;
    int64_t lastCounter = 0;
    // Bounded in count and in time: enough kills to land in every step of a write.
    while (kills < 60 && std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveUntilKilled(folder.string());
        std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ++kills;

        if (!Engine::Storage::FileExists(progress)) {
            EXPECT_EQ(lastCounter, 0) << "the save vanished after kill " << kills;
            continue;
        }
        TextLocalPersistencyUtil reader(nullptr);
        auto loaded = reader.LoadLocalUserData(progress);
        ASSERT_TRUE(loaded) << "unreadable save after kill " << kills;
        ASSERT_TRUE(loaded->progress);
        EXPECT_EQ(Balance(*loaded, Currency::Gold), loaded->jorv_version * 3) << "balances of another save";
        EXPECT_GE(loaded->jorv_version, lastCounter) << "an older save came back after kill " << kills;
        lastCounter = loaded->jorv_version;
        ++readable;
    }
    EXPECT_GE(kills, 10);
    EXPECT_GT(readable, 0);
    EXPECT_GT(lastCounter, 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ServiceTest
