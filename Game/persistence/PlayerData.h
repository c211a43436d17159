#pragma once
// The whole save of one player: the two login times, the progress record, the
// advertisement, purchase and offer records, the run-time analytics record and
// the 64-bit save counter.
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/persistence/AdsData.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/OffersData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/persistence/SaveTypes.h"
#include "Game/persistence/VersionedData.h"

namespace Bustlefield::Progress::Data {

class PlayerData : public VersionedData {
public:
    Time firestLoginTime;  // when this save was made for a new player
    Time secondLoginTime;  // first load on the calendar day after that
    std::shared_ptr<ProgressData> progress;
    // Not stored: every load starts with a new, empty record.
    std::shared_ptr<AnalyticsUserData> analyticsUserData;
    std::shared_ptr<AdsData> ads;
    std::shared_ptr<PurchaseData> purchases;
    std::shared_ptr<OffersData> offers;
    int64_t jorv_version = 0;  // the save counter

    // The containers that OnInit prepares, in order.
    void SetContainers(std::vector<std::shared_ptr<IData>> containers) { m_containers = std::move(containers); }
    const std::vector<std::shared_ptr<IData>>& Containers() const { return m_containers; }
    // Creates whichever of the five records is missing and sets the
    // containers to exactly them: progress, analytics, ads, purchases, offers.
    void FillMissingRecords();

    // Prepares every container in order; a failure in one ends the pass and
    // reaches the caller.
    void OnInit(const Clock::IServerTimerManager& timer) override;

private:
    std::vector<std::shared_ptr<IData>> m_containers;
};

}  // namespace Bustlefield::Progress::Data
