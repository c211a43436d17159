// The running game's road to the rides' moving parts: once the main park is
// on screen, the level's container builds a ride's templates with the game's
// own component kinds, injects them with the project's player service, and
// the parts follow the saved evolution level and move in the game's frames.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/boot/startup/chain/InProcessGame.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/SceneFile.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/rides/RideParts.h"
#include "Game/buildings/rides/RideVehicles.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;

namespace {

// The placed carousel the ride parts ask for its id.
class CarouselBuilding : public Engine::Behaviour, public ParkBuildings::IBuildingIdentity {
public:
    std::string CatalogueBuildingId() const override { return "ride_carousel"; }
};

class RidesChain : public TestSupport::InProcessGame {
protected:
    RidesChain() : InProcessGame("rides") {}
    void SetUp() override {
        InProcessGame::SetUp();
        Launch();
    }
    // The template built by the main park's container under a carousel building.
    Engine::GameObject* Build(const std::string& address) const {
        auto* level = Level();
        EXPECT_NE(level, nullptr);
        if (!level) return nullptr;
        auto doc = Engine::SceneFiles::ReadTemplateFile(address);
        EXPECT_NE(doc, nullptr) << address;
        if (!doc) return nullptr;
        return level->InstantiatePrefab([&](Engine::Transform* parent) {
            auto* go = Engine::SceneFiles::Instantiate(*doc, parent);
            if (go) go->AddComponent<CarouselBuilding>();
            return go;
        });
    }
};

}  // namespace

TEST_F(RidesChain, TheMainParksRidePartsFollowTheSaveAndMoveInTheGamesFrames) {
    ASSERT_TRUE(RunUntil([] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto& world = Engine::World::Instance();
    world.RunFrames(5);
    auto* players = Project<Progress::IPlayerService>();
    ASSERT_NE(players, nullptr);
    auto record = players->Progress().currentParkData->GetBuildingData("ride_carousel");
    ASSERT_NE(record, nullptr);
    record->evolutionLevel = 3;

    // The carousel's ring is laid out for the saved level: 1.2 + 0.5.
    auto* carousel = Build("Rides/CarouselSpinner");
    ASSERT_NE(carousel, nullptr);
    world.RunFrame();
    auto* ring = carousel->GetComponentInChildren<ParkBuildings::SeatsPositioner>();
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->Radius(), 1.7f);
    auto* rotator = carousel->GetComponent<ParkBuildings::Rotator>();
    const float before = rotator->DistanceTravelled();
    world.RunFrames(30);
    EXPECT_GT(rotator->DistanceTravelled(), before) << "the platform turns in the game's frames";

    // A coaster on the same save takes its last track and runs on it.
    auto* coaster = Build("Rides/CoasterTrack");
    ASSERT_NE(coaster, nullptr);
    world.RunFrame();
    auto* wider = coaster->transform()->Find("Paths/Evolution 2")->gameObject()->GetComponent<Engine::Spline::SplinePath>();
    auto* front =
        coaster->transform()->Find("Train/Front Wagon")->gameObject()->GetComponent<ParkBuildings::RollercoasterTrain>();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->Path(), wider);
    front->SetBuildingId("ride_carousel");
    VEventManager::RaiseEvent(GameEvents::BuildingVisibilityChange{.buildingId = "ride_carousel", .visible = true});
    ParkBuildings::IRidePathVehicle* vehicle = front;
    vehicle->Initialize();
    vehicle->UpdateLapsAndSpeed(1, 0.5f);
    const auto start = front->transform()->position();
    world.RunFrames(30);
    EXPECT_GT(front->DistanceTravelled(), front->InitialDistance());
    EXPECT_FALSE(front->transform()->position() == start);
}

// The main park's teacups, open in a new player's park, play their idle
// lights: the sparkles over the cups swell while the ride stands open.
TEST_F(RidesChain, TheOpenTeacupsPlayTheirIdleLights) {
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto& world = Engine::World::Instance();
    ParkBuildings::Attraction* teacups = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* go : world.AllObjects()) {
            auto* ride = go && go->activeInHierarchy() ? go->GetComponent<ParkBuildings::Attraction>() : nullptr;
            if (ride && ride->GetBuildingId() == "ride_teacups") {
                teacups = ride;
                return true;
            }
        }
        return false;
    }));
    auto* sparkles = teacups->transform()->Find("IdleLights/Sparkles");
    ASSERT_NE(sparkles, nullptr);
    ASSERT_TRUE(RunUntil([&] { return teacups->IdleAnimationPlaying(); }, 600));
    EXPECT_TRUE(sparkles->gameObject()->activeInHierarchy());
    const auto before = sparkles->localScale();
    world.RunFrames(24);
    EXPECT_FALSE(sparkles->localScale() == before) << "the sparkles swell in the game's frames";
}
