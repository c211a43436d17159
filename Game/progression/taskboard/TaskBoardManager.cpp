/*
 * Keeps the main park's task board: it fills slots with tasks, counts progress as park actions
 * fire, pays claims and moves the player along a road of point rewards. Configuration rows become
 * road, task and slot records in BuildRecords, and Process joins these to the saved ProgressData
 * once the player data and the main park exist. A park action raises a task's count, ClaimTask
 * turns a completed task into road points, and CheckIfAllRewardsAreClaimed replaces a finished
 * road. The save is the lasting state. Slots point at Task objects that m_tasks owns, and
 * m_currentTaskSlots points into m_slots, so Reset has to drop them together.
 */
#include "Game/progression/taskboard/TaskBoardManager.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Random.h"
#include "Game/ui/attempt/Attempt.h"
#include "Game/buildings/catalogue/BuildingsManager.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/config/ProgressionRows.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/core/faces/IParkActionsService.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tasks {

using Currencies::CurrencyReason;
using Progression::ParkAction;
using VEventManager::EventManager;

// Stores the pointers and does nothing else; listening starts in Initialize and the board is built
// on the first park event. Each pointer is tested for null before it is used, so a missing service
// gives an empty answer such as no settings or 0 unlocked areas.
TaskBoardManager::TaskBoardManager(Config* config, Progress::IPlayerService* playerService,
                                   Progression::IParkActionsService* parkActions, Rewards::IRewardsProvider* rewardsProvider,
                                   Rewards::IRewardsManager* rewardsManager, Clock::IServerTimerManager* clock,
                                   Currencies::IPlayerCurrencyManager* currencies, ParkBuildings::IBuildingsManager* buildings,
                                   Mascot::IMascotsManager* mascots, Actions::IPlayerActions* intents)
    : m_config(config), m_playerService(playerService), m_parkActions(parkActions), m_rewardsProvider(rewardsProvider),
      m_rewardsManager(rewardsManager), m_clock(clock), m_currencies(currencies), m_buildings(buildings), m_mascots(mascots),
      m_intents(intents) {}

void TaskBoardManager::Initialize() {
    // The flag covers the whole set of subscriptions, not just the park action hook, so a repeated
    // Initialize registers no handler a second time. It is set even when m_parkActions is null,
    // which is why Dispose tests that pointer again.
    if (m_parkActionsHooked) return;
    m_parkActionsHooked = true;
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &TaskBoardManager::OnRetryConnection);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &TaskBoardManager::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &TaskBoardManager::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::SubscriptionExpired>(this, &TaskBoardManager::OnSubscriptionExpired);
    m_subscriptions.Listen<RefreshTasksButtonTappedEvent>(this, &TaskBoardManager::OnRefreshTasksButtonTapped);
    m_subscriptions.Listen<TaskBoardPopupClosedEvent>(this, &TaskBoardManager::OnTaskBoardPopupClosed);
    m_subscriptions.Listen<TaskBoardNotificationReadyEvent>(this, &TaskBoardManager::OnTaskBoardNotificationReady);
    // The callback is registered with this object as its key, and Dispose hands over the same key
    // to remove it.
    if (m_parkActions)
        m_parkActions->OnParkActionTriggered().Add(
            this, [this](const ParkActionsRow& row, IParkActionTarget* target) { OnParkActionTriggered(row, target); });
}

// Records and event listeners are dropped even if Initialize did not run. Clearing the flag
// afterwards lets a later Initialize hook everything up again.
void TaskBoardManager::Dispose() {
    Reset();
    m_subscriptions.Clear();
    if (!m_parkActionsHooked) return;
    m_parkActionsHooked = false;
    if (m_parkActions) m_parkActions->OnParkActionTriggered().Remove(this);
}

// ---- reads ----------------------------------------------------------------------------------------

Progress::ProgressData* TaskBoardManager::Progress() const {
    // Hands out the address of the service's own record, so writes through it change the player's
    // data directly. It is null until that data is loaded, and callers use the null as their sign
    // to do nothing.
    return m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
}

// The map entry holds a smart pointer that may itself be empty, so a park that is listed without
// data also comes back as null.
Progress::ParkData* TaskBoardManager::MainPark() const {
    auto* progress = Progress();
    if (!progress || !progress->parksData) return nullptr;
    auto* park = progress->parksData->TryGet(kMainParkId);
    return park ? park->get() : nullptr;
}

// A missing park and a park without areas both give 0, so rows that need 0 expansions still
// qualify. Slots and roads are gated by this count, while tasks are gated by a particular area id
// through MainParkHasArea.
int32_t TaskBoardManager::MainParkUnlockedAreas() const {
    auto* park = MainPark();
    return park && park->unlockedAreas ? static_cast<int32_t>(park->unlockedAreas->size()) : 0;
}

bool TaskBoardManager::MainParkHasArea(const std::string& areaId) const {
    auto* park = MainPark();
    return park && Progress::ListContains(park->unlockedAreas, areaId);
}

const VModules::GameConfiguration::ConfigLoader::Settings* TaskBoardManager::Settings() const {
    return m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
}

// Returns 0 without settings, which is why RestartTaskTimer tests the period before dividing by
// it.
float TaskBoardManager::TaskPeriodSeconds() const {
    const auto* s = Settings();
    return s ? s->taskBoardDuration.secondsValue : 0.0f;
}

Engine::DateTime TaskBoardManager::Now() const { return m_clock ? m_clock->GetCurrentDateTimeUtc() : Engine::DateTime(); }

// A result of 0 stands for missing settings as well as for a configured price of 0.
int32_t TaskBoardManager::GetRefreshTasksPrice() const {
    const auto* s = Settings();
    return s ? s->taskBoardRefreshPrice : 0;
}

