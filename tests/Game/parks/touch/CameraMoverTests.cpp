// The park camera's own moves: the allowed positions for a zoom, glides and
// jumps raised as events, following, the inertia after a flick, blocking
// between parks; and the small parts around it (the drag inertia, the top
// container, the ground colour).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/parks/touch/CameraMover.h"
#include "Game/parks/touch/ParkCameraParts.h"
#include "Game/core/faces/GuideManager.h"
#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"

using namespace Bustlefield;
using namespace Bustlefield::Touch;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Engine bounds are held as a centre and half-size extents, so the two corners are converted here:
// (0, 0, 0) and (200, 200, 0) give centre (100, 100, 0) and extents (100, 100, 0).
Engine::Bounds Box(Engine::Vector3 min, Engine::Vector3 max) {
    Engine::Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = (max - min) * 0.5f;
    return b;
}

// Each call builds a fresh object, so a test that lets the mover write into its settings can't
// disturb the next case.
std::shared_ptr<CameraInertiaSettings> Inertia(float brake, float minSpeed) {
    auto s = std::make_shared<CameraInertiaSettings>();
    s->brakeSpeedFactorPerFrame = brake;
    s->minSpeedToKeepInertia = minSpeed;
    return s;
}

// A 720 x 1280 screen at 24 pixels a unit: the view is 30 units wide, 53.3 high.
class CameraMoverTest : public ::testing::Test {
protected:
    static constexpr float kPpu = 24;

    // The order matters: the world is emptied first, the window is opened before the camera is
    // built, and the bounds are set before the first frame. The start at (50, 50) lies inside the
    // allowed range, so clamping doesn't shift it and tests can compute expected positions from
    // 50.
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::WindowOptions o;
        o.headless = true;
        Engine::Window::Open(o);
        auto* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({50, 50, -10});
        camera = go->AddComponent<Engine::Camera>();
        // Orthographic size is half the view height in units: 1280 / 24 / 2 = 26.67. It has to
        // agree with kPpu, or the pixel-to-unit sums in the drag test no longer hold.
        camera->SetOrthographicSize(1280.f / kPpu / 2);
        mover = go->AddComponent<CameraMover>();
        mover->SetCameraSpeed(10);
        // A 200 x 200 level: x and y may range over 15..185 and 26.7..173.3.
        mover->UpdateBounds(Box({0, 0, 0}, {200, 200, 0}), kPpu);
        Engine::World::Instance().RunFrame();
    }
    // The guide manager is a singleton that outlives the fixture, so the mask is lowered here too.
    // A test that fails while it is up would otherwise leave camera moves ignored in the tests
    // after it.
    void TearDown() override {
        Tutorial::GuideManager::inst().SetMaskShowing(false);
        Engine::World::Instance().Reset();
        Engine::Window::CloseMain();
    }
    Engine::Vector3 Pos() const { return camera->transform()->position(); }
    // Runs frames until the glide ends; the number of frames it took.
    int RunGlide(int maxFrames = 600) {
        // The cap keeps a glide that never ends from hanging the run. In that case the result
        // equals maxFrames, which is why callers check that it is below 600.
        int n = 0;
        while (mover->Gliding() && n < maxFrames) {
            Engine::World::Instance().RunFrame();
            ++n;
        }
        return n;
    }

    // Plain pointers to components of the world's game object, set anew by each SetUp and not to
    // be used after TearDown has reset the world.
    Engine::Camera* camera = nullptr;
    CameraMover* mover = nullptr;
};

