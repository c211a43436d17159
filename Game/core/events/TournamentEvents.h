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
class TournamentStarted : public VEventManager::GameEvent {};

// The running tournament ended with the local player's rank.
class TournamentFinished : public VEventManager::GameEvent {
public:
    TournamentFinished(int32_t rank_, std::vector<std::string> rewardsGained_, int64_t totalScore_, std::string parkId_,
                       int64_t diffWithFirstPlaceScore_)
        : rank(rank_), rewardsGained(std::move(rewardsGained_)), totalScore(totalScore_), parkId(std::move(parkId_)),
          diffWithFirstPlaceScore(diffWithFirstPlaceScore_) {}

    int32_t rank = 0;
    std::vector<std::string> rewardsGained;  // the rank's reward ids, then its configured trophy for ranks 1 to 3
    int64_t totalScore = 0;                  // the local player's score
    std::string parkId;                      // the tournament's park
    int64_t diffWithFirstPlaceScore = 0;     // first place's score minus the local score
};

// The rewards popup closed: the pending rewards are handed out one by one.
class ProvideTournamentRewards : public VEventManager::GameEvent {};

// Every tournament field of the save returns to "no tournament".
class ClearTournamentData : public VEventManager::GameEvent {};

// Developers' switch: while off, recomputations leave every score as it stands.
class ToggleScoreAutoUpdate : public VEventManager::GameEvent {
public:
    explicit ToggleScoreAutoUpdate(bool state_) : state(state_) {}
    bool state = true;
};

// Developers' control: scores are rewritten so that the local player lands on this rank.
class ForceLocalUserRank : public VEventManager::GameEvent {
public:
    explicit ForceLocalUserRank(int32_t desiredRank_) : desiredRank(desiredRank_) {}
    int32_t desiredRank = 1;
};

// Developers' control: the running tournament ends now.
class ForceTournamentFinish : public VEventManager::GameEvent {};

// The HUD's leaderboard button was tapped (for the statistics).
class LeaderboardButtonPressed : public VEventManager::GameEvent {
public:
    LeaderboardButtonPressed(int32_t rank_, int64_t diffWithFirstPlace_) : rank(rank_), diffWithFirstPlace(diffWithFirstPlace_) {}
    int32_t rank = 0;
    int64_t diffWithFirstPlace = 0;
};

}  // namespace GameEvents
