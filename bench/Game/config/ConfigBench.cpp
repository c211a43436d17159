// Start-up cost of the configuration: reading the built-in document, and the
// per-read parse of the value texts that features cache.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Game/config/ConfigDataNew.h"
#include "Game/config/CurrencyValues.h"

namespace {

// Reads the whole file into one string. If the file cannot be opened, nothing is inserted and the
// result is an empty string, with no error raised here.
std::string BuiltInText() {
    std::ifstream in(Engine::Paths::Data("Configs/ConfigDataNew.json"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_LoadBuiltInDocument(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    // Read before the loop, so the disk is not part of the timing.
    const std::string text = BuiltInText();
    for (auto _ : state) {
        auto doc = VModules::GameConfiguration::ConfigLoader::ConfigDataNew::FromJson(text);
        benchmark::DoNotOptimize(doc);
    }
    // Passes times text length, which the library reports as bytes parsed per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadBuiltInDocument)->Unit(benchmark::kMillisecond);

void BM_FirstLookupThenHashed(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    // One document serves all passes of the loop, so anything the first lookup sets up is spread
    // over them.
    auto doc = VModules::GameConfiguration::ConfigLoader::ConfigDataNew::FromJson(BuiltInText());
    for (auto _ : state) benchmark::DoNotOptimize(doc->GetBuildings("ride_rollercoaster"));
}
BENCHMARK(BM_FirstLookupThenHashed);

void BM_CurrencyValuesRead(benchmark::State& state) {
    // Built once outside the loop, so only values() is timed.
    CurrencyValues values("{Gold:100,Gems:5,Emeralds:2}");
    for (auto _ : state) benchmark::DoNotOptimize(values.values());
}
BENCHMARK(BM_CurrencyValuesRead);

}  // namespace
