/*
 * Runs three milestone roads, for mascots, buildings and trophies, and pays out a milestone's
 * reward when its button is tapped. Counts are worked out from the player's progress data on each
 * call, and the claimed reward ids are lists inside that same data, so this class keeps no
 * progress of its own. Initialize subscribes to the tap event, OnClaimTapped hands it to Claim,
 * and Claim records the id, applies the reward and announces the change. Until the player data is
 * loaded, counts are 0 and claims are refused.
 */
#include "Game/progression/achievements/AchievementBoardManager.h"

#include <algorithm>

#include "Game/events/progression/AchievementEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Progression {

namespace {
// RoadOf returns a reference, so the empty road for None must outlive the call.
const IAchievementBoardManager::Road kNoRoad;

// Returns the list inside the progress data itself, so a change by the caller changes the player's
// record. None would fall into the trophies list, which is why IsClaimed and Claim rule it out
// first.
Progress::List<std::string>& ClaimedList(Progress::ProgressData& progress, AchievementType type) {
    switch (type) {
        case AchievementType::Mascots: return progress.currentMacotsAchievementRoadRewardsClaimed;
        case AchievementType::Buildings: return progress.currentBuildingsAchievementRoadRewardsClaimed;
        default: return progress.currentTrophiesAchievementRoadRewardsClaimed;
    }
}
}  // namespace

// Each pair is the count needed and the reward id, in rising order; Claim reports a milestone by
// its place in this order. Ids recur across roads, such as event_gacha_attraction_small in all
// three, so claims are kept per type. Within one road an id must stay unique, because CanClaim
// stops at the first match.
AchievementBoardManager::AchievementBoardManager(Progress::IPlayerService* playerService, Rewards::IRewardsManager* rewards,
                                                 Mascot::IMascotsManager* mascots)
    : m_playerService(playerService),
      m_rewards(rewards),
      m_mascots(mascots),
      m_mascotsRoad{{3, "gems_8"}, {6, "gold_500"}, {10, "event_gacha_attraction_small"}, {15, "event_gacha_attraction_medium"},
                    {18, "event_gacha_attraction_big"}},
      m_buildingsRoad{{5, "special_15"},
                      {8, "gems_25"},
                      {12, "gold_2000"},
                      {15, "event_gacha_attraction_small"},
                      {20, "event_gacha_attraction_medium"},
                      {27, "event_gacha_attraction_big"}},
      m_trophiesRoad{{3, "gold_1000"}, {7, "special_15"}, {12, "event_gacha_attraction_small"}, {16, "event_gacha_attraction_medium"},
                     {19, "event_gacha_attraction_big"}} {}

void AchievementBoardManager::Initialize() {
    // Clearing first keeps a second Initialize from listening twice, which would pay one tap out
    // twice.
    m_subscriptions.Clear();
    m_subscriptions.Listen<AchievementBoardEvent::AchievementRoadRewardButtonTappedEvent>(this, &AchievementBoardManager::OnClaimTapped);
}

const IAchievementBoardManager::Road& AchievementBoardManager::RoadOf(AchievementType type) const {
    switch (type) {
        case AchievementType::Mascots: return m_mascotsRoad;
        case AchievementType::Buildings: return m_buildingsRoad;
        case AchievementType::Trophies: return m_trophiesRoad;
        case AchievementType::None: break;
    }
    return kNoRoad;
}

int32_t AchievementBoardManager::CountOf(AchievementType type) const {
    switch (type) {
        case AchievementType::Mascots: return GetMascotsNum();
        case AchievementType::Buildings: return GetBuindingsNum();
        case AchievementType::Trophies: return GetTrophiesNum();
        case AchievementType::None: break;
    }
    return 0;
}

int32_t AchievementBoardManager::GetMascotsNum() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded() || !m_mascots) return 0;
    const auto& progression = m_playerService->Progress().mascotProgression;
    if (!progression) return 0;
    const auto ofMain = m_mascots->MascotIdsOfPark(kMainParkId);
    int32_t count = 0;
    // A mascot counts once its level is above 0, and only if it belongs to the main park.
    for (const auto& [id, data] : *progression)
        if (data && data->level > 0 && std::find(ofMain.begin(), ofMain.end(), id) != ofMain.end()) ++count;
    return count;
}

