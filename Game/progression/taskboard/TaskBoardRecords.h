#pragma once
// The task board's run-time records, built once from the tasks, task-board
// slots and reward-road sheets and kept until a game reset, and the reader of
// a road's text ("10:[reward_a],25:[reward_b,reward_c]"). The records hold
// data and a few small operations; every decision is the board service's.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Game/types/TaskType.h"

namespace Bustlefield::Rewards { class RewardInfo; }
namespace VModules::GameConfiguration::ConfigLoader {
class Tasks;
class TaskBoardSlots;
class TaskRewardRoad;
}  // namespace VModules::GameConfiguration::ConfigLoader

namespace Bustlefield::Tasks {

using Progression::TaskType;

struct TaskProgressionData {
    int32_t currentTaskValue = 0;
    int32_t completeTaskValue = 0;
    bool TaskCompleted() const { return currentTaskValue >= completeTaskValue; }
};

class TasksInfo {
public:
    TasksInfo() = default;
    explicit TasksInfo(const VModules::GameConfiguration::ConfigLoader::Tasks& row);

    std::string id;
    std::string parkActionId;
    TaskType type = TaskType::Unknown;
    int32_t set = 0;
    std::string unlockAreaId;
    std::string reward;
    int32_t roadPoints = 0;
    std::string description;
    TaskProgressionData progressData;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo;  // set when the task is put into a slot

    void SetCurrentProgressValue(int32_t value) { progressData.currentTaskValue = value; }
    void SetRewardInfo(std::shared_ptr<Rewards::RewardInfo> info) { rewardInfo = std::move(info); }
    void Dispose() {}
};

class TaskBoardSlotsInfo {
public:
    TaskBoardSlotsInfo() = default;
    explicit TaskBoardSlotsInfo(const VModules::GameConfiguration::ConfigLoader::TaskBoardSlots& row);

    std::string id;
    TaskType type = TaskType::Unknown;
    int32_t expansionsNeeded = 0;
    int32_t set = 0;
    bool unlocked = false;
    TasksInfo* taskAssigned = nullptr;     // owned by the service's task map
    TasksInfo* oldTaskAssigned = nullptr;  // what the slot showed before its last change (the refresh animation)
    bool claimed = false;
    bool oldClaimed = false;

    void SetUnlocked(bool value) { unlocked = value; }
    // The previous task becomes the old one; on an empty slot the new task is also the old one.
    void SetTaskAssigned(TasksInfo* task) {
        oldTaskAssigned = taskAssigned ? taskAssigned : task;
        taskAssigned = task;
    }
    void SetClaimed(bool value, bool saveOldClaimed) {
        if (saveOldClaimed) oldClaimed = claimed;
        claimed = value;
    }
    bool IsAvailableToClaim() const {
        return taskAssigned && !claimed && taskAssigned->progressData.TaskCompleted();
    }
    void Dispose() {}
};

// One threshold of a road: only the first reward id is shown, claimed and checked.
struct TaskRoadReward {
    int32_t points = 0;
    std::vector<std::string> rewards;
    const std::string& FirstReward() const {
        static const std::string none;
        return rewards.empty() ? none : rewards.front();
    }
    void Dispose() { rewards.clear(); }
};

// One road. Entry 0 is its exclusive entry, required and shown only while the
// board's special attraction is active; the text lists the top threshold first.
class TaskRewardRoadInfo {
public:
    TaskRewardRoadInfo() = default;
    // Throws TaskRewardRoadError when the row's road text is malformed.
    explicit TaskRewardRoadInfo(const VModules::GameConfiguration::ConfigLoader::TaskRewardRoad& row);

    std::string id;
    int32_t expansionsNeeded = 0;
    bool loopRoad = false;
    std::vector<TaskRoadReward> roadRewards;

    void Dispose() {
        for (auto& entry : roadRewards) entry.Dispose();
        roadRewards.clear();
    }
};

class TaskRewardRoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TaskRewardRoadParser {
public:
    // The entries of a road text, in text order; empty for an empty text.
    // Throws TaskRewardRoadError naming the fault and the whole text.
    static std::vector<TaskRoadReward> ParseRoads(const std::string& text);
};

}  // namespace Bustlefield::Tasks
