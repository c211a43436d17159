#pragma once
// The two compensation popups after an update changed what earlier purchases
// or versions gave. Each shows the gems its claim will pay on its button
// ("MIGRATION_BUTTON" with {0} = the gems) and applies its rewards with the
// reason Migration when the button is tapped, then hides.
//   - MigrationV20400Popup (Popup::Migration2_4): one reward set on the
//     popup; an unknown reward leaves the button's text as it was, the claim
//     still hands the id to the rewards service.
//   - MigrationV21400Popup (Popup::MigrationOfflineIncome): one reward per
//     offline-income product the player bought, in product order.
// No save migration of this edition opens them; both stay complete.
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/types/shop/Purchase.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Rewards { class IRewardsManager; class RewardInfo; }
namespace Bustlefield::Shop { class PurchaseManagerService; }

namespace Bustlefield::Screens {

class MigrationV20400Popup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/Migration_v20400_Popup";
    static constexpr const char* kDefaultRewardId = "migration_v20400_reward";

    std::string m_migrationRewardId = kDefaultRewardId;
    Engine::UI::Text* m_buttonText = nullptr;
    VModules::Buttons::VButtonUI* m_claimButton = nullptr;

    MigrationV20400Popup() { type = Popups::Popup::Migration2_4; }
    static MigrationV20400Popup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(Rewards::IRewardsManager* rewards) { m_rewardsManager = rewards; }

    // The button's text, from the reward's gems (at show, before the first frame).
    void PrepareButtonText();
    void OnClaimButton();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    Popups::TapSubscriptions m_taps;
};

class MigrationV21400Popup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/Migration_v21400_Popup";
    static constexpr std::array<Shops::Purchase, 3> m_offlineIncomePurchases{
        Shops::Purchase::OfflineIncome1, Shops::Purchase::OfflineIncome2, Shops::Purchase::OfflineIncome3};
    static constexpr std::array<const char*, 3> m_migrationRewardIds{
        "migration_offlineincome1_reward", "migration_offlineincome2_reward", "migration_offlineincome3_reward"};

    Engine::UI::Text* m_buttonText = nullptr;
    VModules::Buttons::VButtonUI* m_claimButton = nullptr;
    // Whether a product was bought (the purchase manager's record by default).
    std::function<bool(Shops::Purchase)> isItemPurchased;

    MigrationV21400Popup() { type = Popups::Popup::MigrationOfflineIncome; }
    static MigrationV21400Popup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(Rewards::IRewardsManager* rewards) { m_rewardsManager = rewards; }

    void CheckRewards();
    int64_t GetTotalGemsBasedOnRewards() const;
    void OnClaimButton();
    const std::vector<std::shared_ptr<Rewards::RewardInfo>>& RewardsGiven() const { return m_migrationRewardsGiven; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    std::vector<std::shared_ptr<Rewards::RewardInfo>> m_migrationRewardsGiven;
    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    bool m_checked = false;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Screens
