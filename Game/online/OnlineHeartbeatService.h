#pragma once
// The online-only heartbeat: while a park is played it asks the server-time
// source for the time once per interval, and a run of consecutive failures
// declares the connection lost (a server error, 500 to 599, as maintenance).
//
// Listeners hear it through three notices; they are raised on the main thread,
// from the time source's answers, never from a timer. Answers that arrive while
// the heartbeat is stopped change nothing, so a late answer after a stop is
// harmless. The timers run on the engine's real-time clock (the headless
// manual clock too), so a run is the same at any machine load.
//
//   heartbeat.OnlineUnavailable.Add(this, [](bool maintenance) { ... });
//   heartbeat.StartOnlineHeartbeat();   // first fetch one full interval later
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/DI/Hooks.h"
#include "Game/config/IServerConfigLoader.h"
#include "Game/config/server/OnlineProfile.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"

class Config;
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }
namespace GameEvents { struct ParkStoppedEvent; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace Bustlefield::Clock { class ITimeProviderService; }

namespace Bustlefield::Online {

class OnlineProfileService;

// The spelling of the first member is the one the analytics reports carry.
enum class OnlineStatus { Unkown = 0, Connected = 1, Disconnected = 2 };
const char* OnlineStatusName(OnlineStatus status);

// A repeating interval that its owner advances with elapsed real time. It
// starts stopped; a start counts a fresh full interval.
class IntervalTimer {
public:
    explicit IntervalTimer(float intervalSeconds) : m_interval(intervalSeconds) {}
    void Start() {
        m_enabled = true;
        m_elapsed = 0;
    }
    void Stop() { m_enabled = false; }
    bool Enabled() const { return m_enabled; }
    float Interval() const { return m_interval; }
    // How many periods ended within the elapsed seconds (0 while stopped).
    int Advance(float seconds);

private:
    float m_interval;
    float m_elapsed = 0;
    bool m_enabled = false;
};

class IOnlineHeartbeatService {
public:
    virtual ~IOnlineHeartbeatService() = default;
    // The connection was declared lost; true when the last failure was a server error.
    Configs::Notice<bool> OnlineUnavailable;
    // The account's profile names another device.
    Configs::Notice<> OnlineDeviceConflict;
    Configs::Notice<> OnlineAccountMarkedForDeletion;
    virtual OnlineStatus LastStatus() const = 0;
    virtual void StartOnlineHeartbeat() = 0;
    virtual void StopOnlineHeartbeat() = 0;
};

class OnlineHeartbeatService : public IOnlineHeartbeatService,
                               public Engine::DI::IInitializable,
                               public Engine::DI::IDisposable,
                               public Engine::DI::ITickable {
public:
    using Interfaces = Engine::DI::Interfaces<IOnlineHeartbeatService, Engine::DI::IInitializable,
                                              Engine::DI::IDisposable, Engine::DI::ITickable>;
    // The device identity compared with the profile's last device.
    static constexpr const char* kDeviceId = "device_id";

    OnlineHeartbeatService(Clock::ITimeProviderService* timeProvider, OnlineProfileService* profiles, Config* config)
        : m_timeProviderService(timeProvider), m_onlineProfileService(profiles), m_config(config) {}

    void Initialize() override;
    void Dispose() override;
    // Advances the timers by the frame's real time (Advance).
    void Tick() override;
    // Advances the timers, then starts the fetch a period asked for: at most one a frame.
    void Advance(float realSeconds);

    OnlineStatus LastStatus() const override { return m_lastStatus; }
    void StartOnlineHeartbeat() override;
    void StopOnlineHeartbeat() override;

    bool IsChecking() const { return m_isChecking; }
    int ConsecutiveTimeOuts() const { return m_consecutiveTimeOuts; }
    bool HasTimers() const { return m_onlineTimer != nullptr; }
    // The time source's answers (public for the time source's tests and fakes).
    void OnTimeUTCFetched();
    void OnErrorFetchingUTCTime(int64_t statusCode);
    void OnGetOnlineProfileSucceded(const std::optional<OnlineProfile>& profile);

private:
    void OnConfigLoaded(const Configs::ConfigLoadedEvent&);
    void OnParkStopped(const GameEvents::ParkStoppedEvent& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent&);
    void ProcessHeartbeatError(bool maintenance);
    void CreateTimers();
    void DropTimers();
    int MaxConsecutiveErrors() const;

    Clock::ITimeProviderService* m_timeProviderService;
    OnlineProfileService* m_onlineProfileService;
    Config* m_config;
    OnlineStatus m_lastStatus = OnlineStatus::Unkown;
    bool m_isChecking = false;
    std::unique_ptr<IntervalTimer> m_onlineTimer;
    std::unique_ptr<IntervalTimer> m_singleDeviceTimer;
    int m_consecutiveTimeOuts = 0;
    bool m_fetchTime = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Online
