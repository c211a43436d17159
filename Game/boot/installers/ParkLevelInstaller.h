#pragma once
// The park level context's installer (the current park's level scene; parent:
// the base-parks context). Lives until the park is switched or the world map opens.
//
// Binding order (every binding single, every row bound; ParkLevelManager is last
// so that its initialise hook announces the level after the level's other services):
//   1 GridLayout (itself, hierarchy; given to the park bounds)
//   2 ParkLayout (+ itself, hierarchy)
//   3 Entrance (itself, hierarchy)  4 ParkBounds (itself, hierarchy)  5 ObstaclesManager (itself, hierarchy)
//   6 BuildersHutService (+ itself, new)
//   7 ParkExpansionUnlockableHandler (interfaces, hierarchy; initialise and dispose hooks)
//   8 SlotsManager (+ itself, hierarchy)
//   9 PiggyBank (itself, hierarchy)
//  10 FireworksFestival (+ itself, hierarchy)
//  11 MascotGachaBox (+ itself, hierarchy)  12 PedestalBuildingGachaBox (+ itself, hierarchy)
//     Rows 9 to 12 are objects of the main park only (its piggy bank, festival and
//     tutorial chests): a level binds those its file lists in `levelObjects`, and a
//     listed row whose object the level lacks logs an error naming the level and the row.
//  13 CountVisitors (+ itself, hierarchy)
//  14 FireworksFestivalZone (itself, new, at start)
//  15 ParkLevelManager (+ itself, new)
// The installer sets the context's parent scene so that lookups reach the base parks.
#include <array>
#include <string>
#include <vector>

#include "Engine/DI/Context.h"

namespace Bustlefield::Installers {

class ParkLevelInstaller : public Engine::DI::MonoInstaller {
public:
    static constexpr const char* ParentScene = "BaseParks";
    // The rows bound only in a level that holds their object, as `levelObjects` names them.
    static constexpr std::array<const char*, 4> kLevelObjectRows{"PiggyBank", "FireworksFestival", "MascotGachaBox",
                                                                  "PedestalBuildingGachaBox"};
    // Set from the level's file: which of those rows this level holds.
    std::vector<std::string> m_levelObjects;
    // The level's context nests under the base-parks context.
    void Awake() override {
        if (auto* context = GetComponent<Engine::DI::SceneContext>()) context->SetParentScene(ParentScene);
    }
    // The level manager is last: it announces the level after the level's other services.
    void InstallBindings(Engine::DI::Container& c) override;

private:
    bool Holds(const char* row) const;
    std::string LevelName() const;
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
