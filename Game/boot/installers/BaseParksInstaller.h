#pragma once
// The base-parks context's installer ("BaseParks" scene; parent: the project
// context). Lives until a reset reloads "Login".
//
// Binding order is behaviour (initialise follows it, dispose reverses it);
// the parks loader is last so that it loads the level after every other
// service has initialised. The game's full order; rows marked "bound" are the
// services the game has today, and a new service goes in at its number:
//   1 PerformanceStageService            IPerformanceStageService, arg settings   bound
//   2 ParkExpansionsManager
//   3 ParkTokensService                  IParkTokensService  new, at start       bound
//   4 ParkGoalsService                   IParkGoalsService   new, at start       bound
//   5 ParkRevenueBoosterService          interfaces      new                     bound
//   6 ParkRevenueBoosterTimer            interfaces      hierarchy               bound
//   7 StageRewardsService                interfaces      new, at start       bound
//   8 BigShowRewardsService                                                  bound
//   9 ParkReportManager
//  10 TrophiesManager (arg trophy tier settings)  11 EmotionManager (+ itself)
//  12 AnalyticsLocalNotificationsSetter  13 OfferHUDController (itself, hierarchy)
//  14 FireworksBoostFactory            interfaces + itself  new, at start    bound
//  15 FireworksTimer                   interfaces      hierarchy               bound
//  16 MoneyVaultsManager (+ itself)
//  17 OfflineIncomeManager
//  18 ParkCanvasController               interfaces      hierarchy               bound
//  19 TutorialPopupController
//  20 PopupController                    itself          hierarchy               bound
//  21 QuitGameController                 interfaces      hierarchy               bound
//  22 ModalManager                       itself          hierarchy               bound
//  23 TutorialController                 + itself        hierarchy               bound
//  24 FreeGachaUpdater                   interfaces      new, at start           bound
//  25 CinemaManager                      interfaces + itself  new              bound
//  26 SubscriptionManager                interfaces      new                     bound
//  27 GachaOpenSequenceModel (+ itself)    interfaces + itself  new, at start   bound
//  28 GachaOpenSequenceSetupController     interfaces + itself  new, at start   bound
//  29 TournamentsManager
//  30 BuildingsList                      itself          instance, at start      bound
//  31 BuildingIconsFactory (itself)
//  32 ShopOffersManager (itself)
//  33 MenuController                     IMenuController hierarchy               bound
//  34 MenuTabsBuildingController (hierarchy)  35 TaskBoardManager (interfaces + itself, new) bound  36 AchievementBoardManager
//  37 BigShowsManager                    interfaces      new                     bound
//  38 MascotCollectionItem.Factory       factory (CreateMascotCollectionItem)    bound
//  39 BuildingCollectionItem.Factory     factory (CreateBuildingCollectionItem)  bound
//  40 TrophyCollectionItem.Factory       factory (CreateTrophyCollectionItem)    bound
//  41 TrophiesCollectionTierPlate.Factory factory (CreateTrophyCollectionTierPlate) bound
//  42 ReportTab.Factory                  factory (CreateParkReportTab)           bound
//  43 ReportField.Factory                factory (CreateParkReportField)         bound
//  44 ShopItemsFactory                   factory (the shop tiles)                bound
//  45 HandbookItemsFactory               factory over this context               bound
//  46 AttractionsFactory                 factory (CreateAttraction)              bound
//  47, 48 UnderConstruction, BuildingsButton factories
//  49 TaskSlot.Factory                   factory                                 bound
//  50 PopupFactory                       factory (CreatePopup)                   bound
//  51 ParksViewFactory                   IParksViewFactory, four settings as args bound
//  52 ParkUIManager                      interfaces      new, at start           bound
//  53 SendResourcesManager               interfaces + itself  new, at start      bound
//  54 WorldMapIslandsManager
//  55 ParksLoader                        interfaces (+ itself here)  new, at start   bound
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

    // The game popup layer's creation method (the same steps as the system layer's).
    static Engine::Task<Popups::BasePopup*> CreatePopup(Engine::DI::Container& container, const Popups::PopupInfo& popupInfo,
                                                        Engine::Transform* parent, bool activeOnCreation);
};

}  // namespace Bustlefield::Installers
