#pragma once
// The run's shared park state, in one injected object instead of statics: what
// the player has selected (a slot, a building, a mascot, a trophy or a
// visitor: at most one of the last four), the building the build menu chose,
// the visitors the tutorials follow, the game speed of the speed-up rocket and
// the tutorial flags that are not saved. It is bound in the parks' context, so
// a reset (a new login) starts with a fresh one, and every service, scene
// object and test reaches it through the container:
//
//   void Construct(Session::ParkSession* session) { m_session = session; }
//   m_session->SelectBuilding(this);              // the upgrade panel reads it
//   m_session->SelectedBuilding();                // null once that building is gone
//
// Selections are weak handles: a destroyed object reads as no selection, so
// nothing here must be cleared by hand when a scene object dies. A pooled
// visitor is not destroyed when it leaves: the level manager lets it go then.
// Objects keep the session through a SessionLink (below), which reads null
// (logging once) when the object was never injected. The session hears the
// interface's pages open and close (Popups::InterfacePageChanged) itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Ref.h"
#include "VEventManager/Subscriptions.h"

namespace Bustlefield::ParkBuildings { class Building; }
namespace Bustlefield::Mascot { class Mascot; }
namespace Bustlefield::Visitors { class VisitorGeneric; class VisitorTracker; }
namespace Bustlefield::ParksSystem { class Slot; class Draggable; }

namespace Bustlefield::Popups { struct InterfacePageChanged; }

namespace Bustlefield::Session {

class ParkSession {
public:
    ParkSession();

    // ---- the selection: at most one of building, mascot, trophy and visitor ----
    ParkBuildings::Building* SelectedBuilding() const { return m_building.Get(); }
    Mascot::Mascot* SelectedMascot() const { return m_mascot.Get(); }
    ParkBuildings::Building* SelectedTrophy() const { return m_trophy.Get(); }
    Visitors::VisitorGeneric* SelectedVisitor() const { return m_visitorLife.expired() ? nullptr : m_visitor; }
    // Each clears the other three first.
    void SelectBuilding(Engine::Ref<ParkBuildings::Building> building);
    void SelectMascot(Engine::Ref<Mascot::Mascot> mascot);
    void SelectTrophy(Engine::Ref<ParkBuildings::Building> trophy);
    void SelectVisitor(Engine::Ref<Visitors::VisitorGeneric> visitor);
    // The same for a caller that knows the visitor by a face only: `lifetime`
    // is its component's (Engine::Component::Lifetime()).
    void SelectVisitor(Visitors::VisitorGeneric* visitor, std::weak_ptr<const void> lifetime);
    void UnselectAll();

    // The slot the player tapped last: where the build menu's choice goes.
    ParksSystem::Slot* SelectedSlot() const { return m_slot.Get(); }
    void SelectSlot(Engine::Ref<ParksSystem::Slot> slot) { m_slot = std::move(slot); }
    void ClearSlot() { m_slot.Reset(); }

    // The park object the player holds selected for moving (a decoration, a
    // vault, a slot ...): independent of the building selection above.
    ParksSystem::Draggable* SelectedDraggable() const { return m_draggable.Get(); }
    void SelectDraggable(Engine::Ref<ParksSystem::Draggable> draggable) { m_draggable = std::move(draggable); }
    void ClearDraggable() { m_draggable.Reset(); }

    // The building id the build menu (or a feature opening the upgrade panel)
    // chose; a change calls the listener set with OnSelectedBuildingIdChanged.
    const std::string& SelectedBuildingId() const { return m_selectedBuildingId; }
    void SetSelectedBuildingId(const std::string& id);
    void OnSelectedBuildingIdChanged(std::function<void()> listener) { m_selectedBuildingIdChanged = std::move(listener); }

    // ---- the visitors the no-food, ghost and graveyard tutorials follow ----
    Visitors::VisitorGeneric* FoodVisitor() const { return m_foodVisitor.Get(); }
    Visitors::VisitorGeneric* GhostVisitor() const { return m_ghostVisitor.Get(); }
    Visitors::VisitorGeneric* GraveyardVisitor() const { return m_graveyardVisitor.Get(); }
    void SetFoodVisitor(Engine::Ref<Visitors::VisitorGeneric> v) { m_foodVisitor = std::move(v); }
    void SetGhostVisitor(Engine::Ref<Visitors::VisitorGeneric> v) { m_ghostVisitor = std::move(v); }
    void SetGraveyardVisitor(Engine::Ref<Visitors::VisitorGeneric> v) { m_graveyardVisitor = std::move(v); }

