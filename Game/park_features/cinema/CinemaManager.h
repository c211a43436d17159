#pragma once
// The cinema reward board of the base-parks context.
//
// Time is cut into cycles of `Settings.cinemaSessionDuration` counted from
// `Settings.cinemaStartDate`, the same for every player; a time before the
// start counts as cycle 0. Each park offers the reward sets whose ids its
// `ParksContent.cinemaSetIds` lists, in the sheet's order, and during cycle c
// shows the set at c modulo their number. The claims live in the current
// park's record (`cinemaCycle`, `gainedCinemaRewards`) and are forgotten when
// a new cycle begins; a park made current after its cycle changed is brought
// up to date then. A claim is recorded when the reward system reports a
// reward applied with reason `Cinema` whose id is on the board, at the index
// of the last plate pressed (`CinemaRewardPressed`); a claim before any press
// is refused with a logged error. Main thread only; never saves by itself:
// the reward's caller does.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "Game/park_features/cinema/ICinemaManager.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/services/SubscriptionEvents.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Rewards { class IRewardsProvider; struct RewardAppliedEvent; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace GameEvents { struct SubscriptionExpired; struct CinemaRewardPressed; }
namespace ApplicationEvents { struct SessionStateChanged; }

namespace Bustlefield::ParkFeatures {

// One configured set: its rewards in configuration order and the 0-based free indexes.
struct CinemaRewardSet {
    std::vector<std::shared_ptr<Rewards::RewardInfo>> listRewardInfo;
    std::vector<int32_t> listFreeRewardIndex;
};

class CinemaManager : public ICinemaManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<ICinemaManager>;

    CinemaManager(::Config* config, Rewards::IRewardsProvider* rewardsProvider, Progress::IPlayerService* playerService,
                  ParksSystem::IParksManager* parksManager, Clock::IServerTimerManager* serverTimerManager);
    ~CinemaManager() override;

    void Initialize() override;
    void Dispose() override;

    const std::vector<std::shared_ptr<Rewards::RewardInfo>>& GetRewards() const override { return m_rewards; }
    const std::vector<int32_t>& GetFreeRewardsIndex() const override { return m_listFreeRewardsIndex; }
    Engine::DateTime GetFinishDate() const override { return m_finishDate; }
    bool AllRewardsClaimed() const override { return m_rewardsClaimed; }
    int32_t CurrentCycle() const { return m_currentCycle; }

    // The sets of one park, in sheet order (empty for an unknown park).
    const std::vector<std::shared_ptr<const CinemaRewardSet>>& SetsOf(const std::string& parkId) const;

    void OnPlayerCurrentParkDataLoaded(const std::string& parkId);
    void OnRewardApplied(const Rewards::RewardAppliedEvent& e);
    void OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e);
    void OnSessionStateChanged(const ApplicationEvents::SessionStateChanged& e);
    void OnCinemaRewardPressed(const GameEvents::CinemaRewardPressed& e);

private:
    void ProcessRewardsByPark();
    void UpdateCycle();
    void SetRewards();
    void UpdateAllRewardsClaimed();
    Progress::ParkData* CurrentPark() const;
    std::string CurrentParkId() const;

    ::Config* m_config;
    Rewards::IRewardsProvider* m_rewardsProvider;
    Progress::IPlayerService* m_playerService;
    ParksSystem::IParksManager* m_parksManager;
    Clock::IServerTimerManager* m_serverTimerManager;

    std::map<std::string, std::vector<std::shared_ptr<const CinemaRewardSet>>> m_cinemaRewardSetsByPark;
    bool m_setsBuilt = false;
    std::vector<std::shared_ptr<Rewards::RewardInfo>> m_rewards;
    std::vector<int32_t> m_listFreeRewardsIndex;
    int32_t m_currentCycle = 0;
    Engine::DateTime m_finishDate;
    bool m_rewardsClaimed = false;
    int32_t m_lastRewardIndex = -1;
    VEventManager::Subscriptions m_subscriptions;
    // Keeps this service's place in the save's park-loaded notice while it is set up.
    std::shared_ptr<int> m_parkDataHook;
    bool m_initialised = false;
};

}  // namespace Bustlefield::ParkFeatures
