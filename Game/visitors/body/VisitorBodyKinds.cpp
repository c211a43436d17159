#include "Game/visitors/body/VisitorBodyKinds.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Game/visitors/body/VisitorGeneric.h"

namespace Bustlefield::Visitors {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;

void RegisterVisitorBodyKinds() {
    Register<Visitor>("Visitor")
        .Enum("visitorType", {"None", "Visitor", "Ghost", "Alien"}, 1,
              [](Visitor& v, int i) { v.m_visitorGenericType = static_cast<VisitorGenericType>(i); })
        .Float("attractionForce", 100, [](Visitor& v, float f) { v.m_attractionForce = f; })
        .Float("impulseForce", 1000, [](Visitor& v, float f) { v.m_impulseForce = f; })
        .Float("attractionPower", 2, [](Visitor& v, float f) { v.m_attractionPower = f; })
        .Float("flowBaseSpeed", 3, [](Visitor& v, float f) { v.m_flowBaseSpeed = f; })
        .Float("flowSpeedSpread", 1, [](Visitor& v, float f) { v.m_flowSpeedSpread = f; })
        .Float("turnCoefficient", 0.05f, [](Visitor& v, float f) { v.m_turnCoefficient = f; })
        .Float("turnCoefficientSpread", 0.01f, [](Visitor& v, float f) { v.m_turnCoefficientSpread = f; })
        .Bool("isVip", false, [](Visitor& v, bool b) { v.m_isVip = b; })
        .Float("maxEnteredTimer", 3, [](Visitor& v, float f) { v.m_maxEnteredTimer = f; })
        .Int("ridesBeforeLeaving", 3, [](Visitor& v, int n) { v.m_ridesBeforeLeaving = n; })
        .Float("stayTime", 240, [](Visitor& v, float f) { v.m_stayTime = f; })
        .Ref("balloon", [](Visitor& v, GameObject* go) { v.m_balloon = go; });
}

}  // namespace Bustlefield::Visitors
