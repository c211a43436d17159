/*
 * Exercises how AnalyticsUserData gathers its figures and how Populate turns them, together with
 * the config and the player's progress, into a list of user properties. The fixture installs a
 * fake device source and a fixed clock; OnInit reads both, and the record goes on reading the
 * clock afterwards, so a test moves time with clock.Set and calls the next method. The first tests
 * drive single counters and timers. The later ones fill a ProgressData by hand, call Populate and
 * look keys up by name and by stored type, capturing the log where errors or duplicates matter.
 */
#include <gtest/gtest.h>

#include <variant>

#include "Engine/Core/Log.h"
#include "Game/config/Config.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "SaveFixtures.h"

using namespace SaveTest;
using namespace Bustlefield;

namespace {
// Only the two facts that the tests compare are filled; the others keep the defaults of the
// struct.
AnalyticsDeviceFacts FakeDevice() {
    AnalyticsDeviceFacts f;
    f.model = "Test Phone";
    f.cpuCount = 8;
    return f;
}

class AnalyticsUserDataTest : public ::testing::Test {
protected:
    // The source is set on the class, not on a record, so it has to be in place before a test
    // calls OnInit, which copies the device facts into the record.
    void SetUp() override { AnalyticsUserData::SetDeviceFactsSource(&FakeDevice); }
    // The setting outlives the test, so it is cleared here; otherwise later tests in the same
    // program would still read the fake phone.
    void TearDown() override { AnalyticsUserData::SetDeviceFactsSource(nullptr); }

    // GoogleTest builds a new fixture for each test, so a clock moved by one test starts again at
    // 9:00 in the next. As a fixture member it also outlives the records in the test bodies, which
    // read it after OnInit.
    FixedServerClock clock{At(2026, 3, 10, 9, 0, 0)};
};
}  // namespace

TEST_F(AnalyticsUserDataTest, OnInitStampsTheFirstSessionAndReadsTheDevice) {
    AnalyticsUserData a;
    // Set beforehand so that the check below proves OnInit clears an offer left on the record; a
    // new record would have none anyway.
    a.offerId = "offer";
    a.OnInit(clock);
    EXPECT_TRUE(a.firstTime);
    // Ticks are 100 nanoseconds long, so dividing the distance from the Unix epoch by 10,000,000
    // gives whole Unix seconds, 1773133200 for this moment.
    EXPECT_EQ(a.first_session_time, (At(2026, 3, 10, 9).Ticks() - Engine::DateTime::UnixEpochTicks) / 10000000);
    EXPECT_EQ(a.device_model, "Test Phone");
    EXPECT_EQ(a.device_cpu_count, 8);
    ASSERT_NE(a.session, nullptr);
    EXPECT_EQ(a.session->currentSessionStart, At(2026, 3, 10, 9));
    // Tests that the containers exist, not that they hold anything; empty ones pass.
    EXPECT_TRUE(a.stringCounters && a.actionTokensGained);
    EXPECT_FALSE(a.offerId.has_value());

    AnalyticsUserData returning;
    // A first session time already on the record marks a returning player: OnInit must keep the
    // 1000 and not stamp the clock's time over it.
    returning.first_session_time = 1000;
    returning.OnInit(clock);
    EXPECT_FALSE(returning.firstTime);
    EXPECT_EQ(returning.first_session_time, 1000);
}

