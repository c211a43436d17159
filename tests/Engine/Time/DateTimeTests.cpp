/*
 * Checks the tick-based DateTime and TimeSpan values: calendar fields to ticks and back, Unix and
 * system clock conversions, arithmetic, and behaviour at the ends of the range. Most expected
 * values are built with the At helper, so a fault in FromCalendar would show up in many tests at
 * once. Two kinds of bad input are kept apart: impossible calendar fields give an empty optional,
 * while out-of-range ticks and sums clamp to MinValue or MaxValue. The tests share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "Engine/Time/DateTime.h"

using Engine::DateTime;
using Engine::TimeSpan;

namespace {
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    // An impossible date fails the expectation but does not throw: the test goes on with the
    // default DateTime, so later comparisons may fail as well.
    auto v = DateTime::FromCalendar(y, mo, d, h, mi, s, ms);
    EXPECT_TRUE(v.has_value());
    return v.value_or(DateTime());
}
}  // namespace

TEST(DateTime, SmallestTimeIsZeroTicksOnFirstJanuaryOfYearOne) {
    DateTime smallest;
    EXPECT_EQ(smallest.Ticks(), 0);
    EXPECT_EQ(smallest, DateTime::MinValue());
    EXPECT_EQ(smallest.Year(), 1);
    EXPECT_EQ(smallest.Month(), 1);
    EXPECT_EQ(smallest.Day(), 1);
    EXPECT_EQ(smallest.Hour(), 0);
    EXPECT_EQ(smallest.DayOfWeek(), Engine::DayOfWeek::Monday);
}

TEST(DateTime, CalendarFieldsRoundTripThroughTicks) {
    struct Case { int y, mo, d, h, mi, s, ms; };
    // The cases sit on edges: a leap day at the last millisecond, both end years of the range, and
    // a lone millisecond after noon.
    for (Case c : {Case{1970, 1, 1, 0, 0, 0, 0}, Case{2000, 2, 29, 23, 59, 59, 999}, Case{2023, 12, 25, 17, 30, 0, 0},
                   Case{9999, 12, 31, 23, 59, 59, 999}, Case{1, 12, 31, 12, 0, 0, 1}}) {
        DateTime v = At(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(v.Year(), c.y);
        EXPECT_EQ(v.Month(), c.mo);
        EXPECT_EQ(v.Day(), c.d);
        EXPECT_EQ(v.Hour(), c.h);
        EXPECT_EQ(v.Minute(), c.mi);
        EXPECT_EQ(v.Second(), c.s);
        EXPECT_EQ(v.Millisecond(), c.ms);
    }
    // Known tick counts of the save format.
    EXPECT_EQ(At(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A millisecond holds 10,000 ticks, so 9,999 more after .999 reach the last tick before year
    // 10000.
    EXPECT_EQ(At(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(At(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(At(2023, 12, 25).DayOfWeek(), Engine::DayOfWeek::Monday);
}

TEST(DateTime, RejectsImpossibleCalendarFields) {
    EXPECT_FALSE(DateTime::FromCalendar(2023, 2, 29));
    // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has
    // one.
    EXPECT_FALSE(DateTime::FromCalendar(1900, 2, 29));
    EXPECT_TRUE(DateTime::FromCalendar(2000, 2, 29));
    EXPECT_FALSE(DateTime::FromCalendar(2023, 13, 1));
    EXPECT_FALSE(DateTime::FromCalendar(2023, 4, 31));
    EXPECT_FALSE(DateTime::FromCalendar(0, 1, 1));
    EXPECT_FALSE(DateTime::FromCalendar(10000, 1, 1));
    // Hour 24 is refused rather than read as midnight of the next day.
    EXPECT_FALSE(DateTime::FromCalendar(2023, 1, 1, 24));
    EXPECT_FALSE(DateTime::FromCalendar(2023, 1, 1, 0, 60));
}

TEST(DateTime, UnixMillisecondsConvertBothWays) {
    DateTime v = DateTime::FromUnixMilliseconds(1703525400123);  // 2023-12-25 17:30:00.123 UTC
    EXPECT_EQ(v, At(2023, 12, 25, 17, 30, 0, 123));
    EXPECT_EQ(v.ToUnixMilliseconds(), 1703525400123);
    // Negative counts lie before 1970: -1000 is one second before the epoch.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1000), At(1969, 12, 31, 23, 59, 59));
    // Far outside the range clamps instead of overflowing.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MAX), DateTime::MaxValue());
    // Multiplying either extreme by 10,000 ticks would not fit in 64 bits.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MIN), DateTime::MinValue());
}

TEST(DateTime, SystemTimeConversionMatchesUnixTime) {
    auto now = std::chrono::system_clock::now();
    DateTime v = DateTime::FromSystemTime(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    EXPECT_EQ(v.ToUnixMilliseconds(), ms);
    // Ticks are 100 ns, so a finer clock may lose its last digits in the round trip. The cast
    // drops anything below one microsecond, which leaves that loss out of the comparison.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(v.ToSystemTime() - now).count(), 0);
    // Year 1 lies outside the nanosecond clock: it clamps rather than wrapping around.
    EXPECT_EQ(DateTime::MinValue().ToSystemTime(), std::chrono::system_clock::time_point::min());
}

TEST(DateTime, ArithmeticAndDifferences) {
    DateTime v = At(2023, 12, 31, 23, 59, 59);
    // The added second carries through minute, hour, day, month and year.
    EXPECT_EQ(v.AddSeconds(1), At(2024, 1, 1));
    // 2023 has 365 days, so the same date a year earlier comes out.
    EXPECT_EQ(v.AddDays(-365), At(2022, 12, 31, 23, 59, 59));
    EXPECT_EQ((At(2024, 1, 2) - At(2024, 1, 1)).TotalSeconds(), 86400.0);
    EXPECT_EQ(v.Date(), At(2023, 12, 31));
    EXPECT_EQ(v.TimeOfDay(), TimeSpan::FromSeconds(86399));
    // Saturation at both ends.
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    // A plain 64-bit sum would overflow here, so the limit has to be applied without first
    // computing the wrapped result.
    EXPECT_EQ(DateTime::MaxValue().Add(TimeSpan(INT64_MAX)), DateTime::MaxValue());
    EXPECT_EQ(DateTime(-5), DateTime::MinValue());
}

TEST(TimeSpan, ComponentsAndFactories) {
    // Hours and Minutes split the span into parts, 1 and 30, whereas TotalMinutes gives the whole
    // span as 90.
    TimeSpan s = TimeSpan::FromHours(1.5);
    EXPECT_EQ(s.Ticks(), 90 * TimeSpan::TicksPerMinute);
    EXPECT_EQ(s.Hours(), 1);
    EXPECT_EQ(s.Minutes(), 30);
    EXPECT_DOUBLE_EQ(s.TotalMinutes(), 90.0);
    // Minus 90 minutes truncates toward zero, to -1 hour and not -2.
    EXPECT_EQ((-s).Hours(), -1);
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15000);
    // Converting a double beyond the 64-bit range to an integer is undefined in C++, so the
    // factory has to clamp first; NaN becomes zero for the same reason.
    EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), INT64_MAX);
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
}
