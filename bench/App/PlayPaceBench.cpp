// How fast a headless long session plays: game seconds per wall second of
// `bustlefield --headless --play`, as its frames run there (the manual clock,
// the headless window looking at one frame in thirty, its pixels drawn only with raster:1, the long-session player
// looking and tapping once a game second, its gate watching every frame, the
// web answers awaited), in the main park just past the opening guide (the
// guided save of ParkGame.h: a new player's crowd waits at the entrance, off
// screen, while the guide is read) and after an hour of play, with the crowd
// brought to 200 and to 2,000 visitors through the entrance's own spawning and
// the camera panned over it. Each iteration is one game second (60 frames).
// `game_s_per_wall_s` is the pace over all of them; `crowd_s_per_wall_s` over
// the seconds that still had nine in ten of the crowd in the park (the guide
// takes the player to the world map after a few, and the park's crowd stays
// behind). `in_view` is how many visitors the camera showed, on average over
// the timed seconds, and `view_s_per_wall_s` the pace over the seconds that
// showed at least half the crowd: a run whose camera never showed a visitor
// reports no figure.
//
// "After an hour" starts the game again from the save folder of an hour of
// play: the one named in BF_PLAYED_SAVE (made by
// `bustlefield --headless --play --seconds 3600 --seed 1 --save-dir DIR`), else
// one this benchmark plays itself first, untimed (several minutes).
//   build/bench/App/PlayPaceBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include "App/LongSessionPlayer.h"
#include "App/ParkState.h"
#include "App/PlayGate.h"
#include "bench/support/ProfilerControl.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Time.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Input/Input.h"
#include "Engine/Net/Http.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Storage/WriteQueue.h"
#include "Engine/UI/UI.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "bench/Game/core/boot/startup/frames/ParkGame.h"
#include "bench/Game/visitors/body/VisitorsInView.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
namespace fs = std::filesystem;

namespace {

constexpr int kHeadlessDrawEvery = 30;  // as the executable's headless run draws
constexpr int kFramesPerGameSecond = 60;
constexpr double kHourOfPlay = 60 * 60;

struct PlayedGame {
    fs::path dir;
    std::unique_ptr<App::PlayGate> gate;
    std::unique_ptr<App::LongSessionPlayer> player;
    long frame = 0;

    static Engine::DI::Container* Level() {
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle);
        return context ? context->container() : nullptr;
    }
    static bool LevelUp() {
        for (auto& s : Engine::SceneManager::LoadedScenes())
            if (s.name == k::Scenes::MAIN_PARK_LEVEL) return Level() && Level()->IsStarted();
        return false;
    }

    // Starts the game in a save folder of its own: empty, or a copy of `from`.
    bool Start(const fs::path& from, bool raster = false) {
        dir = fs::temp_directory_path() / ("bf-playpace-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        if (from.empty()) fs::create_directories(dir);
        else fs::copy(from, dir, fs::copy_options::recursive);
        auto& world = Engine::World::Instance();
        world.Reset();
        Startup::ForgetStartedGame();
        Engine::Paths::SetPersistentDir(dir.string());
        Engine::PlayerPrefs::UseFolder(dir.string());
        world.SetClock(std::make_shared<Engine::ManualClock>());
        Engine::WindowOptions options;
        options.headless = true;
        auto& window = Engine::Window::Open(options);
        window.SetHeadlessDrawInterval(kHeadlessDrawEvery);
        // Without pictures, as the executable runs without a screenshot; with
        // them, as it ran before (every shown frame rasterised), for the side-by-side figure.
        window.SetHeadlessRaster(raster);
        Engine::Publisher::EmulatedPublisher::Install();
        Engine::Net::WebServicesSettings web;
        web.fixedTimeMs = 1773144000000LL;  // 2026-03-10 12:00 UTC
        Engine::Net::StartDesktopWebServices(web);
        Engine::UI::Install();
        Engine::Input::Install();
        Startup::InstallGameScenes();
        Engine::Storage::WriteQueue::SetBackground(false);  // as a seeded run saves
        gate = std::make_unique<App::PlayGate>(std::set<std::string>{}, App::CurrentBalances);
        player = std::make_unique<App::LongSessionPlayer>(world.ManualFrameStep(), 1, gate.get());
        Startup::StartGame();
        for (int i = 0; i < 20000 && !LevelUp(); ++i) Frame();
        return LevelUp();
    }

    void Frame() {
        player->BeforeFrame();
        while (Engine::Net::HttpClient::Shared().InFlight() > 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
        auto& world = Engine::World::Instance();
        world.RunFrame();
        gate->AfterFrame(frame, (frame + 1) * world.ManualFrameStep(), Engine::Time::timeAsDouble(), App::CrowdMotion);
        ++frame;
    }

    // The entrance open (at the start, as for a player who built the first
    // ride) and the crowd brought to `cap` through its spawner, then walking.
    bool FillTo(int cap) {
        auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
        auto* levelManager = Level()->Resolve<ParksSystem::ParkLevelManager>();
        auto* project = Engine::DI::ProjectContext::Existing();
        auto* progress = project ? project->container()->Resolve<Progress::IPlayerService>() : nullptr;
        if (!layout || !levelManager || !progress) return false;
        auto& done = progress->Progress().completedTutorials;
        if (!done) done.emplace();
        if (!Progress::ListContains(done, Tutorial::TutorialStep::BuildAttraction)) {
            VEventManager::EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "main"});
            done->push_back(Tutorial::TutorialStep::BuildAttraction);
            layout->UpdateState();
        }
        auto* spawnerObject = layout->transform()->Find("Spawner");
        auto* spawner = spawnerObject ? spawnerObject->gameObject()->GetComponent<Visitors::VisitorSpawner>() : nullptr;
        if (!spawner) return false;
        spawner->m_maxPopulation = cap;
        for (int guard = 0; levelManager->CurrentNumOfVisitors < cap && guard < 20000; ++guard) {
            for (int i = 0; i < 50 && levelManager->CurrentNumOfVisitors < cap; ++i) spawner->Spawn();
            Frame();
        }
        for (int i = 0; i < 10 * kFramesPerGameSecond; ++i) Frame();  // ten seconds of walking
        BenchSupport::FrameTheCrowd();  // the player looks at the crowd
        return true;
    }

