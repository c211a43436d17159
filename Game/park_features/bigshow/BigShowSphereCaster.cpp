/*
 * Polls a circle around the object and turns the difference between two lists, visitors found now
 * and visitors known inside, into enter and exit callbacks. ToggleBehaviour starts and stops the
 * polling routine, and each pass goes through CheckArea. Disabling the component drops the event
 * subscription and both lists.
 */
#include "Game/park_features/bigshow/BigShowSphereCaster.h"

#include <algorithm>

#include "Engine/Physics/Physics2D.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkFeatures {

using Visitors::VisitorGeneric;

namespace {
// Compares the objects behind the references; callers pass a non-null visitor, since null would
// match a reference whose object is gone.
bool Holds(const std::vector<Engine::Ref<VisitorGeneric>>& list, const VisitorGeneric* v) {
    return std::any_of(list.begin(), list.end(), [v](const auto& r) { return r.Get() == v; });
}
}  // namespace

void BigShowSphereCaster::OnEnable() { m_subscriptions.Listen(this, &BigShowSphereCaster::OnVisitorExitedPark); }

void BigShowSphereCaster::OnDisable() {
    m_subscriptions.Clear();
    ToggleBehaviour(false);
}

void BigShowSphereCaster::ToggleBehaviour(bool status) {
    if (status == m_checkingEnabled) return;
    m_checkingEnabled = status;
    if (status) {
        if (gameObject()->activeInHierarchy()) StartCoroutine(DetectionRoutine());
        return;
    }
    StopAllCoroutines();
    // Visitors still inside are forgotten without an ExitTriggered call.
    m_visitorsInsideArea.clear();
    m_visitorsDetectedNearby.clear();
}

Engine::Routine BigShowSphereCaster::DetectionRoutine() {
    // The first check comes one full delay after switching on.
    co_await Engine::Wait::Seconds(m_delay);
    while (m_checkingEnabled) {
        CheckArea();
        co_await Engine::Wait::Seconds(m_delay);
    }
}

void BigShowSphereCaster::CheckArea() {
    // Find.
    m_visitorsDetectedNearby.clear();
    const Engine::Vector3 p = transform()->position();
    for (auto* collider : Engine::Physics2D::OverlapCircleAll({p.x, p.y}, m_overlapRadius, m_layer)) {
        auto* v = collider && collider->gameObject() ? collider->gameObject()->GetComponent<VisitorGeneric>() : nullptr;
        // A visitor with several colliders is returned once for each, so repeats are dropped.
        if (v && !Holds(m_visitorsDetectedNearby, v)) m_visitorsDetectedNearby.emplace_back(v);
    }
    // Enter.
    for (const auto& nearby : std::vector<Engine::Ref<VisitorGeneric>>(m_visitorsDetectedNearby)) {
        auto* v = nearby.Get();
        if (!v || Holds(m_visitorsInsideArea, v)) continue;
        // Recorded before the callback, so a handler that asks VisitorsInsideArea already finds
        // the newcomer.
        m_visitorsInsideArea.emplace_back(v);
        if (EnterTriggered) EnterTriggered(v);
    }
    // Exit: collected first, as a callback may change the lists.
    std::vector<VisitorGeneric*> left;
    for (const auto& inside : m_visitorsInsideArea) {
        auto* v = inside.Get();
        if (v && v->gameObject()->activeInHierarchy() && !Holds(m_visitorsDetectedNearby, v)) left.push_back(v);
    }
    for (auto* v : left) {
        // An earlier callback in this loop may have removed this visitor already.
        if (!Holds(m_visitorsInsideArea, v)) continue;
        std::erase_if(m_visitorsInsideArea, [v](const auto& r) { return r.Get() == v; });
        if (ExitTriggered) ExitTriggered(v);
    }
}

std::vector<VisitorGeneric*> BigShowSphereCaster::VisitorsInsideArea() const {
    std::vector<VisitorGeneric*> out;
    for (const auto& r : m_visitorsInsideArea)
        if (r.Get()) out.push_back(r.Get());
    return out;
}

void BigShowSphereCaster::OnVisitorExitedPark(const GameEvents::VisitorExitedPark& e) {
    // No ExitTriggered is raised on this path.
    std::erase_if(m_visitorsInsideArea, [&](const auto& r) { return r.Get() == e.visitor; });
}

}  // namespace Bustlefield::ParkFeatures
