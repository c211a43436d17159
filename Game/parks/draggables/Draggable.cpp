/*
 * Turns tap, hold, drag and deselect calls into selection state and raised events. Taps and holds
 * select through SetSelected, which first releases the draggable the session held before; drags
 * move the transform and leave the selection alone. The session is optional, but OnTap and OnDrag
 * do nothing without a park layout.
 */
#include "Game/parks/draggables/Draggable.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/parks/ParkLayout.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventManager;

void Draggable::Deselect(Session::ParkSession* session, bool fromInteractable) {
    if (Draggable* d = session ? session->SelectedDraggable() : nullptr) d->OnDeselect(fromInteractable);
}

bool Draggable::IsValidDraggable() const {
    return m_parkLayout && gameObject() && !gameObject()->IsDestroyed() && !gameObject()->IsPendingDestroy();
}

bool Draggable::TapAllowed() const {
    if (!m_tappable || InterfaceActive()) return false;
    return !m_parkLayout || !m_parkLayout->IsParkExpansionPreview;
}

void Draggable::OnTap() {
    if (!m_parkLayout || !m_tappable) return;
    if (m_parkLayout->IsParkExpansionPreview || InterfaceActive()) return;
    SetSelected(true);
    EventManager::Instance().Raise(GameEvents::DraggableTapped{.draggable = this});
}

void Draggable::OnHold() {
    SetSelected(true);
    EventManager::Instance().Raise(GameEvents::DraggableHold{.draggable = this});
}

void Draggable::OnDragStarted() { EventManager::Instance().Raise(GameEvents::DraggableDragStarted{.draggable = this}); }

void Draggable::OnDragStopped() {
    EventManager::Instance().Raise(
        GameEvents::DraggableDragFinished{.draggable = this, .analyticsType = m_analyticsType});
}

void Draggable::OnDrag(Engine::Vector3 position) {
    if (!IsValidDraggable()) return;
    // The validity check above guarantees the layout used here. The snapped position is both
    // applied and sent in the event.
    if (m_snapToGrid) position = m_parkLayout->GetCellPosFromWorld(position);
    transform()->SetPosition(position);
    EventManager::Instance().Raise(GameEvents::DraggableDrag{.draggable = this, .position = position});
}

void Draggable::OnDeselect(bool fromInteractable) {
    // SetSelected reads this flag to tell a touch on empty ground from other deselections.
    if (!fromInteractable) m_deselectFromEmpty = true;
    SetSelected(false);
}

void Draggable::SetSelected(bool selected) {
    // Hiding the HUD bypasses both the selectable and the changed test, so a repeated tap on such
    // an object raises its events again.
    if ((m_selectable && selected != m_selected) || m_hideHudOnTap) {
        if (!selected && m_disableDeselectionByEmpty && m_deselectFromEmpty && !m_hideHudOnTap) {
            // The refusal uses up the flag, so a later deselection from another source still
            // works.
            m_deselectFromEmpty = false;
            return;
        }
        if (!selected || m_hideHudOnTap) EventManager::Instance().Raise(GameEvents::CloseUI());
        auto* session = m_session.Get("Draggable");
        Draggable* previous = session ? session->SelectedDraggable() : nullptr;
        // The nested call finds itself in the session and clears it there, so it goes no deeper.
        if (previous && previous != this) previous->SetSelected(false);
        m_selected = selected;
        EventManager::Instance().Raise(GameEvents::DraggableSelected{.draggable = this, .selected = selected});
        if (session) {
            // The session changes after DraggableSelected was raised. A deselection clears it only
            // if it still holds this object.
            if (selected) session->SelectDraggable(this);
            else if (session->SelectedDraggable() == this) session->ClearDraggable();
        }
    }
    m_deselectFromEmpty = false;
}

void Draggable::OnDestroy() {
    m_parkLayout = nullptr;
}

void RegisterDraggableKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    // The defaults repeat the header's initialisers; keep both in step.
    Register<Draggable>("Draggable")
        .Bool("draggable", true, [](Draggable& d, bool v) { d.m_draggable = v; })
        .Bool("simplifiedMovement", false, [](Draggable& d, bool v) { d.m_simplifiedMovement = v; })
        .Bool("selectable", false, [](Draggable& d, bool v) { d.m_selectable = v; })
        .Bool("snapToGrid", true, [](Draggable& d, bool v) { d.m_snapToGrid = v; })
        .Bool("hideHudOnTap", false, [](Draggable& d, bool v) { d.m_hideHudOnTap = v; })
        .Text("analyticsType", "", [](Draggable& d, const std::string& v) { d.m_analyticsType = v; });
}

}  // namespace Bustlefield::ParksSystem
