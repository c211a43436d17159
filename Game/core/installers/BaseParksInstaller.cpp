/*
 * Fills the container of the parks scene with its popup layer, its buildings list and a popup
 * factory. The factory is given this container and CreatePopup, so popups it makes through that
 * function are built against the scene's bindings.
 */
#include "Game/core/installers/BaseParksInstaller.h"

#include "Game/ui/Modal.h"

namespace Bustlefield::Installers {

using Engine::DI::Container;

Engine::Task<Popups::BasePopup*> BaseParksInstaller::CreatePopup(Container& container, const Popups::PopupInfo& popupInfo,
                                                                  Engine::Transform* parent, bool activeOnCreation) {
    return CreatePopupFromTemplate(container, popupInfo, parent, activeOnCreation);
}

// A missing buildings list logs an error and leaves that one type unbound, while the other
// bindings are still made. The factory's lambda captures nothing: it gets the container as its
// argument.
void BaseParksInstaller::InstallBindings(Container& c) {
    // 20, 22: the game popup layer of the scene.
    c.Bind<Popups::PopupController>().FromComponentInHierarchy().AsSingle();
    c.Bind<Popups::ModalManager>().FromComponentInHierarchy().AsSingle();

    // 30: the attraction templates.
    if (m_buildingsList)
        c.Bind<BuildingsList>().FromInstance(m_buildingsList).NonLazy();
    else
        Engine::Log::Error("BaseParksInstaller: no buildings list is set on the BaseParks scene");

    // 50: this context's popup factory (the project context has its own).
    c.Bind<Popups::PopupFactory>()
        .FromMethod([](Container& self) { return std::make_shared<ContextPopupFactory>(&self, &CreatePopup); })
        .AsSingle();
}

}  // namespace Bustlefield::Installers
