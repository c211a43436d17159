#pragma once
// Developer keys: switches the developers' tools flip to drive the game by hand.
namespace Bustlefield {

struct DebugEditorKeys {
    // While set, the debug visitor spawner spawns one visitor each physics step.
    static inline bool DEBUG_VISITOR_SPAWN = false;
};

}  // namespace Bustlefield
