#pragma once
// The big shows' services of the base-parks context.
//
// `BigShowsManager` holds the reward roads of both stages of every show
// building (read from the `bigShowsRoad` sheet at initialise), reaches the big
// show records of the main park's save, and ends a show when its show timer
// expires: in the main park it raises `ShowFinished`; elsewhere the end waits
// in `WaitingSubscription` until the show building's next first frame.
//
// `BigShowRewardsService` pays a road's milestone when a show module is
// upgraded to exactly the milestone's level (the first such milestone only).
// Main thread only; neither saves by itself.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/types/CurrencyReason.h"
#include "Game/park_features/bigshow/BigShowsRoad.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/park_features/BigShowEvents.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace GameEvents { struct BuildingUpgraded; }

namespace Bustlefield::ParkFeatures {

class IBigShowsManager {
public:
    virtual ~IBigShowsManager() = default;
    virtual const std::map<std::string, BigShowRoadInfo>& Stages() const = 0;
    // The main park's list of running shows is not empty.
    virtual bool IsABigShowRunning() const = 0;
    virtual const std::string& WaitingSubscription() const = 0;
    virtual void SetWaitingSubscription(std::string value) = 0;
    // The main park's record; null before the save is loaded.
    virtual Progress::ParkData* ParkData() const = 0;
    virtual const BigShowRoadInfo* GetStageWithId(const std::string& stageId) const = 0;
    // Removes the show's start date; when it was there, no show runs any more and the first show is over.
    virtual void ClearShowData(const std::string& subscriptionId) = 0;
    virtual void ClearCooldownData(const std::string& subscriptionId) = 0;
};

class BigShowsManager : public IBigShowsManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IBigShowsManager>;
    // The parks' manager tells the world map apart from the main park (both keep "main" as the current park).
    BigShowsManager(Config* config, Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager = nullptr)
        : m_config(config), m_playerService(playerService), m_parksManager(parksManager) {}

    void Initialize() override;
    void Dispose() override;

    const std::map<std::string, BigShowRoadInfo>& Stages() const override { return m_stages; }
    bool IsABigShowRunning() const override;
    const std::string& WaitingSubscription() const override { return m_waitingSubscription; }
    void SetWaitingSubscription(std::string value) override { m_waitingSubscription = std::move(value); }
    Progress::ParkData* ParkData() const override;
    const BigShowRoadInfo* GetStageWithId(const std::string& stageId) const override;
    void ClearShowData(const std::string& subscriptionId) override;
    void ClearCooldownData(const std::string& subscriptionId) override;

    // Reads every road; throws on a malformed milestone text or a repeated road id (the roads read so far stay).
    void ProcessConfig();
    void OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e);

private:
    Config* m_config;
    Progress::IPlayerService* m_playerService;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    std::map<std::string, BigShowRoadInfo> m_stages;
    const std::vector<GameEvents::Subscription> m_showSubscriptions{GameEvents::Subscription::BigShowCastleShow,
                                                                    GameEvents::Subscription::BigShowPyramidShow};
    std::string m_waitingSubscription;
    VEventManager::Subscriptions m_subscriptions;
};

class IBigShowsRewardsService {
public:
    virtual ~IBigShowsRewardsService() = default;
    virtual void ClaimRewards(const std::vector<std::string>& roadRewards, Currencies::CurrencyReason currencyReason) = 0;
};

class BigShowRewardsService : public IBigShowsRewardsService, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IBigShowsRewardsService>;
    BigShowRewardsService(IBigShowsManager* bigShowsManager, Progress::IPlayerService* playerService,
                          Rewards::IRewardsManager* rewardsManager)
        : m_bigShowsManager(bigShowsManager), m_playerService(playerService), m_rewardsManager(rewardsManager) {}

    void Initialize() override;
    void Dispose() override;
    void ClaimRewards(const std::vector<std::string>& roadRewards, Currencies::CurrencyReason currencyReason) override;
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);

private:
    IBigShowsManager* m_bigShowsManager;
    Progress::IPlayerService* m_playerService;
    Rewards::IRewardsManager* m_rewardsManager;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkFeatures
