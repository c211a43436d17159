// The park's touch chain in its priority order, driven by scripted fingers
// through the touch reader: draggables, rides, visitors, the blocker and the
// camera's pan, pinch and scripted zoom.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/core/session/ParkSession.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/parks/touch/CameraMover.h"
#include "Game/parks/touch/ParkControls.h"
#include "Game/ui/touch/TouchControls.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using namespace Bustlefield::Touch;
using Bustlefield::ParksSystem::Draggable;
using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Plays scripted fingers against a full touch chain and checks who answers. The fixture adds the
// controls in priority order, so a press goes to the first control that wants it, and one that is
// refused later can pass further down to the camera. Plain functions listen for the game's events
// and write each as a short line into the running test's list, reached through this pointer. Tests
// then compare those lines, the session's selection and the camera's position or size. Time moves
// only when a test runs frames, so holding a finger still means pressing again.
std::vector<std::string>* g_events = nullptr;

// Stands in for a ride at the end of a tap: it counts the taps that reach it through the
// interface, without any building behind it.
struct TestRide : Engine::Behaviour, IRideTapTarget {
    int taps = 0;
    void OnTap() override { ++taps; }
};

// A visitor that a touch can find. Its type decides which menu the tap asks for, so a test can
// turn it into a ghost by changing one field.
struct TestVisitor : Engine::Behaviour, ITouchableVisitor {
    VisitorGenericType type = VisitorGenericType::Visitor;
    // The session only keeps the pointer (alive with this component); any distinct address stands for a body.
    Visitors::VisitorGeneric* TouchedVisitor() override { return reinterpret_cast<Visitors::VisitorGeneric*>(this); }
    VisitorGenericType TouchVisitorType() const override { return type; }
};

void OnTapped(const GameEvents::DraggableTapped& e) { g_events->push_back("tap " + e.draggable->gameObject()->name()); }
void OnHold(const GameEvents::DraggableHold& e) { g_events->push_back("hold " + e.draggable->gameObject()->name()); }
void OnDragStarted(const GameEvents::DraggableDragStarted& e) { g_events->push_back("dragStart " + e.draggable->gameObject()->name()); }
void OnDragFinished(const GameEvents::DraggableDragFinished& e) { g_events->push_back("dragEnd " + e.draggable->gameObject()->name()); }
void OnCloseUI(const GameEvents::CloseUI&) { g_events->push_back("closeUI"); }
// Menus are logged by number: 3 is the visitor's panel and 1 the upgrade panel in the lines the
// tests expect.
void OnOpenMenu(const GameEvents::OpenMenuRequest& e) { g_events->push_back("open " + std::to_string(static_cast<int>(e.id))); }
void OnCloseMenu(const GameEvents::CloseMenuRequest& e) { g_events->push_back("close " + std::to_string(static_cast<int>(e.id))); }

// Adds or removes one listener, with the event type deduced from the function's parameter. Removal
// builds a new delegate from the same function, so it relies on delegates being matched by their
// target and not by identity.
template <class E>
void Listen(void (*fn)(const E&), bool on) {
    if (on) EventManager::Instance().AddListener(EventDelegate<E>(fn));
    else EventManager::Instance().RemoveListener(EventDelegate<E>(fn));
}
void ListenAll(bool on) {
    Listen(&OnTapped, on);
    Listen(&OnHold, on);
    Listen(&OnDragStarted, on);
    Listen(&OnDragFinished, on);
    Listen(&OnCloseUI, on);
    Listen(&OnOpenMenu, on);
    Listen(&OnCloseMenu, on);
}

// 400 x 800 pixels over a camera of size 5 at the origin: 80 pixels a unit,
// the screen centre (200, 400) over world (0, 0).
class ParkControlsTest : public ::testing::Test {
protected:
    static constexpr float kPpu = 80;

    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::WindowOptions o;
        o.headless = true;
        o.width = 400;
        o.height = 800;
        Engine::Window::Open(o);
        Engine::UI::SetScreenSize({400, 800});
        Input::Install();
        // Has to be set before the listeners go in, because they write through the pointer without
        // checking it.
        g_events = &events;
        ListenAll(true);

        auto* camObject = Engine::GameObject::Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform()->SetPosition({0, 0, -10});
        camera = camObject->AddComponent<Engine::Camera>();
        mover = camObject->AddComponent<CameraMover>();
        auto* root = Engine::GameObject::Create("ParkLayout");
        layout = root->AddComponent<ParksSystem::ParkLayout>();

        // 2 mm of slop at 10 px/mm: 40 px squared; drag after 0.3 s, hold after 0.4 s.
        tuning = TouchTuning::Make(10, 2, 0.3f, 0.4f);
        controls = Engine::GameObject::Create("Touch")->AddComponent<TouchControls>();
        blocker = std::make_shared<UIBlockerControls>();
        cameraControl = std::make_shared<CameraControl>(tuning, mover, &session);
        // The limits are sizes 2 to 20, and each pixel of pinch changes the size by 0.05.
        cameraControl->SetVisibleSize(0, 2, 20, 0.05f);  // keeps the size, sets the limits
        Engine::Bounds park;
        park.center = {0, 0, 0};
        // The view is 5 x 10 units, so the camera can move 47.5 units sideways and 45 up or down
        // from the origin. Ordinary drags stay clear of the edges.
        park.extents = {50, 50, 0};
        cameraControl->SetBounds(park);
        // The order of these calls is the priority order. With the camera control any earlier, it
        // would be offered presses before the objects under the finger.
        controls->AddControls(blocker);
        controls->AddControls(std::make_shared<DraggablesControl>(tuning));
        controls->AddControls(std::make_shared<AttractionsDragControl>(tuning, ParkLayers::kRides, &session));
        controls->AddControls(std::make_shared<AttractionsDragControl>(tuning, ParkLayers::kRideSlots, &session));
        controls->AddControls(std::make_shared<VisitorControl>(tuning, &session));
        controls->AddControls(cameraControl);
        // The wheel goes to the camera control directly and not by way of a press. This is a raw
        // pointer, which the fixture's own shared pointer keeps valid.
        controls->SetWheelControl(cameraControl.get());
    }
    void TearDown() override {
        // Comes first because the list the listeners write to belongs to this fixture and goes
        // away with it.
        ListenAll(false);
        cameraControl->Clear();
        blocker->Release();
        // The guide manager is a singleton, so a mask left showing would carry over and stop the
        // camera from panning in later tests.
        Tutorial::GuideManager::inst().SetMaskShowing(false);
        Engine::World::Instance().Reset();
        Engine::Window::CloseMain();
        Engine::UI::SetScreenSize({0, 0});
    }

    // Turns a world point into screen pixels, y up: (1, 1) becomes (280, 480). It assumes the
    // camera at the origin with size 5, so after a pan or zoom the result no longer lies over that
    // world point.
    static Vector2 Screen(Vector2 world) { return {200 + world.x * kPpu, 400 + world.y * kPpu}; }
    // Builds a draggable on the layer its control looks for. Snapping is off so that its position
    // follows the finger exactly, and Construct hands over the layout and session that the level's
    // context would inject in the game.
    Draggable* MakeDraggable(const std::string& name, Vector2 at, int layer = 16) {
        auto* go = Engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<Engine::BoxCollider2D>();
        auto* d = go->AddComponent<Draggable>();
        d->m_selectable = true;
        d->m_snapToGrid = false;
        d->Construct(layout, &session);
        return d;
    }
    // The collider sits on a child while the tag and the tap target sit on the parent, so a touch
    // has to be traced from the hitbox up to the ride. The 2 x 2 hitbox reaches one unit to each
    // side.
    TestRide* MakeRide(Vector2 at, int layer) {
        auto* ride = Engine::GameObject::Create("Ride");
        ride->SetTag("Attraction");
        ride->transform()->SetPosition({at.x, at.y, 0});
        auto* r = ride->AddComponent<TestRide>();
        auto* hit = Engine::GameObject::Create("Hitbox", ride->transform());
        hit->SetLayer(layer);
        hit->transform()->SetLocalPosition({0, 0, 0});
        hit->AddComponent<Engine::BoxCollider2D>()->SetSize({2, 2});
        return r;
    }
    TestVisitor* MakeVisitor(Vector2 at, int layer = 10) {
        auto* go = Engine::GameObject::Create("Visitor");
        go->SetLayer(layer);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<Engine::CircleCollider2D>();
        return go->AddComponent<TestVisitor>();
    }
    // Puts finger 0 at a world point and leaves it down. Calling it again moves the same finger,
    // so a row of calls is one drag until Lift ends it.
    void Press(Vector2 world, int frames = 1) {
        Input::SimulateTouch(0, Screen(world));
        Engine::World::Instance().RunFrames(frames);
    }
    void PressPixels(Vector2 screen, int frames = 1) {
        Input::SimulateTouch(0, screen);
        Engine::World::Instance().RunFrames(frames);
    }
    // Runs a second frame so that whatever follows from the release is done before the test looks
    // or presses again.
    void Lift() {
        Input::SimulateTouchUp(0);
        Engine::World::Instance().RunFrames(2);
    }
    Vector3 CameraPos() const { return camera->transform()->position(); }

    std::vector<std::string> events;
    Engine::Camera* camera = nullptr;
    CameraMover* mover = nullptr;
    ParksSystem::ParkLayout* layout = nullptr;
    Session::ParkSession session;  // this test's run: what the touches select
    TouchTuning tuning;
    TouchControls* controls = nullptr;
    std::shared_ptr<UIBlockerControls> blocker;
    std::shared_ptr<CameraControl> cameraControl;
};

using Lines = std::vector<std::string>;

TEST(TouchTuning, ToleranceIsMillimetrePixelsTimesTheSquaredSetting) {
    auto t = TouchTuning::Make(11.811024f, 3, 0.3f, 0.4f);
    // The density is multiplied in once and only the setting is squared: 11.811024 x 3 x 3 is
    // about 106.3 square pixels.
    EXPECT_FLOAT_EQ(t.moveToleranceSq, 11.811024f * 9);
    // Exactly on the limit still taps; one pixel more does not.
    auto u = TouchTuning::Make(1, 5, 0, 0);  // 25 px squared
    // 3 x 3 + 4 x 4 = 25 meets the limit and still counts as within; 3 x 3 + 5 x 5 = 34 is past
    // it.
    EXPECT_TRUE(u.Within({0, 0}, {3, 4}));
    EXPECT_FALSE(u.Within({0, 0}, {3, 5}));
    // Without a Settings row the shipped values stand in.
    auto f = TouchTuning::FromSettings(nullptr);
    EXPECT_GT(f.moveToleranceSq, 0);
    EXPECT_FLOAT_EQ(f.pushThreshold, 0.3f);
    EXPECT_FLOAT_EQ(f.holdSeconds, 0.4f);
}

TEST_F(ParkControlsTest, AQuickTapOnADraggableSelectsItAndLeavesTheCamera) {
    MakeDraggable("Bench", {1, 1});
    // Three frames are about 0.05 s, well short of the 0.3 s at which a resting finger starts a
    // drag.
    Press({1, 1}, 3);
    Lift();
    EXPECT_EQ(events, (Lines{"tap Bench"}));
    ASSERT_NE(session.SelectedDraggable(), nullptr);
    EXPECT_EQ(session.SelectedDraggable()->gameObject()->name(), "Bench");
    EXPECT_FLOAT_EQ(CameraPos().x, 0);
}

TEST_F(ParkControlsTest, RestingDragsAfterTheTimeoutHoldsAfterTheHoldTimeAndEndsWithATapNearTheStart) {
    Draggable* d = MakeDraggable("Bench", {1, 1});
    std::vector<float> when;
    Press({1, 1});
    const float start = Engine::Time::time();
    // Forty frames are about 0.67 s, enough to pass both the drag and the hold time. A time is
    // noted for each frame in which the list grew; the two events lie 0.1 s apart, about six
    // frames, so each gets its own entry.
    for (int i = 0; i < 40; ++i) {
        size_t before = events.size();
        Press({1, 1});
        if (events.size() > before) when.push_back(Engine::Time::time() - start);
    }
    // This has to stop the test on a mismatch, since the lines below index the recorded times.
    ASSERT_EQ(events, (Lines{"dragStart Bench", "hold Bench"}));
    // Timers are only looked at once a frame, so the event may come a little late; one and a half
    // frames, 0.025 s, are allowed.
    EXPECT_NEAR(when[0], 0.3f, 1.5f / 60);
    EXPECT_NEAR(when[1], 0.4f, 1.5f / 60);
    // Dragging moves the object with the finger, keeping the grab offset.
    Press({3, 2});
    EXPECT_NEAR(d->transform()->position().x, 3, 1e-4);
    EXPECT_NEAR(d->transform()->position().y, 2, 1e-4);
    // Back near the start: the drop is followed by a tap.
    Press({1, 1});
    Lift();
    EXPECT_EQ(events, (Lines{"dragStart Bench", "hold Bench", "dragEnd Bench", "tap Bench"}));
    EXPECT_FLOAT_EQ(CameraPos().x, 0);
}

TEST_F(ParkControlsTest, SlidingOffADraggableBeforeItsDragHandsThePressToTheCamera) {
    MakeDraggable("Bench", {1, 1});
    Press({1, 1});
    // 40 px is 1600 when squared, against a limit of 40, so the draggable gives the press up long
    // before its 0.3 s and logs no drag.
    PressPixels(Screen({1, 1}) + Vector2{40, 0});  // beyond the slop at once
    PressPixels(Screen({1, 1}) + Vector2{80, 0});
    PressPixels(Screen({1, 1}) + Vector2{160, 0});
    Lift();
    // The refused press is offered again on the next frame: no ride, no visitor
    // (which unselects the visitor panel), then the camera takes it at +80 px
    // and the last 80 px pan it one unit back.
    EXPECT_EQ(events, (Lines{"close 3"}));
    EXPECT_NEAR(CameraPos().x, -1, 1e-3);
}

TEST_F(ParkControlsTest, ARideTapOpensItButASlideAwayPansTheCamera) {
    for (int layer : {21, 9}) {
        SCOPED_TRACE(layer);
        // The slide at the end of the previous pass left the camera one unit down, and Screen only
        // holds for a camera at the origin.
        camera->transform()->SetPosition({0, 0, -10});
        TestRide* ride = MakeRide({-1, -1}, layer);
        Press({-1, -1}, 2);
        Lift();
        EXPECT_EQ(ride->taps, 1);
        EXPECT_FLOAT_EQ(CameraPos().x, 0);

        Press({-1, -1});
        // The ride lets go at this first step and the camera takes the press at the next, +160 px.
        // Only the last 80 px pan, one unit down, as the finger moves up.
        PressPixels(Screen({-1, -1}) + Vector2{0, 80});
        PressPixels(Screen({-1, -1}) + Vector2{0, 160});
        PressPixels(Screen({-1, -1}) + Vector2{0, 240});
        Lift();
        EXPECT_EQ(ride->taps, 1);
        EXPECT_NEAR(CameraPos().y, -1, 1e-3);
        // Removed at once, because the next pass puts its ride on the same spot.
        Engine::GameObject::DestroyImmediate(ride->gameObject());
    }
}

TEST_F(ParkControlsTest, ARideOnAnotherLayerIsNotTouched) {
    TestRide* ride = MakeRide({-1, -1}, 5);
    Press({-1, -1}, 2);
    Lift();
    EXPECT_EQ(ride->taps, 0);
}

TEST_F(ParkControlsTest, TappingAVisitorOpensItsPanelAndTappingItAgainClosesIt) {
    TestVisitor* v = MakeVisitor({2, -2});
    Press({2, -2});
    Lift();
    EXPECT_EQ(events, (Lines{"open 3"}));
    EXPECT_EQ(session.SelectedVisitor(), v->TouchedVisitor());
    events.clear();
    Press({2, -2});
    Lift();
    EXPECT_EQ(events, (Lines{"close 3"}));
    EXPECT_EQ(session.SelectedVisitor(), nullptr);

    // A ghost opens the upgrade panel and is closed through it.
    TestVisitor* ghost = MakeVisitor({-2, 2}, 22);
    ghost->type = VisitorGenericType::Ghost;
    events.clear();
    Press({-2, 2});
    Lift();
    Press({-2, 2});
    Lift();
    EXPECT_EQ(events, (Lines{"open 1", "close 1"}));
}

TEST_F(ParkControlsTest, TheBlockerSwallowsPressesAndCanCloseTheInterface) {
    MakeDraggable("Bench", {1, 1});
    EventManager::Instance().Raise(GameEvents::BlockUITouches{.block = true, .closeUI = true});
    Press({1, 1});
    PressPixels(Screen({1, 1}) + Vector2{160, 0});
    Lift();
    // One line for the whole press, although the finger also slid 160 px and was lifted: the
    // interface is asked to close once, not on every frame.
    EXPECT_EQ(events, (Lines{"closeUI"}));
    EXPECT_EQ(session.SelectedDraggable(), nullptr);
    EXPECT_FLOAT_EQ(CameraPos().x, 0);
    EventManager::Instance().Raise(GameEvents::BlockUITouches{.block = false, .closeUI = false});
    Press({1, 1});
    Lift();
    EXPECT_EQ(events, (Lines{"closeUI", "tap Bench"}));
}

TEST_F(ParkControlsTest, ATapOnEmptyGroundClearsTheSelection) {
    MakeDraggable("Bench", {1, 1});
    Press({1, 1});
    Lift();
    ASSERT_NE(session.SelectedDraggable(), nullptr);
    Press({-2, -2});
    Lift();
    EXPECT_EQ(session.SelectedDraggable(), nullptr);
}

TEST_F(ParkControlsTest, APinchZoomsTheCameraWithinItsLimitsButNotWhileADraggableOwnsThePress) {
    // Fingers 200 px apart close by 40 px: size 5 + 0.05 x 40 = 7.
    Input::SimulateTouch(0, {100, 400});
    Input::SimulateTouch(1, {300, 400});
    Engine::World::Instance().RunFrame();
    // The frame before only set the starting distance of 200 px. The fingers are now 160 px apart,
    // and the 40 px of closing make the view larger.
    Input::SimulateTouch(1, {260, 400});
    Engine::World::Instance().RunFrame();
    EXPECT_NEAR(camera->orthographicSize(), 7, 1e-4);
    EXPECT_NEAR(cameraControl->PixelsPerUnit(), 800 / 14.f, 1e-3);
    // Spreading far: clamped to the smallest size.
    Input::SimulateTouch(1, {3000, 400});
    Engine::World::Instance().RunFrame();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 2);
    Input::SimulateTouchUp(0);
    Input::SimulateTouchUp(1);
    Engine::World::Instance().RunFrames(2);

    camera->SetOrthographicSize(5);
    // Setting the size on the camera directly bypasses the control, so its pixels per unit have to
    // be brought up to date by hand.
    cameraControl->UpdatePixelPerUnit();
    MakeDraggable("Bench", {0, 0});
    Input::SimulateTouch(0, Screen({0, 0}));
    Input::SimulateTouch(1, Screen({0, 0}) + Vector2{4, 0});
    Engine::World::Instance().RunFrame();
    // Closing from 4 px to 1 would make the size 5.15 if the camera took part, but the bench under
    // the first finger owns the press.
    Input::SimulateTouch(1, Screen({0, 0}) + Vector2{1, 0});
    Engine::World::Instance().RunFrame();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
}

TEST_F(ParkControlsTest, TheWheelZoomsWithinTheLimits) {
    Input::SimulateScroll(1);  // one notch in: 40 px of pinch opening
    Engine::World::Instance().RunFrame();
    EXPECT_NEAR(camera->orthographicSize(), 3, 1e-4);
    // From size 3, 100 notches out are 4000 px of closing, or 200 more units of size, so the upper
    // limit of 20 holds.
    Input::SimulateScroll(-100);
    Engine::World::Instance().RunFrame();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 20);
}

TEST_F(ParkControlsTest, AScriptedZoomAndThenSizeZeroReturnsToTheEarlierSizeInHalfASecond) {
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 8});
    // Fifteen frames are half of the half second, so the size must be on its way but not there.
    // Twenty more take it past the end, where it has to land exactly.
    Engine::World::Instance().RunFrames(15);
    EXPECT_GT(camera->orthographicSize(), 5.5f);
    EXPECT_LT(camera->orthographicSize(), 7.5f);
    Engine::World::Instance().RunFrames(20);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8);

    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 0});
    Engine::World::Instance().RunFrames(15);
    EXPECT_LT(camera->orthographicSize(), 7.5f);
    Engine::World::Instance().RunFrames(20);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
    // Zero means nothing is remembered: returning uses the earlier size up.
    EXPECT_FLOAT_EQ(cameraControl->RememberedSize(), 0);

    // A second request in between replaces the remembered size with the zoomed one.
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 8});
    Engine::World::Instance().RunFrames(35);
    // The first request remembered 5; this one remembers 8 in its place, so the later size 0 goes
    // back to 8 and not to 5.
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 12});
    Engine::World::Instance().RunFrames(35);
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 0});
    Engine::World::Instance().RunFrames(35);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8);
    // A size 0 with nothing remembered does nothing.
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 0});
    Engine::World::Instance().RunFrames(35);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8);
}

TEST_F(ParkControlsTest, PanningStopsAtTheParkBoundsAndIsIgnoredUnderTheGuideMask) {
    // A park of 20 x 10 units seen 5 x 10 at a time: x from -7.5 to 7.5, y only 0.
    Engine::Bounds park;
    park.extents = {10, 5, 0};
    cameraControl->SetBounds(park);
    EXPECT_NEAR(mover->CameraBounds().min().x, -7.5f, 1e-3);
    EXPECT_NEAR(mover->CameraBounds().max().x, 7.5f, 1e-3);
    EXPECT_NEAR(mover->CameraBounds().extents.y, 0, 1e-3);

    PressPixels({390, 700});
    PressPixels({10, 100});  // 380 px left, 600 px down: far past the edge
    // 380 px at 80 px a unit is 4.75 units to the right. The 600 px downward give nothing, since
    // the park is just as high as the view.
    EXPECT_NEAR(CameraPos().x, 4.75f, 1e-3);
    PressPixels({-1000, 100});
    EXPECT_NEAR(CameraPos().x, 7.5f, 1e-3);
    EXPECT_NEAR(CameraPos().y, 0, 1e-3);
    EXPECT_FLOAT_EQ(CameraPos().z, -10);
    Lift();

    Tutorial::GuideManager::inst().SetMaskShowing(true);
    PressPixels({200, 400});
    // Without the mask these 100 px would bring the camera back from the edge to 6.25, so the
    // unchanged 7.5 comes from the mask and not from the bounds.
    PressPixels({300, 400});
    Lift();
    EXPECT_NEAR(CameraPos().x, 7.5f, 1e-3);
}

}  // namespace