Currencies::Currency TaskBoardManager::GetRefreshTasksCurrency() const {
    const auto* s = Settings();
    return s ? s->taskBoardRefreshCurrency : Currencies::Currency{};
}

// True while the unlocking area is owned, a shard cap is configured for the attraction and the
// player holds fewer shards than that cap. With a cap of 50, 49 shards give true and 50 give
// false. The answer decides whether the first entry of a road has to be claimed before the road
// counts as finished.
bool TaskBoardManager::TaskBoardSpecialAttractionActive() const {
    const auto* s = Settings();
    if (!s || !MainParkHasArea(s->taskBoardSpecialAttractionUnlockExpansionId) || !m_buildings) return false;
    const auto* max = m_buildings->MaxShardsPerBuilding();
    const int32_t* maxShards = max ? max->TryGet(kSpecialAttractionId) : nullptr;
    return maxShards && m_buildings->GetShards(kSpecialAttractionId) < *maxShards;
}

// Tests equality, not "at least": with 10 shards needed for level 0, a count of 10 gives true and
// 11 gives false.
bool TaskBoardManager::SpecialAttractionJustUnlocked() const {
    return m_buildings &&
           m_buildings->GetShards(kSpecialAttractionId) == m_buildings->GetShardsForLevel(kSpecialAttractionId, 0);
}

// ---- start ----------------------------------------------------------------------------------------

void TaskBoardManager::OnParkInitialised(const GameEvents::ParkInitialised& e) {
    // Runs for whichever park has started, since Process looks up the main park in the save by
    // itself and skips what it has already built.
    Process();
    // OnParkExpanded reads this flag, so an expansion while another park is current leaves the
    // board alone.
    m_currentParkIsMain = e.parkId == kMainParkId;
}

// Process calls this only while m_roads is unset, so the configuration is read once and read again
// only after Reset. The three containers are created before the data check because Process goes
// through m_slots without testing it.
void TaskBoardManager::BuildRecords() {
    m_roads.emplace();
    m_tasks.emplace();
    m_slots.emplace();
    if (!m_config || !m_config->HasData()) return;
    // The try sits inside the loop so that one throwing row costs only its own road. A repeated id
    // replaces the earlier record.
    for (const auto& row : m_config->TaskRewardRoad()) {
        try {
            m_roads->insert_or_assign(row.id, std::make_shared<TaskRewardRoadInfo>(row));
        } catch (const TaskRewardRoadError& error) {
            // A malformed road is a configuration fault: that road is left out, the others still run.
            BFTLogger::LogError(error.what());
        }
    }
    for (const auto& row : m_config->Tasks()) {
        auto task = std::make_shared<Task>(row);
        if (!TaskCanProgress(*task))
            BFTLogger::LogWarning("[TaskBoardManager] the task " + row.id + " waits on the park action \"" + row.parkActionId +
                                  "\", which is not configured or which nothing in this game advances: the board does not offer it");
        // The task is stored even after the warning. ProcessCurrentTasks and GetNewTaskForTheSlot
        // test TaskCanProgress again before they put a task in a slot.
        m_tasks->insert_or_assign(row.id, std::move(task));
    }
    for (const auto& row : m_config->TaskBoardSlots()) m_slots->insert_or_assign(row.id, std::make_shared<Slot>(row));
}

// Can be called repeatedly, because each stage is built only if it is absent. The stages depend on
// each other in this order: records, road, slots, then the tasks in the slots.
void TaskBoardManager::Process() {
    if (!m_roads) BuildRecords();
    auto* progress = Progress();
    // Without loaded data or a main park the road and slots stay unset, so the next
    // ParkInitialised event tries again.
    if (progress && MainPark()) {
        if (!m_currentRoad) ProcessCurrentRoad(false);
        if (!m_currentTaskSlots) {
            m_currentTaskSlots.emplace();
            const int32_t areas = MainParkUnlockedAreas();
            for (auto& [id, slot] : *m_slots) {
                slot->SetUnlocked(areas >= slot->expansionsNeeded);
                // These are plain pointers to slots that m_slots owns, so they are good only until
                // m_slots is reset or rebuilt.
                m_currentTaskSlots->push_back(slot.get());
            }
            // A new deadline starts only when no tasks are saved, so a restart keeps the one
            // already running. The test has to come before ProcessCurrentTasks, which fills the
            // saved map and would make it look like a board already in use.
            if (!progress->currentTasksInSlots || progress->currentTasksInSlots->empty())
                progress->currentTasksFinishDate = Now().AddSeconds(TaskPeriodSeconds());
            ProcessCurrentTasks();
            std::string board;
            for (const Slot* slot : *m_currentTaskSlots)
                board += " " + slot->id + "=" + (!slot->unlocked ? std::string("(locked)") : slot->taskAssigned ? slot->taskAssigned->id : std::string("(none)"));
            BFTLogger::Log("[TaskBoardManager] board of the main park, road " + (m_currentRoad ? m_currentRoad->id : std::string("(none)")) + ":" + board);
        }
    }
    // Catches a road whose rewards were all claimed in the save but which was not yet replaced.
    if (m_currentRoad) CheckIfAllRewardsAreClaimed();
}

// ---- roads ----------------------------------------------------------------------------------------

bool TaskBoardManager::TakeRoad(const std::shared_ptr<TaskRewardRoadInfo>& road) {
    // Sets the live road and its saved id together, so a restart finds the same road. With no road
    // or no player data it returns false and changes nothing.
    auto* progress = Progress();
    if (!road || !progress) return false;
    m_currentRoad = road;
    progress->currentTaskBoardRewardRoadId = road->id;
    // Kept once: the saved road is taken again at every start.
    if (!road->loopRoad && !Progress::ListContains(progress->nonLoopRoadsAlreadySelected, road->id)) {
        // A road that does not loop is marked as used when it is taken, not when it is finished,
        // and from then on `selectable` in ProcessCurrentRoad refuses it.
        if (!progress->nonLoopRoadsAlreadySelected) progress->nonLoopRoadsAlreadySelected.emplace();
        progress->nonLoopRoadsAlreadySelected->push_back(road->id);
    }
    return true;
}

