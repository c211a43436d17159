#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"

using namespace Engine;

namespace {

struct Listener : Behaviour {
    std::vector<std::string> log;
    void OnTriggerEnter2D(Collider2D* other) override { log.push_back("enter:" + other->name()); }
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
    void OnTriggerExit2D(Collider2D* other) override { log.push_back("exit:" + other->name()); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        log.push_back("hit:" + c.gameObject->name());
        lastNormal = c.contacts.empty() ? Vector2{} : c.contacts[0].normal;
    }
    void OnCollisionExit2D(const Collision2D& c) override { log.push_back("unhit:" + c.gameObject->name()); }
    int stays = 0;
    Vector2 lastNormal;
};

// Changes the world from inside a callback: must be safe after the step.
struct Destroyer : Behaviour {
    void OnTriggerEnter2D(Collider2D* other) override {
        other->gameObject()->SetActive(false);
        auto* extra = GameObject::Create("spawned");
        extra->AddComponent<BoxCollider2D>();
    }
};

class Physics : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        Physics2D::SetGravity({0, 0});
        Time::SetFixedDeltaTime(0.02f);
    }
    void TearDown() override {
        World::Instance().Reset();
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) Physics2D::IgnoreLayerCollision(a, b, false);
        Physics2D::SetGravity({0, -9.81f});
    }
    GameObject* Box(const std::string& name, Vector2 at, Vector2 size, bool trigger, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return go;
    }
    GameObject* Ball(const std::string& name, Vector2 at, Vector2 velocity, float radius = 0.25f) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetVelocity(velocity);
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return go;
    }
};

TEST_F(Physics, MovingCircleEntersAndLeavesBoxTriggerOnceEach) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, true);
    auto* listener = zone->AddComponent<Listener>();
    auto* ball = Ball("ball", {-3, 0}, {4, 0});
    auto* ballListener = ball->AddComponent<Listener>();

    // 3 s at the 0.02 s fixed step: the ball crosses from x=-3 to x=9.
    World::Instance().RunSeconds(3.0);

    EXPECT_EQ(listener->log, (std::vector<std::string>{"enter:ball", "exit:ball"}));
    EXPECT_EQ(ballListener->log, (std::vector<std::string>{"enter:zone", "exit:zone"}));
    EXPECT_GT(listener->stays, 10);  // about 0.6 s inside
    // The body moved its object: the transform follows the simulation.
    EXPECT_NEAR(ball->transform()->position().x, 9.0f, 0.1f);
    EXPECT_NEAR(ball->transform()->position().y, 0.0f, 1e-4f);
}

TEST_F(Physics, TransformMovesTeleportTheBodyAndTriggerAtTheNextStep) {
    auto* zone = Box("zone", {5, 5}, {1, 1}, true);
    auto* listener = zone->AddComponent<Listener>();
    auto* ball = Ball("ball", {0, 0}, {0, 0});

    World::Instance().RunFrames(3);
    EXPECT_TRUE(listener->log.empty());
    ball->transform()->SetPosition({5, 5});
    World::Instance().RunFrames(3);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"enter:ball"}));
    // The zone moves away (its own static body follows its transform).
    zone->transform()->SetPosition({-5, -5});
    World::Instance().RunFrames(3);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"enter:ball", "exit:ball"}));
}

TEST_F(Physics, CollisionCallbacksCarryTheOtherObjectAndNormal) {
    auto* wall = Box("wall", {2, 0}, {1, 4}, false);
    auto* wallListener = wall->AddComponent<Listener>();
    auto* ball = Ball("ball", {0, 0}, {5, 0});
    auto* ballListener = ball->AddComponent<Listener>();

    World::Instance().RunSeconds(1.0);
    ASSERT_FALSE(wallListener->log.empty());
    EXPECT_EQ(wallListener->log.front(), "hit:ball");
    EXPECT_EQ(ballListener->log.front(), "hit:wall");
    // The ball is pushed back towards -x by the wall; it never passes through.
    EXPECT_LT(ballListener->lastNormal.x, -0.9f);
    EXPECT_LT(ball->transform()->position().x, 1.5f);
}

TEST_F(Physics, DisablingOrChangingTheWorldInsideCallbacksIsSafe) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, true);
    zone->AddComponent<Destroyer>();
    auto* zoneListener = zone->AddComponent<Listener>();
    auto* ball = Ball("ball", {-2, 0}, {5, 0});

    World::Instance().RunSeconds(1.0);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_NE(GameObject::Find("spawned"), nullptr);
    // Deactivation ended the contact: the zone hears the exit after the next step.
    EXPECT_EQ(zoneListener->log, (std::vector<std::string>{"enter:ball", "exit:ball"}));
}

TEST_F(Physics, LeavingTheWorldEndsContactsWhileBothObjectsExist) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, true);
    auto* listener = zone->AddComponent<Listener>();
    auto* ball = Ball("ball", {0, 0}, {0, 0});
    auto* ballListener = ball->AddComponent<Listener>();
    World::Instance().RunFrames(3);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"enter:ball"}));

    // A disabled collider ends its contacts at once; enabled again, it touches again.
    zone->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(ballListener->log, (std::vector<std::string>{"enter:zone", "exit:zone"}));
    zone->GetComponent<Collider2D>()->SetEnabled(true);
    World::Instance().RunFrames(3);
    EXPECT_EQ(ballListener->log.back(), "enter:zone");

    // A destroyed object is heard leaving before it is gone.
    int bodies = Physics2D::BodyCount();
    GameObject::Destroy(ball);
    World::Instance().RunFrame();
    EXPECT_EQ(listener->log, (std::vector<std::string>{"enter:ball", "exit:ball", "enter:ball", "exit:ball"}));
    World::Instance().RunFrames(3);
    EXPECT_LT(Physics2D::BodyCount(), bodies);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), zone->GetComponent<Collider2D>());
    // A new ball gets a fresh enter.
    Ball("ball2", {0, 0}, {0, 0});
    World::Instance().RunFrames(3);
    EXPECT_EQ(listener->log.back(), "enter:ball2");
}

TEST_F(Physics, BodiesComingAndGoingElsewhereLeaveContactsAlone) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, true);
    auto* listener = zone->AddComponent<Listener>();
    Ball("resting", {0, 0}, {0, 0});
    World::Instance().RunFrames(3);
    ASSERT_EQ(listener->log, (std::vector<std::string>{"enter:resting"}));
    // Walkers spawned and recycled far away, as a busy park does all the time.
    for (int i = 0; i < 5; ++i) {
        auto* walker = Ball("walker", {20.f + i, 20}, {0, 1});
        World::Instance().RunFrames(2);
        walker->SetActive(false);
        World::Instance().RunFrames(2);
    }
    EXPECT_EQ(listener->log, (std::vector<std::string>{"enter:resting"}));
}

TEST_F(Physics, IgnoredLayersNeverTouch) {
    Physics2D::IgnoreLayerCollision(8, 9);
    auto* zone = Box("zone", {0, 0}, {2, 2}, true, 8);
    auto* listener = zone->AddComponent<Listener>();
    auto* ball = Ball("ball", {0, 0}, {0, 0});
    ball->SetLayer(9);
    World::Instance().RunFrames(3);
    EXPECT_TRUE(listener->log.empty());
    // Moving the ball to a layer that meets the zone makes them touch.
    ball->SetLayer(0);
    World::Instance().RunFrames(3);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"enter:ball"}));
    EXPECT_TRUE(zone->GetComponent<Collider2D>()->IsTouching(ball->GetComponent<Collider2D>()));
}

TEST_F(Physics, OverlapQueriesAreExactAndFilterByLayerMask) {
    auto* a = Box("a", {0, 0}, {1, 1}, false, 3);
    auto* b = Box("b", {3, 0}, {1, 1}, true, 4);
    auto* circle = GameObject::Create("c");
    circle->transform()->SetPosition({0, 3});
    circle->AddComponent<CircleCollider2D>()->SetRadius(1);

    struct Case { Vector2 point; int mask; const char* expected; };
    const Case cases[] = {
        {{0, 0}, Physics2D::AllLayers, "a"},
        {{0.55f, 0}, Physics2D::AllLayers, nullptr},  // inside the fattened box only
        {{0, 0}, 1 << 4, nullptr},
        {{3, 0}, 1 << 4, "b"},
        {{0.8f, 3.8f}, Physics2D::AllLayers, nullptr},  // in the circle's box, outside the circle
        {{0.5f, 3.5f}, Physics2D::AllLayers, "c"},
    };
    for (const auto& c : cases) {
        Collider2D* hit = Physics2D::OverlapPoint(c.point, c.mask);
        if (c.expected) {
            ASSERT_NE(hit, nullptr) << c.point.x << "," << c.point.y;
            EXPECT_EQ(hit->name(), c.expected);
        } else {
            EXPECT_EQ(hit, nullptr) << c.point.x << "," << c.point.y;
        }
    }
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.1f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({1.5f, 0}, {4, 0.2f}, 0).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({1.5f, 0}, {4, 0.2f}, 90).size(), 0u);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_EQ(a->GetComponent<Collider2D>()->bounds(), (Rect{-0.5f, -0.5f, 1, 1}));
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), b->GetComponent<Collider2D>());
}

