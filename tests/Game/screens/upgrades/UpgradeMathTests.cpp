// The upgrade panel's display arithmetic: the next level's gain and the last
// visitor's wait (the price rule is the upgrade action's, tested with it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/config/BuildingContentRows.h"
#include "Game/screens/upgrades/UpgradeMenu.h"

using namespace Bustlefield;
using Menu::UpgradeMath::AdditionalValue;

TEST(UpgradeGain, TheNextLevelsGainIsZeroAtTheLastLevelAndOutsideTheList) {
    const std::vector<int32_t> values{4, 6, 8, 10, 12};
    EXPECT_EQ(AdditionalValue(values, 0), 2);
    EXPECT_EQ(AdditionalValue(values, 3), 2);
    EXPECT_EQ(AdditionalValue(values, 4), 0);
    EXPECT_EQ(AdditionalValue(values, -1), 0);
    EXPECT_EQ(AdditionalValue({}, 0), 0);
    EXPECT_EQ(AdditionalValue({20, 17, 14}, 0), -3) << "a falling stat (a shorter ride) gains negatively";
}

TEST(UpgradeWaitingTime, TheLastVisitorWaitsTheBoostedLapsTimesTheQueuesShareOfTheSeats) {
    EXPECT_FLOAT_EQ(Menu::UpgradeMath::LastVisitorWaitingTime(30, 1.5f, 8, 4), 40.f);
    EXPECT_FLOAT_EQ(Menu::UpgradeMath::LastVisitorWaitingTime(10, 1, 5, 2), 25.f) << "5 / 2 is 2.5, not 2";
    EXPECT_FLOAT_EQ(Menu::UpgradeMath::LastVisitorWaitingTime(10, 1, 5, 0), 0.f) << "no seats: no division by zero";
}

TEST(UpgradeTextWrap, LongTextsBreakAtTheLastSpaceOfALineOrAfterItsLastCharacterThatFits) {
    struct Case {
        std::string text;
        float ems;
        std::string wrapped;
    };
    const std::vector<Case> cases = {
        {"short", 10, "short"},
        {"one two three four", 3, "one\ntwo\nthree\nfour"},            // 0.55 em each: 5 letters a line
        {"one two three four", 5, "one two\nthree\nfour"},             // 9 letters a line
        {"one two three four", 6, "one two\nthree four"},
        {"abcdefghijklmnop", 5.6f, "abcdefghij\nklmnop"},              // no space: cut where it fills
        {"金库保管乐园的收入", 4, "金库保管\n乐园的收\n入"},            // one em a character
        {"first\nsecond line here", 6, "first\nsecond\nline here"},    // its own breaks stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Menu::UpgradeMath::Wrapped(c.text, c.ems), c.wrapped);
    }
}
