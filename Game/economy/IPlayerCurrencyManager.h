#pragma once
// The currency ledger as the core services read it: the current park's balances.
#include <cstdint>

#include "Game/economy/Currency.h"

namespace Bustlefield::Currencies {

class PlayerParkCurrencies {
public:
    virtual ~PlayerParkCurrencies() = default;
    virtual int64_t SoftCurrencyAmount() const = 0;
    virtual int64_t HardCurrencyAmount() const = 0;
    virtual int64_t StarAmount() const = 0;
    virtual Currency SoftCurrency() const = 0;
};

class IPlayerCurrencyManager {
public:
    virtual ~IPlayerCurrencyManager() = default;
    virtual bool IsCurrentParkAvailable() const = 0;
    virtual const PlayerParkCurrencies& CurrentPark() const = 0;
};

}  // namespace Bustlefield::Currencies
