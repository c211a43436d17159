#include <gtest/gtest.h>

#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/ProgressData.h"
#include "SaveFixtures.h"

using namespace SaveTest;

namespace {
AnalyticsDeviceFacts FakeDevice() {
    AnalyticsDeviceFacts f;
    f.model = "Test Phone";
    f.cpuCount = 8;
    return f;
}

class AnalyticsUserDataTest : public ::testing::Test {
protected:
    void SetUp() override { AnalyticsUserData::SetDeviceFactsSource(&FakeDevice); }
    void TearDown() override { AnalyticsUserData::SetDeviceFactsSource(nullptr); }

    FixedServerClock clock{At(2026, 3, 10, 9, 0, 0)};
};
}  // namespace

TEST_F(AnalyticsUserDataTest, OnInitStampsTheFirstSessionAndReadsTheDevice) {
    AnalyticsUserData a;
    a.offerId = "offer";
    a.OnInit(clock);
    EXPECT_TRUE(a.firstTime);
    EXPECT_EQ(a.first_session_time, (At(2026, 3, 10, 9).Ticks() - Engine::DateTime::UnixEpochTicks) / 10000000);
    EXPECT_EQ(a.device_model, "Test Phone");
    EXPECT_EQ(a.device_cpu_count, 8);
    ASSERT_NE(a.session, nullptr);
    EXPECT_EQ(a.session->currentSessionStart, At(2026, 3, 10, 9));
    EXPECT_TRUE(a.stringCounters && a.actionTokensGained);
    EXPECT_FALSE(a.offerId.has_value());

    AnalyticsUserData returning;
    returning.first_session_time = 1000;
    returning.OnInit(clock);
    EXPECT_FALSE(returning.firstTime);
    EXPECT_EQ(returning.first_session_time, 1000);
}

TEST_F(AnalyticsUserDataTest, SessionsPerDayCountWithinADayNumber) {
    AnalyticsUserData a;
    a.OnInit(clock);
    a.lastSession = At(2026, 3, 9, 8, 7, 6);
    a.UpdateSessionPerDay(true);  // day number 0 equals the stored 0: counted
    a.UpdateSessionPerDay(true);
    a.UpdateSessionPerDay(true);
    EXPECT_EQ(a.sessions_during_24h, 3);
    EXPECT_EQ(a.last_session_time, "2026-03-09 08:07:06");
    a.UpdateSessionPerDay(false);
    EXPECT_EQ(a.sessions_during_24h, 3);

    clock.Set(At(2026, 3, 11, 9, 0, 0));  // one whole day later: day number 1
    a.UpdateSessionPerDay(true);
    EXPECT_EQ(a.sessions_during_24h, 1);
    EXPECT_EQ(a.last_session_number_since_install, 1);
}

TEST_F(AnalyticsUserDataTest, EventParkDaysLeftRoundsHalvesToEven) {
    AnalyticsUserData a;
    a.OnInit(clock);
    const auto now = clock.GetCurrentDateTime();
    struct Case {
        double days;
        int32_t expected;
    };
    for (auto [days, expected] : std::vector<Case>{{2.5, 2}, {3.5, 4}, {2.6, 3}, {-1.0, 0}}) {
        a.UpdateEventParkDaysLeft(true, now.AddDays(days));
        EXPECT_EQ(a.event_park_days_left, expected) << days;
    }
    a.UpdateEventParkDaysLeft(false, now);
    EXPECT_EQ(a.event_park_days_left, -1);
}

TEST_F(AnalyticsUserDataTest, SpecialParkTimeAddsWholeSecondsPerVisit) {
    AnalyticsUserData a;
    a.OnInit(clock);
    a.dateTimeEventParkLastConection = clock.GetCurrentDateTime();
    clock.Set(clock.GetCurrentDateTime().AddSeconds(90.7));
    a.GetTotalTimeSpendInSpecialParkBeingInIt();
    a.dateTimeEventParkLastConection = clock.GetCurrentDateTime();
    clock.Set(clock.GetCurrentDateTime().AddSeconds(30));
    EXPECT_EQ(a.GetTotalTimeSpendInSpecialParkBeingInIt(), 120);
    EXPECT_EQ(a.dateTimeEventParkLastConection, clock.GetCurrentDateTime());
}

TEST_F(AnalyticsUserDataTest, ParkFiguresFollowTheCurrentPark) {
    AnalyticsUserData a;
    ProgressData p;
    p.parksData.emplace();
    auto main = std::make_shared<ParkData>();
    main->placedBuildings->insert_or_assign("wheel", "Slot 1");
    main->unlockedAreas->push_back("a1");
    auto spooky = std::make_shared<ParkData>();
    spooky->placedBuildings->insert_or_assign("ghost", "Slot 1");
    spooky->placedBuildings->insert_or_assign("bats", "Slot 2");
    p.parksData->insert_or_assign("main", main);
    p.parksData->insert_or_assign("spooky", spooky);

    p.currentParkId = "main";
    p.currentParkData = main;
    EXPECT_EQ(a.GetMainParkRidesUnlocked(p), 1);
    EXPECT_EQ(a.GetMainAreasUnlocked(p), 1);
    EXPECT_EQ(a.GetSpecialParkRidesUnlocked(p), 0);

    p.currentParkId = "spooky";
    p.currentParkData = spooky;
    EXPECT_EQ(a.GetSpecialParkRidesUnlocked(p), 2);
    EXPECT_EQ(a.GetMainParkRidesUnlocked(p), 1);  // kept from when main was current

    a.IncreaseStringCounter("popup");
    a.IncreaseStringCounter("popup");
    EXPECT_EQ(a.stringCounters->at("popup"), 2);
}
