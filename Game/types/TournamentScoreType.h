#pragma once
// What a tournament score counts.
#include <cstdint>

namespace Bustlefield::Progression {

enum class TournamentScoreType : int32_t {
    ParkRevenue = 0,
    ParkTokens = 1,
};

}  // namespace Bustlefield::Progression
