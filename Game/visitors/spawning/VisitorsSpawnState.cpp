#include "Game/visitors/spawning/VisitorsSpawnState.h"

#include "Game/events/parks/ParkEvents.h"

namespace Bustlefield::Visitors {

using VEventManager::EventManager;

void VisitorsSpawnState::Initialize() {
    m_subscriptions.Listen<GameEvents::AllParkBuildingsPlaced>(this, &VisitorsSpawnState::OnAllParkBuildingsPlaced);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &VisitorsSpawnState::OnParkUninitialised);
}

void VisitorsSpawnState::Dispose() {
    m_subscriptions.Clear();
}

void VisitorsSpawnState::OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced&) { m_allBuildingsPlaced = true; }

void VisitorsSpawnState::OnParkUninitialised(const GameEvents::ParkUninitialised&) { m_allBuildingsPlaced = false; }

}  // namespace Bustlefield::Visitors
