#pragma once
// The game clock: the single source of "now" for every timed feature. Seeded
// from the edition's time service, it advances one second per second while
// the application runs, fetches again on every resume and announces each new
// calendar day with OnDailyRefreshEvent.
#include <memory>
#include <optional>

#include "Engine/Core/Routine.h"
#include "Engine/Time/DateTime.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/clock/TimeProviders.h"
#include "VEventManager/Subscriptions.h"

namespace ApplicationEvents {
struct SessionStateChanged;
}

namespace Bustlefield::Clock {

class IServerTimerManager {
public:
    virtual ~IServerTimerManager() = default;
    virtual bool UTCTimeReliable() const = 0;
    virtual bool LocalTimeReliable() const = 0;
    virtual bool Enable() const = 0;
    virtual void SetEnable(bool value) = 0;
    virtual TimeZonePtr CurrentTimeZone() const = 0;
    virtual Engine::DateTime GetCurrentDateTime() const = 0;
    virtual Engine::DateTime GetCurrentDateTimeUtc() const = 0;
};

class ServerTimerManager : public IServerTimerManager {
public:
    ServerTimerManager(std::shared_ptr<ITimeProviderService> timeProvider,
                       std::shared_ptr<ITimeZoneProviderService> zoneProvider,
                       std::shared_ptr<IAsyncProcessor> asyncProcessor);
    ~ServerTimerManager() override;

    void Initialize();
    void Dispose();

    bool UTCTimeReliable() const override { return m_utcTimeReliable; }
    bool LocalTimeReliable() const override { return m_localTimeReliable; }
    bool Enable() const override { return m_enable; }
    void SetEnable(bool value) override { m_enable = value; }
    TimeZonePtr CurrentTimeZone() const override { return m_currentTimeZone; }
    Engine::DateTime GetCurrentDateTime() const override { return s_currentDateTimeLocal; }
    Engine::DateTime GetCurrentDateTimeUtc() const override { return s_currentDateTimeLocal; }

    // The published value. The first scene stores the boot server time here
    // before the clock exists, and the advertisement facade a fresh server
    // time; either holds until the clock's next step.
    static void SetPublishedDateTime(Engine::DateTime value) { s_currentDateTimeLocal = value; }
    static Engine::DateTime PublishedDateTime() { return s_currentDateTimeLocal; }

    // One one-second step (also run by every resume once the zone is known).
    void UpdateTime();

private:
    void OnSessionStateChanged(const ApplicationEvents::SessionStateChanged& e);
    void OnTimeZoneFetched(TimeZonePtr zone);
    void OnTimeUTCFetched(Engine::DateTime time);
    Engine::Routine ElapsedTimeRoutine();

    bool m_enable = true;
    TimeZonePtr m_currentTimeZone;
    bool m_utcTimeReliable = false;
    bool m_localTimeReliable = false;
    std::shared_ptr<ITimeProviderService> m_timeProviderService;
    std::shared_ptr<ITimeZoneProviderService> m_timeZoneProviderService;
    std::shared_ptr<IAsyncProcessor> m_asyncProcessor;
    Engine::DateTime m_currentDateTimeUtc;
    bool m_hasOwnValue = false;
    static inline Engine::DateTime s_currentDateTimeLocal;
    std::optional<Engine::RoutineHandle> m_elapsedTimeRoutine;
    Engine::DateTime refreshTime;
    bool m_initialized = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Clock
