#pragma once
// The current park's revenue boosters: each runs until an absolute expiry
// date kept in the park's record (so it keeps running while the player is
// elsewhere), one expiry timer per booster, and the park's total multiplier
// that visitor payments and the wishing well read. Boosters of the same
// multiplier and kind stack in time instead of adding up. Changes the
// progress record in place; the next save of another part keeps it.
//
// Lifetime: Initialize (listens) → per park ParkInitialised … ParkUninitialised
// → Dispose. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/persistence/ExpirationParkRevenueBooster.h"
#include "Game/persistence/ParkRevenueBooster.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/services/SubscriptionEvents.h"

namespace GameEvents { struct ParkInitialised; struct ParkUninitialised; struct SubscriptionExpired; }
namespace Bustlefield::Rewards { struct ApplyBoosterRewardEvent; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }

namespace Bustlefield::ParkFeatures {

class ParkRevenueBoosterService : public IParkRevenueBoosterService {
public:
    using Interfaces = Engine::DI::Interfaces<IParkRevenueBoosterService>;

    static constexpr float MIN_MULTIPLIER_VALUE = 1.0f;

    ParkRevenueBoosterService(Clock::IServerTimerManager* clock, Progress::IPlayerService* playerService);
    ~ParkRevenueBoosterService() override;

    void Initialize();
    void Dispose();

    Clock::CallbackChain<float>& RevenueBoosterMultiplierUpdated() override { return m_multiplierUpdated; }
    Clock::CallbackChain<>& RevenueBoostersUpdated() override { return m_boostersUpdated; }
    const ActiveBoosters* ActiveParkRevenueBooster() const override;
    float CurrentRevenueBoosterMultiplier() const override { return m_currentMultiplier; }
    void AddRevenueBooster(const ParksSystem::ParkRevenueBooster& booster) override;
    void ClearRevenueBooster(const std::string& storedId) override;

    // The id a booster is stored and timed under: the definition's id, "_" and the expiry's ticks.
    static std::string StoredId(const ParksSystem::ParkRevenueBooster& booster, Engine::DateTime expiry);

private:
    Progress::ParkData* CurrentPark() const;
    ActiveBoosters* CurrentList() const;
    void Remove(const std::string& storedId, bool cancelTimer);
    void SortList() const;
    void UpdateCurrentRevenueBoosterMultiplier();

    void OnParkInitialised(const GameEvents::ParkInitialised&);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e);
    void OnApplyBoosterReward(const Rewards::ApplyBoosterRewardEvent& e);

    Clock::IServerTimerManager* m_clock = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Clock::CallbackChain<float> m_multiplierUpdated;
    Clock::CallbackChain<> m_boostersUpdated;
    float m_currentMultiplier = MIN_MULTIPLIER_VALUE;
    // The current park's boosters whose timers run, by stored id.
    std::map<std::string, std::shared_ptr<ParksSystem::ExpirationParkRevenueBooster>> m_parkRevenueBoosterExpiration;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkFeatures
