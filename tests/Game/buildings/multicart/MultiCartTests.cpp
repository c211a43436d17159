// The space park's multi-cart ride built from its real template: seats dealt
// to the carts, when a loading cart leaves (full, timed out, held by a
// blocked zone), the face slot a rider takes, a cart's run ending at the
// track's mark and the next cart moving up, and the cannons of its wagons.
// The test drives the ride's and the wagons' frames with a fixed step;
// boarding real visitors is the whole-chain test's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/Game/parks/slots/PlacementWorld.h"

#include "Engine/Core/Log.h"
#include "Game/buildings/visuals/BuildingVisuals.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scenes/SceneFile.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/multicart/MultiCart.h"
#include "Game/buildings/multicart/SpaceAttack.h"
#include "Game/buildings/queues/QueueKinds.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/buildings/rides/RideVehicles.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ModulesData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/types/TutorialStep.h"

using namespace Bustlefield;
using namespace Bustlefield::MultiCart;
using ParkBuildings::AttractionState;

namespace {

// Seconds per step. Times measured by counting these frames are exact only to one frame, hence the
// tolerances below.
constexpr float kFrame = 0.1f;

// The cases share one path: Build wakes the ride and switches off its own updates, NextState opens
// the loading cart, Seat fills it, and Frames moves time on. Nothing advances in between, so a
// case can check the state after a single step. The default argument lets the test macros
// construct the fixture, while a derived fixture can pass an edited configuration.
class MultiCartRide : public ::testing::Test {
protected:
    explicit MultiCartRide(std::shared_ptr<const PlacementTests::Document> document = nullptr) : w(std::move(document)) {}
    void SetUp() override {
        Config::SetInstance(&w.config);
        // The kinds are registered before Build instantiates the template, which names components
        // of these kinds and is expected to load with no errors.
        ParkBuildings::RegisterQueueKinds();
        ParkBuildings::RegisterRideKinds();
        ParkBuildings::RegisterBuildingVisualKinds();
        RegisterMultiCartKinds();
        auto& done = w.players.progress.completedTutorials;
        if (!done) done.emplace();
        done->push_back(Tutorial::TutorialStep::BuildAttraction);
        // The ride is the space park's.
        auto space = std::make_shared<Progress::ParkData>();
        space->unlockedAreas.emplace(std::vector<std::string>{"space_area_1"});
        (*w.players.progress.parksData)["space"] = space;
        // Switched to only after the space park's record is in the save, so there is park data to
        // find.
        w.parks.UpdateCurrentPark("space");
    }
    // The global instance points into this fixture's world, which is destroyed right after, so it
    // is cleared while the configuration still exists.
    void TearDown() override { Config::SetInstance(nullptr); }

    // The ride's save with its seats module at `seatsLevel` (0: 4 seats, 1: 6, 2: 8).
    void SaveSeatsLevel(int seatsLevel) {
        // The whole record of the ride is replaced, so a case that builds several rides starts
        // each from the given seats level and not from what the last one left in the save.
        auto& park = *w.players.progress.parksData->at("space");
        if (!park.buildingsData) park.buildingsData.emplace();
        auto record = std::make_shared<Progress::BuildingsData>();
        record->id = "space_attack";
        record->locked = false;
        record->opened = true;
        record->modules.emplace();
        auto seats = std::make_shared<Progress::ModulesData>();
        seats->id = "space_attack_seats";
        seats->level = seatsLevel;
        (*record->modules)["space_attack_seats"] = seats;
        (*park.buildingsData)["space_attack"] = record;
    }

