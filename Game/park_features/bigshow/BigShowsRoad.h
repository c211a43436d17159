#pragma once
// The reward roads of the show buildings' two stages: each road is a list of
// milestones (a module level and the reward ids it pays), read from the text
// of one `bigShowsRoad` row, for example "25:[r1],50:[r2,r3]".
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Bustlefield::ParkFeatures {

struct BigShowRoadStageReward {
    int32_t level = 0;
    std::vector<std::string> rewards;  // in text order; empty pieces are kept
};

class BigShowRoadInfo {
public:
    std::string Road_id;  // the module id of the stage
    std::vector<BigShowRoadStageReward> Milestones;

    std::vector<int32_t> GetRewardsLevel() const;
    std::vector<std::string> GetRewardsIds() const;
    void Dispose() { Milestones.clear(); }
};

class BigShowsRoadParser {
public:
    // Throws std::runtime_error with "[ParksParser] ParseBigShowsRoad: error {…} parsing stage_rewards=<text>"
    // on a chunk without exactly one ":" or a level that is not a number. An empty text gives no milestones.
    static std::vector<BigShowRoadStageReward> ParseStages(const std::string& stages);
};

}  // namespace Bustlefield::ParkFeatures
