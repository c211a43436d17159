/*
 * Turns each RewardedAdWatched event into one more ad in the player's record, then raises
 * AdSeenEvent with the resulting count.
 */
#include "Game/economy/AdsSeenCounter.h"

#include "Game/core/events/EconomyEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/IPlayerService.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Rewards {

void AdsSeenCounter::Initialize() {
    // Clearing first keeps a repeated Initialize from counting each ad twice.
    m_subscriptions.Clear();
    m_subscriptions.Listen<GameEvents::RewardedAdWatched>(this, &AdsSeenCounter::OnAdWatched);
}

void AdsSeenCounter::OnAdWatched(const GameEvents::RewardedAdWatched& e) {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) {
        BFTLogger::Log("[AdsSeenCounter] the ad " + e.placement + " was watched before the player data was loaded; not counted");
        return;
    }
    auto& ads = m_playerService->Ads();
    ads.AddAdsSeenToShowPopup();
    // Raised after the increment, so listeners get a count that includes this ad.
    VEventManager::EventManager::Instance().Raise(GameEvents::AdSeenEvent(ads.ads_seen_to_show_ads_popup));
}

}  // namespace Bustlefield::Rewards
