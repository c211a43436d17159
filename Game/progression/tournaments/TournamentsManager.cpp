/*
 * Runs one tournament at a time from start to hand-out, with its state in the progress record. A
 * park that names a tournament starts it; currency or token events then feed the player's total,
 * while opponents gain points by elapsed time whenever the ranking is asked for. The end of the
 * special park finishes it and stores the earned rewards, which are handed out one by one, each
 * finished reward effect or box opening calling for the next. ClearTournamentData wipes the state
 * both before a start and after the last reward, so lookups that need the current tournament must
 * run before it.
 */
#include "Game/progression/tournaments/TournamentsManager.h"

#include <algorithm>
#include <random>

#include "Engine/Core/Random.h"
#include "Game/config/Config.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/events/progression/TournamentEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/tournaments/TournamentParser.h"
#include "Game/progression/tournaments/TournamentsConstants.h"
#include "Game/tutorial/director/TutorialController.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tournaments {

using Progression::TournamentInfo;
using Progression::TournamentRankInfo;
using Progression::TournamentScoreType;
using Progression::TournamentTrophy;
using VEventManager::EventManager;
namespace C = TournamentsConstants;

namespace {
constexpr const char* kTag = "Tournaments";
// The one-frame wait before a claimed special park's tournament finishes, and
// the pause after a box-opening show before the next reward.
constexpr float kAfterBoxSeconds = 0.2f;
}  // namespace

TournamentsManager::TournamentsManager(Config* config, Progress::IPlayerService* playerService,
                                       ParksSystem::IParksManager* parksManager, Rewards::IRewardsManager* rewardsManager,
                                       Clock::IServerTimerManager* serverTimerManager, IAsyncProcessor* asyncProcessor)
    : m_config(config), m_playerService(playerService), m_parksManager(parksManager), m_rewardsManager(rewardsManager),
      m_serverTimerManager(serverTimerManager), m_asyncProcessor(asyncProcessor) {}

// Listeners and routines hold a pointer to this object, so they must be gone before it is. After
// an explicit Dispose this second call returns at once.
TournamentsManager::~TournamentsManager() { Dispose(); }

// ---- lifecycle ------------------------------------------------------------------------------

void TournamentsManager::Initialize() {
    if (m_initialized) return;
    m_initialized = true;
    // A life token: the routines keep a weak pointer to it and check that before touching this
    // object again. A later Initialize makes a new token, so a routine from before Dispose stays
    // dead.
    m_alive = std::make_shared<int>(0);
    // Must come before ListenToScore below, which looks up the saved tournament in the catalogue
    // to learn its score type.
    BuildCatalogue();
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &TournamentsManager::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::TournamentFinished>(this, &TournamentsManager::OnTournamentFinished);
    m_subscriptions.Listen<GameEvents::ProvideTournamentRewards>(this, &TournamentsManager::OnProvideTournamentRewards);
    m_subscriptions.Listen<GameEvents::ParkNameChanged>(this, &TournamentsManager::OnParkNameChanged);
    m_subscriptions.Listen<GameEvents::ClearTournamentData>(this, &TournamentsManager::OnClearTournamentData);
    m_subscriptions.Listen<GameEvents::ToggleScoreAutoUpdate>(this, &TournamentsManager::OnToggleScoreAutoUpdate);
    m_subscriptions.Listen<GameEvents::ForceLocalUserRank>(this, &TournamentsManager::OnForceLocalUserRank);
    m_subscriptions.Listen<GameEvents::ForceTournamentFinish>(this, &TournamentsManager::OnForceTournamentFinish);
    m_subscriptions.Listen<GameEvents::TutorialFinished>(this, &TournamentsManager::OnTutorialFinished);
    m_subscriptions.Listen<GameEvents::SpecialParkFinished>(this, &TournamentsManager::OnSpecialParkFinished);
    // A tournament restored from the save goes on counting.
    if (IsTournamentStarted()) ListenToScore();
    if (m_parksManager)
        m_parksManager->ParkAnnouncementCountdownFinished().Add(this, [this](const std::string& id) { OnParkAvailable(id); });
}

void TournamentsManager::Dispose() {
    if (!m_initialized) return;
    m_initialized = false;
    m_subscriptions.Clear();
    m_scoreSubscriptions.Clear();
    m_handOutSubscriptions.Clear();
    m_scoreListened = false;
    if (m_parksManager) m_parksManager->ParkAnnouncementCountdownFinished().Remove(this);
    // Stops routines still waiting on their frame or delay. Resetting m_alive below covers one
    // that resumes all the same.
    if (m_asyncProcessor)
        for (const auto& handle : m_routines) m_asyncProcessor->StopRoutine(handle);
    m_routines.clear();
    m_alive.reset();
}

void TournamentsManager::BuildCatalogue() {
    m_tournaments.clear();
    // Without config data the catalogue stays empty and no tournament can start, because
    // StartTournament finds no record for the park's id.
    if (!m_config || !m_config->HasData()) return;
    for (const auto& row : m_config->Tournaments()) {
        TournamentInfo info;
        info.Id = row.tournamentId;
        info.TournamentRanks = TournamentParser::ParseTournamentRewards(row.positionRewards);
        info.TournamentTrophies = TournamentParser::ParseTournamentTrophies(row.trophies);
        info.ScoreType = row.scoreType;
        info.BotScoreIncrementValue = TournamentParser::ParseTournamentIncrementRate(row.botScoreIncrementRate);
        info.BotScoreUpdateRate = row.botScoreUpdateRate;
        info.LeaderboardDisplayMode = row.leaderboardDisplayType;
        info.HeadlineString = row.headlineString;
        m_tournaments.push_back(std::move(info));
    }
}

// ---- queries --------------------------------------------------------------------------------

Progress::ProgressData* TournamentsManager::Progress() const {
    // Null until the player data is loaded, so callers check the result before reading any
    // tournament state.
    return m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
}

std::string TournamentsManager::CurrentParkId() const {
    const auto* progress = Progress();
    return progress && progress->currentParkId ? *progress->currentParkId : std::string();
}

const ParksSystem::ParkInfo* TournamentsManager::ParkById(const std::string& parkId) const {
    const auto* parks = m_parksManager ? m_parksManager->Parks() : nullptr;
    return parks ? parks->TryGet(parkId) : nullptr;
}

bool TournamentsManager::IsTournamentStarted() const {
    const auto* progress = Progress();
    return progress && progress->isTournamentStarted;
}

std::string TournamentsManager::CurrentTournamentId() const {
    const auto* progress = Progress();
    return progress && progress->currentTournamentId ? *progress->currentTournamentId : std::string();
}

std::string TournamentsManager::CurrentTournamentParkId() const {
    const std::string id = CurrentTournamentId();
    if (id.empty() || !m_parksManager) return {};
    return m_parksManager->GetParkByTournamentId(id);
}

const TournamentInfo* TournamentsManager::GetTournamentInfoById(const std::string& id) const {
    // The returned pointer refers into m_tournaments and holds until BuildCatalogue runs again.
    for (const auto& info : m_tournaments)
        if (info.Id == id) return &info;
    BFTLogger::LogError("Tournament not found with id: " + id +
                            ". Check the config and the tournament id you're trying to recover.",
                        kTag);
    return nullptr;
}

const TournamentInfo* TournamentsManager::Current() const {
    const std::string id = CurrentTournamentId();
    // An empty id is the normal idle state, so it answers null without the error that
    // GetTournamentInfoById logs for an unknown id.
    return id.empty() ? nullptr : GetTournamentInfoById(id);
}

const TournamentRankInfo* TournamentsManager::GetRankInfoByRank(int32_t rank) const {
    // Parsed ranks start at 1, so rank 0, used for a player without a rank, matches no record and
    // ends in the log line below.
    if (const auto* info = Current())
        for (const auto& r : info->TournamentRanks)
            if (r.rank == rank) return &r;
    BFTLogger::LogError("Couldn't find rewards for rank " + std::to_string(rank) + " in tournament id " +
                            CurrentTournamentId() + ".",
                        kTag);
    return nullptr;
}

