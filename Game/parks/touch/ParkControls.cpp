/*
 * Decides what a finger in the park acts on: a UI block, a draggable object, a ride, a visitor or
 * the camera. In each control TouchStarted reports whether it takes the press, TouchMoved whether
 * it keeps it, and TouchEnded carries out the tap or finishes the drag. State from the press is
 * held until the release, and objects that may vanish meanwhile are held through Ref and checked
 * again before use. A shared tuning object decides how far a finger may stray and still count as a
 * tap. The camera control also serves the wheel and scripted zooms, and keeps the mover informed
 * of bounds and scale.
 */
#include "Game/parks/touch/ParkControls.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Tween/Tween.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/session/ParkSession.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/parks/touch/CameraMover.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Touch {

using ParksSystem::Draggable;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
// Depth is set to 0, so an offset taken from an object's position carries the object's own depth
// and dragging leaves it unchanged.
Engine::Vector3 World0(const BFTouch& t) { return {t.worldPosition.x, t.worldPosition.y, 0}; }
}  // namespace

// ---- blocker ---------------------------------------------------------------------------

UIBlockerControls::UIBlockerControls() {
    m_subscriptions.Listen<GameEvents::BlockUITouches>(this, &UIBlockerControls::OnBlockTouches);
}

UIBlockerControls::~UIBlockerControls() { Release(); }

// Runs from the settings' teardown and again from the destructor, so it has to stand being called
// twice.
void UIBlockerControls::Release() {
    m_subscriptions.Clear();
}

// Both flags hold until the next event, so one event can block many touches.
void UIBlockerControls::OnBlockTouches(const GameEvents::BlockUITouches& e) {
    m_block = e.block;
    m_closeUI = e.closeUI;
}

bool UIBlockerControls::TouchStarted(const BFTouch&) {
    // The UI is asked to close even when the press itself is not blocked.
    if (m_closeUI) EventManager::Instance().Raise(GameEvents::CloseUI());
    return m_block;
}

bool UIBlockerControls::TouchMoved(const BFTouch&) { return m_block; }

// ---- draggable park objects -----------------------------------------------------------

DraggablesControl::DraggablesControl(const TouchTuning& tuning) : m_tuning(tuning) {}

Draggable* DraggablesControl::Pressed() const { return m_draggable.Get(); }

bool DraggablesControl::TouchStarted(const BFTouch& touch) {
    m_isMovement = false;
    m_isHold = false;
    m_draggable.Reset();
    Draggable* candidate = nullptr;
    for (Engine::Collider2D* c : Engine::Physics2D::OverlapCircleAll(touch.worldPosition, kTouchRadius, m_raycastLayerMask)) {
        // The collider may sit on a child, so the Draggable is looked for up the parents.
        candidate = c && c->gameObject() ? c->gameObject()->GetComponentInParent<Draggable>() : nullptr;
        // A selected object under the finger wins over the others.
        if (candidate && candidate->IsSelected()) break;
    }
    if (!candidate) return false;
    m_draggable = Engine::Ref<Draggable>(candidate);
    // With simplified movement the drag begins at the press, without waiting for pushThreshold.
    if (candidate->IsMovementSimplified()) {
        m_isMovement = true;
        candidate->OnDragStarted();
    }
    // The object keeps its place relative to the finger: object at x 5, finger at x 4, offset 1;
    // when the finger reaches x 7 the object goes to 8.
    m_offset = candidate->transform()->position() - World0(touch);
    m_touchTime = Engine::Time::time();
    m_touchStart = touch.position;
    return true;
}

