#pragma once
// Estimates of what a building, or the whole park, earns per minute from the
// stats of its placed copies (not from visitors actually paying). The park
// report, the upgrade panel and the investor's estimate use them.
//
// All arithmetic is single precision in the order written; a ticket price
// times a capacity is a 64-bit product converted to float once. A zero
// divisor (laps time, boost speed, service time) gives 0 for that copy and is
// logged once.
#include <cstdint>
#include <vector>

namespace Bustlefield::ParkBuildings { class BuildingInfo; }

namespace Bustlefield::ParkReport {

class ParkReportFormulaProviderUtil {
public:
    // The stats of one placed copy that the formulas read.
    struct CopyStats {
        int64_t ticketPrice = 0;
        int32_t seats = 0;
        float boostSpeed = 1.0f;
        int32_t photoBoothPrice = 0;
        float serviceTime = 0.0f;
    };

    // Every copy of the building standing in the loaded park.
    static std::vector<CopyStats> PlacedCopies(ParkBuildings::BuildingInfo& buildingInfo);

    static float GetAttractionIncomePerMinute(ParkBuildings::BuildingInfo& buildingInfo, float onRideWeight);
    static float GetEntranceIncomePerMinute(ParkBuildings::BuildingInfo& buildingInfo, int64_t& entranceTicket,
                                            int32_t& entranceBusCapacity);
    static float GetExitIncomePerMinute(int64_t entranceTicket, int32_t entranceBusCapacity, float visitorsSatisfaction);
    static float GetWishingWellIncomePerMinute(ParkBuildings::BuildingInfo& buildingInfo, int32_t entranceBusCapacity,
                                               float visitorsSatisfaction);
    static float GetTotalParkIncomePerMinute(float totalIncomePerMinuteAllRides, float totalIncomePerMinuteAllShops,
                                             float entranceIncomePerMinute, float exitIncomePerMinute);
    static float GetUniqueShopIncomePerMinute(const CopyStats& modulesInfo);
    static float GetShopTypeIncomePerMinute(ParkBuildings::BuildingInfo& buildingInfo);

    // The same formulas over given copies (the building forms read the copies, then these).
    static float AttractionIncome(float lapsSeconds, const std::vector<CopyStats>& copies, float onRideWeight);
    static float EntranceIncome(const std::vector<CopyStats>& copies, int64_t& entranceTicket, int32_t& entranceBusCapacity);
    static float WishingWellIncome(const std::vector<CopyStats>& copies, int32_t entranceBusCapacity,
                                   float visitorsSatisfaction);
    static float ShopTypeIncome(const std::vector<CopyStats>& copies);
};

}  // namespace Bustlefield::ParkReport
