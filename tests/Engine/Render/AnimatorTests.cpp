/*
 * Drives an Animator through a small state machine in a World whose frames are stepped by hand.
 * Each test sets parameters or calls Play, runs frames, and then reads the state name, the
 * object's x position and a log of entered and left states. Frames last a fixed 0.1 s, so clip
 * lengths translate directly into frame counts, and the expected values depend on that step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Animator.h"

using namespace Engine;

namespace {

// Moves local x from x0 to x1 over the clip. The stage's clips use separate ranges (0 to 1, 10 to
// 20, 30 to 40), so x alone tells which one is playing.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, WrapMode wrap, float x0, float x1) {
    auto c = std::make_shared<AnimationClip>(name);
    c->SetWrapMode(wrap);
    c->SetCurve("", "localPosition.x", {{0, x0}, {length, x1}});
    return c;
}

// Writes to a list it does not own, which must outlive the controller's use of it; here it is the
// fixture's log.
struct StateLog : StateMachineBehaviour {
    std::vector<std::string>* log;
    explicit StateLog(std::vector<std::string>* l) : log(l) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { log->push_back("enter " + s.name); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { log->push_back("exit " + s.name); }
};

// A show stage: "Idle" loops; a trigger opens it ("Open", played once), then it
// returns to "Idle" at the end of the clip; a bool holds it in "Show".
class Stage : public ::testing::Test {
protected:
    void SetUp() override {
        // The World is shared by all tests, so it is reset before the frame step is set and again
        // in TearDown.
        World::Instance().Reset();
        World::Instance().SetManualFrameStep(0.1);
        controller = std::make_shared<AnimatorController>("stage");
        controller->AddParameter("Open", AnimatorControllerParameterType::Trigger);
        controller->AddParameter("Showing", AnimatorControllerParameterType::Bool);
        controller->AddParameter("Level", AnimatorControllerParameterType::Int);
        controller->AddState("Idle", Clip("idle", 1, WrapMode::Loop, 0, 1));
        controller->AddState("Open", Clip("open", 0.5f, WrapMode::Once, 10, 20));
        controller->AddState("Show", Clip("show", 1, WrapMode::Loop, 30, 40));
        controller->AddState("Finale");
        controller->AddTransition("Idle", "Open", {{AnimatorConditionMode::If, "Open"}});
        // This transition has no condition: the exit time alone fires it, and 1 means one full
        // pass of the clip, 0.5 s or five frames.
        auto& back = controller->AddTransition("Open", "Idle");
        back.hasExitTime = true;
        back.exitTime = 1;
        controller->AddTransition("Idle", "Show", {{AnimatorConditionMode::If, "Showing"}});
        controller->AddTransition("Show", "Idle", {{AnimatorConditionMode::IfNot, "Showing"}});
        // Greater is strict: Level 2 stays put, 3 goes to Finale.
        controller->AddAnyStateTransition("Finale", {{AnimatorConditionMode::Greater, "Level", 2}});
        for (const char* s : {"Idle", "Open", "Show", "Finale"}) controller->AddStateBehaviour(s, std::make_shared<StateLog>(&log));
        go = GameObject::Create("stage");
        animator = go->AddComponent<Animator>();
        animator->SetController(controller);
    }
    void TearDown() override { World::Instance().Reset(); }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }
    float X() const { return go->transform()->localPosition().x; }

    std::vector<std::string> log;
    std::shared_ptr<AnimatorController> controller;
    // Raw pointers, set anew by SetUp for each test; the fixture does not free them.
    GameObject* go = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Stage, TriggersAreUsedOnceAndExitTimesReturnHome) {
    World::Instance().RunFrames(3);
    EXPECT_EQ(State(), "Idle");
    // Three frames of 0.1 s are 0.3 of the 1 s clip, and x runs from 0 to 1, so both values are
    // 0.3.
    EXPECT_NEAR(X(), 0.3f, 1e-4f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.3f, 1e-4f);

    animator->SetTrigger("Open");
    World::Instance().RunFrame();
    EXPECT_EQ(State(), "Open");
    EXPECT_NEAR(X(), 10.0f, 1e-4f);  // entered at its start
    World::Instance().RunFrames(5);  // the 0.5 s clip ends, then home
    EXPECT_EQ(State(), "Idle");
    World::Instance().RunFrames(3);
    EXPECT_EQ(State(), "Idle");  // the trigger was used up by the first transition

    // The exact list also shows that the old state is left before the new one is entered, and that
    // a looping clip does not enter its state again.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Open", "exit Open", "enter Idle"}));
}

TEST_F(Stage, BoolsHoldAStateAndAnyStateTransitionsTakeOver) {
    World::Instance().RunFrame();
    animator->SetBool("Showing", true);
    World::Instance().RunFrames(3);
    EXPECT_EQ(State(), "Show");
    EXPECT_TRUE(animator->GetBool("Showing"));
    animator->SetBool("Showing", false);
    // One frame is enough, as the way back from Show waits for no exit time.
    World::Instance().RunFrame();
    EXPECT_EQ(State(), "Idle");

    animator->SetInteger("Level", 3);
    World::Instance().RunFrame();
    EXPECT_EQ(State(), "Finale");
    World::Instance().RunFrames(3);
    EXPECT_EQ(log.back(), "enter Finale");  // never re-entered while the condition holds
    EXPECT_EQ(animator->GetInteger("Level"), 3);
}

TEST_F(Stage, PlayJumpsAndUnknownNamesAreReported) {
    Log::Capture capture;
    animator->Play("Show", -1, 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Show"));
    // No frame has run yet: Play poses the object at once, halfway from 30 to 40.
    EXPECT_NEAR(X(), 35.0f, 1e-4f);
    animator->Play("Show", -1, -1);  // already there: the time stays
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);
    animator->CrossFade("Nowhere", 0.2f);
    // An unknown state name leaves the current state alone and only logs a warning.
    EXPECT_EQ(State(), "Show");
    animator->SetTrigger("Missing");
    animator->SetBool("Level", true);  // an int, not a bool
    EXPECT_TRUE(capture.Contains(Log::Level::Warning, "Nowhere"));
    EXPECT_TRUE(capture.Contains(Log::Level::Warning, "Missing"));
    EXPECT_TRUE(capture.Contains(Log::Level::Warning, "another type"));
    EXPECT_TRUE(animator->HasState(0, "Open"));
    EXPECT_FALSE(animator->HasState(0, "Nowhere"));

    // Switched off and on, it starts over from the default state.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    World::Instance().RunFrame();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(Stage, ClipEventsOfTheStatesReachTheObject) {
    auto clip = Clip("open", 0.5f, WrapMode::Once, 10, 20);
    AnimationEvent opened;
    // The event sits at the very end of the clip, where the exit time fires too, so it must be
    // heard although the state is being left.
    opened.time = 0.5f;
    opened.functionName = "Opened";
    clip->AddEvent(opened);
    // Gives the existing state a clip with the event; the transitions from SetUp still lead in and
    // out of it.
    controller->AddState("Open", clip);
    int heard = 0;
    animator->SetEventHandler("Opened", [&](const AnimationEvent&) { ++heard; });
    World::Instance().RunFrame();
    animator->SetTrigger("Open");
    // One frame enters Open, five play it out, and the last two show that the event is not heard
    // again.
    World::Instance().RunFrames(8);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(State(), "Idle");
}

}  // namespace