// Picks the live road in one of three ways. With no saved id it takes the first fitting road, with
// moveOn false it resumes the saved road, and with moveOn true it takes the next selectable road
// after the saved one, starting over from the front if none follows.
void TaskBoardManager::ProcessCurrentRoad(bool moveOn) {
    auto* progress = Progress();
    if (!progress || !m_roads) return;
    auto selectable = [progress](const TaskRewardRoadInfo& road) {
        return road.loopRoad || !Progress::ListContains(progress->nonLoopRoadsAlreadySelected, road.id);
    };
    // Takes the first road in map order that needs no more expansions than the main park has and
    // is still selectable, so the order of m_roads is the order of preference.
    auto chooseFresh = [&]() -> bool {
        const int32_t areas = MainParkUnlockedAreas();
        for (auto& [id, road] : *m_roads)
            if (road->expansionsNeeded <= areas && selectable(*road)) return TakeRoad(road);
        return false;
    };
    bool taken = false;
    const auto& saved = progress->currentTaskBoardRewardRoadId;
    if (!saved || saved->empty()) {
        taken = chooseFresh();
    } else if (!moveOn) {
        // Resumed without asking `selectable`, because a one-time road is already in the used list
        // from the first time it was taken and would be refused here.
        if (auto* road = m_roads->TryGet(*saved)) {
            taken = TakeRoad(*road);
        } else {
            // The saved id no longer matches a configured road, so it is cleared and the player
            // starts on a fresh one.
            progress->currentTaskBoardRewardRoadId.reset();
            taken = chooseFresh();
        }
    } else {
        bool passed = false;
        for (auto& [id, road] : *m_roads) {
            // This test stands before the match below, so the finished road itself is not chosen
            // in the round that finds it, even if it loops.
            if (passed && selectable(*road)) {
                taken = TakeRoad(road);
                break;
            }
            // The value test has to come first: the id is cleared on the match, and later rounds
            // would otherwise dereference an empty optional.
            if (progress->currentTaskBoardRewardRoadId && id == *progress->currentTaskBoardRewardRoadId) {
                passed = true;
                progress->currentTaskBoardRewardRoadId.reset();
            }
        }
        // Nothing followed the finished road, so the search starts over. With a one-time road A
        // and looping roads B and C, finishing C skips the used A and returns to B, provided B's
        // expansions are reached.
        if (!taken) taken = chooseFresh();
    }
    // Last resort so that the board still has a road to show. It bypasses TakeRoad, so neither the
    // saved id nor the list of used roads records this choice.
    if (!taken && !m_roads->empty()) {
        m_currentRoad = m_roads->begin()->second;
        BFTLogger::LogError("CurrentRoad is null, there is an error getting a road because this should have a value");
    }
}

// Entry 0 of a road is handled apart from the rest and counts only while the special attraction is
// active. Take entries of 120, 50 and 100 points with the last two claimed: without the attraction
// the road ends at 100. With it the road stays until entry 0 is claimed too, and then ends at 120.
void TaskBoardManager::CheckIfAllRewardsAreClaimed() {
    auto* progress = Progress();
    if (!m_currentRoad || !progress) return;
    const auto& entries = m_currentRoad->roadRewards;
    const bool special = TaskBoardSpecialAttractionActive();
    auto claimed = [progress](const TaskRoadReward& entry) {
        return Progress::ListContains(progress->currentTaskBoardRoadRewardsClaimed, entry.FirstReward());
    };
    int32_t largest = 0;
    bool restClaimed = true;
    // Starts at 1 to leave out entry 0. Stopping early leaves `largest` incomplete, but it is read
    // only when restClaimed stayed true, and then every entry in the loop was seen. A road with no
    // entry after the first passes with `largest` at 0.
    for (size_t i = 1; i < entries.size(); ++i) {
        largest = std::max(largest, entries[i].points);
        if (!claimed(entries[i])) {
            restClaimed = false;
            break;
        }
    }
    if (restClaimed) {
        if (!special) {
            AllRewardsInTheRoadAreClaimed(largest);
            return;
        }
        if (!entries.empty() && claimed(entries[0])) {
            AllRewardsInTheRoadAreClaimed(std::max(largest, entries[0].points));
            return;
        }
    }
    // Reached with `special` true only while the road is still unfinished, because a finished one
    // has returned above.
    if (special && SpecialAttractionJustUnlocked())
        EventManager::Instance().Raise(
            GameEvents::TaskBoardSpecialAttractionUnlockedEvent{.specialAttractionId = kSpecialAttractionId});
}

// Takes the highest point threshold of the finished road and deducts it once, since claiming
// single rewards does not spend points. With 130 points and a threshold of 100, the next road
// starts at 30.
void TaskBoardManager::AllRewardsInTheRoadAreClaimed(int32_t points) {
    auto* progress = Progress();
    if (!progress) return;
    // The marks are reward ids, so any left over would make a reward with the same id on the next
    // road, or on a looping road's next round, look claimed already.
    if (progress->currentTaskBoardRoadRewardsClaimed) progress->currentTaskBoardRoadRewardsClaimed->clear();
    // The surplus carries over to the next road.
    progress->taskBoardRewardRoadPoints = std::max(0, progress->taskBoardRewardRoadPoints - points);
    // ProcessCurrentRoad finds its place from the saved id, not from this pointer. Clearing it
    // first means the finished road does not stay live if no other road can be taken.
    m_currentRoad.reset();
    ProcessCurrentRoad(true);
    EventManager::Instance().Raise(TaskBoardRewardRoadUpdatedEvent{});
}

