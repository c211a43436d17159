// Spinning and swinging ride parts and the seat layouts: runs of laps at the
// ride's speed, the idle pace, the swing's reach, seats on a ring by
// evolution level and a bench stretched to the visible seats.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/rides/RideParts.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "RideFixtures.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield::ParkBuildings;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Builds each part by hand in an emptied world and checks it in one of two ways. Rotator and the
// mover's reach are driven by direct Step calls, where the numbers can be worked out exactly; the
// physics-driven parts and the seat layouts mostly run through World frames or events, so their
// checks allow for frame rounding. Objects belong to the World singleton, so resetting it before
// and after each test keeps one test's parts from reacting to the next. Fields and the saved park
// have to be set before the first frame, since that is when the layouts read them.
class RidePartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::Render::EnsureInstalled();
    }
    void TearDown() override { Engine::World::Instance().Reset(); }

    // Largest and smallest offset a mover reaches over `seconds` in steps of 0.01 s.
    static std::pair<float, float> Reach(PhysicsMover& mover, float seconds) {
        // Both start far outside any real offset, so the first step replaces them. A time under
        // 0.01 s takes no steps and would return these start values.
        float most = -1e9f, least = 1e9f;
        // One second gives 100 steps. Offsets are read after each step, so the starting offset
        // itself is not sampled and the smallest value may be one step away from it.
        for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
            mover.Step(0.01f);
            most = std::max(most, mover.Offset());
            least = std::min(least, mover.Offset());
        }
        // Smallest first, then largest; callers unpack the pair in that order.
        return {least, most};
    }
};

}  // namespace

TEST_F(RidePartsTest, RotatorTurnsTheRidesLapsAtItsSpeed) {
    auto* rotator = GameObject::Create("Platform")->AddComponent<Rotator>();
    // Speed is in laps per second: 0.5 * 360 = 180 degrees a second. The target depends on the
    // laps alone: 3 * 360 = 1080 degrees.
    rotator->UpdateLapsAndSpeed(3, 0.5f);
    EXPECT_FLOAT_EQ(rotator->m_speed.z, 180.f);
    EXPECT_FLOAT_EQ(rotator->TargetDistance(), 1080.f);
    // 0.1 s at 180 degrees a second is 18 degrees.
    rotator->Step(0.1f);
    EXPECT_NEAR(rotator->transform()->rotation(), 18.f, 1e-4f);
    // With the step above this makes 60 steps of 18 degrees, 1080 in all. The step that reaches
    // the target keeps its distance; the start from 0 comes one step later. Sixty float additions
    // are the reason for the looser tolerance.
    for (int i = 0; i < 59; ++i) rotator->Step(0.1f);
    EXPECT_NEAR(rotator->DistanceTravelled(), 1080.f, 1e-2f);
    rotator->Step(0.1f);  // whole laps done: the same pose from 0
    EXPECT_FLOAT_EQ(rotator->DistanceTravelled(), 0.f);
    // A boost changes the pace only.
    rotator->UpdateSpeed(3, 1.f);
    // One lap a second is 360 degrees a second, while the target stays at the 1080 set when the
    // run began.
    EXPECT_FLOAT_EQ(rotator->m_speed.z, 360.f);
    EXPECT_FLOAT_EQ(rotator->TargetDistance(), 1080.f);
}

TEST_F(RidePartsTest, RotatorKeepsItsEditorDirectionAndIdlePace) {
    auto* idle = GameObject::Create("Idle")->AddComponent<Rotator>();
    // No run was given, so the part turns at its default pace: 720 degrees in 10 s, or 72 in this
    // one step.
    idle->Step(1.f);
    EXPECT_NEAR(idle->DistanceTravelled(), 72.f, 1e-3f) << "2 laps per 10 s by default";

    auto* backwards = GameObject::Create("Backwards")->AddComponent<Rotator>();
    // Just the sign of this value survives a run: the size 10 is replaced by 360 for one lap a
    // second.
    backwards->m_speed = {0, 0, -10};
    // The second pass starts from -360 instead of -10. It shows that repeating a run neither flips
    // the direction nor multiplies the speed again.
    for (int run = 0; run < 2; ++run) {
        backwards->UpdateLapsAndSpeed(2, 1.f);
        EXPECT_FLOAT_EQ(backwards->m_speed.z, -360.f);
    }
    backwards->Step(0.25f);
    EXPECT_NEAR(backwards->transform()->rotation(), -90.f, 1e-3f);

    // A run of no laps is refused; the part keeps its run.
    Engine::Log::Capture log;
    // The target stays at the 2 * 360 = 720 degrees of the earlier run, and the refusal is logged
    // as an error.
    backwards->UpdateLapsAndSpeed(0, 1.f);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "0 laps"));
    EXPECT_FLOAT_EQ(backwards->TargetDistance(), 720.f);
}

