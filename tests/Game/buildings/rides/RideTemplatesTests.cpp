// The rides' templates as a park holds them, driven the way the ride's cycle
// drives them: through the motion faces, the building's id handed down and
// its visibility and evolution events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Scenes/SceneFile.h"
#include "Game/buildings/rides/RideParts.h"
#include "Game/buildings/rides/RideVehicles.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/services/sceneutils/ParkProps.h"
#include "RideFixtures.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield::ParkBuildings;
using Engine::GameObject;

namespace {

// Builds ride templates from a small scene text and drives them through interfaces, much as a park
// would. Place creates the ride and hands its id down; a test then passes in the saved park where
// one is needed, runs a frame so that the components start, and sends laps or raises events.
// FacesBelow finds the parts by walking the ride's tree and casting each component to the wanted
// interface, so tests need not know which object carries it. The world and the kind registry are
// shared between tests, which is why the fixture sets up and clears both.
template <class Face>
std::vector<Face*> FacesBelow(GameObject* root) {
    std::vector<Face*> out;
    std::vector<Engine::Transform*> open{root->transform()};
    while (!open.empty()) {
        auto* t = open.back();
        open.pop_back();
        for (auto* c : t->gameObject()->GetComponents<Engine::Component>())
            if (auto* face = dynamic_cast<Face*>(c)) out.push_back(face);
        // Children are taken from the back of the stack, so siblings come out in reverse order.
        // Callers should not rely on which part comes first.
        for (auto* child : t->children()) open.push_back(child);
    }
    return out;
}

class RideTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // A scene names its components by kind, so every kind the templates use has to be
        // registered before Place builds one.
        Engine::SceneKinds::RegisterEngineKinds();
        RegisterRideKinds();
        Bustlefield::Utilities::RegisterParkPropKinds();
        // Lets the scene text in Place put a TestBuilding on the ride and fill its id.
        Engine::SceneFiles::ComponentKinds::Register<RideTests::TestBuilding>("TestBuilding")
            .Text("id", "", [](RideTests::TestBuilding& b, const std::string& id) { b.id = id; });
        Engine::Render::EnsureInstalled();
    }
    void TearDown() override {
        // SetUp registers this kind again for each test, so it is taken out here, which also keeps
        // the test-only kind from other suites.
        Engine::SceneFiles::ComponentKinds::Unregister("TestBuilding");
        Engine::World::Instance().Reset();
    }

    // The template placed as a ride with the given building id; the building
    // hands its id to every receiver below it, as it does when it starts.
    GameObject* Place(const std::string& address, const std::string& buildingId) {
        // Both strings are pasted into the JSON unescaped, so they must not contain quotes or
        // backslashes.
        const std::string text = R"({"format": 1, "objects": [
            {"name": "Ride", "template": ")" + address + R"(",
             "components": [{"kind": "TestBuilding", "id": ")" + buildingId + R"("}]}]})";
        auto doc = Engine::SceneFiles::ParseDocument(text, Engine::SceneFiles::DocumentKind::Scene, "ride scene");
        // A fatal ASSERT works only in functions returning void, so failures are recorded here and
        // null is returned; each caller asserts on the result.
        EXPECT_NE(doc, nullptr);
        if (!doc) return nullptr;
        EXPECT_EQ(Engine::SceneFiles::BuildScene(*doc).errors, 0) << address;
        // Found by the name given in the scene text, so the world should hold one ride at a time.
        auto* ride = GameObject::Find("Ride");
        EXPECT_NE(ride, nullptr);
        if (ride)
            for (auto* receiver : FacesBelow<IBuildingIdReceiver>(ride)) receiver->SetBuildingId(buildingId);
        return ride;
    }
};

}  // namespace

TEST_F(RideTemplatesTest, EveryRideTemplateBuildsCleanly) {
    for (const char* address :
         {"Rides/CoasterTrack", "Rides/CarouselSpinner", "Rides/FerrisWheel", "Rides/SwingBoat", "Rides/BullFire"}) {
        SCOPED_TRACE(address);
        // Clears the ride of the previous address, which has the same name and could otherwise be
        // the one found.
        Engine::World::Instance().Reset();
        // Capturing starts before the template is placed, so errors logged while building count as
        // well as those from the frames.
        Engine::Log::Capture log;
        ASSERT_NE(Place(address, "ride_1"), nullptr);
        Engine::World::Instance().RunFrames(3);
        EXPECT_FALSE(log.Contains(Engine::Log::Level::Error, "")) << (log.Lines().empty() ? "" : log.Lines().front().text);
    }
}

