/*
 * Returns pooled objects to the object pool in answer to two game events. It listens only between
 * OnEnable and OnDisable; the end of a park recycles the poolables beneath this object, while a
 * connection retry clears the pool itself.
 */
#include "Game/core/vfx/PoolHelper.h"

#include "Game/core/events/ParkEvents.h"
#include "Game/core/events/RetryConnectionEvent.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::VFX {

using VEventManager::EventDelegate;
using VEventManager::EventManager;
using VModules::ObjectManager::ObjectPool;
using VModules::ObjectManager::PoolableBehaviour;

void PoolHelper::OnEnable() {
    EventManager::Instance().AddListener(EventDelegate<GameEvents::ParkUninitialised>(this, &PoolHelper::OnParkUninitialised, Lifetime()));
    EventManager::Instance().AddListener(EventDelegate<Lifecycle::RetryConnectionEvent>(this, &PoolHelper::OnRetryConnection, Lifetime()));
}

void PoolHelper::OnDisable() {
    // Names the same object and method as OnEnable does. A listener added there needs its
    // counterpart here, or it would outlast the disabling.
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ParkUninitialised>(this, &PoolHelper::OnParkUninitialised));
    EventManager::Instance().RemoveListener(EventDelegate<Lifecycle::RetryConnectionEvent>(this, &PoolHelper::OnRetryConnection));
}

void PoolHelper::Recycle() {
    // Collected first: recycling moves each one out from under this object.
    for (auto* pooled : gameObject()->GetComponentsInChildren<PoolableBehaviour>(false)) ObjectPool::Recycle(pooled);
}

void PoolHelper::OnParkUninitialised(const GameEvents::ParkUninitialised&) { Recycle(); }

// Goes straight to the static pool, so it isn't limited to this object's children as Recycle is.
void PoolHelper::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { ObjectPool::Clear(); }

}  // namespace Bustlefield::VFX
