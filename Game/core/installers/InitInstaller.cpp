#include "Game/core/installers/InitInstaller.h"

#include "Game/platform_bridge/GlobalDate.h"

namespace Bustlefield::Installers {

void InitInstaller::InstallBindings(Engine::DI::Container&) {
    // 2: the remote tuning record, fetched while the scene runs.
    StartCoroutine(Qn::GlobalDate::CheckNet());
}

}  // namespace Bustlefield::Installers
