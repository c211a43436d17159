// Loading the main park's level from Data/Scenes/MainParkLevel.json with its
// content: the file read and parsed, every object, component (the game's
// kinds among them), template instance and tile built, references set and
// the roots woken, then the scene's injection context run. The level's
// installer binds the park's services, which need the running game: a
// stand-in kind of the same name keeps its context empty.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Scenes/SceneFile.h"
#include "Engine/Scenes/SceneManager.h"
#include "Game/boot/startup/scenes/GameScenes.h"

namespace {

constexpr const char* kLevel = "MainParkLevel";

class LevelInstaller : public Engine::DI::MonoInstaller {
public:
    void InstallBindings(Engine::DI::Container&) override {}
};

void Prepare() {
    static bool once = [] {
        Engine::Log::SetEcho(false);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Bustlefield::Startup::RegisterGameSceneKinds();
        Engine::SceneFiles::ComponentKinds::Register<LevelInstaller>("ParkLevelInstaller");
        return true;
    }();
    (void)once;
    Engine::World::Instance().Reset();
    Engine::SceneManager::Reset();
}

void BM_LoadMainParkLevel(benchmark::State& state) {
    Prepare();
    Engine::Log::Capture log;
    for (auto _ : state) {
        bool ok = Engine::SceneManager::LoadScene(kLevel, Engine::LoadSceneMode::Additive);
        state.PauseTiming();
        if (!ok || log.Contains(Engine::Log::Level::Error, "[SceneFiles]")) {
            state.SkipWithError("the level did not load cleanly");
            break;
        }
        Engine::World::Instance().DestroyScene(Engine::SceneManager::GetSceneByName(kLevel).handle);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadMainParkLevel)->Unit(benchmark::kMillisecond);

// The read and parse alone.
void BM_ReadMainParkLevelFile(benchmark::State& state) {
    Prepare();
    for (auto _ : state) benchmark::DoNotOptimize(Engine::SceneFiles::ReadSceneFile(kLevel));
}
BENCHMARK(BM_ReadMainParkLevelFile)->Unit(benchmark::kMillisecond);

}  // namespace
