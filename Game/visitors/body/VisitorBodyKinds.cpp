/*
 * Describes the Visitor component to the template loader: each property name is paired with a
 * small setter that writes the value straight into the visitor's field. The setters check no
 * ranges, so the visitor's own code has to cope with whatever arrives.
 */
#include "Game/visitors/body/VisitorBodyKinds.h"

#include <string>
#include <vector>

#include "Engine/Scenes/ComponentKinds.h"
#include "Game/types/MoodComponent.h"
#include "Game/visitors/body/VisitorGeneric.h"

namespace Bustlefield::Visitors {

namespace {
// The order must stay that of MoodComponent, since the moodState setter casts a position in this
// list straight to the enum.
std::vector<std::string> MoodComponentNames() {
    std::vector<std::string> names;
    for (auto name : kMoodComponentNames) names.emplace_back(name);
    return names;
}
}  // namespace

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;

// The visitorType names also go by position: Ghost is 2 and is cast as such, so a new kind needs
// the same place here and in VisitorGenericType.
void RegisterVisitorBodyKinds() {
    // With force 100 and power 2, an aura 2 units away pulls with 100 / 2² = 25. Zero in
    // ridesBeforeLeaving or stayTime turns off that reason to leave.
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
        .Float("speed", 1, [](Visitor& v, float f) { v.m_visitorSpecificAbility.m_speed = f; })
        .Enum("moodState", MoodComponentNames(), 0,
              [](Visitor& v, int i) { v.m_visitorSpecificAbility.moodState = static_cast<MoodComponent>(i); })
        .Bool("hasHat", false, [](Visitor& v, bool b) { v.m_visitorSpecificAbility.hasHat = b; })
        .Ref("balloon", [](Visitor& v, GameObject* go) { v.m_balloon = go; });
}

}  // namespace Bustlefield::Visitors
