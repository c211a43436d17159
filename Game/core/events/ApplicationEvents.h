#pragma once
// Application lifecycle: loading stages, session pause, focus and deep links.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"

namespace ApplicationEvents {

// ---- Application lifecycle ----

// The kind of the four loading and session events below. Nothing raises or
// hears it: the bus delivers to the class raised only, and a base would stop
// those four from being raised with designated initializers, so they stand alone.
struct ApplicationEvent {};

// Application loading has started (raised right after the splash is shown at the "Init" scene).
struct StartAppLoadingTime {};

// A loading stage has been reached.
struct StageAppLoadingTime {
    std::string stageId{};  // stage id: "LoginScene", "DownLoadSettings", "LoadGameConfig", "BaseParksScene",
                            // "ParkLevelScene" in that order
};

// Application loading has finished (raised right after stage "ParkLevelScene").
struct FinishAppLoadingTime {};

// The session's paused state flipped; raised only on a change.
struct SessionStateChanged {
    bool paused = false;  // true when the application lost focus or quits
    bool shouldIgnore = false;  // true while a real-money purchase is in progress
};

// The application was paused or resumed.
struct ApplicationPaused {
    bool paused = false;  // new pause state
};

// The application gained or lost focus.
struct ApplicationFocusChanged {
    bool focusActive = false;  // new focus state
};

// The attribution service reported a deferred deep link; raised by the
// analytics manager, nothing listens to it.
struct DeeplinkReceivedEvent {
    std::string deeplinkUrl{};  // the link
};

}  // namespace ApplicationEvents

namespace GameEvents {

// The game clock entered a new calendar day.
struct OnDailyRefreshEvent {};

// The daily counters of the progress were reset.
struct RefreshDailyCountEvent {};

// The init processor has been initialised. Nothing raises it: the init step
// runs from its own initialise hook.
struct InitProcessorInit {};

}  // namespace GameEvents
