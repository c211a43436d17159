#include "Engine/Input/Input.h"

#include <SDL.h>

#include "Engine/Core/Window.h"
#include "Engine/Core/World.h"

namespace Engine {
namespace {
constexpr int kKeys = 4;
bool g_down[kKeys] = {};
bool g_held[kKeys] = {};
int g_listener = 0;
int g_hook = 0;
Window* g_window = nullptr;

int Index(KeyCode k) { return static_cast<int>(k); }

bool FromSdl(SDL_Keycode code, KeyCode& out) {
    switch (code) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: out = KeyCode::Escape; return true;
        case SDLK_RETURN: out = KeyCode::Return; return true;
        case SDLK_SPACE: out = KeyCode::Space; return true;
        case SDLK_BACKSPACE: out = KeyCode::Backspace; return true;
        default: return false;
    }
}

void EnsureFrameHook() {
    if (g_hook) return;
    g_hook = World::Instance().AddPersistentHook("endOfFrame", [] {
        for (bool& d : g_down) d = false;
    });
    World::Instance().AddResetListener([] {
        for (int i = 0; i < kKeys; ++i) g_down[i] = g_held[i] = false;
    });
}
}  // namespace

bool Input::GetKeyDown(KeyCode key) { return g_down[Index(key)]; }
bool Input::GetKey(KeyCode key) { return g_held[Index(key)] || g_down[Index(key)]; }

void Input::SimulateKeyDown(KeyCode key, bool hold) {
    EnsureFrameHook();
    g_down[Index(key)] = true;
    g_held[Index(key)] = hold;
}
void Input::SimulateKeyUp(KeyCode key) { g_held[Index(key)] = false; }

void Input::Install() {
    EnsureFrameHook();
    Window* w = Window::Main();
    // A new window (tests open one per case) needs its own listener.
    if (!w || (w == g_window && g_listener)) return;
    g_window = w;
    g_listener = w->AddEventListener([](const SDL_Event& e) {
        KeyCode k;
        if (e.type == SDL_KEYDOWN && !e.key.repeat && FromSdl(e.key.keysym.sym, k)) {
            g_down[Index(k)] = true;
            g_held[Index(k)] = true;
        } else if (e.type == SDL_KEYUP && FromSdl(e.key.keysym.sym, k)) {
            g_held[Index(k)] = false;
        }
    });
}

void Input::Reset() {
    for (int i = 0; i < kKeys; ++i) g_down[i] = g_held[i] = false;
}

}  // namespace Engine

namespace Engine {
namespace {
int g_vibrations = 0;
}
void Handheld::Vibrate() { ++g_vibrations; }
int Handheld::VibrationCount() { return g_vibrations; }
}  // namespace Engine
