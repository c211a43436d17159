#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Game/config/ConfigDataNew.h"
#include "ModuleFixture.h"
#include "VModules/GameConfiguration/ADataLoader.h"
#include "VModules/GameConfiguration/GameConfigValue.h"
#include "VModules/GameConfiguration/OfflineVariantSelector.h"

using namespace VModules::GameConfiguration;
using ConfigLoader::ConfigData;
using Engine::PlayerPrefs;

namespace {
constexpr const char* kDocument =
    R"({"variant": "B", "visitor": [{"id": "Vip", "name": "VIP_NAME", "unlockCost": 500}],
        "parks": [{"id": "main"}]})";

}  // namespace

using ConfigValues = ModuleTest;

TEST_F(ConfigValues, ReadThroughTheCurrentDocumentAndKeepTheFirstValueFound) {
    GameConfigString name;
    name.m_tab = "Visitor";
    name.m_id = "Vip";
    name.m_field = "name";
    name.m_isDynamicValid = true;
    name.m_defaultValue = "fallback";

    EXPECT_EQ(name.value(), "fallback") << "no document is current yet";
    EXPECT_FALSE(name.m_hasValue) << "a miss is not cached";

    ConfigData::FromJson(kDocument);
    EXPECT_EQ(name.value(), "VIP_NAME");
    EXPECT_TRUE(name.m_hasValue);

    ConfigData::FromJson(R"({"visitor": [{"id": "Vip", "name": "OTHER"}]})");
    EXPECT_EQ(static_cast<std::string>(name), "VIP_NAME") << "a found value is kept for the run";

}

TEST_F(ConfigValues, TypeMismatchFallsBackOnEveryReadAndDisabledValuesNeverLook) {
    ConfigData::FromJson(kDocument);
    GameConfigInt cost;  // the field is a 64-bit integer
    cost.m_tab = "Visitor";
    cost.m_id = "Vip";
    cost.m_field = "unlockCost";
    cost.m_isDynamicValid = true;
    cost.m_defaultValue = 7;
    Engine::Log::Capture log;
    EXPECT_EQ(cost.value(), 7);
    EXPECT_EQ(cost.value(), 7);
    EXPECT_FALSE(cost.m_hasValue);
    EXPECT_EQ(log.Count("Specified cast is not valid"), 2u) << "asked again on each read";

    GameConfigLong disabled;
    disabled.m_tab = "Visitor";
    disabled.m_id = "Vip";
    disabled.m_field = "unlockCost";
    disabled.m_defaultValue = 3;
    EXPECT_EQ(disabled.value(), 3) << "without the dynamic switch the default is used";

    GameConfigLong found = disabled;
    found.m_isDynamicValid = true;
    EXPECT_EQ(found.value(), 500);
}

TEST_F(ConfigValues, WeightedVariantChoiceIsDrawnOnceAndRemembered) {
    WriteData("Configs/VariantConfig.json",
              R"({"Variants": [{"variant": "A", "weight": 1}, {"variant": "B", "weight": 3}]})");
    auto settings = std::make_shared<GeneratedFileSettings>();
    struct Case {
        float draw;
        const char* expected;
    };
    for (Case c : {Case{0.5f, "A"}, Case{1.0f, "B"}, Case{3.9f, "B"}, Case{4.0f, ""}}) {
        PlayerPrefs::DeleteAll();
        float total = 0;
        OfflineVariantSelector selector(settings, [&](float t) {
            total = t;
            return c.draw;
        });
        EXPECT_EQ(selector.Select(), c.expected) << "draw " << c.draw;
        EXPECT_EQ(total, 4.0f);
        EXPECT_EQ(PlayerPrefs::HasKey(OfflineVariantSelector::PLAYER_PREFS_KEY), *c.expected != '\0')
            << "the total itself chooses nothing and stores nothing";
    }

    PlayerPrefs::DeleteAll();
    int draws = 0;
    OfflineVariantSelector counting(settings, [&](float) {
        ++draws;
        return 0.2f;
    });
    EXPECT_EQ(counting.Select(), "A");
    EXPECT_EQ(counting.Select(), "A");
    EXPECT_EQ(draws, 1) << "a later choice returns the stored name";
    EXPECT_EQ(counting.GetAllVariantsInString(), "A|B");
}

TEST_F(ConfigValues, OfflineLoaderReadsTheChosenVariantAndReportsIt) {
    WriteData("Configs/VariantConfig.json", R"({"Variants": [{"variant": "B", "weight": 1}]})");
    WriteData("Configs/GameConfig_B.json", kDocument);
    ConfigLoader::OfflineConfigDataLoader loader;
    loader.fileSettings = std::make_shared<GeneratedFileSettings>();
    loader.m_tracker = std::make_shared<GameConfigurationTracker>();
    loader.draw = [](float) { return 0.0f; };

    auto document = loader.Load<ConfigData>();
    ASSERT_NE(document, nullptr);
    EXPECT_NE(document->GetVisitorInfo("Vip"), nullptr);
    EXPECT_EQ(loader.m_tracker->UserData().config, "B");
    auto stored = GameConfigurationUserData::FromJson(PlayerPrefs::GetString(GameConfigurationTracker::PREFS_KEY));
    EXPECT_EQ(stored.config, "B");
    std::map<std::string, std::string> populated;
    stored.Populate(populated);
    EXPECT_EQ(populated["game_configuration_module_version"], "1.6.8");

    // A stored empty choice loads nothing and draws nothing again.
    PlayerPrefs::SetString(OfflineVariantSelector::PLAYER_PREFS_KEY, "");
    loader.draw = [](float) -> float {
        ADD_FAILURE() << "drew again";
        return 0;
    };
    EXPECT_EQ(loader.Load<ConfigData>(), nullptr);

    // A chosen variant whose file is missing or broken loads nothing.
    PlayerPrefs::SetString(OfflineVariantSelector::PLAYER_PREFS_KEY, "C");
    EXPECT_EQ(loader.Load<ConfigData>(), nullptr);
    WriteData("Configs/GameConfig_C.json", "{broken");
    EXPECT_EQ(loader.Load<ConfigData>(), nullptr);
}

TEST_F(ConfigValues, FileSettingsChecksListEveryProblemInOrder) {
    GeneratedFileSettings settings;
    std::vector<std::string> errors;
    EXPECT_FALSE(settings.IsValid(errors));
    EXPECT_EQ(errors, std::vector<std::string>{"Please set Output folder"});

    settings.m_outputFolder.Path = "Assets/Configs";
    EXPECT_TRUE(settings.IsValid(errors));
    EXPECT_EQ(GeneratedFileSettings::GetResourcePath(settings.GetNameForVariant("A")), "Configs/GameConfig_A");

    settings.m_variantName = "GameConfig";
    settings.m_masterClassName = "Config Data";
    settings.m_nameSeparator = " ";
    EXPECT_FALSE(settings.IsValid(errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"Master Class Name cannot contain spaces",
                                                "Name separator cannot be empty",
                                                "Variant Name cannot be the same as Config Name"}));

    ConfigLoader::OfflineConfigDataLoader loader;
    EXPECT_FALSE(loader.IsValid(errors));
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid File settings"});
}

namespace {
template <class... Values>
void ExpectDefaultsWithoutADocument() {
    auto check = [](auto value) {
        value.m_tab = "Settings";
        value.m_id = "main";
        value.m_field = "anything";
        value.m_isDynamicValid = true;
        EXPECT_TRUE(value.value() == value.m_defaultValue) << typeid(value).name();
        EXPECT_FALSE(value.m_hasValue);
    };
    (check(Values{}), ...);
}
}  // namespace

TEST_F(ConfigValues, EveryValueKindFallsBackToItsDefaultWithoutADocument) {
    ExpectDefaultsWithoutADocument<GameConfigString, GameConfigInt, GameConfigLong, GameConfigFloat, GameConfigDouble,
                                   GameConfigBool, GameConfigDuration, GameConfigVector2, GameConfigVector3,
                                   GameConfigVector4, GameConfigStringList, GameConfigIntList, GameConfigLongList,
                                   GameConfigFloatList, GameConfigDoubleList, GameConfigBoolList,
                                   GameConfigDurationList, GameConfigVector2List, GameConfigVector3List,
                                   GameConfigVector4List>();
}
