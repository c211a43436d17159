#pragma once
// The upgrade panel: the side-menu page (menu `Upgrades`) a tap on something
// in the park opens. What it shows follows the selection the park session
// holds when it opens, first match wins:
//   - a building: its name and "Lv.{0}", rarity, a summary of its income,
//     module stats, waiting time and emotions, one button per module; a
//     module's button opens its detail (value now and the next level's gain
//     in the module stats bar, the price and the upgrade button, or the hint
//     to evolve once the module is at its limit). Fans, builders' huts, money
//     vaults and decorations show their own texts instead; a show building
//     its stage's reward road and upgrade button; the park entrance its name,
//     which the player may edit or draw at random;
//   - a placed mascot: its name, level, rarity, shards, description and the
//     mascot stats bar (contents by mascot id: OpenMascot);
//   - a ghost visitor: its texts and picture, the camera following it;
//   - a placed trophy: its name, tier, progress and perk text;
//   - nothing (an expansion button): the page waits for the expansion preview,
//     shows only the area's price plate, and closes with the plate.
// The price, its colour and the upgrade itself come from the module's
// upgrade intent (`IPlayerActions::UpgradeModule`); short of currency the tap opens the currency's
// lack popup holding that action, which can finish it while the panel stays
// open (or after it closed). The evolution plate takes the detail's place
// once the ride's shards pay for its next evolution.
//
//   session->SelectBuilding(building);   // the injected Session::ParkSession
//   bus.Raise(GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/core/session/ParkSession.h"
#include "Game/types/TrophyTier.h"
#include "Game/screens/upgrades/ModuleButton.h"
#include "Game/types/BuildingType.h"
#include "Game/types/Currency.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/TutorialStep.h"
#include "Game/ui/menus/MenuItem.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/ui/TapSubscriptions.h"
#include "Game/types/TextColours.h"

class Config;
namespace Engine::UI { class Text; class Image; class InputField; }
namespace VModules::Buttons { class VButtonUI; class VButtonTextColorFeedback; }
namespace VModules::GameConfiguration::ConfigLoader { class Mascots; }
namespace GameEvents {
struct BigShowRestored;
struct BuildingBeforeUpgraded;
struct BuildingUpgraded;
struct CurrencyChanged;
struct EvolutionFinished;
struct ItemPurchased;
struct ModuleSelected;
struct ParkBeforeExpanded;
struct ParkCancelPreviewExpansionEvent;
struct ParkPreviewExpansionEvent;
struct TutorialStarted;
}  // namespace GameEvents
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace Bustlefield::Visitors { class EmotionManager; class VisitorGeneric; }
namespace Bustlefield::Mascot { class IMascotsManager; class Mascot; }
namespace Bustlefield::ParkTrophies { class ITrophiesManager; }
namespace Bustlefield::MoneyVaults { class IMoneyVaults; }
namespace Bustlefield::Sound { class ISoundPlayer; }
namespace Bustlefield::Menu { class StatsInfoContainer; class StatsBar; }
namespace Bustlefield::UIWidgets {
class ShardsProgressElement;
class RectProgressElement;
}  // namespace Bustlefield::UIWidgets
namespace Bustlefield::ParkBuildings {
class IBuildingsManager;
class Building;
class BuildingModuleInfo;
class BuildingEvolutionInfo;
class ModulesInfo;
class UpgradePanelEvolution;
}  // namespace Bustlefield::ParkBuildings

