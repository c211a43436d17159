/*
 * Drives tweens, sequences and delayed calls frame by frame through the World and checks the
 * values they write. A tween reads its start through a getter and writes through a setter, and
 * both capture locals of the test by reference, so no frame may run after those locals are gone.
 * The expected numbers assume 60 frames per second: 30 frames are half a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Tween/Tween.h"

using namespace Engine;
using namespace Engine::Tweening;

namespace {
// World is one shared instance, so it is reset on both sides of a test to keep tweens and objects
// from reaching the next one.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { World::Instance().Reset(); }
    void TearDown() override { World::Instance().Reset(); }
    void Frames(int n) { World::Instance().RunFrames(n); }
};
}  // namespace

TEST_F(TweenTest, ValueFollowsEaseAndCompletesOnce) {
    float v = 0;
    int completed = 0;
    To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f)->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(30);
    // One frame moves the value by about 0.017, so the tolerance forgives a single frame of
    // offset.
    EXPECT_NEAR(v, 0.5f, 0.02f);
    // 70 frames in all run past the 60 the tween needs, which would expose a second completion
    // call.
    Frames(40);
    EXPECT_FLOAT_EQ(v, 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(TweenTest, DelayTimeScaleAndUnscaled) {
    Time::SetTimeScale(0);
    float scaled = 0, unscaled = 0;
    To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.f, 0.5f);
    // SetUpdate(true) makes the tween ignore the time scale, so it runs although scaled time
    // stands still.
    To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.f, 0.5f)->SetUpdate(true).SetDelay(0.25f);
    Frames(10);
    EXPECT_FLOAT_EQ(unscaled, 0);  // still in its delay
    // 50 frames are 0.83 s, enough for the 0.25 s delay plus the 0.5 s of motion.
    Frames(40);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenTest, SequenceStepsCallbacksAndRestart) {
    float alpha = 0.7f, scale = 1;
    std::vector<std::string> calls;
    auto seq = NewSequence();
    // A step of zero length sets its end value at once, so the next step rises from 0. Had that
    // step taken its start when it was built, it would begin at 0.7.
    seq->Append(To([&] { return alpha; }, [&](float x) { alpha = x; }, 0.f, 0.f));
    seq->Append(To([&] { return alpha; }, [&](float x) { alpha = x; }, 1.f, 0.5f)->SetEase(Ease::Linear));
    // Join runs beside the step appended last, so it adds nothing to the total of 0.5 s.
    seq->Join(To([&] { return scale; }, [&](float x) { scale = x; }, 2.f, 0.25f)->SetEase(Ease::Linear));
    seq->AppendCallback([&] { calls.push_back("end"); });
    // Without this the finished sequence would be removed and could not be restarted below.
    seq->SetAutoKill(false);
    seq->OnComplete([&] { calls.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 0.5f);
    Frames(1);
    EXPECT_LT(alpha, 0.1f);  // jumped to 0 at once, then rising
    Frames(14);              // 0.25 s
    EXPECT_NEAR(alpha, 0.5f, 0.02f);
    EXPECT_NEAR(scale, 2.f, 0.01f);
    Frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "complete"}));
    EXPECT_FLOAT_EQ(alpha, 1.f);

    // Restart replays the same motion from the same start values.
    alpha = 0.9f;
    seq->Restart();
    // No frame has run since Restart: the zero-length first step is applied inside the call.
    EXPECT_FLOAT_EQ(alpha, 0.f);
    Frames(40);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_TRUE(seq->IsActive());
}

TEST_F(TweenTest, KillCompleteAndLoops) {
    float v = 0;
    auto t = To([&] { return v; }, [&](float x) { v = x; }, 10.f, 1.f);
    t->SetTarget(&v);
    Frames(5);
    // Kill finds tweens by the target set above. Passing true jumps them to their end value first,
    // hence 10 after only five frames, and the result counts the tweens hit.
    EXPECT_EQ(Kill(&v, true), 1);
    EXPECT_FLOAT_EQ(v, 10.f);
    EXPECT_FALSE(t->IsActive());

    float y = 0;
    auto yoyo = To([&] { return y; }, [&](float x) { y = x; }, 1.f, 0.5f);
    yoyo->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // The first loop takes 0.5 s; 0.25 s into the second, the value has fallen halfway from 1 to
    // 0.
    Frames(45);  // 0.75 s: on its way back
    EXPECT_NEAR(y, 0.5f, 0.03f);
    Frames(30);
    EXPECT_FLOAT_EQ(y, 0.f);

    int fired = 0;
    DelayedCall(0.5f, [&] { ++fired; });
    // The delay is 30 frames, so the count is checked one frame before and one after, clear of
    // rounding.
    Frames(29);
    EXPECT_EQ(fired, 0);
    Frames(2);
    EXPECT_EQ(fired, 1);
}
