/*
 * Runs a small state machine once per frame: follow the active finger, measure the pinch, derive
 * the phase from the mouse buttons, then pass the record to the controls. m_lastFingerId says
 * whether a finger is followed and m_pressed whether its press is under way; they change
 * separately, so a press can restart under the same finger. A control that refuses a move clears
 * m_pressed, which makes the next held frame a new Started for the rest of the chain. Bus events
 * go out before the controls are called, even for presses over the interface.
 */
#include "Game/ui/touch/TouchControls.h"

#include <cmath>

#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/events/parks/TouchEvents.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Touch {

using Engine::Input;
using VEventManager::EventManager;

namespace {
// A touch with the reserved id stands for a failed lookup, so callers test fingerId before using
// the rest.
Engine::Touch NoTouch() {
    Engine::Touch t;
    t.fingerId = kNoFingerId;
    return t;
}
float Distance(Engine::Vector2 a, Engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
Engine::Vector3 Pos(const BFTouch& t) { return {t.position.x, t.position.y, 0}; }
}  // namespace

// List order is priority order. No control is taken out again, so the raw m_activeTouchable stays
// valid while this object lives.
void TouchControls::AddControls(std::shared_ptr<Touchable> control) {
    if (control) m_touchables.push_back(std::move(control));
}

Engine::Touch TouchControls::GetTouchByFingerId(int id) {
    for (const auto& t : Input::touches())
        if (t.fingerId == id) return t;
    return NoTouch();
}

Engine::Touch TouchControls::GetTouchDifferentFromFingerId(int id) {
    for (const auto& t : Input::touches())
        if (t.fingerId != id) return t;
    return NoTouch();
}

bool TouchControls::TouchStartedOnUI() const {
    return Engine::UI::EventSystem::Current().IsPointerOverGameObject(m_activeTouch.fingerId);
}

Engine::Vector2 TouchControls::ToWorld(Engine::Vector2 screen) const {
    Engine::Vector3 w = m_camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

void TouchControls::Update() {
    // The view camera of the scene; a scene without one has no touch.
    m_camera = Engine::Camera::main();
    if (m_camera) UpdateMobile();
}

void TouchControls::UpdateMobile() {
    if (!m_camera) m_camera = Engine::Camera::main();
    if (!m_camera) return;
    // Comes before the finger checks, since the wheel can turn with no finger down and the method
    // returns early then.
    HandleWheel();
    const auto& touches = Input::touches();

    // 1. The active finger.
    if (touches.empty()) {
        CleanFingerId();
    } else if (m_lastFingerId == kNoFingerId) {
        const Engine::Touch& first = touches.front();
        m_lastFingerId = first.fingerId;
        m_activeTouch.fingerId = first.fingerId;
        m_activeTouch.position = first.position;
        // The stored worldPosition belongs to an earlier press, and a difference against it would
        // read as a jump.
        m_activeTouch.deltaWorldPosition = {0, 0};
        m_activeTouch.worldPosition = ToWorld(first.position);
    } else {
        Engine::Touch t = GetTouchByFingerId(m_lastFingerId);
        if (t.fingerId != kNoFingerId) {
            m_activeTouch.position = t.position;
            Engine::Vector2 world = ToWorld(t.position);
            m_activeTouch.deltaWorldPosition = world - m_activeTouch.worldPosition;
            m_activeTouch.worldPosition = world;
        } else {
            // The followed finger is gone while others remain: its press ends now, and the next
            // frame adopts the first finger in the list.
            CleanFingerId();
        }
    }
    // 2.
    if (m_lastFingerId == kNoFingerId) return;

    // 3. The pinch.
    if (touches.size() < 2) {
        m_zooming = false;
        m_zoomOffset = 0;
    } else if (m_zooming) {
        // Only the second finger is looked up; the first is the active one, already updated above.
        Engine::Touch second = GetTouchByFingerId(m_fingerIdsZoom[1]);
        if (second.fingerId != kNoFingerId) {
            // Old distance minus new: fingers going from 200 to 180 pixels apart give +20.
            // m_lastZoom then moves on, so each frame reports only its own change.
            m_zoomOffset = Distance(m_lastZoom[0], m_lastZoom[1]) - Distance(m_activeTouch.position, second.position);
            m_lastZoom = {m_activeTouch.position, second.position};
        } else {
            m_zooming = false;
            m_zoomOffset = 0;
        }
    } else {
        // The first pinch frame has no earlier distance to compare with, so it records both
        // positions and reports 0.
        Engine::Touch other = GetTouchDifferentFromFingerId(m_lastFingerId);
        if (other.fingerId != kNoFingerId) {
            m_zooming = true;
            m_zoomOffset = 0;
            m_fingerIdsZoom = {m_lastFingerId, other.fingerId};
            m_lastZoom = {m_activeTouch.position, other.position};
        } else {
            m_zooming = false;
            m_zoomOffset = 0;
        }
    }

    // 4. The phase.
    auto& bus = EventManager::Instance();
    if (Input::GetMouseButton(0) || Input::GetMouseButton(1)) {
        if (m_pressed) {
            m_activeTouch.phase = TouchPhase::Moved;
            bus.Raise(GameEvents::TouchMoved{.pos = Pos(m_activeTouch)});
        } else {
            m_activeTouch.phase = TouchPhase::Started;
            bus.Raise(GameEvents::TouchStarted{.pos = Pos(m_activeTouch)});
        }
        m_pressed = true;
    } else {
        // With m_pressed clear no end is raised here. If the last phase was not Ended,
        // CleanFingerId raises it when the finger goes.
        if (!m_pressed) return;
        m_activeTouch.phase = TouchPhase::Ended;
        bus.Raise(GameEvents::TouchEnded{.pos = Pos(m_activeTouch)});
        m_pressed = false;
    }
    // 5.
    HandleTouchEvent(true);
}

// Drops the finger and ends a press still open. The phase test keeps the end from going out twice
// when UpdateMobile has already raised it on the button's release.
void TouchControls::CleanFingerId() {
    if (m_lastFingerId == kNoFingerId) return;
    m_lastFingerId = kNoFingerId;
    m_pressed = false;
    m_zooming = false;
    m_zoomOffset = 0;
    if (m_activeTouch.phase == TouchPhase::Ended) return;
    m_activeTouch.phase = TouchPhase::Ended;
    EventManager::Instance().Raise(GameEvents::TouchEnded{.pos = Pos(m_activeTouch)});
    HandleTouchEvent(false);
}

void TouchControls::HandleTouchEvent(bool handleZoom) {
    switch (m_activeTouch.phase) {
        case TouchPhase::Ended:
            if (m_activeTouchable) m_activeTouchable->TouchEnded(m_activeTouch);
            m_activeTouchable = nullptr;
            break;
        case TouchPhase::Started:
            if (TouchStartedOnUI()) {
                // Without an owner, the later moves and the end of this press reach no control.
                m_activeTouchable = nullptr;
                for (auto& c : m_touchables) c->UITouch();
                return;
            }
            for (auto& c : m_touchables) {
                // Only a press handed on has an owner here: it is not asked again.
                if (c.get() == m_activeTouchable) continue;
                // On a handed-on press the previous owner stays in m_activeTouchable unless
                // another control accepts.
                if (c->TouchStarted(m_activeTouch)) {
                    m_activeTouchable = c.get();
                    break;
                }
            }
            break;
        case TouchPhase::Moved:
            if (!m_activeTouchable) return;
            if (handleZoom && m_zooming) m_activeTouchable->ZoomGesture(m_zoomOffset);
            if (!m_activeTouchable->TouchMoved(m_activeTouch)) m_pressed = false;
            break;
    }
}

void TouchControls::HandleWheel() {
    float wheel = Input::mouseScrollDelta();
    if (wheel == 0 || !m_wheelControl) return;
    // A scroll view under the mouse takes the wheel itself.
    Engine::Vector2 mouse = Input::mousePosition();
    // The mouse is measured from the bottom and the raycast from the top: on a screen 1080 high, y
    // 1000 becomes 80.
    if (Engine::UI::EventSystem::Current().Raycast({mouse.x, Engine::UI::ScreenSize().y - mouse.y})) return;
    // A wheel value of 1 becomes -40, the same as fingers moving 40 pixels apart.
    m_wheelControl->ZoomGesture(-wheel * kWheelPixels);
}

}  // namespace Bustlefield::Touch
