// The real park frame as a player's window draws it: the game started
// in-process headless with every frame rasterised (SDL's software renderer, one
// core) on the save of a player past the opening guide (ParkGame.h), the
// welcome answered, the crowd brought to the cap through the entrance and
// walking, the camera panned over the crowd, with `mask:1` the tutorial's
// mask framing a park object (the crowd stands still under it, as under any
// guide) and the park-full tip up (the park is at its cap); the idle park
// holds five visitors. Each iteration is one whole engine frame with its drawing. What the
// timed frames showed is counted (`drawn_visitors`: visitors a camera saw;
// `tip_shown`), and a case whose view held no visitor (at the cap: less than
// half the crowd), or whose full park showed no tip, reports no figure: an
// empty view is not the crowd's frame; nor do its later repetitions. Beside it, in the same run, the same frames
// looked at without raster (what a headless run without a screenshot does):
// the difference is the drawing (draw_ms: the view drawn again alone). Scaled sprite copies made and allocations
// are counted over the timed frames.
//   build/bench/Game/core/boot/startup/frames/ParkFrameBench --benchmark_filter='visitors:2000/mask:1'
// (BF_BENCH_SCREENSHOT=FILE.png writes the view once more after the timed frames.)
// The counting operator new below hands out malloc memory; GCC sees the
// library's own new/delete pairs inlined against it and warns falsely.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <set>
#include <utility>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "bench/Game/core/boot/startup/frames/ParkGame.h"
#include "bench/Game/visitors/body/VisitorsInView.h"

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

