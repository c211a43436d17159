#pragma once
// The special parks' tokens: each park's rules say which park actions win
// how many tokens (times the park's token booster, up to a limit per
// action). Everything it changes lives in the current park's save record;
// the scheduled save writes it. The reconciliation raises a total that fell
// behind what the park proves (its areas, buildings and evolutions).
//
// Lifetime: Initialize (listens, builds the rule maps) … Dispose. Main thread only.
#include <map>
#include <optional>
#include <string>

#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/parks/ParkInfo.h"
#include "VEventManager/Subscriptions.h"

class IParkActionTarget;
namespace VModules::GameConfiguration::ConfigLoader { class ParkActions; }
namespace Bustlefield::Rewards { struct ApplyBoosterRewardEvent; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Progression { class IParkActionsService; }
namespace Bustlefield::ParksSystem { class IParksManager; }

namespace Bustlefield::ParkFeatures {

class ParkTokensService : public IParkTokensService {
public:
    using Interfaces = Engine::DI::Interfaces<IParkTokensService>;
    using RulesByAction = std::map<std::string, ParksSystem::ParkToken>;

    ParkTokensService(ParksSystem::IParksManager* parksManager, Progression::IParkActionsService* parkActions,
                      Progress::IPlayerService* playerService)
        : m_parksManager(parksManager), m_parkActions(parkActions), m_playerService(playerService) {}
    ~ParkTokensService() override;

    void Initialize();
    void Dispose();

    Clock::CallbackChain<bool>& SetupParkTokens() override { return m_setupParkTokens; }
    Clock::CallbackChain<const std::string&, int32_t, int32_t>& TokensUpdated() override { return m_tokensUpdated; }
    Clock::CallbackChain<float>& TokensBoosterUpdated() override { return m_tokensBoosterUpdated; }
    float TokensBoosterCurrentPark() const override;
    int32_t TokensCurrentPark() const override;
    void EnableTokenUpdates(bool enable) override { m_enableTokenUpdates = enable; }
    bool AddTokens(const std::string& tokensKeyId, int32_t tokensToIncrease, const std::string& parkActionId) override;
    void AmendParkTokenValue() override;

    // Park id -> its rules by park action id; absent before the first initialise.
    const std::optional<std::map<std::string, RulesByAction>>& ParkActionsTokensByPark() const { return m_byPark; }

    // The record an action's id proves for a park: area, building or evolution counts times the rule's tokens.
    static int32_t ExpectedTokens(const ParksSystem::ParkToken& rule, const Progress::ParkData& park);

private:
    Progress::ParkData* CurrentRecord() const;
    void BuildRuleMaps();
    void OnCurrentParkUpdated();
    void OnParkActionTriggered(const VModules::GameConfiguration::ConfigLoader::ParkActions& action, IParkActionTarget* target);
    void OnApplyBoosterReward(const Rewards::ApplyBoosterRewardEvent& e);

    ParksSystem::IParksManager* m_parksManager;
    Progression::IParkActionsService* m_parkActions;
    Progress::IPlayerService* m_playerService;
    Clock::CallbackChain<bool> m_setupParkTokens;
    Clock::CallbackChain<const std::string&, int32_t, int32_t> m_tokensUpdated;
    Clock::CallbackChain<float> m_tokensBoosterUpdated;
    std::optional<std::map<std::string, RulesByAction>> m_byPark;
    RulesByAction m_parkActionTokensCurrentPark;
    bool m_enableTokenUpdates = true;
    bool m_listening = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkFeatures
