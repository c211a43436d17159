/*
 * Registers the services, scene components and factories of the base parks with the dependency
 * container, and builds the views that some of those factories hand out. InstallBindings mostly
 * records recipes: the lambdas run when the container makes an object and look up its
 * collaborators then, so a service may name one that is bound further down. The Create functions
 * are the other half; factory lambdas call them with the container they captured, so the views are
 * made through this context. Settings and asset lists from the scene are shared pointers copied
 * into the lambdas, with a fallback or an error where the scene sets none.
 */
#include "Game/boot/installers/BaseParksInstaller.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/analytics/tracking/AnalyticsLocalNotificationsSetter.h"
#include "Game/screens/hud/OfferHUDController.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/online/FriendReferral.h"
#include "Game/actions/PlayerActions.h"

#include "Game/core/IAsyncProcessor.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/economy/offers/VIPClub.h"
#include "Game/economy/shop/ShopOffersManager.h"
#include "Game/core/session/ParkSession.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/boot/installers/Contracts.h"
#include "Game/parks/expansions/ParkExpansions.h"
#include "Game/parks/expansions/UnlockableBuildings.h"
#include "Game/core/faces/IParkActionsService.h"
#include "Game/progression/report/ParkIncomeEstimate.h"
#include "Game/progression/report/ParkReportManager.h"
#include "Game/progression/trophies/TrophiesManager.h"
#include "Game/progression/tournaments/TournamentsManager.h"
#include "Game/services/subscriptions/SubscriptionManager.h"
#include "Game/screens/gachashow/GachaOpenSequenceModel.h"
#include "Game/economy/gacha/chests/ParkChests.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/screens/gachashow/GachaOpenSequenceSetupController.h"
#include "Game/parks/worldmap/WorldMapIslandsManager.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "Game/buildings/vaults/MoneyVaultsManager.h"
#include "Game/economy/boosters/ParkRevenueBoosterService.h"
#include "Game/economy/boosters/ParkRevenueBoosterTimer.h"
#include "Game/park_features/fireworks/FireworksSpinner.h"
#include "Game/park_features/seasonal/ParkGoalsService.h"
#include "Game/park_features/seasonal/ParkTokensService.h"
#include "Game/park_features/fireworks/FireworksTimer.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/offline/OfflineIncomeManager.h"
#include "Game/online/SendResourcesManager.h"
#include "Game/boot/installers/AttractionCatalogue.h"
#include "Game/parks/slots/AttractionsFactory.h"
#include "Game/screens/QuitGamePopup.h"
#include "Game/ui/Modal.h"
#include "Game/ui/menus/MenuController.h"
#include "Game/screens/buildmenu/MenuTabs.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/tutorial/popups/EmotionTutorialPopup.h"
#include "VModules/Localization/Localization.h"
#include "Game/economy/shop/ShopTiles.h"
#include "Game/park_features/bigshow/BigShowsManager.h"
#include "Game/park_features/cinema/CinemaManager.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/progression/achievements/AchievementBoardManager.h"
#include "Game/progression/taskboard/TaskBoardManager.h"
#include "Game/screens/taskboard/TaskBoardPopup.h"
#include "Game/screens/collection/CollectionCards.h"
#include "Game/screens/handbook/HandBookPopup.h"
#include "Game/screens/trophies/TrophyCards.h"
#include "Game/screens/report/ReportViews.h"
#include "Game/platform_bridge/IUserDataServer.h"

