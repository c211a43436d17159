// The income formulas over the stats of placed copies.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Log.h"
#include "Game/buildings/modules/ParkReportFormulaProviderUtil.h"

using Bustlefield::ParkReport::ParkReportFormulaProviderUtil;
using Copy = ParkReportFormulaProviderUtil::CopyStats;

namespace {

Copy Ride(int64_t ticket, int32_t seats, float boost, int32_t photo = 0) {
    Copy c;
    c.ticketPrice = ticket;
    c.seats = seats;
    c.boostSpeed = boost;
    c.photoBoothPrice = photo;
    return c;
}

Copy Stand(int64_t ticket, float serviceTime) {
    Copy c;
    c.ticketPrice = ticket;
    c.serviceTime = serviceTime;
    return c;
}

TEST(ParkReportFormulas, RideIncomePerMinute) {
    struct Case {
        float laps;
        std::vector<Copy> copies;
        float weight;
        float expected;
    } cases[] = {
        {30, {Ride(10, 4, 1)}, 0.5f, 80},                  // 60 / 30 × 10 × 4
        {30, {Ride(10, 4, 2)}, 0.5f, 160},                 // a boosted lap of 15 s
        {30, {Ride(10, 4, 1, 20)}, 0.5f, 160},             // half the riders buy a photo of 20
        {30, {Ride(10, 4, 1), Ride(10, 4, 2)}, 0.5f, 240}, // every placed copy counts
        {30, {}, 0.5f, 0},                                 // owned or stored only: nothing stands
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::AttractionIncome(c.laps, c.copies, c.weight), c.expected);
}

TEST(ParkReportFormulas, EntranceExitAndWell) {
    int64_t ticket = -1;
    int32_t capacity = -1;
    const std::vector<Copy> gates{Ride(5, 10, 1), Ride(7, 20, 1)};
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::EntranceIncome(gates, ticket, capacity), 360);
    EXPECT_EQ(ticket, 12);
    EXPECT_EQ(capacity, 30);
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::GetExitIncomePerMinute(ticket, capacity, 0.5f), 180);
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::WishingWellIncome({Ride(3, 0, 1)}, capacity, 0.5f), 45);

    // No entrance: nothing in, nothing out, and the well's capacity factor is 0.
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::EntranceIncome({}, ticket, capacity), 0);
    EXPECT_EQ(ticket, 0);
    EXPECT_EQ(capacity, 0);
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::WishingWellIncome({Ride(3, 0, 1)}, capacity, 1.0f), 0);
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::GetTotalParkIncomePerMinute(80, 20, 360, 180), 640);
}

TEST(ParkReportFormulas, FoodStandsAddTheirCopies) {
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::ShopTypeIncome({Stand(5, 10)}), 30);
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::ShopTypeIncome({Stand(5, 10), Stand(5, 10)}), 60);
    // A service time halved by a boost doubles what the copy earns.
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::ShopTypeIncome({Stand(5, 5)}), 60);
}

TEST(ParkReportFormulas, AZeroDivisorEarnsNothingForThatCopy) {
    Engine::Log::Capture log;
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::AttractionIncome(0, {Ride(10, 4, 1)}, 0.5f), 0);
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::AttractionIncome(30, {Ride(10, 4, 0), Ride(10, 4, 1)}, 0.5f), 80);
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::ShopTypeIncome({Stand(5, 0), Stand(5, 10)}), 30);
    EXPECT_FLOAT_EQ(ParkReportFormulaProviderUtil::AttractionIncome(30, {Ride(10, 4, 0)}, 0.5f), 0);
    size_t warnings = 0;
    for (const auto& line : log.Lines())
        if (line.level == Engine::Log::Level::Warning) ++warnings;
    // Said once per kind of divisor, not per copy or per pass.
    EXPECT_LE(warnings, 3u);
    EXPECT_GE(warnings, 1u);
}

}  // namespace
