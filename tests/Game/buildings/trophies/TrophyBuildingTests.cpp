// What a placed trophy gives a building, and the tier values it reads from its row.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Log.h"
#include "Game/buildings/trophies/TrophyBuilding.h"
#include "Game/buildings/trophies/TrophyInfo.h"
#include "Game/config/ProgressionRows.h"

using namespace Bustlefield;
using Bustlefield::ParkBuildings::BoostType;
using Bustlefield::ParkBuildings::TrophyBuilding;
using Bustlefield::ParkBuildings::TrophyInfo;
using Gacha::MascotEffect;

// Checks how a trophy's effect and percent become a boost, then how a trophy row is read by tier
// order. The first test calls static functions and needs no placed trophy; the second builds a
// TrophyInfo on a hand-filled row and moves it from tier order 0 to 2.
TEST(TrophyBuildingBoost, KindAndValueFollowTheEffect) {
    struct Case {
        MascotEffect effect;
        int32_t percent;
        BoostType type;
        float value;
    };
    // Service time divides: 100 / (100 - 20) = 1.25, and 0 percent gives the neutral 1. Ticket
    // price adds: 1 + 15 / 100 = 1.15. An effect of type None hands its percent back unchanged, 8
    // as 8.
    const std::vector<Case> cases{
        {MascotEffect::BoostService, 20, BoostType::ServiceTime, 1.25f},  // a fifth off the service time
        {MascotEffect::BoostService, 0, BoostType::ServiceTime, 1.f},
        {MascotEffect::BoostTicket, 15, BoostType::TicketPrice, 1.15f},
        {MascotEffect::BoostIncomeRides, 8, BoostType::None, 8.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect) * 1000 + c.percent);
        EXPECT_EQ(TrophyBuilding::BoostTypeOf(c.effect), c.type);
        EXPECT_FLOAT_EQ(TrophyBuilding::BoostValueOf(c.effect, c.percent), c.value);
    }
    // A whole service boost would stop the stand: logged, and nothing changes.
    Engine::Log::Capture log;
    EXPECT_FLOAT_EQ(TrophyBuilding::BoostValueOf(MascotEffect::BoostService, 100), 1.f);
    // Stops here on an empty log, since back() on an empty vector is undefined.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("service boost can't be >100"), std::string::npos);
}

TEST(TrophyBuildingInfo, TierOrdersPastAListsEndTakeItsLastEntry) {
    VModules::GameConfiguration::ConfigLoader::Trophies row;
    row.tierLevelUp = {1, 5, 10};
    // One entry fewer than the other lists, so order 2 lies past its end and reads index 1.
    row.influenceArea = {3, 4};
    row.influenceEffectEfficiency = {10, 20, 30};
    row.effect = MascotEffect::BoostTicket;
    row.influenceType = Gacha::InfluenceType::Attraction;
    row.keyart = "keyart_x";
    TrophyInfo info(&row, 0);
    EXPECT_EQ(info.InfluenceArea(), 3);
    EXPECT_EQ(info.InfluenceEfficiency(), 10);
    info.UpdateValues(2);
    EXPECT_EQ(info.ShardsToLevelUp(), 10);
    EXPECT_EQ(info.InfluenceArea(), 4) << "clamped to the last entry";
    EXPECT_EQ(info.InfluenceEfficiency(), 30);
    EXPECT_EQ(info.Effect(), MascotEffect::BoostTicket);
    EXPECT_EQ(info.KeyartName(), "keyart_x");
    EXPECT_EQ(TrophyInfo::GetItem(std::vector<int32_t>{}, 3), 0) << "an empty list reads 0";
}