const TournamentTrophy* TournamentsManager::GetTrophyByRank(int32_t rank) const {
    if (m_tournaments.empty()) return nullptr;
    if (const auto* info = Current())
        for (const auto& t : info->TournamentTrophies)
            if (t.rank == rank) return &t;
    // A rank without a trophy is not logged here, unlike a missing rank record in
    // GetRankInfoByRank.
    return nullptr;
}

Competitor TournamentsManager::LocalUser() const {
    const auto* progress = Progress();
    if (progress && progress->tournamentCompetitors)
        for (const auto& c : *progress->tournamentCompetitors)
            if (c && c->competitorId == C::LOCAL_USER_ID) return c;
    BFTLogger::LogError(std::string("Could not find user id ") + C::LOCAL_USER_ID +
                            " inside the tournament competitors. Tournament id: " + CurrentTournamentId(),
                        kTag);
    return nullptr;
}

Competitor TournamentsManager::GetCompetitorByRank(int32_t rank) const {
    const auto* progress = Progress();
    if (progress && progress->tournamentCompetitors)
        for (const auto& c : *progress->tournamentCompetitors)
            if (c && c->competitorRank == rank) return c;
    return nullptr;
}

// ---- scores and ranks -----------------------------------------------------------------------

std::vector<Competitor> TournamentsManager::ProcessedCompetitors() {
    auto* progress = Progress();
    if (!progress || !progress->tournamentCompetitors) return {};
    // Both updates come before the sort so that the ranks reflect current scores. With
    // m_autoUpdateScore off they change nothing, and the list is ranked on the stored scores.
    UpdateBotsScoreByTime();
    UpdateLocalScore();
    std::vector<Competitor> sorted;
    for (const auto& c : *progress->tournamentCompetitors)
        if (c) sorted.push_back(c);
    // Stable: ties keep the stored order, so the player (stored first) stays above an opponent with the same score.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Competitor& a, const Competitor& b) { return a->competitorExperience > b->competitorExperience; });
    // The sorted list shares its records with the save, so the ranks written here are what
    // GetCompetitorByRank and FinishTournament read later. Ranks are consecutive even on a tie:
    // scores 50, 50, 20 become ranks 1, 2, 3.
    for (size_t i = 0; i < sorted.size(); ++i) sorted[i]->competitorRank = static_cast<int32_t>(i) + 1;
    return sorted;
}

// One scoring round: each opponent draws its own increment from the first rate that matches the
// tournament's score type. With no matching rate both bounds stay 0 and the scores do not move;
// when max is not above min, everyone gets exactly min.
void TournamentsManager::UpdateBotsScore() {
    auto* progress = Progress();
    const auto* info = Current();
    if (!m_autoUpdateScore || !progress || !progress->tournamentCompetitors || !info) return;
    int32_t min = 0, max = 0;
    for (const auto& rate : info->BotScoreIncrementValue)
        if (rate.scoreType == info->ScoreType) {
            min = rate.min;
            max = rate.max;
            break;
        }
    for (const auto& c : *progress->tournamentCompetitors)
        if (c && !c->isLocalPlayer) c->competitorExperience += max > min ? Engine::Random::Range(min, max) : min;
}

