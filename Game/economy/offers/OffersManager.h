#pragma once
// Delivers what a bought live offer contains: its rewards in order, inside one
// reward sequence, and the order reported to the publisher as delivered; also
// the offers of orders paid in an earlier run and delivered only now.
#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IOffersService.h"
#include "VEventManager/Subscriptions.h"

namespace Bustlefield::Rewards { class IRewardsManager; }
namespace GameEvents { class LostTradeItemPurchaser; }

namespace Bustlefield::Shops {

class OffersManager : public IOffersManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IOffersManager>;
    OffersManager(Rewards::IRewardsManager* rewards, IOffersService* offers) : m_rewards(rewards), m_offers(offers) {}
    ~OffersManager() override { Dispose(); }
    void Initialize() override;
    void Dispose() override;
    void OnOfferPurchased(const OffersRow& offer, bool isFinish, const std::string& orderId, bool isLostOrder) override;
    // A paid order of an offer's product that was not delivered when it was paid.
    void OnLostTradeItemPurchaser(const GameEvents::LostTradeItemPurchaser& e);

private:
    Rewards::IRewardsManager* m_rewards;
    IOffersService* m_offers;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Shops