    // The real template, injected and through its first frame; the test then runs its frames.
    // `seatsPerCart` below the template's 4 drops each cart's last seats (and their faces) before it wakes.
    MultiCartAttraction* Build(int seatsLevel, int seatsPerCart = 4) {
        SaveSeatsLevel(seatsLevel);
        auto doc = Engine::SceneFiles::ReadTemplateFile("prefab_space_attack");
        EXPECT_NE(doc, nullptr);
        if (!doc) return nullptr;
        auto* holder = Engine::GameObject::Create("Holder");
        // An inactive holder keeps the components from waking as they are created. That leaves
        // time to trim the seats and inject the services; activating it afterwards wakes the ride
        // with everything in place.
        holder->SetActive(false);
        int errors = 0;
        auto* root = Engine::SceneFiles::Instantiate(*doc, holder->transform(), &errors);
        EXPECT_EQ(errors, 0);
        // The faces lie in one list, four per cart, so i % 4 is the seat within its cart. With 3
        // seats, slots 3, 7 and 11 drop out and nine of the twelve remain. The carts' own seat
        // lists are cut to the same length, because a face's slot is worked out from the seats per
        // cart.
        if (seatsPerCart < 4) {
            auto* templateRide = root->GetComponentInChildren<MultiCartAttraction>(true);
            std::vector<Engine::SpriteRenderer*> faces;
            for (size_t i = 0; i < templateRide->m_attractionVisitors.size(); ++i)
                if (static_cast<int>(i % 4) < seatsPerCart) faces.push_back(templateRide->m_attractionVisitors[i]);
            templateRide->m_attractionVisitors = faces;
            for (auto& seat : templateRide->m_attractionSeats)
                seat->GetComponent<MultiCartTrain>()->m_seatVisuals.resize(static_cast<size_t>(seatsPerCart));
        }
        w.container.InjectGameObject(holder);
        holder->SetActive(true);
        w.Frames(1);
        auto* ride = root->GetComponentInChildren<MultiCartAttraction>();
        EXPECT_NE(ride, nullptr);
        if (!ride) return nullptr;
        EXPECT_TRUE(ride->IsInitialized());
        // From here the test steps the ride, its carts and their cannons itself.
        ride->SetEnabled(false);
        for (auto* cart : ride->Trains()) cart->SetEnabled(false);
        for (auto* wagon : root->GetComponentsInChildren<SpaceAttackWagon>(true)) wagon->SetEnabled(false);
        return ride;
    }
    // The ride ticks first and each cart's state is read afterwards, so a cart sent off by this
    // tick already moves in the same frame. Carts in other states are left to the ride's tick, and
    // the cannons are not stepped here.
    static void Frames(MultiCartAttraction* ride, int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            ride->Tick(dt);
            for (auto* cart : ride->Trains())
                if (cart->State() == AttractionState::Service) cart->Step(dt);
        }
    }
    // Reads the duration from the ride itself, so the cases follow the template's figures. A state
    // without a setting gives -1.
    static float Setting(const MultiCartAttraction* ride, AttractionState state) {
        for (const auto& s : ride->m_stateSettings)
            if (s.state == state) return s.time;
        return -1;
    }
    // What boarding a rider does to the loading cart's bookkeeping.
    static void Seat(MultiCartAttraction* ride, int riders) {
        // SetLoad takes the ride's new total, not the cart's, together with the cart that gains or
        // loses the difference. Both are read again for each rider, so each call adds exactly one.
        for (int i = 0; i < riders; ++i) ride->SetLoad(ride->Load() + 1, ride->LoadingTrain());
    }
    // The list must hold at least one blocker. The cases call its trigger handlers directly,
    // without moving colliders through the physics.
    static MultiCartBlocker* Blocker(MultiCartAttraction* ride) { return ride->m_pathBlockers.front().Get(); }

    PlacementTests::World w;
};

}  // namespace

TEST_F(MultiCartRide, TheSeatsAreDealtToTheCartsInOrderAndAnEmptyCartIsHidden) {
    struct Case {
        int seatsLevel;
        std::vector<int> seats;
    } cases[] = {{0, {4, 0, 0}}, {1, {4, 2, 0}}, {2, {4, 4, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("seats level " + std::to_string(c.seatsLevel));
        auto* ride = Build(c.seatsLevel);
        ASSERT_NE(ride, nullptr);
        const auto carts = ride->Trains();
        // The ride has three carts at each level, and only the dealing differs: 6 seats fill the
        // first cart with 4, give 2 to the second and leave the third with none.
        ASSERT_EQ(carts.size(), 3u);
        std::vector<int> seats;
        for (auto* cart : carts) {
            seats.push_back(cart->CurrentSeats());
            EXPECT_EQ(cart->gameObject()->activeSelf(), cart->CurrentSeats() > 0);
            EXPECT_EQ(cart->GetMaxSeats(), 4);
        }
        EXPECT_EQ(seats, c.seats);
        // Hidden carts are left out of the line as well, so none without seats can come up for
        // loading.
        EXPECT_EQ(ride->GetActiveTrains().size(), ride->QueueTrains().size());
        EXPECT_EQ(ride->LoadingTrain(), carts.front());
        if (c.seatsLevel == 1) {
            // Two seats: the first two at the left and right centre, the rest hidden.
            auto* second = carts[1];
            EXPECT_TRUE(second->m_seatVisuals[0]->activeSelf());
            EXPECT_TRUE(second->m_seatVisuals[1]->activeSelf());
            EXPECT_FALSE(second->m_seatVisuals[2]->activeSelf());
            EXPECT_FALSE(second->m_seatVisuals[3]->activeSelf());
            EXPECT_TRUE(second->m_seatVisuals[0]->transform()->localPosition() == second->m_leftCentre);
            EXPECT_TRUE(second->m_seatVisuals[1]->transform()->localPosition() == second->m_rightCentre);
        }
    }
}

TEST_F(MultiCartRide, AFullLoadingCartLeavesAtOnceOnlyWhenTheRideSwitchesOnLoad) {
    for (bool switchOnLoad : {true, false}) {
        SCOPED_TRACE(switchOnLoad ? "switches on load" : "waits for its time");
        auto* ride = Build(0);
        ASSERT_NE(ride, nullptr);
        // Set on the built ride, overriding the template, so the same full cart is tried both
        // ways.
        ride->m_switchStateOnLoad = switchOnLoad;
        auto* cart = ride->LoadingTrain();
        ride->NextState(cart);
        ASSERT_EQ(cart->State(), AttractionState::Charging);
        EXPECT_FLOAT_EQ(cart->StateTime, Setting(ride, AttractionState::Charging));
        Seat(ride, 4);
        ASSERT_TRUE(cart->IsFullyOccupied());
        Frames(ride, 1);
        if (switchOnLoad) {
            EXPECT_EQ(cart->State(), AttractionState::Service);
            continue;
        }
        EXPECT_EQ(cart->State(), AttractionState::Charging);
        // Starts at 1 because the frame run above already used up part of the charging time. The
        // limit of 1000 keeps a cart that never leaves from hanging the test.
        int frames = 1;
        while (cart->State() == AttractionState::Charging && frames < 1000) {
            Frames(ride, 1);
            ++frames;
        }
        EXPECT_EQ(cart->State(), AttractionState::Service);
        EXPECT_NEAR(frames * kFrame, Setting(ride, AttractionState::Charging), kFrame + 1e-3);
    }
}

TEST_F(MultiCartRide, ACartInsideTheBlockersZoneHoldsAFullCartAtTheStationUntilTheZoneEmpties) {
    // 6 seats put two carts in use, one to load and one to stand in the zone.
    auto* ride = Build(1);
    ASSERT_NE(ride, nullptr);
    auto* loading = ride->LoadingTrain();
    auto* other = ride->Trains()[1];
    auto* otherCollider = other->gameObject()->GetComponent<Engine::Collider2D>();
    ASSERT_NE(otherCollider, nullptr);
    Blocker(ride)->OnTriggerEnter2D(otherCollider);
    ASSERT_TRUE(ride->IsPathBlocked());

    ride->NextState(loading);
    Seat(ride, 4);
    // The charging time in frames plus 20 more, about 2 s too long. The timer keeps counting below
    // zero meanwhile, so the wait is over and the zone alone holds the cart.
    Frames(ride, static_cast<int>(Setting(ride, AttractionState::Charging) / kFrame) + 20);
    EXPECT_EQ(loading->State(), AttractionState::Charging) << "full and past its time, but the zone is taken";
    EXPECT_LT(loading->StateTime, 0);

    Blocker(ride)->OnTriggerExit2D(otherCollider);
    // One frame is enough: the cart is full and its time has passed, so it leaves at the first
    // tick that finds the zone empty.
    Frames(ride, 1);
    EXPECT_EQ(loading->State(), AttractionState::Service);
    EXPECT_EQ(ride->LoadingTrain(), other) << "the next cart in line loads";
    EXPECT_EQ(ride->QueueTrains().back(), loading);
}

TEST_F(MultiCartRide, WithTwoCartsOfThreeSeatsTheSecondCartsFirstRiderTakesFaceSlotThree) {
    auto* ride = Build(1, 3);  // 6 seats: 3 + 3, the third cart hidden
    ASSERT_NE(ride, nullptr);
    ASSERT_EQ(ride->GetActiveTrains().size(), 2u);
    // The maximum counts all three carts, the hidden one too: 3 x 3 = 9, although only 6 seats are
    // in use.
    ASSERT_EQ(ride->MaxLoad(), 9);
    auto* first = ride->LoadingTrain();
    ride->NextState(first);
    // The 7 passed in has no effect: the slot is the cart's place times its seats plus its riders
    // so far, here 0 x 3 + 0 = 0.
    ride->SetVisitorMood(7, "Glyphs/1F600");  // the index is the ride's to choose
    EXPECT_EQ(ride->m_attractionVisitors[0]->sprite(), Engine::Sprite::Load("Glyphs/1F600"));
    Seat(ride, 3);
    Frames(ride, 1);
    ASSERT_EQ(first->State(), AttractionState::Service);

    auto* second = ride->LoadingTrain();
    ASSERT_NE(second, first);
    ride->SetVisitorMood(0, "Glyphs/1F60E");
    EXPECT_EQ(ride->m_attractionVisitors[3]->sprite(), Engine::Sprite::Load("Glyphs/1F60E")) << "1 × 3 seats + 0";
    Seat(ride, 1);
    EXPECT_EQ(second->Load, 1);
    EXPECT_EQ(ride->Load(), 4);
    // Three riders of the first cart and one of the second fill slots 0 to 3; slots 4 and 5 are
    // free seats and show no face.
    for (size_t slot = 0; slot < 6; ++slot)
        EXPECT_EQ(ride->m_attractionVisitors[slot]->gameObject()->activeSelf(), slot < 4) << "face slot " << slot;
}

TEST_F(MultiCartRide, ACartsRunEndsAtTheTracksMarkAndTheSoleCartLoadsAgainAfterItsRiders) {
    auto* ride = Build(0);
    ASSERT_NE(ride, nullptr);
    ASSERT_EQ(ride->GetActiveTrains().size(), 1u);
    auto* cart = ride->LoadingTrain();
    Frames(ride, 16);  // the queue slots are taken 1.5 s after the first frame
    ASSERT_EQ(ride->InitialDistances().size(), 3u);
    const float station = ride->InitialDistances().front();

    ride->NextState(cart);
    Seat(ride, 4);
    Frames(ride, 1);
    ASSERT_EQ(cart->State(), AttractionState::Service);
    EXPECT_EQ(ride->CartsInService(), 1);
    EXPECT_EQ(ride->LoadingTrain(), cart) << "the only cart is the next to load too";
    // The Service has no timer: only the mark on the track ends it.
    int frames = 0;
    // The limit turns a missed end mark into a failed assertion below instead of an endless loop.
    while (cart->State() == AttractionState::Service && frames < 5000) {
        Frames(ride, 1);
        ++frames;
    }
    ASSERT_EQ(cart->State(), AttractionState::Exiting) << "the run never reached the end mark";
    // The run has to last more than a second, so an end mark that triggered as the cart set off
    // would be noticed.
    EXPECT_GT(frames * kFrame, 1.f);
    EXPECT_EQ(ride->CartsInService(), 0);
    EXPECT_NEAR(cart->GetCurrentPathTime(), 0.02f, 0.02f);

    // Its riders get off together, then it glides back and loads again.
    const int riders = ride->Load();
    ASSERT_EQ(riders, 4);
    // The count carries on from the first loop, so the higher limit leaves at least 5000 frames
    // for getting off.
    while (cart->State() == AttractionState::Exiting && frames < 10000) {
        Frames(ride, 1);
        ++frames;
    }
    EXPECT_EQ(cart->State(), AttractionState::Inactive);
    EXPECT_EQ(ride->Load(), 0);
    EXPECT_EQ(cart->Load, 0);
    EXPECT_TRUE(ride->ReleaseTrains().empty());
    // Up to 60 s for the glide back. The cart is no longer in Service, so Frames does not step it
    // and only the ride's tick can move it.
    Frames(ride, 600);
    const float length = cart->GetPathLength();
    // The distance keeps growing from lap to lap, so it is reduced to a place on the track before
    // it is compared: on a track of length 50, a distance of 53 is place 3.
    EXPECT_NEAR(std::fmod(cart->DistanceTravelled(), length), station, 0.05f) << "back at the station";
}

TEST_F(MultiCartRide, LoadBookkeepingIgnoresALossWithNothingToReleaseAndClampsANegativeCart) {
    auto* ride = Build(1);
    ASSERT_NE(ride, nullptr);
    auto* first = ride->LoadingTrain();
    Seat(ride, 2);
    // A total of 0 after 2 asks for a loss of two riders. It is refused as a whole, leaving the
    // ride's total and the cart's count in agreement.
    ride->SetLoad(0, first);
    EXPECT_EQ(ride->Load(), 2) << "no cart awaits release: the loss is ignored";
    EXPECT_EQ(first->Load, 2);

    ride->NextState(first);
    // The first cart still holds 2 riders, so two more fill its 4 seats and one frame sends it
    // off.
    Seat(ride, 2);
    Frames(ride, 1);
    ASSERT_EQ(first->State(), AttractionState::Service);
    auto* second = ride->LoadingTrain();
    Engine::Log::Capture log;
    // The total falls from 4 to 0, and taking those four from a cart with none would leave it at
    // -4. The cart is held at 0, the total still becomes 0, and the error names the cart.
    ride->SetLoad(0, second);  // a loss on a cart that holds nobody
    EXPECT_EQ(second->Load, 0);
    EXPECT_EQ(ride->Load(), 0);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Load < 0: Cart 1"));
}

// ---- the wagons' cannons ----------------------------------------------------------------------

namespace {
// The wagon is taken from the cart's first additional behaviour, so that list must not be empty. A
// behaviour of another type gives null.
SpaceAttackWagon* WagonOf(MultiCartTrain* cart) {
    return dynamic_cast<SpaceAttackWagon*>(cart->m_additionalBehaviours.front().Get());
}
}  // namespace

TEST_F(MultiCartRide, AMovingCannonFiresEveryIntervalPlusAFrameAimingOnlyInTheLastHalfSecond) {
    auto* ride = Build(0);
    ASSERT_NE(ride, nullptr);
    auto* wagon = WagonOf(ride->LoadingTrain());
    ASSERT_NE(wagon, nullptr);
    auto* shooting = wagon->m_shootingBehaviour.Get();
    ASSERT_NE(shooting, nullptr);
    // The frame numbers expected below are worked out from these template values, so a changed
    // template fails here first, with a clear cause.
    ASSERT_FLOAT_EQ(shooting->m_shootingInterval, 2.f);
    ASSERT_FLOAT_EQ(shooting->m_timeToAim, 0.5f);
    ASSERT_EQ(shooting->m_bullets.size(), 3u);
    wagon->OnStartMoving();
    // Eighths of a second add up exactly: 2 s is 16 frames.
    constexpr float kEighth = 0.125f;
    std::vector<int> shotFrames, bullets;
    int last = shooting->LastBulletIndex(), aimingFrames = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        const float angleBefore = wagon->TargetAngle();
        // The shot and the aiming are both read off the wagon after its step: a changed bullet
        // index means it fired, a changed target angle means it aimed.
        wagon->Step(kEighth);
        if (shooting->LastBulletIndex() != last) {
            last = shooting->LastBulletIndex();
            shotFrames.push_back(frame);
            bullets.push_back(last);
        }
        if (wagon->ShootingTimer() > 0.5f)
            EXPECT_FLOAT_EQ(wagon->TargetAngle(), angleBefore) << "aimed outside the last half second, frame " << frame;
        else if (wagon->TargetAngle() != angleBefore)
            ++aimingFrames;
    }
    ASSERT_GE(shotFrames.size(), 4u);
    // 16 frames of 0.125 s use up the 2 s, and the shot comes on the frame after. At 17 frames a
    // shot, 100 frames hold five: 17, 34, 51, 68 and 85.
    EXPECT_EQ(shotFrames.front(), 17);
    for (size_t i = 1; i < shotFrames.size(); ++i)
        EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 17) << "16 frames of the interval plus the re-arming frame";
    // The three bullets are reused in a ring, each shot taking the one after the last index: from
    // 0 it goes to 1, 2, 0 and 1 again.
    EXPECT_EQ(std::vector<int>(bullets.begin(), bullets.begin() + 4), (std::vector<int>{1, 2, 0, 1}));
    EXPECT_GT(aimingFrames, 0) << "the cannon turned to its targets";
}

