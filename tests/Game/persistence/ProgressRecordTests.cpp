/*
 * Checks how a progress record behaves in memory: its defaults, the setup that OnInit does after a
 * load, the daily counters, park switching, the star total and the mascot id migration. Tests
 * build a ProgressData by hand, or send one through SerializePlayerData and DeserializePlayerData
 * when the effect of a load matters. After such a load, FillMissingRecords runs first and OnInit
 * second, with a fixed clock in place of real time. Parks are held by shared pointer, so a test
 * can keep its own pointer to a park and see what the record did to it.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Game/persistence/SaveFormatters.h"
#include "Game/core/events/ApplicationEvents.h"
#include "SaveFixtures.h"
#include "VEventManager/EventManager.h"

using namespace SaveTest;

// Optional fields must start without a value, which is a different state from an empty collection:
// the storage format writes the first as nil, and OnInit later fills in only what is missing.
TEST(ProgressDataTest, NewRecordDefaults) {
    ProgressData p;
    EXPECT_EQ(p.buildingSpeed, 1.0f);
    EXPECT_EQ(p.parkGateId, "Normal");
    EXPECT_FALSE(p.currentParkId.has_value());
    EXPECT_FALSE(p.parksData.has_value());
    EXPECT_EQ(p.tosAccepted, Engine::DateTime::MinValue());

    PlayerData player;
    EXPECT_EQ(player.firestLoginTime, Engine::DateTime::MinValue());
    EXPECT_EQ(player.progress, nullptr);
    EXPECT_EQ(player.jorv_version, 0);
}

TEST(ProgressDataTest, OnInitCreatesMissingCollectionsAndTheMainParkId) {
    FixedServerClock clock(At(2026, 3, 1, 12));
    ProgressData p;
    // Filled before OnInit runs, so the test can tell "create when missing" apart from "always
    // replace". A plain overwrite would lose the juggler.
    p.unlockStaff = std::vector<std::string>{"juggler"};
    p.OnInit(clock);
    EXPECT_EQ(p.currentParkId, "main");
    ASSERT_TRUE(p.parksData && p.obscuredCurrencies && p.completedTutorials && p.tournamentCompetitors && p.unlockVisitor);
    EXPECT_EQ(p.unlockStaff, (std::vector<std::string>{"juggler"}));  // existing contents kept
    // Maps whose users accept them missing stay missing.
    EXPECT_FALSE(p.notifications.has_value());
    EXPECT_FALSE(p.trophiesProgressionValue.has_value());

    ProgressData emptyId;
    emptyId.currentParkId = "";
    emptyId.OnInit(clock);
    EXPECT_EQ(emptyId.currentParkId, "");
}

TEST(ProgressDataTest, LoadedProgressWithoutCurrentParkGetsMain) {
    ProgressData stored;
    stored.loginId = "u1";
    auto player = std::make_shared<PlayerData>();
    player->progress = std::make_shared<ProgressData>(stored);
    auto loaded = DeserializePlayerData(SerializePlayerData(player));
    // Reading the save does not invent a park id. The field is still missing here, and the two
    // calls below supply it.
    ASSERT_FALSE(loaded->progress->currentParkId.has_value());
    // Has to come before OnInit, as in the other load test. The analytics record is never stored,
    // so it is null after reading and exists only once this setup has run.
    loaded->FillMissingRecords();
    loaded->OnInit(FixedServerClock(At(2026, 1, 1)));
    EXPECT_EQ(loaded->progress->currentParkId, "main");
    EXPECT_EQ(loaded->Containers().size(), 5u);
    EXPECT_NE(loaded->analyticsUserData, nullptr);
}

TEST(ProgressDataTest, DailyCountersResetOnlyAfterAWholeDay) {
    struct Case {
        const char* name;
        Engine::DateTime now;
        int32_t expected;
    };
    // The stored dates are midnight. 23:59 on the same day is less than 24 hours later and keeps
    // the count of 3, 00:00 on the next day is exactly 24 hours later and already resets it, and
    // 23:00 on the day before gives a negative difference, which must not count as a new day.
    const auto today = At(2026, 5, 10);
    const std::vector<Case> cases = {
        {"same day 23:59", At(2026, 5, 10, 23, 59), 3},
        {"next day 00:00", At(2026, 5, 11, 0, 0), 0},
        {"clock set back an hour", At(2026, 5, 9, 23, 0), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressData p;
        p.watchAdBigShowCount = 3;
        p.watchAdBigShowDateTime = today;
        p.watchAdOpenGachaCount = 2;
        p.watchAdOpenGachaDateTime = today;
        auto park = std::make_shared<ParkData>();
        park->investorCount = 3;
        park->investorDateTime = today;
        park->rocketCount = 1;
        // Even the earliest clock in the table, 9 May 23:00, is more than eight days after this
        // date, so the rocket counter resets in each case. That shows every counter is judged by
        // its own date, not by a shared one.
        park->rocketDateTime = At(2026, 5, 1);  // long ago
        p.parksData.emplace();
        // The map and the test share this park object, so the checks on park below see the changes
        // made by OnInit.
        p.parksData->insert_or_assign("main", park);
        p.gachaShareCount = 4;  // its date is never set: back to 0 at every load

        p.OnInit(FixedServerClock(c.now));
        EXPECT_EQ(p.watchAdBigShowCount, c.expected);
        // This counter started at 2 rather than 3, so the expected value is translated: kept means
        // 2, reset means 0. Different start values also reveal a counter that was copied from its
        // neighbour.
        EXPECT_EQ(p.watchAdOpenGachaCount, c.expected == 3 ? 2 : 0);
        EXPECT_EQ(park->investorCount, c.expected);
        EXPECT_EQ(park->rocketCount, 0);
        EXPECT_EQ(p.gachaShareCount, 0);
        EXPECT_EQ(p.watchAdBigShowDateTime, today);  // the date stays
    }
}

namespace {
// Counts how often the refresh event arrives, so that a second raise, for instance one per park,
// would be noticed.
struct RefreshListener {
    int raised = 0;
    void On(const GameEvents::RefreshDailyCountEvent&) { ++raised; }
};
}  // namespace

TEST(ProgressDataTest, RefreshDailyCountZeroesTheCountersRaisesOnceAndLogs) {
    ProgressData p;
    // Every counter starts above zero, so a zero afterwards can only come from the refresh.
    p.evolvedShareCount = p.offlineShareCount = p.gachaShareCount = 1;
    p.watchAdShootFireworksCount = p.watchAdBigShowCount = p.watchAdOpenGachaCount = p.watchAdOpenWinterGachaCount = 2;
    p.watchAdBigShowDateTime = At(2026, 5, 10);
    p.parksData.emplace();
    // Two parks are used because the refresh has to go through the whole map and not just the
    // current park, which is not even set here.
    for (const char* id : {"main", "winter"}) {
        auto park = std::make_shared<ParkData>();
        park->investorCount = 3;
        park->rocketCount = 2;
        park->watchAdOpenGachaCount = 5;
        p.parksData->insert_or_assign(id, park);
    }

    RefreshListener listener;
    // The delegate keeps the address of a local listener, while the event manager is a shared
    // instance that outlives this test. It must be removed before the listener goes out of scope,
    // or a later event would call into a dead object.
    VEventManager::EventDelegate<GameEvents::RefreshDailyCountEvent> d(&listener, &RefreshListener::On);
    VEventManager::EventManager::Instance().AddListener(d);
    // The capture has to exist before the refresh, since it is there to collect the messages
    // logged during that call.
    Engine::Log::Capture log;
    p.RefreshDailyCount();
    VEventManager::EventManager::Instance().RemoveListener(d);

    EXPECT_EQ(listener.raised, 1);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Info, "每日刷新次数"));
    for (int32_t v : {p.evolvedShareCount, p.offlineShareCount, p.gachaShareCount, p.watchAdShootFireworksCount,
                      p.watchAdBigShowCount, p.watchAdOpenGachaCount, p.watchAdOpenWinterGachaCount})
        EXPECT_EQ(v, 0);
    for (const auto& [id, park] : *p.parksData) {
        EXPECT_EQ(park->investorCount, 0);
        EXPECT_EQ(park->rocketCount, 0);
        EXPECT_EQ(park->watchAdOpenGachaCount, 5);  // the per-park gacha counter is not a daily counter
    }
    EXPECT_EQ(p.watchAdBigShowDateTime, At(2026, 5, 10));
}

TEST(ProgressDataTest, SetCurrentParkSetsUpTheParkAndFollowsItsUnlocks) {
    FakeConfig config;
    config.Add("carousel", Bustlefield::ParkBuildings::BuildingCategory::Attraction);
    FakeCatalogue catalogue;
    catalogue.parks["main"] = {"carousel"};
    catalogue.parks["winter"] = {};

    ProgressData p;
    // Config and catalogue are handed over by address and must be in place before SetCurrentPark
    // uses them. They are declared before p, so they are destroyed after it.
    p.SetupConfig(&config);
    p.SetupBuildings(&catalogue);
    p.parksData.emplace();
    p.parksData->insert_or_assign("main", std::make_shared<ParkData>());
    p.parksData->insert_or_assign("winter", std::make_shared<ParkData>());

    p.SetCurrentPark("main");
    EXPECT_EQ(p.currentParkId, "main");
    // The current park is the same object as the map entry, not a copy, so changes made through
    // currentParkData end up in the record that is saved.
    ASSERT_EQ(p.currentParkData, p.parksData->at("main"));
    // A new park starts with an empty buildings map. The carousel is known to both the config and
    // the catalogue of "main", so it must have a record after the switch.
    EXPECT_NE(p.currentParkData->GetBuildingData("carousel"), nullptr);
    // The placement is made on the park, yet the progress record notices it: SetCurrentPark ties
    // the two together.
    p.currentParkData->SetAttractionPlaced("carousel", true, "Slot 1");
    EXPECT_EQ(p.lastBuildingUnlocked, "carousel");

    // After a switch the old park's placements no longer reach this record.
    auto main = p.currentParkData;
    p.SetCurrentPark("winter");
    main->SetAttractionPlaced("other", true, "Slot 2");
    EXPECT_EQ(p.lastBuildingUnlocked, "carousel");

    // An unknown id throws before anything is changed, so the previous park stays current.
    EXPECT_THROW(p.SetCurrentPark("nowhere"), std::out_of_range);
    EXPECT_EQ(p.currentParkId, "winter");

    // A park stored as nil becomes a new record rather than a crash.
    p.parksData->insert_or_assign("winter", nullptr);
    Engine::Log::Capture log;
    p.SetCurrentPark("winter");
    ASSERT_NE(p.currentParkData, nullptr);
    // The replacement record must also be put into the map. If it were only held as the current
    // park, its progress would not be part of the save.
    EXPECT_EQ(p.parksData->at("winter"), p.currentParkData);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "park winter was empty"));
}

TEST(ProgressDataTest, StarTotalAddsAreasBuildingsMascotsTrophiesAndDecorations) {
    ProgressData p;
    auto main = std::make_shared<ParkData>();
    main->unlockedAreas = std::vector<std::string>{"a1", "a2", "a3"};
    auto ride = std::make_shared<BuildingsData>();
    ride->rarity = Bustlefield::Gacha::Rarity::Rare;
    ride->evolutionLevel = 2;
    main->buildingsData->insert_or_assign("ride", ride);
    main->placedBuildings->insert_or_assign("ride", "Slot 1");
    p.parksData.emplace();
    p.parksData->insert_or_assign("main", main);
    p.mascotProgression.emplace();
    p.mascotProgression->insert_or_assign("m", std::make_shared<Bustlefield::Mascot::MascotProgressionData>(
                                                   Bustlefield::Mascot::MascotProgressionData{1, 5, Bustlefield::Gacha::Rarity::Events}));
    p.trophiesProgression.emplace();
    auto trophy = std::make_shared<Bustlefield::Mascot::TrophyProgressionData>();
    trophy->tier = Bustlefield::Progression::TrophyTier::Silver;  // 3
    p.trophiesProgression->insert_or_assign("t", trophy);
    // Left at its default tier, this trophy adds nothing to the total below.
    p.trophiesProgression->insert_or_assign("locked", std::make_shared<Bustlefield::Mascot::TrophyProgressionData>());

    // The terms follow the order in the test name: areas 1000, the placed building 500, the mascot
    // 1500 and the silver trophy 400, together 3400. No decoration is set, so that part adds
    // nothing.
    EXPECT_EQ(p.GetAllStar(), 1000 + 500 + 1500 + 400);

    // No main park record, or no area list: 0.
    ProgressData none;
    EXPECT_EQ(none.GetAllStar(), 0);
    // main is shared with the map, so this changes what p sees. Mascot and trophy are still there,
    // but without the area list the whole total becomes 0, not just the area part.
    main->unlockedAreas.reset();
    EXPECT_EQ(p.GetAllStar(), 0);
}

TEST(ProgressDataTest, MascotAndTrophyQueriesAnswerZeroWithoutAddingEntries) {
    ProgressData p;
    p.mascotProgression.emplace();
    EXPECT_EQ(p.GetMascotLevel("nobody"), 0);
    EXPECT_EQ(p.GetTotalMascotShards("nobody"), 0);
    // trophiesProgression was never created here, so this covers a missing map, while the mascot
    // queries above cover an existing map without the id.
    EXPECT_EQ(p.GetTrophyProgressionValue("nothing"), 0);
    // A lookup that inserts a default entry would leave "nobody" in the map and carry it into the
    // next save.
    EXPECT_TRUE(p.mascotProgression->empty());
}

// Older saves keyed the panda "panda"; the catalogue and the pull engine key it "mascot_panda".
TEST(ProgressDataTest, AMascotSavedUnderItsOldIdIsReadUnderTheCataloguesId) {
    using Bustlefield::Mascot::MascotProgressionData;
    using Bustlefield::Gacha::Rarity;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, MascotProgressionData>> saved;
        std::vector<std::string> notified;
        std::vector<std::pair<std::string, int32_t>> expectedShards;  // id → total shards, in map order
        std::vector<std::string> expectedNotified;
    };
    // When both ids are saved, the entry with more progress wins and the two are not added up: 12
    // against 3 keeps 12, and 2 against 9 keeps 9. The notified list ends with a single
    // "mascot_panda" whichever id came first.
    const Case cases[] = {
        {"old id only", {{"mascot_robot", {1, 4, Rarity::Rare}}, {"panda", {2, 12, Rarity::Epic}}}, {"panda"},
         {{"mascot_robot", 4}, {"mascot_panda", 12}}, {"mascot_panda"}},
        {"both ids, the old one ahead", {{"panda", {2, 12, Rarity::Epic}}, {"mascot_panda", {1, 3, Rarity::Epic}}},
         {"panda", "mascot_panda"}, {{"mascot_panda", 12}}, {"mascot_panda"}},
        {"both ids, the new one ahead", {{"panda", {1, 2, Rarity::Epic}}, {"mascot_panda", {2, 9, Rarity::Epic}}},
         {"mascot_panda", "panda"}, {{"mascot_panda", 9}}, {"mascot_panda"}},
        {"current ids untouched", {{"mascot_panda", {1, 5, Rarity::Epic}}}, {"mascot_robot"}, {{"mascot_panda", 5}},
         {"mascot_robot"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressData stored;
        stored.mascotProgression.emplace();
        for (const auto& [id, data] : c.saved)
            stored.mascotProgression->insert_or_assign(id, std::make_shared<MascotProgressionData>(data));
        stored.notifiedMascots = c.notified;
        auto player = std::make_shared<PlayerData>();
        player->progress = std::make_shared<ProgressData>(stored);
        // The old ids pass through real save bytes and the complete load sequence. The result is
        // checked only at the end, so the test does not depend on which step renames them.
        auto loaded = DeserializePlayerData(SerializePlayerData(player));
        loaded->FillMissingRecords();
        loaded->OnInit(FixedServerClock(At(2026, 1, 1)));

        const auto& progress = *loaded->progress;
        std::vector<std::pair<std::string, int32_t>> shards;
        // The pairs are collected in iteration order, so the comparison also covers the order of
        // the map.
        for (const auto& [id, data] : *progress.mascotProgression) shards.emplace_back(id, data->totalShards);
        EXPECT_EQ(shards, c.expectedShards);
        EXPECT_EQ(*progress.notifiedMascots, c.expectedNotified);
        // The old id must not answer any more. Leaving it as a second key would give one mascot
        // two entries.
        EXPECT_EQ(progress.GetMascotLevel("panda"), 0);
    }
}