TEST_F(RideTemplatesTest, CoasterTrainRunsItsLapsThroughTheTracksSpeedZones) {
    RideTests::SavedPark saved;
    saved.Add("coaster_1", 1);
    auto* ride = Place("Rides/CoasterTrack", "coaster_1");
    ASSERT_NE(ride, nullptr);
    // Comes before the first frame, in which the manager reads the saved evolution level and picks
    // the track.
    ride->GetComponentInChildren<AttractionMultiplePathsManager>()->Construct(&saved);
    auto& world = Engine::World::Instance();
    world.RunFrame();
    // An unseen train still counts its distance but is not redrawn, and the position check at the
    // end needs it drawn.
    VEventManager::RaiseEvent(GameEvents::BuildingVisibilityChange{.buildingId = "coaster_1", .visible = true});

    auto vehicles = FacesBelow<IRidePathVehicle>(ride);
    ASSERT_EQ(vehicles.size(), 2u);
    for (auto* v : vehicles) {
        // Sets the distance at which the wagon stands. The run that follows is measured from
        // there, so the order matters.
        v->Initialize();
        v->UpdateLapsAndSpeed(2, 0.25f);
    }
    auto* front = ride->transform()->Find("Train/Front Wagon")->gameObject()->GetComponent<RollercoasterTrain>();
    ASSERT_NE(front, nullptr);
    // The ride's own speed, which the track's zones scale; Speed() changes as the wagon passes
    // them.
    const float rideSpeed = front->InitialSpeed();
    const float target = front->TargetDistance();
    // The run is whole laps from where the wagon stood, so two path lengths lie between the start
    // and the target.
    EXPECT_NEAR(target - front->InitialDistance(), 2 * front->GetPathLength(), 1e-3f);
    float slowest = rideSpeed;
    // Two laps at 0.25 laps a second take 8 s, or 16 s if the whole track ran at half speed. The
    // limit of 1200 frames, 20 s at 60 frames a second, leaves room for that and ends the loop if
    // the train gets stuck.
    for (int frame = 0; frame < 60 * 20 && front->DistanceTravelled() < target; ++frame) {
        world.RunFrame();
        slowest = std::min(slowest, front->Speed());
    }
    EXPECT_GE(front->DistanceTravelled(), target) << "the train finished its run";
    EXPECT_FLOAT_EQ(slowest, rideSpeed * 0.5f) << "the climb halves the speed";
    // Compared exactly: the speed has to be derived from the ride's speed again, without rounding
    // left over from the halving.
    EXPECT_EQ(front->Speed(), rideSpeed) << "the drop gives back exactly the ride's speed";
    // Drawn on its track where it stopped.
    auto* path = front->Path();
    // The distance keeps growing over the laps and exceeds the path's length, so Loop is needed to
    // wrap it back onto the track.
    const auto at = path->GetPointAtDistance(front->DistanceTravelled(), Engine::Spline::EndOfPathInstruction::Loop);
    EXPECT_NEAR(front->transform()->position().x, at.x, 1e-3f);
    EXPECT_NEAR(front->transform()->position().y, at.y, 1e-3f);
    // Standing: more frames change nothing.
    const float stopped = front->DistanceTravelled();
    world.RunFrames(30);
    EXPECT_EQ(front->DistanceTravelled(), stopped);
}

TEST_F(RideTemplatesTest, CoasterAtItsSecondEvolutionRunsTheWiderTrack) {
    RideTests::SavedPark saved;
    saved.Add("coaster_1", 2);
    auto* ride = Place("Rides/CoasterTrack", "coaster_1");
    ASSERT_NE(ride, nullptr);
    ride->GetComponentInChildren<AttractionMultiplePathsManager>()->Construct(&saved);
    Engine::World::Instance().RunFrame();
    auto* wider = ride->transform()->Find("Paths/Evolution 2")->gameObject()->GetComponent<Engine::Spline::SplinePath>();
    // Every wagon has to change track, or the train would be split over two paths.
    for (auto* train : FacesBelow<RollercoasterTrain>(ride)) EXPECT_EQ(train->Path(), wider);
}

