#pragma once
// Input as game code reads it, frame by frame.
//
// Keys: whether a key went down in the current frame or is held. Escape (and
// the phone's AC-back key) is the back key.
//
//   if (Engine::Input::GetBackKeyDown()) ...
//
// Touches: the fingers on the screen this frame, each with a stable finger id.
// Screen points are pixels from the bottom-left corner, y up (the camera's
// screen space). In the window the left mouse button is finger 0 (press, drag,
// release); holding Ctrl while it is pressed adds finger 1 mirrored about the
// screen centre, so a drag pinches; the wheel is read as a scroll delta.
// Tests script fingers and the wheel with the Simulate* calls; what they
// script is seen in the same frame and kept until released.
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

// F2 and F3 are the developers' keys (the cheat menu, their overlays), and so are the letters and the
// Shift, Alt and Command (meta) keys (their hot keys, held with a modifier); the others are the game's own.
enum class KeyCode {
    Escape, Return, Space, Backspace, LeftControl, F3, F2,
    S, L, R, I, U, M, V,
    LeftShift, RightShift, LeftAlt, RightAlt, LeftCommand, RightCommand
};

// Text from the platform's text input, in arrival order: committed text
// (typed keys, an input method's chosen characters), or the composition an
// input method is still editing (replacing the one before it; empty when it
// ends) with its cursor in code points.
struct TextInputEvent {
    bool composing = false;
    std::string text;
    int cursor = 0;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;        // pixels, bottom-left origin, y up
    Vector2 deltaPosition;   // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    // The back key (Escape on the desktop) went down this frame.
    static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Escape); }
    // A key press seen by the current frame (and released at once unless held).
    static void SimulateKeyDown(KeyCode key, bool hold = false);
    static void SimulateKeyUp(KeyCode key);
    static void SimulateBackKey() { SimulateKeyDown(KeyCode::Escape); }

    // Fingers of this frame, in the order they landed. A finger lifted this
    // frame is still listed once with phase Ended.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Primary (0) or secondary (1) button held: any finger still on the
    // screen counts as the primary button; the right mouse button is the secondary.
    static bool GetMouseButton(int button);
    // Mouse position (bottom-left origin, y up), and the wheel turned this frame
    // (positive away from the player).
    static Vector2 mousePosition();
    static float mouseScrollDelta();

    // Scripted fingers: put down or move a finger, lift it. A finger put down
    // and lifted within one frame is still seen for a frame before it ends.
    static void SimulateTouch(int fingerId, Vector2 position);
    static void SimulateTouchUp(int fingerId);
    static void SimulateScroll(float delta);
    static void SimulateSecondaryButton(bool held);

    // Text typed this frame (SDL's text input and editing events, or scripted).
    static const std::vector<TextInputEvent>& textInput();
    static void SimulateTextInput(std::string committed);
    static void SimulateComposition(std::string text, int cursor = -1);
    // Asks the platform for text input (a phone's keyboard, a desktop's input
    // method, its candidate window placed by the rectangle: pixels, y down) or
    // ends it; active() tells whether some field asked.
    static void StartTextInput(Rect screenRect);
    static void StopTextInput();
    static bool textInputActive();

    // Listens to the main window's key, mouse and touch events and ages the
    // frame's input at the end of each frame.
    static void Install();
    static void Reset();
};

}  // namespace Engine

namespace Engine {
// The phone's vibrator: one short default vibration. A desktop has none; the
// count lets tests and logs see that one was asked for.
class Handheld {
public:
    static void Vibrate();
    static int VibrationCount();
};
}  // namespace Engine
