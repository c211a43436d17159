#pragma once
// The task board of the main park: a handful of tasks in slots that open as
// the main park grows, each advanced by its park action, claimed for its
// reward and road points; the points fill a road of rewards. The whole task
// set is replaced when its period ends (unless a finished task waits to be
// claimed) or when the player pays for a refresh. Its state lives in the
// progress record, changed in place (scheduled saving writes it; the reward
// sequence after a claim saves with its own reason).
//
// Bound once in the base-parks context; Empty until a ParkInitialised finds a
// "main" park in the save, then Running; a reset (RetryConnectionEvent, dispose)
// drops the built records and keeps the saved fields. The screen reads it
// through ITaskBoardManager, claims through ITaskBoardClaims (the claim
// action) and talks to it through the task-board events.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "Engine/Time/DateTime.h"
#include "Game/core/faces/ITaskBoardClaims.h"
#include "Game/types/Currency.h"
#include "Game/types/OrderedMap.h"
#include "Game/progression/taskboard/TaskBoardRecords.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/services/SubscriptionEvents.h"

class Config;
class IParkActionTarget;
namespace GameEvents { struct ParkInitialised; struct ParkExpanded; struct SubscriptionExpired; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace Bustlefield::Progress { class IPlayerService; class ProgressData; class ParkData; }
namespace Bustlefield::Progression { class IParkActionsService; }
namespace Bustlefield::Rewards { class IRewardsProvider; class IRewardsManager; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; }
namespace Bustlefield::Mascot { class IMascotsManager; }
namespace Bustlefield::Actions { class IPlayerActions; }
namespace VModules::GameConfiguration::ConfigLoader { class ParkActions; class Settings; }

namespace Bustlefield::Tasks {

struct RefreshTasksButtonTappedEvent;
struct TaskBoardPopupClosedEvent;
struct TaskBoardNotificationReadyEvent;

template <class V>
using ById = Progress::OrderedMap<std::string, V>;

class ITaskBoardManager {
public:
    virtual ~ITaskBoardManager() = default;
    // Null while the board is empty (before the main park starts, after a reset).
    virtual const ById<std::shared_ptr<TaskRewardRoadInfo>>* RoadsInfo() const = 0;
    virtual const TaskRewardRoadInfo* CurrentRoad() const = 0;
    // (The task and slot maps' getters carry Get: their records' class names are taken.)
    virtual const ById<std::shared_ptr<Tasks::TasksInfo>>* GetTasksInfo() const = 0;
    virtual const ById<std::shared_ptr<Tasks::TaskBoardSlotsInfo>>* GetTaskBoardSlotsInfo() const = 0;
    virtual const std::vector<Tasks::TaskBoardSlotsInfo*>* CurrentTaskSlots() const = 0;
    virtual int32_t GetRefreshTasksPrice() const = 0;
    virtual Currencies::Currency GetRefreshTasksCurrency() const = 0;
    virtual bool TaskBoardSpecialAttractionActive() const = 0;
    // Replaces the task set when its period is over and no task waits to be claimed.
    virtual void CheckIfUpdateTimerAndTasks() = 0;
};

class TaskBoardManager : public ITaskBoardManager,
                         public ITaskBoardClaims,
                         public Engine::DI::IInitializable,
                         public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<ITaskBoardManager, ITaskBoardClaims>;
    using ParkActionsRow = VModules::GameConfiguration::ConfigLoader::ParkActions;
    static constexpr const char* kMainParkId = "main";
    static constexpr const char* kSpecialAttractionId = "frankenstein";
    static constexpr const char* kWatchAdsTaskId = "task_watch_ads";

    // Every service but the config, player and park actions may be null (the feasibility checks they serve then say no).
    TaskBoardManager(Config* config, Progress::IPlayerService* playerService, Progression::IParkActionsService* parkActions,
                     Rewards::IRewardsProvider* rewardsProvider, Rewards::IRewardsManager* rewardsManager,
                     Clock::IServerTimerManager* clock, Currencies::IPlayerCurrencyManager* currencies,
                     ParkBuildings::IBuildingsManager* buildings, Mascot::IMascotsManager* mascots,
                     Actions::IPlayerActions* intents = nullptr);

    void Initialize() override;
    void Dispose() override;

    const ById<std::shared_ptr<TaskRewardRoadInfo>>* RoadsInfo() const override { return m_roads ? &*m_roads : nullptr; }
    const TaskRewardRoadInfo* CurrentRoad() const override { return m_currentRoad.get(); }
    const ById<std::shared_ptr<Tasks::TasksInfo>>* GetTasksInfo() const override { return m_tasks ? &*m_tasks : nullptr; }
    const ById<std::shared_ptr<Tasks::TaskBoardSlotsInfo>>* GetTaskBoardSlotsInfo() const override {
        return m_slots ? &*m_slots : nullptr;
    }
    const std::vector<Tasks::TaskBoardSlotsInfo*>* CurrentTaskSlots() const override {
        return m_currentTaskSlots ? &*m_currentTaskSlots : nullptr;
    }
    int32_t GetRefreshTasksPrice() const override;
    Currencies::Currency GetRefreshTasksCurrency() const override;
    bool TaskBoardSpecialAttractionActive() const override;
    void CheckIfUpdateTimerAndTasks() override;

