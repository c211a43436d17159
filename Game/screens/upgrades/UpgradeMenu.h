#pragma once
// The upgrade panel: the side-menu page (menu `Upgrades`) a tap on a placed
// building opens. It shows the building's name and level, a summary of its
// income, module stats, waiting time and emotions, one button per module;
// a module's button opens its detail (value now, gain of the next level,
// price in the park's currency and the upgrade button, or the hint to evolve
// once the module is at its limit). The price, its colour and the upgrade
// itself come from the module's upgrade action; short of currency
// the tap opens the currency's lack popup holding that action, which can
// finish it while the panel stays open (or after it closed).
// The evolution plate takes the detail's place once the ride can evolve.
//
//   session->SelectBuilding(building);   // the injected Session::ParkSession
//   bus.Raise(GameEvents::OpenMenuRequest(Menu::MenuElement::Upgrades, false));
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/core/session/ParkSession.h"
#include "Game/types/BuildingType.h"
#include "Game/types/Currency.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/TutorialStep.h"
#include "Game/ui/menus/MenuItem.h"
#include "VEventManager/Subscriptions.h"

class Config;
namespace Engine::UI { class Text; class Image; }
namespace VModules::Buttons { class VButtonUI; }
namespace GameEvents {
class BigShowRestored;
class BuildingUpgraded;
class CurrencyChanged;
class EvolutionFinished;
class ItemPurchased;
class ModuleSelected;
class TutorialStarted;
}  // namespace GameEvents
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace Bustlefield::Visitors { class EmotionManager; class VisitorGeneric; }
namespace Bustlefield::Menu { class StatsInfoContainer; }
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
}  // namespace UpgradeMath

// A module's button on the panel's row: its title and level; a tap raises `ModuleSelected`.
class ModuleButton : public Engine::Behaviour {
public:
    VModules::Buttons::VButtonUI* m_button = nullptr;
    Engine::UI::Text* m_label = nullptr;
    Engine::UI::Image* m_background = nullptr;
    std::string m_attractionId;
    std::string m_moduleId;
    bool m_isLocked = false;

    void Set(const std::string& attractionId, const std::string& moduleId, const std::string& label, bool isLocked,
             bool canUpgrade);
    void SetSelected(bool selected);
    void OnTap();
    bool Selected() const { return m_selected; }

    static ModuleButton* Build(Engine::Transform* parent, int index);

private:
    bool m_selected = false;
    bool m_canUpgrade = false;
};

class UpgradeMenu : public AMenuItem, public Engine::DI::Injectable<UpgradeMenu> {
public:
    // Injects Construct's services and takes the player's intents from the same container.
    void InjectFrom(Engine::DI::Container& container) override;
    void Construct(ParkBuildings::IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                   Currencies::IPlayerCurrencyManager* playerCurrencyManager, Visitors::EmotionManager* emotionManager,
                   Config* config, Session::ParkSession* session);

    // Widgets (made by Build).
    Engine::UI::Text* m_attractionName = nullptr;
    Engine::UI::Text* m_iconLevel = nullptr;  // "Lv.{0}"
    Engine::GameObject* m_modules = nullptr;  // the module-button row
    std::vector<ModuleButton*> m_moduleButtons;
    StatsInfoContainer* m_statsContainer = nullptr;  // building summary
    Engine::GameObject* m_infoContainer = nullptr;               // module detail
    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Text* m_descriptionShort = nullptr;
    Engine::UI::Text* m_moduleValue = nullptr;  // value now and the next level's gain
    Engine::UI::Text* m_descriptionLong = nullptr;  // fans, builders' huts, vaults, decorations
    VModules::Buttons::VButtonUI* m_removeButton = nullptr;
    VModules::Buttons::VButtonUI* m_switchButton = nullptr;  // a fan's direction
    Engine::GameObject* m_upgradeButton = nullptr;
    VModules::Buttons::VButtonUI* m_upgradeTap = nullptr;
    Currencies::CurrencyItem* m_currencyItem = nullptr;
    Engine::GameObject* m_evolveToUpgrade = nullptr;
    Engine::GameObject* m_unlockVisuals = nullptr;
    Engine::UI::Text* m_unlockLevel = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    ParkBuildings::UpgradePanelEvolution* m_evolution = nullptr;
    Engine::Color m_sufficientColor{1, 1, 1, 1};
    Engine::Color m_notSufficientColor{1, 0, 0, 1};

    void OnOpen() override;
    void Close(bool switching) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnCloseButtonClicked() { Close(false); }
    void OnUpgrade();
    void OnRemove();
    void OnTapFanSwitchDirectionButton();
    void OpenModule(const std::string& moduleId, bool isLocked);
    // The open module's upgrade price as its action prices it (0 without an open module).
    int64_t GetPrice() const;
    // The upgrade of the open module (null without one).
    std::shared_ptr<Actions::IPlayerAction> UpgradeAction() const;
    bool CanShowModules() const;
    bool CanEvolve(const std::string& buildingId) const;
    void UpdateBuildingValues(bool isLocked);

    ParkBuildings::Building* SelectedBuilding() const { return m_building.Get(); }
    const std::string& OpenModuleId() const { return m_moduleId; }

    void OnModuleSelected(const GameEvents::ModuleSelected& e);
    // The shown building's module was upgraded (from here, the lack popup or anywhere): the panel shows the new level.
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnEvolutionFinished(const GameEvents::EvolutionFinished& e);
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    // A show building whose renovation completed moves to its next stage: the panel closes.
    void OnBigShowRestored(const GameEvents::BigShowRestored& e);
    // The reward roads under the panel: the one of a selected show building's stage shows, built again
    // when `layout`, filled to its module's level; every road hides for other buildings.
    // The stat value of a show building's current stage module at its level (0 for any other building).
    int32_t BigShowStageValue() const;
    // Reports a press on a show building's panel: the stage upgraded (null) or "close".
    void RaiseBigShowScreenPressed(const char* pressed) const;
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
    // A building without module upgrades: its own texts in place of the module detail.
    void ApplyDescriptionLayout(const std::string& titleKey, const std::string& shortKey, const std::string& longKey);
    float GetIncomePerMinute() const;
    int64_t GetStatValue(const ParkBuildings::BuildingModuleInfo& module, int32_t level, bool second) const;

    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Visitors::EmotionManager* m_emotionManager = nullptr;
    Config* m_config = nullptr;
    Session::SessionLink m_session;
    Actions::IPlayerActions* m_actions = nullptr;

    Engine::Ref<ParkBuildings::Building> m_building;
    Engine::Ref<Visitors::VisitorGeneric> m_visitor;  // a ghost
    int32_t m_modulesCount = 0;
    std::string m_moduleId;  // empty: the summary shows
    std::shared_ptr<ParkBuildings::BuildingModuleInfo> m_moduleInfo;
    bool m_moduleLocked = false;
    int m_closeListener = 0;
    int m_upgradeListener = 0;
    int m_removeListener = 0;
    int m_switchListener = 0;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Menu
