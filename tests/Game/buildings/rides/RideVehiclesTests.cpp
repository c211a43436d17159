// Vehicles on a ride's track: whole-lap runs from the previous stop point,
// actions at path fractions, speed zones, a path per evolution, the track's
// zones and the bull's fire.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/rides/RideVehicles.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/services/sceneutils/LegacySpriteAnimation.h"
#include "Game/services/sceneutils/SpriteLayerReplacer.h"
#include "RideFixtures.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield::ParkBuildings;
using Engine::GameObject;
using Engine::Vector3;
using Engine::Spline::SplinePath;

namespace {

// Counts the laps a train passes its mark.
class CountingTrigger : public PathTrigger {
public:
    // A count rather than a flag, so a mark that fires twice in one pass is noticed.
    int fired = 0;
    void DoTriggerAction(RollercoasterTrain&) override { ++fired; }
};

// The helpers create objects and nothing more: Train does not call Initialize, so each test
// decides when a wagon takes its place on the track. Most tests call Step or the zone handlers
// directly, which keeps distances exact. The returned pointers belong to the world and are valid
// until its next reset.
class RideVehiclesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::Render::EnsureInstalled();
    }
    void TearDown() override { Engine::World::Instance().Reset(); }

    // A closed square of side 12.5 (length 50) from the origin.
    SplinePath* Track(const std::string& name = "Track", float side = 12.5f) {
        auto* go = GameObject::Create(name);
        auto* path = go->AddComponent<SplinePath>();
        // Distance runs counter-clockwise from the origin: the corners of the default square lie
        // at 0, 12.5, 25 and 37.5. Closing the path adds the last side, back to 50.
        path->SetPoints({{0, 0}, {side, 0}, {side, side}, {0, side}});
        path->SetClosed(true);
        return path;
    }
    // A train standing at `place` on the track, placed by the ride.
    RollercoasterTrain* Train(SplinePath* path, Vector3 place, const std::string& name = "Wagon") {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(place);
        auto* train = go->AddComponent<RollercoasterTrain>();
        train->SetPath(path);
        return train;
    }
};

}  // namespace

TEST_F(RideVehiclesTest, EveryRunIsWholeLapsFromThePreviousStopPoint) {
    auto* path = Track();
    // Two full sides, 25, plus 5 along the top, which runs from right to left from x = 12.5 to
    // 7.5.
    auto* train = Train(path, {7.5f, 12.5f});  // 30 along the track
    train->Initialize();
    EXPECT_FLOAT_EQ(train->DistanceTravelled(), 30.f);
    // Target and distance are equal until a run is given, which is what keeps the train standing.
    EXPECT_FLOAT_EQ(train->TargetDistance(), 30.f);

    train->UpdateLapsAndSpeed(2, 1.f);  // one lap a second: 50 units a second
    // Two laps of 50 on top of the 30 where it stood.
    EXPECT_FLOAT_EQ(train->TargetDistance(), 130.f);
    EXPECT_FLOAT_EQ(train->Speed(), 50.f);
    // 1.98 s * 50 = 99 units, one short of the target.
    train->Step(1.98f);
    EXPECT_NEAR(train->DistanceTravelled(), 129.f, 1e-3f);
    // A boost changes the pace, not where the run ends.
    train->UpdateSpeed(7, 1.f);
    EXPECT_FLOAT_EQ(train->TargetDistance(), 130.f);
    // 0.04 s * 50 = 2 units. The last step is not cut off at 130, so the train stops one unit
    // beyond it.
    train->Step(0.04f);
    EXPECT_NEAR(train->DistanceTravelled(), 131.f, 1e-3f);
    train->Step(1.f);
    EXPECT_NEAR(train->DistanceTravelled(), 131.f, 1e-3f);  // past the target it stands

    // The overshoot of the last frame does not carry into the next run.
    train->UpdateLapsAndSpeed(2, 1.f);
    // The new run starts from the old target, 130, not from the 131 where the train stands.
    // Otherwise each run would shift the stopping point by its overshoot.
    EXPECT_FLOAT_EQ(train->InitialDistance(), 130.f);
    EXPECT_FLOAT_EQ(train->TargetDistance(), 230.f);
}

