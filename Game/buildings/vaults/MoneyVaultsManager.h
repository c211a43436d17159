#pragma once
// The money vaults of the main park: the saved counts (bought, golden, the
// golden products already paid out, all in the "main" park record whatever
// park is loaded), the state of every vault present in the level, and the
// pay-out of the golden-vault products. The counts never depend on vault
// objects: a purchase that arrives while another park is loaded still counts.
//
// Lifetime: Initialize (listens) → per level ParkInitialised (lists filled) …
// ParkUninitialised (lists dropped) → Dispose. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IMoneyVaults.h"
#include "Game/types/shop/Purchase.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/buildings/VaultEvents.h"
#include "Game/events/parks/ParkEvents.h"

class Config;
namespace GameEvents {
struct ParkInitialised;
struct ParkUninitialised;
struct ItemPurchased;
struct MoneyVaultAppeared;
struct MoneyVaultDisappeared;
}  // namespace GameEvents
namespace Bustlefield::Rewards { class IRewardsManager; struct GoldenVaultBought; struct MoneyVaultBought; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::ParksSystem { class ICurrentParkProvider; }

namespace Bustlefield::MoneyVaults {

class MoneyVault;

namespace MoneyVaultsConstants {
inline constexpr const char* GoldenVault1 = "golden_vault_1";
inline constexpr const char* GoldenVault2 = "golden_vault_2";
inline constexpr const char* GoldenVault3 = "golden_vault_3";
inline constexpr const char* MoneyVaultBuildingId = "money_vault";
}  // namespace MoneyVaultsConstants

class MoneyVaultsManager : public IMoneyVaults {
public:
    using VaultStates = MoneyVaults::VaultStates;
    using Interfaces = Engine::DI::Interfaces<IMoneyVaults>;

    MoneyVaultsManager(Config* config, Progress::IPlayerService* playerService, Rewards::IRewardsManager* rewardsManager,
                       ParksSystem::ICurrentParkProvider* currentPark);
    ~MoneyVaultsManager() override;

    void Initialize();
    void Dispose();

    int32_t MoneyVaultsBought() const override;
    int32_t GoldenVaultsBought() const override;
    bool HasVaultList() const override { return m_listsReady; }
    size_t VaultCount() const override { return moneyVaults.size(); }
    VaultStates VaultStateAt(size_t index) const override;
    Shops::Purchase GoldenVaultPurchase(size_t index) const override;
    std::vector<std::string> GoldenVaultRewards(size_t index) const override;
    // The golden-vault plate shows on the next vault to turn golden: bought, not golden, at the
    // position of the golden count, while a golden product is left to sell.
    void UpdatePlates();

    // Reports a delivered order to the platform; the default is the statistics bridge.
    std::function<void(const std::string& orderId)> payOnAccount;

    std::vector<MoneyVault*> moneyVaults;
    std::vector<Shops::Purchase> goldenVaultPurchases;
    std::vector<std::vector<std::string>> purchaseRewards;

    // The handlers, public so that a level without the event bus can drive them.
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void OnMoneyVaultAppeared(const GameEvents::MoneyVaultAppeared& e);
    void OnMoneyVaultDisappeared(const GameEvents::MoneyVaultDisappeared& e);
    void OnMoneyVaultBought(const Rewards::MoneyVaultBought& e);
    void OnGoldenVaultBought(const Rewards::GoldenVaultBought& e);

private:
    Progress::ParkData* MainPark() const;
    int32_t MaxMoneyVaults() const;
    VaultStates StateFromCounts(size_t position, const MoneyVault* vault) const;
    void UpdateVaultState(MoneyVault* vault);
    // Step up one state: the vault at that position when present, the count always.
    void RaiseState(size_t position, VaultStates state);
    void AddToCount(VaultStates state);
    void PayOut(size_t productIndex, const std::string& productName, bool isFinish, const std::string& orderId, bool isLost);
    void Restore(const std::string& productName, const std::vector<std::string>& rewardIds);

    Config* m_config;
    Progress::IPlayerService* m_playerService;
    Rewards::IRewardsManager* m_rewardsManager;
    ParksSystem::ICurrentParkProvider* m_currentPark;
    bool m_listsReady = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::MoneyVaults
