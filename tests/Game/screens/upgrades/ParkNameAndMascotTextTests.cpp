// The texts the upgrade panel composes itself: the park name as typed (the
// shown text filtered to the supported characters and cut to the settings'
// length, the stored one trimmed), the random name drawn from the two lists,
// and a mascot's description filled with its figure at its level.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "Game/config/FeatureRows.h"
#include "Game/screens/upgrades/UpgradeMenu.h"

using namespace Bustlefield;
namespace Naming = Menu::ParkNaming;

TEST(ParkName, TheShownNameKeepsOnlySupportedCharactersAndIsCutWhileTheStoredOneIsTrimmed) {
    struct Case {
        std::string typed;
        int32_t maxLength;
        std::string shown;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"  Sunny Land  ", 20, "  Sunny Land  ", "Sunny Land"},
        {"Fun*Park!#", 20, "FunPark", "Fun*Park!#"},
        {"Крутой парк", 20, "Крутой парк", "Крутой парк"},
        {"Çà va_bien.", 20, "Çà va_bien.", "Çà va_bien."},
        {"乐园 Park", 20, " Park", "乐园 Park"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 20, "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"ÄÖÜßäöüйЙ", 5, "ÄÖÜßä", "ÄÖÜßäöüйЙ"},
        {"   ", 20, "   ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Naming::ShownName(c.typed, c.maxLength), c.shown);
        EXPECT_EQ(Naming::Trimmed(c.typed), c.stored);
    }
    EXPECT_EQ(Naming::SupportedCharacters().size(), 183u);
}

TEST(ParkName, ARandomNameIsOneEntryOfEachListJoinedAndEveryEntryCanBeDrawn) {
    const std::vector<std::string> first{"Sunny", "Happy", "Golden"}, second{"Land", "World"};
    std::mt19937 random(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(Naming::RandomName(first, second, random));
    EXPECT_EQ(drawn, (std::set<std::string>{"SunnyLand", "SunnyWorld", "HappyLand", "HappyWorld", "GoldenLand", "GoldenWorld"}));
    EXPECT_EQ(Naming::RandomName({}, second, random), "");
    EXPECT_EQ(Naming::RandomName(first, {}, random), "");
}

TEST(MascotText, TheDescriptionTakesTheFigureOfItsParameterAtTheMascotsLevel) {
    VModules::GameConfiguration::ConfigLoader::Mascots row;
    row.influenceEfficiency = {5, 10, 15};
    row.influenceArea = {3, 4};
    using VModules::GameConfiguration::SpecialTypes::Duration;
    row.influenceRate = {Duration(1.5f), Duration(2.25f)};
    using P = Gacha::MascotUpgradeParam;
    struct Case {
        P param;
        int32_t level;
        std::string text;
    };
    const std::vector<Case> cases = {
        {P::InfluenceEfficiency, 0, "boost 5%"},   // levels 0 and 1 read the first entry
        {P::InfluenceEfficiency, 1, "boost 5%"},
        {P::InfluenceEfficiency, 3, "boost 15%"},
        {P::InfluenceEfficiency, 9, "boost 15%"},  // past the list: its last entry
        {P::InfluenceArea, 2, "boost 4%"},
        {P::InfluenceRate, 1, "boost 1.5%"},
        {P::InfluenceRate, 2, "boost 2.25%"},
        {P::None, 2, "boost {0}%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.param) * 100 + c.level);
        row.descriptionParam = c.param;
        EXPECT_EQ(Menu::MascotDescription(row, c.level, "boost {0}%"), c.text);
    }
}
