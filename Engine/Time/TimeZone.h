#pragma once
// Time zones over the system's tzdata (Howard Hinnant's date/tz), plus custom
// zones with a fixed offset. Values are Engine::DateTime: a UTC value in, a
// wall-clock value out, and back.
//
// Wall-clock times that do not exist (the hour skipped when clocks go forward)
// convert to the instant the gap ends, whatever the choice; times that occur
// twice (the hour repeated when clocks go back) convert to the first
// occurrence with Choose::Earliest and to the second with Choose::Latest.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "Engine/Time/DateTime.h"

namespace date {
class time_zone;
}

namespace Engine {

class TimeZone {
public:
    enum class Choose { Earliest, Latest };

    // The zone with that IANA id ("Europe/Madrid"), or null when tzdata has no
    // such zone or cannot be read. Lookups are exact and case-sensitive.
    static std::shared_ptr<const TimeZone> FindById(std::string_view ianaId);
    static std::shared_ptr<const TimeZone> Utc();
    // A zone without daylight rules, `baseUtcOffset` ahead of UTC.
    static std::shared_ptr<const TimeZone> CreateCustom(std::string id, TimeSpan baseUtcOffset,
                                                        std::string displayName = {}, std::string standardName = {});

    const std::string& Id() const { return m_id; }
    const std::string& DisplayName() const { return m_displayName; }
    const std::string& StandardName() const { return m_standardName; }
    bool IsCustom() const { return m_zone == nullptr; }

    // The standard-time offset (daylight saving not included), as of now.
    TimeSpan BaseUtcOffset() const;
    // The offset in force at a UTC instant (daylight saving included).
    TimeSpan GetUtcOffset(DateTime utc) const;
    bool IsDaylightSavingTime(DateTime utc) const;

    DateTime ConvertFromUtc(DateTime utc) const;
    DateTime ConvertToUtc(DateTime local, Choose choose = Choose::Earliest) const;
    // The wall-clock time was skipped (a gap) / occurs twice (an overlap).
    bool IsInvalidTime(DateTime local) const;
    bool IsAmbiguousTime(DateTime local) const;

    TimeZone(const date::time_zone* zone, std::string id, TimeSpan fixedOffset, std::string displayName,
             std::string standardName);

private:
    const date::time_zone* m_zone;  // null for a custom zone
    std::string m_id;
    TimeSpan m_fixedOffset;
    std::string m_displayName;
    std::string m_standardName;
};

// The device's zone is a setting: the system library's own guess reads
// /etc/localtime and ignores TZ, so the zone is resolved once from TZ, then
// /etc/localtime, then UTC, unless the application or a test sets it.
namespace DeviceTimeZone {
std::shared_ptr<const TimeZone> Get();
// Null goes back to the resolved device zone.
void Set(std::shared_ptr<const TimeZone> zone);
}  // namespace DeviceTimeZone

}  // namespace Engine
