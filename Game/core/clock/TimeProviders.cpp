/*
 * Supplies the clock's inputs and the zone for configuration dates. The server-time fetch answers
 * through callbacks that may run after the provider is gone, while the device zone is delivered
 * within the call itself. The reference zone is looked up by id, falls back to a month-based
 * offset, and is cached.
 */
#include "Game/core/clock/TimeProviders.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "Engine/Core/LocalClock.h"
#include "Engine/Time/SystemTimeZoneList.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Clock {

void VeltoTimeProviderService::FetchUTCTime() {
    try {
        if (!m_source) throw std::runtime_error("no server-time service");
        // Success goes through the chain's weak handle; the failure lambda captures this, so it
        // tests the alive token before touching a member.
        m_source->GetServerTime(m_timeUTCFetched.Deferred(), [this, alive = std::weak_ptr<int>(m_alive)](int64_t status) {
            if (alive.expired()) return;
            BFTLogger::Log("[VeltoTimeProviderService] the server time could not be fetched: status=" + std::to_string(status),
                                  "Connection");
            if (m_errorFetchingUTCTime) m_errorFetchingUTCTime(status);
        });
    } catch (const std::exception& e) {
        BFTLogger::LogError(std::string("[VeltoTimeProviderService] fetch failed: e.message=") + e.what(), "Connection");
        if (m_errorFetchingUTCTime) m_errorFetchingUTCTime(0);
    }
}

void VeltoTimeZoneProviderService::FetchTimeZone() {
    if (m_timeZoneFetched.empty()) return;
    m_timeZoneFetched.Invoke(Engine::DeviceTimeZone::Get());
}

namespace {

TimeZonePtr Approximated() {
    int month = Engine::LocalClock::LocalNow().month;
    // Whole months decide: 31 October still gives 2 and the label "(UTC+02:00)", 1 November gives
    // 1. The label's fixed 0 relies on a single-digit hour.
    int hours = (month >= 4 && month <= 10) ? 2 : 1;
    return Engine::TimeZone::CreateCustom("Reference time zone", Engine::TimeSpan::FromHours(hours),
                                          fmt::format("(UTC+0{}:00) Veltrano", hours), "Reference time zone");
}

}  // namespace

TimeZoneDateReferenceProvider::TimeZoneDateReferenceProvider(std::function<size_t()> zoneCount)
    : m_zoneCount(std::move(zoneCount)) {}

TimeZonePtr TimeZoneDateReferenceProvider::GetReferenceTimeZone() {
    // A fact of the device for the whole process, like the zone list it reads.
    static TimeZoneDateReferenceProvider process;
    return process.Get();
}

TimeZonePtr TimeZoneDateReferenceProvider::Get() {
    if (m_cached) return m_cached;
    TimeZonePtr zone;
    try {
        size_t count = m_zoneCount ? m_zoneCount() : Engine::SystemTimeZoneCount();
        if (count > 0) {
            zone = Engine::TimeZone::FindById(LOCAL_TIME_ZONE_ID);
            // Lands in the catch below, so an unknown id also ends in the approximation.
            if (!zone) throw std::runtime_error(std::string("time zone not found: ") + LOCAL_TIME_ZONE_ID);
        } else {
            zone = Approximated();
        }
    } catch (const std::exception& e) {
        BFTLogger::LogError(std::string("[TimeZones] Exception e=") + e.what());
        zone = Approximated();
    }
    // The approximation is kept too, so a failed lookup is not tried again by this provider.
    m_cached = zone;
    BFTLogger::Log(fmt::format("[TimeZones] m_timeZoneInfo={{id: {}, utcOffset: {}, standardName: {}}}", zone->Id(),
                               zone->BaseUtcOffset().TotalHours(), zone->StandardName()));
    return zone;
}

}  // namespace Bustlefield::Clock
