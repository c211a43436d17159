#pragma once
// The money vaults' notices. The vault travels as an opaque pointer: listeners
// below the vaults' room only count appearances.
#include <string>

#include "VEventManager/EventManager.h"

namespace Bustlefield::MoneyVaults { class MoneyVault; }

namespace GameEvents {

struct MoneyVaultAppeared {
    Bustlefield::MoneyVaults::MoneyVault* moneyVault = nullptr;
};

struct MoneyVaultDisappeared {
    Bustlefield::MoneyVaults::MoneyVault* moneyVault = nullptr;
};

struct VaultStatusUpdated {
    Bustlefield::MoneyVaults::MoneyVault* moneyVault = nullptr;
};

}  // namespace GameEvents
