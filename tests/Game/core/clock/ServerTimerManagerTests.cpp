/*
 * Runs the game clock against a server-time source that answers on demand and a world whose
 * seconds the test advances. A resume event makes the clock fetch the time, the answer sets it,
 * and a routine then steps it once a second; a step that enters a later day raises the daily
 * refresh. The published time, the world and the event manager are shared by the process, so the
 * fixture resets or unregisters what it touched. Tests therefore go in a fixed order: resume,
 * answer, then run seconds.
 */
#include <gtest/gtest.h>

#include <deque>

#include "tests/support/WorldRunner.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield::Clock;
using Engine::DateTime;

namespace {

DateTime At(int y, int mo, int d, int h, int mi, int s) { return *DateTime::FromCalendar(y, mo, d, h, mi, s); }

// The server-time service: answers only when the test says so.
class FakeServerTime : public IServerTimeSource {
public:
    // Keeps only the success callback, so this source can delay an answer but never report a
    // failure.
    void GetServerTime(std::function<void(DateTime)> ok, std::function<void(int64_t)>) override { pending.push_back(ok); }
    // Answers the oldest request first. One must be waiting, because front() on an empty deque is
    // undefined. The callback leaves the queue before it runs, so a request it makes itself lines
    // up normally.
    void Answer(DateTime t) {
        auto cb = pending.front();
        pending.pop_front();
        cb(t);
    }
    std::deque<std::function<void(DateTime)>> pending;
};

using WorldRunner = TestSupport::WorldRunner;

class GameClock : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // The published time is static and survives from test to test, so it is set before the
        // clock is built.
        ServerTimerManager::SetPublishedDateTime(boot);
        zoneProvider = std::make_shared<VeltoTimeZoneProviderService>();
        timeProvider = std::make_shared<VeltoTimeProviderService>(server);
        clock = std::make_unique<ServerTimerManager>(timeProvider, zoneProvider, runner);
        clock->Initialize();
        VEventManager::EventManager::Instance().AddListener(
            VEventManager::EventDelegate<GameEvents::OnDailyRefreshEvent>(this, &GameClock::OnRefresh));
    }
    void TearDown() override {
        // The event manager outlives the fixture; a listener left behind would call into a
        // destroyed object.
        VEventManager::EventManager::Instance().RemoveListener(
            VEventManager::EventDelegate<GameEvents::OnDailyRefreshEvent>(this, &GameClock::OnRefresh));
        clock.reset();
        Engine::World::Instance().Reset();
    }
    void OnRefresh(const GameEvents::OnDailyRefreshEvent&) { ++refreshes; }
    void Resume() {
        VEventManager::EventManager::Instance().Raise(
            ApplicationEvents::SessionStateChanged{.paused = false, .shouldIgnore = false});
    }
    void Pause() {
        VEventManager::EventManager::Instance().Raise(
            ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
    }
    void RunSeconds(double s) { Engine::World::Instance().RunSeconds(s); }
    // The first resume and its answer.
    void Start(DateTime t) {
        Resume();
        server->Answer(t);
    }

    DateTime boot = At(2026, 3, 10, 12, 0, 0);
    // Held here as well as by the services, so a test can still answer a fetch or count routines
    // after the clock is disposed.
    std::shared_ptr<FakeServerTime> server = std::make_shared<FakeServerTime>();
    std::shared_ptr<WorldRunner> runner = std::make_shared<WorldRunner>();
    std::shared_ptr<VeltoTimeZoneProviderService> zoneProvider;
    std::shared_ptr<VeltoTimeProviderService> timeProvider;
    std::unique_ptr<ServerTimerManager> clock;
    int refreshes = 0;
};

}  // namespace

TEST_F(GameClock, FrozenAtTheBootTimeUntilTheFirstResume) {
    RunSeconds(3);
    EXPECT_EQ(clock->GetCurrentDateTime(), boot);
    EXPECT_EQ(clock->GetCurrentDateTimeUtc(), boot);
    EXPECT_FALSE(clock->UTCTimeReliable());
    EXPECT_EQ(clock->CurrentTimeZone(), nullptr);
    Pause();
    // A pause asks the server for nothing; only a resume does.
    EXPECT_TRUE(server->pending.empty());
}

