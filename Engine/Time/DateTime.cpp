/*
 * Converts between tick counts, calendar fields, Unix milliseconds and the system clock, and does
 * the saturating arithmetic behind spans and dates. Calendar work goes through the date library:
 * ticks are cut to whole days and counted from kDayZero, and FromCalendar runs the same path
 * backwards. The conversions rely on the DateTime constructor keeping ticks at 0 or above, so that
 * integer division rounds down to the day. Limits are tested before multiplying or adding, because
 * signed overflow is undefined in C++.
 */
#include "Engine/Time/DateTime.h"

#include <date/date.h>

#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Ticks of a double amount of some unit, saturating instead of overflowing.
TimeSpan SpanOf(double amount, int64_t ticksPerUnit) {
    // NaN passes every comparison below as false and would reach the integer cast, which is
    // undefined for it.
    if (std::isnan(amount)) return TimeSpan(0);
    double ticks = std::round(amount * static_cast<double>(ticksPerUnit));
    // The largest int64_t has no exact double and rounds up to 2^63, one past the range. Hence the
    // test is >=: a value equal to the limit would already overflow the cast.
    constexpr double limit = static_cast<double>(std::numeric_limits<int64_t>::max());
    if (ticks >= limit) return TimeSpan(std::numeric_limits<int64_t>::max());
    if (ticks <= -limit) return TimeSpan(std::numeric_limits<int64_t>::min());
    return TimeSpan(static_cast<int64_t>(ticks));
}

const date::sys_days kDayZero = date::sys_days(date::year{1} / 1 / 1);

// The division drops the time of day: 900,000,000,000 ticks (one day and one hour) give day 1,
// which is 0001-01-02.
date::year_month_day CivilOf(int64_t ticks) {
    return date::year_month_day(kDayZero + date::days(ticks / TimeSpan::TicksPerDay));
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) { return SpanOf(ms, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return SpanOf(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return SpanOf(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double hours) { return SpanOf(hours, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double days) { return SpanOf(days, TicksPerDay); }

// 2000 is a leap year through the 400 rule, 1900 is not, and 2024 is through the 4 rule.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<DateTime> DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                               int millisecond) {
    // The month is tested before DaysInMonth is reached, and the day limit depends on the year, so
    // 29 February passes in 2024 but not in 2023.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    // A second of 60 is refused too, so leap seconds have no value here.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    auto ymd = date::year{year} / date::month{static_cast<unsigned>(month)} / date::day{static_cast<unsigned>(day)};
    // Both sides are day counts, so the difference is 0 for 0001-01-01 and the sum below starts at
    // tick 0.
    int64_t days = (date::sys_days(ymd) - kDayZero).count();
    int64_t ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                    second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    // Clamp before multiplying so that extreme inputs cannot overflow.
    constexpr int64_t maxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    constexpr int64_t minMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    if (milliseconds > maxMs) return MaxValue();
    if (milliseconds < minMs) return MinValue();
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond);
}

int64_t DateTime::ToUnixMilliseconds() const { return (m_ticks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond; }

std::chrono::system_clock::time_point DateTime::ToSystemTime() const {
    using namespace std::chrono;
    // system_clock counts nanoseconds in 64 bits (years 1678 to 2261): clamp to its range.
    using Tp = system_clock::time_point;
    // One microsecond is 10 ticks, so the last decimal digit of the tick count is lost here.
    int64_t us = (m_ticks - UnixEpochTicks) / 10;
    const int64_t maxUs = duration_cast<microseconds>(Tp::max().time_since_epoch()).count();
    const int64_t minUs = duration_cast<microseconds>(Tp::min().time_since_epoch()).count();
    if (us >= maxUs) return Tp::max();
    if (us <= minUs) return Tp::min();
    return Tp(duration_cast<system_clock::duration>(microseconds(us)));
}

DateTime DateTime::FromSystemTime(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    // Anything finer than a microsecond is dropped, then the range is checked in microseconds so
    // that the multiplication by 10 stays within 64 bits.
    int64_t us = duration_cast<microseconds>(t.time_since_epoch()).count();
    constexpr int64_t maxUs = (MaxTicks - UnixEpochTicks) / 10;
    constexpr int64_t minUs = -UnixEpochTicks / 10;
    if (us > maxUs) return MaxValue();
    if (us < minUs) return MinValue();
    return DateTime(UnixEpochTicks + us * 10);
}

int DateTime::Year() const { return static_cast<int>(CivilOf(m_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilOf(m_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilOf(m_ticks).day())); }

int DateTime::DayOfYear() const {
    auto ymd = CivilOf(m_ticks);
    auto first = date::sys_days(ymd.year() / 1 / 1);
    // The difference is 0 on 1 January, so one is added; 31 December gives 365 or 366.
    return static_cast<int>((date::sys_days(ymd) - first).count()) + 1;
}

Engine::DayOfWeek DateTime::DayOfWeek() const {
    date::weekday wd(kDayZero + date::days(m_ticks / TimeSpan::TicksPerDay));
    // c_encoding counts from Sunday as 0 to Saturday as 6, the numbering of the enum; reordering
    // the enum would break this cast.
    return static_cast<Engine::DayOfWeek>(wd.c_encoding());
}

DateTime DateTime::Add(TimeSpan span) const {
    int64_t delta = span.Ticks();
    // Comparing with the room left avoids forming a sum that could overflow. The negative case
    // negates m_ticks, which is never below 0, rather than delta, which may be the smallest
    // int64_t.
    if (delta > 0 && delta > MaxTicks - m_ticks) return MaxValue();
    if (delta < 0 && delta < -m_ticks) return MinValue();
    return DateTime(m_ticks + delta);
}

}  // namespace Engine
