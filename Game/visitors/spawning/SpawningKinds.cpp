/*
 * Binds the spawners' scene-file fields to their members. One shared chain of setters covers the
 * fields common to the three spawner kinds, and RegisterSpawningKinds runs it once per kind,
 * extending it for the pre-population one.
 */
#include "Game/visitors/spawning/SpawningKinds.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "Game/visitors/spawning/PrePopulationParkSpawner.h"

namespace Bustlefield::Visitors {

using Engine::GameObject;
using Engine::SceneFiles::FieldError;
using Engine::SceneFiles::ComponentKinds::Register;

namespace {
// Templated on the concrete spawner so that the returned builder still takes setters for that
// type's own fields.
template <class S>
Engine::SceneFiles::KindBuilder<S> RegisterSpawner(const char* kind) {
    // The numeric defaults repeat the member initialisers in AObjectSpawner; change both together,
    // or a spawner built in code will differ from one read from a scene.
    return Register<S>(kind)
        .Ref("parentContainer", [](S& s, GameObject* go) { s.m_parentContainer = go; })
        .Template("object", [](S& s, const std::string& a) { s.m_object = SpawnTemplate(a); })
        .Bool("hasUseOtherObjects", false, [](S& s, bool b) { s.hasUseOtherObjects = b; })
        .TextList("objects",
                  [](S& s, const std::vector<std::string>& list) {
                      // Cleared first, so a list replaces the earlier one instead of adding to it.
                      // Only addresses are stored here; a template loads on its first Get.
                      s.m_objects.clear();
                      for (const auto& a : list) s.m_objects.emplace_back(a);
                  })
        .Float("spawnDelay", 0.08f, [](S& s, float f) { s.m_spawnDelay = f; })
        .Float("spawnSpread", 0, [](S& s, float f) { s.m_spawnSpread = f; })
        .Int("spawnGroup", 5, [](S& s, int i) { s.m_spawnGroup = i; })
        .Float("spawnGroupDelay", 3, [](S& s, float f) { s.m_spawnGroupDelay = f; })
        .Int("maxPopulation", 1800, [](S& s, int i) { s.m_maxPopulation = i; })
        .Vec3("randomPos", {}, [](S& s, Engine::Vector3 v) { s.m_randomPos = v; })
        .Vec3("initialSpeed", {}, [](S& s, Engine::Vector3 v) { s.m_initialSpeed = v; })
        .Vec3("randomSpeed", {}, [](S& s, Engine::Vector3 v) { s.m_randomSpeed = v; })
        // Pairs "kind id=template address", in the order the kinds are looked up.
        .TextList("specialVisitors", [](S& s, const std::vector<std::string>& list) {
            s.m_specialVisitors.clear();
            for (const auto& entry : list) {
                // Splits at the first equals sign, so "a=b=c" gives the id "a" and the address
                // "b=c".
                const auto eq = entry.find('=');
                // Refuses "abc", "=x" and "abc=": both sides must be non-empty. Entries before the
                // bad one have already been added when this throws.
                if (eq == std::string::npos || eq == 0 || eq + 1 == entry.size())
                    throw FieldError("\"" + entry + "\" is not \"<visitor id>=<template>\"");
                s.m_specialVisitors.push_back({entry.substr(0, eq), SpawnTemplate(entry.substr(eq + 1))});
            }
        });
}
}  // namespace

void RegisterSpawningKinds() {
    RegisterSpawner<VisitorSpawner>("VisitorSpawner");
    RegisterSpawner<DebugVisitorSpawner>("DebugVisitorSpawner");
    RegisterSpawner<PrePopulationParkSpawner>("PrePopulationParkSpawner")
        .Float("secondsFinishPrepopulation", 1, [](PrePopulationParkSpawner& s, float f) { s.m_secondsFinishPrepopulation = f; });
}

}  // namespace Bustlefield::Visitors
