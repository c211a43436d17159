// The analytics queue rewrites its text and saves the whole preference store
// for every queued and every sent event, up to once a frame: what one such
// save costs on the main thread, with and without the trip to the disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace {

struct BenchFolder {
    BenchFolder() {
        std::string pattern = "/tmp/bf-bench-XXXXXX";
        path = ::mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// A store of the game's size: a few dozen keys and one queue text.
void FillStore(int queueBytes) {
    for (int i = 0; i < 40; ++i) Engine::PlayerPrefs::SetString("key_" + std::to_string(i), "value " + std::to_string(i));
    Engine::PlayerPrefs::SetInt("First_firstInit_Time_", 1);
    Engine::PlayerPrefs::SetString("Analytics_Events_To_Track", std::string(static_cast<size_t>(queueBytes), 'q'));
}

void BM_PreferencesSave(benchmark::State& state) {
    BenchFolder dir;
    Engine::PlayerPrefs::UseFolder(dir.path);
    FillStore(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        Engine::PlayerPrefs::SetInt("counter", ++n);  // something changed, as after each queued event
        benchmark::DoNotOptimize(Engine::PlayerPrefs::Save());
    }
    Engine::PlayerPrefs::UseFolder({});
}
BENCHMARK(BM_PreferencesSave)->Arg(1 << 10)->Arg(16 << 10)->Arg(256 << 10)->Unit(benchmark::kMicrosecond);

void BM_AtomicWrite(benchmark::State& state) {
    BenchFolder dir;
    const std::string path = dir.path + "/progress.dat";
    const std::string contents(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Storage::WriteFileAtomic(path, contents).ok);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AtomicWrite)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
