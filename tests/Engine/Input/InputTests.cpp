#include <gtest/gtest.h>

#include <SDL.h>

#include "Engine/Core/Window.h"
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
