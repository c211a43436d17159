// Cost of one raise to a handful of listeners, and of a nested raise.
#include <benchmark/benchmark.h>

#include <vector>

#include "VEventManager/EventManager.h"

using namespace VEventManager;

namespace {
struct Tick {
    int n = 0;
};
struct Tock {};
// OnTick and OnTock write to sum, which the benchmarks read after the loop so that the handlers'
// work counts as used.
struct Counter {
    long sum = 0;
    void OnTick(const Tick& t) { sum += t.n; }
    void OnTickNested(const Tick&) { EventManager::Instance().Raise(Tock{}); }
    void OnTock(const Tock&) { ++sum; }
};
}  // namespace

static void BM_RaiseToListeners(benchmark::State& state) {
    auto& bus = EventManager::Instance();
    // The delegates take the address of each element, so the vector gets its full size here and
    // must not grow while they are registered.
    std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
    for (auto& c : counters) bus.AddListener(EventDelegate<Tick>(&c, &Counter::OnTick));
    for (auto _ : state) bus.Raise(Tick{.n = 1});
    // The bus is one shared instance that outlives these counters: a listener left on it would be
    // called by later benchmarks after its counter is gone.
    for (auto& c : counters) bus.RemoveListener(EventDelegate<Tick>(&c, &Counter::OnTick));
    benchmark::DoNotOptimize(counters.front().sum);
}
BENCHMARK(BM_RaiseToListeners)->Arg(1)->Arg(8)->Arg(64);

static void BM_NestedRaise(benchmark::State& state) {
    auto& bus = EventManager::Instance();
    Counter outer, inner;
    bus.AddListener(EventDelegate<Tick>(&outer, &Counter::OnTickNested));
    bus.AddListener(EventDelegate<Tock>(&inner, &Counter::OnTock));
    // One pass runs OnTickNested on outer, which raises Tock before the Tick raise has returned;
    // inner.sum grows by one and outer.sum stays 0.
    for (auto _ : state) bus.Raise(Tick{.n = 1});
    bus.RemoveListener(EventDelegate<Tick>(&outer, &Counter::OnTickNested));
    bus.RemoveListener(EventDelegate<Tock>(&inner, &Counter::OnTock));
    benchmark::DoNotOptimize(inner.sum);
}
BENCHMARK(BM_NestedRaise);

static void BM_AddRemoveListener(benchmark::State& state) {
    auto& bus = EventManager::Instance();
    Counter c;
    // Adding and removing are timed as a pair, so each pass starts from the same listeners.
    for (auto _ : state) {
        bus.AddListener(EventDelegate<Tick>(&c, &Counter::OnTick));
        bus.RemoveListener(EventDelegate<Tick>(&c, &Counter::OnTick));
    }
}
BENCHMARK(BM_AddRemoveListener);