TEST_F(AnalyticsUserDataTest, SessionsPerDayCountWithinADayNumber) {
    AnalyticsUserData a;
    a.OnInit(clock);
    // A day before the clock's date, so the text checked below can only have come from this field
    // and not from the current time.
    a.lastSession = At(2026, 3, 9, 8, 7, 6);
    a.UpdateSessionPerDay(true);  // day number 0 equals the stored 0: counted
    a.UpdateSessionPerDay(true);
    a.UpdateSessionPerDay(true);
    EXPECT_EQ(a.sessions_during_24h, 3);
    // The stored date is written with zero-padded parts: month 3 becomes "03" and hour 8 becomes
    // "08".
    EXPECT_EQ(a.last_session_time, "2026-03-09 08:07:06");
    // With false the session is not counted, and the three already counted stay.
    a.UpdateSessionPerDay(false);
    EXPECT_EQ(a.sessions_during_24h, 3);

    clock.Set(At(2026, 3, 11, 9, 0, 0));  // one whole day later: day number 1
    a.UpdateSessionPerDay(true);
    // The day number went from 0 to 1, so the count starts over with this session as its first,
    // instead of going from 3 to 4.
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
    // The cases only fit together under banker's rounding: rounding halves up would turn 2.5 into
    // 3, and cutting off the fraction would turn 3.5 into 3 and 2.6 into 2. Both halves are exact
    // in binary, so they are true ties. An end date already past gives 0, not a negative number.
    for (auto [days, expected] : std::vector<Case>{{2.5, 2}, {3.5, 4}, {2.6, 3}, {-1.0, 0}}) {
        a.UpdateEventParkDaysLeft(true, now.AddDays(days));
        EXPECT_EQ(a.event_park_days_left, expected) << days;
    }
    // Without an event park the field holds -1, which keeps "no event" apart from "ends today",
    // stored as 0. Populate later reports the -1 as "None".
    a.UpdateEventParkDaysLeft(false, now);
    EXPECT_EQ(a.event_park_days_left, -1);
}

TEST_F(AnalyticsUserDataTest, SpecialParkTimeAddsWholeSecondsPerVisit) {
    AnalyticsUserData a;
    a.OnInit(clock);
    a.dateTimeEventParkLastConection = clock.GetCurrentDateTime();
    // The fraction is there to be dropped: 90.7 seconds count as 90, while rounding would bring
    // the final total to 121.
    clock.Set(clock.GetCurrentDateTime().AddSeconds(90.7));
    // Called for its side effect: it adds the time since the last connection to the running total,
    // so the result can be ignored here.
    a.GetTotalTimeSpendInSpecialParkBeingInIt();
    a.dateTimeEventParkLastConection = clock.GetCurrentDateTime();
    clock.Set(clock.GetCurrentDateTime().AddSeconds(30));
    // 90 seconds from the first visit plus 30 from the second.
    EXPECT_EQ(a.GetTotalTimeSpendInSpecialParkBeingInIt(), 120);
    // The call also moves the last connection to the present, so calling it again at once would
    // not count the same stretch twice.
    EXPECT_EQ(a.dateTimeEventParkLastConection, clock.GetCurrentDateTime());
}

// No OnInit here: the park figures and the string counters work on a newly made record and need no
// clock.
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

    // The current park is held as an id and as a record, two separate fields, so a park change in
    // a test has to set both.
    p.currentParkId = "main";
    p.currentParkData = main;
    EXPECT_EQ(a.GetMainParkRidesUnlocked(p), 1);
    EXPECT_EQ(a.GetMainAreasUnlocked(p), 1);
    // The spooky park already holds two buildings in parksData, but it is not the current park, so
    // its rides are not counted yet.
    EXPECT_EQ(a.GetSpecialParkRidesUnlocked(p), 0);

    p.currentParkId = "spooky";
    p.currentParkData = spooky;
    EXPECT_EQ(a.GetSpecialParkRidesUnlocked(p), 2);
    EXPECT_EQ(a.GetMainParkRidesUnlocked(p), 1);  // kept from when main was current

    // The first call creates the counter at 1 and the second raises it to 2.
    a.IncreaseStringCounter("popup");
    a.IncreaseStringCounter("popup");
    EXPECT_EQ(a.stringCounters->at("popup"), 2);
}

// ---- the user properties --------------------------------------------------------------------