// Catches the opponents up on the rounds that fell due since the last call, including time the
// game was closed. It compares the rounds due since the start with timesUpdated, the rounds
// already played, which is kept in the save.
void TournamentsManager::UpdateBotsScoreByTime() {
    auto* progress = Progress();
    const auto* info = Current();
    if (!m_autoUpdateScore || !progress || !info || info->BotScoreUpdateRate <= 0 || !m_serverTimerManager) return;
    const auto* park = ParkById(CurrentTournamentParkId());
    const double duration = park && park->parkDuration ? park->parkDuration->secondsValue : 0.0;
    const Engine::DateTime start = progress->tournamentStartingDate;
    const Engine::DateTime end = start.AddSeconds(duration);
    // Time stops counting at the end of the park's duration, so opponents gain nothing afterwards.
    // If the park or its duration is unknown, end equals start and no round falls due.
    const Engine::DateTime now = std::min(m_serverTimerManager->GetCurrentDateTime(), end);
    const int64_t elapsedSeconds = std::max<int64_t>(0, (now - start).Ticks() / Engine::TimeSpan::TicksPerSecond);
    // The update rate is in minutes. Started at 10:00 with a rate of 5, at 10:32 there are 1920
    // seconds, 32 minutes and so 6 rounds due.
    const int64_t due = elapsedSeconds / 60 / info->BotScoreUpdateRate;
    // Also covers a clock that moved backwards: fewer rounds due than already played must not give
    // a negative number of updates.
    if (due < 1 || due < progress->timesUpdated) return;
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    const int64_t cap =
        settings ? static_cast<int64_t>(settings->notificationCloseSpecialParkAboutToEnd.secondsValue) * 60 : 0;
    // With 6 rounds due and 4 played, 2 are run. What the cap cuts off is not lost: timesUpdated
    // grows only by the rounds actually run, so a later call picks up the rest.
    const int64_t updates = std::min(due - progress->timesUpdated, cap);
    for (int64_t i = 0; i < updates; ++i) {
        UpdateBotsScore();
        ++progress->timesUpdated;
    }
}

void TournamentsManager::UpdateLocalScore() {
    auto* progress = Progress();
    const auto* info = Current();
    if (!m_autoUpdateScore || !progress || !info) return;
    auto local = LocalUser();
    if (!local) return;
    // The score is replaced by the running total, not added to, so repeated calls are harmless. It
    // also means a score set by hand lasts only while auto update is off.
    local->competitorExperience =
        info->ScoreType == TournamentScoreType::ParkTokens ? progress->tokensGained : progress->tournamentRevenue;
}

void TournamentsManager::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
    auto* progress = Progress();
    // Spending does not lower the score: deltas below 1 are ignored. Income counts only while the
    // current park is the one that names the tournament.
    if (!progress || e.delta < 1 || CurrentParkId() != CurrentTournamentParkId()) return;
    progress->tournamentRevenue += e.delta;
}

void TournamentsManager::OnTokenGained(const GameEvents::SpecialParkTokenGainedEvent& e) {
    auto* progress = Progress();
    if (!progress || CurrentParkId() != CurrentTournamentParkId()) return;
    progress->tokensGained += e.value;
}

void TournamentsManager::ListenToScore() {
    // Initialize and StartTournament both come here; without the flag a second subscription would
    // count each gain twice.
    if (m_scoreListened) return;
    const auto* info = Current();
    // Leaves the flag unset when no tournament is found, so a later call can still subscribe.
    if (!info) return;
    m_scoreListened = true;
    if (info->ScoreType == TournamentScoreType::ParkTokens)
        m_scoreSubscriptions.Listen<GameEvents::SpecialParkTokenGainedEvent>(this, &TournamentsManager::OnTokenGained);
    else
        m_scoreSubscriptions.Listen<GameEvents::CurrencyChanged>(this, &TournamentsManager::OnCurrencyChanged);
}

// ---- start ----------------------------------------------------------------------------------

void TournamentsManager::TryStartTournament(const std::string& parkId) {
    // Reached both when a park initialises and when an announcement countdown ends; the started
    // flag makes the second of the two do nothing.
    if (IsTournamentStarted() || !Progress()) return;
    const auto* park = ParkById(parkId);
    if (park && !park->tournamentId.empty()) StartTournament(*park);
}

void TournamentsManager::OnParkAvailable(const std::string& parkId) { TryStartTournament(parkId); }

void TournamentsManager::StartTournament(const ParksSystem::ParkInfo& park) {
    auto& bus = EventManager::Instance();
    // Must come before the fields below are written, because its handler wipes them. It also
    // empties the competitor list, which CreateCompetitors would otherwise keep, and drops the old
    // score subscription so that ListenToScore can pick one for the new score type.
    bus.Raise(GameEvents::ClearTournamentData{});
    const auto* info = GetTournamentInfoById(park.tournamentId);
    if (!info) return;  // logged: the park names a tournament the sheet does not hold
    // Not checked for null here, since TryStartTournament has already done so. Any new caller must
    // do the same.
    auto* progress = Progress();
    progress->currentTournamentId = info->Id;
    CreateCompetitors();
    progress->tournamentStartingDate =
        m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTime() : Engine::DateTime::MinValue();
    progress->isTournamentStarted = true;
    BFTLogger::Log("tournament " + info->Id + " started in " + park.id, kTag);
    bus.Raise(GameEvents::TournamentStarted{});
    // This and UpdateBotsScore find the tournament through currentTournamentId, so they must
    // follow its assignment.
    ListenToScore();
    // An opening round at the moment of the start. It does not raise timesUpdated, so the timed
    // rounds still count from zero.
    UpdateBotsScore();
    m_playerService->Save(C::TOURNAMENT_STARTED_SAVE_REASON, false);
}

void TournamentsManager::CreateCompetitors() {
    auto* progress = Progress();
    if (!progress) return;
    auto& competitors = progress->tournamentCompetitors;
    if (!competitors) competitors.emplace();
    // An existing list is kept with its scores and ranks; a fresh one needs ClearTournamentData
    // first.
    if (!competitors->empty()) return;
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    std::vector<std::string> names = settings ? settings->botNames : std::vector<std::string>{};
    // A generator of its own, seeded from the game clock, so the opponents'
    // names do not move the game's shared random draws.
    const auto seed = m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTime().Ticks() : 0;
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    // A Fisher-Yates shuffle from the back: the last of the first n names swaps with a random one
    // among them, possibly itself. The n >= 2 bound also leaves an empty or one-name list alone.
    for (size_t n = names.size(); n >= 2; --n) {
        const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(random);
        std::swap(names[k], names[n - 1]);
    }
    // The number of names sets the size of the field: 5 names give the player and 4 opponents, 30
    // names are cut to 20 places. With no names the list stays empty, without the player too.
    const size_t count = std::min<size_t>(names.size(), C::kMaxCompetitors);
    // The first shuffled name is never used: its place is the player's.
    for (size_t i = 0; i < count; ++i) {
        if (i == 0) competitors->push_back(std::make_shared<Progress::TournamentCompetitor>(C::LOCAL_USER_ID, true, C::LOCAL_USER_NAME));
        else competitors->push_back(std::make_shared<Progress::TournamentCompetitor>(names[i], false, names[i]));
    }
}

void TournamentsManager::OnParkInitialised(const GameEvents::ParkInitialised& e) {
    // Runs first so that the check below already sees a tournament started by this very park.
    TryStartTournament(e.parkId);
    if (IsTournamentStarted() && e.parkId == CurrentTournamentParkId() &&
        Tutorial::TutorialController::IsStepCompleted(Tutorial::TutorialStep::Tournament))
        RequestLeaderboard();
    // Back in the main park, whatever a finished tournament still owes is offered. With rewards
    // left the popup opens; with only a trophy left ProvideNextReward hands it out directly and
    // clears the data.
    if (e.parkId != Progress::kMainParkId) return;
    const auto* progress = Progress();
    if (!progress) return;
    if (progress->tournamentRewardsToCollect && !progress->tournamentRewardsToCollect->empty()) RequestRewardsPopup();
    else if (progress->tournamentTrophyToCollect && !progress->tournamentTrophyToCollect->empty()) ProvideNextReward();
}

void TournamentsManager::OnTutorialFinished(const GameEvents::TutorialFinished& e) {
    if (e.step != Tutorial::TutorialStep::Tournament || !IsTournamentStarted()) return;
    // Completes OnParkInitialised, which holds the leaderboard back until the tutorial step is
    // done. If the step finishes while the player is in the tournament's park, it opens now
    // instead of at the next visit.
    if (CurrentParkId() == CurrentTournamentParkId()) RequestLeaderboard();
}

void TournamentsManager::RequestLeaderboard() const {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Leaderboard, .force = false, .reason = Popups::PopupReason::Tournament});
}

