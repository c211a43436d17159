// The tables that ship with the game are well formed: every language table
// has one text per identifier and the identifiers match the code's constants.
#include <gtest/gtest.h>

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
    ASSERT_EQ(ids.size(), 1055u);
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
