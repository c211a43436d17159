#pragma once
// One entry of the tournament leaderboard (the player or a simulated opponent).
#include <cstdint>
#include <utility>

#include "Game/persistence/SaveTypes.h"

namespace Bustlefield::Progress {

class TournamentCompetitor {
public:
    Text competitorId;
    bool isLocalPlayer = false;
    Text competitorName;
    int64_t competitorExperience = 0;
    int32_t competitorRank = 0;  // 1 is the first place

    TournamentCompetitor() = default;
    TournamentCompetitor(Text id, bool localPlayer, Text name)
        : competitorId(std::move(id)), isLocalPlayer(localPlayer), competitorName(std::move(name)) {}

    bool IsInsideThreeFirstPositions() const { return competitorRank < 4; }

    bool operator==(const TournamentCompetitor&) const = default;
};

}  // namespace Bustlefield::Progress
