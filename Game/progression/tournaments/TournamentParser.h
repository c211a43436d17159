#pragma once
// Readers of the three text columns of a tournaments row. Separators are
// single characters and parts are taken as written (no trimming); a number
// that does not read as a decimal 32-bit integer is logged and read as 0.
//
//   ParseTournamentRewards({"1-3:x:y", "4:z"})   -> ranks 1, 2, 3 with {x, y}, rank 4 with {z}
//   ParseTournamentTrophies("1:t1,2:t2")          -> {1, t1}, {2, t2}
//   ParseTournamentIncrementRate("ParkTokens:1-5") -> {ParkTokens, 1, 5}
//
// The numbers of a rank part ("1-3") only say how many records an element
// yields; the records are numbered 1, 2, 3 ... across the whole list, so the
// elements must be written in rank order.
#include <string>
#include <vector>

#include "Game/types/TournamentInfo.h"

namespace Bustlefield::Tournaments {

class TournamentParser {
public:
    static std::vector<Progression::TournamentRankInfo> ParseTournamentRewards(const std::vector<std::string>& entries);
    // An element without exactly one ":" still yields a record, of rank 0 and no trophy (no rank matches it).
    static std::vector<Progression::TournamentTrophy> ParseTournamentTrophies(const std::string& text);
    // Elements without exactly one ":" are skipped.
    static std::vector<Progression::IncrementRate> ParseTournamentIncrementRate(const std::string& text);
};

}  // namespace Bustlefield::Tournaments
