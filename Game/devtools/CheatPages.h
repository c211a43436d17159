#pragma once
// The pages of the developers' cheat menu (CheatMenu.h). Each acts only
// through the public services and the event bus; none keeps game state.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Game/devtools/CheatGroup.h"
#include "Game/types/HandObjectType.h"
#include "Game/types/HatType.h"
#include "Game/types/MoodComponent.h"
#include "Game/types/Popup.h"
#include "VEventManager/Subscriptions.h"

namespace VModules::GameConfiguration::ConfigLoader { class Offers; class GachaBoxes; }
namespace GameEvents { class ToggleScoreAutoUpdate; class ClearTournamentData; }
namespace Engine::UI { class Text; }
class Config;

namespace Bustlefield {
class IAsyncProcessor;
namespace Progress { class IPlayerService; }
namespace ParksSystem { class IParksManager; class IParksLoader; }
namespace ParkFeatures { class IParkTokensService; }
namespace Online { class IFriendReferralManager; }
namespace ParkReport { class IParkReportManager; }
namespace Tasks { class ITaskBoardManager; }
namespace Tournaments { class ITournamentsManager; }
namespace Shops { class IOffersService; }
namespace Gacha { class IGachaService; }
namespace Clock { class IServerTimerManager; }
namespace Visitors { class EmotionManager; class VisitorGeneric; }
namespace ParkBuildings { class IBuildingsManager; }
namespace Session { class ParkSession; }
namespace Popups { struct PopupInfoSettings; }
}  // namespace Bustlefield

namespace Bustlefield::Devtools {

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

class CheatDebugInfoGroup : public CheatGroup {
public:
    CheatParkReportGroup* m_parkReportGroup = nullptr;

    void Build(Engine::Transform* parent);
    void Init(Engine::GameObject* menu, Engine::GameObject* previousGroup) override;
    void Setup(ParksSystem::IParksManager* parksManager, ParkFeatures::IParkTokensService* tokenService, Config* config,
               Online::IFriendReferralManager* friendReferralManager, ParkReport::IParkReportManager* parkReportManager,
               IAsyncProcessor* routineRunner, Tasks::ITaskBoardManager* taskBoardManager,
               Progress::IPlayerService* playerService);
    void Show() override;
    void Hide(bool closeCheatMenu) override;
    void ManageListeners(bool add) override;

    void OnToggleDecorationDebugButtonClicked();
    void OnGetTokens();
    void OnUnlockExpansions();
    void FriendReferralClicked();
    void AddProgressToAllTasksClicked();
    void AddProgressToTaskBoardRoad();
    void OnParkFull();
    void OnRefreshCount();
    bool DecorationDebug() const { return m_enableDecorationDebug; }

private:
    struct Entry {
        VModules::Buttons::VButtonUI* button;
        void (CheatDebugInfoGroup::*action)();
    };
    std::vector<Entry> m_entries;
    bool m_enableDecorationDebug = false;
    ParksSystem::IParksManager* m_parksManager = nullptr;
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

class CheatOffersTopGroup : public CheatGroup {
public:
    void Build(Engine::Transform* parent);
    void Setup(const std::vector<VModules::GameConfiguration::ConfigLoader::Offers>* offers,
               Shops::IOffersService* offersService, const Popups::PopupInfoSettings* gamePopups,
               const Popups::PopupInfoSettings* systemPopups);
    void ManageListeners(bool add) override;

    // The live offers into the log under the tag "Offers"; the lines written are returned too.
    std::vector<std::string> OnStatusTap();
    void OnOfferItemClicked(const VModules::GameConfiguration::ConfigLoader::Offers& offer);
    void OnPopupItemClicked(Popups::Popup popup);
    // The offer buttons' rows, in sheet order.
    const std::vector<const VModules::GameConfiguration::ConfigLoader::Offers*>& OfferRows() const { return m_offerRows; }

private:
    struct Entry {
        VModules::Buttons::VButtonUI* button;
        std::function<void()> action;
    };
    std::vector<Entry> m_entries;
    std::vector<const VModules::GameConfiguration::ConfigLoader::Offers*> m_offerRows;
    Shops::IOffersService* m_offersService = nullptr;
    const Popups::PopupInfoSettings* m_gamePopups = nullptr;
    const Popups::PopupInfoSettings* m_systemPopups = nullptr;
    Engine::GameObject* m_offerList = nullptr;
    Engine::GameObject* m_popupList = nullptr;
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

private:
    VModules::Buttons::VButtonUI* m_unlock = nullptr;
    VModules::Buttons::VButtonUI* m_countdown = nullptr;
    const std::vector<VModules::GameConfiguration::ConfigLoader::GachaBoxes>* m_vGachaBoxes = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Gacha::IGachaService* m_gachaService = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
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
