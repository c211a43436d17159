#include "Game/economy/offers/OffersManager.h"

#include "Game/config/OffersRows.h"
#include "Game/core/events/RewardSequenceEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/shop/PurchaseManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Shops {

using VEventManager::EventManager;

void OffersManager::Initialize() {
    m_subscriptions.Listen<GameEvents::LostTradeItemPurchaser>(this, &OffersManager::OnLostTradeItemPurchaser);
}

void OffersManager::Dispose() {
    m_subscriptions.Clear();
}

void OffersManager::OnLostTradeItemPurchaser(const GameEvents::LostTradeItemPurchaser& e) {
    const auto offers = m_offers ? m_offers->GetOfferConfigByPurchaseId(e.purchaseId) : std::vector<const OffersRow*>{};
    auto& bus = EventManager::Instance();
    if (offers.empty()) {
        // No offer sells it (a golden vault, the pass's deferral): the
        // product's owner delivers it on hearing the purchase, as it does a
        // fresh one.
        bus.Raise(GameEvents::ItemPurchased(e.purchaseId, e.tradeId, true, e.restoredPurchase, e.isFinish));
        return;
    }
    for (const OffersRow* offer : offers) {
        if (offer->priceIngame == Purchase::Rides_BundleOffer_1) {
            bus.Raise(GameEvents::ItemPurchased(e.purchaseId, e.tradeId, true, false, e.isFinish));
        } else {
            OnOfferPurchased(*offer, e.isFinish, e.tradeId, true);
            m_offers->OnOfferPurchased(offer->id);
        }
        bus.Raise(GameEvents::OfferClosedEvent(offer->id, false, true));
    }
}

void OffersManager::OnOfferPurchased(const OffersRow& offer, bool isFinish, const std::string& orderId, bool isLostOrder) {
    if (offer.rewards.empty()) return;
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent(Currencies::CurrencyReason::Offer));
    if (m_rewards)
        for (const auto& id : offer.rewards) m_rewards->ApplyReward(id, Currencies::CurrencyReason::Offer, Popups::PopupReason::Offer);
    BFTLogger::Log("发放礼包奖励 完成");
    if (!orderId.empty()) {
        if (isLostOrder) BFTLogger::Log("补单成功 开始消单 ：" + orderId);
        // Reported by the purchase manager once the delivery is saved.
        if (auto* purchases = Shop::PurchaseManager::Instance()) purchases->ReportOrderDelivered(orderId);
    }
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent(isFinish));
}

}  // namespace Bustlefield::Shops
