#pragma once
// Turns the heartbeat's notices into the system popups that stop the game: a
// lost connection, maintenance, another device, an account marked for
// deletion. It starts the heartbeat with the first park that finishes
// initialising after the "BaseParks" scene loaded, stops it while the session
// is paused, and gives it up on the first connection issue until the next
// "BaseParks" load. The popup is requested from the next tick, never from
// inside a notice, so that a notice's raiser finishes first, and not while
// the tutorial's guide shows (the popup layers would refuse it).
#include "Engine/DI/Hooks.h"
#include "Game/types/Popup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/ApplicationEvents.h"

namespace GameEvents { struct ParkInitialised; }
namespace ApplicationEvents { struct SessionStateChanged; }

namespace Bustlefield::Online {

class IOnlineHeartbeatService;

class OnlineOnlyController : public Engine::DI::IInitializable, public Engine::DI::IDisposable, public Engine::DI::ITickable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable, Engine::DI::ITickable>;
    // When true the guard never starts the heartbeat and opens no popup (a
    // process-wide switch of the edition; false unless a caller sets it).
    static inline bool AllowPlayingOffline = false;

    explicit OnlineOnlyController(IOnlineHeartbeatService* heartbeat) : m_onlineHeartbeatService(heartbeat) {}

    void Initialize() override;
    void Dispose() override;
    void Tick() override;

    bool HeartbeatActive() const { return m_onlineHeartbeatActive; }
    Popups::Popup PopupToShow() const { return m_connectionIssuePopupToShow; }
    // The engine's scene-loaded notice (public for tests that load no scenes).
    void OnSceneLoaded(const std::string& sceneName);

private:
    void OnParkInitialised(const GameEvents::ParkInitialised&);
    void OnSessionStateChanged(const ApplicationEvents::SessionStateChanged& e);
    void OnConnectionIssue(Popups::Popup popup);

    IOnlineHeartbeatService* m_onlineHeartbeatService;
    bool m_onlineHeartbeatActive = false;
    Popups::Popup m_connectionIssuePopupToShow = Popups::Popup::Unknown;
    int m_sceneLoadedListener = 0;
    VEventManager::Subscriptions m_subscriptions;
    // Kept apart: it listens from a "BaseParks" load to the first park only.
    VEventManager::Subscriptions m_parkInitializedListeners;
};

}  // namespace Bustlefield::Online
