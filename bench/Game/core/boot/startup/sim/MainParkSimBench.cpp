// The main park's simulation at the visitor cap: the game started in-process
// as the executable starts it (headless, manual clock), the entrance opened,
// the crowd brought to the cap (a player past every tutorial: no text to read
// stops the crowd), then whole engine frames timed. Each frame
// runs what the game runs: the visitors' cadence (logic one frame in five),
// the flow directions and queues once per rendered frame, the physics step,
// the rides and services. The physics step is timed on its own beside it, and
// allocations are counted over the timed frames.
// To profile the timed frames alone, start perf with a control fifo and
// name it in BF_PERF_CTL (the setup and teardown then stay out of the profile):
//   mkfifo /tmp/ctl /tmp/ack; BF_PERF_CTL=/tmp/ctl BF_PERF_ACK=/tmp/ack perf record -D -1 --control=fifo:/tmp/ctl,/tmp/ack -g ./MainParkSimBench
// (with the ack fifo, the crowd's closing hash is not sampled as frame time)
// The counting operator new below hands out malloc memory; GCC sees the
// library's own new/delete pairs inlined against it and warns falsely.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

#include "App/ParkState.h"
#include "bench/support/ProfilerControl.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/Http.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Storage/WriteQueue.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/TouchTargets.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/boot/startup/chain/ChainProcessState.h"

// Allocations of the whole process, counted only while a timed frame runs.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};
}  // namespace
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace Bustlefield;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Brackets the physics phase: this behaviour's FixedUpdate runs after every
// other behaviour's (it is made last), the hook after the world's step.
class PhysicsTimer : public Engine::Behaviour {
public:
    void FixedUpdate() override { m_start = SteadyClock::now(); }
    void After() { m_total += SteadyClock::now() - m_start; }
    SteadyClock::time_point m_start;
    SteadyClock::duration m_total{};
};

// Every web answer a frame asked for lands before the next frame, as in a
// seeded headless run: the crowd then walks the same way every run.
void WaitForWebAnswers() { Engine::Net::HttpClient::Shared().WaitUntilNoneInFlight(std::chrono::seconds(5)); }

struct Game {
    std::filesystem::path dir;
    ParksSystem::ParkLevelManager* levelManager = nullptr;
    Visitors::VisitorSpawner* spawner = nullptr;

    static Engine::DI::Container* Level() {
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle);
        return context ? context->container() : nullptr;
    }
    static bool LevelUp() {
        for (auto& s : Engine::SceneManager::LoadedScenes())
            if (s.name == k::Scenes::MAIN_PARK_LEVEL) return Level() && Level()->IsStarted();
        return false;
    }

    bool Start() {
        dir = std::filesystem::temp_directory_path() / ("bf-simbench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        auto& world = Engine::World::Instance();
        world.Reset();
        // The same draws every run (as a seeded session): the hashes below repeat.
        Engine::Random::InitState(1);
        Engine::Storage::WriteQueue::SetBackground(false);
        TestSupport::ResetStartupChainProcessState();  // a second start in this process begins afresh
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
        // A player who has been through every tutorial: no guide text stops the
        // crowd (the visitors stand still while one is read), as in a park past
        // its first hour. Set as soon as the save is loaded, before the level
        // can start a tutorial.
        bool veteran = false;
        for (int i = 0; i < 20000 && !LevelUp(); ++i) {
            WaitForWebAnswers();
            world.RunFrame();
            if (!veteran) veteran = MarkEveryTutorialDone();
        }
        if (!veteran) return false;
        if (!LevelUp()) return false;
        auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
        levelManager = Level()->Resolve<ParksSystem::ParkLevelManager>();
        auto* project = Engine::DI::ProjectContext::Existing();
        auto* player = project ? project->container()->Resolve<Progress::IPlayerService>() : nullptr;
        if (!layout || !levelManager || !player) return false;
        // As for a player who built the first ride: the entrance opens.
        VEventManager::EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "main"});
        layout->UpdateState();
        RunFrames(2);
        auto* spawnerObject = layout->transform()->Find("Spawner");
        spawner = spawnerObject ? spawnerObject->gameObject()->GetComponent<Visitors::VisitorSpawner>() : nullptr;
        return spawner != nullptr;
    }

    // Brings the crowd to the cap through the entrance's own spawning, a few
    // visitors a frame, then lets it spread over the roads for the frames given.
    void FillTo(int cap, int walkingFrames) {
        spawner->m_maxPopulation = cap;
        auto& world = Engine::World::Instance();
        for (int guard = 0; levelManager->CurrentNumOfVisitors < cap && guard < 20000; ++guard) {
            for (int i = 0; i < 50 && levelManager->CurrentNumOfVisitors < cap; ++i) spawner->Spawn();
            WaitForWebAnswers();
            world.RunFrame();
        }
        RunFrames(walkingFrames);
    }

    static bool MarkEveryTutorialDone() {
        auto* project = Engine::DI::ProjectContext::Existing();
        auto* player = project ? project->container()->TryResolve<Progress::IPlayerService>() : nullptr;
        if (!player || !player->IsPlayerDataLoaded()) return false;
        auto& done = player->Progress().completedTutorials;
        if (!done) done.emplace();
        for (int step = 1; step < static_cast<int>(Tutorial::TutorialStep::TutorialsCount); ++step)
            if (std::find(done->begin(), done->end(), static_cast<Tutorial::TutorialStep>(step)) == done->end())
                done->push_back(static_cast<Tutorial::TutorialStep>(step));
        // The park's first full house was seen then too (its sequence ends in a text to read).
        player->Progress().parkFirstFull = true;
        return true;
    }

    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            WaitForWebAnswers();
            Engine::World::Instance().RunFrame();
        }
    }

    void Stop() {
        auto& world = Engine::World::Instance();
        world.BroadcastQuit();
        world.Reset();
        Engine::Net::StopDesktopWebServices();
        Engine::Publisher::EmulatedPublisher::Uninstall();
        TestSupport::ResetStartupChainProcessState();
        Engine::Paths::SetPersistentDir("");
        std::filesystem::remove_all(dir);
    }
};

