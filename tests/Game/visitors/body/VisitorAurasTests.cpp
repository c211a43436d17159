// A visitor and the auras it walks into: what its trigger does by tag, the
// list of auras it stands in, the pull toward a waited-for building and the
// one rejection when the wait runs out, the entry rules, an aura that goes
// away while the visitor waits for it, and the calls of service buildings.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/core/session/ParkSession.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VModules/ObjectManager/ObjectPool.h"
#include "tests/Game/visitors/MoodFixture.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;
using Engine::GameObject;
using MC = Bustlefield::Visitors::MoodComponent;
using QS = Bustlefield::Visitors::VisitorGeneric::QueueState;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A building's aura as a scene object: a trigger circle (and optionally a wider one as a child).
class TestAura : public Engine::Behaviour, public ParkBuildings::IBuildingAura {
public:
    bool VisitorCanEnter(VisitorGeneric*, bool alreadyInQueue) override {
        ++asked;
        return alreadyInQueue ? canStay : canEnter;
    }
    AuraType GetAuraType() const override { return type; }
    float GetWaitingTime() const override { return waiting; }
    const std::string& GetUniqueId() const override { return id; }
    BuildingMoodData* GetMoodData() const override { return moodData; }
    MoodController* GetMoodController() const override { return controller; }
    bool IsPassive() const override { return passive; }
    GameObject* GetSceneObject() const override { return gameObject(); }
    float GetColliderRadius() const override { return radius; }
    void AddAuraDestroyedListener(ParkBuildings::IBuildingAuraDestroyedListener* l) override {
        if (std::find(listeners.begin(), listeners.end(), l) == listeners.end()) listeners.push_back(l);
    }
    void RemoveAuraDestroyedListener(ParkBuildings::IBuildingAuraDestroyedListener* l) override { std::erase(listeners, l); }
    void OnDestroy() override {
        for (auto* l : std::vector(listeners)) l->OnBuildingAuraDestroyed(this);
        listeners.clear();
    }

    std::string id = "carousel_1";
    AuraType type = AuraType::Attraction;
    float waiting = 2;
    float radius = 1;
    bool passive = false;
    bool canEnter = true;
    bool canStay = true;
    int asked = 0;
    BuildingMoodData* moodData = nullptr;
    MoodController* controller = nullptr;
    std::vector<ParkBuildings::IBuildingAuraDestroyedListener*> listeners;
};

class Auras : public Testing::MoodTest {
protected:
    void SetUp() override {
        Testing::MoodTest::SetUp();
        auto& world = Engine::World::Instance();
        world.Reset();
        world.SetClock(std::make_shared<Engine::ManualClock>());
        world.SetManualFrameStep(kFrame);
        VModules::ObjectManager::ObjectPool::Clear();
        VisitorGeneric::skipExtraFrames = false;  // no camera here: every visitor runs its logic
        Tutorial::GuideManager::inst().SetMaskShowing(false);
        parks.SetPark("main", {"A"}, {"B"});
        Row row;
        row.id = "carousel";
        row.onEnter = "Fun:3";
        row.onRejected = "Anger:5";
        data = std::make_unique<BuildingMoodData>(manager.get());
        data->Init(row, nullptr);
        controller.Init(data.get());
    }
    void TearDown() override {
        VModules::ObjectManager::ObjectPool::Clear();
        Engine::World::Instance().Reset();
        VisitorGeneric::skipExtraFrames = true;
    }
    using Row = VModules::GameConfiguration::ConfigLoader::Buildings;