    // Quits as the executable quits, the save on the disk.
    void Quit() {
        auto& world = Engine::World::Instance();
        world.BroadcastQuit();
        Engine::PlayerPrefs::Save();
        player.reset();
        gate.reset();
        world.Reset();
        Engine::Net::StopDesktopWebServices();
        Engine::Publisher::EmulatedPublisher::Uninstall();
        Startup::ForgetStartedGame();
        Engine::Net::SetCurrentWebServiceAddresses({});
        Engine::Window::CloseMain();
        Engine::Paths::SetPersistentDir("");
    }
};

// The save folder of an hour of play: BF_PLAYED_SAVE, or one played here once.
const fs::path& HourOfPlaySave() {
    static fs::path saved = [] {
        if (const char* given = std::getenv("BF_PLAYED_SAVE"); given && *given) return fs::path(given);
        PlayedGame game;
        const fs::path kept = fs::temp_directory_path() / ("bf-playpace-hour-" + std::to_string(::getpid()));
        if (!game.Start({})) return fs::path();
        const long frames = static_cast<long>(kHourOfPlay * kFramesPerGameSecond);
        while (game.frame < frames) game.Frame();
        game.Quit();
        fs::remove_all(kept);
        fs::rename(game.dir, kept);
        return kept;
    }();
    return saved;
}

void PlayPace(benchmark::State& state) {
    Engine::Log::SetEcho(false);  // the game's log would bury the figures
    const int visitors = static_cast<int>(state.range(0));
    const bool afterAnHour = state.range(1) != 0;
    const bool raster = state.range(2) != 0;
    // At the start: past the opening guide (a new player's crowd waits at
    // the entrance, off screen, while the guide is read).
    const fs::path from = afterAnHour ? HourOfPlaySave() : BenchSupport::GuidedSave();
    if (from.empty()) {
        state.SkipWithError(afterAnHour ? "the hour of play did not start" : "no save of a player past the opening guide");
        return;
    }
    PlayedGame game;
    if (!game.Start(from, raster) || !game.FillTo(visitors)) {
        state.SkipWithError("the main park did not start");
        game.Quit();
        return;
    }
    // The player follows the guide: a few game seconds in, the tutorial takes
    // it to the world map and the crowd is left behind. The seconds that
    // still had the crowd in the park are counted on their own.
    const int inPark = App::CrowdMotion().first;
    double wall = 0, crowdWall = 0, viewWall = 0, inView = 0;
    long seconds = 0, crowdSeconds = 0, viewSeconds = 0;
    BenchSupport::TellProfiler("enable");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFramesPerGameSecond; ++f) game.Frame();
        const double second = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wall += second;
        ++seconds;
        state.PauseTiming();
        if (App::CrowdMotion().first * 10 >= visitors * 9) crowdWall += second, ++crowdSeconds;
        const int shown = BenchSupport::VisitorsInView();
        inView += shown;
        if (shown * 2 >= visitors) viewWall += second, ++viewSeconds;
        state.ResumeTiming();
    }
    BenchSupport::TellProfiler("disable");
    state.counters["game_s_per_wall_s"] = static_cast<double>(seconds) / wall;
    state.counters["crowd_s_per_wall_s"] = crowdSeconds > 0 ? static_cast<double>(crowdSeconds) / crowdWall : 0;
    state.counters["crowd_seconds"] = static_cast<double>(crowdSeconds);
    state.counters["in_park_at_start"] = inPark;
    state.counters["visitors"] = App::CrowdMotion().first;
    state.counters["in_view"] = seconds > 0 ? inView / static_cast<double>(seconds) : 0;
    state.counters["view_s_per_wall_s"] = viewSeconds > 0 ? static_cast<double>(viewSeconds) / viewWall : 0;
    state.counters["view_seconds"] = static_cast<double>(viewSeconds);
    if (inView == 0) state.SkipWithError("no visitor in view: not the pace of a park a player sees");
    game.Quit();
    fs::remove_all(game.dir);
}

}  // namespace

// {visitors, after an hour of play, shown frames rasterised}
BENCHMARK(PlayPace)
    ->Args({200, 0, 0})
    ->Args({2000, 0, 0})
    ->Args({200, 0, 1})
    ->Args({2000, 0, 1})
    ->Args({200, 1, 0})
    ->Args({2000, 1, 0})
    ->ArgNames({"visitors", "hour", "raster"})
    ->Iterations(20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