namespace Bustlefield::Menu {

// The panel's display arithmetic, apart from its widgets (the price rule is the upgrade action's).
namespace UpgradeMath {
// The next level's gain on a configured list: 0 at the last level or outside it.
int64_t AdditionalValue(const std::vector<int32_t>& values, int32_t level);
// The wait of the last visitor of a full queue, in seconds.
float LastVisitorWaitingTime(float lapsSeconds, float boostSpeed, int32_t queueLength, int32_t seats);
// The panel's texts do not wrap by themselves: a long description is broken into lines of at most
// `widthInEms` (a CJK character counts one em, any other 0.55), at the last space of a line where it has one.
std::string Wrapped(const std::string& text, float widthInEms);
}  // namespace UpgradeMath

// The park name the player types: what the field shows and what is stored.
namespace ParkNaming {
// Every character the name field takes (letters of the supported languages, digits, " -_.").
const std::u32string& SupportedCharacters();
// The typed text without characters outside the set, order kept, cut to `maxLength` characters (0: no cut).
std::string ShownName(const std::string& typed, int32_t maxLength);
// The typed text without white space at both ends (what is stored).
std::string Trimmed(const std::string& typed);
// One name of each list, joined without a space; empty when either list is empty.
std::string RandomName(const std::vector<std::string>& first, const std::vector<std::string>& second, std::mt19937& random);
}  // namespace ParkNaming

// The park's name as shown: the saved default (the entrance title's key) in the language on show,
// a name the player gave as it stands.
std::string ShownParkName(const std::string& saved, const std::string& defaultKey);

// The mascot's description text at its level: the row's description formatted by its parameter.
std::string MascotDescription(const VModules::GameConfiguration::ConfigLoader::Mascots& row, int32_t level,
                              const std::string& translatedDescription);

class UpgradeMenu : public AMenuItem, public Engine::DI::Injectable<UpgradeMenu> {
public:
    // What the page shows since it last opened.
    enum class Showing { Nothing, Building, Mascot, Ghost, Trophy, Expansion };
    // The fake evolution button's answer to a player whose shards pay for the evolution already.
    static constexpr const char* kModulesFirstMessageKey = "FLOATING_MAX_MODULES_TO_EVOLVE";

    // Injects Construct's services and gathers the actions' context and the
    // catalogue faces (mascots, trophies, vaults) from the same container.
    void InjectFrom(Engine::DI::Container& container) override;
    void Construct(ParkBuildings::IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                   Currencies::IPlayerCurrencyManager* playerCurrencyManager, Visitors::EmotionManager* emotionManager,
                   Config* config, Session::ParkSession* session);

    // ---- widgets (made by Build) ----
    Engine::GameObject* m_upgradePlate = nullptr;  // header, summary, detail: hidden while an expansion shows
    Engine::UI::Text* m_attractionName = nullptr;
    Engine::UI::Text* m_iconLevel = nullptr;  // "Lv.{0}"
    Engine::UI::Image* m_icon = nullptr;
    Engine::UI::Image* m_iconTypeBackground = nullptr;
    Engine::GameObject* m_modules = nullptr;  // the module-button row
    std::vector<ModuleButton*> m_moduleButtons;
    Menu::StatsInfoContainer* m_statsContainer = nullptr;  // building summary
    Engine::GameObject* m_infoContainer = nullptr;               // module detail or description
    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Text* m_descriptionShort = nullptr;
    Engine::UI::Text* m_descriptionLong = nullptr;  // fans, builders' huts, vaults, decorations, mascots, trophies
    Menu::StatsBar* m_moduleStats = nullptr;   // the open module's value and gain
    Menu::StatsBar* m_mascotStats = nullptr;   // a mascot's figures, a decoration's emotions
    VModules::Buttons::VButtonUI* m_removeButton = nullptr;
    VModules::Buttons::VButtonUI* m_switchButton = nullptr;  // a fan's direction
    Engine::GameObject* m_upgradeButton = nullptr;
    VModules::Buttons::VButtonUI* m_upgradeTap = nullptr;
    // The upgrade label greys while the button is off; it also frames the button for the tutorial's upgrade step.
    VModules::Buttons::VButtonTextColorFeedback* m_upgradeLabelFeedback = nullptr;
    Engine::UI::Text* m_upgradeLabel = nullptr;  // "BUTTON_UPGRADE", or the show's "BIG_SHOW_RENOVATE" / "BIG_SHOW_IMPROVE"
    Currencies::CurrencyItem* m_currencyItem = nullptr;
    Engine::GameObject* m_evolveToUpgrade = nullptr;
    Engine::GameObject* m_unlockVisuals = nullptr;
    Engine::UI::Text* m_unlockLevel = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    ParkBuildings::UpgradePanelEvolution* m_evolution = nullptr;
    // Evolution: the star with the evolution level, the max-level star's text, the button shown while shards are short.
    Engine::GameObject* m_evolutionStar = nullptr;
    Engine::UI::Text* m_evoLevel = nullptr;
    Engine::GameObject* m_evolutionMaxLevelStarHolder = nullptr;
    Engine::UI::Text* m_evolutionMaxLevelStar = nullptr;
    VModules::Buttons::VButtonUI* m_fakeEvolutionButton = nullptr;
    // Rarity: one tag per rarity, the one of the shown building or mascot visible.
    Engine::GameObject* m_rarityContainer = nullptr;
    std::vector<std::pair<int32_t, Engine::GameObject*>> m_rarities;  // Gacha::Rarity value → tag
    // Mascot.
    Engine::GameObject* m_mascotLevelContainer = nullptr;
    Engine::UI::Text* m_levelText = nullptr;
    UIWidgets::ShardsProgressElement* m_shards = nullptr;
    // Trophy: one badge per tier, the progress towards the next.
    Engine::GameObject* m_tierContainer = nullptr;
    std::vector<std::pair<Progression::TrophyTier, Engine::GameObject*>> m_tierElements;
    UIWidgets::RectProgressElement* m_tierProgressElement = nullptr;
    // The park name of the entrance.
    Engine::GameObject* m_parkNameInputField = nullptr;
    Engine::UI::Text* m_parkNameField = nullptr;
    Engine::UI::InputField* m_parkNameInput = nullptr;  // the keyboard's field on m_parkNameInputField
    VModules::Buttons::VButtonUI* m_randomParkNameButton = nullptr;
    // The golden-vault offer of the main vault.
    Engine::GameObject* m_goldenVaultOfferPlate = nullptr;
    VModules::Buttons::VButtonUI* m_goldenVaultOfferButton = nullptr;
    // The visitor panel's selection frame, lent for ghosts (set by the scene that holds both pages).
    std::function<void(Visitors::VisitorGeneric*, bool)> m_showVisitorFrame;

