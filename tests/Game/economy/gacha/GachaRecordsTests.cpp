// The gacha records' own operations: how a box state moves on, the reported
// item text of an opening, the content's clearing, and the content popup's
// merge of guaranteed rewards.
#include <gtest/gtest.h>

#include "tests/Game/economy/gacha/GachaFixture.h"

#include "Game/economy/RewardInfo.h"
#include "Game/economy/gacha/GachaContentInfoPopup.h"
#include "Game/economy/gacha/GachaRecords.h"

namespace Bustlefield::GachaTests {
namespace {

using Gacha::BoxStates;

// With advertisements the cycle runs Free, FreeThroughAds, Currency and back to Free; without them
// FreeThroughAds is left out. None goes to Free, so a box without a state enters the cycle at its
// start.
TEST(GachaBoxState, TheNextStateFollowsWhatOneOpeningDoes) {
    struct Case {
        BoxStates from;
        bool throughAds;
        BoxStates to;
    } cases[] = {
        {BoxStates::Free, false, BoxStates::Currency},
        {BoxStates::Free, true, BoxStates::FreeThroughAds},
        {BoxStates::FreeThroughAds, true, BoxStates::Currency},
        {BoxStates::Currency, false, BoxStates::Free},
        {BoxStates::None, false, BoxStates::Free},
    };
    for (const auto& c : cases) {
        // The rows share one expectation, so the trace names the row that failed.
        SCOPED_TRACE(std::string(Gacha::ToString(c.from)) + (c.throughAds ? " with ads" : ""));
        Gacha::GachaBoxState state;
        state.currentBoxState = c.from;
        state.canBeFreeThroughAds = c.throughAds;
        state.SetBoxNextState();
        EXPECT_TRUE(state.CompareBoxState(c.to));
    }
}

// Adds nothing to the fixture; it gives these tests a suite name of their own and the reward
// catalogue that GachaFixture sets up.
class GachaReport : public GachaFixture {};

TEST_F(GachaReport, TheItemTextNamesEachDrawnTargetWithItsMostShards) {
    Gacha::GachaResult result;
    // With no items the opening "[ " and the closing " ]" meet, which leaves two spaces between
    // the brackets.
    EXPECT_EQ(result.GetRewardInfo(), "[  ]");

    Gacha::GachaRewardInfo building;
    building.rewardInfo = rewards.GetReward("shards_b");
    building.buildingId = "ride_b";
    Gacha::GachaRewardInfo mascot;
    mascot.rewardInfo = rewards.GetReward("shards_cat");
    mascot.mascotId = "cat";
    // Converted: reported as gems, 0 when the rate pays none.
    Gacha::GachaRewardInfo converted;
    converted.rewardInfo = rewards.GetReward("shards_a");
    // The building id is set on purpose: once a conversion rate is present, the text says Gems and
    // leaves the id out.
    converted.buildingId = "ride_a";
    converted.rewardConversionRate = converted.rewardInfo->rewardConversionRate;
    Gacha::GachaRewardInfo convertedToGems;
    convertedToGems.rewardInfo = rewards.GetReward("shards_cat");
    convertedToGems.rewardConversionRate = convertedToGems.rewardInfo->rewardConversionRate;
    result.listRewardItems = {building, mascot, converted, convertedToGems};
    // Entries keep the order of the list and each ends with a comma, the last one too, hence ", ]"
    // at the end. The 3 of ride_b is the upper bound of its shard range.
    EXPECT_EQ(result.GetRewardInfo(), "[ ride_b : 3,cat : 1,Gems : 0,Gems : 1, ]");
}

TEST(GachaBoxContentInfo, ClearingKeepsTheCountOfDraws) {
    Gacha::GachaBoxContentInfo content;
    content.countRewardsNotGuaranteedToPick = 2;
    content.rewardsGuaranteed->push_back(nullptr);
    // A second handle on the same list: Clear drops the content's own pointer, and only through
    // this one can the test see that the list was also emptied.
    auto guaranteed = content.rewardsGuaranteed;
    content.Clear();
    EXPECT_TRUE(guaranteed->empty());
    EXPECT_EQ(content.rewardsGuaranteed, nullptr);
    EXPECT_EQ(content.listHighlightedRewardIds, nullptr);
    EXPECT_EQ(content.countRewardsNotGuaranteedToPick, 2);
}

// Shard rewards add up their ranges, 2 + 3 = 5 at both ends, and currency rewards their amounts, 3
// x 500 = 1500. Groups stand in the order of their first member, so shards come before gold
// although shards_b follows the first gold.
TEST_F(GachaReport, GuaranteedRewardsOfOneTileTemplateMergeIntoACopy) {
    auto a = rewards.GetReward("shards_a");  // 2 to 2 shards
    auto b = rewards.GetReward("shards_b");  // 3 to 3
    auto gold = rewards.GetReward("gold");   // 500 gold
    auto merged = Gacha::GachaContentInfoPopup::MergeRewards({a, gold, b, gold, gold});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_TRUE(merged[0]->isCopy);
    EXPECT_EQ(merged[0]->shardMinAmount, 5);
    EXPECT_EQ(merged[0]->shardMaxAmount, 5);
    EXPECT_EQ(merged[1]->GetCurrency(Currencies::Currency::Gold), 1500);
    // The configured rewards keep their own amounts.
    EXPECT_EQ(a->shardMaxAmount, 2);
    EXPECT_EQ(gold->GetCurrency(Currencies::Currency::Gold), 500);
    EXPECT_FALSE(a->isCopy);
    // A single reward of its template is shown as configured.
    EXPECT_EQ(Gacha::GachaContentInfoPopup::MergeRewards({a})[0], a);
}

}  // namespace
}  // namespace Bustlefield::GachaTests
