// Triggers on a grid layer take their contacts from the physics layer's own
// grid instead of Box2D's broad phase: the game must hear exactly what it
// heard before, in a fixed order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsWorld.h"

using namespace Engine;

namespace {

constexpr int kWalkers = 10;
constexpr int kOtherWalkers = 11;

struct Heard : Behaviour {
    std::vector<std::string> log;
    std::vector<std::string>* everything = nullptr;  // outlives the listener
    int stays = 0;
    void OnTriggerEnter2D(Collider2D* other) override { Note(Stamp("enter", other)); }
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
    void OnTriggerExit2D(Collider2D* other) override { Note(Stamp("exit", other)); }
    void Note(const std::string& line) {
        log.push_back(line);
        if (everything) everything->push_back(line + " <- " + name());
    }
    static std::string Stamp(const char* what, Collider2D* other) {
        return std::to_string(Time::frameCount()) + " " + what + " " + other->name();
    }
};

// Pulls its walker toward a point with a force, as the game's auras do: the
// walker's mass decides how far it gets.
struct Pull : Behaviour {
    Vector2 to;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        Vector2 at = rb->position();
        rb->AddForce((to - at) * 2.f);
    }
};

// Two traces of a body's state, so many values a frame, the same to the bit.
void ExpectSameBits(const std::vector<float>& own, const std::vector<float>& box2d, size_t perFrame) {
    ASSERT_EQ(own.size(), box2d.size());
    for (size_t i = 0; i < own.size(); ++i)
        ASSERT_EQ(std::memcmp(&own[i], &box2d[i], sizeof(float)), 0)
            << "frame " << i / perFrame << " value " << i % perFrame << ": " << own[i] << " vs " << box2d[i];
}

class GridContacts : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        Physics2D::SetGravity({0, 0});
        Time::SetFixedDeltaTime(0.02f);
        Physics2D::IgnoreLayerCollision(kWalkers, kWalkers);
    }
    void TearDown() override {
        World::Instance().Reset();
        for (int a = 0; a < 32; ++a) {
            Physics2D::SetLayerOnGrid(a, false);
            for (int b = 0; b < 32; ++b) Physics2D::IgnoreLayerCollision(a, b, false);
        }
        Physics2D::SetGravity({0, -9.81f});
    }

    static GameObject* Walker(const std::string& name, Vector2 at, Vector2 velocity, int layer = kWalkers) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetFreezeRotation(true);
        rb->SetVelocity(velocity);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(0.3f);
        c->SetIsTrigger(true);
        return go;
    }
    static GameObject* Zone(const std::string& name, Vector2 at, Vector2 size, bool trigger = true, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return go;
    }
    static GameObject* Aura(const std::string& name, Vector2 at, float radius) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(true);
        return go;
    }

    // A walk through a small park: every kind of collider the game has, met
    // the ways the game meets them. Returns what everybody heard, each
    // frame's lines sorted (Box2D reports one step's contacts in no order we
    // keep), the walkers' last poses, and whether the walkers were on the grid.
    struct Walk {
        std::vector<std::string> heard;
        std::vector<Vector2> poses;
        bool onGrid = false;
    };
    static Walk WalkThePark(bool grid) {
        World::Instance().Reset();
        Physics2D::SetLayerOnGrid(kWalkers, grid);
        Walk walk;
        auto hear = [&](GameObject* go) { go->AddComponent<Heard>()->everything = &walk.heard; };
        hear(Zone("gate", {4, 0}, {1, 6}));
        hear(Zone("wall", {9, 0}, {0.5f, 8}, false));  // solid: triggers still meet it
        auto* tent = Aura("tent", {14, 0}, 3);
        auto* inner = GameObject::Create("tent_core");
        inner->transform()->SetParent(tent->transform(), false);
        auto* core = inner->AddComponent<CircleCollider2D>();
        core->SetRadius(1);
        core->SetIsTrigger(true);
        hear(tent);
        hear(inner);
        auto* hall = GameObject::Create("hall");  // concave: Box2D gets it in triangles
        hall->transform()->SetPosition({20, 0});
        auto* poly = hall->AddComponent<PolygonCollider2D>();
        poly->SetPoints({{-2, -3}, {2, -3}, {2, 3}, {-2, 3}, {-2, 1}, {0, 1}, {0, -1}, {-2, -1}});
        poly->SetIsTrigger(true);
        hear(hall);
        auto* cart = Zone("cart", {8, 6}, {1, 1});  // a ride's moving trigger on a kinematic body
        auto* cartBody = cart->AddComponent<Rigidbody2D>();
        cartBody->SetBodyType(RigidbodyType2D::Kinematic);
        cartBody->SetVelocity({0, -2});
        hear(cart);
        Physics2D::IgnoreLayerCollision(kWalkers, 5);
        hear(Zone("ignored", {6, 0}, {1, 6}, true, 5));
        auto* doomed = Aura("doomed", {16, 1}, 1.5f);
        hear(doomed);

        std::vector<GameObject*> walkers;
        for (int i = 0; i < 8; ++i) {
            auto* w = Walker("w" + std::to_string(i), {-1.f - 0.7f * i, -2.5f + 0.7f * i}, {3.f + 0.25f * i, 0.1f * (i - 4)});
            hear(w);
            walkers.push_back(w);
        }
        auto* pulled = Walker("pulled", {10, -6}, {0, 0});
        pulled->AddComponent<Pull>()->to = {14, 0};
        hear(pulled);
        walkers.push_back(pulled);
        auto* sleeper = Walker("sleeper", {4, 2}, {0, 0});  // stands in the gate and falls asleep
        hear(sleeper);
        walkers.push_back(sleeper);

        for (int frame = 0; frame < 420; ++frame) {
            if (frame == 60) walkers[2]->GetComponent<Rigidbody2D>()->SetIsKinematic(true);  // queued: leaves static zones
            if (frame == 150) walkers[2]->GetComponent<Rigidbody2D>()->SetIsKinematic(false);
            if (frame == 100) walkers[3]->SetActive(false);
            if (frame == 130) walkers[3]->SetActive(true);
            if (frame == 200) GameObject::Destroy(doomed);
            if (frame == 220) core->SetRadius(1.5f);  // a rebuilt shape under walkers
            if (frame == 250) walkers[5]->transform()->SetPosition({14, 0});  // teleported into the tent
            if (frame == 300) sleeper->transform()->SetPosition({-20, 0});
            World::Instance().RunFrame();
        }
        walk.onGrid = walkers[0]->GetComponent<Collider2D>()->onGrid();
        // By frame first, then the line: one step's order is Box2D's own.
        std::sort(walk.heard.begin(), walk.heard.end(), [](const std::string& a, const std::string& b) {
            int fa = std::stoi(a), fb = std::stoi(b);
            return fa != fb ? fa < fb : a < b;
        });
        for (auto* w : walkers) walk.poses.push_back(w->GetComponent<Rigidbody2D>()->position());
        return walk;
    }
};

TEST_F(GridContacts, AWalkThroughEveryKindOfColliderHearsWhatBox2DReportedAndMovesTheSame) {
    const Walk box2d = WalkThePark(false);
    const Walk grid = WalkThePark(true);
    EXPECT_FALSE(box2d.onGrid);
    EXPECT_TRUE(grid.onGrid);
    // The walk is not trivial: gates, tents, halls and the cart all heard someone.
    ASSERT_GT(box2d.heard.size(), 60u);
    for (const char* name : {"<- gate", "<- wall", "<- tent", "<- tent_core", "<- hall", "<- cart", "<- doomed", "<- pulled"})
        EXPECT_TRUE(std::any_of(box2d.heard.begin(), box2d.heard.end(),
                                [&](const std::string& l) { return l.find(name) != std::string::npos; }))
            << name;
    EXPECT_FALSE(std::any_of(box2d.heard.begin(), box2d.heard.end(),
                             [](const std::string& l) { return l.find("ignored") != std::string::npos; }));
    EXPECT_EQ(grid.heard, box2d.heard);
    // Forces and velocities move a walker without fixtures exactly as with them.
    ASSERT_EQ(grid.poses.size(), box2d.poses.size());
    for (size_t i = 0; i < grid.poses.size(); ++i) {
        EXPECT_EQ(grid.poses[i].x, box2d.poses[i].x) << i;
        EXPECT_EQ(grid.poses[i].y, box2d.poses[i].y) << i;
    }
}

// A walker on the grid has no fixtures and is stepped outside Box2D's island
// solver: falling, dragged, spun, pushed, sped past the solver's limits on one
// step's travel and turn, resting until it sleeps and woken again, it must
// move exactly as Box2D moves the same walker with its fixture.
TEST_F(GridContacts, AWalkerWithoutFixturesFallsTurnsAndSleepsToTheBitAsBox2DMovesIt) {
    auto run = [](bool grid) {
        World::Instance().Reset();
        Physics2D::SetLayerOnGrid(kWalkers, grid);
        Physics2D::SetGravity({0, -9.81f});
        auto* go = GameObject::Create("tumbler");
        go->SetLayer(kWalkers);
        go->transform()->SetPosition({1.5f, 2.25f});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetDrag(0.7f);
        rb->SetAngularDrag(0.3f);
        rb->SetMass(2.5f);
        rb->SetVelocity({1.25f, 3.5f});
        rb->SetAngularVelocity(90);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(0.3f);
        c->SetOffset({0.1f, -0.05f});  // the centre of mass off the body's origin
        c->SetIsTrigger(true);
        std::vector<float> trace;
        for (int frame = 0; frame < 160; ++frame) {
            if (frame == 10) rb->SetVelocity({400, -250});   // beyond one step's travel limit
            if (frame == 12) rb->SetAngularVelocity(9000);    // beyond one step's turn limit
            if (frame >= 20 && frame < 30) rb->AddForce({3, 40}), rb->AddTorque(-1.5f);
            if (frame == 40) rb->SetGravityScale(0), rb->SetVelocity({0.004f, 0}), rb->SetAngularVelocity(0);
            if (frame == 120) rb->SetVelocity({0, 0.5f});  // wakes it
            World::Instance().RunFrame();
            const Vector2 p = rb->position(), v = rb->velocity();
            trace.insert(trace.end(), {p.x, p.y, rb->rotation(), v.x, v.y, rb->angularVelocity(), rb->IsAwake() ? 1.f : 0.f});
        }
        return std::make_pair(trace, c->onGrid());
    };
    const auto [box2d, offGrid] = run(false);
    const auto [own, onGrid] = run(true);
    EXPECT_FALSE(offGrid);
    EXPECT_TRUE(onGrid);
    ExpectSameBits(own, box2d, 7);
    if (HasFatalFailure()) return;
    // The walk did reach its limits, its rest and its waking.
    auto at = [&](int frame, int value) { return box2d[static_cast<size_t>(frame) * 7 + value]; };
    EXPECT_NEAR(std::hypot(at(10, 3), at(10, 4)), 2 / 0.02f, 1.f);  // the travel limit held it
    EXPECT_EQ(at(110, 6), 0.f);  // asleep
    EXPECT_EQ(at(125, 6), 1.f);  // woken
}

// Every call a rigidbody takes reaches a walker's record as it reaches a Box2D
// body: a walker kicked, spun, turned kinematic, static and back, frozen and
// freed, switched off and on, put to sleep and woken, moved to a point and
// teleported must trace the same bits as the same walker with a fixture.
TEST_F(GridContacts, AWalkerTakesEveryRigidbodyCallToTheBitAsABox2DBodyDoes) {
    using Act = std::function<void(Rigidbody2D*, Transform*)>;
    const std::vector<std::pair<int, Act>> calls = {
        {5, [](Rigidbody2D* rb, Transform*) { rb->AddForce({2, 1}, ForceMode2D::Impulse); }},
        {8, [](Rigidbody2D* rb, Transform*) { rb->AddTorque(0.7f, ForceMode2D::Impulse); }},
        {12, [](Rigidbody2D* rb, Transform*) { rb->SetBodyType(RigidbodyType2D::Kinematic); }},
        {13, [](Rigidbody2D* rb, Transform*) { rb->SetVelocity({-1, 0.5f}), rb->SetAngularVelocity(45); }},
        {30, [](Rigidbody2D* rb, Transform*) { rb->SetBodyType(RigidbodyType2D::Dynamic); }},
        {31, [](Rigidbody2D* rb, Transform*) { rb->AddForce({0, 30}), rb->AddTorque(2); }},
        {40, [](Rigidbody2D* rb, Transform*) { rb->SetFreezeRotation(true); }},
        {50, [](Rigidbody2D* rb, Transform*) { rb->SetFreezeRotation(false), rb->SetAngularVelocity(-30); }},
        {55, [](Rigidbody2D* rb, Transform*) { rb->SetSimulated(false); }},
        {65, [](Rigidbody2D* rb, Transform*) { rb->SetSimulated(true); }},
        {70, [](Rigidbody2D* rb, Transform*) { rb->Sleep(); }},
        {72, [](Rigidbody2D* rb, Transform*) { rb->SetVelocity({0, 0}); }},  // no speed: it sleeps on
        {80, [](Rigidbody2D* rb, Transform*) { rb->WakeUp(), rb->SetVelocity({0.3f, -0.2f}); }},
        {90, [](Rigidbody2D* rb, Transform*) { rb->MovePosition({4, 4}), rb->MoveRotation(20); }},
        {100, [](Rigidbody2D*, Transform* t) { t->SetPosition({-3, 2}), t->SetRotation(-15); }},
        {110, [](Rigidbody2D* rb, Transform*) { rb->SetBodyType(RigidbodyType2D::Static); }},
        {112, [](Rigidbody2D* rb, Transform*) { rb->SetVelocity({2, -1}); }},  // static: taken by nobody
        {120, [](Rigidbody2D* rb, Transform*) { rb->SetBodyType(RigidbodyType2D::Dynamic), rb->SetMass(0.4f), rb->SetDrag(1.5f); }},
        {125, [](Rigidbody2D* rb, Transform*) { rb->SetGravityScale(-0.5f), rb->SetAngularDrag(2); }},
    };
    auto run = [&](bool grid) {
        World::Instance().Reset();
        Physics2D::SetLayerOnGrid(kWalkers, grid);
        Physics2D::SetGravity({0, -9.81f});
        auto* go = GameObject::Create("acrobat");
        go->SetLayer(kWalkers);
        go->transform()->SetPosition({0.5f, 1.25f});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetMass(1.5f);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(0.25f);
        c->SetOffset({0.05f, 0.1f});  // the centre of mass off the body's origin
        c->SetIsTrigger(true);
        std::vector<float> trace;
        for (int frame = 0; frame < 160; ++frame) {
            for (const auto& [at, act] : calls)
                if (at == frame) act(rb, go->transform());
            World::Instance().RunFrame();
            const Vector2 p = rb->position(), v = rb->velocity();
            trace.insert(trace.end(), {p.x, p.y, rb->rotation(), v.x, v.y, rb->angularVelocity(), rb->IsAwake() ? 1.f : 0.f});
        }
        return std::make_pair(trace, c->onGrid());
    };
    const auto [box2d, offGrid] = run(false);
    const auto [own, onGrid] = run(true);
    EXPECT_FALSE(offGrid);
    EXPECT_TRUE(onGrid);
    ExpectSameBits(own, box2d, 7);
    if (HasFatalFailure()) return;
    // The calls did what they say: asleep after Sleep, still while static, moved by the teleport.
    auto at = [&](int frame, int value) { return box2d[static_cast<size_t>(frame) * 7 + value]; };
    EXPECT_EQ(at(75, 6), 0.f);
    EXPECT_EQ(at(115, 0), at(112, 0));
    EXPECT_EQ(at(115, 3), 0.f);
    EXPECT_NEAR(at(101, 0), -3.f, 0.2f);
}

// A walker given a solid shape becomes a Box2D body at the next step and walks
// on from where it stood at the speed it had; its trigger keeps its grid
// contacts.
TEST_F(GridContacts, AWalkerGivenASolidShapeBecomesABox2DBodyAndWalksOn) {
    Physics2D::SetLayerOnGrid(kWalkers);
    auto* gate = Zone("gate", {1, 0}, {0.5f, 4});
    auto* heard = gate->AddComponent<Heard>();
    auto* walker = Walker("w", {0, 0}, {2, 0});
    auto* rb = walker->GetComponent<Rigidbody2D>();
    World::Instance().RunFrames(3);
    const b2World& box2d = PhysicsWorld2D::Get().world;
    const int box2dBodies = box2d.GetBodyCount(), bodies = Physics2D::BodyCount();
    const Vector2 at = rb->position();
    // A solid shell on a part of its own, on a layer the gate does not meet.
    auto* shell = GameObject::Create("shell");
    shell->SetLayer(3);
    shell->transform()->SetParent(walker->transform(), false);
    Physics2D::IgnoreLayerCollision(3, 0);
    shell->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
    World::Instance().RunFrame();
    EXPECT_EQ(box2d.GetBodyCount(), box2dBodies + 1);
    EXPECT_EQ(Physics2D::BodyCount(), bodies);
    EXPECT_EQ(rb->velocity().x, 2.f);
    EXPECT_NEAR(rb->position().x, at.x + 2 * 0.02f, 1e-5f);
    EXPECT_TRUE(walker->GetComponent<CircleCollider2D>()->onGrid());
    World::Instance().RunSeconds(1.0);
    ASSERT_EQ(heard->log.size(), 2u) << ::testing::PrintToString(heard->log);
    EXPECT_NE(heard->log[0].find("enter w"), std::string::npos);
    EXPECT_NE(heard->log[1].find("exit w"), std::string::npos);
}

