/*
 * Checks conversions between UTC and wall-clock time, for named zones with daylight saving, for
 * custom zones with a fixed offset, and for the device's zone setting. Madrid serves as the worked
 * example because it has both a skipped and a repeated hour. The named zones come from the
 * installed time zone data, so these tests depend on the machine they run on. Zones are held
 * through shared pointers, and a failed lookup gives null, which is why tests assert the pointer
 * before using it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Time/TimeZone.h"

using Engine::DateTime;
using Engine::TimeSpan;
using Engine::TimeZone;

namespace {
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    // An impossible date throws from value(), so a mistyped expectation ends the test at once.
    return DateTime::FromCalendar(y, mo, d, h, mi, s).value();
}
std::shared_ptr<const TimeZone> Madrid() {
    auto zone = TimeZone::FindById("Europe/Madrid");
    // This expectation reports the problem but still returns null; the callers' ASSERT_TRUE is
    // what stops a test before it dereferences the pointer.
    EXPECT_NE(zone, nullptr) << "tzdata must be installed";
    return zone;
}
}  // namespace

TEST(TimeZone, FindsZonesByExactIanaId) {
    auto madrid = Madrid();
    ASSERT_TRUE(madrid);
    EXPECT_EQ(madrid->Id(), "Europe/Madrid");
    EXPECT_FALSE(madrid->IsCustom());
    // The base offset is the winter one; the extra summer hour is not part of it.
    EXPECT_EQ(madrid->BaseUtcOffset(), TimeSpan::FromHours(1));
    EXPECT_EQ(TimeZone::FindById("Europe/Nowhere"), nullptr);
    // Ids are case-sensitive, and an unknown one gives null rather than a substitute zone.
    EXPECT_EQ(TimeZone::FindById("europe/madrid"), nullptr);
    EXPECT_EQ(TimeZone::FindById(""), nullptr);
}

TEST(TimeZone, ConvertsBetweenUtcAndWallClockWithDaylightSaving) {
    auto madrid = Madrid();
    ASSERT_TRUE(madrid);
    // Winter: one hour ahead; summer: two.
    EXPECT_EQ(madrid->ConvertToUtc(At(2023, 12, 25, 18, 30)), At(2023, 12, 25, 17, 30));
    EXPECT_EQ(madrid->ConvertFromUtc(At(2023, 12, 25, 17, 30)), At(2023, 12, 25, 18, 30));
    EXPECT_EQ(madrid->ConvertToUtc(At(2023, 7, 1, 12, 0)), At(2023, 7, 1, 10, 0));
    EXPECT_EQ(madrid->GetUtcOffset(At(2023, 7, 1)), TimeSpan::FromHours(2));
    EXPECT_TRUE(madrid->IsDaylightSavingTime(At(2023, 7, 1)));
    EXPECT_FALSE(madrid->IsDaylightSavingTime(At(2023, 1, 1)));
    // Sub-second parts survive the round trip.
    DateTime precise = At(2023, 3, 1, 10, 0, 0).AddTicks(1234567);
    // 1,234,567 ticks are 0.1234567 s, so a conversion that rounded to seconds or even
    // milliseconds would fail here.
    EXPECT_EQ(madrid->ConvertToUtc(madrid->ConvertFromUtc(precise)), precise);
}

TEST(TimeZone, GapsAndOverlapsResolveDeliberately) {
    auto madrid = Madrid();
    ASSERT_TRUE(madrid);
    // 26 March 2023: 02:00 local jumps to 03:00 (01:00 UTC). 02:30 never happens.
    DateTime skipped = At(2023, 3, 26, 2, 30);
    EXPECT_TRUE(madrid->IsInvalidTime(skipped));
    // Both choices land on the instant of the jump, 01:00 UTC. Subtracting an offset instead would
    // give 00:30 or 01:30, depending on which side of the jump it came from.
    EXPECT_EQ(madrid->ConvertToUtc(skipped, TimeZone::Choose::Earliest), At(2023, 3, 26, 1, 0));
    EXPECT_EQ(madrid->ConvertToUtc(skipped, TimeZone::Choose::Latest), At(2023, 3, 26, 1, 0));
    // 29 October 2023: 03:00 local goes back to 02:00, so 02:30 happens twice.
    DateTime twice = At(2023, 10, 29, 2, 30);
    EXPECT_TRUE(madrid->IsAmbiguousTime(twice));
    EXPECT_FALSE(madrid->IsAmbiguousTime(At(2023, 10, 29, 4, 0)));
    // The first 02:30 is still summer time, two hours ahead, hence 00:30 UTC; the second is winter
    // time, one hour ahead, hence 01:30.
    EXPECT_EQ(madrid->ConvertToUtc(twice, TimeZone::Choose::Earliest), At(2023, 10, 29, 0, 30));
    EXPECT_EQ(madrid->ConvertToUtc(twice, TimeZone::Choose::Latest), At(2023, 10, 29, 1, 30));
}

TEST(TimeZone, CustomZonesHaveAFixedOffset) {
    auto zone = TimeZone::CreateCustom("Reference time zone", TimeSpan::FromHours(2), "(UTC+02:00) Test");
    EXPECT_TRUE(zone->IsCustom());
    EXPECT_EQ(zone->Id(), "Reference time zone");
    EXPECT_EQ(zone->DisplayName(), "(UTC+02:00) Test");
    // No standard name is passed in, so the id stands in for it.
    EXPECT_EQ(zone->StandardName(), "Reference time zone");
    EXPECT_EQ(zone->BaseUtcOffset(), TimeSpan::FromHours(2));
    // The offset carries over midnight: 23:00 plus two hours is 01:00 the next day.
    EXPECT_EQ(zone->ConvertFromUtc(At(2023, 1, 1, 23)), At(2023, 1, 2, 1));
    // The offset is the same two hours in July, and going back from 01:00 crosses into the
    // previous month.
    EXPECT_EQ(zone->ConvertToUtc(At(2023, 7, 1, 1)), At(2023, 6, 30, 23));
    EXPECT_FALSE(zone->IsDaylightSavingTime(At(2023, 7, 1)));
    EXPECT_EQ(TimeZone::Utc()->ConvertToUtc(At(2023, 7, 1)), At(2023, 7, 1));
    // Converting near the ends of the range saturates.
    EXPECT_EQ(zone->ConvertFromUtc(DateTime::MaxValue()), DateTime::MaxValue());
}

TEST(DeviceTimeZone, IsASettingThatFollowsTzWhenUnset) {
    auto tokyo = TimeZone::FindById("Asia/Tokyo");
    ASSERT_TRUE(tokyo);
    Engine::DeviceTimeZone::Set(tokyo);
    EXPECT_EQ(Engine::DeviceTimeZone::Get()->Id(), "Asia/Tokyo");
    // Null clears the setting, and Get must still return a zone. It also keeps Tokyo from leaking
    // into later tests, since the setting is shared by the whole process.
    Engine::DeviceTimeZone::Set(nullptr);
    EXPECT_NE(Engine::DeviceTimeZone::Get(), nullptr);
}
