#pragma once
// The game's analytics tracker, registered with the analytics module, and the
// user data that adds the game's user properties to every event the module
// tracks.
//
// AnalyticsDataWrapper adds nothing until the player data is loaded; then it
// fills the properties from the player's analytics record, the configuration
// and the progress record (AnalyticsUserData::Populate).
//
// GameAnalyticsTracker adds the extra data of the session and shop events:
// at each session start it starts the run's session record once the player
// data is loaded (sessions counted, the day's sessions updated, a new record),
// and at each session end it reports the record's summary. Track hands the
// game analytics manager's events to the module.
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/DI/Hooks.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/types/CurrencyReason.h"
#include "VModules/Analytics/AnalyticsTypes.h"
#include "VModules/Analytics/Trackers.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Lifecycle { class ISessionState; }

namespace Bustlefield::Analytics {

// The play time's share in percent during which fireworks ran.
class IFireworksTimeProvider {
public:
    virtual ~IFireworksTimeProvider() = default;
    virtual int32_t GetFireworksTimeShare() = 0;
};

struct TrackedEvent;

class AnalyticsDataWrapper : public VModules::Analytics::AUserData {
public:
    void SetupInstances(const Config* config, Progress::IPlayerService* playerService) {
        m_config = config;
        m_playerService = playerService;
    }
    bool IsValid() const override { return true; }
    void Populate(VModules::Analytics::EventData& map) const override;
    void Populate(Progress::UserProperties& map) const;
    // Where the properties of each event are copied for a look afterwards (the tracker's last event).
    void SetSink(TrackedEvent* sink) { m_sink = sink; }

private:
    TrackedEvent* m_sink = nullptr;
    const Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
};

// One tracked event as the tracker last saw it.
struct TrackedEvent {
    std::string name;
    VModules::Analytics::EventData eventData;
    VModules::Analytics::EventData userProperties;
};

class GameAnalyticsTracker : public VModules::Analytics::AScriptableTrackerOf<AnalyticsDataWrapper>,
                             public Engine::DI::IInitializable,
                             public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable>;
    static constexpr const char* kSessionStarted = "LAUNCH_SESSION_STARTED";
    static constexpr const char* kSessionCompleted = "LAUNCH_SESSION_COMPLETED";

    GameAnalyticsTracker(const Config* config, Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager,
                         Lifecycle::ISessionState* sessionState = nullptr);
    ~GameAnalyticsTracker() override;
    // The container's hooks: the tracker is built with the project context.
    void Initialize() override;
    void Dispose() override;

    std::string playerPrefsKey() const override { return "None"; }
    void PopulateExtraEventData(const std::string& eventName, VModules::Analytics::EventData& eventData) override;
    void OnBeforeTrackEvent(const std::string& eventName) override;
    VModules::Analytics::AUserData* GetUserData() override;

    // Hands an event to the module (the manager calls this for every event that passed the filter).
    void Track(const std::string& eventName, const VModules::Analytics::EventData* eventParams,
               VModules::Analytics::ETrackingEndpoint endpoint = VModules::Analytics::ETrackingEndpoint::AMPLITUDE);
    void SetInterruptionToken(bool value) { interruptionToken.isActive = value; }
    void SetFireworksTimeProvider(IFireworksTimeProvider* provider) { m_fireworksTimeProvider = provider; }
    // Real seconds since start-up when the tracker was made (reported with the session events).
    void SetLoadingTime(float seconds) { m_loadingTime = seconds; }
    // Starts the session record when one is pending and the player data is loaded.
    void CheckStartNewSession();

    const TrackedEvent* LastEvent() const { return m_tracked > 0 ? &m_last : nullptr; }
    int TrackedCount() const { return m_tracked; }

    // The currency reason text of a change, reading the manager's temporary parameters.
    static std::string GetReason(Currencies::CurrencyReason reason, const VModules::Analytics::EventData& temp);

private:
    class ModuleInit;
    void AddSessionSummary(VModules::Analytics::EventData& data);

    const Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Lifecycle::ISessionState* m_sessionState = nullptr;
    IFireworksTimeProvider* m_fireworksTimeProvider = nullptr;
    float m_loadingTime = 0;
    bool m_startNewSession = false;
    bool m_listening = false;
    bool m_userDataReady = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    TrackedEvent m_last;
    int m_tracked = 0;
};

}  // namespace Bustlefield::Analytics
