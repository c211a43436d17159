// Queues: slots sampled along the line, the length and its tip, walking slot
// by slot, the charging slot, catching the nearest of the triggered visitors
// and turning the others away, and visitors carrying food.
#include <cmath>
#include <functional>

#include "tests/Game/buildings/queues/QueueFixture.h"
#include "Game/events/parks/ParkEvents.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
using namespace Bustlefield::ParkBuildings::Testing;
using Engine::Vector3;
using Visitors::VisitorGeneric;

namespace {

struct PathCase {
    const char* name;
    std::vector<Vector3> points;
    float step;
    float rotation;
    std::vector<Vector3> slots;
};

// The ride's row: a visitor turned away from its queue gets angry.
VModules::GameConfiguration::ConfigLoader::Buildings AngeredWhenTurnedAway() {
    VModules::GameConfiguration::ConfigLoader::Buildings row;
    row.id = "ride_1";
    row.onRejected = "Anger:10";
    row.allowNoncritical = true;
    return row;
}

}  // namespace

TEST_F(QueueWorld, SlotsLieOneStepApartAlongTheLineAndNeverOnItsLastPoint) {
    const std::vector<PathCase> cases = {
        {"from the origin", {{0, 0, 0}, {2, 0, 0}}, 0.8f, 0, {{0.8f, 0, 0}, {1.6f, 0, 0}}},
        {"from elsewhere the start is a slot", {{1, 0, 0}, {2, 0, 0}}, 0.5f, 0, {{1, 0, 0}, {1.5f, 0, 0}}},
        {"a bend continues from its corner", {{0, 0, 0}, {1.6f, 0, 0}, {1.6f, 1.2f, 0}}, 0.8f, 0,
         {{0.8f, 0, 0}, {1.6f, 0, 0}, {1.6f, 0.8f, 0}}},
        {"a corner closer than half a step is not doubled", {{0, 0, 0}, {1.7f, 0, 0}, {1.7f, 1.0f, 0}}, 0.8f, 0,
         {{0.8f, 0, 0}, {1.6f, 0, 0}, {1.7f, 0.8f, 0}}},
        {"the object's turn turns the line", {{0, 0, 0}, {2, 0, 0}}, 0.8f, 90, {{0, 0.8f, 0}, {0, 1.6f, 0}}},
        {"a point repeated is skipped", {{0, 0, 0}, {0, 0, 0}, {1.0f, 0, 0}}, 0.8f, 0, {{0.8f, 0, 0}}},
    };
    for (const auto& c : cases) {
        auto* go = Engine::GameObject::Create("Path");
        go->transform()->SetRotation(c.rotation);
        auto* line = go->AddComponent<Engine::LineRenderer>();
        line->SetUseWorldSpace(false);
        line->SetPositions(c.points);
        auto* path = go->AddComponent<QueuePath>();
        path->m_step = c.step;
        path->SampleSlots();
        ASSERT_EQ(path->Slots(), int(c.slots.size())) << c.name;
        for (int i = 0; i < path->Slots(); ++i) {
            EXPECT_NEAR(path->GetSlotPosition(i).x, c.slots[size_t(i)].x, 1e-4) << c.name << " slot " << i;
            EXPECT_NEAR(path->GetSlotPosition(i).y, c.slots[size_t(i)].y, 1e-4) << c.name << " slot " << i;
        }
    }
}

TEST_F(QueueWorld, SlotsFollowTheObjectAndReadBusyOutsideThePath) {
    auto* queue = Queue({{0, 0, 0}, {2, 0, 0}}, 0.8f, 1, {5, 3, 0});
    EXPECT_NEAR(queue->GetSlotPosition(0).x, 5.8f, 1e-4);
    queue->transform()->SetPosition({0, -1, 0});
    EXPECT_NEAR(queue->GetSlotPosition(1).x, 1.6f, 1e-4);
    EXPECT_NEAR(queue->GetSlotPosition(1).y, -1.0f, 1e-4);
    auto* path = queue->gameObject()->GetComponent<QueuePath>();
    EXPECT_TRUE(path->IsSlotBusy(-1));
    EXPECT_TRUE(path->IsSlotBusy(2));
    EXPECT_FALSE(path->IsSlotBusy(1));
}

