/*
 * Takes away whatever enters the zone: a pooled object goes back to its pool, an unpooled one is
 * destroyed.
 */
#include "Game/services/sceneutils/PhysicsZones.h"

#include "Engine/Physics/Physics2D.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/services/sceneutils/ParkProps.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::Utilities {

void ObjectDestroyer::OnTriggerEnter2D(Engine::Collider2D* other) {
    auto* object = other ? other->gameObject() : nullptr;
    // An object already waiting to be destroyed is left alone, so a second contact before it goes
    // neither warns nor destroys it again.
    if (!object || object->IsPendingDestroy()) return;
    if (auto* pooled = object->GetComponent<VModules::ObjectManager::PoolableBehaviour>()) {
        // Already back in its pool (a second collider of the same body): nothing more to do.
        if (pooled->isInPool) return;
        // Raised before Recycle, while the object is still in use and its collider still leads to
        // the body.
        VEventManager::EventManager::Instance().Raise(
            GameEvents::BeforeBodyRecycle{.body = other->attachedRigidbody()});
        VModules::ObjectManager::ObjectPool::Recycle(pooled);
        return;
    }
    BFTLogger::LogWarning("Destroying instead of recycling :/");
    Engine::GameObject::Destroy(object);
}

void RegisterPhysicsZoneKinds() {
    Engine::SceneFiles::ComponentKinds::Register<ObjectDestroyer>("ObjectDestroyer");
    RegisterParkPropKinds();
}

}  // namespace Bustlefield::Utilities