// ---- finish ---------------------------------------------------------------------------------

void TournamentsManager::OnSpecialParkFinished(const GameEvents::SpecialParkFinished&) { StartRoutine(FinishNextFrame()); }

void TournamentsManager::OnForceTournamentFinish(const GameEvents::ForceTournamentFinish&) { FinishTournament(); }

void TournamentsManager::StartRoutine(Engine::Routine routine) {
    if (!m_asyncProcessor) return;
    // The handle is kept so that Dispose can stop the routine.
    if (auto handle = m_asyncProcessor->StartRoutine(std::move(routine))) m_routines.push_back(*handle);
}

Engine::Routine TournamentsManager::FinishNextFrame() {
    // Copied into the routine before it suspends, because reading m_alive after the wait would
    // already touch an object that may be gone.
    std::weak_ptr<int> alive = m_alive;
    co_await Engine::Wait::NextFrame();
    if (!alive.expired()) FinishTournament();
}

void TournamentsManager::FinishTournament() {
    // The started flag is lowered by OnTournamentFinished, so a second finish, such as a forced
    // one followed by the end of the park, gives no second set of rewards.
    if (!IsTournamentStarted()) return;
    auto* progress = Progress();
    auto local = LocalUser();
    // Rank 0 means nobody has been ranked yet, for instance when the leaderboard was never opened.
    // local points at the stored record, so the rank computed here is visible in it on the next
    // line.
    if (local && local->competitorRank == 0) ProcessedCompetitors();
    const int32_t rank = local ? local->competitorRank : 0;
    const int64_t score = local ? local->competitorExperience : 0;
    if (!progress->tournamentRewardsToCollect) progress->tournamentRewardsToCollect.emplace();
    if (const auto* rankInfo = GetRankInfoByRank(rank))
        progress->tournamentRewardsToCollect->insert(progress->tournamentRewardsToCollect->end(), rankInfo->rewardsId.begin(),
                                                     rankInfo->rewardsId.end());
    const std::string parkId = CurrentTournamentParkId();
    const bool podium = rank >= 1 && rank <= 3;
    if (podium) {
        // The trophy to collect is named by park and rank, such as tournament_space_2 for second
        // place in "space". The sheet's trophy from GetTrophyByRank only goes into the event
        // below.
        if (parkId == "space") progress->tournamentTrophyToCollect = C::TOURNAMENT_SPACE_FINISHED_TROPHY_PREFIX + std::to_string(rank);
        else if (parkId == "spooky")
            progress->tournamentTrophyToCollect = C::TOURNAMENT_SPOOKY_FINISHED_TROPHY_PREFIX + std::to_string(rank);
        else BFTLogger::LogWarning("the park " + parkId + " has no podium trophies; rank " + std::to_string(rank) + " earns none", kTag);
    }
    // A copy, so that adding the trophy for the event does not put it among the rewards still to
    // be handed out.
    std::vector<std::string> gained = *progress->tournamentRewardsToCollect;
    if (podium)
        if (const auto* trophy = GetTrophyByRank(rank)) gained.push_back(trophy->trophyId);
    const auto first = GetCompetitorByRank(1);
    // The gap to the top score: 120 against the player's 90 gives 30, and a player in first place
    // gets 0.
    const int64_t diff = (first ? first->competitorExperience : 0) - score;
    BFTLogger::Log("tournament " + CurrentTournamentId() + " finished at rank " + std::to_string(rank), kTag);
    EventManager::Instance().Raise(GameEvents::TournamentFinished{.rank = rank,
                                                                  .rewardsGained = std::move(gained),
                                                                  .totalScore = score,
                                                                  .parkId = parkId,
                                                                  .diffWithFirstPlaceScore = diff});
    // Saved after the event so that the lowered started flag is written along with the rewards;
    // the finished tournament would otherwise load as a running one.
    m_playerService->Save(C::TOURNAMENT_FINISHED_SAVE_REASON, false);
}

