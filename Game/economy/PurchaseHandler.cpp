#include "Game/economy/PurchaseHandler.h"

#include <any>
#include <fmt/format.h>
#include <map>

#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PurchaseData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Shop {

using namespace VModules::ShopCore;

void PurchaseHandler::HandlePurchasePayoutAsync(const std::string& gameItemId, bool isFinish, const std::string& orderId,
                                                bool isLostOrder, Completion<PurchaseOperationPtr> done) {
    const auto purchase = Shops::ParsePurchase(gameItemId);
    if (!purchase) {
        done(std::make_shared<const PurchaseOperation>(EPurchaseResult::ERROR_GAME_SPECIFIC, "Can't recognize purchase id: " + gameItemId));
        return;
    }
    BFTLogger::Log("Product bought: " + gameItemId, "Gameplay");
    const auto reward = m_manager ? m_manager->GetRewardForPurchase(*purchase) : std::nullopt;
    if (reward) {
        // Marked before anything is granted: the reward sequence saves on its
        // own, and any save holding the reward must hold the mark too.
        if (!orderId.empty()) {
            if (isLostOrder) BFTLogger::Log("补单成功 开始消单 ：" + orderId);
            if (m_manager) m_manager->ReportOrderDelivered(orderId);
        }
        auto& bus = VEventManager::EventManager::Instance();
        bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::Purchase});
        if (m_rewardsManager) {
            auto metadata = std::make_shared<std::map<std::string, std::any>>();
            (*metadata)["reward_id"] = *reward;
            m_rewardsManager->ApplyReward(*reward, Currencies::CurrencyReason::Purchase, Popups::PopupReason::Shop, {}, {}, nullptr,
                                          Gacha::GachaOpenReason::None, metadata);
        }
        bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = isFinish});
        BFTLogger::Log(fmt::format("支付完成 直接领取奖励：{0} purchase: {1}", *reward, Progress::PurchaseName(*purchase)));
    }
    AddPurchase(*purchase, isFinish, orderId, isLostOrder);
    BFTLogger::Log("Rewarded: " + gameItemId + " purchase: " + Progress::PurchaseName(*purchase), "Purchases");
    done(std::make_shared<const PurchaseOperation>(EPurchaseResult::SUCCESSFUL));
}

void PurchaseHandler::AddPurchase(Shops::Purchase purchase, bool isFinish, const std::string& orderId, bool isLostOrder) {
    const auto product = m_manager ? m_manager->GetProduct(purchase) : std::nullopt;
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& record = m_playerService->Purchases();
        if (!product) BFTLogger::LogError("[PurchaseHandler] " + Progress::PurchaseName(purchase) + " has no product: it is not recorded");
        else if (product->productType == ProductType::Consumable) record.AddConsumablePurchase(purchase);
        else if (product->productType == ProductType::NonConsumable) record.AddNonConsumablePurchase(purchase);
    }
    // Its listeners deliver the products without a reward, inside this save.
    VEventManager::EventManager::Instance().Raise(
        GameEvents::ItemPurchased{.purchaseId = purchase,
                                  .orderId = orderId,
                                  .isLostOrder = isLostOrder,
                                  .restoredPurchase = m_manager && m_manager->RestoringPurchases(),
                                  .isFinish = isFinish});
    // Owning a one-time product is its delivery, written by the save below:
    // its order is marked there unless an owner (the offer it was bought in)
    // delivered and marked it on hearing the purchase.
    if (product && product->productType == ProductType::NonConsumable && !orderId.empty() && m_manager &&
        m_playerService && m_playerService->IsPlayerDataLoaded() && !m_manager->IsOrderDelivered(orderId))
        m_manager->ReportOrderDelivered(orderId);
    // The publisher is told once this save is on the disk, never before.
    if (m_manager) m_manager->SaveAndReport();
    else if (m_playerService) m_playerService->Save(PurchaseManagerService::kSaveReason, true);
}

}  // namespace Bustlefield::Shop
