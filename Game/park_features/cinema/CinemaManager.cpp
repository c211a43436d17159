/*
 * Works out the current cycle from the server clock, picks the current park's reward set for it
 * and tracks whether that set is fully claimed. A park load, an expired Cinema subscription and a
 * resumed session run UpdateCycle and then SetRewards, in that order because the second reads the
 * cycle number and the claims the first has settled. A claim takes two steps: a press leaves its
 * index in m_lastRewardIndex, and the applied reward is then recorded under that index. The set
 * table is built by Initialize and dropped by Dispose.
 */
#include "Game/park_features/cinema/CinemaManager.h"

#include <algorithm>
#include <cmath>

#include "Game/config/Config.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/ParksRows.h"
#include "Game/config/Settings.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkFeatures {

namespace {
constexpr const char* kTag = "Cinema";
}  // namespace

CinemaManager::CinemaManager(::Config* config, Rewards::IRewardsProvider* rewardsProvider, Progress::IPlayerService* playerService,
                             ParksSystem::IParksManager* parksManager, Clock::IServerTimerManager* serverTimerManager)
    : m_config(config),
      m_rewardsProvider(rewardsProvider),
      m_playerService(playerService),
      m_parksManager(parksManager),
      m_serverTimerManager(serverTimerManager) {}

CinemaManager::~CinemaManager() { Dispose(); }

void CinemaManager::Initialize() {
    if (m_initialised) return;
    m_initialised = true;
    m_parkDataHook = std::make_shared<int>(0);
    if (m_playerService)
        Progress::ChainPlayerCurrentParkDataLoaded(*m_playerService, m_parkDataHook,
                                                   [this](const std::string& parkId) { OnPlayerCurrentParkDataLoaded(parkId); });
    m_subscriptions.Listen(this, &CinemaManager::OnRewardApplied);
    m_subscriptions.Listen(this, &CinemaManager::OnSubscriptionExpired);
    m_subscriptions.Listen(this, &CinemaManager::OnSessionStateChanged);
    m_subscriptions.Listen(this, &CinemaManager::OnCinemaRewardPressed);
    if (!m_setsBuilt) ProcessRewardsByPark();
}

void CinemaManager::Dispose() {
    if (!m_initialised) return;
    m_initialised = false;
    m_subscriptions.Clear();
    m_parkDataHook.reset();
    m_cinemaRewardSetsByPark.clear();
    m_setsBuilt = false;
    m_rewards.clear();
    m_listFreeRewardsIndex.clear();
    m_rewardsClaimed = false;
}

// An unknown id yields a shared empty list, so the caller gets a valid reference either way. A
// reference into the map lasts until the map is next cleared, by a rebuild or by Dispose.
const std::vector<std::shared_ptr<const CinemaRewardSet>>& CinemaManager::SetsOf(const std::string& parkId) const {
    static const std::vector<std::shared_ptr<const CinemaRewardSet>> none;
    auto it = m_cinemaRewardSetsByPark.find(parkId);
    return it == m_cinemaRewardSetsByPark.end() ? none : it->second;
}

void CinemaManager::ProcessRewardsByPark() {
    m_cinemaRewardSetsByPark.clear();
    m_setsBuilt = true;
    if (!m_config || !m_parksManager || !m_parksManager->Parks()) return;
    const auto& parks = *m_parksManager->Parks();
    // Indexing alone creates an empty list for the park, so a park with no sets is still a known
    // key.
    for (const auto& [parkId, info] : parks) m_cinemaRewardSetsByPark[parkId];
    const auto* contents = m_parksManager->ParksContent();
    for (const auto& row : m_config->CinemaRewards()) {
        auto set = std::make_shared<CinemaRewardSet>();
        for (const auto& id : row.rewards) {
            auto reward = m_rewardsProvider ? m_rewardsProvider->GetReward(id) : nullptr;
            if (!reward) {
                // A board with a hole would shift every later index: the whole set is left out.
                BFTLogger::LogError("the cinema set \"" + row.id + "\" names no reward \"" + id + "\"; the set is not offered", kTag);
                set.reset();
                break;
            }
            set->listRewardInfo.push_back(std::move(reward));
        }
        if (!set) continue;
        // A bad position costs just that mark, not the set: with 5 rewards, position 5 becomes
        // index 4, while 0 and 6 are logged and skipped.
        for (int32_t position : row.freeRewardsIndex) {
            // Positions are 1-based in the sheet.
            if (position < 1 || position > static_cast<int32_t>(set->listRewardInfo.size())) {
                BFTLogger::LogError("the cinema set \"" + row.id + "\" marks free a position " + std::to_string(position) +
                                        " outside its rewards; ignored",
                                    kTag);
                continue;
            }
            set->listFreeRewardIndex.push_back(position - 1);
        }
        // The sheet's rows drive the outer loop, so a park's sets follow the sheet's order,
        // whatever order its cinemaSetIds has. Parks that list the same id share one set object.
        for (const auto& [parkId, info] : parks) {
            const auto* content = contents ? contents->TryGet(parkId) : nullptr;
            if (!content) continue;
            if (std::find(content->cinemaSetIds.begin(), content->cinemaSetIds.end(), row.id) != content->cinemaSetIds.end())
                m_cinemaRewardSetsByPark[parkId].push_back(set);
        }
    }
}

Progress::ParkData* CinemaManager::CurrentPark() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

// The parks manager's answer wins; the id in the player's progress is a fallback once that data is
// loaded.
std::string CinemaManager::CurrentParkId() const {
    if (m_parksManager) {
        if (auto id = m_parksManager->CurrentParkId()) return *id;
    }
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) return m_playerService->Progress().currentParkId.value_or("");
    return {};
}

