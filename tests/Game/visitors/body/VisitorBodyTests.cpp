// The visitor body: ids and cadence slots, the one-in-five logic with its
// accumulated time, the guide freeze, the turn blend, speed, names, the
// entered-park notice, the pool life, weak handles to its own parts and the
// add-ons it tells of its moments.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/GlyphFigure.h"
#include "Engine/Render/Renderer.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/session/ParkSession.h"
#include "Game/services/sceneutils/RenderersVisibility.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/visitors/body/BalloonColors.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;
using Bustlefield::Visitors::Testing::FakeCurrencies;
using Bustlefield::Visitors::Testing::FakeParks;
using Engine::GameObject;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using VModules::ObjectManager::ObjectPool;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Body : public ::testing::Test {
protected:
    void SetUp() override {
        auto& world = Engine::World::Instance();
        world.Reset();
        world.SetClock(std::make_shared<Engine::ManualClock>());
        world.SetManualFrameStep(kFrame);
        ObjectPool::Clear();
        VisitorGeneric::skipExtraFrames = true;
        Tutorial::GuideManager::inst().SetMaskShowing(false);
        Tutorial::GuideManager::inst().isTextShowing = false;
        parks.SetPark("main", {"A"}, {"B"});
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(5);
        camera->SetPixelSize(200, 200);
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::FlowableInstantiated>(this, &Body::OnInstantiated));
        bus.AddListener(EventDelegate<GameEvents::FlowableDeleted>(this, &Body::OnDeleted));
        bus.AddListener(EventDelegate<GameEvents::VisitorEnteredPark>(this, &Body::OnEntered));
        bus.AddListener(EventDelegate<GameEvents::BeforeBodyRecycle>(this, &Body::OnBeforeBodyRecycle));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::FlowableInstantiated>(this, &Body::OnInstantiated));
        bus.RemoveListener(EventDelegate<GameEvents::FlowableDeleted>(this, &Body::OnDeleted));
        bus.RemoveListener(EventDelegate<GameEvents::VisitorEnteredPark>(this, &Body::OnEntered));
        bus.RemoveListener(EventDelegate<GameEvents::BeforeBodyRecycle>(this, &Body::OnBeforeBodyRecycle));
        ObjectPool::Clear();
        Engine::World::Instance().Reset();
        Tutorial::GuideManager::inst().SetMaskShowing(false);
        Tutorial::GuideManager::inst().isTextShowing = false;
    }

    // A visitor object as the template builds it: body, trigger, a face picture, the component.
    static Visitor* Build(Engine::Transform* parent = nullptr) {
        auto* go = GameObject::Create("Visitor", parent);
        go->SetTag(VisitorPhysics::kTag);
        go->SetLayer(VisitorPhysics::kLayer);
        go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
        go->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        auto* face = GameObject::Create("Face", go->transform());
        face->AddComponent<Engine::SpriteRenderer>()->SetSprite("Visitors/Bodies/Normal");
        return go->AddComponent<Visitor>();
    }
    void Inject(VisitorGeneric* v) { v->Construct(nullptr, nullptr, &currencies, nullptr, nullptr, &parks, &session); }
    Visitor* Make(Engine::Vector3 at = {0, 0, 0}) {
        auto* v = Build();
        Inject(v);
        v->Initialize(at, 0, {0, 0, 0});
        return v;
    }
    static void Frames(int n) { Engine::World::Instance().RunFrames(n); }
    // Runs frames until the next one is the visitor's logic frame.
    static void UntilBefore(const VisitorGeneric* v) {
        while ((Engine::Time::frameCount() + 1) % 5 != v->CadenceSlot()) Frames(1);
    }

    void OnInstantiated(const GameEvents::FlowableInstantiated& e) { instantiated.push_back(e.flowable); }
    void OnDeleted(const GameEvents::FlowableDeleted& e) { deleted.push_back(e.flowable); }
    void OnEntered(const GameEvents::VisitorEnteredPark& e) {
        entered.push_back(e.visitor);
        enteredAt.push_back(Engine::Time::time());
    }
    void OnBeforeBodyRecycle(const GameEvents::BeforeBodyRecycle& e) { recycledBodies.push_back(e.body); }

    FakeParks parks;
    Session::ParkSession session;  // the park's speed the bodies read
    FakeCurrencies currencies;
    std::vector<IFlowable*> instantiated, deleted;
    std::vector<VisitorGeneric*> entered;
    std::vector<double> enteredAt;
    std::vector<Engine::Rigidbody2D*> recycledBodies;
};

}  // namespace

TEST_F(Body, EachInjectedVisitorTakesTheNextIdAndCadenceSlot) {
    std::vector<Visitor*> made;
    for (int i = 0; i < 6; ++i) made.push_back(Make());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(made[size_t(i)]->CadenceSlot(), i % 5) << i;
        EXPECT_EQ(made[size_t(i)]->FlowableId(), i + 1) << i;
    }
    // Ids are never reused: a destroyed visitor's id stays taken.
    GameObject::Destroy(made[2]->gameObject());
    Frames(1);
    EXPECT_EQ(Make()->FlowableId(), 7);
}