// A crowd standing still is left as it was from one step to the next, and
// still every change to one of its walkers, to a zone or to who comes and
// goes makes them touch what it should, in the step it is made.
TEST_F(GridContacts, AStillCrowdHearsWhatAnyChangeToAWalkerOrAZoneMakesItTouch) {
    Physics2D::SetLayerOnGrid(kWalkers);
    Physics2D::SetLayerOnGrid(5);
    Physics2D::IgnoreLayerCollision(5, 0);
    auto* gate = Zone("gate", {4, 0}, {1, 6});  // x 3.5 to 4.5, y -3 to 3
    auto* heard = gate->AddComponent<Heard>();
    auto* a = Walker("a", {2, 0}, {0, 0});
    auto* b = Walker("b", {2, 2}, {0, 0});
    auto* c = Walker("c", {6, -2}, {0, 0});
    auto heardNow = [&] {
        std::vector<std::string> lines;
        for (const std::string& line : heard->log) lines.push_back(line.substr(line.find(' ') + 1));
        heard->log.clear();
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    using Lines = std::vector<std::string>;
    World::Instance().RunFrames(5);
    EXPECT_EQ(heardNow(), Lines{});
    a->GetComponent<CircleCollider2D>()->SetRadius(1.6f);  // reaches 3.6
    World::Instance().RunFrames(3);
    EXPECT_EQ(heardNow(), Lines{"enter a"});
    b->transform()->SetLocalScale({6, 6, 1});  // a radius of 1.8: reaches 3.8
    World::Instance().RunFrames(3);
    EXPECT_EQ(heardNow(), Lines{"enter b"});
    gate->transform()->SetPosition({6.5f, -1});  // x 6 to 7, y -4 to 2
    World::Instance().RunFrames(3);
    EXPECT_EQ(heardNow(), (Lines{"enter c", "exit a", "exit b"}));
    Walker("d", {6.5f, 0}, {0, 0});
    World::Instance().RunFrames(3);
    EXPECT_EQ(heardNow(), Lines{"enter d"});
    c->SetLayer(5);
    World::Instance().RunFrames(3);
    EXPECT_EQ(heardNow(), Lines{"exit c"});
    GameObject::Find("d")->GetComponent<CircleCollider2D>()->SetEnabled(false);
    World::Instance().RunFrames(3);
    EXPECT_EQ(heardNow(), Lines{"exit d"});
}

// A walker pushed and turned in the frame a solid shape comes to it becomes a
// Box2D body with the push on it, and is pushed that step alone: it moves on
// to the bit as a body that was Box2D's all along.
TEST_F(GridContacts, AWalkerPushedAsItBecomesABox2DBodyIsPushedForThatStepAlone) {
    auto run = [](bool grid) {
        World::Instance().Reset();
        Physics2D::SetLayerOnGrid(kWalkers, grid);
        Physics2D::SetGravity({0, 0});
        auto* go = GameObject::Create("pushed");
        go->SetLayer(kWalkers);
        go->transform()->SetPosition({0.5f, -1.f});
        auto* rb = go->AddComponent<Rigidbody2D>();
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(0.25f);
        c->SetIsTrigger(true);
        std::vector<float> trace;
        for (int frame = 0; frame < 40; ++frame) {
            if (frame == 10) {
                rb->AddForce({3, -1});
                rb->AddTorque(0.5f);
                auto* shell = GameObject::Create("shell");
                shell->transform()->SetParent(go->transform(), false);
                shell->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
            }
            World::Instance().RunFrame();
            const Vector2 p = rb->position(), v = rb->velocity();
            trace.insert(trace.end(), {p.x, p.y, rb->rotation(), v.x, v.y, rb->angularVelocity()});
        }
        return trace;
    };
    const std::vector<float> box2d = run(false), own = run(true);
    ExpectSameBits(own, box2d, 6);
    if (HasFatalFailure()) return;
    // Pushed once: moving from that step on at the speed it took then (no
    // drag), turning from then on (its angular drag slowing it).
    auto at = [&](int frame, int value) { return box2d[static_cast<size_t>(frame) * 6 + value]; };
    EXPECT_EQ(at(9, 3), 0.f);
    EXPECT_GT(at(10, 3), 0.f);
    EXPECT_EQ(at(39, 3), at(10, 3));
    EXPECT_EQ(at(9, 5), 0.f);
    EXPECT_GT(at(39, 5), 0.f);
}

// Walkers are no Box2D bodies: Box2D's list holds the bodies with fixtures
// alone, in the order they came, and comes back from every step as it went
// in, around sleeping, woken, destroyed and new walkers, while a pile of solid
// boxes made among the walkers falls and comes to rest. Physics2D's count
// still counts every body.
TEST_F(GridContacts, WalkersStayOutOfBox2DsListWhileAPileAmongThemFalls) {
    struct Run {
        std::vector<float> pile;
        bool listKept = true;
        bool walkersOutside = true;
        bool counted = true;
        bool onGrid = false;
        bool resting = true;
    };
    auto run = [](bool grid) {
        World::Instance().Reset();
        Physics2D::SetLayerOnGrid(kWalkers, grid);
        Physics2D::SetGravity({0, -9.81f});
        Run out;
        Zone("floor", {0, -1}, {40, 1}, false);
        std::vector<GameObject*> walkers, boxes;
        // Walkers and boxes made in turn: each box comes between walkers.
        for (int i = 0; i < 12; ++i) {
            const bool still = i % 4 == 3;  // falls asleep where it stands
            walkers.push_back(Walker("w" + std::to_string(i), {-15.f + 2.5f * i, 4}, still ? Vector2{} : Vector2{0.5f, 0}));
            if (i % 3 == 1) {
                auto* box = GameObject::Create("box" + std::to_string(i));
                box->transform()->SetPosition({0.3f * i - 1.5f, 1.f + 0.9f * static_cast<float>(boxes.size())});
                box->transform()->SetRotation(7.f * i);
                box->AddComponent<Rigidbody2D>();
                box->AddComponent<BoxCollider2D>()->SetSize({1, 0.8f});
                boxes.push_back(box);
            }
        }
        b2World& world = PhysicsWorld2D::Get().world;
        auto list = [&world] {
            std::vector<b2Body*> bodies;
            for (b2Body* b = world.GetBodyList(); b && bodies.size() < 1000; b = b->GetNext()) bodies.push_back(b);
            return bodies;
        };
        auto inBox2D = [&](GameObject* go) {
            const auto* rb = go->GetComponent<Rigidbody2D>();
            const std::vector<b2Body*> all = list();
            return std::any_of(all.begin(), all.end(), [rb](b2Body* b) {
                return b->GetUserData().pointer == reinterpret_cast<uintptr_t>(rb);
            });
        };
        World::Instance().RunFrames(2);  // the first frame starts the clock, the first sync makes the floor's body
        for (int frame = 0; frame < 150; ++frame) {
            if (frame == 40) walkers[3]->GetComponent<Rigidbody2D>()->SetVelocity({0, 1});  // wakes one asleep
            if (frame == 60) GameObject::DestroyImmediate(walkers[11]), walkers.pop_back();
            if (frame == 61) GameObject::DestroyImmediate(walkers[4]), walkers.erase(walkers.begin() + 4);
            if (frame == 80) walkers.push_back(Walker("late", {0, 6}, {-0.5f, 0}));
            const std::vector<b2Body*> before = list();
            World::Instance().RunFrame();
            // Off the grid, the walker made at frame 80 gets its Box2D body
            // with its fixture, in the sync of that frame.
            if (grid || frame != 80) out.listKept = out.listKept && list() == before;
            // Box2D's bodies and the walkers together, and nothing else.
            const int expected = static_cast<int>(boxes.size() + 1 + (grid ? 0 : walkers.size()));
            out.counted = out.counted && world.GetBodyCount() == expected &&
                          Physics2D::BodyCount() == static_cast<int>(boxes.size() + 1 + walkers.size());
        }
        const std::vector<b2Body*> all = list();
        out.listKept = out.listKept && static_cast<int>(all.size()) == world.GetBodyCount();
        for (auto* w : walkers) out.walkersOutside = out.walkersOutside && inBox2D(w) != grid;
        for (auto* box : boxes) {
            out.walkersOutside = out.walkersOutside && inBox2D(box);
            out.resting = out.resting && box->GetComponent<Rigidbody2D>()->velocity().Magnitude() < 0.05f;
            const Vector2 p = box->GetComponent<Rigidbody2D>()->position();
            out.pile.insert(out.pile.end(), {p.x, p.y, box->GetComponent<Rigidbody2D>()->rotation()});
        }
        out.onGrid = walkers[0]->GetComponent<Collider2D>()->onGrid();
        return out;
    };
    for (bool grid : {false, true}) {
        const Run r = run(grid);
        EXPECT_EQ(r.onGrid, grid);
        EXPECT_TRUE(r.listKept) << grid;
        EXPECT_TRUE(r.walkersOutside) << grid;  // in Box2D only off the grid, where they have fixtures
        EXPECT_TRUE(r.counted) << grid;
        // The boxes fell onto the floor and each other, and stopped there.
        ASSERT_EQ(r.pile.size(), 12u);
        for (size_t box = 0; box < 4; ++box) EXPECT_LT(r.pile[box * 3 + 1], 3.5f) << box;
        EXPECT_TRUE(r.resting) << grid;
    }
}

// The grid answers most shape tests without Box2D's own where the shapes are
// plainly apart or plainly overlapping: walkers standing a hair inside or
// outside a circle, a turned box and a pentagon, near the origin and far from
// it, must touch exactly when Box2D's test says they do.
TEST_F(GridContacts, WalkersAtAShapesEdgeTouchItExactlyWhenBox2DsOwnTestSaysSo) {
    Physics2D::SetLayerOnGrid(kWalkers, true);
    struct Shape {
        Collider2D* collider;
        Vector2 centre;
        float reach;  // from the centre to the edge along the directions tried
    };
    std::vector<Shape> shapes;
    for (Vector2 at : {Vector2{0, 0}, Vector2{1000, -700}}) {
        auto* round = Aura("round", at, 2);
        shapes.push_back({round->GetComponent<Collider2D>(), at, 2});
        auto* box = Zone("box", at + Vector2{12, 0}, {3, 3});
        box->transform()->SetRotation(30);
        shapes.push_back({box->GetComponent<Collider2D>(), at + Vector2{12, 0}, 1.5f});
        auto* five = GameObject::Create("five");
        five->transform()->SetPosition(at + Vector2{0, 12});
        five->transform()->SetLocalScale({4, 4, 1});
        auto* poly = five->AddComponent<PolygonCollider2D>();
        poly->SetIsTrigger(true);
        shapes.push_back({poly, at + Vector2{0, 12}, 0});  // its corners are tried, not a reach
    }
    const float offsets[] = {-0.3f, -1e-2f, -1e-4f, -3e-5f, -1e-5f, -1e-6f, -1e-7f, 0.f, 1e-7f, 1e-6f,
                             3e-6f, 1e-5f, 3e-5f, 1e-4f, 1e-3f, 1e-2f, 0.2f};
    struct Placed {
        Collider2D* walker;
        const Shape* shape;
    };
    std::vector<Placed> placed;
    int n = 0;
    for (const Shape& shape : shapes) {
        for (int k = 0; k < 12; ++k) {
            const float angle = 0.5236f * k + 0.01f * (k % 3);
            const Vector2 dir{std::cos(angle), std::sin(angle)};
            for (float offset : offsets) {
                Vector2 at = shape.centre + dir * (shape.reach + 0.3f + offset);
                if (shape.reach == 0) {
                    // The pentagon: out from each corner and from each side's middle. Only
                    // it is a polygon: the others are never cast to one.
                    const std::vector<Vector2>& pts = static_cast<PolygonCollider2D*>(shape.collider)->points();
                    const Vector2 corner = pts[static_cast<size_t>(k) % pts.size()] * 4.f;
                    const Vector2 next = pts[(static_cast<size_t>(k) + 1) % pts.size()] * 4.f;
                    const Vector2 edge = k < 5 ? corner : (corner + next) * 0.5f;
                    at = shape.centre + edge + edge.Normalized() * (0.3f + offset);
                }
                auto* w = Walker("w" + std::to_string(n++), at, {0, 0});
                placed.push_back({w->GetComponent<Collider2D>(), &shape});
            }
        }
    }
    World::Instance().RunFrames(2);  // the first frame starts the clock: the second steps
    b2CircleShape walkerShape;
    walkerShape.m_radius = 0.3f;
    int touching = 0, apart = 0;
    for (const Placed& p : placed) {
        ASSERT_TRUE(p.walker->onGrid());
        const b2Transform& xf = PhysicsWorld2D::Get().Ref(p.walker->attachedRigidbody()).GetTransform();
        bool box2d = false;
        for (b2Fixture* f : PhysicsWorld2D::FixturesOf(p.shape->collider))
            box2d = box2d || b2TestOverlap(&walkerShape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform());
        EXPECT_EQ(p.walker->IsTouching(p.shape->collider), box2d)
            << p.walker->name() << " at " << xf.p.x << "," << xf.p.y << " by " << p.shape->collider->name();
        (box2d ? touching : apart)++;
    }
    // Both answers were met many times over.
    EXPECT_GT(touching, 100);
    EXPECT_GT(apart, 100);
}

// Whatever the grid keeps from one step to the next must never stand in for
// a test: creeping and running over the edges of circles, turned boxes and
// polygons while the shapes turn, move, grow and are ignored, each walker
// touches at every step exactly what Box2D's own test says of its pose at
// that step.
TEST_F(GridContacts, WalkersCreepingOrRunningOverEdgesTouchAtEveryStepWhatBox2DsTestSaysWhateverMoves) {
    Physics2D::SetLayerOnGrid(kWalkers, true);
    World::Instance().SetManualFrameStep(0.02);
    struct Target {
        Collider2D* collider;
        Vector2 centre;
        float reach;
    };
    std::vector<Target> targets;
    targets.push_back({Aura("round", {0, 0}, 2)->GetComponent<Collider2D>(), {0, 0}, 2});
    auto* turned = Zone("turned", {12, 0}, {3, 3});
    turned->transform()->SetRotation(30);
    targets.push_back({turned->GetComponent<Collider2D>(), {12, 0}, 1.5f});
    auto* five = GameObject::Create("five");
    five->transform()->SetPosition({0, 12});
    five->transform()->SetLocalScale({4, 4, 1});
    auto* poly = five->AddComponent<PolygonCollider2D>();
    poly->SetIsTrigger(true);
    targets.push_back({poly, {0, 12}, 0.8f});
    auto* ride = Zone("ride", {12, 12}, {2, 2});  // a kinematic body's trigger, moving all along
    auto* rideBody = ride->AddComponent<Rigidbody2D>();
    rideBody->SetBodyType(RigidbodyType2D::Kinematic);
    rideBody->SetVelocity({0.05f, 0});
    targets.push_back({ride->GetComponent<Collider2D>(), {12, 12}, 1});

    // Each crosses its edge inward about a third of the way through, from a
    // crawl of a fifth of a millimetre a step (just too fast to fall asleep:
    // two at rest keep what they were) to a run of ten centimetres.
    constexpr int kSteps = 150;
    struct Placed {
        Collider2D* walker;
        Rigidbody2D* body;
        const Target* target;
    };
    std::vector<Placed> placed;
    const float speeds[] = {0.011f, 0.03f, 0.1f, 1.f, 5.f};
    int n = 0;
    for (const Target& target : targets)
        for (int k = 0; k < 8; ++k) {
            const float angle = 0.785f * k + 0.1f;
            const Vector2 dir{std::cos(angle), std::sin(angle)};
            for (float speed : speeds) {
                const Vector2 at = target.centre + dir * (target.reach + 0.3f + speed * 0.02f * kSteps / 3);
                auto* w = Walker("w" + std::to_string(n++), at, dir * -speed);
                placed.push_back({w->GetComponent<Collider2D>(), w->GetComponent<Rigidbody2D>(), &target});
            }
        }
    // The poses each step tests: its walkers' and the ride's as the physics step begins.
    struct Poses : Behaviour {
        std::vector<Placed>* placed = nullptr;
        std::vector<b2Transform> at;
        b2Transform rideAt;
        Rigidbody2D* ride = nullptr;
        int steps = 0;
        void FixedUpdate() override {
            at.clear();
            for (const Placed& p : *placed) at.push_back(PhysicsWorld2D::Get().Ref(p.body).GetTransform());
            rideAt = PhysicsWorld2D::Get().Ref(ride).GetTransform();
            ++steps;
        }
    };
    auto* poses = GameObject::Create("poses")->AddComponent<Poses>();
    poses->placed = &placed;
    poses->ride = rideBody;
    auto* grown = static_cast<CircleCollider2D*>(placed[5].walker);
    bool ignored = false;
    int touched = 0, apart = 0;
    for (int frame = 0; frame < kSteps; ++frame) {
        if (frame == 40) turned->transform()->SetRotation(40);  // a static shape turns under walkers at rest on it
        if (frame == 60) grown->SetRadius(0.6f);
        if (frame == 80) five->transform()->SetLocalScale({4.2f, 4.2f, 1});
        if (frame == 90 || frame == 95) {
            ignored = frame == 90;
            Physics2D::IgnoreLayerCollision(kWalkers, 0, ignored);
        }
        if (frame == 110) placed[30].body->transform()->SetPosition(targets[0].centre);  // teleported inside
        const int before = poses->steps;
        World::Instance().RunFrame();
        if (poses->steps == before) continue;
        for (size_t i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            b2CircleShape shape;
            shape.m_radius = static_cast<CircleCollider2D*>(p.walker)->radius();
            bool box2d = false;
            for (b2Fixture* f : PhysicsWorld2D::FixturesOf(p.target->collider))
                box2d = box2d || b2TestOverlap(&shape, 0, f->GetShape(), 0, poses->at[i],
                                               p.target->collider == targets[3].collider ? poses->rideAt
                                                                                         : f->GetBody()->GetTransform());
            box2d = box2d && !ignored;
            ASSERT_EQ(p.walker->IsTouching(p.target->collider), box2d)
                << "frame " << frame << ": " << p.walker->name() << " at " << poses->at[i].p.x << ","
                << poses->at[i].p.y << " by " << p.target->collider->name();
            (box2d ? touched : apart)++;
        }
    }
    EXPECT_GT(touched, 5000);
    EXPECT_GT(apart, 5000);
}

// A walker that moves a little a step keeps what it touched without being
// tested while nothing near it can have changed: whatever changes near it
// (its shape's neighbours moved, turned off and on, ignored; the walker itself
// switched off and on in place, put on another layer, grown) it touches at
// every step what Box2D's test says of its pose then.
TEST_F(GridContacts, WalkersBarelyMovingTouchAtEveryStepWhatBox2DsTestSaysWhateverChangesAroundThem) {
    Physics2D::SetLayerOnGrid(kWalkers, true);
    Physics2D::SetLayerOnGrid(kOtherWalkers, true);
    Physics2D::IgnoreLayerCollision(kOtherWalkers, kOtherWalkers);
    Physics2D::IgnoreLayerCollision(kOtherWalkers, kWalkers);
    Physics2D::IgnoreLayerCollision(kOtherWalkers, 0);
    World::Instance().SetManualFrameStep(0.02);
    auto* round = Aura("round", {0, 0}, 2);
    auto* square = Zone("square", {8, 0}, {3, 3});
    std::vector<Collider2D*> targets{round->GetComponent<Collider2D>(), square->GetComponent<Collider2D>()};
    struct Placed {
        Collider2D* walker;
        Rigidbody2D* body;
        Collider2D* target;
    };
    // Just inside and just outside each edge, crawling along it or across it.
    std::vector<Placed> placed;
    int n = 0;
    for (int t = 0; t < 2; ++t) {
        const Vector2 centre = t == 0 ? Vector2{0, 0} : Vector2{8, 0};
        for (float off : {-0.02f, -0.004f, 0.004f, 0.02f})
            for (Vector2 dir : {Vector2{1, 0}, Vector2{0, -1}, Vector2{-0.6f, 0.8f}}) {
                const Vector2 at = centre + dir * (1.5f + 0.5f * (1 - t) + 0.3f + off);
                const Vector2 v = n % 2 ? Vector2{-dir.y, dir.x} * 0.02f : dir * -0.012f;
                auto* w = Walker("w" + std::to_string(n++), at, v);
                placed.push_back({w->GetComponent<Collider2D>(), w->GetComponent<Rigidbody2D>(), targets[t]});
            }
    }
    struct Poses : Behaviour {
        std::vector<Placed>* placed = nullptr;
        std::vector<b2Transform> at;
        void FixedUpdate() override {
            at.clear();
            for (const Placed& p : *placed) at.push_back(PhysicsWorld2D::Get().Ref(p.body).GetTransform());
        }
    };
    auto* poses = GameObject::Create("poses")->AddComponent<Poses>();
    poses->placed = &placed;
    const std::vector<std::pair<int, std::function<void()>>> changes = {
        {20, [&] { round->transform()->SetPosition({0.01f, 0}); }},  // a fixture's body moved a hair
        {30, [&] { square->transform()->SetPosition({8, 0.015f}); }},
        {40, [&] { square->GetComponent<Collider2D>()->SetEnabled(false); }},
        {45, [&] { square->GetComponent<Collider2D>()->SetEnabled(true); }},
        {50, [&] { Physics2D::IgnoreLayerCollision(kWalkers, 0, true); }},
        {55, [&] { Physics2D::IgnoreLayerCollision(kWalkers, 0, false); }},
        {60, [&] { placed[2].body->SetSimulated(false); }},
        {65, [&] { placed[2].body->SetSimulated(true); }},
        {70, [&] { placed[3].walker->gameObject()->SetLayer(kOtherWalkers); }},  // ignores the fixtures' layer
        {75, [&] { placed[3].walker->gameObject()->SetLayer(kWalkers); }},
        {80, [&] { static_cast<CircleCollider2D*>(placed[4].walker)->SetRadius(0.35f); }},
        {85, [&] { round->GetComponent<CircleCollider2D>()->SetRadius(2.01f); }},
    };
    int touched = 0, apart = 0;
    for (int frame = 0; frame < 100; ++frame) {
        for (const auto& [at, change] : changes)
            if (at == frame) change();
        World::Instance().RunFrame();
        if (poses->at.size() != placed.size()) continue;
        for (size_t i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            const bool counts = p.body->simulated() && p.walker->gameObject()->layer() == kWalkers &&
                                !Physics2D::GetIgnoreLayerCollision(kWalkers, 0) && p.target->enabled();
            b2CircleShape shape;
            shape.m_radius = static_cast<CircleCollider2D*>(p.walker)->radius();
            bool box2d = false;
            for (b2Fixture* f : PhysicsWorld2D::FixturesOf(p.target))
                box2d = box2d || b2TestOverlap(&shape, 0, f->GetShape(), 0, poses->at[i], f->GetBody()->GetTransform());
            box2d = box2d && counts;
            ASSERT_EQ(p.walker->IsTouching(p.target), box2d)
                << "frame " << frame << ": " << p.walker->name() << " at " << poses->at[i].p.x << ","
                << poses->at[i].p.y << " by " << p.target->name();
            (box2d ? touched : apart)++;
        }
    }
    EXPECT_GT(touched, 500);
    EXPECT_GT(apart, 500);
}

// Whatever room a walker keeps between tests must end before the answer can
// change, whichever way it goes: walkers put across, along and diagonally
// past a circle's rim and a box's sides, near the origin and far from it, a float step a frame over
// the very point where Box2D's test changes its answer or in strides toward
// it, along it and away from it, touch at every step what that test says.
TEST_F(GridContacts, WalkersSteppedAcrossAlongOrPastAnEdgeTouchItAtEveryStepWhenBox2DsTestSays) {
    Physics2D::SetLayerOnGrid(kWalkers, true);
    World::Instance().SetManualFrameStep(0.02);
    b2CircleShape walkerShape;
    walkerShape.m_radius = 0.3f;
    struct Target {
        Collider2D* collider;
        Vector2 edge;  // a walker's centre touching it there, about
        Vector2 out;   // the way out of it there
    };
    std::vector<Target> targets;
    for (Vector2 at : {Vector2{0, 0}, Vector2{1000, -700}}) {
        Collider2D* round = Aura("round", at, 2)->GetComponent<Collider2D>();
        for (Vector2 out : {Vector2{1, 0}, Vector2{0.6f, 0.8f}, Vector2{-0.28f, -0.96f}})
            targets.push_back({round, at + out * 2.3f, out});
        const Vector2 box = at + Vector2{12, 0};
        Collider2D* square = Zone("square", box, {3, 3})->GetComponent<Collider2D>();
        targets.push_back({square, box + Vector2{1.8f, 0.4f}, {1, 0}});
        targets.push_back({square, box + Vector2{-0.5f, -1.8f}, {0, -1}});
        targets.push_back({square, box + Vector2{-1.8f, -1.1f}, {-1, 0}});
    }
    World::Instance().RunFrame();  // the shapes in the world, for Box2D's test to find
    auto touches = [&](const Target& t, Vector2 at) {
        b2Transform xf;
        xf.Set(b2Vec2(at.x, at.y), 0);
        bool box2d = false;
        for (b2Fixture* f : PhysicsWorld2D::FixturesOf(t.collider))
            box2d = box2d || b2TestOverlap(&walkerShape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform());
        return box2d;
    };
    // Where Box2D's answer changes on the line out through the edge, to a float.
    auto flip = [&](const Target& t) {
        float in = -0.01f, out = 0.01f;
        for (int k = 0; k < 60; ++k) {
            const float mid = 0.5f * (in + out);
            (touches(t, t.edge + t.out * mid) ? in : out) = mid;
        }
        return t.edge + t.out * out;
    };
    // One float step of each coordinate that moves, toward or away from the shape.
    auto nudge = [](Vector2 at, Vector2 toward, int steps) {
        for (int k = 0; k < steps; ++k) {
            if (toward.x != 0) at.x = std::nextafter(at.x, toward.x > 0 ? 1e30f : -1e30f);
            if (toward.y != 0) at.y = std::nextafter(at.y, toward.y > 0 ? 1e30f : -1e30f);
        }
        return at;
    };
    constexpr int kFrames = 150;
    struct Path {
        const char* name;
        float start;         // off the point where the answer changes, along the way out
        float across, along;  // a frame's move: out through the edge, and along it (below zero: in, back)
        int floats;          // instead: a float step a frame, inward, from that many steps out
    };
    const Path paths[] = {
        {"in a float at a time", 0, 0, 0, 60},
        {"in diagonally a float at a time", 0, 0, 1, 60},
        {"out a float at a time", 0, 0, 0, -60},
        {"in in strides", 0.05f, -0.001f, 0, 0},
        {"out in strides", -0.05f, 0.001f, 0, 0},
        {"along just outside", 3e-7f, 0, 0.004f, 0},
        {"along just inside", -3e-7f, 0, -0.004f, 0},
        {"diagonally in", 0.1f, -0.0015f, 0.0015f, 0},
        {"diagonally out", -0.08f, 0.0012f, -0.0012f, 0},
        {"past, then in", 0.02f, -0.0002f, 0.01f, 0},
    };
    struct Placed {
        Rigidbody2D* body;
        Collider2D* walker;
        const Target* target;
        const Path* path;
        Vector2 at, inward;
    };
    std::vector<Placed> placed;
    for (const Target& t : targets)
        for (const Path& path : paths) {
            const Vector2 edge = flip(t), side{-t.out.y, t.out.x};
            Placed p{nullptr, nullptr, &t, &path, edge + t.out * path.start, t.out * -1};
            if (path.floats != 0) {
                // Diagonally: both coordinates step, whatever the way out.
                if (path.along != 0) p.inward = t.out * -1 + side;
                if (path.floats < 0) p.inward = p.inward * -1;
                p.at = nudge(edge, p.inward * -1, std::abs(path.floats));
            }
            GameObject* w = Walker("w" + std::to_string(placed.size()), p.at, {0, 0});
            p.body = w->GetComponent<Rigidbody2D>();
            p.walker = w->GetComponent<Collider2D>();
            placed.push_back(p);
        }
    int touched = 0, apart = 0, changed = 0;
    std::vector<char> was(placed.size(), 2);
    for (int frame = 0; frame < kFrames; ++frame) {
        for (Placed& p : placed) {
            if (frame > 0) {
                const Vector2 side{-p.target->out.y, p.target->out.x};
                p.at = p.path->floats != 0 ? nudge(p.at, p.inward, 1)
                                           : p.at + p.target->out * p.path->across + side * p.path->along;
            }
            p.body->transform()->SetPosition(p.at);
            p.body->WakeUp();  // its room is kept only while it is awake
        }
        World::Instance().RunFrame();
        if (frame == 0) continue;  // the first frame starts the clock: the second steps
        for (size_t i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            const b2Vec2 pose = PhysicsWorld2D::Get().Ref(p.body).GetTransform().p;
            ASSERT_EQ(pose.x, p.at.x);
            ASSERT_EQ(pose.y, p.at.y);
            const bool box2d = touches(*p.target, p.at);
            ASSERT_EQ(p.walker->IsTouching(p.target->collider), box2d)
                << "frame " << frame << ": " << p.path->name << " at " << p.at.x << "," << p.at.y << " by "
                << p.target->collider->name() << " out " << p.target->out.x << "," << p.target->out.y;
            (box2d ? touched : apart)++;
            changed += was[i] != 2 && was[i] != box2d;
            was[i] = box2d;
        }
    }
    EXPECT_GT(touched, 2000);
    EXPECT_GT(apart, 2000);
    // Every path that crosses the edge did, once each: eight of the ten, on each of the twelve.
    EXPECT_GE(changed, 8 * 12);
}

// Walkers turning among many small shapes close together (each cell holding
// several, one cluster more than a walker keeps the rooms of one by one), and
// runners along a row of auras, touch at every step what Box2D's test says
// of each of them, while one of them moves a hair and a walker is teleported
// among them.
TEST_F(GridContacts, WalkersWanderingAmongCrowdedShapesTouchEachAtEveryStepWhatBox2DsTestSays) {
    Physics2D::SetLayerOnGrid(kWalkers, true);
    World::Instance().SetManualFrameStep(0.02);
    std::vector<Collider2D*> shapes;
    for (const Vector2 cluster : {Vector2{0, 0}, Vector2{20, 0}}) {
        const int count = cluster.x == 0 ? 5 : 10;
        for (int k = 0; k < count; ++k) {
            const Vector2 at = cluster + Vector2{0.9f * std::cos(1.3f * k), 0.7f * std::sin(1.9f * k)};
            GameObject* go = k % 3 == 2 ? Zone("box" + std::to_string(k), at, {0.5f + 0.1f * k, 0.4f})
                                        : Aura("round" + std::to_string(k), at, 0.25f + 0.05f * k);
            if (k % 3 == 2) go->transform()->SetRotation(17.f * k);
            shapes.push_back(go->GetComponent<Collider2D>());
        }
    }
    // A row of auras a runner leaves one for the next of in one step, now and
    // then just as it enters another cell.
    for (int k = 0; k < 14; ++k)
        shapes.push_back(Aura("row" + std::to_string(k), {40 + 1.1f * k, 0}, 0.2f)->GetComponent<Collider2D>());
    // Each wanders in a circle of its own over its cluster, from a crawl to a run.
    struct Wander : Behaviour {
        float speed = 0, turn = 0, heading = 0;
        void FixedUpdate() override {
            heading += turn * Time::fixedDeltaTime();
            GetComponent<Rigidbody2D>()->SetVelocity(Vector2{std::cos(heading), std::sin(heading)} * speed);
        }
    };
    std::vector<Rigidbody2D*> walkers;
    const float speeds[] = {0.02f, 0.1f, 0.4f, 1.f, 2.5f};
    for (int i = 0; i < 40; ++i) {
        const Vector2 at = Vector2{i < 20 ? 0.f : 20.f, 0} + Vector2{1.6f * std::cos(0.7f * i), 1.2f * std::sin(1.1f * i)};
        auto* w = Walker("w" + std::to_string(i), at, {0, 0});
        auto* wander = w->AddComponent<Wander>();
        wander->speed = speeds[i % 5];
        wander->turn = (i % 2 ? 1.f : -1.f) * (0.5f + 0.2f * (i % 7)) * std::max(1.f, wander->speed);
        wander->heading = 0.9f * i;
        walkers.push_back(w->GetComponent<Rigidbody2D>());
    }
    for (int i = 0; i < 12; ++i) {
        auto* w = Walker("runner" + std::to_string(i), {39.f + 0.13f * i, 0.02f * (i % 3)}, {0, 0});
        auto* run = w->AddComponent<Wander>();
        run->speed = 2.f + 0.37f * i;
        walkers.push_back(w->GetComponent<Rigidbody2D>());
    }
    struct Poses : Behaviour {
        std::vector<Rigidbody2D*>* walkers = nullptr;
        std::vector<b2Transform> at;
        void FixedUpdate() override {
            at.clear();
            for (Rigidbody2D* rb : *walkers) at.push_back(PhysicsWorld2D::Get().Ref(rb).GetTransform());
        }
    };
    auto* poses = GameObject::Create("poses")->AddComponent<Poses>();
    poses->walkers = &walkers;
    int touched = 0, apart = 0;
    for (int frame = 0; frame < 300; ++frame) {
        if (frame == 100) shapes[1]->transform()->SetPosition(shapes[1]->transform()->position() + Vector3{0.003f, 0, 0});
        if (frame == 200) walkers[3]->transform()->SetPosition({0.9f, 0});
        World::Instance().RunFrame();
        if (poses->at.size() != walkers.size()) continue;
        for (size_t i = 0; i < walkers.size(); ++i) {
            if (frame == 200 && i == 3) continue;  // its pose was taken before the step put it where it was sent
            auto* walker = walkers[i]->GetComponent<Collider2D>();
            b2CircleShape circle;
            circle.m_radius = 0.3f;
            for (Collider2D* shape : shapes) {
                bool box2d = false;
                for (b2Fixture* f : PhysicsWorld2D::FixturesOf(shape))
                    box2d = box2d || b2TestOverlap(&circle, 0, f->GetShape(), 0, poses->at[i], f->GetBody()->GetTransform());
                ASSERT_EQ(walker->IsTouching(shape), box2d)
                    << "frame " << frame << ": " << walker->name() << " at " << poses->at[i].p.x << ","
                    << poses->at[i].p.y << " by " << shape->name();
                (box2d ? touched : apart)++;
            }
        }
    }
    EXPECT_GT(touched, 5000);
    EXPECT_GT(apart, 50000);
}

TEST_F(GridContacts, EachCrossingEntersAndExitsOnceOverManyCellsAndParts) {
    Physics2D::SetLayerOnGrid(kWalkers);
    auto* road = Zone("road", {10, 0}, {16, 1});  // sixteen cells long
    auto* roadEars = road->AddComponent<Heard>();
    auto* hall = GameObject::Create("hall");
    hall->transform()->SetPosition({26, 0});
    auto* poly = hall->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, 0.5f}, {0, 0.5f}, {0, -0.5f}, {-2, -0.5f}});
    poly->SetIsTrigger(true);
    auto* walker = Walker("runner", {0, 0}, {12, 0.3f});
    auto* ears = walker->AddComponent<Heard>();
    World::Instance().RunSeconds(3.0);
    ASSERT_EQ(ears->log.size(), 4u) << ::testing::PrintToString(ears->log);
    EXPECT_NE(ears->log[0].find("enter road"), std::string::npos);
    EXPECT_NE(ears->log[1].find("exit road"), std::string::npos);
    EXPECT_NE(ears->log[2].find("enter hall"), std::string::npos);  // once, whatever triangles it touches
    EXPECT_NE(ears->log[3].find("exit hall"), std::string::npos);
    EXPECT_EQ(roadEars->log.size(), 2u);
    EXPECT_GT(roadEars->stays, 30);  // about 1.4 s on the road at 0.02 s a step
}

