#include "Game/boot/startup/scenes/GameScenes.h"

#include "Game/boot/lifecycle/GameLifecycle.h"

#include <functional>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/DI/Context.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/UI/UI.h"
#include "Game/boot/installers/BaseParksInstaller.h"
#include "Game/devtools/CheatMenu.h"
#include "Engine/Scenes/SceneFile.h"
#include "Game/devtools/GachaTest.h"
#include "Game/boot/installers/GachaOpenSequenceInstaller.h"
#include "Game/screens/gachashow/GachaOpenSequenceView.h"
#include "Game/economy/gacha/chests/ParkChests.h"
#include "Game/boot/installers/GameProjectContext.h"
#include "Game/boot/installers/InitInstaller.h"
#include "Game/boot/installers/LoginInstaller.h"
#include "Game/boot/installers/ParkLevelInstaller.h"
#include "Game/parks/grid/GridController.h"
#include "Game/visitors/navigation/TileFlowController.h"
#include "Game/boot/installers/ProjectInstaller.h"
#include "Game/boot/loading/SplashScreen.h"
#include "Game/buildings/rides/RideVehicles.h"
#include "Game/buildings/multicart/MultiCart.h"
#include "Game/buildings/popups/EvolutionPlate.h"
#include "Game/buildings/popups/SkipTimerPopup.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/buildings/services/VIPBuilding.h"
#include "Game/buildings/visuals/BuildingVisuals.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/performance/PerformanceSettings.h"
#include "Game/services/sceneutils/PhysicsZones.h"
#include "Game/services/sound/SoundManager.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/economy/BigShowRewardsPopUp.h"
#include "Game/economy/RewardClaimVFX.h"
#include "Game/economy/popups/CurrencyPopups.h"
#include "Game/buildings/removal/RemoveAttractionPopup.h"
#include "Game/economy/popups/SoftCurrencyPackConfirmationPopup.h"
#include "Game/economy/popups/GiftPopups.h"
#include "Game/economy/popups/InvestorRocketPopups.h"
#include "Game/economy/popups/HandOverPopups.h"
#include "Game/buildings/evolved/EvolvedPopup.h"
#include "Game/buildings/placed/BuildingKinds.h"
#include "Game/buildings/mascots/Mascot.h"
#include "Game/buildings/trophies/TrophyBuilding.h"
#include "Game/screens/trophies/TrophiesUpdatePopup.h"
#include "Game/buildings/queues/QueueKinds.h"
#include "Game/buildings/attractions/AttractionKinds.h"
#include "Game/buildings/builders/Builders.h"
#include "Game/buildings/construction/UnderConstruction.h"
#include "Game/buildings/entrance/EntranceKinds.h"
#include "Game/buildings/vaults/MoneyVault.h"
#include "Game/park_features/bigshow/BigShow.h"
#include "Game/park_features/bigshow/BigShowRoadViews.h"
#include "Game/economy/offline/OfflineIncomeManager.h"
#include "Game/economy/offline/OfflineIncomePopup.h"
#include "Game/config/Config.h"
#include "Game/parks/slots/SlotKinds.h"
#include "Game/parks/ParkCanvas.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/parks/touch/ParkCameraSettings.h"
#include "Game/parks/worldmap/WorldMapObjects.h"
#include "Game/parks/worldmap/WorldMapPopups.h"
#include "Game/core/utilities/AsyncProcessor.h"
#include "Game/online/AccountPopups.h"
#include "Game/screens/ranking/RankPopUp.h"
#include "Game/online/ConnectionPopups.h"
#include "Game/online/FriendReferralPopup.h"
#include "Game/online/FriendReferralButtons.h"
#include "Game/online/ResetGameTipPopup.h"
#include "Game/online/SessionNoLongerValidPopup.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Engine/Android/JavaLayer.h"
#include "Game/core/SessionState.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/PayManager.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/ToolManager.h"
#include "Game/persistence/service/Player.h"
#include "Game/screens/visitorpanel/VisitorInfoMenu.h"
#include "Game/screens/upgrades/UpgradeMenu.h"
#include "Game/screens/handbook/AchieventmentNotificationIconController.h"
#include "Game/screens/AccountAnomalyPopup.h"
#include "Game/screens/QuitGamePopup.h"
#include "Game/screens/ReLoadAssetsPopup.h"
#include "Game/types/shop/PurchaseManager.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/tutorial/popups/TextTutorialPopup.h"
#include "Game/tutorial/popups/EmotionTutorialPopup.h"
#include "Game/economy/popups/OfferGoldenVaultPopup.h"
#include "Game/tutorial/scene/TutorialSceneReactions.h"
#include "Game/tutorial/steps/TutorialArrow.h"
#include "Game/tutorial/steps/TutorialProcessors.h"
#include "Game/tutorial/mask/TutorialMask.h"
#include "Game/ui/Modal.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/ui/PopupSounds.h"
#include "Game/parks/expansions/ExpansionKinds.h"
#include "Game/ui/menus/MenuController.h"
#include "Game/screens/buildmenu/MenuTabs.h"
#include "Game/screens/mainmenu/MainMenuController.h"
#include "Game/economy/popups/OfferPopup.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Game/ui/menus/MenuOpeners.h"
#include "Game/ui/menus/SideMenuPage.h"
#include "Game/ui/toasts/FloatingMessage.h"
#include "Game/ui/widgets/CurrencyWidgets.h"
#include "Game/ui/widgets/HudSlots.h"
#include "Game/ui/widgets/Widgets.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"
#include "Game/visitors/accessories/VisitorLike.h"
#include "Game/visitors/body/VisitorBodyKinds.h"
#include "Game/visitors/spawning/SpawningKinds.h"
#include "Game/visitors/counting/CountVisitors.h"
#include "Game/parks/visuals/ParkName.h"
#include "Game/services/vfx/VfxController.h"
#include "Game/screens/hud/OpenGiftHUDController.h"
#include "Game/screens/hud/InvestorHUDController.h"
#include "Game/screens/hud/OfferHUDController.h"
#include "Game/screens/hud/VIPHUDController.h"
#include "Game/screens/hud/PiggyBankHUDController.h"
#include "Game/economy/popups/OfferAutoTriggeredPopup.h"
#include "Game/economy/popups/PiggyBankPopUp.h"
#include "Game/economy/popups/DoubleOfferPopup.h"
#include "Game/economy/popups/VIPStatusInfoPopup.h"
#include "Game/screens/hud/ParksHeaderHUD.h"
#include "Game/screens/mainmenu/MenuButtons.h"
#include "Game/tutorial/popups/TutorialElement.h"
#include "Game/screens/collection/CollectionBadges.h"
#include "Game/economy/boosters/ParkRevenueBoosterTimer.h"
#include "Game/park_features/cinema/CinemaKinds.h"
#include "Game/park_features/cinema/CinemaPopup.h"
#include "Game/park_features/staff/StaffKinds.h"
#include "Game/park_features/concert/ConcertKinds.h"
#include "Game/park_features/concert/StarConcertPopup.h"
#include "Game/park_features/fireworks/FireworksKinds.h"
#include "Game/park_features/fireworks/FireworksPopups.h"
#include "Game/park_features/fireworks/FireworksTimer.h"
#include "Game/park_features/seasonal/ParkPortal.h"
#include "Game/park_features/seasonal/SeasonalParkTemplates.h"
#include "Game/park_features/seasonal/ParksInfoButtonHUD.h"
#include "Game/park_features/seasonal/SeasonalParksHUD.h"
#include "Game/visitors/conditions/VisitorConditions.h"
#include "Game/visitors/kinds/VisitorKinds.h"
#include "Game/visitors/visuals/EmotionVisuals.h"
#include "Game/screens/handbook/HandBookPopup.h"
#include "Game/screens/handbook/VisitorAndStaffManager.h"
#include "Game/screens/bridge/GameEventsActions.h"
#include "VModules/SceneLoader/SceneLoader.h"
#include "VModules/UIGoodies/UIGradient.h"
#include "VEventManager/EventManager.h"
#include "Game/buildings/placement/DecorationKinds.h"
#include "Game/buildings/decorations/Barrier.h"
#include "Game/buildings/decorations/DecorationNotification.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/economy/gacha/GachaContentInfoPopup.h"
#include "Game/economy/popups/LackBuildChipPopup.h"
#include "Game/screens/taskboard/OpenTaskBoardAttractionButton.h"
#include "Game/screens/taskboard/TaskBoardHUDController.h"
#include "Game/screens/report/ReportAndTrophiesPopup.h"
#include "Game/screens/taskboard/TaskBoardPopup.h"
#include "Game/screens/pass/PassEndPopups.h"
#include "Game/screens/pass/PassHUD.h"
#include "Game/screens/pass/PassPopup.h"
#include "Game/screens/tournaments/LeaderboardPopup.h"
#include "Game/screens/tournaments/TournamentHUDController.h"
#include "Game/screens/tournaments/TournamentRewardsPopup.h"
#include "Game/screens/collection/CollectionPopup.h"
#include "Game/screens/settings/SettingsPopup.h"
#include "Game/screens/shop/ShopPopup.h"
#include "Game/screens/system/MigrationPopups.h"
#include "Game/screens/system/SystemPopups.h"
#include "Game/screens/trophies/TrophyCards.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::Startup {

using Engine::GameObject;
using namespace Engine::UI;

GameObject* BuildLayerRootUnder(Engine::Transform* parent);

namespace {

constexpr const char* kAccountAnomalyAsset = "Popups/AccountAnomalyPopup";

// The project context's guest login, asked when its answer is needed (the
// loading screen and the park canvas are built before the context installs).
Qn::IPlayerLogin* ProjectLogin() {
    auto* project = Engine::DI::ProjectContext::Existing();
    return project ? project->container()->TryResolve<Qn::IPlayerLogin>() : nullptr;
}

// Popups of the game layer made in code, by catalogue address.
struct GamePopupTemplate {
    Popups::Popup type;
    const char* address;
    std::function<Popups::BasePopup*(Engine::Transform*)> build;
};

const std::vector<GamePopupTemplate>& GamePopupTemplates() {
    using Popups::BasePopup;
    using Popups::Popup;
    static const std::vector<GamePopupTemplate> templates{
        {Popup::WorldMap, "Popups/WorldMapPopup", [](Engine::Transform* p) -> BasePopup* { return ParksSystem::WorldMapAnnouncementPopup::Build(p); }},
        {Popup::FireworksSpinner, "Popups/FireworksSpinnerPopup",
         [](Engine::Transform* p) -> BasePopup* { return ParkFeatures::FireworksSpinnerPopup::Build(p); }},
        {Popup::FireworksSpinnerResult, "Popups/FireworksSpinnerResultPopup",
         [](Engine::Transform* p) -> BasePopup* { return ParkFeatures::FireworksSpinnerResultPopup::Build(p); }},
        {Popup::GoToWorldMapConfirmationPopup, "Popups/GoToWorldMapConfirmationPopup",
         [](Engine::Transform* p) -> BasePopup* { return ParksSystem::GoToWorldMapConfirmationPopup::Build(p); }},
        {Popup::GoToPersistentParkConfirmation, "Popups/GoToPersistentParkConfirmation",
         [](Engine::Transform* p) -> BasePopup* { return ParksSystem::GoToPersistentParkConfirmationPopup::Build(p); }},
        {Popup::BuyPersistentParkConfirmation, "Popups/BuyPersistentParkConfirmation",
         [](Engine::Transform* p) -> BasePopup* { return ParksSystem::BuyPersistentParkConfirmationPopup::Build(p); }},
        {Popup::LackSoftCurrency, "Popups/LackSoftCurrencyPopup",
         [](Engine::Transform* p) -> BasePopup* { return Currencies::LackSoftCurrencyPopup::Build(p); }},
        {Popup::LackHardCurrency, "Popups/LackHardCurrencyPopup",
         [](Engine::Transform* p) -> BasePopup* { return Currencies::LackHardCurrencyPopup::Build(p); }},
        {Popup::LackSpecialCurrency, "Popups/LackSpecialCurrencyPopup",
         [](Engine::Transform* p) -> BasePopup* { return Currencies::LackSpecialCurrencyPopup::Build(p); }},
        {Popup::BuildersHutNew, "Popups/BuildersHutNewPopup",
         [](Engine::Transform* p) -> BasePopup* { return Currencies::BuildersHutNewPopup::Build(p); }},
        {Popup::MoneyVaultNew, "Popups/MoneyVaultNewPopup",
         [](Engine::Transform* p) -> BasePopup* { return Currencies::MoneyVaultNewPopup::Build(p); }},
        // The totals of a big show, at its end.
        {Popup::BigShowRewardsPopUp, Rewards::BigShowRewardsPopUp::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Rewards::BigShowRewardsPopUp::Build(p); }},
        // One vault slot per vault the main park can hold.
        {Popup::OfflineIncome, "Popups/OfflineIncomePopup",
         [](Engine::Transform* p) -> BasePopup* {
             const Config* config = Config::Instance();
             const auto* settings = config && config->HasData() ? config->SettingsConfig() : nullptr;
             return OfflineIncome::OfflineIncomePopup::Build(p, settings ? settings->maxMoneyVaults : 3);
         }},
        {Popup::SoftCurrencyPackConfirmation, "Popups/SoftCurrencyPackConfirmationPopup",
         [](Engine::Transform* p) -> BasePopup* { return Currencies::SoftCurrencyPackConfirmationPopup::Build(p); }},
        {Popup::RemoveAttraction, "Popups/RemoveAttractionPopup",
         [](Engine::Transform* p) -> BasePopup* { return ParkBuildings::RemoveAttractionPopup::Build(p); }},
        {Popup::HelipadOffer, "Popups/HelipadOfferPopup",
         [](Engine::Transform* p) -> BasePopup* {
             return Shops::OfferPopup::Build(p, Popup::HelipadOffer, Shops::Purchase::HelipadOffer, "OFFER_HELIPAD_TITLE",
                                             "OFFER_HELIPAD_DESCRIPTION");
         }},
        // The live offers' popups, one template per offer popup type, and the one-time offer's confirmation.
        {Popup::OfferStarterPack, Shops::OfferPopupTemplateAddress(Popup::OfferStarterPack),
         [](Engine::Transform* p) -> BasePopup* { return Shops::OfferAutoTriggeredPopup::Build(p, Popup::OfferStarterPack); }},
        {Popup::OfferOneTime, Shops::OfferPopupTemplateAddress(Popup::OfferOneTime),
         [](Engine::Transform* p) -> BasePopup* { return Shops::OfferAutoTriggeredPopup::Build(p, Popup::OfferOneTime); }},
        {Popup::OfferTimeLimited, Shops::OfferPopupTemplateAddress(Popup::OfferTimeLimited),
         [](Engine::Transform* p) -> BasePopup* { return Shops::OfferAutoTriggeredPopup::Build(p, Popup::OfferTimeLimited); }},
        {Popup::OfferNoAds, Shops::OfferPopupTemplateAddress(Popup::OfferNoAds),
         [](Engine::Transform* p) -> BasePopup* { return Shops::OfferAutoTriggeredPopup::Build(p, Popup::OfferNoAds); }},
        {Popup::OfferBuildersHut, Shops::OfferPopupTemplateAddress(Popup::OfferBuildersHut),
         [](Engine::Transform* p) -> BasePopup* { return Shops::OfferBuildersHutPopup::Build(p); }},
        {Popup::RidesBundleOffer, Shops::OfferPopupTemplateAddress(Popup::RidesBundleOffer),
         [](Engine::Transform* p) -> BasePopup* { return Shops::OfferRidesBundlePopup::Build(p); }},
        {Popup::OfferOneTimeConfirm, Shops::OfferOneTimeConfirmPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Shops::OfferOneTimeConfirmPopup::Build(p); }},
        // The premium slot's roller coaster (Slot 12 of the main park).
        {Popup::RollercoasterOffer, "Popups/RollercoasterOfferPopup",
         [](Engine::Transform* p) -> BasePopup* {
             return Shops::OfferPopup::Build(p, Popup::RollercoasterOffer, Shops::Purchase::RollercoasterOffer,
                                             "OFFER_ROLLERCOASTER_TITLE", "OFFER_ROLLERCOASTER_DESCRIPTION");
         }},
        // The premium slots' tower (Slot 16) and volcano (Slot 20) of the main park.
        {Popup::TowerOffer, "Popups/TowerOfferPopup",
         [](Engine::Transform* p) -> BasePopup* {
             return Shops::OfferPopup::Build(p, Popup::TowerOffer, Shops::Purchase::TowerOffer, "OFFER_TOWER_TITLE",
                                             "OFFER_TOWER_DESCRIPTION");
         }},
        {Popup::VolcanoOffer, "Popups/VolcanoOfferPopup",
         [](Engine::Transform* p) -> BasePopup* {
             return Shops::OfferPopup::Build(p, Popup::VolcanoOffer, Shops::Purchase::VolcanoOffer, "OFFER_VOLCANO_TITLE",
                                             "OFFER_VOLCANO_DESCRIPTION");
         }},
        // The piggy bank's jar and the purchase that breaks it.
        {Popup::PiggyPankPopUp, Shops::PiggyBankPopUp::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Shops::PiggyBankPopUp::Build(p); }},
        // The special parks' event boosters, two double offers side by side.
        {Popup::HackEventOffer, "Popups/HackEventOfferPopup",
         [](Engine::Transform* p) -> BasePopup* { return Shops::DoubleOfferPopup::Build(p, Popup::HackEventOffer); }},
        // The VIP club's silver and golden passes.
        {Popup::VIPPassesPopUp, "Popups/VIPPassesPopUp",
         [](Engine::Transform* p) -> BasePopup* { return Shops::DoubleOfferPopup::Build(p, Popup::VIPPassesPopUp); }},
        // The running pass, the other one on sale, and the daily gems to collect.
        {Popup::VIPStatusInfoPopUp, "Popups/VIPStatusInfoPopUp",
         [](Engine::Transform* p) -> BasePopup* { return Shops::VIPStatusInfoPopup::Build(p); }},
        // The panda tiles of the shop (after the season pass) explain their product before it is bought.
        {Popup::PandaMascotOffer, "Popups/PandaMascotOffer",
         [](Engine::Transform* p) -> BasePopup* {
             return Shops::OfferPopup::Build(p, Popup::PandaMascotOffer, Shops::Purchase::Offer_Panda_GIGI, "OFFER_PANDA_MASCOT_TITLE",
                                             "OFFER_PANDA_MASCOT_DESCRIPTION");
         }},
        {Popup::PandaCakeOffer, "Popups/PandaCakeOffer",
         [](Engine::Transform* p) -> BasePopup* {
             return Shops::OfferPopup::Build(p, Popup::PandaCakeOffer, Shops::Purchase::Offer_Panda_Cake, "OFFER_PANDA_CAKE_TITLE",
                                             "OFFER_PANDA_CAKE_DESCRIPTION");
         }},
        {Popup::PandaSlideOffer, "Popups/PandaSlideOffer",
         [](Engine::Transform* p) -> BasePopup* {
             return Shops::OfferPopup::Build(p, Popup::PandaSlideOffer, Shops::Purchase::Offer_Panda_Slide, "OFFER_PANDA_SLIDE_TITLE",
                                             "OFFER_PANDA_SLIDE_DESCRIPTION");
         }},
        {Popup::HandBook, "Popups/HandBookPopup",
         [](Engine::Transform* p) -> BasePopup* { return Visitors::HandBookPopup::Build(p); }},
        {Popup::OpenGift, "Popups/OpenGiftPopup",
         [](Engine::Transform* p) -> BasePopup* { return Currencies::OpenGiftPopup::Build(p); }},
        {Popup::ExtendGift, "Popups/ExtendGiftPopup",
         [](Engine::Transform* p) -> BasePopup* { return Currencies::ExtendGiftPopup::Build(p); }},
        {Popup::UnlockBuildGift, "Popups/UnlockBuildGiftPopup",
         [](Engine::Transform* p) -> BasePopup* { return Currencies::UnlockBuildGiftPopup::Build(p); }},
        {Popup::Investor, "Popups/InvestorPopup",
         [](Engine::Transform* p) -> BasePopup* { return Currencies::InvestorPopup::Build(p); }},
        {Popup::Rocket, "Popups/RocketPopup",
         [](Engine::Transform* p) -> BasePopup* { return Currencies::RocketPopup::Build(p); }},
        {Popup::Evolved, "Popups/EvolvedPopup",
         [](Engine::Transform* p) -> BasePopup* { return ParkBuildings::EvolvedPopup::Build(p); }},
        {Popup::SendResources, "Popups/SendResourcesPopup",
         [](Engine::Transform* p) -> BasePopup* { return Currencies::SendResourcesPopup::Build(p); }},
        {Popup::SkipTimer, "Popups/SkipTimerPopup",
         [](Engine::Transform* p) -> BasePopup* { return ParkBuildings::SkipTimerPopup::Build(p); }},
        {Popup::OfferGoldenVault, Shops::OfferGoldenVaultPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Shops::OfferGoldenVaultPopup::Build(p); }},
        {Popup::Tutorial, Tutorial::TutorialElement::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Tutorial::TutorialElement::Build(p); }},
        {Popup::TextTutorial, Tutorial::TextTutorialPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Tutorial::TextTutorialPopup::Build(p); }},
        {Popup::EmotionsTutorial, Tutorial::EmotionTutorialPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* {
             return Tutorial::EmotionTutorialPopup::Build(p, Tutorial::EmotionTutorialSettings::Default());
         }},
        {Popup::GachaContentInfo, Gacha::GachaContentInfoPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Gacha::GachaContentInfoPopup::Build(p); }},
        {Popup::LackBuildChip, Currencies::LackBuildChipPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Currencies::LackBuildChipPopup::Build(p); }},
        {Popup::TaskBoard, Tasks::TaskBoardPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Tasks::TaskBoardPopup::Build(p); }},
        // The progress screen: the park report and the achievement roads.
        {Popup::ReportAndTrophiesPopup, ParkReport::ReportAndTrophiesPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return ParkReport::ReportAndTrophiesPopup::Build(p); }},
        {Popup::TrophiesUpdatePopup, ParkTrophies::TrophiesUpdatePopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return ParkTrophies::TrophiesUpdatePopup::Build(p); }},
        {Popup::Leaderboard, Tournaments::LeaderboardPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Tournaments::LeaderboardPopup::Build(p); }},
        {Popup::TournamentRewards, Tournaments::TournamentRewardsPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Tournaments::TournamentRewardsPopup::Build(p); }},
        {Popup::Pass, Tasks::PassPopup::kTemplateAddress, [](Engine::Transform* p) -> BasePopup* { return Tasks::PassPopup::Build(p); }},
        {Popup::PassStart, Tasks::PassStartPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Tasks::PassStartPopup::Build(p); }},
        {Popup::PassGift, Tasks::PassGiftPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Tasks::PassGiftPopup::Build(p); }},
        {Popup::OfferPassDeferPack, Tasks::OfferPassDeferPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Tasks::OfferPassDeferPopup::Build(p); }},
        {Popup::PassFinshiTip, Tasks::PassFinishTipPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Tasks::PassFinishTipPopup::Build(p); }},
        {Popup::PassResult, Tasks::PassResultPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Tasks::PassResultPopup::Build(p); }},
        {Popup::TrophiesCollectionItemPopup, ParkTrophies::TrophyCollectionItemPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return ParkTrophies::TrophyCollectionItemPopup::Build(p); }},
        // The collection and its two detail popups (the pass's reward tiles open the details too).
        {Popup::CollectionScreen, Collection::CollectionPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Collection::CollectionPopup::Build(p); }},
        {Popup::MascotsCollectionItem, Collection::CollectionItemPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Collection::CollectionItemPopup::Build(p); }},
        {Popup::BuildCollectionItem, Collection::CollectionBuildItemPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Collection::CollectionBuildItemPopup::Build(p); }},
        // The shop, opened by every shop opener (the main menu's shop button, the lack popups' "more").
        {Popup::Shop, Screens::ShopPopup::kTemplateAddress, [](Engine::Transform* p) -> BasePopup* { return Screens::ShopPopup::Build(p); }},
        {Popup::Ranking, Qn::RankPopUp::kTemplateAddress, [](Engine::Transform* p) -> BasePopup* { return Qn::RankPopUp::Build(p); }},
        {Popup::FriendReferralMenu, Online::FriendReferralPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::FriendReferralPopup::Build(p); }},
        {Popup::Settings, Screens::SettingsPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Screens::SettingsPopup::Build(p); }},
        {Popup::Welcome, Screens::WelcomePopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Screens::WelcomePopup::Build(p); }},
        {Popup::Rateme, Screens::RateMePopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Screens::RateMePopup::Build(p); }},
        {Popup::CurrencyInfo, Screens::CurrencyInfoPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Screens::CurrencyInfoPopup::Build(p); }},
        // The cinema's reward board, opened by a tap on the hall.
        {Popup::Cinema, ParkFeatures::CinemaPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return ParkFeatures::CinemaPopup::Build(p); }},
        // The concert stage's call of a star, opened by a tap on the idle stage.
        {Popup::Concert, ParkFeatures::StarConcertPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return ParkFeatures::StarConcertPopup::Build(p); }},
        {Popup::Migration2_4, Screens::MigrationV20400Popup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Screens::MigrationV20400Popup::Build(p); }},
        {Popup::MigrationOfflineIncome, Screens::MigrationV21400Popup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Screens::MigrationV21400Popup::Build(p); }},
    };
    return templates;
}

// The system layer's popups served by the asset catalogue at their addresses
// (the lost connection, maintenance and account popups).
const std::vector<GamePopupTemplate>& SystemPopupTemplates() {
    using Popups::BasePopup;
    using Popups::Popup;
    static const std::vector<GamePopupTemplate> templates{
        {Popup::LoseConnection, Online::LoseConnectionPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::LoseConnectionPopup::Build(p); }},
        {Popup::Maintenance, Online::MaintenancePopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::MaintenancePopup::Build(p); }},
        {Popup::ProgressConflict, Online::ProgressConflictPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::ProgressConflictPopup::Build(p); }},
        {Popup::DeleteAccountLegal, Online::DeleteAccountLegalPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::DeleteAccountLegalPopup::Build(p); }},
        {Popup::DeleteAccountConfirm, Online::DeleteAccountConfirmPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::DeleteAccountConfirmPopup::Build(p); }},
        {Popup::SwapAccount, Online::SwapAccountPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::SwapAccountPopup::Build(p); }},
        {Popup::ThirdPartyAccountLinked, Online::ThirdPartyAccountLinkedPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::ThirdPartyAccountLinkedPopup::Build(p); }},
        {Popup::ThirdPartyAccountLinkError, Online::ThirdPartyLinkAccountErrorPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::ThirdPartyLinkAccountErrorPopup::Build(p); }},
        {Popup::ThirdPartyUnlinkAccountConfirm, Online::ThirdPartyUnlinkAccountConfirmPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::ThirdPartyUnlinkAccountConfirmPopup::Build(p); }},
        {Popup::ThirdPartyAccountUnlinked, Online::ThirdPartyAccountUnlinkedPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::ThirdPartyAccountUnlinkedPopup::Build(p); }},
        {Popup::ThirdPartyAccountUnlinkError, Online::ThirdPartyAccountUnlinkErrorPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::ThirdPartyAccountUnlinkErrorPopup::Build(p); }},
        {Popup::DeleteAccountDone, Online::DeleteAccountDonePopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::DeleteAccountDonePopup::Build(p); }},
        {Popup::DeleteAccountFailed, Online::DeleteAccountFailedPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::DeleteAccountFailedPopup::Build(p); }},
        {Popup::AccountMarkedForDeletion, Online::AccountMarkedForDeletionPopup::kTemplateAddress,
         [](Engine::Transform* p) -> BasePopup* { return Online::AccountMarkedForDeletionPopup::Build(p); }},
    };
    return templates;
}

// A dimming overlay behind the popups of a layer.
CanvasGroup* BuildOverlay(Engine::Transform* layerRoot) {
    auto* overlay = CreateUIObject("Overlay", layerRoot);
    overlay->GetComponent<RectTransform>()->Stretch();
    overlay->AddComponent<Image>()->color = Engine::Color(0, 0, 0, 0.6f);
    auto* group = overlay->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    return group;
}

Loading::SplashStageSettings InitialStages() {
    return {{{"LoginScene", 1.0f}, {"DownLoadSettings", 1.0f}, {"LoadGameConfig", 1.5f}, {"BaseParksScene", 1.0f},
             {"ParkLevelScene", 1.5f}}};
}

Loading::SplashStageSettings ParkStages() { return {{{"BaseParksScene", 1.0f}, {"ParkLevelScene", 1.5f}}}; }

std::shared_ptr<Loading::TipsGetter> Tips() {
    auto tips = std::make_shared<Loading::TipsGetter>();
    for (int i = 1; i <= 6; ++i) tips->tipsIdentifiers.push_back("GAME_TIP_" + std::to_string(i));
    return tips;
}

// The interface parts of the project context's object: the system popup
// layer with its queue, the loading screen and the loading overlay.
void AddProjectInterface(Installers::ProjectInstaller& installer, GameObject* context) {
    // Fields are set before the objects wake, so the layer is built inactive.
    GameObject* system = GameObject::Create("SystemPopups", context->transform());
    system->SetActive(false);
    auto* layer = BuildLayerRootUnder(system->transform());
    auto* modal = system->AddComponent<Popups::SystemModalManager>();
    modal->m_overlay = Engine::Ref<CanvasGroup>(BuildOverlay(layer->transform()));
    auto* popups = system->AddComponent<Popups::SystemPopupsController>();
    popups->m_root = layer;
    popups->m_popupInfoSettings.localPopups = {
        {Popups::Popup::ResetGameTip, [](Engine::Transform* p) -> Popups::BasePopup* { return Online::ResetGameTipPopup::Build(p); }},
        {Popups::Popup::AccountAnomaly, [](Engine::Transform* p) -> Popups::BasePopup* { return Screens::AccountAnomalyPopup::Build(p); }},
        {Popups::Popup::ReloadAssets, [](Engine::Transform* p) -> Popups::BasePopup* { return Screens::ReLoadAssetsPopup::Build(p); }},
        {Popups::Popup::SessionNoLongerValid,
         [](Engine::Transform* p) -> Popups::BasePopup* { return Online::SessionNoLongerValidPopup::Build(p); }},
    };
    // A banned record asks for the account-anomaly popup from the asset
    // catalogue rather than the built-in templates; without an entry there the
    // player would wait on the loading screen with nothing said.
    popups->m_popupInfoSettings.popups = {{Popups::Popup::AccountAnomaly, kAccountAnomalyAsset}};
    for (const auto& entry : SystemPopupTemplates()) popups->m_popupInfoSettings.popups.push_back({entry.type, entry.address});
    system->SetActive(true);

    // Toasts, over every popup layer, for the whole run (a failed load at
    // start-up shows one too).
    Popups::FloatingMessageController::Build(context->transform());

    auto* splash = Loading::SplashScreenController::Build(context->transform());
    splash->m_initialSplashStages = InitialStages();
    splash->m_parkSplashStages = ParkStages();
    // The clear-cache button removes the local save files; the content is
    // local, so there is no downloaded cache besides them and the preferences.
    if (splash->m_initialSplashLoadingBar)
        splash->m_initialSplashLoadingBar->clearLocalSaves = [] { Progress::LocalSaveHelper::ClearProgressData(); };
    splash->loginId = [] {
        auto* login = ProjectLogin();
        return login ? login->LoginId() : std::string();
    };
    // Orders paid in an earlier run but never delivered are replayed once the
    // player is in the park.
    splash->registerLostOrders = [] {
        auto* project = Engine::DI::ProjectContext::Existing();
        auto* purchases = project ? project->container()->TryResolve<Shop::PurchaseManager>() : nullptr;
        if (purchases) purchases->GetLostTradeInfoList();
        else BFTLogger::LogError("No purchase manager: orders paid but undelivered are not recovered");
    };

    auto* loadingObj = GameObject::Create("LoadingOverlay", context->transform());
    auto* loading = loadingObj->AddComponent<Loading::LoadingManager>();
    auto* canvas = CreateCanvas("LoadingCanvas", 150);
    canvas->transform()->SetParent(loadingObj->transform(), false);
    // The white words sit on a dark plate of their own: whatever screen is under them stays readable.
    auto* plate = CreateUIObject("Plate", canvas->transform());
    plate->GetComponent<RectTransform>()->sizeDelta = {640, 130};
    auto* plateImage = plate->AddComponent<Image>();
    plateImage->color = Engine::Color(0.1f, 0.1f, 0.12f, 0.85f);
    plateImage->raycastTarget = false;  // it only shows
    auto* label = CreateUIObject("Label", canvas->transform());
    label->GetComponent<RectTransform>()->sizeDelta = {600, 120};
    loading->m_text = label->AddComponent<Text>();
    loading->m_loading = canvas->gameObject();
    canvas->gameObject()->SetActive(false);

    installer.m_tipsGetter = Tips();
}

// A scene whose content is one context object with its installer.
template <class InstallerT>
void ContextScene(const char* name, std::function<void(InstallerT*)> setup = nullptr) {
    Engine::SceneManager::RegisterScene(name, [setup](const Engine::Scene&) {
        GameObject* ctx = GameObject::Create("SceneContext");
        ctx->SetActive(false);
        ctx->AddComponent<Engine::DI::SceneContext>();
        auto* installer = ctx->AddComponent<InstallerT>();
        if (setup) setup(installer);
        ctx->SetActive(true);
    });
}

// The main menu's opener of the friend referral, with a dot while a reward waits.
void AddFriendReferralButton(Engine::Transform* page) {
    auto referral = Popups::BuildButton("FriendReferralButton", page,
                                        VModules::Localization::Tr(TextKeys::POPUP_FRIEND_REFERRAL_TITLE), false);
    Popups::Localize(referral.label, TextKeys::POPUP_FRIEND_REFERRAL_TITLE);
    auto* rect = referral.button->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    // The row below the how-to-play button: the shop's row (-760) would cover it.
    rect->anchoredPosition = {0, -1040};
    referral.button->OnTap().AddListener([] { Online::OpenFriendReferralPopup(true); });
    auto* marker = referral.button->gameObject()->AddComponent<Online::FriendReferralNotification>();
    marker->m_mark = Popups::AddDot(referral.button->transform(), {166, 46});
}

// The main menu's opener of the visitor and staff handbook, with a dot while
// some entry can be bought with the park's currency.
void AddHandBookButton(Engine::Transform* page) {
    auto handbook = Popups::BuildButton("HandBookButton", page, VModules::Localization::Tr(TextKeys::MENU_HANDBOOK), false);
    Popups::Localize(handbook.label, TextKeys::MENU_HANDBOOK);
    auto* rect = handbook.button->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->anchoredPosition = {0, -340};
    handbook.button->OnTap().AddListener([] {
        VEventManager::EventManager::Instance().Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::HandBook, .force = false, .reason = Popups::PopupReason::Screen});
    });
    auto* dot = CreateUIObject("Notification", handbook.button->transform());
    auto* dotRect = dot->GetComponent<RectTransform>();
    dotRect->anchorMin = dotRect->anchorMax = {1, 1};
    dotRect->sizeDelta = {36, 36};
    dotRect->anchoredPosition = {-14, -14};
    dot->AddComponent<Image>()->color = Engine::Color(0.9f, 0.1f, 0.1f, 1);
    dot->SetActive(false);
    GameObject* buttonObj = handbook.button->gameObject();
    const bool wasActive = buttonObj->activeSelf();
    buttonObj->SetActive(false);
    auto* icon = buttonObj->AddComponent<Visitors::AchieventmentNotificationIconController>();
    icon->m_notificationIcon = dot;
    auto* project = Engine::DI::ProjectContext::Existing();
    icon->Construct(project ? project->container()->TryResolve<Visitors::IVisitorAndStaffManager>() : nullptr);
    buttonObj->SetActive(wasActive);
}

// The main menu's openers of the collection (with the badge of trophies
// unlocked and never placed) and of the settings.
void AddCollectionAndSettingsButtons(Engine::Transform* page) {
    using VModules::Localization::Localization;
    auto collection = Popups::BuildButton("CollectionButton", page, VModules::Localization::Tr(TextKeys::MENU_COLLECTION), false);
    auto* rect = collection.button->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->anchoredPosition = {0, -480};
    Popups::Localize(collection.label, "MENU_COLLECTION");
    collection.button->OnTap().AddListener([] {
        VEventManager::EventManager::Instance().Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::CollectionScreen, .force = false, .reason = Popups::PopupReason::Screen});
    });
    GameObject* buttonObj = collection.button->gameObject();
    buttonObj->SetActive(false);
    // The collection's badge: a mascot levelled up or a trophy unlocked that the player has not seen.
    auto* badge = buttonObj->AddComponent<Menu::MascotNotificationIconController>();
    badge->m_isMainCollectionUIButton = true;
    badge->m_notificationIcon = Popups::AddDot(collection.button->transform(), {166, 46});
    auto* project = Engine::DI::ProjectContext::Existing();
    badge->Construct(project ? project->container()->TryResolve<Progress::IPlayerService>() : nullptr);
    buttonObj->SetActive(true);

    auto settings = Popups::BuildButton("SettingsButton", page, VModules::Localization::Tr(TextKeys::SETTINGS_TITLE), false);
    auto* settingsRect = settings.button->GetComponent<RectTransform>();
    settingsRect->anchorMin = settingsRect->anchorMax = {0.5f, 1};
    settingsRect->anchoredPosition = {0, -620};
    Popups::Localize(settings.label, "SETTINGS_TITLE");
    settings.button->OnTap().AddListener([] {
        VEventManager::EventManager::Instance().Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::Settings, .force = false, .reason = Popups::PopupReason::Screen});
    });

    auto shop = Popups::BuildButton("ShopButton", page, VModules::Localization::Tr(TextKeys::MENU_SHOP), false);
    auto* shopRect = shop.button->GetComponent<RectTransform>();
    shopRect->anchorMin = shopRect->anchorMax = {0.5f, 1};
    shopRect->anchoredPosition = {0, -760};
    Popups::Localize(shop.label, "MENU_SHOP");
    shop.button->gameObject()->AddComponent<Menu::VButtonShopOpener>()->m_reason = "main_menu";
    // A free box or an unseen offer waits in the shop.
    Menu::ShopButtonNotificationIcon::Build(shop.button->gameObject());

    // The video tutorial panel, from its first page (the decorations).
    auto howTo = Popups::BuildButton("HowToPlayButton", page, VModules::Localization::Tr(TextKeys::MENU_HOW_TO_PLAY), false);
    auto* howToRect = howTo.button->GetComponent<RectTransform>();
    howToRect->anchorMin = howToRect->anchorMax = {0.5f, 1};
    howToRect->anchoredPosition = {0, -900};
    Popups::Localize(howTo.label, TextKeys::MENU_HOW_TO_PLAY);
    auto* opener = howTo.button->gameObject()->AddComponent<Tutorial::OpenTutorialButton>();
    opener->m_step = Tutorial::TutorialStep::Decorations;
    opener->m_emotions = false;
    howTo.button->OnTap().AddListener([ref = Engine::Ref<Tutorial::OpenTutorialButton>(opener)] {
        if (auto* o = ref.Get()) o->OnTap();
    });

    // The hack event's offer: only when the game layer can show its popup,
    // so that the button never asks for a screen nobody builds.
    bool hackEventPopup = false;
    for (const auto& entry : GamePopupTemplates()) hackEventPopup |= entry.type == Popups::Popup::HackEventOffer;
    if (hackEventPopup) {
        auto* hack = Menu::HackEventOffersButton::Build(page);
        auto* hackRect = hack->GetComponent<RectTransform>();
        hackRect->anchorMin = hackRect->anchorMax = {0.5f, 1};
        hackRect->anchoredPosition = {0, -1180};
        page->gameObject()->AddComponent<Menu::HackEventOffersVisibility>()->m_button = hack->gameObject();
    } else {
        BFTLogger::Log("Main menu: no hack-event offer popup in the game layer, so no button for it");
    }
}

// The park screen's side menus: the HUD's menu button at the top right opens
// the main menu page; pages give way to one another on request.
void AddSideMenus(Engine::Transform* hud) {
    GameObject* holder = GameObject::Create("MenuController", hud);
    holder->SetActive(false);
    auto* container = CreateUIObject("SideMenus", hud);
    container->GetComponent<RectTransform>()->Stretch();
    auto* controller = holder->AddComponent<Menu::MenuController>();
    controller->m_mainContainerRoot = container;
    controller->m_shouldCloseBeforeOther = {Menu::MenuElement::Upgrades, Menu::MenuElement::Visitor, Menu::MenuElement::Main};
    auto* main = Menu::MainMenuController::Build(container->transform(), hud);
    controller->m_elements.emplace_back(main);
    // A ride's upgrade panel (a tap on the ride opens it) with the offer of its next evolution.
    // (the panel with its module rows and upgrade buttons; the evolution plate is part of it)
    auto* upgrades = Menu::UpgradeMenu::Build(container->transform());
    controller->m_elements.emplace_back(upgrades);
    // A show building's reward roads above its upgrade button.
    ParkFeatures::BuildBigShowRoads(upgrades->transform());
    // The visitor panel: a tap on a visitor opens it with the visitor's emotion dials.
    auto* visitorPanel = Menu::VisitorInfoMenu::Build(container->transform());
    controller->m_elements.emplace_back(visitorPanel);
    // A ghost shown by the upgrade panel wears the visitor panel's selection frame.
    upgrades->m_showVisitorFrame = [panel = Engine::Ref<Menu::VisitorInfoMenu>(visitorPanel)](Visitors::VisitorGeneric* visitor,
                                                                                              bool show) {
        if (auto* p = panel.Get()) p->ShowSelect(visitor, show);
    };
    // The build menu's tabs register with the controller when the park is known;
    // the main menu's build button reopens the last tab.
    main->UseBuildMenu(Menu::Tabs::MenuTabsBuildingController::Build(container->transform()));
    AddHandBookButton(main->transform());
    AddFriendReferralButton(main->transform());
    AddCollectionAndSettingsButtons(main->transform());

    auto button = Popups::BuildButton("MenuButton", hud, VModules::Localization::Tr(TextKeys::MENU_BUTTON), false);
    Popups::Localize(button.label, TextKeys::MENU_BUTTON);
    GameObject* buttonObj = button.button->gameObject();
    buttonObj->SetActive(false);
    auto* rect = buttonObj->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->anchoredPosition = {-24, -24};
    rect->sizeDelta = {220, 100};
    buttonObj->AddComponent<Menu::VButtonMenuOpener>()->m_element = Menu::MenuElement::Main;
    buttonObj->SetActive(true);

    // The button steps aside while a full-screen popup or the quit prompt is up.
    auto* hider = hud->gameObject()->AddComponent<Popups::HideWhenPopupIsOpened>();
    hider->m_objectsToHide = {buttonObj};
    for (auto popup : {Popups::Popup::QuitGame, Popups::Popup::Shop, Popups::Popup::Settings})
        hider->m_popupsThatHideThisObject.push_back({popup, false, true});
    holder->SetActive(true);
}

// The HUD's edge slots: the buttons of each edge in a fixed order, one under the other, whatever is
// unlocked; what does not fit folds into the column's tray (Game/ui/widgets/HudSlots.h).
void AddHudColumns(Engine::Transform* hud) {
    using UIWidgets::HudColumn;
    auto at = [hud](const char* path) {
        Engine::Transform* t = hud->Find(path);
        if (!t) BFTLogger::LogError(std::string("BaseParks: no HUD part ") + path + " for the edge slots");
        return t ? t->gameObject() : nullptr;
    };
    auto column = [hud](const char* name, HudColumn::Edge edge, float top, float length, std::vector<HudColumn::Entry> entries) {
        auto* go = CreateUIObject(name, hud);
        go->GetComponent<RectTransform>()->Stretch();
        auto* c = go->AddComponent<HudColumn>();
        c->edge = edge;
        c->origin = {24, top};
        c->length = length;
        c->entries = std::move(entries);
    };
    // Left: the special park's button, the boosts, the offers, the boards and the pass; above the side buttons.
    // Under the world-map button and the park's name plate.
    column("HudLeftColumn", HudColumn::Edge::Left, 200, 1400,
           {{at("ParkButtons"), true},
            {at("BoostButtons/InvestorHUD")},
            {at("BoostButtons/RocketHUD")},
            {at("BoostButtons/ReportButton")},
            {at("BoostButtons/CustomerHUD")},
            {at("TaskBoardHUD"), true},
            {at("TournamentHUD"), true},
            {at("PassHUD"), true},
            {at("OfferHUD/OfferButtons"), true}});
    // Right: the gifts, the top-right offers, the VIP club and the piggy bank.
    // Under the menu button.
    column("HudRightColumn", HudColumn::Edge::Right, 140, 1300,
           {{at("GiftButtons"), true},
            {at("OfferHUD/OfferButtonsTopRight"), true},
            {at("VIPHUD"), true},
            {at("PiggyBankHUD"), true}});
}

void BuildBaseParks(Installers::BaseParksInstaller* installer) {
    // The scene's settings assets: the performance stages and the attraction templates.
    if (installer) {
        installer->m_performanceSettings = Performance::PerformanceSettings::Load();
        if (auto list = LoadLookupList<BuildingsList>(BuildingsList::DefaultPath))
            installer->m_buildingsList = std::make_shared<BuildingsList>(*list);
        installer->m_underConstructionList =
            LoadLookupList<TemplateList>(Installers::BaseParksInstaller::kUnderConstructionListPath);
    }
    // The game popup layer and its queue live in the base-parks scene.
    auto* layer = CreateCanvas("PopupsCanvas", 50)->gameObject();
    GameObject* holder = GameObject::Create("GamePopups");
    holder->SetActive(false);
    auto* controller = holder->AddComponent<Popups::PopupController>();
    controller->m_root = layer;
    // The game layer's built-in popups (the world map's and the currency ones),
    // served by the asset catalogue at their addresses.
    for (const auto& entry : GamePopupTemplates()) controller->m_popupInfoSettings.popups.push_back({entry.type, entry.address});
    holder->AddComponent<Popups::ModalManager>();
    auto* overlay = BuildOverlay(layer->transform());
    holder->AddComponent<Popups::SetupModalOverlay>()->overlay = overlay->gameObject();
    holder->SetActive(true);

    // The tutorial director, with the table of its step processors.
    GameObject* tutorial = GameObject::Create("TutorialController");
    tutorial->AddComponent<Tutorial::TutorialController>()->SetProcessorFactory(&Tutorial::CreateTutorialProcessor);

    // The park canvas: the HUD's safe area (side menus, world-map button, balances), the input blocker and the info text.
    auto* parkCanvas = CreateCanvas("ParkCanvas", 10);
    parkCanvas->gameObject()->SetActive(false);
    auto* canvasController = parkCanvas->gameObject()->AddComponent<ParksSystem::ParkCanvasController>();
    auto* safeArea = CreateUIObject("SafeArea", parkCanvas->transform());
    safeArea->GetComponent<RectTransform>()->Stretch();
    auto* info = CreateUIObject("InfoText", safeArea->transform());
    auto* infoRect = info->GetComponent<RectTransform>();
    infoRect->anchorMin = infoRect->anchorMax = infoRect->pivot = {0, 0};
    infoRect->anchoredPosition = {16, 16};
    infoRect->sizeDelta = {520, 80};
    auto* infoText = info->AddComponent<Text>();
    infoText->fontSize = 22;
    infoText->color = Engine::Color(1, 1, 1, 0.8f);
    auto* blocker = CreateUIObject("InputBlocker", parkCanvas->transform());
    blocker->GetComponent<RectTransform>()->Stretch();
    // Invisible: it only swallows the taps the park must not hear.
    blocker->AddComponent<VModules::UIGoodies::RaycastTarget>();
    blocker->SetActive(false);
    canvasController->m_safeArea = safeArea;
    canvasController->m_inputBlocker = blocker;
    canvasController->infoText = infoText;
    // Full-screen popups cover the HUD: the safe area steps aside while they show.
    canvasController->m_popupsModifyingSafeArea = {Popups::Popup::Shop, Popups::Popup::SpecialParkWelcome,
                                                   Popups::Popup::SpecialParkResults};
    canvasController->loginId = [] {
        auto* login = ProjectLogin();
        return login ? login->LoginId() : std::string();
    };
    canvasController->version = [] {
        auto* login = ProjectLogin();
        return login ? login->Version() : std::string();
    };
    AddSideMenus(safeArea->transform());
    ParksSystem::WorldMapHUDButton::Build(safeArea->transform());
    Screens::ParksHeaderHUD::Build(safeArea->transform());
    Screens::OpenGiftHUDController::Build(safeArea->transform());
    Screens::InvestorHUDController::Build(safeArea->transform());
    // The live offers' buttons, one per offer on sale that names one.
    Screens::OfferHUDController::Build(safeArea->transform());
    // The VIP club's button, shown while the club is open to join.
    Screens::VIPHUDController::Build(safeArea->transform());
    // The piggy bank's button, shown once its jar is full.
    Screens::PiggyBankHUDController::Build(safeArea->transform());
    ParkFeatures::ParkRevenueBoosterTimer::Build(safeArea->transform());
    // The special parks' revenue boosters, a page of the shop.
    Menu::SideLeftButtonController::Build(safeArea->transform());
    // The task board's button (the task tutorial points at it).
    Tasks::TaskBoardHUDController::Build(safeArea->transform());
    // The special parks' leaderboard button (in the task board's place) and the season pass's progress.
    Tournaments::TournamentHUDController::Build(safeArea->transform());
    Tasks::PassProgessButtonHUDController::Build(safeArea->transform());
    // The referral's HUD entry (its button kept hidden; the main menu offers the referral).
    Online::FriendReferralHUDController::Build(safeArea->transform());
    ParkFeatures::FireworksTimer::Build(safeArea->transform());
    // The special parks' button (soon, open, back to the main park) and, inside one, its tokens and goals.
    ParkFeatures::ParksHUDController::Build(safeArea->transform());
    ParkFeatures::ParksInfoButtonHUD::Build(safeArea->transform());
    ParkFeatures::SpecialParksHUD::Build(safeArea->transform());
    AddHudColumns(safeArea->transform());
    // The side menus are drawn over the HUD's buttons (and take the taps there), not under them.
    if (Engine::Transform* menus = safeArea->transform()->Find("SideMenus")) menus->SetAsLastSibling();
    // The collect particles of offline income and of expansion tokens, thrown over the HUD's middle;
    // the context injects its popup queue and currency services when the scene starts.
    auto* collectEffects = CreateUIObject("VfxController", safeArea->transform());
    collectEffects->GetComponent<RectTransform>()->Stretch();
    collectEffects->AddComponent<VFX::VfxController>();
    // The tutorial's highlight: its guide overlay goes over every layer of the interface.
    Tutorial::TutorialMask::Build(parkCanvas->transform());
    parkCanvas->gameObject()->SetActive(true);

    // The developers' cheat menu and overlays: built in a developer build only, so a player's build has none.
    if (Devtools::DeveloperBuild()) Devtools::CheatMenu::Build();

    // The offline income's leave stamp when the application quits.
    GameObject::Create("OfflineIncomeQuitStamp")->AddComponent<OfflineIncome::OfflineIncomeQuitStamp>();

    // The quit prompt of the back key, a fixed popup of the game layer.
    GameObject* quit = GameObject::Create("QuitGameController");
    quit->SetActive(false);
    auto* quitController = quit->AddComponent<Screens::QuitGameController>();
    quitController->m_menu = Engine::Ref<Screens::QuitGamePopup>(Screens::QuitGamePopup::Build(layer->transform()));
    quit->SetActive(true);

    // Every park the loader opens has its popup list (a special park brings its four popups),
    // and its HUD button and portal look, from the parks sheet.
    const Config* config = Config::Instance();
    static const std::vector<VModules::GameConfiguration::ConfigLoader::Parks> kNoParks;
    const auto& parkRows = config && config->HasData() ? config->Parks() : kNoParks;
    if (parkRows.empty()) BFTLogger::LogError("BaseParks: no parks sheet; no park brings its popups, button or portal");
    installer->m_parksPopupProviderSettings = ParkFeatures::ParkPopupSettings(parkRows);
    installer->m_parksHUDButtonVisualSettings = ParkFeatures::ParkButtonSettings(parkRows);
    installer->m_parksPortalVisualSettings = ParkFeatures::PortalSettings(parkRows);
    // The splash shows the park being entered on its own loading screen.
    installer->m_parksLoadingScreenVisualSettings = Loading::SplashScreenController::RegisterParkLoadingScreens(parkRows);
}

// The game's components that scene files name (Data/Scenes).
void RegisterSceneKinds() {
    Engine::SceneKinds::RegisterEngineKinds();
    Engine::SceneFiles::ComponentKinds::Register<Installers::ParkLevelInstaller>("ParkLevelInstaller")
        .TextList("levelObjects",
                  [](Installers::ParkLevelInstaller& i, const std::vector<std::string>& rows) { i.m_levelObjects = rows; });
    Engine::SceneFiles::ComponentKinds::Register<Installers::WorldMapInstaller>("WorldMapInstaller");
    ParksSystem::RegisterParkLevelKinds();
    ParksSystem::RegisterExpansionKinds();
    Tasks::RegisterTaskBoardKinds();
    ParksSystem::RegisterSlotKinds();
    Online::RegisterFriendReferralKinds();
    ParkBuildings::RegisterBuildingKinds();
    ParkBuildings::RegisterQueueKinds();
    ParkBuildings::RegisterAttractionKinds();
    ParkBuildings::RegisterEntranceKinds();
    MoneyVaults::RegisterMoneyVaultKinds();
    ParkGrid::RegisterGridKinds();
    Visitors::RegisterNavigationKinds();
    ParksSystem::RegisterDraggableKinds();
    ParksSystem::RegisterWorldMapKinds();
    Touch::RegisterTouchKinds();
    ParkBuildings::RegisterBuildingVisualKinds();
    Visitors::RegisterVisitorBodyKinds();
    Visitors::RegisterSpawningKinds();
    Visitors::RegisterCountingKinds();
    ParksSystem::RegisterParkVisualKinds();
    Utilities::RegisterPhysicsZoneKinds();
    ParkBuildings::RegisterRideKinds();
    ParkBuildings::RegisterServiceKinds();
    ParkBuildings::RegisterVIPKinds();
    UIWidgets::RegisterWidgetKinds();
    UIWidgets::RegisterPurchaseWidgetKinds();
    Visitors::RegisterAccessoriesKinds();
    ParkBuildings::RegisterConstructionKinds();
    Builders::RegisterBuilderKinds();
    Visitors::RegisterConditionsKinds();
    Visitors::RegisterVisitorKinds();
    Visitors::RegisterVisualsKinds();
    Logic::RegisterBridgeKinds();
    MultiCart::RegisterMultiCartKinds();
    ParksSystem::RegisterDecorationKinds();
    ParkBuildings::RegisterDecorationBuildingKinds();
    ParkBuildings::RegisterTrophyBuildingKinds();
    Mascot::RegisterMascotKinds();
    ParkBuildings::RegisterDecorationNotificationKinds();
    ParkFeatures::RegisterFireworksKinds();
    ParkFeatures::RegisterParkPortalKinds();
    Tasks::RegisterPassKinds();
    Gacha::RegisterParkChestKinds();
    // What an aura that looks for visitors or food stands finds behind a collider.
    using Gacha::InfluenceType;
    ParksSystem::EffectAura::SetComponentFinder(InfluenceType::Visitor, [](Engine::Collider2D* c) -> Engine::Component* {
        return c->gameObject()->GetComponentInParent<Visitors::VisitorGeneric>();
    });
    ParksSystem::EffectAura::SetComponentFinder(InfluenceType::FoodStand, [](Engine::Collider2D* c) -> Engine::Component* {
        return c->gameObject()->GetComponentInParent<ParkBuildings::FoodStand>();
    });
    Tutorial::RegisterTutorialSceneKinds();
    ParkFeatures::RegisterBigShowKinds();
    ParkFeatures::RegisterCinemaKinds();
    Staff::RegisterStaffKinds();
    ParkFeatures::RegisterConcertKinds();
    // The claim effect comes with its own objects, built under the object that names it.
    Engine::SceneFiles::ComponentKinds::RegisterRaw(
        "RewardClaimVFX", std::type_index(typeid(Rewards::RewardClaimVFX)),
        [](GameObject& go) -> Engine::Component* { return Rewards::RewardClaimVFX::Build(go.transform()); },
        [](GameObject& go) -> Engine::Component* { return go.GetComponentInChildren<Rewards::RewardClaimVFX>(); });
}

}  // namespace

void RegisterGameSceneKinds() { RegisterSceneKinds(); }

void InstallGameScenes(Config::AssetLoader builtInConfig) {
    RegisterGameSceneKinds();
    // Popups and menus play their interface sounds through the game's sound player.
    Popups::SetPopupSoundPlayer([](const std::string& soundId) {
        if (auto* sound = Sound::SoundManager::Instance()) sound->PlaySound(soundId);
    });
    VModules::SceneLoader::SceneLoader::InstallStartupHook();
    Engine::Assets::Catalogue::RegisterPrefab(kAccountAnomalyAsset, [](Engine::Transform* parent) {
        return Screens::AccountAnomalyPopup::Build(parent)->gameObject();
    });
    Tutorial::TutorialArrow::RegisterTemplate();
    ParkFeatures::RegisterSpecialParkTemplates();
    for (const auto& entry : SystemPopupTemplates())
        Engine::Assets::Catalogue::RegisterPrefab(entry.address, [build = entry.build](Engine::Transform* parent) {
            return build(parent)->gameObject();
        });
    for (const auto& entry : GamePopupTemplates())
        Engine::Assets::Catalogue::RegisterPrefab(entry.address, [build = entry.build](Engine::Transform* parent) {
            return build(parent)->gameObject();
        });
    Installers::UseGameProjectContext([builtInConfig = std::move(builtInConfig)](Installers::ProjectInstaller& installer,
                                                                                 GameObject* context) {
        AddProjectInterface(installer, context);
        if (builtInConfig && installer.m_config) installer.m_config->SetAssetLoader(builtInConfig);
    });
    Engine::SceneManager::RegisterScene(k::Scenes::SPLASH, [](const Engine::Scene&) {
        // A developer build reads every level and template once, so that a broken file is
        // found at start and not by a player when its moment comes.
        if (Devtools::DeveloperBuild()) Engine::SceneFiles::CheckAllFiles();
        Splash::Build();
    }, 0);
    ContextScene<Installers::InitInstaller>(k::Scenes::INIT);
    ContextScene<Installers::LoginInstaller>(k::Scenes::LOGIN, [](Installers::LoginInstaller* installer) {
        installer->m_saveGamePopupTemplate = Online::ProgressConflictPopup::kTemplateAddress;
        installer->m_loseConnectionPopupTemplate = Online::LoseConnectionPopup::kTemplateAddress;
    });
    ContextScene<Installers::BaseParksInstaller>(k::Scenes::BASE_PARKS, &BuildBaseParks);
    // The box-opening show, loaded over the park for each opened box.
    ContextScene<Installers::GachaOpenSequenceInstaller>(k::Scenes::GACHA_OPENING_SEQUENCE, [](Installers::GachaOpenSequenceInstaller*) {
        Gacha::GachaOpenSequenceView::Build(nullptr);
    });
    // The developers' gacha test scene, loaded over the park from the cheat menu of a developer build.
    ContextScene<Devtools::GachaTestInstaller>(Devtools::GachaTestController::kSceneName,
                                               [](Devtools::GachaTestInstaller*) { Devtools::GachaTestController::Build(); });
    // The park levels and the world map are data: Data/Scenes/<name>.json.
    for (const char* level : {k::Scenes::MAIN_PARK_LEVEL, k::Scenes::SPOOKY_PARK_LEVEL, k::Scenes::SPACE_PARK_LEVEL,
                              k::Scenes::WORLD_MAP})
        Engine::SceneManager::RegisterScene(level, nullptr);
}

void StartGame() {
    Lifecycle::ApplicationManager::OnApplicationLoaded();
    BFTLogger::Log("Loading the first scene");
    Engine::SceneManager::LoadScene(k::Scenes::SPLASH, Engine::LoadSceneMode::Single);
}

void ForgetStartedGame() {
    Engine::SceneManager::Reset();
    Engine::SceneManager::UnregisterAllScenes();
    VModules::SceneLoader::SceneLoader::DestroyInstanceForTests();
    Engine::DI::ProjectContext::SetBuilder(nullptr);
    Engine::Assets::Catalogue::Reset();
    Progress::LocalSaveHelper::Reset();  // it keeps the save paths of the folder it first saw
    Config::SetInstance(nullptr);
    Engine::Android::Reset();
    Qn::AndroidBridge::Reset();
    Qn::CoreManager::ResetSingleton();
    Qn::TjManager::ResetSingleton();
    Qn::ToolManager::ResetSingleton();
    Qn::PayManager::ResetSingleton();
    Qn::ADManager::ResetSingleton();
    Qn::SocialManager::ResetSingleton();
    Qn::GlobalDate::checkNetData = {};
    SessionState::exitPlayerSession = false;
    // An account deleted in the last run: a new start saves again.
    SessionState::deletlUserData = false;
    // An upload still in flight when the last run ended closed the gate, and
    // its answer goes to a persistence object that is gone: none reopens it.
    SessionState::canReportPlayDate = true;
}

GameObject* BuildLayerRootUnder(Engine::Transform* parent) {
    auto* root = Popups::BuildLayerRoot("SystemPopupsCanvas", 100);
    root->transform()->SetParent(parent, false);
    root->SetActive(false);
    return root;
}

}  // namespace Bustlefield::Startup
