#pragma once
// The definition of a park revenue booster: how long it runs and what it adds
// to the park's income multiplier.
#include <optional>
#include <string>

#include "VModules/GameConfiguration/Duration.h"

namespace Bustlefield::ParksSystem {

class ParkRevenueBooster {
public:
    std::optional<std::string> id;  // the reward id, or "fireworks" for the festival's booster
    std::optional<VModules::GameConfiguration::SpecialTypes::Duration> duration;
    float revenueMultiplier = 0.0f;
    bool fireworks = false;

    ParkRevenueBooster() = default;

    bool operator==(const ParkRevenueBooster&) const = default;
};

}  // namespace Bustlefield::ParksSystem