void TournamentsManager::OnTournamentFinished(const GameEvents::TournamentFinished&) {
    if (auto* progress = Progress()) progress->isTournamentStarted = false;
    m_scoreSubscriptions.Clear();
    m_scoreListened = false;
    // Elsewhere the popup waits until the main park initialises, where OnParkInitialised finds the
    // uncollected rewards.
    if (CurrentParkId() == Progress::kMainParkId) RequestRewardsPopup();
}

void TournamentsManager::RequestRewardsPopup() const {
    // Rank, trophy and rewards are looked up again from the competitors and the current
    // tournament, not from the pending list. This works only until ClearTournamentData, which is
    // why the data outlives the finish.
    const auto local = LocalUser();
    const int32_t rank = local ? local->competitorRank : 0;
    auto metadata = std::make_shared<Popups::PopupMetadata>();
    (*metadata)[C::TOURNAMENT_RANK_DICTIONARY_KEY] = rank;
    if (rank >= 1 && rank <= 3)
        if (const auto* trophy = GetTrophyByRank(rank)) (*metadata)[C::TOURNAMENT_TROPHY_DICTIONARY_KEY] = trophy->trophyId;
    const auto* rankInfo = GetRankInfoByRank(rank);
    (*metadata)[C::TOURNAMENT_REWARDS_DICTIONARY_KEY] = rankInfo ? rankInfo->rewardsId : std::vector<std::string>{};
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::TournamentRewards,
                                                            .force = false,
                                                            .reason = Popups::PopupReason::Tournament,
                                                            .metadata = metadata});
}

// ---- hand-out -------------------------------------------------------------------------------

void TournamentsManager::OnProvideTournamentRewards(const GameEvents::ProvideTournamentRewards&) {
    // Cleared first, so that a repeated request does not subscribe twice and hand out two rewards
    // for one finished effect.
    m_handOutSubscriptions.Clear();
    m_handOutSubscriptions.Listen<Rewards::RewardVFXFinishedEvent>(this, &TournamentsManager::OnRewardVFXFinished);
    m_handOutSubscriptions.Listen<GameEvents::GachaOpenSequenceFinishedEvent>(this, &TournamentsManager::OnGachaOpenSequenceFinished);
    ProvideNextReward();
}

void TournamentsManager::OnRewardVFXFinished(const Rewards::RewardVFXFinishedEvent&) { ProvideNextReward(); }

void TournamentsManager::OnGachaOpenSequenceFinished(const GameEvents::GachaOpenSequenceFinishedEvent&) {
    StartRoutine(NextRewardAfterBox());
}

Engine::Routine TournamentsManager::NextRewardAfterBox() {
    std::weak_ptr<int> alive = m_alive;
    // Real time, so a changed game time scale does not stretch the pause.
    co_await Engine::Wait::SecondsRealtime(kAfterBoxSeconds);
    if (!alive.expired()) ProvideNextReward();
}

// Handles one step per call and relies on the finish events to be called again. With rewards {a,
// b} the first call gives a, the second b, and the third raises the trophy, if there is one, and
// ends the hand-out.
void TournamentsManager::ProvideNextReward() {
    auto* progress = Progress();
    if (!progress) return;
    auto& bus = EventManager::Instance();
    auto& pending = progress->tournamentRewardsToCollect;
    if (pending && !pending->empty()) {
        const std::string id = pending->front();
        // Removed before it is applied, so a finish event raised during ApplyReward moves on to
        // the next reward instead of giving this one again. The id is a copy for that reason:
        // erasing would invalidate a reference to the front.
        pending->erase(pending->begin());
        bus.Raise(
            Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::Tournament});
        const auto reward = m_rewardsManager ? m_rewardsManager->GetReward(id) : nullptr;
        if (reward) {
            const auto boxReason = reward->rewardType == Rewards::RewardType::Gacha ? Gacha::GachaOpenReason::Tournament
                                                                                     : Gacha::GachaOpenReason::None;
            m_rewardsManager->ApplyReward(id, Currencies::CurrencyReason::Tournament, Popups::PopupReason::Tournament, {}, {},
                                          nullptr, boxReason);
        } else {
            BFTLogger::LogError("the tournament reward " + id + " is not in the reward catalogue; dropped", kTag);
        }
        // Raised for a dropped reward as well, so the sequence opened above is always closed.
        bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
        return;
    }
    // The trophy must go out before FinishHandOut, whose clearing event blanks
    // tournamentTrophyToCollect.
    if (progress->tournamentTrophyToCollect && !progress->tournamentTrophyToCollect->empty())
        bus.Raise(GameEvents::ProvideTournamentTrophy{.trophyId = *progress->tournamentTrophyToCollect});
    FinishHandOut();
}

