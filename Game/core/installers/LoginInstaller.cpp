/*
 * Reports the loading-screen event to the statistics bridge when the scene's bindings are
 * installed, and binds nothing; without a bridge it logs a warning instead.
 */
#include "Game/core/installers/LoginInstaller.h"

#include "Game/platform_bridge/TjManager.h"

namespace Bustlefield::Installers {

void LoginInstaller::InstallBindings(Engine::DI::Container&) {
    // 1: the loading screen has shown.
    if (auto* tj = Qn::TjManager::Instance())
        tj->TJCustomEvent(LoadingShowEvent);
    else
        Engine::Log::Warning("LoginInstaller: the statistics bridge is gone (quitting); app_loading_show not sent");
}

}  // namespace Bustlefield::Installers
