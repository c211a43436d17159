/*
 * Keeps the game's running clock: a fetched server time seeds it, and a coroutine then adds one
 * second per second. Initialize only subscribes; the first resume event asks for the time zone,
 * the zone's answer asks for the UTC time, and that answer starts the coroutine. Later resumes
 * skip the zone and go straight to the time. The published value is static, so all instances share
 * it.
 */
#include "Game/core/clock/ServerTimerManager.h"

#include "Engine/Time/Invariant.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/events/ApplicationEvents.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Clock {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

ServerTimerManager::ServerTimerManager(std::shared_ptr<ITimeProviderService> timeProvider,
                                       std::shared_ptr<ITimeZoneProviderService> zoneProvider,
                                       std::shared_ptr<IAsyncProcessor> asyncProcessor)
    : m_timeProviderService(std::move(timeProvider)),
      m_timeZoneProviderService(std::move(zoneProvider)),
      m_asyncProcessor(std::move(asyncProcessor)) {}

ServerTimerManager::~ServerTimerManager() { Dispose(); }

void ServerTimerManager::Initialize() {
    if (m_initialized) return;
    m_initialized = true;
    m_subscriptions.Listen<ApplicationEvents::SessionStateChanged>(this, &ServerTimerManager::OnSessionStateChanged);
    BFTLogger::Log("ServerTimeManager Initialize============");
    if (m_timeZoneProviderService)
        m_timeZoneProviderService->TimeZoneFetched().Add(this, [this](TimeZonePtr z) { OnTimeZoneFetched(z); });
    if (m_timeProviderService)
        m_timeProviderService->TimeUTCFetched().Add(this, [this](Engine::DateTime t) { OnTimeUTCFetched(t); });
}

// The flag makes a second call do nothing, so the destructor can follow an explicit Dispose. Both
// chains hold lambdas that capture a raw this, so their entries must go before the object does.
void ServerTimerManager::Dispose() {
    if (!m_initialized) return;
    m_initialized = false;
    m_subscriptions.Clear();
    if (m_timeZoneProviderService) m_timeZoneProviderService->TimeZoneFetched().Remove(this);
    if (m_timeProviderService) m_timeProviderService->TimeUTCFetched().Remove(this);
    if (m_elapsedTimeRoutine && m_asyncProcessor) m_asyncProcessor->StopRoutine(m_elapsedTimeRoutine);
    if (m_elapsedTimeRoutine) m_elapsedTimeRoutine->Stop();
    m_elapsedTimeRoutine.reset();
}

void ServerTimerManager::OnSessionStateChanged(const ApplicationEvents::SessionStateChanged& e) {
    if (e.paused) return;
    if (m_currentTimeZone) {
        UpdateTime();
        if (m_timeProviderService) m_timeProviderService->FetchUTCTime();
    } else if (m_timeZoneProviderService) {
        m_timeZoneProviderService->FetchTimeZone();
    }
}

void ServerTimerManager::OnTimeZoneFetched(TimeZonePtr zone) {
    m_currentTimeZone = std::move(zone);
    if (m_timeProviderService) m_timeProviderService->FetchUTCTime();
}

void ServerTimerManager::OnTimeUTCFetched(Engine::DateTime time) {
    m_currentDateTimeUtc = time;
    m_hasOwnValue = true;
    s_currentDateTimeLocal = time;
    const std::string text = Engine::Invariant::Format(time);
    BFTLogger::Log("[ServerTimerManager] OnTimeUTCFetched: currentDateTimeUtc=" + text +
                   ", currentDateTimeLocal=" + text);
    m_utcTimeReliable = true;
    m_localTimeReliable = m_currentTimeZone != nullptr;
    // While the routine runs, a later answer only reseeds the values; a second routine would
    // advance the clock two seconds per second.
    if (!m_elapsedTimeRoutine || !m_elapsedTimeRoutine->IsRunning()) {
        m_elapsedTimeRoutine.reset();
        if (m_asyncProcessor) m_elapsedTimeRoutine = m_asyncProcessor->StartRoutine(ElapsedTimeRoutine());
    }
}

Engine::Routine ServerTimerManager::ElapsedTimeRoutine() {
    while (true) {
        co_await Engine::Wait::Seconds(1.0f);
        UpdateTime();
    }
}

void ServerTimerManager::UpdateTime() {
    // Until a fetch has answered the clock has no value of its own; stepping
    // from the smallest date-time would publish year 1 over the boot time.
    if (!m_hasOwnValue) return;
    Engine::DateTime next = m_currentDateTimeUtc + Engine::TimeSpan::FromSeconds(1);
    m_currentDateTimeUtc = next;
    s_currentDateTimeLocal = next;
    // Compares with midnight of the previous step's day: from 4 May 23:59:59 the next step is 24
    // hours past 4 May 00:00, so the event is raised; the step after that is only 1 second past
    // the new midnight. A fetch leaves refreshTime alone, so a jump over several days raises one
    // event at the following step. Nothing is raised while refreshTime still holds the smallest
    // date-time.
    Engine::DateTime dayStart = refreshTime.Date();
    if (next - dayStart >= Engine::TimeSpan(Engine::TimeSpan::TicksPerDay) && refreshTime > Engine::DateTime::MinValue())
        EventManager::Instance().Raise(GameEvents::OnDailyRefreshEvent());
    refreshTime = next;
}

}  // namespace Bustlefield::Clock
