#pragma once
// The money vaults' notices. The vault travels as an opaque pointer: listeners
// below the vaults' room only count appearances.
#include <string>

#include "VEventManager/EventManager.h"

namespace Bustlefield::MoneyVaults { class MoneyVault; }

namespace GameEvents {

class MoneyVaultAppeared : public VEventManager::GameEvent {
public:
    explicit MoneyVaultAppeared(Bustlefield::MoneyVaults::MoneyVault* moneyVault_) : moneyVault(moneyVault_) {}
    Bustlefield::MoneyVaults::MoneyVault* moneyVault = nullptr;
};

class MoneyVaultDisappeared : public VEventManager::GameEvent {
public:
    explicit MoneyVaultDisappeared(Bustlefield::MoneyVaults::MoneyVault* moneyVault_) : moneyVault(moneyVault_) {}
    Bustlefield::MoneyVaults::MoneyVault* moneyVault = nullptr;
};

class VaultStatusUpdated : public VEventManager::GameEvent {
public:
    explicit VaultStatusUpdated(Bustlefield::MoneyVaults::MoneyVault* moneyVault_) : moneyVault(moneyVault_) {}
    Bustlefield::MoneyVaults::MoneyVault* moneyVault = nullptr;
};

}  // namespace GameEvents
