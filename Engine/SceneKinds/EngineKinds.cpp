#include "Engine/SceneKinds/EngineKinds.h"

namespace Engine::SceneKinds {

void RegisterEngineKinds() {
    RegisterRenderKinds();
    RegisterPhysicsKinds();
    RegisterUIKinds();
    RegisterDIKinds();
}

}  // namespace Engine::SceneKinds