// ---- tasks ----------------------------------------------------------------------------------------

void TaskBoardManager::ProcessCurrentTasks() {
    auto* progress = Progress();
    // m_tasks needs no test of its own here: the slot list is created after BuildRecords, and
    // Reset drops both.
    if (!progress || !m_currentTaskSlots) return;
    const int32_t areas = MainParkUnlockedAreas();
    for (Slot* slot : *m_currentTaskSlots) {
        if (slot->expansionsNeeded > areas) continue;
        const std::string* saved = progress->currentTasksInSlots ? progress->currentTasksInSlots->TryGet(slot->id) : nullptr;
        auto* task = saved ? m_tasks->TryGet(*saved) : nullptr;
        // A saved task is restored only if its park action can still advance it; otherwise the
        // slot is treated as if nothing had been saved.
        if (task && TaskCanProgress(**task)) {
            SetTaskToSlot(*slot, **task);
        } else {
            // A saved task that no longer exists (or none) gets a new pick.
            if (!progress->currentTasksInSlots) progress->currentTasksInSlots.emplace();
            // The old entry has to go before the pick, because TaskInSomeSlot reads this map and
            // would still count the old task as being on the board.
            progress->currentTasksInSlots->erase(slot->id);
            // Starts with the strictest search: tasks of the slot's own set and no repeats.
            // GetNewTaskForTheSlot loosens these limits itself when nothing fits.
            GetNewTaskForTheSlot(*slot, slot->type, false, true, false);
        }
    }
    // Runs after all slots are filled, so that one announcement covers the whole board.
    CheckIfThereIsTaskAvailableToClaim();
}

// Joins a task to its slot and brings in the saved progress and claim mark. It does not record
// which task the slot holds; SaveAndSetTaskToSlot does that before calling here.
void TaskBoardManager::SetTaskToSlot(Slot& slot, Task& task) {
    auto* progress = Progress();
    if (!progress) return;
    task.SetRewardInfo(m_rewardsProvider ? m_rewardsProvider->GetReward(task.reward) : nullptr);
    if (task.type == TaskType::Journey) {
        task.SetCurrentProgressValue(JourneyProgress(task));
    } else if (task.type == TaskType::Routine) {
        if (!progress->currentTasksProgress) progress->currentTasksProgress.emplace();
        int32_t* value = progress->currentTasksProgress->TryGet(task.id);
        // A routine task seen for the first time in this set gets a saved count of 0, while one
        // restored after a restart goes on from its saved value.
        if (!value) value = &((*progress->currentTasksProgress)[task.id] = 0);
        task.SetCurrentProgressValue(*value);
    }
    slot.SetTaskAssigned(&task);
    // Restores the mark after a restart, so a task already paid is not offered for claiming again.
    // With no saved mark the slot keeps the flag it has.
    if (const bool* claimed = progress->currentTasksClaimed ? progress->currentTasksClaimed->TryGet(slot.id) : nullptr)
        slot.claimed = *claimed;
}

// The park-action counter rebuilds its counts from the save at every start,
// and a ride under construction or an evolution under way is not in those
// counts yet: read alone, a journey reached before a restart would go back
// (2/2 to 1/2). The highest count a journey has seen is kept in the task
// progress record and a lower count never replaces it.
int32_t TaskBoardManager::JourneyProgress(const Task& task) {
    // The conditional yields a temporary map, and binding it to a const reference keeps it alive
    // until the method ends, as the iterator below requires.
    const auto& counts = m_parkActions ? m_parkActions->ParkActionsTimesTriggered() : std::map<std::string, int32_t>{};
    auto it = counts.find(task.parkActionId);
    const int32_t counted = it == counts.end() ? 0 : it->second;
    auto* progress = Progress();
    if (!progress) return counted;
    if (!progress->currentTasksProgress) progress->currentTasksProgress.emplace();
    // Taken by reference, so raising `kept` writes the saved record directly. With 2 kept and 1
    // counted it stays 2; with 3 counted it becomes 3.
    int32_t& kept = (*progress->currentTasksProgress)[task.id];
    kept = std::max(kept, counted);
    return kept;
}

// The slot map is written as soon as a task is chosen, so the pick for the next slot sees it
// through TaskInSomeSlot and can avoid a repeat.
void TaskBoardManager::SaveAndSetTaskToSlot(Slot& slot, Task& task) {
    auto* progress = Progress();
    if (!progress) return;
    if (!progress->currentTasksInSlots) progress->currentTasksInSlots.emplace();
    progress->currentTasksInSlots->insert_or_assign(slot.id, task.id);
    SetTaskToSlot(slot, task);
}

// By the saved slot map: a new task set empties it first, so a Journey task not yet claimed is picked again.
bool TaskBoardManager::TaskInSomeSlot(const Task& task) const {
    auto* progress = Progress();
    if (!progress || !progress->currentTasksInSlots) return false;
    for (const auto& [slotId, taskId] : *progress->currentTasksInSlots)
        if (taskId == task.id) return true;
    return false;
}

// Concerns one task id only. It is asked when a new task is picked; a task already saved in a slot
// is restored without it.
bool TaskBoardManager::TaskBlockedByRemovedAds(const Task& task) const {
    return task.id == kWatchAdsTaskId && m_playerService && m_playerService->IsPlayerDataLoaded() &&
           m_playerService->Ads().remove_ads_purchased;
}