TEST_F(RideVehiclesTest, TriggersFireOncePerPassAndNeverForAStandingTrain) {
    auto* path = Track();
    auto* train = Train(path, {0, 0});
    std::vector<CountingTrigger*> triggers;
    // Fractions of the path: one mark at the start, one halfway round at 25 units.
    for (float at : {0.f, 0.5f}) {
        auto* trigger = GameObject::Create("Mark")->AddComponent<CountingTrigger>();
        trigger->SetPath(path);
        trigger->SetPathTime(at);
        train->AddPathTrigger(trigger);
        triggers.push_back(trigger);
    }
    train->Initialize();
    // Ten seconds of steps while target and distance are equal. The start mark lies right where
    // the train stands and must still not fire.
    for (int i = 0; i < 200; ++i) train->Step(0.05f);
    EXPECT_EQ(triggers[0]->fired, 0) << "a train that was never sent fires nothing";
    EXPECT_EQ(triggers[1]->fired, 0);

    train->UpdateLapsAndSpeed(3, 1.f);
    // Each step covers 3.5 units, so the train passes 25, 75 and 125 for the middle mark and 50,
    // 100 and 150 for the start. Step 43 ends the run at 150.5, just beyond the third wrap; the
    // remaining steps stand still and must add nothing.
    for (int i = 0; i < 200; ++i) train->Step(0.07f);  // 3 laps, then standing a long while
    EXPECT_EQ(triggers[0]->fired, 3) << "once on every wrap past the end";
    EXPECT_EQ(triggers[1]->fired, 3) << "once in the middle of every lap";
}

TEST_F(RideVehiclesTest, PathTriggerCrossingTest) {
    auto* trigger = GameObject::Create("Mark")->AddComponent<CountingTrigger>();
    struct Case {
        float at, prev, now;
        bool fires;
    };
    // A mark fires when it lies after the previous position and no further than the current one.
    // Leaving out the previous end makes a mark hit exactly on a frame fire once, not again in the
    // next frame. When the current fraction is smaller than the previous one, the train wrapped:
    // marks above the previous or up to the current position fire, so 0.95 and 0.05 do and 0.5
    // does not.
    const Case cases[] = {
        {0.5f, 0.4f, 0.6f, true},   {0.5f, 0.5f, 0.6f, false},  // already passed last frame
        {0.5f, 0.4f, 0.5f, true},   {0.5f, 0.6f, 0.6f, false},  // standing
        {0.f, 0.9f, 0.1f, true},    {0.f, 0.1f, 0.2f, false},   // the start fires on the wrap only
        {0.95f, 0.9f, 0.1f, true},  {0.05f, 0.9f, 0.1f, true},  // both sides of a wrap
        {0.5f, 0.9f, 0.1f, false},
    };
    for (const auto& c : cases) {
        trigger->SetPathTime(c.at);
        EXPECT_EQ(trigger->HasTriggered(c.prev, c.now), c.fires) << c.at << " from " << c.prev << " to " << c.now;
    }
}

TEST_F(RideVehiclesTest, MissingPathIsReportedAndATrainWithoutOneStays) {
    Engine::Log::Capture log;
    // This mark is given no path, which it reports in the first frame.
    GameObject::Create("Mark")->AddComponent<CountingTrigger>();
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "must not be empty"));

    // With no path there is no length to measure laps by, so each of the next three calls has to
    // cope with null and leave the wagon where it was placed.
    auto* train = Train(nullptr, {3, 4});
    train->Initialize();
    train->UpdateLapsAndSpeed(2, 1.f);
    train->Step(1.f);
    EXPECT_FLOAT_EQ(train->DistanceTravelled(), 0.f);
    EXPECT_EQ(train->transform()->position(), (Vector3{3, 4, 0}));
}

