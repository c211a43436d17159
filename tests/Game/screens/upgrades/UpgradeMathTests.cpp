// The upgrade panel's arithmetic: the price of the next level, the next
// level's gain, the payment's reason and the last visitor's wait.
#include <gtest/gtest.h>

#include <vector>

#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/config/BuildingContentRows.h"
#include "Game/screens/upgrades/UpgradeMenu.h"

using namespace Bustlefield;
using Menu::UpgradeMath::AdditionalValue;
using Menu::UpgradeMath::Price;
using ParkBuildings::BuildingType;
using Currencies::CurrencyReason;

TEST(UpgradePrice, TheLastCostEntryIsTheEndOfTheListAndOutsideItThePriceIsZero) {
    const std::vector<int32_t> costs{50, 120, 300, 700};
    EXPECT_EQ(Price(costs, 0, true, false, nullptr), 50);
    EXPECT_EQ(Price(costs, 2, true, false, nullptr), 300);
    EXPECT_EQ(Price(costs, 3, true, false, nullptr), 700);
    EXPECT_EQ(Price(costs, 4, true, false, nullptr), 0);
    EXPECT_EQ(Price(costs, -1, true, false, nullptr), 0);
    EXPECT_EQ(Price({}, 0, true, false, nullptr), 0);
}

TEST(UpgradePrice, AResettingSoftModuleCostsTheEvolutionsCoefficientMoreWithHalvesToEven) {
    VModules::GameConfiguration::ConfigLoader::Evolutions row;
    row.costCoef = 1.5f;
    const ParkBuildings::BuildingEvolutionInfo evolution(row, 1.f);
    struct Case {
        int32_t cost;
        bool soft;
        bool shouldReset;
        const ParkBuildings::BuildingEvolutionInfo* evolution;
        int64_t price;
    };
    const Case cases[] = {
        {3, true, true, &evolution, 4},     // 4.5 -> 4
        {5, true, true, &evolution, 8},     // 7.5 -> 8
        {4, true, true, &evolution, 6},
        {5, false, true, &evolution, 5},    // paid in gems: unchanged
        {5, true, false, &evolution, 5},    // does not reset: unchanged
        {5, true, true, nullptr, 5},        // no evolution record: unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(Price({c.cost}, 0, c.soft, c.shouldReset, c.evolution), c.price) << "cost " << c.cost;
}

TEST(UpgradeGain, TheNextLevelsGainIsZeroAtTheLastLevelAndOutsideTheList) {
    const std::vector<int32_t> values{4, 6, 8, 10, 12};
    EXPECT_EQ(AdditionalValue(values, 0), 2);
    EXPECT_EQ(AdditionalValue(values, 3), 2);
    EXPECT_EQ(AdditionalValue(values, 4), 0);
    EXPECT_EQ(AdditionalValue(values, -1), 0);
    EXPECT_EQ(AdditionalValue({}, 0), 0);
    EXPECT_EQ(AdditionalValue({20, 17, 14}, 0), -3) << "a falling stat (a shorter ride) gains negatively";
}

TEST(UpgradeReason, EachBuildingTypePaysForItsUpgradeWithItsOwnReason) {
    const std::pair<BuildingType, CurrencyReason> cases[] = {
        {BuildingType::Entrance, CurrencyReason::EntranceUpgrade},
        {BuildingType::Food, CurrencyReason::ShopUpgrade},
        {BuildingType::Fireworks, CurrencyReason::FireworksFestival},
        {BuildingType::WishingWell, CurrencyReason::WishingWell},
        {BuildingType::Picnic, CurrencyReason::ServiceUpgrade},
        {BuildingType::Bench, CurrencyReason::ServiceUpgrade},
        {BuildingType::Toilet, CurrencyReason::ServiceUpgrade},
        {BuildingType::Tree, CurrencyReason::AttractionUpgrade},
        {BuildingType::Funny, CurrencyReason::AttractionUpgrade},
    };
    for (const auto& [type, reason] : cases) EXPECT_EQ(Menu::UpgradeMath::Reason(type, false), reason) << int(type);
    EXPECT_EQ(Menu::UpgradeMath::Reason(BuildingType::BigShow, false), CurrencyReason::BigShowRenovate);
    EXPECT_EQ(Menu::UpgradeMath::Reason(BuildingType::BigShow, true), CurrencyReason::BigShowImprove);
}

TEST(UpgradeWaitingTime, TheLastVisitorWaitsTheBoostedLapsTimesTheQueuesShareOfTheSeats) {
    EXPECT_FLOAT_EQ(Menu::UpgradeMath::LastVisitorWaitingTime(30, 1.5f, 8, 4), 40.f);
    EXPECT_FLOAT_EQ(Menu::UpgradeMath::LastVisitorWaitingTime(10, 1, 5, 2), 25.f) << "5 / 2 is 2.5, not 2";
    EXPECT_FLOAT_EQ(Menu::UpgradeMath::LastVisitorWaitingTime(10, 1, 5, 0), 0.f) << "no seats: no division by zero";
}
