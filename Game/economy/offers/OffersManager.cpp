#include "Game/economy/offers/OffersManager.h"

#include "Game/config/OffersRows.h"
#include "Game/core/events/RewardSequenceEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "Game/platform_bridge/TjManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Shops {

void OffersManager::OnOfferPurchased(const OffersRow& offer, bool isFinish, const std::string& orderId, bool isLostOrder) {
    if (offer.rewards.empty()) return;
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent(Currencies::CurrencyReason::Offer));
    if (m_rewards)
        for (const auto& id : offer.rewards) m_rewards->ApplyReward(id, Currencies::CurrencyReason::Offer, Popups::PopupReason::Offer);
    BFTLogger::LogError("发放礼包奖励 完成");
    if (!orderId.empty()) {
        if (isLostOrder) BFTLogger::LogError("补单成功 开始消单 ：" + orderId);
        if (auto* tj = Qn::TjManager::Instance()) tj->TjPayOnAccount(orderId);
        BFTLogger::LogError("TjPayOnAccount 购买上报完成:" + orderId);
    }
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent(isFinish));
}

}  // namespace Bustlefield::Shops
