#pragma once
// Makes reward tiles: a clone of the template a reward names, filled with the
// reward. A reward that is not in the catalogue, or whose template is not in
// "VisualRewardsList", gives no tile (null); callers skip it.
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Assets/Catalogue.h"
#include "Game/types/Currency.h"

class Config;
namespace Engine { class Transform; }

namespace Bustlefield::Rewards {

class IRewardsProvider;
class RewardInfo;
class VisualRewardElement;

class IRewardsViewFactory {
public:
    virtual ~IRewardsViewFactory() = default;
    virtual VisualRewardElement* CreateVisualReward(const std::string& rewardId, bool showAmount,
                                                    Engine::Transform* parent = nullptr) = 0;
    virtual VisualRewardElement* CreateVisualReward(std::shared_ptr<RewardInfo> reward, bool showAmount,
                                                    Engine::Transform* parent = nullptr) = 0;
    // A tile of a currency amount with no configured reward; null for Star.
    virtual VisualRewardElement* CreateDynamicCurrencyReward(Currencies::Currency currency, int64_t amount,
                                                             Engine::Transform* parent = nullptr) = 0;
};

class RewardsViewFactory : public IRewardsViewFactory {
public:
    RewardsViewFactory(IRewardsProvider* rewards, Config* config);

    VisualRewardElement* CreateVisualReward(const std::string& rewardId, bool showAmount,
                                            Engine::Transform* parent = nullptr) override;
    VisualRewardElement* CreateVisualReward(std::shared_ptr<RewardInfo> reward, bool showAmount,
                                            Engine::Transform* parent = nullptr) override;
    VisualRewardElement* CreateDynamicCurrencyReward(Currencies::Currency currency, int64_t amount,
                                                     Engine::Transform* parent = nullptr) override;

    // "RewardGold" ... "RewardWinterCash"; empty for Star (and anything else).
    static std::string GetTemplateNameByCurrency(Currencies::Currency currency);

private:
    VisualRewardElement* Clone(const std::string& templateName, std::shared_ptr<RewardInfo> reward, bool showAmount,
                               Engine::Transform* parent);
    IRewardsProvider* m_rewards;
    Config* m_config;
    Engine::Assets::AssetReference m_visualRewardsList;
};

}  // namespace Bustlefield::Rewards
