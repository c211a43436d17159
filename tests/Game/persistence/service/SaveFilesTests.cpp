// The save files: the envelope of "progress.dat", the settings file written
// after it, the local read with its checks, and what a failed write or a
// damaged file leaves behind.
#include <regex>

#include <nlohmann/json.hpp>

#include "Engine/Storage/AtomicFile.h"
#include "Game/core/utilities/ZipHelper.h"
#include "ServiceFixture.h"
#include "Game/events/ui/MenuEvents.h"

namespace ServiceTest {
namespace {

using Engine::Storage::ScopedWriteFault;
using Engine::Storage::WriteStep;

class SaveFilesTest : public SaveLayerTest {};

TEST_F(SaveFilesTest, ProgressFileIsOneLineEnvelopeAndSettingsFollow) {
    MakePlayer();
    auto record = MakeRecord(41, "10000001", {{Currency::Gold, 1500}, {Currency::Gems, -2}});
    auto settings = std::make_shared<Data::SettingsData>();
    settings->musicEnabled = false;
    player->SetPlayerData(record);
    player->SetSettingsData(settings);
    player->Save("扩大公园");

    const std::string text = ReadText(ProgressPath());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m,
                                 std::regex(R"re(\{"jorv_version":42,"data":"","data2":"([A-Za-z0-9+/=]+)","obscuredCurrencies":"([A-Za-z0-9+/=]+)","checksum":"([0-9a-f]{8})"\})re")))
        << text;

    // The currency block: indented JSON, null old balances, keys and decimal texts.
    auto block = Bustlefield::Utilities::ZipHelper::Decompress(m[2].str());
    ASSERT_TRUE(block);
    EXPECT_NE(block->find('\n'), std::string::npos);
    auto json = nlohmann::json::parse(*block);
    EXPECT_TRUE(json["currencies"].is_null());
    EXPECT_EQ(json["obscuredCurrencyKeys"], nlohmann::json::parse("[0,1]"));
    EXPECT_EQ(json["obscuredCurrenciesValues"], nlohmann::json::parse(R"(["1500","-2"])"));

    // data2 reads back as the record with its counter.
    auto back = DecodePlayerData(m[1].str(), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->jorv_version, 42);
    EXPECT_EQ(*back->progress->loginId, "10000001");

    auto loadedSettings = LocalSaveHelper::LoadSettingsData();
    ASSERT_TRUE(loadedSettings);
    EXPECT_FALSE(loadedSettings->musicEnabled);
    EXPECT_TRUE(FilesLike("progress.dat.temp").empty());
}

TEST_F(SaveFilesTest, LocalReadChecksLoginCounterAndBalances) {
    auto record = MakeRecord(5, "10000001", {{Currency::Gold, 77}});
    WriteLocal(*record, 9);
    Engine::Log::Capture log;
    auto loaded = LocalSaveHelper::LocalPersistencyUtil().LoadLocalUserData(ProgressPath());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->jorv_version, 9);
    EXPECT_EQ(Balance(*loaded, Currency::Gold), 77);
    EXPECT_TRUE(log.Contains("Editor 同步版本号：9"));

    // No login id uses the file.
    const std::string onDisk = ReadText(ProgressPath());
    bridge->loginId.clear();
    EXPECT_TRUE(LocalSaveHelper::LocalPersistencyUtil().LoadLocalUserData(ProgressPath()));

    // Another login on the device ignores the file and keeps it aside, so the
    // new player's first save cannot write over the other account's progress.
    bridge->loginId = "20000002";
    EXPECT_FALSE(LocalSaveHelper::LocalPersistencyUtil().LoadLocalUserData(ProgressPath()));
    EXPECT_TRUE(log.Contains("LoginID 不一致 不使用本地数据"));
    EXPECT_FALSE(std::filesystem::exists(ProgressPath()));
    EXPECT_EQ(ReadText(ProgressPath() + ".otherlogin-1"), onDisk);
    MakePlayer();
    player->SetPlayerData(MakeRecord(1, "20000002"));
    player->Save("Debug");
    EXPECT_TRUE(std::filesystem::exists(ProgressPath()));
    EXPECT_EQ(ReadText(ProgressPath() + ".otherlogin-1"), onDisk);
    EXPECT_EQ(loadFailures, 0);
}

TEST_F(SaveFilesTest, SmallRecordStoredWithoutContainerReadsBack) {
    PlayerData tiny;
    tiny.jorv_version = 3;
    WriteLocal(tiny);
    bridge->loginId.clear();
    auto loaded = LocalSaveHelper::LocalPersistencyUtil().LoadLocalUserData(ProgressPath());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->jorv_version, 3);
}

// A write that fails at any step keeps the previous save readable and leaves
// no ".temp" behind; the failure is reported.
TEST_F(SaveFilesTest, FailedWriteAtEveryStepKeepsThePreviousSave) {
    MakePlayer();
    auto record = MakeRecord(10, "10000001", {{Currency::Gold, 100}});
    player->SetPlayerData(record);
    player->Save("Debug");  // counter 11 on disk
    const std::string before = ReadText(ProgressPath());

    for (WriteStep step : {WriteStep::Create, WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
        SCOPED_TRACE(Engine::Storage::ToString(step));
        const int failuresBefore = saveFailures;
        record->progress->obscuredCurrencies->insert_or_assign(Currency::Gold, 999);
        {
            ScopedWriteFault fault(step);
            player->Save("Debug");
        }
        EXPECT_EQ(ReadText(ProgressPath()), before);
        EXPECT_TRUE(FilesLike("progress.dat.temp").empty());
        EXPECT_GT(saveFailures, failuresBefore);
        auto loaded = LocalSaveHelper::LocalPersistencyUtil().LoadLocalUserData(ProgressPath());
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->jorv_version, 11);
        EXPECT_EQ(Balance(*loaded, Currency::Gold), 100);
    }
}

TEST_F(SaveFilesTest, FullDiskAsksForTheFloatingMessage) {
    struct Messages {
        std::vector<std::string> keys;
        void On(const GameEvents::ShowFloatingMessage& e) { keys.push_back(e.key); }
    } messages;
    auto& events = VEventManager::EventManager::Instance();
    events.AddListener(VEventManager::EventDelegate<GameEvents::ShowFloatingMessage>(&messages, &Messages::On));
    MakePlayer();
    player->SetPlayerData(MakeRecord(1, "10000001"));
    {
        ScopedWriteFault fault(WriteStep::Write, ENOSPC);
        player->Save("Debug");
    }
    events.RemoveListener(VEventManager::EventDelegate<GameEvents::ShowFloatingMessage>(&messages, &Messages::On));
    ASSERT_FALSE(messages.keys.empty());
    EXPECT_EQ(messages.keys.front(), "DISK_FULL_MESSAGE");
}

// Damaged files of every kind: no local copy, a logged error, the failure
// event, "savesystem.dat" dropped and the broken file kept aside.
TEST_F(SaveFilesTest, DamagedProgressFileIsReportedAndKeptAside) {
    auto good = MakeEnvelope(*MakeRecord(7, "10000001", {{Currency::Gold, 5}}));
    auto brokenCurrencies = good;
    brokenCurrencies.obscuredCurrencies = "bm90IGd6aXA=";  // Base64, not GZip
    auto emptyCurrencies = good;  // a record with progress is always written with a block
    emptyCurrencies.obscuredCurrencies = "";
    auto brokenData2 = good;
    brokenData2.data2 = good.data2.substr(0, good.data2.size() / 2);
    const std::string full = good.ToJsonText();
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", full.substr(0, full.size() / 2)},
        {"empty", ""},
        {"not json", "garbage"},
        {"no data2", R"({"jorv_version":7,"data":""})"},
        {"broken data2", brokenData2.ToJsonText()},
        {"broken currency block", brokenCurrencies.ToJsonText()},
        {"empty currency block", emptyCurrencies.ToJsonText()},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(ProgressPath(), c.text);
        WriteText((Dir() / "savesystem.dat").string(), "{}");
        Engine::Log::Capture log;
        const int failuresBefore = loadFailures;
        EXPECT_FALSE(LocalSaveHelper::LocalPersistencyUtil().LoadLocalUserData(ProgressPath()));
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Local Load data exception: "));
        EXPECT_EQ(loadFailures, failuresBefore + 1);
        EXPECT_FALSE(std::filesystem::exists(Dir() / "savesystem.dat"));
        EXPECT_FALSE(std::filesystem::exists(ProgressPath()));
        ++n;
        EXPECT_EQ(ReadText(ProgressPath() + ".corrupt-" + std::to_string(n)), c.text);
    }
}

TEST_F(SaveFilesTest, MissingFilesAreNoCopyWithoutFailure) {
    EXPECT_FALSE(LocalSaveHelper::LocalPersistencyUtil().LoadLocalUserData(ProgressPath()));
    EXPECT_FALSE(LocalSaveHelper::LoadSettingsData());
    EXPECT_EQ(loadFailures, 0);
}

// The game never writes null: a file holding it is damage, kept aside like
// any other so that the first save does not write over it unseen.
TEST_F(SaveFilesTest, NullEnvelopeIsKeptAsideLikeAnyDamagedFile) {
    WriteText(ProgressPath(), "null");
    Engine::Log::Capture log;
    EXPECT_FALSE(LocalSaveHelper::LocalPersistencyUtil().LoadLocalUserData(ProgressPath()));
    EXPECT_TRUE(log.Contains("Editor Local LoadUseDate itemList is null ----------------"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "the unreadable save was kept aside as "));
    EXPECT_EQ(loadFailures, 1);
    EXPECT_FALSE(std::filesystem::exists(ProgressPath()));
    EXPECT_EQ(ReadText(ProgressPath() + ".corrupt-1"), "null");
}

