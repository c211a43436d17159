#pragma once
// The game's analytics tracker and the user data that adds the game's user
// properties to every event it tracks.
//
// AnalyticsDataWrapper adds nothing until the player data is loaded; then it
// fills the properties from the player's analytics record, the configuration
// and the progress record (AnalyticsUserData::Populate).
//
// GameAnalyticsTracker starts the run's analytics session once the first park
// is set up with the player data loaded (sessions counted, the day's sessions
// updated, a new session record) and tracks LAUNCH_SESSION_STARTED; each
// tracked event carries its event data and the user properties of that moment,
// the last of which it keeps for the delivery step.
#include <map>
#include <string>

#include "Engine/DI/Hooks.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "VEventManager/Subscriptions.h"

class Config;
namespace GameEvents { class ParkInitialised; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Lifecycle { class ISessionState; }

namespace Bustlefield::Analytics {

class AnalyticsDataWrapper {
public:
    void SetupInstances(const Config* config, Progress::IPlayerService* playerService) {
        m_config = config;
        m_playerService = playerService;
    }
    bool IsValid() const { return true; }
    void Populate(Progress::UserProperties& map) const;

private:
    const Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
};

// One tracked event as it leaves the tracker.
struct TrackedEvent {
    std::string name;
    Progress::UserProperties eventData;
    Progress::UserProperties userProperties;
};

class GameAnalyticsTracker : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable>;
    static constexpr const char* kSessionStarted = "LAUNCH_SESSION_STARTED";

    GameAnalyticsTracker(const Config* config, Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager,
                         Lifecycle::ISessionState* sessionState = nullptr);
    ~GameAnalyticsTracker() override;
    void Initialize() override;
    void Dispose() override;

    // Hands an event on with its extra data and the user properties of now.
    void Track(const std::string& eventName, Progress::UserProperties eventData = {});
    // The session start: counted once per run, when the player data is loaded.
    void CheckStartNewSession();

    const TrackedEvent* LastEvent() const { return m_tracked > 0 ? &m_last : nullptr; }
    int TrackedCount() const { return m_tracked; }

private:
    void OnParkInitialised(const GameEvents::ParkInitialised&);

    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Lifecycle::ISessionState* m_sessionState = nullptr;
    AnalyticsDataWrapper m_userData;
    bool m_startNewSession = true;
    VEventManager::Subscriptions m_subscriptions;
    TrackedEvent m_last;
    int m_tracked = 0;
};

}  // namespace Bustlefield::Analytics