// Every active visitor's position, its bits hashed in the objects' order.
unsigned long long CrowdBitsHash() {
    unsigned long long hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (dynamic_cast<ITouchableVisitor*>(c.get())) {
                const Engine::Vector3 p = go->transform()->position();
                mix(&p, sizeof p);
                break;
            }
    }
    return hash;
}

// How many visitors stand in the park and how many of them move.
std::pair<int, int> CrowdWalking() {
    int visitors = 0, walking = 0;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        auto* body = go->GetComponent<Engine::Rigidbody2D>();
        if (!body) continue;
        for (const auto& c : go->components())
            if (dynamic_cast<ITouchableVisitor*>(c.get())) {
                ++visitors;
                const auto v = body->velocity();
                if (v.x != 0 || v.y != 0) ++walking;
                break;
            }
    }
    return {visitors, walking};
}

void RunPark(benchmark::State& state, int cap, int walkingFrames) {
    Game game;
    if (!game.Start()) {
        state.SkipWithError("the main park did not start");
        return;
    }
    game.FillTo(cap, walkingFrames);
    auto& world = Engine::World::Instance();
    auto* timerObject = Engine::GameObject::Create("PhysicsTimer");
    auto* timer = timerObject->AddComponent<PhysicsTimer>();
    const int hook = world.AddHook("physics", [timer] { timer->After(); });
    Game::RunFrames(2);
    // The crowd must be walking: a text left to read (a tutorial's) stops every
    // visitor, and a crowd standing still costs a fraction of a walking one.
    const auto [visitors, walking] = CrowdWalking();
    state.counters["walking"] = visitors ? static_cast<double>(walking) / visitors : 0;
    if (walking * 2 < visitors) {
        state.SkipWithError("the crowd stands still");
        game.Stop();
        return;
    }
    timer->m_total = {};
    g_allocations = 0;
    long long frames = 0;
    BenchSupport::TellProfiler("enable");
    for (auto _ : state) {
        state.PauseTiming();
        WaitForWebAnswers();
        state.ResumeTiming();
        g_counting = true;
        world.RunFrame();
        g_counting = false;
        ++frames;
    }
    BenchSupport::TellProfiler("disable");
    world.RemoveHook(hook);
    // The crowd's state after the timed frames, to the bit: a change meant to be
    // faster only is checked by the same hashes before and after it.
    std::printf("[SimBench] %d visitors: park state hash %llu, crowd bits hash %llu\n", cap,
                static_cast<unsigned long long>(App::ParkStateHash()), static_cast<unsigned long long>(CrowdBitsHash()));
    const double physicsMs = std::chrono::duration<double, std::milli>(timer->m_total).count() / static_cast<double>(frames);
    state.counters["visitors"] = game.levelManager->CurrentNumOfVisitors;
    state.counters["physics_ms"] = physicsMs;
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load()) / static_cast<double>(frames);
    // A frame's cost a visitor: level while the crowd's lines stay in the cache
    // from frame to frame, higher once they do not (compare the sizes below).
    // The benchmark's own timing divides it: visitor frames, as a time each.
    state.counters["frame_per_visitor"] =
        benchmark::Counter(static_cast<double>(frames) * std::max(1, game.levelManager->CurrentNumOfVisitors),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    game.Stop();
}

// The shipped cap walks ten seconds before it is timed; ten times it walks two,
// which keeps its start short (its frame costs about the same after ten).
void RunParkAtCap(benchmark::State& state) {
    const int cap = static_cast<int>(state.range(0));
    RunPark(state, cap, cap > 5000 ? 120 : 600);
}

// Crowds between the two, every one walking ten seconds as the shipped cap
// does: where the frame's cost a visitor turns up is where the crowd's lines
// stop fitting the cache one core gets on the machine it runs on.
void RunCrowdOfSize(benchmark::State& state) { RunPark(state, static_cast<int>(state.range(0)), 600); }

}  // namespace

// The shipped cap, then ten times it (raised for this benchmark only).
BENCHMARK(RunParkAtCap)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(RunParkAtCap)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(RunCrowdOfSize)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(RunCrowdOfSize)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(RunCrowdOfSize)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(RunCrowdOfSize)->Arg(11000)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(RunCrowdOfSize)->Arg(14000)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(RunCrowdOfSize)->Arg(17000)->Unit(benchmark::kMillisecond)->Iterations(20);