namespace Bustlefield::Installers {

using Engine::DI::Container;

namespace {
// The buildings catalogue and the emotion catalogue as the area unlockables ask them.
class UnlockableBuildingsCatalogue : public ParksSystem::IUnlockableBuildingsCatalogue {
public:
    using Interfaces = Engine::DI::Interfaces<ParksSystem::IUnlockableBuildingsCatalogue>;
    // Neither pointer is owned, and either may be null, because the installer looks both up with
    // TryResolve. Both methods check before use.
    UnlockableBuildingsCatalogue(ParkBuildings::IBuildingsManager* buildings, Visitors::EmotionManager* emotions)
        : m_buildings(buildings), m_emotions(emotions) {}
    // Gives the title in the catalogue's row for the id. An empty id, no catalogue or an id
    // without a row all give an empty string, so the caller can't tell these cases from a row
    // whose title is empty.
    std::string BuildingTitle(const std::string& buildingId) const override {
        const auto* row = m_buildings && !buildingId.empty() ? m_buildings->GetBuilding(buildingId) : nullptr;
        return row ? row->title : std::string();
    }
    // Passes the id on to the emotion catalogue. Without one, or with an empty id, nothing happens
    // and the caller gets no sign of it.
    void CheckBuildingEmotions(const std::string& buildingId) override {
        if (m_emotions && !buildingId.empty()) m_emotions->CheckBuildingEmotions(buildingId);
    }

private:
    ParkBuildings::IBuildingsManager* m_buildings;
    Visitors::EmotionManager* m_emotions;
};
}  // namespace

// The popup factory bound in InstallBindings takes this function's address together with its
// container, so the signature has to stay the one ContextPopupFactory accepts. Nothing is added on
// the way: the task of CreatePopupFromTemplate is handed back as it is.
Engine::Task<Popups::BasePopup*> BaseParksInstaller::CreatePopup(Container& container, const Popups::PopupInfo& popupInfo,
                                                                  Engine::Transform* parent, bool activeOnCreation) {
    return CreatePopupFromTemplate(container, popupInfo, parent, activeOnCreation);
}

// Builds the construction site named templateName under moduleTransform. Null comes back in four
// cases: no such name (or no list), a prefab that did not load, an object the container did not
// make, and a prefab without a site on it. Only the first and the last are logged here, so a
// caller has to check the result.
ParkBuildings::UnderConstruction* BaseParksInstaller::CreateUnderConstruction(Container& container,
                                                                              std::shared_ptr<const TemplateList> list,
                                                                              const std::string& templateName,
                                                                              Engine::Transform* moduleTransform) {
    // A null list takes the same path as an unknown name, so the message below can also mean that
    // the whole list is absent.
    const auto element = list ? list->GetElement(templateName) : nullptr;
    if (!element) {
        BFTLogger::LogError("BaseParksInstaller: no construction-site template named \"" + templateName + "\"");
        return nullptr;
    }
    // Loads synchronously, so the caller waits here until the load has ended. The lambda below
    // holds its own copy of the prefab handle for the instantiation.
    auto prefab = AssetsHelper::LoadAssetReferenceTaskSync<Engine::Assets::Prefab>(element->asset);
    if (!prefab) return nullptr;
    auto* go = container.InstantiatePrefab([prefab](Engine::Transform* p) { return prefab->Instantiate(p); }, moduleTransform);
    if (!go) return nullptr;
    // The site may sit on the root or on a child. The root is asked first, so a site there wins
    // over a nested one.
    auto* site = go->GetComponent<ParkBuildings::UnderConstruction>();
    if (!site) site = go->GetComponentInChildren<ParkBuildings::UnderConstruction>(true);
    if (!site) {
        BFTLogger::LogError("BaseParksInstaller: construction-site template \"" + templateName + "\" has no site on it");
        // The object was already created under moduleTransform, so it has to be removed again;
        // otherwise each failed request would leave one behind. site is still null, and the return
        // below reports the failure with it.
        Engine::GameObject::DestroyImmediate(go);
    }
    return site;
}

// Makes one handbook entry from a template that the caller supplies, not from a template list. The
// entry must sit on the template's root: children are not searched, unlike for a construction
// site. It comes back without any setup done here, so filling it is left to the caller.
Visitors::HandBookItem* BaseParksInstaller::CreateHandbookItem(Container& container, const Engine::DI::ObjectBuilder& itemTemplate,
                                                               Engine::Transform* parent) {
    auto* go = container.InstantiatePrefab(itemTemplate, parent);
    if (!go) return nullptr;
    auto* item = go->GetComponent<Visitors::HandBookItem>();
    if (!item) {
        BFTLogger::LogError("BaseParksInstaller: the handbook's item template \"" + go->name() + "\" has no entry on it");
        // The log line above reads the object's name, so the object may be destroyed only after
        // it. item is null here, and that is what the caller gets.
        Engine::GameObject::DestroyImmediate(go);
    }
    return item;
}

// Builds a build-menu card in code: the container gets a builder that calls BuildingButton::Build,
// not a loaded prefab. The services are looked up anew at each call and passed on as they are, so
// one that this context doesn't have reaches SetValues as null. The result is null when there is
// no building or no button.
Menu::BuildingButton* BaseParksInstaller::CreateBuildingButton(Container& container, const ParkBuildings::BuildingInfo* buildingInfo,
                                                               const std::string& currentParkId, Engine::Transform* parent) {
    if (!buildingInfo) return nullptr;
    auto* icons = container.TryResolve<BuildingIconsFactory>();
    auto* players = container.TryResolve<Progress::IPlayerService>();
    auto* currencies = container.TryResolve<Currencies::IPlayerCurrencyManager>();
    auto* buildings = container.TryResolve<ParkBuildings::IBuildingsManager>();
    auto* session = container.TryResolve<Session::ParkSession>();
    auto* go = container.InstantiatePrefab([](Engine::Transform* p) { return Menu::BuildingButton::Build(p)->gameObject(); }, parent);
    auto* button = go ? go->GetComponent<Menu::BuildingButton>() : nullptr;
    if (!button) return nullptr;
    // The values go in before SetActive, so the activation finds a filled card and not an empty
    // one.
    button->SetValues(buildingInfo, icons, players, currencies, buildings, currentParkId, session,
                      container.TryResolve<Config>());
    go->SetActive(true);
    return button;
}

// The check on mascot comes first, so a missing row creates no object at all. progression may be
// empty and is handed on in that state for Setup to deal with. unlockCondition arrives by value
// and is moved into Setup, so it must not be read after that call.
Collection::MascotCollectionItem* BaseParksInstaller::CreateMascotCollectionItem(
    Container& container, const Collection::MascotRow* mascot, const std::optional<Gacha::ShardsProgressionInLevelData>& progression,
    bool enableButton, Engine::Transform* parent, std::optional<Mascot::MascotUnlockCondition> unlockCondition) {
    if (!mascot) return nullptr;
    auto* players = container.TryResolve<Progress::IPlayerService>();
    // The builder captures players because Build takes it while the card is being made, before
    // Setup runs. The pointer is null when the context has no player service.
    auto* go = container.InstantiatePrefab(
        [players](Engine::Transform* p) { return Collection::MascotCollectionItem::Build(p, players)->gameObject(); }, parent);
    auto* card = go ? go->GetComponent<Collection::MascotCollectionItem>() : nullptr;
    if (card) card->Setup(mascot, progression, std::move(unlockCondition), enableButton);
    return card;
}

// Follows the path of the mascot card with two differences: Build takes only the parent, so no
// player service is looked up, and there is no unlock condition. A null building gives null before
// anything is created.
Collection::BuildingCollectionItem* BaseParksInstaller::CreateBuildingCollectionItem(
    Container& container, const Collection::BuildingRow* building, const std::optional<Gacha::ShardsProgressionInLevelData>& progression,
    bool enableButton, Engine::Transform* parent) {
    if (!building) return nullptr;
    auto* go = container.InstantiatePrefab(
        [](Engine::Transform* p) { return Collection::BuildingCollectionItem::Build(p)->gameObject(); }, parent);
    auto* card = go ? go->GetComponent<Collection::BuildingCollectionItem>() : nullptr;
    if (card) card->Setup(building, progression, enableButton);
    return card;
}

// Unlike for the mascot and building cards, the progression is a reference and not an optional, so
// the caller must have it ready. The factory passes the same art pointer at each call, so the
// cards share one art object.
ParkTrophies::TrophyCollectionItem* BaseParksInstaller::CreateTrophyCollectionItem(
    Container& container, std::shared_ptr<const TrophiesKeyArtSpriteLists> art, const ParkTrophies::TrophyRow* trophy,
    const Progression::TrophyProgressionInTierData& data, bool enableButton, Engine::Transform* parent) {
    if (!trophy) return nullptr;
    auto* players = container.TryResolve<Progress::IPlayerService>();
    auto* go = container.InstantiatePrefab(
        [players, art](Engine::Transform* p) { return ParkTrophies::TrophyCollectionItem::Build(p, players, art)->gameObject(); },
        parent);
    auto* card = go ? go->GetComponent<ParkTrophies::TrophyCollectionItem>() : nullptr;
    if (card) card->Setup(trophy, data, enableButton);
    return card;
}

// Makes the plate of a single tier. It takes the same art and data as the trophy card, but Setup
// receives the tier where the card receives enableButton. Showing three tiers of a trophy takes
// three calls, with the same trophy and data and another tier each time.
ParkTrophies::TrophiesCollectionTierPlate* BaseParksInstaller::CreateTrophyCollectionTierPlate(
    Container& container, std::shared_ptr<const TrophiesKeyArtSpriteLists> art, const ParkTrophies::TrophyRow* trophy,
    const Progression::TrophyProgressionInTierData& data, Progression::TrophyTier tier, Engine::Transform* parent) {
    if (!trophy) return nullptr;
    auto* players = container.TryResolve<Progress::IPlayerService>();
    auto* go = container.InstantiatePrefab(
        [players, art](Engine::Transform* p) {
            return ParkTrophies::TrophiesCollectionTierPlate::Build(p, players, art)->gameObject();
        },
        parent);
    auto* plate = go ? go->GetComponent<ParkTrophies::TrophiesCollectionTierPlate>() : nullptr;
    if (plate) plate->Setup(trophy, data, tier);
    return plate;
}

// The tab gets its manager and field factory from the popup, not from the container. With a null
// popup both are null too, and Setup still runs. tab is a reference, so there is no missing-tab
// case to check.
ParkReport::ReportTab* BaseParksInstaller::CreateParkReportTab(Container& container, const ParkReport::ParkReportTab& tab,
                                                                ParkReport::ParkReportTabPopup* popup, Engine::Transform* parent) {
    auto* go = container.InstantiatePrefab([](Engine::Transform* p) { return ParkReport::ReportTab::Build(p)->gameObject(); }, parent);
    auto* view = go ? go->GetComponent<ParkReport::ReportTab>() : nullptr;
    if (view) view->Setup(tab, popup, popup ? popup->Manager() : nullptr, popup ? popup->FieldFactory() : nullptr);
    return view;
}

// Which view is built depends on the field: BuildFor receives the row and may return no view, and
// the builder then returns null instead of reading a game object from it. A null field ends the
// call before anything is created.
ParkReport::ReportField* BaseParksInstaller::CreateParkReportField(Container& container, std::shared_ptr<ParkReport::ParkReportField> field,
                                                                   std::shared_ptr<ParkReport::ParkReportFieldProcessor> processor,
                                                                   int breakdownNumber, int64_t tabTotalIncome, Engine::Transform* parent) {
    if (!field) return nullptr;
    // row refers to the object that field keeps alive, and the builder captures it by reference.
    // So field may be moved into Setup only after the container has run the builder; moved
    // earlier, the row's life would depend on whoever took the pointer.
    const ParkReport::ParkReportField& row = *field;
    auto* go = container.InstantiatePrefab(
        [&row](Engine::Transform* p) -> Engine::GameObject* {
            auto* view = ParkReport::ReportField::BuildFor(row, p);
            return view ? view->gameObject() : nullptr;
        },
        parent);
    auto* view = go ? go->GetComponent<ParkReport::ReportField>() : nullptr;
    // Both shared pointers are handed over to Setup and are not used here afterwards. If no view
    // was made, this function's shares in them end when it returns.
    if (view) view->Setup(std::move(field), std::move(processor), breakdownNumber, tabTotalIncome);
    return view;
}

// Registration follows the order of the code, not the numbers in the comments: 38 to 48 stand
// before 9 to 13, and 37 stands long after 8, which uses it. A new binding belongs above the parks
// loader, which has to stay last. Required services are looked up with Resolve and optional ones
// with TryResolve, so a class that is given a TryResolve result must cope with null.
void BaseParksInstaller::InstallBindings(Container& c) {
    // 0: the run's park session (selection, game speed, tutorial flags): first, so every
    // service and scene object below can take it; it has no hooks, so the order of the rest holds.
    c.Bind<Session::ParkSession>().AsSingle();
    // 1: performance stages while a park runs.
    // Without settings the service runs on empty ones rather than reading a missing object.
    auto settings = m_performanceSettings;
    // This check runs during installation, not when the stage service is made. The replacement is
    // a new object, so the lambda below never captures null.
    if (!settings) {
        BFTLogger::LogError("BaseParksInstaller: no performance settings are set on the BaseParks scene; none are used");
        settings = std::make_shared<Performance::PerformanceSettings>();
    }
    c.BindInterfacesTo<Performance::PerformanceStageService>()
        .FromMethod([settings](Container& self) {
            // The player service is passed as a shared pointer here, so the stage service can hold
            // a share in it. Where Resolve is used instead, a service gets a raw pointer and no
            // say in how long the object lives.
            return std::make_shared<Performance::PerformanceStageService>(self.ResolveShared<Progress::IPlayerService>(),
                                                                          settings);
        })
        .AsSingle()
        .NonLazy();

    // 3, 4: the special parks' tokens won by park actions, and the goals those tokens reach.
    c.BindInterfacesTo<ParkFeatures::ParkTokensService>()
        .FromMethod([](Container& self) {
            // Park actions are optional: without them the tokens service is still made and gets a
            // null pointer. The parks manager and the player service are required.
            return std::make_shared<ParkFeatures::ParkTokensService>(self.Resolve<ParksSystem::IParksManager>(),
                                                                     self.TryResolve<Progression::IParkActionsService>(),
                                                                     self.Resolve<Progress::IPlayerService>());
        })
        .AsSingle()
        .NonLazy();
    c.BindInterfacesTo<ParkFeatures::ParkGoalsService>()
        .FromMethod([](Container& self) {
            // The tokens service is asked for by its interface, which the binding just above
            // provides, so it has to be available before the goals service can be constructed. The
            // rewards manager may be null.
            return std::make_shared<ParkFeatures::ParkGoalsService>(
                self.Resolve<ParksSystem::IParksManager>(), self.Resolve<ParkFeatures::IParkTokensService>(),
                self.Resolve<Progress::IPlayerService>(), self.TryResolve<Rewards::IRewardsManager>());
        })
        .AsSingle()
        .NonLazy();

    // 5, 6: the park's revenue boosters, which payments read, and their HUD label.
    c.BindInterfacesTo<ParkFeatures::ParkRevenueBoosterService>()
        .FromMethod([](Container& self) {
            return std::make_shared<ParkFeatures::ParkRevenueBoosterService>(self.Resolve<Clock::IServerTimerManager>(),
                                                                             self.Resolve<Progress::IPlayerService>());
        })
        .AsSingle()
        .NonLazy();
    // The label is a component that belongs to the scene: the container finds it there and does
    // not create it. The scene therefore has to contain one for this binding to give anything.
    c.BindInterfacesTo<ParkFeatures::ParkRevenueBoosterTimer>().FromComponentInHierarchy().AsSingle();

    // 7: the friend referral's rewards of the current stage, while the parks' scene is loaded.
    c.BindInterfacesTo<Online::StageRewardsService>()
        .FromMethod([](Container& self) {
            // Only the player service is required. The referral manager and the rewards manager
            // may be null, and the service is made all the same.
            return std::make_shared<Online::StageRewardsService>(self.TryResolve<Online::IFriendReferralManager>(),
                                                                 self.Resolve<Progress::IPlayerService>(),
                                                                 self.TryResolve<Rewards::IRewardsManager>());
        })
        .AsSingle()
        .NonLazy();

    // 8: the big shows' milestone payouts (their roads come from the manager, bound below at 37).
    c.BindInterfacesTo<ParkFeatures::BigShowRewardsService>()
        .FromMethod([](Container& self) {
            // The big shows manager is bound further down. That works because this lambda runs
            // when the service is made, after the bindings are recorded, and not at this point of
            // the installation. Rewards are required here, while the goals and the referral
            // rewards accept a null rewards manager.
            return std::make_shared<ParkFeatures::BigShowRewardsService>(self.Resolve<ParkFeatures::IBigShowsManager>(),
                                                                         self.Resolve<Progress::IPlayerService>(),
                                                                         self.Resolve<Rewards::IRewardsManager>());
        })
        .AsSingle()
        .NonLazy();
    // 14, 15: the fireworks wheel's item factory and the HUD countdown of a running show.
    c.BindInterfacesAndSelfTo<ParkFeatures::FireworksBoostFactory>().AsSingle().NonLazy();
    c.BindInterfacesTo<ParkFeatures::FireworksTimer>().FromComponentInHierarchy().AsSingle();

    // 18: the park canvas (info text, input blocker, safe area).
    c.BindInterfacesTo<ParksSystem::ParkCanvasController>().FromComponentInHierarchy().AsSingle();

    // 20, 22: the game popup layer of the scene.
    c.Bind<Popups::PopupController>().FromComponentInHierarchy().AsSingle();
    // 21: the quit prompt's owner.
    c.BindInterfacesTo<Screens::QuitGameController>().FromComponentInHierarchy().AsSingle();
    // Bound by its own type alone, like the popup controller above, so it is looked up as
    // ModalManager and not through an interface.
    c.Bind<Popups::ModalManager>().FromComponentInHierarchy().AsSingle();
    // 23: the tutorial director of the scene; its static queries serve every feature.
    c.BindInterfacesAndSelfTo<Tutorial::TutorialController>().FromComponentInHierarchy().AsSingle();
    // The tutorial steps' popup requests become the tutorial popups' requests.
    c.BindInterfacesAndSelfTo<Tutorial::TutorialPopupController>().AsSingle().NonLazy();

    // 24: whether a free box waits in the shop, for the park's chests and the shop button.
    c.BindInterfacesTo<Gacha::FreeGachaUpdater>()
        .FromMethod([](Container& self) { return std::make_shared<Gacha::FreeGachaUpdater>(self.TryResolve<Gacha::IGachaManager>()); })
        .AsSingle()
        .NonLazy();

    // 25: the cinema's reward board of the current park and cycle.
    c.BindInterfacesAndSelfTo<ParkFeatures::CinemaManager>()
        .FromMethod([](Container& self) {
            // Config and the player service are required; rewards, parks and timers may be null.
            // The class is bound both by its interfaces and by its own type, and as a single
            // object, so either way of asking leads to the same reward board.
            return std::make_shared<ParkFeatures::CinemaManager>(
                self.Resolve<Config>(), self.TryResolve<Rewards::IRewardsManager>(), self.Resolve<Progress::IPlayerService>(),
                self.TryResolve<ParksSystem::IParksManager>(), self.TryResolve<Clock::IServerTimerManager>());
        })
        .AsSingle()
        .NonLazy();

    // 26: named expiry timers.
    c.BindInterfacesTo<Subscriptions::SubscriptionManager>()
        .FromMethod([](Container& self) {
            // Both arguments are shared pointers, so the manager can keep the processor and the
            // clock alive while its timers still need them.
            return std::make_shared<Subscriptions::SubscriptionManager>(self.ResolveShared<IAsyncProcessor>(),
                                                                        self.ResolveShared<Clock::IServerTimerManager>());
        })
        .AsSingle()
        .NonLazy();

    // 27, 28: the queue of box-opening shows and its recorder, which loads the show scene for each.
    c.BindInterfacesAndSelfTo<Gacha::GachaOpenSequenceModel>().AsSingle().NonLazy();
    // The recorder looks the model up by its class, so the model's binding above has to include
    // the type itself; with the interfaces alone this lookup would find no binding. Since the
    // model is a single object, the recorder works on the same queue that other services fill.
    c.BindInterfacesAndSelfTo<Gacha::GachaOpenSequenceSetupController>()
        .FromMethod([](Container& self) {
            return std::make_shared<Gacha::GachaOpenSequenceSetupController>(
                self.Resolve<Gacha::GachaOpenSequenceModel>(), self.Resolve<Progress::IPlayerService>(),
                self.TryResolve<Currencies::IPlayerCurrencyManager>(), self.TryResolve<ParkBuildings::IBuildingsManager>());
        })
        .AsSingle()
        .NonLazy();

    // 30: the attraction templates.
    if (m_buildingsList)
        c.Bind<BuildingsList>().FromInstance(m_buildingsList).NonLazy();
    else
        BFTLogger::LogError("BaseParksInstaller: no buildings list is set on the BaseParks scene");

    // 31: the building icons the build menu's cards show.
    c.Bind<BuildingIconsFactory>().AsSingle().NonLazy();

    // 32: the shop's fixed offer rules (premium slots, the helipad, no-ads, panda offers).
    c.BindInterfacesTo<Shops::ShopOffersManager>()
        .FromMethod([](Container& self) {
            // The VIP club's row is sold only once its area is reached and while no pass runs.
            Shops::ShopOffersManager::VipClub vip;
            // Both checks are functions and not values, so the offers manager sees the club's
            // state at the moment it asks. They hold a raw pointer to the club, which must stay
            // alive as long as they can be called. Without a club neither is set and vip stays as
            // constructed. acquired is true for the Acquired state only; every other state counts
            // as no running pass.
            if (auto* club = self.TryResolve<Shops::IVIPClubManager>()) {
                vip.expansionReached = [club] { return club->IsVIPExpansionReached(); };
                vip.acquired = [club] { return club->VIPStatus() == Shops::VIPStates::Acquired; };
            }
            // vip is moved into the manager, so any further rule has to be set before this point.
            return std::make_shared<Shops::ShopOffersManager>(self.Resolve<Progress::IPlayerService>(), self.Resolve<Config>(),
                                                              self.Resolve<ParksSystem::IParksManager>(), std::move(vip));
        })
        .AsSingle()
        .NonLazy();

    // 38, 39: the collection's mascot and attraction cards (the collection screen, the box-opening show).
    c.Bind<Collection::MascotCollectionItem::Factory>()
        .FromMethod([](Container& self) {
            // The factory keeps a raw pointer to the container it is made in and uses it at every
            // call; that is what makes the cards come from this context. The pointer doesn't keep
            // the container alive, so a factory that other code holds on to must not be called
            // once the container is gone. The other lambdas below that capture context depend on
            // the same rule.
            Container* context = &self;
            return std::make_shared<Collection::MascotCollectionItem::Factory>(
                [context](const Collection::MascotRow* mascot, const std::optional<Gacha::ShardsProgressionInLevelData>& progression,
                          bool enableButton, Engine::Transform* parent, std::optional<Mascot::MascotUnlockCondition> condition) {
                    return CreateMascotCollectionItem(*context, mascot, progression, enableButton, parent, std::move(condition));
                });
        })
        .AsSingle();
    c.Bind<Collection::BuildingCollectionItem::Factory>()
        .FromMethod([](Container& self) {
            Container* context = &self;
            return std::make_shared<Collection::BuildingCollectionItem::Factory>(
                [context](const Collection::BuildingRow* building, const std::optional<Gacha::ShardsProgressionInLevelData>& progression,
                          bool enableButton, Engine::Transform* parent) {
                    return CreateBuildingCollectionItem(*context, building, progression, enableButton, parent);
                });
        })
        .AsSingle();

    // 40, 41: the trophies' cards and their tier plates, with the trophies' key art read once.
    auto trophyArt = LoadLookupList<TrophiesKeyArtSpriteLists>(TrophiesKeyArtSpriteLists::DefaultPath);
    // The key art is read while the bindings are installed, not when the first card is made. Its
    // shared pointer is copied into this factory and the next, so cards and plates draw from one
    // object, which lives at least as long as either factory.
    c.Bind<ParkTrophies::TrophyCollectionItem::Factory>()
        .FromMethod([trophyArt](Container& self) {
            Container* context = &self;
            return std::make_shared<ParkTrophies::TrophyCollectionItem::Factory>(
                [context, trophyArt](const ParkTrophies::TrophyRow* trophy, const Progression::TrophyProgressionInTierData& data,
                                     bool enableButton, Engine::Transform* parent) {
                    return CreateTrophyCollectionItem(*context, trophyArt, trophy, data, enableButton, parent);
                });
        })
        .AsSingle();
    c.Bind<ParkTrophies::TrophiesCollectionTierPlate::Factory>()
        .FromMethod([trophyArt](Container& self) {
            Container* context = &self;
            // The art is not among the arguments because the factory holds it, so a screen that
            // asks for plates needs no access to the art list.
            return std::make_shared<ParkTrophies::TrophiesCollectionTierPlate::Factory>(
                [context, trophyArt](const ParkTrophies::TrophyRow* trophy, const Progression::TrophyProgressionInTierData& data,
                                     Progression::TrophyTier tier, Engine::Transform* parent) {
                    return CreateTrophyCollectionTierPlate(*context, trophyArt, trophy, data, tier, parent);
                });
        })
        .AsSingle();

    // 42, 43: the park report's tabs and their field views.
    c.Bind<ParkReport::ReportTab::Factory>()
        .FromMethod([](Container& self) {
            Container* context = &self;
            // The popup comes in with each call, and the tab takes its manager and field factory
            // from it. The factory itself is therefore not tied to one popup and can serve one
            // that is opened later.
            return std::make_shared<ParkReport::ReportTab::Factory>(
                [context](const ParkReport::ParkReportTab& tab, ParkReport::ParkReportTabPopup* popup, Engine::Transform* parent) {
                    return CreateParkReportTab(*context, tab, popup, parent);
                });
        })
        .AsSingle();
    c.Bind<ParkReport::ReportField::Factory>()
        .FromMethod([](Container& self) {
            Container* context = &self;
            // The two shared pointers come by value and are moved on, so a call passes the
            // caller's share along instead of adding another. The number and the tab's total are
            // handed through unchanged.
            return std::make_shared<ParkReport::ReportField::Factory>(
                [context](std::shared_ptr<ParkReport::ParkReportField> field, std::shared_ptr<ParkReport::ParkReportFieldProcessor> processor,
                          int breakdownNumber, int64_t tabTotalIncome, Engine::Transform* parent) {
                    return CreateParkReportField(*context, std::move(field), std::move(processor), breakdownNumber, tabTotalIncome,
                                                 parent);
                });
        })
        .AsSingle();

    // 45: the handbook's entries, made through this context.
    c.Bind<Visitors::HandbookItemsFactory>()
        .FromMethod([](Container& self) {
            Container* context = &self;
            // The template arrives with each call, so the factory is not bound to one template and
            // its caller decides which to use.
            return std::make_shared<Visitors::HandbookItemsFactory>(
                [context](const Engine::DI::ObjectBuilder& itemTemplate, Engine::Transform* parent) {
                    return CreateHandbookItem(*context, itemTemplate, parent);
                });
        })
        .AsSingle();

    // 46: attractions created at their slots, with this context's injection.
    auto buildingsList = m_buildingsList;
    // The lambda captures the local copy of the list and not the installer, so it doesn't need the
    // installer to be alive when it runs. The copy is null when the scene set no list: the check
    // at 30 only logs and goes on, and this factory is bound either way.
    c.Bind<ParksSystem::AttractionsFactory>()
        .FromMethod([buildingsList](Container& self) {
            return std::make_shared<ParksSystem::AttractionsFactory>(&self, buildingsList);
        })
        .AsSingle();
    // 47: the construction and evolution sites of the rides, by template name.
    auto sites = m_underConstructionList ? m_underConstructionList : LoadLookupList<TemplateList>(kUnderConstructionListPath);
    // sites is the scene's list where there is one, else the list loaded from the default path;
    // the choice is made once, during installation. If the load gave nothing,
    // CreateUnderConstruction logs each request as an unknown template and returns null.
    c.Bind<ParkBuildings::UnderConstructionFactory>()
        .FromMethod([sites](Container& self) {
            Container* context = &self;
            return std::make_shared<ParkBuildings::UnderConstructionFactory>(
                [context, sites](const std::string& templateName, Engine::Transform* moduleTransform) {
                    return CreateUnderConstruction(*context, sites, templateName, moduleTransform);
                });
        })
        .AsSingle();
    // 48: the build menu's cards.
    c.Bind<Menu::BuildingsButtonFactory>()
        .FromMethod([](Container& self) {
            Container* context = &self;
            // The caller gives only the row, the park and the parent. The rest of what the card
            // needs is looked up by CreateBuildingButton at each call, so the factory holds no
            // service pointers of its own.
            return std::make_shared<Menu::BuildingsButtonFactory>(
                [context](const ParkBuildings::BuildingInfo* info, const std::string& parkId, Engine::Transform* parent) {
                    return CreateBuildingButton(*context, info, parkId, parent);
                });
        })
        .AsSingle();
    // The catalogue as the slots ask it (beside the factory; the catalogue itself is the project's).
    c.Bind<ParkBuildings::IAttractionCatalogue>()
        .FromMethod([](Container& self) {
            // The view accepts a null manager, but Resolve is used here, so in this context the
            // buildings manager counts as required. There is no NonLazy: the view is made when
            // something first asks for it.
            return std::make_shared<AttractionCatalogue>(self.Resolve<ParkBuildings::IBuildingsManager>());
        })
        .AsSingle();

    // 11: the emotion catalogue of the current park; built at once so the first visitor finds it.
    c.BindInterfacesAndSelfTo<Visitors::EmotionManager>()
        .FromMethod([](Container& self) {
            // The manager is completed with SetTranslator before it is returned, so no other
            // service gets an emotion catalogue that still lacks its translator. The report, the
            // income estimate and the unlockables ask for it by class, so the binding has to
            // include the type itself.
            auto manager = Visitors::EmotionManager::Create(
                self.Resolve<Config>(), self.Resolve<ParksSystem::ICurrentParkProvider>(),
                self.Resolve<Progress::IPlayerService>());
            // The lambda captures nothing and goes through a static call, so it stays valid for as
            // long as the manager keeps it.
            manager->SetTranslator(
                [](const std::string& key) { return VModules::Localization::Localization::GetTranslation(key); });
            return manager;
        })
        .AsSingle()
        .NonLazy();

    // 12: switches the analytics record's notifications off when the base parks end.
    c.BindInterfacesTo<Analytics::AnalyticsLocalNotificationsSetter>()
        .FromMethod([](Container& self) {
            // Nothing in this installer asks for the setter, so NonLazy matters here: without it
            // the object might never be made, and then its step at the end of the base parks would
            // not run.
            return std::make_shared<Analytics::AnalyticsLocalNotificationsSetter>(self.Resolve<Progress::IPlayerService>());
        })
        .AsSingle()
        .NonLazy();
    // 13: the HUD's offer buttons (a scene component of the parks' HUD), found when asked for.
    c.Bind<Screens::OfferHUDController>().FromComponentInHierarchy().AsSingle();

    // 9: the park report of the main park; its passes write the park's income per minute.
    c.BindInterfacesAndSelfTo<ParkReport::ParkReportManager>()
        .FromMethod([](Container& self) {
            // The emotion catalogue and the buildings manager are optional; the other services are
            // required. The processor is a raw pointer here, unlike in the subscription manager,
            // so the report holds no share in its life.
            return std::make_shared<ParkReport::ParkReportManager>(
                self.Resolve<Config>(), self.Resolve<Progress::IPlayerService>(),
                self.Resolve<Clock::IServerTimerManager>(), self.TryResolve<Visitors::EmotionManager>(),
                self.TryResolve<ParkBuildings::IBuildingsManager>(), self.Resolve<ParksSystem::IParksManager>(),
                self.Resolve<IAsyncProcessor>());
        })
        .AsSingle()
        .NonLazy();
    // Beside it: the estimate the investor pays from where no report figure is stored.
    c.BindInterfacesAndSelfTo<ParkReport::ParkIncomeEstimate>()
        .FromMethod([](Container& self) {
            // The estimate gets no link to the report manager: it receives the player data and the
            // two catalogues and can be made without the report. Either catalogue may be null.
            return std::make_shared<ParkReport::ParkIncomeEstimate>(self.Resolve<Progress::IPlayerService>(),
                                                                    self.TryResolve<ParkBuildings::IBuildingsManager>(),
                                                                    self.TryResolve<Visitors::EmotionManager>());
        })
        .AsSingle()
        .NonLazy();

    // 10: the park trophies, counting from the game's events and the report's passes.
    c.BindInterfacesAndSelfTo<ParkTrophies::TrophiesManager>()
        .FromMethod([](Container& self) {
            // The report is optional and is asked for by its interface. The tier settings are
            // loaded inside the lambda, so they are read when the manager is made and not during
            // installation as the key art is.
            return std::make_shared<ParkTrophies::TrophiesManager>(
                self.Resolve<Config>(), self.Resolve<Progress::IPlayerService>(), self.Resolve<ParksSystem::IParksManager>(),
                self.TryResolve<ParkReport::IParkReportManager>(),
                LoadLookupList<TrophyTierSettings>(TrophyTierSettings::DefaultPath));
        })
        .AsSingle()
        .NonLazy();

    // 11: the special parks' tournaments against simulated opponents.
    c.BindInterfacesAndSelfTo<Tournaments::TournamentsManager>()
        .FromMethod([](Container& self) {
            // Rewards, clock and processor come through TryResolve, so the manager must cope with
            // each of them being null.
            return std::make_shared<Tournaments::TournamentsManager>(
                self.Resolve<Config>(), self.Resolve<Progress::IPlayerService>(), self.Resolve<ParksSystem::IParksManager>(),
                self.TryResolve<Rewards::IRewardsManager>(), self.TryResolve<Clock::IServerTimerManager>(),
                self.TryResolve<IAsyncProcessor>());
        })
        .AsSingle()
        .NonLazy();

    // 12: the expansion catalogue of every park, kept while parks are switched.
    c.BindInterfacesTo<ParksSystem::ParkExpansionsManager>()
        .FromMethod([](Container& self) {
            return std::make_shared<ParksSystem::ParkExpansionsManager>(
                self.Resolve<Config>(), self.TryResolve<Progression::IParkActionsService>(),
                self.Resolve<ParksSystem::IParksManager>());
        })
        .AsSingle()
        .NonLazy();
    // Binds the adapter from the top of this file by its interface alone, as its type can't be
    // named outside this file. Without NonLazy it is made at the first request, and it looks up
    // the two catalogues then.
    c.BindInterfacesTo<UnlockableBuildingsCatalogue>()
        .FromMethod([](Container& self) {
            return std::make_shared<UnlockableBuildingsCatalogue>(self.TryResolve<ParkBuildings::IBuildingsManager>(),
                                                                  self.TryResolve<Visitors::EmotionManager>());
        })
        .AsSingle();

    // 33: the side-menu pages of the park screen.
    c.BindInterfacesTo<Menu::MenuController>().FromComponentInHierarchy().AsSingle();
    // 34: the build menu's tabs (initialise and dispose hooks).
    c.BindInterfacesAndSelfTo<Menu::Tabs::MenuTabsBuildingController>().FromComponentInHierarchy().AsSingle();
    // 35: the main park's task board (initialise and dispose hooks).
    c.BindInterfacesAndSelfTo<Tasks::TaskBoardManager>()
        .FromMethod([](Container& self) {
            // Of the ten services only Config and the player service are required; the other eight
            // may be null. The player actions are bound further down, which is fine because the
            // lookup happens when the board is made.
            return std::make_shared<Tasks::TaskBoardManager>(
                self.Resolve<Config>(), self.Resolve<Progress::IPlayerService>(),
                self.TryResolve<Progression::IParkActionsService>(), self.TryResolve<Rewards::IRewardsProvider>(),
                self.TryResolve<Rewards::IRewardsManager>(), self.TryResolve<Clock::IServerTimerManager>(),
                self.TryResolve<Currencies::IPlayerCurrencyManager>(), self.TryResolve<ParkBuildings::IBuildingsManager>(),
                self.TryResolve<Mascot::IMascotsManager>(), self.TryResolve<Actions::IPlayerActions>());
        })
        .AsSingle()
        .NonLazy();
    // 36: the achievement board's three roads (initialise and dispose hooks).
    c.BindInterfacesTo<Progression::AchievementBoardManager>()
        .FromMethod([](Container& self) {
            auto made = std::make_shared<Progression::AchievementBoardManager>(self.Resolve<Progress::IPlayerService>(),
                                                                          self.TryResolve<Rewards::IRewardsManager>(),
                                                                          self.TryResolve<Mascot::IMascotsManager>());
            // The statistics are set after construction and may be null, so the board's
            // constructor can't count on them. The call has to come before the return: this is a
            // single object, and its users get it in the state it has here.
            made->SetStatistics(self.TryResolve<Qn::IStatisticsReports>());
            return made;
        })
        .AsSingle()
        .NonLazy();
    // 37: the big shows' roads, their save records and the end of a show whose timer expired.
    c.BindInterfacesTo<ParkFeatures::BigShowsManager>()
        .FromMethod([](Container& self) {
            // The payouts at 8 ask for this manager by its interface, so binding the interfaces is
            // enough. The parks manager may be null here, although other services of this function
            // require it.
            return std::make_shared<ParkFeatures::BigShowsManager>(self.Resolve<Config>(), self.Resolve<Progress::IPlayerService>(),
                                                                  self.TryResolve<ParksSystem::IParksManager>());
        })
        .AsSingle()
        .NonLazy();
    // 49: the task board's slot views.
    c.Bind<Tasks::TaskSlotFactory>().AsSingle();

    // 50: this context's popup factory (the project context has its own).
    c.Bind<Popups::PopupFactory>()
        .FromMethod([](Container& self) { return std::make_shared<ContextPopupFactory>(&self, &CreatePopup); })
        .AsSingle();
    // The shop tiles, injected from this context (popups show them).
    c.Bind<Shops::IShopItemsFactory>()
        .FromMethod([](Container& self) { return std::make_shared<Shops::ShopItemsFactory>(&self); })
        .AsSingle();

    // 51: the parks' views and their own popups.
    auto hud = m_parksHUDButtonVisualSettings ? m_parksHUDButtonVisualSettings
                                              : std::make_shared<ParksSystem::ParksHUDButtonsVisualSettings>();
    // As with the HUD settings above, a missing object is replaced by a default one, here without
    // a log message. The four pointers are therefore never null when the view factory gets them,
    // and a scene that sets only some of them gets defaults for the rest.
    auto loading = m_parksLoadingScreenVisualSettings ? m_parksLoadingScreenVisualSettings
                                                      : std::make_shared<ParksSystem::ParksLoadingScreenVisualSettings>();
    auto portals = m_parksPortalVisualSettings ? m_parksPortalVisualSettings
                                               : std::make_shared<ParksSystem::ParksPortalVisualSettings>();
    auto popups = m_parksPopupProviderSettings ? m_parksPopupProviderSettings
                                               : std::make_shared<ParksSystem::ParksPopupProviderSettings>();
    c.BindInterfacesTo<ParksSystem::ParksViewFactory>()
        .FromMethod([hud, loading, portals, popups](Container& self) {
            // The lambda works on the pointers chosen during installation. Giving the installer
            // other settings afterwards has no effect on this factory.
            return std::make_shared<ParksSystem::ParksViewFactory>(self.Resolve<ParksSystem::IParksManager>(), hud, loading,
                                                                   portals, popups);
        })
        .AsSingle()
        .NonLazy();

    // 52: the ledger's freeze while the park waits for a blocking popup.
    c.BindInterfacesTo<ParksSystem::ParkUIManager>()
        .FromMethod([](Container& self) {
            // The tokens service may be null, but the currency manager is required.
            return std::make_shared<ParksSystem::ParkUIManager>(self.TryResolve<ParkFeatures::IParkTokensService>(),
                                                                self.Resolve<Currencies::IPlayerCurrencyManager>());
        })
        .AsSingle()
        .NonLazy();

    // The money vaults' counts and states, then the offline income that reads them.
    c.BindInterfacesAndSelfTo<MoneyVaults::MoneyVaultsManager>()
        .FromMethod([](Container& self) {
            // All four services are required. The offline income below asks for this manager
            // through IMoneyVaults, so the vaults are available before it is constructed,
            // whichever of the two is requested first.
            return std::make_shared<MoneyVaults::MoneyVaultsManager>(
                self.Resolve<Config>(), self.Resolve<Progress::IPlayerService>(), self.Resolve<Rewards::IRewardsManager>(),
                self.Resolve<ParksSystem::IParksManager>());
        })
        .AsSingle()
        .NonLazy();
    c.BindInterfacesAndSelfTo<OfflineIncome::OfflineIncomeManager>()
        .FromMethod([](Container& self) {
            // The object is kept in a local variable because it is wired to the offers and the VIP
            // club before it is handed out. Both links are optional and depend on what TryResolve
            // finds.
            auto offline = std::make_shared<OfflineIncome::OfflineIncomeManager>(
                self.Resolve<Config>(), self.Resolve<Progress::IPlayerService>(), self.Resolve<Clock::IServerTimerManager>(),
                self.Resolve<MoneyVaults::IMoneyVaults>(), self.Resolve<ParksSystem::IParksManager>());
            // The offer presenter holds back a visit's offers while offline income waits.
            if (auto* offers = self.TryResolve<Shops::IOffersManager>()) offers->SetOfflineIncome(offline);
            // A running VIP pass lengthens the time the vaults keep earning.
            if (auto* club = self.TryResolve<Shops::IVIPClubManager>())
                offline->isVipAcquired = [club] { return club->VIPStatus() == Shops::VIPStates::Acquired; };
            // The offers manager, if there is one, now shares this very object with the container.
            // The VIP check is a function that compares the club's status at each call, so a pass
            // that starts or ends later is seen; it holds a raw pointer, so the club must outlive
            // its use. Without a club the check is left as constructed.
            return offline;
        })
        .AsSingle()
        .NonLazy();

    // 53: the resources the operators send, offered at each park start.
    c.BindInterfacesAndSelfTo<Online::SendResourcesManager>()
        .FromMethod([](Container& self) {
            // The user data server is the only optional service here: without it the manager is
            // still made, with a null pointer in its place.
            return std::make_shared<Online::SendResourcesManager>(
                self.Resolve<Config>(), self.Resolve<Progress::IPlayerService>(), self.Resolve<Rewards::IRewardsManager>(),
                self.TryResolve<Qn::IUserDataServer>());
        })
        .AsSingle()
        .NonLazy();

    // 54: the world map's islands, their purchase and the travel into a park.
    c.BindInterfacesTo<ParksSystem::WorldMapIslandsManager>()
        .FromMethod([](Container& self) {
            Container* context = &self;
            // The parks loader is fetched through a function, when the manager needs it, and not
            // while the manager is being made. A direct lookup at this point could create the
            // loader ahead of its turn, and it is meant to come last. The function asks the
            // container anew each time and may return null, and the container must still exist
            // when it is called.
            auto manager = std::make_shared<ParksSystem::WorldMapIslandsManager>(
                self.Resolve<Progress::IPlayerService>(),
                [context] { return context->TryResolve<ParksSystem::IParksLoader>(); },
                self.Resolve<ParksSystem::IParksManager>(), self.Resolve<IAsyncProcessor>(),
                self.Resolve<Currencies::IPlayerCurrencyManager>());
            manager->SetTranslator(
                [](const std::string& key) { return VModules::Localization::Localization::GetTranslation(key); });
            // The pointer may be null. Like the translator, it has to be set before the return, so
            // that the first user of the manager finds it complete.
            manager->SetStatistics(self.TryResolve<Qn::IStatisticsReports>());
            return manager;
        })
        .AsSingle()
        .NonLazy();

    // The player's intents over this context's services (the session, the areas on sale, the islands and
    // the task board's claims beside the project's); no hooks, so its place does not matter.
    c.Bind<Actions::IPlayerActions>()
        .FromMethod([](Container& self) { return std::make_shared<Actions::PlayerActions>(self); })
        .AsSingle();

    // 55, last: the parks loader opens the saved park's level once every other service is up.
    c.BindInterfacesAndSelfTo<ParksSystem::ParksLoader>()
        .FromMethod([](Container& self) {
            // The loader takes the view factory and the scene's popup controller through Resolve,
            // so both must be available before it can be made; only the pass manager may be null.
            // Keep this binding at the end: a service registered after it might not have started
            // when the loader begins to open the level. The islands manager reaches this object
            // through IParksLoader.
            return std::make_shared<ParksSystem::ParksLoader>(
                self.Resolve<ParksSystem::IParksManager>(), self.Resolve<Progress::IPlayerService>(),
                self.Resolve<IAsyncProcessor>(), self.Resolve<ParksSystem::IParksViewFactory>(),
                self.Resolve<Popups::PopupController>(), self.TryResolve<ParksSystem::IPassManager>());
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace Bustlefield::Installers
