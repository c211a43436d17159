// The placed building's components as level and template files name them
// (Data/Templates/README.md).
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/placed/BuildingKinds.h"
#include "Game/core/sceneutils/EffectAura.h"

namespace Bustlefield::ParkBuildings {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;
using Engine::SceneFiles::FieldError;

namespace {
template <class T>
T* Need(GameObject* go, const char* kind) {
    if (!go) return nullptr;
    if (auto* c = go->GetComponent<T>()) return c;
    throw FieldError(go->name() + " has no " + kind);
}

const std::vector<std::string>& AuraTypeNames() {
    static const std::vector<std::string> names{"Undefined", "Attraction", "Food", "PicnicTable", "Toilet",
                                                "Clown", "GenericAttraction", "Well", "VisitorAttraction", "Tree",
                                                "Mascot", "Trophy", "PiggyBank", "BigShow"};
    return names;
}
}  // namespace

void RegisterBuildingKinds() {
    using ParksSystem::DecorationPlacement;
    using ParksSystem::EffectAura;
    Register<Building>("Building")
        .Text("id", "", [](Building& b, const std::string& v) { b.m_id = v; })
        .Vec3("cameraOffset", {0, -6, 0}, [](Building& b, Engine::Vector3 v) { b.m_cameraOffset = v; })
        .Enum("auraType", AuraTypeNames(), 0, [](Building& b, int v) { b.m_auraType = static_cast<AuraType>(v); })
        .Ref("effectAura", [](Building& b, GameObject* go) { b.m_effectAura = Need<EffectAura>(go, "EffectAura"); })
        .Ref("placement", [](Building& b, GameObject* go) { b.m_placement = Need<DecorationPlacement>(go, "DecorationPlacement"); })
        .Ref("collider", [](Building& b, GameObject* go) { b.m_collider = Need<Engine::CircleCollider2D>(go, "CircleCollider2D"); })
        .Bool("notTappable", false, [](Building& b, bool v) { b.m_notTappable = v; });
    Register<EffectAura>("EffectAura")
        .Ref("influenceArea", [](EffectAura& a, GameObject* go) { a.m_influenceArea = go; })
        .Bool("showArea", true, [](EffectAura& a, bool v) { a.m_showArea = v; });
    Register<DecorationPlacement>("DecorationPlacement")
        .Ref("buttons", [](DecorationPlacement& p, GameObject* go) { p.m_buttons = go; });
}

}  // namespace Bustlefield::ParkBuildings