TEST_F(RideTemplatesTest, CarouselIdlesAtItsPaceAndServesAtTheRidesSpeed) {
    auto* ride = Place("Rides/CarouselSpinner", "carousel_1");
    ASSERT_NE(ride, nullptr);
    auto& world = Engine::World::Instance();
    world.RunFrame();
    auto* rotator = ride->GetComponent<Rotator>();
    ASSERT_NE(rotator, nullptr);
    // The first frame may already have turned the platform, so the pace is taken as a difference.
    const float before = rotator->DistanceTravelled();
    world.RunSeconds(1.0);
    // The default of 2 laps in 10 s is 72 degrees a second; 3 degrees allow for frame rounding.
    EXPECT_NEAR(rotator->DistanceTravelled() - before, 72.f, 3.f);

    auto motions = FacesBelow<IRideMotion>(ride);
    ASSERT_EQ(motions.size(), 1u);
    motions.front()->UpdateLapsAndSpeed(3, 0.5f);
    // Read after the run is given, so distance from idling does not count. Half a lap a second
    // then adds 180 degrees.
    const float start = rotator->DistanceTravelled();
    world.RunSeconds(1.0);
    EXPECT_NEAR(rotator->DistanceTravelled() - start, 180.f, 6.f);
    EXPECT_NEAR(ride->transform()->rotation(), rotator->DistanceTravelled(), 1e-3f);

    // Four horses shown, a quarter turn apart, from the top.
    auto* horses = ride->transform()->Find("Horses");
    // Local positions are relative to the turning platform, so the second of turning above does
    // not affect them. The ring's radius is 1.2 and the order runs counter-clockwise, from the top
    // to the left.
    const Engine::Vector3 first = horses->Find("Horse 1")->localPosition();
    const Engine::Vector3 second = horses->Find("Horse 2")->localPosition();
    EXPECT_NEAR(first.x, 0.f, 1e-4f);
    EXPECT_NEAR(first.y, 1.2f, 1e-4f);
    EXPECT_NEAR(second.x, -1.2f, 1e-4f);
    EXPECT_NEAR(second.y, 0.f, 1e-4f);
}

TEST_F(RideTemplatesTest, BullFireShowsWhileTheBullAnimationIsOn) {
    auto* ride = Place("Rides/BullFire", "bull_1");
    ASSERT_NE(ride, nullptr);
    Engine::World::Instance().RunFrame();
    auto* flame = ride->transform()->Find("Flame Left")->gameObject()->GetComponent<Engine::SpriteRenderer>();
    EXPECT_FALSE(flame->enabled());
    // The event carries the animation's id, "bull", not the building id "bull_1" given to Place.
    VEventManager::RaiseEvent(GameEvents::AttractionAnimationStart{.id = "bull"});
    EXPECT_TRUE(flame->enabled());
    VEventManager::RaiseEvent(GameEvents::AttractionAnimationEnd{.id = "bull"});
    EXPECT_FALSE(flame->enabled());
}

// The wheel turns its rim; its gondolas hang upright wherever the rim takes them.
TEST_F(RideTemplatesTest, TheWheelsGondolasHangUprightWhileItTurns) {
    auto* ride = Place("Rides/FerrisWheel", "ride_1");
    ASSERT_NE(ride, nullptr);
    // The rim may be a child of the ride or the ride itself, so the gondolas are looked for in
    // both places.
    auto* wheel = ride->transform()->Find("FerrisWheel");
    if (!wheel) wheel = ride->transform();
    auto* gondolas = ride->transform()->Find("Gondolas");
    if (!gondolas && wheel) gondolas = wheel->Find("Gondolas");
    ASSERT_NE(gondolas, nullptr);
    ASSERT_EQ(gondolas->childCount(), 8);
    // Covers a small turn, one past a quarter turn and one in the other direction. Each angle is
    // set outright, not added to the last.
    for (float angle : {30.f, 135.f, -80.f}) {
        SCOPED_TRACE(angle);
        gondolas->parent()->SetRotation(angle);
        // The gondolas are set upright during the frame. With the rim at 30 degrees, each needs a
        // local turn of -30 to read 0 in the world.
        Engine::World::Instance().RunFrame();
        for (int i = 0; i < gondolas->childCount(); ++i) EXPECT_NEAR(gondolas->GetChild(i)->rotation(), 0.f, 1e-3f);
        // The hub's star keeps its starting tilt; the lantern hangs under the first gondola, upright.
        auto* hub = gondolas->parent()->Find("Hub");
        auto* lantern = gondolas->parent()->Find("Lantern");
        ASSERT_TRUE(hub && lantern);
        EXPECT_NEAR(hub->rotation(), 0.f, 1e-3f);
        const Engine::Vector3 first = gondolas->GetChild(0)->position();
        EXPECT_NEAR(lantern->position().x, first.x, 1e-3f);
        // The 0.45 drop is in the parent's units. Dividing the lantern's world scale by its local
        // scale leaves the scale of its parents: at 1 it hangs 0.45 below the gondola's centre, at
        // 2 it would hang 0.9 below.
        EXPECT_NEAR(lantern->position().y, first.y - 0.45f * (lantern->lossyScale().x / lantern->localScale().x), 1e-3f);
        EXPECT_NEAR(lantern->rotation(), 0.f, 1e-3f);
    }
}
