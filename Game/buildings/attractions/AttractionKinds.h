#pragma once
// Registers the ride's component kind with the scene-file reader. A hall
// built on the ride (the cinema, the concert stage) registers its own kind
// with the ride's fields first: AttractionFields(Register<Hall>("Hall")).
#include <string>
#include <vector>

#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Renderer.h"
#include "Engine/SceneKinds/ClipFiles.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/services/sceneutils/EffectAura.h"

namespace Bustlefield::ParkBuildings {

void RegisterAttractionKinds();

// The aura kinds in their numbering (Game/types).
inline const std::vector<std::string>& AuraTypeNames() {
    static const std::vector<std::string> names{"Undefined", "Attraction", "Food", "PicnicTable", "Toilet",
                                                "Clown", "GenericAttraction", "Well", "VisitorAttraction", "Tree",
                                                "Mascot", "Trophy", "PiggyBank", "BigShow"};
    return names;
}

// The placed building's and the ride's fields, for the ride and every kind built on it.
template <class T>
Engine::SceneFiles::KindBuilder<T>& AttractionFields(Engine::SceneFiles::KindBuilder<T>& builder) {
    using Engine::GameObject;
    using Engine::SceneFiles::Need;
    using ParksSystem::EffectAura;
    return builder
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
        .Ref("idleAnimation", [](Attraction& a, GameObject* go) { a.m_idleAnimation = Need<Engine::Animation>(go, "Animation"); })
        // The ride's main clip player and the clips it plays while serving and while not.
        .Ref("animation", [](Attraction& a, GameObject* go) { a.m_animation = Need<Engine::Animation>(go, "Animation"); })
        .Text("withVisitorsClip", "", [](Attraction& a, const std::string& v) { a.m_attractionWithVisitorsAnimationClip = Engine::SceneKinds::ClipOfField(v); })
        .Text("withoutVisitorsClip", "", [](Attraction& a, const std::string& v) { a.m_attractionWithoutVisitorsAnimationClip = Engine::SceneKinds::ClipOfField(v); })
        .Bool("switchStateOnLoad", true, [](Attraction& a, bool v) { a.m_switchStateOnLoad = v; })
        .RefList("visualsObjects", [](Attraction& a, const std::vector<GameObject*>& list) {
            a.m_visualsObjects.clear();
            for (GameObject* go : list) a.m_visualsObjects.emplace_back(go);
        });
}

}  // namespace Bustlefield::ParkBuildings
