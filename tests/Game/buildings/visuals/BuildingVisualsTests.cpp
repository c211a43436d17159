// The building visuals as the templates carry them: a carousel's parts by
// evolution level, a bench's seat layouts by seat count, visibility notices
// and the once-per-frame on-screen check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Scenes/SceneFile.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/visuals/BuildingVisuals.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/parks/visuals/ParkName.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "tests/support/FakePlayerService.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
namespace P = Bustlefield::Progress;
using Engine::GameObject;

namespace {

// Stands in for the placed building: the visuals only ask its id.
class TestBuilding : public Engine::Behaviour, public IBuildingIdentity {
public:
    // Filled from the "id" field of the scene text, through the kind registered in SetUp.
    std::string id;
    std::string CatalogueBuildingId() const override { return id; }
};

// A player service held in memory. The constructor creates the park and an empty building map,
// because Add writes into that map without checking that it exists.
struct SavedPlayers : TestSupport::FakePlayerService {
    SavedPlayers() {
        progress.currentParkData = std::make_shared<P::ParkData>();
        progress.currentParkData->buildingsData.emplace();
    }
    // A second call with the same id replaces the earlier record. The returned reference lives as
    // long as the map, or another holder, keeps the shared record.
    P::BuildingsData& Add(const std::string& id, int32_t evolutionLevel) {
        auto record = std::make_shared<P::BuildingsData>();
        record->id = id;
        record->evolutionLevel = evolutionLevel;
        (*progress.currentParkData->buildingsData)[id] = record;
        return *record;
    }
};

// Each test starts from an empty world with the component kinds registered. Registration has to
// come before a scene or template is built, since the files name their components by kind.
class BuildingVisualsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::SceneKinds::RegisterEngineKinds();
        RegisterBuildingVisualKinds();
        // The carousel's flag row is laid out by the park's row holder.
        ParksSystem::RegisterParkVisualKinds();
        // The default id is empty, so a scene that leaves the field out gives a building without
        // an id.
        Engine::SceneFiles::ComponentKinds::Register<TestBuilding>("TestBuilding")
            .Text("id", "", [](TestBuilding& b, const std::string& id) { b.id = id; });
        Engine::Render::EnsureInstalled();
    }
    void TearDown() override {
        // The kind belongs to this file's tests alone, so it is taken out again when each one
        // ends.
        Engine::SceneFiles::ComponentKinds::Unregister("TestBuilding");
        Engine::World::Instance().Reset();
    }

    // A camera at the origin and the carousel's visuals under a building with
    // the given id, built from a scene file the way a level holds them.
    GameObject* BuildCarousel(const std::string& buildingId, float x = 0) {
        // The orthographic size of 5 shows five units above and below the origin, which is why the
        // tests move things 100 units away to take them out of view. The visibility part gets the
        // building id with "_0" added, so its notices can be told from the id the building itself
        // reports.
        const std::string text = R"({"format": 1, "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"kind": "Camera", "orthographicSize": 5}]},
            {"name": "Carousel", "template": "BuildingVisuals/CarouselEvolution", "position": [)" +
                                 std::to_string(x) + R"(, 0],
             "components": [{"kind": "TestBuilding", "id": ")" + buildingId + R"("}],
             "overrides": [{"path": "", "kind": "BuildingVisibility", "fields": {"buildingId": ")" +
                                 buildingId + R"(_0"}}]}]})";
        auto doc = Engine::SceneFiles::ParseDocument(text, Engine::SceneFiles::DocumentKind::Scene, "test scene");
        EXPECT_NE(doc, nullptr);
        // Building creates the objects in the current world, so the carousel is then found by name
        // and belongs to that world, not to the caller.
        auto report = Engine::SceneFiles::BuildScene(*doc);
        EXPECT_EQ(report.errors, 0);
        return GameObject::Find("Carousel");
    }

    // Reads the object's own switch and not its parents', so a child of a switched-off parent can
    // still count as active. A path that leads nowhere gives false.
    static bool Active(GameObject* root, const std::string& path) {
        auto* t = root->transform()->Find(path);
        return t && t->gameObject()->activeSelf();
    }
};

// Listens from construction to destruction, so it must be created before the frame whose notices a
// test wants to see. Each notice is stored as text, such as "ride_carousel_0 in".
struct VisibilityEvents {
    VisibilityEvents() { VEventManager::Listen(this, &VisibilityEvents::On); }
    ~VisibilityEvents() { VEventManager::Unlisten(this, &VisibilityEvents::On); }
    void On(const GameEvents::BuildingVisibilityChange& e) { seen.push_back(e.buildingId + (e.visible ? " in" : " out")); }
    std::vector<std::string> seen;
};

}  // namespace

// Each level is tried on a freshly built carousel. States are applied one after another up to the
// saved level, so level 2 goes through state 1 and then undoes its canopy. Level 5 lies beyond the
// two states that exist and must look like level 2.
TEST_F(BuildingVisualsTest, EvolutionStatesApplyInOrderUpToTheSavedLevel) {
    struct Case {
        int32_t level;
        bool canopy, grandCanopy, lights;
    };
    // State 1 shows the canopy; state 2 hides it again and shows the grand canopy and lights.
    for (Case c : {Case{0, false, false, false}, Case{1, true, false, false}, Case{2, false, true, true},
                   Case{5, false, true, true}}) {
        // Names the level in a failure message, since all cases run through the same lines.
        SCOPED_TRACE(c.level);
        SavedPlayers players;
        players.Add("ride_carousel", c.level);
        auto* root = BuildCarousel("ride_carousel");
        ASSERT_NE(root, nullptr);
        auto* visuals = root->GetComponent<EvolutionVisuals>();
        ASSERT_NE(visuals, nullptr);
        ASSERT_EQ(visuals->Visuals().size(), 2u);
        // The player service has to be handed over before the first frame, because that is when
        // the saved record is read.
        visuals->Construct(&players);
        Engine::World::Instance().RunFrame();  // the first frame reads the record
        EXPECT_EQ(Active(root, "Canopy"), c.canopy);
        EXPECT_EQ(Active(root, "Grand Canopy"), c.grandCanopy);
        EXPECT_EQ(Active(root, "Lights"), c.lights);
        // The visuals were given a pointer to this round's players, so the world is cleared while
        // that object still exists.
        Engine::World::Instance().Reset();
        // SetUp runs again with no TearDown in between, so everything it registers must allow
        // being registered repeatedly.
        SetUp();
    }
}

// Follows one carousel from level 1 to level 2 through events. Between the steps come notices that
// must change nothing: one for another building, one without evolutions and one sent after the
// visuals were disabled.
TEST_F(BuildingVisualsTest, FinishedEvolutionsSwitchOnlyTheirOwnBuilding) {
    SavedPlayers players;
    players.Add("ride_carousel", 1);
    auto* root = BuildCarousel("ride_carousel");
    auto* visuals = root->GetComponent<EvolutionVisuals>();
    visuals->Construct(&players);
    // Called directly, this applies the saved level at once, so the canopy is checked before any
    // frame has run.
    visuals->UpdateCurrentState();
    ASSERT_TRUE(Active(root, "Canopy"));
    // One flag before the second evolution, at the row's centre.
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(Active(root, "Flags/Flag 1"));
    EXPECT_FALSE(Active(root, "Flags/Flag 2"));
    // A single active flag sits at the middle of the row, so its x is 0 and hidden flags take up
    // no room.
    EXPECT_NEAR(root->transform()->Find("Flags/Flag 1")->localPosition().x, 0.f, 1e-5f);

    VModules::GameConfiguration::ConfigLoader::Evolutions row;
    row.evolutionStep = 2;
    // The events below carry a pointer to this object, so it has to outlive each of them. Its step
    // 2 is what selects the second state.
    BuildingEvolutionInfo second(row, 1.0f);
    // Step 2 would hide the canopy, so a canopy still showing proves that the notice for the other
    // building was passed over.
    VEventManager::RaiseEvent(GameEvents::EvolutionFinished{.buildingId = "ride_teacups",
                                                            .buildingConfig = nullptr,
                                                            .evolutions = {&second},
                                                            .moduleUnlockAnalyticReason = ""});
    EXPECT_TRUE(Active(root, "Canopy"));
    {
        // The inner block ends the log capture before the next event. An empty list of evolutions
        // must leave an error in the log and the current state as it was.
        Engine::Log::Capture log;
        VEventManager::RaiseEvent(GameEvents::EvolutionFinished{.buildingId = "ride_carousel",
                                                                .buildingConfig = nullptr,
                                                                .evolutions = {},
                                                                .moduleUnlockAnalyticReason = ""});
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "without an evolution"));
        EXPECT_TRUE(Active(root, "Canopy"));
    }
    // The same step with the matching id now takes effect within the call itself; only the flag
    // layout has to wait for a frame.
    VEventManager::RaiseEvent(GameEvents::EvolutionFinished{.buildingId = "ride_carousel",
                                                            .buildingConfig = nullptr,
                                                            .evolutions = {&second},
                                                            .moduleUnlockAnalyticReason = ""});
    EXPECT_FALSE(Active(root, "Canopy"));
    EXPECT_TRUE(Active(root, "Grand Canopy"));
    // The second evolution raises two more flags: the row of three is laid out centred once the frame ends.
    Engine::World::Instance().RunFrame();
    // Flags stand 0.6 apart around 0: with three of them, the positions are -0.6, 0 and 0.6. Flag
    // 1, which stood at 0 on its own, has to move left.
    for (const auto& [flag, x] : std::vector<std::pair<std::string, float>>{{"Flags/Flag 1", -0.6f}, {"Flags/Flag 2", 0.f}, {"Flags/Flag 3", 0.6f}}) {
        ASSERT_TRUE(Active(root, flag)) << flag;
        EXPECT_NEAR(root->transform()->Find(flag)->localPosition().x, x, 1e-5f) << flag;
    }

    // Disabled visuals no longer listen.
    visuals->SetEnabled(false);
    // Switched off by hand, so that a listener still at work would show itself by switching it on
    // again.
    root->transform()->Find("Grand Canopy")->gameObject()->SetActive(false);
    VEventManager::RaiseEvent(GameEvents::EvolutionFinished{.buildingId = "ride_carousel",
                                                            .buildingConfig = nullptr,
                                                            .evolutions = {&second},
                                                            .moduleUnlockAnalyticReason = ""});
    EXPECT_FALSE(Active(root, "Grand Canopy"));
}

// The bench template has layouts for two, three and four seats, and the layout index is the seat
// count minus two. The test covers a valid count first, then seats and counts outside the range.
TEST_F(BuildingVisualsTest, BenchShowsTheLayoutOfItsSeatCountAndBoundsItsSeats) {
    auto doc = Engine::SceneFiles::ReadTemplateFile("BuildingVisuals/BenchSeats");
    ASSERT_NE(doc, nullptr);
    int errors = 0;
    // Created without a parent; the error count shows whether each part of the template could be
    // built.
    auto* root = Engine::SceneFiles::Instantiate(*doc, nullptr, &errors);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(errors, 0);
    auto* seats = root->GetComponent<SeatsVisualPerLevel>();
    ASSERT_NE(seats, nullptr);
    ASSERT_EQ(seats->LayoutCount(), 3);

    // Two seats first: four seats are layout 2.
    seats->UpdateVisuals(4);
    EXPECT_FALSE(Active(root, "Decor 2"));
    EXPECT_FALSE(Active(root, "Decor 3"));
    EXPECT_TRUE(Active(root, "Decor 4"));
    // Seat indexes start at 0 and the object names use the same numbers, so index 1 is "Seat 1" of
    // the four-seat layout.
    EXPECT_EQ(seats->GetSeat(1, 4), root->transform()->Find("Layout 4/Seat 1")->gameObject());
    // Index 3 is the last one a four-seat layout allows.
    EXPECT_EQ(seats->GetSortingOrder(3, 4), 5);

    struct Bad {
        int32_t idx, maxSeats;
        const char* error;
    };
    // Five seats would need layout index 3, one past the last. Three seats use layout 1, where the
    // indexes 3 and -1 fall just outside 0 to 2. One seat gives the index -1, so there is no
    // layout to look in.
    for (Bad b : {Bad{0, 5, "max level for bench is 3"}, Bad{3, 3, "level 1 has only 3seats"},
                  Bad{-1, 3, "level 1 has only 3seats"}, Bad{0, 1, "no layout for 1 seats"}}) {
        SCOPED_TRACE(std::to_string(b.idx) + " of " + std::to_string(b.maxSeats));
        Engine::Log::Capture log;
        // The three getters share their bounds: on a bad request they return null, null and 0. The
        // log is searched after all three, so the message may come from whichever of them wrote
        // it.
        EXPECT_EQ(seats->GetSeatSprite(b.idx, b.maxSeats), nullptr);
        EXPECT_EQ(seats->GetSeat(b.idx, b.maxSeats), nullptr);
        EXPECT_EQ(seats->GetSortingOrder(b.idx, b.maxSeats), 0);
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, b.error));
    }
    // Fewer seats than the first layout shows no decoration, with an error.
    Engine::Log::Capture log;
    // "Decor 4" is still on from the four-seat call above, so this also shows that a count without
    // a layout clears the previous decoration.
    seats->UpdateVisuals(1);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "have no layout"));
    for (const char* decor : {"Decor 2", "Decor 3", "Decor 4"}) EXPECT_FALSE(Active(root, decor)) << decor;
}

