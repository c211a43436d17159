#pragma once
// One level of the season pass: the points that reach it and its two rewards,
// the free one and the one of the paid track. A reward id is also the key of
// the claimed lists, so one id must not occur twice on one track.
#include <cstdint>
#include <string>

namespace Bustlefield::Progression {

struct PassRewardInfo {
    int32_t level = 0;
    int32_t points = 0;  // a running total: the rows climb
    std::string normalRewards;
    std::string superRewards;
    bool operator==(const PassRewardInfo&) const = default;
};

}  // namespace Bustlefield::Progression
