// The sums behind the lack-of-currency and hut/vault confirmation popups.
#include <gtest/gtest.h>

#include "Game/economy/popups/PurchaseMath.h"

using namespace Bustlefield::Currencies;

TEST(GemsForMissingCurrency, EveryStartedGemCountsAndAtLeastOneIsAsked) {
    struct Case { int64_t missing, rate, gems; };
    for (auto c : {Case{950, 100, 10}, Case{850, 100, 9}, Case{20, 100, 1}, Case{100, 100, 1}, Case{101, 100, 2},
                   Case{0, 100, 1}, Case{-50, 100, 1}, Case{950, 0, 0}, Case{950, -3, 0}})
        EXPECT_EQ(GemsForMissingCurrency(c.missing, c.rate), c.gems) << c.missing << " at " << c.rate;
    // The coins bought always cover what is missing.
    for (int64_t missing = 1; missing < 1000; missing += 37) EXPECT_GE(GemsForMissingCurrency(missing, 100) * 100, missing);
}

TEST(ChooseGemPacks, CoveringPacksFirstElseTheLastTwoWithoutBadges) {
    const std::vector<GemPackRow> rows{{80}, {500}, {1200}};
    auto gems = [&](const GemPackChoice& c) {
        std::vector<int64_t> out;
        for (auto i : c.rows) out.push_back(rows[i].gems);
        return out;
    };
    auto covered = ChooseGemPacks(rows, 300);
    EXPECT_EQ(gems(covered), (std::vector<int64_t>{500, 1200}));
    EXPECT_TRUE(covered.badges);
    auto tooDear = ChooseGemPacks(rows, 5000);
    EXPECT_EQ(gems(tooDear), (std::vector<int64_t>{1200, 500}));
    EXPECT_FALSE(tooDear.badges);
    // No price: the first two packs, with badges; one covering pack: no badges.
    auto noPrice = ChooseGemPacks(rows, 0);
    EXPECT_EQ(gems(noPrice), (std::vector<int64_t>{80, 500}));
    EXPECT_TRUE(noPrice.badges);
    auto one = ChooseGemPacks(rows, 1000);
    EXPECT_EQ(gems(one), (std::vector<int64_t>{1200}));
    EXPECT_FALSE(one.badges);
    // A pack not on sale is skipped in both passes.
    const std::vector<GemPackRow> owned{{80}, {500, false}, {1200}};
    auto skip = ChooseGemPacks(owned, 300);
    ASSERT_EQ(skip.rows.size(), 1u);
    EXPECT_EQ(skip.rows[0], 2u);
    EXPECT_TRUE(ChooseGemPacks({}, 300).rows.empty());
}

TEST(RepeatPrice, CostTimesMultiplierToTheCount) {
    EXPECT_EQ(RepeatPrice(100, 2.f, 2, 0, 0), 400);   // hut: two bought
    EXPECT_EQ(RepeatPrice(100, 2.f, 1, 0, 0), 200);   // vault: two bought, count - 1
    EXPECT_EQ(RepeatPrice(100, 2.f, 0, 0, 0), 100);
    EXPECT_EQ(RepeatPrice(100, 0.f, 3, 0, 0), 100);
    EXPECT_EQ(RepeatPrice(100, -1.f, 3, 0, 0), 100);
    EXPECT_EQ(RepeatPrice(50, 1.5f, 3, 1000, 2), 169);  // 168.75, under the rounding's start
    EXPECT_EQ(RepeatPrice(12345, 1.f, 1, 1000, 2), 12000);  // two significant digits above it
    EXPECT_EQ(RepeatPrice(1, 1000.f, 10, 0, 0), INT64_MAX);  // saturates instead of overflowing
}