bool DraggablesControl::TouchMoved(const BFTouch& touch) {
    Draggable* d = m_draggable.Get();
    if (!d) return false;  // destroyed under the finger
    const bool within = m_tuning.Within(m_touchStart, touch.position);
    const float held = Engine::Time::time() - m_touchTime;
    // The hold fires once per press, and only while the finger has stayed near its start.
    if (!m_isHold && d->IsDraggable() && held >= m_tuning.holdSeconds && within) {
        m_isHold = true;
        d->OnHold();
        // OnHold may have destroyed the object, so the reference is tested before d is used again.
        if (!m_draggable) return false;
    }
    if (m_isMovement) {
        // A selectable object that is not yet selected does not follow the finger; the press is
        // kept only while it could still be a tap.
        if (d->IsSelectable() && !d->IsSelected()) return within;
        if (d->IsDraggable()) d->OnDrag(m_offset + World0(touch));
        return true;
    }
    // Leaving the tap range before the drag has begun gives the press up. Resting for
    // pushThreshold seconds starts the drag, and from then on the distance no longer matters.
    if (!within) return false;
    if (d->IsDraggable() && held >= m_tuning.pushThreshold) {
        m_isMovement = true;
        d->OnDragStarted();
    }
    return true;
}

void DraggablesControl::TouchEnded(const BFTouch& touch) {
    Draggable* d = m_draggable.Get();
    if (!d) return;
    if (!m_isMovement) {
        d->OnTap();
    } else {
        if (d->IsDraggable()) {
            // The last position is applied before the stop, so the object ends where the finger
            // lifted and not at the previous move event.
            d->OnDrag(m_offset + World0(touch));
            d->OnDragStopped();
        }
        // A drag that ends near its start also counts as a tap. The reference is tested again
        // because the drag callbacks may have destroyed the object.
        if (m_draggable && m_tuning.Within(m_touchStart, touch.position)) {
            m_isMovement = false;
            d->OnTap();
        }
    }
    m_draggable.Reset();
}

// ---- rides -------------------------------------------------------------------------------

AttractionsDragControl::AttractionsDragControl(const TouchTuning& tuning, int layerMask, Session::ParkSession* session)
    : m_tuning(tuning), m_raycastLayerMask(layerMask), m_session(session) {}