// A walker keeps its first two contacts in its shape and more beside it:
// crossing four overlapping auras takes it from none to four and back, over
// that edge both ways, and asleep inside all four it keeps them all (the
// pass then reads what it touched instead of testing). Each aura is entered
// and left once, in the order the walker reaches its edge.
TEST_F(GridContacts, AWalkerInsideMoreAurasThanItKeepsInlineHearsEachEnterAndExitOnce) {
    Physics2D::SetLayerOnGrid(kWalkers);
    for (int k = 0; k < 4; ++k) Aura(std::string(1, static_cast<char>('a' + k)), {static_cast<float>(k), 0}, 3);
    auto* walker = Walker("w", {-8, 0}, {5, 0});
    auto* ears = walker->AddComponent<Heard>();
    auto* rb = walker->GetComponent<Rigidbody2D>();
    auto* circle = walker->GetComponent<Collider2D>();
    auto lines = [&] {
        std::vector<std::string> out;
        for (const std::string& line : ears->log) out.push_back(line.substr(line.find(' ') + 1));
        return out;
    };
    auto touching = [&] {
        std::string out;
        for (int k = 0; k < 4; ++k)
            if (circle->IsTouching(GameObject::Find(std::string(1, static_cast<char>('a' + k)))->GetComponent<Collider2D>()))
                out += static_cast<char>('a' + k);
        return out;
    };
    // The counts on the way in: one, two, three (past the inline two), four.
    std::vector<std::string> seen;
    while (rb->position().x < 1.5f) {
        World::Instance().RunFrames(1);
        if (seen.empty() || seen.back() != touching()) seen.push_back(touching());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "ab", "abc", "abcd"}));
    rb->SetVelocity({0, 0});
    World::Instance().RunSeconds(2.0);
    EXPECT_FALSE(rb->IsAwake());
    EXPECT_EQ(touching(), "abcd");
    EXPECT_EQ(lines(), (std::vector<std::string>{"enter a", "enter b", "enter c", "enter d"}));
    rb->SetVelocity({5, 0});
    seen.clear();
    while (rb->position().x < 8) {
        World::Instance().RunFrames(1);
        if (seen.empty() || seen.back() != touching()) seen.push_back(touching());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"abcd", "bcd", "cd", "d", ""}));
    EXPECT_EQ(lines(), (std::vector<std::string>{"enter a", "enter b", "enter c", "enter d", "exit a", "exit b",
                                                 "exit c", "exit d"}));
}

TEST_F(GridContacts, ContactsEndOnceWhenEitherSideLeavesWhileTouchingAndBeginAgainOnReturn) {
    Physics2D::SetLayerOnGrid(kWalkers);
    auto* zone = Aura("zone", {0, 0}, 2);
    auto* zoneEars = zone->AddComponent<Heard>();
    auto* a = Walker("a", {0, 0}, {0, 0});
    auto* b = Walker("b", {0.5f, 0}, {0, 0});
    auto* bEars = b->AddComponent<Heard>();
    World::Instance().RunFrames(3);
    ASSERT_EQ(zoneEars->log.size(), 2u);

    // A walker leaving (recycled by a pool): its exit at once, once.
    a->SetActive(false);
    ASSERT_EQ(zoneEars->log.size(), 3u);
    EXPECT_NE(zoneEars->log[2].find("exit a"), std::string::npos);
    World::Instance().RunFrames(3);
    EXPECT_EQ(zoneEars->log.size(), 3u);
    a->SetActive(true);
    World::Instance().RunFrames(3);
    ASSERT_EQ(zoneEars->log.size(), 4u);
    EXPECT_NE(zoneEars->log[3].find("enter a"), std::string::npos);

    // The zone rebuilt under them (a new radius): one exit and then one enter
    // each, so that they know they are still inside.
    zone->GetComponent<CircleCollider2D>()->SetRadius(2.5f);
    World::Instance().RunFrames(3);
    EXPECT_EQ(bEars->log.size(), 3u) << ::testing::PrintToString(bEars->log);
    EXPECT_NE(bEars->log[1].find("exit zone"), std::string::npos);
    EXPECT_NE(bEars->log[2].find("enter zone"), std::string::npos);
    EXPECT_TRUE(zone->GetComponent<Collider2D>()->IsTouching(b->GetComponent<Collider2D>()));

    // The zone destroyed: the walkers hear it go once; a new zone there is entered anew.
    GameObject::Destroy(zone);
    World::Instance().RunFrames(3);
    ASSERT_EQ(bEars->log.size(), 4u);
    EXPECT_NE(bEars->log[3].find("exit zone"), std::string::npos);
    Aura("zone2", {0, 0}, 1);
    World::Instance().RunFrames(3);
    ASSERT_EQ(bEars->log.size(), 5u);
    EXPECT_NE(bEars->log[4].find("enter zone2"), std::string::npos);

    // A walker destroyed inside: the zone hears it leave before it is gone.
    auto* zone2Ears = GameObject::Find("zone2")->AddComponent<Heard>();
    GameObject::Destroy(b);
    World::Instance().RunFrames(2);
    ASSERT_EQ(zone2Ears->log.size(), 1u);
    EXPECT_NE(zone2Ears->log[0].find("exit b"), std::string::npos);
}

TEST_F(GridContacts, OneStepsContactsComeByTheWalkersIdsWhereverTheyStand) {
    auto run = [] {
        World::Instance().Reset();
        Physics2D::SetLayerOnGrid(kWalkers);
        auto* zone = Zone("zone", {0, 0}, {2, 2});
        auto* ears = zone->AddComponent<Heard>();
        // Made from right to left and far apart in memory order: all step in together.
        const float xs[] = {0.9f, -0.9f, 0.3f, -0.3f, 0.6f};
        for (int i = 0; i < 5; ++i) Walker("w" + std::to_string(i), {xs[i], 5}, {0, 0});
        World::Instance().RunFrames(2);
        for (int i = 0; i < 5; ++i) GameObject::Find("w" + std::to_string(i))->transform()->SetPosition({xs[i], 0});
        World::Instance().RunFrames(2);
        std::vector<std::string> names;
        for (auto& line : ears->log) names.push_back(line.substr(line.rfind(' ') + 1));
        return names;
    };
    const std::vector<std::string> first = run();
    EXPECT_EQ(first, (std::vector<std::string>{"w0", "w1", "w2", "w3", "w4"}));
    EXPECT_EQ(run(), first);
}

TEST_F(GridContacts, QueriesAndRaysFindTheWalkersOnTheGrid) {
    Physics2D::SetLayerOnGrid(kWalkers);
    auto* near = Walker("near", {2, 0}, {0, 0});
    auto* far = Walker("far", {5, 0}, {0, 0});
    auto* aside = Walker("aside", {2, 3}, {0, 0});
    auto* box = Zone("box", {3.5f, 0}, {0.4f, 0.4f}, false, 3);
    World::Instance().RunFrames(2);
    ASSERT_TRUE(near->GetComponent<Collider2D>()->onGrid());
    const int walkers = 1 << kWalkers;

    EXPECT_EQ(Physics2D::OverlapPoint({2.1f, 0.1f}, walkers), near->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({2.1f, 0.1f}, 1 << 3), nullptr);
    // By when they joined; "aside" is 2.5 from the centre, beyond its reach.
    const auto inCircle = Physics2D::OverlapCircleAll({3.5f, 1}, 2.f);
    EXPECT_EQ(inCircle, (std::vector<Collider2D*>{near->GetComponent<Collider2D>(), far->GetComponent<Collider2D>(),
                                                  box->GetComponent<Collider2D>()}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({2, 3}, 0.1f, walkers), (std::vector<Collider2D*>{aside->GetComponent<Collider2D>()}));
    Collider2D* buffer[4] = {};
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({3.5f, 0}, {4, 1}, 0, buffer, 4, walkers), 2);
    EXPECT_EQ(buffer[0], near->GetComponent<Collider2D>());
    EXPECT_EQ(buffer[1], far->GetComponent<Collider2D>());

    const auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, near->GetComponent<Collider2D>());
    EXPECT_NEAR(hits[0].distance, 1.7f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-4f);
    EXPECT_EQ(hits[1].collider, box->GetComponent<Collider2D>());
    EXPECT_EQ(hits[2].collider, far->GetComponent<Collider2D>());
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.5f, walkers));

    // Moved walkers are found where they are now, and triggers can be left out of queries.
    far->transform()->SetPosition({-4, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({-4, 0}, walkers), far->GetComponent<Collider2D>());
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPoint({-4, 0}, walkers), nullptr);
    Physics2D::SetQueriesHitTriggers(true);
    // One that joined since the last step is found at once, one that left is not.
    auto* late = Walker("late", {8, 8}, {0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({8, 8}, walkers), late->GetComponent<Collider2D>());
    Collider2D* unsynced[2] = {};
    late->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapBoxNonAllocUnsynced({8, 8}, {1, 1}, 0, unsynced, 2, walkers), 0);
    EXPECT_EQ(Physics2D::OverlapPoint({8, 8}, walkers), nullptr);
}

TEST_F(GridContacts, GridLayersThatMeetHearEachOtherAndALayerThatIgnoresItselfDoesNot) {
    Physics2D::SetLayerOnGrid(kWalkers);
    Physics2D::SetLayerOnGrid(kOtherWalkers);
    auto* a = Walker("a", {0, 0}, {1, 0});
    auto* b = Walker("b", {0.2f, 0}, {1, 0});  // the same layer: never
    auto* c = Walker("c", {3, 0}, {-1, 0}, kOtherWalkers);
    auto* aEars = a->AddComponent<Heard>();
    auto* cEars = c->AddComponent<Heard>();
    World::Instance().RunSeconds(2.5);
    EXPECT_TRUE(c->GetComponent<Collider2D>()->onGrid());
    std::vector<std::string> heardByC;
    for (auto& line : cEars->log) heardByC.push_back(line.substr(line.find(' ') + 1));
    // b is nearer and meets c first, and leaves it first.
    EXPECT_EQ(heardByC, (std::vector<std::string>{"enter b", "enter a", "exit b", "exit a"}));
    ASSERT_EQ(aEars->log.size(), 2u);
    EXPECT_NE(aEars->log[0].find("enter c"), std::string::npos);
    (void)b;
}

// A settled walker is checked by its transform alone between steps: a new
// scale or parent still reaches its shape, wherever its body stands among the
// bodies after others left.
TEST_F(GridContacts, AWalkerRescaledOrReparentedByItsTransformMeetsWhatItsNewSizeTouches) {
    Physics2D::SetLayerOnGrid(kWalkers);
    auto* early = Walker("early", {-6, -6}, {0, 0});  // a body before the walker's, gone later
    auto* ring = Aura("ring", {1, 0}, 0.5f);
    auto* ears = ring->AddComponent<Heard>();
    // Creeping (awake: a shape at rest beside a static one is not tested again),
    // about 1 from the ring's centre with 0.8 of reach: outside.
    auto* w = Walker("w", {0, 0}, {0, 0.05f});
    World::Instance().RunSeconds(0.5);
    EXPECT_TRUE(ears->log.empty());
    GameObject::Destroy(early);
    World::Instance().RunFrames(3);

    w->transform()->SetLocalScale({2, 2, 1});  // a reach of 0.6 + 0.5: inside
    World::Instance().RunFrames(3);
    auto* holder = GameObject::Create("holder");
    holder->transform()->SetLocalScale({0.5f, 0.5f, 1});
    w->transform()->SetParent(holder->transform(), false);  // its old size again
    World::Instance().RunFrames(3);
    std::vector<std::string> heard;
    for (auto& line : ears->log) heard.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(heard, (std::vector<std::string>{"enter w", "exit w"}));
    EXPECT_TRUE(w->GetComponent<Rigidbody2D>()->IsAwake());
}

// What a zone hears, step by step.
struct StepLog : Behaviour {
    int step = 0;
    std::vector<std::string> log;
    GameObject* disableOnStay = nullptr;  // deactivated from the zone's first stay of this walker...
    std::string when;                     // ...when it hears this one
    void FixedUpdate() override { ++step; }
    void OnTriggerEnter2D(Collider2D* other) override { Note("enter", other); }
    void OnTriggerStay2D(Collider2D* other) override {
        Note("stay", other);
        if (disableOnStay && other->name() == when) {
            disableOnStay->SetActive(false);
            disableOnStay = nullptr;
        }
    }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }
    void Note(const char* what, Collider2D* other) { log.push_back(std::to_string(step) + " " + what + " " + other->name()); }
};

TEST_F(GridContacts, StaysComeInPairOrderFromTheStepAfterTheEnterAndAPairEndedByAStayIsStillToldThatStep) {
    Physics2D::SetLayerOnGrid(kWalkers);
    auto* zone = Zone("zone", {0, 0}, {4, 4});
    auto* log = zone->AddComponent<StepLog>();
    Walker("w0", {-1, 0}, {0, 0});
    auto* w1 = Walker("w1", {1, 0}, {0, 0});
    auto* w2 = Walker("w2", {10, 0}, {0, 0});
    auto runSteps = [&](int steps) {
        const int until = log->step + steps;
        while (log->step < until) World::Instance().RunFrame();
    };
    runSteps(2);
    w2->transform()->SetPosition({0, 1});
    runSteps(2);
    log->disableOnStay = w1;
    log->when = "w0";
    runSteps(2);
    EXPECT_EQ(log->log, (std::vector<std::string>{
                            "1 enter w0", "1 enter w1",                                 //
                            "2 stay w0", "2 stay w1",                                   //
                            "3 enter w2", "3 stay w0", "3 stay w1",                     // w2 stays from the next step
                            "4 stay w0", "4 stay w1", "4 stay w2",                      //
                            "5 stay w0", "5 stay w1", "5 stay w2", "5 exit w1",         // w1 left during w0's stay
                            "6 stay w0", "6 stay w2",
                        }));
}


// What a zone and the walkers hear, step by step, into a log that outlives
// them all; each may act once from a stay of a given walker.
struct Ears : Behaviour {
    std::vector<std::string>* log = nullptr;
    int* step = nullptr;
    std::string on;                    // acts on its first stay of this one
    std::function<void()> act;
    std::string onEnter;               // acts on its enter of this one
    std::function<void()> enterAct;
    void OnTriggerEnter2D(Collider2D* other) override {
        Note("enter", other);
        if (enterAct && other->name() == onEnter) std::exchange(enterAct, nullptr)();
    }
    void OnTriggerStay2D(Collider2D* other) override {
        Note("stay", other);
        if (act && other->name() == on) std::exchange(act, nullptr)();
    }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }
    void Note(const char* what, Collider2D* other) {
        log->push_back(std::to_string(*step) + " " + name() + " " + what + " " + other->name());
    }
};
struct StepCounter : Behaviour {
    int* step = nullptr;
    void FixedUpdate() override { ++*step; }
};

class StayRules : public GridContacts {
protected:
    std::vector<std::string> log;
    int step = 0;
    GameObject* zone = nullptr;
    void SetUp() override {
        GridContacts::SetUp();
        Physics2D::SetLayerOnGrid(kWalkers);
        zone = Zone("zone", {0, 0}, {4, 4});  // the first collider: its side of each pair is told first
        zone->AddComponent<StepCounter>()->step = &step;
        Listen(zone);
    }
    Ears* Listen(GameObject* go) {
        auto* ears = go->AddComponent<Ears>();
        ears->log = &log;
        ears->step = &step;
        return ears;
    }
    void RunSteps(int steps) {
        const int until = step + steps;
        while (step < until) World::Instance().RunFrame();
    }
    // A crowd made outside the zone, which notes, step by step, whose stays it hears.
    std::vector<GameObject*> CrowdHeardBy(int walkers, std::vector<std::vector<int>>& heard);
    static Vector2 InsideSpot(int k) { return {-1.5f + (k % 10) * 0.3f, -1.5f + (k / 10 % 10) * 0.3f}; }
    static Vector2 OutsideSpot(int k) { return Vector2{40, 40} + Vector2(k, 0); }
};

// The walkers hear no stays of their own (the stays to their side are skipped
// once found so): a shape rebuilt under them ends and begins their pairs in one
// step, and a behaviour joining one of them, between steps or from a stay
// callback earlier in the same step, hears from then on: the zone's stays and
// those of a pen nobody hears (which reach nobody at all until then, and come
// after the zone's: the pen is older than the walkers, younger than the zone).
TEST_F(StayRules, APairBegunAgainInOneStepStaysFromTheNextAndABehaviourJoiningAWalkerHearsAtOnce) {
    Zone("pen", {0, 0}, {4, 4});
    auto* w0 = Walker("w0", {-1, 0}, {0, 0});
    auto* w1 = Walker("w1", {1, 0}, {0, 0});
    RunSteps(2);
    zone->GetComponent<BoxCollider2D>()->SetSize({5, 5});  // rebuilt at the next step's sync
    RunSteps(2);
    Listen(w0);
    RunSteps(1);
    zone->GetComponent<Ears>()->on = "w0";
    zone->GetComponent<Ears>()->act = [&] { Listen(w1); };
    RunSteps(2);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 zone enter w0", "1 zone enter w1",                                          //
                       "2 zone stay w0", "2 zone stay w1",                                            //
                       "3 zone exit w0", "3 zone exit w1", "3 zone enter w0", "3 zone enter w1",      // no stay in this step
                       "4 zone stay w0", "4 zone stay w1",                                            //
                       "5 w0 stay zone", "5 zone stay w0", "5 zone stay w1", "5 w0 stay pen",         // w0's new ears
                       "6 w0 stay zone", "6 zone stay w0", "6 w1 stay zone", "6 zone stay w1",        // w1's, from w0's stay
                       "6 w0 stay pen", "6 w1 stay pen",                                              //
                       "7 w0 stay zone", "7 zone stay w0", "7 w1 stay zone", "7 zone stay w1",        //
                       "7 w0 stay pen", "7 w1 stay pen",
                   }));
}

// The same within one pair: the walker's side is told first, and a behaviour
// it gives the other side (a trigger on its own body that heard no stays)
// hears that very stay.
TEST_F(StayRules, ABehaviourGivenToTheOtherSideOfAPairHearsThatPairsStay) {
    auto* cart = Zone("cart", {10, 0}, {2, 2});
    cart->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* rider = Listen(Walker("rider", {10, 0}, {0, 0}));
    RunSteps(3);
    rider->on = "cart";
    rider->act = [&] { Listen(cart); };
    RunSteps(2);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 rider enter cart",                                  //
                       "2 rider stay cart",                                   //
                       "3 rider stay cart",                                   //
                       "4 rider stay cart", "4 cart stay rider",              //
                       "5 rider stay cart", "5 cart stay rider",
                   }));
}

// A walker destroyed from a stay callback hears nothing more and is told of
// by nobody, a walker deactivated so is still told this step's stay, and the
// stays after them go on.
TEST_F(StayRules, AColliderDestroyedOrDeactivatedInsideAStayAndTheStaysAfterIt) {
    Walker("w0", {-1, 0}, {0, 0});
    auto* w1 = Walker("w1", {0, 1}, {0, 0});
    auto* w2 = Walker("w2", {1, 0}, {0, 0});
    Walker("w3", {0, -1}, {0, 0});
    Listen(w1);
    RunSteps(2);
    zone->GetComponent<Ears>()->on = "w0";
    zone->GetComponent<Ears>()->act = [&] {
        GameObject::DestroyImmediate(w1);
        w2->SetActive(false);
    };
    RunSteps(2);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 zone enter w0", "1 w1 enter zone", "1 zone enter w1", "1 zone enter w2", "1 zone enter w3",  //
                       "2 zone stay w0", "2 w1 stay zone", "2 zone stay w1", "2 zone stay w2", "2 zone stay w3",       //
                       "3 zone stay w0", "3 zone stay w2", "3 zone stay w3", "3 zone exit w2",                         //
                       "4 zone stay w0", "4 zone stay w3",
                   }));
}

// Hears an aura's stays after its first listener: whether the walker told of
// was destroyed by that listener (its object is gone then: only its flag is read).
struct SecondEars : Behaviour {
    std::vector<std::string>* log = nullptr;
    int* step = nullptr;
    void OnTriggerStay2D(Collider2D* other) override {
        log->push_back(std::to_string(*step) + " second stay " + (other->IsDestroyed() ? "destroyed" : other->name()));
    }
};

// A walker destroyed at once by an aura's first listener is still there, as
// destroyed, for the listener after it in that stay (it was not held before
// anybody was told), and nobody is told of it after that stay.
TEST_F(StayRules, AWalkerDestroyedByTheFirstListenerIsStillThereForTheNextOneOfThatStay) {
    auto* second = zone->AddComponent<SecondEars>();
    second->log = &log;
    second->step = &step;
    auto* w0 = Walker("w0", {-1, 0}, {0, 0});
    Walker("w1", {1, 0}, {0, 0});
    RunSteps(2);
    zone->GetComponent<Ears>()->on = "w0";
    zone->GetComponent<Ears>()->act = [&] { GameObject::DestroyImmediate(w0); };
    RunSteps(2);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 zone enter w0", "1 zone enter w1",                                         //
                       "2 zone stay w0", "2 second stay w0", "2 zone stay w1", "2 second stay w1",   //
                       "3 zone stay w0", "3 second stay destroyed", "3 zone stay w1", "3 second stay w1",
                       "4 zone stay w1", "4 second stay w1",
                   }));
}

// An aura destroying its own object from one of its stays: its other stays
// of that step, to either side, are told to nobody, no exit is told of it,
// and the other auras' stays go on.
TEST_F(StayRules, AnAuraDestroyedInsideItsOwnStayIsToldOfNoMore) {
    auto* gate = Listen(Zone("gate", {10, 0}, {4, 4}));
    Walker("w0", {-1, 0}, {0, 0});
    Listen(Walker("w2", {9, 0}, {0, 0}));
    Listen(Walker("w3", {11, 0}, {0, 0}));
    RunSteps(2);
    gate->on = "w2";
    gate->act = [&] { GameObject::DestroyImmediate(gate->gameObject()); };
    RunSteps(2);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 zone enter w0", "1 w2 enter gate", "1 gate enter w2", "1 w3 enter gate", "1 gate enter w3",  //
                       "2 zone stay w0", "2 w2 stay gate", "2 gate stay w2", "2 w3 stay gate", "2 gate stay w3",       //
                       "3 zone stay w0", "3 w2 stay gate", "3 gate stay w2",                                           //
                       "4 zone stay w0",
                   }));
}

// An aura's two listeners through the run of its stays in one step: the
// second, disabled by the first's stay of one walker, hears none of that
// walker's or the later walkers' stays in that step, and hears again once
// enabled; the aura destroyed by the first's stay of a walker is told no
// more of that run, and the walkers' own stays of it end.
TEST_F(StayRules, AnAurasSecondListenerDisabledOrDestroyedInARunOfItsStaysHearsNoMoreOfIt) {
    auto* gate = Listen(Zone("gate", {10, 0}, {4, 4}));
    auto* second = gate->gameObject()->AddComponent<SecondEars>();
    second->log = &log;
    second->step = &step;
    Walker("w0", {9, 0}, {0, 0});
    Listen(Walker("w1", {10, 1}, {0, 0}));
    Walker("w2", {11, 0}, {0, 0});
    RunSteps(2);
    gate->on = "w1";
    gate->act = [&] { second->SetEnabled(false); };
    RunSteps(1);
    second->SetEnabled(true);
    gate->on = "w1";
    gate->act = [&] { GameObject::DestroyImmediate(gate->gameObject()); };
    RunSteps(2);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 gate enter w0", "1 w1 enter gate", "1 gate enter w1", "1 gate enter w2",  //
                       "2 gate stay w0", "2 second stay w0", "2 w1 stay gate", "2 gate stay w1",    //
                       "2 second stay w1", "2 gate stay w2", "2 second stay w2",                    //
                       "3 gate stay w0", "3 second stay w0", "3 w1 stay gate", "3 gate stay w1",    //
                       "3 gate stay w2",                                                             //
                       "4 gate stay w0", "4 second stay w0", "4 w1 stay gate", "4 gate stay w1",
                   }));
}

// Contacts begun in one step are told in turn: a walker, or an aura, destroyed
// at once by an enter told before its own is told of by nobody and hears
// nothing, and the other pairs go on.
TEST_F(StayRules, AColliderDestroyedByAnEnterToldBeforeItsOwnIsToldOfByNobody) {
    Walker("w0", {-1, 0}, {0, 0});
    auto* w1 = Walker("w1", {1, 0}, {0, 0});
    Listen(w1);
    auto* gate = Listen(Zone("gate", {10, 0}, {4, 4}));
    Walker("w2", {9, 0}, {0, 0});
    Listen(Walker("w3", {11, 0}, {0, 0}));
    zone->GetComponent<Ears>()->onEnter = "w0";
    zone->GetComponent<Ears>()->enterAct = [&] { GameObject::DestroyImmediate(w1); };
    gate->onEnter = "w2";
    gate->enterAct = [&] { GameObject::DestroyImmediate(gate->gameObject()); };
    RunSteps(3);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 zone enter w0", "1 gate enter w2",  //
                       "2 zone stay w0",                      //
                       "3 zone stay w0",
                   }));
}