TEST_F(RidePartsTest, PhysicsRotatorTurnsItsBodyAndHoldsStillWhileDragged) {
    auto* wheel = GameObject::Create("Wheel");
    wheel->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* rotator = wheel->AddComponent<PhysicsRotator>();
    auto& world = Engine::World::Instance();
    world.RunFrame();
    rotator->UpdateLapsAndSpeed(1, 0.25f);  // 90 degrees a second
    world.RunSeconds(1.0);
    const float turned = rotator->DistanceTravelled();
    // 6 degrees is about 0.07 s of turning at this speed, which leaves room for how the second
    // divides into frames.
    EXPECT_NEAR(turned, 90.f, 6.f);
    // The body is turned through physics, so its angle may trail the counted distance a little.
    EXPECT_NEAR(wheel->transform()->rotation(), turned, 6.f);
    // The exact comparison below means that not a single frame may add distance during the drag.
    rotator->OnDragStarted();
    world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(rotator->DistanceTravelled(), turned);
    rotator->OnDragStopped();
    world.RunSeconds(0.5);
    // The part turns for about 1.5 s in all, some 135 degrees of the 360 in its run. The distance
    // therefore cannot have started again from 0, which would make this comparison meaningless.
    EXPECT_GT(rotator->DistanceTravelled(), turned);
}

TEST_F(RidePartsTest, MoverSwingsHalfItsLengthSplitIntoLaps) {
    struct Case {
        int laps;
        float swing;
    };
    for (const Case c : {Case{2, 2.f}, Case{4, 1.f}}) {
        SCOPED_TRACE(testing::Message() << c.laps << " laps");
        // SetUp resets the world once per test, not per case, so the first case's boat has to be
        // cleared here.
        Engine::World::Instance().Reset();
        auto* boat = GameObject::Create("Boat");
        boat->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        auto* mover = boat->AddComponent<PhysicsMover>();
        mover->m_moveTo = {8, 0, 0};
        Engine::World::Instance().RunFrame();
        EXPECT_FLOAT_EQ(mover->Length(), 8.f);
        mover->UpdateLapsAndSpeed(c.laps, 1.f);
        // Half of the length 8, whatever the number of laps.
        EXPECT_FLOAT_EQ(mover->TargetDistance(), 4.f);
        const auto [least, most] = Reach(*mover, 1.f);  // one run
        EXPECT_NEAR(least, 0.f, 0.03f);
        // The target of 4 is shared among the laps: 4 / 2 = 2 units of swing for two laps, 4 / 4 =
        // 1 for four.
        EXPECT_NEAR(most, c.swing, 0.03f);
    }
}

TEST_F(RidePartsTest, MoverTakesItsBodyAlongTheTravelScaledByTheObject) {
    auto* boat = GameObject::Create("Boat");
    boat->transform()->SetPosition({1, 1, 0});
    boat->transform()->SetLocalScale({2, 2, 1});
    boat->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* mover = boat->AddComponent<PhysicsMover>();
    mover->m_moveTo = {0, 2, 0};  // 4 units up at this scale
    auto& world = Engine::World::Instance();
    world.RunFrame();
    // The travel of 2 is given in the object's own units, so a scale of 2 makes it 4 in the world.
    EXPECT_FLOAT_EQ(mover->Length(), 4.f);
    mover->UpdateLapsAndSpeed(2, 1.f);  // out 1 unit in 1 s, back in the next
    // Stops just before the turn, while the offset is still growing towards 1.
    world.RunSeconds(0.9);
    EXPECT_NEAR(boat->transform()->position().x, 1.f, 1e-3f);
    // The offset is added to the place where the boat stood, y = 1, so the mover must not treat it
    // as a world position. The tolerance covers the body trailing the mover.
    EXPECT_NEAR(boat->transform()->position().y, 1.f + mover->Offset(), 0.05f);
    EXPECT_GT(mover->Offset(), 0.7f);
}

