#pragma once
// The camera and touch input.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Game/types/InfluenceType.h"
#include "Game/types/MascotEffect.h"

namespace GameEvents {

// Pan the park camera to a world position.
struct CameraMove {
    Engine::Vector3 pos{};     // target position
    bool immediately = false;  // true jumps, false glides
    bool tempUnlockBounds = false;  // true lets the glide leave the camera bounds
};

// Make the park camera follow a transform.
struct CameraFollow {
    Engine::Transform* transform = nullptr;  // the target, none stops following
};

// Zoom the camera (orthographic size, tween of 0.5 s).
struct CameraZoom {
    float cameraSize = 0.f;  // new size, 0 returns to the size remembered at the last non-zero zoom
};

// A new staff member's unlock page closed: show the staff in the park.
struct UnlockStaffCameraMoveEvent {
    std::string m_staffId{};  // the staff id
};

// A touch began.
struct TouchStarted {
    Engine::Vector3 pos{};  // screen position (z 0)
};

// The tracked touch moved (each frame while held).
struct TouchMoved {
    Engine::Vector3 pos{};  // screen position (z 0)
};

// The tracked touch ended.
struct TouchEnded {
    Engine::Vector3 pos{};  // screen position (z 0)
};

// Block or unblock interface touches.
struct BlockUITouches {
    bool block = false;  // on or off
    bool closeUI = false;  // true makes a touch on the blocker close the open menus
};

// Close the open menus.
struct CloseUI {};

}  // namespace GameEvents
