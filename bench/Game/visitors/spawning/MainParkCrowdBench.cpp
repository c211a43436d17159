// The main park running with its crowd at the cap: the game started headless
// as the executable starts it (manual clock, a save folder of its own), the
// entrance opened, the spawner let in as fast as it can so the park stays at
// its cap while visitors leave after their lap, then one rendered frame of
// simulation per iteration: visitors' logic on one frame in five, the flow
// field's directions and the queues once per frame, physics steps, rides,
// the bus. Nothing is drawn (no window). The 20,000 run raises the cap for
// the benchmark only.
//
// Counters: visitors (in the park at the end), physics_share (the physics
// steps' part of the frame time), visible (the share of visitors on camera,
// the ones that run logic).
#include <benchmark/benchmark.h>

#include "tests/Game/core/boot/startup/chain/ChainProcessState.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "Engine/Core/Paths.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/core/boot/startup/Scenes.h"
#include "Game/core/boot/startup/Startup.h"
#include "Game/core/boot/startup/scenes/GameScenes.h"
#include "Game/core/events/ParkEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/tutorial/TutorialStep.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;

namespace {

bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Engine::World::Instance().RunFrame();
        if (i % 8 == 7) usleep(200);  // worker threads answer the start-up's requests
    }
    return done();
}

bool SceneLoaded(const std::string& name) {
    for (auto& s : Engine::SceneManager::LoadedScenes())
        if (s.name == name) return true;
    return false;
}

Engine::DI::Container* Level() {
    auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle);
    return context ? context->container() : nullptr;
}

// The game in-process on the main park with the entrance open; false when it did not get there.
struct Park {
    std::filesystem::path dir;
    ParksSystem::ParkLayout* layout = nullptr;
    Visitors::VisitorSpawner* spawner = nullptr;

    bool Start(int cap) {
        dir = std::filesystem::temp_directory_path() / ("bf-crowd-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ParksSystem::ParkLevelManager::ResetRunStateForTests();
        auto& world = Engine::World::Instance();
        world.Reset();
        TestSupport::ResetStartupChainProcessState();
        Engine::Paths::SetPersistentDir(dir.string());
        Engine::PlayerPrefs::UseFolder(dir.string());
        world.SetClock(std::make_shared<Engine::ManualClock>());
        Engine::Publisher::Settings settings;
        std::string error;
        if (!Engine::Publisher::Settings::FromJsonText("{}", settings, error)) return false;
        Engine::Publisher::EmulatedPublisher::Install(settings);
        Engine::Net::WebServicesSettings web;
        web.fixedTimeMs = 1773144000000LL;
        Engine::Net::StartDesktopWebServices(web);
        Startup::InstallGameScenes();
        Startup::StartGame();
        if (!RunUntil([] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 3000))
            return false;
        layout = Level()->Resolve<ParksSystem::ParkLayout>();
        if (!layout) return false;
        spawner = layout->gameObject()->GetComponentInChildren<Visitors::VisitorSpawner>(true);
        if (!spawner) return false;
        // The first ride built and the buildings placed: the entrance's spawner switches on.
        VEventManager::EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced("main"));
        auto* project = Engine::DI::ProjectContext::Existing();
        auto* player = project ? project->container()->Resolve<Progress::IPlayerService>() : nullptr;
        if (!player) return false;
        auto& done = player->Progress().completedTutorials;
        if (!done) done.emplace();
        done->push_back(Tutorial::TutorialStep::BuildAttraction);
        layout->UpdateState();
        Engine::Random::InitState(7);
        // In as fast as the spawner goes, up to the cap.
        spawner->m_maxPopulation = cap;
        spawner->SetSpawnDelay(0.0005f, 0.0f);
        spawner->SetGroup(cap, 0);
        // Full when a whole group of the cap's size has come (visitors leave meanwhile, so the
        // park then holds nearly its cap) or it holds the cap itself.
        return RunUntil([&] { return spawner->GroupsSpawned() >= 1 || spawner->Population() >= cap; }, 60 * 180);
    }
    void Stop() {
        // The crowd back to its pool first, while the services its queues ask are still there:
        // tearing the level down with visitors inside queue triggers asks a ride whether it
        // works after the player service has gone.
        if (spawner) spawner->gameObject()->SetActive(false);
        if (layout)
            for (auto* v : layout->gameObject()->GetComponentsInChildren<Visitors::VisitorGeneric>()) v->Pop();
        auto& world = Engine::World::Instance();
        world.BroadcastQuit();
        Engine::PlayerPrefs::Save();
        world.Reset();
        Engine::Net::StopDesktopWebServices();
        Engine::Publisher::EmulatedPublisher::Uninstall();
        TestSupport::ResetStartupChainProcessState();
        Engine::Paths::SetPersistentDir("");
        std::filesystem::remove_all(dir);
    }
};

void BM_MainParkFrameAtTheCap(benchmark::State& state) {
    const int cap = static_cast<int>(state.range(0));
    Park park;
    if (!park.Start(cap)) {
        state.SkipWithError("the main park did not fill to its cap");
        park.Stop();
        return;
    }
    // Settle into the steady state: arrivals and departures at the cap.
    RunUntil([] { return false; }, cap > 5000 ? 60 : 300);
    const double physicsBefore = Engine::Physics2D::StepSecondsSpent();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) Engine::World::Instance().RunFrame();
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int visible = 0, population = 0;
    for (auto* v : park.layout->gameObject()->GetComponentsInChildren<Visitors::VisitorGeneric>()) {
        ++population;
        visible += v->IsVisible() ? 1 : 0;
    }
    state.counters["visitors"] = population;
    state.counters["visible"] = population ? static_cast<double>(visible) / population : 0;
    state.counters["physics_share"] = total > 0 ? (Engine::Physics2D::StepSecondsSpent() - physicsBefore) / total : 0;
    park.Stop();
}
BENCHMARK(BM_MainParkFrameAtTheCap)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