    Visitor* MakeVisitor(Engine::Vector3 at = {0, 0, 0}) {
        auto* go = GameObject::Create("Visitor");
        go->SetTag(VisitorPhysics::kTag);
        go->SetLayer(VisitorPhysics::kLayer);
        auto* body = go->AddComponent<Engine::Rigidbody2D>();
        body->SetGravityScale(0);
        auto* circle = go->AddComponent<Engine::CircleCollider2D>();
        circle->SetIsTrigger(true);
        circle->SetRadius(0.3f);
        auto* v = go->AddComponent<Visitor>();
        v->Construct(config.get(), nullptr, &currencies, manager.get(), nullptr, &parks, &session);
        v->Initialize(at, 0, {0, 0, 0});
        return v;
    }
    TestAura* MakeAura(Engine::Vector3 at, const std::string& tag = "Untagged", float radius = 1) {
        auto* go = GameObject::Create("Aura");
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        auto* circle = go->AddComponent<Engine::CircleCollider2D>();
        circle->SetIsTrigger(true);
        circle->SetRadius(radius);
        auto* aura = go->AddComponent<TestAura>();
        aura->radius = radius;
        aura->moodData = data.get();
        aura->controller = &controller;
        return aura;
    }
    static Engine::Collider2D* ColliderOf(TestAura* a) { return a->GetComponent<Engine::CircleCollider2D>(); }
    static void Frames(int n) { Engine::World::Instance().RunFrames(n); }
    float Anger(VisitorGeneric* v) { return v->GetMood()->GetValue(MC::Anger); }
    float Fun(VisitorGeneric* v) { return v->GetMood()->GetValue(MC::Fun); }

    Testing::FakeParks parks;
    Session::ParkSession session;
    Testing::FakeCurrencies currencies;
    std::unique_ptr<BuildingMoodData> data;
    MoodController controller;
};

}  // namespace

TEST_F(Auras, TaggedCollidersNeverReachTheAuraLogic) {
    for (const char* tag : {"MascotEffect", "Entrance", "ExitShop", "LightPost"}) {
        auto* v = MakeVisitor();
        auto* aura = MakeAura({10, 10, 0}, tag);
        v->OnTriggerEnter2D(ColliderOf(aura));
        EXPECT_EQ(aura->asked, 0) << tag;
        EXPECT_EQ(v->CurrentBuildingsCount(), 0u) << tag;
        EXPECT_FALSE(v->IsWaitingForAnything("")) << tag;
    }
}

TEST_F(Auras, EnteringStartsTheWaitAndTheEntryMoodOnceAcrossTheAurasColliders) {
    auto* v = MakeVisitor();
    const float fun = Fun(v);
    auto* aura = MakeAura({10, 0, 0});
    // A second, wider circle of the same building as a child.
    auto* wide = GameObject::Create("Wide", aura->transform());
    auto* wideCircle = wide->AddComponent<Engine::CircleCollider2D>();
    wideCircle->SetIsTrigger(true);

    v->OnTriggerEnter2D(wideCircle);
    v->OnTriggerEnter2D(ColliderOf(aura));
    EXPECT_EQ(v->CurrentBuildingsCount(), 1u);
    EXPECT_TRUE(v->IsInBuilding(aura));
    EXPECT_FLOAT_EQ(v->GetWaitingTimer("carousel_1"), 2.0f);
    EXPECT_FLOAT_EQ(Fun(v), fun + 3);  // OnEnter applied once
    EXPECT_EQ(controller.GetWaitingAmount(), 1u);
    EXPECT_EQ(aura->listeners.size(), 1u);

    // Out of one circle only: still inside; out of both: left, and no longer listening.
    v->OnTriggerExit2D(ColliderOf(aura));
    EXPECT_TRUE(v->IsInBuilding(aura));
    v->OnTriggerExit2D(wideCircle);
    EXPECT_FALSE(v->IsInBuilding(aura));
    EXPECT_TRUE(aura->listeners.empty());
    EXPECT_EQ(controller.GetWaitingAmount(), 0u);
    EXPECT_TRUE(v->IsWaitingForBuilding("carousel_1"));  // an attraction's wait outlives the exit
}

TEST_F(Auras, WhatEachKindOfAuraLeavesBehind) {
    struct Case {
        const char* name;
        AuraType type;
        float waiting;
        bool passive;
        bool canEnter;
        bool waitsInside;  // a wait after entering
        bool waitsAfterExit;
    };
    const Case cases[] = {
        {"timed food wait ends on exit", AuraType::Food, 3, false, true, true, false},
        {"infinite food wait stays", AuraType::Food, -1, false, true, true, true},
        {"mascot wait ends on exit", AuraType::Mascot, 3, false, true, true, false},
        {"toilet wait stays", AuraType::Toilet, 3, false, true, true, true},
        {"passive aura sets no wait", AuraType::Tree, 3, true, true, false, false},
        {"refused entry sets no wait", AuraType::Attraction, 3, false, false, false, false},
    };
    for (const auto& c : cases) {
        auto* v = MakeVisitor();
        auto* aura = MakeAura({10, 0, 0});
        aura->type = c.type;
        aura->waiting = c.waiting;
        aura->passive = c.passive;
        aura->canEnter = c.canEnter;
        v->OnTriggerEnter2D(ColliderOf(aura));
        EXPECT_TRUE(v->IsInBuilding(aura)) << c.name;  // listed in every case
        EXPECT_EQ(v->IsWaitingForBuilding(aura->id), c.waitsInside) << c.name;
        v->OnTriggerExit2D(ColliderOf(aura));
        EXPECT_EQ(v->IsWaitingForBuilding(aura->id), c.waitsAfterExit) << c.name;
    }
}

TEST_F(Auras, AWaitRunOutInsideANonPassiveAuraRejectsOnce) {
    auto* v = MakeVisitor();
    auto* aura = MakeAura({0, 0, 0}, "Untagged", 2);  // the visitor stands inside
    aura->waiting = 0.3f;
    Frames(2);
    ASSERT_TRUE(v->IsInBuilding(aura));
    const float anger = Anger(v);
    Frames(60);
    EXPECT_TRUE(v->WasRejectedFromBuilding(aura->id));
    EXPECT_FLOAT_EQ(Anger(v), anger + 5);  // OnRejected once, not once per logic step
    EXPECT_EQ(controller.GetWaitingAmount(), 0u);

    // A passive aura never rejects.
    auto* w = MakeVisitor({20, 0, 0});
    auto* passive = MakeAura({20, 0, 0}, "Untagged", 2);
    passive->id = "tree_1";
    passive->passive = true;
    Frames(60);
    ASSERT_TRUE(w->IsInBuilding(passive));
    EXPECT_FALSE(w->WasRejectedFromBuilding("tree_1"));

    // Recycling forgets the rejection and leaves the aura.
    v->OnBeforeRecycle();
    EXPECT_FALSE(v->WasRejectedFromBuilding(aura->id));
    EXPECT_FALSE(v->IsInBuilding(aura));
}

TEST_F(Auras, ThePullIsAttractionForceOverDistanceSquaredAndNoneWithinBothRadii) {
    struct Case {
        float distance;
        float minDistance;
        float expected;
    };
    const Case cases[] = {{2, 1.3f, 25}, {4, 1.3f, 6.25f}, {1.2f, 1.3f, 0}, {1.3f, 1.3f, 100 / (1.3f * 1.3f)}};
    for (const auto& c : cases) {
        auto* v = MakeVisitor({0, 0, 0});
        v->Body()->SetMass(1);
        v->Body()->SetVelocity({0, 0});
        Engine::Physics2D::Simulate(0);  // the body in place before it is pushed
        v->AttractTo({0, c.distance, 0}, c.minDistance);
        Engine::Physics2D::Simulate(0.1f);
        const auto vel = v->Body()->velocity();
        EXPECT_NEAR(vel.y, c.expected * 0.1f, 1e-3f) << c.distance;
        EXPECT_NEAR(vel.x, 0, 1e-4f);
        GameObject::DestroyImmediate(v->gameObject());
    }

    // A kicked visitor is pushed away from the point with the impulse force, unless it stands on it.
    for (const auto& [from, expected] : {std::pair{Engine::Vector3{-3, 0, 0}, 1000.0f}, std::pair{Engine::Vector3{0.005f, 0, 0}, 0.0f}}) {
        auto* v = MakeVisitor({0, 0, 0});
        v->Body()->SetMass(1);
        Engine::Physics2D::Simulate(0);
        v->ImpulseFrom(from);
        Engine::Physics2D::Simulate(0.01f);  // short: the step's speed limit stays out of the way
        EXPECT_NEAR(v->Body()->velocity().x, expected * 0.01f, 1e-3f) << from.x;
        GameObject::DestroyImmediate(v->gameObject());
    }
}

