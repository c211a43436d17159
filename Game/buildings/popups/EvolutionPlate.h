#pragma once
// The plate of a ride's upgrade panel that offers the ride's next evolution:
// the level it leads to, its price (white when the player can pay, red when
// not, and pulsing while affordable), the evolve button and up to three
// reward tiles: an improved stat, a newly unlocked module, a currency reward.
// Pressing the button runs the ride's evolution action (pays and raises
// `EvolutionStarted`; the ride takes over), or, while every builder is busy,
// first opens the skip popup and evolves once it closes with a builder free.
// Short of currency it opens the park currency's shortage popup holding that
// action, which can price the missing amount and finish the evolution.
//
// `SetRewards` fills the same tiles for the popup shown after an evolution.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/DI/Container.h"
#include "Engine/UI/UI.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/session/ParkSession.h"
#include "Game/types/ModuleStat.h"
#include "Game/core/faces/IParkActionTarget.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/ui/TapSubscriptions.h"
#include "Game/types/TextColours.h"

namespace GameEvents { struct CurrencyChanged; struct EvolutionStarted; }
namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace Bustlefield::UIWidgets { class ShardsProgressElement; }
namespace Bustlefield::Sound { class ISoundPlayer; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Currencies {
class ICurrencyViewFactory;
class IPlayerCurrencyManager;
class CurrencyItem;
class CurrencyVisualItem;
}  // namespace Bustlefield::Currencies

namespace Bustlefield::ParkBuildings {

class IBuildingsManager;
class BuildingEvolutionInfo;

// One reward tile.
class EvolutionRewardElement : public Engine::Behaviour {
public:
    Engine::UI::Image* m_icon = nullptr;
    Engine::UI::Text* m_text = nullptr;
    Engine::GameObject* m_arrowIcon = nullptr;  // an improved stat
    Engine::GameObject* m_plusIcon = nullptr;   // a new module
    Engine::Color m_modulesColor{0.35f, 0.6f, 1, 1};
    bool m_showDescription = true;
    Engine::UI::Text* m_description = nullptr;

    void SetModuleReward(ModuleStat moduleStat, bool unlock, const std::string& description);
    void SetCurrencyReward(const Currencies::CurrencyVisualItem& currencyItem, int64_t value);

    static EvolutionRewardElement* Build(Engine::Transform* parent, const std::string& name);
};

class EvolutionPlate : public Engine::Behaviour, public IParkActionTarget, public Engine::DI::Injectable<EvolutionPlate> {
public:
    void Construct(Progress::IPlayerService* playerService, Currencies::ICurrencyViewFactory* currencyViewFactory,
                   Currencies::IPlayerCurrencyManager* playerCurrencyManager, IBuildingsManager* buildingsManager,
                   Actions::IPlayerActions* actions);

    Engine::UI::Text* m_level = nullptr;
    Currencies::CurrencyItem* m_currencyItem = nullptr;
    std::vector<EvolutionRewardElement*> m_rewards;
    Engine::Color m_sufficientColor{1, 1, 1, 1};
    Engine::Color m_notSufficientColor = TextColours::kUnaffordable;
    VModules::Buttons::VButtonUI* m_evolveButton = nullptr;

    // The upgrade panel's list of the ride's next-level evolutions; the first is offered.
    void SetEvolutions(const std::string& buildingId, const std::vector<std::shared_ptr<BuildingEvolutionInfo>>& evolutions);
    void OnEvolutionButton();
    void ShowFeedback(int value) override;
    bool HasEnoughCurrency() const;

    const std::shared_ptr<BuildingEvolutionInfo>& OfferedEvolution() const { return m_evolution; }
    const std::string& BuildingId() const { return m_buildingId; }
    bool EvolveOnSkip() const { return m_evolveOnSkip; }
    // Whether the plate and its button pulse (they do while the evolution is affordable).
    bool Animating() const { return m_animating; }

    // Fills at most three tiles in order, shows exactly the filled ones; returns how many.
    int SetRewards(const std::string& buildingId, const std::vector<std::shared_ptr<BuildingEvolutionInfo>>& evolutions,
                   const std::vector<EvolutionRewardElement*>& rewards) const;

    // The plate with its tiles and button under parent.
    static EvolutionPlate* Build(Engine::Transform* parent);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);

private:
    void UpdateVisuals();
    void TryToEvolve();
    bool CurrentParkAvailable() const;

    Progress::IPlayerService* m_playerService = nullptr;
    Currencies::ICurrencyViewFactory* m_currencyViewFactory = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    IBuildingsManager* m_buildingsManager = nullptr;
    Actions::IPlayerActions* m_actions = nullptr;

    std::shared_ptr<BuildingEvolutionInfo> m_evolution;
    std::string m_buildingId;
    bool m_evolveOnSkip = false;
    bool m_animating = false;
    float m_pulseTime = 0;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_popupSubscriptions;
    VEventManager::Subscriptions m_subscriptions;
};

// The evolution part of a ride's upgrade panel: when the panel opens for the
// ride last tapped, the plate offers the ride's next-level evolutions once
// the shards the player holds of the ride pay for the next evolution (the
// modules' levels do not matter); otherwise it stays hidden.
// Once that ride starts evolving the ride takes over and the panel closes.
class UpgradePanelEvolution : public Engine::Behaviour, public Engine::DI::Injectable<UpgradePanelEvolution> {
public:
    EvolutionPlate* m_plate = nullptr;
    // The ride's shards within its evolution level, shown whenever a ride is selected.
    UIWidgets::ShardsProgressElement* m_evolutionProgress = nullptr;

    void Construct(IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                   Session::ParkSession* session, Sound::ISoundPlayer* sounds = nullptr);
    // Fills the plate for the ride (none: hidden); true when an evolution is offered.
    bool Refresh(const std::string& buildingId);

    // The ride has an evolution step left: its row lists evolutions and its saved level is below the last one's step.
    static bool CanEvolve(IBuildingsManager& buildings, const Progress::ParkData& park, const std::string& buildingId);
    // CanEvolve, every module at its limit (as the evolve action asks), and the shards held reach the
    // entry of the ride's shard road at its evolution level.
    static bool ShouldShowEvolution(IBuildingsManager& buildings, const Progress::ParkData& park, const std::string& buildingId);
    // The shards held reach the entry of the ride's shard road at its evolution level (the modules aside).
    static bool HoldsShardsForNextEvolution(IBuildingsManager& buildings, const Progress::ParkData& park,
                                            const std::string& buildingId);
    static constexpr const char* kEvolutionStartedSound = "UIupgrade";
    void OnEnable() override;
    void OnDisable() override;
    void OnEvolutionStarted(const GameEvents::EvolutionStarted& e);

    // The plate on the panel's object (the page's own when it opens).
    static UpgradePanelEvolution* Attach(Engine::GameObject* panel);

private:
    IBuildingsManager* m_buildingsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    Session::SessionLink m_session;
    std::string m_buildingId;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkBuildings
