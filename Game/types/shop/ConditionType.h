/*
 * Numbers the facts an offer condition can test; None comes last, at 13, so a value set to zero
 * means OfferPurchased, not None.
 */
#pragma once
// What a simple offer condition tests.
#include <cstdint>

namespace Bustlefield::Shops {

enum class ConditionType : int32_t {
    OfferPurchased = 0,
    Platform = 1,
    Country = 2,
    DaysSinceInstall = 3,
    ParkAction = 4,
    UserId = 5,
    MoneySpentLifetime = 6,
    MoneySpentDuringPeriod = 7,
    CurrentSoftCurrency = 8,
    CurrentHardCurrency = 9,
    CurrentSpecialCurrency = 10,
    CurrentExpansion = 11,
    OfferExpired = 12,
    None = 13,
};

}  // namespace Bustlefield::Shops