TEST_F(QueueWorld, ALengthBeyondThePathIsClampedWithAnErrorAndTheTipPointsOnFromTheLastSlot) {
    Engine::Log::Capture log;
    auto* queue = StraightQueue(8, 3);
    ASSERT_EQ(queue->MaxQueueLength(), 8);
    EXPECT_EQ(queue->LastSlot(), 3);
    EXPECT_FALSE(log.Contains("Queue doesn't have enough slots"));

    auto* tip = Engine::GameObject::Create("Tip");
    tip->SetActive(false);
    queue->m_queueTip = tip;
    queue->SetQueueLength(10);
    EXPECT_EQ(queue->LastSlot(), 7);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "[Gameplay]: Queue doesn't have enough slots. Maximum is 8"));
    // On the last slot the tip stands there; the angle comes from the slot before.
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_NEAR(tip->transform()->position().x, 8.0f, 1e-4);

    // A queue turning upward: the tip stands one slot past the end, turned 90 degrees.
    auto* up = Queue({{0, 0, 0}, {0, 5.5f, 0}}, 1.0f, 2);
    up->m_queueTip = tip;
    up->SetQueueLength(2);
    EXPECT_NEAR(tip->transform()->position().y, 4.0f, 1e-4);
    EXPECT_NEAR(tip->transform()->rotation(), 90.0f, 1e-3);
}

TEST_F(QueueWorld, TheQueueHoldsItsLengthAndTheVisitorOnTheLastSlotIsTheOneDequeued) {
    auto* queue = StraightQueue(6, 4);
    std::vector<VisitorGeneric*> joined;
    for (int i = 0; i < 6; ++i) {
        auto* v = Visitor({1, -2, 0});
        // Each waits for the first slot to free before it can join.
        for (int f = 0; f < 120 && !queue->AddVisitor(v); ++f) Frames(1);
        if (queue->Contains(v)) joined.push_back(v);
    }
    ASSERT_EQ(joined.size(), 4u);
    EXPECT_EQ(queue->QueueLoad(), 4);
    for (auto* v : joined) {
        EXPECT_EQ(v->GetCurrentQueueId(), "ride_1");
        EXPECT_TRUE(v->Body()->isKinematic());
    }
    Frames(180);
    // The first to join walked to slot 4; the others stand behind it.
    EXPECT_NEAR(joined[0]->Body()->position().x, 5.0f, 1e-3);
    EXPECT_NEAR(joined[3]->Body()->position().x, 2.0f, 1e-3);

    EXPECT_EQ(queue->DequeueLastSlotVisitor(), joined[0]);
    EXPECT_EQ(queue->QueueLoad(), 3);
    EXPECT_TRUE(joined[0]->GetCurrentQueueId().empty());
    EXPECT_FALSE(joined[0]->Body()->isKinematic());
    // Nobody stands on the last slot until the next one walks there.
    EXPECT_EQ(queue->DequeueLastSlotVisitor(), nullptr);
    Frames(60);
    EXPECT_EQ(queue->DequeueLastSlotVisitor(), joined[1]);
}

TEST_F(QueueWorld, TheTicketIsChargedOnTheChargingSlotOncePerStay) {
    for (bool atFirst : {true, false}) {
        ledger.payments.clear();
        auto* queue = StraightQueue(4, 3);
        queue->m_chargeAtFirstSlot = atFirst;
        auto* v = Visitor({1, 0, 0});  // already on slot 0
        ASSERT_TRUE(queue->AddVisitor(v));
        Frames(3);
        EXPECT_EQ(ledger.payments.size(), atFirst ? 1u : 0u) << "on slot 0, charge at first " << atFirst;
        Frames(120);
        ASSERT_EQ(ledger.payments.size(), 1u) << "on the last slot, charge at first " << atFirst;
        EXPECT_EQ(ledger.payments[0].amount, 7);
        EXPECT_EQ(ledger.payments[0].reason, Currencies::CurrencyReason::AttractionIncome);

        // Leaving and joining again is a new stay: it pays again.
        ASSERT_EQ(queue->DequeueLastSlotVisitor(), v);
        v->transform()->SetPosition({1, 0, 0});
        Frames(2);
        ASSERT_TRUE(queue->AddVisitor(v));
        Frames(150);
        EXPECT_EQ(ledger.payments.size(), 2u) << "charge at first " << atFirst;
        queue->KickAllVisitors();
    }
}

