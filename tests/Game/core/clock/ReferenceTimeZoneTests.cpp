/*
 * Checks which zone the reference provider returns, with the system's zone list present, empty or
 * throwing. Without a usable list the provider derives a fixed offset from the month of the local
 * clock, so the tests set that clock first and then call Get. The first result is cached in the
 * provider.
 */
#include <gtest/gtest.h>

#include "Engine/Core/LocalClock.h"
#include "Engine/Core/Log.h"
#include "Game/core/clock/TimeProviders.h"

using Bustlefield::Clock::TimeZoneDateReferenceProvider;

namespace {
class ReferenceZone : public ::testing::Test {
protected:
    // The clock source is shared by the whole process; left in place, the fixed date would reach
    // later tests.
    void TearDown() override { Engine::LocalClock::SetSource(nullptr); }
    static size_t NoZoneList() { return 0; }
    void SetMonth(int month) {
        // Mid-month at noon, so no device zone moves it into another month.
        std::tm tm{};
        tm.tm_year = 2026 - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = 15;
        tm.tm_hour = 12;
        // timegm reads the fields as UTC, where mktime would apply the device's zone.
        auto t = std::chrono::system_clock::from_time_t(timegm(&tm));
        Engine::LocalClock::SetSource([t] { return t; });
    }
};
}  // namespace

TEST_F(ReferenceZone, WithoutAZoneListTheOffsetFollowsTheMonth) {
    struct Case {
        int month;
        double hours;
        const char* display;
    } cases[] = {{3, 1, "(UTC+01:00) Veltrano"}, {4, 2, "(UTC+02:00) Veltrano"}, {10, 2, "(UTC+02:00) Veltrano"},
                 {11, 1, "(UTC+01:00) Veltrano"}, {1, 1, "(UTC+01:00) Veltrano"}};
    for (const auto& c : cases) {
        // A new provider per case, since a reused one would return March's zone for all of them.
        TimeZoneDateReferenceProvider device(NoZoneList);
        SetMonth(c.month);
        auto zone = device.Get();
        EXPECT_EQ(zone->BaseUtcOffset().TotalHours(), c.hours) << c.month;
        EXPECT_EQ(zone->DisplayName(), c.display);
        EXPECT_EQ(zone->Id(), "Reference time zone");
        EXPECT_EQ(zone->StandardName(), "Reference time zone");
    }
}

TEST_F(ReferenceZone, CachedForTheRunEvenWhenTheMonthChanges) {
    TimeZoneDateReferenceProvider device(NoZoneList);
    SetMonth(3);
    auto first = device.Get();
    SetMonth(7);
    EXPECT_EQ(device.Get(), first);
    // Still March's one hour, although July on its own would give two.
    EXPECT_EQ(first->BaseUtcOffset().TotalHours(), 1);
}

TEST_F(ReferenceZone, AnUnreadableZoneListFallsBackToTheApproximation) {
    TimeZoneDateReferenceProvider device([]() -> size_t { throw std::runtime_error("no tzdata"); });
    SetMonth(4);
    Engine::Log::Capture log;
    auto zone = device.Get();
    EXPECT_EQ(zone->BaseUtcOffset().TotalHours(), 2);
    EXPECT_TRUE(log.Contains("[TimeZones] Exception e=no tzdata"));
    EXPECT_TRUE(log.Contains("[TimeZones] m_timeZoneInfo={id: Reference time zone, utcOffset: 2, standardName: Reference time zone}"));
}

TEST_F(ReferenceZone, WithTheSystemListItIsMadrid) {
    auto zone = TimeZoneDateReferenceProvider().Get();
    // A custom zone means the system list was not usable, so there is nothing to check here.
    if (zone->IsCustom()) GTEST_SKIP() << "no tzdata on this machine";
    EXPECT_EQ(zone->Id(), "Europe/Madrid");
    EXPECT_EQ(TimeZoneDateReferenceProvider::GetReferenceTimeZone()->Id(), "Europe/Madrid");  // the process's provider
    auto summer = *Engine::DateTime::FromCalendar(2026, 7, 1, 12, 0, 0);
    EXPECT_EQ(zone->GetUtcOffset(summer).TotalHours(), 2);
}
