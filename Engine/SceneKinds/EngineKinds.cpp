/*
 * Registers the component kinds of the engine areas by calling their registration functions in
 * turn.
 */
#include "Engine/SceneKinds/EngineKinds.h"

namespace Engine::SceneKinds {

void RegisterEngineKinds() {
    RegisterRenderKinds();
    RegisterPictureKinds();
    RegisterPhysicsKinds();
    RegisterUIKinds();
    RegisterDIKinds();
    RegisterSplineKinds();
}

}  // namespace Engine::SceneKinds
