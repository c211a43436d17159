/*
 * Loads the reward roads by stage id, ends shows when their subscription expires and pays
 * milestones after building upgrades. Both services work through event subscriptions made in
 * Initialize and dropped in Dispose. The manager owns the road map and edits the main park's save
 * record, while the rewards service looks up its roads there and reads the upgraded module from
 * the current park. Pointers returned by GetStageWithId lead into the map and end when it is
 * cleared.
 */
#include "Game/park_features/bigshow/BigShowsManager.h"

#include <algorithm>

#include "Game/config/Config.h"
#include "Game/config/FeatureRows.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/types/BuildingType.h"
#include "Game/economy/RewardsManager.h"
#include "Game/park_features/bigshow/BigShowConstants.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/config/Buildings.h"
#include "VEventManager/EventManager.h"
#include "Game/events/services/SubscriptionEvents.h"

namespace Bustlefield::ParkFeatures {

void BigShowsManager::Initialize() {
    try {
        ProcessConfig();
    } catch (const std::exception& e) {
        // The roads read so far stay; shows without a road pay no milestones.
        BFTLogger::LogError(e.what(), "BigShows");
    }
    // Subscribed after the catch, so shows still end on time when the road sheet cannot be read.
    m_subscriptions.Listen(this, &BigShowsManager::OnSubscriptionExpired);
}

void BigShowsManager::Dispose() {
    m_subscriptions.Clear();
    m_stages.clear();
}

void BigShowsManager::ProcessConfig() {
    // Without this a second read would meet its own earlier roads and report them as defined
    // twice.
    m_stages.clear();
    if (!m_config) return;
    for (const auto& row : m_config->BigShowRoad()) {
        BigShowRoadInfo info;
        info.Road_id = row.roadId;
        info.Milestones = BigShowsRoadParser::ParseStages(row.milestones);
        // The insertion keeps the first road of an id and reports false for a repeat; the throw
        // then leaves the rows after it unread.
        if (!m_stages.emplace(row.roadId, std::move(info)).second)
            throw std::runtime_error("[BigShows] the road \"" + row.roadId + "\" is defined twice");
    }
}

// Looks up the main park whichever park is current, and gives null at each missing step, so
// callers must test the result.
Progress::ParkData* BigShowsManager::ParkData() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    auto& parks = m_playerService->Progress().parksData;
    if (!parks) return nullptr;
    auto* park = parks->TryGet(BigShowConstants::MAIN_PARK_ID);
    return park ? park->get() : nullptr;
}

bool BigShowsManager::IsABigShowRunning() const {
    const auto* park = ParkData();
    return park && park->enabledShow && !park->enabledShow->empty();
}

const BigShowRoadInfo* BigShowsManager::GetStageWithId(const std::string& stageId) const {
    auto it = m_stages.find(stageId);
    return it == m_stages.end() ? nullptr : &it->second;
}

void BigShowsManager::ClearShowData(const std::string& subscriptionId) {
    auto* park = ParkData();
    // A show without a recorded start date changes nothing, so a repeated call leaves the running
    // list alone.
    if (!park || !park->bigShowDate || !park->bigShowDate->contains(subscriptionId)) return;
    park->bigShowDate->erase(subscriptionId);
    // Empties the whole list, not just the entry of this subscription.
    if (park->enabledShow) park->enabledShow->clear();
    park->isFirstShow = false;
}

// Unlike ClearShowData, this leaves the running list and the first-show flag as they are.
void BigShowsManager::ClearCooldownData(const std::string& subscriptionId) {
    auto* park = ParkData();
    if (park && park->bigShowDate) park->bigShowDate->erase(subscriptionId);
}

void BigShowsManager::OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e) {
    if (std::find(m_showSubscriptions.begin(), m_showSubscriptions.end(), e.subscription) == m_showSubscriptions.end()) return;
    const std::string name = GameEvents::SubscriptionName(e.subscription);
    // The save is cleared before ShowFinished goes out, so listeners that read the record see the
    // state after the show.
    ClearShowData(name);
    // On the world map the main park stays the current one, but no show is there
    // to hear the end: it waits, as in another park, for the way back.
    const bool inMain = m_playerService && m_playerService->IsPlayerDataLoaded() &&
                        m_playerService->Progress().currentParkId.value_or("") == BigShowConstants::MAIN_PARK_ID &&
                        !(m_parksManager && m_parksManager->InWorldMap());
    if (inMain)
        VEventManager::EventManager::Instance().Raise(GameEvents::ShowFinished{.showSubscriptionId = e.subscription});
    else
        m_waitingSubscription = name;
}

// ---- milestones ----

void BigShowRewardsService::Initialize() { m_subscriptions.Listen(this, &BigShowRewardsService::OnBuildingUpgraded); }
void BigShowRewardsService::Dispose() { m_subscriptions.Clear(); }

// The event names only the building and module, so the new level is read from the save; a missing
// record at any step means no payment.
void BigShowRewardsService::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    if (!e.buildingConfig || e.buildingConfig->type != ParkBuildings::BuildingType::BigShow) return;
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded() || !m_bigShowsManager) return;
    auto park = m_playerService->Progress().currentParkData;
    const auto building = park ? park->GetBuildingData(e.buildingId) : nullptr;
    const auto module = building ? building->GetModuleById(e.moduleId) : nullptr;
    if (!module) return;
    const auto* road = m_bigShowsManager->GetStageWithId(e.moduleId);
    if (!road) return;
    for (const auto& milestone : road->Milestones) {
        // Only an exact match pays: with milestones 25 and 50, a module at level 26 gets nothing.
        if (milestone.level != module->level) continue;
        // The stage is told by a piece of text within the road id, and it decides only the
        // currency reason, not the rewards.
        const bool renovation = road->Road_id.find(BigShowConstants::RENOVATION) != std::string::npos;
        ClaimRewards(milestone.rewards, renovation ? Currencies::CurrencyReason::BigShowRenovate
                                                   : Currencies::CurrencyReason::BigShowImprove);
        return;
    }
}

// The start and finish events bracket the payment as a pair, and both go out even when the list is
// empty or there is no rewards manager. Every id of the milestone is applied, though the road
// shows a tile for the first alone.
void BigShowRewardsService::ClaimRewards(const std::vector<std::string>& roadRewards, Currencies::CurrencyReason currencyReason) {
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = currencyReason});
    if (m_rewardsManager)
        for (const auto& id : roadRewards) m_rewardsManager->ApplyReward(id, currencyReason, Popups::PopupReason::Screen);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
}

}  // namespace Bustlefield::ParkFeatures
