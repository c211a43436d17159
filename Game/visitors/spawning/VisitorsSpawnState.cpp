#include "Game/visitors/spawning/VisitorsSpawnState.h"

#include "Game/core/events/ParkEvents.h"

namespace Bustlefield::Visitors {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

void VisitorsSpawnState::Initialize() {
    auto& bus = EventManager::Instance();
    bus.AddListener(EventDelegate<GameEvents::AllParkBuildingsPlaced>(this, &VisitorsSpawnState::OnAllParkBuildingsPlaced));
    bus.AddListener(EventDelegate<GameEvents::ParkUninitialised>(this, &VisitorsSpawnState::OnParkUninitialised));
}

void VisitorsSpawnState::Dispose() {
    auto& bus = EventManager::Instance();
    bus.RemoveListener(EventDelegate<GameEvents::AllParkBuildingsPlaced>(this, &VisitorsSpawnState::OnAllParkBuildingsPlaced));
    bus.RemoveListener(EventDelegate<GameEvents::ParkUninitialised>(this, &VisitorsSpawnState::OnParkUninitialised));
}

void VisitorsSpawnState::OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced&) { m_allBuildingsPlaced = true; }

void VisitorsSpawnState::OnParkUninitialised(const GameEvents::ParkUninitialised&) { m_allBuildingsPlaced = false; }

}  // namespace Bustlefield::Visitors
