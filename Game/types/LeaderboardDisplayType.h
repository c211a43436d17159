#pragma once
// How a tournament leaderboard is shown.
#include <cstdint>

namespace Bustlefield::Progression {

enum class LeaderboardDisplayType : int32_t {
    HeaderStatic = 0,
    FullScrollable = 1,
    Mixed = 2,
};

}  // namespace Bustlefield::Progression
