/*
 * Tracks which token goals a park still has ahead and pays out those already reached. BuildLists
 * sorts the goals of each park and works out the pending ones from the saved totals; a new total
 * then goes through OnTokensUpdated, which moves reached goals from the pending list into the
 * park's record and reports the new position to listeners. ClaimParkGoals works from that record
 * alone. Token updates are applied to m_currentParkId, so OnCurrentParkUpdated sets it before
 * passing a total on.
 */
#include "Game/park_features/seasonal/ParkGoalsService.h"

#include <algorithm>
#include <utility>

#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "Game/parks/ParkConstants.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkFeatures {

using ParksSystem::ParkGoal;
using VEventManager::EventManager;

namespace {
const std::vector<ParkGoal>& Empty() {
    static const std::vector<ParkGoal> none;
    return none;
}
}  // namespace

// Without a Dispose first, only what this object owns is let go: the services it
// listens to may already be gone.
ParkGoalsService::~ParkGoalsService() = default;

void ParkGoalsService::Initialize() {
    if (m_listening) return;
    m_listening = true;
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { OnCurrentParkUpdated(); });
    if (m_tokens)
        m_tokens->TokensUpdated().Add(this, [this](const std::string&, int32_t, int32_t total) { OnTokensUpdated(total); });
    if (!m_built) BuildLists();
}

void ParkGoalsService::Dispose() {
    if (!m_listening) return;
    m_listening = false;
    // Dropping the lists together with m_built lets a later Initialize build them again from the
    // totals saved by then.
    m_goalsByPark = {};
    m_pendingGoalsByPark = {};
    m_built = false;
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
    if (m_tokens) m_tokens->TokensUpdated().Remove(this);
}

// Null until the player data is loaded, and for a park without an entry. The progress data holds
// the record, so callers look it up at each use and do not keep the pointer.
Progress::ParkData* ParkGoalsService::RecordOf(const std::string& parkId) const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    auto& parks = m_playerService->Progress().parksData;
    auto* entry = parks ? parks->TryGet(parkId) : nullptr;
    return entry && *entry ? entry->get() : nullptr;
}

// A goal equal to the total counts as reached: with 50 tokens, goals at 20, 50 and 80 leave only
// 80. Without a record the total counts as 0. Goals left out here are not put up for claiming, as
// that list is kept in the record.
std::vector<ParkGoal> ParkGoalsService::PendingOf(const std::string& parkId) const {
    std::vector<ParkGoal> pending;
    const auto* goals = m_goalsByPark.TryGet(parkId);
    if (!goals) return pending;
    const auto* record = RecordOf(parkId);
    const int32_t tokens = record ? record->tokens : 0;
    for (const auto& goal : *goals)
        if (goal.tokens > tokens) pending.push_back(goal);
    return pending;
}

void ParkGoalsService::BuildLists() {
    const auto* parks = m_parksManager ? m_parksManager->Parks() : nullptr;
    if (!parks) return;  // the first park change tries again
    m_built = true;
    for (const auto& [id, park] : *parks) {
        auto goals = park.ParkGoals;
        // GoalIndices relies on ascending order, with pending.front() as the lowest open
        // threshold. The stable sort keeps goals with equal thresholds in their given order.
        std::stable_sort(goals.begin(), goals.end(), [](const ParkGoal& a, const ParkGoal& b) { return a.tokens < b.tokens; });
        m_goalsByPark[id] = std::move(goals);
    }
    for (const auto& [id, goals] : m_goalsByPark) m_pendingGoalsByPark[id] = PendingOf(id);
}

const std::vector<ParkGoal>& ParkGoalsService::GoalsCurrentPark() const {
    const auto* goals = m_goalsByPark.TryGet(m_currentParkId);
    return goals ? *goals : Empty();
}

const std::vector<ParkGoal>& ParkGoalsService::PendingGoalsCurrentPark() const {
    const auto* pending = m_pendingGoalsByPark.TryGet(m_currentParkId);
    return pending ? *pending : Empty();
}

