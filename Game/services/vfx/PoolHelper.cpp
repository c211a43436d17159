/*
 * While enabled, it answers two events: the end of the park sends the pooled components below this
 * object back to the shared ObjectPool, and a connection retry clears ObjectPool itself.
 */
#include "Game/services/vfx/PoolHelper.h"

#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::VFX {

using VEventManager::EventManager;
using VModules::ObjectManager::ObjectPool;
using VModules::ObjectManager::PoolableBehaviour;

void PoolHelper::OnEnable() {
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &PoolHelper::OnParkUninitialised);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &PoolHelper::OnRetryConnection);
}

void PoolHelper::OnDisable() {
    // Pairs with the Listen calls in OnEnable, so a disabled container reacts to neither event and
    // enabling it again does not register its handlers twice.
    m_subscriptions.Clear();
}

void PoolHelper::Recycle() {
    // Collected first: recycling moves each one out from under this object.
    for (auto* pooled : gameObject()->GetComponentsInChildren<PoolableBehaviour>(false)) ObjectPool::Recycle(pooled);
}

void PoolHelper::OnParkUninitialised(const GameEvents::ParkUninitialised&) { Recycle(); }

void PoolHelper::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { ObjectPool::Clear(); }

}  // namespace Bustlefield::VFX
