/*
 * Turns road text into milestones and offers their levels and first rewards as parallel lists.
 */
#include "Game/park_features/bigshow/BigShowsRoad.h"

#include "Game/config/RoadText.h"

namespace Bustlefield::ParkFeatures {

std::vector<int32_t> BigShowRoadInfo::GetRewardsLevel() const {
    std::vector<int32_t> levels;
    for (const auto& m : Milestones) levels.push_back(m.level);
    return levels;
}

std::vector<std::string> BigShowRoadInfo::GetRewardsIds() const {
    std::vector<std::string> ids;
    // An empty string stands in for a milestone without rewards, keeping indexes aligned with
    // GetRewardsLevel.
    for (const auto& m : Milestones) ids.push_back(m.rewards.empty() ? std::string() : m.rewards.front());
    return ids;
}

std::vector<BigShowRoadStageReward> BigShowsRoadParser::ParseStages(const std::string& stages) {
    try {
        return Config::ReadRoadSteps(stages, "level", &BigShowRoadStageReward::level);
    } catch (const Config::RoadTextError& e) {
        // The full text goes into the message so the log entry shows which row failed.
        throw std::runtime_error("[ParksParser] ParseBigShowsRoad: error {" + std::string(e.what()) +
                                 "} parsing stage_rewards=" + stages);
    }
}

}  // namespace Bustlefield::ParkFeatures
