#pragma once
// The tournament of a special park against simulated opponents.
//
// A tournament starts for a park that names one (ParkInfo::tournamentId) when
// no tournament runs and the park either opens (the registry's
// announcement-countdown notice) or is entered (ParkInitialised). The player
// competes with up to nineteen opponents named from Settings.botNames; the
// player's score is the revenue or the tokens gained in that park since the
// start, the opponents' grow by configured random steps: one at the start and
// one per BotScoreUpdateRate minutes of the park's duration, caught up at the
// next read of the leaderboard. Claiming a special park's results
// (SpecialParkFinished) finishes it a frame later: the rank's rewards (and,
// for ranks 1 to 3, a trophy) wait in the save and are handed out one by one
// through the reward presentation once the player is in the main park and
// has closed the rewards popup. A restart in between hands out only what is
// still pending.
//
// All tournament state is in the save (ProgressData); the service keeps the
// parsed rows and the developers' auto-update switch. It saves at the start
// and at the finish; rewards taken from the pending list reach the save with
// the reward presentation's saves.
// Lifetime: bound in the base-parks context; Initialize, Dispose. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/DI/Hooks.h"
#include "Game/progression/tournaments/ITournamentsManager.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/progression/TournamentEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"

class Config;
namespace GameEvents {
struct ParkInitialised;
struct TournamentFinished;
struct ProvideTournamentRewards;
struct ParkNameChanged;
struct ClearTournamentData;
struct ToggleScoreAutoUpdate;
struct ForceLocalUserRank;
struct ForceTournamentFinish;
struct TutorialFinished;
struct SpecialParkFinished;
struct CurrencyChanged;
struct SpecialParkTokenGainedEvent;
struct GachaOpenSequenceFinishedEvent;
}  // namespace GameEvents
namespace Bustlefield { class IAsyncProcessor; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Progress { class IPlayerService; class ProgressData; }
namespace Bustlefield::ParksSystem { class IParksManager; class ParkInfo; }
namespace Bustlefield::Rewards { class IRewardsManager; struct RewardVFXFinishedEvent; }

namespace Bustlefield::Tournaments {

class TournamentsManager : public ITournamentsManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<ITournamentsManager>;

    TournamentsManager(Config* config, Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager,
                       Rewards::IRewardsManager* rewardsManager, Clock::IServerTimerManager* serverTimerManager,
                       IAsyncProcessor* asyncProcessor);
    ~TournamentsManager() override;

    void Initialize() override;
    void Dispose() override;

    // ---- ITournamentsManager ----
    std::vector<Competitor> ProcessedCompetitors() override;
    Competitor LocalUser() const override;
    bool IsTournamentStarted() const override;
    std::string CurrentTournamentId() const override;
    std::string CurrentTournamentParkId() const override;
    bool AutoUpdateScore() const override { return m_autoUpdateScore; }
    const Progression::TournamentInfo* GetTournamentInfoById(const std::string& id) const override;
    const Progression::TournamentRankInfo* GetRankInfoByRank(int32_t rank) const override;
    const Progression::TournamentTrophy* GetTrophyByRank(int32_t rank) const override;
    Competitor GetCompetitorByRank(int32_t rank) const override;

    const std::vector<Progression::TournamentInfo>& Tournaments() const { return m_tournaments; }
    // Starts a tournament for the park when none runs and the park names one.
    void TryStartTournament(const std::string& parkId);
    // Ends the running tournament now (the finish of a claimed special park waits a frame first).
    void FinishTournament();

private:
    void BuildCatalogue();
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkAvailable(const std::string& parkId);
    void OnTournamentFinished(const GameEvents::TournamentFinished& e);
    void OnProvideTournamentRewards(const GameEvents::ProvideTournamentRewards& e);
    void OnParkNameChanged(const GameEvents::ParkNameChanged& e);
    void OnClearTournamentData(const GameEvents::ClearTournamentData& e);
    void OnToggleScoreAutoUpdate(const GameEvents::ToggleScoreAutoUpdate& e);
    void OnForceLocalUserRank(const GameEvents::ForceLocalUserRank& e);
    void OnForceTournamentFinish(const GameEvents::ForceTournamentFinish& e);
    void OnTutorialFinished(const GameEvents::TutorialFinished& e);
    void OnSpecialParkFinished(const GameEvents::SpecialParkFinished& e);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnTokenGained(const GameEvents::SpecialParkTokenGainedEvent& e);
    void OnRewardVFXFinished(const Rewards::RewardVFXFinishedEvent& e);
    void OnGachaOpenSequenceFinished(const GameEvents::GachaOpenSequenceFinishedEvent& e);

    void StartTournament(const ParksSystem::ParkInfo& park);
    void CreateCompetitors();
    void ListenToScore();
    // One step for every opponent, drawn from the current tournament's range.
    void UpdateBotsScore();
    void UpdateBotsScoreByTime();
    void UpdateLocalScore();
    void RequestLeaderboard() const;
    void RequestRewardsPopup() const;
    void ProvideNextReward();
    void FinishHandOut();
    void StartRoutine(Engine::Routine routine);
    Engine::Routine FinishNextFrame();
    Engine::Routine NextRewardAfterBox();

    Progress::ProgressData* Progress() const;
    std::string CurrentParkId() const;
    const ParksSystem::ParkInfo* ParkById(const std::string& parkId) const;
    const Progression::TournamentInfo* Current() const;

    Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    IAsyncProcessor* m_asyncProcessor = nullptr;

    std::vector<Progression::TournamentInfo> m_tournaments;
    bool m_autoUpdateScore = true;  // never saved: on again at every start of the game
    bool m_initialized = false;
    bool m_scoreListened = false;
    std::vector<Engine::RoutineHandle> m_routines;
    std::shared_ptr<int> m_alive;  // routines started here do nothing once it is gone
    VEventManager::Subscriptions m_subscriptions;
    VEventManager::Subscriptions m_scoreSubscriptions;
    VEventManager::Subscriptions m_handOutSubscriptions;
};

}  // namespace Bustlefield::Tournaments
