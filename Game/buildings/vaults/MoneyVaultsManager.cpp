/*
 * Keeps the vaults in the level in step with the counts saved in the main park's record, and pays
 * out golden-vault products. Vault events fill a list whose order gives each vault its position;
 * position and counts together decide its state and which vault carries the plate. A purchase
 * either pays out its reward list or, when restored, rebuilds the counts from the reward ids. The
 * product and reward lists run in parallel, so one index must mean the same product in both.
 */
#include "Game/buildings/vaults/MoneyVaultsManager.h"

#include <algorithm>

#include "Game/buildings/vaults/MoneyVault.h"
#include "Game/config/Config.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/events/buildings/VaultEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/shop/PurchaseManager.h"

namespace Bustlefield::MoneyVaults {

using VEventManager::EventManager;

// The four services are borrowed pointers. The default payOnAccount is set here and can be
// replaced, since the field is public. The order id is captured by value because the completion
// callback can run after this call has returned.
MoneyVaultsManager::MoneyVaultsManager(Config* config, Progress::IPlayerService* playerService,
                                       Rewards::IRewardsManager* rewardsManager, ParksSystem::ICurrentParkProvider* currentPark)
    : m_config(config), m_playerService(playerService), m_rewardsManager(rewardsManager), m_currentPark(currentPark) {
    // Reported by the purchase manager once the save holding the delivery is
    // on the disk; the report's line is written then, not before.
    payOnAccount = [](const std::string& orderId) {
        if (auto* purchases = Shop::PurchaseManager::Instance())
            purchases->ReportOrderDelivered(orderId, [orderId] { BFTLogger::Log("TjPayOnAccount 金库购买上报完成:" + orderId, "MoneyVaults"); });
    };
}

// The subscriptions point at this object's methods, so they are cleared before the object goes.
MoneyVaultsManager::~MoneyVaultsManager() { Dispose(); }

void MoneyVaultsManager::Initialize() {
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &MoneyVaultsManager::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &MoneyVaultsManager::OnParkUninitialised);
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &MoneyVaultsManager::OnItemPurchased);
    m_subscriptions.Listen<GameEvents::MoneyVaultAppeared>(this, &MoneyVaultsManager::OnMoneyVaultAppeared);
    m_subscriptions.Listen<GameEvents::MoneyVaultDisappeared>(this, &MoneyVaultsManager::OnMoneyVaultDisappeared);
    m_subscriptions.Listen<Rewards::MoneyVaultBought>(this, &MoneyVaultsManager::OnMoneyVaultBought);
    m_subscriptions.Listen<Rewards::GoldenVaultBought>(this, &MoneyVaultsManager::OnGoldenVaultBought);
}

void MoneyVaultsManager::Dispose() {
    m_subscriptions.Clear();
}

// Looks the record up afresh on each call, and gives null while the player data is not loaded or
// has no main park. Callers must handle null; the two count getters then fall back to 1 bought and
// 0 golden.
Progress::ParkData* MoneyVaultsManager::MainPark() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    auto& parks = m_playerService->Progress().parksData;
    if (!parks) return nullptr;
    auto it = parks->find("main");
    return it == parks->end() ? nullptr : it->second.get();
}

// Without settings the limit is one vault.
int32_t MoneyVaultsManager::MaxMoneyVaults() const {
    const auto* s = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    return s ? s->maxMoneyVaults : 1;
}

int32_t MoneyVaultsManager::MoneyVaultsBought() const {
    const auto* main = MainPark();
    return main ? main->moneyVaultsBuildingBought : 1;
}

int32_t MoneyVaultsManager::GoldenVaultsBought() const {
    const auto* main = MainPark();
    return main ? main->goldenVaultsBuildingBought : 0;
}

VaultStates MoneyVaultsManager::VaultStateAt(size_t index) const {
    if (index >= moneyVaults.size() || !moneyVaults[index]) return VaultStates::None;
    return moneyVaults[index]->vaultState;
}

