#pragma once
// The scene container of pooled scene components: other parts place pooled
// components under `container`; when the park goes away the active ones
// return to the object pool, and a restart from login empties the pool.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"

namespace GameEvents {
struct ParkUninitialised;
}
namespace Bustlefield::Lifecycle {
struct RetryConnectionEvent;
}

namespace Bustlefield::VFX {

class PoolHelper : public Engine::Behaviour {
public:
    static Engine::Transform* container() { return s_transform.Get(); }

    void Awake() override { s_transform = transform(); }
    void OnEnable() override;
    void OnDisable() override;

    // Every active pooled component among the children goes back to the pool.
    void Recycle();

private:
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);

    static inline Engine::Ref<Engine::Transform> s_transform;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::VFX
