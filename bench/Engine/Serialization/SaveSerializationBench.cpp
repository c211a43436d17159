// Writing and reading a grown-up save: the player record in MessagePack, with
// and without the LZ4 block-array container.
#include <benchmark/benchmark.h>

#include "Engine/Serialization/Lz4BlockArray.h"
#include "Game/persistence/FixedServerClock.h"
#include "Game/persistence/SaveFormatters.h"
#include "bench/Game/persistence/LateGamePlayer.h"

using namespace Bustlefield::Progress;

namespace {
using BenchFixtures::MakePlayer;

void BM_SerializePlayerData(benchmark::State& state) {
    const auto player = MakePlayer();
    // Overwritten on each pass, so after the loop it holds the size of the last output. The player
    // is const, so each pass is given the same input.
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = SerializePlayerData(player);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["stored_bytes"] = static_cast<double>(bytes);
    // The plain form is encoded once here, after the loop has ended, so it adds nothing to the
    // timed figure.
    state.counters["plain_bytes"] = static_cast<double>(SerializePlayerDataPlain(player).size());
}
BENCHMARK(BM_SerializePlayerData);

void BM_DeserializePlayerData(benchmark::State& state) {
    // Encoded once before the loop, which leaves only the reading timed.
    const auto bytes = SerializePlayerData(MakePlayer());
    for (auto _ : state) {
        auto player = DeserializePlayerData(bytes);
        benchmark::DoNotOptimize(player);
    }
}
BENCHMARK(BM_DeserializePlayerData);

void BM_DeserializePlainPlayerData(benchmark::State& state) {
    const auto bytes = SerializePlayerDataPlain(MakePlayer());
    for (auto _ : state) {
        // The same reader as in BM_DeserializePlayerData, given the plain bytes, so the two
        // figures differ by the stored form alone.
        auto player = DeserializePlayerData(bytes);
        benchmark::DoNotOptimize(player);
    }
}
BENCHMARK(BM_DeserializePlainPlayerData);

}  // namespace
