/*
 * Converts between UTC and wall-clock time, taking offsets from tzdata or from one fixed offset. A
 * null m_zone marks the fixed kind, and each query tests it before touching the library. Lookups
 * use whole seconds since 1970, while conversions outside a gap shift the full value and keep its
 * fraction. DeviceTimeZone holds the process-wide zone behind a mutex, resolved at the first Get
 * that finds none set.
 */
#include "Engine/Time/TimeZone.h"

#include <date/tz.h>

#include <cstdlib>
#include <exception>

namespace Engine {

namespace {

using date::local_seconds;
using date::sys_seconds;
using std::chrono::seconds;

// Whole seconds of a value since 1970 (floor) and the ticks left over.
std::pair<int64_t, int64_t> SplitSeconds(DateTime value) {
    int64_t rel = value.Ticks() - DateTime::UnixEpochTicks;
    int64_t secs = rel / TimeSpan::TicksPerSecond;
    int64_t rest = rel % TimeSpan::TicksPerSecond;
    // C++ division rounds toward zero, so values before 1970 are moved down one second: rel = -1
    // gives secs -1 and rest TicksPerSecond - 1, not 0 and -1.
    if (rest < 0) {
        rest += TimeSpan::TicksPerSecond;
        --secs;
    }
    return {secs, rest};
}

DateTime FromSeconds(int64_t secs, int64_t restTicks) {
    return DateTime(DateTime::UnixEpochTicks).Add(TimeSpan(secs * TimeSpan::TicksPerSecond + restTicks));
}

TimeSpan OffsetOf(seconds s) { return TimeSpan(s.count() * TimeSpan::TicksPerSecond); }

}  // namespace

TimeZone::TimeZone(const date::time_zone* zone, std::string id, TimeSpan fixedOffset, std::string displayName,
                   std::string standardName)
    : m_zone(zone), m_id(std::move(id)), m_fixedOffset(fixedOffset), m_displayName(std::move(displayName)),
      m_standardName(std::move(standardName)) {}

std::shared_ptr<const TimeZone> TimeZone::FindById(std::string_view ianaId) {
    if (ianaId.empty()) return nullptr;
    try {
        const date::time_zone* zone = date::locate_zone(ianaId);
        if (!zone) return nullptr;
        // The id is the name the database holds, which can differ from the one asked for when that
        // is an alias.
        std::string id(zone->name());
        return std::make_shared<const TimeZone>(zone, id, TimeSpan(0), id, id);
    } catch (const std::exception&) {
        // Unknown id, or no readable tzdata on this machine.
        return nullptr;
    }
}

std::shared_ptr<const TimeZone> TimeZone::Utc() {
    static const auto utc = CreateCustom("UTC", TimeSpan(0), "(UTC) Coordinated Universal Time", "UTC");
    return utc;
}

std::shared_ptr<const TimeZone> TimeZone::CreateCustom(std::string id, TimeSpan baseUtcOffset, std::string displayName,
                                                       std::string standardName) {
    // Both defaults copy id, so they must come before it is moved below.
    if (displayName.empty()) displayName = id;
    if (standardName.empty()) standardName = id;
    return std::make_shared<const TimeZone>(nullptr, std::move(id), baseUtcOffset, std::move(displayName),
                                            std::move(standardName));
}

TimeSpan TimeZone::BaseUtcOffset() const {
    if (!m_zone) return m_fixedOffset;
    auto info = m_zone->get_info(std::chrono::floor<seconds>(std::chrono::system_clock::now()));
    // The offset in force includes daylight saving, so that part is taken off: Madrid in summer
    // has 2 h with 1 h saved, giving 1 h.
    return OffsetOf(info.offset - std::chrono::duration_cast<seconds>(info.save));
}

TimeSpan TimeZone::GetUtcOffset(DateTime utc) const {
    if (!m_zone) return m_fixedOffset;
    auto [secs, rest] = SplitSeconds(utc);
    (void)rest;
    return OffsetOf(m_zone->get_info(sys_seconds(seconds(secs))).offset);
}

bool TimeZone::IsDaylightSavingTime(DateTime utc) const {
    if (!m_zone) return false;
    auto [secs, rest] = SplitSeconds(utc);
    (void)rest;
    return m_zone->get_info(sys_seconds(seconds(secs))).save != std::chrono::minutes(0);
}

DateTime TimeZone::ConvertFromUtc(DateTime utc) const { return utc.Add(GetUtcOffset(utc)); }

DateTime TimeZone::ConvertToUtc(DateTime local, Choose choose) const {
    if (!m_zone) return local.Add(-m_fixedOffset);
    auto [secs, rest] = SplitSeconds(local);
    auto info = m_zone->get_info(local_seconds(seconds(secs)));
    switch (info.result) {
        case date::local_info::unique:
            return local.Add(-OffsetOf(info.first.offset));
        case date::local_info::ambiguous:
            // first is the period before the change and second the one after. When Madrid goes
            // back in October, 02:30 is 00:30 UTC with first (+2 h) and 01:30 UTC with second (+1
            // h).
            return local.Add(-OffsetOf(choose == Choose::Earliest ? info.first.offset : info.second.offset));
        case date::local_info::nonexistent:
        default: {
            // The skipped hour has no instant: use the one where the gap ends.
            int64_t begin = info.second.begin.time_since_epoch().count();
            return FromSeconds(begin, 0);
        }
    }
}

bool TimeZone::IsInvalidTime(DateTime local) const {
    if (!m_zone) return false;
    auto [secs, rest] = SplitSeconds(local);
    (void)rest;
    return m_zone->get_info(local_seconds(seconds(secs))).result == date::local_info::nonexistent;
}

bool TimeZone::IsAmbiguousTime(DateTime local) const {
    if (!m_zone) return false;
    auto [secs, rest] = SplitSeconds(local);
    (void)rest;
    return m_zone->get_info(local_seconds(seconds(secs))).result == date::local_info::ambiguous;
}

namespace DeviceTimeZone {

namespace {
std::mutex g_mutex;
std::shared_ptr<const TimeZone> g_set;
std::shared_ptr<const TimeZone> g_resolved;

std::shared_ptr<const TimeZone> Resolve() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string_view id(tz);
        // TZ may carry a leading colon, which is not part of the id.
        if (id.front() == ':') id.remove_prefix(1);
        if (auto zone = TimeZone::FindById(id)) return zone;
    }
    try {
        if (const date::time_zone* current = date::current_zone()) {
            if (auto zone = TimeZone::FindById(current->name())) return zone;
        }
    } catch (const std::exception&) {
        // No /etc/localtime or no tzdata: UTC below.
    }
    return TimeZone::Utc();
}
}  // namespace

std::shared_ptr<const TimeZone> Get() {
    std::lock_guard lock(g_mutex);
    if (g_set) return g_set;
    // Resolved under the lock and kept, so a later change to TZ has no effect. Resolve must not
    // call Get or Set, since the mutex is not recursive.
    if (!g_resolved) g_resolved = Resolve();
    return g_resolved;
}

void Set(std::shared_ptr<const TimeZone> zone) {
    std::lock_guard lock(g_mutex);
    g_set = std::move(zone);
}

}  // namespace DeviceTimeZone

}  // namespace Engine