TEST_F(QueueWorld, AVisitorStoppedBehindABusySlotGetsTheWaitingMoodEachProcessing) {
    VModules::GameConfiguration::ConfigLoader::Buildings row;
    row.id = "ride_1";
    row.whileQueueing = "Anger:6";
    row.allowNoncritical = true;
    auto mood = MoodData(row);
    auto* queue = StraightQueue(4, 3);
    queue->SetMoodData(mood.get());
    auto* front = Visitor({1, 0, 0});
    ASSERT_TRUE(queue->AddVisitor(front));
    Frames(120);  // the first stands on the last slot
    auto* back = Visitor({1, 0, 0});
    ASSERT_TRUE(queue->AddVisitor(back));
    Frames(120);
    const float before = Anger(back);
    Frames(60);  // one second more standing still
    EXPECT_NEAR(Anger(back) - before, 6.0f, 0.5f);
}

TEST_F(QueueWorld, OfTwoTriggeredVisitorsTheNearerIsTakenAndTheOtherIsTurnedAwayOnceAfterItsWaitingSecond) {
    auto mood = MoodData(AngeredWhenTurnedAway());
    auto* queue = StraightQueue(3, 1);  // room for one
    queue->SetMoodData(mood.get());
    auto* far = Visitor({1, -3, 0});
    auto* near = Visitor({1, -1, 0});
    queue->OnTriggerEnter2D(ColliderOf(far));
    queue->OnTriggerEnter2D(ColliderOf(near));
    EXPECT_EQ(queue->TriggeredCount(), 2u);
    EXPECT_TRUE(near->IsWaitingForBuilding("ride_1"));
    // Entering again while waiting keeps the running timer.
    Frames(30);
    const float left = far->GetWaitingTimer("ride_1");
    queue->OnTriggerEnter2D(ColliderOf(far));
    EXPECT_FLOAT_EQ(far->GetWaitingTimer("ride_1"), left);

    EXPECT_TRUE(queue->Contains(near));
    EXPECT_FALSE(queue->Contains(far));
    EXPECT_TRUE(ride->signs.empty());
    // The other is still pulled toward the first slot while its second runs.
    EXPECT_GT(far->Body()->position().y, -3.0f);

    Frames(90);
    EXPECT_EQ(ride->Count(NoEnterSignType::FullQueue), 1u);
    EXPECT_TRUE(far->WasRejectedFromBuilding("ride_1"));
    EXPECT_NEAR(Anger(far), 10.0f, 0.01f);
    EXPECT_FALSE(near->WasRejectedFromBuilding("ride_1"));
    // Turned away once: no second sign, no second mood, no more pulling.
    const float y = far->Body()->position().y;
    Frames(120);
    EXPECT_EQ(ride->Count(NoEnterSignType::FullQueue), 1u);
    EXPECT_NEAR(Anger(far), 10.0f, 0.01f);
    EXPECT_FLOAT_EQ(far->Body()->position().y, y);
    // Leaving the trigger after the rejection shows nothing more.
    queue->OnTriggerExit2D(ColliderOf(far));
    EXPECT_EQ(ride->signs.size(), 1u);
    EXPECT_EQ(queue->TriggeredCount(), 1u);
}

// A queue that turns no one away keeps pulling a caught visitor whose wait
// for the ride ran out: no rejection, no sign, no mood, whatever the visitor waits for.
TEST_F(QueueWorld, AQueueThatRejectsNoOneNeitherTurnsAwayNorMarksAVisitorWhoseWaitRanOut) {
    auto mood = MoodData(AngeredWhenTurnedAway());
    auto* queue = StraightQueue(3, 1);  // room for one
    queue->SetMoodData(mood.get());
    queue->m_rejectVisitors = false;
    auto* far = Visitor({1, -3, 0});
    auto* near = Visitor({1, -1, 0});
    queue->OnTriggerEnter2D(ColliderOf(far));
    queue->OnTriggerEnter2D(ColliderOf(near));
    Frames(120);  // well past the far one's waiting second
    ASSERT_TRUE(queue->Contains(near));
    EXPECT_FALSE(far->IsWaitingForBuilding("ride_1"));
    EXPECT_FALSE(far->WasRejectedFromBuilding("ride_1"));
    EXPECT_TRUE(far->GetLastAttractedQueueId().empty());
    EXPECT_TRUE(ride->signs.empty());
    EXPECT_NEAR(Anger(far), 0.0f, 0.01f);
    // Pulled toward the first slot all the while.
    EXPECT_GT(far->Body()->position().y, -3.0f);
}

// The caught list is scanned by its handles' owners: a visitor counts once,
// one destroyed while caught is not taken for a live one and goes with the
// next pull (which meets its handle), and a leaving visitor takes only itself off.
TEST_F(QueueWorld, TheCaughtListHoldsEachLiveVisitorOnceAndLetsTheLeavingAndTheDestroyedGo) {
    auto* queue = StraightQueue(3, 0);  // no room: whoever is caught stays caught
    auto* a = Visitor({1, -3, 0});
    auto* b = Visitor({1, -3, 0});
    auto* c = Visitor({1, -3, 0});
    for (auto* v : {a, b, c, a, b}) queue->OnTriggerEnter2D(ColliderOf(v));
    EXPECT_EQ(queue->TriggeredCount(), 3u);
    EXPECT_TRUE(queue->IsTriggered(a));
    EXPECT_TRUE(queue->IsTriggered(b));
    EXPECT_TRUE(queue->IsTriggered(c));
    EXPECT_FALSE(queue->IsTriggered(nullptr));
    Engine::GameObject::Destroy(b->gameObject());
    Frames(1);
    EXPECT_EQ(queue->TriggeredCount(), 3u);  // destroyed after that frame's pull: its handle is still listed
    EXPECT_TRUE(queue->IsTriggered(nullptr));
    auto* d = Visitor({1, -3, 0});
    EXPECT_FALSE(queue->IsTriggered(d));
    queue->OnTriggerExit2D(ColliderOf(c));
    EXPECT_EQ(queue->TriggeredCount(), 2u);
    EXPECT_TRUE(queue->IsTriggered(a));
    EXPECT_FALSE(queue->IsTriggered(c));
    Frames(1);
    EXPECT_EQ(queue->TriggeredCount(), 1u);
    EXPECT_TRUE(queue->IsTriggered(a));
    EXPECT_FALSE(queue->IsTriggered(nullptr));
}

// A queue that never pulls (an exit path) meets no handles: the entries of
// visitors destroyed while caught go once the list has grown, so that a
// stream of visitors passing through does not pile up dead entries.
TEST_F(QueueWorld, AQueueThatNeverPullsDropsTheDestroyedOnceItsCaughtListHasGrown) {
    auto* queue = StraightQueue(3, 0);
    queue->m_isAttractionQueue = false;
    std::vector<Visitors::VisitorGeneric*> gone;
    for (int i = 0; i < 70; ++i) gone.push_back(Visitor({1, -3, 0}));
    for (auto* v : gone) queue->OnTriggerEnter2D(ColliderOf(v));
    ASSERT_EQ(queue->TriggeredCount(), 70u);
    auto* stays = Visitor({1, -3, 0});
    auto* leaves = Visitor({1, -3, 0});
    queue->OnTriggerEnter2D(ColliderOf(stays));
    queue->OnTriggerEnter2D(ColliderOf(leaves));
    for (auto* v : gone) Engine::GameObject::Destroy(v->gameObject());
    Frames(1);
    EXPECT_EQ(queue->TriggeredCount(), 72u);
    queue->OnTriggerExit2D(ColliderOf(leaves));
    EXPECT_EQ(queue->TriggeredCount(), 1u);
    EXPECT_TRUE(queue->IsTriggered(stays));
    EXPECT_FALSE(queue->IsTriggered(nullptr));
}

