/*
 * Answers the developers' hot key queries from the current input state, each through one shared
 * check of modifier and key.
 */
#include "Game/core/DebugEditorKeys.h"

#include "Engine/Input/Input.h"

namespace Bustlefield {

namespace {
using Engine::Input;
using Engine::KeyCode;

// The modifier may have been held for many frames, but the key must go down in this one: holding S
// and then pressing Shift gives false.
bool Pressed(KeyCode key) { return DebugEditorKeys::IsValidKeyForDebugTools() && Input::GetKeyDown(key); }
}  // namespace

bool DebugEditorKeys::IsValidKeyForDebugTools() {
    // One held modifier is enough, and Control is not among them.
    for (KeyCode modifier : {KeyCode::LeftCommand, KeyCode::RightCommand, KeyCode::LeftAlt, KeyCode::RightAlt,
                             KeyCode::LeftShift, KeyCode::RightShift})
        if (Input::GetKey(modifier)) return true;
    return false;
}

bool DebugEditorKeys::CHANGE_SESSION_STATE() { return Pressed(KeyCode::S); }
bool DebugEditorKeys::TRIGGER_LOSE_CONNECTION() { return Pressed(KeyCode::L); }
bool DebugEditorKeys::SAVE_PROGRESS_DATA() { return Pressed(KeyCode::R); }
bool DebugEditorKeys::SWITCH_CUSTOM_BUTTON_INTERACTABLE() { return Pressed(KeyCode::I); }
bool DebugEditorKeys::CLOSE_UI() { return Pressed(KeyCode::U); }
bool DebugEditorKeys::TRIGGER_MAINTENANCE_POPUP() { return Pressed(KeyCode::M); }
bool DebugEditorKeys::DEBUG_VISITOR_SPAWN_KEY() { return Pressed(KeyCode::V); }

}  // namespace Bustlefield