// Each case feeds level corners to UpdateBounds and compares the resulting camera range. With a
// view 30 wide, a 200-wide level leaves 0 + 15 to 200 - 15; when the level is narrower than the
// view the two inward edges cross, and the range runs between them in swapped order.
TEST_F(CameraMoverTest, TheAllowedRangeShrinksByHalfTheViewAndANarrowLevelGivesTheRangeBetweenTheInwardEdges) {
    struct Case {
        Engine::Vector3 min, max;
        float loX, hiX, loY, hiY;
    };
    const float hh = 1280.f / kPpu / 2;  // 26.67
    // In the last case y runs from 10 - 26.67 = -16.67 to 0 + 26.67, so the allowed range is wider
    // than the level itself and reaches below zero.
    const std::vector<Case> cases = {
        {{0, 0, -2}, {200, 200, 3}, 15, 185, hh, 200 - hh},
        // 20 wide on a 30-wide view: [max.x - 15, min.x + 15], 10 units round the centre.
        {{40, 0, 0}, {60, 200, 0}, 60 - 15, 40 + 15, hh, 200 - hh},
        // Narrower in both directions.
        {{0, 0, 0}, {20, 10, 0}, 5, 15, 10 - hh, hh},
    };
    for (const auto& c : cases) {
        mover->UpdateBounds(Box(c.min, c.max), kPpu);
        const auto b = mover->CameraBounds();
        EXPECT_NEAR(b.min().x, c.loX, 1e-3);
        EXPECT_NEAR(b.max().x, c.hiX, 1e-3);
        EXPECT_NEAR(b.min().y, c.loY, 1e-3);
        EXPECT_NEAR(b.max().y, c.hiY, 1e-3);
        EXPECT_FLOAT_EQ(b.min().z, c.min.z);  // depth keeps the level's range
        EXPECT_FLOAT_EQ(b.max().z, c.max.z);
    }
}

// A glide covers a fixed fraction of the remaining distance each frame, speed times frame time, so
// steps shrink towards the target. Three targets are tried in turn: inside the bounds, outside
// them, and outside with the bounds unlocked.
TEST_F(CameraMoverTest, AGlideEasesToItsTargetAndAnOutOfBoundsTargetStopsAtTheEdgeUnlessUnlocked) {
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = {100, 80, 0}, .immediately = false, .tempUnlockBounds = false});
    EXPECT_TRUE(mover->Gliding());
    Engine::World::Instance().RunFrame();
    // One step of speed 10 over a 60th of a second: a sixth of the way.
    EXPECT_NEAR(Pos().x, 50 + 50 / 6.f, 1e-3);
    EXPECT_NEAR(Pos().y, 50 + 30 / 6.f, 1e-3);
    EXPECT_FLOAT_EQ(Pos().z, -10);  // the camera keeps its depth
    RunGlide();
    EXPECT_FALSE(mover->Gliding());
    EXPECT_NEAR(Pos().x, 100, 1e-3);
    EXPECT_NEAR(Pos().y, 80, 1e-3);

    // Beyond the right edge: the glide ends where the camera stops getting closer.
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = {400, 80, 0}, .immediately = false, .tempUnlockBounds = false});
    // A count below the cap shows that the glide ended by itself although its target can't be
    // reached, not that the helper gave up.
    EXPECT_LT(RunGlide(), 600);
    EXPECT_FALSE(mover->Gliding());
    EXPECT_NEAR(Pos().x, 185, 1e-2);
    // Unlocked, the same glide reaches it; the next bounded move comes back inside.
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = {400, 80, 0}, .immediately = false, .tempUnlockBounds = true});
    EXPECT_LT(RunGlide(), 600);
    EXPECT_NEAR(Pos().x, 400, 1e-2);
    // Even a move to the camera's own position is clamped, which pulls it from 400 back to 185.
    mover->MoveImmediately(Pos());
    EXPECT_NEAR(Pos().x, 185, 1e-3);
}