TEST_F(RidePartsTest, MoverWithoutTravelStaysPut) {
    auto* boat = GameObject::Create("Boat");
    boat->transform()->SetPosition({3, 2, 0});
    boat->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* mover = boat->AddComponent<PhysicsMover>();
    auto& world = Engine::World::Instance();
    world.RunFrame();
    // m_moveTo is left unset, so there is no length to divide the run by. A division by zero would
    // show up as a distance that is not finite and could carry the boat away.
    mover->UpdateLapsAndSpeed(2, 1.f);
    world.RunSeconds(1.0);
    EXPECT_EQ(boat->transform()->position(), (Vector3{3, 2, 0}));
    EXPECT_TRUE(std::isfinite(mover->DistanceTravelled()));
}

namespace {

// A ring of six seats under a building, four of them shown.
struct SeatRing {
    GameObject* building;
    SeatsPositioner* ring;
    std::vector<GameObject*> seats;
};

// Adds the seats first and the positioner last, and runs no frame, so a test can still set the
// ring's fields before the layout happens. The ring is given the address of `saved`, which
// therefore has to outlive its use.
SeatRing BuildRing(RideTests::SavedPark& saved, const std::string& id) {
    SeatRing r;
    r.building = GameObject::Create("Carousel");
    r.building->AddComponent<RideTests::TestBuilding>()->id = id;
    auto* holder = GameObject::Create("Seats", r.building->transform());
    for (int i = 0; i < 6; ++i) {
        auto* seat = GameObject::Create("Seat " + std::to_string(i), holder->transform());
        // Seats 1 to 5 stay at the holder's origin, so a seat found there later was not placed.
        if (i == 0) seat->transform()->SetLocalPosition({2, 0, 0});  // the base radius
        if (i == 1 || i == 4) seat->SetActive(false);
        r.seats.push_back(seat);
    }
    r.ring = holder->AddComponent<SeatsPositioner>();
    r.ring->Construct(&saved);
    return r;
}

}  // namespace

TEST_F(RidePartsTest, SeatRingSpacesOnlyTheVisibleSeats) {
    RideTests::SavedPark saved;
    auto r = BuildRing(saved, "carousel_1");
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(r.ring->BuildingId(), "carousel_1");
    // Four visible seats stand 360 / 4 = 90 degrees apart, counter-clockwise from the right. The
    // angle follows the order among visible seats, not the seat's index: seat 2 comes second and
    // gets (0, 2).
    const std::vector<Vector3> expected{{2, 0}, {0, 2}, {-2, 0}, {0, -2}};
    const std::vector<int> shown{0, 2, 3, 5};
    for (size_t k = 0; k < shown.size(); ++k) {
        const Vector3 p = r.seats[static_cast<size_t>(shown[k])]->transform()->localPosition();
        EXPECT_NEAR(p.x, expected[k].x, 1e-4f) << "seat " << shown[k];
        EXPECT_NEAR(p.y, expected[k].y, 1e-4f) << "seat " << shown[k];
    }
    EXPECT_EQ(r.seats[1]->transform()->localPosition(), (Vector3{0, 0, 0})) << "hidden seats are not placed";
}

TEST_F(RidePartsTest, SeatRingFollowsTheEvolutionLevelAndSeatUpgrades) {
    RideTests::SavedPark saved;
    saved.Add("carousel_1", 5);  // beyond the lists: their last entries
    auto r = BuildRing(saved, "carousel_1");
    // Added to the base radius of 2 that seat 0 gives: the last entry makes it 2 + 1 = 3.
    r.ring->m_evolutionRadiusChange = {0.f, 0.5f, 1.f};
    r.ring->m_evolutionPositionOffset = {{0, 0}, {0, 1}};
    Engine::World::Instance().RunFrame();
    EXPECT_FLOAT_EQ(r.ring->Radius(), 3.f);
    EXPECT_NEAR(r.ring->transform()->position().y, 1.f, 1e-5f);

    // Showing a fifth seat re-spaces the ring on a seat upgrade of this building only.
    r.seats[1]->SetActive(true);
    VModules::GameConfiguration::ConfigLoader::Modules seatsRow, ticketRow;
    seatsRow.statModified2 = ModuleStat::SeatsAmount;
    BuildingModuleInfo seats(seatsRow, 1.f), ticket(ticketRow, 1.f);
    // Right building, but a module that does not change the seat count; the next event is the
    // reverse. Neither may re-space the ring, so seat 1 is still at the origin.
    VEventManager::RaiseEvent(GameEvents::BuildingUpgraded{
        .buildingId = "carousel_1", .buildingConfig = nullptr, .moduleId = "ticket", .moduleInfo = &ticket});
    VEventManager::RaiseEvent(GameEvents::BuildingUpgraded{
        .buildingId = "carousel_2", .buildingConfig = nullptr, .moduleId = "seats", .moduleInfo = &seats});
    EXPECT_EQ(r.seats[1]->transform()->localPosition(), (Vector3{0, 0, 0}));
    VEventManager::RaiseEvent(GameEvents::BuildingUpgraded{
        .buildingId = "carousel_1", .buildingConfig = nullptr, .moduleId = "seats", .moduleInfo = &seats});
    // Five visible seats stand 72 degrees apart and seat 1 is now the second, at about (0.927,
    // 2.853). The radius is still 3: measuring the base again from the already moved seat 0 would
    // give 4.
    const float step = 2 * Engine::Mathf::PI / 5;
    EXPECT_NEAR(r.seats[1]->transform()->localPosition().x, 3 * std::cos(step), 1e-4f);
    EXPECT_NEAR(r.seats[1]->transform()->localPosition().y, 3 * std::sin(step), 1e-4f);
}

