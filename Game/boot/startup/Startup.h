#pragma once
// The first scenes of the game: the first scene fetches the server time and
// opens "Init"; the init step logs the guest in and asks the user-data server
// to admit the player; the login step loads the configuration and the save
// and hands over to "BaseParks".
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Time/DateTime.h"
#include "VEventManager/Subscriptions.h"

namespace Bustlefield { class IAsyncProcessor; }
namespace Qn {
class IPlayerLogin;
class IUserDataServer;
}  // namespace Qn
namespace Bustlefield::Online {
class ResetGameTipPopup;
class OnlineProfileService;
}  // namespace Bustlefield::Online
namespace Bustlefield::Progress {
class IPlayerService;
class IPlayerDataProvider;
class IPlayerProgressConflictResolver;
}  // namespace Bustlefield::Progress
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Lifecycle {
class GameManager;
struct RetryConnectionEvent;
}  // namespace Bustlefield::Lifecycle
namespace Bustlefield::AssetsEvents {
struct RestarLoadAssetsEvents;
struct RestarLoadAssetsSceneEvents;
}  // namespace Bustlefield::AssetsEvents

namespace Bustlefield::Startup {

struct CrashReportHandlerConstants {
    static constexpr const char* USER_ID = "user_id";
    static constexpr const char* DEVICE_ID = "device_id";
};

// The user-data server's base addresses by channel (settings of the edition).
struct UserDataServers {
    static inline std::string csj = "http://userdata.bustlefield.example/";
    static inline std::string others = "http://userdata2.bustlefield.example/";
};

// The first scene's component.
class Splash : public Engine::Behaviour {
public:
    Engine::GameObject* version = nullptr;
    Online::ResetGameTipPopup* resetGameTipPopup = nullptr;
    std::string versionText = "0.2.0.3";

    void Awake() override;
    void GetTime2(const std::string& openId);

    // Builds the first scene's objects under the scene (its reset popup included).
    static Splash* Build();

private:
    void OnTime(const std::string& openId, Engine::DateTime t);
    void OnTimeFailed(const std::string& openId);
};

// Sends "active"/"active_register" on the first launch and "next_day_open"
// on the calendar day after it, at most once.
void SendFirstLaunchEvents(const std::string& openId, Engine::DateTime now);

// The init step of the "Init" scene.
class InitProcessor {
public:
    void Construct(Qn::IPlayerLogin* login, Qn::IUserDataServer* userData) {
        m_login = login;
        m_userData = userData;
    }
    void Initialize();
    // The scene has closed: answers that arrive later find nobody.
    void Dispose() { *m_alive = false; }
    void LoadLoginScene();
    static std::string GetItemList(const std::string& json);

private:
    void OnQueryAnswer(bool ok, const std::string& reply);
    // Runs fn on this processor only while it is alive.
    std::function<void()> Guarded(std::function<void(InitProcessor*)> fn);
    Qn::IPlayerLogin* m_login = nullptr;
    Qn::IUserDataServer* m_userData = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The login step of the "Login" scene.
struct LoginSettings {
    int versionCheckerRetries = 2;
    int chilliConnectLoginRetries = 2;
    int loadServerConfigRetries = 2;
};

class LoginProcessor {
public:
    LoginProcessor(Progress::IPlayerService* playerService, Progress::IPlayerDataProvider* playerDataProvider,
                   Progress::IPlayerProgressConflictResolver* conflictResolver, Clock::IServerTimerManager* serverTimerManager,
                   Lifecycle::GameManager* gameManager, Online::OnlineProfileService* onlineProfileService = nullptr,
                   IAsyncProcessor* asyncProcessor = nullptr, LoginSettings loginSettings = {},
                   Qn::IPlayerLogin* login = nullptr);
    void Initialize();
    void Dispose();
    void LoginAsync();
    bool assetsInitialized() const { return m_assetsInitialized; }
    // The configuration reads that failed in this login run.
    int loadConfigRetries() const { return m_loadConfigRetries; }

private:
    void PreLoad();
    void NoCheckVersion();
    void ServerConfigLoaded();
    // The record is chosen: the save is published and the parks open.
    void FinishLogin();
    void LoadBaseParks();
    void OnRetryConnectionEvent(const Lifecycle::RetryConnectionEvent& e);
    void OnRestarLoadAssets(const AssetsEvents::RestarLoadAssetsEvents& e);
    void OnRestarLoadSceneAssets(const AssetsEvents::RestarLoadAssetsSceneEvents& e);

    Progress::IPlayerService* m_playerService;
    Progress::IPlayerDataProvider* m_playerDataProvider;
    Progress::IPlayerProgressConflictResolver* m_playerProgressConflictResolver;
    Clock::IServerTimerManager* m_serverTimerManager;
    Lifecycle::GameManager* m_gameManager;
    // The server's profile; read only by the server-configuration path, which this game does not run.
    Online::OnlineProfileService* m_onlineProfileService;
    LoginSettings m_loginSettings;
    bool m_isFirstSession = true;
    int m_loadConfigRetries = 0;
    bool m_localProgressSelected = false;
    // Marks of the server-configuration path (a savegame the server sent that
    // did not read, its listeners added): that path is not run, so they stay clear.
    bool m_errorParsingSavegame = false;
    bool m_serverConfigListenersAdded = false;
    IAsyncProcessor* m_asyncProcessor;
    // Names the player in crash reports.
    Qn::IPlayerLogin* m_login;
    bool m_assetsInitialized = false;
    // The settings stage is raised once a login run: a retry after an
    // unreadable configuration reads the file again without moving the bar back.
    bool m_settingsStageRaised = false;
    VEventManager::Subscriptions m_subscriptions;
    // Released on its own once the settings download has begun.
    VEventManager::Subscriptions m_restartLoadAssetsSubscription;
    Engine::DateTime startLoginATime;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Bustlefield::Startup