Shops::Purchase MoneyVaultsManager::GoldenVaultPurchase(size_t index) const {
    // Once the list is filled, an index past its end means no product and the settings are not
    // asked. They serve only while the list is empty, as between levels. Index 3 gives None either
    // way when there are three products.
    if (index < goldenVaultPurchases.size()) return goldenVaultPurchases[index];
    if (!goldenVaultPurchases.empty()) return Shops::Purchase::None;
    const auto* s = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    if (!s) return Shops::Purchase::None;
    const Shops::Purchase all[] = {s->goldenVault1PriceIngame, s->goldenVault2PriceIngame, s->goldenVault3PriceIngame};
    return index < 3 ? all[index] : Shops::Purchase::None;
}

std::vector<std::string> MoneyVaultsManager::GoldenVaultRewards(size_t index) const {
    // Follows the same rule as GoldenVaultPurchase, so both answer from the same source for an
    // index.
    if (index < purchaseRewards.size()) return purchaseRewards[index];
    if (!purchaseRewards.empty()) return {};
    const auto* s = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    if (!s) return {};
    const std::vector<std::string>* all[] = {&s->goldenVault1Rewards, &s->goldenVault2Rewards, &s->goldenVault3Rewards};
    return index < 3 ? *all[index] : std::vector<std::string>{};
}

void MoneyVaultsManager::UpdatePlates() {
    const int32_t golden = GoldenVaultsBought();
    // The golden count is also the index of the next product to sell. With 1 golden vault, product
    // 1 must exist and the vault at position 1 gets the plate if it is Normal; with 3, there is no
    // product 3 and no plate shows. The sign is tested before the cast, since a negative count
    // would become a huge index.
    const bool productLeft = golden >= 0 && GoldenVaultPurchase(static_cast<size_t>(golden)) != Shops::Purchase::None;
    for (size_t i = 0; i < moneyVaults.size(); ++i)
        if (auto* vault = moneyVaults[i])
            vault->ShowGoldenVaultPlate(productLeft && vault->vaultState == VaultStates::Normal &&
                                        static_cast<int64_t>(i) == golden);
}

void MoneyVaultsManager::OnParkInitialised(const GameEvents::ParkInitialised&) {
    // The level's vaults are enabled before its layout announces the park:
    // they stay listed (the list is emptied when the level goes).
    goldenVaultPurchases.clear();
    purchaseRewards.clear();
    // Both lists are filled together from the same settings. Without settings they stay empty, yet
    // the lists are still marked ready below.
    if (const auto* s = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr) {
        goldenVaultPurchases = {s->goldenVault1PriceIngame, s->goldenVault2PriceIngame, s->goldenVault3PriceIngame};
        purchaseRewards = {s->goldenVault1Rewards, s->goldenVault2Rewards, s->goldenVault3Rewards};
    }
    m_listsReady = true;
    UpdatePlates();
}

void MoneyVaultsManager::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    // The vault pointers are not owned here and must not outlive the level.
    moneyVaults.clear();
    goldenVaultPurchases.clear();
    purchaseRewards.clear();
    m_listsReady = false;
}

VaultStates MoneyVaultsManager::StateFromCounts(size_t position, const MoneyVault* vault) const {
    // Bought is tested first, so the golden count cannot turn an unbought vault golden. With 2
    // bought and 1 golden, the vault at position 0 with unlock order 1 is Golden, position 1 with
    // order 2 is Normal, and position 2 with order 3 is None.
    if (!vault->BuildingBought(MoneyVaultsBought())) return VaultStates::None;
    return static_cast<int64_t>(position) < GoldenVaultsBought() ? VaultStates::Golden : VaultStates::Normal;
}

void MoneyVaultsManager::UpdateVaultState(MoneyVault* vault) {
    // The position in the list is the order in which vaults appeared. A vault that is not listed
    // has no position and is left unchanged.
    auto it = std::find(moneyVaults.begin(), moneyVaults.end(), vault);
    if (it == moneyVaults.end()) return;
    vault->SetVaultState(StateFromCounts(static_cast<size_t>(it - moneyVaults.begin()), vault));
}

void MoneyVaultsManager::OnMoneyVaultAppeared(const GameEvents::MoneyVaultAppeared& e) {
    if (!e.moneyVault) return;
    // The vault must be listed before its state is worked out, because UpdateVaultState finds its
    // position in the list.
    moneyVaults.push_back(e.moneyVault);
    UpdateVaultState(e.moneyVault);
    UpdatePlates();
}

void MoneyVaultsManager::OnMoneyVaultDisappeared(const GameEvents::MoneyVaultDisappeared& e) {
    auto it = std::find(moneyVaults.begin(), moneyVaults.end(), e.moneyVault);
    // Erasing moves later vaults down one position, so the plates are worked out again afterwards.
    if (it != moneyVaults.end()) moneyVaults.erase(it);
    UpdatePlates();
}

void MoneyVaultsManager::AddToCount(VaultStates state) {
    auto* main = MainPark();
    if (!main) {
        BFTLogger::LogWarning("MoneyVaults: no main park record to count a vault in", "MoneyVaults");
        return;
    }
    // The count stops at the limit: with a limit of 3, a count of 3 stays 3. The bought count
    // never drops below 1 here, whereas the golden count may be 0; the inner max keeps the clamp's
    // bounds in order if the setting is too small.
    const int32_t max = MaxMoneyVaults();
    if (state == VaultStates::Golden)
        main->goldenVaultsBuildingBought = std::clamp(main->goldenVaultsBuildingBought + 1, 0, std::max(0, max));
    else if (state == VaultStates::Normal)
        main->moneyVaultsBuildingBought = std::clamp(main->moneyVaultsBuildingBought + 1, 1, std::max(1, max));
}

void MoneyVaultsManager::RaiseState(size_t position, VaultStates state) {
    MoneyVault* vault = position < moneyVaults.size() ? moneyVaults[position] : nullptr;
    if (vault) {
        // A vault already golden, or already in the wanted state, ends the call before the count
        // is touched, so the step is not counted twice.
        if (vault->vaultState == VaultStates::Golden || vault->vaultState == state) return;
        vault->SetVaultState(state);
    }
    // Without the vault object (another park loaded, or fewer vaults in the
    // level) the purchase still counts; the vault shows it when it appears.
    AddToCount(state);
}

void MoneyVaultsManager::OnMoneyVaultBought(const Rewards::MoneyVaultBought&) {
    // The count before the purchase is the position of the vault being bought. With 1 bought,
    // position 1 turns Normal and the count becomes 2.
    RaiseState(static_cast<size_t>(std::max(0, MoneyVaultsBought())), VaultStates::Normal);
    UpdatePlates();
}

void MoneyVaultsManager::OnGoldenVaultBought(const Rewards::GoldenVaultBought&) {
    RaiseState(static_cast<size_t>(std::max(0, GoldenVaultsBought())), VaultStates::Golden);
    UpdatePlates();
}

void MoneyVaultsManager::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    // The lists are read from the settings when a level starts; a purchase
    // between levels reads them now.
    std::vector<Shops::Purchase> purchases = goldenVaultPurchases;
    std::vector<std::vector<std::string>> rewards = purchaseRewards;
    if (purchases.empty()) {
        if (const auto* s = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr) {
            purchases = {s->goldenVault1PriceIngame, s->goldenVault2PriceIngame, s->goldenVault3PriceIngame};
            rewards = {s->goldenVault1Rewards, s->goldenVault2Rewards, s->goldenVault3Rewards};
        }
    }
    auto it = std::find(purchases.begin(), purchases.end(), e.purchaseId);
    // None is refused by itself because a product slot in the settings may hold None and would
    // then match.
    if (e.purchaseId == Shops::Purchase::None || it == purchases.end()) return;
    const size_t i = static_cast<size_t>(it - purchases.begin());
    const std::string name(Shops::ToString(e.purchaseId));
    // PayOut indexes the reward lists without a check of its own, so a missing list has to stop
    // here.
    if (i >= rewards.size()) {
        BFTLogger::LogError("MoneyVaults: no reward list for golden-vault product " + name, "MoneyVaults");
        return;
    }
    // A restored purchase moves no camera and raises no reward sequence; it goes through Restore
    // instead.
    if (e.restoredPurchase) {
        Restore(name, rewards[i]);
        UpdatePlates();
        return;
    }
    if (i < moneyVaults.size() && moneyVaults[i])
        EventManager::Instance().Raise(GameEvents::CameraMove{
            .pos = moneyVaults[i]->transform()->position(), .immediately = false, .tempUnlockBounds = false});
    // PayOut reads the member list, which is still empty when the purchase arrives between levels.
    purchaseRewards = rewards;
    PayOut(i, name, e.isFinish, e.orderId, e.isLostOrder);
    UpdatePlates();
}

