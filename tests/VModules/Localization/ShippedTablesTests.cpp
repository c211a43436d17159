// The tables that ship with the game are well formed: every language table
// has one text per identifier and the identifiers match the code's constants.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Paths.h"
#include <nlohmann/json.hpp>
#include "VModules/Localization/Csv.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Language.h"

using namespace VModules::Localization;

namespace {
std::vector<std::string> Table(const std::string& name) {
    auto text = Engine::Resources::LoadText("Localization/" + name);
    EXPECT_TRUE(text.has_value()) << name;
    return text ? CsvReader(*text).ReadAll() : std::vector<std::string>{};
}
}  // namespace

TEST(ShippedTables, EveryTableHasOneValuePerIdentifier) {
    auto ids = Table("IDENTIFIERS");
    // The list itself is pinned by the constants test below; features append to it.
    ASSERT_GT(ids.size(), 1000u);
    EXPECT_EQ(ids.front(), TextKeys::NO_IDENTIFIER.id);
    EXPECT_EQ(std::string(TextKeys::_POPUP_SPOOKY_PARK_WELCOME_GO.id), " POPUP_SPOOKY_PARK_WELCOME_GO");
    auto languages = Table("Languages");
    ASSERT_FALSE(languages.empty());
    bool hasChinese = false, hasEnglish = false;
    for (const auto& entry : languages) {
        auto lang = Language::FromJson(entry);
        ASSERT_TRUE(lang.has_value()) << entry;
        hasChinese |= lang->id == "zh-CN";
        hasEnglish |= lang->id == "en";
        EXPECT_EQ(Table(lang->name).size(), ids.size()) << lang->name;
    }
    EXPECT_TRUE(hasChinese && hasEnglish);
    for (const char* pseudo : {"SOURCES", "EMPTY", "LONGEST"}) EXPECT_EQ(Table(pseudo).size(), ids.size()) << pseudo;
}

// The generated key constants follow the shipped table: a few pinned here,
// in the table's own order, with the names the generator makes of odd ones.
TEST(ShippedTables, TheKeyConstantsAreTheTablesIdentifiers) {
    auto ids = Table("IDENTIFIERS");
    auto at = [&](const std::string& id) { return size_t(std::find(ids.begin(), ids.end(), id) - ids.begin()); };
    const std::vector<std::pair<VModules::Localization::TextKey, std::string>> pinned{
        {TextKeys::NO_IDENTIFIER, "NO_IDENTIFIER"},
        {TextKeys::POPUP_WELCOME_TITLE, "POPUP_WELCOME_TITLE"},
        {TextKeys::_POPUP_SPOOKY_PARK_WELCOME_GO, " POPUP_SPOOKY_PARK_WELCOME_GO"},
        {TextKeys::WATCH_AD, "WATCH_AD"},
        {TextKeys::UPDATING_CONTENT, "UPDATING_CONTENT"},
    };
    size_t last = 0;
    for (const auto& [key, id] : pinned) {
        EXPECT_EQ(std::string(key.id), id);
        EXPECT_LT(at(id), ids.size()) << id;
        EXPECT_GE(at(id), last) << id << " out of the table's order";
        last = at(id);
    }
}

TEST(ShippedTables, TimeUnitsAreTranslated) {
    auto ids = Table("IDENTIFIERS");
    auto zh = Table("Chinese Simplified");
    auto en = Table("English");
    auto at = [&](const std::string& id) {
        return size_t(std::find(ids.begin(), ids.end(), id) - ids.begin());
    };
    ASSERT_LT(at("STR_SECOND"), ids.size());
    EXPECT_EQ(zh[at("STR_DAY")], "天");
    EXPECT_EQ(zh[at("STR_SECOND")], "秒");
    EXPECT_EQ(en[at("STR_MINUTE")], "m");
}

