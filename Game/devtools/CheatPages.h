#pragma once
// The pages of the developers' cheat menu (CheatMenu.h). Each acts only
// through the public services and the event bus; none keeps game state.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/devtools/CheatGroup.h"
#include "Game/types/HandObjectType.h"
#include "Game/types/HatType.h"
#include "Game/types/MoodComponent.h"
#include "Game/types/Popup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/progression/TournamentEvents.h"
#include "Game/events/economy/VIPEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace VModules::GameConfiguration::ConfigLoader { class Offers; class GachaBoxes; class Buildings; }
namespace GameEvents { struct ToggleScoreAutoUpdate; struct ClearTournamentData; }
namespace Engine::UI { class Text; }
namespace Bustlefield::UIWidgets { class HoldButtonLogic; }
class Config;

namespace Bustlefield {
class IAsyncProcessor;
namespace Progress { class IPlayerService; }
namespace ParksSystem { class IParksManager; class IParksLoader; }
namespace ParkFeatures { class IParkTokensService; }
namespace Online { class IFriendReferralManager; }
namespace ParkReport { class IParkReportManager; }
namespace Tasks { class ITaskBoardManager; class IPassManager; }
namespace Touch { class CameraMover; }
namespace LocalizationMgr { class ILocalizationManager; }
namespace Tournaments { class ITournamentsManager; }
namespace Shops { class IOffersService; }
namespace Gacha { class IGachaService; }
namespace Clock { class IServerTimerManager; }
namespace Visitors { class EmotionManager; class VisitorGeneric; }
namespace ParkBuildings { class IBuildingsManager; }
namespace Session { class ParkSession; }
namespace Mascot { class IMascotsManager; }
namespace ParkTrophies { class ITrophiesManager; }
namespace Popups { struct PopupInfoSettings; }
}  // namespace Bustlefield

namespace Bustlefield::Devtools {
class Test;

class LocalizationDebug;
class ObjectSpawnerToggle;

// Every visitor of the scene whose object is active (pooled ones are left alone).
std::vector<Visitors::VisitorGeneric*> ActiveVisitors();

// The report's two headline figures with the raw values, or "" without either processor.
std::string ParkReportStatsText(const ParkReport::IParkReportManager* report);

class CheatParkReportGroup : public CheatGroup {
public:
    Engine::UI::Text* m_frequencyText = nullptr;
    Engine::UI::Text* m_minFrequencyText = nullptr;
    Engine::UI::Text* m_statsSwitchText = nullptr;
    Engine::UI::Text* m_frequencySwitchText = nullptr;

    void Build(Engine::Transform* parent);
    void Setup(ParkReport::IParkReportManager* parkReportManager, IAsyncProcessor* routineRunner, float updateFrequency);
    void ManageListeners(bool add) override;
    void Dispose() override;

    void OnUpdateParkReportStats(bool show);
    void OnUpdateParkReportWithFrequency(bool on);
    void OnSliderValueChanged(float seconds);
    bool RoutineRunning() const { return m_routine.has_value(); }
    float Frequency() const { return m_updateParkReportFrequency; }
    bool StatsShown() const { return m_statsShown; }

private:
    void TryStartRoutine();
    void StopRoutine();
    Engine::Routine Recalculate();