TEST_F(GameClock, FirstResumeAsksForZoneThenTimeWithoutAStep) {
    Resume();
    EXPECT_NE(clock->CurrentTimeZone(), nullptr);
    // Answer takes the front of this queue, so the test must stop here if no fetch was made.
    ASSERT_EQ(server->pending.size(), 1u);
    EXPECT_EQ(clock->GetCurrentDateTime(), boot);  // no step was made
    DateTime served = At(2026, 3, 10, 23, 59, 58);
    server->Answer(served);
    EXPECT_EQ(clock->GetCurrentDateTime(), served);
    EXPECT_TRUE(clock->UTCTimeReliable());
    EXPECT_TRUE(clock->LocalTimeReliable());
    // Slightly more than a second puts the run just past the first step instead of on its edge.
    RunSeconds(1.01);
    EXPECT_EQ(clock->GetCurrentDateTime(), served + Engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(refreshes, 0);  // the first step of the run never refreshes
}

TEST_F(GameClock, CrossingMidnightRefreshesExactlyOnce) {
    Start(At(2026, 3, 10, 23, 59, 58));
    RunSeconds(1.01);  // 23:59:59
    EXPECT_EQ(refreshes, 0);
    RunSeconds(1.0);  // 00:00:00
    EXPECT_EQ(clock->GetCurrentDateTime(), At(2026, 3, 11, 0, 0, 0));
    EXPECT_EQ(refreshes, 1);
    // Three more steps within the new day must not raise the event again.
    RunSeconds(3.0);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(GameClock, ResumeDaysLaterRefreshesOnceOnTheStepAfterTheFetch) {
    Start(At(2026, 3, 10, 10, 0, 0));
    RunSeconds(1.01);
    Pause();
    Resume();  // the step uses the stale value
    EXPECT_EQ(refreshes, 0);
    // The answer moves the date from the 10th to the 12th but raises nothing itself. The next step
    // notices the change, and two days passed still make one refresh.
    server->Answer(At(2026, 3, 12, 9, 0, 0));
    EXPECT_EQ(refreshes, 0);
    RunSeconds(1.0);
    EXPECT_EQ(refreshes, 1);
    RunSeconds(2.0);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(GameClock, AFetchThatMovesTheClockBackRaisesNothing) {
    Start(At(2026, 3, 11, 0, 0, 5));
    RunSeconds(1.01);
    Resume();
    server->Answer(At(2026, 3, 10, 23, 0, 0));
    // The fetch put the clock back from the 11th to 23:00:00 on the 10th; three steps give
    // 23:00:03. The date differs, but only a later day counts.
    RunSeconds(3.0);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(clock->GetCurrentDateTime(), At(2026, 3, 10, 23, 0, 3));
}

TEST_F(GameClock, APublishedAdvertisementTimeHoldsUntilTheNextStep) {
    Start(At(2026, 3, 10, 10, 0, 0));
    ServerTimerManager::SetPublishedDateTime(At(2026, 3, 10, 10, 5, 0));
    EXPECT_EQ(clock->GetCurrentDateTime(), At(2026, 3, 10, 10, 5, 0));
    // The step continues from the clock's own 10:00:00, not from the published 10:05:00, so the
    // result is 10:00:01.
    RunSeconds(1.01);
    EXPECT_EQ(clock->GetCurrentDateTime(), At(2026, 3, 10, 10, 0, 1));
}

TEST_F(GameClock, OverlappingFetchesApplyInOrderWithOneRoutine) {
    Start(At(2026, 3, 10, 10, 0, 0));
    Resume();
    Resume();
    ASSERT_EQ(server->pending.size(), 2u);
    server->Answer(At(2026, 3, 10, 11, 0, 0));
    server->Answer(At(2026, 3, 10, 12, 0, 0));
    EXPECT_EQ(clock->GetCurrentDateTime(), At(2026, 3, 10, 12, 0, 0));
    RunSeconds(2.01);
    EXPECT_EQ(clock->GetCurrentDateTime(), At(2026, 3, 10, 12, 0, 2));
    // A second routine would count each second twice and show 12:00:04 after two seconds.
    EXPECT_EQ(runner->started, 1);
}

TEST_F(GameClock, AResumeBeforeAnyAnswerDoesNotStepFromTheSmallestTime) {
    Resume();
    Resume();  // zone known, no value of its own yet
    EXPECT_EQ(clock->GetCurrentDateTime(), boot);
}

TEST_F(GameClock, DisposedClockIgnoresLateAnswersAndStops) {
    Start(At(2026, 3, 10, 10, 0, 0));
    Resume();  // one step, and a fetch still out when the clock goes away
    clock->Dispose();
    server->Answer(At(2026, 5, 1, 0, 0, 0));
    RunSeconds(2.0);
    // The resume stepped 10:00:00 to 10:00:01 before the disposal. Neither the late answer in May
    // nor the two seconds after it may change that.
    EXPECT_EQ(clock->GetCurrentDateTime(), At(2026, 3, 10, 10, 0, 1));
    Resume();
    EXPECT_TRUE(server->pending.empty());
}

TEST(VeltoTimeProvider, AFetchThatCannotStartIsLoggedAndReported) {
    VeltoTimeProviderService provider(nullptr);
    // Starts at -1 so that the 0 expected below proves the callback ran.
    int64_t reported = -1;
    provider.SetErrorFetchingUTCTime([&](int64_t code) { reported = code; });
    Engine::Log::Capture log;
    provider.FetchUTCTime();
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "[VeltoTimeProviderService] fetch failed: e.message="));
    EXPECT_TRUE(log.Contains("[Connection]"));
    EXPECT_EQ(reported, 0);
}

namespace {
// StaticServerTimeSource calls its type parameter without an object, so the waiting callback has
// to be static.
struct FakeLogin {
    static inline std::function<void(DateTime)> pending;
    static void GetServerTime(std::function<void(DateTime)> ok, std::function<void(int64_t)>) { pending = std::move(ok); }
};
}  // namespace

TEST(VeltoTimeProvider, FetchesThroughTheGuestLoginServiceAndAnswersTheCurrentChain) {
    auto source = std::make_shared<StaticServerTimeSource<FakeLogin>>();
    VeltoTimeProviderService provider(source);
    std::vector<DateTime> got;
    int owner = 0;
    provider.TimeUTCFetched().Add(&owner, [&](DateTime t) { got.push_back(t); });
    provider.FetchUTCTime();
    // Calling an empty std::function throws, so the test stops here if the fetch did not get
    // through.
    ASSERT_TRUE(FakeLogin::pending);
    FakeLogin::pending(At(2026, 1, 2, 3, 4, 5));
    EXPECT_EQ(got, (std::vector<DateTime>{At(2026, 1, 2, 3, 4, 5)}));
    provider.FetchUTCTime();
    provider.TimeUTCFetched().Remove(&owner);  // gone before the answer: nothing is called
    FakeLogin::pending(At(2026, 1, 2, 3, 4, 6));
    EXPECT_EQ(got.size(), 1u);
}
