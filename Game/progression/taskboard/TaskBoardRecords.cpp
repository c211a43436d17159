/*
 * Turns tasks, slots and road rows into run-time records by copying their columns; a road's reward
 * text is also parsed, so constructing a road can throw TaskRewardRoadError.
 */
#include "Game/progression/taskboard/TaskBoardRecords.h"

#include "Game/config/ProgressionRows.h"
#include "Game/config/RoadText.h"

namespace Bustlefield::Tasks {

TasksInfo::TasksInfo(const VModules::GameConfiguration::ConfigLoader::Tasks& row)
    : id(row.id), parkActionId(row.parkActionId), type(row.type), set(row.set), unlockAreaId(row.unlockAreaId),
      reward(row.reward), roadPoints(row.roadPoints), description(row.description) {
    // The row's value is the target. currentTaskValue stays 0 here, so a target of 0 counts as
    // completed at once, since TaskCompleted compares with >=.
    progressData.completeTaskValue = row.value;
}

TaskBoardSlotsInfo::TaskBoardSlotsInfo(const VModules::GameConfiguration::ConfigLoader::TaskBoardSlots& row)
    : id(row.id), type(row.type), expansionsNeeded(row.expansionsNeeded), set(row.set) {}

TaskRewardRoadInfo::TaskRewardRoadInfo(const VModules::GameConfiguration::ConfigLoader::TaskRewardRoad& row)
    : id(row.id), expansionsNeeded(row.expansionsNeeded), loopRoad(row.loopRoad),
      roadRewards(TaskRewardRoadParser::ParseRoads(row.roadRewards)) {}

std::vector<TaskRoadReward> TaskRewardRoadParser::ParseRoads(const std::string& text) {
    try {
        return Config::ReadRoadSteps(text, "points", &TaskRoadReward::points);
    } catch (const Config::RoadTextError& e) {
        // Rethrown as the board's own error type, with the whole road text added so the faulty row
        // can be found.
        throw TaskRewardRoadError("[ParksParser] TaskRewardRoadParser: error {" + std::string(e.what()) +
                                  "} parsing road_rewards=" + text);
    }
}

}  // namespace Bustlefield::Tasks
