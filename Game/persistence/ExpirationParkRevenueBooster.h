#pragma once
// An active revenue booster of a park with its end.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Engine/Time/DateTime.h"
#include "Game/persistence/ParkRevenueBooster.h"

namespace Bustlefield::ParksSystem {

class ExpirationParkRevenueBooster {
public:
    // The definition's id, "_" and the expiry's tick count.
    std::optional<std::string> id;
    std::shared_ptr<ParkRevenueBooster> parkRevenueBooster;
    Engine::DateTime expirationDate;  // UTC

    ExpirationParkRevenueBooster() = default;
    ExpirationParkRevenueBooster(std::optional<std::string> id_, std::shared_ptr<ParkRevenueBooster> booster,
                                 Engine::DateTime expirationDate_)
        : id(std::move(id_)), parkRevenueBooster(std::move(booster)), expirationDate(expirationDate_) {}
};

}  // namespace Bustlefield::ParksSystem
