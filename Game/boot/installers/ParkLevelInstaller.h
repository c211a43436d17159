#pragma once
// The park level context's installer (the current park's level scene; parent:
// the base-parks context). Lives until the park is switched or the world map opens.
//
// Binding order (every binding single; ParkLevelManager is last so that its
// initialise hook announces the level after the level's other services):
//   1 GridLayout (itself, hierarchy)
//   2 ParkLayout (+ itself, hierarchy)                                          bound
//   3 Entrance (itself, hierarchy)
//   4 ParkBounds (itself, hierarchy)  5 ObstaclesManager (itself, hierarchy)  6 BuildersHutService (new)
//   7 ParkExpansionUnlockableHandler (hierarchy)
//   8 SlotsManager (+ itself, hierarchy)                                        bound
//   9 PiggyBank (itself, hierarchy)
//  10 FireworksFestival (+ itself, hierarchy)                                  bound
//  11 MascotGachaBox (+ itself, hierarchy)  12 PedestalBuildingGachaBox (+ itself, hierarchy)   bound
//  13 CountVisitors (+ itself, hierarchy)
//  14 FireworksFestivalZone (itself, new, at start)                           bound
//  15 ParkLevelManager (+ itself, new)                                         bound
// Rows 1, 3-5, 7 and 9 are not in the game yet; the installer sets the context's parent
// scene so that lookups reach the base parks.
#include "Engine/DI/Context.h"

namespace Bustlefield::Installers {

class ParkLevelInstaller : public Engine::DI::MonoInstaller {
public:
    static constexpr const char* ParentScene = "BaseParks";
    // The level's context nests under the base-parks context.
    void Awake() override {
        if (auto* context = GetComponent<Engine::DI::SceneContext>()) context->SetParentScene(ParentScene);
    }
    // The level manager is last: it announces the level after the level's other services.
    void InstallBindings(Engine::DI::Container& c) override;
};

// The world map's installer: no bindings (parent: the base-parks context).
class WorldMapInstaller : public Engine::DI::MonoInstaller {
public:
    void Awake() override {
        if (auto* context = GetComponent<Engine::DI::SceneContext>()) context->SetParentScene(ParkLevelInstaller::ParentScene);
    }
    void InstallBindings(Engine::DI::Container&) override {}
};

}  // namespace Bustlefield::Installers