// The unlock flag has no effect on an immediate move: -300 is clamped to 15 and 500 to 173.33. The
// z of 5 in the first event is dropped as well, since the camera stays at -10.
TEST_F(CameraMoverTest, AJumpLandsAtOnceInsideTheBoundsEvenWhenItAsksToLeaveThem) {
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = {120, 60, 5}, .immediately = true, .tempUnlockBounds = false});
    EXPECT_EQ(Pos(), Engine::Vector3(120, 60, -10));
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = {-300, 500, 0}, .immediately = true, .tempUnlockBounds = true});
    EXPECT_NEAR(Pos().x, 15, 1e-3);
    EXPECT_NEAR(Pos().y, 200 - 1280.f / kPpu / 2, 1e-3);
    EXPECT_FALSE(mover->Gliding());
    // A jump also cancels a running glide.
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = {150, 100, 0}, .immediately = false, .tempUnlockBounds = false});
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = {100, 100, 0}, .immediately = true, .tempUnlockBounds = false});
    EXPECT_FALSE(mover->Gliding());
    // A glide that had survived the jump would drift from 100 towards 150 during these frames.
    Engine::World::Instance().RunFrames(5);
    EXPECT_EQ(Pos(), Engine::Vector3(100, 100, -10));
}

TEST_F(CameraMoverTest, FollowingTracksTheTargetInsideTheBoundsUntilReleased) {
    auto* visitor = Engine::GameObject::Create("Visitor");
    visitor->transform()->SetPosition({80, 60, 0});
    EventManager::Instance().Raise(GameEvents::CameraFollow{.transform = visitor->transform()});
    EXPECT_TRUE(mover->Following());
    // 120 frames are two seconds at a 60th each, enough for the camera to settle within 0.01 of
    // its target.
    Engine::World::Instance().RunFrames(120);
    EXPECT_NEAR(Pos().x, 80, 1e-2);
    EXPECT_NEAR(Pos().y, 60, 1e-2);
    // Past the edge it waits at the edge.
    visitor->transform()->SetPosition({250, 60, 0});
    Engine::World::Instance().RunFrames(120);
    EXPECT_NEAR(Pos().x, 185, 1e-2);
    // Released, the camera stays; a destroyed target is let go of too.
    EventManager::Instance().Raise(GameEvents::CameraFollow{.transform = nullptr});
    // The target is brought back inside the bounds, so a camera that was still following would
    // leave 185.
    visitor->transform()->SetPosition({100, 100, 0});
    Engine::World::Instance().RunFrames(30);
    EXPECT_NEAR(Pos().x, 185, 1e-2);
    EventManager::Instance().Raise(GameEvents::CameraFollow{.transform = visitor->transform()});
    Engine::GameObject::Destroy(visitor);
    Engine::World::Instance().RunFrames(2);
    EXPECT_FALSE(mover->Following());
}

// The finger's moves pass their displacement along, and lifting the finger turns the last one into
// a speed that is multiplied by the brake factor after each step.
TEST_F(CameraMoverTest, AFlickGlidesOnAndBrakesUntilTheMinimumSpeed) {
    mover->m_inertiaSettings = Inertia(0.9f, 1.f);
    ASSERT_TRUE(mover->EnableInertia());
    // A finger pans 0.5 units a frame to the right, then lifts.
    mover->SetUnderInertia(false);
    for (int i = 1; i <= 3; ++i) mover->MoveImmediately({50 + 0.5f * i, 50, -10}, Engine::Vector2{0.5f, 0});
    mover->SetUnderInertia(true);
    EXPECT_NEAR(mover->InertiaSpeed(), 30, 1e-3);  // 0.5 units in a 60th of a second
    Engine::World::Instance().RunFrame();
    // First step: the last displacement times speed times frame time.
    EXPECT_NEAR(Pos().x, 51.5f + 0.5f * 30 / 60, 1e-3);
    EXPECT_NEAR(mover->InertiaSpeed(), 27, 1e-3);
    // Speed falls as 30 * 0.9^n and reaches 1 or less at n = 33, so 60 frames leave ample room for
    // the stop.
    Engine::World::Instance().RunFrames(60);
    EXPECT_FALSE(mover->UnderInertia());
    EXPECT_FLOAT_EQ(mover->InertiaSpeed(), 0);
    const float stopped = Pos().x;
    // The series 0.25 * (1 + 0.9 + ...) stops once the speed is at or below 1.
    EXPECT_GT(stopped, 53.5f);
    // The upper limit is the sum of the endless series, 0.25 / 0.1 = 2.5 units, hence 54. The
    // cut-off at the minimum speed must end the slide short of it.
    EXPECT_LT(stopped, 51.5f + 0.25f / (1 - 0.9f));
    Engine::World::Instance().RunFrames(10);
    EXPECT_FLOAT_EQ(Pos().x, stopped);
}