int32_t AchievementBoardManager::GetBuindingsNum() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return 0;
    const auto& parks = m_playerService->Progress().parksData;
    const auto* main = parks ? parks->TryGet(kMainParkId) : nullptr;
    // Both the park's entry and the data it holds can be missing.
    if (!main || !*main) return 0;
    const auto& park = **main;
    // Stored buildings count too, so moving one into storage does not lower the total: 4 placed
    // and 1 stored make 5, enough for the first milestone.
    return static_cast<int32_t>((park.placedBuildings ? park.placedBuildings->size() : 0) +
                                (park.storedBuildings ? park.storedBuildings->size() : 0));
}

int32_t AchievementBoardManager::GetTrophiesNum() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return 0;
    const auto& trophies = m_playerService->Progress().trophiesProgression;
    if (!trophies) return 0;
    int32_t count = 0;
    // Unlike mascots, trophies are not filtered by park.
    for (const auto& [id, data] : *trophies)
        if (data && data->GetLevel() > 0) ++count;
    return count;
}

bool AchievementBoardManager::IsClaimed(AchievementType type, const std::string& rewardId) const {
    // False here also covers "not known yet". CanClaim still refuses in that state, because the
    // count is then 0 and the lowest milestone needs 3.
    if (type == AchievementType::None || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    return Progress::ListContains(ClaimedList(m_playerService->Progress(), type), rewardId);
}

bool AchievementBoardManager::CanClaim(AchievementType type, const std::string& rewardId) const {
    const int32_t count = CountOf(type);
    for (const auto& milestone : RoadOf(type))
        if (milestone.reward == rewardId) return count >= milestone.point && !IsClaimed(type, rewardId);
    return false;
}

// Asks about milestones already reached, not whole roads, so it is also true when none has been
// reached or the player data is not loaded.
bool AchievementBoardManager::CheckIfAllRewardsAreClaimed() const {
    for (auto type : {AchievementType::Mascots, AchievementType::Buildings, AchievementType::Trophies}) {
        const int32_t count = CountOf(type);
        for (const auto& milestone : RoadOf(type))
            if (count >= milestone.point && !IsClaimed(type, milestone.reward)) return false;
    }
    return true;
}

void AchievementBoardManager::OnClaimTapped(const AchievementBoardEvent::AchievementRoadRewardButtonTappedEvent& e) {
    Claim(e.type, e.rewardId);
}

void AchievementBoardManager::Claim(AchievementType type, const std::string& rewardId) {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) {
        BFTLogger::LogError("[AchievementBoardManager] a claim of " + rewardId + " before the player data is loaded: nothing claimed");
        return;
    }
    if (type != AchievementType::None) {
        auto& claimed = ClaimedList(m_playerService->Progress(), type);
        // The list does not exist until the first claim of its type, so it is created before the
        // push.
        if (!claimed) claimed.emplace();
        claimed->push_back(rewardId);
    }
    auto& bus = VEventManager::EventManager::Instance();
    // The start and finish events bracket ApplyReward, so listeners can treat what it raises as
    // one sequence; keep the three in this order.
    bus.Raise(
        Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::TaskRoadReward});
    if (m_rewards) m_rewards->ApplyReward(rewardId, Currencies::CurrencyReason::TaskRoadReward, Popups::PopupReason::TaskBoard);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    // Raised after the id is recorded, so a listener that calls CheckIfAllRewardsAreClaimed in
    // response sees this claim.
    bus.Raise(AchievementBoardEvent::AchievementUpdateNotificationEvent{});
    const auto& road = RoadOf(type);
    // The reported place counts from 1, so special_15 on the trophies road gives 2; 0 means the id
    // is not on the road.
    int position = 0;
    for (size_t i = 0; i < road.size(); ++i)
        if (road[i].reward == rewardId) {
            position = static_cast<int>(i) + 1;
            break;
        }
    if (auto* tj = m_reports)
        tj->TJCustomEvent("self_collect", Qn::TextMap{{"type", std::string(ToString(type))}, {"num", std::to_string(position)}});
}

}  // namespace Bustlefield::Progression
