// The first crowd of a park: its size from the placed buildings, the roads
// above the entrance it stands on, its thrill and paid tickets, the parks
// that open without it, and the finished notice in every case.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Tilemap.h"
#include "Game/config/Config.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/IEntranceTicketPrice.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/persistence/ParkData.h"
#include "Game/types/TutorialStep.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/spawning/PrePopulationParkSpawner.h"
#include "Game/visitors/spawning/VisitorsSpawnState.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;
using Engine::GameObject;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using VModules::ObjectManager::ObjectPool;

namespace {

// The entrance object carries this component, so its 12 comes back twice in the tests: as the
// spawner's EntryPrice() and as the EntryTicketPaid() of every visitor in the first crowd.
struct Ticket : Engine::Behaviour, IEntranceTicketPrice {
    int64_t EntranceTicketPrice() const override { return 12; }
};

// A count rather than a flag, so that a notice sent twice is caught as well as one never sent. It
// sits at file level because the listener is a free function, and SetUp has to zero it for each
// test.
int g_finished = 0;
void OnFinished(const GameEvents::ParkPrepopulationFinishedEvent&) { ++g_finished; }

// Three signals drive the spawner here: ParkInitialised and SetupLevelParkEvent let it prepare,
// AllParkBuildingsPlaced lets the group appear. The helpers raise them separately so that a test
// can look at the state between two stages.
class PrePopulation : public ::testing::Test {
protected:
    // Also called by hand from the tests that loop over variants, so everything a pass may have
    // changed in the park data, tutorials or config has to be written again here.
    void SetUp() override {
        Engine::World::Instance().Reset();
        ObjectPool::Clear();
        g_finished = 0;
        EventManager::Instance().AddListener(EventDelegate<GameEvents::ParkPrepopulationFinishedEvent>(&OnFinished));
        config.UpdateConfig(Config::ConfigDataNew::FromJson(
            R"({"settings": [{"id": "main", "prePopulationFactor": 3, "maxPrepopulationEmotionValue": 60}]})"));
        parks.SetPark("main", {"A"}, {"B"});
        player.progress.currentParkData = std::make_shared<Progress::ParkData>();
        auto& park = *player.progress.currentParkData;
        // The welcome flag here and the completed BuildAttraction step below are both needed for a
        // crowd; a later test takes them away one at a time.
        park.welcomePopupShown = true;
        // The building map is optional and must exist before the loop writes through it.
        park.placedBuildings.emplace();
        // The keys run from ride_1 to ride_4. They must differ, since insert_or_assign would
        // overwrite a repeated key and leave fewer than four buildings to size the group from.
        for (int i = 1; i <= 4; ++i) park.placedBuildings->insert_or_assign("ride_" + std::to_string(i), "Slot " + std::to_string(i));
        player.progress.completedTutorials = std::vector<Tutorial::TutorialStep>{Tutorial::TutorialStep::BuildAttraction};
        crowd = GameObject::Create("Visitors");
        BuildLayout();
    }
    void TearDown() override {
        // The delegate is built anew around the same function to name the registration made in
        // SetUp. The event manager is a singleton, so a listener left behind would carry over into
        // the next test.
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ParkPrepopulationFinishedEvent>(&OnFinished));
        ObjectPool::Clear();
        Engine::World::Instance().Reset();
    }

    // Roads on rows y 0 (below the entrance at y 1) and y 2, 3 (above it), four cells each.
    void BuildLayout() {
        auto* go = GameObject::Create("ParkLayout");
        auto* roads = GameObject::Create("Roads", go->transform());
        auto* map = roads->AddComponent<Engine::Tilemap>();
        // Three rows of four make 12 road cells. With the entrance at y 1 the row at y 0 drops
        // out, which leaves the 2 x 4 = 8 positions the first test expects.
        for (int y : {0, 2, 3})
            for (int x = 0; x < 4; ++x) map->SetTile({x, y, 0}, Engine::Tile::Named("Park/Tiles/RoadTileset_2"));
        roads->AddComponent<Engine::TilemapRenderer>();
        entrance = GameObject::Create("Entrance", go->transform());
        entrance->transform()->SetPosition({2, 1, 0});
        entrance->AddComponent<Ticket>();
        layout = go->AddComponent<GridLayout>();
        // Tests can clear this field before the first frame to get a grid that has no entrance.
        layout->m_entrance = entrance;
    }

    // The object stays inactive while its fields are written and Construct runs, so the spawner
    // wakes with its container, template and services in place. Call it before StartLevel, or the
    // spawner misses the events raised there.
    PrePopulationParkSpawner* Spawner() {
        auto* go = GameObject::Create("PrePopulationSpawner");
        go->SetActive(false);
        auto* s = go->AddComponent<PrePopulationParkSpawner>();
        s->m_parentContainer = crowd;
        s->m_object = SpawnTemplate("Test/Regular", std::make_shared<Engine::Assets::Prefab>("Test/Regular", [this](Engine::Transform* parent) {
            auto* v = GameObject::Create("Regular", parent);
            // Without gravity the visitors stay at the height where they were placed, which the
            // check on their y position relies on.
            v->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
            auto* visitor = v->AddComponent<Visitor>();
            // The lambda reads the fixture's emotions when a visitor is built, not when Spawner()
            // is called. With no manager, Construct is skipped altogether.
            if (emotions) visitor->Construct(nullptr, nullptr, nullptr, emotions.get(), nullptr, nullptr, nullptr);
            return v;
        }));
        // Three seconds between groups: a test that wants to rule out a second group has to run
        // longer than this.
        s->m_spawnGroupDelay = 3;
        s->Construct(&config, &levelManager, &parks, nullptr, &player, nullptr, &state);
        go->SetActive(true);
        spawnerObject = go;
        return s;
    }
    // The level starts: the park (and its grid) initialise, then the level manager announces the level.
    void StartLevel() {
        // One frame comes first so that the objects made in SetUp and Spawner() have started
        // before the events reach them.
        Engine::World::Instance().RunFrame();
        auto& bus = EventManager::Instance();
        bus.Raise(GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
        // All references are null because the tests use this event purely as the signal that the
        // level is set up.
        bus.Raise(ParksSystem::SetupLevelParkEvent{.entrance = nullptr,
                                                   .wishingWell = nullptr,
                                                   .piggyBank = nullptr,
                                                   .bigShow = nullptr,
                                                   .fireworksFestival = nullptr,
                                                   .pedestalBuildingGachaBox = nullptr,
                                                   .countVisitors = nullptr});
    }
    static void Placed() { EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "main"}); }
    int Crowd() const { return crowd->transform()->childCount(); }
    // The reference yields null once the spawner's object is destroyed. The raw pointer returned
    // by Spawner() gives no such sign and must not be used after that.
    bool SpawnerGone() const { return !spawnerObject.Get(); }

    Config config;
    Testing::FakeParks parks;
    Testing::FakePlayer player;
    ParksSystem::ParkLevelManager levelManager{ParksSystem::ParkLevelManager::Dependencies{}};
    VisitorsSpawnState state;
    // These raw pointers belong to the world and go stale when it is reset; SetUp assigns them
    // again.
    GameObject* crowd = nullptr;
    GameObject* entrance = nullptr;
    Engine::Ref<GameObject> spawnerObject;
    GridLayout* layout = nullptr;
    std::shared_ptr<EmotionManager> emotions;  // none: the crowd has no moods at all
};

TEST_F(PrePopulation, FourPlacedBuildingsAndFactorThreeBringAGroupOfFifteenOnTheRoadsAboveTheEntrance) {
    auto* s = Spawner();
    StartLevel();
    // Size, price and positions are already worked out at this point, before any visitor exists,
    // so they can be checked apart from the spawning itself.
    ASSERT_TRUE(s->Processed());
    // Depends on the four buildings and the factor of 3 written in SetUp; change either and this
    // number moves, along with the crowd counts in the other tests.
    EXPECT_EQ(s->m_spawnGroup, 15);
    EXPECT_EQ(s->EntryPrice(), 12);
    EXPECT_EQ(s->FilteredPositions().size(), 8u) << "the row below the entrance is left out";
    Engine::World::Instance().RunFrames(5);
    EXPECT_EQ(Crowd(), 0) << "nobody before the buildings are placed";

    Placed();
    Engine::World::Instance().RunFrames(2);
    ASSERT_EQ(Crowd(), 15) << "the whole group in one step";
    for (auto* child : crowd->transform()->children()) {
        auto* v = child->gameObject()->GetComponent<VisitorGeneric>();
        ASSERT_NE(v, nullptr);
        // The lowest road row allowed is y 2 and the entrance is at y 1, so 1.5 separates the two
        // and still leaves half a cell for an offset within the tile.
        EXPECT_GT(child->position().y, 1.5f);
        EXPECT_EQ(child->position().z, 0.0f);
        EXPECT_EQ(v->EntryTicketPaid(), 12);
        // No emotion manager is set in this test, so the thrill range is checked only if a mood
        // with a valid value turns up. The next test covers thrill with a real catalogue.
        if (auto* mood = v->GetMood(); mood && mood->GetValue(MoodComponent::Thrill) >= 0) {  // -1: no catalogue here
            EXPECT_GE(mood->GetValue(MoodComponent::Thrill), 0.0f);
            EXPECT_LE(mood->GetValue(MoodComponent::Thrill), 60.0f);
        }
    }
    EXPECT_EQ(g_finished, 0);
    // The window of one second ends it: one notice, the spawner gone, no second group.
    Engine::World::Instance().RunFrames(90);
    // At 60 frames a second, 90 frames are 1.5 seconds, enough to pass the one-second window.
    EXPECT_EQ(g_finished, 1);
    EXPECT_TRUE(SpawnerGone());
    // Another five seconds, longer than the group delay of three, so a spawner still at work would
    // have brought more visitors by now.
    Engine::World::Instance().RunFrames(300);
    EXPECT_EQ(Crowd(), 15);
}

// The main park's crowd has a thrill, the spooky park's has none: its first crowd
// starts without one instead of asking for it once a visitor.
TEST_F(PrePopulation, TheFirstCrowdStartsThrilledOnlyInAParkWhoseMoodsHaveAThrill) {
    for (const std::string parkId : {"main", "spooky"}) {
        SCOPED_TRACE(parkId);
        // The test framework has already run SetUp once, so each pass first undoes the previous
        // state and then builds a new one.
        TearDown();
        SetUp();
        Engine::Log::Capture log;
        // Replaces the config from SetUp but keeps factor 3 and the limit of 60, so the group is
        // still 15. Fun belongs to both parks, Thrill to main alone and Fear to spooky alone.
        config.UpdateConfig(Config::ConfigDataNew::FromJson(R"({
          "settings": [{"id": "main", "prePopulationFactor": 3, "maxPrepopulationEmotionValue": 60, "randomEmotionStep": 5}],
          "emotions": [
            {"id": "Fun", "priority": 11, "displayOrder": 0, "isPositive": true, "criticalState": 1, "startsUnlocked": true},
            {"id": "Thrill", "priority": 6, "displayOrder": 5, "isPositive": true, "criticalState": 3, "startsUnlocked": true},
            {"id": "Fear", "priority": 6, "displayOrder": 6, "isPositive": false, "criticalState": 9, "startsUnlocked": true}],
          "parksContent": [{"id": "main", "emotionIds": ["Fun", "Thrill"]}, {"id": "spooky", "emotionIds": ["Fun", "Fear"]}]})"));
        parks.SetPark(parkId, {"A"}, {"B"});
        // The manager is created after the config and the park are set, and before any visitor is
        // built, because the template hands it to each visitor at that moment.
        emotions = EmotionManager::Create(&config, &parks, &player);
        emotions->Process();
        Spawner();
        StartLevel();
        Placed();
        Engine::World::Instance().RunFrames(2);
        ASSERT_EQ(Crowd(), 15);
        bool anyThrill = false;
        for (auto* child : crowd->transform()->children()) {
            auto* mood = child->gameObject()->GetComponent<VisitorGeneric>()->GetMood();
            ASSERT_NE(mood, nullptr);
            // Checked first because a crowd without a catalogue would also report the invalid
            // value for Thrill, and the spooky case would then pass for the wrong reason.
            ASSERT_GE(mood->GetValue(MoodComponent::Fun), 0.0f) << "the park's catalogue reached the crowd";
            const float thrill = mood->GetValue(MoodComponent::Thrill);
            if (parkId == "spooky") {
                EXPECT_EQ(thrill, VisitorMood::INVALID_MOOD_VALUE);
            } else {
                EXPECT_GE(thrill, 0.0f);
                EXPECT_LE(thrill, 60.0f);
                anyThrill = anyThrill || thrill > 0.0f;
            }
        }
        if (parkId == "main") {
            // The range check alone would accept fifteen zeros; this asks for at least one real
            // draw.
            EXPECT_TRUE(anyThrill) << "fifteen draws between 0 and 60";
        }
        EXPECT_FALSE(log.Contains("can't find component")) << "a mood the park's crowd does not have was asked for";
        TearDown();
        // Released only after TearDown has removed the visitors, since they were given a raw
        // pointer to it. The SetUp that follows leaves a state for the framework's own TearDown.
        emotions.reset();
        SetUp();
    }
}

