// The game's analytics tracker in the running game: the run's session start
// counted once the first park is up, and the event it tracks carrying the
// user properties filled from the live records.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <string>
#include <variant>

#include "Game/analytics/tracking/GameAnalyticsTracker.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"

using namespace Bustlefield;

namespace {

// Runs the whole game in process for the tests below. Each test launches it, waits until the main
// park's level has started, then takes the tracker and the player service from the project and
// compares what the tracker produces with the player's live analytics record. The wait has to come
// first, because the checks read objects that the start-up fills.
class TrackerChain : public TestSupport::InProcessGame {
protected:
    TrackerChain() : InProcessGame("analytics") {}
};

}  // namespace

TEST_F(TrackerChain, TheSessionStartsOnceTheDataIsLoadedAndEventsCarryTheUserPropertiesOfTheLiveRecords) {
    Launch();
    // Level() is tested before IsStarted() because it may still be null while the scene loads. The
    // assert ends the test if the condition isn't met within the bound.
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    auto* tracker = Project<Analytics::GameAnalyticsTracker>();
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_TRUE(tracker && player);
    // The module's session start came with the configuration, before the player data: the
    // session record was started when the data arrived.
    ASSERT_TRUE(RunUntil([&] { return player->AnalyticsUserData().session != nullptr; }, 600));
    tracker->Track("PARK_PARK_NAME", nullptr);
    ASSERT_NE(tracker->LastEvent(), nullptr);
    const auto& event = *tracker->LastEvent();
    EXPECT_EQ(event.name, "PARK_PARK_NAME");
    auto& record = player->AnalyticsUserData();
    EXPECT_EQ(record.ingame_sessions, 1);
    EXPECT_EQ(record.sessions_during_24h, 1);
    EXPECT_EQ(record.event_park_days_left, -1);

    const auto& props = event.userProperties;
    // A missing key and a value of another type both give -999, which none of the number checks
    // below accept, so either one shows up as a failed check.
    auto number = [&](const std::string& key) -> int64_t {
        const auto* v = props.Find(key);
        return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : -999;
    };
    auto text = [&](const std::string& key) -> std::string {
        const auto* v = props.Find(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "?";
    };
    // The module's own properties come first, then the game's.
    EXPECT_EQ(text("app"), "Bustlefield");
    // A floor of 91, not an exact count, so further properties, such as those per catalogue row,
    // don't break the check.
    EXPECT_GE(props.size(), 74u + 17u);
    EXPECT_EQ(text("park_id"), "main");
    EXPECT_EQ(number("ingame_sessions"), 1);
    // The record holds -1 here, but the event carries the word "None" as text, so number() would
    // return -999 for this key.
    EXPECT_EQ(text("event_park_days_left"), "None");
    // A record without a device model must still send the key with empty text. If the key were
    // absent, text() would give "?" and the check would fail.
    EXPECT_EQ(text("device_model"), record.device_model.value_or(""));
    EXPECT_GT(number("device_cpu_count"), 0);
    EXPECT_EQ(number("current_soft"), player->Progress().obscuredCurrencies->at(Currencies::Currency::Gold));
    EXPECT_EQ(number("main_areas_unlocked"),
              static_cast<int64_t>(player->Progress().currentParkData->unlockedAreas->size()));
    // The main park's catalogue rows: one level key per attraction, one count per decoration.
    const auto& attractions = player->Progress().currentParkData->attractionBuildings;
    // Without this check a null list would be dereferenced, and an empty one would let the loop
    // pass without checking anything.
    ASSERT_TRUE(attractions && !attractions->empty());
    for (const auto& row : *attractions) EXPECT_TRUE(props.Contains("total_" + row->analyticsId + "_level")) << row->id;
    EXPECT_TRUE(props.Contains("trees_count"));
    EXPECT_TRUE(props.Contains("foodstands_count"));
}

TEST_F(TrackerChain, TheSessionAndDayFiguresFollowTheGameClockAcrossARestartWithAMovedClock) {
    // The record lives with the run (the save does not keep it): each run counts
    // from its own start, on the game clock, whatever the machine's clock says.
    constexpr long long kDayMs = 24LL * 3600 * 1000;
    struct Run {
        long long serverTimeMs;
        const char* name;
    };
    // The second run starts 51 hours (183,600 seconds) after the first, and the third a day before
    // it, so the clock moves both forwards and backwards between runs.
    const Run runs[] = {{kServerTimeMs, "first run"}, {kServerTimeMs + 2 * kDayMs + 3 * 3600 * 1000, "two days and three hours later"},
                        {kServerTimeMs - kDayMs, "a clock set back a day"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        Launch(false, run.serverTimeMs);
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
        auto* tracker = Project<Analytics::GameAnalyticsTracker>();
        auto* player = Project<Progress::IPlayerService>();
        ASSERT_TRUE(tracker && player);
        ASSERT_TRUE(RunUntil([&] { return player->AnalyticsUserData().session != nullptr; }, 600));
        tracker->Track("PARK_PARK_NAME", nullptr);
        ASSERT_NE(tracker->LastEvent(), nullptr);
        auto& record = player->AnalyticsUserData();
        // The record counts in seconds and the launch clock in milliseconds. The division drops
        // any fraction, so the lower bound is not later than the true start.
        const long long startSeconds = run.serverTimeMs / 1000;
        // The record starts on the game clock of this run, within the seconds the start-up took.
        EXPECT_GE(record.first_session_time, startSeconds);
        // The 60 second window also rules out a start time kept from the run before: it would be
        // 183,600 seconds too early in the second run and 270,000 seconds too late in the third.
        EXPECT_LT(record.first_session_time, startSeconds + 60);
        ASSERT_NE(record.session, nullptr) << "the run's session record";
        EXPECT_EQ(record.ingame_sessions, 1);
        EXPECT_EQ(record.sessions_during_24h, 1);
        EXPECT_EQ(record.last_session_number_since_install, 0);
        EXPECT_EQ(record.FullDaysPassedSinceFirstSession(), 0);
        // A second count on the same day adds one; the figures the event carries are those of the record.
        record.UpdateSessionPerDay(true);
        EXPECT_EQ(record.sessions_during_24h, 2);
        const auto* sent = tracker->LastEvent()->userProperties.Find("session_during_day");
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(std::get<int64_t>(*sent), 1) << "the event carried the count of its moment";
        // Ends this run so that the next pass launches a new one with its own clock.
        Stop();
    }
}

TEST_F(TrackerChain, TheSessionSummaryDividesByTheVisitorsAndRoundsHalvesToEven) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    auto* tracker = Project<Analytics::GameAnalyticsTracker>();
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_TRUE(tracker && player);
    auto& record = player->AnalyticsUserData();
    // Renders any value as text and keeps two cases apart: "null" for a key that has no value,
    // "<absent>" for a key that isn't there.
    auto text = [](const VModules::Analytics::EventData& data, const std::string& key) {
        const auto* v = data.Find(key);
        return v ? VModules::Analytics::ValueText(*v).value_or("null") : std::string("<absent>");
    };

    // No visitor yet: every ratio and average is 0, the booth list is empty.
    record.session = std::make_shared<Analytics::AnalyticsSession>();
    // A count above zero with zero visitors shows that the ratio comes out as 0 and no division by
    // zero gets through.
    record.session->angry_visitors = 3;
    VModules::Analytics::EventData empty;
    tracker->PopulateExtraEventData("LAUNCH_SESSION_COMPLETED", empty);
    EXPECT_EQ(empty.size(), 119u);
    // Entries are checked by position, so the order in which the tracker adds them matters as well
    // as their number.
    EXPECT_EQ(empty.entries()[0].first, "soft_gained");
    EXPECT_EQ(empty.entries()[2].first, "soft_rides_gained");
    EXPECT_EQ(empty.entries().back().first, "soft_spent_winter_park_unlock");
    EXPECT_EQ(text(empty, "angry_visitors"), "0");
    EXPECT_EQ(text(empty, "photobooth_by_ride"), R"({"photo_booth_by_ride":[]})");

    auto& s = *record.session;
    s.visitors = 4;
    s.angry_visitors = 1;
    // The averages divide by the visitors who left, not by all four. 5 / 2 = 2.5 and 7 / 2 = 3.5
    // are both halves, and it takes both to show rounding to even: rounding up would give 3 for
    // the first, rounding down 3 for the second.
    s.numVisitorsLeftPark = 2;
    s.avg_fun_lvl = 5;     // 2.5 goes to 2
    s.avg_thrill_lvl = 7;  // 3.5 goes to 4
    s.likes_total = 4;
    s.likes_collected = 1;
    // This call and the three in the loop make four choosing visitors, the divisor for both
    // percentages.
    s.analyticsPhotoBoothController.AddVisitorChoosableOnPhotoBooth("ride_carousel");
    for (int i = 0; i < 3; ++i) s.analyticsPhotoBoothController.AddVisitorChoosableOnPhotoBooth("ride_carousel");
    // One match with false gives 1 / 4 = 25 percent for one condition, and the two with true give
    // 2 / 4 = 50 percent for both. The matches with true don't count towards the first figure,
    // which would otherwise be 75.
    s.analyticsPhotoBoothController.AddVisitorMatchingPhotoBooth("ride_carousel", false);
    s.analyticsPhotoBoothController.AddVisitorMatchingPhotoBooth("ride_carousel", true);
    s.analyticsPhotoBoothController.AddVisitorMatchingPhotoBooth("ride_carousel", true);
    VModules::Analytics::EventData summary;
    tracker->PopulateExtraEventData("LAUNCH_SESSION_COMPLETED", summary);
    EXPECT_EQ(text(summary, "angry_visitors"), "0.25");
    EXPECT_EQ(text(summary, "avg_fun_lvl"), "2");
    EXPECT_EQ(text(summary, "avg_thrill_lvl"), "4");
    EXPECT_EQ(text(summary, "likes_collected"), "0.25");
    EXPECT_EQ(text(summary, "number_of_visitors"), "4");
    EXPECT_EQ(text(summary, "photobooth_by_ride"),
              R"({"photo_booth_by_ride":[{"ride_id":"ride_carousel","percent_one_condition":25.0,"percent_both_conditions":50.0}]})");
}

// GetReason is static and works only from the reason and the data passed in, so no running game is
// needed.
TEST(CurrencyReasonTexts, ReadTheStashedUpgradeReasonAndBoxOrFallBack) {
    using Currencies::CurrencyReason;
    using VModules::Analytics::EventData;
    const EventData none;
    // Both keys are present at once, so each reason must pick out its own.
    const EventData stashed{{"ride_upgrade_reason", std::string("upgrade_ticket")}, {"gachaBoxId", std::string("box_small")}};
    struct Case {
        CurrencyReason reason;
        const EventData* temp;
        const char* text;
    };
    // The upgrade text is used as stashed, while the box id gets a suffix: "box_small" becomes
    // "box_small_chest". A reason without a text of its own, such as Like, gives an empty string.
    const Case cases[] = {{CurrencyReason::AttractionUpgrade, &none, "ride_unlock"},
                          {CurrencyReason::AttractionUpgrade, &stashed, "upgrade_ticket"},
                          {CurrencyReason::Gacha, &none, "unknown_chest"},
                          {CurrencyReason::Gacha, &stashed, "box_small_chest"},
                          {CurrencyReason::EvolutionReward, &none, "evolution"},
                          {CurrencyReason::OfflineIncomeGemsMultiplied, &none, "offline_income"},
                          {CurrencyReason::Like, &none, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Analytics::GameAnalyticsTracker::GetReason(c.reason, *c.temp), c.text) << Currencies::ToString(c.reason);
}
