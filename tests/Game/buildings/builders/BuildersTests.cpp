// Builders' huts and crews: the take-off times of a crew, the pairing of huts
// with constructions oldest first, a display shown twice, a construction
// found under way, huts by unlock order with one bought, and the cap on
// bought huts.
#include <gtest/gtest.h>

#include "tests/Game/parks/slots/PlacementWorld.h"

#include "Game/buildings/builders/Builders.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"

using namespace Bustlefield;
using namespace Bustlefield::Builders;
using PlacementTests::Heard;
using VEventManager::EventManager;

namespace {

// Each test gets a fresh world and a hut service wired to that world's players and config. The
// service is declared after the world, so it is destroyed before the data it points to.
class Huts : public ::testing::Test {
protected:
    void SetUp() override {
        service.Construct(&w.players, &w.config);
        service.Initialize();
    }
    // The event manager is shared by the whole process and outlives the fixture, so the service is
    // shut down here, while its players and config still exist.
    void TearDown() override { service.Dispose(); }

    BuildersHutDraggable* MakeHut(const std::string& name, int order, int crew = 3) {
        auto* go = Engine::GameObject::Create(name);
        // The hut stays inactive until its visuals, crew and services are in place. Activating it
        // is the last step, so it comes alive complete.
        go->SetActive(false);
        auto* hut = go->AddComponent<BuildersHutDraggable>();
        hut->m_buildersHutUnlockOrder = order;
        hut->m_activeVisuals = Engine::GameObject::Create("Active", go->transform());
        hut->m_buySign = Engine::GameObject::Create("BuySign", go->transform());
        hut->m_buildingOpen = Engine::GameObject::Create("Open", go->transform());
        hut->m_buildingClosed = Engine::GameObject::Create("Closed", go->transform());
        // Builder i stands at local x = i, one unit below the hut, and its index is the number its
        // arrival event is later checked against.
        for (int i = 0; i < crew; ++i) {
            auto* b = Engine::GameObject::Create("Builder" + std::to_string(i), go->transform());
            b->transform()->SetLocalPosition({static_cast<float>(i), -1, 0});
            b->AddComponent<ParkBuilder>();
        }
        hut->Construct(&w.players, &w.config);
        go->SetActive(true);
        return hut;
    }
    // The default points are one for each member of a crew of three: builder 2, for example,
    // should end up at (22, 0, 0).
    static void Start(const std::string& id, std::vector<Engine::Vector3> at = {{20, 0, 0}, {21, 0, 0}, {22, 0, 0}}) {
        EventManager::Instance().Raise(
            ConstructionJustStartedEvent{.buildingId = id, .buildersPositions = std::move(at)});
    }

    PlacementTests::World w;
    BuildersHutService service;
};

}  // namespace

TEST_F(Huts, ACrewOfThreeTakesOffHalfASecondApart) {
    // The expected take-off times below rest on this configured gap, so a changed setting stops
    // the test here and not in a confusing mismatch later.
    ASSERT_FLOAT_EQ(w.config.SettingsConfig()->buildersTimeBetweenTakeOf, 0.5f);
    auto* hut = MakeHut("Hut A", 0);
    w.Frames(1);
    Heard<BuildersHutTargetSetEvent> targets;
    Heard<BuilderArrivedToConstructionEvent> arrived;
    Start("ride_teacups");
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_TRUE(hut->m_buildingClosed->activeSelf());
    EXPECT_FALSE(hut->m_buildingOpen->activeSelf());
    // Frames of 0.1 s, stepped by hand: the time at which each builder leaves its ready state.
    std::vector<float> tookOff(hut->m_builders.size(), -1.f);
    // No world frame runs inside this loop, so each active builder advances by exactly 0.1 s per
    // pass, for 20 s in all.
    float t = 0;
    for (int frame = 0; frame < 200; ++frame) {
        t += 0.1f;
        for (size_t i = 0; i < hut->m_builders.size(); ++i) {
            auto* b = hut->m_builders[i];
            // A builder that has landed deactivates itself and must not be ticked further.
            if (!b->gameObject()->activeSelf()) continue;
            b->Tick(0.1f);
            // The -1 mark lets only the first departure be recorded. Time is added before the
            // tick, so a builder leaving in the fifth pass is noted at 0.5 s.
            if (tookOff[i] < 0 && b->CurrentState() != b->ReadyToFlyState.get()) tookOff[i] = t;
        }
    }
    ASSERT_EQ(tookOff.size(), 3u);
    EXPECT_NEAR(tookOff[0], 0.5f, 1e-3);
    EXPECT_NEAR(tookOff[1], 1.0f, 1e-3);
    EXPECT_NEAR(tookOff[2], 1.5f, 1e-3);
    // Each lands on its own point, says so and leaves the scene to the site's figure.
    ASSERT_EQ(arrived.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(arrived.events[static_cast<size_t>(i)].builderNum, i);
    for (auto* b : hut->m_builders) EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(hut->m_builders[2]->transform()->position(), Engine::Vector3(22, 0, 0));
}

// One hut can serve one site, so the second site has to wait. The repeated start of the first must
// neither queue again nor send a second target, which leaves one waiting and not two.
TEST_F(Huts, TwoConstructionsAndOneHutAreServedOldestFirst) {
    auto* hut = MakeHut("Hut A", 0);
    w.Frames(1);
    Heard<BuildersHutTargetSetEvent> targets;
    Start("ride_teacups");
    Start("ride_rollercoaster");
    Start("ride_teacups");  // its site shown again: no second target
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.events[0].targetBuildingsData.buildingId, "ride_teacups");
    EXPECT_EQ(service.Waiting(), 1u);
    // The first is built; its crew is home at once and takes the second.
    EventManager::Instance().Raise(GameEvents::BuildingBuilt{
        .buildingId = "ride_teacups", .buildingConfig = nullptr, .slotIndex = 1, .skipped = false});
    // No frame runs between the event and this check: the freed hut is paired with the waiting
    // site while the event is being handled.
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets.events[1].buildersHutId, "Hut A");
    EXPECT_EQ(targets.events[1].targetBuildingsData.buildingId, "ride_rollercoaster");
    EXPECT_EQ(hut->TargetId(), "ride_rollercoaster");
    EXPECT_EQ(service.Waiting(), 0u);
}

// The hut still gets its target, but with justStarted false, which is why it closes without any
// builder becoming active.
TEST_F(Huts, AConstructionUnderWaySendsNoBuildersAndShowsTheHutClosed) {
    auto* hut = MakeHut("Hut A", 0);
    w.Frames(1);
    Heard<BuildersHutTargetSetEvent> targets;
    EventManager::Instance().Raise(ConstructionInProcessEvent{.buildingId = "ride_teacups"});
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_FALSE(targets.events[0].targetBuildingsData.justStarted);
    EXPECT_TRUE(hut->m_buildingClosed->activeSelf());
    for (auto* b : hut->m_builders) EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(Huts, HutsOpenByUnlockOrderAndABoughtHutJoinsTheFreeOnes) {
    // One purchase opens two huts: the hut of order 0 needs none, order 1 is covered by the first,
    // and order 2 is still for sale. The saved total is therefore 2.
    w.players.progress.buildersBuildingsBought = 1;
    auto* h0 = MakeHut("Hut 0", 0);
    auto* h1 = MakeHut("Hut 1", 1);
    auto* h2 = MakeHut("Hut 2", 2);
    w.Frames(1);
    EXPECT_TRUE(h0->HutBought());
    EXPECT_TRUE(h1->HutBought());
    EXPECT_FALSE(h2->HutBought());
    EXPECT_TRUE(h2->m_buySign->activeSelf());
    EXPECT_FALSE(h2->m_activeVisuals->activeSelf());
    EXPECT_EQ(service.FreeHuts(), (std::vector<std::string>{"Hut 0", "Hut 1"}));
    EXPECT_EQ(w.Main().totalBuilderHuts, 2);

    EventManager::Instance().Raise(GameEvents::BuildersHutBoughtEvent());
    EXPECT_EQ(w.players.progress.buildersBuildingsBought, 2);
    w.Frames(2);
    EXPECT_TRUE(h2->HutBought());
    EXPECT_FALSE(h2->m_buySign->activeSelf());
    EXPECT_EQ(service.FreeHuts(), (std::vector<std::string>{"Hut 0", "Hut 1", "Hut 2"}));
}

// The count already stands at the cap, so one more purchase event must leave it unchanged. No hut
// object is needed, as the service itself handles the event.
TEST_F(Huts, AHutBoughtBeyondTheCapIsNotCounted) {
    const int cap = w.config.SettingsConfig()->maxBuildersHuts;
    ASSERT_GT(cap, 0);
    w.players.progress.buildersBuildingsBought = cap;
    EventManager::Instance().Raise(GameEvents::BuildersHutBoughtEvent());
    EXPECT_EQ(w.players.progress.buildersBuildingsBought, cap);
}

TEST_F(Huts, ANotBoughtHutOpensThePurchasePopupOnATap) {
    auto* hut = MakeHut("Hut 1", 1);
    w.Frames(1);
    Heard<Bustlefield::Popups::OpenPopupRequest> popups;
    hut->OnTap();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.events[0].popup, Bustlefield::Popups::Popup::BuildersHutNew);
    EXPECT_TRUE(popups.events[0].force);
}