    // The tutorial's visitor tracker (the visitors' side makes it on first use: VisitorTracker::Of).
    std::shared_ptr<Visitors::VisitorTracker> visitorTracker;
    // The visitor the latest emotion tutorial followed: its popup opens the visitor panel on it.
    Visitors::VisitorGeneric* LastEmotionTutorialVisitor() const { return m_lastEmotionTutorialVisitor.Get(); }
    void SetLastEmotionTutorialVisitor(Engine::Ref<Visitors::VisitorGeneric> v) { m_lastEmotionTutorialVisitor = std::move(v); }

    // 0, 1, 2 … for every building placed in this session, across its levels.
    int32_t NewBuildingId() { return m_buildingIdCounter++; }
    // 0, 1, 2 … for every visitor injected in this session, never reused in it:
    // the number sets the visitor's update cadence.
    int32_t NewVisitorNumber() { return m_visitorCounter++; }

    // ---- the interface ----
    // An interface page (side menu or popup) is up: park objects refuse taps
    // while it is. One flag: the last page opened or closed sets it.
    bool InterfaceActive() const { return m_interfaceActive; }
    void SetInterfaceActive(bool active) { m_interfaceActive = active; }

    // ---- the park's speed: 1, or 2 while the speed-up rocket runs ----
    float GameSpeed() const { return m_gameSpeed; }
    void SetGameSpeed(float speed) { m_gameSpeed = speed; }

    // ---- tutorial flags of this run (not saved) ----
    // The park was first full: the next speed-up rocket is free and shows its mask.
    bool rocketTutorialPending = false;
    // A staff recruitment asks the camera to show the recruit once.
    bool staffCameraMovePending = false;

private:
    void OnInterfacePageChanged(const Popups::InterfacePageChanged& e);

    Engine::Ref<ParkBuildings::Building> m_building;
    Engine::Ref<Mascot::Mascot> m_mascot;
    Engine::Ref<ParkBuildings::Building> m_trophy;
    Visitors::VisitorGeneric* m_visitor = nullptr;  // read only while m_visitorLife lives
    std::weak_ptr<const void> m_visitorLife;
    Engine::Ref<ParksSystem::Slot> m_slot;
    Engine::Ref<ParksSystem::Draggable> m_draggable;
    std::string m_selectedBuildingId;
    std::function<void()> m_selectedBuildingIdChanged;
    Engine::Ref<Visitors::VisitorGeneric> m_foodVisitor;
    Engine::Ref<Visitors::VisitorGeneric> m_ghostVisitor;
    Engine::Ref<Visitors::VisitorGeneric> m_graveyardVisitor;
    Engine::Ref<Visitors::VisitorGeneric> m_lastEmotionTutorialVisitor;
    int32_t m_buildingIdCounter = 0;
    int32_t m_visitorCounter = 0;
    float m_gameSpeed = 1;
    bool m_interfaceActive = false;
    VEventManager::Subscriptions m_subscriptions;
    // Expires with the session, so a link held by an object that outlives it reads none.
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);

public:
    std::weak_ptr<const void> Lifetime() const { return m_alive; }
};

// A scene object's or service's hold on the session. Objects built outside a
// container (a bare test fixture, a template never injected) have none: the
// first read then logs which owner went without, later reads stay quiet, and
// the caller treats a null session as "nothing selected, normal speed".
// A session torn down before its objects (the parks' context ends a frame
// before the level's objects go, on a reset) reads as none, quietly.
class SessionLink {
public:
    void Set(ParkSession* session) {
        m_session = session;
        m_life = session ? session->Lifetime() : std::weak_ptr<const void>();
    }
    ParkSession* Get(const char* owner) const {
        if (m_session && m_life.expired()) return nullptr;
        if (!m_session && !m_reported) Report(owner);
        return m_session;
    }
    // The park's speed, 1 without a session.
    float GameSpeed(const char* owner) const {
        const ParkSession* session = Get(owner);
        return session ? session->GameSpeed() : 1.f;
    }
    // Whether an interface page is up; none without a session.
    bool InterfaceActive(const char* owner) const {
        const ParkSession* session = Get(owner);
        return session && session->InterfaceActive();
    }

private:
    void Report(const char* owner) const;
    ParkSession* m_session = nullptr;
    std::weak_ptr<const void> m_life;
    mutable bool m_reported = false;
};

}  // namespace Bustlefield::Session
