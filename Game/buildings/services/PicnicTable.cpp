/*
 * Seats visitors who carry food and lets them go when the meal ends. Trigger contacts lead to
 * TakeSeat, which fills the lowest free seat; FixedUpdate watches the seated visitors and hands
 * finished ones to VisitorLeft. Three arrays of equal length, indexed by seat, hold the visitor,
 * the occupied flag and the table's own meal countdown, and m_load has to equal the number of
 * occupied flags. Start sizes these arrays, so it must run before anyone can sit down. Selecting
 * or dragging the table stops new seatings but keeps the seats already taken.
 */
#include "Game/buildings/services/PicnicTable.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/DI/Container.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/core/faces/IPicnicDiner.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

using Visitors::VisitorGeneric;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// How far from the table's centre a leaving visitor is set down, in world units.
constexpr float kLeaveDistance = 2.0f;

// Null when the visitor has no eating component; TakeSeat and VisitorLeft then handle the
// visitor's body themselves.
IPicnicDiner* DinerOf(VisitorGeneric* v) {
    auto* object = v ? v->gameObject() : nullptr;
    return object ? object->GetComponent<IPicnicDiner>() : nullptr;
}

// Moves the object and its physics body together, so the two do not disagree about where the
// visitor is.
void MoveVisitor(VisitorGeneric* v, Engine::Vector3 to) {
    if (auto* object = v->gameObject()) object->transform()->SetPosition(to);
    if (auto* body = v->Body()) body->MovePosition({to.x, to.y});
}

}  // namespace

// The config is optional here; TakeSeat falls back to a minimum meal time without it.
void PicnicTable::InjectFrom(Engine::DI::Container& container) {
    Building::InjectFrom(container);
    m_tableConfig = container.TryResolve<::Config>();
}

bool PicnicTable::VisitorCanEnter(VisitorGeneric* visitor, bool alreadyInQueue) {
    if (!visitor || !visitor->HasFood()) return false;
    return visitor->CanEnterBuilding(this, alreadyInQueue);
}

// The modules' seat number, which upgrades can change, comes before the number of seat objects
// placed in the scene.
int32_t PicnicTable::SeatCount() {
    auto* modules = GetModulesInfo();
    return modules ? modules->Seats() : static_cast<int32_t>(m_seats.size());
}

float PicnicTable::BoostSpeed() {
    auto* modules = GetModulesInfo();
    return modules ? modules->BoostSpeed() : 1.f;
}

void PicnicTable::Start() {
    Building::Start();
    m_subscriptions.Listen<GameEvents::DraggableSelected>(this, &PicnicTable::OnTableDraggableSelected);
    m_subscriptions.Listen<GameEvents::BuildingUpgraded>(this, &PicnicTable::OnTableBuildingUpgraded);
    m_subscriptions.Listen<GameEvents::DraggableDragStarted>(this, &PicnicTable::OnTableDragStarted);
    m_subscriptions.Listen<GameEvents::DraggableDragFinished>(this, &PicnicTable::OnTableDragFinished);
    auto* modules = GetModulesInfo();
    // Room for the largest seat number the table can reach, since the arrays are not resized
    // later. With 2 seats now, 4 seat objects and a module maximum of 6, there are 6 slots.
    const int32_t maxSeats = std::max({modules ? modules->MaxSeats() : 0, SeatCount(), static_cast<int32_t>(m_seats.size())});
    m_visitorSeats.assign(static_cast<size_t>(std::max(maxSeats, 0)), {});
    m_fallbackMeal.assign(m_visitorSeats.size(), -1.f);
    m_occupied.assign(m_visitorSeats.size(), false);
    m_load = 0;
    ShowSeats();
}

void PicnicTable::OnDisable() {
    Building::OnDisable();
    m_upgradeBurst.Cancel();  // its routine stops with the table
}

// Stops the event callbacks before the base class tears down, as they point at this object.
void PicnicTable::OnDestroy() {
    m_subscriptions.Clear();
    Building::OnDestroy();
}

void PicnicTable::ShowSeats() {
    const int32_t seats = SeatCount();
    for (size_t i = 0; i < m_seats.size(); ++i)
        if (auto* seat = m_seats[i].Get()) seat->SetActive(static_cast<int32_t>(i) < seats);
}

// Enter and stay both try. A visitor who arrives while the table is full or being dragged gets
// another chance during the same contact.
void PicnicTable::OnTriggerEnter2D(Engine::Collider2D* other) { TakeSeat(TouchingVisitor(other)); }
void PicnicTable::OnTriggerStay2D(Engine::Collider2D* other) { TakeSeat(TouchingVisitor(other)); }