// The weak brake of 0.95 and the low floor of 0.1 let a slide run on for many frames, so a stop
// within a few frames comes from the cancelling and not from fading out.
TEST_F(CameraMoverTest, AFingerDownAGlideOrAFollowCancelTheInertia) {
    mover->m_inertiaSettings = Inertia(0.95f, 0.1f);
    // Finger down, one unit to the right, finger up. No displacement is passed here, unlike in the
    // flick test, so the mover is left to its default for it.
    auto flick = [&] {
        mover->SetUnderInertia(false);
        mover->MoveImmediately(Pos() + Engine::Vector3{1, 0, 0});
        mover->SetUnderInertia(true);
    };
    flick();
    Engine::World::Instance().RunFrame();
    ASSERT_TRUE(mover->UnderInertia());
    mover->SetUnderInertia(false);  // a finger comes down
    const auto held = Pos();
    Engine::World::Instance().RunFrames(3);
    EXPECT_EQ(Pos(), held);

    flick();
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = {60, 60, 0}, .immediately = false, .tempUnlockBounds = false});
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(mover->UnderInertia());
    EXPECT_FLOAT_EQ(mover->InertiaSpeed(), 0);
}

// A null settings pointer and a brake factor of 0 both count as inertia switched off. The finger's
// own move must still take effect; what is missing is the slide after it.
TEST_F(CameraMoverTest, WithoutInertiaSettingsOrWithBrakeZeroTheCameraStopsWithTheFinger) {
    for (auto settings : {std::shared_ptr<CameraInertiaSettings>(), Inertia(0, 0)}) {
        mover->m_inertiaSettings = settings;
        EXPECT_FALSE(mover->EnableInertia());
        mover->SetUnderInertia(false);
        mover->MoveImmediately(Pos() + Engine::Vector3{2, 0, 0});
        mover->SetUnderInertia(true);
        const auto lifted = Pos();
        Engine::World::Instance().RunFrames(5);
        EXPECT_EQ(Pos(), lifted);
        EXPECT_FLOAT_EQ(mover->InertiaSpeed(), 0);  // nothing was recorded
    }
}

// The delta is added to the stored factor, clamped, written back and returned: 0.8 + 0.5 gives 1,
// and 0.8 - 1 gives 0, which also switches inertia off. A factor of 1 still counts as enabled.
TEST_F(CameraMoverTest, TheBrakeTuningIsKeptBetweenZeroAndOne) {
    struct Case {
        float brake, delta, expected;
        bool enabled;
    };
    for (const Case& c : {Case{0.8f, 0.5f, 1, true}, Case{0.8f, -1, 0, false}, Case{0.8f, 0.1f, 0.9f, true}}) {
        mover->m_inertiaSettings = Inertia(c.brake, 1);
        EXPECT_FLOAT_EQ(mover->SetDeltaSpeedFactor(c.delta), c.expected);
        EXPECT_FLOAT_EQ(mover->m_inertiaSettings->brakeSpeedFactorPerFrame, c.expected);
        EXPECT_EQ(mover->EnableInertia(), c.enabled);
    }
}

// The two refusals differ. Between parks a glide request is held and starts once the park is
// initialised, while under the mask a request is lost for good.
TEST_F(CameraMoverTest, MovesWaitBetweenParksAndAreDroppedUnderTheGuideMask) {
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = true});
    EXPECT_TRUE(mover->Blocked());
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = {100, 100, 0}, .immediately = false, .tempUnlockBounds = false});
    Engine::World::Instance().RunFrames(10);
    EXPECT_EQ(Pos(), Engine::Vector3(50, 50, -10));
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_FALSE(mover->Blocked());
    Engine::World::Instance().RunFrame();
    // One frame of the held glide has run, so the camera is on its way to 100 and a check for any
    // progress is enough.
    EXPECT_GT(Pos().x, 50);

    // Under the mask a move is ignored, not queued.
    Tutorial::GuideManager::inst().SetMaskShowing(true);
    const auto masked = Pos();
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = {20, 30, 0}, .immediately = true, .tempUnlockBounds = false});
    // The mask stops direct calls as well as events.
    mover->MoveImmediately({30, 40, -10});
    EXPECT_EQ(Pos(), masked);
    Tutorial::GuideManager::inst().SetMaskShowing(false);
    // This frame would carry out a queued move, so the unchanged position shows that none was
    // kept.
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(Pos(), masked);
}

TEST(CameraInertiaSettings, ReadsTheFileAndRejectsMalformedOnes) {
    auto s = CameraInertiaSettings::FromJson(R"({"brakeSpeedFactorPerFrame": 0.9, "minSpeedToKeepInertia": 2})");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->brakeSpeedFactorPerFrame, 0.9f);
    EXPECT_FLOAT_EQ(s->minSpeedToKeepInertia, 2);
    // A factor above 1 is clamped, not rejected, and the absent minimum speed doesn't make the
    // file invalid.
    EXPECT_FLOAT_EQ(CameraInertiaSettings::FromJson(R"({"brakeSpeedFactorPerFrame": 3})")->brakeSpeedFactorPerFrame, 1);
    // Capture begins after the valid reads, so the count of three is one message for each failure
    // below: broken JSON, a wrong value type and a missing file.
    Engine::Log::Capture log;
    EXPECT_EQ(CameraInertiaSettings::FromJson("[1, 2"), nullptr);
    EXPECT_EQ(CameraInertiaSettings::FromJson(R"({"brakeSpeedFactorPerFrame": "fast"})"), nullptr);
    EXPECT_EQ(CameraInertiaSettings::Load("Configs/NoSuchInertia"), nullptr);
    EXPECT_EQ(log.Count("[CameraMover]"), 3u);
}

// ---- parts ---------------------------------------------------------------------------------

std::vector<GameEvents::CameraMove> g_moves;
void OnMove(const GameEvents::CameraMove& e) { g_moves.push_back(e); }

class CameraPartsTest : public CameraMoverTest {
protected:
    void SetUp() override {
        CameraMoverTest::SetUp();
        g_moves.clear();
        EventManager::Instance().AddListener(EventDelegate<GameEvents::CameraMove>(&OnMove));
    }
    void TearDown() override {
        // Removal passes a newly built delegate, so it relies on delegates of the same function
        // comparing equal.
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::CameraMove>(&OnMove));
        CameraMoverTest::TearDown();
    }
};

// The drag's velocity is the step of the last touch move in world units. After the release it is
// added to the target's position and sent as immediate camera moves, until the smoothing time is
// over.
TEST_F(CameraPartsTest, ADraggedObjectSlidesOnAfterTheReleaseAndTheSlideFadesWithinItsTime) {
    auto* ball = Engine::GameObject::Create("Ball");
    ball->transform()->SetPosition({50, 50, 0});
    auto* drag = Engine::GameObject::Create("Drag")->AddComponent<InertiaDrag>();
    drag->m_target = ball;
    // The value sits between 6/60 = 0.1 and 7/60 = 0.117, so rounding in the summed frame times
    // can't change the number of moves.
    drag->m_smoothTime = 0.105f;
    Engine::World::Instance().RunFrame();
    auto& bus = EventManager::Instance();
    // Touches are given in pixels, so the ball's place is projected first; kPpu pixels then equal
    // one world unit.
    const Engine::Vector3 s = camera->WorldToScreenPoint({50, 50, 0});
    bus.Raise(GameEvents::TouchStarted{.pos = {s.x + 10, s.y, 0}});
    bus.Raise(GameEvents::TouchMoved{.pos = {s.x + 10 + kPpu, s.y, 0}});      // one unit right
    bus.Raise(GameEvents::TouchMoved{.pos = {s.x + 10 + 3 * kPpu, s.y, 0}});  // two more
    // The last move spans 3 - 1 = 2 units; the 3 units of the whole drag don't count.
    EXPECT_NEAR(drag->Velocity().x, 2, 1e-3);
    Engine::World::Instance().RunFrames(2);
    EXPECT_TRUE(g_moves.empty());  // nothing while the finger is down

    bus.Raise(GameEvents::TouchEnded{.pos = {s.x + 10 + 3 * kPpu, s.y, 0}});
    // More frames than the slide needs, so a slide that ran past its time would show up as extra
    // moves.
    Engine::World::Instance().RunFrames(12);
    // Frames at 0, 1/60 ... 6/60 s fit in 0.105 s: seven immediate, bounded moves.
    ASSERT_EQ(g_moves.size(), 7u);
    for (const auto& m : g_moves) {
        EXPECT_TRUE(m.immediately);
        EXPECT_FALSE(m.tempUnlockBounds);
    }
    EXPECT_NEAR(g_moves[0].pos.x, 52, 1e-3);  // full velocity first
    EXPECT_NEAR(g_moves[1].pos.x, 52, 1e-3);  // 2 units, faded by 0 ...
    EXPECT_NEAR(g_moves[2].pos.x, 50 + 2 * (1 - 1 / 60.f), 1e-3);  // ... then by the time passed
    EXPECT_FALSE(drag->UnderInertia());

    // No slide while a menu is open.
    g_moves.clear();
    // The menu is reported open before the touch begins, and the same kind of drag as above then
    // has to send nothing.
    bus.Raise(GameEvents::MenuStatusChanged{.type = Menu::MenuElement::Main, .active = true, .m_rect = nullptr});
    bus.Raise(GameEvents::TouchStarted{.pos = {s.x, s.y, 0}});
    bus.Raise(GameEvents::TouchMoved{.pos = {s.x + kPpu, s.y, 0}});
    bus.Raise(GameEvents::TouchEnded{.pos = {s.x + kPpu, s.y, 0}});
    Engine::World::Instance().RunFrames(5);
    EXPECT_TRUE(g_moves.empty());
}

// Height comes from centre plus extent: 12 + 12 = 24, then 20 + 20 = 40. Depth follows the same
// sum, 1 + 2 = 3. Starting from (7, 7, 7) shows that all three axes are overwritten.
TEST_F(CameraPartsTest, TheTopContainerSitsOnTheTopEdgeOfEachAnnouncedBox) {
    auto* top = Engine::GameObject::Create("TopContainer");
    top->transform()->SetPosition({7, 7, 7});
    top->AddComponent<TopContainer>();
    Engine::World::Instance().RunFrame();
    EventManager::Instance().Raise(
        GameEvents::ParkUpdatedBounds{.bounds = GameEvents::Bounds{{48, 12, 1}, {48, 12, 2}}});
    EXPECT_EQ(top->transform()->position(), Engine::Vector3(0, 24, 3));
    EventManager::Instance().Raise(
        GameEvents::ParkUpdatedBounds{.bounds = GameEvents::Bounds{{48, 20, 0}, {48, 20, 0}}});
    EXPECT_EQ(top->transform()->position(), Engine::Vector3(0, 40, 0));
}

TEST_F(CameraPartsTest, TheParkColourPaintsTheCameraBackground) {
    Engine::GameObject* other = Engine::GameObject::Create("Ground");
    // The object is switched off while the component is added, so the colour is in place before
    // activation. Painting happens on SetActive(true) itself, as no frame is run before the check.
    other->SetActive(false);
    auto* c = other->AddComponent<CameraParkColor>();
    c->m_groundColor = {0.1f, 0.2f, 0.3f, 1};
    other->SetActive(true);
    EXPECT_EQ(camera->backgroundColor(), Engine::Color(0.1f, 0.2f, 0.3f, 1));
}

}  // namespace
