#pragma once
// What visitor payments ask of the park features that change an income:
// the park's revenue boosters, the fireworks festival's share and the big
// show's trophy boost. The features bind them in the level when they exist;
// without a binding a payment is neither boosted nor shared.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game/core/clock/CallbackChain.h"

namespace Bustlefield::ParksSystem { class ParkRevenueBooster; class ExpirationParkRevenueBooster; }

namespace Bustlefield::ParkFeatures {

class IParkRevenueBoosterService {
public:
    using ActiveBoosters = std::vector<std::shared_ptr<ParksSystem::ExpirationParkRevenueBooster>>;

    virtual ~IParkRevenueBoosterService() = default;
    // Called with the new total when it changed.
    virtual Clock::CallbackChain<float>& RevenueBoosterMultiplierUpdated() = 0;
    // Called after every recomputation of the total.
    virtual Clock::CallbackChain<>& RevenueBoostersUpdated() = 0;
    // The current park's active boosters, earliest end first; null without a current park record.
    virtual const ActiveBoosters* ActiveParkRevenueBooster() const = 0;
    // The sum of the current park's active booster multipliers; 1 without any.
    virtual float CurrentRevenueBoosterMultiplier() const = 0;
    // Starts a booster, or lengthens the active one of the same multiplier and kind.
    virtual void AddRevenueBooster(const ParksSystem::ParkRevenueBooster& booster) = 0;
    // Ends the booster stored under that id before its time; another id changes nothing.
    virtual void ClearRevenueBooster(const std::string& storedId) = 0;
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