// The pull walks the caught list every step. A visitor destroyed while caught
// is skipped, and one made afterwards (perhaps where it stood in memory) is
// not pulled for it. When a rejection's sign reaches back into the queue and
// takes a caught visitor off the list, the pull of that step still goes over
// the list as it stood when the step began: the one taken off is pulled once
// more that step and no more after it, and the one behind it is not skipped.
TEST_F(QueueWorld, ThePullSkipsTheDestroyedAndWalksTheListAsItStoodWhenASignReachesBack) {
    auto* queue = StraightQueue(3, 0);  // no room: whoever is caught stays caught until its second ends
    auto* first = Visitor({1, -5, 0});
    auto* gone = Visitor({3, -5, 0});
    queue->OnTriggerEnter2D(ColliderOf(first));
    queue->OnTriggerEnter2D(ColliderOf(gone));
    Frames(20);
    Engine::GameObject::Destroy(gone->gameObject());
    Frames(1);
    auto* fresh = Visitor({3, -5, 0});
    auto* taken = Visitor({-1, -5, 0});
    auto* behind = Visitor({-3, -5, 0});
    queue->OnTriggerEnter2D(ColliderOf(taken));
    queue->OnTriggerEnter2D(ColliderOf(behind));
    ASSERT_EQ(queue->TriggeredCount(), 4u);  // the destroyed one's entry stays until somebody leaves
    // The first one's rejection (its waiting second is over first) makes `taken` walk out.
    bool reached = false;
    ride->onSign = [&](NoEnterSignType) {
        if (reached) return;
        reached = true;
        queue->OnTriggerExit2D(ColliderOf(taken));
    };
    auto y = [](Visitors::VisitorGeneric* v) { return v->Body()->position().y; };
    int frames = 0;
    float takenBefore = 0, behindBefore = 0;
    while (!reached && frames++ < 120) {
        takenBefore = y(taken);
        behindBefore = y(behind);
        Frames(1);
    }
    ASSERT_TRUE(reached);
    EXPECT_TRUE(first->WasRejectedFromBuilding("ride_1"));
    EXPECT_GT(y(taken), takenBefore);    // pulled in the step that took it off
    EXPECT_GT(y(behind), behindBefore);  // and the one behind it not skipped
    EXPECT_FALSE(queue->IsTriggered(taken));
    EXPECT_TRUE(queue->IsTriggered(behind));
    const float takenAfter = y(taken), behindAfter = y(behind);
    Frames(2);  // a physics step in them for sure (five steps come in six frames)
    EXPECT_FLOAT_EQ(y(taken), takenAfter);  // off the list: pulled no more
    EXPECT_GT(y(behind), behindAfter);
    EXPECT_FLOAT_EQ(y(fresh), -5.0f);  // never caught, never pulled
}