void TournamentsManager::FinishHandOut() {
    // Unsubscribes before the data is cleared: effects and box openings from the rest of the game
    // must not drive ProvideNextReward once this hand-out is over.
    m_handOutSubscriptions.Clear();
    EventManager::Instance().Raise(GameEvents::ClearTournamentData{});
}

// Returns the saved state to idle. The id, trophy, competitor and reward fields end up present but
// empty, so readers must test for empty as well as for absent.
void TournamentsManager::OnClearTournamentData(const GameEvents::ClearTournamentData&) {
    auto* progress = Progress();
    if (!progress) return;
    progress->currentTournamentId = std::string();
    progress->tournamentTrophyToCollect = std::string();
    progress->isTournamentStarted = false;
    if (progress->tournamentCompetitors) progress->tournamentCompetitors->clear();
    else progress->tournamentCompetitors.emplace();
    if (progress->tournamentRewardsToCollect) progress->tournamentRewardsToCollect->clear();
    else progress->tournamentRewardsToCollect.emplace();
    progress->tournamentStartingDate = Engine::DateTime::MinValue();
    // An old count would hold the next tournament back: with 40 left over, its opponents would
    // gain no timed points until round 41 fell due.
    progress->timesUpdated = 0;
    progress->tokensGained = 0;
    progress->tournamentRevenue = 0;
    m_scoreSubscriptions.Clear();
    m_scoreListened = false;
}

// ---- park name and the developers' controls -------------------------------------------------

void TournamentsManager::OnParkNameChanged(const GameEvents::ParkNameChanged& e) {
    const auto* park = ParkById(CurrentParkId());
    // A rename reaches the leaderboard only while the player stands in a special park and a
    // tournament runs; renaming the main park leaves the competitor's name alone.
    if (!park || park->parkType != ParksSystem::ParkType::Special || !IsTournamentStarted()) return;
    if (auto local = LocalUser()) local->competitorName = e.parkName;
}

// Freezes or releases the scores of both the player and the opponents. The switch lives in this
// object, not in the progress record.
void TournamentsManager::OnToggleScoreAutoUpdate(const GameEvents::ToggleScoreAutoUpdate& e) { m_autoUpdateScore = e.state; }

void TournamentsManager::OnForceLocalUserRank(const GameEvents::ForceLocalUserRank& e) {
    auto* progress = Progress();
    if (!progress || !progress->tournamentCompetitors) return;
    // Must be off, or the next ranking would overwrite the player's forced score with the running
    // total and let the opponents gain points.
    EventManager::Instance().Raise(GameEvents::ToggleScoreAutoUpdate{.state = false});
    Competitor local;
    std::vector<Competitor> order;
    for (const auto& c : *progress->tournamentCompetitors) {
        if (!c) continue;
        c->competitorExperience = 0;
        if (c->isLocalPlayer) local = c;
        else order.push_back(c);
    }
    if (!local) return;
    if (e.desiredRank >= 1 && e.desiredRank < static_cast<int32_t>(order.size()))
        order.insert(order.begin() + (e.desiredRank - 1), local);
    else
        order.push_back(local);
    // Scores fall by one per place, so the next ranking reproduces this order without ties: with
    // 20 competitors the first gets 20 and the last 1. The ranks themselves change only when
    // ProcessedCompetitors runs.
    for (size_t i = 0; i < order.size(); ++i) order[i]->competitorExperience = C::kMaxCompetitors - static_cast<int64_t>(i);
}

}  // namespace Bustlefield::Tournaments
