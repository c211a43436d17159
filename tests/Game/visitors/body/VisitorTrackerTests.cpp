// The tutorial's visitor tracker, fed by real moods through their visitors:
// one candidate per tracked critical state and mood component, kept until it
// leaves that state or the park.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/core/session/ParkSession.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/body/VisitorTracker.h"
#include "tests/Game/visitors/MoodFixture.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;
using Bustlefield::Visitors::Testing::FakeCurrencies;
using Bustlefield::Visitors::Testing::FakeParks;
using CS = Bustlefield::Visitors::EmotionCriticalState;
using MC = Bustlefield::Visitors::MoodComponent;

namespace {

// A visitor whose mood comes from the test's emotion catalogue.
class MoodyVisitor : public Visitor {
public:
    VisitorMood* GetMood() override { return mood.get(); }
    std::unique_ptr<VisitorMood> mood;
};

class VisitorTrackerTest : public Testing::MoodTest {
protected:
    void SetUp() override {
        MoodTest::SetUp();
        Engine::World::Instance().Reset();
        tracker = VisitorTracker::Of(&session);
    }
    void TearDown() override { Engine::World::Instance().Reset(); }

    MoodyVisitor* Make() {
        auto* v = Engine::GameObject::Create("Visitor")->AddComponent<MoodyVisitor>();
        v->Construct(nullptr, nullptr, &currencies, nullptr, nullptr, &parks, &session);
        v->mood = std::make_unique<VisitorMood>();
        v->mood->Init(v, Settings(), manager.get(), nullptr);
        return v;
    }

    FakeParks parks;
    FakeCurrencies currencies;
    Session::ParkSession session;
    VisitorTracker* tracker = nullptr;
};

TEST_F(VisitorTrackerTest, TheSessionKeepsOneTrackerWithTheDefaultTrigger) {
    EXPECT_EQ(VisitorTracker::Of(&session), tracker);
    EXPECT_FLOAT_EQ(tracker->TriggerValue(), 50.0f);
    EXPECT_EQ(VisitorTracker::Of(nullptr), nullptr);
}

TEST_F(VisitorTrackerTest, TheFirstVisitorToReachTheTriggerStaysTheCandidateUntilItDropsBelow) {
    tracker->AddTracker(CS::None, MC::Fun);
    auto* first = Make();
    auto* second = Make();
    first->mood->SetValue(MC::Fun, 49.0f);
    EXPECT_FALSE(tracker->HaveVisitorOfSpecifiedMood(MC::Fun));
    first->mood->SetValue(MC::Fun, 50.0f);  // exactly the trigger counts
    second->mood->SetValue(MC::Fun, 80.0f);
    EXPECT_EQ(tracker->GetVisitorOfSpecifiedMood(MC::Fun), first);
    first->mood->SetValue(MC::Fun, 20.0f);
    EXPECT_FALSE(tracker->HaveVisitorOfSpecifiedMood(MC::Fun));
    // The other visitor above the trigger becomes the candidate at its next change only.
    second->mood->SetValue(MC::Fun, 81.0f);
    EXPECT_EQ(tracker->GetVisitorOfSpecifiedMood(MC::Fun), second);
    // A component nobody tracks is not recorded.
    first->mood->SetValue(MC::Anger, 90.0f);
    EXPECT_FALSE(tracker->HaveVisitorOfSpecifiedMood(MC::Anger));
}

// The moods hear what the tracker tracks now, not what it tracked when they
// were made: a tutorial step starting later is told of the changes.
TEST_F(VisitorTrackerTest, MoodsMadeBeforeATrackerStartsAreHeardFromThen) {
    auto* v = Make();
    v->mood->SetValue(MC::Fun, 60.0f);
    tracker->AddTracker(CS::None, MC::Fun);
    EXPECT_FALSE(tracker->HaveVisitorOfSpecifiedMood(MC::Fun)) << "a change before the tracking is not recorded";
    v->mood->SetValue(MC::Fun, 70.0f);
    EXPECT_EQ(tracker->GetVisitorOfSpecifiedMood(MC::Fun), v);

    tracker->Init(30.0f);
    tracker->AddTracker(CS::None, MC::Anger);
    auto* w = Make();
    w->mood->SetValue(MC::Anger, 40.0f);
    EXPECT_EQ(tracker->GetVisitorOfSpecifiedMood(MC::Anger), w);
}

TEST_F(VisitorTrackerTest, ACriticalCandidateFollowsItsVisitorFromStateToState) {
    tracker->AddTracker(CS::Angry, MC::None);
    tracker->AddTracker(CS::Sick, MC::None);
    auto* v = Make();
    auto* other = Make();
    // Laughing is not tracked and has no entry: nothing is recorded.
    v->mood->SetValue(MC::Fun, 100.0f);
    EXPECT_FALSE(tracker->HaveVisitorOfCriticalState(CS::Laughing));
    v->mood->SetValue(MC::Fun, 10.0f);
    v->mood->SetValue(MC::Anger, 100.0f);
    EXPECT_EQ(tracker->GetVisitorInCriticalState(CS::Angry), v);
    other->mood->SetValue(MC::Anger, 100.0f);
    EXPECT_EQ(tracker->GetVisitorInCriticalState(CS::Angry), v) << "the first angry visitor keeps its place";
    // Sickness outranks anger: the visitor's main state moves and it leaves the angry entry.
    v->mood->SetValue(MC::Nausea, 100.0f);
    EXPECT_EQ(tracker->GetVisitorInCriticalState(CS::Sick), v);
    EXPECT_FALSE(tracker->HaveVisitorOfCriticalState(CS::Angry));
}

TEST_F(VisitorTrackerTest, AVisitorLeavingTheParkLeavesEveryTrack) {
    tracker->AddTracker(CS::Angry, MC::Fun);
    auto* v = Make();
    v->mood->SetValue(MC::Fun, 60.0f);
    v->mood->SetValue(MC::Anger, 100.0f);
    tracker->AddVisitorWithArrowToTracker(v);
    ASSERT_TRUE(tracker->HaveVisitorOfCriticalState(CS::Angry));
    ASSERT_TRUE(tracker->HaveVisitorWithArrow(v));
    v->LeaveTutorialTracks();
    EXPECT_FALSE(tracker->HaveVisitorOfCriticalState(CS::Angry));
    EXPECT_FALSE(tracker->HaveVisitorOfSpecifiedMood(MC::Fun));
    EXPECT_FALSE(tracker->HaveVisitorWithArrow(v));
}

TEST_F(VisitorTrackerTest, ADestroyedCandidateCountsAsAbsentAndIsReplaced) {
    tracker->AddTracker(CS::Angry, MC::None);
    auto* gone = Make();
    gone->mood->SetValue(MC::Anger, 100.0f);
    Engine::GameObject::DestroyImmediate(gone->gameObject());
    EXPECT_FALSE(tracker->HaveVisitorOfCriticalState(CS::Angry));
    auto* next = Make();
    next->mood->SetValue(MC::Anger, 100.0f);
    EXPECT_EQ(tracker->GetVisitorInCriticalState(CS::Angry), next);
}

}  // namespace
