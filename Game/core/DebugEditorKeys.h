#pragma once
// Developer keys: switches the developers' tools flip to drive the game by hand,
// and their hot keys, each true in the frame its key goes down while Command,
// Alt or Shift is held.
namespace Bustlefield {

struct DebugEditorKeys {
    // While set, the debug visitor spawner spawns one visitor each physics step.
    static inline bool DEBUG_VISITOR_SPAWN = false;

    // A modifier is held: left or right Command, Alt or Shift, tested in that order.
    static bool IsValidKeyForDebugTools();
    static bool CHANGE_SESSION_STATE();              // S
    static bool TRIGGER_LOSE_CONNECTION();           // L
    static bool SAVE_PROGRESS_DATA();                // R
    static bool SWITCH_CUSTOM_BUTTON_INTERACTABLE(); // I
    static bool CLOSE_UI();                          // U
    static bool TRIGGER_MAINTENANCE_POPUP();         // M
    // V: the debug visitor spawner spawns one visitor (read in a developer build only).
    static bool DEBUG_VISITOR_SPAWN_KEY();
};

}  // namespace Bustlefield
