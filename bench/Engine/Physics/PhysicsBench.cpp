// One physics step of a busy park: walkers (dynamic circles) crossing the
// trigger zones of buildings, with their enter/stay/exit callbacks, beside
// the floor of Box2D alone stepping the same bodies in the same run.
//
// Arguments: walkers; passThrough 1 when walkers are on a layer that ignores
// itself (visitors on the same path walk through each other), 0 when they
// shove each other; parkGrows 0 for one park of 40 x 25 with 40 zones
// whatever the walkers, 1 for a park that grows with its visitors (a tile of
// 10 x 5 with two zones per hundred walkers: the same crowd density).
// Walkers turn back every 100 steps so the crowd stays where it was placed
// however many steps a run takes.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cstdlib>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"

using namespace Engine;

namespace {

struct Counter : Behaviour {
    int events = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++events; }
    void OnTriggerStay2D(Collider2D*) override { ++events; }
    void OnTriggerExit2D(Collider2D*) override { ++events; }
};

constexpr int kVisitorLayer = 9;
constexpr int kTurnBackSteps = 100;

struct Walker {
    Vector2 at, velocity;
};

struct Park {
    std::vector<Vector2> zones;  // centres of 3 x 3 trigger boxes
    std::vector<Walker> walkers;
};

Park Layout(int walkers, bool grows) {
    Park park;
    std::srand(7);
    auto velocity = [] { return Vector2{static_cast<float>(std::rand() % 5) - 2.f, static_cast<float>(std::rand() % 5) - 2.f}; };
    if (!grows) {
        for (int z = 0; z < 40; ++z) park.zones.push_back({static_cast<float>(z % 8) * 5, static_cast<float>(z / 8) * 5});
        for (int i = 0; i < walkers; ++i) {
            Vector2 at{static_cast<float>(std::rand() % 40), static_cast<float>(std::rand() % 25)};
            park.walkers.push_back({at, velocity()});
        }
        return park;
    }
    const int tiles = (walkers + 99) / 100;
    for (int t = 0; t < tiles; ++t) {
        Vector2 origin{static_cast<float>(t % 5) * 10, static_cast<float>(t / 5) * 5};
        park.zones.push_back(origin + Vector2{2.5f, 2.5f});
        park.zones.push_back(origin + Vector2{7.5f, 2.5f});
    }
    for (int i = 0; i < walkers; ++i) {
        Vector2 origin{static_cast<float>((i / 100) % 5) * 10, static_cast<float>((i / 100) / 5) * 5};
        Vector2 at = origin + Vector2{static_cast<float>(std::rand() % 10), static_cast<float>(std::rand() % 5)};
        park.walkers.push_back({at, velocity()});
    }
    return park;
}

