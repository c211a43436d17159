// Rides in the running game: the start-up chain run in-process into the main
// park's level file. Once the entrance opens, real visitors queue at a
// starting ride, board it from the queue's last slot (hidden, shown as
// figures), ride through its service and get off through its exit zone back
// into the park; an evolution starting mid-ride sends the seated riders home.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {


class AttractionsChain : public TestSupport::InProcessGame {
protected:
    AttractionsChain() : InProcessGame("attractions") {}
};

}  // namespace

TEST_F(AttractionsChain, VisitorsQueueBoardRideAndAreReleasedAtTheStartingRides) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 3000));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    std::vector<ParkBuildings::Attraction*> rides;
    ASSERT_TRUE(RunUntil([&] {
        rides.clear();
        // The entrance is a ride without a cycle: not one of the starting rides.
        for (auto* r : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>())
            if (r->GetBuildingType() != ParkBuildings::BuildingType::Entrance) rides.push_back(r);
        if (rides.size() < 2) return false;
        for (auto* ride : rides)
            if (!ride->IsInitialized()) return false;
        return true;
    }, 600));
    for (auto* ride : rides) {
        EXPECT_EQ(ride->State(), ParkBuildings::AttractionState::Inactive);
        EXPECT_EQ(ride->MaxLoad(), 12) << ride->GetBuildingId();
        EXPECT_FALSE(ride->IsWorking()) << "a new player's ride waits for the first-ride step";
    }

    struct Heard {
        std::vector<Visitors::VisitorGeneric*> boarded, exited;
        void OnEntered(const GameEvents::VisitorEnteredAttraction& e) { boarded.push_back(e.visitor); }
        void OnExited(const GameEvents::VisitorExitedAttraction& e) { exited.push_back(e.visitor); }
    } heard;
    auto& bus = EventManager::Instance();
    bus.AddListener(VEventManager::EventDelegate<GameEvents::VisitorEnteredAttraction>(&heard, &Heard::OnEntered));
    bus.AddListener(VEventManager::EventDelegate<GameEvents::VisitorExitedAttraction>(&heard, &Heard::OnExited));
    struct Unsubscribe {
        Heard* h;
        ~Unsubscribe() {
            auto& bus = EventManager::Instance();
            bus.RemoveListener(VEventManager::EventDelegate<GameEvents::VisitorEnteredAttraction>(h, &Heard::OnEntered));
            bus.RemoveListener(VEventManager::EventDelegate<GameEvents::VisitorExitedAttraction>(h, &Heard::OnExited));
        }
    } unsubscribe{&heard};

    // Visitors arrive, queue, and the first to reach a ride's last slot boards it.
    ASSERT_TRUE(OpenTheEntrance(layout));
    ParkBuildings::Attraction* ride = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* r : rides)
            if (r->Load() > 0) ride = r;
        return ride != nullptr;
    }, 60 * 120)) << "nobody boarded";
    ASSERT_FALSE(heard.boarded.empty());
    Visitors::VisitorGeneric* rider = heard.boarded.front();
    ASSERT_EQ(ride->VisitorsOnAttraction().front().Get(), rider);
    EXPECT_FALSE(rider->gameObject()->activeSelf()) << "a rider is hidden from the park";
    EXPECT_EQ(ride->State(), ParkBuildings::AttractionState::Charging);

    // It charges, serves its laps and lets its riders off into the exit zone, back onto the road.
    ASSERT_TRUE(RunUntil([&] { return ride->State() == ParkBuildings::AttractionState::Service; }, 60 * 30));
    const int riders = ride->Load();
    EXPECT_GE(riders, 1);
    EXPECT_LE(riders, ride->GetModulesInfo()->Seats());
    ASSERT_TRUE(RunUntil([&] { return ride->State() == ParkBuildings::AttractionState::Exiting; }, 60 * 40));
    ASSERT_TRUE(RunUntil([&] {
        return std::find(heard.exited.begin(), heard.exited.end(), rider) != heard.exited.end();
    }, 60 * 20)) << "the first rider never got off";
    EXPECT_TRUE(rider->gameObject()->activeSelf());
    EXPECT_TRUE(RunUntil([&] { return ride->State() == ParkBuildings::AttractionState::Inactive; }, 60 * 20));

    // Someone boards again; an evolution starting now sends the seated riders back to the pool.
    ASSERT_TRUE(RunUntil([&] { return ride->Load() > 0; }, 60 * 120)) << "nobody boarded a second time";
    std::vector<Visitors::VisitorGeneric*> seated;
    for (auto& r : ride->VisitorsOnAttraction()) seated.push_back(r.Get());
    ASSERT_FALSE(seated.empty());
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    ASSERT_NE(catalogue, nullptr);
    auto evolution = catalogue->GetEvolutionByLevel(ride->GetBuildingId(), 2);
    ASSERT_NE(evolution, nullptr);
    bus.Raise(GameEvents::EvolutionStarted{
        .buildingId = ride->GetBuildingId(), .evolution = evolution.get(), .actionTarget = nullptr});
    EXPECT_EQ(ride->Load(), 0);
    EXPECT_TRUE(ride->VisitorsOnAttraction().empty());
    EXPECT_EQ(ride->State(), ParkBuildings::AttractionState::Inactive);
    for (auto* v : seated) EXPECT_TRUE(v->IsRecycled()) << "a seated rider was lost";
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
}
