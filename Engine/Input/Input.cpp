/*
 * Turns SDL events and scripted Simulate calls into per-frame input state kept in file-level
 * variables, which the getters read. Mouse presses, touch-screen fingers and scripted touches go
 * through the same FingerDown, FingerMove and FingerUp steps, so game code sees one list of
 * touches. Events add to the state during a frame; AgeFrame, hooked to the end of the frame, then
 * drops what lasts one frame and advances the touch phases. Install must run once a main window
 * exists, and again after a new one opens. Nothing here takes a lock, so events, getters and
 * scripts belong on one thread.
 */
#include "Engine/Input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "Engine/Core/Utf8.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"

namespace Engine {
namespace {
// Sized from the last enumerator, 20 slots as the enum stands. A key added after RightCommand
// would index past both arrays unless this line follows it.
constexpr int kKeys = static_cast<int>(KeyCode::RightCommand) + 1;
// Went down in the current frame; AgeFrame clears it.
bool g_down[kKeys] = {};
// Stays set from press to release, across frames.
bool g_held[kKeys] = {};
std::vector<TextInputEvent> g_text;
bool g_textInputActive = false;
int g_hook = 0;
// Serial of the window that already has our listener, so Install does not attach it twice.
int g_windowSerial = 0;

struct Finger {
    Touch touch;
    bool liftPending = false;  // lifted in the frame it landed: end it next frame
};
// Kept in landing order, which is the order touches() reports.
std::vector<Finger> g_fingers;
std::vector<Touch> g_view;   // what touches() hands out, rebuilt on change
bool g_viewDirty = true;
float g_scroll = 0;
bool g_secondary = false;
Vector2 g_mouse;
bool g_mouseDown = false;
bool g_emulating = false;    // Ctrl held with the mouse pressed: finger 1 mirrors finger 0
std::map<int64_t, int> g_sdlFingers;  // real touch-screen fingers -> our ids

// The id ranges keep sources apart: touch-screen fingers start at 10 and so cannot collide with
// the mouse or its mirror.
constexpr int kMouseFinger = 0;
constexpr int kMirrorFinger = 1;
constexpr int kFirstScreenFinger = 10;

int Index(KeyCode k) { return static_cast<int>(k); }

// Returns false and leaves out untouched for keys the game does not know. Both Ctrl keys share one
// code, while left and right Shift, Alt and Command stay distinct.
bool FromSdl(SDL_Keycode code, KeyCode& out) {
    switch (code) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: out = KeyCode::Escape; return true;
        case SDLK_RETURN: out = KeyCode::Return; return true;
        case SDLK_SPACE: out = KeyCode::Space; return true;
        case SDLK_BACKSPACE: out = KeyCode::Backspace; return true;
        case SDLK_LCTRL: case SDLK_RCTRL: out = KeyCode::LeftControl; return true;
        case SDLK_F3: out = KeyCode::F3; return true;
        case SDLK_F2: out = KeyCode::F2; return true;
        case SDLK_s: out = KeyCode::S; return true;
        case SDLK_l: out = KeyCode::L; return true;
        case SDLK_r: out = KeyCode::R; return true;
        case SDLK_i: out = KeyCode::I; return true;
        case SDLK_u: out = KeyCode::U; return true;
        case SDLK_m: out = KeyCode::M; return true;
        case SDLK_v: out = KeyCode::V; return true;
        case SDLK_LSHIFT: out = KeyCode::LeftShift; return true;
        case SDLK_RSHIFT: out = KeyCode::RightShift; return true;
        case SDLK_LALT: out = KeyCode::LeftAlt; return true;
        case SDLK_RALT: out = KeyCode::RightAlt; return true;
        case SDLK_LGUI: out = KeyCode::LeftCommand; return true;
        case SDLK_RGUI: out = KeyCode::RightCommand; return true;
        default: return false;
    }
}

// The pointer goes into g_fingers, so it holds only until a finger is added or erased.
Finger* Find(int id) {
    for (auto& f : g_fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

void FingerDown(int id, Vector2 p) {
    g_viewDirty = true;
    if (Finger* f = Find(id)) {
        // Pressed again before the lift was seen: it is the same press going on.
        f->liftPending = false;
        // Deltas add up over the events of a frame: from x 10 to 14 and then to 19 gives 4 + 5 =
        // 9.
        f->touch.deltaPosition = f->touch.deltaPosition + (p - f->touch.position);
        f->touch.position = p;
        // Began must survive moves in the landing frame, or the reader would miss the start of the
        // touch. A finger that had Ended in this frame turns back into Moved here.
        if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
        return;
    }
    g_fingers.push_back({Touch{id, p, {0, 0}, TouchPhase::Began}, false});
}

void FingerMove(int id, Vector2 p) {
    Finger* f = Find(id);
    // A late move must not revive a finger that has ended; only FingerDown may do that.
    if (!f || f->touch.phase == TouchPhase::Ended) return;
    g_viewDirty = true;
    f->touch.deltaPosition = f->touch.deltaPosition + (p - f->touch.position);
    f->touch.position = p;
    if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
}

void FingerUp(int id) {
    Finger* f = Find(id);
    if (!f) return;
    g_viewDirty = true;
    // A tap shorter than a frame is spread over two: it reads Began in this frame, AgeFrame makes
    // it Ended for the next, and the ageing after that removes it.
    if (f->touch.phase == TouchPhase::Began) f->liftPending = true;
    else f->touch.phase = TouchPhase::Ended;
}

void AgeFrame() {
    for (bool& d : g_down) d = false;
    g_text.clear();
    g_scroll = 0;
    // Erasing comes before the phases advance. The other way round, a pending lift would become
    // Ended and be erased in the same pass, and no frame would see it end.
    g_fingers.erase(std::remove_if(g_fingers.begin(), g_fingers.end(),
                                   [](const Finger& f) {
                                       return f.touch.phase == TouchPhase::Ended ||
                                              f.touch.phase == TouchPhase::Canceled;
                                   }),
                    g_fingers.end());
    for (auto& f : g_fingers) {
        f.touch.deltaPosition = {0, 0};
        f.touch.phase = f.liftPending ? TouchPhase::Ended : TouchPhase::Stationary;
        f.liftPending = false;
    }
    g_viewDirty = true;
}

// Drops keys, touches, text and scroll, including anything still held. The last mouse position,
// the frame hook, the window serial and the text input flag are kept.
void ClearAll() {
    for (int i = 0; i < kKeys; ++i) g_down[i] = g_held[i] = false;
    g_text.clear();
    g_fingers.clear();
    g_view.clear();
    g_viewDirty = true;
    g_scroll = 0;
    g_secondary = false;
    g_mouseDown = false;
    g_emulating = false;
    g_sdlFingers.clear();
}

// Scripted input calls this too, so it ages properly even when Install was never called. The
// g_hook check keeps a second call from ageing each frame twice.
void EnsureFrameHook() {
    if (g_hook) return;
    g_hook = World::Instance().AddPersistentHook("endOfFrame", World::HookPlace::InputAging, [] { AgeFrame(); });
    World::Instance().AddResetListener([] { ClearAll(); });
}

float ScreenHeight() {
    Window* w = Window::Main();
    return w ? static_cast<float>(w->height()) : 0.f;
}
float ScreenWidth() {
    Window* w = Window::Main();
    return w ? static_cast<float>(w->width()) : 0.f;
}

// Window pixels (y down) to screen points (y up).
Vector2 FromWindow(int x, int y) { return {static_cast<float>(x), ScreenHeight() - static_cast<float>(y)}; }
// Point reflection about the screen centre: in a 1000 by 600 window, (300, 200) becomes (700,
// 400).
Vector2 Mirror(Vector2 p) { return {ScreenWidth() - p.x, ScreenHeight() - p.y}; }

// Releasing one Ctrl clears the shared slot while the other may still be down; SDL's modifier
// state covers that case, and g_held covers a scripted Ctrl.
bool CtrlHeld() { return g_held[Index(KeyCode::LeftControl)] || (SDL_GetModState() & KMOD_CTRL); }

// Reads g_mouse and g_mouseDown, so callers update both first. It runs on mouse events only: Ctrl
// pressed or released in mid-drag takes effect with the next motion or button event.
void UpdateMirror() {
    bool want = g_mouseDown && CtrlHeld();
    if (want && !g_emulating) FingerDown(kMirrorFinger, Mirror(g_mouse));
    else if (want) FingerMove(kMirrorFinger, Mirror(g_mouse));
    else if (!want && g_emulating) FingerUp(kMirrorFinger);
    g_emulating = want;
}

void OnSdlEvent(const SDL_Event& e) {
    KeyCode k;
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeat is skipped, or a held key would count as newly pressed again and again.
            if (!e.key.repeat && FromSdl(e.key.keysym.sym, k)) {
                g_down[Index(k)] = true;
                g_held[Index(k)] = true;
            }
            break;
        case SDL_KEYUP:
            // g_down is left alone, so a key pressed and released within one frame is still
            // reported for that frame.
            if (FromSdl(e.key.keysym.sym, k)) g_held[Index(k)] = false;
            break;
        case SDL_TEXTINPUT:
            g_text.push_back(TextInputEvent{false, e.text.text, 0});
            break;
        case SDL_TEXTEDITING:
            g_text.push_back(TextInputEvent{true, e.edit.text, e.edit.start});
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
            g_mouse = FromWindow(e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT) {
                g_mouseDown = true;
                FingerDown(kMouseFinger, g_mouse);
                UpdateMirror();
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                g_secondary = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            g_mouse = FromWindow(e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT) {
                // The release point may differ from the last motion, so it is applied before the
                // lift; FingerMove would ignore it afterwards.
                FingerMove(kMouseFinger, g_mouse);
                FingerUp(kMouseFinger);
                // Cleared before UpdateMirror, which then sees that no mirror is wanted and lifts
                // finger 1 as well.
                g_mouseDown = false;
                UpdateMirror();
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                g_secondary = false;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            g_mouse = FromWindow(e.motion.x, e.motion.y);
            if (g_mouseDown) {
                FingerMove(kMouseFinger, g_mouse);
                UpdateMirror();
            }
            break;
        case SDL_MOUSEWHEEL:
            g_scroll += static_cast<float>(e.wheel.y);
            break;
        case SDL_FINGERDOWN: {
            int id = kFirstScreenFinger;
            // One above the highest id in use: with 10 and 12 down the next is 13, with none down
            // it is 10.
            for (auto& [sdl, ours] : g_sdlFingers) id = std::max(id, ours + 1);
            g_sdlFingers[static_cast<int64_t>(e.tfinger.fingerId)] = id;
            // SDL gives finger positions as fractions of the window, y down: (0.25, 0.25) in 1000
            // by 600 becomes (250, 450).
            FingerDown(id, {e.tfinger.x * ScreenWidth(), (1 - e.tfinger.y) * ScreenHeight()});
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = g_sdlFingers.find(static_cast<int64_t>(e.tfinger.fingerId));
            if (it != g_sdlFingers.end())
                FingerMove(it->second, {e.tfinger.x * ScreenWidth(), (1 - e.tfinger.y) * ScreenHeight()});
            break;
        }
        case SDL_FINGERUP: {
            auto it = g_sdlFingers.find(static_cast<int64_t>(e.tfinger.fingerId));
            if (it != g_sdlFingers.end()) {
                FingerMove(it->second, {e.tfinger.x * ScreenWidth(), (1 - e.tfinger.y) * ScreenHeight()});
                FingerUp(it->second);
                g_sdlFingers.erase(it);
            }
            break;
        }
        default: break;
    }
}
}  // namespace

bool Input::GetKeyDown(KeyCode key) { return g_down[Index(key)]; }
bool Input::GetKey(KeyCode key) { return g_held[Index(key)] || g_down[Index(key)]; }

void Input::SimulateKeyDown(KeyCode key, bool hold) {
    EnsureFrameHook();
    g_down[Index(key)] = true;
    // Without hold this also releases a key that was held before.
    g_held[Index(key)] = hold;
}
void Input::SimulateKeyUp(KeyCode key) { g_held[Index(key)] = false; }

const std::vector<TextInputEvent>& Input::textInput() { return g_text; }
void Input::SimulateTextInput(std::string committed) {
    EnsureFrameHook();
    g_text.push_back(TextInputEvent{false, std::move(committed), 0});
}
void Input::SimulateComposition(std::string text, int cursor) {
    EnsureFrameHook();
    // Counted in code points, as the cursor is, and before text is moved away. For five code
    // points, cursor -1 or 9 gives 5 and cursor 2 stays 2.
    const int length = static_cast<int>(Utf8::Decode(text).size());
    g_text.push_back(TextInputEvent{true, std::move(text), cursor < 0 ? length : std::min(cursor, length)});
}

void Input::StartTextInput(Rect screenRect) {
    // Set even without SDL video, so a headless run can still tell that a field asked for text.
    g_textInputActive = true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Rect r{static_cast<int>(screenRect.x), static_cast<int>(screenRect.y), static_cast<int>(screenRect.width),
               static_cast<int>(screenRect.height)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}
void Input::StopTextInput() {
    g_textInputActive = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}
bool Input::textInputActive() { return g_textInputActive; }

// The returned vector is reused: a later call after a change rewrites it in place, so copy what
// must outlast that.
const std::vector<Touch>& Input::touches() {
    if (g_viewDirty) {
        g_view.clear();
        for (auto& f : g_fingers) g_view.push_back(f.touch);
        g_viewDirty = false;
    }
    return g_view;
}
int Input::touchCount() { return static_cast<int>(touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& t = touches();
    // A bad index yields a default Touch, which reads as finger 0 in phase Began; check touchCount
    // first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) {
    if (button == 1) return g_secondary;
    if (button != 0) return false;
    for (auto& f : g_fingers)
        if (f.touch.phase != TouchPhase::Ended && f.touch.phase != TouchPhase::Canceled) return true;
    return false;
}

Vector2 Input::mousePosition() { return g_mouse; }
float Input::mouseScrollDelta() { return g_scroll; }

void Input::SimulateTouch(int fingerId, Vector2 position) {
    EnsureFrameHook();
    // A finger lifted this frame and put down again goes on pressing.
    Finger* f = Find(fingerId);
    if (f && f->touch.phase != TouchPhase::Ended) FingerMove(fingerId, position);
    else FingerDown(fingerId, position);
    // Finger 0 is the mouse's finger, so mousePosition follows the script.
    if (fingerId == kMouseFinger) g_mouse = position;
}
void Input::SimulateTouchUp(int fingerId) { FingerUp(fingerId); }
void Input::SimulateScroll(float delta) {
    EnsureFrameHook();
    g_scroll += delta;
}
void Input::SimulateSecondaryButton(bool held) { g_secondary = held; }

void Input::Install() {
    EnsureFrameHook();
    // Safe to repeat: without a window nothing is attached and a later call can still do it, and a
    // known serial returns early.
    Window* w = Window::Main();
    // A new window (tests open one per case) needs its own listener.
    if (!w || w->serial() == g_windowSerial) return;
    g_windowSerial = w->serial();
    w->AddEventListener(OnSdlEvent);
}

void Input::Reset() { ClearAll(); }

}  // namespace Engine

namespace Engine {
namespace {
int g_vibrations = 0;
}
void Handheld::Vibrate() { ++g_vibrations; }
int Handheld::VibrationCount() { return g_vibrations; }
}  // namespace Engine
