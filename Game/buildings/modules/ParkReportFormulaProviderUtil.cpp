/*
 * Turns the stat blocks of a building's placed copies into income per minute. PlacedCopies reads
 * the needed stats into plain structs and the formulas work on those alone, so each Get form that
 * takes a building is a read followed by the matching formula. The entrance formula has to run
 * before two others: the ticket sum and capacity it hands back are inputs of the exit formula, and
 * the capacity also of the wishing well's. The only state kept between calls is the three warning
 * flags.
 */
#include "Game/buildings/modules/ParkReportFormulaProviderUtil.h"

#include <cmath>

#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::ParkReport {

namespace {

constexpr const char* kTag = "ParkReport";

// A zero divisor makes the copy earn nothing; said once per kind of divisor.
void WarnZeroDivisor(bool& said, const char* what) {
    if (said) return;
    said = true;
    BFTLogger::LogWarning(std::string("a ") + what + " of 0: that copy counts 0 income per minute", kTag);
}

// Shared by every building for the life of the program and not reset, so a second ride with a laps
// time of 0 counts 0 without a log line.
bool s_zeroLapsSaid = false;
bool s_zeroBoostSaid = false;
bool s_zeroServiceSaid = false;

}  // namespace

using Self = ParkReportFormulaProviderUtil;

std::vector<Self::CopyStats> Self::PlacedCopies(ParkBuildings::BuildingInfo& buildingInfo) {
    std::vector<CopyStats> copies;
    for (const auto& [uniqueId, weak] : buildingInfo.ModulesInfoDictionary()) {
        const auto info = weak.lock();
        // A disposed block would still answer, but with default stats, so it is left out just as
        // an expired one is.
        if (!info || info->IsDisposed()) continue;
        CopyStats c;
        c.ticketPrice = info->TicketPrice();
        c.seats = info->Seats();
        c.boostSpeed = info->BoostSpeed();
        c.photoBoothPrice = info->PhotoBoothPrice();
        c.serviceTime = info->ServiceTimeOr(buildingInfo.serviceTime().secondsValue);
        copies.push_back(c);
    }
    return copies;
}

float Self::AttractionIncome(float lapsSeconds, const std::vector<CopyStats>& copies, float onRideWeight) {
    float sum = 0.0f;
    for (const auto& c : copies) {
        if (lapsSeconds == 0.0f) {
            WarnZeroDivisor(s_zeroLapsSaid, "ride laps time");
            continue;
        }
        if (c.boostSpeed == 0.0f) {
            WarnZeroDivisor(s_zeroBoostSaid, "ride boost speed");
            continue;
        }
        // With 30 s of laps at boost speed 2 a run takes 15 s, so r is 4 runs a minute. A photo
        // price of 20 at weight 0.5 plus a ticket of 10 gives 20 per seat, 8 seats make u 160, and
        // the copy adds 640.
        const float q = lapsSeconds / c.boostSpeed;
        const float r = 60.0f / q;
        const float u = (static_cast<float>(c.photoBoothPrice) * onRideWeight + static_cast<float>(c.ticketPrice)) *
                        static_cast<float>(c.seats);
        sum += r * u;
    }
    return sum;
}

float Self::GetAttractionIncomePerMinute(ParkBuildings::BuildingInfo& buildingInfo, float onRideWeight) {
    return AttractionIncome(buildingInfo.lapsTime().secondsValue, PlacedCopies(buildingInfo), onRideWeight);
}

float Self::EntranceIncome(const std::vector<CopyStats>& copies, int64_t& entranceTicket, int32_t& entranceBusCapacity) {
    entranceTicket = 0;
    entranceBusCapacity = 0;
    for (const auto& c : copies) {
        entranceTicket += c.ticketPrice;
        entranceBusCapacity += c.seats;
    }
    // The sums are multiplied, not the copies one by one: tickets of 10 and 20 with 5 seats each
    // give 30 * 10 = 300, not 150. Without copies both outputs and the result are 0.
    return static_cast<float>(entranceTicket * static_cast<int64_t>(entranceBusCapacity));
}

float Self::GetEntranceIncomePerMinute(ParkBuildings::BuildingInfo& buildingInfo, int64_t& entranceTicket,
                                       int32_t& entranceBusCapacity) {
    return EntranceIncome(PlacedCopies(buildingInfo), entranceTicket, entranceBusCapacity);
}

float Self::GetExitIncomePerMinute(int64_t entranceTicket, int32_t entranceBusCapacity, float visitorsSatisfaction) {
    return static_cast<float>(entranceTicket * static_cast<int64_t>(entranceBusCapacity)) * visitorsSatisfaction;
}

float Self::WishingWellIncome(const std::vector<CopyStats>& copies, int32_t entranceBusCapacity,
                              float visitorsSatisfaction) {
    float sum = 0.0f;
    // The capacity is the entrance's, passed in; the copy's own seats play no part.
    for (const auto& c : copies)
        sum += static_cast<float>(static_cast<int64_t>(entranceBusCapacity) * c.ticketPrice) * visitorsSatisfaction;
    return sum;
}

float Self::GetWishingWellIncomePerMinute(ParkBuildings::BuildingInfo& buildingInfo, int32_t entranceBusCapacity,
                                          float visitorsSatisfaction) {
    return WishingWellIncome(PlacedCopies(buildingInfo), entranceBusCapacity, visitorsSatisfaction);
}

float Self::GetTotalParkIncomePerMinute(float totalIncomePerMinuteAllRides, float totalIncomePerMinuteAllShops,
                                        float entranceIncomePerMinute, float exitIncomePerMinute) {
    return ((totalIncomePerMinuteAllRides + totalIncomePerMinuteAllShops) + entranceIncomePerMinute) +
           exitIncomePerMinute;
}

float Self::GetUniqueShopIncomePerMinute(const CopyStats& modulesInfo) {
    if (modulesInfo.serviceTime == 0.0f) {
        WarnZeroDivisor(s_zeroServiceSaid, "food stand service time");
        return 0.0f;
    }
    // A service time of 4 s and a price of 20 give 15 * 20 = 300 a minute.
    return (60.0f / modulesInfo.serviceTime) * static_cast<float>(modulesInfo.ticketPrice);
}

float Self::ShopTypeIncome(const std::vector<CopyStats>& copies) {
    float sum = 0.0f;
    for (const auto& c : copies) sum += GetUniqueShopIncomePerMinute(c);
    return sum;
}

float Self::GetShopTypeIncomePerMinute(ParkBuildings::BuildingInfo& buildingInfo) {
    return ShopTypeIncome(PlacedCopies(buildingInfo));
}

}  // namespace Bustlefield::ParkReport
