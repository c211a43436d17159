#pragma once
// One configured tournament as the tournaments service keeps it: its rank
// rewards, its podium trophies, what its score counts, how fast its simulated
// opponents climb and how its leaderboard is laid out.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/types/LeaderboardDisplayType.h"
#include "Game/types/TournamentScoreType.h"

namespace Bustlefield::Progression {

// The rewards of one rank; an id written twice is granted twice.
struct TournamentRankInfo {
    int32_t rank = 0;
    std::vector<std::string> rewardsId;
    bool operator==(const TournamentRankInfo&) const = default;
};

// The trophy a podium rank earns (a row of the trophies sheet).
struct TournamentTrophy {
    int32_t rank = 0;
    std::string trophyId;
    bool operator==(const TournamentTrophy&) const = default;
};

// The range an opponent's score grows by per update, for one score type: [min, max).
struct IncrementRate {
    TournamentScoreType scoreType = TournamentScoreType::ParkRevenue;
    int32_t min = 0;
    int32_t max = 0;
    bool operator==(const IncrementRate&) const = default;
};

struct TournamentInfo {
    std::string Id;
    std::vector<TournamentRankInfo> TournamentRanks;
    std::vector<TournamentTrophy> TournamentTrophies;
    TournamentScoreType ScoreType = TournamentScoreType::ParkRevenue;
    std::vector<IncrementRate> BotScoreIncrementValue;
    int32_t BotScoreUpdateRate = 0;  // minutes between two time-driven opponent updates; 0: none
    LeaderboardDisplayType LeaderboardDisplayMode = LeaderboardDisplayType::HeaderStatic;
    std::string HeadlineString;  // text id of the leaderboard's headline
};

}  // namespace Bustlefield::Progression
