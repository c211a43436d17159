/*
 * Tests the holder that owns the configuration in use, and the loaders that feed it. A load asks
 * an asset loader for a document, installs it when its patch number allows, and then announces it
 * through the event manager; the fixture records both steps in order. The holder is reached
 * through a static instance, so the fixture registers it in SetUp and takes it out in TearDown.
 * The prefetch tests run against real files in temporary data folders and check which file a load
 * answers with and on which thread its log lines arrive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/ConfigLoader.h"

using namespace VModules::GameConfiguration::ConfigLoader;
using Bustlefield::Configs::ConfigChangedEvent;
using Bustlefield::Configs::ConfigLoadedEvent;
using Engine::Log::Level;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Builds a small document from text. Document(7) parses {"version": [{"id": "v", "patch": 7}]},
// and Document(std::nullopt) parses {}, a document without version rows. The extra text holds
// further sheets without the outer braces.
std::shared_ptr<const ConfigDataNew> Document(std::optional<int> patch, const std::string& extra = "") {
    std::string text = "{";
    if (patch) text += R"("version": [{"id": "v", "patch": )" + std::to_string(*patch) + "}]";
    // The comma belongs here just when a version sheet was written before; a leading comma would
    // not parse.
    if (!extra.empty()) text += std::string(patch ? "," : "") + extra;
    text += "}";
    return ConfigDataNew::FromJson(text);
}

// A registered holder whose built-in asset is whatever the test says, and a
// record of the configuration events in the order they came.
class ConfigHolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Config::Load is static and works on the registered instance, so this comes before any
        // load in a test.
        Config::SetInstance(&holder);
        // The lambda reads the asset member at the time of the load, so a test can put another
        // document there between two loads.
        holder.SetAssetLoader([this](const std::string& path) {
            paths.push_back(path);
            return asset;
        });
        EventManager::Instance().AddListener(EventDelegate<ConfigChangedEvent>(this, &ConfigHolderTest::OnChanged));
        EventManager::Instance().AddListener(EventDelegate<ConfigLoadedEvent>(this, &ConfigHolderTest::OnLoaded));
    }
    void TearDown() override {
        // A delegate built anew from the same object and method stands for the one added in SetUp.
        // Without the removal, later events would call into a destroyed fixture.
        EventManager::Instance().RemoveListener(EventDelegate<ConfigChangedEvent>(this, &ConfigHolderTest::OnChanged));
        EventManager::Instance().RemoveListener(EventDelegate<ConfigLoadedEvent>(this, &ConfigHolderTest::OnLoaded));
        // The holder is a member of the fixture and is destroyed with it, so the static pointer
        // must not outlast the test.
        Config::SetInstance(nullptr);
    }
    void OnChanged(const ConfigChangedEvent&) { events.push_back("changed"); }
    void OnLoaded(const ConfigLoadedEvent&) {
        events.push_back("loaded");
        // Checked inside the listener, because the flag has to be up before the event goes out and
        // not just when Load returns.
        EXPECT_TRUE(Config::ConfigLoaded);
    }

    Config holder;
    // Null until a test sets it, which the loader passes on as a missing asset.
    std::shared_ptr<const ConfigDataNew> asset;
    std::vector<std::string> events, paths;
};

}  // namespace

TEST_F(ConfigHolderTest, FirstLoadInstallsThenAnnounces) {
    asset = Document(7);
    EXPECT_TRUE(Config::Load());
    // Listeners for the loaded event may count on the new document being in place, as the change
    // is reported first.
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "loaded"}));
    EXPECT_EQ(paths, (std::vector<std::string>{"Configs/ConfigDataNew"}));
    EXPECT_TRUE(Config::ConfigLoaded);
    // The holder shares the very document the loader returned; nothing is copied.
    EXPECT_EQ(holder.DataShared(), asset);
    EXPECT_EQ(holder.Version()->patch, 7);
}

TEST_F(ConfigHolderTest, SamePatchKeepsTheDocumentButAnnouncesAgain) {
    asset = Document(7);
    Config::Load();
    auto first = holder.DataShared();
    // A second object with the same patch, so the pointer comparison below can tell whether the
    // held one was replaced.
    asset = Document(7);
    events.clear();
    Config::Load();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(holder.DataShared(), first);
}

TEST_F(ConfigHolderTest, OnlyAHigherPatchReplacesTheDocument) {
    EXPECT_TRUE(holder.UpdateConfig(Document(7)));
    auto newer = Document(8);
    EXPECT_TRUE(holder.UpdateConfig(newer));
    EXPECT_EQ(holder.DataShared(), newer);
    // Against the held patch 8, both a lower patch (6) and an equal one (8) are refused.
    EXPECT_FALSE(holder.UpdateConfig(Document(6)));
    EXPECT_FALSE(holder.UpdateConfig(Document(8)));
    EXPECT_EQ(holder.DataShared(), newer);
    // Two replacements give two change events; the refused candidates give none, and UpdateConfig
    // alone does not send the loaded event.
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "changed"}));
    EXPECT_FALSE(holder.UpdateConfig(nullptr));
}

TEST_F(ConfigHolderTest, VersionRowsDecideWhatIsCompared) {
    // A held document without version rows is replaced every time.
    EXPECT_TRUE(holder.UpdateConfig(Document(std::nullopt)));
    // Neither side has a patch to compare, and the held document still gives way.
    EXPECT_TRUE(holder.UpdateConfig(Document(std::nullopt)));
    EXPECT_TRUE(holder.UpdateConfig(Document(3)));
    // Over a versioned document, a candidate without a version row is refused and logged.
    Engine::Log::Capture log;
    // The refusal leaves patch 3 in place, as the last check shows.
    EXPECT_FALSE(holder.UpdateConfig(Document(std::nullopt)));
    EXPECT_TRUE(log.Contains(Level::Error, "[Configs]: Update config exception "));
    EXPECT_EQ(holder.Version()->patch, 3);
}

// Announcing empty sheets would open the park with no currency and no working
// building, and let the player service load and then save over the record.
TEST_F(ConfigHolderTest, MissingAssetInstallsAndAnnouncesNothing) {
    asset = nullptr;
    Engine::Log::Capture log;
    EXPECT_FALSE(Config::Load());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains(Level::Error, "No configuration is held: it is not announced"));
    // With nothing held, sheet accessors still return an empty sheet, while the accessor for the
    // single settings row returns null, so callers have to test it.
    EXPECT_FALSE(holder.HasData());
    EXPECT_TRUE(holder.Buildings().empty()) << "an early reader sees empty sheets";
    EXPECT_EQ(holder.SettingsConfig(), nullptr);
}

TEST_F(ConfigHolderTest, AccessorsShareTheHeldSheets) {
    holder.UpdateConfig(Document(1, R"("buildings": [{"id": "a"}, {"id": "a"}], "settings": [])"));
    // Repeated calls give the same address, the sheet inside the held document, so no copy is made
    // for a reader.
    EXPECT_EQ(&holder.Buildings(), &holder.Buildings());
    EXPECT_EQ(&holder.Buildings(), &holder.Data().buildings);
    EXPECT_EQ(holder.Buildings().size(), 2u) << "duplicates included, in document order";
    EXPECT_EQ(holder.SettingsConfig(), nullptr) << "an empty settings sheet is nothing, not a failure";
    // The patch has to rise from 1 to 2 here, or the holder would keep the first document and its
    // empty settings sheet.
    holder.UpdateConfig(Document(2, R"("settings": [{"id": "first", "cameraSpeed": 1}, {"id": "second"}])"));
    EXPECT_EQ(holder.SettingsConfig()->id, "first");
    EXPECT_TRUE(holder.Staff().empty());
}

// The second argument chooses how a broken text is reported: with true it is logged and null comes
// back, with false ConfigReadError reaches the caller.
TEST_F(ConfigHolderTest, ReadConfigReportsEmptyAndBrokenTexts) {
    Engine::Log::Capture log;
    EXPECT_EQ(holder.ReadConfig("", true), nullptr);
    EXPECT_TRUE(log.Contains(Level::Error, "[Configs]: Config is empty"));
    EXPECT_THROW(holder.ReadConfig("{broken", false), ConfigReadError);
    EXPECT_EQ(holder.ReadZipConfig("{broken", true), nullptr);
    EXPECT_TRUE(log.Contains(Level::Error, "[Configs]: Update config exception "));
    auto twin = holder.ReadConfig(R"({"version": [{"id": "v", "patch": 1}]})", false);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(AConfigData::Current(), twin);
    // A successful read made the twin the current document, which is static and would otherwise be
    // seen by later tests.
    AConfigData::ResetCurrentForTests();
}

namespace {
// Stands in for the server: it counts load requests, and the test fires its notices by hand to
// play the answer.
class FakeServerLoader : public Bustlefield::Configs::IServerConfigLoader {
public:
    Bustlefield::Configs::Notice<>& ConfigLoaded() override { return loaded; }
    Bustlefield::Configs::Notice<int64_t>& ErrorLoadingConfig() override { return error; }
    Bustlefield::Configs::Notice<bool>& ConfigClientIdResolvedOnClient() override { return clientId; }
    void Load() override { ++loads; }
    Bustlefield::Configs::Notice<> loaded;
    Bustlefield::Configs::Notice<int64_t> error;
    Bustlefield::Configs::Notice<bool> clientId;
    int loads = 0;
};
}  // namespace

TEST_F(ConfigHolderTest, TestSceneLoaderLoadsAtOnceAndOnceMoreWhenTheServerAnswers) {
    asset = Document(1);
    auto server = std::make_shared<FakeServerLoader>();
    Bustlefield::Configs::ConfigLoader loader(server);
    // Initialize asks the server and also loads the built-in asset without waiting, hence one
    // server load and one path already.
    loader.Initialize();
    EXPECT_EQ(server->loads, 1);
    EXPECT_EQ(paths.size(), 1u);
    server->loaded.Invoke();
    EXPECT_EQ(paths.size(), 2u);
    EXPECT_TRUE(server->loaded.Empty()) << "it leaves the notice after the first answer";
    // A second answer must change nothing, because the loader has unsubscribed and the path count
    // stays at 2.
    server->loaded.Invoke();
    EXPECT_EQ(paths.size(), 2u);
}

namespace {
// A data folder of its own holding one configuration text (none when empty).
struct DataFolder {
    std::filesystem::path dir;
    // Taken by the member initializer, which runs before the constructor body changes the data
    // folder, so the destructor can put the old one back.
    std::string before = Engine::Paths::DataDir();
    DataFolder(const std::string& name, const std::string& text) {
        dir = std::filesystem::path(::testing::TempDir()) / ("config-prefetch-" + name);
        // A folder left by an earlier run could hold a stale file, which would spoil the case
        // without one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Configs");
        // The temporary stream is closed at the end of the statement, so the text is fully on disk
        // before the folder becomes the data folder.
        if (!text.empty()) std::ofstream(dir / "Configs" / "ConfigDataNew.json") << text;
        Engine::Paths::SetDataDir(dir.string());
    }
    ~DataFolder() {
        // Folders can be nested: the inner one restores the outer one, as its saved path was taken
        // while that was set.
        Engine::Paths::SetDataDir(before);
        std::filesystem::remove_all(dir);
    }
};

// Gives -1 both for no document and for a document without version rows, so tests can compare a
// single number.
int PatchOf(const std::shared_ptr<const ConfigDataNew>& doc) {
    return doc && !doc->version.empty() ? doc->version.front().patch : -1;
}
}  // namespace

TEST(ConfigPrefetch, ALoadTakesTheParseBegunAheadAndReportsWhatItSaidOnItsOwnThread) {
    struct Case {
        const char* what;
        std::string text;
        int patch;           // of the document loaded; -1 for none
        const char* logged;  // a line the load reports, "" for none
        Level level;
    };
    const Case cases[] = {
        {"a sound document", R"({"version": [{"id": "v", "patch": 12}]})", 12, "", Level::Info},
        {"an unknown sheet", R"({"version": [{"id": "v", "patch": 5}], "nosuchsheet": []})", 5, "unknown sheet 'nosuchsheet'",
         Level::Warning},
        {"text that is no JSON", R"({"version": [{"id": )", -1, "cannot be read", Level::Error},
        {"no file", "", -1, "No built-in configuration at Configs/ConfigDataNew", Level::Error},
    };
    for (const Case& c : cases) {
        // The difference of the two addresses is the case's index, 0 to 3, which gives each case a
        // folder name of its own.
        DataFolder folder(std::to_string(&c - cases), c.text);
        // Every line reaches the sinks on the thread that loads (the play gate's sink is not for two threads).
        const auto loader = std::this_thread::get_id();
        std::vector<std::string> elsewhere;
        std::mutex mutex;
        const int sink = Engine::Log::AddSink([&](const Engine::Log::Line& line) {
            // Lines from the loading thread are the wanted ones; what remains is kept and has to
            // be an empty list at the end.
            if (std::this_thread::get_id() == loader) return;
            std::lock_guard lock(mutex);
            elsewhere.push_back(line.text);
        });
        Engine::Log::Capture log;
        std::shared_ptr<const ConfigDataNew> doc;
        {
            // The prefetch ends with this block while the sink is still attached, so a line logged
            // during its destruction is examined too.
            ConfigPrefetch prefetch;
            doc = prefetch.Loader()(Config::ResourcePath);
        }
        // The sink holds references to locals of this loop pass and must be gone before they are.
        Engine::Log::RemoveSink(sink);
        EXPECT_EQ(PatchOf(doc), c.patch) << c.what;
        EXPECT_EQ(elsewhere, std::vector<std::string>{}) << c.what;
        std::string said;
        // Gathers lines above the Info level, so a case with no expected line fails on any warning
        // or error and shows its text.
        for (const auto& line : log.Lines())
            if (line.level != Level::Info) said += line.text + "\n";
        if (*c.logged) EXPECT_TRUE(log.Contains(c.level, c.logged)) << c.what << ": " << said;
        else EXPECT_EQ(said, "") << c.what;
    }
}

TEST(ConfigPrefetch, ThePrefetchServesOneLoadOfItsOwnFileAndNothingOfItOutlivesItsStart) {
    DataFolder first("first", R"({"version": [{"id": "v", "patch": 1}]})");
    {
        ConfigPrefetch prefetch;
        const auto load = prefetch.Loader();
        {
            // Another data folder by the time of the load: its file, not the one parsed ahead.
            DataFolder second("second", R"({"version": [{"id": "v", "patch": 2}]})");
            // The loader began while the first folder was set, yet it has to answer from the
            // folder in force at the call.
            EXPECT_EQ(PatchOf(load(Config::ResourcePath)), 2);
        }
        // The inner folder's destructor has put the first one back, so the same loader answers
        // with patch 1.
        EXPECT_EQ(PatchOf(load(Config::ResourcePath)), 1);
        // Taken once: a file changed since is read anew by the next load (the player's retry).
        std::ofstream(first.dir / "Configs" / "ConfigDataNew.json") << R"({"version": [{"id": "v", "patch": 3}]})";
        // The file now says 3, and an answer of 1 would mean that an old parse was served a second
        // time.
        EXPECT_EQ(PatchOf(load(Config::ResourcePath)), 3);
    }
    // A start whose parse nobody took, then the next start: it finds the file as it is now.
    Config::AssetLoader stale;
    {
        ConfigPrefetch untaken;
        // Copied out to outlive its prefetch; the last check calls it after that object is gone
        // and expects the file's current patch, 4.
        stale = untaken.Loader();
    }
    std::ofstream(first.dir / "Configs" / "ConfigDataNew.json") << R"({"version": [{"id": "v", "patch": 4}]})";
    {
        ConfigPrefetch next;
        EXPECT_EQ(PatchOf(next.Loader()(Config::ResourcePath)), 4);
    }
    // A loader kept past its start reads the file itself.
    EXPECT_EQ(PatchOf(stale(Config::ResourcePath)), 4);
}

TEST(ConfigPrefetch, TheProjectHolderLoadsThroughTheStartsLoader) {
    DataFolder folder("holder", R"({"version": [{"id": "v", "patch": 7}]})");
    // Declared before the holder, so it is destroyed after it and the holder's loader does not
    // outlast the prefetch.
    ConfigPrefetch prefetch;
    Config holder;
    holder.SetAssetLoader(prefetch.Loader());
    holder.LoadDefaultConfig();
    ASSERT_NE(holder.Version(), nullptr);
    EXPECT_EQ(holder.Version()->patch, 7);
}
