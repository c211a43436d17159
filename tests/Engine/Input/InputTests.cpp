#include <gtest/gtest.h>

#include <SDL.h>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"

using namespace Engine;

TEST(Input, AKeyIsDownForTheFrameItArrivesIn) {
    World::Instance().Reset();
    WindowOptions o;
    o.headless = true;
    Window::Open(o);
    Input::Install();
    bool seen = false;
    struct Probe : Behaviour {
        bool* seen = nullptr;
        void Update() override { if (Input::GetKeyDown(KeyCode::Escape)) *seen = true; }
    };
    GameObject::Create("probe")->AddComponent<Probe>()->seen = &seen;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    World::Instance().RunFrame();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // gone at the frame's end
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));       // still held
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    World::Instance().RunFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    World::Instance().Reset();
    Window::CloseMain();
}

namespace {
struct WindowFixture : ::testing::Test {
    void SetUp() override {
        World::Instance().Reset();
        WindowOptions o;
        o.headless = true;
        o.width = 400;
        o.height = 800;
        Window::Open(o);
        Input::Install();
    }
    void TearDown() override {
        World::Instance().Reset();
        Window::CloseMain();
    }
    static void Push(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        SDL_PushEvent(&e);
    }
    // Runs one frame and keeps what the game saw in it.
    std::vector<Touch> Frame() {
        std::vector<Touch> seen;
        struct Probe : Behaviour {
            std::vector<Touch>* out = nullptr;
            void Update() override { *out = Input::touches(); }
        };
        auto* go = GameObject::Create("probe");
        go->AddComponent<Probe>()->out = &seen;
        World::Instance().RunFrame();
        // Gone before `seen` is: a deferred destroy would let it write into the
        // next frame's probe's vector after this one's went out of scope.
        GameObject::DestroyImmediate(go);
        return seen;
    }
};
}  // namespace

TEST_F(WindowFixture, TheMouseIsOneFingerWithScreenPointsFromTheBottom) {
    Push(SDL_MOUSEBUTTONDOWN, 100, 700);
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t[0].position.y, 100.f);  // 800 - 700
    EXPECT_TRUE(Input::GetMouseButton(0));

    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);

    Push(SDL_MOUSEMOTION, 130, 690);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t[0].deltaPosition.x, 30.f);
    EXPECT_FLOAT_EQ(t[0].deltaPosition.y, 10.f);

    Push(SDL_MOUSEBUTTONUP, 130, 690);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(WindowFixture, AClickWithinOneFrameIsSeenLandingThenLifting) {
    Push(SDL_MOUSEBUTTONDOWN, 50, 50);
    Push(SDL_MOUSEBUTTONUP, 50, 50);
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(WindowFixture, CtrlWithTheMouseMirrorsASecondFingerAboutTheCentre) {
    Input::SimulateKeyDown(KeyCode::LeftControl, true);
    Push(SDL_MOUSEBUTTONDOWN, 100, 300);
    auto t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].fingerId, 1);
    EXPECT_FLOAT_EQ(t[1].position.x, 300.f);
    EXPECT_FLOAT_EQ(t[1].position.y, 300.f);  // mirror of (100, 500)
    Push(SDL_MOUSEMOTION, 150, 350);
    t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_FLOAT_EQ(t[1].position.x, 250.f);
    Input::SimulateKeyUp(KeyCode::LeftControl);
    Push(SDL_MOUSEMOTION, 160, 350);
    t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].phase, TouchPhase::Ended);
    EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(WindowFixture, WheelAndBackKeyLastOneFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    SDL_PushEvent(&e);
    float seen = 0;
    bool back = false;
    struct Probe : Behaviour {
        float* wheel = nullptr;
        bool* back = nullptr;
        void Update() override {
            *wheel += Input::mouseScrollDelta();
            *back = *back || Input::GetBackKeyDown();
        }
    };
    auto* p = GameObject::Create("probe")->AddComponent<Probe>();
    p->wheel = &seen;
    p->back = &back;
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&k);
    World::Instance().RunFrame();
    World::Instance().RunFrame();
    EXPECT_FLOAT_EQ(seen, 2.f);
    EXPECT_TRUE(back);
    EXPECT_FALSE(Input::GetBackKeyDown());
}

TEST_F(WindowFixture, ScriptedFingersKeepTheirIdsAndOrder) {
    Input::SimulateTouch(7, {10, 10});
    Input::SimulateTouch(3, {20, 20});
    auto t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].fingerId, 7);
    EXPECT_EQ(t[1].fingerId, 3);
    Input::SimulateTouchUp(7);
    Input::SimulateTouch(3, {25, 20});
    t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_EQ(t[1].phase, TouchPhase::Moved);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 3);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(WindowFixture, AFingerLiftedAndPutDownBeforeTheFrameGoesOnPressing) {
    Input::SimulateTouch(4, {10, 10});
    Frame();
    Input::SimulateTouchUp(4);
    Input::SimulateTouch(4, {30, 10});
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t[0].position.x, 30.f);
    EXPECT_TRUE(Input::GetMouseButton(0));
}
