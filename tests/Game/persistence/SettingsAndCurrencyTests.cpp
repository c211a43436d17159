/*
 * Checks what saved settings and currency balances look like as JSON and how they are read back,
 * both from the program's own output and from damaged input. The settings tests set members
 * directly or through OnInit with a fixed clock, while the currency tests fill an optional map and
 * compare the exact text. Reading is lenient throughout: a bad member is logged and costs only
 * itself or one entry, so these tests look at both the resulting values and the captured log.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Engine/Core/Application.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Game/persistence/ObscuredCurrenciesData.h"
#include "Game/persistence/SettingsData.h"
#include "SaveFixtures.h"

using namespace SaveTest;
using Bustlefield::Currencies::Currency;
using Bustlefield::Progress::Data::SettingsData;

TEST(SettingsDataTest, OnInitFillsOnlyWhatIsMissing) {
    FixedServerClock clock(At(2026, 7, 4, 15, 30));
    SettingsData fresh;
    fresh.OnInit(clock);
    EXPECT_EQ(fresh.deviceInstallDate, "2026-07-04");
    EXPECT_EQ(fresh.install_version, SettingsData::ApplicationVersion());
    EXPECT_EQ(SettingsData::ApplicationVersion(), Engine::Application::version());
    EXPECT_TRUE(fresh.musicEnabled);
    EXPECT_TRUE(fresh.soundsEnabled);

    // Both members are already set here, so the same OnInit call must leave them alone.
    // Overwriting them would lose the real install date and first version at each start.
    SettingsData kept;
    kept.deviceInstallDate = "2020-01-02";
    kept.install_version = "0.0.9";
    kept.OnInit(clock);
    EXPECT_EQ(kept.deviceInstallDate, "2020-01-02");
    EXPECT_EQ(kept.install_version, "0.0.9");
}

TEST(SettingsDataTest, JsonMembersByNameInAnyOrder) {
    SettingsData s;
    s.deviceInstallDate = "2026-01-01";
    s.musicEnabled = false;
    s.currentLanguageId = "zh";
    s.versionCode = 3;
    // The whole text is compared, so member order counts on writing although it does not on
    // reading. OnInit was not called, which is why install_version has no value and is written as
    // null.
    EXPECT_EQ(s.ToJson().dump(),
              R"({"deviceInstallDate":"2026-01-01","musicEnabled":false,"soundsEnabled":true,"install_version":null,)"
              R"("currentLanguageId":"zh","versionCode":3})");
    EXPECT_EQ(SettingsData::FromJson(nlohmann::json::parse(s.ToJson().dump())), s);

    // Missing members keep the constructor's values; a mistyped one is logged.
    Engine::Log::Capture log;
    const auto partial = SettingsData::FromJson(nlohmann::json::parse(R"({"soundsEnabled":false,"musicEnabled":"yes"})"));
    EXPECT_FALSE(partial.soundsEnabled);
    EXPECT_TRUE(partial.musicEnabled);
    // An absent date stays without a value instead of becoming an empty string, so a later OnInit
    // can still tell that it has to be filled.
    EXPECT_FALSE(partial.deviceInstallDate.has_value());
    EXPECT_TRUE(log.Contains("musicEnabled"));
}

TEST(CurrencyBlockTest, BalancesAsKeysAndDecimalTexts) {
    ObscuredCurrenciesData block;
    block.obscuredCurrencies.emplace();
    block.obscuredCurrencies->insert_or_assign(Currency::Gold, 1500);
    block.obscuredCurrencies->insert_or_assign(Currency::Gems, -2);
    // 9000000000 does not fit into 32 bits. Balances travel as decimal strings, paired by position
    // with the numeric keys: key 6 belongs to the third text.
    block.obscuredCurrencies->insert_or_assign(Currency::Star, 9000000000LL);
    EXPECT_EQ(block.ToJson().dump(),
              R"({"currencies":null,"obscuredCurrencyKeys":[0,1,6],"obscuredCurrenciesValues":["1500","-2","9000000000"]})");

    const auto back = ObscuredCurrenciesData::FromJson(nlohmann::json::parse(block.ToJson().dump()));
    EXPECT_EQ(*back.obscuredCurrencies, *block.obscuredCurrencies);
}

// The envelope writes the block's text directly: it must stay the JSON
// writer's indented form byte for byte (readers and the upload compare it).
TEST(CurrencyBlockTest, TheDirectTextIsTheIndentedJson) {
    // The four blocks cover no map at all, an empty map, a single entry, and three entries holding
    // both 64-bit limits, inserted with Star before Gems.
    std::vector<ObscuredCurrenciesData> blocks(4);
    blocks[1].obscuredCurrencies.emplace();
    blocks[2].obscuredCurrencies.emplace();
    blocks[2].obscuredCurrencies->insert_or_assign(Currency::Gems, -2);
    blocks[3].obscuredCurrencies.emplace();
    blocks[3].obscuredCurrencies->insert_or_assign(Currency::Gold, 1500);
    blocks[3].obscuredCurrencies->insert_or_assign(Currency::Star, INT64_MIN);
    blocks[3].obscuredCurrencies->insert_or_assign(Currency::Gems, INT64_MAX);
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[i].ToIndentedJsonText(), blocks[i].ToJson().dump(2));
    }
}

// The map must exist after each bad input, even when it is empty, because callers go on to use it.
// With keys [0,1] and values ["5"], key 0 gets 5 and key 1 is dropped, which leaves one balance.
TEST(CurrencyBlockTest, BadMembersLeaveTheBalancesEmptyOrSkipOneEntry) {
    struct Case {
        const char* name;
        const char* json;
        size_t balances;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"missing keys", R"({"obscuredCurrenciesValues":["1"]})", 0, "Can't desiralize variable=obscuredCurrencyKeys"},
        {"values not an array", R"({"obscuredCurrencyKeys":[0],"obscuredCurrenciesValues":"1"})", 0,
         "Can't desiralize variable=obscuredCurrenciesValues"},
        {"fewer values than keys", R"({"obscuredCurrencyKeys":[0,1],"obscuredCurrenciesValues":["5"]})", 1, "no balance text"},
        {"not a number", R"({"obscuredCurrencyKeys":[0,1],"obscuredCurrenciesValues":["5","lots"]})", 1, "is not a 64-bit"},
        {"not an object", R"([1,2])", 0, "not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Log::Capture log;
        const auto block = ObscuredCurrenciesData::FromJson(nlohmann::json::parse(c.json));
        ASSERT_TRUE(block.obscuredCurrencies.has_value());
        EXPECT_EQ(block.obscuredCurrencies->size(), c.balances);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}