// Journey slots take the first fitting journey and fall back to a routine task; routine slots pick
// at random. When nothing fits, the method calls itself with looser limits: own set without
// repeats, own set with repeats, any set with repeats, then an error. A journey fallback enters at
// any set without repeats and then follows the last two steps. The recursion ends because
// allowRepeats does not go back to false once it is true.
void TaskBoardManager::GetNewTaskForTheSlot(Slot& slot, TaskType kind, bool repeating, bool checkSet, bool allowRepeats) {
    auto* progress = Progress();
    if (!progress || !m_tasks) return;
    // Clears the claimed flag once, on the first call; the widening calls pass `repeating` as true
    // and skip this.
    if (!repeating) slot.SetClaimed(false, true);
    if (kind == TaskType::Journey) {
        // The first match wins, so journeys are handed out in the order of m_tasks. Completed ones
        // are left out through the saved list that ClaimTask extends.
        for (auto& [id, task] : *m_tasks) {
            if (task->type != TaskType::Journey || task->set != slot.set || !MainParkHasArea(task->unlockAreaId)) continue;
            if (Progress::ListContains(progress->journeyTasksAlreadyCompleted, task->id) || TaskInSomeSlot(*task)) continue;
            if (TaskBlockedByRemovedAds(*task) || !TaskCanProgress(*task)) continue;
            SaveAndSetTaskToSlot(slot, *task);
            return;
        }
        // No journey is left for this slot, so it gets a routine task of any set instead of
        // staying empty.
        GetNewTaskForTheSlot(slot, TaskType::Routine, true, false, false);
        return;
    }
    if (kind != TaskType::Routine) {
        BFTLogger::LogError("Unknown TaskType in slot: " + slot.id);
        return;
    }
    std::vector<Task*> candidates;
    for (auto& [id, task] : *m_tasks) {
        if (task->type != TaskType::Routine || (checkSet && task->set != slot.set)) continue;
        if (!MainParkHasArea(task->unlockAreaId) || (!allowRepeats && TaskInSomeSlot(*task))) continue;
        // Besides the trigger test, a routine task must be achievable in the player's present
        // state; for example, a mascot level-up is left out when no suitable mascot can rise
        // further.
        if (!TaskCanProgress(*task) || !IsPossibleToCompleteTheTask(*task) || TaskBlockedByRemovedAds(*task)) continue;
        candidates.push_back(task.get());
    }
    if (!candidates.empty()) {
        // The index must stay below the number of candidates, so with 3 candidates only 0, 1 and 2
        // are usable.
        Task* picked = candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
        SaveAndSetTaskToSlot(slot, *picked);
        return;
    }
    // Widen the search: repeats on the board first, then tasks of any set.
    if (!allowRepeats) {
        GetNewTaskForTheSlot(slot, TaskType::Routine, true, true, true);
    } else if (checkSet) {
        GetNewTaskForTheSlot(slot, TaskType::Routine, true, false, true);
    } else {
        BFTLogger::LogError("The slot: " + slot.id +
                            " don't have a task assigned to it. Review in the data sheet that there is at least 1 task for "
                            "each slot. Task set and task type have to match. Also be careful that slots need a task "
                            "available in the current expansion.");
    }
}

// Null covers both missing configuration and an unknown action id. TaskCanProgress reads null as
// "cannot progress", so neither case puts a task on the board.
const TaskBoardManager::ParkActionsRow* TaskBoardManager::ParkActionOf(const Task& task) const {
    if (!m_config || !m_config->HasData()) return nullptr;
    for (const auto& r : m_config->ParkActions())
        if (r.id == task.parkActionId) return &r;
    return nullptr;
}

bool TaskBoardManager::TaskCanProgress(const Task& task) const { return TaskCanProgress(task, ParkActionOf(task)); }

bool TaskBoardManager::TaskCanProgress(const Task& task, const ParkActionsRow* row) {
    // A task moves only by its park action's live trigger: without a row, or on a kind nothing in this game raises,
    // it would hold its slot for good.
    (void)task;
    return row && Progression::HasLiveTrigger(row->type);
}

