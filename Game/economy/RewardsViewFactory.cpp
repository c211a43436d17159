/*
 * Turns a reward, a reward id or a bare currency amount into a tile in the scene. The public calls
 * differ in how they find the reward and its template name, and they meet in Clone, which loads
 * the template list, instantiates the named template under the parent and hands the reward to the
 * tile. A step that finds nothing returns null, so callers must check the result.
 */
#include "Game/economy/RewardsViewFactory.h"

#include "Game/services/assets/AssetsHelper.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardVisuals.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/VisualRewardElement.h"

namespace Bustlefield::Rewards {

RewardsViewFactory::RewardsViewFactory(IRewardsProvider* rewards, Config* config)
    : m_rewards(rewards), m_config(config), m_visualRewardsList(kVisualRewardsListAddress) {
    RegisterRewardVisuals();
}

std::string RewardsViewFactory::GetTemplateNameByCurrency(Currencies::Currency currency) {
    using Currencies::Currency;
    switch (currency) {
        case Currency::Gold: return "RewardGold";
        case Currency::Gems: return "RewardGems";
        case Currency::Emeralds: return "RewardEmeralds";
        case Currency::Cash: return "RewardCash";
        case Currency::Special: return "RewardSpecial";
        case Currency::WinterCash: return "RewardWinterCash";
        default: return "";
    }
}

VisualRewardElement* RewardsViewFactory::CreateVisualReward(const std::string& rewardId, bool showAmount,
                                                            Engine::Transform* parent) {
    // Without a provider the lookup counts as a missing reward and ends in the null check of the
    // overload below.
    return CreateVisualReward(m_rewards ? m_rewards->GetReward(rewardId) : nullptr, showAmount, parent);
}

VisualRewardElement* RewardsViewFactory::CreateVisualReward(std::shared_ptr<RewardInfo> reward, bool showAmount,
                                                            Engine::Transform* parent) {
    if (!reward) return nullptr;
    // The name is copied out first: arguments are evaluated in no fixed order, so reading
    // reward->template_ beside std::move(reward) could go through an emptied pointer.
    const std::string name = reward->template_;
    return Clone(name, std::move(reward), showAmount, parent);
}

VisualRewardElement* RewardsViewFactory::CreateDynamicCurrencyReward(Currencies::Currency currency, int64_t amount,
                                                                     Engine::Transform* parent) {
    const std::string name = GetTemplateNameByCurrency(currency);
    // An empty name means the currency has no template, so no reward is made for it.
    if (name.empty()) return nullptr;
    return Clone(name, RewardInfo::GetDynamicCurrencyReward(currency, amount), true, parent);
}

VisualRewardElement* RewardsViewFactory::Clone(const std::string& templateName, std::shared_ptr<RewardInfo> reward,
                                               bool showAmount, Engine::Transform* parent) {
    RegisterRewardVisuals();  // again after a catalogue reset
    auto list = AssetsHelper::LoadAssetReferenceTaskSync<VisualRewardList>(m_visualRewardsList);
    auto prefab = list ? list->GetElement(templateName) : nullptr;
    if (!prefab) return nullptr;
    auto* object = prefab->Instantiate(parent);
    auto* tile = object ? object->GetComponent<VisualRewardElement>() : nullptr;
    if (!tile) {
        // A template that is listed but yields no tile is logged; a name missing from the list has
        // already returned null without a message.
        BFTLogger::LogError("The reward template " + templateName + " has no reward tile");
        return nullptr;
    }
    tile->SetReward(std::move(reward), showAmount, m_config);
    return tile;
}

}  // namespace Bustlefield::Rewards
