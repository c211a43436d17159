/*
 * Gives each effect an explicit number, with None at 0 so that a value-initialised variable means
 * no effect; the list holds no amounts or behaviour itself.
 */
#pragma once
// The effect of a mascot or trophy.
#include <cstdint>

namespace Bustlefield::Gacha {

enum class MascotEffect : int32_t {
    None = 0,
    BoostService = 1,
    BoostTicket = 2,
    Clone = 3,
    FoodConsumption = 4,
    BoostIncomeSuperThrill = 5,
    BoostIncomeSuperFun = 6,
    BoostIncomeSuperCute = 7,
    BoostDecoEffect = 8,
    BoostBusVisitors = 9,
    BoostIncomeRides = 10,
    BoostTicketEntrance = 11,
    BoostIncomePyramid = 12,
    BoostIncomeCastle = 13,
    ColdResistance = 14,
};

}  // namespace Bustlefield::Gacha
