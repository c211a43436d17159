#pragma once
// The reward catalogue of the whole run: every row of the rewards sheet as a
// RewardInfo by id, rescaled by park-action multipliers, and ApplyReward, the
// one call through which every reward is granted. Currency goes through the
// ledger; every other kind is handed by an event to the service that owns it,
// and RewardAppliedEvent always follows (listeners of the effect run first).
//
//   rewards.ApplyReward("reward_gold_small", CurrencyReason::TaskRoadReward, PopupReason::TaskBoard);
#include <map>
#include <memory>
#include <random>

#include "Engine/Core/Random.h"
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/types/GachaOpenReason.h"
#include "Game/types/PopupReason.h"
#include "Game/economy/RewardInfo.h"
#include "VEventManager/Subscriptions.h"

class Config;
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Rewards {

struct ApplyConversionRateEvent;

class IRewardsProvider {
public:
    virtual ~IRewardsProvider() = default;
    // Null for an empty id and for an id that is not in the catalogue.
    virtual std::shared_ptr<RewardInfo> GetReward(const std::string& id) const = 0;
};

class IRewardsManager : public IRewardsProvider {
public:
    // An id that is no reward is taken as a gacha box id. With a conversion
    // rate, only the rate's currencies are paid.
    virtual void ApplyReward(const std::string& id, Currencies::CurrencyReason reason,
                             Popups::PopupReason popupReason = Popups::PopupReason::None, const std::string& mascotId = {},
                             const std::string& buildingId = {}, const RewardConversionRate* rewardConversionRate = nullptr,
                             Gacha::GachaOpenReason gachaOpenReason = Gacha::GachaOpenReason::None,
                             Currencies::CurrencyMetadata metadata = nullptr) = 0;
    virtual bool RewardExists(const std::string& id) const = 0;
};

// The rewards that name one park-action multiplier.
class ParkActionRewardsMultiplier : public Progression::ParkActionMultiplier {
public:
    explicit ParkActionRewardsMultiplier(const Progression::ParkActionMultiplier& source) {
        multiplierId = source.multiplierId;
        listMultipliers = source.listMultipliers;  // shared, as the counter owns the ladder
    }
    std::vector<std::shared_ptr<RewardInfo>> listRewardInfo;
    void Dispose() override {
        for (auto& reward : listRewardInfo) reward->Dispose();
        listRewardInfo.clear();
        ParkActionMultiplier::Dispose();
    }
};

class RewardsManager : public IRewardsManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    // parkActionsService may be null: rewards then keep their configured amounts.
    RewardsManager(Config* config, Progression::IParkActionsService* parkActionsService,
                   Currencies::IPlayerCurrencyManager* playerCurrencyManager, Progress::IPlayerService* playerService);

    void Initialize() override;
    void Dispose() override;

    std::shared_ptr<RewardInfo> GetReward(const std::string& id) const override;
    void ApplyReward(const std::string& id, Currencies::CurrencyReason reason,
                     Popups::PopupReason popupReason = Popups::PopupReason::None, const std::string& mascotId = {},
                     const std::string& buildingId = {}, const RewardConversionRate* rewardConversionRate = nullptr,
                     Gacha::GachaOpenReason gachaOpenReason = Gacha::GachaOpenReason::None,
                     Currencies::CurrencyMetadata metadata = nullptr) override;
    bool RewardExists(const std::string& id) const override;

    // Rescales the rewards of one park action from its current count.
    void UpdateParkActionMultipliers(const std::string& parkActionId);
    // Shard rolls draw from here; tests seed it.
    std::mt19937& Random() { return m_random; }

private:
    void OnConfigLoaded(const Configs::ConfigLoadedEvent& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    void OnApplyConversionRate(const ApplyConversionRateEvent& e);
    void OnParkActionsProcessed();
    void Process();
    void ProcessConfig();
    int32_t RollShards(const RewardInfo& reward);

    Config* m_config;
    Progression::IParkActionsService* m_parkActionsService;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager;
    Progress::IPlayerService* m_playerService;
    bool m_configLoaded = false;
    bool m_parkActionsPlayerProcessed = false;
    std::unique_ptr<std::map<std::string, std::shared_ptr<RewardInfo>>> m_rewards;
    std::unique_ptr<std::map<std::string, std::vector<std::shared_ptr<ParkActionRewardsMultiplier>>>>
        m_parkActionsRewardsMultiplier;
    // From the game's seed, without drawing on its sequence: a seeded run rolls the same amounts.
    std::mt19937 m_random{static_cast<std::mt19937::result_type>(Engine::Random::Seed()) ^ 0x52657761u};
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Rewards