// What the stay loop found an aura to hear (nobody, over many walkers' stays)
// holds only until a callback: a stay told earlier in the step that enables a
// listener on one such aura, or gives another one a listener, has each of
// them hear every one of its stays from then on, in order. On the grid and
// off it (where Box2D may name the aura either side of its pairs).
TEST_F(StayRules, AurasNobodyHearsHearEveryStayOnceAStayEarlierInTheStepGivesThemEars) {
    const std::vector<std::string> walkers = {"w0", "w1", "w2", "w3", "w4", "w5"};
    auto each = [&](const std::string& step, const std::string& who, const std::string& what) {
        std::vector<std::string> lines;
        for (const auto& w : walkers) lines.push_back(step + " " + who + " " + what + " " + w);
        return lines;
    };
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "on the grid" : "off the grid");
        World::Instance().Reset();
        log.clear();
        step = 0;
        Physics2D::SetGravity({0, 0});
        Physics2D::SetLayerOnGrid(kWalkers, grid);
        zone = Zone("zone", {0, 0}, {4, 4});
        zone->AddComponent<StepCounter>()->step = &step;
        auto* ears = Listen(zone);
        auto* gate = Zone("gate", {0, 0}, {4, 4});
        auto* gateEars = Listen(gate);
        gateEars->SetEnabled(false);
        auto* yard = Zone("yard", {0, 0}, {4, 4});
        for (size_t k = 0; k < walkers.size(); ++k) Walker(walkers[k], {-1.5f + 0.5f * k, 0}, {0, 0});
        RunSteps(3);
        ears->on = "w0";
        ears->act = [&] {
            gateEars->SetEnabled(true);
            Listen(yard);
        };
        RunSteps(2);
        // Box2D tells one step's enters in an order of its own: the stays are what is pinned.
        std::vector<std::string> stays;
        std::copy_if(log.begin(), log.end(), std::back_inserter(stays), [](const std::string& l) { return l[0] != '1'; });
        std::vector<std::string> expected;
        for (const auto& part : {each("2", "zone", "stay"), each("3", "zone", "stay"),
                                 each("4", "zone", "stay"), each("4", "gate", "stay"), each("4", "yard", "stay"),
                                 each("5", "zone", "stay"), each("5", "gate", "stay"), each("5", "yard", "stay")})
            expected.insert(expected.end(), part.begin(), part.end());
        EXPECT_EQ(stays, expected);
    }
}

// A reset from a stay callback: the rest of that step's stays reach nobody
// (the objects are gone), and the scene after it hears its own.
TEST_F(StayRules, AResetInsideAStayEndsThatStepsStaysAndTheNextSceneHearsItsOwn) {
    Walker("w0", {-1, 0}, {0, 0});
    Listen(Walker("w1", {1, 0}, {0, 0}));
    RunSteps(2);
    zone->GetComponent<Ears>()->on = "w0";
    zone->GetComponent<Ears>()->act = [&] { World::Instance().Reset(); };
    RunSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 zone enter w0", "1 w1 enter zone", "1 zone enter w1",  //
                       "2 zone stay w0", "2 w1 stay zone", "2 zone stay w1",     //
                       "3 zone stay w0",
                   }));
    log.clear();
    Physics2D::SetGravity({0, 0});
    zone = Zone("zone", {0, 0}, {4, 4});
    zone->AddComponent<StepCounter>()->step = &step;
    Listen(zone);
    Walker("w4", {0, 0}, {0, 0});
    step = 0;
    RunSteps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"1 zone enter w4", "2 zone stay w4"}));
}

// Hears its stays alone, by the walker's number, step by step.
struct StayOrder : Behaviour {
    std::vector<std::vector<int>>* heard = nullptr;
    int* step = nullptr;
    void OnTriggerStay2D(Collider2D* other) override {
        (*heard)[static_cast<size_t>(*step)].push_back(std::stoi(other->name().substr(1)));
    }
};

std::vector<GameObject*> StayRules::CrowdHeardBy(int walkers, std::vector<std::vector<int>>& heard) {
    auto* order = zone->AddComponent<StayOrder>();
    order->heard = &heard;
    order->step = &step;
    std::vector<GameObject*> crowd;
    for (int k = 0; k < walkers; ++k) crowd.push_back(Walker("w" + std::to_string(k), OutsideSpot(k), {0, 0}));
    return crowd;
}

// A crowd coming and going, hundreds of pairs beginning and ending in some
// steps and a few in others, some walkers coming back: each step the aura
// hears the stay of every walker inside since an earlier step, in the
// walkers' order, whichever step each pair began in.
TEST_F(StayRules, ACrowdsStaysComeInOneOrderWhicheverStepEachPairBegan) {
    constexpr int kCrowd = 1200, kSteps = 24;
    // Each walker's visits: inside from the first step of each (its enter),
    // outside again at the second (its exit). Most come in the first two
    // steps and leave a few dozen a step; every third comes back.
    std::vector<std::vector<std::pair<int, int>>> visits(kCrowd);
    for (int k = 0; k < kCrowd; ++k) {
        const int in = k < 900 ? 1 + k % 2 : 5 + k % 9;
        const int out = in + 3 + (k * 5) % 13;
        visits[k].push_back({in, out});
        if (k % 3 == 0) visits[k].push_back({out + 1 + k % 4, out + 5 + k % 4});
    }
    std::vector<std::vector<int>> heard(kSteps + 1);
    const std::vector<GameObject*> crowd = CrowdHeardBy(kCrowd, heard);
    for (int s = 1; s <= kSteps; ++s) {
        for (int k = 0; k < kCrowd; ++k)
            for (const auto& [in, out] : visits[k]) {
                if (s == in) crowd[k]->transform()->SetPosition(InsideSpot(k));
                if (s == out) crowd[k]->transform()->SetPosition(OutsideSpot(k));
            }
        RunSteps(1);
    }
    for (int s = 1; s <= kSteps; ++s) {
        std::vector<int> expected;
        for (int k = 0; k < kCrowd; ++k)
            for (const auto& [in, out] : visits[k])
                if (in < s && s < out) expected.push_back(k);
        EXPECT_EQ(heard[s], expected) << "step " << s;
    }
}

// Hundreds of steps of walkers churning through the aura, and halfway a
// surge that more than quadruples those inside for a while: each step still
// hears every walker inside since an earlier step, once, in the walkers'
// order, however often the stays were made again in between.
TEST_F(StayRules, AnAurasStaysKeepTheirOrderOverHundredsOfStepsOfChurnAndASurge) {
    constexpr int kChurners = 200, kCrowd = 900, kSteps = 400;
    auto inside = [](int k, int s) {
        if (s < 1) return false;  // all made outside
        if (k >= kChurners) return s >= 150 + k % 4 && s < 190 + k % 9;
        return (s + k) % (6 + k % 5) < 3 + k % 3;
    };
    std::vector<std::vector<int>> heard(kSteps + 1);
    const std::vector<GameObject*> crowd = CrowdHeardBy(kCrowd, heard);
    for (int s = 1; s <= kSteps; ++s) {
        for (int k = 0; k < kCrowd; ++k)
            if (inside(k, s) != inside(k, s - 1))
                crowd[k]->transform()->SetPosition(inside(k, s) ? InsideSpot(k) : OutsideSpot(k));
        RunSteps(1);
    }
    for (int s = 2; s <= kSteps; ++s) {
        std::vector<int> expected;
        for (int k = 0; k < kCrowd; ++k)
            if (inside(k, s - 1) && inside(k, s)) expected.push_back(k);
        ASSERT_EQ(heard[s], expected) << "step " << s;
    }
}

// A walker's side found to hear no stays is passed over while nothing that
// could change that has happened; ears given to it are told at once, even
// when the changes counted by then come to a multiple of 2^32.
TEST_F(StayRules, EarsGivenToAQuietWalkerHearAtOnceHoweverManyChangesWereCounted) {
    auto* w = Walker("w", {1, 0}, {0, 0});
    RunSteps(8);  // its side found quiet over its first few stays
    auto& world = PhysicsWorld2D::Get();
    const uint64_t before = world.QuietEpoch();
    Listen(w);
    world.quietChanges += (uint64_t{1} << 32) - (world.QuietEpoch() - before);
    ASSERT_EQ(world.QuietEpoch() - before, uint64_t{1} << 32);
    RunSteps(2);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 zone enter w",                     //
                       "2 zone stay w", "3 zone stay w",     //
                       "4 zone stay w", "5 zone stay w",     //
                       "6 zone stay w", "7 zone stay w",     //
                       "8 zone stay w",                      //
                       "9 w stay zone", "9 zone stay w",     //
                       "10 w stay zone", "10 zone stay w",
                   }));
}

// What two auras hear of their stays, in one log.
struct StayLog : Behaviour {
    std::vector<std::vector<std::string>>* heard = nullptr;
    int* step = nullptr;
    void OnTriggerStay2D(Collider2D* other) override {
        (*heard)[static_cast<size_t>(*step)].push_back(name() + " " + other->name());
    }
};

// The stays of a step come in the order of their pairs' keys whatever bytes
// the colliders' ids differ in, up to and past 2^32: a crowd whose ids cross
// such a boundary comes and goes through two auras, one made before it (the
// lower id of each of its pairs) and one after (the higher), hundreds of
// pairs beginning and ending in a step.
TEST_F(GridContacts, StaysComeInKeyOrderWhateverBytesTheCollidersIdsDifferIn) {
    constexpr int kCrowd = 600, kSteps = 16;
    Physics2D::SetLayerOnGrid(kWalkers);
    auto& world = PhysicsWorld2D::Get();
    const uint64_t usual = world.nextId;
    for (const uint64_t boundary : {uint64_t{1} << 8, uint64_t{1} << 16, uint64_t{1} << 24, uint64_t{1} << 32,
                                    uint64_t{1} << 40}) {
        World::Instance().Reset();
        world.nextId = boundary - 100;
        std::vector<std::vector<std::string>> heard(kSteps + 1);
        int step = 0;
        auto* before = Zone("before", {0, 0}, {4, 4});
        before->AddComponent<StepCounter>()->step = &step;
        const Vector2 outside{40, 40};
        std::vector<GameObject*> crowd;
        for (int k = 0; k < kCrowd; ++k) crowd.push_back(Walker("w" + std::to_string(k), outside + Vector2(k, 0), {0, 0}));
        auto* after = Zone("after", {0, 0}, {4, 4});
        for (GameObject* aura : {before, after}) {
            auto* log = aura->AddComponent<StayLog>();
            log->heard = &heard;
            log->step = &step;
        }
        // Inside from the first step of each visit (its enter), outside at
        // the second (its exit); every third walker comes back.
        std::vector<std::vector<std::pair<int, int>>> visits(kCrowd);
        for (int k = 0; k < kCrowd; ++k) {
            const int in = 1 + k % 3;
            const int out = in + 2 + (k * 7) % 9;
            visits[k].push_back({in, out});
            if (k % 3 == 0 && out + 4 < kSteps) visits[k].push_back({out + 1, out + 4});
        }
        for (int s = 1; s <= kSteps; ++s) {
            for (int k = 0; k < kCrowd; ++k)
                for (const auto& [in, out] : visits[k]) {
                    if (s == in) crowd[k]->transform()->SetPosition(Vector2(-1.5f + (k % 10) * 0.3f, -1.5f + (k / 10 % 10) * 0.3f));
                    if (s == out) crowd[k]->transform()->SetPosition(outside + Vector2(k, 0));
                }
            const int until = step + 1;
            while (step < until) World::Instance().RunFrame();
        }
        for (int s = 1; s <= kSteps; ++s) {
            std::vector<std::string> expected;
            for (const char* aura : {"before", "after"})
                for (int k = 0; k < kCrowd; ++k)
                    for (const auto& [in, out] : visits[k])
                        if (in < s && s < out) expected.push_back(std::string(aura) + " w" + std::to_string(k));
            EXPECT_EQ(heard[s], expected) << "ids about " << boundary << ", step " << s;
        }
    }
    World::Instance().Reset();
    world.nextId = usual;
}

// A stay callback that steps the world: the step inside ends a pair and
// begins another; the stays after the callback's go on from the next walker,
// none told twice, the ended pair's not at all, the begun one's from the next step.
TEST_F(StayRules, AStayCallbackSteppingTheWorldLeavesTheStaysAfterItToldOnce) {
    Walker("w0", {-1, 0}, {0, 0});
    auto* w1 = Walker("w1", {0, 1}, {0, 0});
    Walker("w2", {1, 0}, {0, 0});
    auto* w3 = Walker("w3", {30, 0}, {0, 0});
    RunSteps(1);
    zone->GetComponent<Ears>()->on = "w0";
    zone->GetComponent<Ears>()->act = [&] {
        w1->transform()->SetPosition(Vector2(30, 5));
        w3->transform()->SetPosition(Vector2(0, -1));
        Physics2D::Simulate(Time::fixedDeltaTime());
    };
    RunSteps(2);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 zone enter w0", "1 zone enter w1", "1 zone enter w2",                  //
                       "2 zone stay w0",                                                         // the step inside:
                       "2 zone exit w1", "2 zone enter w3", "2 zone stay w0", "2 zone stay w2",  //
                       "2 zone stay w2",                                                         // the rest of the outer one
                       "3 zone stay w0", "3 zone stay w2", "3 zone stay w3",
                   }));
}

