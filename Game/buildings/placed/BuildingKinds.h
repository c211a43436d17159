/*
 * Declares the registration of the building components and defines the template that adds the
 * shared building fields to a kind builder. The template works on members such as m_id and
 * m_collider directly, so T has to offer them under these names and let this function's setters
 * reach them.
 */
#pragma once
// The placed building's components as level and template files name them.
#include <string>
#include <vector>

#include "Engine/Physics/Physics2D.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/placed/Building.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/buildings/placement/DecorationPlacement.h"

namespace Bustlefield::ParkBuildings {

void RegisterBuildingKinds();

const std::vector<std::string>& BuildingAuraTypeNames();

// The fields every building kind reads (the building itself and the kinds built on it).
template <class T>
Engine::SceneFiles::KindBuilder<T>& BuildingFields(Engine::SceneFiles::KindBuilder<T>& k) {
    using Engine::GameObject;
    // The probe is a typed null pointer that is never read; its type alone selects the component
    // to look for. The setters capture this lambda by value because they run after BuildingFields
    // has returned.
    auto need = [](GameObject* go, const char* kind, auto* probe) -> std::remove_pointer_t<decltype(probe)>* {
        using C = std::remove_pointer_t<decltype(probe)>;
        // An empty reference is accepted and stored as null; an object without the component
        // throws.
        if (!go) return nullptr;
        if (auto* c = go->GetComponent<C>()) return c;
        throw Engine::SceneFiles::FieldError(go->name() + " has no " + kind);
    };
    k.Text("id", "", [](T& b, const std::string& v) { b.m_id = v; })
        .Vec3("cameraOffset", {0, -6, 0}, [](T& b, Engine::Vector3 v) { b.m_cameraOffset = v; })
        .Enum("auraType", BuildingAuraTypeNames(), 0, [](T& b, int v) { b.m_auraType = static_cast<AuraType>(v); })
        .Ref("effectAura", [need](T& b, GameObject* go) { b.m_effectAura = need(go, "EffectAura", static_cast<ParksSystem::EffectAura*>(nullptr)); })
        .Ref("placement", [need](T& b, GameObject* go) {
            b.m_placement = need(go, "DecorationPlacement", static_cast<ParksSystem::DecorationPlacement*>(nullptr));
        })
        .Ref("collider", [need](T& b, GameObject* go) { b.m_collider = need(go, "CircleCollider2D", static_cast<Engine::CircleCollider2D*>(nullptr)); })
        .Bool("notTappable", false, [](T& b, bool v) { b.m_notTappable = v; });
    return k;
}

}  // namespace Bustlefield::ParkBuildings
