#pragma once
// The tournaments' own events: a tournament started or finished, the hand-out
// of its rewards, the reset of its saved state, and the developers' controls
// over the scores.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"

namespace GameEvents {

// A tournament started for a special park (the HUD button may show).
struct TournamentStarted {};

// The running tournament ended with the local player's rank.
struct TournamentFinished {
    int32_t rank = 0;
    std::vector<std::string> rewardsGained{};  // the rank's reward ids, then its configured trophy for ranks 1 to 3
    int64_t totalScore = 0;                  // the local player's score
    std::string parkId{};                    // the tournament's park
    int64_t diffWithFirstPlaceScore = 0;     // first place's score minus the local score
};

// The rewards popup closed: the pending rewards are handed out one by one.
struct ProvideTournamentRewards {};

// Every tournament field of the save returns to "no tournament".
struct ClearTournamentData {};

// Developers' switch: while off, recomputations leave every score as it stands.
struct ToggleScoreAutoUpdate {
    bool state = true;
};

// Developers' control: scores are rewritten so that the local player lands on this rank.
struct ForceLocalUserRank {
    int32_t desiredRank = 1;
};

// Developers' control: the running tournament ends now.
struct ForceTournamentFinish {};

// The HUD's leaderboard button was tapped (for the statistics).
struct LeaderboardButtonPressed {
    int32_t rank = 0;
    int64_t diffWithFirstPlace = 0;
};

}  // namespace GameEvents