TEST_F(Physics, RaysReportNearestFirstAndStartInsideAtZero) {
    Box("near", {2, 0}, {1, 1}, false);
    Box("far", {5, 0}, {1, 1}, false, 2);
    auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "near");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider->name(), "far");
    EXPECT_NEAR(all[1].distance, 4.5f, 1e-3f);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f));  // too short
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, -1, 1 << 2).collider->name(), "far");
    auto inside = Physics2D::Raycast({2, 0}, {1, 0});
    EXPECT_EQ(inside.collider->name(), "near");
    EXPECT_EQ(inside.distance, 0.0f);
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}).collider->name(), "far");
    Physics2D::SetQueriesStartInColliders(true);
}

TEST_F(Physics, ChildCollidersBelongToTheParentBody) {
    auto* parent = GameObject::Create("cart");
    auto* rb = parent->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    auto* child = GameObject::Create("bumper", parent->transform());
    child->transform()->SetLocalPosition({1, 0});
    child->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* parentListener = parent->AddComponent<Listener>();
    Box("zone", {4, 0}, {1, 1}, true)->AddComponent<Listener>();

    rb->SetVelocity({3, 0});
    World::Instance().RunSeconds(0.5);
    EXPECT_EQ(child->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    // x: 0 -> 1.5, the bumper at 2.5 reaches the zone at 3.5 .. 4.5 later.
    EXPECT_TRUE(parentListener->log.empty());
    World::Instance().RunSeconds(0.6);
    EXPECT_EQ(parentListener->log, (std::vector<std::string>{"enter:zone"}));
}

TEST_F(Physics, ConcavePolygonsCollideOnlyWhereTheyHaveArea) {
    // An L shape: the notch at the top right is empty.
    auto* go = GameObject::Create("L");
    go->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_NE(Physics2D::OverlapPoint({0.5f, 1.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({1.5f, 0.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
    EXPECT_FALSE(go->GetComponent<Collider2D>()->OverlapPoint({1.5f, 1.5f}));
    EXPECT_TRUE(go->GetComponent<Collider2D>()->OverlapPoint({0.5f, 1.5f}));
}

TEST_F(Physics, MovePositionSweepsThroughTriggersOverOneStep) {
    auto* zone = Box("zone", {1, 0}, {0.5f, 0.5f}, true);
    auto* listener = zone->AddComponent<Listener>();
    auto* ball = Ball("ball", {0, 0}, {0, 0}, 0.1f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->MovePosition({1, 0});
    World::Instance().RunFrames(5);  // the move's step, then the step that reports the contact
    EXPECT_NEAR(ball->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);  // the move leaves no speed behind
    EXPECT_EQ(listener->log, (std::vector<std::string>{"enter:ball"}));
}

// The step takes only the bodies that asked for a move: a move asked while
// the body was off, asked twice, asked by a body that goes away before the
// step, or asked from a callback after a step must each still come out right
// (each move within what one step may carry a body).
TEST_F(Physics, MovesAskedAtAnyTimeReachTheirStepAndAGoneBodyIsForgotten) {
    struct MoverOnEnter : Behaviour {
        Rigidbody2D* body = nullptr;
        void OnTriggerEnter2D(Collider2D*) override { body->MovePosition({4.5f, 1}); }
    };
    auto* early = Ball("early", {0, 0}, {0, 0});
    auto* earlyBody = early->GetComponent<Rigidbody2D>();
    earlyBody->SetEnabled(false);
    earlyBody->MovePosition({1.5f, 0});  // no body yet: waits for one
    auto* twice = Ball("twice", {0, 3}, {0, 0});
    twice->GetComponent<Rigidbody2D>()->MovePosition({9, 9});
    twice->GetComponent<Rigidbody2D>()->MovePosition({1, 3});  // the last one asked wins
    auto* gone = Ball("gone", {0, -3}, {0, 0});
    gone->GetComponent<Rigidbody2D>()->MovePosition({5, -3});
    World::Instance().RunFrames(1);
    EXPECT_NEAR(early->transform()->position().x, 0.0f, 1e-4f);
    earlyBody->SetEnabled(true);
    GameObject::DestroyImmediate(gone);  // asked, then gone before its step
    World::Instance().RunFrames(3);
    EXPECT_NEAR(early->transform()->position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(twice->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(twice->transform()->position().y, 3.0f, 1e-3f);

    // Asked from a callback delivered after a step: the next step moves it.
    auto* zone = Box("zone", {6, 0}, {1, 1}, true);
    auto* walker = Ball("walker", {4, 0}, {0, 0}, 0.1f);
    zone->AddComponent<MoverOnEnter>()->body = walker->GetComponent<Rigidbody2D>();
    walker->GetComponent<Rigidbody2D>()->MovePosition({5.5f, 0});
    World::Instance().RunFrames(6);
    EXPECT_NEAR(walker->transform()->position().x, 4.5f, 1e-3f);
    EXPECT_NEAR(walker->transform()->position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(walker->GetComponent<Rigidbody2D>()->velocity().x, 0.0f, 1e-4f);
}

}  // namespace

// A reset tears the whole scene down: nothing inside a trigger hears an exit
// then (its handler may reach services the reset has already disposed), and
// the world after it delivers events as before.
TEST_F(Physics, AResetDeliversNoExitsAndTheNextSceneStillHearsItsTriggers) {
    struct Counter : Behaviour {
        int* exits = nullptr;
        void OnTriggerExit2D(Collider2D*) override { ++*exits; }
    };
    int exits = 0;
    auto* zone = Box("zone", {0, 0}, {4, 4}, true);
    zone->AddComponent<Counter>()->exits = &exits;
    auto* holder = GameObject::Create("holder");
    for (int i = 0; i < 3; ++i) {
        auto* ball = Ball("ball" + std::to_string(i), {0, 0}, {0, 0});
        ball->transform()->SetParent(holder->transform(), true);
        ball->AddComponent<Counter>()->exits = &exits;
    }
    World::Instance().RunFrames(3);
    ASSERT_EQ(exits, 0);
    World::Instance().Reset();
    EXPECT_EQ(exits, 0);

    Physics2D::SetGravity({0, 0});
    auto* zone2 = Box("zone", {0, 0}, {2, 2}, true);
    auto* listener = zone2->AddComponent<Listener>();
    Ball("ball", {-3, 0}, {4, 0});
    World::Instance().RunSeconds(3.0);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"enter:ball", "exit:ball"}));
}

namespace {
// Hears enters but has no stays of its own: deliveries skip it for stays.
struct EnterOnly : Behaviour {
    int enters = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++enters; }
};
// A force lasts one step, whoever clears it: gone after the step that used
// it, gone with a body put to sleep, gone with a change of body type.
TEST_F(Physics, AForceLastsOneStepAndGoesWithSleepOrANewBodyType) {
    struct Case {
        const char* name;
        int change;  // 0 none, 1 put to sleep, 2 kinematic and back before the step
        float speedAfterFirstStep;
    };
    for (const Case& c : {Case{"plain", 0, 0.2f}, Case{"slept", 1, 0.f}, Case{"retyped", 2, 0.f}}) {
        World::Instance().Reset();
        auto* rb = Ball("ball", {0, 0}, {0, 0})->GetComponent<Rigidbody2D>();
        rb->SetMass(1);
        Physics2D::Simulate(0.02f);
        rb->AddForce({10, 0});
        rb->AddTorque(2);
        if (c.change == 1) rb->Sleep();
        if (c.change == 2) rb->SetIsKinematic(true), rb->SetIsKinematic(false);
        Physics2D::Simulate(0.02f);
        const Vector2 first = rb->velocity();
        const float spin = rb->angularVelocity();
        EXPECT_NEAR(first.x, c.speedAfterFirstStep, 1e-6f) << c.name;
        rb->WakeUp();
        Physics2D::Simulate(0.02f);
        Physics2D::Simulate(0.02f);
        EXPECT_EQ(rb->velocity().x, first.x) << c.name;  // no force left behind, not even a rounding of one
        EXPECT_EQ(rb->velocity().y, 0.f) << c.name;
        EXPECT_LE(std::fabs(rb->angularVelocity()), std::fabs(spin)) << c.name;  // only its damping since
        if (c.change == 0) {
            EXPECT_GT(spin, 0.f);
        }
    }
}

}  // namespace

TEST_F(Physics, StaysReachEveryBehaviourThatHasThemBesideOnesThatDoNot) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, true);
    auto* quiet = zone->AddComponent<EnterOnly>();
    auto* listener = zone->AddComponent<Listener>();
    auto* ball = Ball("ball", {0, 0}, {0, 0});
    auto* ballSide = ball->AddComponent<Listener>();
    World::Instance().RunFrames(10);
    EXPECT_EQ(quiet->enters, 1);
    EXPECT_GT(listener->stays, 3);
    EXPECT_EQ(ballSide->stays, listener->stays);
    // One that joins the object later hears the stays from then on.
    auto* late = zone->AddComponent<Listener>();
    World::Instance().RunFrames(10);
    EXPECT_GT(late->stays, 3);
    EXPECT_EQ(listener->stays, ballSide->stays);
}

namespace {
// Hears exits only, and one with no physics callbacks at all.
struct ExitOnly : Behaviour {
    int exits = 0;
    void OnTriggerExit2D(Collider2D*) override { ++exits; }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
};
struct Mute : Behaviour {};
// Enables another behaviour from its own third stay.
struct Enabler : Behaviour {
    Behaviour* target = nullptr;
    int stays = 0;
    void OnTriggerStay2D(Collider2D*) override {
        if (++stays == 3) target->SetEnabled(true);
    }
};
}  // namespace

// Behaviours whose type has no code for a callback are passed over once they
// have shown it: the ones that have it hear every enter and exit, in order,
// the first time and every time after, on triggers and solid shapes alike,
// with a few or many of them on the object, while components come and go.
TEST_F(Physics, EntersAndExitsReachTheBehavioursThatHaveThemEveryTime) {
    for (const bool trigger : {true, false}) {
        for (const int crowd : {0, 6}) {
            World::Instance().Reset();
            auto* zone = Box("zone", {0, 0}, {1, 1}, trigger);
            auto* mute = zone->AddComponent<Mute>();
            auto* exitOnly = zone->AddComponent<ExitOnly>();
            auto* enterOnly = zone->AddComponent<EnterOnly>();
            auto* listener = zone->AddComponent<Listener>();
            std::vector<ExitOnly*> others;
            for (int k = 0; k < crowd; ++k) others.push_back(zone->AddComponent<ExitOnly>());
            auto* ball = Ball("ball", {-5, 0}, {0, 0});
            auto* ballSide = ball->AddComponent<Listener>();
            auto cross = [&] {
                ball->transform()->SetPosition(Vector2{0, 0});
                World::Instance().RunFrames(3);
                ball->transform()->SetPosition(Vector2{-5, 0});
                ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
                World::Instance().RunFrames(3);
            };
            for (int pass = 0; pass < 3; ++pass) cross();
            const std::string name = std::string(trigger ? "trigger" : "solid") + " with " + std::to_string(crowd) + " more";
            EXPECT_EQ(exitOnly->exits, 3) << name;
            const std::vector<std::string> crossings =
                trigger ? std::vector<std::string>{"enter:ball", "exit:ball", "enter:ball", "exit:ball", "enter:ball", "exit:ball"}
                        : std::vector<std::string>{"hit:ball", "unhit:ball", "hit:ball", "unhit:ball", "hit:ball", "unhit:ball"};
            EXPECT_EQ(listener->log, crossings) << name;
            EXPECT_EQ(enterOnly->enters, trigger ? 3 : 0) << name;  // it hears trigger enters only
            if (trigger) {
                EXPECT_EQ(ballSide->log,
                          (std::vector<std::string>{"enter:zone", "exit:zone", "enter:zone", "exit:zone", "enter:zone", "exit:zone"}));
            }
            // One joining later hears the next crossing; the ones before it
            // going (the others move up) take nothing from those after.
            auto* late = zone->AddComponent<ExitOnly>();
            cross();
            GameObject::Destroy(mute);
            GameObject::Destroy(enterOnly);
            World::Instance().RunFrames(1);
            cross();
            EXPECT_EQ(late->exits, 2) << name;
            EXPECT_EQ(exitOnly->exits, 5) << name;
            EXPECT_EQ(listener->log.size(), 10u) << name;
            for (auto* other : others) EXPECT_EQ(other->exits, 5) << name;
        }
    }
}

// A disabled behaviour hears no stays, and hears them again from the stay
// after it is enabled: between steps, or by a callback earlier in the same
// step (the first zone's stays are told before the second's).
TEST_F(Physics, ADisabledStayListenerHearsAgainFromTheStayAfterItIsEnabled) {
    auto* first = Box("first", {0, 0}, {2, 2}, true);
    auto* enabler = first->AddComponent<Enabler>();
    auto* second = Box("second", {0, 0}, {2, 2}, true);
    auto* byCallback = second->AddComponent<Listener>();
    byCallback->SetEnabled(false);
    enabler->target = byCallback;
    auto* third = Box("third", {0, 0}, {2, 2}, true);
    auto* byHand = third->AddComponent<Listener>();
    byHand->SetEnabled(false);
    auto* ball = Ball("ball", {0, 0}, {0, 0});
    auto* ballSide = ball->AddComponent<Listener>();
    World::Instance().RunFrames(10);
    ASSERT_GT(enabler->stays, 5);
    EXPECT_EQ(byCallback->stays, enabler->stays - 2);  // from the step of its enabling on
    EXPECT_EQ(byHand->stays, 0);
    const int before = enabler->stays;
    byHand->SetEnabled(true);
    World::Instance().RunFrames(10);
    EXPECT_EQ(byHand->stays, enabler->stays - before);
    EXPECT_EQ(byCallback->stays, enabler->stays - 2);
    EXPECT_EQ(ballSide->stays, 3 * enabler->stays);
}

namespace {
// Notes what it hears in a log that outlives it (its object may be destroyed).
struct Recorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string who;
    void OnTriggerEnter2D(Collider2D*) override { log->push_back(who + " enter"); }
    void OnTriggerStay2D(Collider2D* other) override { log->push_back(who + " stay:" + other->name()); }
};
// Destroys an object at once from its enter: the other's, or the one it is given.
struct DestroysAtOnce : Behaviour {
    GameObject* victim = nullptr;
    bool done = false;
    void OnTriggerEnter2D(Collider2D* other) override {
        if (done) return;
        done = true;
        GameObject::DestroyImmediate(victim ? victim : other->gameObject());
    }
};
// Gives its object a recorder from its fifth stay (the stays of the first
// steps are told to the other sides as well, until those show they hear none).
struct GivesARecorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    int stays = 0;
    void OnTriggerStay2D(Collider2D*) override {
        if (++stays != 5) return;
        auto* r = gameObject()->AddComponent<Recorder>();
        r->log = log;
        r->who = "late";
    }
};
}  // namespace

// An object destroyed at once by a callback is told nothing more of the
// contact: the other side's own object, or the object of a collider's body
// (whose child's behaviour destroys it); either side may be told first.
TEST_F(Physics, AnObjectDestroyedAtOnceByACallbackHearsNothingMoreOfItsContact) {
    {
        std::vector<std::string> log;
        auto* zone = Box("zone", {0, 0}, {2, 2}, true);
        auto* ball = Ball("ball", {0, 0}, {0, 0});
        for (auto [go, who] : {std::pair{zone, "zone"}, std::pair{ball, "ball"}}) {
            auto* r = go->AddComponent<Recorder>();
            r->log = &log;
            r->who = who;
            go->AddComponent<DestroysAtOnce>();
        }
        World::Instance().RunFrames(5);
        ASSERT_EQ(log.size(), 1u);  // the first told destroyed the other
        EXPECT_TRUE(log[0] == "zone enter" || log[0] == "ball enter") << log[0];
    }
    World::Instance().Reset();
    {
        std::vector<std::string> log;
        auto* zone = Box("zone", {0, 0}, {2, 2}, true);
        auto* zoneSide = zone->AddComponent<Recorder>();
        zoneSide->log = &log;
        zoneSide->who = "zone";
        auto* body = GameObject::Create("body");
        body->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        auto* bodySide = body->AddComponent<Recorder>();
        bodySide->log = &log;
        bodySide->who = "body";
        auto* part = GameObject::Create("part", body->transform());
        part->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        auto* partSide = part->AddComponent<Recorder>();
        partSide->log = &log;
        partSide->who = "part";
        part->AddComponent<DestroysAtOnce>()->victim = body;
        World::Instance().RunFrames(5);
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, (std::vector<std::string>{"part enter", "zone enter"}));
    }
}

