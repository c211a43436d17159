#pragma once
// Keyboard input as game code reads it: whether a key went down in the current
// frame or is held. The main window feeds it (Install); tests press keys with
// SimulateKeyDown. Escape is the phone's back key.
//
//   if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) ...
namespace Engine {

enum class KeyCode { Escape, Return, Space, Backspace };

class Input {
public:
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    // A key press seen by the current frame (and released at once unless held).
    static void SimulateKeyDown(KeyCode key, bool hold = false);
    static void SimulateKeyUp(KeyCode key);
    // Listens to the main window's key events and forgets this frame's presses
    // at the end of each frame.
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
