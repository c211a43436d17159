#include "Game/config/Date.h"

#include <mutex>

#include "Engine/Core/LocalClock.h"
#include "Engine/Time/Invariant.h"
#include "Game/core/log/BFTLogger.h"

using Bustlefield::BFTLogger;
using Engine::DateTime;
using Engine::TimeZone;

namespace {

std::function<std::shared_ptr<const TimeZone>()>& Provider() {
    static std::function<std::shared_ptr<const TimeZone>()> provider;
    return provider;
}

std::shared_ptr<const TimeZone> BuildDefaultReferenceZone() {
    auto zone = TimeZone::FindById("Europe/Madrid");
    if (!zone) {
        BFTLogger::LogError("[TimeZones] Exception e=the time zone Europe/Madrid is not in the zone database");
        // Without zone rules, approximate by the device's current month.
        int month = Engine::LocalClock::LocalNow().month;
        int hours = (month >= 4 && month <= 10) ? 2 : 1;
        zone = TimeZone::CreateCustom("Reference time zone", Engine::TimeSpan::FromHours(hours),
                                      "(UTC+0" + std::to_string(hours) + ":00) Veltrano", "Reference time zone");
    }
    BFTLogger::Log("[TimeZones] m_timeZoneInfo={id: " + zone->Id() +
                   ", utcOffset: " + Engine::Invariant::Format(zone->BaseUtcOffset().TotalHours()) +
                   ", standardName: " + zone->StandardName() + "}");
    return zone;
}

}  // namespace

std::shared_ptr<const TimeZone> Date::ReferenceTimeZone() {
    if (Provider()) {
        if (auto zone = Provider()()) return zone;
    }
    static std::shared_ptr<const TimeZone> cached;
    if (!cached) cached = BuildDefaultReferenceZone();
    return cached;
}

void Date::SetReferenceTimeZoneProvider(std::function<std::shared_ptr<const TimeZone>()> provider) {
    Provider() = std::move(provider);
}

Date::Date(const std::string& text) {
    auto local = Engine::Invariant::ParseExact(text, "dd/MM/yyyy HH:mm");
    if (!local) local = Engine::Invariant::ParseExact(text, "dd/MM/yyyy H:mm");
    if (!local) {
        BFTLogger::LogError("Date value [" + text + "] is not in [dd:mm:yyyy hh:mm] format");
        m_dateTimeValue = DateTime();
    } else {
        // A repeated hour counts as standard time (the later instant); a
        // skipped hour moves to the end of the gap.
        DateTime utc = ReferenceTimeZone()->ConvertToUtc(*local, TimeZone::Choose::Latest);
        BFTLogger::Log("[Date] ParseToDateTime: result=" + Engine::Invariant::Format(*local) +
                       ", utcResult=" + Engine::Invariant::Format(utc));
        m_dateTimeValue = utc;
    }
    m_valueSet = true;
    dateTimeString = ToString();
}

Date Date::FromStored(std::string storedText) {
    Date date;
    date.dateTimeString = std::move(storedText);
    return date;
}

std::string Date::ToString() const { return Engine::Invariant::Format(m_dateTimeValue); }

DateTime Date::Value() const {
    if (m_valueSet) return m_dateTimeValue;
    auto parsed = Engine::Invariant::ParseDateTime(dateTimeString);
    if (!parsed) {
        BFTLogger::LogError("[Date] Can't read the date value [" + dateTimeString + "]");
    }
    m_dateTimeValue = parsed.value_or(DateTime());
    m_valueSet = true;
    return m_dateTimeValue;
}
