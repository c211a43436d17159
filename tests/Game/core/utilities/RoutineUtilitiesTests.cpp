// The shared routine runner, its cached waits and the stage stopwatch.
#include <gtest/gtest.h>

#include <chrono>

#include "Engine/Core/LocalClock.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Game/core/utilities/AsyncProcessor.h"
#include "Game/core/utilities/FrameYieldProvider.h"
#include "Game/core/utilities/MeasureTimeUtil.h"

using namespace Bustlefield::Utilities;

namespace {
// The world, the cached waits and the clock source are shared by the whole process, so they are
// put back around each test that uses this fixture. The manual step of 0.1 makes game time depend
// on the frames run and not on the machine's speed.
class RoutineUtilities : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::World::Instance().SetManualFrameStep(0.1);
        FrameYieldProvider::ClearCachedYields();
    }
    void TearDown() override {
        Engine::World::Instance().Reset();
        Engine::LocalClock::SetSource({});
    }
};

// Endless routine: it runs until it is stopped or its world is reset. It asks for the wait anew on
// each pass and so awaits the same cached object while the cache is kept. It writes through ticks,
// which must outlive the running routine.
Engine::Routine TickEvery(float seconds, int* ticks) {
    for (;;) {
        co_await *FrameYieldProvider::WaitForSeconds(seconds);
        ++*ticks;
    }
}
}  // namespace

TEST_F(RoutineUtilities, CachedWaitsAreSharedPerDurationAndStartAfreshOnEachAwait) {
    auto half = FrameYieldProvider::WaitForSeconds(0.5f);
    EXPECT_EQ(FrameYieldProvider::WaitForSeconds(0.5f), half);
    EXPECT_NE(FrameYieldProvider::WaitForSeconds(0.25f), half);
    EXPECT_NE(FrameYieldProvider::WaitForSecondsRealTime(0.5f), half);
    EXPECT_EQ(FrameYieldProvider::WaitForEndOfFrame(), FrameYieldProvider::WaitForEndOfFrame());
    // Counted are game time 0.5 and 0.25, real time 0.5 and the end of frame; asking again for the
    // same wait adds nothing.
    EXPECT_EQ(FrameYieldProvider::CachedCount(), 4u);

    // The same cached object is awaited again and again: each pass waits its
    // full half second from when it is awaited.
    auto runner = AsyncProcessor::CreatePersistent();
    int ticks = 0;
    auto handle = runner->StartRoutine(TickEvery(0.5f, &ticks));
    ASSERT_TRUE(handle.has_value());
    EXPECT_TRUE(handle->IsRunning());
    // Waits end near 0.5, 1.0, 1.5 and 2.0 seconds, which makes 4 ticks. A cached wait that stayed
    // finished after its first use would let the routine tick far more often.
    Engine::World::Instance().RunSeconds(2.05);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(FrameYieldProvider::WaitForSeconds(0.5f), half);

    FrameYieldProvider::ClearCachedYields();
    EXPECT_EQ(FrameYieldProvider::CachedCount(), 0u);
    EXPECT_NE(FrameYieldProvider::WaitForSeconds(0.5f), half);
}

TEST_F(RoutineUtilities, TheRunnerStopsRoutinesAndStartsNothingOnceDestroyed) {
    std::shared_ptr<Bustlefield::IAsyncProcessor> service = AsyncProcessor::CreatePersistent();
    auto* runner = dynamic_cast<AsyncProcessor*>(service.get());
    int ticks = 0;
    auto handle = service->StartRoutine(TickEvery(0.1f, &ticks));
    ASSERT_TRUE(handle.has_value());
    Engine::World::Instance().RunFrames(3);
    // The count at the moment of stopping is kept, so that five more frames can show that no tick
    // was added.
    int seen = ticks;
    EXPECT_GT(seen, 0);
    service->StopRoutine(std::nullopt);  // no handle: nothing
    EXPECT_TRUE(handle->IsRunning());
    service->StopRoutine(handle);
    EXPECT_FALSE(handle->IsRunning());
    Engine::World::Instance().RunFrames(5);
    EXPECT_EQ(ticks, seen);

    // The service keeps its runner past the object's destruction: it then
    // starts nothing and stops nothing, safely.
    Engine::GameObject::Destroy(runner->gameObject());
    Engine::World::Instance().RunFrame();
    // The runner can still be asked here because service shares its ownership; destroying the
    // scene object ends its activity, not its memory.
    EXPECT_FALSE(runner->IsActive());
    EXPECT_FALSE(service->StartRoutine(TickEvery(0.1f, &ticks)).has_value());
    service->StopRoutine(handle);
}

TEST(MeasureTimeUtil, MeasuresInTicksFromTheFirstStart) {
    using namespace std::chrono;
    auto now = system_clock::time_point(seconds(1'700'000'000));
    // The source reads now by reference, so moving now moves the clock. It has to be taken away
    // before this test returns, as now is gone after that.
    Engine::LocalClock::SetSource([&] { return now; });

    EXPECT_EQ(MeasureTimeUtil::StopTimeStage("ParkReport"), 0);
    MeasureTimeUtil::StartTimeStage("ParkReport");
    now += milliseconds(1500);
    MeasureTimeUtil::StartTimeStage("ParkReport");  // already running: keeps its start
    MeasureTimeUtil::StartTimeStage("ParkReportField");
    now += milliseconds(250);
    // A tick is 100 nanoseconds, so a millisecond is 10,000 ticks. From the first start 1500 + 250
    // ms pass, which is 17,500,000; counting from the second start would give 2,500,000.
    EXPECT_EQ(MeasureTimeUtil::StopTimeStage("ParkReport"), 17'500'000);
    EXPECT_EQ(MeasureTimeUtil::StopTimeStage("ParkReport"), 0);  // forgotten once stopped
    EXPECT_EQ(MeasureTimeUtil::StopTimeStage("ParkReportField"), 2'500'000);
    Engine::LocalClock::SetSource({});
}