TEST_F(RideVehiclesTest, SpeedZonesScaleTheRidesSpeedWithoutCompounding) {
    auto* path = Track();
    auto* front = Train(path, {0, 0}, "Front");
    auto* back = Train(path, {0, 1}, "Back");
    for (auto* t : {front, back}) {
        t->Initialize();
        // 0.2 laps a second on a track of 50.
        t->UpdateLapsAndSpeed(2, 0.2f);  // 10 units a second
    }
    auto* changer = front->gameObject()->AddComponent<RollercoasterWagonSpeedChanger>();
    // The changer sits on the front wagon but lists both, so a zone touched by the front wagon
    // changes the speed of the whole train.
    changer->m_rollercoasterTrains = {Engine::Ref<RollercoasterTrain>(front), Engine::Ref<RollercoasterTrain>(back)};
    // On the same object as the changer: the zone is handed just the collider and reaches the
    // changer from there.
    auto* collider = front->gameObject()->AddComponent<Engine::BoxCollider2D>();

    auto* slow = GameObject::Create("Slow")->AddComponent<RollercoasterWagonTriggerSpeed>();
    slow->m_speedCoefficient = 0.5f;
    auto* restore = GameObject::Create("Restore")->AddComponent<RollercoasterWagonTriggerSpeed>();
    restore->m_speedCoefficient = 1.f;

    slow->OnTriggerEnter2D(collider);
    // The factor applies to the ride's speed, so it stays at 10 * 0.5 = 5; applied to the current
    // speed it would fall to 2.5.
    slow->OnTriggerEnter2D(collider);  // a second slow zone does not halve again
    EXPECT_FLOAT_EQ(front->Speed(), 5.f);
    EXPECT_FLOAT_EQ(back->Speed(), 5.f);
    // A factor of 1 brings the ride's speed back whatever zones came before, so a restoring zone
    // need not know how much an earlier one slowed the train.
    restore->OnTriggerEnter2D(collider);
    EXPECT_EQ(front->Speed(), 10.f);  // exactly the ride's speed
    EXPECT_EQ(back->Speed(), 10.f);

    // A wagon without a speed changer is left alone.
    auto* other = GameObject::Create("Plain")->AddComponent<Engine::BoxCollider2D>();
    slow->OnTriggerEnter2D(other);
    EXPECT_EQ(front->Speed(), 10.f);
}

TEST_F(RideVehiclesTest, PathPerEvolutionMovesTheTrainsAndBoundsTheLevel) {
    auto* first = Track("First", 12.5f);
    auto* second = Track("Second", 20.f);
    // The points are relative to the track's object, so this track starts at (100, 0) in the
    // world.
    second->transform()->SetPosition({100, 0, 0});
    auto* ride = GameObject::Create("Ride");
    ride->AddComponent<RideTests::TestBuilding>()->id = "coaster_1";
    auto* manager = ride->AddComponent<AttractionMultiplePathsManager>();
    auto* train = Train(first, {5, 0});
    train->Initialize();
    // Evolution levels count from 1 and the list from 0: level 1 uses the first path, level 2 the
    // second.
    manager->SetPaths({first->gameObject(), second->gameObject()});
    manager->SetTrains({train->gameObject()});

    Engine::Log::Capture log;
    // Level 0 would index before the list, so it is refused with an error and the train keeps its
    // path.
    manager->ApplyEvolution(0);
    EXPECT_EQ(train->Path(), first) << "no path below evolution 1";
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "no path for evolution 0"));

    // There are two paths, so level 3 falls back to the last one. This logs a warning, not an
    // error, because the ride can still run.
    manager->ApplyEvolution(3);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning,
                             "No path or train reference for evolution number '3' for building with id: 'coaster_1'"));
    EXPECT_EQ(train->Path(), second);
    // Onto the new track at the point nearest to where it stood.
    EXPECT_NEAR(train->transform()->position().x, 100.f, 1e-3f);
    // The train stood at (5, 0), left of the new square, whose nearest point is its corner at
    // (100, 0).
    EXPECT_NEAR(train->transform()->position().y, 0.f, 1e-3f);
    // Moving to another track also brings the target to the new distance; with the old target the
    // train could set off by itself.
    EXPECT_FLOAT_EQ(train->DistanceTravelled(), train->TargetDistance());

    // An evolution finished for this ride moves the trains back to its path.
    VModules::GameConfiguration::ConfigLoader::Evolutions row;
    // The finished step decides the path: step 1 leads back to the first track.
    row.evolutionStep = 1;
    BuildingEvolutionInfo evolution(row, 1.f);
    VEventManager::RaiseEvent(GameEvents::EvolutionFinished{.buildingId = "coaster_2",
                                                            .buildingConfig = nullptr,
                                                            .evolutions = {&evolution},
                                                            .moduleUnlockAnalyticReason = ""});
    EXPECT_EQ(train->Path(), second) << "another ride's evolution";
    manager->OnEnable();
    VEventManager::RaiseEvent(GameEvents::EvolutionFinished{.buildingId = "coaster_1",
                                                            .buildingConfig = nullptr,
                                                            .evolutions = {&evolution},
                                                            .moduleUnlockAnalyticReason = ""});
    EXPECT_EQ(train->Path(), first);
    // Pairs with the OnEnable call above, so the manager stops listening before the test ends.
    manager->OnDisable();
}

