/*
 * Keeps the player's advertisement counts and the two flags about removing advertisements, as
 * plain saved values.
 */
#pragma once
// Advertisement counters of the player.
#include <cstdint>

#include "Game/persistence/IData.h"

namespace Bustlefield::Progress {

class AdsData : public IData {
public:
    int32_t ads_rewarded = 0;
    int32_t ads_forced = 0;
    bool remove_ads_purchased = false;
    // Rewarded advertisements since an automatic offer popup was last shown.
    int32_t ads_seen_to_show_ads_popup = 0;
    // Unlike the counter above, RestartAdsSeenToShowPopup leaves this one alone: three
    // advertisements, a restart and two more give 2 there and 5 here.
    int32_t total_ads_seen_to_show_ads_popup = 0;
    bool remove_ads_offer_active = false;

    void OnInit(const Clock::IServerTimerManager&) override {}

    int32_t GetAdsSeenToShowPopup() const { return ads_seen_to_show_ads_popup; }
    int32_t GetTotalAdsSeenToShowPopup() const { return total_ads_seen_to_show_ads_popup; }
    void AddAdsSeenToShowPopup() {
        ++ads_seen_to_show_ads_popup;
        ++total_ads_seen_to_show_ads_popup;
    }
    void RestartAdsSeenToShowPopup() { ads_seen_to_show_ads_popup = 0; }

    // Defaulted, so a newly added field joins the comparison by itself.
    bool operator==(const AdsData&) const = default;
};

}  // namespace Bustlefield::Progress
