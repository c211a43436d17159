// The tables that ship with the game are well formed: every language table
// has one text per identifier and the identifiers match the code's constants.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Paths.h"
#include "VModules/Localization/Csv.h"
#include "VModules/Localization/Identifiers.h"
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
    EXPECT_EQ(ids.front(), Identifiers::NO_IDENTIFIER);
    EXPECT_EQ(std::string(Identifiers::_POPUP_SPOOKY_PARK_WELCOME_GO), " POPUP_SPOOKY_PARK_WELCOME_GO");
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

// Every constant of Identifiers.h, read from its source, in the order of the
// shipped table: its text is the table's identifier at that place, and its
// name is that text with anything but letters, digits and '_' made '_'.
TEST(ShippedTables, EveryIdentifierConstantMatchesTheTable) {
    auto ids = Table("IDENTIFIERS");
    std::ifstream in(std::filesystem::path(BUSTLEFIELD_SOURCE_DIR) / "VModules/Localization/Identifiers.h");
    ASSERT_TRUE(in);
    const std::string header{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    static const std::regex constant(R"re(static constexpr const char\* (\w+) = "([^"]*)";)re");
    size_t i = 0;
    for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it, ++i) {
        const std::string name = (*it)[1], text = (*it)[2];
        ASSERT_LT(i, ids.size()) << name << ": more constants than identifiers";
        EXPECT_EQ(text, ids[i]) << name << " at " << i;
        EXPECT_EQ(std::regex_replace(text, std::regex("[^A-Za-z0-9_]"), "_"), name);
    }
    EXPECT_EQ(i, ids.size());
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