TEST_F(MultiCartRide, AStoppingCartsCannonSwingsBackTheShorterWay) {
    auto* ride = Build(0);
    ASSERT_NE(ride, nullptr);
    auto* cart = ride->LoadingTrain();
    auto* wagon = WagonOf(cart);
    ASSERT_NE(wagon, nullptr);
    auto* cannon = wagon->m_cannon->transform();
    const float ahead = cart->transform()->rotation();
    struct Case {
        float from;       // degrees from straight ahead
        float direction;  // +1: turning up, −1: turning down
    } cases[] = {{40, -1}, {-40, 1}, {170, -1}, {190, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // Called for each case, because the previous one has already brought the cannon back to
        // rest.
        wagon->OnFinishMoving();
        cannon->SetRotation(ahead + c.from);
        wagon->Step(kFrame);
        float moved = cannon->rotation() - (ahead + c.from);
        // Brings the difference into -180 to 180 degrees, so an angle reported a full turn away
        // does not look like a large move. In the same way 190 is -170, from where turning up is
        // shorter.
        moved = std::remainder(moved, 360.f);
        EXPECT_NEAR(moved, c.direction * 120.f * kFrame, 1e-3) << "the reset speed, the shorter way";
        // At 12 degrees a step, 40 steps cover 480, well beyond the 170 that the farthest case
        // needs.
        for (int i = 0; i < 40; ++i) wagon->Step(kFrame);
        EXPECT_NEAR(std::remainder(cannon->rotation() - ahead, 360.f), 0.f, 0.11f);
    }
}

TEST_F(MultiCartRide, BulletsMoveAFixedStepPerFrameSoFasterFramesMakeThemFaster) {
    auto* ride = Build(0);
    ASSERT_NE(ride, nullptr);
    auto* shooting = WagonOf(ride->LoadingTrain())->m_shootingBehaviour.Get();
    shooting->SetEnabled(false);
    auto* origin = Engine::GameObject::Create("Origin")->transform();
    auto* target = shooting->m_targets.front().Get();
    const Engine::Vector3 to = target->transform()->position();
    // Two units to the left at the same height, so the bullet flies along x and its x position
    // alone measures the distance covered.
    origin->SetPosition({to.x - 2.f, to.y, 0});
    origin->SetRotation(0);
    shooting->Shoot(origin, target);
    // The first shot takes the bullet after index 0, which is why number 1 is checked.
    auto* bullet = shooting->m_bullets[1].Get();
    ASSERT_TRUE(bullet->activeSelf());
    // Update takes no time step, so ten calls stand for ten frames of whatever length.
    for (int i = 0; i < 10; ++i) shooting->Update();
    EXPECT_NEAR(bullet->transform()->position().x, to.x - 2.f + 10 * shooting->m_bulletSpeed, 1e-4)
        << "ten frames, ten steps, whatever the frame time";
    // Past its target the bullet is hidden.
    for (int i = 0; i < 100 && bullet->activeSelf(); ++i) shooting->Update();
    EXPECT_FALSE(bullet->activeSelf());
}

namespace {
// The space ride whose speed module doubles the ride's speed at its next level.
class MultiCartBoostRide : public MultiCartRide {
protected:
    MultiCartBoostRide()
        : MultiCartRide(PlacementTests::EditedWholeDocument([](nlohmann::json& json) {
              // The rows are edited in the document handed to the base fixture, so the world
              // builds its catalogue from the changed module. The values are percentages by level:
              // level 1 adds 100, which doubles the speed.
              for (auto& row : json["modules"])
                  if (row["id"] == "space_attack_speed") {
                      row["statModified"] = static_cast<int>(ParkBuildings::ModuleStat::BoostSpeed);
                      row["statValues"] = {0, 100, 200, 300};
                  }
          })) {}
};
}  // namespace

TEST_F(MultiCartBoostRide, ASpeedUpgradeSpeedsUpTheCartOnItsRunAndTheNextRunsToo) {
    auto* ride = Build(0);
    ASSERT_NE(ride, nullptr);
    auto* cart = ride->LoadingTrain();
    Frames(ride, 16);
    ride->NextState(cart);
    Seat(ride, 4);
    Frames(ride, 1);
    ASSERT_EQ(cart->State(), AttractionState::Service);
    const float before = cart->Speed();
    ASSERT_GT(before, 0);

    // The module one level up, then the upgrade heard.
    auto record = w.players.progress.parksData->at("space")->GetBuildingData("space_attack");
    // SaveSeatsLevel recorded only the seats module, so the speed module's record is added here at
    // level 1.
    auto speed = std::make_shared<Progress::ModulesData>();
    speed->id = "space_attack_speed";
    speed->level = 1;
    (*record->modules)["space_attack_speed"] = speed;
    // The stat block does not follow the save by itself, so it is recomputed before the ride hears
    // of the upgrade and uses the new speed.
    ride->GetModulesInfo()->UpdateValues();
    // The event carries a plain pointer to the module, so this variable keeps the module alive
    // through the call.
    auto module = w.manager.GetModule("space_attack_speed");
    ASSERT_NE(module, nullptr);
    // (The test steps the ride itself, switched off: it is handed the event.)
    ride->OnBuildingUpgradedEvent(GameEvents::BuildingUpgraded{.buildingId = "space_attack",
                                                               .buildingConfig = ride->Config(),
                                                               .moduleId = "space_attack_speed",
                                                               .moduleInfo = module.get()});
    EXPECT_NEAR(cart->Speed(), before * 2, before * 1e-3) << "the running cart goes twice as fast";
    EXPECT_EQ(cart->State(), AttractionState::Service) << "its run goes on";
    EXPECT_NEAR(Setting(ride, AttractionState::Service), ride->Config()->lapsTime.secondsValue / 2, 1e-3)
        << "the next runs take half the time";

    // A module of another stat leaves the speed alone.
    const float boosted = cart->Speed();
    // The seats module goes through the same handler, which must tell by the changed stat that the
    // speed is not concerned; doubling again would give four times the first speed.
    ride->OnBuildingUpgradedEvent(
        GameEvents::BuildingUpgraded{.buildingId = "space_attack",
                                     .buildingConfig = ride->Config(),
                                     .moduleId = "space_attack_seats",
                                     .moduleInfo = w.manager.GetModule("space_attack_seats").get()});
    EXPECT_FLOAT_EQ(cart->Speed(), boosted);
}

TEST_F(MultiCartRide, EachCartSettingOffReplaysTheStationsStartingSignalFromItsStart) {
    auto* ride = Build(1);  // 6 seats: two carts
    ASSERT_NE(ride, nullptr);
    auto* signal = ride->m_onStartAnimation;
    ASSERT_NE(signal, nullptr) << "the template's starting signal";
    auto* flag = signal->transform()->Find("Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(signal->isPlaying());
    EXPECT_FALSE(flag->gameObject()->activeSelf());

    auto* first = ride->LoadingTrain();
    ride->NextState(first);
    Seat(ride, 4);
    Frames(ride, 1);
    ASSERT_EQ(first->State(), AttractionState::Service);
    EXPECT_TRUE(signal->isPlaying());
    // Applies the animation's current pose at once. The world runs no frame here, so without it
    // the flag would still show its earlier state.
    signal->Sample();
    EXPECT_TRUE(flag->gameObject()->activeSelf()) << "the flag is up as the cart sets off";
    // Played out, the flag is down again.
    auto* state = signal->State("RideStart");
    ASSERT_NE(state, nullptr);
    state->SetTime(0.85f);
    signal->Sample();
    EXPECT_FALSE(flag->gameObject()->activeSelf());

    // The next cart's start plays it again from its beginning.
    auto* second = ride->LoadingTrain();
    ASSERT_NE(second, first);
    ride->NextState(second);
    // Two riders fill the second cart, which got only 2 of the 6 seats.
    Seat(ride, 2);
    Frames(ride, 1);
    ASSERT_EQ(second->State(), AttractionState::Service);
    EXPECT_TRUE(signal->isPlaying());
    // The time was set to 0.85 above, so a value under 0.2 shows that the animation was rewound
    // and did not just play on.
    EXPECT_LT(state->time(), 0.2f);
}

TEST_F(MultiCartRide, ARiderInAHelmetShowsItOnItsSeatAndABareRiderAfterItShowsNone) {
    auto* ride = Build(0);
    ASSERT_NE(ride, nullptr);
    EXPECT_TRUE(ride->m_putVRHelmet) << "the space ride's riders put on a helmet";
    // Faces and glasses are matched by index, so the two lists must have the same length.
    ASSERT_EQ(ride->m_glassesSlots.size(), ride->m_attractionVisitors.size()) << "every face has its glasses";
    auto* glasses = ride->m_glassesSlots[0];
    ASSERT_NE(glasses, nullptr);
    EXPECT_EQ(glasses->transform()->parent(), ride->m_attractionVisitors[0]->transform());

    MultiCart::RiderLook helmet;
    helmet.glassesSprite = ride->m_vrHelmetSprite;
    ride->SetVisitorMoodAndGlasses(0, helmet);
    EXPECT_TRUE(glasses->gameObject()->activeSelf());
    EXPECT_EQ(glasses->sprite(), Engine::Sprite::Load(ride->m_vrHelmetSprite));
    // The glasses take the sorting order of their face, so they are drawn in the same layer
    // position as the rider wearing them.
    EXPECT_EQ(glasses->sortingOrder(), ride->m_attractionVisitors[0]->sortingOrder());

    // A look with no glasses set must switch the renderer off, because the seat is reused and
    // would otherwise keep the last rider's helmet.
    ride->SetVisitorMoodAndGlasses(0, MultiCart::RiderLook{});
    EXPECT_FALSE(glasses->gameObject()->activeSelf()) << "the seat's next rider wears nothing";
}