    VModules::Buttons::VButtonUI* m_statsSwitch = nullptr;
    VModules::Buttons::VButtonUI* m_frequencySwitch = nullptr;
    VModules::Buttons::VButtonUI* m_slower = nullptr;
    VModules::Buttons::VButtonUI* m_faster = nullptr;
    ParkReport::IParkReportManager* m_parkReportManager = nullptr;
    IAsyncProcessor* m_routineRunner = nullptr;
    float m_updateParkReportFrequency = 0;
    bool m_statsShown = false;
    bool m_frequencyOn = false;
    std::optional<Engine::RoutineHandle> m_routine;
};

// The park camera's inertia: its braking factor up and down by 0.05 within 0..1.
class CameraInertiaGroup : public CheatGroup {
public:
    Engine::UI::Text* m_inertiaValueText = nullptr;
    void Build(Engine::Transform* parent);
    void ManageListeners(bool add) override;
    // Adds the delta (0 shows the current factor); the label reads "Inertia: 0.00".
    void UpdateCameraInertiaValue(float delta);

private:
    VModules::Buttons::VButtonUI* m_increaseInertiaButton = nullptr;
    VModules::Buttons::VButtonUI* m_decreaseInertiaButton = nullptr;
    UIWidgets::HoldButtonLogic* m_increaseInertiaHold = nullptr;
    UIWidgets::HoldButtonLogic* m_decreaseInertiaHold = nullptr;
    Engine::Ref<Touch::CameraMover> m_cameraMover;
};

// The localization module's debug display: identifiers, the longest texts, empty texts, or off.
class CheatLocalisationMenuGroup : public CheatGroup {
public:
    // The translators' switch to the next language of the settings' order.
    LocalizationMgr::ILocalizationManager* m_localizationManager = nullptr;
    // The current language's id, the next-language and identifier switches.
    LocalizationDebug* m_localizationDebug = nullptr;
    void Build(Engine::Transform* parent);
    void SetLocalizationManager(LocalizationMgr::ILocalizationManager* manager);
    void ManageListeners(bool add) override;

private:
    std::vector<std::pair<VModules::Buttons::VButtonUI*, std::function<void()>>> m_entries;
};

class CheatDebugInfoGroup : public CheatGroup {
public:
    CheatParkReportGroup* m_parkReportGroup = nullptr;
    CameraInertiaGroup* m_cameraInertiaGroup = nullptr;
    CheatLocalisationMenuGroup* m_cheatLocalisationMenuGroup = nullptr;
    // The interface objects the show-and-hide button flips (the park HUD).
    std::vector<Engine::Ref<Engine::GameObject>> uIList;

    void Build(Engine::Transform* parent);
    void Init(Engine::GameObject* menu, Engine::GameObject* previousGroup) override;
    void Setup(ParksSystem::IParksManager* parksManager, Tasks::IPassManager* passManager, ParksSystem::IParksLoader* parksLoader,
               ParkFeatures::IParkTokensService* tokenService, Config* config,
               Online::IFriendReferralManager* friendReferralManager, ParkReport::IParkReportManager* parkReportManager,
               IAsyncProcessor* routineRunner, Tasks::ITaskBoardManager* taskBoardManager,
               Progress::IPlayerService* playerService);
    void Show() override;
    void Hide(bool closeCheatMenu) override;
    void ManageListeners(bool add) override;

    void OnToggleDecorationDebugButtonClicked();
    void OnResultsPopup();
    void OnPassResultsPopup();
    void OnMakeParkSoonerClicked();
    void OnShowHideUI();
    // With a special park available: its popups registered, then its results popup opened.
    void OnLoadParkButtonClicked(const std::string& parkId);
    void OnSetupUIPark();
    void OnGetTokens();
    void OnUnlockExpansions();
    void FriendReferralClicked();
    void AddProgressToAllTasksClicked();
    void AddProgressToTaskBoardRoad();
    void OnParkFull();
    void OnRefreshCount();
    // The VIP club: the running pass dropped now, or the pass's days moved back so a day's gems are due.
    void RemoveVIPStatus();
    void ForceVIPDailyGems();
    bool DecorationDebug() const { return m_enableDecorationDebug; }

private:
    struct Entry {
        VModules::Buttons::VButtonUI* button;
        void (CheatDebugInfoGroup::*action)();
    };
    std::vector<Entry> m_entries;
    VModules::Buttons::VButtonUI* m_parkReportButton = nullptr;
    VModules::Buttons::VButtonUI* m_localizationsButton = nullptr;
    VModules::Buttons::VButtonUI* m_cameraInertiaButton = nullptr;
    bool m_enableDecorationDebug = false;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Tasks::IPassManager* m_passManager = nullptr;
    ParksSystem::IParksLoader* m_parksLoader = nullptr;
    ParkFeatures::IParkTokensService* m_tokenService = nullptr;
    Config* m_config = nullptr;
    Online::IFriendReferralManager* m_friendReferralManager = nullptr;
    Tasks::ITaskBoardManager* m_taskBoardManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
};

class CheatVisitorsGroup : public CheatGroup {
public:
    void Build(Engine::Transform* parent);
    void Setup(Visitors::EmotionManager* emotionManager, const std::vector<int32_t>& visitorMoodVisualStages);
    void ManageListeners(bool add) override;

    // Every active visitor: all present moods to 0, then Fun, Thrill and Cute to ratio × 100.
    void SetAllVisitorsRegularMood(float ratio);
    // Every active visitor: all present moods to 0, then this one to its critical 100.
    void SetAllVisitorsMood(Visitors::MoodComponent mood);
    void SetAllVisitorsHat(Visitors::HatType hat);
    void SetAllVisitorsHandObject(Visitors::HandObjectType handObject);
    void ResetEmotionsUnlock();
    // The debug spawner: while on, the entrance spawns one visitor each physics step.
    void ToggleVisitorSpawn();
    // The park's own visitor spawner switched off or on again.
    void ToggleSpawner();

    // The ratios of the stage buttons, in order (0 first).
    const std::vector<float>& StageRatios() const { return m_stageRatios; }

private:
    struct Entry {
        VModules::Buttons::VButtonUI* button;
        std::function<void()> action;
    };
    std::vector<Entry> m_entries;
    std::vector<float> m_stageRatios;
    Visitors::EmotionManager* m_emotionManager = nullptr;
    Engine::UI::Text* m_spawnText = nullptr;
};

// A page of many buttons shown a screenful at a time, with buttons to the previous and next screenful.
class CheatListGroup : public CheatGroup {
public:
    static constexpr int kPerPage = 27;
    void Build(Engine::Transform* parent, const std::string& title);
    void AddItem(const std::string& name, const std::string& label, std::function<void()> action);
    void ManageListeners(bool add) override;
    void Show() override;
    void ShowPage(int page);
    int Page() const { return m_page; }
    int PageCount() const;

private:
    struct Entry {
        VModules::Buttons::VButtonUI* button;
        std::function<void()> action;
    };
    std::vector<Entry> m_items;
    VModules::Buttons::VButtonUI* m_previous = nullptr;
    VModules::Buttons::VButtonUI* m_next = nullptr;
    int m_page = 0;
};

// The live offers of the offers service, written to the log and shown, each time the page is shown.
class CheatOffersInfoGroup : public CheatGroup {
public:
    Engine::UI::Text* m_linesText = nullptr;
    void Build(Engine::Transform* parent);
    void Setup(Shops::IOffersService* offersService);
    void Show() override;
    // The lines of the log: "active: N", the active ids, "pending: N", the pending ids.
    std::vector<std::string> Lines() const;

private:
    Shops::IOffersService* m_offersService = nullptr;
};

class CheatOffersTopGroup : public CheatGroup {
public:
    CheatOffersInfoGroup* m_info = nullptr;
    CheatListGroup* m_control = nullptr;
    CheatListGroup* m_popups = nullptr;

    void Build(Engine::Transform* parent);
    void Init(Engine::GameObject* menu, Engine::GameObject* previousGroup) override;
    void Setup(const std::vector<VModules::GameConfiguration::ConfigLoader::Offers>* offers,
               Shops::IOffersService* offersService, const Popups::PopupInfoSettings* gamePopups,
               const Popups::PopupInfoSettings* systemPopups);
    void ManageListeners(bool add) override;

    void OnOfferItemClicked(const VModules::GameConfiguration::ConfigLoader::Offers& offer);
    void OnPopupItemClicked(Popups::Popup popup);

private:
    VModules::Buttons::VButtonUI* m_statusButton = nullptr;
    VModules::Buttons::VButtonUI* m_controlButton = nullptr;
    VModules::Buttons::VButtonUI* m_popupsButton = nullptr;
    const Popups::PopupInfoSettings* m_gamePopups = nullptr;
    const Popups::PopupInfoSettings* m_systemPopups = nullptr;
};

class CheatGachaGroup : public CheatGroup {
public:
    void Build(Engine::Transform* parent);
    void Setup(const std::vector<VModules::GameConfiguration::ConfigLoader::GachaBoxes>* gachaBoxes,
               Clock::IServerTimerManager* serverTimerManager, Gacha::IGachaService* gachaService,
               Progress::IPlayerService* playerService);
    void ManageListeners(bool add) override;

