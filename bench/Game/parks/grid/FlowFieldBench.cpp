// The computed flow field of a 128x128 park with roads: the rebuild (costs,
// integration sweep, flow pass), the whole road-tilemap field with runs,
// straightening and obstacles, and a decoration dropped where it was picked up.
// Allocations per iteration are counted by the global operator new below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Tilemap.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/parks/grid/GridController.h"
#include "VEventManager/EventManager.h"

namespace {
// Counts calls, not live memory: frees never lower it, and it starts before main and is never
// reset. A benchmark therefore reads it before and after its loop and reports the difference.
// Allocations on other threads during the loop land in the same figure. Relaxed order is enough,
// since the number guards no other data.
std::atomic<long> g_allocations{0};
}  // namespace

// The replacements pair malloc with free; gcc cannot see that they replace the global pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // Counted before malloc, so a failed request counts too. The default array form forwards here
    // and is counted; the over-aligned forms do not come through here.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory and throw, so a zero-byte
    // request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// Compilers may call the sized form instead of the plain one; both must hand memory from the
// malloc above to free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace Bustlefield::ParkGrid;

namespace {

// A multiple of 8, so the road pattern fits 16 whole times each way. The far corner (127, 127) is
// ground, as 127 % 8 = 7.
constexpr int kSide = 128;

// Roads two cells wide every eight cells, both ways; the rest bare ground.
bool IsRoad(int x, int y) { return x % 8 < 2 || y % 8 < 2; }

// Stored column by column, at x * kSide + y; the loops that copy the costs into a field must use
// the same index. Cell (9, 3) is road, as 9 % 8 = 1, and sits at 9 * 128 + 3 = 1155; cell (3, 5)
// is ground, at 389.
std::vector<uint8_t> RoadCosts() {
    std::vector<uint8_t> costs(static_cast<size_t>(kSide) * kSide);
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y) costs[static_cast<size_t>(x) * kSide + y] = IsRoad(x, y) ? Cell::RoadCost : Cell::GroundCost;
    return costs;
}

