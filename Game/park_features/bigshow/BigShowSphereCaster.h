#pragma once
// The detector of visitors in a show's area: while checking is on, every
// `m_delay` seconds it asks physics for the visitors within `m_overlapRadius`
// on `m_layer`, reports those who came in (`EnterTriggered`) and those still
// active who went out (`ExitTriggered`). Visitors that are pooled or gone stay
// in the inside list until checking stops or they leave the park.
#include <functional>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/visitors/VisitorEvents.h"

namespace GameEvents { struct VisitorExitedPark; }
namespace Bustlefield::Visitors { class VisitorGeneric; }

namespace Bustlefield::ParkFeatures {

class BigShowSphereCaster : public Engine::Behaviour {
public:
    int m_layer = 1024;  // the crowd's physics layer
    float m_overlapRadius = 5.f;
    float m_delay = 0.5f;

    std::function<void(Visitors::VisitorGeneric*)> EnterTriggered;
    std::function<void(Visitors::VisitorGeneric*)> ExitTriggered;

    void SetOverlapRadius(float radius) { m_overlapRadius = radius; }
    float OverlapRadius() const { return m_overlapRadius; }
    void ToggleBehaviour(bool status);
    bool CheckingEnabled() const { return m_checkingEnabled; }
    // One find-enter-exit pass (the routine runs it every m_delay seconds).
    void CheckArea();
    std::vector<Visitors::VisitorGeneric*> VisitorsInsideArea() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnVisitorExitedPark(const GameEvents::VisitorExitedPark& e);

private:
    Engine::Routine DetectionRoutine();

    bool m_checkingEnabled = false;
    std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_visitorsInsideArea;
    std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_visitorsDetectedNearby;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkFeatures
