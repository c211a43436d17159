/*
 * Two repeating timers ask for the server time and for the player's profile, and the answers
 * decide how the connection stands. Advance spends the frame's time on the timers and starts the
 * requests; the answers return through the callbacks set in Initialize. Errors of both kinds add
 * to one counter, which a fetched time sets back to zero and which raises OnlineUnavailable at the
 * configured limit. The timers can be dropped and rebuilt under a running heartbeat, so
 * m_isChecking, not a timer, says whether answers count.
 */
#include "Game/online/OnlineHeartbeatService.h"

#include "Engine/Core/Time.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/core/clock/TimeProviders.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/online/OnlineProfileService.h"

namespace Bustlefield::Online {

namespace {
constexpr const char* kTag = "Connection";
}

const char* OnlineStatusName(OnlineStatus status) {
    switch (status) {
        case OnlineStatus::Connected: return "Connected";
        case OnlineStatus::Disconnected: return "Disconnected";
        case OnlineStatus::Unkown: break;
    }
    return "Unkown";
}

// Time beyond the last full period is carried into the next call, so uneven frames do not stretch
// the interval. With an interval of 10 and 7 seconds gathered, 15 more give 22: two periods end
// and 2 seconds stay. An interval of zero or less ends no period, which also keeps the loop
// finite.
int IntervalTimer::Advance(float seconds) {
    if (!m_enabled || m_interval <= 0 || seconds <= 0) return 0;
    m_elapsed += seconds;
    int periods = 0;
    while (m_elapsed >= m_interval) {
        m_elapsed -= m_interval;
        ++periods;
    }
    return periods;
}

void OnlineHeartbeatService::Initialize() {
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &OnlineHeartbeatService::OnConfigLoaded);
    m_subscriptions.Listen<GameEvents::ParkStoppedEvent>(this, &OnlineHeartbeatService::OnParkStopped);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &OnlineHeartbeatService::OnRetryConnection);
    if (m_timeProviderService) {
        m_timeProviderService->TimeUTCFetched().Add(this, [this](Engine::DateTime) { OnTimeUTCFetched(); });
        m_timeProviderService->SetErrorFetchingUTCTime([this](int64_t code) { OnErrorFetchingUTCTime(code); });
    }
    if (m_onlineProfileService) {
        m_onlineProfileService->GetOnlineProfileSucceded.Add(
            this, [this](const std::optional<OnlineProfile>& profile) { OnGetOnlineProfileSucceded(profile); });
        // A failed profile fetch counts in the same run as a failed time fetch, but does not pass
        // for maintenance.
        m_onlineProfileService->GetOnlineProfileError.Add(this, [this] { ProcessHeartbeatError(false); });
    }
    // A configuration read before this service was built still gives it its timers.
    if (const Config* config = m_config; config && config->HasData()) CreateTimers();
}

// Takes back the callbacks that Initialize handed out: they capture this, and the two services
// could otherwise call into a destroyed object.
void OnlineHeartbeatService::Dispose() {
    m_subscriptions.Clear();
    if (m_timeProviderService) {
        m_timeProviderService->TimeUTCFetched().Remove(this);
        m_timeProviderService->SetErrorFetchingUTCTime(nullptr);
    }
    if (m_onlineProfileService) {
        m_onlineProfileService->GetOnlineProfileSucceded.Remove(this);
        m_onlineProfileService->GetOnlineProfileError.Remove(this);
    }
    DropTimers();
}

// Without settings the limit is 0; the counter is raised before it is compared, so the first
// failure then already reaches it.
int OnlineHeartbeatService::MaxConsecutiveErrors() const {
    const Config* config = m_config;
    const auto* settings = config && config->HasData() ? config->SettingsConfig() : nullptr;
    return settings ? settings->onlineSettingsMaxConsecutiveErrorsToDisconnect : 0;
}

// Runs at Initialize and after each loaded configuration. New timers replace the old ones, whose
// gathered seconds are lost; without a settings row the present timers stay.
void OnlineHeartbeatService::CreateTimers() {
    const Config* config = m_config;
    const auto* settings = config && config->HasData() ? config->SettingsConfig() : nullptr;
    if (!settings) {
        BFTLogger::LogError("OnlineHeartbeat: no settings row; the heartbeat has no timers", kTag);
        return;
    }
    if (settings->onlineSettingsHeartbeatIntervalSeconds <= 0)
        BFTLogger::LogError("OnlineHeartbeat: onlineSettingsHeartbeatIntervalSeconds is not above 0; no heartbeat is sent", kTag);
    m_onlineTimer = std::make_unique<IntervalTimer>(settings->onlineSettingsHeartbeatIntervalSeconds);
    m_singleDeviceTimer = std::make_unique<IntervalTimer>(settings->onlineSettingsHeartbeatDeviceProfileIntervalSeconds);
    // A heartbeat that kept running across a new login beats again with the new timers.
    if (m_isChecking) {
        m_onlineTimer->Start();
        m_singleDeviceTimer->Start();
    }
}