namespace {

// Every key of the device, player, currency, chest, advertisement, offer,
// special-park, friends and progress steps, in the order they are added.
const std::vector<std::string> kListedKeys{
    "device_model", "device_gpu", "device_gpu_ram", "device_cpu_freq", "device_cpu_count", "device_max_texture_size",
    "notifications_enabled", "avg_fps", "config_name",
    "last_seen", "ingame_sessions", "session_during_day", "last_time_login", "config_client_id_source",
    "total_soft_gained", "total_soft_spent", "total_hard_gained", "total_hard_spent", "number_of_soft_purchases",
    "number_of_hard_purchases", "current_soft", "current_hard",
    "total_chest_opened", "total_free_chest_opened", "total_chest_purchased", "total_small_chest_purchased",
    "total_medium_chest_purchased", "total_big_chest_purchased",
    "total_ads_watched", "total_ads_offline_income_watched", "total_cinema_ads_watched", "no_ads_purchased",
    "offer_id", "offersSeen", "unique_offers_seen", "total_offers_purchased",
    "event_park_on", "number_event_parks_played", "current_event_park", "total_event_tokens_gained",
    "last_event_number_rewards", "last_event_park_id", "event_park_current_rewards", "event_park_days_left",
    "event_session_number", "event_total_evolutions", "event_rides_unlocked", "event_areas_unlocked",
    "total_invites_sent", "total_friends_installs", "account_restored",
    "fireworks_used_times", "sickness_unlocked", "critical_emotions_unlocked", "mascots_unlocked",
    "common_mascots_unlocked", "rare_mascots_unlocked", "epic_mascots_unlocked", "total_rides_upgrades",
    "main_total_evolutions", "available_rides_to_place", "total_areas_unlocked", "total_rides_unlocked",
    "evolutions_total_number", "total_trophies_gained", "parks_unlocked", "park_id", "time_spent_event_park",
    "main_rides_unlocked", "main_areas_unlocked", "number_of_builders", "last_leaderboard_rank",
    "current_leaderboard_rank"};

// Reads a property that must be stored as a 64-bit integer; a number kept as text fails. EXPECT is
// used because ASSERT cannot leave a function that returns a value, so a miss is reported with its
// key and -999 makes the caller's comparison fail too, without dereferencing a null pointer.
int64_t Number(const UserProperties& d, const std::string& key) {
    const auto* v = d.Find(key);
    EXPECT_TRUE(v && std::holds_alternative<int64_t>(*v)) << key;
    return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : -999;
}
// The text counterpart of Number: a missing key or another type is reported and "?" is returned.
std::string TextAt(const UserProperties& d, const std::string& key) {
    const auto* v = d.Find(key);
    EXPECT_TRUE(v && std::holds_alternative<std::string>(*v)) << key;
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "?";
}

// The analytics id differs from the id on purpose, so a key such as "oak_a_count" shows which of
// the two it was built from.
std::shared_ptr<BuildingsRow> Row(const std::string& id, ParkBuildings::BuildingType type) {
    auto row = std::make_shared<BuildingsRow>();
    row->id = id;
    row->analyticsId = id + "_a";
    row->type = type;
    return row;
}

}  // namespace

TEST_F(AnalyticsUserDataTest, PopulateAddsEveryListedKeyInOrderFromTheLiveRecords) {
    AnalyticsUserData a;
    a.OnInit(clock);
    a.ingame_sessions = 4;
    a.total_soft_gained = 12345;
    a.event_park_days_left = -1;
    // Goes out one higher than it is stored, as 3. The builders bought, set below, do the same: 2
    // become 3.
    a.parks_unlocked = 2;
    a.main_rides_unlocked = 3;
    a.event_rides_unlocked = 1;
    a.configClientIdResolvedOnClient = true;
    ProgressData p;
    p.currentParkId = "main";
    p.buildersBuildingsBought = 2;
    p.obscuredCurrencies.emplace();
    p.obscuredCurrencies->insert_or_assign(Currencies::Currency::Gold, 900);
    p.obscuredCurrencies->insert_or_assign(Currencies::Currency::Gems, 25);
    Config config;
    // The name in the version row is what the config_name property reports.
    config.UpdateConfig(Config::ConfigDataNew::FromJson(R"({"version": [{"id": "v", "patch": 3, "name": "cfg_2026_03"}]})"));

    UserProperties d;
    // Has to exist before Populate runs, since the later counts look at what was logged while it
    // was alive.
    Engine::Log::Capture log;
    a.Populate(d, &config, p);
    // More properties may follow the listed ones, so only a lower bound is asked for, and the loop
    // compares just the leading part, in the order of adding.
    ASSERT_GE(d.size(), kListedKeys.size());
    size_t i = 0;
    for (const auto& [key, value] : d.values()) {
        // Keeps the index inside kListedKeys when the dictionary is longer.
        if (i == kListedKeys.size()) break;
        EXPECT_EQ(key, kListedKeys[i]) << "position " << i;
        ++i;
    }
    EXPECT_EQ(TextAt(d, "device_model"), "Test Phone");
    EXPECT_EQ(Number(d, "device_cpu_count"), 8);
    EXPECT_EQ(TextAt(d, "config_name"), "cfg_2026_03");
    // The clock stands still, so the time read here equals the one Populate read.
    EXPECT_EQ(Number(d, "last_seen"), a.GetCurrentUnixTimeSeconds());
    EXPECT_EQ(Number(d, "ingame_sessions"), 4);
    EXPECT_EQ(TextAt(d, "config_client_id_source"), "client");
    EXPECT_EQ(Number(d, "total_soft_gained"), 12345);
    EXPECT_EQ(Number(d, "current_soft"), 900);
    EXPECT_EQ(Number(d, "current_hard"), 25);
    EXPECT_EQ(TextAt(d, "offer_id"), "none");
    EXPECT_EQ(TextAt(d, "event_park_days_left"), "None");
    EXPECT_EQ(Number(d, "total_areas_unlocked"), 1) << "no area opened anywhere still counts one";
    // 3 main rides and 1 event ride. There is no current park record to count from, so the figures
    // set above are used as they are.
    EXPECT_EQ(Number(d, "total_rides_unlocked"), 4);
    EXPECT_EQ(Number(d, "parks_unlocked"), 3);
    EXPECT_EQ(TextAt(d, "park_id"), "main");
    // Populate also changes the record: the current park's id is written back to it.
    EXPECT_EQ(a.park_id, "main");
    EXPECT_EQ(Number(d, "number_of_builders"), 3);
    EXPECT_EQ(log.Count("[AnalyticsUserData]"), 0u) << "no current park record: the building step is skipped quietly";

    // Days left as a number; a second fill into the same dictionary keeps the first values, logged.
    a.event_park_days_left = 2;
    UserProperties again;
    a.Populate(again, &config, p);
    EXPECT_EQ(TextAt(again, "event_park_days_left"), "2");
    // The same dictionary is passed on purpose, so its keys meet themselves.
    a.Populate(again, &config, p);
    EXPECT_GT(log.Count("added twice"), 0u);
}

