#include "Game/boot/installers/ParkLevelInstaller.h"

#include <algorithm>

#include "Engine/Core/World.h"
#include "Game/core/log/BFTLogger.h"

#include "Game/buildings/builders/Builders.h"
#include "Game/boot/installers/Contracts.h"
#include "Game/boot/lifecycle/GameLifecycle.h"
#include "Game/core/session/ParkSession.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/parks/expansions/UnlockableBuildings.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/visitors/navigation/FlowObstacles.h"
#include "Game/ui/Modal.h"
#include "Game/visitors/spawning/VisitorsSpawnState.h"
#include "Game/visitors/counting/CountVisitors.h"
#include "Game/buildings/entrance/Entrance.h"
#include "Game/park_features/bigshow/BigShow.h"
#include "Game/buildings/services/PiggyBank.h"
#include "Game/park_features/fireworks/FireworksFestival.h"
#include "Game/park_features/fireworks/FireworksFestivalZone.h"
#include "Game/economy/gacha/chests/ParkChests.h"
#include "Game/platform_bridge/IStatisticsReports.h"

namespace Bustlefield::Installers {

bool ParkLevelInstaller::Holds(const char* row) const {
    return std::find(m_levelObjects.begin(), m_levelObjects.end(), row) != m_levelObjects.end();
}

std::string ParkLevelInstaller::LevelName() const {
    const Engine::SceneInfo* scene = gameObject() ? Engine::World::Instance().Scene(gameObject()->sceneId()) : nullptr;
    return scene ? scene->name : std::string("a park level");
}

void ParkLevelInstaller::InstallBindings(Engine::DI::Container& c) {
    for (const auto& name : m_levelObjects)
        if (std::find_if(kLevelObjectRows.begin(), kLevelObjectRows.end(), [&](const char* row) { return name == row; }) ==
            kLevelObjectRows.end())
            BFTLogger::LogError("[ParkLevelInstaller] " + LevelName() + ": levelObjects names \"" + name +
                                "\", which is no row of the level's objects; it is ignored");
    // 1: the level's road grid and bounds (the park bounds are given it).
    c.Bind<GridLayout>().FromComponentInHierarchy().AsSingle();
    // 2: the level's root object with its areas.
    c.BindInterfacesAndSelfTo<ParksSystem::ParkLayout>().FromComponentInHierarchy().AsSingle();
    // 3: the park's entrance (the level manager and the tutorial point at it).
    c.Bind<ParkBuildings::Entrance>().FromComponentInHierarchy().AsSingle();
    // 4: the placeable area the freely placed objects check their spots against.
    c.Bind<ParksSystem::ParkBounds>().FromComponentInHierarchy().AsSingle();
    // 5: the registry of the obstacles the visitors' flow field steers around.
    c.Bind<Visitors::ObstaclesManager>().FromComponentInHierarchy().AsSingle();
    // 6: pairs the level's builders' huts with the constructions waiting for a crew.
    c.BindInterfacesAndSelfTo<BuildersHutService>().AsSingle().NonLazy();

    // 7: the buildings and labels an area reveals (initialise and dispose hooks).
    c.BindInterfacesTo<ParksSystem::ParkExpansionUnlockableHandler>().FromComponentInHierarchy().AsSingle();

    // 8: the slots and the buildings standing in them (initialise and dispose hooks).
    c.BindInterfacesAndSelfTo<ParksSystem::SlotsManager>().FromComponentInHierarchy().AsSingle();

    // 9 to 12 are bound only in a level whose file lists them (the main park's); a listed row whose object
    // the level lacks is reported when the level manager asks for it (the container names the level and the row).
    // 9: the piggy bank.
    if (Holds("PiggyBank")) c.Bind<Shops::PiggyBank>().FromComponentInHierarchy().AsSingle();

    // Whether the saved buildings are placed, for spawners switched on later.
    c.BindInterfacesAndSelfTo<Visitors::VisitorsSpawnState>().AsSingle().NonLazy();

    // 10: the fireworks festival; payments ask it for its share of every income
    // (in a level without one, payments take no share).
    if (Holds("FireworksFestival"))
        c.BindInterfacesAndSelfTo<ParkFeatures::FireworksFestival>().FromComponentInHierarchy().AsSingle();

    // 11, 12: the park's tutorial chests (initialise and dispose hooks).
    if (Holds("MascotGachaBox")) c.BindInterfacesAndSelfTo<Gacha::MascotGachaBox>().FromComponentInHierarchy().AsSingle();
    if (Holds("PedestalBuildingGachaBox"))
        c.BindInterfacesAndSelfTo<Gacha::PedestalBuildingGachaBox>().FromComponentInHierarchy().AsSingle();

    // 13: the crowd's counter (initialise and dispose hooks), handed to the level's services.
    c.BindInterfacesAndSelfTo<Visitors::CountVisitors>().FromComponentInHierarchy().AsSingle();

    // 14: where the festival's fireworks burst.
    c.Bind<ParkFeatures::FireworksFestivalZone>()
        .FromMethod([](Engine::DI::Container& self) {
            return std::make_shared<ParkFeatures::FireworksFestivalZone>(self.TryResolve<ParkFeatures::FireworksFestival>());
        })
        .AsSingle()
        .NonLazy();

    // 15, last: the level manager announces the level after the level's other services.
    c.BindInterfacesAndSelfTo<ParksSystem::ParkLevelManager>()
        .FromMethod([](Engine::DI::Container& self) {
            ParksSystem::ParkLevelManager::Dependencies deps;
            deps.playerService = self.Resolve<Progress::IPlayerService>();
            deps.reports = self.TryResolve<Qn::IStatisticsReports>();
            deps.parksManager = self.Resolve<ParksSystem::IParksManager>();
            deps.serverTimerManager = self.Resolve<Clock::IServerTimerManager>();
            deps.parksLoader = self.Resolve<ParksSystem::IParksLoader>();
            deps.gameManager = self.Resolve<Lifecycle::IParkLogicControl>();
            deps.wishingWells = self.TryResolve<ParksSystem::IWishingWellsInstanceProvider>();
            deps.asyncProcessor = self.Resolve<IAsyncProcessor>();
            deps.modalManager = self.TryResolve<Popups::ModalManager>();
            deps.countVisitors = self.TryResolve<Visitors::CountVisitors>();
            deps.fireworksFestival = self.TryResolve<ParkFeatures::FireworksFestival>();
            // The level's own objects: the tutorial frames its first big show and points at its entrance.
            deps.entrance = self.TryResolve<ParkBuildings::Entrance>();
            deps.bigShow = self.FindComponentInHierarchy<ParkFeatures::BigShow>();
            deps.piggyBank = self.TryResolve<Shops::PiggyBank>();
            deps.pedestalBuildingGachaBox = self.TryResolve<Gacha::PedestalBuildingGachaBox>();
            deps.session = self.Resolve<Session::ParkSession>();
            return std::make_shared<ParksSystem::ParkLevelManager>(deps);
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace Bustlefield::Installers