    Engine::Color m_sufficientColor{1, 1, 1, 1};
    Engine::Color m_notSufficientColor = TextColours::kUnaffordable;
    Engine::Color m_iconColor{1, 1, 1, 1};
    Engine::Color m_iconColorWhite{1, 1, 1, 1};

    void OnOpen() override;
    void Close(bool switching) override;
    void OnEnable() override;
    void OnDisable() override;
    // The settings' language button chose another language: what is open, in its words.
    void OnLanguageChanged();

    void OnCloseButtonClicked() { Close(false); }
    void OnUpgrade();
    void OnRemove();
    void OnTapFanSwitchDirectionButton();
    void OnFakeEvolutionTap();
    void OnEditParkName(const std::string& text);
    // The field's selection asks nothing of the menu; the name may always be typed.
    void OnStartEditParkName() {}
    bool AllowNameInput() const { return true; }
    void OnRandomParkName();
    void ShowParkName(const std::string& name);
    void OpenModule(const std::string& moduleId, bool isLocked);
    // The open module's upgrade price as its action prices it (0 without an open module).
    int64_t GetPrice() const;
    // The upgrade of the open module (null without one).
    std::shared_ptr<Actions::IPlayerAction> UpgradeAction() const;
    bool CanShowModules() const;
    bool CanEvolve(const std::string& buildingId) const;
    bool ShouldShowEvolution(const std::string& buildingId) const;
    void UpdateBuildingValues(bool isLocked);
    // A mascot's contents by its id; a placed mascot's stats bar shows its own mood effect and blocked moods.
    void OpenMascot(const std::string& mascotId, const Mascot::Mascot* placed = nullptr);
    // The expansion plate stands alone: the building contents hide while it shows.
    void ShowParkPreviewExpansion(bool show);

    ParkBuildings::Building* SelectedBuilding() const { return m_building.Get(); }
    const std::string& OpenModuleId() const { return m_moduleId; }
    Showing Shows() const { return m_showing; }
    const std::string& ShownMascotId() const { return m_mascotId; }

