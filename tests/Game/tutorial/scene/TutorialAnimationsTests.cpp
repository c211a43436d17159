// The camera-and-highlight mover of a level and the looping swipe hint: the
// hint's pose at the moments its tracks turn, the loop's restart, and what
// the mover asks for when its object is switched on.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/tutorial/scene/TutorialAnimations.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using Pose = T::TutorialFingerAnimation::Pose;

// The world is reset on both sides of a test, so no recorder or sprite from one test sees the
// frames of another.
class TutorialAnimationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        clock = std::make_shared<Engine::ManualClock>();
        Engine::World::Instance().SetClock(clock);
    }
    void TearDown() override { Engine::World::Instance().Reset(); }
    std::shared_ptr<Engine::ManualClock> clock;
};

TEST_F(TutorialAnimationsTest, TheSwipeHintsTracksTurnAtTheirTimes) {
    // One row is the whole pose at time t in seconds: alphas from 0 to 1, the slide in units from
    // the start place, and the finger's scale.
    struct Case {
        float t;
        float fingerAlpha, offsetX, fingerScale, attractionAlpha;
        bool attractionVisible;
    };
    // Ease-in-out-sine midpoints are exactly half way.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 1.187f, 0.0f, false},
        {1.0f / 30, 0.5f, 0.0f, 1.187f - (1.187f - 1.056f) * (1.0f / 30) / 0.1667f, 0.0f, false},
        {0.1667f, 1.0f, 0.0f, 1.056f, 0.0f, false},
        {0.2f, 1.0f, 0.0f, 1.061f, 0.0f, true},
        {0.2f + 1.0f / 30, 1.0f, 0.0f, 1.067f, 1.0f, true},
        {0.3f, 1.0f, 0.0f, 1.067f, 1.0f, true},
        {0.6f, 1.0f, -1.6716f, 1.067f, 1.0f, true},  // both fades turn
        {0.65f, 0.9619f, -2.15f, 1.067f, 0.9619f, true},
        {0.8f, 0.5f, -3.4905f, 1.067f, 0.5f, true},
        {1.0f, 0.0f, -4.3f, 1.067f, 0.0f, true},
        {1.2f, 0.0f, -4.3f, 1.067f, 0.0f, true},  // the pause
    };
    // The slide runs from 0.3 s to 1.0 s and eases over 4.3 units, so 0.65 s is its middle and
    // gives -2.15. The fade out runs from 0.6 s to 1.0 s: at 0.65 s it is an eighth through, and
    // (1 + cos 22.5°) / 2 gives 0.9619. A change to one track's times moves several rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const Pose p = T::TutorialFingerAnimation::Sample(c.t);
        EXPECT_NEAR(p.fingerAlpha, c.fingerAlpha, 0.01f);
        EXPECT_NEAR(p.offsetX, c.offsetX, 0.01f);
        EXPECT_NEAR(p.fingerScale, c.fingerScale, 0.01f);
        EXPECT_NEAR(p.attractionAlpha, c.attractionAlpha, 0.01f);
        EXPECT_EQ(p.attractionVisible, c.attractionVisible);
    }
    // After 1.3333 s the loop starts again where it began.
    const Pose again = T::TutorialFingerAnimation::Sample(T::TutorialFingerAnimation::kLoopSeconds + 0.65f);
    // The middle of the slide is where the offset changes fastest, about 9.6 units a second, so
    // even a small error in the loop length would exceed the tolerance.
    EXPECT_NEAR(again.offsetX, -2.15f, 0.01f);
}

TEST_F(TutorialAnimationsTest, TheHintStandsAtItsElementAndMovesBothSpritesFromTheirPlaces) {
    auto* element = Engine::GameObject::Create("Slot");
    element->transform()->SetPosition({9, 8, 0});
    auto* hint = Engine::GameObject::Create("SwipeHint");
    // Off while it is being put together, so the animation starts with its element and both
    // sprites already set.
    hint->SetActive(false);
    auto* finger = Engine::GameObject::Create("Finger", hint->transform());
    // A start place other than zero shows that the slide is added to the sprite's own position and
    // does not replace it.
    finger->transform()->SetLocalPosition({0.4f, -0.6f, 0});
    auto* attraction = Engine::GameObject::Create("Attraction", hint->transform());
    auto* a = hint->AddComponent<T::TutorialFingerAnimation>();
    a->m_element = Engine::Ref<Engine::Transform>(element->transform());
    a->m_finger = finger->AddComponent<Engine::SpriteRenderer>();
    a->m_attraction = attraction->AddComponent<Engine::SpriteRenderer>();
    hint->SetActive(true);
    Engine::World::Instance().RunFrame();
    ASSERT_TRUE(a->Playing());
    EXPECT_EQ(hint->transform()->position().x, 9);
    EXPECT_EQ(hint->transform()->position().y, 8);
    EXPECT_FALSE(a->m_attraction->enabled()) << "hidden for its first 0.2 s";

    // Frames until 1 s in: both have slid the full 4.3 units from where they stood.
    const double started = Engine::Time::time();
    // Ends after 0.98 s, with 600 frames as a limit in case the clock does not advance. The slide
    // is then within about 0.01 of its end, and a frame too many does no harm, as the pose holds
    // until the loop restarts at 1.3333 s.
    for (int i = 0; i < 600 && Engine::Time::time() - started < 0.98; ++i) Engine::World::Instance().RunFrame();
    // The finger began at 0.4 and so ends near -3.9, while the attraction began at 0 and ends near
    // -4.3.
    EXPECT_NEAR(finger->transform()->localPosition().x, 0.4f - 4.3f, 0.05f);
    EXPECT_NEAR(finger->transform()->localPosition().y, -0.6f, 1e-4f);
    EXPECT_NEAR(attraction->transform()->localPosition().x, -4.3f, 0.05f);
    EXPECT_LT(a->m_finger->color().a, 0.05f);
}

TEST_F(TutorialAnimationsTest, SwitchedOnTheMoverBringsTheCameraAndAsksForTheOpeningRidesHighlight) {
    Recorder<GameEvents::OpenAttractionTutoralMaskRequest> masks;
    Recorder<GameEvents::CameraMove> moves;
    auto* spot = Engine::GameObject::Create("OpeningTutorialMove");
    // Switched off before the mover is added, so that the later switching on is the first moment
    // it can act, with its position already set.
    spot->SetActive(false);
    spot->transform()->SetPosition({4.5f, 8.5f, 0});
    spot->AddComponent<T::TutorialMove>();
    EXPECT_EQ(masks.size(), 0u) << "nothing while its object is off";
    spot->SetActive(true);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(moves.events[0].immediately);
    EXPECT_EQ(moves.events[0].pos.x, 4.5f);
    EXPECT_EQ(moves.events[0].pos.y, 8.5f);
    ASSERT_EQ(masks.size(), 1u);
    const auto& m = masks.events[0];
    // The highlight is tied to the mover's own transform, with a fixed square of 700 and neither
    // hand nor text.
    EXPECT_EQ(m.m_rect, spot->transform());
    EXPECT_TRUE(m.m_worldObj);
    EXPECT_FLOAT_EQ(m.m_rectSize_x, 700);
    EXPECT_FLOAT_EQ(m.m_rectSize_y, 700);
    EXPECT_FALSE(m.m_showHand);
    EXPECT_FALSE(m.m_handtop);
    EXPECT_TRUE(m.m_tutorailText.empty());
    // Each switching on asks again.
    spot->SetActive(false);
    spot->SetActive(true);
    EXPECT_EQ(masks.size(), 2u);
}

}  // namespace
}  // namespace TutorialTests