// Damage that still decodes (a changed Base64 character, a renamed member)
// would load as a valid record with fields silently changed; the checksum
// beside the packed data catches it. A file from before the checksum loads.
TEST_F(SaveFilesTest, ChecksumCatchesDamageThatStillDecodes) {
    auto record = MakeRecord(7, "10000001", {{Currency::Gold, 5}});
    const auto good = MakeEnvelope(*record);
    auto changedRecord = MakeRecord(7, "10000001", {{Currency::Gold, 5000}});
    changedRecord->versionCode = record->versionCode + 10;
    const auto changed = MakeEnvelope(*changedRecord);
    const std::string text = good.ToJsonText();
    const std::string checksum = "\"checksum\":\"" + SaveEnvelope::Checksum(good.data2, good.obscuredCurrencies) + "\"";
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    const struct {
        const char* name;
        std::string text;
        bool loads;
    } cases[] = {
        {"intact", text, true},
        {"data2 of another record", replaced(good.data2, changed.data2), false},
        {"balances of another record", replaced(good.obscuredCurrencies, changed.obscuredCurrencies), false},
        {"currency member renamed", replaced("\"obscuredCurrencies\":", "\"obscuredCurrenciet\":"), false},
        {"checksum changed", replaced(checksum, "\"checksum\":\"00000000\""), false},
        {"written before the checksum", replaced("," + checksum, ""), true},
    };
    int asides = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(ProgressPath(), c.text);
        Engine::Log::Capture log;
        auto loaded = LocalSaveHelper::LocalPersistencyUtil().LoadLocalUserData(ProgressPath());
        EXPECT_EQ(loaded != nullptr, c.loads);
        if (c.loads) {
            EXPECT_EQ(Balance(*loaded, Currency::Gold), 5);
            EXPECT_EQ(loaded->versionCode, record->versionCode);
            continue;
        }
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "does not match its data")) << c.text;
        EXPECT_EQ(ReadText(ProgressPath() + ".corrupt-" + std::to_string(++asides)), c.text);
    }
    EXPECT_EQ(loadFailures, asides);

    // Damaged here and a copy on the server: the server's copy is played.
    WriteText(ProgressPath(), cases[1].text);
    auto remote = ItemsOf(good);
    remote.checksum = SaveEnvelope::Checksum(good.data2, good.obscuredCurrencies);
    bridge->reply = remote;
    auto loaded = LocalSaveHelper::LocalPersistencyUtil().LoadUserData(ProgressPath());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->versionCode, record->versionCode);
    // A server copy whose checksum does not match is not used either.
    remote.data2 = changed.data2;
    bridge->reply = remote;
    Engine::Log::Capture log;
    EXPECT_FALSE(LocalSaveHelper::LocalPersistencyUtil().LoadRemoteUserData());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "the remote copy cannot be read and is not used: the envelope's checksum"));
}

TEST_F(SaveFilesTest, ClearBackupAndRestore) {
    WriteText(ProgressPath(), "p");
    WriteText(SettingsPath(), "s");
    WriteText((Dir() / "savesystem.dat").string(), "h");
    LocalSaveHelper::BackupProgress();
    LocalSaveHelper::ClearProgressData();
    EXPECT_FALSE(std::filesystem::exists(ProgressPath()));
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
    EXPECT_FALSE(std::filesystem::exists(Dir() / "savesystem.dat"));
    LocalSaveHelper::ClearProgressData();  // missing files are no error
    LocalSaveHelper::RestoreFromBackup();
    EXPECT_EQ(ReadText(ProgressPath()), "p");
    EXPECT_EQ(ReadText(SettingsPath()), "s");

    LocalSaveHelper::SaveConfigData("{\"a\":1}");
    EXPECT_EQ(LocalSaveHelper::LoadConfigData().value_or(""), "{\"a\":1}");
    LocalSaveHelper::ClearConfigData();
    EXPECT_FALSE(LocalSaveHelper::LoadConfigData());
}

}  // namespace
}  // namespace ServiceTest

namespace ServiceTest {
namespace {
TEST(SaveEnvelopeText, HandWrittenTextEqualsTheJsonWritersByteForByte) {
    const std::string texts[] = {"", "H4sIAAAAAAAAA+3BMQEAAADCoPVP", "say \"hi\"", "back\\slash", "tab\there\nline",
                                 "中文 text", std::string("\x7f\x01", 2), std::string("bad \xff utf8")};
    for (const auto& a : texts)
        for (const auto& b : texts) {
            SaveEnvelope e;
            e.jorv_version = -42;
            e.data = a;
            e.data2 = b;
            e.obscuredCurrencies = a + b;
            EXPECT_EQ(e.ToJsonText(), e.ToJsonTextThroughWriter()) << a << " / " << b;
        }
}
}  // namespace
}  // namespace ServiceTest