TEST_F(RideVehiclesTest, SavedEvolutionPicksThePathOnTheFirstFrame) {
    RideTests::SavedPark saved;
    // Level 2 is the second path, while both trains start on the first, so a path left unchanged
    // would be noticed.
    saved.Add("coaster_1", 2);
    auto* first = Track("First");
    auto* second = Track("Second", 20.f);
    auto* ride = GameObject::Create("Ride");
    ride->AddComponent<RideTests::TestBuilding>()->id = "coaster_1";
    auto* manager = ride->AddComponent<AttractionMultiplePathsManager>();
    // The saved park has to be in place before the frame below, in which the level is read.
    manager->Construct(&saved);
    auto* train = Train(first, {5, 0});
    manager->SetPaths({first->gameObject(), second->gameObject()});
    manager->SetTrains({train->gameObject(), Train(first, {0, 5}, "Back")->gameObject()});
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(train->Path(), second);
}

TEST_F(RideVehiclesTest, VisibilityOfItsBuildingDecidesWhetherATrainIsRedrawn) {
    auto* path = Track();
    auto* train = Train(path, {0, 0});
    train->SetBuildingId("coaster_1");
    Engine::World::Instance().RunFrame();  // creation: it starts listening
    train->Initialize();
    train->UpdateLapsAndSpeed(1, 0.1f);  // 5 units a second
    // The distance goes on while the building is out of view; just the drawing is skipped. A ride
    // off screen therefore finishes its run on time.
    train->Step(1.f);
    EXPECT_FLOAT_EQ(train->DistanceTravelled(), 5.f);
    EXPECT_EQ(train->transform()->position(), (Vector3{0, 0, 0})) << "off screen: not redrawn";
    // Another building's event must not make this train visible.
    VEventManager::RaiseEvent(GameEvents::BuildingVisibilityChange{.buildingId = "coaster_2", .visible = true});
    EXPECT_FALSE(train->IsVisible());
    VEventManager::RaiseEvent(GameEvents::BuildingVisibilityChange{.buildingId = "coaster_1", .visible = true});
    train->Step(1.f);
    // Two steps of 5 units. The first redraw includes the distance covered while hidden, so the
    // wagon appears where it should be by now.
    EXPECT_NEAR(train->transform()->position().x, 10.f, 1e-4f);
    // At 15 units the wagon is 2.5 beyond the corner at 12.5 and on the side going up, hence 90
    // degrees.
    train->Step(1.f);  // round the corner: it turns with the track
    EXPECT_NEAR(train->transform()->rotation(), 90.f, 1e-3f);
}

TEST_F(RideVehiclesTest, TrackZonesChangeWhatTheWagonCarries) {
    auto* wagon = GameObject::Create("Wagon");
    auto* collider = wagon->AddComponent<Engine::BoxCollider2D>();
    auto* right = GameObject::Create("Right", wagon->transform());
    auto* left = GameObject::Create("Left", wagon->transform());
    auto* objects = wagon->AddComponent<RollercoasterWagonObjectsToTrigger>();
    objects->m_rightWagonObject = right;
    objects->m_leftWagonObject = left;
    auto* sprite = wagon->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSortingOrder(10);
    auto* renderers = wagon->AddComponent<RollercoasterWagonRenderers>();
    auto* rightSprite = right->AddComponent<Engine::SpriteRenderer>();
    auto* leftSprite = left->AddComponent<Engine::SpriteRenderer>();
    renderers->m_rightWagonRenderer = rightSprite;
    renderers->m_leftWagonRenderer = leftSprite;
    auto* layers = wagon->AddComponent<Bustlefield::Utilities::SpriteLayerReplacer>();
    Engine::World::Instance().RunFrame();
    layers->Collect();

    auto* hide = GameObject::Create("Hide")->AddComponent<RollercoasterWagonTriggerObject>();
    // With its fields left at their defaults, this zone hides both carried objects.
    hide->OnTriggerEnter2D(collider);
    EXPECT_FALSE(right->activeSelf());
    EXPECT_FALSE(left->activeSelf());

    auto* lower = GameObject::Create("Lower")->AddComponent<RollercoasterWagonTriggerLayer>();
    lower->m_changeLayersOrderUp = false;
    lower->m_layers = 4;
    // Lowers the order by m_layers: 10 - 4 = 6.
    lower->OnTriggerEnter2D(collider);
    EXPECT_EQ(sprite->sortingOrder(), 6);
    auto* undo = GameObject::Create("Undo")->AddComponent<RollercoasterWagonTriggerLayer>();
    undo->m_changeLayersOrderUp = false;
    // With this switch the zone takes back the earlier shift instead of lowering the order once
    // more: from 6 to the wagon's own 10, although no m_layers is given here.
    undo->m_pushLayers = true;
    undo->OnTriggerEnter2D(collider);
    EXPECT_EQ(sprite->sortingOrder(), 10);

    auto* paint = GameObject::Create("Paint")->AddComponent<RollercoasterWagonTriggerSprite>();
    paint->m_wagonSprite = Engine::Sprite::Procedural("wagon");
    paint->m_frontWagonSprite = Engine::Sprite::Procedural("front");
    paint->m_backWagonSprite = Engine::Sprite::Procedural("back");
    struct Case {
        bool front, back;
        std::shared_ptr<Engine::Sprite> expected;
    };
    // A plain wagon gets the general sprite. One marked both front and back gets the front sprite,
    // so the front mark is checked first.
    const Case cases[] = {{false, false, paint->m_wagonSprite},
                          {true, true, paint->m_frontWagonSprite},
                          {false, true, paint->m_backWagonSprite}};
    for (const auto& c : cases) {
        // The marks are read when the zone is entered, so the same wagon can serve all three
        // cases.
        renderers->m_isFrontWagon = c.front;
        renderers->m_isBackWagon = c.back;
        paint->OnTriggerEnter2D(collider);
        EXPECT_EQ(rightSprite->sprite(), c.expected);
        EXPECT_EQ(leftSprite->sprite(), c.expected);
    }

    // The combined zone does only what its switches ask.
    auto* all = GameObject::Create("All")->AddComponent<RollercoasterWagonTriggerLayerSpeedObjectsSprite>();
    all->m_setObjectsActive = true;
    all->m_triggerLayer = false;
    all->m_triggerSprite = false;
    // Would move the order from 10 to 13 or 7 if the layer switch above were ignored.
    all->m_layers = 3;
    all->OnTriggerEnter2D(collider);
    EXPECT_TRUE(right->activeSelf());
    EXPECT_EQ(sprite->sortingOrder(), 10);
    // The sprite from the last case is still there, so the sprite part stayed off as well.
    EXPECT_EQ(rightSprite->sprite(), paint->m_backWagonSprite);
}

