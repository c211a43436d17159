#include "Game/boot/installers/ProjectInstaller.h"

#include <nlohmann/json.hpp>

#include "Game/actions/PlayerActions.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/analytics/PublisherStatistics.h"
#include "Game/analytics/tracking/GameAnalyticsTracker.h"
#include "Game/analytics/tracking/AnalyticsEventFilter.h"
#include "Game/analytics/reporting/AnalyticsManager.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Net/WebServices.h"
#include "VModules/Analytics/AnalyticsModule.h"
#include "VModules/Analytics/CollectorDelivery.h"
#include "VModules/ShopCore/ShopCoreTracker.h"
#include "Game/online/FriendReferral.h"
#include "Game/online/OnlineAnalytics.h"
#include "Game/online/OnlineHeartbeatService.h"
#include "Game/online/OnlineOnlyController.h"
#include "Game/online/OnlineProfileService.h"
#include "Game/parks/actions/ParkActionsService.h"
#include "Game/progression/pass/PassManager.h"

#include "Game/config/server/VeltoConfigLoader.h"
#include "Game/boot/installers/Contracts.h"
#include "Game/economy/AdsManager.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/PurchaseHandler.h"
#include "Game/types/shop/PurchaseManager.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/Device.h"
#include "Game/platform_bridge/InviteShareRecords.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "Game/services/performance/AndroidPerformanceManager.h"
#include "Game/services/sound/SoundManager.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "Game/platform_bridge/PayManager.h"
#include "Game/ui/BackButtonController.h"
#include "Game/ui/Modal.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/faces/IGachaTargets.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/economy/gacha/GachaViews.h"
#include "Game/economy/gacha/mascots/MascotsManager.h"
#include "Game/config/FeatureRows.h"
#include "Game/screens/handbook/VisitorAndStaffManager.h"
#include "Game/economy/offers/DoubleOffers.h"
#include "Game/economy/offers/OffersManager.h"
#include "Game/economy/offers/VIPClub.h"
#include "Game/economy/offers/OfferViews.h"
#include "Game/economy/offers/OffersService.h"
#include "Game/economy/shop/ShopService.h"

