/*
 * Drives a SubscriptionManager through the event bus alone, the way game code would: tests raise
 * SubscriptionRequest and SubscriptionCancel, step the world by hand, and read the
 * SubscriptionExpired events that come back. The manager, the fake clock and the frame loop share
 * one time source, so running frames also moves the dates the manager compares against. Pending
 * timers are counted twice, through the manager's own map and through the number of running
 * routines, so a routine left behind shows up even when the map is empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/WorldRunner.h"
#include "Engine/Core/World.h"
#include "Game/services/subscriptions/SubscriptionManager.h"
#include "VEventManager/EventManager.h"
#include "Game/events/services/SubscriptionEvents.h"

using namespace Bustlefield;
using Bustlefield::Subscriptions::SubscriptionManager;
using Engine::DateTime;
using GameEvents::Subscription;
using GameEvents::SubscriptionCancel;
using GameEvents::SubscriptionExpired;
using GameEvents::SubscriptionRequest;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Routines without an owner, on the world's frame loop.
using WorldRunner = TestSupport::WorldRunner;

// The game clock: a fixed start plus the real time the frame loop has run,
// with a jump the test can add (a resume re-fetch).
class FakeClock : public Clock::IServerTimerManager {
public:
    DateTime start = *DateTime::FromCalendar(2026, 5, 1, 12, 0, 0);
    // Moves only the dates the manager sees. The frame loop's own time is untouched, so Expiry::at
    // stays comparable before and after a jump.
    double jumpSeconds = 0;
    // Read from the loop's real time, so the date advances only as frames run. After 2 s of frames
    // with a jump of 7200, Now() is start plus 7202 s.
    DateTime Now() const { return start.AddSeconds(Engine::Time::realtimeSinceStartupAsDouble() + jumpSeconds); }

    bool UTCTimeReliable() const override { return true; }
    bool LocalTimeReliable() const override { return true; }
    bool Enable() const override { return true; }
    void SetEnable(bool) override {}
    Clock::TimeZonePtr CurrentTimeZone() const override { return nullptr; }
    DateTime GetCurrentDateTime() const override { return Now(); }
    DateTime GetCurrentDateTimeUtc() const override { return Now(); }
};

struct Expiry {
    Subscription subscription;
    std::string id;
    double at;  // real seconds since start-up
};

// Each test gets its own manager, clock and runner, while the world and the event bus are
// process-wide and have to be set up and put back around it.
class Timers : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // A coarse 0.1 s step keeps long waits cheap: a minute is about 600 frames.
        Engine::World::Instance().SetManualFrameStep(0.1);
        manager = std::make_unique<SubscriptionManager>(runner, clock);
        manager->Initialize();
        EventManager::Instance().AddListener(EventDelegate<SubscriptionExpired>(this, &Timers::OnExpired));
    }
    void TearDown() override {
        // The delegate is built again from the same object and method, which must match the one
        // added in SetUp. Left registered, it would point at a destroyed fixture during the next
        // test.
        EventManager::Instance().RemoveListener(EventDelegate<SubscriptionExpired>(this, &Timers::OnExpired));
        // The callback captures locals of the test body by reference, and those are already gone
        // when TearDown runs.
        if (onExpired) onExpired = nullptr;
        manager.reset();
        Engine::World::Instance().SetManualFrameStep(1.0 / 60.0);
        Engine::World::Instance().Reset();
    }
    void OnExpired(const SubscriptionExpired& e) {
        // Recorded before the callback runs, because the callback may raise a request that expires
        // at once and re-enters this method. The outer expiry then still stands ahead of the
        // nested one.
        expired.push_back({e.subscription, e.id, Engine::Time::realtimeSinceStartupAsDouble()});
        if (onExpired) onExpired(e);
    }
    void Request(Subscription s, double secondsAhead, std::string id = {}) {
        // The date is relative to the fake clock, so a negative secondsAhead gives a date already
        // past. The id is passed even when the caller left it out, which replaces the event's own
        // default; the expiry still carries the channel's name, such as "Concert".
        EventManager::Instance().Raise(
            SubscriptionRequest{.date = clock->Now().AddSeconds(secondsAhead), .subscription = s, .id = std::move(id)});
    }
    void Run(double seconds) { Engine::World::Instance().RunSeconds(seconds); }

    std::shared_ptr<WorldRunner> runner = std::make_shared<WorldRunner>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<SubscriptionManager> manager;
    std::vector<Expiry> expired;
    std::function<void(const SubscriptionExpired&)> onExpired;
};

}  // namespace

TEST(SubscriptionRequestEvent, WithoutAnIdTheChannelNameIsTheId) {
    // The event is an aggregate, so a default for id that depends on subscription works only while
    // subscription is declared, and so initialised, before it.
    EXPECT_EQ((SubscriptionRequest{.date = DateTime(), .subscription = Subscription::TaskBoard}.id), "TaskBoard");
    EXPECT_EQ((SubscriptionRequest{.date = DateTime(), .subscription = Subscription::BigShowCastleCooldown}.id),
              "BigShowCastleCooldown");
    EXPECT_EQ((SubscriptionRequest{.date = DateTime(), .subscription = Subscription::VIP, .id = ""}.Id()), "VIP");
    EXPECT_EQ(
        (SubscriptionRequest{.date = DateTime(), .subscription = Subscription::VIP, .id = "VIPSubscriptionId"}.id),
        "VIPSubscriptionId");
}

TEST_F(Timers, APastDateExpiresInsideTheRaiseOfItsRequest) {
    Request(Subscription::Concert, -5);
    ASSERT_EQ(expired.size(), 1u);  // before Raise returned: no frame has run
    EXPECT_EQ(expired[0].subscription, Subscription::Concert);
    EXPECT_EQ(expired[0].id, "Concert");
    EXPECT_EQ(manager->Count(), 0u);
    // Runs past several checks to show that no routine was started for a date handled on the spot.
    Run(3);
    EXPECT_EQ(expired.size(), 1u);
    EXPECT_EQ(Engine::Routines::Running(), 0);
}

TEST_F(Timers, ADateOneMinuteAheadExpiresOnceBetween60And61SecondsLater) {
    Run(0.35);  // off the whole second, so the timer's phase is its own
    double requestedAt = Engine::Time::realtimeSinceStartupAsDouble();
    Request(Subscription::TaskBoard, 60);
    // Stops half a second short of the date, then the next run goes to 64.5 s, well past the
    // latest moment allowed.
    Run(59.5);
    EXPECT_TRUE(expired.empty());
    Run(5);
    ASSERT_EQ(expired.size(), 1u);
    double late = expired[0].at - requestedAt;
    EXPECT_GE(late, 60.0);
    // The date is checked about once a second, so an expiry may come up to one second late but
    // never early. The small margin absorbs rounding from adding up 0.1 s frames.
    EXPECT_LE(late, 61.0 + 1e-6);
    EXPECT_FALSE(manager->Has("TaskBoard"));
}

TEST_F(Timers, ASecondRequestWithTheSameIdReplacesTheFirst) {
    // Shorter and longer replacement dates: only the second one counts, once, on its channel.
    for (double second : {5.0, 20.0}) {
        expired.clear();
        Request(Subscription::BigShowCastleShow, 10, "show");
        Request(Subscription::BigShowPyramidShow, second, "show");
        EXPECT_EQ(manager->Count(), 1u);
        // With 5 s this stops at 4 s, before either date. With 20 s it stops at 19 s, after the
        // replaced timer's 10 s date, so a first timer still alive would be caught here.
        Run(second - 1);
        EXPECT_TRUE(expired.empty()) << second;
        Run(30);
        ASSERT_EQ(expired.size(), 1u) << second;
        EXPECT_EQ(expired[0].subscription, Subscription::BigShowPyramidShow);
        EXPECT_EQ(Engine::Routines::Running(), 0);
    }
}

TEST_F(Timers, DifferentIdsOnOneChannelAreIndependent) {
    Request(Subscription::Construction, 3, "Secondhut");
    Request(Subscription::Construction, 8, "Thirdhut");
    Run(5);
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_EQ(expired[0].id, "Secondhut");
    Run(5);
    ASSERT_EQ(expired.size(), 2u);
    EXPECT_EQ(expired[1].id, "Thirdhut");
}

TEST_F(Timers, CancelledTimersNeverExpire) {
    Request(Subscription::TaskBoard, 5);                   // cancelled by the channel's name
    Request(Subscription::VIP, 5, "VIPSubscriptionId");   // cancelled by its own id
    Request(Subscription::Cinema, 5);                      // cancelled with the wrong id: stays
    EventManager::Instance().Raise(SubscriptionCancel{.subscription = Subscription::TaskBoard, .id = "TaskBoard"});
    EventManager::Instance().Raise(SubscriptionCancel{.subscription = Subscription::VIP, .id = "VIPSubscriptionId"});
    // Cancelling goes by id, so a matching channel with an unknown id removes nothing.
    EventManager::Instance().Raise(SubscriptionCancel{.subscription = Subscription::Cinema, .id = "unknown"});
    EXPECT_EQ(manager->Count(), 1u);
    Run(10);
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_EQ(expired[0].id, "Cinema");
    EXPECT_EQ(Engine::Routines::Running(), 0);
}

TEST_F(Timers, DisposingTheManagerRaisesNothingAndLeavesNoRoutine) {
    Request(Subscription::TaskBoard, 5);
    Request(Subscription::Concert, 9);
    // One routine runs for each pending timer.
    EXPECT_EQ(Engine::Routines::Running(), 2);
    manager->Dispose();
    EXPECT_EQ(Engine::Routines::Running(), 0);
    // A past date would expire inside Raise if the manager were still subscribed, so silence here
    // proves that Dispose removed its listener.
    Request(Subscription::Cinema, -1);  // nobody listens any more
    Run(12);
    EXPECT_TRUE(expired.empty());
    EXPECT_EQ(EventManager::Instance().ListenerCountOf<SubscriptionRequest>(), 0u);
}

TEST_F(Timers, AClockJumpPastTheDateExpiresAtTheNextCheck) {
    Request(Subscription::RevenueBooster, 3600, "boost_1");
    Run(2.05);
    // At 2.05 s the clock now reads 7202 s after start, past the 3600 s date. The one second run
    // next leaves room for a single check, so the manager must compare with the clock and not
    // count down the original hour.
    clock->jumpSeconds = 7200;
    Run(1.0);
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_EQ(expired[0].id, "boost_1");
}

TEST_F(Timers, AListenerMayRequestTheSameIdAgainFromTheExpiry) {
    // The VIP day asks for the next day while its expiry is being delivered.
    int days = 0;
    onExpired = [&](const SubscriptionExpired& e) {
        // The id is tested first, so days counts only this subscription. The first two expiries
        // ask for another 2 s and the third stops the chain.
        if (e.id == "VIPCurrentDaySubscriptionId" && ++days < 3) Request(Subscription::VIPCurrentDay, 2, e.id);
    };
    Request(Subscription::VIPCurrentDay, -1, "VIPCurrentDaySubscriptionId");
    EXPECT_EQ(days, 1);
    // The timer was entered during delivery of the expired one under the same id, so tidying up
    // after the delivery must not remove the new entry.
    EXPECT_TRUE(manager->Has("VIPCurrentDaySubscriptionId"));
    Run(10);
    EXPECT_EQ(days, 3);
    EXPECT_EQ(expired.size(), 3u);
    EXPECT_FALSE(manager->Has("VIPCurrentDaySubscriptionId"));
    EXPECT_EQ(Engine::Routines::Running(), 0);
}

TEST_F(Timers, AnExpiryRequestingAPastDateAgainExpiresAgainInsideItsOwnRaise) {
    // A re-request inside the expiry whose date has also passed must still
    // leave the map clean (the outer request's handle is not kept on it).
    int n = 0;
    onExpired = [&](const SubscriptionExpired& e) {
        // The first expiry re-requests and the second does not, so n reaches 2 before the
        // outermost Raise returns.
        if (++n < 2) Request(e.subscription, -1, e.id);
    };
    Request(Subscription::Cinema, -1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(manager->Count(), 0u);
    // The id must still be usable afterwards: a normal timer under it expires once more and brings
    // n to 3.
    Request(Subscription::Cinema, 2);
    Run(3);
    EXPECT_EQ(n, 3);
}
