/*
 * Turns events into camera and scene changes. Touch events give InertiaDrag a grab offset and a
 * velocity, and once the finger lifts, Update raises CameraMove steps from them until the time
 * runs out or a modal or menu blocks the slide. The other two parts react to one trigger each: a
 * measured park box, and Awake. Subscriptions last from OnEnable to OnDisable.
 */
#include "Game/parks/touch/ParkCameraParts.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/ui/Modal.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Touch {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

// ---- drag inertia --------------------------------------------------------------------------

void InertiaDrag::Construct(Popups::ModalManager* modalManager) {
    m_modalManager = Engine::Ref<Popups::ModalManager>(modalManager);
}

Engine::Transform* InertiaDrag::Target() const {
    if (m_target) return m_target->transform();
    Engine::Camera* cam = Engine::Camera::main();
    return cam ? cam->transform() : nullptr;
}

void InertiaDrag::OnEnable() {
    m_subscriptions.Listen<GameEvents::TouchStarted>(this, &InertiaDrag::OnTouchStarted);
    m_subscriptions.Listen<GameEvents::TouchMoved>(this, &InertiaDrag::OnTouchMoved);
    m_subscriptions.Listen<GameEvents::TouchEnded>(this, &InertiaDrag::OnTouchEnded);
    m_subscriptions.Listen<GameEvents::MenuStatusChanged>(this, &InertiaDrag::OnMenuStatusChanged);
}

void InertiaDrag::OnDisable() {
    m_subscriptions.Clear();
}

void InertiaDrag::OnTouchStarted(const GameEvents::TouchStarted& e) {
    Engine::Camera* cam = Engine::Camera::main();
    Engine::Transform* target = Target();
    if (!cam || !target) return;
    const Engine::Vector3 pos = target->position();
    m_screenPoint = cam->WorldToScreenPoint(pos);
    // Keeps the gap between finger and object, so the object does not jump under the finger:
    // object at x 3, finger at x 1, offset 2. The depth in m_screenPoint.z is reused by the later
    // moves.
    m_offset = pos - cam->ScreenToWorldPoint({e.pos.x, e.pos.y, m_screenPoint.z});
    m_curPosition = pos;
    m_velocity = {};
    m_underInertia = false;
}

void InertiaDrag::OnTouchMoved(const GameEvents::TouchMoved& e) {
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return;
    m_curScreenPoint = {e.pos.x, e.pos.y, m_screenPoint.z};
    const Engine::Vector3 position = cam->ScreenToWorldPoint(m_curScreenPoint) + m_offset;
    // This is the distance between two move events, not a speed per second, and Update applies it
    // once per frame.
    m_velocity = position - m_curPosition;
    m_curPosition = position;
}

void InertiaDrag::OnTouchEnded(const GameEvents::TouchEnded&) { m_underInertia = true; }

void InertiaDrag::OnMenuStatusChanged(const GameEvents::MenuStatusChanged& e) { m_isMenuOpened = e.active; }

bool InertiaDrag::InertiaAllowed() const {
    const Popups::ModalManager* modal = m_modalManager.Get();
    return !(modal && modal->Busy()) && !m_isMenuOpened && m_underInertia && m_time <= m_smoothTime;
}

void InertiaDrag::Update() {
    Engine::Transform* target = Target();
    // A blocked slide is dropped, not paused: closing the menu does not resume it. Zeroing m_time
    // gives the next release its full duration.
    if (!target || !InertiaAllowed()) {
        m_underInertia = false;
        m_time = 0;
        return;
    }
    const Engine::Vector3 v = m_velocity * m_velocityCoeff;
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = target->position() + v, .immediately = true, .tempUnlockBounds = false});
    // Blends towards zero by the elapsed seconds: at m_time 0.25 three quarters of v remain. The
    // coefficient is already in v, so it compounds every frame.
    m_velocity = v + (Engine::Vector3{} - v) * std::clamp(m_time, 0.f, 1.f);
    m_time += Engine::Time::deltaTime();
}

// ---- top container -------------------------------------------------------------------------

void TopContainer::OnEnable() {
    m_subscriptions.Listen<GameEvents::ParkUpdatedBounds>(this, &TopContainer::OnParkUpdatedBounds);
}

void TopContainer::OnDisable() {
    m_subscriptions.Clear();
}

void TopContainer::OnParkUpdatedBounds(const GameEvents::ParkUpdatedBounds& e) {
    // Centre plus extents is the upper corner: centre y 4 and extent 10 give 14.
    const Engine::Vector3 top = e.bounds.center + e.bounds.extents;
    transform()->SetPosition({0, top.y, top.z});
}

// ---- ground colour -------------------------------------------------------------------------

void CameraParkColor::Awake() {
    Engine::Camera* cam = GetComponent<Engine::Camera>();
    if (!cam) cam = Engine::Camera::main();
    if (cam) cam->SetBackgroundColor(m_groundColor);
}

}  // namespace Bustlefield::Touch
