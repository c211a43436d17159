// The running game's road to the stat blocks and the building visuals: once
// the main park is on screen, the project's catalogue and player service give
// a carousel its stats from the built-in rows and the fresh save, and a
// carousel's visuals instantiated in the level are injected and follow its
// saved evolution level.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/boot/startup/chain/InProcessGame.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/SceneFile.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/modules/ParkReportFormulaProviderUtil.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/visuals/BuildingVisuals.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"

using namespace Bustlefield;

namespace {

// The placed building the visuals ask for its id.
class CarouselBuilding : public Engine::Behaviour, public ParkBuildings::IBuildingIdentity {
public:
    std::string CatalogueBuildingId() const override { return "ride_carousel"; }
};

class BuildingStatsChain : public TestSupport::InProcessGame {
protected:
    BuildingStatsChain() : InProcessGame("building-stats") {}
    void SetUp() override {
        InProcessGame::SetUp();
        Launch();
    }
};

}  // namespace

TEST_F(BuildingStatsChain, TheMainParksCarouselGetsItsStatsAndItsEvolutionVisuals) {
    ASSERT_TRUE(RunUntil([] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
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
    auto* level = Level();
    ASSERT_NE(level, nullptr);
    auto doc = Engine::SceneFiles::ReadTemplateFile("BuildingVisuals/CarouselEvolution");
    ASSERT_NE(doc, nullptr);
    auto* root = level->InstantiatePrefab([&](Engine::Transform* parent) {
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

// A stand whose modules set no service time serves at its row's pace, and the
// report counts its income at that pace, as the stand itself does (it used to
// count 0 and warn).
TEST_F(BuildingStatsChain, AStandWithoutAServiceTimeModuleEarnsAtItsRowsPaceInTheReport) {
    ASSERT_TRUE(RunUntil([] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    auto* players = Project<Progress::IPlayerService>();
    ASSERT_TRUE(catalogue && players);
    using Formulas = ParkReport::ParkReportFormulaProviderUtil;
    struct Case {
        const char* stand;
        float serviceTime;  // seconds a portion takes
    };
    // No shipped stand has a service-time module (the popcorn stock's second stat is the restock
    // speed): each serves at its row's 8 s.
    for (const Case& c : {Case{"food_popcorn", 8.f}, Case{"food_burger", 8.f}, Case{"food_icecream", 8.f}}) {
        SCOPED_TRACE(c.stand);
        const auto* row = catalogue->GetBuilding(c.stand);
        ASSERT_NE(row, nullptr);
        ParkBuildings::ModulesInfo stats(c.stand, *catalogue, *players);
        const float pace = stats.ServiceTimeOr(row->serviceTime.secondsValue);
        EXPECT_FLOAT_EQ(pace, c.serviceTime);
        Formulas::CopyStats copy;
        copy.ticketPrice = stats.TicketPrice();
        copy.serviceTime = pace;
        EXPECT_EQ(stats.TicketPrice(), 3);
        EXPECT_FLOAT_EQ(Formulas::GetUniqueShopIncomePerMinute(copy), 60.f / c.serviceTime * 3.f);
    }
}
