#pragma once
// One button of the upgrade panel's module row: the module's stat icon, its
// level (or the evolution that unlocks it), its maximum, whether the next
// level is affordable and whether its detail is open; a module paid in gems
// has a coloured face. A tap raises `ModuleSelected`. The panel refills it on
// every building refresh (UpdateState); between refreshes the button follows
// its currency's balance by itself through its currency watcher.
//
// States, exactly one level state shown: max (the module cannot be upgraded
// now), locked (below its unlock evolution and not max), ready (affordable)
// or level (not affordable). The cost is the next level's price as the
// upgrade action charges it (costCoef × cost, halves to even, for a soft
// module that resets on evolution); 0 when maxed out.
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Game/types/Currency.h"
#include "Game/ui/widgets/CurrencyWidgets.h"

namespace Engine::UI { class Text; class Image; }
namespace VModules::Buttons { class VButtonUI; class ToggleFeedback; class ColorStyleFeedback; class ColorStylizer; }
namespace VModules::ProceduralPolygons { class ProceduralPolygon; }
namespace Bustlefield::Progress { class BuildingsData; class ModulesData; }
namespace Bustlefield::ParkBuildings { class BuildingModuleInfo; class BuildingEvolutionInfo; }

namespace Bustlefield::Menu {

class ModuleButton : public Engine::Behaviour, public UIWidgets::ICurrencyUIChanger {
public:
    // The two looks of the button's plate (a locked module is shown disabled unless selected).
    enum class Look { Enabled, Disabled };

    VModules::Buttons::VButtonUI* m_button = nullptr;
    // The plate's looks: the toggle switches it to the selected look; the colour
    // feedback gives the disabled look and goes back to the resting one.
    VModules::Buttons::ToggleFeedback* m_toggleFeedback = nullptr;
    VModules::Buttons::ColorStyleFeedback* m_colorStyleFeedback = nullptr;
    Engine::UI::Image* m_icon = nullptr;
    Engine::Color m_iconOnColor{1, 1, 1, 1};
    Engine::Color m_iconOffColor{0.85f, 0.85f, 0.85f, 1};
    Engine::Color m_iconDisabledColor{0.45f, 0.45f, 0.45f, 1};
    Engine::GameObject* m_lockedState = nullptr;
    Engine::GameObject* m_noFundsState = nullptr;
    Engine::GameObject* m_availableState = nullptr;
    Engine::GameObject* m_upgradeReadyState = nullptr;
    Engine::GameObject* m_levelState = nullptr;
    Engine::GameObject* m_levelMaxState = nullptr;
    Engine::UI::Text* m_currentLevel = nullptr;
    Engine::UI::Text* m_upgradeCurrentLevel = nullptr;
    Engine::UI::Text* m_unlockLevel = nullptr;
    VModules::ProceduralPolygons::ProceduralPolygon* m_foreground = nullptr;
    Engine::Color m_gemsLockedColor{0, 0, 0, 1};
    Engine::Color m_gemsSelectedColor{1, 1, 1, 1};
    Engine::Color m_gemsNotSelectedColor{0.5f, 0.5f, 0.5f, 1};
    UIWidgets::CurrencyUIChanger* m_currencyUiChanger = nullptr;

    // The module this button stands for; then UpdateState with the rest.
    void Set(const std::string& attractionId, const std::string& moduleId,
             std::shared_ptr<ParkBuildings::BuildingModuleInfo> moduleInfo, const Progress::BuildingsData& buildingData,
             const Progress::ModulesData* moduleProgress, const ParkBuildings::BuildingEvolutionInfo* evolution,
             Currencies::Currency moduleCurrency, int64_t playerCurrencyAmount, bool moduleCanUpgrade);
    void UpdateState(const Progress::BuildingsData& buildingData, const Progress::ModulesData* moduleProgress,
                     const ParkBuildings::BuildingEvolutionInfo* evolution, Currencies::Currency moduleCurrency,
                     int64_t playerCurrencyAmount, bool moduleCanUpgrade);
    void SetSelected(bool selected);
    void OnPress();
    // Points the guide at this button, once the ride's upgrade step is done.
    void ShowTutorialMask();

    int64_t GetCurrencyLimit() const override { return m_upgradeCost; }
    bool OnCurrencyUIChange(bool sufficient) override;

    const std::string& AttractionId() const { return m_attractionId; }
    const std::string& ModuleId() const { return m_moduleId; }
    bool Locked() const { return m_locked; }
    bool MaxedOut() const { return m_maxedOut; }
    int64_t UpgradeCost() const { return m_upgradeCost; }
    bool Selected() const { return m_selected; }
    Look CurrentLook() const { return m_look; }
    // The level text both level states show ("3"), or the unlock evolution while locked.
    std::string LevelText() const;

    // Once enabled, a moment later: the look the lock asks, the gem face unselected.
    void OnEnable() override;

    static ModuleButton* Build(Engine::Transform* parent, int index);
    // The plate's three looks, for whoever checks what the button shows.
    static Engine::Color RestingPlateColor();
    static Engine::Color SelectedPlateColor();
    static Engine::Color DisabledPlateColor();

private:
    void SetLook(Look look);
    void UpdateGemsModule(bool isLocked, bool isSelected);

    std::shared_ptr<ParkBuildings::BuildingModuleInfo> m_moduleInfo;
    std::string m_attractionId;
    std::string m_moduleId;
    bool m_locked = false;
    bool m_maxedOut = false;
    bool m_selected = false;
    int64_t m_upgradeCost = 0;
    int32_t m_shownLevel = 0;
    int32_t m_shownPreviousLimit = 0;
    Look m_look = Look::Enabled;
};

}  // namespace Bustlefield::Menu
