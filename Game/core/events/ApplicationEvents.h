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

// Abstract base of the four application-lifecycle events below; derives from GameEvent; never raised itself.
class ApplicationEvent : public VEventManager::GameEvent {
public:
    // Abstract: only its four lifecycle events are raised.
    ~ApplicationEvent() override = 0;
};
inline ApplicationEvent::~ApplicationEvent() = default;

// Application loading has started (raised right after the splash is shown at the "Init" scene).
class StartAppLoadingTime : public ApplicationEvent {
};

// A loading stage has been reached.
class StageAppLoadingTime : public ApplicationEvent {
public:
    explicit StageAppLoadingTime(std::string stageId_)
        : stageId(std::move(stageId_)) {}

    std::string stageId;  // stage id: "LoginScene", "DownLoadSettings", "LoadGameConfig", "BaseParksScene", "ParkLevelScene" in that order
};

// Application loading has finished (raised right after stage "ParkLevelScene").
class FinishAppLoadingTime : public ApplicationEvent {
};

// The session's paused state flipped; raised only on a change.
class SessionStateChanged : public ApplicationEvent {
public:
    SessionStateChanged(bool paused_, bool shouldIgnore_)
        : paused(paused_), shouldIgnore(shouldIgnore_) {}

    bool paused = false;  // true when the application lost focus or quits
    bool shouldIgnore = false;  // true while a real-money purchase is in progress
};

// The application was paused or resumed.
class ApplicationPaused : public VEventManager::GameEvent {
public:
    explicit ApplicationPaused(bool paused_)
        : paused(paused_) {}

    bool paused = false;  // new pause state
};

// The application gained or lost focus.
class ApplicationFocusChanged : public VEventManager::GameEvent {
public:
    explicit ApplicationFocusChanged(bool focusActive_)
        : focusActive(focusActive_) {}

    bool focusActive = false;  // new focus state
};

// The attribution service reported a deferred deep link.
class DeeplinkReceivedEvent : public VEventManager::GameEvent {
public:
    explicit DeeplinkReceivedEvent(std::string deeplinkUrl_)
        : deeplinkUrl(std::move(deeplinkUrl_)) {}

    std::string deeplinkUrl;  // the link
};

}  // namespace ApplicationEvents
