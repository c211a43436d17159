/*
 * Exercises the static Localization facade over the small tables and the in-memory preferences of
 * the fixture. A test typically writes tables, seeds a preference or a system language, and then
 * lets Initialize or the first query load everything. Files and preferences that should affect the
 * start must therefore be in place before that first call. Later steps switch languages, remove
 * files or store downloaded sets, and the effect is read back through translations, listeners, the
 * log and the preference map.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Core/Log.h"
#include "LocalizationFixture.h"
#include "VModules/Localization/Localization.h"

using VModules::Localization::DebugMode;
using VModules::Localization::FileController;
using VModules::Localization::Localization;
using VModules::Localization::TextListener;

namespace {
class LocalizationFacade : public LocalizationTesting::TablesFixture {};
}  // namespace

TEST_F(LocalizationFacade, StartsInTheSystemLanguageAndStoresIt) {
    WriteStandardTables();
    systemLanguage = "ChineseSimplified";  // matches "Chinese Simplified" once blanks are removed
    // There is no Initialize call here: the first query chooses the language and loads the tables.
    EXPECT_EQ(Localization::GetTranslation("STR_DAY"), "天");
    EXPECT_EQ(Localization::language()->id, "zh-CN");
    // What is stored is the name as the language list spells it, blanks included, neither the id
    // nor the system's spelling.
    EXPECT_EQ(prefs[FileController::PLAYER_PREFS_LANGUAGE_KEY], "Chinese Simplified");
    EXPECT_EQ(Localization::languages().size(), 4u);
    EXPECT_EQ(Localization::GetTranslation("NOT_IN_TABLES"), "NOT_IN_TABLES");
}

TEST_F(LocalizationFacade, UnknownSystemLanguageFallsBackToEnglish) {
    WriteStandardTables();
    systemLanguage = "Klingon";
    EXPECT_EQ(Localization::language()->name, "English");
    EXPECT_EQ(Localization::GetTranslation("BUTTON_OK"), "OK");
}

TEST_F(LocalizationFacade, SavedLanguageWinsOverTheSystemOne) {
    WriteStandardTables();
    // Seeded before the first query, because the starting language is chosen only then. The system
    // language is still English, so the traditional text can only come from the preference.
    prefs[FileController::PLAYER_PREFS_LANGUAGE_KEY] = "Chinese Traditional";
    EXPECT_EQ(Localization::GetTranslation("BUTTON_OK"), "確定");
}

TEST_F(LocalizationFacade, SavedLanguageNoLongerListedFallsBackToTheDefault) {
    WriteStandardTables();
    prefs[FileController::PLAYER_PREFS_LANGUAGE_KEY] = "Esperanto";
    Engine::Log::Capture log;
    EXPECT_EQ(Localization::language()->name, "English");
    EXPECT_TRUE(log.Contains("Esperanto"));
    // The fallback also overwrites the stale preference, so the next start finds a listed name.
    EXPECT_EQ(prefs[FileController::PLAYER_PREFS_LANGUAGE_KEY], "English");
}

TEST_F(LocalizationFacade, LanguageChangeNotifiesTextListenersBeforeTheLanguageListeners) {
    WriteStandardTables();
    Localization::Initialize();
    // Both listeners write into one list, which makes their relative order visible. The first
    // entry, "text:OK", comes from registering: a text listener is called at once with the current
    // text. The language listener gets no such first call.
    std::vector<std::string> events;
    Localization::StartListeningForChanges(
        "BUTTON_OK", TextListener::Bind(this, "ok", [&](const std::string& s) { events.push_back("text:" + s); }));
    Localization::AddLanguageChangedListener(this, [&] { events.push_back("language"); });
    Localization::SetLanguage("Chinese Simplified");
    Localization::RemoveLanguageChangedListener(this);
    EXPECT_EQ(events, (std::vector<std::string>{"text:OK", "text:确定", "language"}));
}

TEST_F(LocalizationFacade, SettingTheCurrentLanguageAgainOnlyStoresItsName) {
    WriteStandardTables();
    Localization::Initialize();
    int changes = 0;
    Localization::AddLanguageChangedListener(this, [&] { ++changes; });
    // Starting up already stores a language, so the count is taken after Initialize and only the
    // difference is compared.
    int writes = prefWrites;
    Localization::SetLanguage("English");
    Localization::RemoveLanguageChangedListener(this);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(prefWrites, writes + 1);
}

TEST_F(LocalizationFacade, UnknownLanguageNameChangesAndStoresNothing) {
    WriteStandardTables();
    Localization::Initialize();
    int writes = prefWrites;
    Localization::SetLanguage("Elvish");
    // A name that is not listed is dropped before anything is stored, whereas setting the current
    // language again costs one write.
    EXPECT_EQ(prefWrites, writes);
    EXPECT_EQ(Localization::language()->name, "English");
}

TEST_F(LocalizationFacade, VariablesReachTheCurrentTexts) {
    WriteStandardTables();
    // The variable is set before any text has been asked for and must also survive the later
    // switch, when the texts are replaced by those of another table.
    Localization::SetVariable("name", "Ana");
    EXPECT_EQ(Localization::GetTranslation("GREETING"), "Hello Ana");
    Localization::SetLanguage("Chinese Simplified");
    EXPECT_EQ(Localization::GetTranslation("GREETING"), "你好 Ana");
}

TEST_F(LocalizationFacade, MissingLanguageListAnswersIdentifiers) {
    WriteStandardTables();
    // Only the list goes; the identifiers and the English table are still there. Without the list
    // no language can be chosen, so queries answer with the identifier.
    RemoveFile("Languages.txt");
    Engine::Log::Capture log;
    EXPECT_EQ(Localization::GetTranslation("BUTTON_OK"), "BUTTON_OK");
    EXPECT_TRUE(Localization::languages().empty());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Languages"));
}

TEST_F(LocalizationFacade, MissingLanguageTableKeepsThePreviousTextsButStillAnnounces) {
    WriteStandardTables();
    Localization::Initialize();
    // Removed after Initialize, so the English texts are already loaded when the switch fails to
    // find the Arabic table.
    RemoveFile("Arabic.txt");
    int changes = 0;
    Localization::AddLanguageChangedListener(this, [&] { ++changes; });
    Localization::SetLanguage("Arabic");
    Localization::RemoveLanguageChangedListener(this);
    EXPECT_EQ(changes, 1);
    // The current language and the shown texts differ from here on: the id is already "ar" while
    // BUTTON_OK still reads the English "OK".
    EXPECT_EQ(Localization::language()->id, "ar");
    EXPECT_EQ(Localization::GetTranslation("BUTTON_OK"), "OK");
}

TEST_F(LocalizationFacade, DebugModeShowsPseudoTablesUntilStopped) {
    WriteStandardTables();
    // One value per identifier of the standard tables, as in a language table.
    WriteTable("EMPTY", {"", "", ""});
    Localization::Initialize();
    Localization::StartDebugMode(DebugMode::EMPTY);
    EXPECT_EQ(Localization::GetTranslation("BUTTON_OK"), "");
    // A pseudo table is only shown, never stored as the language, so a restart would come back in
    // English.
    EXPECT_EQ(prefs[FileController::PLAYER_PREFS_LANGUAGE_KEY], "English");
    Localization::StopDebugMode();
    EXPECT_EQ(Localization::GetTranslation("BUTTON_OK"), "OK");
}

TEST_F(LocalizationFacade, DownloadedTablesOfTheSavedSetReplaceTheBuiltInOnesAndBlockDebugMode) {
    WriteStandardTables();
    // Replaces the settings written by SetUp. The key has to equal the set name given to
    // SaveFiles, or the downloaded tables are ignored.
    WriteFile("Settings.json", "{\"remoteLocalizationKey\": \"set-7\"}");
    WriteTable("EMPTY", {"", "", ""});
    FileController files;
    // Values go by position: "Okay" is second, as BUTTON_OK is in the identifier table.
    files.SaveFiles("set-7", {{"English.txt", LocalizationTesting::Quote({"day", "Okay", "Hey"})},
                              {"../escape.txt", "\"x\""}});
    // The second entry's name climbs out of its folder, and no such file may appear directly under
    // the persistent one.
    EXPECT_FALSE(std::filesystem::exists(persistent() / "escape.txt"));
    EXPECT_EQ(prefs[FileController::LOCALIZATION_ID_KEY], "set-7");
    EXPECT_EQ(Localization::GetTranslation("BUTTON_OK"), "Okay");
    EXPECT_TRUE(Localization::fileController()->anyFileLoadedFromCache);
    Localization::StartDebugMode(DebugMode::EMPTY);
    // With a table loaded from the downloaded set, the request for debug mode changes nothing;
    // otherwise the text would be empty here.
    EXPECT_EQ(Localization::GetTranslation("BUTTON_OK"), "Okay");
    Localization::ClearCacheFolder();
    EXPECT_FALSE(std::filesystem::exists(persistent() / "Localization"));
}

TEST_F(LocalizationFacade, DownloadedTablesOfAnotherSetAreIgnored) {
    WriteStandardTables();
    WriteFile("Settings.json", "{\"remoteLocalizationKey\": \"set-8\"}");
    FileController files;
    files.SaveFiles("set-7", {{"English.txt", LocalizationTesting::Quote({"day", "Okay", "Hey"})}});
    EXPECT_EQ(Localization::GetTranslation("BUTTON_OK"), "OK");
    EXPECT_FALSE(Localization::fileController()->anyFileLoadedFromCache);
}

TEST_F(LocalizationFacade, FindsLanguagesByPartOfTheirName) {
    WriteStandardTables();
    Localization::Initialize();
    EXPECT_EQ(Localization::FindLanguageByName("chinese")->id, "zh-CN");  // first match wins
    // Blanks and case are ignored in the comparison, so the joined spelling finds "Chinese
    // Traditional".
    EXPECT_EQ(Localization::FindLanguageByName("ChineseTraditional")->id, "zh-TW");
    EXPECT_EQ(Localization::FindLanguageByName("ENGLISH")->id, "en");
    EXPECT_EQ(Localization::FindLanguageByName("Finnish"), nullptr);
}

#include "Engine/Core/World.h"
#include "VModules/Localization/LocalizedText.h"

TEST_F(LocalizationFacade, LocalizedLabelsFollowTheLanguageWhileEnabled) {
    WriteStandardTables();
    Engine::World::Instance().Reset();
    auto* go = Engine::GameObject::Create("Label");
    auto* child = Engine::GameObject::Create("Text", go->transform());
    auto* label = child->AddComponent<Engine::UI::Text>();
    auto* localized = go->AddComponent<VModules::Localization::LocalizedText>();
    // The text component sits on a child object, and the localized component finds it there by
    // itself.
    EXPECT_EQ(localized->textLabel, label);
    localized->SetIdentifier("BUTTON_OK");
    EXPECT_EQ(label->text(), "OK");
    Localization::SetLanguage("Chinese Simplified");
    EXPECT_EQ(label->text(), "确定");
    localized->SetEnabled(false);
    Localization::SetLanguage("English");
    EXPECT_EQ(label->text(), "确定");  // not listening while disabled
    localized->SetEnabled(true);
    // Enabling brings the label up to date at once, without waiting for another language change.
    EXPECT_EQ(label->text(), "OK");
    localized->SetIdentifier("STR_DAY");
    Localization::SetLanguage("Chinese Simplified");
    // The label now follows the new identifier only. Had the old one stayed in effect, it would
    // read the text of BUTTON_OK.
    EXPECT_EQ(label->text(), "天");

    VModules::Localization::LocalizationVariable name("name");
    // A variable that was never set reads as its own name, just as it does inside a text.
    EXPECT_EQ(name.value(), "name");
    name.SetValue("Lin");
    EXPECT_EQ(Localization::GetTranslation("GREETING"), "你好 Lin");
    Engine::World::Instance().Reset();
}