// Answers false only where the saved state shows that a routine task cannot be completed. Other
// task types, missing configuration, an unknown action and kinds without a case below all give
// true, so this narrows the choice and does not replace TaskCanProgress.
bool TaskBoardManager::IsPossibleToCompleteTheTask(const Task& task) const {
    if (task.type != TaskType::Routine || !m_config || !m_config->HasData()) return true;
    const ParkActionsRow* row = nullptr;
    for (const auto& r : m_config->ParkActions())
        if (r.id == task.parkActionId) row = &r;
    if (!row) return true;
    auto* progress = Progress();
    // Either pointer may be null here; each case tests the ones it needs and answers false without
    // them.
    auto* park = MainPark();
    using ParkBuildings::BuildingCategory;
    using ParkBuildings::BuildingType;
    using ParkBuildings::ModuleStat;
    const int32_t target = task.progressData.completeTaskValue;
    auto moduleOf = [this](const std::string& moduleId) { return m_buildings ? m_buildings->GetModule(moduleId) : nullptr; };

    switch (row->type) {
        // With a mascot named in the row, that one alone decides; with an empty column, one mascot
        // below its top level is enough. Only mascots present in the saved progression are
        // considered, and an entry without data counts as 0 shards.
        case ParkAction::LevelUpMascot: {
            if (!progress || !progress->mascotProgression || !m_mascots) return false;
            for (auto& [id, data] : *progress->mascotProgression) {
                if (!row->mascot.empty() && id != row->mascot) continue;
                const int32_t shards = data ? data->totalShards : 0;
                if (!m_mascots->GetMascotProgressionInLevel(id, shards).isMaxLevel) return true;
                if (!row->mascot.empty()) return false;
            }
            return false;
        }
        case ParkAction::LevelUpTrophy: {
            // The row's mascot column names the trophy. A trophy has a next tier while its value is below its last threshold.
            if (!progress) return false;
            for (const auto& trophy : m_config->Trophies()) {
                if (!row->mascot.empty() && trophy.id != row->mascot) continue;
                // A trophy named by the row must already appear in one of the two saved
                // progression records. When the column is empty this check is skipped and any
                // configured trophy may qualify.
                if (!row->mascot.empty() && !(progress->trophiesProgression && progress->trophiesProgression->contains(trophy.id)) &&
                    !(progress->trophiesProgressionValue && progress->trophiesProgressionValue->contains(trophy.id)))
                    return false;
                // With thresholds of 10, 50 and 100, a value of 99 still leaves a tier to reach
                // and 100 does not. The test for an empty list must come first because back()
                // needs an element.
                if (!trophy.tierLevelUp.empty() && progress->GetTrophyProgressionValue(trophy.id) < trophy.tierLevelUp.back())
                    return true;
                if (!row->mascot.empty()) return false;
            }
            return false;
        }
        case ParkAction::UpgradeEntranceTicket:
        case ParkAction::UpgradeBusCapacity: {
            if (!park || !park->buildingsData || !m_buildings) return false;
            const ModuleStat stat =
                row->type == ParkAction::UpgradeEntranceTicket ? ModuleStat::EntryTicket : ModuleStat::BusCapacity;
            // The first entrance building settles the answer: its module for the wanted stat is
            // tested against the task's target, and an entrance without such a module gives false.
            for (auto& [id, record] : *park->buildingsData) {
                if (!record || record->type != BuildingType::Entrance) continue;
                if (!record->modules) return false;
                for (auto& [moduleId, module] : *record->modules) {
                    auto info = moduleOf(moduleId);
                    if (info && info->statModified() == stat)
                        return m_buildings->ModuleCanUpgradeMoreThanOnce(info.get(), module.get(), target);
                }
                return false;
            }
            return false;
        }
        case ParkAction::UpgradeShop:
        case ParkAction::UpgradeService:
        case ParkAction::UpgradeAttraction: {
            if (!park || !park->buildingsData || !m_buildings) return false;
            // Attraction rows name their building in the attraction column, shop and service rows
            // in the building column. An empty value means that any building of the kind will do.
            const std::string& filter = row->type == ParkAction::UpgradeAttraction ? row->attraction : row->building;
            for (auto& [id, record] : *park->buildingsData) {
                if (!record) continue;
                // Shops are recognised by the Food type, services by a helper that tests the type,
                // and attractions by category instead of type.
                const bool kind = row->type == ParkAction::UpgradeShop      ? record->type == BuildingType::Food
                                  : row->type == ParkAction::UpgradeService ? ParkBuildings::BuildingsManager::IsBuildingServiceType(record->type)
                                                                            : record->category == BuildingCategory::Attraction;
                if (!kind) continue;
                // The id inside the record takes precedence over the map key when both exist.
                const std::string recordId = record->id.value_or(id);
                if (!filter.empty() && recordId != filter) continue;
                bool upgradable = false;
                if (record->modules)
                    for (auto& [moduleId, module] : *record->modules) {
                        auto info = moduleOf(moduleId);
                        if (!info) continue;
                        // Without a named building, one upgradable module in any matching building
                        // is enough. With one, a module of that building is tested against the
                        // task's target value.
                        if (filter.empty() ? m_buildings->ModuleCanUpgrade(info.get(), module.get())
                                           : m_buildings->ModuleCanUpgradeMoreThanOnce(info.get(), module.get(), target)) {
                            upgradable = true;
                            break;
                        }
                    }
                if (upgradable) return true;
                // The named building has been found and cannot meet the task, so looking at the
                // others would not change the answer.
                if (!filter.empty()) return false;
            }
            return false;
        }
        default:
            return true;
    }
}

// ---- progress and claims --------------------------------------------------------------------------

void TaskBoardManager::OnParkActionTriggered(const ParkActionsRow& row, IParkActionTarget*) {
    auto* progress = Progress();
    if (!m_currentTaskSlots || !progress) return;
    // Goes through all slots without stopping at the first match, since several slots may hold
    // tasks that wait on the same action.
    for (Slot* slot : *m_currentTaskSlots) {
        Task* task = slot->taskAssigned;
        if (!slot->unlocked || !task || task->parkActionId != row.id) continue;
        // Read before the count changes, so the completion events fire only on the step that
        // completes the task. With a target of 3, going from 2 to 3 raises them and further
        // actions do not.
        const bool wasComplete = task->progressData.TaskCompleted();
        if (task->type == TaskType::Journey) {
            // Reads the service's total instead of adding 1, so this action is included only if
            // the service has counted it before triggering.
            task->SetCurrentProgressValue(JourneyProgress(*task));
        } else if (task->type == TaskType::Routine) {
            if (!progress->currentTasksProgress) progress->currentTasksProgress.emplace();
            // A reference into the saved map, so the increment below updates the save and the task
            // together.
            int32_t& value = (*progress->currentTasksProgress)[task->id];
            task->SetCurrentProgressValue(++value);
        }
        if (task->progressData.TaskCompleted() && !wasComplete && !slot->claimed) {
            auto& bus = EventManager::Instance();
            bus.Raise(TaskAvailableToClaimUpdatedEvent{.availableToClaim = true});
            // Seconds until the deadline, used to work out how long the set has been running: with
            // a period of 3600 and 600 left, the reported duration is 3000. Past the deadline this
            // is negative and the duration exceeds the period.
            const float left = static_cast<float>((progress->currentTasksFinishDate - Now()).TotalSeconds());
            bus.Raise(TaskCompletedEvent{.taskId = task->id,
                                         .taskType = task->type,
                                         .points = task->roadPoints,
                                         .set = task->set,
                                         .rewardId = task->reward,
                                         .duration = TaskPeriodSeconds() - left});
        }
    }
}

// Unknown covers missing data, an unknown slot and a slot without a task. The claimed flag is
// tested before completion, because a paid task still reads as completed.
ClaimState TaskBoardManager::TaskClaimState(const std::string& slotId) const {
    if (!Progress() || !m_currentTaskSlots) return ClaimState::Unknown;
    for (const Slot* slot : *m_currentTaskSlots) {
        if (slot->id != slotId) continue;
        if (!slot->taskAssigned) return ClaimState::Unknown;
        if (slot->claimed) return ClaimState::Claimed;
        return slot->taskAssigned->progressData.TaskCompleted() ? ClaimState::Claimable : ClaimState::NotReady;
    }
    return ClaimState::Unknown;
}

bool TaskBoardManager::ClaimTask(const std::string& slotId) {
    if (TaskClaimState(slotId) != ClaimState::Claimable) return false;
    auto* progress = Progress();
    // Dereferenced without a check because Claimable was returned above only after player data,
    // this slot and its task were all found.
    Slot* slot = *std::find_if(m_currentTaskSlots->begin(), m_currentTaskSlots->end(), [&](const Slot* s) { return s->id == slotId; });
    const Task& task = *slot->taskAssigned;
    // Set before the first event goes out, so a listener that asks for the state or claims again
    // during the sequence gets Claimed.
    slot->claimed = true;
    if (task.type == TaskType::Journey) {
        if (!progress->journeyTasksAlreadyCompleted) progress->journeyTasksAlreadyCompleted.emplace();
        // Puts the journey on the list that GetNewTaskForTheSlot skips, so it is not offered
        // again.
        progress->journeyTasksAlreadyCompleted->push_back(task.id);
    }
    auto& bus = EventManager::Instance();
    // Opens the reward sequence that the finish event closes below; the claim mark, the reward and
    // the points are all applied between the two.
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = CurrencyReason::TaskCompletedReward});
    if (!progress->currentTasksClaimed) progress->currentTasksClaimed.emplace();
    progress->currentTasksClaimed->insert_or_assign(slot->id, true);
    if (m_rewardsManager) m_rewardsManager->ApplyReward(task.reward, CurrencyReason::TaskCompletedReward, Popups::PopupReason::TaskBoard);
    // The road and pass points are part of what the claim pays: they go into
    // the record before the sequence's end saves it, with the claimed mark.
    progress->taskBoardRewardRoadPoints += task.roadPoints;
    if (progress->setupPass) progress->passToken += task.roadPoints;
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    bus.Raise(
        TaskBoardPressedEvent{.result = "claim_task", .taskId = task.id, .pointsGainedOnClaimTask = task.roadPoints});
    bus.Raise(GameEvents::PassUpdateTokenEvent{});
    // Comes last because it may put new tasks in every slot. If the deadline passed while finished
    // tasks were waiting, claiming the last of them lets the new set in.
    CheckIfUpdateTimerAndTasks();
    return true;
}

// Entries are identified by their first reward id, and the first match decides. The threshold is
// inclusive: an entry at 50 points is claimable with exactly 50.
ClaimState TaskBoardManager::RoadRewardClaimState(const std::string& rewardId) const {
    auto* progress = Progress();
    if (!progress || !m_currentRoad || rewardId.empty()) return ClaimState::Unknown;
    for (const auto& entry : m_currentRoad->roadRewards) {
        if (entry.FirstReward() != rewardId) continue;
        if (Progress::ListContains(progress->currentTaskBoardRoadRewardsClaimed, rewardId)) return ClaimState::Claimed;
        return entry.points <= progress->taskBoardRewardRoadPoints ? ClaimState::Claimable : ClaimState::NotReady;
    }
    return ClaimState::Unknown;
}

// Follows the order of ClaimTask: check the state, open the sequence, write the mark, pay, then
// close it. Points are not reduced here but when the whole road is finished.
bool TaskBoardManager::ClaimRoadReward(const std::string& rewardId) {
    if (RoadRewardClaimState(rewardId) != ClaimState::Claimable) return false;
    auto* progress = Progress();
    auto& bus = EventManager::Instance();
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = CurrencyReason::TaskRoadReward});
    if (!progress->currentTaskBoardRoadRewardsClaimed) progress->currentTaskBoardRoadRewardsClaimed.emplace();
    progress->currentTaskBoardRoadRewardsClaimed->push_back(rewardId);
    if (m_rewardsManager) m_rewardsManager->ApplyReward(rewardId, CurrencyReason::TaskRoadReward, Popups::PopupReason::TaskBoard);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    bus.Raise(
        TaskBoardPressedEvent{.result = "claim_progression", .taskId = std::nullopt, .pointsGainedOnClaimTask = 0});
    // Left until the end because it may clear the claimed list, deduct the points and switch to
    // the next road.
    CheckIfAllRewardsAreClaimed();
    return true;
}

// Both automatic refresh paths ask this first, so a finished but unclaimed task holds the board
// back from being replaced.
bool TaskBoardManager::AnySlotAvailableToClaim() const {
    if (!m_currentTaskSlots) return false;
    for (const Slot* slot : *m_currentTaskSlots)
        if (slot->IsAvailableToClaim()) return true;
    return false;
}

bool TaskBoardManager::CheckIfThereIsTaskAvailableToClaim() {
    bool available = false;
    auto* progress = Progress();
    if (m_currentTaskSlots) {
        available = AnySlotAvailableToClaim();
        // Road rewards are examined only if no slot settles the answer; one reached but unclaimed
        // entry is enough.
        if (!available && m_currentRoad && progress)
            for (const auto& entry : m_currentRoad->roadRewards)
                if (entry.points <= progress->taskBoardRewardRoadPoints &&
                    !Progress::ListContains(progress->currentTaskBoardRoadRewardsClaimed, entry.FirstReward())) {
                    available = true;
                    break;
                }
    }
    // Kept so that OnTaskBoardNotificationReady can repeat the answer without working it out
    // again.
    m_rewardAvialableToClaim = available;
    EventManager::Instance().Raise(TaskAvailableToClaimUpdatedEvent{.availableToClaim = available});
    return available;
}

