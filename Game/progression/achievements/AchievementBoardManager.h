#pragma once
// The achievement board: three fixed reward roads counted from the save on every
// call (the main park's owned mascots, its placed and stored buildings, the
// trophies that reached a tier). A reached milestone's reward is claimed once;
// the claimed reward ids of each road are kept in the progress record, which
// only grows. A claim pays through the reward service inside the reward open
// sequence and reports "self_collect"; it asks for no save of its own (the
// sequence's save or scheduled saving writes it).
//
// Bound in the base-parks context; it also hears the road items' claim taps
// (AchievementRoadRewardButtonTappedEvent). Main thread only.
#include <string>

#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IAchievementBoardManager.h"
#include "VEventManager/Subscriptions.h"

namespace Qn { class IStatisticsReports; }

namespace Bustlefield::AchievementBoardEvent { struct AchievementRoadRewardButtonTappedEvent; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace Bustlefield::Mascot { class IMascotsManager; }

namespace Bustlefield::Progression {

class AchievementBoardManager : public IAchievementBoardManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IAchievementBoardManager>;
    static constexpr const char* kMainParkId = "main";

    AchievementBoardManager(Progress::IPlayerService* playerService, Rewards::IRewardsManager* rewards, Mascot::IMascotsManager* mascots);

    void Initialize() override;
    void Dispose() override { m_subscriptions.Clear(); }

    const Road& GetMacotsAchievementReward() const override { return m_mascotsRoad; }
    const Road& GetBuildingsAchievementReward() const override { return m_buildingsRoad; }
    const Road& GetTrophiesAchievementReward() const override { return m_trophiesRoad; }
    int32_t GetMascotsNum() const override;
    int32_t GetBuindingsNum() const override;
    int32_t GetTrophiesNum() const override;
    bool CheckIfAllRewardsAreClaimed() const override;
    bool IsClaimed(AchievementType type, const std::string& rewardId) const override;
    bool CanClaim(AchievementType type, const std::string& rewardId) const override;
    void Claim(AchievementType type, const std::string& rewardId) override;

    // The road of a type (empty for None) and its count.
    const Road& RoadOf(AchievementType type) const;
    int32_t CountOf(AchievementType type) const;

    // The publisher's statistics (none: nothing is reported).
    void SetStatistics(Qn::IStatisticsReports* reports) { m_reports = reports; }

private:
    Qn::IStatisticsReports* m_reports = nullptr;
    void OnClaimTapped(const AchievementBoardEvent::AchievementRoadRewardButtonTappedEvent& e);

    Progress::IPlayerService* m_playerService;
    Rewards::IRewardsManager* m_rewards;
    Mascot::IMascotsManager* m_mascots;
    const Road m_mascotsRoad;
    const Road m_buildingsRoad;
    const Road m_trophiesRoad;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Progression
