#pragma once
// The game's date-time and duration values.
//
// DateTime is a count of 100-nanosecond ticks since 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar, the form the save's time values are defined
// from. It stores no time-zone kind: whether a value is UTC or a wall-clock
// time is the caller's knowledge, and conversions between the two go through
// Engine::TimeZone. The default value, 0 ticks, is "the smallest time".
// Arithmetic saturates at the ends of the range (year 1 to year 9999) instead
// of failing.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>

namespace Engine {

// A signed duration in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}

    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);
    static constexpr TimeSpan Zero() { return TimeSpan(0); }

    constexpr int64_t Ticks() const { return m_ticks; }
    double TotalMilliseconds() const { return static_cast<double>(m_ticks) / TicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }

    // Whole components, truncated toward zero (-1.5 h has Hours() == -1, Minutes() == -30).
    constexpr int64_t Days() const { return m_ticks / TicksPerDay; }
    constexpr int Hours() const { return static_cast<int>((m_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((m_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((m_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((m_ticks / TicksPerMillisecond) % 1000); }

    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(m_ticks + o.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(m_ticks - o.m_ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t m_ticks = 0;
};

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;   // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    // 0 ticks: 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] are clamped into the range.
    constexpr explicit DateTime(int64_t ticks) : m_ticks(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)) {}

    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

    // A calendar date and time; nothing when a field is out of range
    // (month 13, 30 February, hour 24, ...).
    static std::optional<DateTime> FromCalendar(int year, int month, int day, int hour = 0, int minute = 0,
                                                int second = 0, int millisecond = 0);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    // Milliseconds since 1970-01-01 00:00:00 (negative before it), truncated toward zero.
    int64_t ToUnixMilliseconds() const;

    // The value as an instant of the system clock, treating it as UTC; clamped to
    // the clock's range (years 1678 to 2261).
    std::chrono::system_clock::time_point ToSystemTime() const;
    static DateTime FromSystemTime(std::chrono::system_clock::time_point t);

    constexpr int64_t Ticks() const { return m_ticks; }
    int Year() const;
    int Month() const;  // 1 to 12
    int Day() const;    // 1 to 31
    int Hour() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    int DayOfYear() const;  // 1 to 366
    Engine::DayOfWeek DayOfWeek() const;
    // 00:00 of the same day.
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1 to 12

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    int64_t m_ticks = 0;
};

}  // namespace Engine
