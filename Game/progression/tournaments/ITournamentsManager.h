#pragma once
// The tournament against simulated opponents as its screens ask it. All of
// its state is in the save; a lookup that finds nothing logs an error and
// answers null.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game/persistence/TournamentCompetitor.h"
#include "Game/types/TournamentInfo.h"

namespace Bustlefield::Tournaments {

using Competitor = std::shared_ptr<Progress::TournamentCompetitor>;

class ITournamentsManager {
public:
    virtual ~ITournamentsManager() = default;
    // Brings the opponents' and the player's scores up to date, ranks everyone
    // (ties keep the stored order, the player first) and returns the list by
    // score, highest first. The stored list keeps its creation order.
    virtual std::vector<Competitor> ProcessedCompetitors() = 0;
    virtual Competitor LocalUser() const = 0;
    virtual bool IsTournamentStarted() const = 0;
    virtual std::string CurrentTournamentId() const = 0;
    // The park that names the current tournament; empty when none does.
    virtual std::string CurrentTournamentParkId() const = 0;
    virtual bool AutoUpdateScore() const = 0;
    virtual const Progression::TournamentInfo* GetTournamentInfoById(const std::string& id) const = 0;
    virtual const Progression::TournamentRankInfo* GetRankInfoByRank(int32_t rank) const = 0;
    virtual const Progression::TournamentTrophy* GetTrophyByRank(int32_t rank) const = 0;
    // The stored competitor with that rank as last computed (nothing is recomputed).
    virtual Competitor GetCompetitorByRank(int32_t rank) const = 0;
};

}  // namespace Bustlefield::Tournaments
