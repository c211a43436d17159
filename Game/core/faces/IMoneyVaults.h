#pragma once
// The money vaults as the offline income and its popup read them: the saved
// counts of the main park and the state of each vault present in the level.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/types/shop/Purchase.h"

namespace Bustlefield::MoneyVaults {

// Index order matters: it picks the look object of a vault and the child of a vault slot.
enum class VaultStates : int32_t { None = 0, Normal = 1, Golden = 2 };

class IMoneyVaults {
public:
    virtual ~IMoneyVaults() = default;
    virtual int32_t MoneyVaultsBought() const = 0;
    virtual int32_t GoldenVaultsBought() const = 0;
    // False between levels (no vault list).
    virtual bool HasVaultList() const = 0;
    // The vaults present in the loaded level, in the order they appeared.
    virtual size_t VaultCount() const = 0;
    virtual VaultStates VaultStateAt(size_t index) const = 0;
    // The product sold as golden vault number `index` (from 0) and the reward ids it pays;
    // None and nothing past the last product.
    virtual Shops::Purchase GoldenVaultPurchase(size_t index) const { (void)index; return Shops::Purchase::None; }
    virtual std::vector<std::string> GoldenVaultRewards(size_t index) const { (void)index; return {}; }
};

}  // namespace Bustlefield::MoneyVaults