namespace Bustlefield::Installers {

namespace {
// The analytics module's settings asset, its trackers and its delivery to the local collector.
void ConfigureAnalyticsModule(const std::shared_ptr<Analytics::GameAnalyticsTracker>& gameTracker) {
    using namespace VModules::Analytics;
    AnalyticsModuleSettings settings;
    if (auto text = Engine::Resources::LoadText(AnalyticsModuleSettings::SETTINGS_RESOURCE_PATH)) settings = AnalyticsModuleSettings::FromJsonText(*text);
    else BFTLogger::LogWarning("Analytics settings not found; the module's defaults are used");
    settings.trackers = {std::make_shared<AnalyticsModuleTracker>(), gameTracker};
    AnalyticsModule::SetSettings(std::move(settings));
    AnalyticsModule::SetDeliveryStep(std::make_shared<CollectorDelivery>([] { return Engine::Net::CurrentWebServiceAddresses().collectorUrl; }));
    // The shop module's purchase events reach the analytics module through the same hook as the game's.
    VModules::ShopCore::ShopCoreTracker::SetDefaultSinks(
            [](const std::string& name, const VModules::ShopCore::TrackData* data, VModules::ShopCore::ETrackingEndpoint endpoint) {
                EventData converted;
                if (data)
                    for (const auto& [key, value] : *data) std::visit([&](const auto& v) { converted.Set(key, v); }, value);
                if (AScriptableTracker::HooksSet())
                    AScriptableTracker::TrackEvent(name, data ? &converted : nullptr, static_cast<ETrackingEndpoint>(endpoint));
                else
                    BFTLogger::LogWarning("[Analytics] the shop's \"" + name + "\" came before the analytics module was up; dropped");
            },
            {});
}
}  // namespace


using Engine::DI::Container;

namespace {
// The language cycle of the settings sheet, read when the player cycles.
std::vector<std::string> LanguageOrder(const std::shared_ptr<Config>& config) {
    const auto* settings = config && config->HasData() ? config->SettingsConfig() : nullptr;
    return settings ? settings->languageOrder : std::vector<std::string>{};
}

// A platform-bridge manager as its container hands it out: the one the bridge made, shared without being
// owned (it lives on its scene object), or none while the application is ending.
template <class Manager>
std::shared_ptr<Manager> BridgeManager(Container&) {
    Manager* manager = Manager::Instance();
    if (!manager) return nullptr;
    return std::shared_ptr<Manager>(manager->shared_from_this(), manager);
}

// The mascot catalogue as the gacha pull engine asks it: caps and the ids of a rarity.
class MascotShardsOfCatalogue : public Mascot::IMascotShardsCatalogue {
public:
    explicit MascotShardsOfCatalogue(Mascot::MascotsManager* mascots) : m_mascots(mascots) {}
    const Progress::OrderedMap<std::string, int32_t>* MaxShardsPerMascot() const override {
        return m_mascots ? m_mascots->MaxShardsPerMascot() : nullptr;
    }
    std::vector<std::string> MascotsPerRarityAndPark(Gacha::Rarity rarity, const std::vector<std::string>& parks) const override {
        std::vector<std::string> ids;
        if (!m_mascots) return ids;
        std::vector<const Mascot::MascotsRow*> rows;
        if (!parks.empty()) {
            rows = m_mascots->GetMascotsPerRarityAndPark(rarity, parks);
        } else if (const auto* all = m_mascots->MascotsPerRarity()) {
            if (auto it = all->find(rarity); it != all->end()) rows = it->second;
        }
        for (const auto* row : rows)
            if (row) ids.push_back(row->id);
        return ids;
    }

private:
    Mascot::MascotsManager* m_mascots;
};
}  // namespace

Engine::Task<Popups::BasePopup*> ProjectInstaller::CreateSystemPopup(Container& container, const Popups::PopupInfo& popupInfo,
                                                                      Engine::Transform* parent, bool activeOnCreation) {
    return CreatePopupFromTemplate(container, popupInfo, parent, activeOnCreation);
}

void ProjectInstaller::OnDestroy() {
    if (m_config && Config::Instance() == m_config.get()) Config::SetInstance(nullptr);
}

void ProjectInstaller::InstallBindings(Container& c) {
    // 1: the loading-stage annotations of the device.
    c.BindInterfacesTo<Performance::AndroidPerformanceManager>().AsSingle().NonLazy();

    // 2: the back key, ticked every frame; the platform's own exit dialog comes first.
    c.BindInterfacesTo<Popups::BackButtonController>()
        .FromMethod([](Container&) {
            Popups::PlatformExit platform;
            platform.isSupportExit = [] {
                auto* pay = Qn::PayManager::Instance();
                return pay && pay->IsSupportExit();
            };
            platform.openExitGame = [] {
                if (auto* pay = Qn::PayManager::Instance()) pay->OpenExitGame();
            };
            return std::make_shared<Popups::BackButtonController>(std::move(platform));
        })
        .AsSingle()
        .NonLazy();

    // 3: save patches.
    c.BindInterfacesTo<Progress::PatchesService>().AsSingle().NonLazy();

    // 4, 5, 6: the game clock and where it gets its values.
    if (!m_serverTimeSource) m_serverTimeSource = std::make_shared<Clock::StaticServerTimeSource<Qn::WechatLogin>>();
    c.BindInterfacesTo<Clock::VeltoTimeZoneProviderService>().AsSingle().NonLazy();
    c.BindInterfacesTo<Clock::VeltoTimeProviderService>()
        .FromMethod([source = m_serverTimeSource](Container&) {
            return std::make_shared<Clock::VeltoTimeProviderService>(source);
        })
        .AsSingle()
        .NonLazy();
    c.BindInterfacesTo<Clock::ServerTimerManager>()
        .FromMethod([](Container& self) {
            return std::make_shared<Clock::ServerTimerManager>(self.ResolveShared<Clock::ITimeProviderService>(),
                                                               self.ResolveShared<Clock::ITimeZoneProviderService>(),
                                                               self.ResolveShared<IAsyncProcessor>());
        })
        .AsSingle()
        .NonLazy();

    // 7: the configuration holder's static entry.
    if (m_config)
        Config::SetInstance(m_config.get());
    else
        BFTLogger::LogError("ProjectInstaller: no configuration holder is set on the project context");

    // 8: the save, with the player object and the configuration holder as its arguments.
    if (!m_player) BFTLogger::LogError("ProjectInstaller: no player object is set on the project context");
    c.BindInterfacesTo<Progress::PlayerService>()
        .FromMethod([player = m_player, config = m_config](Container& self) {
            return std::make_shared<Progress::PlayerService>(self.ResolveShared<Clock::IServerTimerManager>(), player, config);
        })
        .AsSingle()
        .NonLazy();

    // 9, 10, 11: the system popup layer.
    c.Bind<Popups::PopupFactory>()
        .FromMethod([](Container& self) { return std::make_shared<ContextPopupFactory>(&self, &CreateSystemPopup); })
        .AsSingle();
    c.BindInterfacesTo<Popups::SystemModalManager>().FromComponentInHierarchy().AsSingle();
    c.Bind<Popups::SystemPopupsController>().FromComponentInHierarchy().AsSingle();

    // 15, 16: instances set on the project context.
    if (m_config) c.Bind<Config>().FromInstance(m_config);
    if (m_asyncProcessor)
        c.Bind<IAsyncProcessor>().FromInstance(m_asyncProcessor);
    else
        BFTLogger::LogError("ProjectInstaller: no routine runner is set on the project context");

    // 17: the online profile service (it keeps requests, no server answers
    // them in this edition) and the ping host the loader is handed.
    c.BindInterfacesAndSelfTo<Online::OnlineProfileService>().AsSingle().NonLazy();
    // 13, 14: the online-only guard: the heartbeat while a park is played, and
    // the controller that turns a lost connection into its system popup.
    c.BindInterfacesTo<Online::OnlineHeartbeatService>()
        .FromMethod([config = m_config](Container& self) {
            return std::make_shared<Online::OnlineHeartbeatService>(self.Resolve<Clock::ITimeProviderService>(),
                                                                    self.TryResolve<Online::OnlineProfileService>(), config.get());
        })
        .AsSingle()
        .NonLazy();
    c.BindInterfacesTo<Online::OnlineOnlyController>()
        .FromMethod([](Container& self) {
            return std::make_shared<Online::OnlineOnlyController>(self.Resolve<Online::IOnlineHeartbeatService>());
        })
        .AsSingle()
        .NonLazy();
    c.Bind<Online::PingService>()
        .FromMethod([host = m_pingHostURL](Container&) { return std::make_shared<Online::PingService>(host); })
        .AsSingle()
        .NonLazy();

    // 18: the remote configuration loader. It reads the player's online
    // profile on every request, so without the profile service it is not made
    // at all (a logged error and nothing bound) rather than made to fail later.
    c.Bind<Configs::IServerConfigLoader>()
        .FromMethod([](Container& self) -> std::shared_ptr<Configs::IServerConfigLoader> {
            auto profiles = self.ResolveShared<Online::IOnlineProfileService>();
            if (!profiles) {
                BFTLogger::LogError("ProjectInstaller: the configuration loader needs the online profile service");
                return nullptr;
            }
            auto loader = std::make_shared<Configs::Server::VeltoConfigLoader>(
                profiles, self.ResolveShared<Online::PingService>(), self.ResolveShared<Clock::IServerTimerManager>());
            loader->SetPlatform(Utilities::Device::GetOSName(), Utilities::Device::GetOSVersion());
            return loader;
        })
        .AsSingle()
        .NonLazy();

    // 19: the park-action counter, before the services that read its tables.
    c.BindInterfacesTo<Progression::ParkActionsService>()
        .FromMethod([config = m_config](Container& self) {
            return std::make_shared<Progression::ParkActionsService>(config.get(), self.Resolve<Progress::IPlayerService>());
        })
        .AsSingle()
        .NonLazy();

    // 20, 23: the parks registry and the currency ledger.
    c.BindInterfacesAndSelfTo<ParksSystem::ParksManager>()
        .FromMethod([config = m_config](Container& self) {
            auto parks = std::make_shared<ParksSystem::ParksManager>(self.Resolve<Progress::IPlayerService>(), config.get(),
                                                                     self.Resolve<Clock::IServerTimerManager>(),
                                                                     self.Resolve<IAsyncProcessor>());
            parks->SetParkActionsService(self.TryResolve<Progression::IParkActionsService>());
            return parks;
        })
        .AsSingle()
        .NonLazy();
    c.BindInterfacesTo<Currencies::PlayerCurrencyManager>()
        .FromMethod([config = m_config](Container& self) {
            return std::make_shared<Currencies::PlayerCurrencyManager>(
                self.Resolve<Progress::IPlayerService>(), self.Resolve<ParksSystem::ICurrentParkProvider>(), config.get());
        })
        .AsSingle()
        .NonLazy();

    // 24, 25: the loading screen.
    if (m_tipsGetter)
        c.Bind<Loading::TipsGetter>().FromInstance(m_tipsGetter);
    else
        BFTLogger::LogError("ProjectInstaller: no loading tips are set on the project context");
    c.BindInterfacesTo<Loading::SplashScreenController>().FromComponentInHierarchy().AsSingle();

    // 26: the reward catalogue (the park-action counter is optional until it is bound).
    c.BindInterfacesTo<Rewards::RewardsManager>()
        .FromMethod([config = m_config](Container& self) {
            return std::make_shared<Rewards::RewardsManager>(config.get(), self.TryResolve<Progression::IParkActionsService>(),
                                                             self.Resolve<Currencies::IPlayerCurrencyManager>(),
                                                             self.Resolve<Progress::IPlayerService>());
        })
        .AsSingle()
        .NonLazy();

    // 21: the season pass, for the whole run (it pays through the reward catalogue bound above).
    c.BindInterfacesAndSelfTo<Tasks::PassManager>()
        .FromMethod([config = m_config](Container& self) {
            auto made = std::make_shared<Tasks::PassManager>(config.get(), self.Resolve<Progress::IPlayerService>(),
                                                        self.Resolve<Clock::IServerTimerManager>(),
                                                        self.TryResolve<Rewards::IRewardsManager>(), self.TryResolve<IAsyncProcessor>(),
                                                        self.TryResolve<ParksSystem::IParksManager>());
            made->SetStatistics(self.TryResolve<Qn::IStatisticsReports>());
            return made;
        })
        .AsSingle()
        .NonLazy();

    // 42: the buildings catalogue, built once the save is loaded.
    c.BindInterfacesTo<ParkBuildings::BuildingsManager>()
        .FromMethod([config = m_config](Container& self) {
            auto made = std::make_shared<ParkBuildings::BuildingsManager>(
                config.get(), self.Resolve<Progress::IPlayerService>(), self.Resolve<Clock::IServerTimerManager>(),
                self.Resolve<Currencies::IPlayerCurrencyManager>(), self.Resolve<ParksSystem::IParksManager>(),
                self.TryResolve<ParkBuildings::IOffersService>(), self.Resolve<Rewards::IRewardsManager>());
            made->SetStatistics(self.TryResolve<Qn::IStatisticsReports>());
            return made;
        })
        .AsSingle()
        .NonLazy();

    // The mascot catalogue: its levels unlock the handbook's staff entries.
    c.BindInterfacesTo<Mascot::MascotsManager>()
        .FromMethod([config = m_config](Container& self) {
            auto made = std::make_shared<Mascot::MascotsManager>(config.get(), self.Resolve<Progress::IPlayerService>(),
                                                            self.Resolve<ParksSystem::IParksManager>());
            made->SetStatistics(self.TryResolve<Qn::IStatisticsReports>());
            return made;
        })
        .AsSingle()
        .NonLazy();

    // 27: the payout of a paid product: grants, records and saves it (the shop module calls it).
    c.BindInterfacesAndSelfTo<Shop::PurchaseHandler>()
        .FromMethod([](Container& self) {
            return std::make_shared<Shop::PurchaseHandler>(self.Resolve<Progress::IPlayerService>(),
                                                           self.Resolve<Rewards::IRewardsManager>());
        })
        .AsSingle()
        .NonLazy();
    // 28: real-money purchases, paid out by the handler above.
    c.BindInterfacesAndSelfTo<Shop::PurchaseManagerService>()
        .FromMethod([config = m_config](Container& self) {
            return std::make_shared<Shop::PurchaseManagerService>(config.get(), self.Resolve<Rewards::IRewardsManager>(),
                                                                  self.Resolve<Progress::IPlayerService>(),
                                                                  self.TryResolve<Currencies::IPlayerCurrencyManager>(),
                                                                  self.ResolveShared<Shop::PurchaseHandler>(),
                                                                  self.TryResolve<Qn::IPlayerLogin>());
        })
        .AsSingle()
        .NonLazy();

    // The shop's catalogue, the live offers and the delivery of bought offers.
    c.BindInterfacesTo<Shops::ShopService>()
        .FromMethod([config = m_config](Container& self) {
            return std::make_shared<Shops::ShopService>(config.get(), self.Resolve<ParksSystem::IParksManager>(),
                                                        self.Resolve<Currencies::IPlayerCurrencyManager>(),
                                                        self.Resolve<Rewards::IRewardsProvider>());
        })
        .AsSingle()
        .NonLazy();
    c.BindInterfacesTo<Shops::OffersService>()
        .FromMethod([config = m_config](Container& self) {
            return std::make_shared<Shops::OffersService>(
                config.get(), self.Resolve<Clock::IServerTimerManager>(), self.TryResolve<IAsyncProcessor>(),
                self.Resolve<Progress::IPlayerService>(), self.TryResolve<Progression::IParkActionsService>(),
                self.Resolve<ParksSystem::IParksManager>(), self.Resolve<Currencies::IPlayerCurrencyManager>(),
                self.TryResolve<Shop::PurchaseManagerService>(), self.TryResolve<Qn::IPlayerLogin>());
        })
        .AsSingle()
        .NonLazy();
    c.BindInterfacesTo<Shops::OffersViewFactory>()
        .FromMethod([](Container& self) { return std::make_shared<Shops::OffersViewFactory>(self.Resolve<Shops::IOffersService>()); })
        .AsSingle()
        .NonLazy();
    // 40: the double offers (event boosters, VIP passes), rebuilt at each park start; bound before the VIP club, which sells its passes through them.
    c.BindInterfacesTo<Shops::DoubleOfferManager>()
        .FromMethod([config = m_config](Container& self) {
            return std::make_shared<Shops::DoubleOfferManager>(config.get(), self.Resolve<ParksSystem::IParksManager>(),
                                                               self.Resolve<Rewards::IRewardsManager>(),
                                                               self.Resolve<Progress::IPlayerService>());
        })
        .AsSingle()
        .NonLazy();
    // 38: the VIP club (its passes are double offers).
    c.BindInterfacesTo<Shops::VIPClubManager>()
        .FromMethod([](Container& self) {
            return std::make_shared<Shops::VIPClubManager>(
                self.Resolve<Shops::IDoubleOfferManager>(), self.Resolve<Progress::IPlayerService>(), self.Resolve<Clock::IServerTimerManager>(),
                self.Resolve<Currencies::IPlayerCurrencyManager>(), self.Resolve<ParksSystem::IParksManager>());
        })
        .AsSingle()
        .NonLazy();
    c.BindInterfacesTo<Shops::OffersManager>()
        .FromMethod([](Container& self) {
            Shops::OffersManager::Dependencies deps;
            deps.playerService = self.Resolve<Progress::IPlayerService>();
            deps.offersService = self.Resolve<Shops::IOffersService>();
            deps.viewFactory = self.Resolve<Shops::IOffersViewFactory>();
            deps.rewards = self.Resolve<Rewards::IRewardsManager>();
            deps.gacha = self.TryResolve<Gacha::IGachaManager>();
            deps.asyncProcessor = self.TryResolve<IAsyncProcessor>();
            deps.parksManager = self.TryResolve<ParksSystem::IParksManager>();
            deps.purchases = self.TryResolve<Shop::PurchaseManagerService>();
            if (auto* club = self.TryResolve<Shops::IVIPClubManager>())
                deps.vipAcquired = [club] { return club->VIPStatus() == Shops::VIPStates::Acquired; };
            return std::make_shared<Shops::OffersManager>(std::move(deps));
        })
        .AsSingle()
        .NonLazy();

    // The visitor and staff handbook: records from the first main-park start, for the whole run.
    c.BindInterfacesAndSelfTo<Visitors::VisitorAndStaffManager>()
        .FromMethod([config = m_config](Container& self) {
            auto made = std::make_shared<Visitors::VisitorAndStaffManager>(
                config.get(), self.Resolve<Progress::IPlayerService>(), self.TryResolve<Clock::IServerTimerManager>(),
                self.TryResolve<IAsyncProcessor>(), self.Resolve<Currencies::IPlayerCurrencyManager>(),
                self.TryResolve<ParkBuildings::IBuildingsManager>(), self.TryResolve<Mascot::IMascotsManager>(),
                self.TryResolve<Shop::PurchaseManagerService>());
            made->SetStatistics(self.TryResolve<Qn::IStatisticsReports>());
            return made;
        })
        .AsSingle()
        .NonLazy();

    // 29, 30, 32: reward tiles, the reward-open sequence, currency visuals.
    c.BindInterfacesTo<Rewards::RewardsViewFactory>()
        .FromMethod([config = m_config](Container& self) {
            return std::make_shared<Rewards::RewardsViewFactory>(self.Resolve<Rewards::IRewardsProvider>(), config.get());
        })
        .AsSingle()
        .NonLazy();
    c.BindInterfacesTo<Rewards::RewardOpenSequenceController>()
        .FromMethod([](Container& self) {
            return std::make_shared<Rewards::RewardOpenSequenceController>(self.Resolve<Rewards::IRewardsProvider>(),
                                                                           self.Resolve<Progress::IPlayerService>());
        })
        .AsSingle()
        .NonLazy();
    c.BindInterfacesTo<Currencies::CurrencyViewFactory>().AsSingle().NonLazy();

    // 33-35: the gacha views, the pull engine and the box service (bound
    // after the buildings catalogue, whose shards the pull engine reads).
    c.BindInterfacesTo<Gacha::GachaViewFactory>()
        .FromMethod([](Container& self) {
            return std::make_shared<Gacha::GachaViewFactory>(&self, self.Resolve<Currencies::IPlayerCurrencyManager>(),
                                                             self.Resolve<Progress::IPlayerService>());
        })
        .AsSingle()
        .NonLazy();
    c.Bind<Mascot::IMascotShardsCatalogue>()
        .FromMethod([](Container& self) -> std::shared_ptr<Mascot::IMascotShardsCatalogue> {
            return std::make_shared<MascotShardsOfCatalogue>(dynamic_cast<Mascot::MascotsManager*>(self.TryResolve<Mascot::IMascotsManager>()));
        })
        .AsSingle();
    c.BindInterfacesTo<Gacha::GachaClientService>()
        .FromMethod([config = m_config](Container& self) {
            return std::make_shared<Gacha::GachaClientService>(
                config.get(), self.Resolve<Rewards::IRewardsProvider>(), self.TryResolve<Mascot::IMascotShardsCatalogue>(),
                self.TryResolve<ParkBuildings::IBuildingsManager>(), self.Resolve<Clock::IServerTimerManager>(),
                self.Resolve<Progress::IPlayerService>());
        })
        .AsSingle()
        .NonLazy();
    c.BindInterfacesTo<Gacha::GachaManager>()
        .FromMethod([config = m_config](Container& self) {
            auto made = std::make_shared<Gacha::GachaManager>(
                config.get(), self.Resolve<Gacha::IGachaService>(), self.Resolve<Rewards::IRewardsManager>(),
                self.Resolve<ParksSystem::IParksManager>(), self.Resolve<Clock::IServerTimerManager>(),
                self.Resolve<Progress::IPlayerService>(), self.Resolve<Currencies::IPlayerCurrencyManager>(),
                self.TryResolve<IAsyncProcessor>(), self.TryResolve<Actions::IPlayerActions>(),
                self.TryResolve<Shops::IAdsService>());
            made->SetStatistics(self.TryResolve<Qn::IStatisticsReports>());
            return made;
        })
        .AsSingle()
        .NonLazy();

    // The guest login, made by the first scene before any context; bound here
    // so that features take it from their container, not from a static.
    c.BindInterfacesTo<Qn::WechatLogin>()
        .FromMethod(BridgeManager<Qn::WechatLogin>)
        .AsSingle();
    // The core bridge, made by the first scene too: the user-data server and the publisher's pages.
    c.BindInterfacesTo<Qn::CoreManager>()
        .FromMethod(BridgeManager<Qn::CoreManager>)
        .AsSingle();
    // The rewarded videos and the social login, bridge managers made on first use: here,
    // when the ads facade and the screens are handed them.
    c.BindInterfacesTo<Qn::ADManager>()
        .FromMethod(BridgeManager<Qn::ADManager>)
        .AsSingle();
    c.BindInterfacesTo<Qn::SocialManager>()
        .FromMethod(BridgeManager<Qn::SocialManager>)
        .AsSingle();

    // 43: friend referral, for the whole run; the platform's user-data server
    // tells the friends who joined and checks a friend's code.
    c.BindInterfacesTo<Online::FriendReferralManager>()
        .FromMethod([config = m_config](Container& self) {
            Online::FriendReferralPlatform platform;
            platform.inviteShare = [login = self.TryResolve<Qn::IPlayerLogin>(), core = self.TryResolve<Qn::IUserDataServer>()](
                                           std::function<void(const Online::FriendReferralPlatform::ShareInfo&)> answer) {
                if (!core || !login) return answer({});
                core->gameSystemInviteShare(login->LoginId(), [answer](bool ok, const std::string& data) {
                    Online::FriendReferralPlatform::ShareInfo info;
                    auto record = ok ? Qn::GameSystemInviteShareInfo::FromJson(data) : std::nullopt;
                    if (!record) {
                        BFTLogger::LogError("获取好友邀请配置失败" + (data.empty() ? std::string() : ": " + data));
                        return answer(info);
                    }
                    info.ok = true;
                    for (const auto& position : record->data.inviteInfo) info.friends += static_cast<int32_t>(position.inviteInfo.size());
                    auto json = nlohmann::json::parse(data, nullptr, false);
                    if (json.is_object() && json.contains("data") && json["data"].is_object() && json["data"].contains("inviteCode") &&
                        json["data"]["inviteCode"].is_string())
                        info.ownCode = json["data"]["inviteCode"].get<std::string>();
                    answer(info);
                });
            };
            return std::make_shared<Online::FriendReferralManager>(config.get(), self.Resolve<Progress::IPlayerService>(),
                                                                   std::move(platform));
        })
        .AsSingle()
        .NonLazy();

    // What the player did in the online popups, for the analytics.
    c.BindInterfacesTo<Online::OnlineAnalytics>().AsSingle().NonLazy();

    // 44: localization.
    c.BindInterfacesTo<LocalizationMgr::LocalizationManager>()
        .FromMethod([config = m_config](Container& self) {
            LocalizationMgr::LocalizationManagerServices services;
            services.languageOrder = [config] { return LanguageOrder(config); };
            // The language chosen in the cycle is kept in the device settings record.
            services.setCurrentLanguageId = [player = self.ResolveShared<Progress::IPlayerService>()](const std::string& id) {
                if (player) player->Settings().currentLanguageId = id;
            };
            return std::make_shared<LocalizationMgr::LocalizationManager>(std::move(services));
        })
        .AsSingle()
        .NonLazy();

    // 45, 46: the session and the game's lifecycle.
    if (m_sessionManager) {
        c.Bind<Lifecycle::SessionManager>().FromInstance(m_sessionManager);
        c.Bind<Lifecycle::ISessionState>().FromInstance(static_cast<Lifecycle::ISessionState*>(m_sessionManager));
    }
    else
        BFTLogger::LogError("ProjectInstaller: no session manager is set on the project context");
    c.BindInterfacesAndSelfTo<Lifecycle::GameManager>().AsSingle().NonLazy();

    // 47, 48: the per-country event filter and the analytics manager (its tracker is bound below).
    c.BindInterfacesAndSelfTo<Analytics::AnalyticsEventFilter>()
        .FromMethod([](Engine::DI::Container& self) {
            return std::make_shared<Analytics::AnalyticsEventFilter>(self.Resolve<Progress::IPlayerService>(), self.TryResolve<Config>());
        })
        .AsSingle()
        .NonLazy();
    // The publisher's statistics of the currency changes and the upgrades, heard from their done events.
    c.BindInterfacesTo<Analytics::PublisherStatistics>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Analytics::AnalyticsManager>()
        .FromMethod([](Engine::DI::Container& self) {
            auto analytics = std::make_shared<Analytics::AnalyticsManager>(
                self.Resolve<Progress::IPlayerService>(), self.TryResolve<Config>(), self.TryResolve<Currencies::IPlayerCurrencyManager>(),
                self.TryResolve<ParksSystem::IParksManager>(), self.TryResolve<Analytics::AnalyticsEventFilter>(),
                self.TryResolve<Analytics::GameAnalyticsTracker>(), self.TryResolve<ParkBuildings::IBuildingsManager>());
            analytics->SetGachaManager(self.TryResolve<Gacha::IGachaManager>());
            analytics->SetPurchases(self.TryResolve<Shop::PurchaseManagerService>());
            return analytics;
        })
        .AsSingle()
        .NonLazy();

    // 49: sound, on the project context's object.
    c.BindInterfacesTo<Sound::SoundManager>().FromComponentInHierarchy().AsSingle();

    // 50: the rewarded-advertisement facade, on the project context's object.
    c.BindInterfacesTo<Shops::AdsManager>().FromComponentInHierarchy().AsSingle();

    // The publisher's statistics (the bridge's manager made on the first report, as before).
    c.Bind<Qn::IStatisticsReports>().To<Qn::TjStatisticsReports>().AsSingle();

    // The game's analytics tracker: the session start and the user properties of every tracked event. It is
    // registered with the analytics module beside the module's own tracker, and the module delivers to the
    // local collector of the web services (loopback only) and keeps what was sent in the save folder.
    c.BindInterfacesAndSelfTo<Analytics::GameAnalyticsTracker>()
        .FromMethod([](Engine::DI::Container& self) {
            auto tracker = std::make_shared<Analytics::GameAnalyticsTracker>(self.TryResolve<Config>(), self.Resolve<Progress::IPlayerService>(),
                                                                             self.TryResolve<ParksSystem::IParksManager>(),
                                                                             self.TryResolve<Lifecycle::ISessionState>());
            ConfigureAnalyticsModule(tracker);
            return tracker;
        })
        .AsSingle()
        .NonLazy();

    // 51: the country from the geolocation service.
    c.BindInterfacesTo<Analytics::GeolocationHelper>()
        .FromMethod([](Engine::DI::Container& self) {
            return std::make_shared<Analytics::GeolocationHelper>(self.Resolve<Progress::IPlayerService>());
        })
        .AsSingle()
        .NonLazy();

    // The player's intents over this context's services, for what is built before a park's context exists;
    // the base parks' context binds its own over its fuller set. No hooks: the order does not matter.
    c.Bind<Actions::IPlayerActions>()
        .FromMethod([](Container& self) { return std::make_shared<Actions::PlayerActions>(self); })
        .AsSingle();

    for (auto& queue : m_settingsAssetsToInject) queue(c);
}

}  // namespace Bustlefield::Installers