TEST_F(Body, AVisibleVisitorRunsItsLogicOnItsFrameWithTheTimeGatheredSince) {
    Make();  // slot 0
    Make();  // slot 1
    auto* v = Make();
    ASSERT_EQ(v->CadenceSlot(), 2);
    v->SetWaitingTimer("ride_1", AuraType::Attraction, 100);
    Frames(2);  // the visibility pass has seen it
    ASSERT_TRUE(v->IsVisible());
    UntilBefore(v);
    Frames(1);  // a logic frame: the slate is clean
    const float before = v->GetWaitingTimer("ride_1");
    for (int i = 1; i <= 4; ++i) {
        Frames(1);
        EXPECT_NE(Engine::Time::frameCount() % 5, 2);
        EXPECT_NEAR(v->AccumulatedTime(), i * kFrame, 1e-4) << i;
        EXPECT_FLOAT_EQ(v->GetWaitingTimer("ride_1"), before) << "no logic off its slot";
    }
    Frames(1);
    EXPECT_EQ(Engine::Time::frameCount() % 5, 2);
    EXPECT_FLOAT_EQ(v->AccumulatedTime(), 0);
    EXPECT_NEAR(v->GetWaitingTimer("ride_1"), before - 5 * kFrame, 1e-4);
}

TEST_F(Body, AnInvisibleVisitorKeepsNoTimeAndStartsFromZeroWhenSeen) {
    auto* v = Make({500, 500, 0});
    v->SetWaitingTimer("ride_1", AuraType::Attraction, 10);
    v->StartEnteredTimer();
    Frames(300);  // five seconds out of sight
    EXPECT_FALSE(v->IsVisible());
    EXPECT_FLOAT_EQ(v->GetWaitingTimer("ride_1"), 10);
    EXPECT_FLOAT_EQ(v->AccumulatedTime(), 0);
    EXPECT_TRUE(entered.empty());

    v->transform()->SetPosition({0, 0, 0});
    Frames(12);
    EXPECT_TRUE(v->IsVisible());
    // Only the frames since it came into view were counted (at most two logic runs' worth).
    EXPECT_GT(v->GetWaitingTimer("ride_1"), 10 - 12 * kFrame - 1e-4);
    EXPECT_LT(v->GetWaitingTimer("ride_1"), 10);

    // Without the switch an unseen visitor runs as a seen one.
    VisitorGeneric::skipExtraFrames = false;
    v->transform()->SetPosition({500, 500, 0});
    const float t = v->GetWaitingTimer("ride_1");
    Frames(10);
    EXPECT_NEAR(v->GetWaitingTimer("ride_1"), t - 10 * kFrame, 5 * kFrame);
}

TEST_F(Body, WhileTheGuideShowsVisitorsKeepNoTimeAndStandStill) {
    auto* v = Make();
    v->SetWaitingTimer("ride_1", AuraType::Attraction, 10);
    Frames(2);
    for (int mode = 0; mode < 2; ++mode) {
        auto& guide = Tutorial::GuideManager::inst();
        if (mode == 0) guide.SetMaskShowing(true);
        else guide.isTextShowing = true;
        const float t = v->GetWaitingTimer("ride_1");
        const float gathered = v->AccumulatedTime();
        Frames(20);
        EXPECT_FLOAT_EQ(v->GetWaitingTimer("ride_1"), t) << mode;
        EXPECT_FLOAT_EQ(v->AccumulatedTime(), gathered) << mode;
        v->Body()->SetVelocity({1, 1});
        v->PreFlow();
        v->FlowDirection({1, 0, 0});
        EXPECT_EQ(v->Body()->velocity(), Engine::Vector2(0, 0)) << mode;
        guide.SetMaskShowing(false);
        guide.isTextShowing = false;
    }
}

TEST_F(Body, TheTurnBlendCompoundsOverTheStepsSinceTheLastDirection) {
    struct Case {
        float k;
        int steps;
        float blend;
    };
    const Case cases[] = {
        {0.05f, 3, 0.05f + 0.0475f + 0.047625f},
        {0.05f, 1, 0.05f},
        {0.05f, 0, 0.05f},  // a direction before any step still turns by k
        {0.05f, 2, 0.05f + 0.0475f},
        {0.6f, 3, 1.0f},  // 0.6 + 0.24 + 0.456 is clamped
        {-0.2f, 1, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(VisitorGeneric::TurnBlend(c.k, c.steps), c.blend, 1e-6) << c.k << " x" << c.steps;

    // The body blends from its velocity toward direction × FlowVelocity, and the step count restarts.
    auto* v = Make();
    v->SetFlowTurnCoefficient(0.05f);
    v->SetFlowVelocity(2);
    v->Body()->SetVelocity({0, 1});
    for (int i = 0; i < 3; ++i) v->PreFlow();
    EXPECT_EQ(v->PreFlowFixedFrames(), 3);
    v->FlowDirection({1, 0, 0});
    const float c = 0.05f + 0.0475f + 0.047625f;
    EXPECT_NEAR(v->Body()->velocity().x, 2 * c, 1e-5);
    EXPECT_NEAR(v->Body()->velocity().y, 1 - c, 1e-5);
    EXPECT_EQ(v->PreFlowFixedFrames(), 0);
}

TEST_F(Body, SpeedAndTurnAreDrawnPerVisitAroundTheTemplateValues) {
    auto* v = Build();
    v->m_flowBaseSpeed = 3;
    v->m_flowSpeedSpread = 1;
    v->m_turnCoefficient = 0.05f;
    v->m_turnCoefficientSpread = 0.01f;
    Inject(v);
    for (int i = 0; i < 20; ++i) {
        v->Initialize({0, 0, 0}, 0, {0, 0, 0});
        EXPECT_GE(v->FlowVelocity(), 2.0f);
        EXPECT_LE(v->FlowVelocity(), 4.0f);
        EXPECT_GE(v->FlowTurnCoefficient(), 0.04f - 1e-6f);
        EXPECT_LE(v->FlowTurnCoefficient(), 0.06f + 1e-6f);
    }
    // The speed-up rocket doubles the walk once the game speed changes.
    session.SetGameSpeed(2);
    EventManager::Instance().Raise(GameEvents::UpdateGameSpeed());
    EXPECT_GE(v->FlowVelocity(), 4.0f);
    EXPECT_LE(v->FlowVelocity(), 8.0f);
}

TEST_F(Body, AKindsSpeedMultipliesItsWalkAndItsOwnHatKeepsMascotsHatsAway) {
    auto* v = Build();
    v->m_flowBaseSpeed = 3;
    v->m_flowSpeedSpread = 0;
    v->m_visitorSpecificAbility.m_speed = 1.25f;
    Inject(v);
    v->Initialize({0, 0, 0}, 0, {0, 0, 0});
    v->UpdateSpeed();
    EXPECT_FLOAT_EQ(v->FlowVelocity(), 3.75f);
    // With the rocket both factors count.
    session.SetGameSpeed(2);
    EventManager::Instance().Raise(GameEvents::UpdateGameSpeed());
    EXPECT_FLOAT_EQ(v->FlowVelocity(), 7.5f);
    EXPECT_FALSE(v->HasOwnHat());
    v->m_visitorSpecificAbility.hasHat = true;
    EXPECT_TRUE(v->HasOwnHat());
}

TEST_F(Body, NamesFollowTheParksWritingOrder) {
    struct Case {
        const char* park;
        const char* name;
    };
    for (const Case& c : {Case{"space", "A\u00B7B"}, Case{"main", "BA"}, Case{"spooky", "BA"}}) {
        parks.SetPark(c.park, {"A"}, {"B"});
        auto* v = Make();
        EXPECT_EQ(v->GetName(), c.name) << c.park;
    }
    // A park without name lists leaves the visitor unnamed, with a warning.
    Engine::Log::Capture log;
    parks.SetPark("main", {}, {"B"});
    EXPECT_EQ(Make()->GetName(), "");
    bool warned = false;
    for (auto& line : log.Lines()) warned |= line.text.find("No visitor names for park main") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(Body, TheEnteredParkNoticeComesOnceAboutThreeSecondsAfterTheTicket) {
    auto* v = Make();
    Frames(2);
    const double start = Engine::Time::time();
    v->StartEnteredTimer();
    Frames(60 * 6);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], v);
    EXPECT_GE(enteredAt[0] - start, 3.0 - 1e-4);
    EXPECT_LE(enteredAt[0] - start, 3.0 + 5 * kFrame + 1e-4);  // on the first logic run after 3 s
}

TEST_F(Body, WaitsAreOrderedAndOneWaitCanBeExcepted) {
    auto* v = Make();
    EXPECT_FALSE(v->IsWaitingForAnything(""));
    v->SetWaitingTimer("B", AuraType::Food, 2);
    EXPECT_FALSE(v->IsWaitingForAnything("B"));
    EXPECT_TRUE(v->IsWaitingForAnything(""));
    EXPECT_TRUE(v->IsWaitingForAnything("C"));
    EXPECT_TRUE(v->IsWaitingForBuilding("B"));
    EXPECT_FALSE(v->ShouldFlow());
    v->SetWaitingTimer("C", AuraType::Toilet, -1);  // an infinite wait
    EXPECT_TRUE(v->IsWaitingForAnything("B"));
    EXPECT_TRUE(v->IsWaitingForBuilding("C"));
    v->ClearAllTimersOfType(AuraType::Food);
    EXPECT_FALSE(v->IsWaitingForBuilding("B"));
    EXPECT_TRUE(v->IsWaitingForBuilding("C"));  // infinite waits stay
    v->ResetWaitingTime("C");
    EXPECT_FALSE(v->IsWaitingForAnything(""));
    EXPECT_TRUE(v->ShouldFlow());

    // A move delay and blocking timers hold the body too; a blocking timer stops it on its logic frame.
    v->SetMoveDelay(0.5f);
    EXPECT_FALSE(v->ShouldFlow());
    v->SetBlockingTimer("scare", 0.2f);
    v->Body()->SetVelocity({1, 0});
    Frames(6);
    EXPECT_EQ(v->Body()->velocity(), Engine::Vector2(0, 0));
    Frames(60);
    EXPECT_FALSE(v->HasBlockingTimers());
    EXPECT_TRUE(v->ShouldFlow());
}


// The flow field asks only whether any wait holds the visitor: that answer
// follows each way a wait begins and ends, not only the setters'.
TEST_F(Body, TheFlowFieldSeesEveryWayAWaitBeginsAndEnds) {
    auto* waiting = Make();
    waiting->SetWaitingTimer("ride_1", AuraType::Attraction, -1);
    auto* free = Make();
    struct Case {
        const char* name;
        std::function<void(Visitor*)> begin, end;
    };
    const Case cases[] = {
        {"a timed wait runs out", [](Visitor* v) { v->SetWaitingTimer("stand_1", AuraType::Food, 0.1f); },
         [](Visitor*) { Frames(30); }},
        {"an endless wait is reset", [](Visitor* v) { v->SetWaitingTimer("ride_1", AuraType::Attraction, -1); },
         [](Visitor* v) { v->ResetWaitingTime("ride_1"); }},
        {"taken again from the pool", [](Visitor* v) { v->SetWaitingTimer("ride_1", AuraType::Attraction, -1); },
         [](Visitor* v) { v->Initialize({0, 0, 0}, 0, {0, 0, 0}); }},
        {"cloned from a waiting visitor, then from a free one", [&](Visitor* v) { v->Clone(*waiting, false); },
         [&](Visitor* v) { v->Clone(*free, false); }},
    };
    for (const auto& c : cases) {
        auto* v = Make();
        EXPECT_TRUE(v->ShouldFlow()) << c.name;
        c.begin(v);
        EXPECT_FALSE(v->ShouldFlow()) << c.name;
        c.end(v);
        EXPECT_TRUE(v->ShouldFlow()) << c.name;
    }
}

// Waits are found by the whole id: ids alike in length, start and end but not
// in between (or one a prefix of the other) are other buildings' waits.
TEST_F(Body, AWaitIsFoundByItsWholeIdAndNoLookalike) {
    struct Case {
        const char* waited;
        const char* asked;
    };
    const Case cases[] = {
        {"ride_1", "ride_2"},                                    // short, last letter apart
        {"ride_1", "ride_10"},                                   // a prefix
        {"ride_teacups_1", "ride_teacups_2"},                    // up to sixteen letters
        {"ride_teacups_12a", "ride_teacupx_12a"},                // sixteen
        {"ride_rollercoaster_12", "ride_rollerkoaster_12"},      // longer, alike at both ends
        {"ride_rollercoaster_1234567", "ride_rollercoaster_7234567"},
        {"0123456789abcdefTAIL5678", "01234567X9abcdefTAIL5678"},   // 24, the middle eight apart
        {"0123456789abcdefXYZ_TAIL5678", "0123456789abcdefXyZ_TAIL5678"},  // longer than 24, apart past the middle
        {"x", ""},                                               // an empty id is an id too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.waited) + " / " + c.asked);
        for (const float seconds : {5.0f, -1.0f}) {  // a timed wait and an endless one
            auto* v = Make();
            v->SetWaitingTimer(c.waited, AuraType::Attraction, seconds);
            EXPECT_TRUE(v->IsWaitingForBuilding(c.waited));
            EXPECT_FALSE(v->IsWaitingForBuilding(c.asked));
            EXPECT_FALSE(v->IsWaitingForAnything(c.waited));
            EXPECT_TRUE(v->IsWaitingForAnything(c.asked));
            EXPECT_EQ(v->GetWaitingTimer(c.asked), 0.0f);
            v->ResetWaitingTime(c.asked);  // another's: this wait stays
            EXPECT_TRUE(v->IsWaitingForBuilding(c.waited));
            v->SetWaitingTimer(c.asked, AuraType::Food, 3);  // a second wait, not the first one renewed
            EXPECT_EQ(v->GetWaitingTimer(c.asked), 3.0f);
            EXPECT_EQ(v->GetWaitingTimer(c.waited), seconds > 0 ? seconds : 0.0f);
            EXPECT_TRUE(v->IsWaitingForAnything(c.waited));
        }
    }
}

// Whichever way the first of two waits ends, the one left is the visitor's
// only wait: found by its id, and no other wait once it is excepted.
TEST_F(Body, TheWaitLeftWhenTheFirstEndsIsFoundAndExcepted) {
    struct Case {
        const char* name;
        float firstSeconds, secondSeconds;  // below 0: an endless wait
        std::function<void(VisitorGeneric&)> endFirst;
    };
    const Case cases[] = {
        {"the first runs out", 0.1f, 60, [this](VisitorGeneric&) { Frames(30); }},
        {"the first is reset", 5, 60, [](VisitorGeneric& v) { v.ResetWaitingTime("first_1"); }},
        {"the first's kind is cleared", 5, 60, [](VisitorGeneric& v) { v.ClearAllTimersOfType(AuraType::Food); }},
        {"the first endless one is reset", -1, -1, [](VisitorGeneric& v) { v.ResetWaitingTime("first_1"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* v = Make();
        v->SetWaitingTimer("first_1", AuraType::Food, c.firstSeconds);
        v->SetWaitingTimer("second_2", AuraType::Toilet, c.secondSeconds);
        c.endFirst(*v);
        EXPECT_FALSE(v->IsWaitingForBuilding("first_1"));
        EXPECT_TRUE(v->IsWaitingForBuilding("second_2"));
        EXPECT_FALSE(v->IsWaitingForAnything("second_2"));
        EXPECT_TRUE(v->IsWaitingForAnything("first_1"));
        // And the list emptied and filled again holds the new wait alone.
        v->ResetWaitingTime("second_2");
        v->SetWaitingTimer("third_3", AuraType::Food, c.secondSeconds);
        EXPECT_TRUE(v->IsWaitingForBuilding("third_3"));
        EXPECT_FALSE(v->IsWaitingForAnything("third_3"));
        EXPECT_FALSE(v->IsWaitingForBuilding("second_2"));
    }
}
TEST_F(Body, APooledVisitorRegistersWithTheFlowFieldEachUseAndIsResetByInitialize) {
    auto prefab = std::make_shared<Engine::Assets::Prefab>("Test/Visitor", [](Engine::Transform* parent) {
        return Build(parent)->gameObject();
    });
    ObjectPool::Template templ = prefab;
    auto* crowd = GameObject::Create("Crowd");
    auto inject = [this](GameObject* made) { Inject(made->GetComponent<VisitorGeneric>()); };

    auto* v = ObjectPool::Get<VisitorGeneric>(templ, crowd->transform(), false, inject);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->FlowableId(), 1);  // injected before its hooks ran
    ASSERT_EQ(instantiated.size(), 1u);
    EXPECT_EQ(instantiated[0], v);
    v->Initialize({1, 2, 0}, 0, {0, 1, 0});
    EXPECT_EQ(crowd->transform()->childCount(), 1);
    EXPECT_EQ(v->Position(), Engine::Vector3(1, 2, 0));
    EXPECT_TRUE(v->ShouldFlow());
    v->SetHat(HatType::Crown);
    v->SetQueued("ride_1");
    EXPECT_TRUE(v->Body()->isKinematic());
    v->SetWaitingTimer("ride_1", AuraType::Attraction, -1);
    v->SetLastAttractedQueueId("ride_1");
    v->SetMoveDelay(4);

    // Popped: shown, its body announced, recycled: unregistered and out of the crowd.
    v->SetActive(false);
    v->Pop();
    ASSERT_EQ(recycledBodies.size(), 1u);
    EXPECT_EQ(recycledBodies[0], v->Body());
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0], v);
    EXPECT_TRUE(v->IsRecycled());
    EXPECT_FALSE(v->ShouldFlow());
    EXPECT_EQ(crowd->transform()->childCount(), 0);
    v->Pop();  // a second return changes nothing
    EXPECT_EQ(deleted.size(), 1u);

    // The same body comes back; the park's currencies are not ready, so it stays off the field.
    currencies.available = false;
    auto* again = ObjectPool::Get<VisitorGeneric>(templ, crowd->transform(), false, inject);
    EXPECT_EQ(again, v);
    EXPECT_EQ(instantiated.size(), 1u);
    EXPECT_EQ(v->FlowableId(), 1);  // not injected again
    again->Initialize({0, 0, 0}, 0, {0, 0, 0});
    EXPECT_FALSE(again->IsRecycled());
    EXPECT_EQ(again->Hat(), HatType::None);
    EXPECT_FALSE(again->IsQueued());
    EXPECT_FALSE(again->Body()->isKinematic());
    EXPECT_TRUE(again->GetLastAttractedQueueId().empty());
    EXPECT_FALSE(again->IsWaitingForAnything(""));
    EXPECT_TRUE(again->ShouldFlow());

    // Destroyed while in use (its level closing): withdrawn from the flow field so nothing steers it.
    currencies.available = true;
    auto* other = ObjectPool::Get<VisitorGeneric>(templ, crowd->transform(), false, inject);
    ASSERT_EQ(instantiated.size(), 2u);
    const size_t withdrawn = deleted.size();
    GameObject::Destroy(crowd);
    Engine::World::Instance().RunFrame();
    ASSERT_EQ(deleted.size(), withdrawn + 1);
    EXPECT_EQ(deleted.back(), other);
}

TEST_F(Body, TheFlowFieldReadsWhereTheWalkerIsNowAndWhatBodyItHasNow) {
    auto* v = Make({1, 2, 0});
    EXPECT_EQ(v->Position(), Engine::Vector3(1, 2, 0));
    v->transform()->SetPosition({-3, 4, 0});
    EXPECT_EQ(v->Position(), Engine::Vector3(-3, 4, 0));
    // Under a parent that moves, the world position.
    auto* crowd = GameObject::Create("Crowd");
    crowd->transform()->SetPosition({10, 0, 0});
    v->transform()->SetParent(crowd->transform());
    crowd->transform()->SetPosition({20, 5, 0});
    EXPECT_EQ(v->Position(), v->transform()->position());
    EXPECT_EQ(v->Position(), Engine::Vector3(7, 9, 0));

    // The body it steers is the live one: a body destroyed reads as none, and
    // a new one is not picked up behind the visitor's back.
    auto* body = v->Body();
    ASSERT_NE(body, nullptr);
    v->SetFlowTurnCoefficient(1);
    v->SetFlowVelocity(2);
    v->PreFlow();
    v->FlowDirection({1, 0, 0});
    EXPECT_EQ(body->velocity(), Engine::Vector2(2, 0));
    GameObject::Destroy(body);
    Frames(1);
    EXPECT_EQ(v->Body(), nullptr);
    auto* replacement = v->gameObject()->AddComponent<Engine::Rigidbody2D>();
    v->PreFlow();
    v->FlowDirection({0, 1, 0});
    EXPECT_EQ(v->Body(), nullptr);
    EXPECT_EQ(replacement->velocity(), Engine::Vector2(0, 0));
}

TEST_F(Body, NothingFollowsAPartThatWasDestroyed) {
    auto* v = Make();
    GameObject::Destroy(v->Body());
    GameObject::Destroy(v->transform()->Find("Face")->gameObject());
    Frames(1);
    EXPECT_EQ(v->Body(), nullptr);
    v->PreFlow();
    v->FlowDirection({1, 0, 0});
    v->SetQueued("ride_1");
    v->SetBlockingTimer("scare", 1);
    v->Initialize({0, 0, 0}, 0, {1, 0, 0});
    v->ChangeSortingOrder(3);
    EXPECT_FALSE(v->IsVisible());
    Frames(10);
    v->Pop();
    EXPECT_EQ(recycledBodies.size(), 1u);
    EXPECT_EQ(recycledBodies[0], nullptr);
}

// The visitor asks its on-screen probe without the handle once it found it:
// a part taken off any object (the probe itself or another's) makes it look
// the probe up again, and a probe taken off leaves it out of sight.
TEST_F(Body, AProbeTakenOffAloneLeavesTheVisitorOutOfSightAndOthersPartsChangeNothing) {
    auto* v = Make();
    auto* other = Make();
    Frames(2);
    ASSERT_TRUE(v->IsVisible());
    ASSERT_TRUE(other->IsVisible());

    // Another visitor's probe goes: this one still answers from its own.
    GameObject::Destroy(other->GetComponent<ParkBuildings::RenderersVisibility>());
    Frames(1);
    EXPECT_FALSE(other->IsVisible());
    EXPECT_TRUE(v->IsVisible());
    v->transform()->SetPosition({100, 0, 0});  // off screen
    Frames(2);
    EXPECT_FALSE(v->IsVisible());
    v->transform()->SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_TRUE(v->IsVisible());

    // Its own probe goes: nothing reads it any more, and the visitor keeps no time, as out of sight.
    GameObject::Destroy(v->GetComponent<ParkBuildings::RenderersVisibility>());
    Frames(1);
    EXPECT_FALSE(v->IsVisible());
    Frames(7);
    EXPECT_FLOAT_EQ(v->AccumulatedTime(), 0);
}

// The probe keeps its answer in the visitor, which asks it there: both read
// one answer, and a visitor taken off its object first hands the answer back,
// so the probe's sprites never count into a visitor gone (whose memory the
// next visitor may take).
TEST_F(Body, TheProbeAnswersIntoItsVisitorUntilTheVisitorGoesFirst) {
    auto* v = Make();
    auto* object = v->gameObject();
    auto* probe = object->GetComponent<ParkBuildings::RenderersVisibility>();
    ASSERT_NE(probe, nullptr);
    struct Step {
        float x;
        bool seen;
    };
    for (const Step step : {Step{0, true}, Step{100, false}, Step{0, true}}) {
        object->transform()->SetPosition({step.x, 0, 0});
        Frames(2);
        EXPECT_EQ(v->IsVisible(), step.seen) << step.x;
        EXPECT_EQ(probe->IsVisible(), step.seen) << step.x;
    }

    GameObject::Destroy(v);
    Frames(1);
    auto* next = Make();
    Frames(2);
    ASSERT_TRUE(next->IsVisible());
    for (const Step step : {Step{100, false}, Step{0, true}}) {
        object->transform()->SetPosition({step.x, 0, 0});
        Frames(2);
        EXPECT_EQ(probe->IsVisible(), step.seen) << step.x;
        EXPECT_TRUE(next->IsVisible()) << step.x;
    }
}

// A probe answering into a record outside it marks the record while it does:
// gone, it leaves the record unmarked, whatever its last answer was.
TEST_F(Body, AProbeAnsweringElsewhereUnmarksTheRecordWhenItGoes) {
    auto* sign = GameObject::Create("Sign");
    sign->AddComponent<Engine::SpriteRenderer>()->SetSprite("Visitors/Bodies/Normal");
    auto* probe = sign->AddComponent<ParkBuildings::RenderersVisibility>();  // no list: its own renderer's notices
    // Outlives the probe whatever the test's outcome (the teardown ends it at the latest).
    static ParkBuildings::VisibleAnswer kept;
    kept = {};
    probe->AnswerInto(&kept);
    Frames(1);
    EXPECT_TRUE(kept.answering);
    EXPECT_TRUE(kept.isVisible);
    EXPECT_TRUE(probe->IsVisible());
    GameObject::Destroy(probe);
    Frames(1);
    EXPECT_FALSE(kept.answering);
}

TEST(BalloonColorsList, TheBalloonsTakeTheDesignersColourList) {
    const auto& colours = BalloonColors::Get();
    ASSERT_EQ(colours.size(), 8u);
    EXPECT_NEAR(colours[0].r, 229 / 255.0f, 1e-3);  // #E53935 first
    EXPECT_NEAR(colours[0].g, 57 / 255.0f, 1e-3);
    EXPECT_NEAR(colours[0].b, 53 / 255.0f, 1e-3);
    EXPECT_FLOAT_EQ(colours[0].a, 1);
}

TEST_F(Body, SortingMovesTheWholeFigureAndRestoresTheRememberedOrder) {
    auto* go = GameObject::Create("Visitor");
    go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
    auto* figure = go->AddComponent<Engine::GlyphFigure>();
    figure->SetBody("Visitors/Bodies/Normal");
    figure->SetHat("Visitors/Hats/Crown");
    figure->SetSortingOrder(20);
    auto* v = go->AddComponent<Visitor>();
    Inject(v);
    v->Initialize({0, 0, 0}, 0, {0, 0, 0});
    v->SetHat(HatType::Pirate);  // the figure rebuilds its parts
    auto orders = [&] {
        std::vector<int> out;
        for (auto* part : figure->parts())
            for (auto* sprite : part->GetComponents<Engine::SpriteRenderer>()) out.push_back(sprite->sortingOrder());
        return out;
    };
    const auto start = orders();
    ASSERT_GE(start.size(), 2u);  // face and hat
    v->ChangeSortingOrder(5);
    for (size_t i = 0; i < start.size(); ++i) EXPECT_EQ(orders()[i], start[i] + 5) << i;
    v->SetSortingOrder(100);
    EXPECT_EQ(orders()[0], 100);
    EXPECT_EQ(orders()[1] - orders()[0], start[1] - start[0]);  // the hat keeps its place over the face
    v->RestoreSortingOrder();
    EXPECT_EQ(orders()[0], start[0] + 5);
    // The figure's new pictures are the ones the visibility probe watches.
    Frames(2);
    EXPECT_TRUE(v->IsVisible());
}

// Each arrival counts once in the session's analytics record; the live crowd
// count belongs to the crowd's counter and is left alone.
TEST_F(Body, EachArrivalCountsInTheSessionRecordAndNotInTheLiveCrowdCount) {
    Testing::FakePlayer player;
    player.analytics.session = std::make_shared<Analytics::AnalyticsSession>();
    player.analytics.visitors_counter = 7;
    auto* v = Build();
    v->Construct(nullptr, &player, &currencies, nullptr, nullptr, &parks, &session);
    v->Initialize({0, 0, 0}, 0, {0, 0, 0});
    EXPECT_EQ(player.analytics.session->visitors, 1);
    // Taken again from the pool: a second arrival.
    v->Initialize({0, 0, 0}, 0, {0, 0, 0});
    EXPECT_EQ(player.analytics.session->visitors, 2);
    EXPECT_EQ(player.analytics.visitors_counter, 7) << "the crowd counter's figure, not the arrivals'";
    // No session record yet: nothing to count into, and nothing fails.
    player.analytics.session.reset();
    v->Initialize({0, 0, 0}, 0, {0, 0, 0});
    EXPECT_EQ(player.analytics.visitors_counter, 7);
}

// ---- add-ons ----

namespace {

// Throwaway add-ons writing each moment they hear into one shared log.
using Log = std::vector<std::string>;

// Overrides every frequent moment and one rare one; may act while it is told BeforeTimers.
struct Busy final : VisitorAddOn {
    Busy(std::string n, Log& l) : name(std::move(n)), log(l) {}
    void BeforeTimers(float) override {
        log.push_back(name + ".before");
        if (whileTold) whileTold();
    }
    void AfterWaitingTimers(float) override { log.push_back(name + ".after"); }
    void ShowEmotionChangeEffect(MoodComponent, bool) override { log.push_back(name + ".change"); }
    void OnVisitorShown(bool) override { log.push_back(name + ".shown"); }
    uint8_t HooksHeard() const override { return HooksOf<Busy>(); }
    std::string name;
    Log& log;
    std::function<void()> whileTold;
};

// Overrides no frequent moment, and says so.
struct Quiet final : VisitorAddOn {
    explicit Quiet(Log& l) : log(l) {}
    void OnVisitorShown(bool) override { log.push_back("quiet.shown"); }
    uint8_t HooksHeard() const override { return HooksOf<Quiet>(); }
    Log& log;
};

// Overrides one frequent moment and says nothing of it: it is told every one.
struct Unsure : VisitorAddOn {
    explicit Unsure(Log& l) : log(l) {}
    void AfterWaitingTimers(float) override { log.push_back("unsure.after"); }
    void OnVisitorShown(bool) override { log.push_back("unsure.shown"); }
    Log& log;
};

// One logic run of the visitor, seen or not.
void RunLogicOnce(VisitorGeneric* v) {
    VisitorGeneric::skipExtraFrames = false;
    v->Tick(v->CadenceSlot(), 0.1f);
}

}  // namespace

TEST(VisitorAddOnHooks, AKindHearsTheFrequentHooksItOverridesAndAnUnsaidKindHearsAll) {
    Log log;
    struct Case {
        const char* kind;
        uint8_t heard;
        uint8_t expected;
    };
    const Case cases[] = {
        {"Busy", Busy("b", log).HooksHeard(),
         VisitorAddOn::kBeforeTimers | VisitorAddOn::kAfterWaitingTimers | VisitorAddOn::kShowEmotionChangeEffect},
        {"Quiet", Quiet(log).HooksHeard(), 0},
        {"Unsure", Unsure(log).HooksHeard(), VisitorAddOn::kEveryFrequentHook},
        {"Unsure's own", VisitorAddOn::HooksOf<Unsure>(), VisitorAddOn::kAfterWaitingTimers},
    };
    for (const auto& c : cases) EXPECT_EQ(int(c.heard), int(c.expected)) << c.kind;
}

TEST_F(Body, AddOnsAreToldInAttachOrderAndOfFrequentMomentsOnlyWhenTheyHearThem) {
    auto* v = Make();
    Log log;
    Busy a("a", log), b("b", log);
    Quiet quiet(log);
    Unsure unsure(log);
    for (VisitorAddOn* addOn : std::initializer_list<VisitorAddOn*>{&a, &quiet, &unsure, &b, &a}) v->AttachAddOn(addOn);

    RunLogicOnce(v);
    v->ShowEmotionChangeEffect(MoodComponent::Fun, true);
    v->SetActive(true);
    EXPECT_EQ(log, (Log{"a.before", "b.before", "a.after", "unsure.after", "b.after", "a.change", "b.change", "a.shown",
                        "quiet.shown", "unsure.shown", "b.shown"}));
    EXPECT_EQ(v->FindAddOn<Quiet>(), &quiet);

    // Detached, it hears nothing more; the others keep their order.
    v->DetachAddOn(&a);
    log.clear();
    RunLogicOnce(v);
    v->SetActive(true);
    EXPECT_EQ(log, (Log{"b.before", "unsure.after", "b.after", "quiet.shown", "unsure.shown", "b.shown"}));
}

// Each moment is told from the list as it stood when the moment began.
TEST_F(Body, AnAddOnAttachedOrDetachedWhileOthersAreToldChangesTheNextMomentsOnly) {
    auto* v = Make();
    Log log;
    Busy a("a", log), b("b", log), c("c", log);
    v->AttachAddOn(&a);
    v->AttachAddOn(&b);
    a.whileTold = [&] {
        v->DetachAddOn(&b);
        v->AttachAddOn(&c);
    };
    RunLogicOnce(v);
    EXPECT_EQ(log, (Log{"a.before", "b.before", "a.after", "c.after"}));

    a.whileTold = nullptr;
    log.clear();
    RunLogicOnce(v);
    EXPECT_EQ(log, (Log{"a.before", "c.before", "a.after", "c.after"}));
}

// A visitor keeps its first few add-ons inside itself and the rest on the heap; the order is one list.
TEST_F(Body, ManyAddOnsKeepOneOrderThroughDetachingAndAttachingAgain) {
    auto* v = Make();
    Log log;
    std::vector<std::unique_ptr<Busy>> addOns;
    for (int i = 0; i < 10; ++i) addOns.push_back(std::make_unique<Busy>(std::to_string(i), log));
    Quiet quiet(log);
    for (auto& addOn : addOns) v->AttachAddOn(addOn.get());
    v->AttachAddOn(&quiet);
    v->DetachAddOn(addOns[1].get());
    v->DetachAddOn(addOns[6].get());
    v->AttachAddOn(addOns[1].get());
    EXPECT_EQ(v->FindAddOn<Quiet>(), &quiet);

    v->ShowEmotionChangeEffect(MoodComponent::Fun, false);
    EXPECT_EQ(log, (Log{"0.change", "2.change", "3.change", "4.change", "5.change", "7.change", "8.change", "9.change",
                        "1.change"}));
    log.clear();
    v->SetActive(true);
    EXPECT_EQ(log, (Log{"0.shown", "2.shown", "3.shown", "4.shown", "5.shown", "7.shown", "8.shown", "9.shown",
                        "quiet.shown", "1.shown"}));

    for (auto& addOn : addOns) v->DetachAddOn(addOn.get());
    v->DetachAddOn(&quiet);
    log.clear();
    RunLogicOnce(v);
    v->SetActive(true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(v->FindAddOn<Quiet>(), nullptr);
}

// An add-on reads its visitor without the handle's lock, yet never once the visitor is gone.
TEST_F(Body, AnAddOnsOwnerReadsEmptyOnceTheVisitorIsDestroyed) {
    auto* v = Make();
    AddOnOwner owner;
    EXPECT_EQ(owner.Get(), nullptr);
    owner = v;
    EXPECT_EQ(owner.Get(), v);
    GameObject::Destroy(v);
    Frames(1);
    EXPECT_EQ(owner.Get(), nullptr);
}
