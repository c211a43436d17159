/*
 * Holds a date as a UTC value and as text. The text constructor converts from the reference zone
 * at once, while a stored text waits until Value reads it. `m_valueSet` marks that the value is
 * final, so the text is not parsed again.
 */
#include "Game/config/Date.h"

#include "Engine/Time/Invariant.h"
#include "Game/core/clock/TimeProviders.h"
#include "Game/core/log/BFTLogger.h"

using Bustlefield::BFTLogger;
using Engine::DateTime;
using Engine::TimeZone;

std::shared_ptr<const TimeZone> Date::ReferenceTimeZone() {
    return Bustlefield::Clock::TimeZoneDateReferenceProvider::GetReferenceTimeZone();
}

Date::Date(const std::string& text) {
    auto local = Engine::Invariant::ParseExact(text, "dd/MM/yyyy HH:mm");
    // Second try for an hour of one digit, such as 9:30.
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
    // Set after a failed parse too, so Value returns the smallest time without reading the text.
    m_valueSet = true;
    // ToString formats `m_dateTimeValue`, so the value has to be assigned first.
    dateTimeString = ToString();
}

// Leaves `m_valueSet` false, which makes the first Value call parse the text.
Date Date::FromStored(std::string storedText) {
    Date date;
    date.dateTimeString = std::move(storedText);
    return date;
}

std::string Date::ToString() const { return Engine::Invariant::Format(m_dateTimeValue); }

DateTime Date::Value() const {
    if (m_valueSet) return m_dateTimeValue;
    // No text means no date: the smallest time, nothing to report.
    auto parsed = dateTimeString.empty() ? std::optional<DateTime>(DateTime()) : Engine::Invariant::ParseDateTime(dateTimeString);
    if (!parsed) {
        BFTLogger::LogError("[Date] Can't read the date value [" + dateTimeString + "]");
    }
    // A failure is cached like a success, so a bad text is logged once per object and not on every
    // read.
    m_dateTimeValue = parsed.value_or(DateTime());
    m_valueSet = true;
    return m_dateTimeValue;
}
