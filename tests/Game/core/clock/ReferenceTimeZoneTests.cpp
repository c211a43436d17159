#include <gtest/gtest.h>

#include "Engine/Core/LocalClock.h"
#include "Engine/Core/Log.h"
#include "Game/core/clock/TimeProviders.h"

using Bustlefield::Clock::TimeZoneDateReferenceProvider;

namespace {
class ReferenceZone : public ::testing::Test {
protected:
    void TearDown() override {
        TimeZoneDateReferenceProvider::ResetForTests();
        Engine::LocalClock::SetSource(nullptr);
    }
    void SetMonth(int month) {
        // Mid-month at noon, so no device zone moves it into another month.
        std::tm tm{};
        tm.tm_year = 2026 - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = 15;
        tm.tm_hour = 12;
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
        TimeZoneDateReferenceProvider::SetZoneListSourceForTests([] { return size_t(0); });
        SetMonth(c.month);
        auto zone = TimeZoneDateReferenceProvider::GetReferenceTimeZone();
        EXPECT_EQ(zone->BaseUtcOffset().TotalHours(), c.hours) << c.month;
        EXPECT_EQ(zone->DisplayName(), c.display);
        EXPECT_EQ(zone->Id(), "Reference time zone");
        EXPECT_EQ(zone->StandardName(), "Reference time zone");
    }
}

TEST_F(ReferenceZone, CachedForTheRunEvenWhenTheMonthChanges) {
    TimeZoneDateReferenceProvider::SetZoneListSourceForTests([] { return size_t(0); });
    SetMonth(3);
    auto first = TimeZoneDateReferenceProvider::GetReferenceTimeZone();
    SetMonth(7);
    EXPECT_EQ(TimeZoneDateReferenceProvider::GetReferenceTimeZone(), first);
}

TEST_F(ReferenceZone, AnUnreadableZoneListFallsBackToTheApproximation) {
    TimeZoneDateReferenceProvider::SetZoneListSourceForTests([]() -> size_t { throw std::runtime_error("no tzdata"); });
    SetMonth(4);
    Engine::Log::Capture log;
    auto zone = TimeZoneDateReferenceProvider::GetReferenceTimeZone();
    EXPECT_EQ(zone->BaseUtcOffset().TotalHours(), 2);
    EXPECT_TRUE(log.Contains("[TimeZones] Exception e=no tzdata"));
    EXPECT_TRUE(log.Contains("[TimeZones] m_timeZoneInfo={id: Reference time zone, utcOffset: 2, standardName: Reference time zone}"));
}

TEST_F(ReferenceZone, WithTheSystemListItIsMadrid) {
    auto zone = TimeZoneDateReferenceProvider::GetReferenceTimeZone();
    if (zone->IsCustom()) GTEST_SKIP() << "no tzdata on this machine";
    EXPECT_EQ(zone->Id(), "Europe/Madrid");
    auto summer = *Engine::DateTime::FromCalendar(2026, 7, 1, 12, 0, 0);
    EXPECT_EQ(zone->GetUtcOffset(summer).TotalHours(), 2);
}