    // A claim pays the reward inside the reward open sequence, adds the task's
    // road and pass points and raises `TaskBoardPressedEvent` once.
    ClaimState TaskClaimState(const std::string& slotId) const override;
    bool ClaimTask(const std::string& slotId) override;
    ClaimState RoadRewardClaimState(const std::string& rewardId) const override;
    bool ClaimRoadReward(const std::string& rewardId) override;

    // Whether a task's park action exists and something in this game advances it live; the board offers no other task.
    static bool TaskCanProgress(const Tasks::TasksInfo& task, const ParkActionsRow* row);

    // The result of the last full availability check.
    bool RewardAvailableToClaim() const { return m_rewardAvialableToClaim; }
    // Whether a slot or a road entry waits to be claimed; stores and announces the result.
    bool CheckIfThereIsTaskAvailableToClaim();
    bool CurrentParkIsMain() const { return m_currentParkIsMain; }

private:
    using Slot = Tasks::TaskBoardSlotsInfo;
    using Task = Tasks::TasksInfo;

    void OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { Reset(); }
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    void OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e);
    void OnRefreshTasksButtonTapped(const RefreshTasksButtonTappedEvent&);
    void OnTaskBoardPopupClosed(const TaskBoardPopupClosedEvent&) { CheckIfThereIsTaskAvailableToClaim(); }
    void OnTaskBoardNotificationReady(const TaskBoardNotificationReadyEvent&);
    void OnParkActionTriggered(const ParkActionsRow& row, IParkActionTarget* target);

    void Process();
    void BuildRecords();
    void ProcessCurrentRoad(bool moveOn);
    bool TakeRoad(const std::shared_ptr<TaskRewardRoadInfo>& road);
    void ProcessCurrentTasks();
    void SetTaskToSlot(Slot& slot, Task& task);
    void SaveAndSetTaskToSlot(Slot& slot, Task& task);
    // A journey's count: the park action's, never below the highest one it had reached (kept in the save).
    int32_t JourneyProgress(const Task& task);
    void GetNewTaskForTheSlot(Slot& slot, TaskType kind, bool repeating, bool checkSet, bool allowRepeats);
    bool IsPossibleToCompleteTheTask(const Task& task) const;
    const ParkActionsRow* ParkActionOf(const Task& task) const;
    bool TaskCanProgress(const Task& task) const;
    bool TaskInSomeSlot(const Task& task) const;
    bool TaskBlockedByRemovedAds(const Task& task) const;
    void CheckIfAllRewardsAreClaimed();
    void AllRewardsInTheRoadAreClaimed(int32_t points);
    bool SpecialAttractionJustUnlocked() const;
    void GetNewTasks(bool automatic);
    void RestartTaskTimer(bool automatic);
    bool AnySlotAvailableToClaim() const;
    void Reset();

    Progress::ProgressData* Progress() const;
    Progress::ParkData* MainPark() const;
    int32_t MainParkUnlockedAreas() const;
    bool MainParkHasArea(const std::string& areaId) const;
    const VModules::GameConfiguration::ConfigLoader::Settings* Settings() const;
    float TaskPeriodSeconds() const;
    Engine::DateTime Now() const;

    std::optional<ById<std::shared_ptr<TaskRewardRoadInfo>>> m_roads;
    std::shared_ptr<TaskRewardRoadInfo> m_currentRoad;
    std::optional<ById<std::shared_ptr<Tasks::TasksInfo>>> m_tasks;
    std::optional<ById<std::shared_ptr<Tasks::TaskBoardSlotsInfo>>> m_slots;
    std::optional<std::vector<Slot*>> m_currentTaskSlots;
    bool m_currentParkIsMain = false;
    bool m_rewardAvialableToClaim = false;
    VEventManager::Subscriptions m_subscriptions;
    bool m_parkActionsHooked = false;

    Config* m_config;
    Progress::IPlayerService* m_playerService;
    Progression::IParkActionsService* m_parkActions;
    Rewards::IRewardsProvider* m_rewardsProvider;
    Rewards::IRewardsManager* m_rewardsManager;
    Clock::IServerTimerManager* m_clock;
    Currencies::IPlayerCurrencyManager* m_currencies;
    ParkBuildings::IBuildingsManager* m_buildings;
    Mascot::IMascotsManager* m_mascots;
    // The refresh's intent (null: the refresh button buys nothing).
    Actions::IPlayerActions* m_intents;
};

}  // namespace Bustlefield::Tasks
