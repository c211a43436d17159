#pragma once
// The developers' switches.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"

namespace GameEvents {

// Developers' panel: show the park-full visuals.
struct DebugParkFullEvent {};

// Show or hide the road grid's debug view.
struct EnableGridDebugEvent {
    bool enableGridDebug = false;  // on or off
};

// Developers' panel: decoration debug view.
struct EnableDecorationDebugEvent {
    bool enableDecorationDebug = false;  // on or off
};

}  // namespace GameEvents
