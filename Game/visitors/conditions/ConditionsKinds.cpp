/*
 * Registers VisitorConditions by name for scene files, with sickAnimationLength as a float that is
 * written to m_sickAnimationLength.
 */
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/visitors/conditions/VisitorConditions.h"

namespace Bustlefield::Visitors {

using Engine::SceneFiles::ComponentKinds::Register;

void RegisterConditionsKinds() {
    Register<VisitorConditions>("VisitorConditions")
        .Float("sickAnimationLength", 6, [](VisitorConditions& c, float f) { c.m_sickAnimationLength = f; });
}

}  // namespace Bustlefield::Visitors
