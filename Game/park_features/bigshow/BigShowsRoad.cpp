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
    for (const auto& m : Milestones) ids.push_back(m.rewards.empty() ? std::string() : m.rewards.front());
    return ids;
}

std::vector<BigShowRoadStageReward> BigShowsRoadParser::ParseStages(const std::string& stages) {
    std::vector<BigShowRoadStageReward> out;
    try {
        for (auto& step : Config::ReadRoadText(stages, "level")) {
            BigShowRoadStageReward milestone;
            milestone.level = step.number;
            milestone.rewards = std::move(step.rewards);
            out.push_back(std::move(milestone));
        }
    } catch (const Config::RoadTextError& e) {
        throw std::runtime_error("[ParksParser] ParseBigShowsRoad: error {" + std::string(e.what()) +
                                 "} parsing stage_rewards=" + stages);
    }
    return out;
}

}  // namespace Bustlefield::ParkFeatures