// A behaviour given to an aura by the callback of one stay hears the stays
// after it in the same step, and every stay from then on, in order.
TEST_F(Physics, AStayListenerGivenByACallbackHearsTheNextStayOfTheSameStep) {
    std::vector<std::string> log;
    auto* zone = Box("zone", {0, 0}, {2, 2}, true);
    zone->AddComponent<GivesARecorder>()->log = &log;
    Ball("first", {-0.5f, 0}, {0, 0});
    Ball("second", {0.5f, 0}, {0, 0});
    World::Instance().RunFrames(8);
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
              (std::vector<std::string>{"late stay:second", "late stay:first", "late stay:second", "late stay:first",
                                        "late stay:second"}));
}

namespace {
// Destroys the object of the collider of its fifth stay, keeping a handle to
// tell whether that collider still lives.
struct DropsTheOtherAtItsFifthStay : Behaviour {
    int stays = 0;
    const Collider2D* dropped = nullptr;
    std::weak_ptr<Component> handle;
    void OnTriggerStay2D(Collider2D* other) override {
        if (++stays != 5) return;
        dropped = other;
        handle = other->weak_from_this();
        GameObject::DestroyImmediate(other->gameObject());
    }
};
// Told after it on the same object: whom it hears, and whether the dropped
// collider is still alive while it is told of it.
struct WitnessOfTheDrop : Behaviour {
    const DropsTheOtherAtItsFifthStay* dropper = nullptr;
    std::vector<std::string> log;
    void OnTriggerStay2D(Collider2D* other) override {
        if (other == dropper->dropped) log.push_back(dropper->handle.expired() ? "dropped, gone" : "dropped, alive");
        else log.push_back(other->name());
    }
};
}  // namespace