TEST_F(AnalyticsUserDataTest, PopulateCountsTheCurrentParksBuildingsAndEveryMascot) {
    AnalyticsUserData a;
    a.OnInit(clock);
    ProgressData p;
    p.currentParkId = "spooky";
    auto park = std::make_shared<ParkData>();
    p.currentParkData = park;
    park->unlockedAreas->push_back("s1");
    park->unlockedAreas->push_back("s2");
    // The row's type decides the group totals: two oaks and one pine make a trees_count of 3, and
    // the hotdog alone makes a foodstands_count of 1.
    park->decorationBuildings = std::vector<std::shared_ptr<const BuildingsRow>>{
        Row("oak", ParkBuildings::BuildingType::Tree), Row("pine", ParkBuildings::BuildingType::Tree),
        Row("hotdog", ParkBuildings::BuildingType::Food), Row("bench", ParkBuildings::BuildingType::Bench)};
    // Rows only describe the decorations; how many stand in the park is a separate count, raised
    // once per name here.
    for (const char* id : {"oak", "oak", "pine", "hotdog", "bench"}) park->IncreaseBuildingCount(id);
    park->attractionBuildings = std::vector<std::shared_ptr<const BuildingsRow>>{Row("wheel", ParkBuildings::BuildingType::Thrill),
                                                                          Row("coaster", ParkBuildings::BuildingType::Thrill)};
    park->buildingsData.emplace();
    auto wheel = std::make_shared<BuildingsData>();
    wheel->id = std::string("wheel");
    wheel->locked = false;
    wheel->opened = true;
    wheel->evolutionLevel = 3;
    wheel->modules.emplace();
    auto seats = std::make_shared<ModulesData>();
    // Module levels are stored from 0 and reported from 1, so this 2 is sent as 3 and the ticket's
    // 0 as 1.
    seats->level = 2;
    auto ticket = std::make_shared<ModulesData>();
    ticket->level = 0;
    wheel->modules->insert_or_assign("wheel_seats", seats);
    wheel->modules->insert_or_assign("wheel_ticket", ticket);
    auto coaster = std::make_shared<BuildingsData>();
    coaster->id = std::string("coaster");  // locked: zeros, modules not reported
    coaster->modules.emplace();
    // Shares the seats record with its level of 2, so a locked ride that was counted by mistake
    // would show a total of 3.
    coaster->modules->insert_or_assign("coaster_speed", seats);
    park->buildingsData->insert_or_assign("wheel", wheel);
    park->buildingsData->insert_or_assign("coaster", coaster);
    // One minute before the fixture's clock, which gives the 60 seconds expected below.
    a.dateTimeEventParkLastConection = At(2026, 3, 10, 8, 59, 0);
    Config config;
    // The panda appears twice to force a key clash; the owl gets no progression record and must
    // still be reported, at level 0.
    config.UpdateConfig(Config::ConfigDataNew::FromJson(R"({"mascots": [{"id": "panda"}, {"id": "owl"}, {"id": "panda"}]})"));
    p.mascotProgression.emplace();
    auto panda = std::make_shared<Mascot::MascotProgressionData>();
    panda->level = 4;
    p.mascotProgression->insert_or_assign("panda", panda);

    UserProperties d;
    a.Populate(d, &config, p);
    EXPECT_EQ(Number(d, "oak_a_count"), 2);
    EXPECT_EQ(Number(d, "bench_a_count"), 1);
    EXPECT_EQ(Number(d, "trees_count"), 3);
    EXPECT_EQ(Number(d, "foodstands_count"), 1);
    EXPECT_EQ(Number(d, "total_wheel_a_level"), 4);  // (2 + 1) + (0 + 1)
    EXPECT_EQ(Number(d, "total_coaster_a_level"), 0);
    // Unlike module levels, the evolution level is sent as stored, and so are the mascot levels.
    EXPECT_EQ(Number(d, "evolution_wheel_a_level"), 3);
    EXPECT_EQ(Number(d, "evolution_coaster_a_level"), 0);
    // These modules have no id set, so the property name comes from their key in the module map.
    EXPECT_EQ(Number(d, "wheel_seats_level"), 3);
    EXPECT_EQ(Number(d, "wheel_ticket_level"), 1);
    EXPECT_FALSE(d.Contains("coaster_speed_level"));
    EXPECT_EQ(Number(d, "total_panda_level"), 4);
    EXPECT_EQ(Number(d, "total_owl_level"), 0);
    EXPECT_EQ(Number(d, "total_panda_bis_level"), 4) << "a repeated mascot id takes the _bis_level key";
    // A special park: its areas and the minute spent there since the last connection.
    EXPECT_EQ(Number(d, "event_areas_unlocked"), 2);
    // Two, not three: the one area counted when nothing is open is not added on top of opened
    // ones.
    EXPECT_EQ(Number(d, "total_areas_unlocked"), 2);
    EXPECT_EQ(Number(d, "time_spent_event_park"), 60);
    EXPECT_EQ(TextAt(d, "park_id"), "spooky");
}

TEST_F(AnalyticsUserDataTest, PopulateSkipsMissingBuildingListsWithOneErrorEach) {
    AnalyticsUserData a;
    a.OnInit(clock);
    ProgressData p;
    p.currentParkId = "main";
    p.currentParkData = std::make_shared<ParkData>();
    // A new ParkData comes with its lists, so each has to be removed by hand. Unlike a park record
    // that is absent altogether, which is passed over quietly, a present park without them logs
    // errors.
    p.currentParkData->decorationBuildings.reset();
    p.currentParkData->attractionBuildings.reset();
    p.currentParkData->buildingsData.reset();
    Engine::Log::Capture log;
    UserProperties d;
    // The config may be null as well; the fill still runs.
    a.Populate(d, nullptr, p);
    for (const char* list : {"decorationBuildings is null!", "attractionBuildings is null!", "buildingsData is null!"})
        EXPECT_EQ(log.Count(std::string("PopulateProgress: playerProgressData.currentParkData.") + list), 1u) << list;
    // This is the last listed key, so the missing lists did not end the fill early. The figures
    // drawn from them are left out, not sent as 0.
    EXPECT_TRUE(d.Contains("current_leaderboard_rank"));
    EXPECT_FALSE(d.Contains("trees_count"));
}
