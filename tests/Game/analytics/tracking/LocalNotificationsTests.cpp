// The base parks' end switches the analytics record's notifications off; the
// start leaves the record as it is.
#include <gtest/gtest.h>

#include "Game/analytics/tracking/AnalyticsLocalNotificationsSetter.h"
#include "tests/support/FakePlayerService.h"

using Bustlefield::Analytics::AnalyticsLocalNotificationsSetter;

TEST(LocalNotifications, TheBaseParksEndSwitchesThemOffAndTheStartLeavesThemAlone) {
    TestSupport::FakePlayerService players;
    players.analytics.NotificationsEnabled = true;
    AnalyticsLocalNotificationsSetter setter(&players);
    setter.Initialize();
    EXPECT_TRUE(players.analytics.NotificationsEnabled);
    setter.Dispose();
    EXPECT_FALSE(players.analytics.NotificationsEnabled);

    // Without a loaded save there is no record to touch, and nothing fails.
    players.loaded = false;
    players.analytics.NotificationsEnabled = true;
    AnalyticsLocalNotificationsSetter(&players).Dispose();
    EXPECT_TRUE(players.analytics.NotificationsEnabled);
    AnalyticsLocalNotificationsSetter(nullptr).Dispose();
}