// A walker whose object hears nothing (its side of the stays known quiet for
// steps) destroyed by the first of an aura's listeners (its stays come in the
// order of the walkers' colliders, the first made first): its collider lives
// until the listeners after it have been told, the other walker's stays go
// on in order, and the destroyed one is told of no more.
TEST_F(Physics, AQuietSideDestroyedByAStayCallbackLivesUntilTheOtherListenersAreTold) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, true);
    auto* dropper = zone->AddComponent<DropsTheOtherAtItsFifthStay>();
    auto* witness = zone->AddComponent<WitnessOfTheDrop>();
    witness->dropper = dropper;
    Ball("first", {-0.5f, 0}, {0, 0});
    Ball("second", {0.5f, 0}, {0, 0});
    World::Instance().RunFrames(10);
    ASSERT_GE(witness->log.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(witness->log.begin(), witness->log.begin() + 8),
              (std::vector<std::string>{"first", "second", "first", "second", "dropped, alive", "second", "second", "second"}));
    EXPECT_EQ(std::count(witness->log.begin(), witness->log.end(), "dropped, alive"), 1);
    EXPECT_EQ(witness->log.size(), static_cast<size_t>(dropper->stays));
    EXPECT_TRUE(dropper->handle.expired());  // let go of once the stay was told
}

// The sync reads a body's transform only when a change reached it since the
// last step wrote it: any change to it or above it, with or without children
// of its own, still teleports the body at the next step.
TEST_F(Physics, EveryChangeToABodysTransformOrAboveItReachesTheBodyAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(Transform* self, Transform* holder, Transform* top, Transform* other)> change;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](Transform*, Transform*, Transform*, Transform*) {}},
        {"its own position", [](Transform* self, Transform*, Transform*, Transform*) { self->SetPosition({3.25f, -1.5f}); }},
        {"its local position twice", [](Transform* self, Transform*, Transform*, Transform*) {
             self->SetLocalPosition({9, 9, 0});
             self->SetLocalPosition({-0.75f, 2.5f, 0});
         }},
        {"its parent moved", [](Transform*, Transform* holder, Transform*, Transform*) { holder->SetLocalPosition({4, 4, 0}); }},
        {"its parent scaled", [](Transform*, Transform* holder, Transform*, Transform*) { holder->SetLocalScale({2, 2, 1}); }},
        {"its grandparent moved", [](Transform*, Transform*, Transform* top, Transform*) { top->SetLocalPosition({-7, 1, 0}); }},
        {"its grandparent moved and back", [](Transform*, Transform*, Transform* top, Transform*) {
             top->SetLocalPosition({50, 50, 0});
             top->SetLocalPosition({0, 0, 0});
         }},
        {"moved under another parent, its local pose kept",
         [](Transform* self, Transform*, Transform*, Transform* other) { self->SetParent(other, false); }},
        {"made a root, its local pose kept", [](Transform* self, Transform*, Transform*, Transform*) { self->SetParent(nullptr, false); }},
    };
    // A walking body's transform is placed by every step and its pose left
    // to be learnt by its next reader: the change then comes to a pose not
    // read since, and must reach the body all the same.
    for (bool walking : {false, true})
    for (bool withChild : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withChild ? ", with a child" : ", without children") +
                         (walking ? ", walking until then" : ", standing"));
            auto* top = GameObject::Create("top")->transform();
            auto* holder = GameObject::Create("holder", top)->transform();
            holder->SetLocalPosition({1, 0, 0});
            auto* other = GameObject::Create("other")->transform();
            other->SetLocalPosition({0, -6, 0});
            auto* ball = Ball("ball", {0, 0}, {0, 0});
            ball->transform()->SetParent(holder, false);
            ball->transform()->SetLocalPosition({0.5f, 0.5f, 0});
            if (withChild) GameObject::Create("part", ball->transform())->transform()->SetLocalPosition({0, 1, 0});
            auto* rb = ball->GetComponent<Rigidbody2D>();
            if (walking) rb->SetVelocity({0.75f, -0.5f});
            World::Instance().RunFrames(3);  // the pose written back by a few steps
            if (walking) {
                ASSERT_GT(rb->position().x, 1.5f);
                rb->SetVelocity({0, 0});
            } else {
                ASSERT_FLOAT_EQ(rb->position().x, 1.5f);
                ASSERT_FLOAT_EQ(rb->position().y, 0.5f);
            }
            c.change(ball->transform(), holder, top, other);
            const Vector3 want = ball->transform()->position();
            World::Instance().RunFrames(2);
            EXPECT_FLOAT_EQ(rb->position().x, want.x);
            EXPECT_FLOAT_EQ(rb->position().y, want.y);
            EXPECT_FLOAT_EQ(ball->transform()->position().x, want.x);
            EXPECT_FLOAT_EQ(ball->transform()->position().y, want.y);
            GameObject::DestroyImmediate(ball);
            for (auto* t : {top, other}) GameObject::DestroyImmediate(t->gameObject());
        }
}

