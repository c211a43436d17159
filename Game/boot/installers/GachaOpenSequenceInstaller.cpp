/*
 * Binds the show's view found in the scene, then a controller built from that view and the model.
 */
#include "Game/boot/installers/GachaOpenSequenceInstaller.h"

#include "Engine/DI/Container.h"
#include "Game/screens/gachashow/GachaOpenSequenceController.h"
#include "Game/screens/gachashow/GachaOpenSequenceModel.h"
#include "Game/screens/gachashow/GachaOpenSequenceView.h"

namespace Bustlefield::Installers {

using Engine::DI::Container;

void GachaOpenSequenceInstaller::InstallBindings(Container& c) {
    c.BindInterfacesTo<Gacha::GachaOpenSequenceView>().FromComponentInHierarchy().AsSingle();
    c.BindInterfacesTo<Gacha::GachaOpenSequenceController>()
        .FromMethod([](Container& self) {
            // The model is looked up by class, so its binding in the parent context must include
            // the class itself. Whatever TryResolve returns goes straight to the constructor,
            // including null when a lookup finds nothing.
            return std::make_shared<Gacha::GachaOpenSequenceController>(self.TryResolve<Gacha::GachaOpenSequenceModel>(),
                                                                        self.TryResolve<Gacha::IGachaOpenSequenceView>());
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace Bustlefield::Installers
