// An idle frame of the main park's level as the game draws it: the level
// loaded from Data/Scenes/MainParkLevel.json (camera, ground and road tiles,
// slots, gates), nothing moving, drawn headless on the software renderer,
// beside the floor of an empty frame of the same window.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Engine/Core/Log.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Render/Renderer.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/UI/UI.h"

namespace {

// The level's installer is a game component: a stand-in of the same name
// keeps the engine benchmark free of the game.
class LevelInstaller : public Engine::DI::MonoInstaller {
public:
    void InstallBindings(Engine::DI::Container&) override {}
};

void OpenWindow() {
    static bool once = [] {
        Engine::Log::SetEcho(false);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Engine::SceneKinds::RegisterEngineKinds();
        Engine::SceneFiles::ComponentKinds::Register<LevelInstaller>("ParkLevelInstaller");
        return true;
    }();
    (void)once;
    Engine::World::Instance().Reset();
    Engine::SceneManager::Reset();
    Engine::WindowOptions o;
    o.headless = true;  // the executable's window size
    Engine::Window::Open(o);
    Engine::UI::Install();
}

void Close() {
    Engine::Window::CloseMain();
    Engine::World::Instance().Reset();
    Engine::SceneManager::Reset();
}

void BM_EmptyFrameOfTheWindow(benchmark::State& state) {
    OpenWindow();
    for (auto _ : state) Engine::Window::Main()->Render();
    Close();
}
BENCHMARK(BM_EmptyFrameOfTheWindow)->Unit(benchmark::kMicrosecond);

void BM_IdleMainParkLevelFrame(benchmark::State& state) {
    OpenWindow();
    if (!Engine::SceneManager::LoadScene("MainParkLevel", Engine::LoadSceneMode::Single)) {
        state.SkipWithError("the level did not load");
        Close();
        return;
    }
    Engine::World::Instance().RunFrame();  // wakes the level and runs its first visibility pass
    if (const char* shot = std::getenv("BUSTLEFIELD_BENCH_SCREENSHOT")) Engine::Window::Main()->SaveScreenshot(shot);
    for (auto _ : state) Engine::Window::Main()->Render();
    Close();
}
BENCHMARK(BM_IdleMainParkLevelFrame)->Unit(benchmark::kMicrosecond);

// The same level while the camera pans (a new view every frame): the kept
// ground cannot be used, and must cost nothing over drawing it directly.
void BM_PanningMainParkLevelFrame(benchmark::State& state) {
    OpenWindow();
    if (!Engine::SceneManager::LoadScene("MainParkLevel", Engine::LoadSceneMode::Single)) {
        state.SkipWithError("the level did not load");
        Close();
        return;
    }
    Engine::World::Instance().RunFrame();
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) {
        state.SkipWithError("the level has no camera");
        Close();
        return;
    }
    const Engine::Vector3 home = cam->transform()->position();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const float dx = 0.01f * static_cast<float>(frame % 7);  // never the same view two frames running
        cam->transform()->SetPosition({home.x + dx, home.y, home.z});
        Engine::Window::Main()->Render();
    }
    Close();
}
BENCHMARK(BM_PanningMainParkLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