    // The boxes other boxes wait for and that were never opened, once each, in sheet order.
    std::vector<std::string> BoxesToUnlock() const;
    void UnlockGachaBoxesButtonClicked();
    void MinimizeCountdownFreeGachaButtonClicked();
    // The gacha test scene over the park.
    void OpenGachaTestScene();

private:
    VModules::Buttons::VButtonUI* m_testScene = nullptr;
    VModules::Buttons::VButtonUI* m_unlock = nullptr;
    VModules::Buttons::VButtonUI* m_countdown = nullptr;
    const std::vector<VModules::GameConfiguration::ConfigLoader::GachaBoxes>* m_vGachaBoxes = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Gacha::IGachaService* m_gachaService = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
};

class CheatMascotsGroup : public CheatGroup {
public:
    void Build(Engine::Transform* parent);
    void Setup(Mascot::IMascotsManager* mascotsManager, Config* config, Progress::IPlayerService* playerService,
               ParkTrophies::ITrophiesManager* trophiesManager);
    void ManageListeners(bool add) override;

    // Every mascot of the sheet one level up (a record made where none is); the level event for each.
    void UpgradeMascots();
    // Every mascot record removed, with its level event down to 0.
    void DowngradeMascots();
    // Every trophy of the sheet one tier up (from below the first threshold to exactly it).
    void UpgradeTrophies();

private:
    VModules::Buttons::VButtonUI* m_upgradeMascotsButton = nullptr;
    VModules::Buttons::VButtonUI* m_downgradeMascotsButton = nullptr;
    VModules::Buttons::VButtonUI* m_upgradeTrophiesButton = nullptr;
    Mascot::IMascotsManager* m_mascotsManager = nullptr;
    Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParkTrophies::ITrophiesManager* m_trophiesManager = nullptr;
};

class CheatAttractionsGroup : public CheatGroup {
public:
    Engine::UI::Text* m_attractionIdText = nullptr;

    void Build(Engine::Transform* parent);
    void Setup(const std::vector<VModules::GameConfiguration::ConfigLoader::Buildings>* buildings,
               Progress::IPlayerService* playerService, ParkBuildings::IBuildingsManager* buildingsManager,
               Session::ParkSession* session);
    void Show() override;
    void ManageListeners(bool add) override;

    // The ride selected in the park, or null (logged either way).
    const VModules::GameConfiguration::ConfigLoader::Buildings* GetDataAttractionSelected();
    void OnSelectedBuildingUpdated();
    // The selected ride taken out of its slot, made a fresh copy (reset) or raised to its limits, and built again.
    void ResetButtonClicked();
    void MaximizeModulesButtonClicked();
    // Every building's shards at its maximum, with the shard events of each.
    void MaximizeShards();
    bool ResetBuilding(const VModules::GameConfiguration::ConfigLoader::Buildings& row);
    bool RebuildPending() const { return m_rebuildPending; }
    // The attraction template loader on this page's button.
    Test* m_templateLoader = nullptr;

private:
    // Takes the ride out of its slot; false (nothing raised) for a ride in storage.
    bool RemoveFromSlot(const VModules::GameConfiguration::ConfigLoader::Buildings& row, int32_t& slotIndex);
    Engine::Routine DelayedAttractionPlacement(const VModules::GameConfiguration::ConfigLoader::Buildings* row, int32_t slotIndex);

    struct Entry {
        VModules::Buttons::VButtonUI* button;
        void (CheatAttractionsGroup::*action)();
    };
    std::vector<Entry> m_entries;
    VModules::Buttons::VButtonUI* m_resetButton = nullptr;
    VModules::Buttons::VButtonUI* m_maximizeModulesButton = nullptr;
    const std::vector<VModules::GameConfiguration::ConfigLoader::Buildings>* m_vBuildings = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Session::ParkSession* m_session = nullptr;
    const VModules::GameConfiguration::ConfigLoader::Buildings* m_currentAttractionSelected = nullptr;
    bool m_rebuildPending = false;
};

// Reserved for logins with external account providers: no provider is listed, so only its back button answers.
class CheatLoginGroup : public CheatGroup {
public:
    void Build(Engine::Transform* parent);
    void Setup();
};

class CheatBuildingsGroup : public CheatGroup {
public:
    void Build(Engine::Transform* parent);
    void Setup(Progress::IPlayerService* playerService, ParkBuildings::IBuildingsManager* buildingsManager);
    void ManageListeners(bool add) override;

