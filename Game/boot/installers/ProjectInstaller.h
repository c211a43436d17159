#pragma once
// The project context's installer: the services that live for the whole run,
// built when the "Init" scene opens.
//
// Binding order is behaviour (initialise follows it, dispose reverses it).
// The game's full order; every row is bound, a new service goes in at its number:
//   1 AndroidPerformanceManager     interfaces                  new
//   2 BackButtonController          interfaces                  new
//   3 PatchesService                IPatchesService             new
//   4 VeltoTimeZoneProviderService  ITimeZoneProviderService    new
//   5 VeltoTimeProviderService      ITimeProviderService        new
//   6 ServerTimerManager            IServerTimerManager         new
//   7 (Config's instance is registered, no binding)
//   8 PlayerService                 interfaces, args player + config
//   9 PopupFactory                  factory (CreateSystemPopup)
//  10 SystemModalManager            interfaces                  hierarchy
//  11 SystemPopupsController        itself                      hierarchy
//  12 OnlineProfileService          interfaces + itself         new
//  13 OnlineHeartbeatService        IOnlineHeartbeatService     new
//  14 OnlineOnlyController          interfaces                  new
//  15 Config                        itself                      instance
//  16 IAsyncProcessor               that interface              instance
//  17 PingService                   itself, arg ping host URL   new
//  18 VeltoConfigLoader             IServerConfigLoader         new
//  19 ParkActionsService            IParkActionsService         new
//  20 ParksManager                  interfaces (+ itself here)  new
//  21 PassManager                   IPassManager                new
//  22 VisitorAndStaffManager        IVisitorAndStaffManager     new
//  23 PlayerCurrencyManager         IPlayerCurrencyManager      new
//  24 TipsGetter                    itself                      settings
//  25 SplashScreenController        interfaces                  hierarchy
//  26 RewardsManager                IRewardsManager, IRewardsProvider  new
//  27 PurchaseHandler               interfaces + itself (IPurchasePayoutHandler)  new
//  28 PurchaseManager               interfaces + itself         new (paid out by 27)
//  29 RewardsViewFactory            IRewardsViewFactory         new
//  30 RewardOpenSequenceController  interfaces                  new
//  31 ShopService                   IShopService                new
//  32 CurrencyViewFactory           ICurrencyViewFactory        new
//  33 GachaViewFactory              IGachaViewFactory           new
//  34 GachaClientService  35 GachaManager  36 OffersViewFactory  37 OffersService
//  38 VIPClubManager  39 OffersManager  40 DoubleOfferManager  41 MascotsManager  42 BuildingsManager
//  43 FriendReferralManager         interfaces                  new
//  44 LocalizationManager           ILocalizationManager        new
//  45 SessionManager                itself                      instance
//  46 GameManager                   interfaces + itself         new
//  47 AnalyticsEventFilter (+ itself)  48 AnalyticsManager (IFireworksTimeProvider)
//  49 SoundManager                  interfaces                  hierarchy
//  50 AdsManager (interfaces, hierarchy)  51 GeolocationHelper (interfaces, new, not at start)
//     TjStatisticsReports           IStatisticsReports          new, after 50 (the bridge's manager made on the first report)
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