namespace {

using SteadyClock = std::chrono::steady_clock;

// A case that failed once fails its later repetitions too, without a start.
// The benchmark library (1.7) takes a case's list of statistics from its first
// repetition and leaves that list unset in a repetition that reported an
// error: a failed first repetition followed by two good ones made it read an
// unset pointer (a segfault or a bad_alloc after the last repetition). Failing
// the rest keeps fewer than two good ones behind a failed first, and a case
// that once showed the wrong frame reports no figure.
std::set<std::pair<int64_t, int64_t>>& FailedCases() {
    static std::set<std::pair<int64_t, int64_t>> failed;
    return failed;
}
void Fail(benchmark::State& state, const char* why) {
    FailedCases().insert({state.range(0), state.range(1)});
    state.SkipWithError(why);
}

void ParkFrame(benchmark::State& state) {
    const int visitors = static_cast<int>(state.range(0));
    const bool mask = state.range(1) != 0;
    if (FailedCases().count({state.range(0), state.range(1)})) {
        state.SkipWithError("an earlier repetition of this case failed");
        return;
    }
    const std::filesystem::path& save = BenchSupport::GuidedSave();
    if (save.empty()) {
        Fail(state, "no save of a player past the opening guide");
        return;
    }
    BenchSupport::ParkGame game;
    if (!game.StartPastTheGuide(save, BenchSupport::BenchFolder("parkframe"), true)) {
        Fail(state, "the main park did not start past the opening guide");
        game.Stop();
        return;
    }
    game.FillTo(visitors, 600);  // ten seconds of walking
    auto& world = Engine::World::Instance();

    world.RunFrames(30);
    // The player looks at the crowd: the camera panned over where it stands
    // thickest. A handful of visitors can all be out of sight at once (on a
    // ride, in a shop): the player waits for one to come out, as here, for up
    // to ten seconds more.
    bool framed = BenchSupport::FrameTheCrowd();
    for (int wait = 0; !framed && wait < 20; ++wait) {
        world.RunFrames(30);
        framed = BenchSupport::FrameTheCrowd();
    }
    if (!framed) {
        Fail(state, "no crowd to look at");
        game.Stop();
        return;
    }
    if (mask) {
        // As the opening tutorial frames a park object: 700 × 700 around the
        // visitor amid the crowd, the hand below it.
        VEventManager::EventManager::Instance().Raise(
            GameEvents::ShowTutorialMaskRequest{{.m_rect = BenchSupport::VisitorAtTheCrowdsCentre(),
                                                 .m_worldObj = true,
                                                 .m_rectSize_x = 700,
                                                 .m_rectSize_y = 700,
                                                 .m_showHand = true,
                                                 .m_handtop = false}});
        world.RunFrames(30);
        BenchSupport::FrameTheCrowd();  // the mask may have moved the camera to its object
    }
    world.RunFrames(30);  // every copy of the steady view made
    auto* window = Engine::Window::Main();
    const unsigned long copiesBefore = Engine::Sprite::ScaledCopiesMade();
    const long rasterBefore = window->rasterisedFrames();
    const long groundsMadeBefore = Engine::Render::GroundPicturesMade();
    const long groundsDirectBefore = Engine::Render::GroundsDrawnDirectly();
    g_allocations = 0;
    long frames = 0;
    BenchSupport::TellProfiler("enable");
    for (auto _ : state) {
        g_counting = true;
        world.RunFrame();
        g_counting = false;
        ++frames;
    }
    BenchSupport::TellProfiler("disable");
    // What the last timed frame showed.
    const int drawn = BenchSupport::VisitorsInView();
    const bool tip = BenchSupport::ParkFullTipShown();
    if (std::getenv("BF_BENCH_DEBUG")) {
        Engine::Vector3 centre;
        const bool crowd = BenchSupport::CrowdCentre(centre);
        for (Engine::Camera* cam : Engine::Camera::allCameras())
            std::fprintf(stderr, "[bench] after: camera %s at %g,%g size %g %dx%d; crowd %d at %g,%g; drawn %d\n",
                         cam->gameObject()->name().c_str(), cam->transform()->position().x, cam->transform()->position().y,
                         cam->orthographicSize(), cam->pixelWidth(), cam->pixelHeight(), crowd, centre.x, centre.y, drawn);
    }
    const long keptSprites = Engine::Render::SpritesFromKeptGround();
    const double allocations = static_cast<double>(g_allocations.load()) / static_cast<double>(frames);
    const double copies = static_cast<double>(Engine::Sprite::ScaledCopiesMade() - copiesBefore) / static_cast<double>(frames);
    const double groundsMade = static_cast<double>(Engine::Render::GroundPicturesMade() - groundsMadeBefore) / static_cast<double>(frames);
    const double groundsDirect = static_cast<double>(Engine::Render::GroundsDrawnDirectly() - groundsDirectBefore) / static_cast<double>(frames);
    const bool allRasterised = window->rasterisedFrames() - rasterBefore == frames;
    // BF_BENCH_SCREENSHOT=FILE.png: the view once more, written out to be looked at.
    if (const char* shot = std::getenv("BF_BENCH_SCREENSHOT"); shot && *shot) {
        window->CaptureNextFrame(shot);
        world.RunFrame();
    }
    // The drawing alone, the same view drawn again.
    auto drawStart = SteadyClock::now();
    for (long i = 0; i < frames; ++i) window->Render();
    const double drawMs = std::chrono::duration<double, std::milli>(SteadyClock::now() - drawStart).count() / static_cast<double>(frames);
    // The same frames again, looked at without raster.
    window->SetHeadlessRaster(false);
    const auto start = SteadyClock::now();
    for (long i = 0; i < frames; ++i) world.RunFrame();
    const double lookedMs = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count() / static_cast<double>(frames);
    state.counters["visitors"] = game.levelManager->CurrentNumOfVisitors;
    state.counters["drawn_visitors"] = drawn;
    state.counters["tip_shown"] = tip ? 1 : 0;
    state.counters["looked_ms"] = lookedMs;
    state.counters["draw_ms"] = drawMs;
    state.counters["copies_per_frame"] = copies;
    state.counters["allocs_per_frame"] = allocations;
    state.counters["kept_sprites"] = static_cast<double>(keptSprites);  // copied from the kept ground picture in the last timed frame
    state.counters["ground_made_per_frame"] = groundsMade;      // the kept ground picture made again
    state.counters["ground_direct_per_frame"] = groundsDirect;  // the ground drawn directly, having just changed
    state.counters["copy_MB"] = static_cast<double>(Engine::Sprite::ScaledCopyBytes()) / (1 << 20);
    if (!allRasterised) Fail(state, "a timed frame was not rasterised");
    else if (drawn == 0) Fail(state, "no visitor in view: not the frame a player sees");
    // Framed at the park's own zoom the crowd fills the view; a camera left
    // zoomed in on one visitor shows a handful.
    else if (visitors >= Bustlefield::Visitors::VisitorsCapVisuals::kVisitorsCap && 2 * drawn < visitors)
        Fail(state, "less than half the crowd in view: not the crowd's frame");
    else if (visitors >= Bustlefield::Visitors::VisitorsCapVisuals::kVisitorsCap && !tip)
        Fail(state, "the park is full but its tip is not shown");
    game.Stop();
}

}  // namespace

// {visitors, tutorial mask shown}: the crowd at the cap with the mask, without it, and the idle park.
BENCHMARK(ParkFrame)
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Args({5, 0})
    ->ArgNames({"visitors", "mask"})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);