// The search starts at the object itself, so the nearest tagged one wins; a null object gives
// null.
Engine::GameObject* AttractionsDragControl::FindParentWithTag(Engine::GameObject* object, const std::string& tag) {
    for (Engine::GameObject* g = object; g;) {
        if (g->CompareTag(tag)) return g;
        Engine::Transform* parent = g->transform()->parent();
        g = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

bool AttractionsDragControl::TouchStarted(const BFTouch& touch) {
    // The ray runs from in front of the park into it: the collider nearest the
    // viewer along the depth axis is the one hit.
    auto hits = Engine::Physics2D::OverlapPointAll(touch.worldPosition, m_raycastLayerMask);
    Engine::Collider2D* hit = nullptr;
    for (Engine::Collider2D* c : hits) {
        if (!c || !c->gameObject()) continue;
        float z = c->transform()->position().z;
        if (z < -10.f || z > 2.f) continue;  // outside the ray's 12 units from depth -10
        // A smaller z is nearer: of colliders at -3 and 1 the one at -3 is taken, and on a tie the
        // first found stays.
        if (!hit || z < hit->transform()->position().z) hit = c;
    }
    if (!hit) return false;
    // Only the nearest collider is tried. If it has no tagged owner with a tap target, the press
    // is refused even when a ride lies behind it.
    Engine::GameObject* owner = FindParentWithTag(hit->gameObject(), kAttractionTag);
    IRideTapTarget* ride = owner ? owner->GetComponent<IRideTapTarget>() : nullptr;
    if (!ride) return false;
    m_attraction = ride;
    m_attractionObject = Engine::Ref<Engine::GameObject>(owner);
    m_touchStart = touch.position;
    m_isMovementAction = false;
    Draggable::Deselect(m_session, true);
    return true;
}

bool AttractionsDragControl::TouchMoved(const BFTouch& touch) {
    if (!m_attraction || !m_attractionObject) return false;
    if (m_tuning.Within(m_touchStart, touch.position)) {
        // Set by a move that stays inside the tap range, so after such a move the release must
        // also be in range to count as a tap.
        m_isMovementAction = true;
        return true;
    }
    return false;
}

void AttractionsDragControl::TouchEnded(const BFTouch& touch) {
    // m_attraction is a plain pointer and may outlive its component. It is used only if the object
    // still exists and still returns the same component.
    if (m_attraction && m_attractionObject && m_attractionObject->GetComponent<IRideTapTarget>() == m_attraction) {
        if (m_tuning.Within(m_touchStart, touch.position) || !m_isMovementAction) m_attraction->OnTap();
    }
    m_attraction = nullptr;
    m_attractionObject.Reset();
    m_isMovementAction = false;
}

// ---- visitors ----------------------------------------------------------------------------

VisitorControl::VisitorControl(const TouchTuning& tuning, Session::ParkSession* session)
    : m_tuning(tuning), m_session(session) {}

ITouchableVisitor* VisitorControl::CheckForGenericVisitor(const BFTouch& touch) const {
    Visitors::VisitorGeneric* selected = m_session ? m_session->SelectedVisitor() : nullptr;
    // The crowd layer is searched before the ghost layer, so a crowd visitor wins where both
    // overlap. With only the selected visitor under the finger the result is null, which leads
    // TouchStarted to unselect it.
    for (int mask : {m_raycastLayerMaskCrowd, m_raycastLayerMaskGhost}) {
        for (Engine::Collider2D* c : Engine::Physics2D::OverlapCircleAll(touch.worldPosition, kTouchRadius, mask)) {
            auto* v = c && c->gameObject() ? c->gameObject()->GetComponent<ITouchableVisitor>() : nullptr;
            // The selected visitor is skipped: tapping it again unselects it.
            if (v && !(selected && v->TouchedVisitor() == selected)) return v;
        }
    }
    return nullptr;
}

bool VisitorControl::TouchStarted(const BFTouch& touch) {
    m_touchStart = touch.position;
    // A like bubble over a visitor takes the press before the visitor does.
    m_like = LikeTapTargets::At(touch.worldPosition);
    if (m_like) return true;
    m_visitor = CheckForGenericVisitor(touch);
    m_visitorObject.Reset();
    if (m_visitor) {
        // The interface is not itself a component, so the cast finds the game object behind it. If
        // the cast fails the reference stays empty and the release selects nothing.
        if (auto* c = dynamic_cast<Engine::Component*>(m_visitor)) m_visitorObject = Engine::Ref<Engine::GameObject>(c->gameObject());
        return true;
    }
    // A press that finds no visitor clears the selection at once, yet is still refused, leaving it
    // to the controls after this one.
    UnselectVisitor();
    return false;
}

bool VisitorControl::TouchMoved(const BFTouch& touch) { return m_tuning.Within(m_touchStart, touch.position); }

void VisitorControl::TouchEnded(const BFTouch&) {
    if (m_like) {
        // Collected only if the bubble still shows (it may have gone with its visitor).
        if (auto* like = LikeTapTargets::Showing(m_like)) like->OnLikeTapped();
        m_like.Reset();
        return;
    }
    // A visitor recycled while pressed is not picked.
    if (m_visitor && m_visitorObject && m_visitorObject->activeInHierarchy()) OnSelectVisitor(m_visitor);
    m_visitor = nullptr;
    m_visitorObject.Reset();
}

void VisitorControl::OnSelectVisitor(ITouchableVisitor* visitor) {
    // Without a session nothing is recorded as selected, but the menu is still requested.
    if (auto* component = dynamic_cast<Engine::Component*>(visitor); m_session && component)
        m_session->SelectVisitor(visitor->TouchedVisitor(), component->Lifetime());
    // Remembered so that UnselectVisitor closes the same menu that was opened here.
    m_lastSelectedVisitorType = visitor->TouchVisitorType();
    const auto menu = m_lastSelectedVisitorType == VisitorGenericType::Ghost ? Menu::MenuElement::Upgrades
                                                                              : Menu::MenuElement::Visitor;
    EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = menu, .switchingMenu = false});
    Draggable::Deselect(m_session, true);
}

