/*
 * Gives each unset offer collection an empty value, so that code running after OnInit finds them
 * all present.
 */
#include "Game/persistence/OffersData.h"

namespace Bustlefield::Progress {

// The test before each emplace matters: without it, a collection that already holds data would be
// replaced by an empty one. Repeated calls therefore change nothing.
void OffersData::OnInit(const Clock::IServerTimerManager&) {
    if (!offersParkActionUnlocked) offersParkActionUnlocked.emplace();
    if (!autoTriggeredOfferShown) autoTriggeredOfferShown.emplace();
    if (!autoTriggeredOfferLastTimeShown) autoTriggeredOfferLastTimeShown.emplace();
    if (!offerRelativeTimeOut) offerRelativeTimeOut.emplace();
    if (!offerImpressions) offerImpressions.emplace();
    if (!offerSeenInStore) offerSeenInStore.emplace();
    if (!offersPurchased) offersPurchased.emplace();
    if (!offerActivationOrder) offerActivationOrder.emplace();
    if (!liveOffersRemovedList) liveOffersRemovedList.emplace();
    if (!liveOffersActivated) liveOffersActivated.emplace();
    if (!liveOffersExpired) liveOffersExpired.emplace();
}

}  // namespace Bustlefield::Progress
