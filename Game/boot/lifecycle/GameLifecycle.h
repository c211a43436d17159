/*
 * Holds the wiring and state behind these steps. GameManager and SessionManager get their services
 * through Construct, which has to run before their other methods can do their work. GameManager
 * then listens between Initialize and Dispose, while SessionManager is driven by the engine's
 * focus and quit callbacks, and by GameManager when a player leaves the session.
 */
#pragma once
// The game's lifecycle: stopping the park's logic for a blocking popup,
// resetting to the login scene, the daily refresh, the session's paused
// state with its stay-time report, and the application's own quit.
#include "Game/core/faces/ISessionState.h"
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Time/DateTime.h"
#include "Game/core/IParkLogicControl.h"
#include "Game/types/Popup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/core/events/ApplicationEvents.h"

namespace Qn { class IStatisticsReports; }

class Config;
namespace GameEvents { struct OnDailyRefreshEvent; }

namespace Bustlefield::Progress { class IPlayerService; class ISavingSwitch; }
namespace Bustlefield::ParksSystem { class ICurrentParkProvider; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Shop { class PurchaseManager; }

namespace Bustlefield::Lifecycle {

class SessionManager;

// Keeps no game state of its own: it reads the park and the save from its services each time and
// passes the outcome on through events.
class GameManager : public IParkLogicControl {
public:
    static constexpr const char* ACCOUNT_DELETED = "ACCOUNT_DELETED";
    static constexpr const char* ACCOUNT_DELETED_USER_ID = "ACCOUNT_DELETED_USER_ID";

    // The pointers are stored, not owned, so the services must outlive this object. The methods
    // test each one before use, so a missing service turns off its own step and not the whole
    // call. Without a configuration, DeleteLocalData falls back to 48 hours.
    void Construct(Progress::IPlayerService* playerService, SessionManager* sessionManager,
                   ParksSystem::ICurrentParkProvider* currentParkProvider, Clock::IServerTimerManager* serverTimerManager,
                   Progress::ISavingSwitch* savingSwitch, Config* config = nullptr) {
        m_playerService = playerService;
        m_config = config;
        m_sessionManager = sessionManager;
        m_currentParkProvider = currentParkProvider;
        m_serverTimerManager = serverTimerManager;
        m_savingSwitch = savingSwitch;
    }
    void Initialize();
    void Dispose();

    void StopParkLogic(Popups::Popup popupToWaitClosing, bool exitPlayerSession) override;
    void ResetGame(bool retryConnection) override;
    void DeleteUserAccount() override;
    void DeleteLocalData(bool avoidSaving) override;

private:
    void OnDailyRefresh(const GameEvents::OnDailyRefreshEvent& e);
    Progress::IPlayerService* m_playerService = nullptr;
    SessionManager* m_sessionManager = nullptr;
    ParksSystem::ICurrentParkProvider* m_currentParkProvider = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Progress::ISavingSwitch* m_savingSwitch = nullptr;
    Config* m_config = nullptr;
    // Filled by Initialize and emptied by Dispose.
    VEventManager::Subscriptions m_subscriptions;
};

// A component of a scene object, so the engine's callbacks reach it without a subscription.
class SessionManager : public Engine::Behaviour, public ISessionState {
public:
    // None of these is owned. Without a currency manager no stay-time report is sent, and without
    // a timer manager a resume leaves no time stamp.
    void Construct(Shop::PurchaseManager* purchaseManager, Clock::IServerTimerManager* serverTimerManager,
                   Currencies::IPlayerCurrencyManager* playerCurrencyManager, Progress::IPlayerService* playerService,
                   Qn::IStatisticsReports* reports = nullptr) {
        m_reports = reports;
        m_purchaseManager = purchaseManager;
        m_serverTimerManager = serverTimerManager;
        m_playerCurrencyManager = playerCurrencyManager;
        m_playerService = playerService;
    }
    void SetSessionState(bool paused) override;
    // True while a purchase is in progress, and false when no purchase manager was given.
    bool ShouldIgnoreSessionEvent() const;
    bool sessionPaused() const override { return m_sessionPaused; }

    // Focus and pause are opposites: losing focus passes true and regaining it passes false.
    // Quitting counts as a pause, so the last stay is reported too.
    void OnApplicationFocus(bool focused) override { SetSessionState(!focused); }
    void OnApplicationQuit() override { SetSessionState(true); }

private:
    void SendStayTime();
    // Starts as paused, so the first resume counts as a change and is announced.
    bool m_sessionPaused = true;
    Qn::IStatisticsReports* m_reports = nullptr;
    Shop::PurchaseManager* m_purchaseManager = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    // The UTC time of the latest resume. It has zero ticks until the first one, which SendStayTime
    // takes as no stay to measure.
    Engine::DateTime lastSessionState;
};

// Has no state and needs no Construct, so both functions can be called without an instance.
class ApplicationManager {
public:
    // Run once when the application starts.
    static void OnApplicationLoaded();
    // Logs and ends the application.
    static void QuitApp();
};

}  // namespace Bustlefield::Lifecycle