// Every key the code looks up by a literal (the arguments of the Tr, GetText
// and GetTranslation wrappers in Game/, App/, VModules/ and Engine/) has a
// text of its own in both language tables: a missing key, or one whose text
// is still the identifier, would show the player the raw identifier.
TEST(ShippedTables, EveryKeyTheCodeLooksUpHasATextInBothLanguages) {
    const auto ids = Table("IDENTIFIERS");
    const auto english = Table("English");
    const auto chinese = Table("Chinese Simplified");
    ASSERT_EQ(english.size(), ids.size());
    ASSERT_EQ(chinese.size(), ids.size());
    std::map<std::string, size_t> line;
    for (size_t i = 0; i < ids.size(); ++i) line.emplace(ids[i], i);

    static const std::regex lookup(R"re(\b(?:Tr|GetText|GetTranslation)\(\s*"([^"]+)"\s*\))re");
    static const std::regex generated(R"re(\bTextKeys::(\w+))re");
    std::map<std::string, std::string> used;  // key -> the first file that looks it up
    const std::filesystem::path root(BUSTLEFIELD_SOURCE_DIR);
    for (const char* folder : {"Game", "App", "VModules", "Engine"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            for (std::sregex_iterator it(source.begin(), source.end(), lookup), end; it != end; ++it)
                used.emplace((*it)[1], std::filesystem::relative(entry.path(), root).string());
            // A generated constant is named as its identifier (the odd ones, with a blank, are looked up nowhere).
            for (std::sregex_iterator it(source.begin(), source.end(), generated), end; it != end; ++it)
                used.emplace((*it)[1], std::filesystem::relative(entry.path(), root).string());
        }
    // The scan must see the code: far fewer keys means the pattern or the paths broke.
    ASSERT_GT(used.size(), 100u);
    for (const auto& [key, file] : used) {
        auto at = line.find(key);
        if (at == line.end()) {
            ADD_FAILURE() << key << " (looked up in " << file << ") is missing from the tables";
            continue;
        }
        EXPECT_NE(english[at->second], key) << key << " (" << file << ") has no English text";
        EXPECT_NE(chinese[at->second], key) << key << " (" << file << ") has no Chinese text";
        EXPECT_FALSE(english[at->second].empty() || chinese[at->second].empty()) << key << " (" << file << ")";
    }
    // The keys that once showed raw are among those looked up, so the check above covers them.
    for (const char* key : {"WATCH_AD", "UPDATING_CONTENT", "COMPETITOR_RANK_TAB", "GHOST_TITLE"}) EXPECT_TRUE(used.count(key)) << key;
}

// The configuration names the texts of its rows (module and evolution
// descriptions, offer titles, the rewards' names in the ranking); each one
// has its text in both languages. Besides the fields listed, every value of
// an identifier's shape anywhere in the document is checked as well.
TEST(ShippedTables, EveryTextTheConfigurationNamesHasATextInBothLanguages) {
    const auto ids = Table("IDENTIFIERS");
    const auto english = Table("English");
    const auto chinese = Table("Chinese Simplified");
    ASSERT_EQ(english.size(), ids.size());
    ASSERT_EQ(chinese.size(), ids.size());
    std::map<std::string, size_t> line;
    for (size_t i = 0; i < ids.size(); ++i) line.emplace(ids[i], i);

    const auto text = Engine::Resources::LoadText("Configs/ConfigDataNew.json");
    ASSERT_TRUE(text.has_value());
    const auto document = nlohmann::json::parse(*text);
    const std::map<std::string, std::vector<std::string>> textFields{
        {"modules", {"title", "description"}},          {"evolutions", {"description"}},
        {"buildings", {"description"}},                 {"offers", {"title", "description"}},
        {"doubleOffers", {"offerTitleId", "durationStringId"}}, {"parks", {"goalDescription", "tokensDescription"}},
        {"rewards", {"crowdinId"}}};
    std::map<std::string, std::string> named;  // key -> where the document names it
    for (const auto& [sheet, fields] : textFields) {
        ASSERT_TRUE(document.contains(sheet) && document[sheet].is_array()) << sheet;
        for (const auto& row : document[sheet])
            for (const auto& field : fields)
                if (row.contains(field) && row[field].is_string() && !row[field].get<std::string>().empty())
                    named.emplace(row[field].get<std::string>(), sheet + "/" + row.value("id", std::string("?")) + "/" + field);
    }
    ASSERT_GT(named.size(), 50u);
    static const std::regex identifier("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
    std::function<void(const nlohmann::json&, const std::string&)> sweep = [&](const nlohmann::json& v, const std::string& where) {
        if (v.is_object())
            for (const auto& [k, child] : v.items()) sweep(child, where + "/" + k);
        else if (v.is_array())
            for (const auto& child : v) sweep(child, where);
        else if (v.is_string() && std::regex_match(v.get<std::string>(), identifier))
            named.emplace(v.get<std::string>(), where);
    };
    sweep(document, "");
    for (const auto& [key, where] : named) {
        auto at = line.find(key);
        if (at == line.end()) {
            ADD_FAILURE() << key << " (" << where << ") is missing from the tables";
            continue;
        }
        EXPECT_NE(english[at->second], key) << key << " (" << where << ") has no English text";
        EXPECT_NE(chinese[at->second], key) << key << " (" << where << ") has no Chinese text";
    }
    // Texts the long session once found drawn raw.
    for (const char* key : {"MODULE_STOCK_TITLE", "MODULE_STOCK_DESCRIPTION", "EVOLUTION_2_DESCRIPTION"}) EXPECT_TRUE(named.count(key)) << key;
}
