#pragma once
// A picnic table: a visitor carrying food that walks into it takes the first
// free seat and eats there faster by the table's BoostSpeed; when its meal is
// over (its food is gone) it is put back on the road 2 units from the table.
// The eating itself is the visitor's (IPicnicDiner); a visitor without an
// eating side is fed by the table over foodConsumptionTime ÷ BoostSpeed so it
// never sits for good. Nobody sits down while the table is selected or dragged.
#include <cstdint>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/services/ServiceEffects.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/DraggableEvents.h"

class Config;
namespace Engine { class Collider2D; }
namespace GameEvents { struct BuildingUpgraded; struct DraggableSelected; struct DraggableDragStarted; struct DraggableDragFinished; }

namespace Bustlefield::ParkBuildings {

class PicnicTable : public Building {
public:
    std::vector<Engine::Ref<Engine::GameObject>> m_seats;

    bool VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) override;
    void KickVisitors() override;
    void OnSelected() override { m_selected = true; }
    void InjectFrom(Engine::DI::Container& container) override;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;

    // Seats a visitor touching the table (the contact handler; public for tests). True when seated.
    bool TakeSeat(Visitors::VisitorGeneric* visitor);
    // Puts a seated visitor back on the road beside the table.
    void VisitorLeft(Visitors::VisitorGeneric* visitor);
    // The eating boost of a seat: the stat block's BoostSpeed (1 without one).
    float BoostSpeed();
    int32_t Load() const { return m_load; }
    int32_t SeatOf(const Visitors::VisitorGeneric* visitor) const;
    const std::vector<Engine::Ref<Visitors::VisitorGeneric>>& Occupants() const { return m_visitorSeats; }
    bool Selected() const { return m_selected; }
    // Where a leaving visitor stands: 2 units from `centre` towards `at`; an alien's
    // mostly sideways step is turned mostly vertical (x and y magnitudes swapped, signs kept).
    static Engine::Vector3 LeavePosition(Engine::Vector3 centre, Engine::Vector3 at, bool alien);

    void OnTableDraggableSelected(const GameEvents::DraggableSelected& e);
    void OnTableBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnTableDragStarted(const GameEvents::DraggableDragStarted& e);
    void OnTableDragFinished(const GameEvents::DraggableDragFinished& e);

private:
    int32_t SeatCount();
    void ShowSeats();
    void PlaceOnSeat(Visitors::VisitorGeneric* visitor, int32_t seat);
    void ShowSeated(bool shown);
    bool OwnDraggable(const void* draggable) const;

    ::Config* m_tableConfig = nullptr;
    std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_visitorSeats;
    std::vector<bool> m_occupied;
    std::vector<float> m_fallbackMeal;  // seconds left of a meal the table feeds itself (-1: the visitor eats)
    int32_t m_load = 0;
    bool m_dragging = false;
    UpgradeBurst m_upgradeBurst;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkBuildings
