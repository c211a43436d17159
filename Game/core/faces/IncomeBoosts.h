#pragma once
// What visitor payments ask of the park features that change an income:
// the park's revenue boosters, the fireworks festival's share and the big
// show's trophy boost. The features bind them in the level when they exist;
// without a binding a payment is neither boosted nor shared.
#include <cstdint>
#include <string>

namespace Bustlefield::ParkFeatures {

class IParkRevenueBoosterService {
public:
    virtual ~IParkRevenueBoosterService() = default;
    // The sum of the current park's active booster multipliers; 1 without any.
    virtual float CurrentRevenueBoosterMultiplier() const = 0;
};

class IFireworksFestivalIncome {
public:
    virtual ~IFireworksFestivalIncome() = default;
    // The festival is launched and its timer runs.
    virtual bool IsRunning() const = 0;
    // The festival's whole-number boost of every income while it runs.
    virtual int32_t IncomeMultiplierBoost() const = 0;
    // Adds a positive sum to the festival's pay-out (ignored unless it runs).
    virtual void AccumulateIncome(int64_t sum) = 0;
};

class IBigShowTrophyBoost {
public:
    virtual ~IBigShowTrophyBoost() = default;
    // The trophies' boost of that big show's notes; 1 without any.
    virtual float GetBigShowBoost(const std::string& bigShowId) const = 0;
};

}  // namespace Bustlefield::ParkFeatures