    void OnModuleSelected(const GameEvents::ModuleSelected& e);
    // The shown building's module was upgraded (from here, the lack popup or anywhere): the panel shows the new level.
    // The confirmation of an upgrade of the shown building, heard before its level changes.
    void OnBuildingBeforeUpgraded(const GameEvents::BuildingBeforeUpgraded& e);
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnEvolutionFinished(const GameEvents::EvolutionFinished& e);
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    // A show building whose renovation completed moves to its next stage: the panel closes.
    void OnBigShowRestored(const GameEvents::BigShowRestored& e);
    void OnParkPreviewExpansion(const GameEvents::ParkPreviewExpansionEvent& e);
    // The plate's cancel and its purchase end the preview: the page goes with the plate.
    void OnParkCancelPreviewExpansion(const GameEvents::ParkCancelPreviewExpansionEvent& e);
    void OnParkBeforeExpanded(const GameEvents::ParkBeforeExpanded& e);
    // The reward roads under the panel: the one of a selected show building's stage shows, built again
    // when `layout`, filled to its module's level; every road hides for other buildings.
    void RefreshBigShowRoads(bool layout, bool fromUpgrade);
    // The opening tutorial's module and upgrade steps frame this panel's module button and upgrade button.
    void OnTutorialStarted(const GameEvents::TutorialStarted& e);
    void ShowTutorialMask(Tutorial::TutorialStep step);

    // The page under parent, inactive until the controller opens it.
    static UpgradeMenu* Build(Engine::Transform* parent);

private:
    std::shared_ptr<Progress::ParkData> CurrentPark() const;
    bool StepCompleted(Tutorial::TutorialStep step) const;
    void UpdateModuleValues(bool isLocked);
    void UpdatePriceColor();
    void ShowSummary(bool show);
    // Hides what the selection kind does not use.
    void HideForKind(Showing kind);
    void OpenBuilding(ParkBuildings::Building& building);
    void OpenGhost(Visitors::VisitorGeneric& visitor);
    void OpenTrophy(ParkBuildings::Building& trophy);
    void ShowRarity(int32_t rarity);
    void UpdateEvolutionWidgets(const std::string& buildingId);
    void UpdateIAPVisuals(bool forceClose);
    // A building without module upgrades: its own texts in place of the module detail.
    void ApplyDescriptionLayout(const std::string& titleKey, const std::string& shortKey, const std::string& longKey);
    float GetIncomePerMinute() const;
    int64_t GetStatValue(const ParkBuildings::BuildingModuleInfo& module, int32_t level, bool second, bool& boosted) const;
    void CheckParkNameChanged();
    // A show building's current stage module's stat at its level (its percentage of the stage).
    int32_t BigShowStageValue() const;
    // Tells the show what the player did on its screen: "renovate", "improve" or "close".
    void RaiseBigShowScreenPressed(bool closing) const;

    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Visitors::EmotionManager* m_emotionManager = nullptr;
    Config* m_config = nullptr;
    Mascot::IMascotsManager* m_mascots = nullptr;
    ParkTrophies::ITrophiesManager* m_trophies = nullptr;
    MoneyVaults::IMoneyVaults* m_vaults = nullptr;
    Session::SessionLink m_session;
    Actions::IPlayerActions* m_intents = nullptr;

    Engine::Ref<ParkBuildings::Building> m_building;
    Engine::Ref<Visitors::VisitorGeneric> m_visitor;  // a ghost
    Engine::Ref<ParkBuildings::Building> m_trophy;
    Engine::Ref<ParkBuildings::Building> m_mascot;  // the placed mascot shown
    std::string m_defaultParkNameKey;              // the entrance's title: the park's default name
    std::string m_mascotId;
    Showing m_showing = Showing::Nothing;
    int32_t m_modulesCount = 0;
    std::string m_moduleId;  // empty: the summary shows
    std::shared_ptr<ParkBuildings::BuildingModuleInfo> m_moduleInfo;
    bool m_moduleLocked = false;
    bool m_parkNameEdited = false;
    bool m_parkNameRandomGenerated = false;
    std::mt19937 m_random{std::random_device{}()};
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Menu