TEST_F(PrePopulation, WaitsForTheBuildingsBeforeItsWindowRuns) {
    Spawner();
    StartLevel();
    // Three times the length of the window: had it begun with the level, the notice would already
    // be out and the spawner gone.
    Engine::World::Instance().RunFrames(180);  // three seconds with the buildings still loading
    EXPECT_EQ(g_finished, 0);
    EXPECT_FALSE(SpawnerGone());
    Placed();
    Engine::World::Instance().RunFrames(90);
    EXPECT_EQ(Crowd(), 15);
    EXPECT_EQ(g_finished, 1);
}

TEST_F(PrePopulation, WithoutTheFirstRideOrTheWelcomeTheParkOpensEmptyButTheReportStillHearsTheEnd) {
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "first ride not built" : "welcome not shown");
        TearDown();
        SetUp();
        // Empties the list but keeps it present, so the missing step is what decides here, not a
        // missing list.
        if (variant == 0) player.progress.completedTutorials->clear();
        else player.progress.currentParkData->welcomePopupShown = false;
        auto* s = Spawner();
        StartLevel();
        EXPECT_TRUE(s->Processed());
        // The notice comes during StartLevel itself, with no frame run and no buildings placed, so
        // listeners do not wait for a crowd that will not come.
        EXPECT_EQ(g_finished, 1);
        Placed();
        Engine::World::Instance().RunFrames(120);
        EXPECT_EQ(Crowd(), 0);
        EXPECT_TRUE(SpawnerGone());
        // Placing the buildings later must not send the notice a second time.
        EXPECT_EQ(g_finished, 1);
    }
}

TEST_F(PrePopulation, NeitherTheGridNorTheLevelAloneStartsIt) {
    auto* s = Spawner();
    // Raised directly, without the frame StartLevel runs first, so the layout has not started yet.
    EventManager::Instance().Raise(ParksSystem::SetupLevelParkEvent{.entrance = nullptr,
                                                                    .wishingWell = nullptr,
                                                                    .piggyBank = nullptr,
                                                                    .bigShow = nullptr,
                                                                    .fireworksFestival = nullptr,
                                                                    .pedestalBuildingGachaBox = nullptr,
                                                                    .countVisitors = nullptr});
    EXPECT_FALSE(s->Processed()) << "no grid yet";
    // Cleared before the frame, so the layout has no entrance by the time ParkInitialised arrives.
    layout->m_entrance = nullptr;
    Engine::World::Instance().RunFrame();
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_FALSE(s->Processed()) << "a grid without an entrance";
    EXPECT_EQ(g_finished, 0);
}

}  // namespace