// A level's trigger with a hostile size (far wider than any park, or not a
// number) used to overflow the cell grid and abort the game. It is refused
// with one error naming it, and the walkers go on meeting everything else,
// on the grid or in Box2D's broad phase.
TEST_F(GridContacts, AColliderOfHostileSizeIsRefusedWithOneErrorAndThePlayGoesOn) {
    struct Case {
        Vector2 size;
        Vector2 at;
        const char* error;
    };
    const Case cases[] = {
        {{-1e10f, 0.6f}, {2, 0}, "Physics2D: the collider of Park/wide reaches 5e+09 units, beyond the 1e+06 units a shape may reach"},
        {{0.6f, 3e38f}, {2, 0}, "Physics2D: the collider of Park/wide reaches 1.5e+38 units"},
        {{NAN, 0.6f}, {2, 0}, "Physics2D: the collider of Park/wide is not finite"},
        {{1, 1}, {2e6f, 0}, "Physics2D: the collider of Park/wide reaches 2e+06 units"},
    };
    for (const Case& c : cases)
        for (bool grid : {false, true}) {
            SCOPED_TRACE(std::string(c.error) + (grid ? " (grid)" : ""));
            World::Instance().Reset();
            Physics2D::SetLayerOnGrid(kWalkers, grid);
            Log::Capture log;
            auto* park = GameObject::Create("Park");
            auto* wide = Zone("wide", c.at, c.size);
            wide->transform()->SetParent(park->transform(), false);
            wide->AddComponent<Heard>();
            auto* gate = Zone("gate", {4, 0}, {1, 6});
            auto* heardAtGate = gate->AddComponent<Heard>();
            auto* walker = Walker("w", {0, 0}, {3, 0});
            auto* heardByWalker = walker->AddComponent<Heard>();
            for (int frame = 0; frame < 120; ++frame) {
                if (frame == 60) wide->GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0});  // rebuilt: still one error
                World::Instance().RunFrame();
            }
            EXPECT_EQ(log.Count("Physics2D: the collider of Park/wide"), 1u);
            EXPECT_TRUE(log.Contains(Log::Level::Error, c.error));
            EXPECT_EQ(heardAtGate->log.size(), 2u) << "the walker entered and left the gate";
            for (const auto& line : heardByWalker->log) EXPECT_EQ(line.find("wide"), std::string::npos) << line;
            EXPECT_TRUE(wide->GetComponent<Heard>()->log.empty());
        }
    Physics2D::SetLayerOnGrid(kWalkers, false);
}

// The grid's own answer for two circles must be Box2D's test's to the bit,
// wherever they stand: at and around the touching distance (ulp by ulp and
// within Box2D's ten epsilons), turned, with centres off their bodies'
// origins, far out, on top of each other, and at poses that are not finite.
TEST(CirclesOverlap, TwoCirclesTouchExactlyWhenBox2DsTestSaysSo) {
    struct Pair {
        float radiusA, radiusB;
        b2Vec2 localA, localB;  // the circles' centres on their bodies
    };
    const Pair pairs[] = {{0.3f, 2.f, {0, 0}, {0, 0}},
                          {0.3f, 0.3f, {0.1f, -0.2f}, {0, 0}},
                          {1e-4f, 1e-4f, {0, 0}, {-0.5f, 0.25f}},
                          {5.f, 0.25f, {0.7f, 0.3f}, {1.5f, -2.f}}};
    const b2Vec2 origins[] = {{0, 0}, {1200, -700}, {-3e4f, 2e4f}, {9e5f, 9e5f}};
    const float offsets[] = {-1e-2f, -1e-6f, -1e-7f, 0.f, 1e-7f, 5e-7f, 1e-6f, 1.1e-6f, 1.2e-6f, 1.3e-6f,
                             2e-6f, 1e-5f, 1e-3f};
    int touching = 0, apart = 0, touchingBeyondRadii = 0;
    auto check = [&](const b2CircleShape& a, const b2Transform& xa, const b2CircleShape& b, const b2Transform& xb) {
        const bool box2d = b2TestOverlap(&a, 0, &b, 0, xa, xb);
        const b2Vec2 ca = b2Mul(xa, a.m_p), cb = b2Mul(xb, b.m_p);
        ASSERT_EQ(PhysicsDetail::CirclesOverlap(ca, a.m_radius, cb, b.m_radius), box2d)
            << ca.x << "," << ca.y << " r " << a.m_radius << " against " << cb.x << "," << cb.y << " r " << b.m_radius;
        (box2d ? touching : apart)++;
        if (box2d && b2Distance(ca, cb) > a.m_radius + b.m_radius) ++touchingBeyondRadii;
    };
    for (const Pair& pair : pairs)
        for (const b2Vec2& origin : origins)
            for (int k = 0; k < 12; ++k) {
                b2CircleShape a, b;
                a.m_radius = pair.radiusA;
                b.m_radius = pair.radiusB;
                a.m_p = pair.localA;
                b.m_p = pair.localB;
                const float angle = 0.5236f * k + 0.01f * (k % 3);
                const b2Vec2 dir{std::cos(angle), std::sin(angle)};
                b2Transform xb;
                xb.Set(origin, 0.3f * k);
                const b2Vec2 cb = b2Mul(xb, b.m_p);
                auto at = [&](float distance) {
                    // A's body placed so that its circle's centre lies that far along dir.
                    b2Transform xa;
                    xa.Set({0, 0}, -0.2f * k);
                    xa.p = cb + distance * dir - b2Mul(xa.q, a.m_p);
                    return xa;
                };
                const float radii = pair.radiusA + pair.radiusB;
                for (float offset : offsets) check(a, at(radii + offset), b, xb);
                float d = radii;
                for (int step = 0; step < 40; ++step) d = std::nextafter(d, 0.f);
                for (int step = 0; step < 80; ++step, d = std::nextafter(d, 1e30f)) check(a, at(d), b, xb);
                check(a, at(0), b, xb);
                check(a, at(b2_epsilon / 2), b, xb);
            }
    // Poses no game should reach still get Box2D's answer.
    b2CircleShape a, b;
    a.m_radius = 0.3f;
    b.m_radius = 2.f;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (const b2Vec2& p : {b2Vec2{nan, 0}, b2Vec2{inf, 0}, b2Vec2{-inf, inf}, b2Vec2{1e30f, -1e30f}})
        for (const b2Vec2& q : {b2Vec2{0, 0}, b2Vec2{inf, 0}, b2Vec2{3e38f, 0}}) {
            b2Transform xa, xb;
            xa.Set(p, 0);
            xb.Set(q, 0);
            check(a, xa, b, xb);
        }
    EXPECT_GT(touching, 1000);
    EXPECT_GT(apart, 1000);
    EXPECT_GT(touchingBeyondRadii, 100) << "Box2D's epsilon band was met";
}

// A walker's circle beside a polygon, off its sides and around its corners,
// near the world's origin and far from it: wherever the grid's own test
// answers, it answers as Box2D's does, and it answers everywhere but where
// the circle's edge lies on the polygon's.
TEST(CirclePolygonOverlap, ACircleBesideAPolygonTouchesItExactlyWhenBox2DsTestSaysSo) {
    std::vector<b2PolygonShape> polygons(4);
    polygons[0].SetAsBox(1.5f, 1.5f);
    polygons[1].SetAsBox(0.5f, 3.f, {0.7f, -0.4f}, 0.6f);
    const b2Vec2 five[] = {{0, 2}, {-1.9f, 0.6f}, {-1.2f, -1.6f}, {1.2f, -1.6f}, {1.9f, 0.6f}};
    polygons[2].Set(five, 5);
    const b2Vec2 sliver[] = {{-4, 0}, {4, 0}, {0, 0.05f}};
    polygons[3].Set(sliver, 3);
    const float radii[] = {0.3f, 1e-4f, 5.f};
    const b2Vec2 origins[] = {{0, 0}, {1200, -700}, {-3e4f, 2e4f}, {9e5f, 9e5f}};
    const float offsets[] = {-0.2f, -1e-2f, -1e-3f, -1e-4f, -1e-5f, -1e-6f, 0.f, 1e-6f, 1e-5f, 1e-4f, 1e-3f, 1e-2f, 0.2f};
    int touching = 0, apart = 0, asked = 0, clearNearTheOrigin = 0, cornersNearTheOrigin = 0;
    auto check = [&](const b2CircleShape& circle, const b2PolygonShape& poly, const b2Transform& xb, b2Vec2 local) {
        // The walker's body turned, its circle's centre at the point.
        b2Transform xa;
        xa.Set({0, 0}, 0.4f);
        xa.p = b2Mul(xb, local) - b2Mul(xa.q, circle.m_p);
        const bool box2d = b2TestOverlap(&circle, 0, &poly, 0, xa, xb);
        const int clear = PhysicsDetail::ClearOverlap(&circle, xa, &poly, xb);
        if (clear >= 0) {
            EXPECT_EQ(clear == 1, box2d) << "circle at " << local.x << "," << local.y << " r " << circle.m_radius
                                         << " by a polygon at " << xb.p.x << "," << xb.p.y;
        }
        ++(clear < 0 ? asked : box2d ? touching : apart);
        return clear >= 0;
    };
    uint32_t seed = 12345;
    auto uniform = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (const b2PolygonShape& poly : polygons)
        for (float radius : radii)
            for (const b2Vec2& origin : origins) {
                b2CircleShape circle;
                circle.m_radius = radius;
                circle.m_p.Set(0.1f, -0.05f);
                b2Transform xb;
                xb.Set(origin, 0.3f);
                const float reach = radius + poly.m_radius;
                const bool nearOrigin = origin.x == 0;
                for (int i = 0; i < poly.m_count; ++i) {
                    const b2Vec2 corner = poly.m_vertices[i];
                    const b2Vec2 next = poly.m_vertices[(i + 1) % poly.m_count];
                    b2Vec2 out = poly.m_normals[i] + poly.m_normals[(i + poly.m_count - 1) % poly.m_count];
                    out.Normalize();
                    for (float offset : offsets) {
                        // Out from the corner (nearest it) and from the side's middle.
                        const bool clear = check(circle, poly, xb, corner + (reach + offset) * out);
                        if (nearOrigin && std::fabs(offset) >= 1e-3f) {
                            ++cornersNearTheOrigin;
                            clearNearTheOrigin += clear;
                        }
                        check(circle, poly, xb, 0.5f * (corner + next) + (reach + offset) * poly.m_normals[i]);
                    }
                }
                // Anywhere around it, within twice the reach.
                b2AABB box;
                poly.ComputeAABB(&box, b2Transform({0, 0}, b2Rot(0)), 0);
                for (int k = 0; k < 400; ++k) {
                    const b2Vec2 at{box.lowerBound.x - 2 * reach + uniform() * (box.upperBound.x - box.lowerBound.x + 4 * reach),
                                    box.lowerBound.y - 2 * reach + uniform() * (box.upperBound.y - box.lowerBound.y + 4 * reach)};
                    check(circle, poly, xb, at);
                }
            }
    EXPECT_GT(touching, 3000);
    EXPECT_GT(apart, 3000);
    EXPECT_GT(asked, 50) << "the shapes' edges were met";
    EXPECT_EQ(clearNearTheOrigin, cornersNearTheOrigin) << "a circle clearly off a corner needs no test of Box2D's";
}

}  // namespace

TEST(CellGrid, APointLiesInTheCellItsCoordinatesRoundDownToAndAFarOrNonFiniteOneInAnEdgeCell) {
    // Ten columns one unit wide from -3, three rows from 2.
    PhysicsDetail::CellGrid grid;
    grid.Frame(-3.f, 2.f, 6.5f, 4.25f, 1.f);
    ASSERT_EQ(grid.nx, 10);
    ASSERT_EQ(grid.ny, 3);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, int> columns[] = {
        {-4.5f, 0}, {-3.000001f, 0}, {-3.f, 0}, {-2.000001f, 0}, {-2.f, 1}, {-0.5f, 2}, {0.f, 3}, {-0.f, 3},
        {5.999999f, 8}, {6.f, 9}, {6.5f, 9}, {1e30f, 9}, {inf, 9}, {-inf, 0}, {nan, 0}};
    for (const auto& [x, column] : columns) EXPECT_EQ(grid.Cx(x), column) << x;
    const std::pair<float, int> rows[] = {{1.f, 0}, {2.f, 0}, {2.999999f, 0}, {3.f, 1}, {4.f, 2}, {4.25f, 2},
                                          {-1e30f, 0}, {1e30f, 2}, {nan, 0}};
    for (const auto& [y, row] : rows) EXPECT_EQ(grid.Cy(y), row) << y;
}
