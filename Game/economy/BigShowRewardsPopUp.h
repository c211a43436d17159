#pragma once
// The big show's small results popup: the coins earned and the best combo of
// the show, read from the metadata "rewards"; showing it resets the park's
// big-show totals.
#include <cstdint>
#include <vector>

#include "Engine/DI/Container.h"
#include "Engine/UI/UI.h"
#include "Game/types/RewardType.h"
#include "Game/ui/BasePopup.h"

namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Rewards {

struct BigShowRewards {
    int64_t currency = 0;
    int64_t combos = 0;
};

class BigShowRewardElement : public Engine::Behaviour {
public:
    Engine::UI::Text* m_valueText = nullptr;
    RewardType m_rewardType = RewardType::Currency;
    RewardType GetRewardType() const { return m_rewardType; }
    // The short number form for currency, else "x" and the count.
    void ShowVisuals(int64_t value);
};

class BigShowRewardsPopUp : public Popups::BasePopup, public Engine::DI::Injectable<BigShowRewardsPopUp> {
public:
    static constexpr const char* REWARDS = "rewards";
    static constexpr const char* kTemplateAddress = "Popups/BigShowRewardsPopUp";

    static BigShowRewardsPopUp* Build(Engine::Transform* parent);
    void Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }

    std::vector<BigShowRewardElement*> rewardElements;

protected:
    void OnSetup() override;

private:
    Progress::IPlayerService* m_playerService = nullptr;
};

}  // namespace Bustlefield::Rewards