void MoneyVaultsManager::PayOut(size_t productIndex, const std::string& productName, bool isFinish,
                                const std::string& orderId, bool isLost) {
    // The rewards of the product bought (not of the golden count, which would
    // pay another product's list and run past the end at three golden vaults).
    const std::vector<std::string>& list = purchaseRewards[productIndex];
    // All ids are checked before the first reward is granted, so one unknown id stops the whole
    // product and never leaves it half paid.
    for (const auto& id : list) {
        if (!m_rewardsManager || !m_rewardsManager->RewardExists(id)) {
            // Nothing is granted and the order stays undelivered, so the
            // platform delivers it again once the catalogue is sound.
            BFTLogger::LogError("金库 奖励不存在 " + id + " (" + productName + "); the order is not reported", "MoneyVaults");
            return;
        }
    }
    // An empty order id skips both the delivered check and the report, and the rewards are granted
    // directly.
    if (!orderId.empty()) {
        if (auto* purchases = Shop::PurchaseManager::Instance(); purchases && purchases->IsOrderDelivered(orderId)) {
            BFTLogger::Log("金库 订单已发放 " + orderId + " (" + productName + "); not again", "MoneyVaults");
            return;
        }
        // Marked before anything is granted: any save holding the rewards holds the mark.
        if (isLost) BFTLogger::Log("金库补单成功 开始消单 ：" + orderId, "MoneyVaults");
        if (payOnAccount) payOnAccount(orderId);
    }
    auto& bus = EventManager::Instance();
    // The start and finish events enclose the grants. The early returns above come before the
    // start event, so a sequence that is started here also reaches its finish.
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::GoldenVault});
    for (const auto& id : list)
        m_rewardsManager->ApplyReward(id, Currencies::CurrencyReason::GoldenVault, Popups::PopupReason::Screen);
    BFTLogger::Log("金库 领取奖励 " + productName, "MoneyVaults");
    // The product name is recorded so that a later Restore of the same product does nothing. The
    // counts are not changed here; they move in the handlers for bought vaults.
    if (auto* main = MainPark()) {
        if (!main->goldenVaultsPurchasesIdsAlreadyBought) main->goldenVaultsPurchasesIdsAlreadyBought.emplace();
        main->goldenVaultsPurchasesIdsAlreadyBought->push_back(productName);
    }
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = isFinish});
}

void MoneyVaultsManager::Restore(const std::string& productName, const std::vector<std::string>& rewardIds) {
    auto* main = MainPark();
    if (!main) return;
    // A product already paid out or restored is skipped, which makes repeated restores harmless to
    // the counts.
    if (Progress::ListContains(main->goldenVaultsPurchasesIdsAlreadyBought, productName)) return;
    for (const auto& id : rewardIds) {
        // Vault rewards go straight to the counts, with no bought event. Starting from 1 bought
        // and 0 golden, the first product gives 1 and 1, the second 2 and 2, the third 3 and 3, if
        // the limit allows it. Only the first adds no bought vault, as one is already counted from
        // the start.
        if (id == MoneyVaultsConstants::GoldenVault1) {
            AddToCount(VaultStates::Golden);
        } else if (id == MoneyVaultsConstants::GoldenVault2 || id == MoneyVaultsConstants::GoldenVault3) {
            AddToCount(VaultStates::Normal);
            AddToCount(VaultStates::Golden);
        } else if (m_rewardsManager) {
            m_rewardsManager->ApplyReward(id, Currencies::CurrencyReason::GoldenVault, Popups::PopupReason::Screen);
        }
    }
    // The counts changed without touching vault objects, so vaults in the loaded main park get
    // their state again from the new counts. In another park this is left to the time they appear.
    if (m_currentPark && m_currentPark->CurrentParkId() == std::optional<std::string>("main"))
        for (auto* vault : moneyVaults)
            if (vault) UpdateVaultState(vault);
    if (!main->goldenVaultsPurchasesIdsAlreadyBought) main->goldenVaultsPurchasesIdsAlreadyBought.emplace();
    main->goldenVaultsPurchasesIdsAlreadyBought->push_back(productName);
}

}  // namespace Bustlefield::MoneyVaults
