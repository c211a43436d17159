#pragma once
// The base-parks context's installer ("BaseParks" scene; parent: the project
// context). Lives until a reset reloads "Login".
//
// Binding order is behaviour (initialise follows it, dispose reverses it);
// the parks loader is last so that it loads the level after every other
// service has initialised. The game's full order; every row is bound, a new
// service goes in at its number:
//   1 PerformanceStageService          IPerformanceStageService, arg settings
//   2 ParkExpansionsManager            IParkExpansionsManager   new, at start
//   3 ParkTokensService  4 ParkGoalsService  5 ParkRevenueBoosterService (new, at start)
//   6 ParkRevenueBoosterTimer          interfaces      hierarchy
//   7 StageRewardsService  8 BigShowRewardsService  9 ParkReportManager (new, at start)
//  10 TrophiesManager (arg trophy tier settings)  11 EmotionManager (+ itself)
//  12 AnalyticsLocalNotificationsSetter interfaces     new, at start (dispose: notifications off)
//  13 OfferHUDController               itself          hierarchy, on demand
//  14 FireworksBoostFactory            interfaces + itself  new, at start
//  15 FireworksTimer                   interfaces      hierarchy
//  16 MoneyVaultsManager (+ itself)  17 OfflineIncomeManager
//  18 ParkCanvasController             interfaces      hierarchy
//  19 TutorialPopupController          interfaces      new, at start
//  20 PopupController  21 QuitGameController  22 ModalManager  23 TutorialController (hierarchy)
//  24 FreeGachaUpdater  25 CinemaManager  26 SubscriptionManager (new, at start)
//  27 GachaOpenSequenceModel (+ itself)  28 GachaOpenSequenceSetupController
//  29 TournamentsManager
//  30 BuildingsList                    itself          instance, at start
//  31 BuildingIconsFactory             itself          new, at start
//  32 ShopOffersManager                itself          new, at start
//  33 MenuController (IMenuController)  34 MenuTabsBuildingController (hierarchy)
//  35 TaskBoardManager  36 AchievementBoardManager  37 BigShowsManager (new, at start)
//  38 MascotCollectionItem.Factory       factory (CreateMascotCollectionItem)
//  39 BuildingCollectionItem.Factory     factory (CreateBuildingCollectionItem)
//  40 TrophyCollectionItem.Factory       factory (CreateTrophyCollectionItem)
//  41 TrophiesCollectionTierPlate.Factory factory (CreateTrophyCollectionTierPlate)
//  42 ReportTab.Factory                  factory (CreateParkReportTab)
//  43 ReportField.Factory                factory (CreateParkReportField)
//  44 ShopItemsFactory                   factory (the shop tiles)
//  45 HandbookItemsFactory               factory (CreateHandbookItem)
//  46 AttractionsFactory                 factory (CreateAttraction)
//  47 UnderConstructionFactory           factory (CreateUnderConstruction)
//  48 BuildingsButtonFactory             factory (CreateBuildingButton)
//  49 TaskSlot.Factory                   factory
//  50 PopupFactory                       factory (CreatePopup)
//  51 ParksViewFactory                   IParksViewFactory, four settings as args
//  52 ParkUIManager  53 SendResourcesManager  54 WorldMapIslandsManager (new, at start)
//  55 ParksLoader                        interfaces (+ itself here)  new, at start
// Services from "new" bound to interfaces are created at start.
#include <memory>

#include "Engine/DI/Context.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/boot/installers/PopupFactoryMethod.h"
#include "Game/services/performance/PerformanceSettings.h"
#include "Game/parks/ParksViewFactory.h"
#include "Game/screens/collection/CollectionCards.h"
#include "Game/screens/trophies/TrophyCards.h"
#include "Game/screens/report/ReportViews.h"
#include "Game/config/lookups/AssetLists.h"
#include "Game/buildings/construction/UnderConstruction.h"
#include "Game/screens/buildmenu/BuildingButton.h"

namespace Bustlefield::Visitors { class HandBookItem; }