void CinemaManager::UpdateCycle() {
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    if (!settings || !m_serverTimerManager) return;
    const Engine::DateTime start = settings->cinemaStartDate.Value();
    const float length = settings->cinemaSessionDuration.secondsValue;
    if (length <= 0) {
        BFTLogger::LogError("the cinema cycle has no length; every time counts as cycle 0", kTag);
    }
    // Clamping at zero keeps the cycle from going negative, which SetRewards relies on when it
    // casts it to size_t. With a length of 3600 and 9000 seconds elapsed, the quotient 2.5 gives
    // cycle 2, and the end falls 3600 * 3 = 10800 seconds after the start.
    const double elapsed = std::max(0.0, (m_serverTimerManager->GetCurrentDateTimeUtc() - start).TotalSeconds());
    // The quotient in double precision, taken to single precision before the floor.
    const int32_t cycle = length > 0 ? static_cast<int32_t>(std::floor(static_cast<float>(elapsed / length))) : 0;
    m_currentCycle = cycle;
    const float offset = length * static_cast<float>(cycle + 1);  // single precision, as the cycle's end is shown
    m_finishDate = start.AddSeconds(offset);
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(GameEvents::SubscriptionRequest{.date = m_finishDate, .subscription = GameEvents::Subscription::Cinema});
    auto* park = CurrentPark();
    // Any difference counts, so claims are also dropped when the computed cycle is lower than the
    // park's. Writing the number to the park makes the next call within the same cycle leave the
    // claims alone.
    if (park && park->cinemaCycle != cycle) {
        park->cinemaCycle = cycle;
        if (park->gainedCinemaRewards) park->gainedCinemaRewards->clear();
        // SetRewards has not run yet at this point, so GetRewards still returns the board from
        // before.
        bus.Raise(GameEvents::CinemaNewCycleStarted());
    }
}

void CinemaManager::SetRewards() {
    const auto& sets = SetsOf(CurrentParkId());
    if (CurrentPark() && !sets.empty()) {
        // Sets repeat in turn: with 3 sets, cycle 7 shows set 7 % 3 = 1. The lists are copied, so
        // the board does not point into the table.
        const auto& set = *sets[static_cast<size_t>(m_currentCycle) % sets.size()];
        m_rewards = set.listRewardInfo;
        m_listFreeRewardsIndex = set.listFreeRewardIndex;
    } else {
        m_rewards.clear();
        m_listFreeRewardsIndex.clear();
    }
    UpdateAllRewardsClaimed();
}

// An empty board passes the loop and counts as all claimed, so a reader that must tell the two
// apart also checks GetRewards, as the popup's timer does. With rewards but no park record the
// answer is not claimed. Each place is asked for by id and index together, because one reward may
// appear twice on a board.
void CinemaManager::UpdateAllRewardsClaimed() {
    const auto* park = CurrentPark();
    m_rewardsClaimed = true;
    for (size_t i = 0; i < m_rewards.size(); ++i) {
        if (!park || !park->IsCinemaRewardClaimed(m_rewards[i]->Id, static_cast<int32_t>(i))) {
            m_rewardsClaimed = false;
            return;
        }
    }
}

void CinemaManager::OnPlayerCurrentParkDataLoaded(const std::string&) {
    UpdateCycle();
    SetRewards();
    VEventManager::EventManager::Instance().Raise(GameEvents::CinemaCycleUpdated());
}

void CinemaManager::OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e) {
    if (e.subscription != GameEvents::Subscription::Cinema) return;
    UpdateCycle();
    SetRewards();
    VEventManager::EventManager::Instance().Raise(GameEvents::CinemaCycleUpdated());
}

void CinemaManager::OnSessionStateChanged(const ApplicationEvents::SessionStateChanged& e) {
    // Going into a pause changes nothing; on the return the clock may have moved past the cycle's
    // end.
    if (e.paused || e.shouldIgnore) return;
    UpdateCycle();
    SetRewards();
}

void CinemaManager::OnCinemaRewardPressed(const GameEvents::CinemaRewardPressed& e) { m_lastRewardIndex = e.index; }

void CinemaManager::OnRewardApplied(const Rewards::RewardAppliedEvent& e) {
    if (e.currencyReason != Currencies::CurrencyReason::Cinema) return;
    const bool onBoard = std::any_of(m_rewards.begin(), m_rewards.end(), [&](const auto& r) { return r->Id == e.rewardId; });
    if (!onBoard) return;
    auto* park = CurrentPark();
    if (!park) return;
    if (m_lastRewardIndex < 0) {
        // No plate was pressed: the index the claim belongs to is unknown, so nothing is recorded.
        BFTLogger::LogError("the cinema reward \"" + e.rewardId + "\" was applied before any plate was pressed; not recorded", kTag);
        return;
    }
    // The claim is recorded before the flag is recomputed, and both before the events, so a
    // listener that asks for AllRewardsClaimed sees this claim counted. The last claim raises
    // CinemaRewardClaimed first, then CinemaAllRewardsClaimed.
    park->ClaimCinemaReward(e.rewardId, m_lastRewardIndex);
    UpdateAllRewardsClaimed();
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(GameEvents::CinemaRewardClaimed{.rewardId = e.rewardId});
    if (m_rewardsClaimed) bus.Raise(GameEvents::CinemaAllRewardsClaimed());
}

}  // namespace Bustlefield::ParkFeatures
