// The ride's component as level and template files name it
// (Data/Templates/README.md): the placed building's fields and the ride's own.
#include "Game/buildings/attractions/AttractionKinds.h"

#include "Engine/Assets/Catalogue.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/core/sceneutils/EffectAura.h"

namespace Bustlefield::ParkBuildings {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;
using Engine::SceneFiles::FieldError;

using Engine::SceneFiles::Need;

namespace {

// The aura kinds in their numbering (Game/types).
const std::vector<std::string>& AuraTypeNames() {
    static const std::vector<std::string> names{"Undefined", "Attraction", "Food", "PicnicTable", "Toilet",
                                                "Clown", "GenericAttraction", "Well", "VisitorAttraction", "Tree",
                                                "Mascot", "Trophy", "PiggyBank", "BigShow"};
    return names;
}
}  // namespace

void RegisterAttractionKinds() {
    using ParksSystem::EffectAura;
    // The starting signal of a ride: its "Flag" child pops up, grows and goes again within 0.8 s.
    Engine::Assets::Catalogue::Register<Engine::AnimationClip>(Attraction::kStartingClip, [] {
        auto clip = std::make_shared<Engine::AnimationClip>("RideStart");
        clip->SetCurve("Flag", "active", {{0, 1}, {0.8f, 0}}, true);
        clip->SetCurve("Flag", "localScale.x", {{0, 0.3f}, {0.2f, 0.6f}, {0.8f, 0.5f}});
        clip->SetCurve("Flag", "localScale.y", {{0, 0.3f}, {0.2f, 0.6f}, {0.8f, 0.5f}});
        clip->SetLength(0.8f);
        return clip;
    });
    Register<Attraction>("Attraction")
        .Text("id", "", [](Attraction& a, const std::string& v) { a.m_id = v; })
        .Vec3("cameraOffset", {0, -6, 0}, [](Attraction& a, Engine::Vector3 v) { a.m_cameraOffset = v; })
        .Enum("auraType", AuraTypeNames(), 1, [](Attraction& a, int v) { a.m_auraType = static_cast<AuraType>(v); })
        .Ref("effectAura", [](Attraction& a, GameObject* go) { a.m_effectAura = Need<EffectAura>(go, "EffectAura"); })
        .Ref("collider", [](Attraction& a, GameObject* go) { a.m_collider = Need<Engine::CircleCollider2D>(go, "CircleCollider2D"); })
        .Bool("notTappable", false, [](Attraction& a, bool v) { a.m_notTappable = v; })
        .RefList("figures", [](Attraction& a, const std::vector<GameObject*>& list) {
            a.m_attractionVisitors.clear();
            for (GameObject* go : list) a.m_attractionVisitors.push_back(Need<Engine::SpriteRenderer>(go, "SpriteRenderer"));
        })
        .RefList("seats", [](Attraction& a, const std::vector<GameObject*>& list) {
            a.m_attractionSeats.clear();
            for (GameObject* go : list) a.m_attractionSeats.emplace_back(go);
        })
        .Bool("putVRHelmet", false, [](Attraction& a, bool v) { a.m_putVRHelmet = v; })
        .Ref("onStartAnimation", [](Attraction& a, GameObject* go) { a.m_onStartAnimation = Need<Engine::Animation>(go, "Animation"); })
        .Bool("switchStateOnLoad", true, [](Attraction& a, bool v) { a.m_switchStateOnLoad = v; })
        .RefList("visualsObjects", [](Attraction& a, const std::vector<GameObject*>& list) {
            a.m_visualsObjects.clear();
            for (GameObject* go : list) a.m_visualsObjects.emplace_back(go);
        });
}

}  // namespace Bustlefield::ParkBuildings
