/*
 * Checks particle systems and keyframe clips by stepping the world a fixed tenth of a second per
 * frame, so that the expected counts and positions can be worked out by hand. The fixture resets
 * the shared World around each test, and Burst supplies a small emitter that a test adjusts before
 * it runs. Slide builds the clip the animation tests share, and EventProbe records its events with
 * the frame they arrived on. The drawing-order test also needs a headless window, because it
 * judges the order by reading a pixel back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/ParticleSystem.h"

using namespace Engine;

namespace {

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        World::Instance().SetManualFrameStep(0.1);  // ten frames a second keep the sums simple
    }
    // Runs after the tests that opened no window too, so closing the main window has to work when
    // there is none.
    void TearDown() override {
        Window::CloseMain();
        World::Instance().Reset();
    }
    // Returns a system that is not playing yet: 5 particles at time 0, then 10 a second, each
    // living 0.5 s. Callers change the fields they need before the first RunFrame or Simulate.
    ParticleSystem* Burst(bool loop, float duration) {
        auto* go = GameObject::Create("sparks");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.loop = loop;
        ps->main.duration = duration;
        ps->main.startLifetime = 0.5f;
        ps->emission.rateOverTime = 10;
        ps->emission.bursts = {{0, 5}};
        return ps;
    }
};

TEST_F(Effects, OneShotParticlesRunForTheirDurationThenStop) {
    auto* ps = Burst(false, 1.0f);
    bool stopped = false;
    ps->main.stopAction = ParticleSystemStopAction::Callback;
    ps->onStopped = [&] { stopped = true; };
    EXPECT_FALSE(ps->isPlaying());  // plays on its first frame (Start)

    // Frame 1 starts it and runs its first tenth of a second: the burst of 5 and one of 10/s.
    World::Instance().RunFrame();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 6);
    World::Instance().RunFrames(9);  // the 1 s duration is over
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());     // the last particles still live
    EXPECT_FALSE(stopped);
    // Emission ended at 1.0 s and the last particles live up to 0.5 s more, so 1.6 s of play is
    // past the 1.5 s total. The stop callback waits for that, not for the end of emission.
    World::Instance().RunFrames(6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_TRUE(stopped);
    EXPECT_FLOAT_EQ(ps->TotalDuration(), 1.5f);
}

TEST_F(Effects, LoopingRepeatsBurstsAndStopModesDiffer) {
    auto* ps = Burst(true, 0.5f);
    // With the steady rate off and a 10 s lifetime, nothing is added between bursts and nothing
    // expires, so the count is 5 for each cycle begun.
    ps->emission.rateOverTime = 0;
    ps->main.startLifetime = 10;
    World::Instance().RunFrames(9);  // 0.9 s: the cycles of 0.5 s began at 0 and 0.5, a burst each
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());  // stopping emission keeps the live particles
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);

    // Play on a parent starts the children too.
    auto* child = GameObject::Create("child", ps->transform())->AddComponent<ParticleSystem>();
    // Leaves the parent's Play as the only thing that can start the child.
    child->main.playOnAwake = false;
    ps->Play();
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(Effects, SameSeedSameParticlesAndMaxParticlesCaps) {
    auto run = [&](uint32_t seed) {
        auto* ps = Burst(true, 1.0f);
        ps->SetRandomSeed(seed);
        // Advances the system without a world frame. The x positions are copied out before the
        // object is destroyed, since the particles go with it.
        ps->Simulate(0.3f);
        std::vector<float> xs;
        for (auto& p : ps->particles()) xs.push_back(p.position.x);
        GameObject::DestroyImmediate(ps->gameObject());
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
    auto* ps = Burst(true, 1.0f);
    ps->main.maxParticles = 3;
    // Uncapped, 0.5 s would give 5 + 0.5 * 10 = 10 particles; the burst alone already exceeds the
    // cap of 3.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(Effects, ParticlesDrawInTheirSortingOrderOverSprites) {
    WindowOptions o;
    o.headless = true;
    o.width = 100;
    o.height = 100;
    Window::Open(o);
    GameObject::Create("cam")->AddComponent<Camera>();
    auto* ground = GameObject::Create("ground")->AddComponent<SpriteRenderer>();
    ground->SetSprite("Ground");
    ground->transform()->SetLocalScale({4, 4, 1});
    auto* ps = Burst(true, 1.0f);
    // Without speed the particles stay where they were emitted, and at size 2 they cover the
    // centre pixel read below.
    ps->main.startSpeed = 0;
    ps->main.startSize = 2;
    ps->main.startColor = {1, 0, 0, 1};
    ps->SetSortingOrder(5);
    World::Instance().RunFrames(3);
    unsigned char r, g, b;
    ASSERT_TRUE(Window::Main()->ReadPixel(50, 50, r, g, b));
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    ps->SetSortingOrder(-5);
    World::Instance().RunFrame();
    ASSERT_TRUE(Window::Main()->ReadPixel(50, 50, r, g, b));
    EXPECT_FALSE(r == 255 && g == 0 && b == 0);  // the ground covers them now
}

// ---- clip animation ----------------------------------------------------------------

struct EventProbe : Behaviour, IAnimationEventReceiver {
    std::vector<std::string> log;
    void OnAnimationEvent(const AnimationEvent& e) override {
        log.push_back(e.functionName + "@" + std::to_string(Time::frameCount()));
    }
};

// x runs from 0 to 10 in one second, so it is ten times the clip time. The child named Flag jumps
// from 1 to 3 at 0.5 s, because the last argument makes its curve stepped. An empty path means the
// animated object itself. Begin keeps the default event time, the clip's start.
std::shared_ptr<AnimationClip> Slide(WrapMode wrap) {
    auto clip = std::make_shared<AnimationClip>("slide");
    clip->SetWrapMode(wrap);
    clip->SetCurve("", "localPosition.x", {{0, 0}, {1, 10}});
    clip->SetCurve("Flag", "localScale.y", {{0, 1}, {0.5f, 3}}, true);
    AnimationEvent begin, half;
    begin.functionName = "Begin";
    half.time = 0.5f;
    half.functionName = "Half";
    clip->AddEvent(begin);
    clip->AddEvent(half);
    return clip;
}

TEST_F(Effects, ClipsPlaySampleAndStopWithSpeedAndNormalizedTime) {
    auto* go = GameObject::Create("car");
    auto* flag = GameObject::Create("Flag", go->transform());
    auto* anim = go->AddComponent<Animation>();
    anim->SetClip(Slide(WrapMode::Once));
    EXPECT_FALSE(anim->Play("missing"));

    World::Instance().RunFrames(3);  // started and first advanced on frame 1: 0.3 s of play
    EXPECT_NEAR(go->transform()->localPosition().x, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(flag->transform()->localScale().y, 1.0f);  // stepped: holds until 0.5 s
    AnimationState* s = (*anim)["slide"];
    ASSERT_NE(s, nullptr);
    s->SetSpeed(2);
    // At double speed one frame adds 0.2 s: 0.3 + 0.2 = 0.5, just where the stepped curve changes.
    World::Instance().RunFrame();
    EXPECT_NEAR(s->normalizedTime(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(flag->transform()->localScale().y, 3.0f);

    s->SetNormalizedTime(0.9f);
    // Writes the pose for the new time at once, with no frame in between: 0.9 * 10 = 9.
    anim->Sample();
    EXPECT_NEAR(go->transform()->localPosition().x, 9.0f, 1e-3f);
    World::Instance().RunFrame();  // past the end: a clip played once ends on its last pose
    EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 1e-3f);
    EXPECT_FALSE(anim->isPlaying());

    // Neither call may put the object back at the clip's first pose, so x keeps its 10.
    anim->Play();
    anim->Stop();
    World::Instance().RunFrame();
    EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 1e-3f);  // stopped: nothing moves
}

TEST_F(Effects, ClipEventsFireOncePerPassIncludingLoops) {
    auto* go = GameObject::Create("wheel");
    GameObject::Create("Flag", go->transform());
    auto* probe = go->AddComponent<EventProbe>();
    auto* anim = go->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(Slide(WrapMode::Loop));
    int halves = 0;
    anim->SetEventHandler("Half", [&](const AnimationEvent&) { ++halves; });

    anim->Play("slide");
    World::Instance().RunFrames(26);  // 2.6 s of a 1 s loop
    EXPECT_EQ(halves, 3);              // at 0.5, 1.5 and 2.5 s
    ASSERT_FALSE(probe->log.empty());
    EXPECT_EQ(probe->log.front(), "Begin@1");
    int begins = 0;
    // rfind from position 0 matches only at the front, so entries count whatever frame number
    // follows the name.
    for (auto& l : probe->log) begins += l.rfind("Begin", 0) == 0;
    EXPECT_EQ(begins, 3);  // at 0, 1 and 2 s
    EXPECT_TRUE(anim->IsPlaying("slide"));
    // 2.6 s is 0.6 s into the third pass, hence x = 6.
    EXPECT_NEAR(go->transform()->localPosition().x, 6.0f, 1e-3f);

    // A handler that stops the clip stops the later events of the same pass.
    anim->SetEventHandler("Begin", [&](const AnimationEvent&) { anim->Stop(); });
    // Ten frames would carry play from 2.6 to 3.6 s, over Begin at 3.0 and Half at 3.5. Stopping
    // at Begin leaves halves at 3.
    World::Instance().RunFrames(10);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(halves, 3);
}

}  // namespace