// Stay contacts repeat, so the SeatOf test is what keeps a seated visitor from taking a second
// seat.
bool PicnicTable::TakeSeat(VisitorGeneric* visitor) {
    if (!visitor || m_selected || m_dragging || m_load >= SeatCount() || SeatOf(visitor) >= 0) return false;
    if (!VisitorCanEnter(visitor, true)) return false;
    // Bounded by the array length as well, so a larger module value cannot index past the slots
    // made in Start.
    const int32_t seats = std::min<int32_t>(SeatCount(), static_cast<int32_t>(m_visitorSeats.size()));
    int32_t seat = -1;
    for (int32_t i = 0; i < seats && seat < 0; ++i)
        if (!m_occupied[static_cast<size_t>(i)]) seat = i;
    if (seat < 0) return false;
    if (auto* diner = DinerOf(visitor)) {
        // The diner runs its own meal at the table's speed, so the slot's countdown stays at -1,
        // meaning unused.
        diner->UsePicnicTable(this, BoostSpeed());
        m_fallbackMeal[static_cast<size_t>(seat)] = -1.f;
    } else {
        // No eating side: the table feeds the visitor itself, boosted the same way.
        if (auto* body = visitor->Body()) {
            // Stopped and made kinematic so that physics does not push the visitor off the seat;
            // VisitorLeft undoes this.
            body->SetVelocity({0, 0});
            body->SetIsKinematic(true);
        }
        const auto* settings = m_tableConfig ? m_tableConfig->SettingsConfig() : nullptr;
        const float meal = settings ? settings->foodConsumptionTime.secondsValue : 0.f;
        // A boost of 2 turns a 6 second meal into 3 seconds. The meal lasts at least 0.5 seconds
        // before boosting, and the 0.01 floor prevents a division by zero.
        m_fallbackMeal[static_cast<size_t>(seat)] = std::max(meal, 0.5f) / std::max(BoostSpeed(), 0.01f);
    }
    if (auto* c = GetMoodController()) c->OnVisitorServed(visitor->GetMood());
    m_visitorSeats[static_cast<size_t>(seat)] = Engine::Ref<VisitorGeneric>(visitor);
    // Kept apart from the reference because a destroyed visitor's reference reads as null while
    // the seat still counts in m_load. FixedUpdate uses the difference to correct the load.
    m_occupied[static_cast<size_t>(seat)] = true;
    PlaceOnSeat(visitor, seat);
    ++m_load;
    BFTLogger::Log("[PicnicTable] " + GetUniqueId() + " seats a visitor on seat " + std::to_string(seat) + " (eating boost " +
                   std::to_string(BoostSpeed()) + ")");
    return true;
}

// Returns -1 for null and for visitors not seated here.
int32_t PicnicTable::SeatOf(const VisitorGeneric* visitor) const {
    for (size_t i = 0; i < m_visitorSeats.size(); ++i)
        if (visitor && m_visitorSeats[i].Get() == visitor) return static_cast<int32_t>(i);
    return -1;
}

// A slot without a seat object puts the visitor at the table's own position.
void PicnicTable::PlaceOnSeat(VisitorGeneric* visitor, int32_t seat) {
    auto* object = static_cast<size_t>(seat) < m_seats.size() ? m_seats[static_cast<size_t>(seat)].Get() : nullptr;
    MoveVisitor(visitor, object ? object->transform()->position() : transform()->position());
}

// Puts the visitor on a circle around the centre, in the direction it already sits. From centre
// (0, 0), a visitor at (3, 4) has direction (0.6, 0.8) and lands at (1.2, 1.6). At the centre
// itself there is no direction, so the visitor stays there instead of dividing by zero.
Engine::Vector3 PicnicTable::LeavePosition(Engine::Vector3 centre, Engine::Vector3 at, bool alien) {
    float dx = at.x - centre.x;
    float dy = at.y - centre.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < 0.00001f) {
        dx = dy = 0;
    } else {
        dx /= d;
        dy /= d;
    }
    // Aliens leave mainly up or down: a direction of (-0.8, 0.6) becomes (-0.6, 0.8), with sizes
    // swapped and signs kept.
    if (alien && std::fabs(dx) > std::fabs(dy)) {
        const float ax = std::fabs(dx), ay = std::fabs(dy);
        dx = std::copysign(ay, dx);
        dy = std::copysign(ax, dy);
    }
    return {centre.x + dx * kLeaveDistance, centre.y + dy * kLeaveDistance, at.z};
}

