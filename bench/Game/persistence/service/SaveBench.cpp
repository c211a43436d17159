// A late-game save as the game makes it: the whole envelope (MessagePack
// pack, LZ4 container, Base64, currency block, JSON envelope) beside its floor,
// LZ4's own compression of the same plain bytes; and what a save costs the
// main thread, with its disk work done in place and on the writer thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Serialization/Lz4BlockArray.h"
#include "Engine/Storage/WriteQueue.h"
#include "Game/persistence/SaveFormatters.h"
#include "Game/persistence/service/SaveEnvelope.h"
#include "Game/persistence/service/TextLocalPersistencyUtil.h"
#include "bench/Game/persistence/LateGamePlayer.h"

using namespace Bustlefield::Progress;

namespace {

struct BenchFolder {
    BenchFolder() {
        std::string pattern = "/tmp/bf-savebench-XXXXXX";
        path = ::mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// The floor: LZ4's compression of the plain MessagePack bytes of the record.
void BM_Lz4OfSaveBytes(benchmark::State& state) {
    const auto plain = SerializePlayerDataPlain(BenchFixtures::MakePlayer());
    for (auto _ : state) {
        auto packed = Engine::Serialization::Lz4BlockArray::Compress(plain);
        benchmark::DoNotOptimize(packed);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plain.size()));
}
BENCHMARK(BM_Lz4OfSaveBytes)->Unit(benchmark::kMicrosecond);

void BM_LateGameSaveEnvelope(benchmark::State& state) {
    const auto player = BenchFixtures::MakePlayer();
    size_t bytes = 0;
    for (auto _ : state) {
        auto text = MakeEnvelope(*player).ToJsonText();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["envelope_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LateGameSaveEnvelope)->Unit(benchmark::kMicrosecond);

// Parts of the envelope, to see where its time goes.
void BM_PackOnly(benchmark::State& state) {
    const auto player = BenchFixtures::MakePlayer();
    for (auto _ : state) benchmark::DoNotOptimize(SerializePlayerDataPlain(player));
}
BENCHMARK(BM_PackOnly)->Unit(benchmark::kMicrosecond);

void BM_CurrencyBlock(benchmark::State& state) {
    const auto player = BenchFixtures::MakePlayer();
    for (auto _ : state) benchmark::DoNotOptimize(PackCurrencies(*player));
}
BENCHMARK(BM_CurrencyBlock)->Unit(benchmark::kMicrosecond);

// The main thread's share of one save of "progress.dat": the longest single
// stall over the run is reported beside the mean. Arg 0: disk work in place
// (as before); arg 1: on the writer thread.
void BM_SaveStallOnMainThread(benchmark::State& state) {
    BenchFolder dir;
    const std::string path = dir.path + "/progress.dat";
    const bool background = state.range(0) != 0;
    Engine::Storage::WriteQueue::SetBackground(background);
    const auto player = BenchFixtures::MakePlayer();
    TextLocalPersistencyUtil util(nullptr);
    double longest = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        util.WriteProgress(*player, path);
        double took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        longest = std::max(longest, took);
        state.PauseTiming();
        Engine::Storage::WriteQueue::Flush();  // a scheduled save is seconds apart: the last one has landed
        state.ResumeTiming();
    }
    Engine::Storage::WriteQueue::SetBackground(false);
    state.counters["longest_us"] = longest;
}
BENCHMARK(BM_SaveStallOnMainThread)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
