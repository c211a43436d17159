// The entrance's component as level and template files name it
// (Data/Templates/README.md): the ride's fields and the bus's.
#include "Game/buildings/entrance/EntranceKinds.h"

#include "Engine/Physics/Physics2D.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/entrance/Entrance.h"
#include "Game/services/sceneutils/EffectAura.h"

namespace Bustlefield::ParkBuildings {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;
using Engine::SceneFiles::FieldError;

using Engine::SceneFiles::Need;

// The setters write straight into the component's members and check nothing themselves: auraType
// accepts the one name Undefined and stores that value whatever index arrives. The defaults for
// busOffset and busAnimTimer, 90 and 3, repeat the initialisers in Entrance.h, so a change to one
// belongs in both.
void RegisterEntranceKinds() {
    using ParksSystem::EffectAura;
    // effectAura and collider go through Need, which is told the component name it has to find on
    // the referenced object. bus, busAmbientSound and spawner keep the object itself, so at this
    // point nothing has looked at what the spawner object carries.
    Register<Entrance>("Entrance")
        .Text("id", "", [](Entrance& a, const std::string& v) { a.m_id = v; })
        .Vec3("cameraOffset", {0, -6, 0}, [](Entrance& a, Engine::Vector3 v) { a.m_cameraOffset = v; })
        .Enum("auraType", {"Undefined"}, 0, [](Entrance& a, int) { a.m_auraType = AuraType::Undefined; })
        .Ref("effectAura", [](Entrance& a, GameObject* go) { a.m_effectAura = Need<EffectAura>(go, "EffectAura"); })
        .Ref("collider", [](Entrance& a, GameObject* go) { a.m_collider = Need<Engine::CircleCollider2D>(go, "CircleCollider2D"); })
        .Bool("notTappable", true, [](Entrance& a, bool v) { a.m_notTappable = v; })
        .Ref("bus", [](Entrance& a, GameObject* go) { a.m_bus = Engine::Ref<GameObject>(go); })
        .Ref("busAmbientSound", [](Entrance& a, GameObject* go) { a.m_busAmbientSound = Engine::Ref<GameObject>(go); })
        .Float("busOffset", 90, [](Entrance& a, float v) { a.m_busOffset = v; })
        .Float("busAnimTimer", 3, [](Entrance& a, float v) { a.m_busAnimTimer = v; })
        .Ref("spawner", [](Entrance& a, GameObject* go) { a.m_spawnerObject = Engine::Ref<GameObject>(go); });
}

}  // namespace Bustlefield::ParkBuildings
