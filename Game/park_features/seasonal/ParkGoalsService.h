#pragma once
// The special parks' goals: token thresholds with rewards. A goal is pending
// while the park's total is below it, waits in the park's record once
// reached, and is claimed (all waiting goals at once, in one reward-open
// sequence) from the HUD or the results popup. Pending lists are rebuilt
// from the saved totals; waiting goals survive restarts in the save.
//
// Lifetime: Initialize (listens, builds the lists) … Dispose. Main thread only.
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IParkGoalsService.h"

namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Rewards { class IRewardsManager; }

namespace Bustlefield::ParkFeatures {

class IParkTokensService;

class ParkGoalsService : public IParkGoalsService {
public:
    using Interfaces = Engine::DI::Interfaces<IParkGoalsService>;

    ParkGoalsService(ParksSystem::IParksManager* parksManager, IParkTokensService* tokens, Progress::IPlayerService* playerService,
                     Rewards::IRewardsManager* rewards)
        : m_parksManager(parksManager), m_tokens(tokens), m_playerService(playerService), m_rewards(rewards) {}
    ~ParkGoalsService() override;

    void Initialize();
    void Dispose();

    Clock::CallbackChain<bool>& SetupParkGoals() override { return m_setupParkGoals; }
    Clock::CallbackChain<int, int, int>& UpdateGoals() override { return m_updateGoals; }
    const GoalLists& GoalsByPark() const override { return m_goalsByPark; }
    const GoalLists& PendingGoalsByPark() const override { return m_pendingGoalsByPark; }
    const std::vector<ParksSystem::ParkGoal>& GoalsCurrentPark() const override;
    const std::vector<ParksSystem::ParkGoal>& PendingGoalsCurrentPark() const override;
    void ClaimParkGoals(const std::string& parkId) override;
    void ClearPendingGoals(const std::string& parkId) override;

    // The indices UpdateGoals reports for a park's goals and pending goals (shared with the HUD's first fill).
    static std::pair<int, int> GoalIndices(const std::vector<ParksSystem::ParkGoal>& goals,
                                           const std::vector<ParksSystem::ParkGoal>& pending);

private:
    Progress::ParkData* RecordOf(const std::string& parkId) const;
    void BuildLists();
    std::vector<ParksSystem::ParkGoal> PendingOf(const std::string& parkId) const;
    void OnCurrentParkUpdated();
    void OnTokensUpdated(int32_t totalNumberOfTokens);

    ParksSystem::IParksManager* m_parksManager;
    IParkTokensService* m_tokens;
    Progress::IPlayerService* m_playerService;
    Rewards::IRewardsManager* m_rewards;
    Clock::CallbackChain<bool> m_setupParkGoals;
    Clock::CallbackChain<int, int, int> m_updateGoals;
    GoalLists m_goalsByPark;
    GoalLists m_pendingGoalsByPark;
    std::string m_currentParkId;
    bool m_built = false;
    bool m_listening = false;
};

}  // namespace Bustlefield::ParkFeatures
