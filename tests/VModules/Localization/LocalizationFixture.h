/*
 * Gives a test its own data and persistent folders, an in-memory preference store and a system
 * language it can choose. SetUp redirects the static paths, preferences and facade to these, and
 * TearDown puts them back. Tests write their tables after SetUp and before the first use of the
 * facade, which loads them on demand.
 */
#pragma once
// A built-in resources folder of our own with small tables, and an in-memory
// preference store, so that each test starts the module from a known state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Paths.h"
#include "VModules/Localization/Csv.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/Preferences.h"

namespace LocalizationTesting {

inline std::string Quote(const std::vector<std::string>& values) {
    // The line break in the separator puts one value on a line. Readers skip what lies between the
    // quotes, so it does not change the values.
    VModules::Localization::CsvWriter w(",\n");
    w.WriteMultiple(values);
    return w.ToString();
}

class TablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembered for TearDown, since the paths are shared by the whole process.
        m_oldData = Engine::Paths::DataDir();
        m_oldPersistent = Engine::Paths::PersistentDir();
        // The process id and the test name keep runs in parallel processes out of each other's
        // folders.
        m_root = std::filesystem::temp_directory_path() /
                 ("bf-loc-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run may have left a folder with the same name, so it is emptied before use.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "data" / "Localization");
        std::filesystem::create_directories(m_root / "persistent");
        Engine::Paths::SetDataDir((m_root / "data").string());
        Engine::Paths::SetPersistentDir((m_root / "persistent").string());
        VModules::Localization::Preferences::Backend b;
        // A missing key answers nullopt rather than an empty string, so "never stored" stays
        // distinct from "stored as empty".
        b.get = [this](const std::string& k) -> std::optional<std::string> {
            auto it = prefs.find(k);
            if (it == prefs.end()) return std::nullopt;
            return it->second;
        };
        // Counts every store, even one that writes the same value again; removals are not counted.
        b.set = [this](const std::string& k, const std::string& v) { prefs[k] = v; ++prefWrites; };
        b.remove = [this](const std::string& k) { prefs.erase(k); };
        // The functions capture this fixture, so the backend must be reset before the fixture goes
        // away.
        VModules::Localization::Preferences::SetBackend(b);
        VModules::Localization::Localization::Reset();
        VModules::Localization::Localization::SetSystemLanguageProvider([this] { return systemLanguage; });
        WriteFile("Settings.json", "{\"remoteLocalizationKey\": \"\"}");
    }

    void TearDown() override {
        // The facade is reset first, while the system language provider, the backend and the
        // folders it was using still exist. The folder is deleted last, once the paths no longer
        // point into it.
        VModules::Localization::Localization::Reset();
        VModules::Localization::Localization::SetSystemLanguageProvider(nullptr);
        VModules::Localization::Preferences::ResetBackend();
        Engine::Paths::SetDataDir(m_oldData);
        Engine::Paths::SetPersistentDir(m_oldPersistent);
        std::filesystem::remove_all(m_root);
    }

    void WriteFile(const std::string& name, const std::string& text) {
        // Binary mode keeps line breaks exactly as given on every platform. The temporary stream
        // closes at the end of the statement, so the file is complete when the function returns.
        std::ofstream(m_root / "data" / "Localization" / name, std::ios::binary) << text;
    }
    void WriteTable(const std::string& name, const std::vector<std::string>& values) {
        WriteFile(name + ".txt", Quote(values));
    }
    void RemoveFile(const std::string& name) { std::filesystem::remove(m_root / "data" / "Localization" / name); }

    // Three languages: English, Chinese Simplified and one with id "ar".
    void WriteStandardTables() {
        WriteTable("Languages", {R"({"name":"English","id":"en"})", R"({"name":"Chinese Simplified","id":"zh-CN"})",
                                 R"({"name":"Chinese Traditional","id":"zh-TW"})", R"({"name":"Arabic","id":"ar"})"});
        // Position alone ties a text to its identifier: BUTTON_OK is second here, so its text is
        // the second value of each language table below. A new identifier needs a value at the
        // same place in all of them.
        WriteTable("IDENTIFIERS", {"STR_DAY", "BUTTON_OK", "GREETING"});
        WriteTable("English", {"d", "OK", "Hello %name%"});
        WriteTable("Chinese Simplified", {"天", "确定", "你好 %name%"});
        WriteTable("Chinese Traditional", {"天", "確定", "你好 %name%"});
        WriteTable("Arabic", {"ي", "حسنا", "مرحبا %name%"});
    }

    std::filesystem::path persistent() const { return m_root / "persistent"; }

    // Tests both seed this map before the first query and read it afterwards to see what was
    // stored.
    std::map<std::string, std::string> prefs;
    int prefWrites = 0;
    std::string systemLanguage = "English";

private:
    std::filesystem::path m_root;
    std::string m_oldData, m_oldPersistent;
};

}  // namespace LocalizationTesting
