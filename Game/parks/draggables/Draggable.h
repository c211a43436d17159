#pragma once
// Draggable: the base of every park object the player can tap, select, hold
// or drag (decorations, slots, vaults, the builders' hut, gacha boxes ...).
// It turns the touch controls' calls into selection state and into events the
// rest of the game hears. At most one draggable is selected at a time: the
// park session holds it (weakly), so a draggable never injected with a
// session selects itself alone and deselects no other.
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/session/ParkSession.h"

namespace Bustlefield::ParksSystem {

class ParkLayout;

// Objects whose taps can be switched off from outside (the wishing well's tutorial).
class ITappableSetter {
public:
    virtual ~ITappableSetter() = default;
    virtual void SetTappable(bool tappable) = 0;
};

class Draggable : public Engine::Behaviour, public ITappableSetter, public Engine::DI::Injectable<Draggable> {
public:
    // Set per object by the level data.
    bool m_draggable = true;
    bool m_simplifiedMovement = false;
    bool m_selectable = false;
    bool m_snapToGrid = true;
    bool m_hideHudOnTap = false;
    std::string m_analyticsType;

    void Construct(ParkLayout* parkLayout, Session::ParkSession* session) {
        m_parkLayout = parkLayout;
        m_session.Set(session);
    }

    bool IsDraggable() const { return m_draggable; }
    void SetDraggable(bool v) { m_draggable = v; }
    bool IsMovementSimplified() const { return m_simplifiedMovement; }
    void SetMovementSimplified(bool v) { m_simplifiedMovement = v; }
    bool IsSelectable() const { return m_selectable; }
    void SetSelectable(bool v) { m_selectable = v; }
    bool IsSelected() const { return m_selected; }
    bool IsTappable() const { return m_tappable; }
    void SetAnalyticsType(std::string type) { m_analyticsType = std::move(type); }
    void DisableDeselectionByEmpty(bool activate) { m_disableDeselectionByEmpty = activate; }
    ParkLayout* parkLayout() const { return m_parkLayout; }

    // Deselects the session's selected draggable, if any (none without a
    // session). Touches on rides and visitors pass true; a touch on empty
    // ground passes false.
    static void Deselect(Session::ParkSession* session, bool fromInteractable);

    void SetTappable(bool tappable) override { m_tappable = tappable; }
    // A tap counts now: the object is tappable, no area is previewed and no interface is up.
    bool TapAllowed() const;
    virtual void OnHold();
    virtual void OnTap();
    virtual void OnDragStarted();
    virtual void OnDragStopped();
    virtual void OnDrag(Engine::Vector3 position);
    virtual void OnDeselect(bool fromInteractable);
    virtual void SetSelected(bool selected);
    // Called after a saved position was applied.
    virtual void PositionRestored() {}

    // A park layout is set and the object is alive.
    bool IsValidDraggable() const;
    // An interface page is up: the object refuses taps.
    bool InterfaceActive() const { return m_session.InterfaceActive("Draggable"); }

    void OnDestroy() override;

private:
    ParkLayout* m_parkLayout = nullptr;
    Session::SessionLink m_session;
    bool m_selected = false;
    bool m_deselectFromEmpty = false;
    bool m_disableDeselectionByEmpty = false;
    bool m_tappable = true;
};

// Registers the "Draggable" kind with the scene-file reader (Data/Scenes).
void RegisterDraggableKinds();

}  // namespace Bustlefield::ParksSystem
