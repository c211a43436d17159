// The touch reader: one active finger, the pinch, phases and the chain's offer
// and hand-on, with scripted fingers and a recording chain.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/ui/touch/TouchControls.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield::Touch;
using Engine::Input;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// The bus callbacks and the recorders write to the same log, so a test can check the order of
// events between the bus and the chain. It points into the running fixture and is set in SetUp.
std::vector<std::string>* g_log = nullptr;

// A control that writes every call and answers as told.
struct Recorder : Touchable {
    std::string name;
    bool acceptStart = true;
    bool acceptMove = true;
    explicit Recorder(std::string n) : name(std::move(n)) {}
    // The answer decides who owns the press: false passes it to the next control, true ends the
    // search.
    bool TouchStarted(const BFTouch&) override { g_log->push_back(name + ".start"); return acceptStart; }
    bool TouchMoved(const BFTouch&) override { g_log->push_back(name + ".move"); return acceptMove; }
    void TouchEnded(const BFTouch&) override { g_log->push_back(name + ".end"); }
    void UITouch() override { g_log->push_back(name + ".ui"); }
    // The cast drops the fraction, so the tests use positions that give whole-number offsets.
    void ZoomGesture(float offset) override { g_log->push_back(name + ".zoom " + std::to_string(static_cast<int>(offset))); }
};

void OnStarted(const GameEvents::TouchStarted&) { g_log->push_back("bus.started"); }
void OnMoved(const GameEvents::TouchMoved&) { g_log->push_back("bus.moved"); }
void OnEnded(const GameEvents::TouchEnded&) { g_log->push_back("bus.ended"); }

class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::WindowOptions o;
        o.headless = true;
        o.width = 400;
        // The tests count on this size: the 800 pixel height decides how many pixels make a world
        // unit, and touch positions are given within 400 by 800.
        o.height = 800;
        Engine::Window::Open(o);
        Engine::UI::SetScreenSize({400, 800});
        Input::Install();
        g_log = &log;
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::TouchStarted>(&OnStarted));
        bus.AddListener(EventDelegate<GameEvents::TouchMoved>(&OnMoved));
        bus.AddListener(EventDelegate<GameEvents::TouchEnded>(&OnEnded));
        auto* cam = Engine::GameObject::Create("Main Camera");
        // The tagged camera is what turns screen positions into world points.
        cam->SetTag("MainCamera");
        cam->AddComponent<Engine::Camera>();
        controls = Engine::GameObject::Create("Touch")->AddComponent<TouchControls>();
        a = std::make_shared<Recorder>("a");
        b = std::make_shared<Recorder>("b");
        // The order of adding is the order in which a press is offered, so "a" is always asked
        // before "b".
        controls->AddControls(a);
        controls->AddControls(b);
    }
    // The log belongs to the fixture, so the callbacks must leave the bus before it is destroyed,
    // or a later touch event would write through a dangling pointer. The window and the interface
    // size are global and are put back too.
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::TouchStarted>(&OnStarted));
        bus.RemoveListener(EventDelegate<GameEvents::TouchMoved>(&OnMoved));
        bus.RemoveListener(EventDelegate<GameEvents::TouchEnded>(&OnEnded));
        Engine::World::Instance().Reset();
        Engine::Window::CloseMain();
        Engine::UI::SetScreenSize({0, 0});
    }
    // Clears the log before running the frame, so the returned copy holds the lines of that one
    // frame only. Simulated input set beforehand is read during this frame.
    std::vector<std::string> Frame() {
        log.clear();
        Engine::World::Instance().RunFrame();
        return log;
    }
    using Lines = std::vector<std::string>;
    std::vector<std::string> log;
    TouchControls* controls = nullptr;
    std::shared_ptr<Recorder> a, b;
};

TEST_F(TouchControlsTest, APressGoesToTheFirstControlThatTakesItUntilTheFingerLifts) {
    a->acceptStart = false;
    Input::SimulateTouch(0, {100, 100});
    EXPECT_EQ(Frame(), (Lines{"bus.started", "a.start", "b.start"}));
    Input::SimulateTouch(0, {110, 100});
    // Once "b" has taken the press, "a" is not asked again: moves and the end go straight to the
    // owner.
    EXPECT_EQ(Frame(), (Lines{"bus.moved", "b.move"}));
    Input::SimulateTouchUp(0);
    EXPECT_EQ(Frame(), (Lines{"bus.ended", "b.end"}));
    // Exactly one end: the next frames are quiet.
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(Frame().empty());
}

TEST_F(TouchControlsTest, APressOverTheInterfaceReachesNoControlButStillRaisesTheBusEvents) {
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::UI::RectTransform>()->Stretch();
    canvas->AddComponent<Engine::UI::Canvas>();
    auto* button = Engine::GameObject::Create("Button", canvas->transform());
    auto* rt = button->AddComponent<Engine::UI::RectTransform>();
    // With y counted from the bottom, the button covers 400 to 800 pixels. The press at 750 lands
    // on it and the later position at 100 does not.
    rt->anchorMin = {0, 0.5f};  // the upper half of the screen
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    button->AddComponent<Engine::UI::Image>();

    Input::SimulateTouch(0, {50, 750});
    // Each control is told that the interface was touched, but none is offered the press.
    EXPECT_EQ(Frame(), (Lines{"bus.started", "a.ui", "b.ui"}));
    Input::SimulateTouch(0, {200, 100});  // sliding off the button changes nothing
    // Whether a press belongs to the interface is settled when it starts, so no control receives
    // this move even though the finger has left the button.
    EXPECT_EQ(Frame(), (Lines{"bus.moved"}));
    Input::SimulateTouchUp(0);
    EXPECT_EQ(Frame(), (Lines{"bus.ended"}));
}

TEST_F(TouchControlsTest, ARefusedMoveIsOfferedAgainWithoutTheRefusingControl) {
    a->acceptMove = false;
    Input::SimulateTouch(0, {100, 100});
    Frame();
    Input::SimulateTouch(0, {150, 100});
    // The refusal only marks the press to be offered again; "b" hears nothing in this frame.
    EXPECT_EQ(Frame(), (Lines{"bus.moved", "a.move"}));
    Input::SimulateTouch(0, {200, 100});
    // The move arrives as a new start on the bus, and the control that refused is left out of the
    // round. From the next frame on, "b" gets ordinary moves.
    EXPECT_EQ(Frame(), (Lines{"bus.started", "b.start"}));
    Input::SimulateTouch(0, {250, 100});
    EXPECT_EQ(Frame(), (Lines{"bus.moved", "b.move"}));
    Input::SimulateTouchUp(0);
    EXPECT_EQ(Frame(), (Lines{"bus.ended", "b.end"}));
}

TEST_F(TouchControlsTest, ARefusingOwnerWithNoTakerKeepsThePress) {
    a->acceptMove = false;
    b->acceptStart = false;
    Input::SimulateTouch(0, {100, 100});
    Frame();
    Input::SimulateTouch(0, {150, 100});
    EXPECT_EQ(Frame(), (Lines{"bus.moved", "a.move"}));
    Input::SimulateTouch(0, {200, 100});
    // "b" turns the press down as well, so there is no new owner.
    EXPECT_EQ(Frame(), (Lines{"bus.started", "b.start"}));
    Input::SimulateTouch(0, {250, 100});
    // With no taker the press stays with "a", which goes on receiving moves although it refused
    // the earlier one.
    EXPECT_EQ(Frame(), (Lines{"bus.moved", "a.move"}));
    EXPECT_EQ(controls->ActiveTouchable(), a.get());
}

TEST_F(TouchControlsTest, LiftingTheActiveFingerEndsThePressAndTheOtherFingerStartsANewOne) {
    Input::SimulateTouch(0, {100, 100});
    Input::SimulateTouch(1, {300, 300});
    Frame();
    Input::SimulateTouchUp(0);
    // The lifted finger is still listed this frame while the other holds the button.
    EXPECT_EQ(Frame(), (Lines{"bus.moved", "a.zoom 0", "a.move"}));
    // The end comes one frame after the lift, and the remaining finger needs another frame before
    // it starts a press of its own. End and start are never mixed in one frame.
    EXPECT_EQ(Frame(), (Lines{"bus.ended", "a.end"}));
    EXPECT_EQ(Frame(), (Lines{"bus.started", "a.start"}));
    EXPECT_EQ(controls->ActiveTouch().fingerId, 1);
}

TEST_F(TouchControlsTest, APinchReachesOnlyTheOwnerWithTheChangeOfDistance) {
    a->acceptStart = false;
    Input::SimulateTouch(0, {100, 400});
    Input::SimulateTouch(1, {300, 400});
    EXPECT_EQ(Frame(), (Lines{"bus.started", "a.start", "b.start"}));
    EXPECT_TRUE(controls->IsZooming());
    // The first frame has no earlier distance to compare with, so the offset is 0 and no zoom line
    // is written.
    EXPECT_FLOAT_EQ(controls->ZoomOffset(), 0);
    Input::SimulateTouch(1, {250, 400});  // 200 -> 150 pixels apart: closing by 50
    EXPECT_EQ(Frame(), (Lines{"bus.moved", "b.zoom 50", "b.move"}));
    Input::SimulateTouch(1, {350, 400});
    // The offset is the old distance minus the new one: 150 - 250 = -100. Fingers moving apart
    // give a negative value, fingers closing a positive one, and "a", which refused the press,
    // hears neither.
    EXPECT_EQ(Frame(), (Lines{"bus.moved", "b.zoom -100", "b.move"}));
}

TEST_F(TouchControlsTest, TheWheelZoomsTheWheelControlOutsideThePress) {
    // The controls take a raw pointer here, while the fixture's shared pointer keeps the recorder
    // alive.
    controls->SetWheelControl(b.get());
    Input::SimulateScroll(1);
    // One wheel step reaches the chosen control as a zoom of -40, the same sign as fingers moving
    // apart. There is no press, so the bus stays silent, and the next frame shows that the step is
    // used only once.
    EXPECT_EQ(Frame(), (Lines{"b.zoom -40"}));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(TouchControlsTest, TheRecordCarriesWorldPointsAndTheirChange) {
    Input::SimulateTouch(0, {200, 400});  // the screen centre: the camera's position
    Frame();
    EXPECT_FLOAT_EQ(controls->ActiveTouch().worldPosition.x, 0);
    // A press that has just begun has no earlier point, so its change is 0.
    EXPECT_FLOAT_EQ(controls->ActiveTouch().deltaWorldPosition.x, 0);
    Input::SimulateTouch(0, {280, 400});  // 80 px; 800 px show 10 units: 1 unit
    Frame();
    EXPECT_FLOAT_EQ(controls->ActiveTouch().worldPosition.x, 1);
    // The change is measured from the previous frame's point: 1 - 0 = 1.
    EXPECT_FLOAT_EQ(controls->ActiveTouch().deltaWorldPosition.x, 1);
    EXPECT_EQ(controls->ActiveTouch().phase, TouchPhase::Moved);
}

}  // namespace
