/*
 * Checks that a key-value store keeps what it is given across saves, reloads, damaged files and
 * failed writes. Each test gets its own temporary folder; values are set through static calls,
 * written by an explicit Save, then read back after Restart has dropped the copy in memory. Since
 * the store is shared static state, the fixture points it at the folder before a test and takes it
 * away afterwards. The damage tests write the file by hand and then look at both the store's
 * answers and the folder's contents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "tests/Engine/Storage/TempFolder.h"

using Engine::PlayerPrefs;
using Engine::Testing::TempFolder;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::UseFolder(dir.Path()); }
    // Runs before the fixture's members are destroyed, so the store gives up this path while the
    // folder still exists.
    void TearDown() override { PlayerPrefs::UseFolder({}); }
    // What the next run of the game would see.
    void Restart() { PlayerPrefs::ResetForTests(); }

    TempFolder dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartOnlyAfterSave) {
    PlayerPrefs::SetString("LoginId", "100234");
    PlayerPrefs::SetString("Localization/Language", "简体中文");
    PlayerPrefs::SetInt("counter", std::numeric_limits<int>::min());
    // 0.1 has no exact binary form, and the read-back below compares with plain equality, so the
    // file must hold enough digits to restore the same float.
    PlayerPrefs::SetFloat("volume", 0.1f);
    // JSON numbers cannot express infinity, so this value needs a form of its own in the file.
    PlayerPrefs::SetFloat("weird", std::numeric_limits<float>::infinity());
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("unsaved", "gone after restart");

    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("LoginId"), "100234");
    EXPECT_EQ(PlayerPrefs::GetString("Localization/Language"), "简体中文");
    EXPECT_EQ(PlayerPrefs::GetInt("counter"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_TRUE(std::isinf(PlayerPrefs::GetFloat("weird")));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_FALSE(dir.Exists(std::string(PlayerPrefs::kFileName) + ".temp"));
}

TEST_F(PlayerPrefsTest, AValueReadsOnlyAsTheTypeItWasStoredWith) {
    PlayerPrefs::SetString("s", "12");
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 2.5f);

    // The text "12" is not parsed into a number: a type mismatch gives the caller's default, just
    // as a missing key does.
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("f", "def"), "def");
    EXPECT_EQ(PlayerPrefs::GetString("absent", "def"), "def");
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    // HasKey ignores the type, so a key can be present while a getter still returns its default.
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));

    // Storing another type under a key replaces the value.
    PlayerPrefs::SetInt("s", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("s"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("s", "def"), "def");
}

TEST_F(PlayerPrefsTest, DeletionsArePersisted) {
    PlayerPrefs::SetString("jvsdkOpenid", "keep");
    PlayerPrefs::SetString("LoginId", "drop");
    PlayerPrefs::SetString("OpenId", "drop too");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("LoginId");
    // Deleting an absent key must neither fail nor spoil the Save that follows.
    PlayerPrefs::DeleteKey("never there");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("LoginId"));
    EXPECT_TRUE(PlayerPrefs::HasKey("OpenId"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("jvsdkOpenid"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("jvsdkOpenid"));
    EXPECT_FALSE(PlayerPrefs::HasKey("OpenId"));
}

TEST_F(PlayerPrefsTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string name = PlayerPrefs::kFileName;
    const char* cases[] = {
        "{\"format\":1,\"entries\":{\"LoginId\":{\"string\":\"1\"}",  // cut short
        "",                                                             // empty
        "[1,2,3]",                                                      // not an object
        "{\"format\":1,\"entries\":42}",                                // wrong shape
        "\xff\xfe garbage",
    };
    int n = 0;
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Counted from 1 to match the suffix of the kept file: round 3 expects ".corrupt-3" to
        // hold "[1,2,3]". The reload at the end of a round reads a good file and so must not use
        // up a number.
        ++n;
        dir.Write(name, text);
        Restart();
        // Opened after Restart, yet it must hear the error: the file is read at the first access,
        // not during the reset.
        Engine::Log::Capture log;

        // The first case does contain a LoginId, but nothing is salvaged from a file that does not
        // parse as a whole.
        EXPECT_FALSE(PlayerPrefs::HasKey("LoginId"));
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "corrupt"));
        // Every broken file is kept, none overwrites an earlier one.
        const std::string aside = name + ".corrupt-" + std::to_string(n);
        ASSERT_TRUE(dir.Exists(aside));
        EXPECT_EQ(dir.Read(aside), text);

        // The store works and saves normally afterwards.
        PlayerPrefs::SetInt("after", n);
        ASSERT_TRUE(PlayerPrefs::Save());
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("after"), n);
    }
}

TEST_F(PlayerPrefsTest, MalformedEntriesAreSkippedAndTheRestKept) {
    const std::string name = PlayerPrefs::kFileName;
    // 99999999999 is above the int maximum of 2147483647, so "tooBig" must be dropped rather than
    // wrapped to some other number.
    const std::string text = R"({"format":1,"entries":{
        "good":{"string":"yes"},
        "n":{"int":5},
        "tooBig":{"int":99999999999},
        "noType":"plain",
        "f":{"float":"not a number"}}})";
    dir.Write(name, text);
    Engine::Log::Capture log;

    EXPECT_EQ(PlayerPrefs::GetString("good"), "yes");
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("tooBig"));
    EXPECT_FALSE(PlayerPrefs::HasKey("noType"));
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "\"noType\""));
    // The untouched original is kept even though its good entries were loaded, so the skipped ones
    // can still be recovered by hand.
    EXPECT_EQ(dir.Read(name + ".corrupt-1"), text);

    // Nothing was set since the load, but this Save must still write the surviving entries.
    // Otherwise the reload would meet the bad entries again, or find no "good" at all.
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("good"), "yes");
    EXPECT_FALSE(dir.Exists(name + ".corrupt-2"));  // the clean file loads without complaint
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsThePreviousFileAndRetriesLater) {
    PlayerPrefs::SetString("LoginId", "old");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::SetString("LoginId", "new");
    {
        // The fault lasts only for this block, so the later Save can go through.
        Engine::Storage::ScopedWriteFault fault(Engine::Storage::WriteStep::Rename);
        EXPECT_FALSE(PlayerPrefs::Save());
    }
    // Parsed straight from the disk, because the store in memory already answers "new".
    auto onDisk = nlohmann::json::parse(dir.Read(PlayerPrefs::kFileName));
    EXPECT_EQ(onDisk["entries"]["LoginId"]["string"], "old");

    // Still unsaved, so the next Save writes it.
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("LoginId"), "new");
}

TEST_F(PlayerPrefsTest, NothingIsWrittenUntilSomethingIsStored) {
    // With nothing to store, Save reports success without creating a file.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(dir.Exists(PlayerPrefs::kFileName));
    EXPECT_EQ(PlayerPrefs::FilePath(), dir.File(PlayerPrefs::kFileName));
}

}  // namespace