// Does nothing for a visitor without a seat here, so a repeated call cannot lower m_load twice.
void PicnicTable::VisitorLeft(VisitorGeneric* visitor) {
    const int32_t seat = SeatOf(visitor);
    if (seat < 0) return;
    auto* first = m_seats.empty() ? nullptr : m_seats.front().Get();
    auto* group = first ? first->transform()->parent() : nullptr;
    const Engine::Vector3 centre = group ? group->position() : transform()->position();
    const bool alien = visitor->VisitorType() == VisitorGenericType::Alien;
    // A visitor back in the pool is neither moved nor released, but its seat is still freed below.
    if (!visitor->IsRecycled()) {
        MoveVisitor(visitor, LeavePosition(centre, visitor->Position(), alien));
        if (auto* diner = DinerOf(visitor)) diner->LeavePicnicTable();
        else if (auto* body = visitor->Body()) body->SetIsKinematic(false);
    }
    m_visitorSeats[static_cast<size_t>(seat)] = {};
    m_occupied[static_cast<size_t>(seat)] = false;
    m_fallbackMeal[static_cast<size_t>(seat)] = -1.f;
    --m_load;
    if (auto* c = GetMoodController()) c->OnVisitorStopService(visitor->GetMood());
}

void PicnicTable::FixedUpdate() {
    Building::FixedUpdate();
    const float dt = Engine::Time::fixedDeltaTime();
    // Finished visitors are gathered first and released after the scan, so VisitorLeft does not
    // change slots during the loop.
    std::vector<VisitorGeneric*> done;
    for (size_t i = 0; i < m_visitorSeats.size(); ++i) {
        auto* v = m_visitorSeats[i].Get();
        if (!v) {
            // A seated visitor destroyed outright frees its seat too.
            if (m_occupied[i]) {
                m_occupied[i] = false;
                m_fallbackMeal[i] = -1.f;
                --m_load;
            }
            continue;
        }
        // Runs only for visitors the table feeds itself. Taking the food away at the end lets the
        // HasFood test below free the seat in the same step.
        if (m_fallbackMeal[i] >= 0) {
            m_fallbackMeal[i] -= dt;
            if (m_fallbackMeal[i] < 0) v->SetFood(Visitors::Food::None);
        }
        // The meal is over (eaten up or dropped) or the visitor went back to the pool: the seat frees.
        if (!v->HasFood() || v->IsRecycled()) done.push_back(v);
    }
    for (auto* v : done) VisitorLeft(v);
}

// Works from a copied list because VisitorLeft empties the slots. The diner is told to stop before
// its seat is given up.
void PicnicTable::KickVisitors() {
    std::vector<VisitorGeneric*> seated;
    for (auto& r : m_visitorSeats)
        if (auto* v = r.Get()) seated.push_back(v);
    for (auto* v : seated) {
        if (auto* diner = DinerOf(v)) diner->ForceLeaveTable();
        VisitorLeft(v);
    }
}

// The event carries an untyped pointer, which must point to a Draggable. Comparing scene objects
// filters out events for other draggables.
bool PicnicTable::OwnDraggable(const void* draggable) const {
    auto* d = static_cast<const ParksSystem::Draggable*>(draggable);
    return d && d->gameObject() == GetDraggableSceneObject();
}

void PicnicTable::OnTableDraggableSelected(const GameEvents::DraggableSelected& e) {
    if (!OwnDraggable(e.draggable)) return;
    m_selected = e.selected;
    // The aura's trigger is off while the table is selected and comes back on when it is
    // deselected.
    if (m_effectAura)
        if (auto* trigger = m_effectAura->GetComponent<Engine::CircleCollider2D>()) trigger->SetEnabled(!e.selected);
}

void PicnicTable::OnTableBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    // Compares the building id, so the table reacts to an upgrade of its building and ignores the
    // others.
    if (e.buildingId != GetBuildingId()) return;
    m_upgradeBurst.Play(*this);
    ShowSeats();
}

// Hidden visitors keep their slots. On showing, each is placed on its seat again, since the table
// may have moved in the meantime.
void PicnicTable::ShowSeated(bool shown) {
    for (size_t i = 0; i < m_visitorSeats.size(); ++i) {
        auto* v = m_visitorSeats[i].Get();
        if (!v) continue;
        v->SetActive(shown);
        if (shown) PlaceOnSeat(v, static_cast<int32_t>(i));
    }
}

void PicnicTable::OnTableDragStarted(const GameEvents::DraggableDragStarted& e) {
    if (!OwnDraggable(e.draggable)) return;
    m_dragging = true;
    ShowSeated(false);
}

void PicnicTable::OnTableDragFinished(const GameEvents::DraggableDragFinished& e) {
    if (!OwnDraggable(e.draggable)) return;
    m_dragging = false;
    ShowSeated(true);
}

}  // namespace Bustlefield::ParkBuildings