TEST_F(Physics, AWalkerStoppedTurnedStaticOrGoneAfterItsStepsLeavesTheOthersTransformsOnTheirBodies) {
    // Roots: a placed position is the body's own, to the bit.
    auto* stopped = Ball("stopped", {0, 0}, {1.25f, 0.5f});
    auto* frozen = Ball("frozen", {0, 2}, {-0.75f, 0.25f});
    auto* gone = Ball("gone", {0, 4}, {0.5f, -1});
    auto* walker = Ball("walker", {0, 6}, {0.25f, 0.75f});
    auto expectOnBody = [](GameObject* go, const char* what) {
        const Vector2 body = go->GetComponent<Rigidbody2D>()->position();
        const Vector3 at = go->transform()->position();
        EXPECT_EQ(std::bit_cast<uint32_t>(at.x), std::bit_cast<uint32_t>(body.x)) << what;
        EXPECT_EQ(std::bit_cast<uint32_t>(at.y), std::bit_cast<uint32_t>(body.y)) << what;
    };
    World::Instance().RunFrames(4);
    // Nothing read in between: each change comes to a pose placed and not read since.
    stopped->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    frozen->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject::DestroyImmediate(gone);
    World::Instance().RunFrames(3);
    expectOnBody(stopped, "stopped");
    expectOnBody(frozen, "turned static");
    expectOnBody(walker, "walking on");
    EXPECT_GT(walker->transform()->position().y, 6.f);
    // A static body still follows its transform; a stopped one is teleported by it.
    frozen->transform()->SetPosition({-3, -3});
    stopped->transform()->SetLocalPosition({3, -3, 0});
    World::Instance().RunFrames(2);
    for (auto* go : {stopped, frozen}) {
        const Vector2 body = go->GetComponent<Rigidbody2D>()->position();
        EXPECT_FLOAT_EQ(body.x, go->transform()->position().x) << go->name();
        EXPECT_FLOAT_EQ(body.y, -3.f) << go->name();
    }
    expectOnBody(walker, "walking on");
}
