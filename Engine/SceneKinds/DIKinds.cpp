#include "Engine/DI/Context.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"

namespace Engine::SceneKinds {

using namespace Engine::SceneFiles;

void RegisterDIKinds() {
    // The installers that declare its bindings are components of the same
    // object, registered by the libraries that own them.
    ComponentKinds::Register<DI::SceneContext>("SceneContext")
        .Text("parentScene", "", [](DI::SceneContext& c, const std::string& s) { c.SetParentScene(s); });
}

}  // namespace Engine::SceneKinds
