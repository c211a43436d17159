#pragma once
// Delivers what a bought live offer contains: its rewards in order, inside one
// reward sequence, and the order reported to the publisher as delivered.
#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IOffersService.h"

namespace Bustlefield::Rewards { class IRewardsManager; }

namespace Bustlefield::Shops {

class OffersManager : public IOffersManager {
public:
    using Interfaces = Engine::DI::Interfaces<IOffersManager>;
    explicit OffersManager(Rewards::IRewardsManager* rewards) : m_rewards(rewards) {}
    void OnOfferPurchased(const OffersRow& offer, bool isFinish, const std::string& orderId, bool isLostOrder) override;

private:
    Rewards::IRewardsManager* m_rewards;
};

}  // namespace Bustlefield::Shops
