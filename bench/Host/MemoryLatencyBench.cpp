// How long one dependent load takes on this machine, by how much memory the
// loads walk: the cache a single core actually gets (on a shared or virtual
// host often far less than the size the processor reports) shows as the size
// where the time jumps. The crowd benchmarks' cost a visitor turns up at the
// crowd whose frame reads about that much.
// The block sits on huge pages, as the game's heap does, so the jump is the
// cache's and not the page tables'.
#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

namespace {

struct alignas(64) Line {
    std::size_t next;
    char rest[64 - sizeof(std::size_t)];
};

constexpr std::size_t kHugePage = std::size_t{2} << 20;

void DependentLoads(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 10;
    const std::size_t lines = bytes / sizeof(Line);
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    auto* block = static_cast<Line*>(std::aligned_alloc(kHugePage, rounded));
    if (!block) {
        state.SkipWithError("no memory for the block");
        return;
    }
    ::madvise(block, rounded, MADV_HUGEPAGE);
    // One cycle through every line in a shuffled order: no stride for the
    // hardware to fetch ahead, each load waits for the one before.
    std::vector<std::size_t> order(lines);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::mt19937_64 draws(1);
    std::shuffle(order.begin() + 1, order.end(), draws);
    for (std::size_t i = 0; i < lines; ++i) block[order[i]].next = order[(i + 1) % lines];
    std::size_t at = 0;
    for (std::size_t i = 0; i < 2 * lines; ++i) at = block[at].next;  // warm: the block in whatever holds it
    constexpr std::int64_t kLoads = 1 << 20;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < kLoads; ++i) at = block[at].next;
        benchmark::DoNotOptimize(at);
    }
    state.counters["per_load"] = benchmark::Counter(static_cast<double>(state.iterations() * kLoads),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::free(block);
}

}  // namespace

// Sizes in KiB: the second level, then the steps where the last level runs out.
BENCHMARK(DependentLoads)
    ->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096)->Arg(6144)->Arg(8192)->Arg(12288)->Arg(16384)
    ->Arg(24576)->Arg(32768)->Arg(65536)->Arg(131072)
    ->Unit(benchmark::kMillisecond);
