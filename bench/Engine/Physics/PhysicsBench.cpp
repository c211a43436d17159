// One physics step of a busy park: walkers (dynamic circles) crossing the
// trigger zones of buildings, with their enter/stay/exit callbacks.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>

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

void BM_StepWalkersThroughZones(benchmark::State& state) {
    World::Instance().Reset();
    Physics2D::SetGravity({0, 0});
    const int walkers = static_cast<int>(state.range(0));
    for (int z = 0; z < 40; ++z) {
        auto* zone = GameObject::Create("zone");
        zone->transform()->SetPosition({static_cast<float>(z % 8) * 5, static_cast<float>(z / 8) * 5});
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->SetSize({3, 3});
        box->SetIsTrigger(true);
        zone->AddComponent<Counter>();
    }
    std::srand(7);
    for (int i = 0; i < walkers; ++i) {
        auto* w = GameObject::Create("walker");
        w->transform()->SetPosition({static_cast<float>(std::rand() % 40), static_cast<float>(std::rand() % 25)});
        auto* rb = w->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetVelocity({static_cast<float>(std::rand() % 5) - 2.f, static_cast<float>(std::rand() % 5) - 2.f});
        w->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    }
    for (auto _ : state) Physics2D::Simulate(0.02f);
    state.SetItemsProcessed(state.iterations() * walkers);
    World::Instance().Reset();
}
BENCHMARK(BM_StepWalkersThroughZones)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The floor: Box2D alone stepping the same bodies (same seed, same zones, same
// step), with no listener, no transform sync and no callbacks.
void BM_Box2DAloneSameScene(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    const int walkers = static_cast<int>(state.range(0));
    for (int z = 0; z < 40; ++z) {
        b2BodyDef def;
        def.position.Set(static_cast<float>(z % 8) * 5, static_cast<float>(z / 8) * 5);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(1.5f, 1.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = true;
        body->CreateFixture(&fd);
    }
    std::srand(7);
    for (int i = 0; i < walkers; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        def.position.Set(static_cast<float>(std::rand() % 40), static_cast<float>(std::rand() % 25));
        def.linearVelocity.Set(static_cast<float>(std::rand() % 5) - 2.f, static_cast<float>(std::rand() % 5) - 2.f);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.2f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1;
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
    }
    for (auto _ : state) world.Step(0.02f, 8, 3);
    state.SetItemsProcessed(state.iterations() * walkers);
}
BENCHMARK(BM_Box2DAloneSameScene)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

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
