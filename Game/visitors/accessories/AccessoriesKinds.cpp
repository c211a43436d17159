// The visitor's accessory components as template files write them
// (Data/Templates/README.md, "Visitors").
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/visitors/accessories/VisitorLike.h"

namespace Bustlefield::Visitors {

void RegisterAccessoriesKinds() {
    Engine::SceneFiles::ComponentKinds::Register<VisitorLike>("VisitorLike");
}

}  // namespace Bustlefield::Visitors
