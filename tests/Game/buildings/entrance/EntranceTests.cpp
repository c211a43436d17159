// The entrance on the built-in main entrance row: its modules set the
// spawner's group and pause (with the bus boost), and its bus drives away
// when the pause after a group starts and back shortly before the next one.
#include <gtest/gtest.h>

#include "tests/Game/parks/slots/PlacementWorld.h"

#include "Engine/Physics/Physics2D.h"
#include "Game/buildings/entrance/Entrance.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IVisitorGroupSchedule.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/persistence/ParkData.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
using PlacementTests::Heard;

namespace {

struct Schedule : Visitors::IVisitorGroupSchedule {
    float cooldown = 0;
    int spawned = 0;
    int size = 0;
    float delay = -1;
    float GroupCooldown() const override { return cooldown; }
    int SpawnedOfGroup() const override { return spawned; }
    void SetGroup(int s, float d) override {
        size = s;
        delay = d;
    }
};

class EntranceBus : public ::testing::Test {
protected:
    void SetUp() override { Config::SetInstance(&w.config); }
    void TearDown() override { Config::SetInstance(nullptr); }

    Entrance* MakeEntrance() {
        auto* root = Engine::GameObject::Create("prefab_entrance_main");
        root->SetActive(false);
        root->transform()->SetPosition({5, -2, 0});
        auto* entrance = root->AddComponent<Entrance>();
        entrance->m_id = "entrance_main";
        root->AddComponent<Engine::CircleCollider2D>()->SetRadius(1.3f);
        auto* auraObject = Engine::GameObject::Create("Aura", root->transform());
        entrance->m_effectAura = auraObject->AddComponent<ParksSystem::EffectAura>();
        auraObject->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        entrance->m_effectAura->m_influenceArea = Engine::GameObject::Create("Area", auraObject->transform());
        auto* bus = Engine::GameObject::Create("Bus", root->transform());
        bus->transform()->SetLocalPosition({3, 0, 0});
        entrance->m_bus = Engine::Ref<Engine::GameObject>(bus);
        w.container.InjectGameObject(root);
        entrance->Setup(&schedule);
        root->SetActive(true);
        w.Frames(1);
        return entrance;
    }
    float BusX(Entrance* e) { return e->m_bus.Get()->transform()->position().x; }
    void Seconds(float s) { w.Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void SetSeatsLevel(int level) {
        auto record = w.players.progress.currentParkData->GetBuildingData("entrance_main");
        ASSERT_TRUE(record);
        auto module = record->GetModuleById("entrance_main_bus_capacity");
        ASSERT_TRUE(module);
        module->level = level;
    }

    PlacementTests::World w;
    Schedule schedule;
};

}  // namespace

TEST_F(EntranceBus, TheModulesSetTheGroupAndItsPauseAndTheBusBoostGrowsTheGroup) {
    SetSeatsLevel(3);  // ten seats
    auto* entrance = MakeEntrance();
    auto* info = entrance->GetModulesInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Seats(), 10);
    EXPECT_EQ(schedule.size, 10);
    EXPECT_FLOAT_EQ(schedule.delay, info->ServiceTime());
    EXPECT_GT(schedule.delay, 0);
    EXPECT_EQ(entrance->TicketPrice(), info->TicketPrice());

    const auto* row = w.config.Data().GetBuildings("entrance_main");
    const auto* visitors = w.config.Data().GetTrophies("visitors");
    ASSERT_TRUE(row && visitors);
    VEventManager::EventManager::Instance().Raise(
        GameEvents::BoostEffectUpdatedEvent{.effectApplierId = visitors->id,
                                            .effect = visitors->effect,
                                            .value = 1.5f,
                                            .effectReceiverId = "entrance_main",
                                            .influenceType = visitors->influenceType});
    EXPECT_EQ(schedule.size, 15);
    // The entrance never boards nor runs the cycle, whatever its figures.
    EXPECT_EQ(entrance->Load(), 0);
    EXPECT_EQ(entrance->Attraction::State(), AttractionState::Inactive);
}

TEST_F(EntranceBus, TheBusLeavesWithThePauseAndComesBackThreeSecondsBeforeTheNextGroup) {
    auto* entrance = MakeEntrance();
    Heard<GameEvents::BusLeaveEvent> left;
    Heard<GameEvents::BusArriveEvent> arrived;
    Heard<GameEvents::Bus> shown;
    const float home = BusX(entrance);
    EXPECT_FLOAT_EQ(home, 8);
    EXPECT_EQ(entrance->State(), BusState::Arrived);

    // While a group steps out the bus stays.
    Seconds(1);
    EXPECT_EQ(entrance->State(), BusState::Arrived);
    EXPECT_EQ(left.size(), 0u);

    // The pause starts: it drives 90 units left over three seconds, then is hidden.
    schedule.cooldown = 10;
    w.Frames(1);
    EXPECT_EQ(entrance->State(), BusState::Leaving);
    EXPECT_EQ(left.size(), 1u);
    Seconds(1.5f);
    EXPECT_LT(BusX(entrance), home - 1);
    EXPECT_GT(BusX(entrance), home - 89);
    Seconds(1.6f);
    EXPECT_EQ(entrance->State(), BusState::Left);
    EXPECT_NEAR(BusX(entrance), home - 90, 1e-3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown.events[0].visible);

    // Not back while the pause has more than three seconds, nor once the next group has begun.
    schedule.cooldown = 3.5f;
    Seconds(0.5f);
    EXPECT_EQ(entrance->State(), BusState::Left);
    schedule.cooldown = 2.5f;
    schedule.spawned = 1;
    Seconds(0.5f);
    EXPECT_EQ(entrance->State(), BusState::Left);

    // Nothing of the next group yet and under three seconds: it drives in from 90 units right.
    schedule.spawned = 0;
    w.Frames(1);
    EXPECT_EQ(entrance->State(), BusState::Arriving);
    EXPECT_EQ(arrived.size(), 1u);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown.events[1].visible);
    w.Frames(1);
    EXPECT_GT(BusX(entrance), home + 80);
    schedule.cooldown = 0;
    Seconds(3.1f);
    EXPECT_EQ(entrance->State(), BusState::Arrived);
    EXPECT_NEAR(BusX(entrance), home, 1e-3);
    EXPECT_EQ(left.size(), 1u);
}

TEST_F(EntranceBus, AReturnNeverCutsALeaveDriveShort) {
    auto* entrance = MakeEntrance();
    // A pause shorter than the drive plus three seconds: the return waits for the leave drive.
    schedule.cooldown = 2;
    w.Frames(1);
    EXPECT_EQ(entrance->State(), BusState::Leaving);
    Seconds(1);
    EXPECT_EQ(entrance->State(), BusState::Leaving);
    Seconds(2.2f);
    // Left at the end of the drive, and at once on the way back.
    EXPECT_EQ(entrance->State(), BusState::Arriving);
}
