// The build menu's price of a further copy.
#include <gtest/gtest.h>

#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/screens/buildmenu/BuildingsHelper.h"

using namespace Bustlefield;
using ParkBuildings::BuildingInfo;
using ParkBuildings::BuildingUnlockCondition;

TEST(BuildingsHelper, RepeatPriceGrowsWithTheCopiesOwned) {
    const Menu::BuildingsHelper rules;  // no configuration, so no rounding settings: whole coins only
    struct Case { int64_t price; float multiplier; int32_t times; int64_t expected; } cases[] = {
        {1000, 1.5f, 2, 2250},  // 1000 x 1.5^2
        {1000, 1.5f, 0, 1000},  // the first copy costs the unlock cost
        {1000, 0.f, 3, 1000},   // no multiplier: always the unlock cost
        {1000, -2.f, 3, 1000},
        {800, 2.f, 1, 1600},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules.GetPriceMultiplier(c.price, c.multiplier, c.times), c.expected)
            << c.price << " x " << c.multiplier << "^" << c.times;
}
