#pragma once
// The VIP club: time-limited VIP passes (silver, golden) bought for real
// money as double offers. While a pass runs the player is a VIP: each full
// VIP day in the main park brings a fixed number of gems to collect, new main
// park buildings build faster and the entrance shows the pass's gate. The
// club opens once the main park's VIP area is unlocked.
//
//   if (vip->VIPStatus() == VIPStates::Acquired) vip->CollectAvailableDailyGems();
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Engine/Time/DateTime.h"
#include "Game/core/clock/CallbackChain.h"
#include "Game/events/economy/VIPEvents.h"
#include "Game/types/shop/Purchase.h"
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/services/SubscriptionEvents.h"

namespace GameEvents { struct ItemPurchased; struct SubscriptionExpired; struct ParkExpanded; struct ParkInitialised; struct ParkUninitialised; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }

namespace Bustlefield::Shops {

class IDoubleOfferManager;

namespace VIPClubConstants {
inline constexpr const char* VIP_OFFER_ID = "vip_offers";
inline constexpr const char* VIP_SUBSCRIPTION_ID = "VIPSubscriptionId";
inline constexpr const char* VIP_CURRENT_DAY_SUBSCRIPTION_ID = "VIPCurrentDaySubscriptionId";
inline constexpr const char* VIP_SILVER_PASS_OFFER_ID = "VIP_Pass_1";
inline constexpr const char* VIP_GOLDEN_PASS_OFFER_ID = "VIP_Pass_2";
}  // namespace VIPClubConstants

class IVIPClubManager {
public:
    virtual ~IVIPClubManager() = default;
    virtual VIPStates VIPStatus() const = 0;
    virtual bool IsVIPExpansionReached() const = 0;
    virtual int64_t AvailableDailyGems() const = 0;
    virtual Clock::CallbackChain<>& DailyGemsCollected() = 0;
    virtual void CollectAvailableDailyGems() = 0;
    // False (and the default date) while no pass runs or no VIP day runs.
    virtual bool TryGetNextAvailableDailyGemsTime(Engine::DateTime& next) const = 0;
};

class VIPClubManager : public IVIPClubManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IVIPClubManager>;
    VIPClubManager(IDoubleOfferManager* doubleOffers, Progress::IPlayerService* playerService, Clock::IServerTimerManager* timers,
                   Currencies::IPlayerCurrencyManager* currencies, ParksSystem::IParksManager* parksManager);
    ~VIPClubManager() override;
    void Initialize() override;
    void Dispose() override;

    // The products that are VIP passes.
    static const std::vector<Purchase>& VIPPurchases();

    VIPStates VIPStatus() const override { return m_status; }
    bool IsVIPExpansionReached() const override;
    int64_t AvailableDailyGems() const override { return m_availableDailyGems; }
    Clock::CallbackChain<>& DailyGemsCollected() override { return m_dailyGemsCollected; }
    void CollectAvailableDailyGems() override;
    bool TryGetNextAvailableDailyGemsTime(Engine::DateTime& next) const override;

    // The pass bought (also the lookups' entry for tests).
    void ProcessVIPPass(Purchase purchase, const std::string& orderId, bool isLostOrder);
    void UpdateAvailableDailyGems();

private:
    Engine::DateTime CurrentDate() const;
    bool HasPurchasedVIPPass() const;
    void CheckCurrentDayFinish();
    void SetAcquired();
    void SetAvailable();
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e);
    void OnForceRemove(const ForceRemoveVIPStatus&);
    void OnForceDailyGems(const ForceVIPDailyGems&);
    void OnParkExpanded(const GameEvents::ParkExpanded&);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised&);

    VIPStates m_status = VIPStates::Available;
    Clock::CallbackChain<> m_dailyGemsCollected;
    Engine::DateTime m_currentVipDayFinishDate;
    int64_t m_availableDailyGems = 0;
    IDoubleOfferManager* m_doubleOffers;
    Progress::IPlayerService* m_playerService;
    Clock::IServerTimerManager* m_timers;
    Currencies::IPlayerCurrencyManager* m_currencies;
    ParksSystem::IParksManager* m_parksManager;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Shops
