/*
 * Checks how the localization manager picks a start language, installs fallback fonts and steps
 * through the configured languages. A fixture-based test sets the system language or the order,
 * builds a manager and calls Initialize before any CycleLanguage. Results are read from shared
 * state: the module's current language, the preferences, the engine's fallback font list and the
 * log. That state outlives a manager, so the fixture resets the fonts before and after a test. The
 * last test replaces the callbacks with small fakes of the player service and the configuration.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Engine/Core/Log.h"
#include "Engine/Text/Fonts.h"
#include "Game/services/localization/Localization.h"
#include "Game/services/localization/LocalizationInitialized.h"
#include "Game/services/localization/LocalizationManager.h"
#include "VEventManager/EventManager.h"
#include "tests/VModules/Localization/LocalizationFixture.h"

using Bustlefield::LocalizationMgr::LocalizationManager;
using Bustlefield::LocalizationMgr::LocalizationManagerServices;
using VModules::Localization::FileController;
namespace Module = VModules::Localization;

namespace {

const char* kFontSettings = R"({"m_languages": [
  {"language": "Japanese", "staticAsset": {"name": "JS", "paths": []}, "dynamicAsset": {"name": "JD", "paths": []}},
  {"language": "Chinese", "staticAsset": {"name": "CS", "paths": []}, "dynamicAsset": {"name": "CD", "paths": []}},
  {"language": "Korean", "staticAsset": {"name": "KS", "paths": []}, "dynamicAsset": {"name": "KD", "paths": []}}
]})";

class LocalizationManagerTest : public LocalizationTesting::TablesFixture {
protected:
    // Tests build their manager later, so the tables, the font file and the listener are all in
    // place when Initialize runs.
    void SetUp() override {
        TablesFixture::SetUp();
        WriteStandardTables();
        WriteFile("FontAssets.json", kFontSettings);
        Engine::Text::ResetFallbackFonts();
        VEventManager::EventManager::Instance().AddListener(
            VEventManager::EventDelegate<GameEvents::LocalizationInitialized>(this, &LocalizationManagerTest::OnInit));
    }
    void TearDown() override {
        // The bus outlives the fixture, so a delegate left behind would point at a destroyed
        // object. A newly built delegate is enough to remove the old one because it names the same
        // object and method.
        VEventManager::EventManager::Instance().RemoveListener(
            VEventManager::EventDelegate<GameEvents::LocalizationInitialized>(this, &LocalizationManagerTest::OnInit));
        Engine::Text::ResetFallbackFonts();
        TablesFixture::TearDown();
    }
    // Keeps the announcements in order, so a repeated event shows up as well as a wrong language.
    void OnInit(const GameEvents::LocalizationInitialized& e) { initialized.push_back(e.language->id); }

    // Both callbacks capture the fixture, not copies of its fields. A test can therefore change
    // the order after construction and the next cycle sees it, but the manager must not outlive
    // the fixture.
    LocalizationManager Make() {
        LocalizationManagerServices s;
        s.languageOrder = [this] { return order; };
        s.setCurrentLanguageId = [this](const std::string& id) { storedLanguageId = id; };
        return LocalizationManager(s);
    }
    std::vector<std::string> FallbackNames() const {
        std::vector<std::string> names;
        for (auto& f : Engine::Text::FallbackFonts()) names.push_back(f->name);
        return names;
    }

    std::vector<std::string> order = {"en", "zh-CN", "zh-TW"};
    std::vector<std::string> initialized;
    std::string storedLanguageId;
};

}  // namespace

// Arabic is replaced before anything is announced: the event comes once, for en. The preference
// holds the name "English", not the id.
TEST_F(LocalizationManagerTest, AStartInArabicBecomesEnglishAndIsStored) {
    systemLanguage = "Arabic";
    auto manager = Make();
    manager.Initialize();
    EXPECT_EQ(Module::Localization::language()->id, "en");
    EXPECT_EQ(prefs[FileController::PLAYER_PREFS_LANGUAGE_KEY], "English");
    EXPECT_EQ(initialized, (std::vector<std::string>{"en"}));
}

TEST_F(LocalizationManagerTest, AChineseStartInstallsTheChineseFontsFirst) {
    systemLanguage = "ChineseSimplified";
    auto manager = Make();
    manager.Initialize();
    // The Chinese static and dynamic fonts lead, then come the static fonts of the other languages
    // in file order (JS, KS), then their dynamic ones (JD, KD).
    EXPECT_EQ(FallbackNames(), (std::vector<std::string>{"CS", "CD", "JS", "KS", "JD", "KD"}));
    EXPECT_EQ(::Localization::GetText("BUTTON_OK"), "确定");
    // An id without a text comes back unchanged, not as an empty string.
    EXPECT_EQ(::Localization::GetText("NOT_A_KNOWN_ID"), "NOT_A_KNOWN_ID");
    EXPECT_EQ(initialized, (std::vector<std::string>{"zh-CN"}));
}

TEST_F(LocalizationManagerTest, CycleWalksTheConfiguredOrderAndWraps) {
    auto manager = Make();
    manager.Initialize();
    ASSERT_EQ(Module::Localization::language()->id, "en");
    auto before = FallbackNames();
    manager.CycleLanguage();
    EXPECT_EQ(Module::Localization::language()->id, "zh-CN");
    // The callback receives the id, while the preferences below hold the language's name.
    EXPECT_EQ(storedLanguageId, "zh-CN");
    EXPECT_EQ(prefs[FileController::PLAYER_PREFS_LANGUAGE_KEY], "Chinese Simplified");
    EXPECT_NE(FallbackNames(), before);
    manager.CycleLanguage();
    EXPECT_EQ(Module::Localization::language()->id, "zh-TW");
    manager.CycleLanguage();
    EXPECT_EQ(Module::Localization::language()->id, "en");
    EXPECT_EQ(::Localization::GetText("BUTTON_OK"), "OK");
}

TEST_F(LocalizationManagerTest, CycleRefusesLanguagesOutsideTheOrderOrTheTables) {
    auto manager = Make();
    manager.Initialize();
    Engine::Log::Capture log;
    // Debug mode makes IDENTIFIERS the current language. It has no place in the order, so there is
    // no next entry and the language stays.
    Module::Localization::StartDebugMode(Module::DebugMode::IDENTIFIERS);
    manager.CycleLanguage();
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "can't find language IDENTIFIERS in the language cycle"));
    EXPECT_EQ(Module::Localization::language()->id, "IDENTIFIERS");

    Module::Localization::StopDebugMode();
    // After en comes fr, which the tables lack. The switch is refused and en remains current.
    order = {"en", "fr"};
    manager.CycleLanguage();
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "can't find language fr in resources"));
    EXPECT_EQ(Module::Localization::language()->id, "en");
    EXPECT_EQ(storedLanguageId, "");
}

TEST_F(LocalizationManagerTest, FallbackListOfAnotherSizeIsLeftAlone) {
    // The list must be resized before Initialize, which is where the fonts would go in. On a size
    // mismatch none are replaced, so five default entries remain.
    Engine::Text::FallbackFonts().resize(5, Engine::Text::DefaultFont());
    systemLanguage = "ChineseSimplified";
    Engine::Log::Capture log;
    auto manager = Make();
    manager.Initialize();
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "font assets wrong size 5 and 7"));
    EXPECT_EQ(FallbackNames(), std::vector<std::string>(5, "Default"));
}

TEST_F(LocalizationManagerTest, MissingFontSettingsOnlyMatterForChinese) {
    RemoveFile("FontAssets.json");
    Engine::Log::Capture log;
    auto manager = Make();
    manager.Initialize();  // English: no fonts needed
    EXPECT_FALSE(log.Contains("can't find settings!"));
    // The step from en to zh-CN needs the font settings. Their absence is logged as an error but
    // does not stop the language change.
    manager.CycleLanguage();
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "can't find settings!"));
    EXPECT_EQ(Module::Localization::language()->id, "zh-CN");
}

// Runs without the fixture, so the short font names written by SetUp play no part here.
TEST(ShippedFontSettings, GiveSixFontsThatFitTheFallbackList) {
    auto settings = LocalizationSettings::Load();
    ASSERT_NE(settings, nullptr);
    auto fonts = settings->GetAssetsForLanguage("zh-CN");
    EXPECT_EQ(fonts.size(), Engine::Text::kFallbackFontCount);
    EXPECT_EQ(fonts.front()->name, "Chinese Static");
    for (auto& f : fonts) EXPECT_FALSE(f->path.empty());
}

namespace {
// The manager accepts these otherwise unrelated types, so it depends on their member names:
// renaming one here breaks the build.
struct FakeSettingsRow {
    std::vector<std::string> languageOrder;
};
struct FakeConfig {
    FakeSettingsRow row;
    bool loaded = true;
    const FakeSettingsRow* SettingsConfig() const { return loaded ? &row : nullptr; }
};
struct FakeSettingsData {
    std::optional<std::string> currentLanguageId;
};
struct FakePlayerService {
    FakeSettingsData settings;
    // Returned by reference, so that what the manager writes lands in the fake and can be checked.
    FakeSettingsData& Settings() { return settings; }
};
}  // namespace

TEST_F(LocalizationManagerTest, BuiltFromThePlayerServiceAndTheConfiguration) {
    FakePlayerService player;
    FakeConfig config;
    config.row.languageOrder = {"en", "zh-CN"};
    LocalizationManager manager(player, config);
    manager.Initialize();
    manager.CycleLanguage();
    EXPECT_EQ(player.settings.currentLanguageId, std::optional<std::string>("zh-CN"));
    // The manager asks the configuration again on each cycle, so this takes effect without
    // rebuilding it. With no order to search, zh-CN is reported like any language outside the
    // cycle.
    config.loaded = false;  // no settings row: nothing to cycle through
    Engine::Log::Capture log;
    manager.CycleLanguage();
    EXPECT_TRUE(log.Contains("can't find language zh-CN in the language cycle"));
}