void TaskBoardManager::OnTaskBoardNotificationReady(const TaskBoardNotificationReadyEvent&) {
    EventManager::Instance().Raise(TaskAvailableToClaimUpdatedEvent{.availableToClaim = m_rewardAvialableToClaim});
}

// ---- refreshes ------------------------------------------------------------------------------------

void TaskBoardManager::OnRefreshTasksButtonTapped(const RefreshTasksButtonTappedEvent&) {
    if (!m_currencies) return;
    if (!m_intents) {
        BFTLogger::LogErrorOnce("[TaskBoardManager] no player intents in this context: the refresh buys nothing");
        return;
    }
    // The tasks are replaced inside this callback, so nothing on the board changes unless it is
    // invoked. Passing false marks the new set as requested by the player, not by the timer.
    auto refresh = m_intents->RefreshTasks([this] {
        GetNewTasks(false);
        EventManager::Instance().Raise(
            TaskBoardPressedEvent{.result = "refresh", .taskId = std::nullopt, .pointsGainedOnClaimTask = 0});
    });
    Actions::Attempt(refresh, m_currencies, "refresh_tasks", {.reason = Popups::PopupReason::TaskBoard});
}

void TaskBoardManager::GetNewTasks(bool automatic) {
    auto* progress = Progress();
    if (!progress) return;
    RestartTaskTimer(automatic);
    // Routine tasks count again from 0; a journey keeps the count it reached.
    Progress::OrderedMap<std::string, int32_t> kept;
    // The old counts are filtered while they still exist, using m_tasks to tell journeys from
    // routine tasks. Counts for ids no longer configured are dropped as well.
    if (progress->currentTasksProgress && m_tasks)
        for (const auto& [taskId, value] : *progress->currentTasksProgress)
            if (const auto* task = m_tasks->TryGet(taskId); task && *task && (*task)->type == TaskType::Journey)
                kept.insert_or_assign(taskId, value);
    progress->currentTasksProgress = std::move(kept);
    // Emptying the slot map forces fresh picks, since ProcessCurrentTasks would otherwise restore
    // the saved tasks. The claim marks go with it, or SetTaskToSlot would mark the new tasks as
    // already claimed.
    progress->currentTasksInSlots.emplace();
    progress->currentTasksClaimed.emplace();
    ProcessCurrentTasks();
    EventManager::Instance().Raise(NewTasksLoadedEvent{});
}

// Moves the deadline for a new set of tasks, then asks for a TaskBoard subscription at that date;
// OnSubscriptionExpired handles its end.
void TaskBoardManager::RestartTaskTimer(bool automatic) {
    auto* progress = Progress();
    if (!progress) return;
    const Engine::DateTime now = Now();
    const double elapsed = (now - progress->currentTasksFinishDate).TotalSeconds();
    const double period = TaskPeriodSeconds();
    // `elapsed` is negative while the deadline lies ahead; then, or within a second after it, a
    // full period starts from now. An overdue automatic refresh steps in whole periods from the
    // old deadline: with a period of 3600 and 9000 elapsed, floor(3.5) is 3, so the date moves by
    // 10800 and lands 1800 seconds from now.
    if (elapsed < 1)
        progress->currentTasksFinishDate = now.AddSeconds(period);
    else if (automatic && period > 0)
        // Lands within the next period after now.
        progress->currentTasksFinishDate = progress->currentTasksFinishDate.AddSeconds(period * std::floor(elapsed / period + 1));
    EventManager::Instance().Raise(GameEvents::SubscriptionRequest{
        .date = progress->currentTasksFinishDate, .subscription = GameEvents::Subscription::TaskBoard});
}

void TaskBoardManager::OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e) {
    if (e.subscription != GameEvents::Subscription::TaskBoard) return;
    // When a task is waiting to be claimed the expiry passes without a refresh, and
    // CheckIfUpdateTimerAndTasks makes up for it after a claim.
    if (m_currentTaskSlots && !AnySlotAvailableToClaim()) GetNewTasks(true);
}

void TaskBoardManager::CheckIfUpdateTimerAndTasks() {
    auto* progress = Progress();
    if (!progress || !m_currentTaskSlots) return;
    if (progress->currentTasksFinishDate < Now() && !AnySlotAvailableToClaim()) GetNewTasks(true);
}

void TaskBoardManager::OnParkExpanded(const GameEvents::ParkExpanded&) {
    if (!m_currentParkIsMain || !m_currentTaskSlots) return;
    const int32_t areas = MainParkUnlockedAreas();
    for (Slot* slot : *m_currentTaskSlots) {
        // Only slots that need exactly the new count are opened; testing for "at least" would also
        // give new tasks to slots already in play. At 3 areas a slot needing 3 opens and one
        // needing 2 keeps its task. The new area must already be in the save when the event
        // arrives.
        if (slot->expansionsNeeded != areas) continue;
        slot->SetUnlocked(true);
        GetNewTaskForTheSlot(*slot, slot->type, false, true, false);
    }
}

// Drops the records held in memory and leaves the save as it is, so the next Process rebuilds the
// same board from it. Roads are disposed before their container goes.
void TaskBoardManager::Reset() {
    if (m_roads)
        for (auto& [id, road] : *m_roads) road->Dispose();
    m_roads.reset();
    m_tasks.reset();
    m_slots.reset();
    m_currentRoad.reset();
    // Once m_slots is reset, this list holds pointers it no longer keeps alive, so it must be
    // emptied before anything reads it.
    if (m_currentTaskSlots) m_currentTaskSlots->clear();
    m_currentTaskSlots.reset();
}

}  // namespace Bustlefield::Tasks
