// What the developers' performance switches save: the main park started
// in-process headless (frames looked at, not rasterised, so the figure is the
// simulation's), the crowd brought to 2,000 through the entrance and walking,
// then whole engine frames timed with the visitor simulation's three
// frame-saving switches set as the case says: the flow field's extra-frame
// skip, its rest for invisible agents that do not walk, and the visitors'
// own extra-frame skip (all on is the game's default).
//   build/bench/Game/devtools/PerformanceSwitchesBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/navigation/TileFlowController.h"
#include "bench/Game/core/boot/startup/frames/ParkGame.h"

namespace {

using Bustlefield::Visitors::TileFlowController;
using Bustlefield::Visitors::VisitorGeneric;

void SetSwitches(bool flowSkip, bool flowInvisible, bool visitorSkip) {
    TileFlowController::skipExtraFrames = flowSkip;
    TileFlowController::optimizeInvisibleFlowables = flowInvisible;
    VisitorGeneric::skipExtraFrames = visitorSkip;
}

void ParkFrameWithSwitches(benchmark::State& state) {
    BenchSupport::ParkGame game;
    if (!game.Start(BenchSupport::BenchFolder("perfswitches"), false, false) || !game.OpenEntrance()) {
        state.SkipWithError("the main park did not start");
        game.Stop();
        return;
    }
    game.FillTo(static_cast<int>(state.range(0)), 600);
    SetSwitches(state.range(1) != 0, state.range(2) != 0, state.range(3) != 0);
    auto& world = Engine::World::Instance();
    world.RunFrames(30);
    for (auto _ : state) world.RunFrame();
    state.counters["visitors"] = game.levelManager->CurrentNumOfVisitors;
    SetSwitches(true, true, true);
    game.Stop();
}

}  // namespace

// {visitors, flow skip, flow invisible rest, visitor skip}: the default, all off, and each one off alone.
BENCHMARK(ParkFrameWithSwitches)
    ->Args({2000, 1, 1, 1})
    ->Args({2000, 0, 0, 0})
    ->Args({2000, 0, 1, 1})
    ->Args({2000, 1, 0, 1})
    ->Args({2000, 1, 1, 0})
    ->ArgNames({"visitors", "flowSkip", "flowRest", "visitorSkip"})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);
