#include "Game/economy/offers/OffersManager.h"

#include "Game/config/OffersRows.h"
#include "Game/core/events/RewardSequenceEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/platform_bridge/PayManager.h"
#include "Game/platform_bridge/TjManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Shops {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

void OffersManager::Initialize() {
    if (m_listening) return;
    m_listening = true;
    EventManager::Instance().AddListener(
        EventDelegate<GameEvents::LostTradeItemPurchaser>(this, &OffersManager::OnLostTradeItemPurchaser));
}

void OffersManager::Dispose() {
    if (!m_listening) return;
    m_listening = false;
    EventManager::Instance().RemoveListener(
        EventDelegate<GameEvents::LostTradeItemPurchaser>(this, &OffersManager::OnLostTradeItemPurchaser));
}

void OffersManager::OnLostTradeItemPurchaser(const GameEvents::LostTradeItemPurchaser& e) {
    const auto offers = m_offers ? m_offers->GetOfferConfigByPurchaseId(e.purchaseId) : std::vector<const OffersRow*>{};
    if (offers.empty()) return;  // not an offer's product: its own service answers
    auto& bus = EventManager::Instance();
    for (const OffersRow* offer : offers) {
        if (offer->priceIngame == Purchase::Rides_BundleOffer_1) {
            bus.Raise(GameEvents::ItemPurchased(e.purchaseId, e.tradeId, true, false, e.isFinish));
        } else {
            OnOfferPurchased(*offer, e.isFinish, e.tradeId, true);
            m_offers->OnOfferPurchased(offer->id);
        }
        bus.Raise(GameEvents::OfferClosedEvent(offer->id, false, true));
    }
    // Delivered: the platform must not replay the order at the next start.
    if (!e.tradeId.empty())
        if (auto* pay = Qn::PayManager::Instance()) pay->ClearTradeInfoList(e.tradeId);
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
        if (auto* tj = Qn::TjManager::Instance()) tj->TjPayOnAccount(orderId);
        BFTLogger::Log("TjPayOnAccount 购买上报完成:" + orderId);
    }
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent(isFinish));
}

}  // namespace Bustlefield::Shops
