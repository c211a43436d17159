/*
 * Registers the park-level manager in the dependency container as one shared instance, created
 * eagerly instead of on first request and built around the container's ICurrentParkProvider.
 */
#include "Game/core/boot/installers/ParkLevelInstaller.h"

#include "Game/core/boot/installers/Contracts.h"

namespace Bustlefield::Installers {

void ParkLevelInstaller::InstallBindings(Engine::DI::Container& c) {
    c.BindInterfacesAndSelfTo<ParksSystem::ParkLevelManager>()
        .FromMethod([](Engine::DI::Container& self) {
            return std::make_shared<ParksSystem::ParkLevelManager>(self.Resolve<ParksSystem::ICurrentParkProvider>());
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace Bustlefield::Installers
