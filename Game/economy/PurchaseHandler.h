#pragma once
// Pays out one paid product for the shop module: the product's shop-sheet
// reward, the purchase record, `ItemPurchased` (whose listeners deliver the
// products without a reward: offers, vaults, the pass) and the save
// "购买完成". The order is marked delivered in the save before anything is
// granted, so a save that holds the goods always holds the mark, and it is
// reported to the publisher only once the "购买完成" save is on the disk.
#include "Engine/DI/Hooks.h"
#include <string>

#include "Game/types/shop/Purchase.h"
#include "VModules/ShopCore/ShopResults.h"

namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Rewards { class IRewardsManager; }

namespace Bustlefield::Shop {

class PurchaseManagerService;

class PurchaseHandler : public VModules::ShopCore::IPurchasePayoutHandler {
public:
    using Interfaces = Engine::DI::Interfaces<VModules::ShopCore::IPurchasePayoutHandler>;
    PurchaseHandler(Progress::IPlayerService* playerService, Rewards::IRewardsManager* rewardsManager)
        : m_playerService(playerService), m_rewardsManager(rewardsManager) {}

    // The manager whose catalogue and order reports the payout uses.
    void Bind(PurchaseManagerService* manager) { m_manager = manager; }

    void HandlePurchasePayoutAsync(const std::string& gameItemId, bool isFinish, const std::string& orderId, bool isLostOrder,
                                   VModules::ShopCore::Completion<VModules::ShopCore::PurchaseOperationPtr> done) override;
    // Records, announces and saves one purchase, then reports the orders
    // its delivery marked.
    void AddPurchase(Shops::Purchase purchase, bool isFinish, const std::string& orderId, bool isLostOrder);

private:
    Progress::IPlayerService* m_playerService;
    Rewards::IRewardsManager* m_rewardsManager;
    PurchaseManagerService* m_manager = nullptr;
};

}  // namespace Bustlefield::Shop