    // The current park's service buildings and decorations that its save holds are unlocked; saved.
    void UnlockButtonClicked();
    // Every construction or evolution running in the current park ends now, as a paid skip ends it.
    void FinishConstructionsClicked();
    // The big show's renovation, cooldown and running show driven to their end.
    void OnRenovateBigShowsClicked();
    void OnBigShowsCooldownClicked();
    void OnBigShowsEndShowClicked();

private:
    struct Entry {
        VModules::Buttons::VButtonUI* button;
        void (CheatBuildingsGroup::*action)();
    };
    std::vector<Entry> m_entries;
    Progress::IPlayerService* m_playerService = nullptr;
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
};

class CheatTournamentsGroup : public CheatGroup {
public:
    Engine::UI::Text* m_tournamentIdText = nullptr;
    Engine::UI::Text* m_rankText = nullptr;
    Engine::UI::Text* m_autoUpdateText = nullptr;

    void Build(Engine::Transform* parent);
    void Setup(Tournaments::ITournamentsManager* tournamentsManager) { m_tournamentsManager = tournamentsManager; }
    void Show() override;
    void Hide(bool closeCheatMenu) override;
    void ManageListeners(bool add) override;

    void ToggleCheatGroupElements();
    void OnShowLeaderboardButtonClicked();
    void OnFinishTournamentButtonClicked();
    void OnClearTournamentDataClicked();
    void OnSetLocalUserRankButtonClicked();
    // The rank input: a whole number is clamped to 1..20 and written back; other texts stay as they are.
    void OnInputFieldValueChanged(const std::string& text);
    void OnToggleValueChanged(bool on);
    const std::string& RankInput() const { return m_rankInput; }
    bool AutoUpdateSwitch() const { return m_autoUpdate; }
    // Whether the tournament's controls are on show.
    bool ControlsShown() const;

private:
    void OnToggleScoreAutoUpdate(const GameEvents::ToggleScoreAutoUpdate& e);
    void OnClearTournamentData(const GameEvents::ClearTournamentData& e);
    void SetSwitch(bool on);

    std::vector<VModules::Buttons::VButtonUI*> m_tournamentButtons;  // shown only while a tournament runs
    VModules::Buttons::VButtonUI* m_setRank = nullptr;
    VModules::Buttons::VButtonUI* m_rankUp = nullptr;
    VModules::Buttons::VButtonUI* m_rankDown = nullptr;
    VModules::Buttons::VButtonUI* m_leaderboard = nullptr;
    VModules::Buttons::VButtonUI* m_finish = nullptr;
    VModules::Buttons::VButtonUI* m_clear = nullptr;
    VModules::Buttons::VButtonUI* m_autoUpdateSwitch = nullptr;
    std::string m_rankInput;
    bool m_autoUpdate = false;
    Tournaments::ITournamentsManager* m_tournamentsManager = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

class CheatPerformanceGroup : public CheatGroup {
public:
    Engine::UI::Text* m_physicsTimeText = nullptr;
    Engine::UI::Text* m_skipAdditionalFramesText = nullptr;
    Engine::UI::Text* m_optimizeInvisibleFlowableText = nullptr;
    Engine::UI::Text* m_optimizeInvisibleVisitorsText = nullptr;

    void Build(Engine::Transform* parent);
    void Setup(Session::ParkSession* session);
    void ManageListeners(bool add) override;

    // The game-speed factor: stored in the park session, shown with three decimals, UpdateGameSpeed raised.
    void OnPhysicsTimeChanged(float value);
    void OnSkipAdditionalFramesButtonPressed();
    void OnOptimizeInvisibleFlowablesButtonPressed();
    void OnOptimizeInvisibleVisitorsButtonPressed();
    float SliderValue() const { return m_slider; }

private:
    void RefreshLabels();
    struct Entry {
        VModules::Buttons::VButtonUI* button;
        std::function<void()> action;
    };
    std::vector<Entry> m_entries;
    Session::ParkSession* m_session = nullptr;
    float m_slider = 1;
};

}  // namespace Bustlefield::Devtools