TEST_F(Auras, AnAuraGoneWhileTheVisitorWaitsEndlesslyLetsItWalkOn) {
    auto* v = MakeVisitor();
    auto* aura = MakeAura({0, 0, 0}, "Untagged", 2);
    aura->type = AuraType::Toilet;
    aura->waiting = -1;  // a building without its queueing time
    Frames(2);
    ASSERT_TRUE(v->IsInBuilding(aura));
    ASSERT_TRUE(v->IsWaitingForBuilding(aura->id));
    EXPECT_FALSE(v->ShouldFlow());
    GameObject::Destroy(aura->gameObject());  // its trigger exit comes before its destruction notice
    Frames(2);
    EXPECT_EQ(v->CurrentBuildingsCount(), 0u);
    EXPECT_FALSE(v->IsWaitingForAnything(""));
    EXPECT_TRUE(v->ShouldFlow());
    Frames(10);  // later logic steps reach nothing of it

    // The same when the aura says it is gone while its object stays (a removed ride left to its slot).
    auto* ride = MakeAura({0, 0, 0}, "Untagged", 2);
    ride->id = "ride_1";
    ride->waiting = -1;
    Frames(2);
    ASSERT_TRUE(v->IsWaitingForBuilding("ride_1"));
    v->OnBuildingAuraDestroyed(ride);
    EXPECT_FALSE(v->IsInBuilding(ride));
    EXPECT_FALSE(v->IsWaitingForAnything(""));
}

TEST_F(Auras, EntryRulesByQueueState) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, float>> waits;
        bool queued;
        AuraType type;
        bool passive;
        QS state;
        bool expected;
    };
    const Case cases[] = {
        {"free visitor may queue", {}, false, AuraType::Food, false, QS::IsNotInQueue, true},
        {"waiting for another may not queue", {{"other", 3}}, false, AuraType::Food, false, QS::IsNotInQueue, false},
        {"waiting for this may not queue either", {{"b", 3}}, false, AuraType::Food, false, QS::IsNotInQueue, false},
        {"queued may not queue", {}, true, AuraType::Food, false, QS::IsNotInQueue, false},
        {"passive only asks the filter", {{"other", 3}}, true, AuraType::Food, true, QS::IsNotInQueue, true},
        {"served when waiting for this", {{"b", 3}}, false, AuraType::Food, false, QS::IsInQueue, true},
        {"not served without waiting", {}, false, AuraType::Food, false, QS::IsInQueue, false},
        {"a ride serves without a wait", {}, false, AuraType::Attraction, false, QS::IsInQueue, true},
        {"not served while waiting for another too", {{"b", 3}, {"other", 3}}, false, AuraType::Attraction, false, QS::IsInQueue, false},
        {"any: served when it cannot queue", {{"b", -1}}, false, AuraType::Food, false, QS::Any, true},
        {"any: neither", {{"other", 3}}, false, AuraType::Food, false, QS::Any, false},
    };
    for (const auto& c : cases) {
        auto* v = MakeVisitor();
        for (const auto& [id, seconds] : c.waits) v->SetWaitingTimer(id, AuraType::Food, seconds);
        v->SetQueued(c.queued ? "queue" : "");
        EXPECT_EQ(v->CanEnterBuilding(c.type, "b", nullptr, c.state, c.passive), c.expected) << c.name;
    }

    // A building's mood filter decides last: only visitors in a critical state may use this one.
    Row picky;
    picky.id = "picky";
    picky.criticalEmotionsFilter = {EmotionCriticalState::Laughing};
    BuildingMoodData pickyData(manager.get());
    pickyData.Init(picky, nullptr);
    auto* v = MakeVisitor();
    auto* aura = MakeAura({30, 0, 0});
    aura->moodData = &pickyData;
    EXPECT_FALSE(v->CanEnterBuilding(aura, false));
    v->GetMood()->SetValueRatio(MC::Fun, 1);
    EXPECT_TRUE(v->CanEnterBuilding(aura, false));
    aura->moodData = nullptr;  // no mood data: no filter
    EXPECT_TRUE(MakeVisitor()->CanEnterBuilding(aura, false));
}

TEST_F(Auras, ServiceBuildingsSeatTossAndRelease) {
    auto* v = MakeVisitor();
    auto* bench = MakeAura({40, 0, 0});
    bench->id = "bench_1";
    v->Body()->SetVelocity({1, 1});
    v->UseBench(bench);
    EXPECT_TRUE(v->HasVisited("bench_1"));
    EXPECT_TRUE(v->Body()->isKinematic());
    EXPECT_EQ(v->Body()->velocity(), Engine::Vector2(0, 0));
    v->LeaveSeat();
    EXPECT_FALSE(v->Body()->isKinematic());

    v->SetWaitingTimer("mascot_1", AuraType::Mascot, -1);
    v->SetUsedMascotId("mascot_1");
    EXPECT_TRUE(v->HasVisited("mascot_1"));
    EXPECT_FALSE(v->IsWaitingForBuilding("mascot_1"));

    // A coin per well; the toss holds the visitor for the service time.
    float coefficient = -1;
    v->AddTossedCoin("well_1");
    EXPECT_FALSE(v->CanTossCoin("well_1", coefficient));
    EXPECT_EQ(coefficient, 0);
    v->OnCoinToss("well_2", 1.5f);
    EXPECT_FLOAT_EQ(v->GetWaitingTimer("well_2"), 1.5f);
    EXPECT_TRUE(v->HasBlockingTimers());
    EXPECT_FALSE(v->CanTossCoin("well_2", coefficient));

    // A gem once, and only in a listed critical state.
    EXPECT_FALSE(v->CanTossGem({EmotionCriticalState::Laughing}));
    v->GetMood()->SetValueRatio(MC::Fun, 1);
    EXPECT_TRUE(v->CanTossGem({EmotionCriticalState::Laughing}));
    v->OnGemToss("piggy_1", 1);
    EXPECT_FALSE(v->CanTossGem({EmotionCriticalState::Laughing}));

    // Released by an exit zone: the booth takes it only when a photo costs something; the helmet comes off.
    int booth = 0;
    v->SetVRHelmet(true);
    v->LeftQueue(false, 0, [&](VisitorGeneric*) { ++booth; });
    EXPECT_EQ(booth, 0);
    v->LeftQueue(false, 20, [&](VisitorGeneric* who) { booth += who == v; });
    EXPECT_EQ(booth, 1);
    EXPECT_FALSE(v->HasVRHelmet());

    // Fans are listed once and let go on leaving.
    auto* fan = GameObject::Create("Fan")->AddComponent<Engine::SpriteRenderer>();
    v->UpdateFans(fan, true);
    v->UpdateFans(fan, true);
    EXPECT_EQ(v->FansAffecting(), 1u);
    v->UpdateFans(fan, false);
    EXPECT_EQ(v->FansAffecting(), 0u);
}