// A sign that makes visitors walk in while the pull is under way: those who
// came are not pulled in that step (the walk goes over the list as it stood),
// the rest of the list is not lost even if it had to grow, and the newcomers
// are pulled from the next step on.
TEST_F(QueueWorld, VisitorsCaughtWhileThePullIsUnderWayWaitForTheNextStepAndNoneBehindIsSkipped) {
    auto* queue = StraightQueue(3, 0);  // no room: whoever is caught stays caught until its second ends
    auto* first = Visitor({1, -5, 0});
    queue->OnTriggerEnter2D(ColliderOf(first));
    Frames(20);
    auto* behind = Visitor({-3, -5, 0});
    queue->OnTriggerEnter2D(ColliderOf(behind));
    std::vector<VisitorGeneric*> late;
    for (int i = 0; i < 9; ++i) late.push_back(Visitor({5.f + float(i), -6, 0}));
    bool reached = false;
    ride->onSign = [&](NoEnterSignType) {
        if (reached) return;
        reached = true;
        for (auto* v : late) queue->OnTriggerEnter2D(ColliderOf(v));
    };
    auto y = [](Visitors::VisitorGeneric* v) { return v->Body()->position().y; };
    int frames = 0;
    float behindBefore = 0;
    while (!reached && frames++ < 120) {
        behindBefore = y(behind);
        Frames(1);
    }
    ASSERT_TRUE(reached);
    EXPECT_TRUE(first->WasRejectedFromBuilding("ride_1"));
    EXPECT_GT(y(behind), behindBefore);  // walked after the list grew under the pull
    for (auto* v : late) {
        EXPECT_TRUE(queue->IsTriggered(v));
        EXPECT_FLOAT_EQ(y(v), -6.0f);  // caught in the step, not pulled in it
    }
    Frames(2);  // a physics step in them for sure (five steps come in six frames)
    for (auto* v : late) EXPECT_GT(y(v), -6.0f);
}

