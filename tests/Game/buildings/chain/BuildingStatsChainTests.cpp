// The running game's road to the stat blocks and the building visuals: once
// the main park is on screen, the project's catalogue and player service give
// a carousel its stats from the built-in rows and the fresh save, and a
// carousel's visuals instantiated in the level are injected and follow its
// saved evolution level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/Game/core/boot/startup/chain/ChainProcessState.h"
#include "tests/support/FramePump.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneFile.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/visuals/BuildingVisuals.h"
#include "Game/core/boot/startup/Scenes.h"
#include "Game/core/boot/startup/Startup.h"
#include "Game/core/boot/startup/scenes/GameScenes.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"

using namespace Bustlefield;
namespace fs = std::filesystem;

namespace {

// The placed building the visuals ask for its id.
class CarouselBuilding : public Engine::Behaviour, public ParkBuildings::IBuildingIdentity {
public:
    std::string CatalogueBuildingId() const override { return "ride_carousel"; }
};

class BuildingStatsChain : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("bf-building-stats-chain-" + std::to_string(::getpid()));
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
    template <class T>
    static T* Project() {
        auto* project = Engine::DI::ProjectContext::Existing();
        return project ? project->container()->Resolve<T>() : nullptr;
    }

    fs::path m_dir;
};

}  // namespace

TEST_F(BuildingStatsChain, TheMainParksCarouselGetsItsStatsAndItsEvolutionVisuals) {
    ASSERT_TRUE(TestSupport::RunFramesUntil(InMainPark, 3000, 8, std::chrono::microseconds(200)));
    Engine::World::Instance().RunFrames(5);
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    auto* players = Project<Progress::IPlayerService>();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_NE(players, nullptr);

    // A fresh save: every carousel module at its first level.
    ParkBuildings::ModulesInfo stats("ride_carousel", *catalogue, *players);
    EXPECT_EQ(stats.TicketPrice(), 5);
    EXPECT_EQ(stats.Seats(), 4);
    EXPECT_EQ(stats.QueueLength(), 6);
    EXPECT_FLOAT_EQ(stats.ServiceTime(), 20.0f);
    EXPECT_EQ(stats.MinUpgradeCost(), 50);

    // The level's container builds the carousel's visuals and injects them.
    auto* level = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle);
    ASSERT_NE(level, nullptr);
    auto doc = Engine::SceneFiles::ReadTemplateFile("BuildingVisuals/CarouselEvolution");
    ASSERT_NE(doc, nullptr);
    auto* root = level->container()->InstantiatePrefab([&](Engine::Transform* parent) {
        auto* go = Engine::SceneFiles::Instantiate(*doc, parent);
        if (go) go->AddComponent<CarouselBuilding>();
        return go;
    });
    ASSERT_NE(root, nullptr);
    Engine::World::Instance().RunFrame();
    auto active = [&](const char* path) { return root->transform()->Find(path)->gameObject()->activeSelf(); };
    EXPECT_TRUE(active("Canopy"));  // evolution level 1 of the fresh save
    EXPECT_FALSE(active("Grand Canopy"));

    players->Progress().currentParkData->GetBuildingData("ride_carousel")->evolutionLevel = 2;
    root->GetComponent<ParkBuildings::EvolutionVisuals>()->UpdateCurrentState();
    EXPECT_FALSE(active("Canopy"));
    EXPECT_TRUE(active("Grand Canopy"));
    EXPECT_TRUE(active("Lights"));
}
