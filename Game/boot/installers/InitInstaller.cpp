#include "Game/boot/installers/InitInstaller.h"

#include "Game/boot/startup/Startup.h"
#include "Game/platform_bridge/GlobalDate.h"

namespace Bustlefield::Installers {

void InitInstaller::InstallBindings(Engine::DI::Container& c) {
    // 1: the init step.
    c.BindInterfacesTo<Startup::InitProcessor>().AsSingle().NonLazy();
    // 2: the remote tuning record, fetched while the scene runs.
    StartCoroutine(Qn::GlobalDate::CheckNet());
}

}  // namespace Bustlefield::Installers
