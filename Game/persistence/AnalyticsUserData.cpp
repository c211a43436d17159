#include "Game/persistence/AnalyticsUserData.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <cmath>
#include <fstream>
#include <thread>

#include "Engine/Core/Log.h"
#include "Game/persistence/ProgressData.h"

namespace Bustlefield::Progress {

namespace {

AnalyticsDeviceFacts (*g_deviceFactsSource)() = &AnalyticsDeviceFacts::FromSystem;

std::string FormatDateTime(const Engine::DateTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
}

}  // namespace

AnalyticsDeviceFacts AnalyticsDeviceFacts::FromSystem() {
    AnalyticsDeviceFacts facts;
    utsname names{};
    if (uname(&names) == 0) facts.model = fmt::format("{} {}", names.sysname, names.machine);
    facts.cpuCount = static_cast<int32_t>(std::thread::hardware_concurrency());
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) break;
        try {
            facts.cpuFrequency = static_cast<int32_t>(std::stod(line.substr(colon + 1)));
        } catch (...) {
            facts.cpuFrequency = 0;
        }
        break;
    }
    return facts;
}

void AnalyticsUserData::SetDeviceFactsSource(AnalyticsDeviceFacts (*source)()) {
    g_deviceFactsSource = source ? source : &AnalyticsDeviceFacts::FromSystem;
}

Engine::DateTime AnalyticsUserData::Now() const {
    if (!m_serverTimerManager) {
        Engine::Log::Error("[AnalyticsUserData] the record was used before OnInit gave it the game clock");
        return {};
    }
    return m_serverTimerManager->GetCurrentDateTimeUtc();
}

void AnalyticsUserData::OnInit(const Bustlefield::Clock::IServerTimerManager& timer) {
    m_serverTimerManager = &timer;
    firstTime = first_session_time == 0;
    if (first_session_time == 0) first_session_time = GetCurrentUnixTimeSeconds();
    if (!stringCounters) stringCounters.emplace();
    const auto facts = g_deviceFactsSource();
    device_model = facts.model;
    device_gpu_id = facts.gpuName;
    device_gpu_ram = facts.gpuMemory;
    device_cpu_freq = facts.cpuFrequency;
    device_cpu_count = facts.cpuCount;
    device_max_texture_size = facts.maxTextureSize;
    if (!session) session = std::make_shared<Bustlefield::Analytics::AnalyticsSession>();
    session->currentSessionStart = timer.GetCurrentDateTime();
    if (!actionTokensGained) actionTokensGained.emplace();
    offerId.reset();
}

int64_t AnalyticsUserData::GetCurrentUnixTimeSeconds() const {
    return (Now().Ticks() - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerSecond;
}

int64_t AnalyticsUserData::FullDaysPassedSinceFirstSession() {
    last_session_time = FormatDateTime(lastSession);
    return (GetCurrentUnixTimeSeconds() - first_session_time) / 86400;
}

void AnalyticsUserData::UpdateSessionPerDay(bool increment) {
    const int64_t day = FullDaysPassedSinceFirstSession();
    if (day != last_session_number_since_install) {
        sessions_during_24h = 1;
        last_session_number_since_install = day;
    } else if (increment) {
        ++sessions_during_24h;
    }
}

void AnalyticsUserData::UpdateEventParkDaysLeft(bool specialParkActive, Time date) {
    if (!specialParkActive) {
        event_park_days_left = -1;
        return;
    }
    double days = (date - Now()).TotalDays();
    if (days < 0) days = 0;
    // Halves go to the even number (2.5 gives 2, 3.5 gives 4).
    event_park_days_left = static_cast<int32_t>(std::nearbyint(days));
}

void AnalyticsUserData::IncreaseStringCounter(const std::string& key) {
    if (!stringCounters) stringCounters.emplace();
    ++(*stringCounters)[key];
}

int32_t AnalyticsUserData::GetMainParkRidesUnlocked(const Bustlefield::Progress::ProgressData& progress) {
    if (progress.parksData && progress.currentParkId == Bustlefield::Progress::kMainParkId) {
        if (const auto* main = progress.parksData->TryGet(Bustlefield::Progress::kMainParkId); main && *main)
            main_rides_unlocked = (*main)->GetPlacedBuildingsCount();
    }
    return main_rides_unlocked;
}

int32_t AnalyticsUserData::GetMainAreasUnlocked(const Bustlefield::Progress::ProgressData& progress) {
    if (progress.currentParkData && progress.currentParkData->unlockedAreas &&
        progress.currentParkId == Bustlefield::Progress::kMainParkId) {
        main_areas_unlocked = static_cast<int32_t>(progress.currentParkData->unlockedAreas->size());
    }
    return main_areas_unlocked;
}

int32_t AnalyticsUserData::GetSpecialParkRidesUnlocked(const Bustlefield::Progress::ProgressData& progress) {
    if (progress.parksData && progress.currentParkId && progress.currentParkId != Bustlefield::Progress::kMainParkId) {
        if (const auto* park = progress.parksData->TryGet(*progress.currentParkId); park && *park)
            event_rides_unlocked = (*park)->GetPlacedBuildingsCount();
    }
    return event_rides_unlocked;
}

int32_t AnalyticsUserData::GetEventAreasUnlocked(const Bustlefield::Progress::ProgressData& progress) {
    if (progress.currentParkData && progress.currentParkData->unlockedAreas &&
        progress.currentParkId != Bustlefield::Progress::kMainParkId) {
        event_areas_unlocked = static_cast<int32_t>(progress.currentParkData->unlockedAreas->size());
    }
    return event_areas_unlocked;
}

int32_t AnalyticsUserData::GetTotalTimeSpendInSpecialParkBeingInIt() {
    const auto now = Now();
    const int64_t seconds = (now - dateTimeEventParkLastConection).Ticks() / Engine::TimeSpan::TicksPerSecond;
    time_spent_event_park = static_cast<int32_t>(static_cast<int64_t>(time_spent_event_park) + seconds);
    dateTimeEventParkLastConection = now;
    return time_spent_event_park;
}

}  // namespace Bustlefield::Progress