namespace Bustlefield::Installers {

class BaseParksInstaller : public Engine::DI::MonoInstaller {
public:
    // Set on the "BaseParks" scene: the attraction templates by building id and side.
    std::shared_ptr<BuildingsList> m_buildingsList;
    // The frame-rate stages the performance service classifies by.
    std::shared_ptr<Performance::PerformanceSettings> m_performanceSettings;
    // The parks' HUD buttons, loading screens and portals, and their own popups.
    std::shared_ptr<ParksSystem::ParksHUDButtonsVisualSettings> m_parksHUDButtonVisualSettings;
    std::shared_ptr<ParksSystem::ParksLoadingScreenVisualSettings> m_parksLoadingScreenVisualSettings;
    std::shared_ptr<ParksSystem::ParksPortalVisualSettings> m_parksPortalVisualSettings;
    std::shared_ptr<ParksSystem::ParksPopupProviderSettings> m_parksPopupProviderSettings;
    // The construction sites' templates by name (read from the designer list when not set).
    std::shared_ptr<const TemplateList> m_underConstructionList;
    static constexpr const char* kUnderConstructionListPath = "Configs/Lists/UnderConstructionList";

    void InstallBindings(Engine::DI::Container& container) override;

    // The factories' creation methods: each makes its template through the context
    // (members injected) and sets it up; nothing for a missing row.
    static Collection::MascotCollectionItem* CreateMascotCollectionItem(
        Engine::DI::Container& container, const Collection::MascotRow* mascot,
        const std::optional<Gacha::ShardsProgressionInLevelData>& progression, bool enableButton, Engine::Transform* parent,
        std::optional<Mascot::MascotUnlockCondition> unlockCondition);
    static Collection::BuildingCollectionItem* CreateBuildingCollectionItem(
        Engine::DI::Container& container, const Collection::BuildingRow* building,
        const std::optional<Gacha::ShardsProgressionInLevelData>& progression, bool enableButton, Engine::Transform* parent);

    static ParkTrophies::TrophyCollectionItem* CreateTrophyCollectionItem(
        Engine::DI::Container& container, std::shared_ptr<const TrophiesKeyArtSpriteLists> art, const ParkTrophies::TrophyRow* trophy,
        const Progression::TrophyProgressionInTierData& data, bool enableButton, Engine::Transform* parent);
    static ParkTrophies::TrophiesCollectionTierPlate* CreateTrophyCollectionTierPlate(
        Engine::DI::Container& container, std::shared_ptr<const TrophiesKeyArtSpriteLists> art, const ParkTrophies::TrophyRow* trophy,
        const Progression::TrophyProgressionInTierData& data, Progression::TrophyTier tier, Engine::Transform* parent);

    static ParkReport::ReportTab* CreateParkReportTab(Engine::DI::Container& container, const ParkReport::ParkReportTab& tab,
                                                      ParkReport::ParkReportTabPopup* popup, Engine::Transform* parent);
    static ParkReport::ReportField* CreateParkReportField(Engine::DI::Container& container,
                                                          std::shared_ptr<ParkReport::ParkReportField> field,
                                                          std::shared_ptr<ParkReport::ParkReportFieldProcessor> processor,
                                                          int breakdownNumber, int64_t tabTotalIncome, Engine::Transform* parent);

    // A handbook entry: a copy of the given template under the parent; a copy without an entry is destroyed.
    static Visitors::HandBookItem* CreateHandbookItem(Engine::DI::Container& container, const Engine::DI::ObjectBuilder& itemTemplate,
                                                      Engine::Transform* parent);
    // A construction site: the list's template of that name made under the building module's transform.
    static ParkBuildings::UnderConstruction* CreateUnderConstruction(Engine::DI::Container& container,
                                                                     std::shared_ptr<const TemplateList> list,
                                                                     const std::string& templateName,
                                                                     Engine::Transform* moduleTransform);
    // A build menu card bound to the building and this context's services, then shown.
    static Menu::BuildingButton* CreateBuildingButton(Engine::DI::Container& container, const ParkBuildings::BuildingInfo* buildingInfo,
                                                      const std::string& currentParkId, Engine::Transform* parent);

    // The game popup layer's creation method (the same steps as the system layer's).
    static Engine::Task<Popups::BasePopup*> CreatePopup(Engine::DI::Container& container, const Popups::PopupInfo& popupInfo,
                                                        Engine::Transform* parent, bool activeOnCreation);
};

}  // namespace Bustlefield::Installers