// m_isChecking is left alone: a running heartbeat still counts as running, but asks for nothing
// until CreateTimers builds new timers.
void OnlineHeartbeatService::DropTimers() {
    if (m_onlineTimer) m_onlineTimer->Stop();
    if (m_singleDeviceTimer) m_singleDeviceTimer->Stop();
    m_fetchTime = false;
    m_onlineTimer.reset();
    m_singleDeviceTimer.reset();
}

void OnlineHeartbeatService::OnConfigLoaded(const Configs::ConfigLoadedEvent&) { CreateTimers(); }

void OnlineHeartbeatService::OnParkStopped(const GameEvents::ParkStoppedEvent& e) {
    if (e.exitPlayerSession) DropTimers();
}

void OnlineHeartbeatService::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { DropTimers(); }

void OnlineHeartbeatService::Tick() { Advance(Engine::Time::unscaledDeltaTime()); }

void OnlineHeartbeatService::Advance(float seconds) {
    if (m_onlineTimer && m_onlineTimer->Advance(seconds) > 0 && m_isChecking) m_fetchTime = true;
    // No test of m_isChecking is needed, because this timer is enabled only while the heartbeat is
    // running.
    if (m_singleDeviceTimer && m_singleDeviceTimer->Advance(seconds) > 0 && m_onlineProfileService)
        m_onlineProfileService->GetOnlineProfile();
    if (m_isChecking && m_fetchTime) {
        m_fetchTime = false;
        if (m_timeProviderService) m_timeProviderService->FetchUTCTime();
    }
}

// A second start while running is ignored and keeps the failures counted so far; a real start
// forgets them. Before any configuration is read only the flag is set, and CreateTimers starts the
// timers later.
void OnlineHeartbeatService::StartOnlineHeartbeat() {
    if (m_isChecking) return;
    BFTLogger::Log("OnlineHeartbeat: Start", kTag);
    m_isChecking = true;
    m_consecutiveTimeOuts = 0;
    m_lastStatus = OnlineStatus::Unkown;
    if (m_onlineTimer) m_onlineTimer->Start();
    if (m_singleDeviceTimer) m_singleDeviceTimer->Start();
}

void OnlineHeartbeatService::StopOnlineHeartbeat() {
    BFTLogger::Log("OnlineHeartbeat: Stop", kTag);
    m_isChecking = false;
    if (m_onlineTimer) m_onlineTimer->Stop();
    if (m_singleDeviceTimer) m_singleDeviceTimer->Stop();
}

void OnlineHeartbeatService::OnTimeUTCFetched() {
    if (!m_isChecking) return;
    m_consecutiveTimeOuts = 0;
    m_lastStatus = OnlineStatus::Connected;
    BFTLogger::Log(std::string("OnlineHeartbeat: OnTimeUTCFetched LastStatus=") + OnlineStatusName(m_lastStatus), kTag);
}

void OnlineHeartbeatService::OnErrorFetchingUTCTime(int64_t statusCode) {
    // A 503 is passed on as maintenance, a 404 is not.
    ProcessHeartbeatError(statusCode >= 500 && statusCode <= 599);
}

// With a limit of 3, the first two failures in a row give Unkown and the third gives Disconnected
// and raises the notice. The heartbeat does not stop itself here: until a listener calls
// StopOnlineHeartbeat, each further failure raises the notice again.
void OnlineHeartbeatService::ProcessHeartbeatError(bool maintenance) {
    if (!m_isChecking) return;
    ++m_consecutiveTimeOuts;
    m_lastStatus = m_consecutiveTimeOuts >= MaxConsecutiveErrors() ? OnlineStatus::Disconnected : OnlineStatus::Unkown;
    BFTLogger::Log("OnlineHeartbeat: ProcessHeartbeatError consecutiveTimeOuts=" + std::to_string(m_consecutiveTimeOuts) +
                       ", LastStatus=" + OnlineStatusName(m_lastStatus),
                   kTag);
    if (m_lastStatus == OnlineStatus::Disconnected) OnlineUnavailable.Invoke(maintenance);
}

void OnlineHeartbeatService::OnGetOnlineProfileSucceded(const std::optional<OnlineProfile>& profile) {
    if (!profile || !m_isChecking) return;
    BFTLogger::Log(std::string("OnlineHeartbeat: accountMarkedForDeletion=") + (profile->accountMarkedForDeletion ? "True" : "False") +
                       ", lastDeviceId = " + profile->lastDeviceId + ", currentDeviceId=" + kDeviceId,
                   kTag);
    // Deletion is tested first, so a marked account last used on another device raises the
    // deletion notice alone.
    if (profile->accountMarkedForDeletion)
        OnlineAccountMarkedForDeletion.Invoke();
    else if (profile->lastDeviceId != kDeviceId)
        OnlineDeviceConflict.Invoke();
}

}  // namespace Bustlefield::Online