// The queue's own trigger, as the ride templates give it, asks a visitor again
// while it stands inside: one that walked in while it could not queue (held by
// a mascot beside the queue's mouth, or before the ride opened) joins as soon as
// it may, and pays, instead of standing at the mouth for good.
TEST_F(QueueWorld, AVisitorStandingInTheTriggerThatCouldNotQueueAsItWalkedInJoinsOnceItMay) {
    struct Case {
        const char* name;
        std::function<void(VisitorGeneric*)> hold;  // keeps the visitor from queueing as it walks in
        std::function<void()> release;              // what lets it queue later, if anything
    };
    const std::vector<Case> cases = {
        {"waiting on a mascot",
         [](VisitorGeneric* v) { v->SetWaitingTimer("mascot_mascot_ghost_7", AuraType::Mascot, 2.f); }, [] {}},
        {"the ride opens", [this](VisitorGeneric*) { ride->working = false; }, [this] { ride->working = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ledger.payments.clear();
        ride->working = true;
        auto* queue = StraightQueue(4, 3);
        auto* trigger = queue->gameObject()->AddComponent<Engine::BoxCollider2D>();
        trigger->SetIsTrigger(true);
        trigger->SetOffset({1, -1});
        trigger->SetSize({1.2f, 1.2f});
        auto* v = Visitor({1, -1, 0});  // in the trigger, below the first slot
        c.hold(v);
        Frames(60);
        EXPECT_FALSE(queue->IsTriggered(v));
        EXPECT_FALSE(v->IsQueued());
        c.release();
        Frames(150);  // the mascot's wait runs out, or the ride is open
        EXPECT_TRUE(v->IsInCurrentQueue("ride_1"));
        ASSERT_EQ(ledger.payments.size(), 1u);
        EXPECT_EQ(ledger.payments[0].amount, 7);
        EXPECT_TRUE(ride->signs.empty()) << "a visitor taken in is not turned away";
        queue->KickAllVisitors();
        Engine::GameObject::Destroy(queue->gameObject());
        Frames(1);
    }
}

// Many refused at once (a packed crowd at a closed ride): once the ride opens, each one still
// standing in the trigger is caught on its stay, whichever order they were refused in; one that
// walked out before is not, and one destroyed meanwhile is simply gone.
TEST_F(QueueWorld, OfManyRefusedAsTheyWalkedInEachStillStandingIsCaughtOnceTheRideOpensAndNoneWhoLeft) {
    ride->working = false;
    auto* queue = StraightQueue(4, 3);
    auto* trigger = queue->gameObject()->AddComponent<Engine::BoxCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetOffset({1, -1.5f});
    trigger->SetSize({3, 2});
    std::vector<VisitorGeneric*> crowd;
    for (int i = 0; i < 6; ++i) crowd.push_back(Visitor({0.2f + 0.4f * float(i), i % 2 ? -1.f : -2.f, 0}));
    Frames(60);
    for (auto* v : crowd) EXPECT_FALSE(queue->IsTriggered(v));
    VisitorGeneric* left = crowd[1];
    left->transform()->SetPosition({10, 10, 0});  // out of the trigger: its stay is over
    Engine::GameObject::Destroy(crowd[4]->gameObject());
    Frames(10);
    ride->working = true;
    Frames(150);
    for (size_t i : {0u, 2u, 3u, 5u}) {
        SCOPED_TRACE(i);
        VisitorGeneric* v = crowd[i];
        EXPECT_TRUE(v->IsInCurrentQueue("ride_1") || v->WasRejectedFromBuilding("ride_1"))
            << "caught: taken into the queue or, the queue taking one at a time, turned away";
    }
    EXPECT_FALSE(left->IsQueued());
    EXPECT_FALSE(left->WasRejectedFromBuilding("ride_1"));
    EXPECT_FALSE(queue->IsTriggered(left));
}

// A visitor walking into the trigger while it waits on something: drawn by this very ride's aura it
// joins the queue (the wait was for this ride); waiting on another building it stays out.
TEST_F(QueueWorld, AVisitorDrawnByTheRidesOwnAuraJoinsItsQueueOneWaitingElsewhereDoesNot) {
    struct Case {
        const char* waitsFor;
        AuraType type;
        bool joins;
    };
    const std::vector<Case> cases = {
        {"ride_1", AuraType::Attraction, true},
        {"ride_2", AuraType::Attraction, false},
        {"service_toilet_2", AuraType::Toilet, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waitsFor);
        ledger.payments.clear();
        ride->working = true;
        auto* queue = StraightQueue(4, 3);
        auto* trigger = queue->gameObject()->AddComponent<Engine::BoxCollider2D>();
        trigger->SetIsTrigger(true);
        trigger->SetOffset({1, -1});
        trigger->SetSize({1.2f, 1.2f});
        auto* v = Visitor({1, -1, 0});  // in the trigger: it enters at the next physics step
        v->SetWaitingTimer(c.waitsFor, c.type, 60.f);
        Frames(90);
        EXPECT_EQ(v->IsInCurrentQueue("ride_1"), c.joins);
        EXPECT_EQ(ledger.payments.size(), c.joins ? 1u : 0u);
        queue->KickAllVisitors();
        Engine::GameObject::Destroy(queue->gameObject());
        Frames(1);
    }
}

// Two rides whose queue triggers overlap where a visitor stands, neither with room: each
// catches it once and turns it away once, and then it is left alone; were it pulled again
// each time the other queue turned it away, it would be drawn to and fro between them for good.
TEST_F(QueueWorld, AVisitorInTwoOverlappingFullQueuesIsTurnedAwayByEachOnceAndThenLeftAlone) {
    FakeRide* other = Engine::GameObject::Create("Other ride")->AddComponent<FakeRide>();
    other->id = "ride_2";
    // Both triggers hold both first slots: pulled to either, the visitor stays inside both.
    auto withTrigger = [](QueueController* queue) {
        auto* trigger = queue->gameObject()->AddComponent<Engine::BoxCollider2D>();
        trigger->SetIsTrigger(true);
        trigger->SetOffset({0, -0.5f});
        trigger->SetSize({4, 3});
    };
    auto* left = Queue({{0, 0, 0}, {-3.5f, 0, 0}}, 1.0f, 0);  // no room; its first slot at (-1, 0)
    withTrigger(left);
    auto* right = Queue({{0, 0, 0}, {3.5f, 0, 0}}, 1.0f, 0);  // no room; its first slot at (1, 0)
    right->SetQueueProvider(other);
    right->SetQueueId(other->id);
    withTrigger(right);
    auto* v = Visitor({0, -1, 0});
    Frames(240);  // four seconds: each queue's waiting second has long run out
    EXPECT_EQ(ride->Count(NoEnterSignType::FullQueue), 1u);
    EXPECT_EQ(other->Count(NoEnterSignType::FullQueue), 1u);
    EXPECT_TRUE(v->WasRejectedFromBuilding("ride_1"));
    EXPECT_TRUE(v->WasRejectedFromBuilding("ride_2"));
    const auto at = v->Body()->position();
    Frames(120);
    EXPECT_FLOAT_EQ(v->Body()->position().x, at.x) << "still pulled to and fro";
    EXPECT_FLOAT_EQ(v->Body()->position().y, at.y);
    EXPECT_FALSE(v->IsQueued());
}

TEST_F(QueueWorld, AVisitorCarryingFoodIsNeverQueuedAndShowsTheNoFoodSignOnce) {
    auto* queue = StraightQueue(3, 2);
    auto* v = Visitor({1, 0, 0});
    v->SetFood(Visitors::Food::Popcorn);
    EXPECT_FALSE(queue->AddVisitor(v));
    EXPECT_EQ(ride->Count(NoEnterSignType::NoFood), 1u);
    EXPECT_EQ(session.FoodVisitor(), v);
    EXPECT_TRUE(v->WasRejectedFromBuilding("ride_1"));
    EXPECT_EQ(v->GetLastAttractedQueueId(), "ride_1");
    EXPECT_FALSE(queue->AddVisitor(v));
    EXPECT_EQ(ride->signs.size(), 1u);
    EXPECT_EQ(queue->QueueLoad(), 0);
    EXPECT_FALSE(v->IsQueued());
}

TEST_F(QueueWorld, NothingIsCaughtOrProcessedWhileTheRideDoesNotWorkOrTheParkIsDown) {
    auto* queue = StraightQueue(3, 2);
    auto* v = Visitor({1, -1, 0});
    ride->working = false;
    queue->OnTriggerEnter2D(ColliderOf(v));
    EXPECT_EQ(queue->TriggeredCount(), 0u);
    EXPECT_FALSE(v->IsWaitingForBuilding("ride_1"));
    ride->working = true;
    queue->OnParkUninitialised(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    queue->OnTriggerEnter2D(ColliderOf(v));
    Frames(30);
    EXPECT_FALSE(queue->Contains(v));
    queue->OnParkInitialised(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    Frames(2);
    EXPECT_TRUE(queue->Contains(v));
}

TEST_F(QueueWorld, KickingTakesOutTheTooUnhappyAndPopsEveryoneOnKickAll) {
    VModules::GameConfiguration::ConfigLoader::Buildings row;
    row.id = "ride_1";
    row.criticalEmotionsFilter = {Visitors::EmotionCriticalState::Laughing};
    row.allowNoncritical = true;
    auto mood = MoodData(row);
    auto* queue = StraightQueue(4, 3);
    queue->SetMoodData(mood.get());
    auto* calm = Visitor({1, 0, 0});
    ASSERT_TRUE(queue->AddVisitor(calm));
    Frames(60);
    auto* angry = Visitor({1, 0, 0});
    ASSERT_TRUE(queue->AddVisitor(angry));
    angry->GetMood()->AddValue(Visitors::MoodComponent::Anger, 0);  // the first addition of a visit is capped
    angry->GetMood()->AddValue(Visitors::MoodComponent::Anger, 100);
    ASSERT_TRUE(angry->GetMood()->IsCritical());
    std::vector<VisitorGeneric*> kicked;
    queue->KickMadVisitors(kicked);
    EXPECT_TRUE(kicked.empty()) << "not yet critical for longer than the timeout";
    Frames(90);  // the visitor's own logic counts the time it has been critical
    queue->KickMadVisitors(kicked);
    ASSERT_EQ(kicked.size(), 1u);
    EXPECT_EQ(kicked[0], angry);
    EXPECT_FALSE(angry->IsQueued());
    EXPECT_EQ(queue->QueueLoad(), 1);

    queue->KickAllVisitors();
    EXPECT_EQ(queue->QueueLoad(), 0);
    EXPECT_TRUE(WasPopped(calm));
    EXPECT_FALSE(calm->IsQueued());
    auto* path = queue->gameObject()->GetComponent<QueuePath>();
    for (int i = 0; i < path->Slots(); ++i) EXPECT_FALSE(path->IsSlotBusy(i)) << i;
}