void BM_StepWalkersThroughZones(benchmark::State& state) {
    World::Instance().Reset();
    Physics2D::SetGravity({0, 0});
    const int walkers = static_cast<int>(state.range(0));
    const bool passThrough = state.range(1) != 0;
    Physics2D::IgnoreLayerCollision(kVisitorLayer, kVisitorLayer, passThrough);
    const Park park = Layout(walkers, state.range(2) != 0);
    for (auto at : park.zones) {
        auto* zone = GameObject::Create("zone");
        zone->transform()->SetPosition(at);
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->SetSize({3, 3});
        box->SetIsTrigger(true);
        zone->AddComponent<Counter>();
    }
    std::vector<Rigidbody2D*> bodies;
    for (const auto& walker : park.walkers) {
        auto* w = GameObject::Create("walker");
        w->SetLayer(kVisitorLayer);
        w->transform()->SetPosition(walker.at);
        auto* rb = w->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetVelocity(walker.velocity);
        w->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        bodies.push_back(rb);
    }
    int step = 0;
    for (auto _ : state) {
        Physics2D::Simulate(0.02f);
        if (++step % kTurnBackSteps == 0) {
            state.PauseTiming();
            for (auto* rb : bodies) rb->SetVelocity(-rb->velocity());
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * walkers);
    World::Instance().Reset();
    Physics2D::IgnoreLayerCollision(kVisitorLayer, kVisitorLayer, false);
}
BENCHMARK(BM_StepWalkersThroughZones)
    ->ArgsProduct({{100, 500, 2000}, {1, 0}, {0, 1}})
    ->ArgNames({"walkers", "passThrough", "parkGrows"})
    ->Unit(benchmark::kMicrosecond);

// Walkers as the game's visitors are: trigger circles on a layer that ignores
// itself, crossing the zones; with grid 1 their contacts come from the
// physics layer's own grid, with 0 from Box2D's broad phase. The same
// callbacks either way (counted in "events").
void BM_StepTriggerWalkers(benchmark::State& state) {
    World::Instance().Reset();
    Physics2D::SetGravity({0, 0});
    const int walkers = static_cast<int>(state.range(0));
    Physics2D::IgnoreLayerCollision(kVisitorLayer, kVisitorLayer);
    Physics2D::SetLayerOnGrid(kVisitorLayer, state.range(1) != 0);
    const Park park = Layout(walkers, true);
    std::vector<Counter*> counters;
    for (auto at : park.zones) {
        auto* zone = GameObject::Create("zone");
        zone->transform()->SetPosition(at);
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->SetSize({3, 3});
        box->SetIsTrigger(true);
        counters.push_back(zone->AddComponent<Counter>());
    }
    std::vector<Rigidbody2D*> bodies;
    for (const auto& walker : park.walkers) {
        auto* w = GameObject::Create("walker");
        w->SetLayer(kVisitorLayer);
        w->transform()->SetPosition(walker.at);
        auto* rb = w->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetVelocity(walker.velocity);
        auto* circle = w->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.3f);
        circle->SetIsTrigger(true);
        bodies.push_back(rb);
    }
    int step = 0;
    for (auto _ : state) {
        Physics2D::Simulate(0.02f);
        if (++step % kTurnBackSteps == 0) {
            state.PauseTiming();
            for (auto* rb : bodies) rb->SetVelocity(-rb->velocity());
            state.ResumeTiming();
        }
    }
    long events = 0;
    for (auto* c : counters) events += c->events;
    state.counters["events_per_step"] = static_cast<double>(events) / static_cast<double>(step);
    state.SetItemsProcessed(state.iterations() * walkers);
    World::Instance().Reset();
    Physics2D::SetLayerOnGrid(kVisitorLayer, false);
    Physics2D::IgnoreLayerCollision(kVisitorLayer, kVisitorLayer, false);
}
BENCHMARK(BM_StepTriggerWalkers)
    ->ArgsProduct({{2000, 20000}, {0, 1}})
    ->ArgNames({"walkers", "grid"})
    ->Iterations(300)  // the same steps either way: the same callbacks to compare
    ->Unit(benchmark::kMicrosecond);

// The floor: Box2D alone stepping the same bodies (same layout, same step),
// with no listener, no transform sync and no callbacks.
void BM_Box2DAloneSameScene(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    const int walkers = static_cast<int>(state.range(0));
    const bool passThrough = state.range(1) != 0;
    const Park park = Layout(walkers, state.range(2) != 0);
    for (auto at : park.zones) {
        b2BodyDef def;
        def.position.Set(at.x, at.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(1.5f, 1.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = true;
        body->CreateFixture(&fd);
    }
    std::vector<b2Body*> bodies;
    for (const auto& walker : park.walkers) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        def.position.Set(walker.at.x, walker.at.y);
        def.linearVelocity.Set(walker.velocity.x, walker.velocity.y);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.2f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1;
        fd.friction = 0.4f;
        if (passThrough) {
            fd.filter.categoryBits = 0x2;
            fd.filter.maskBits = 0xFFFF & ~0x2;
        }
        body->CreateFixture(&fd);
        bodies.push_back(body);
    }
    int step = 0;
    for (auto _ : state) {
        world.Step(0.02f, 8, 3);
        if (++step % kTurnBackSteps == 0) {
            state.PauseTiming();
            for (auto* b : bodies) b->SetLinearVelocity(-b->GetLinearVelocity());
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * walkers);
}
BENCHMARK(BM_Box2DAloneSameScene)
    ->ArgsProduct({{100, 500, 2000}, {1, 0}, {0, 1}})
    ->ArgNames({"walkers", "passThrough", "parkGrows"})
    ->Unit(benchmark::kMicrosecond);

void BM_OverlapPointAmongZones(benchmark::State& state) {
    World::Instance().Reset();
    for (int z = 0; z < 400; ++z) {
        auto* zone = GameObject::Create("zone");
        zone->transform()->SetPosition({static_cast<float>(z % 20) * 2, static_cast<float>(z / 20) * 2});
        zone->AddComponent<BoxCollider2D>();
    }
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics2D::OverlapPoint({x, 10.5f}));
        x = x > 39 ? 0 : x + 0.37f;
    }
    World::Instance().Reset();
}
BENCHMARK(BM_OverlapPointAmongZones);

}  // namespace