TEST_F(RideVehiclesTest, ActionZoneCountsOnlyTheFrontWagon) {
    auto* path = Track();
    auto* front = Train(path, {0, 0}, "Front");
    front->SetFrontWagon(true);
    auto* back = Train(path, {0, 1}, "Back");
    auto* zone = GameObject::Create("Whistle")->AddComponent<TriggerActionRollercoaster>();
    int whistles = 0;
    zone->m_sceneEvent.AddListener([&] { ++whistles; });
    // Has a train but is not marked as front; without that check a train would whistle once for
    // each wagon.
    zone->OnTriggerEnter2D(back->gameObject()->AddComponent<Engine::BoxCollider2D>());
    // Has no train at all, so the zone must cope with colliders that are not wagons.
    zone->OnTriggerEnter2D(GameObject::Create("Visitor")->AddComponent<Engine::BoxCollider2D>());
    EXPECT_EQ(whistles, 0);
    zone->OnTriggerEnter2D(front->gameObject()->AddComponent<Engine::BoxCollider2D>());
    EXPECT_EQ(whistles, 1);
}

TEST_F(RideVehiclesTest, BullFireFollowsOnlyTheBullAnimation) {
    auto* ride = GameObject::Create("Bull");
    auto* flame = GameObject::Create("Flame", ride->transform());
    auto* sprite = flame->AddComponent<Engine::SpriteRenderer>();
    auto* animation = flame->AddComponent<Bustlefield::Utilities::LegacySpriteAnimation>();
    auto* fire = ride->AddComponent<BullFireAnimation>();
    // The fire is given the object, and the events below switch both its sprite and its animation.
    fire->SetAnimations({flame});
    Engine::World::Instance().RunFrame();  // the animation waits switched off
    // Starts from a hidden flame, so the checks below show a change made by the events.
    sprite->SetEnabled(false);

    VEventManager::RaiseEvent(GameEvents::AttractionAnimationStart{.id = "carousel"});
    EXPECT_FALSE(sprite->enabled());
    VEventManager::RaiseEvent(GameEvents::AttractionAnimationStart{.id = "bull"});
    EXPECT_TRUE(sprite->enabled());
    EXPECT_TRUE(animation->IsPlaying());
    // The end of another ride's animation must not put out a fire that is burning.
    VEventManager::RaiseEvent(GameEvents::AttractionAnimationEnd{.id = "carousel"});
    EXPECT_TRUE(sprite->enabled());
    VEventManager::RaiseEvent(GameEvents::AttractionAnimationEnd{.id = "bull"});
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(animation->IsPlaying());
}
