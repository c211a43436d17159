#pragma once
// What the level's spawners need to know of the level even when they wake up
// late: whether the saved buildings have all been placed. A spawner that is
// switched on after AllParkBuildingsPlaced (the entrance spawner of a new
// player, switched on when the first ride is built) reads it here instead of
// waiting for an event that has already passed. A level service.
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents { struct AllParkBuildingsPlaced; struct ParkUninitialised; }

namespace Bustlefield::Visitors {

class VisitorsSpawnState {
public:
    void Initialize();
    void Dispose();
    bool AllBuildingsPlaced() const { return m_allBuildingsPlaced; }

private:
    void OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced&);
    void OnParkUninitialised(const GameEvents::ParkUninitialised&);
    bool m_allBuildingsPlaced = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Visitors
