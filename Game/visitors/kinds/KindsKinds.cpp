/*
 * Tells the scene-file reader which visitor kinds exist and which keys fill which of their
 * members. RegisterBody lists the keys that aliens and ghosts share and returns the registration,
 * so each kind can chain its own keys behind them.
 */
#include <string>
#include <vector>

#include "Engine/Scenes/ComponentKinds.h"
#include "Game/types/MoodComponent.h"
#include "Game/visitors/kinds/VisitorKinds.h"

namespace Bustlefield::Visitors {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;

namespace {
// The setter of moodState casts the position in this list straight to MoodComponent, so
// kMoodComponentNames has to keep the order of the enum.
std::vector<std::string> MoodComponentNames() {
    std::vector<std::string> names;
    for (auto name : kMoodComponentNames) names.emplace_back(name);
    return names;
}

// The body's template values every kind shares.
template <class V>
auto RegisterBody(const char* kind, int type) {
    // The chosen name's index is cast to VisitorGenericType, so the names must follow that enum's
    // order. The type argument is an index into the same list: 3 is "Alien" and 2 is "Ghost".
    return Register<V>(kind)
        .Enum("visitorType", {"None", "Visitor", "Ghost", "Alien"}, type,
              [](V& v, int i) { v.m_visitorGenericType = static_cast<VisitorGenericType>(i); })
        .Float("flowBaseSpeed", 3, [](V& v, float f) { v.m_flowBaseSpeed = f; })
        .Float("flowSpeedSpread", 1, [](V& v, float f) { v.m_flowSpeedSpread = f; })
        .Float("attractionForce", 100, [](V& v, float f) { v.m_attractionForce = f; })
        .Float("payPriceMultiplier", 1, [](V& v, float f) { v.m_payPriceMultiplier = f; })
        .Float("payTicketMultiplier", 1, [](V& v, float f) { v.m_PayTicketMultiplier = f; })
        .Float("speed", 1, [](V& v, float f) { v.m_visitorSpecificAbility.m_speed = f; })
        .Enum("moodState", MoodComponentNames(), 0,
              [](V& v, int i) { v.m_visitorSpecificAbility.moodState = static_cast<MoodComponent>(i); })
        .Ref("balloon", [](V& v, GameObject* go) { v.m_balloon = go; });
}
}  // namespace

void RegisterVisitorKinds() {
    RegisterBody<VisitorAlien>("VisitorAlien", 3)
        .Bool("playSplitVFX", true, [](VisitorAlien& a, bool b) { a.m_playSplitVFX = b; })
        .Float("splitClipLength", 1.2f, [](VisitorAlien& a, float f) { a.m_splitClipLength = f; });
    RegisterBody<VisitorGhost>("VisitorGhost", 2)
        .Float("appearClipLength", 1, [](VisitorGhost& g, float f) { g.m_appearClipLength = f; })
        .Float("scareClipLength", 1, [](VisitorGhost& g, float f) { g.m_scareClipLength = f; })
        .Float("vanishClipLength", 1, [](VisitorGhost& g, float f) { g.m_vanishClipLength = f; });
    // The cloner is no visitor body and takes no keys of its own.
    Register<VisitorCloner>("VisitorCloner");
}

}  // namespace Bustlefield::Visitors
