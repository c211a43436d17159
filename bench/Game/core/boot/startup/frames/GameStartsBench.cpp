// Three starts of the game in one process, as the long session's restarts and
// the in-process tests start it: each from a copy of the save of a player past
// the opening guide (ParkGame.h), from the same random state, the welcome
// answered, the crowd brought to the park's cap and the camera panned over it
// (the park-full tip up, the game's first-full guide over the crowd, as a
// player at the cap sees it), then the same 300 frames timed in twenty blocks
// of fifteen, each drawn as a window draws it; a start whose view held no
// visitor, or showed no tip, reports no figure. Whatever a finished run
// leaves alive (listeners, registries, pools, caches, a thread still busy)
// would make the later starts' frames slower than the first's; the counters
// give each start's figure and the later ones' ratios to the first.
//
// The same work in every start: each start's random state is set to one
// seed, so the three parks are the same park. The park's state hash before
// and after the timed frames must be the first start's (`same_park_N`); a
// start whose park differs (one that heard a finished start's objects, say)
// reports no figure, for its frames are not the first's. What else a start
// could pay for another's leftovers is counted beside: the threads the
// process has while the frames run (`threads_N`), the CPU time other threads
// take a frame meanwhile (`other_threads_ms_N`) and the kept ground made
// again or drawn directly a frame (`ground_made_per_frame_N`,
// `ground_direct_per_frame_N`). And how many of the 300 frames the kernel
// took the game's thread off its core for another in (`switched_frames_N`):
// a core shared with another process (one pinned to the same core, say)
// slows every frame by the caches the other empties, with no change of the
// game; such a start's ratio is the machine's.
//
// A frame is timed by the CPU time of the whole process (every thread of it):
// on a shared machine the wall clock also counts the time the process waits
// for its core, which at a load near the core count doubled or quadrupled a
// start's frames at random. A thread a start left running would still show,
// as the CPU time it takes. That CPU time is also split into the game's own
// (`user_frame_ms_N`) and the kernel's (`system_frame_ms_N`), means of the
// 300 frames, beside the page faults a frame (`minor_faults_per_frame_N`,
// `major_faults_per_frame_N`): a start whose frames touch memory for the
// first time, or wait on the kernel to find them pages, pays it there and not
// in the game's code. A start's figure is its least block: the three
// starts run the same frames, so a block above the least is the machine's (a
// busy sibling core, a cache shared with other work), while a start that
// does more work a frame raises every block. The median block
// (`median_frame_ms_N`) and the wall-clock figures (`wall_frame_ms_N`,
// `wall_ratio_N`) are kept beside it, and the heap still in use once a start
// has stopped (`left_heap_kb_N`): memory a start keeps after its stop grows
// from start to start. Repetitions (`--benchmark_repetitions=N`) each start
// three games, each against its own first.
//   build/bench/Game/core/boot/startup/frames/GameStartsBench
// Under callgrind each start's timed frames are a profile of their own (the
// counts zeroed as they begin, dumped as they end, named by the start), so
// the starts' instructions and cache misses compare directly; the cache
// simulation runs through the untimed parts too, so each start's frames meet
// the caches the game before them left (slow: the crowd's walk too runs
// under it, about ten minutes a start):
//   valgrind --tool=callgrind --cache-sim=yes --LL=33554432,16,64
//     build/bench/Game/core/boot/startup/frames/GameStartsBench
// (With --toggle-collect on TimedFrames alone, --dump-after on it wrote no
// profile here: the three starts' counts could only be read as one sum.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <malloc.h>
#include <sys/resource.h>
#include <string>
#include <system_error>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "App/ParkState.h"
#include "Engine/Core/Random.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "bench/Game/core/boot/startup/frames/ParkGame.h"
#include "bench/Game/visitors/body/VisitorsInView.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// The CPU time of every thread of the process, in milliseconds.
double ProcessCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The CPU time of the calling thread alone, in milliseconds.
double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The threads the process has now.
int Threads() {
    std::error_code ignored;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ignored); it != std::filesystem::directory_iterator(); ++it) ++n;
    return n;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr int kStarts = 3;
constexpr int kCrowd = Bustlefield::Visitors::VisitorsCapVisuals::kVisitorsCap;
constexpr int kTimedFrames = 300;
constexpr int kBlock = 15;
constexpr uint64_t kSeed = 20261230;

// How often the kernel took this thread off its core for another.
long SwitchedOut() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// The process's own CPU time split (user, kernel) and its page faults so far.
struct ProcessUsage {
    double userMs = 0, systemMs = 0;
    long minorFaults = 0, majorFaults = 0;
};
ProcessUsage UsageNow() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {ms(usage.ru_utime), ms(usage.ru_stime), usage.ru_minflt, usage.ru_majflt};
}

struct TimedBlocks {
    std::vector<double> cpu, wall;  // a frame's milliseconds in each block
    int switchedFrames = 0;         // frames the kernel took this thread off its core for another in
    double otherThreadsMs = 0;      // a frame's CPU time of every thread but this one
    double userMs = 0, systemMs = 0;  // a frame's CPU time in the game's own code and in the kernel
    double minorFaults = 0, majorFaults = 0;  // page faults a frame
};

// The timed frames of one start, block by block.
[[gnu::noinline]] TimedBlocks TimedFrames(int run) {
    auto& world = Engine::World::Instance();
    TimedBlocks out;
    CALLGRIND_ZERO_STATS;
    const double processFrom = ProcessCpuMs(), threadFrom = ThreadCpuMs();
    const ProcessUsage usageFrom = UsageNow();
    for (int block = 0; block < kTimedFrames / kBlock; ++block) {
        const auto from = SteadyClock::now();
        const double cpuFrom = ProcessCpuMs();
        for (int i = 0; i < kBlock; ++i) {
            const long switchedFrom = SwitchedOut();
            world.RunFrame();
            if (SwitchedOut() != switchedFrom) ++out.switchedFrames;
        }
        out.cpu.push_back((ProcessCpuMs() - cpuFrom) / kBlock);
        out.wall.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - from).count() / kBlock);
    }
    const std::string profile = "timed frames of start " + std::to_string(run + 1);
    CALLGRIND_DUMP_STATS_AT(profile.c_str());
    out.otherThreadsMs = ((ProcessCpuMs() - processFrom) - (ThreadCpuMs() - threadFrom)) / kTimedFrames;
    const ProcessUsage usageTo = UsageNow();
    out.userMs = (usageTo.userMs - usageFrom.userMs) / kTimedFrames;
    out.systemMs = (usageTo.systemMs - usageFrom.systemMs) / kTimedFrames;
    out.minorFaults = static_cast<double>(usageTo.minorFaults - usageFrom.minorFaults) / kTimedFrames;
    out.majorFaults = static_cast<double>(usageTo.majorFaults - usageFrom.majorFaults) / kTimedFrames;
    return out;
}

void ThreeStartsInOneProcess(benchmark::State& state) {
    double frameMs[kStarts] = {};
    double wallFrameMs[kStarts] = {};
    double medianFrameMs[kStarts] = {};
    double startMs[kStarts] = {};
    double heapKb[kStarts] = {};
    double switched[kStarts] = {};
    double threads[kStarts] = {}, otherThreads[kStarts] = {}, groundMade[kStarts] = {}, groundDirect[kStarts] = {};
    double samePark[kStarts] = {};
    double userMs[kStarts] = {}, systemMs[kStarts] = {}, minorFaults[kStarts] = {}, majorFaults[kStarts] = {};
    uint64_t parkBefore[kStarts] = {}, parkAfter[kStarts] = {};
    double listeners[kStarts] = {}, renderers[kStarts] = {}, bodies[kStarts] = {}, drawn[kStarts] = {}, tips[kStarts] = {};
    const std::filesystem::path& save = BenchSupport::GuidedSave();  // played before any start is timed
    for (auto _ : state) {
        for (int run = 0; run < kStarts; ++run) {
            BenchSupport::ParkGame game;
            Engine::Random::InitState(kSeed);  // the same park in every start
            // A profiler named in BF_PERF_CTL sees the later starts alone.
            if (run > 0) BenchSupport::TellProfiler("enable");
            const auto begin = SteadyClock::now();
            const bool started = !save.empty() && game.StartFrom(save, BenchSupport::BenchFolder("starts"), true);
            if (run > 0) BenchSupport::TellProfiler("disable");
            startMs[run] = std::chrono::duration<double, std::milli>(SteadyClock::now() - begin).count();
            if (!started || !game.PastTheGuide() || !game.TakeOver()) {
                state.SkipWithError("the main park did not start past the opening guide");
                game.Stop();
                return;
            }
            game.FillTo(kCrowd, 600);  // ten seconds of walking
            BenchSupport::FrameTheCrowd();
            // In blocks, the least block's frame: a busy machine's passing
            // spikes say nothing about the start.
            parkBefore[run] = Bustlefield::App::ParkStateHash();
            threads[run] = Threads();
            const long madeFrom = Engine::Render::GroundPicturesMade(), directFrom = Engine::Render::GroundsDrawnDirectly();
            const TimedBlocks blocks = TimedFrames(run);
            groundMade[run] = static_cast<double>(Engine::Render::GroundPicturesMade() - madeFrom) / kTimedFrames;
            groundDirect[run] = static_cast<double>(Engine::Render::GroundsDrawnDirectly() - directFrom) / kTimedFrames;
            parkAfter[run] = Bustlefield::App::ParkStateHash();
            samePark[run] = parkBefore[run] == parkBefore[0] && parkAfter[run] == parkAfter[0] ? 1 : 0;
            otherThreads[run] = blocks.otherThreadsMs;
            userMs[run] = blocks.userMs;
            systemMs[run] = blocks.systemMs;
            minorFaults[run] = blocks.minorFaults;
            majorFaults[run] = blocks.majorFaults;
            switched[run] = blocks.switchedFrames;
            frameMs[run] = *std::min_element(blocks.cpu.begin(), blocks.cpu.end());
            medianFrameMs[run] = Median(blocks.cpu);
            wallFrameMs[run] = Median(blocks.wall);
            drawn[run] = BenchSupport::VisitorsInView();
            tips[run] = BenchSupport::ParkFullTipShown() ? 1 : 0;
            if (drawn[run] == 0 || tips[run] == 0 || samePark[run] == 0) {
                state.SkipWithError(drawn[run] == 0   ? "no visitor in view: not the frame a player sees"
                                    : tips[run] == 0 ? "the park is full but its tip is not shown"
                                                     : "a later start's park is not the first's from the same seed: not the same frames");
                game.Stop();
                return;
            }
            game.Stop();
            // What the finished run left alive, for the record.
            listeners[run] = static_cast<double>(VEventManager::EventManager::Instance().ListenerCount());
            renderers[run] = static_cast<double>(Engine::Render::SortedRenderers().size());
            bodies[run] = Engine::Physics2D::BodyCount();
            heapKb[run] = static_cast<double>(::mallinfo2().uordblks) / 1024.0;
        }
    }
    for (int run = 0; run < kStarts; ++run) {
        state.counters["frame_ms_" + std::to_string(run + 1)] = frameMs[run];
        state.counters["start_ms_" + std::to_string(run + 1)] = startMs[run];
        state.counters["median_frame_ms_" + std::to_string(run + 1)] = medianFrameMs[run];
        state.counters["wall_frame_ms_" + std::to_string(run + 1)] = wallFrameMs[run];
        if (run > 0) {
            state.counters["ratio_" + std::to_string(run + 1)] = frameMs[run] / frameMs[0];
            state.counters["wall_ratio_" + std::to_string(run + 1)] = wallFrameMs[run] / wallFrameMs[0];
        }
        state.counters["left_listeners_" + std::to_string(run + 1)] = listeners[run];
        state.counters["left_renderers_" + std::to_string(run + 1)] = renderers[run];
        state.counters["left_bodies_" + std::to_string(run + 1)] = bodies[run];
        state.counters["left_heap_kb_" + std::to_string(run + 1)] = heapKb[run];  // in use after the stop
        state.counters["drawn_visitors_" + std::to_string(run + 1)] = drawn[run];
        state.counters["tip_shown_" + std::to_string(run + 1)] = tips[run];
        state.counters["same_park_" + std::to_string(run + 1)] = samePark[run];
        state.counters["threads_" + std::to_string(run + 1)] = threads[run];
        state.counters["other_threads_ms_" + std::to_string(run + 1)] = otherThreads[run];
        state.counters["user_frame_ms_" + std::to_string(run + 1)] = userMs[run];
        state.counters["system_frame_ms_" + std::to_string(run + 1)] = systemMs[run];
        state.counters["minor_faults_per_frame_" + std::to_string(run + 1)] = minorFaults[run];
        state.counters["major_faults_per_frame_" + std::to_string(run + 1)] = majorFaults[run];
        state.counters["switched_frames_" + std::to_string(run + 1)] = switched[run];
        state.counters["ground_made_per_frame_" + std::to_string(run + 1)] = groundMade[run];
        state.counters["ground_direct_per_frame_" + std::to_string(run + 1)] = groundDirect[run];
    }
}

}  // namespace

BENCHMARK(ThreeStartsInOneProcess)->Iterations(1)->Unit(benchmark::kMillisecond);
