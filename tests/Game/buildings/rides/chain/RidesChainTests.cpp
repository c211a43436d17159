// The running game's road to the rides' moving parts: once the main park is
// on screen, the level's container builds a ride's templates with the game's
// own component kinds, injects them with the project's player service, and
// the parts follow the saved evolution level and move in the game's frames.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/Game/core/boot/startup/chain/ChainProcessState.h"
#include "tests/support/FramePump.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneFile.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/buildings/rides/RideParts.h"
#include "Game/buildings/rides/RideVehicles.h"
#include "Game/core/boot/startup/Scenes.h"
#include "Game/core/boot/startup/Startup.h"
#include "Game/core/boot/startup/scenes/GameScenes.h"
#include "Game/core/events/BuildingEvents.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
namespace fs = std::filesystem;

namespace {

// The placed carousel the ride parts ask for its id.
class CarouselBuilding : public Engine::Behaviour, public ParkBuildings::IBuildingIdentity {
public:
    std::string CatalogueBuildingId() const override { return "ride_carousel"; }
};

class RidesChain : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("bf-rides-chain-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        auto& world = Engine::World::Instance();
        world.Reset();
        TestSupport::ResetStartupChainProcessState();
        Engine::Paths::SetPersistentDir(m_dir.string());
        Engine::PlayerPrefs::UseFolder(m_dir.string());
        world.SetClock(std::make_shared<Engine::ManualClock>());
        Engine::Publisher::Settings settings;
        std::string error;
        ASSERT_TRUE(Engine::Publisher::Settings::FromJsonText("{}", settings, error)) << error;
        Engine::Publisher::EmulatedPublisher::Install(settings);
        Engine::Net::WebServicesSettings web;
        web.fixedTimeMs = 1773144000000LL;  // 2026-03-10 12:00 UTC
        Engine::Net::StartDesktopWebServices(web);
        Startup::InstallGameScenes();
        Startup::StartGame();
    }
    void TearDown() override {
        auto& world = Engine::World::Instance();
        world.BroadcastQuit();
        Engine::PlayerPrefs::Save();
        world.Reset();
        Engine::Net::StopDesktopWebServices();
        Engine::Publisher::EmulatedPublisher::Uninstall();
        TestSupport::ResetStartupChainProcessState();
        Engine::Paths::SetPersistentDir("");
        fs::remove_all(m_dir);
    }
    static bool InMainPark() {
        for (auto& s : Engine::SceneManager::LoadedScenes())
            if (s.name == k::Scenes::MAIN_PARK_LEVEL) return true;
        return false;
    }
    // The template built by the main park's container under a carousel building.
    static Engine::GameObject* Build(const std::string& address) {
        auto* level =
            Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle);
        EXPECT_NE(level, nullptr);
        if (!level) return nullptr;
        auto doc = Engine::SceneFiles::ReadTemplateFile(address);
        EXPECT_NE(doc, nullptr) << address;
        if (!doc) return nullptr;
        return level->container()->InstantiatePrefab([&](Engine::Transform* parent) {
            auto* go = Engine::SceneFiles::Instantiate(*doc, parent);
            if (go) go->AddComponent<CarouselBuilding>();
            return go;
        });
    }

    fs::path m_dir;
};

}  // namespace

TEST_F(RidesChain, TheMainParksRidePartsFollowTheSaveAndMoveInTheGamesFrames) {
    ASSERT_TRUE(TestSupport::RunFramesUntil(InMainPark, 3000, 8, std::chrono::microseconds(200)));
    auto& world = Engine::World::Instance();
    world.RunFrames(5);
    auto* project = Engine::DI::ProjectContext::Existing();
    ASSERT_NE(project, nullptr);
    auto* players = project->container()->Resolve<Progress::IPlayerService>();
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
    VEventManager::RaiseEvent(GameEvents::BuildingVisibilityChange("ride_carousel", true));
    ParkBuildings::IRidePathVehicle* vehicle = front;
    vehicle->Initialize();
    vehicle->UpdateLapsAndSpeed(1, 0.5f);
    const auto start = front->transform()->position();
    world.RunFrames(30);
    EXPECT_GT(front->DistanceTravelled(), front->InitialDistance());
    EXPECT_FALSE(front->transform()->position() == start);
}
