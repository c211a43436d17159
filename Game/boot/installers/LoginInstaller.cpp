/*
 * Reports the loading screen, then registers the save migrations and the login run. The event goes
 * out while bindings are being installed, whereas the two creation functions run later, when the
 * container builds the objects, and look up their services then.
 */
#include "Game/boot/installers/LoginInstaller.h"

#include "Game/boot/installers/Contracts.h"
#include "Game/boot/lifecycle/GameLifecycle.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/online/OnlineProfileService.h"
#include "Game/persistence/service/Migrations.h"
#include "Game/platform_bridge/IPlayerLogin.h"
#include "Game/platform_bridge/IStatisticsReports.h"

namespace Bustlefield::Installers {

using Engine::DI::Container;

// A missing statistics sender costs just the event: a warning is logged and both bindings still
// follow.
void LoginInstaller::InstallBindings(Container& c) {
    // 1: the loading screen has shown.
    if (auto* tj = c.TryResolve<Qn::IStatisticsReports>())
        tj->TJCustomEvent(LoadingShowEvent);
    else
        BFTLogger::LogWarning("LoginInstaller: no statistics sender; app_loading_show not sent");

    // 2: save migrations, before the login run reads the save.
    c.BindInterfacesTo<Progress::MigrationManager>()
        .FromMethod([](Container& self) {
            // The player service and the data provider are two roles of one class, looked up
            // separately.
            return std::make_shared<Progress::MigrationManager>(
                self.ResolveShared<Progress::IPatchesService>(), self.Resolve<Progress::IPlayerService>(),
                self.Resolve<Progress::IPlayerDataProvider>(), self.ResolveShared<Clock::IServerTimerManager>(),
                self.ResolveShared<Config>());
        })
        .AsSingle()
        .NonLazy();

    // 3: the login run, with the scene's login settings.
    c.BindInterfacesTo<Startup::LoginProcessor>()
        .FromMethod([settings = m_loginSettings](Container& self) {
            // The online profile, routine runner and platform login use TryResolve, so each may
            // arrive as null. The settings were copied when the bindings were installed; later
            // changes to the installer's field do not reach the login run.
            return std::make_shared<Startup::LoginProcessor>(
                self.Resolve<Progress::IPlayerService>(), self.Resolve<Progress::IPlayerDataProvider>(),
                self.Resolve<Progress::IPlayerProgressConflictResolver>(), self.Resolve<Clock::IServerTimerManager>(),
                self.Resolve<Lifecycle::GameManager>(), self.TryResolve<Online::OnlineProfileService>(),
                self.TryResolve<IAsyncProcessor>(), settings, self.TryResolve<Qn::IPlayerLogin>());
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace Bustlefield::Installers
