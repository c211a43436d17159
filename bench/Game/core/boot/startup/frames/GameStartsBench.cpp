// Three starts of the game in one process, as the long session's restarts and
// the in-process tests start it: each from a copy of the save of a player past
// the opening guide (ParkGame.h), the welcome answered, the crowd brought to
// the park's cap and the camera panned over it (the park-full tip up, the
// game's first-full guide over the crowd, as a player at the cap sees it),
// then the same 300 frames timed (the median of ten blocks of thirty), each
// drawn as a window draws it; a start whose view held no visitor, or showed
// no tip, reports no figure. Whatever a finished run
// leaves alive (listeners, registries, pools, caches) would make the later
// starts' frames slower than the first's; the counters give each start's
// figure and the later ones' ratios to the first.
//   build/bench/Game/core/boot/startup/frames/GameStartsBench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "bench/Game/core/boot/startup/frames/ParkGame.h"
#include "bench/Game/visitors/body/VisitorsInView.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int kStarts = 3;
constexpr int kCrowd = Bustlefield::Visitors::VisitorsCapVisuals::kVisitorsCap;
constexpr int kTimedFrames = 300;
constexpr int kBlock = 30;

void ThreeStartsInOneProcess(benchmark::State& state) {
    double frameMs[kStarts] = {};
    double startMs[kStarts] = {};
    double listeners[kStarts] = {}, renderers[kStarts] = {}, bodies[kStarts] = {}, drawn[kStarts] = {}, tips[kStarts] = {};
    const std::filesystem::path& save = BenchSupport::GuidedSave();  // played before any start is timed
    for (auto _ : state) {
        for (int run = 0; run < kStarts; ++run) {
            BenchSupport::ParkGame game;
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
            auto& world = Engine::World::Instance();
            // In blocks, the median block's frame: a busy machine's passing
            // spikes say nothing about the start.
            std::vector<double> blocks;
            for (int block = 0; block < kTimedFrames / kBlock; ++block) {
                const auto from = SteadyClock::now();
                for (int i = 0; i < kBlock; ++i) world.RunFrame();
                blocks.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - from).count() / kBlock);
            }
            std::sort(blocks.begin(), blocks.end());
            frameMs[run] = blocks[blocks.size() / 2];
            drawn[run] = BenchSupport::VisitorsInView();
            tips[run] = BenchSupport::ParkFullTipShown() ? 1 : 0;
            if (drawn[run] == 0 || tips[run] == 0) {
                state.SkipWithError(drawn[run] == 0 ? "no visitor in view: not the frame a player sees"
                                                    : "the park is full but its tip is not shown");
                game.Stop();
                return;
            }
            game.Stop();
            // What the finished run left alive, for the record.
            listeners[run] = static_cast<double>(VEventManager::EventManager::Instance().ListenerCount());
            renderers[run] = static_cast<double>(Engine::Render::SortedRenderers().size());
            bodies[run] = Engine::Physics2D::BodyCount();
        }
    }
    for (int run = 0; run < kStarts; ++run) {
        state.counters["frame_ms_" + std::to_string(run + 1)] = frameMs[run];
        state.counters["start_ms_" + std::to_string(run + 1)] = startMs[run];
        if (run > 0) state.counters["ratio_" + std::to_string(run + 1)] = frameMs[run] / frameMs[0];
        state.counters["left_listeners_" + std::to_string(run + 1)] = listeners[run];
        state.counters["left_renderers_" + std::to_string(run + 1)] = renderers[run];
        state.counters["left_bodies_" + std::to_string(run + 1)] = bodies[run];
        state.counters["drawn_visitors_" + std::to_string(run + 1)] = drawn[run];
        state.counters["tip_shown_" + std::to_string(run + 1)] = tips[run];
    }
}

}  // namespace

BENCHMARK(ThreeStartsInOneProcess)->Iterations(1)->Unit(benchmark::kMillisecond);
