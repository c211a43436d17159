// The multi-cart coaster in the running game: the start-up chain run
// in-process into the main park; the player's coaster is saved in a free slot
// and the park places it from the save, built from its real template. Once
// the entrance opens, real visitors queue, board the loading cart, the cart
// leaves while the next one moves up to load, runs the track to its end mark,
// and its riders get off together into the exit zone and back into the park.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Game/buildings/multicart/MultiCart.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"
#include "Game/visitors/body/VisitorGeneric.h"

using namespace Bustlefield;
using MultiCart::MultiCartAttraction;
using ParkBuildings::AttractionState;
using VEventManager::EventManager;

namespace {

class MultiCartChain : public TestSupport::InProcessGame {
protected:
    MultiCartChain() : InProcessGame("multicart") {}
};

struct Heard {
    std::vector<Visitors::VisitorGeneric*> boarded, exited;
    void OnEntered(const GameEvents::VisitorEnteredAttraction& e) {
        if (dynamic_cast<MultiCartAttraction*>(e.attraction)) boarded.push_back(e.visitor);
    }
    void OnExited(const GameEvents::VisitorExitedAttraction& e) { exited.push_back(e.visitor); }
    Heard() {
        VEventManager::Listen(this, &Heard::OnEntered);
        VEventManager::Listen(this, &Heard::OnExited);
    }
    ~Heard() {
        VEventManager::Unlisten(this, &Heard::OnEntered);
        VEventManager::Unlisten(this, &Heard::OnExited);
    }
};

}  // namespace

TEST_F(MultiCartChain, VisitorsRideTheCoastersCartsOneLoadingAtATimeAndGetOffTogether) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 3000));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    auto park = player->Progress().currentParkData;
    ASSERT_NE(park, nullptr);
    auto record = park->GetBuildingData("ride_rollercoaster");
    ASSERT_NE(record, nullptr);
    record->locked = false;
    record->opened = true;
    park->SetAttractionPlaced("ride_rollercoaster", true, "Slot 4");
    EventManager::Instance().Raise(GameEvents::PlaceBuildingsRequest());

    MultiCartAttraction* ride = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        ride = layout->gameObject()->GetComponentInChildren<MultiCartAttraction>();
        return ride && ride->IsInitialized();
    }, 1200)) << "the saved coaster was never placed";
    EXPECT_EQ(ride->GetBuildingId(), "ride_rollercoaster");
    const auto carts = ride->Trains();
    ASSERT_EQ(carts.size(), 3u);
    EXPECT_EQ(ride->GetActiveTrains().size(), 1u) << "4 seats fill the first cart of 4";

    Heard heard;
    ASSERT_TRUE(OpenTheEntrance(layout));
    auto* first = ride->LoadingTrain();
    ASSERT_TRUE(RunUntil([&] { return first->Load > 0; }, 60 * 240)) << "nobody boarded the coaster";
    ASSERT_FALSE(heard.boarded.empty());
    auto* rider = heard.boarded.front();
    // Only its way off the coaster counts: it may have ridden the carousel or the teacups before.
    heard.exited.clear();
    EXPECT_FALSE(rider->gameObject()->activeSelf()) << "a rider is hidden from the park";
    EXPECT_TRUE(ride->m_attractionVisitors[0]->gameObject()->activeSelf()) << "its face shows on the first seat";

    // The cart charges, runs the track until its end mark, and its riders get off together.
    ASSERT_TRUE(RunUntil([&] { return first->State() == AttractionState::Service; }, 60 * 60));
    const int riders = first->Load;
    EXPECT_GE(riders, 1);
    EXPECT_EQ(ride->CartsInService(), 1);
    ASSERT_TRUE(RunUntil([&] { return first->State() == AttractionState::Exiting; }, 60 * 60)) << "the run never ended";
    ASSERT_TRUE(RunUntil([&] { return first->Load == 0; }, 60 * 20));
    ASSERT_TRUE(RunUntil([&] {
        return std::find(heard.exited.begin(), heard.exited.end(), rider) != heard.exited.end();
    }, 60 * 30)) << "the first rider never got off";
    EXPECT_TRUE(rider->gameObject()->activeSelf());
    EXPECT_TRUE(RunUntil([&] { return first->State() == AttractionState::Inactive; }, 60 * 20));
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
    EXPECT_FALSE(log.Contains(Engine::Log::Level::Error, "Load < 0"));
}