// Notices are sent on a change and not on each frame, so three frames give two entries: one on
// entering the view and one on leaving it.
TEST_F(BuildingVisualsTest, BuildingsTellWhenTheyComeIntoAndLeaveView) {
    VisibilityEvents events;
    auto* root = BuildCarousel("ride_carousel");
    Engine::World::Instance().RunFrame();
    // The id in the notice comes from the override in the scene text, hence the "_0" at its end.
    EXPECT_EQ(events.seen, std::vector<std::string>{"ride_carousel_0 in"});
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(events.seen.size(), 1u);  // no news while it stays in view
    root->transform()->SetPosition({100, 0, 0});
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"ride_carousel_0 in", "ride_carousel_0 out"}));
}

// The check works in two ways: with listed sprites it asks them once per frame and keeps the
// answer, and without a list it follows the visibility of the renderer on its own object.
TEST_F(BuildingVisualsTest, OnScreenCheckAsksItsSpritesOncePerFrame) {
    auto* root = BuildCarousel("ride_carousel");
    auto* check = root->GetComponent<RenderersVisibility>();
    ASSERT_NE(check, nullptr);
    // The template lists sprites for this check, so it asks them and does not wait for renderer
    // events.
    EXPECT_FALSE(check->EventsBased());
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(check->IsVisible());  // both listed sprites are switched off

    auto* canopy = root->transform()->Find("Canopy")->gameObject();
    // The canopy is one of the listed sprites, and one in view is enough for a positive answer.
    canopy->SetActive(true);
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(check->IsVisible());
    // Within the frame the answer is kept, whatever the sprites do meanwhile.
    canopy->SetActive(false);
    // The canopy is already off here; the kept answer changes only after the next frame.
    EXPECT_TRUE(check->IsVisible());
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(check->IsVisible());

    // Without sprites it follows its own object's renderer.
    auto* own = GameObject::Create("Visitor");
    own->AddComponent<Engine::SpriteRenderer>()->SetSprite("Visitors/Body");
    auto* follows = own->AddComponent<RenderersVisibility>();
    EXPECT_TRUE(follows->EventsBased());
    // Whether a renderer is in view is settled when a frame runs, so a new object counts as out of
    // view until then.
    EXPECT_FALSE(follows->IsVisible());
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(follows->IsVisible());
    own->transform()->SetPosition({0, 100, 0});
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(follows->IsVisible());
}

// Covers the links between a check and its sprites: replacing the list, destroying a sprite and
// destroying the check must each end the old links, or a later change of view would be counted for
// the wrong list or reach an object that is gone.
TEST_F(BuildingVisualsTest, OnScreenCheckFollowsItsSpritesThroughNewListsAndTheirDestruction) {
    auto sprite = [](const std::string& name, float x) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({x, 0, 0});
        auto* sr = go->AddComponent<Engine::SpriteRenderer>();
        sr->SetSprite("Visitors/Body");
        return sr;
    };
    BuildCarousel("ride_carousel", 100);  // for its camera; the carousel stands out of view
    auto* near = sprite("Near", 0);
    auto* far = sprite("Far", 100);
    auto* check = GameObject::Create("Check")->AddComponent<RenderersVisibility>();
    // One sprite in view is enough, so the far one does not spoil the answer. Listing the near
    // sprite twice must not upset the count.
    check->SetSpriteRenderers({far, near, near});  // one sprite listed twice
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(check->IsVisible());
    // A new list forgets the old one: the far sprite alone is out of view.
    check->SetSpriteRenderers({far});
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(check->IsVisible());
    // The listed sprite comes into view by moving, so the check has to follow it without being
    // given the list again.
    far->transform()->SetPosition({0, 0, 0});
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(check->IsVisible());
    // A seen sprite destroyed no longer counts, nor does one seen after the check itself went.
    GameObject::DestroyImmediate(far->gameObject());
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(check->IsVisible());
    check->SetSpriteRenderers({near});
    GameObject::DestroyImmediate(check->gameObject());
    // Moving the sprite out of view and back makes its visibility change twice after the check has
    // gone, the case in which a leftover link would be called.
    near->transform()->SetPosition({0, 100, 0});
    Engine::World::Instance().RunFrame();
    near->transform()->SetPosition({0, 0, 0});
    Engine::World::Instance().RunFrame();
    // Confirms that the renderer did come back into view, so the change that could have reached
    // the destroyed check really took place.
    EXPECT_TRUE(near->isVisible());
}
