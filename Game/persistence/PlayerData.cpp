/*
 * Creates the records a save came without and prepares them in a fixed order; OnInit reaches only
 * the containers last listed, so FillMissingRecords belongs before it.
 */
#include "Game/persistence/PlayerData.h"

namespace Bustlefield::Progress::Data {

void PlayerData::FillMissingRecords() {
    if (!progress) progress = std::make_shared<ProgressData>();
    if (!analyticsUserData) analyticsUserData = std::make_shared<AnalyticsUserData>();
    if (!ads) ads = std::make_shared<AdsData>();
    if (!purchases) purchases = std::make_shared<PurchaseData>();
    if (!offers) offers = std::make_shared<OffersData>();
    // Has to follow the creations above, since the list shares the records as they are now.
    SetContainers({progress, analyticsUserData, ads, purchases, offers});
}

void PlayerData::OnInit(const Clock::IServerTimerManager& timer) {
    for (const auto& container : m_containers)
        if (container) container->OnInit(timer);
}

}  // namespace Bustlefield::Progress::Data
