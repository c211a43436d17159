#pragma once
// Offline income: stamps the moment the player leaves a park (saved with the
// reason "活跃时间"), and on the way back computes what the park earned in
// between, within the limits of the vaults (and golden vaults), and asks for
// the offline income popup. It also counts the days the park was opened.
//
// A period found is pending only while its popup is requested: a period that
// opens no popup (nothing earned, or the tutorial not far enough) is dropped,
// so it blocks neither later periods nor the live offers.
//
// Lifetime: Initialize (listens) → per park ParkInitialised … ParkUninitialised
// (stamp) → Dispose. Main thread only; times come from the game clock.
#include <functional>
#include <memory>
#include <optional>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "Game/economy/offline/OfflineInfo.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/VaultEvents.h"
#include "Game/events/economy/OfflineIncomeEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/parks/WorldMapEvents.h"
#include "Game/core/events/PopupEvents.h"

class Config;
namespace ApplicationEvents { struct SessionStateChanged; }
namespace GameEvents {
struct ParkInitialised;
struct ParkUninitialised;
struct ParkPreviewExpansionEvent;
struct WorldMapCloseEvent;
struct OfflineIncomeCollected;
struct MoneyVaultAppeared;
struct MoneyVaultDisappeared;
struct ProgressConflictPopupPressedEvent;
struct SwapAccountEvent;
}  // namespace GameEvents
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::MoneyVaults { class IMoneyVaults; }
namespace Bustlefield::ParksSystem { class IParksManager; }

namespace Bustlefield::OfflineIncome {

class IOfflineIncomeManager {
public:
    virtual ~IOfflineIncomeManager() = default;
    virtual float GetMaxTime() const = 0;
    virtual bool IsOfflineIncomePendingToCollect() const = 0;
};

class OfflineIncomeManager : public IOfflineIncomeManager {
public:
    static constexpr const char* CURRENT_OFFLINE_INFO = "currentOfflineInfo";
    using Interfaces = Engine::DI::Interfaces<IOfflineIncomeManager>;

    OfflineIncomeManager(Config* config, Progress::IPlayerService* playerService, Clock::IServerTimerManager* clock,
                         MoneyVaults::IMoneyVaults* moneyVaults, ParksSystem::IParksManager* parksManager);
    ~OfflineIncomeManager() override;

    void Initialize();
    void Dispose();

    float GetMaxTime() const override;
    bool IsOfflineIncomePendingToCollect() const override { return m_pendingOfflineIncomeSecondsFromLastSession > 0; }
    bool MoneyVaultsUnlocked() const { return m_numMoneyVaultsUnlocked > 0; }

    // Whether a VIP pass runs (the VIP club's status is Acquired); the base parks' installer
    // hands the club's answer in. Without one nobody is a VIP.
    std::function<bool()> isVipAcquired;

    void SaveParkLastSession();
    // The application ends: stamps the leave time unless a pause already did.
    void OnApplicationQuit();
    void UpdateValues(bool paused);
    // The period of s seconds away; null when nothing can be computed.
    std::shared_ptr<OfflineInfo> CheckOfflineIncome(float secondsAway);

    void OnSessionStateChanged(const ApplicationEvents::SessionStateChanged& e);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void OnParkPreviewExpansion(const GameEvents::ParkPreviewExpansionEvent& e);
    void OnWorldMapClose(const GameEvents::WorldMapCloseEvent& e);
    void OnOfflineIncomeCollected(const GameEvents::OfflineIncomeCollected& e);
    void OnMoneyVaultAppeared(const GameEvents::MoneyVaultAppeared& e);
    void OnMoneyVaultDisappeared(const GameEvents::MoneyVaultDisappeared& e);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    // The cloud copy chosen over this device's: the leave stamp of the park left behind is not written.
    void OnProgressConflictPressed(const GameEvents::ProgressConflictPopupPressedEvent& e);
    void OnSwapAccount(const GameEvents::SwapAccountEvent& e);
    // A save from elsewhere replaces this one: its leave stamp is not ours to write.
    void PreventSavingUntilNextPark() { m_preventSaving = true; }

private:
    Progress::ParkData* CurrentPark() const;
    bool CanTriggerOfflinePeriod(float& secondsAway) const;
    bool WishingWellDone() const;

    Config* m_config;
    Progress::IPlayerService* m_playerService;
    Clock::IServerTimerManager* m_serverTimerManager;
    MoneyVaults::IMoneyVaults* m_moneyVaultsManager;
    ParksSystem::IParksManager* m_parksManager;
    bool m_parkInitialized = false;
    int32_t m_numMoneyVaultsUnlocked = 0;
    float m_pendingOfflineIncomeSecondsFromLastSession = 0;
    bool m_preventSaving = false;
    bool m_parkExpanded = false;
    // The first vault of a level that is still loading appeared: the return is counted once the park starts.
    bool m_returnAtParkStart = false;
    // The offline income popup is on screen (from its shown to its hidden status).
    bool m_offlinePopupShowing = false;
    VEventManager::Subscriptions m_subscriptions;
};

// Tells the manager when the application quits: a run that ends without a
// pause first (a desktop or headless run) still leaves its stamp.
class OfflineIncomeQuitStamp : public Engine::Behaviour, public Engine::DI::Injectable<OfflineIncomeQuitStamp> {
public:
    void Construct(OfflineIncomeManager* manager) { m_manager = manager; }
    void OnApplicationQuit() override {
        if (m_manager) m_manager->OnApplicationQuit();
    }

private:
    OfflineIncomeManager* m_manager = nullptr;
};

}  // namespace Bustlefield::OfflineIncome