void VisitorControl::UnselectVisitor() {
    if (m_session) m_session->UnselectAll();
    // With nothing picked before, the type is None and the request goes to the Visitor menu.
    const auto menu = m_lastSelectedVisitorType == VisitorGenericType::Ghost ? Menu::MenuElement::Upgrades
                                                                              : Menu::MenuElement::Visitor;
    EventManager::Instance().Raise(GameEvents::CloseMenuRequest{.id = menu, .switchingMenu = false});
    m_lastSelectedVisitorType = VisitorGenericType::None;
}

// ---- camera ------------------------------------------------------------------------------

CameraControl::CameraControl(const TouchTuning& tuning, CameraMover* cameraMover, Session::ParkSession* session)
    : m_tuning(tuning), m_cameraMover(cameraMover), m_session(session) {
    Engine::Camera* cam = cameraMover && cameraMover->camera() ? cameraMover->camera() : Engine::Camera::main();
    if (cam) m_camera = Engine::Ref<Engine::Camera>(cam);
    UpdatePixelPerUnit();
    // The touch area is the camera's full pixel size, read once at construction.
    if (cam) m_touchBounds = {0, 0, static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
    m_subscriptions.Listen<GameEvents::CameraZoom>(this, &CameraControl::OnCameraZoom);
}

CameraControl::~CameraControl() { Clear(); }

Engine::Camera* CameraControl::camera() const { return m_camera.Get(); }

void CameraControl::UpdatePixelPerUnit() {
    Engine::Camera* cam = camera();
    if (!cam) return;
    Engine::Vector3 a = cam->ScreenToWorldPoint({0, 0, 0});
    Engine::Vector3 b = cam->ScreenToWorldPoint({1, 0, 0});
    float d = std::hypot(b.x - a.x, b.y - a.y);
    if (d > 0) m_unitsPerPixel = 1.f / d;
}

void CameraControl::SetVisibleSize(float units, float minSize, float maxSize, float zoomFactor) {
    if (Engine::Camera* cam = camera()) {
        const float shorter = static_cast<float>(std::min(cam->pixelWidth(), cam->pixelHeight()));
        // Scales the size so that the shorter screen side shows the wanted units: 1000 pixels at
        // 50 per unit show 20, so asking for 18 turns size 10 into 9. The limits set below are not
        // applied to this first size.
        if (shorter > 0 && m_unitsPerPixel > 0 && units > 0)
            cam->SetOrthographicSize(cam->orthographicSize() * units / (shorter / m_unitsPerPixel));
    }
    UpdatePixelPerUnit();
    m_minCameraSize = minSize;
    m_maxCameraSize = maxSize;
    m_zoomFactor = zoomFactor;
}

void CameraControl::SetBounds(const Engine::Bounds& bounds) {
    m_levelBounds = bounds;
    UpdateBounds();
}

// The mover needs the current scale with the box, so this runs again after a zoom gesture.
void CameraControl::UpdateBounds() {
    if (CameraMover* mover = m_cameraMover.Get()) mover->UpdateBounds(m_levelBounds, m_unitsPerPixel);
}

void CameraControl::MoveCamera(Engine::Vector3 position, std::optional<Engine::Vector2> delta) {
    if (CameraMover* mover = m_cameraMover.Get()) mover->MoveImmediately(position, delta);
}

bool CameraControl::TouchStarted(const BFTouch& touch) {
    Engine::Camera* cam = camera();
    if (!cam) return false;
    const Engine::Vector2 p = touch.position;
    if (p.x < m_touchBounds.xMin() || p.x > m_touchBounds.xMax() || p.y < m_touchBounds.yMin() ||
        p.y > m_touchBounds.yMax())
        return false;
    m_cameraStartPos = cam->transform()->position();
    m_touchStartPos = p;
    m_lastTouchPos = p;
    m_moving = true;
    // A new press catches a camera that is still sliding.
    if (CameraMover* mover = m_cameraMover.Get()) mover->SetUnderInertia(false);
    return true;
}

bool CameraControl::TouchMoved(const BFTouch& touch) {
    if (!m_moving || m_unitsPerPixel <= 0) return false;
    // Measured from the start of the press, not summed over moves, so rounding does not build up.
    // The camera goes against the finger: 100 pixels to the right at 50 per unit move it 2 units
    // left.
    const Engine::Vector2 shift = (touch.position - m_touchStartPos) / m_unitsPerPixel;
    // The finger's own movement in world units gives the speed of the inertia
    // after the release (the touch's world delta follows the moving camera).
    const Engine::Vector2 step = (touch.position - m_lastTouchPos) / m_unitsPerPixel;
    m_lastTouchPos = touch.position;
    MoveCamera({m_cameraStartPos.x - shift.x, m_cameraStartPos.y - shift.y, m_cameraStartPos.z}, step);
    return true;
}

void CameraControl::TouchEnded(const BFTouch& touch) {
    // A tap on empty park clears the selection.
    if (m_tuning.Within(m_touchStartPos, touch.position)) Draggable::Deselect(m_session, false);
    m_moving = false;
    if (CameraMover* mover = m_cameraMover.Get()) mover->SetUnderInertia(true);
}

void CameraControl::ZoomGesture(float offset) {
    if (Tutorial::GuideManager::inst().isShowing()) return;
    Engine::Camera* cam = camera();
    if (!cam) return;
    // Size 18 with factor 0.05 and offset -40 becomes 16. The minimum must not exceed the maximum,
    // as std::clamp requires.
    cam->SetOrthographicSize(std::clamp(cam->orthographicSize() + m_zoomFactor * offset, m_minCameraSize, m_maxCameraSize));
    // The scale has to follow the new size before the bounds are sent, since UpdateBounds passes
    // it on.
    UpdatePixelPerUnit();
    UpdateBounds();
    // Zooming out near an edge would show beyond the park: keep the camera inside.
    MoveCamera(cam->transform()->position());
}

void CameraControl::OnCameraZoom(const GameEvents::CameraZoom& e) {
    Engine::Camera* cam = camera();
    if (!cam) return;
    float target = 0;
    // A size other than 0 zooms there and remembers the current one; 0 returns to it. From 20, a
    // request for 12 stores 20, and the next 0 goes back to 20 and empties the store, so another 0
    // does nothing.
    if (e.cameraSize != 0) {
        m_initCameraSize = cam->orthographicSize();
        target = e.cameraSize;
    } else {
        if (m_initCameraSize <= 0) return;
        target = m_initCameraSize;
        m_initCameraSize = 0;
    }
    // One zoom at a time: a new request takes over from the running one.
    Engine::Tweening::Kill(cam);
    // The tween holds its own reference and not this control, so it can outlive both the control
    // and the camera. Setting the camera as its target is what lets Kill find it.
    Engine::Ref<Engine::Camera> ref = m_camera;
    Engine::Tweening::To(
        [ref] { return ref ? ref->orthographicSize() : 0.f; },
        [ref](float v) {
            if (ref) ref->SetOrthographicSize(v);
        },
        target, kScriptedZoomSeconds)
        ->SetTarget(cam);
}

// Called by the settings on destroy and by the destructor; a second call finds nothing left to
// stop.
void CameraControl::Clear() {
    if (Engine::Camera* cam = camera()) Engine::Tweening::Kill(cam);
    m_subscriptions.Clear();
}

}  // namespace Bustlefield::Touch
