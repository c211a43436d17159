// The game's analytics tracker in the running game: the run's session start
// counted once the first park is up, and the event it tracks carrying the
// user properties filled from the live records.
#include <gtest/gtest.h>

#include "tests/Game/core/boot/startup/chain/InProcessGame.h"

#include <string>
#include <variant>

#include "Game/persistence/tracking/GameAnalyticsTracker.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"

using namespace Bustlefield;

namespace {

class TrackerChain : public TestSupport::InProcessGame {
protected:
    TrackerChain() : InProcessGame("analytics") {}
};

}  // namespace

TEST_F(TrackerChain, TheSessionStartCarriesTheUserPropertiesOfTheLiveRecords) {
    Launch();
    // Level() is tested for null before IsStarted, because the predicate is also run while the
    // level may not exist yet.
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    auto* tracker = Project<Analytics::GameAnalyticsTracker>();
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_TRUE(tracker && player);
    // The tracked event gets its own wait, since a started level does not promise that the event
    // is already there. The ASSERT also guards the dereference below.
    ASSERT_TRUE(RunUntil([&] { return tracker->LastEvent() != nullptr; }, 600));
    const auto& event = *tracker->LastEvent();
    EXPECT_EQ(event.name, Analytics::GameAnalyticsTracker::kSessionStarted);
    EXPECT_EQ(tracker->TrackedCount(), 1);
    auto& record = player->AnalyticsUserData();
    EXPECT_EQ(record.ingame_sessions, 1);
    EXPECT_EQ(record.sessions_during_24h, 1);
    EXPECT_EQ(record.event_park_days_left, -1);

    const auto& props = event.userProperties;
    // Yields -999 both for a missing key and for a value of another type, so a number stored as
    // text fails the comparison instead of throwing from std::get.
    auto number = [&](const std::string& key) -> int64_t {
        const auto* v = props.Find(key);
        return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : -999;
    };
    // The same for text: a missing key or a number reads as "?".
    auto text = [&](const std::string& key) -> std::string {
        const auto* v = props.Find(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "?";
    };
    // A lower bound, because the attraction and decoration keys depend on the catalogue.
    EXPECT_GE(props.size(), 74u);
    EXPECT_EQ(text("park_id"), "main");
    EXPECT_EQ(number("ingame_sessions"), 1);
    // The record holds -1 for the days left, as checked above, and the property turns that into
    // the word None.
    EXPECT_EQ(text("event_park_days_left"), "None");
    EXPECT_EQ(text("device_model"), record.device_model.value_or(""));
    EXPECT_GT(number("device_cpu_count"), 0);
    EXPECT_EQ(number("current_soft"), player->Progress().obscuredCurrencies->at(Currencies::Currency::Gold));
    EXPECT_EQ(number("main_areas_unlocked"),
              static_cast<int64_t>(player->Progress().currentParkData->unlockedAreas->size()));
    // The main park's catalogue rows: one level key per attraction, one count per decoration.
    const auto& attractions = player->Progress().currentParkData->attractionBuildings;
    ASSERT_TRUE(attractions && !attractions->empty());
    // The key is built from the row's analyticsId and not from its id: an analyticsId of x is
    // looked up as total_x_level.
    for (const auto& row : *attractions) EXPECT_TRUE(props.Contains("total_" + row->analyticsId + "_level")) << row->id;
    EXPECT_TRUE(props.Contains("trees_count"));
    EXPECT_TRUE(props.Contains("foodstands_count"));
    ASSERT_TRUE(event.eventData.Find("number_day"));
}