// Gives the last reached goal and the next one. For goals 10, 20, 30 with 20 and 30 pending, the
// walk from the end stops at 10 and returns {0, 1}. With all three pending it returns {-1, 0},
// with none {2, 2}, and for a park without goals {-1, -1}.
std::pair<int, int> ParkGoalsService::GoalIndices(const std::vector<ParkGoal>& goals, const std::vector<ParkGoal>& pending) {
    const int last = static_cast<int>(goals.size()) - 1;
    if (pending.empty()) return {last, last};
    for (int i = last; i >= 0; --i)
        if (goals[static_cast<size_t>(i)].tokens < pending.front().tokens) return {i, i + 1};
    return {-1, 0};
}

void ParkGoalsService::OnCurrentParkUpdated() {
    if (!m_built) BuildLists();
    auto current = m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
    m_currentParkId = current.value_or("");
    // A park cleared and triggered again starts with all its goals pending.
    if (!m_pendingGoalsByPark.contains(m_currentParkId) && m_goalsByPark.contains(m_currentParkId))
        m_pendingGoalsByPark[m_currentParkId] = PendingOf(m_currentParkId);
    const auto* record = RecordOf(m_currentParkId);
    // Sends the saved total down the same path as a live update, so UpdateGoals reports this
    // park's indices before SetupParkGoals tells whether it has goals at all.
    OnTokensUpdated(record ? record->tokens : 0);
    m_setupParkGoals.Invoke(!GoalsCurrentPark().empty());
}

void ParkGoalsService::OnTokensUpdated(int32_t totalNumberOfTokens) {
    auto* pending = m_pendingGoalsByPark.TryGet(m_currentParkId);
    auto* record = RecordOf(m_currentParkId);
    if (pending && record) {
        // Reached goals are copied out first, because erasing from the pending list while looping
        // over it would invalidate the loop.
        std::vector<ParkGoal> reached;
        for (const auto& goal : *pending)
            if (goal.tokens <= totalNumberOfTokens) reached.push_back(goal);
        for (const auto& goal : reached) {
            if (!record->listGoalsToClaim) record->listGoalsToClaim.emplace();
            record->listGoalsToClaim->push_back(std::make_shared<ParkGoal>(goal));
            auto it = std::find(pending->begin(), pending->end(), goal);
            if (it != pending->end()) pending->erase(it);
        }
    }
    const auto [previous, next] = GoalIndices(GoalsCurrentPark(), PendingGoalsCurrentPark());
    m_updateGoals.Invoke(previous, next, totalNumberOfTokens);
    // Reached goals are counted as all minus pending: 5 goals with 2 pending give 3. The main park
    // leaves the figure as it was.
    if (m_currentParkId != ParksSystem::ParkConstants::MAIN_PARK_ID && m_playerService && m_playerService->IsPlayerDataLoaded())
        m_playerService->AnalyticsUserData().event_park_current_rewards =
            static_cast<int32_t>(GoalsCurrentPark().size() - PendingGoalsCurrentPark().size());
}

void ParkGoalsService::ClaimParkGoals(const std::string& parkId) {
    auto* record = RecordOf(parkId);
    if (!record || !record->listGoalsToClaim || record->listGoalsToClaim->empty()) return;
    // The waiting list is emptied before the first reward is paid: the save
    // that the sequence's end writes holds the rewards and the emptied list
    // together, so no save on the disk can pay the goals a second time.
    const auto claimed = std::exchange(*record->listGoalsToClaim, {});
    auto& bus = EventManager::Instance();
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::ParkGoals});
    // Loops over the local copy, so a goal reached while rewards are being paid joins the record's
    // list and waits for the next claim.
    for (const auto& goal : claimed) {
        if (!goal || !goal->rewards) continue;
        for (const auto& rewardId : *goal->rewards) {
            if (m_rewards)
                m_rewards->ApplyReward(rewardId, Currencies::CurrencyReason::ParkGoals, Popups::PopupReason::ParksSystem);
            else
                BFTLogger::LogError("[ParkGoalsService] no reward catalogue: the goal reward " + rewardId + " is not granted");
        }
    }
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
}

// Removes the entry instead of emptying it: the missing key is what makes OnCurrentParkUpdated
// work out the pending goals anew.
void ParkGoalsService::ClearPendingGoals(const std::string& parkId) { m_pendingGoalsByPark.erase(parkId); }

}  // namespace Bustlefield::ParkFeatures