void BM_RebuildFlowField(benchmark::State& state) {
    FlowField field(0.5f, {kSide, kSide, 0}, {});
    // Worked out once beforehand, so the timed part copies costs and does not pay for the road
    // pattern.
    const auto costs = RoadCosts();
    auto rebuild = [&] {
        field.ResetField();
        for (int x = 0; x < kSide; ++x)
            for (int y = 0; y < kSide; ++y) field.At(x, y).cost = costs[static_cast<size_t>(x) * kSide + y];
        // The sweep starts from cell (64, 0), a road cell as 64 % 8 = 0. It comes after the costs
        // it adds up and before the flow pass that reads its result.
        field.CreateIntegrationField(field.At(kSide / 2, 0));
        field.CreateFlowField();
    };
    rebuild();  // the sweep's queue reaches its size once
    // Read after the warm-up call, so setup and first-time growth stay out of allocs/iter.
    const long before = g_allocations.load();
    for (auto _ : state) {
        rebuild();
        benchmark::DoNotOptimize(field.At(kSide - 1, kSide - 1).bestDirection);
    }
    state.counters["allocs/iter"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["sweep visits"] = static_cast<double>(field.SweepVisits());
}
BENCHMARK(BM_RebuildFlowField)->Unit(benchmark::kMicrosecond);

// The rebuild's parts: reset with the costs, the integration sweep, the flow pass.
void BM_RebuildParts(benchmark::State& state) {
    FlowField field(0.5f, {kSide, kSide, 0}, {});
    const auto costs = RoadCosts();
    const int part = static_cast<int>(state.range(0));
    auto resetAndCost = [&] {
        field.ResetField();
        for (int x = 0; x < kSide; ++x)
            for (int y = 0; y < kSide; ++y) field.At(x, y).cost = costs[static_cast<size_t>(x) * kSide + y];
    };
    // One untimed reset and sweep first, so that the flow pass alone (part 2) has a finished
    // integration to read. Part 2 then repeats over that same field, without a reset.
    resetAndCost();
    field.CreateIntegrationField(field.At(kSide / 2, 0));
    for (auto _ : state) {
        if (part == 0) {
            resetAndCost();
        } else if (part == 1) {
            // Every sweep starts from a freshly reset field, as in the full rebuild, but only the
            // sweep is timed. Pausing and resuming has a cost of its own, so the parts need not
            // add up exactly to the whole.
            state.PauseTiming();
            resetAndCost();
            state.ResumeTiming();
            field.CreateIntegrationField(field.At(kSide / 2, 0));
        } else {
            field.CreateFlowField();
        }
        benchmark::DoNotOptimize(field.At(kSide - 1, kSide - 1).bestCost);
    }
    state.SetLabel(part == 0 ? "reset and costs" : part == 1 ? "integration sweep" : "flow pass");
}
BENCHMARK(BM_RebuildParts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A road park built in the global world, with the roads, decorations and exit in place before the
// grid is initialised. The struct has no clean-up of its own: each benchmark resets the world at
// its end and must not use map or grid after that.
struct RoadPark {
    Engine::Tilemap* map = nullptr;
    TilemapGridController* grid = nullptr;
    RoadPark() {
        Engine::World::Instance().Reset();
        auto* go = Engine::GameObject::Create("Roads");
        map = go->AddComponent<Engine::Tilemap>();
        auto road = Engine::Tile::Named(TilemapFlowField::RoadTileName);
        for (int x = 0; x < kSide; ++x)
            for (int y = 0; y < kSide; ++y)
                if (IsRoad(x, y)) map->SetTile({x, y, 0}, road);
        // A few decorations on the roads.
        for (int i = 0; i < 8; ++i) {
            auto* deco = Engine::GameObject::Create("Bench");
            deco->SetLayer(TilemapGridController::DraggablesLayer);
            // Centres run from x = 0.5 in steps of 16.5 to x = 116, all at y = 33. With unit cells
            // the 0.8 box reaches from 32.6 to 33.4, touching rows 32 and 33, both road.
            deco->transform()->SetPosition({16.5f * i + 0.5f, 33.f, 0});
            deco->AddComponent<Engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
        }
        auto* exit = Engine::GameObject::Create("Exit");
        exit->transform()->SetPosition({64.5f, 0.5f, 0});
        grid = go->AddComponent<TilemapGridController>();
        // The tilemap and destination must be set before InitializeFlowField is called.
        grid->m_tilemap = map;
        grid->m_destination = exit;
        grid->InitializeFlowField();
    }
};

void BM_PrepareRoadTilemapField(benchmark::State& state) {
    RoadPark park;
    // A first call outside the count, so what only the first preparation allocates is not spread
    // over the iterations.
    park.grid->PrepareField();
    const long before = g_allocations.load();
    for (auto _ : state) {
        park.grid->PrepareField();
        benchmark::DoNotOptimize(park.grid->curFlowField->At(0, 0).bestDirection);
    }
    state.counters["allocs/iter"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    Engine::World::Instance().Reset();
}
BENCHMARK(BM_PrepareRoadTilemapField)->Unit(benchmark::kMicrosecond);

// Times the flow pass alone, over the costs and integration left by a single PrepareField; nothing
// changes position between iterations.
void BM_FlowPassAfterADecorationMoved(benchmark::State& state) {
    RoadPark park;
    park.grid->PrepareField();
    for (auto _ : state) {
        park.grid->curFlowField->CreateFlowField();
        benchmark::DoNotOptimize(park.grid->curFlowField->At(0, 0).bestDirection);
    }
    Engine::World::Instance().Reset();
}
BENCHMARK(BM_FlowPassAfterADecorationMoved)->Unit(benchmark::kMicrosecond);

// Each iteration raises a drag start and then its finish, with the object's position unchanged at
// (8.5, 8.5). The argument is the number of extra objects in the world, 0 or 2000, so comparing
// the two runs shows how the cost grows with the crowd.
void BM_DropAtTheSameSpot(benchmark::State& state) {
    RoadPark park;
    park.grid->PrepareField();
    auto* go = Engine::GameObject::Create("Flower bed");
    go->SetLayer(TilemapGridController::DraggablesLayer);
    go->transform()->SetPosition({8.5f, 8.5f, 0});
    auto* draggable = go->AddComponent<Bustlefield::ParksSystem::Draggable>();
    // A busy park: the dragged object is found among this many others.
    for (int i = 0; i < state.range(0); ++i) Engine::GameObject::Create("Visitor")->transform()->SetPosition({0.5f * (i % 128), 0.5f, 0});
    auto& bus = VEventManager::EventManager::Instance();
    for (auto _ : state) {
        bus.Raise(GameEvents::DraggableDragStarted{.draggable = draggable});
        bus.Raise(GameEvents::DraggableDragFinished{.draggable = draggable, .analyticsType = "decoration"});
    }
    Engine::World::Instance().Reset();
}
BENCHMARK(BM_DropAtTheSameSpot)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
