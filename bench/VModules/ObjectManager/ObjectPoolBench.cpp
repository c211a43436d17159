// Taking an object from a warm pool and returning it: the road every visitor,
// floating message and effect takes many times a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Engine/Core/World.h"
#include "VModules/ObjectManager/ObjectPool.h"

using namespace VModules::ObjectManager;

namespace {
struct Effect : PoolableBehaviour {};

// Empty hooks, so the timing holds the pool's own work and the calls to them, with nothing done
// inside.
struct Plain : IPoolableObject {
    void OnCreated() override {}
    void OnInstantiated() override {}
    void OnBeforeRecycle() override {}
    void OnAfterRecycle() override {}
};

ObjectPool::Template MakeTemplate() {
    return std::make_shared<Engine::Assets::Prefab>("Fx/Bench", [](Engine::Transform* parent) {
        auto* g = Engine::GameObject::Create("Fx", parent);
        g->AddComponent<Effect>();
        return g;
    });
}
}  // namespace

static void BM_ComponentGetRecycle(benchmark::State& state) {
    Engine::World::Instance().Reset();
    ObjectPool::Clear();
    auto fx = MakeTemplate();
    auto* parent = Engine::GameObject::Create("Park")->transform();
    const int live = static_cast<int>(state.range(0));
    std::vector<Effect*> held;
    // All the objects are taken before the first goes back. With live at 64 the pool must supply
    // 64 at once, as in the timed loop; taking and returning one by one would need only a single
    // object.
    for (int i = 0; i < live; ++i) held.push_back(ObjectPool::Get<Effect>(fx, parent));
    for (auto* e : held) ObjectPool::Recycle(e);
    for (auto _ : state) {
        // Overwrites the slots filled during warm-up, so the vector does not allocate while timed.
        for (int i = 0; i < live; ++i) held[static_cast<size_t>(i)] = ObjectPool::Get<Effect>(fx, parent);
        for (auto* e : held) ObjectPool::Recycle(e);
    }
    // An item is one get with its recycle, which makes the rates for 1, 64 and 512 comparable: 10
    // iterations at 64 count as 640.
    state.SetItemsProcessed(state.iterations() * live);
    ObjectPool::Clear();
    Engine::World::Instance().Reset();
}
BENCHMARK(BM_ComponentGetRecycle)->Arg(1)->Arg(64)->Arg(512);

static void BM_PlainGetRecycle(benchmark::State& state) {
    ObjectPool::Clear();
    // The temporary handle lives until the end of this statement, so the raw pointer stays valid
    // throughout Recycle.
    ObjectPool::Recycle(ObjectPool::Get<Plain>().get());
    for (auto _ : state) {
        auto p = ObjectPool::Get<Plain>();
        ObjectPool::Recycle(p.get());
        benchmark::DoNotOptimize(p);
    }
    ObjectPool::Clear();
}
BENCHMARK(BM_PlainGetRecycle);
