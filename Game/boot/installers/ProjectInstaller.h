#pragma once
// The project context's installer: the services that live for the whole run,
// built when the "Init" scene opens.
//
// Binding order is behaviour (initialise follows it, dispose reverses it).
// The game's full order is below; the rows marked "bound" are the services
// the game has today, and a new service goes in at its number:
//   1 AndroidPerformanceManager          interfaces                  new          bound
//   2 BackButtonController               interfaces                  new          bound
//   3 PatchesService                     IPatchesService             new          bound
//   4 VeltoTimeZoneProviderService       ITimeZoneProviderService    new          bound
//   5 VeltoTimeProviderService           ITimeProviderService        new          bound
//   6 ServerTimerManager                 IServerTimerManager         new          bound
//   7 (Config's instance is registered, no binding)                               bound
//   8 PlayerService                      interfaces, args player + config         bound
//   9 PopupFactory                       factory (CreateSystemPopup)              bound
//  10 SystemModalManager                 interfaces                  hierarchy    bound
//  11 SystemPopupsController             itself                      hierarchy    bound
//  12 OnlineProfileService               interfaces + itself         new
//  13 OnlineHeartbeatService             IOnlineHeartbeatService     new          bound
//  14 OnlineOnlyController               interfaces                  new          bound
//  15 Config                             itself                      instance     bound
//  16 IAsyncProcessor                    that interface              instance     bound
//  17 PingService                        itself, arg ping host URL   new
//  18 VeltoConfigLoader                  IServerConfigLoader         new          bound
//  19 ParkActionsService
//  20 ParksManager                       interfaces (+ itself here)  new          bound
//  21 PassManager  22 VisitorAndStaffManager
//  23 PlayerCurrencyManager              IPlayerCurrencyManager      new          bound
//  24 TipsGetter                         itself                      settings     bound
//  25 SplashScreenController             interfaces                  hierarchy    bound
//  26 RewardsManager                     IRewardsManager, IRewardsProvider  new  bound
//  27 PurchaseHandler (+ itself)
//  28 PurchaseManager                    interfaces + itself         new          bound
//  29 RewardsViewFactory                 IRewardsViewFactory         new          bound
//  30 RewardOpenSequenceController       interfaces                  new          bound
//  31 ShopService
//  32 CurrencyViewFactory                ICurrencyViewFactory        new          bound
//  33 GachaViewFactory (IGachaViewFactory)
//  34 GachaClientService  35 GachaManager  36 OffersViewFactory (IOffersViewFactory)  37 OffersService
//  38 VIPClubManager  39 OffersManager  40 DoubleOfferManager  41 MascotsManager  42 BuildingsManager
//  43 FriendReferralManager              interfaces                  new          bound
//  44 LocalizationManager                ILocalizationManager        new          bound
//  45 SessionManager                     itself                      instance     bound
//  46 GameManager                        interfaces + itself         new          bound
//  47 AnalyticsEventFilter (+ itself)  48 AnalyticsManager (IFireworksTimeProvider)
//  49 SoundManager                       interfaces                  hierarchy    bound
//  50 AdsManager (interfaces, hierarchy)  51 GeolocationHelper (interfaces, new, not at start)
// Every row is single; rows 19-48 bound to interfaces are created at start.
#include <functional>
#include <memory>
#include <vector>

#include "Engine/DI/Context.h"
#include "Game/config/Config.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/clock/TimeProviders.h"
#include "Game/boot/installers/PopupFactoryMethod.h"
#include "Game/boot/lifecycle/GameLifecycle.h"
#include "Game/boot/lifecycle/HelpshiftSettings.h"
#include "Game/boot/loading/SplashScreen.h"
#include "Game/persistence/service/Player.h"

namespace Bustlefield::Installers {

class ProjectInstaller : public Engine::DI::MonoInstaller {
public:
    // Set on the project context's object.
    Progress::Player* m_player = nullptr;
    std::shared_ptr<Config> m_config;
    std::shared_ptr<IAsyncProcessor> m_asyncProcessor;
    // The edition's server-time fetch behind the time provider (by default
    // the guest-login service's).
    std::shared_ptr<Clock::IServerTimeSource> m_serverTimeSource;
    // The session component of the project context's object.
    Lifecycle::SessionManager* m_sessionManager = nullptr;
    // The loading screen's tips (a settings asset).
    std::shared_ptr<Loading::TipsGetter> m_tipsGetter;
    // The host the connection checks ping (kept by the configuration loader).
    std::string m_pingHostURL = "www.baidu.com";
    // Held but read by nothing; its credentials stay empty.
    Lifecycle::HelpshiftSettings m_helpshiftSettings;

    // Settings assets whose injected members the container fills once the
    // context has resolved its bindings.
    template <class T>
    void AddSettingsAssetToInject(std::shared_ptr<T> asset) {
        m_settingsAssetsToInject.push_back([asset](Engine::DI::Container& c) { c.QueueForInject(asset); });
    }

    void InstallBindings(Engine::DI::Container& container) override;
    // The holder's static entry must not outlive the holder.
    void OnDestroy() override;

    // The system popup layer's creation method.
    static Engine::Task<Popups::BasePopup*> CreateSystemPopup(Engine::DI::Container& container,
                                                              const Popups::PopupInfo& popupInfo,
                                                              Engine::Transform* parent, bool activeOnCreation);

private:
    std::vector<std::function<void(Engine::DI::Container&)>> m_settingsAssetsToInject;
};

}  // namespace Bustlefield::Installers