TEST_F(RidePartsTest, SeatRingTurnsSeatsOnlyWhenAskedTo) {
    RideTests::SavedPark saved;
    auto r = BuildRing(saved, "carousel_1");
    r.ring->m_rotationOnly = true;
    Engine::World::Instance().RunFrame();
    const std::vector<int> shown{0, 2, 3, 5};
    // Each visible seat is turned by its place on the ring: 0, 90, 180 and 270 degrees for seats
    // 0, 2, 3 and 5.
    for (size_t k = 0; k < shown.size(); ++k)
        EXPECT_NEAR(r.seats[static_cast<size_t>(shown[k])]->transform()->localRotation(), 90.f * static_cast<float>(k), 1e-3f);
    EXPECT_EQ(r.seats[2]->transform()->localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(RidePartsTest, BenchWidthFollowsTheVisibleSeats) {
    auto* boat = GameObject::Create("Boat");
    auto* bench = GameObject::Create("Bench", boat->transform());
    auto* sprite = bench->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite(Engine::Sprite::Procedural("bench", 64));
    // Width of the unscaled sprite in world units. Multiplying the bench's scale by it gives the
    // drawn width, so the checks do not depend on the sprite's size.
    const float natural = static_cast<float>(sprite->sprite()->width()) / sprite->sprite()->pixelsPerUnit();
    auto* seats = GameObject::Create("Seats", boat->transform());
    seats->SetActive(false);  // as a file builds it: fields first, then enabled
    std::vector<GameObject*> seat;
    for (int i = 0; i < 3; ++i) seat.push_back(GameObject::Create("Seat", seats->transform()));
    seat[2]->SetActive(false);
    auto* width = seats->AddComponent<SeatsBasedWidth>();
    width->SetSprite(sprite);
    // The number of visible seats is the index: none gives 0.5, one gives 1, two give 1.5, and
    // larger counts use the last entry.
    width->SetWidths({0.5f, 1.f, 1.5f});
    width->SetBuildingId("boat_1");
    seats->SetActive(true);
    EXPECT_NEAR(bench->transform()->localScale().x * natural, 1.5f, 1e-4f);  // 2 seats

    seat[2]->SetActive(true);  // more seats than entries: the last width
    seat[0]->SetActive(false);
    seat[1]->SetActive(false);
    // One seat is visible now, which would give a width of 1; staying at 1.5 proves the event was
    // ignored.
    VEventManager::RaiseEvent(GameEvents::EvolutionFinished{
        .buildingId = "boat_2", .buildingConfig = nullptr, .evolutions = {}, .moduleUnlockAnalyticReason = ""});
    EXPECT_NEAR(bench->transform()->localScale().x * natural, 1.5f, 1e-4f) << "another building's evolution";
    VEventManager::RaiseEvent(GameEvents::EvolutionFinished{
        .buildingId = "boat_1", .buildingConfig = nullptr, .evolutions = {}, .moduleUnlockAnalyticReason = ""});
    EXPECT_NEAR(bench->transform()->localScale().x * natural, 1.f, 1e-4f);
    seat[0]->SetActive(true);
    seat[1]->SetActive(true);
    // This event names no building, and the bench still measures itself again. Three seats index
    // past the list, so the last entry, 1.5, applies.
    VEventManager::RaiseEvent(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_NEAR(bench->transform()->localScale().x * natural, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(bench->transform()->localScale().y, 1.f);
}
