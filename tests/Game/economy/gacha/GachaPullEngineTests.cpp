// The pull engine: weighted rolls, who receives the shards, the first-pull
// sequence over openings, locks, free records and a box's content.
#include <gtest/gtest.h>

#include "tests/Game/economy/gacha/GachaFixture.h"

#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/economy/RewardInfo.h"
#include "Game/persistence/ProgressData.h"

namespace Bustlefield::GachaTests {
namespace {

using Gacha::GachaResultError;
using Strings = std::vector<std::string>;

class PullEngine : public GachaFixture {};

TEST_F(PullEngine, AWeightedRollCountsZeroAsAChanceOfTheFirstEntry) {
    // pool_mixed: gold at weight 0, shards_a at weight 5; r runs from 0 to 5 inclusive.
    const std::pair<int32_t, const char*> cases[] = {{0, "gold>"}, {1, "shards_a>ride_a"}, {5, "shards_a>ride_a"}};
    for (const auto& [r, drawn] : cases) {
        SCOPED_TRACE(r);
        draws = {r};
        bounds.clear();
        auto result = Open("box_mixed");
        ASSERT_TRUE(result);
        EXPECT_EQ(Drawn(*result), Strings{drawn});
        EXPECT_EQ(bounds.front(), 6);
    }
}

TEST_F(PullEngine, AOneEntryPoolDrawsWithoutARollAndARideTakesShardsOncePerOpening) {
    auto result = Open("box_twice");  // no draw scripted: a roll would throw
    ASSERT_TRUE(result);
    // The second pull finds ride_a already given shards by this opening: paid as its rate.
    EXPECT_EQ(Drawn(*result), (Strings{"shards_a>ride_a", "shards_a>ride_a$"}));
}

TEST_F(PullEngine, WithoutAnyTargetTheEntryBeforeTheRolledOneIsPaidThroughItsRate) {
    // ride_a and ride_b are full, ride_c is premium and not bought: nobody takes shards.
    buildings.shards = {{"ride_a", 100}, {"ride_b", 100}};
    draws = {0};  // index 0 of three weights of 1
    auto result = Open("box_rides");
    ASSERT_TRUE(result);
    ASSERT_EQ(Drawn(*result), Strings{"shards_c>ride_c$"});
    EXPECT_EQ(result->listRewardItems[0].rewardConversionRate->ToString(), "{{Gold, 70}}");

    // Once the premium ride is bought it is a target again.
    auto ride = std::make_shared<Progress::BuildingsData>();
    ride->locked = false;
    ride->opened = true;
    player.progress.currentParkData->buildingsData.emplace();
    player.progress.currentParkData->buildingsData->insert_or_assign("ride_c", ride);
    draws = {0};
    result = Open("box_rides");
    EXPECT_EQ(Drawn(*result), Strings{"shards_c>ride_c"});
}

TEST_F(PullEngine, ARolledCurrencyIsDrawnEvenWhenAnotherEntryHasATarget) {
    draws = {0};
    EXPECT_EQ(Drawn(*Open("box_mixed")), Strings{"gold>"});
}

TEST_F(PullEngine, TwoPullsOfARandomRarityGiveTwoDifferentRides) {
    // ride_a, ride_b and ride_c (premium, not bought) are common; stand_a is no attraction.
    // Each pull: roll 0 of pool_common, then the pick among the candidates.
    draws = {0, 0, 0};
    auto result = Open("box_common");
    ASSERT_TRUE(result);
    EXPECT_EQ(Drawn(*result), (Strings{"shards_common>ride_a", "shards_common>ride_b"}));
    // Roll, pick between two; roll, and the one ride left needs no pick.
    EXPECT_EQ(bounds, (std::vector<int32_t>{2, 2, 2}));
}

TEST_F(PullEngine, TheSeasonPassKeepsItsRideFromBoxesUntilItEnds) {
    player.progress.setupPass = true;
    EXPECT_EQ(Drawn(*Open("box_panda")), Strings{"shards_panda>panda_slide$"});
    player.progress.passFinish = true;
    EXPECT_EQ(Drawn(*Open("box_panda")), Strings{"shards_panda>panda_slide"});
}

TEST_F(PullEngine, TheSeasonPassKeepsTheCataloguesPandaFromBoxesUntilItEnds) {
    // The catalogue keys the panda "mascot_panda"; a bare "panda" would never match it.
    mascots.caps.insert_or_assign("mascot_panda", 50);
    mascots.perRarity[Gacha::Rarity::Common] = {"mascot_panda"};
    player.progress.setupPass = true;
    EXPECT_EQ(Drawn(*Open("box_mascot")), Strings{"shards_mascot_common>mascot_panda$"});
    player.progress.passFinish = true;
    EXPECT_EQ(Drawn(*Open("box_mascot")), Strings{"shards_mascot_common>mascot_panda"});
}

TEST_F(PullEngine, TheFirstPullSequenceRunsOverOpeningsAndAMissingRewardStillCounts) {
    auto first = Open("box_first");
    ASSERT_TRUE(first);
    // gold, gems, then "missing_reward" draws nothing but is used up.
    EXPECT_EQ(Drawn(*first), (Strings{"gold>", "gems>"}));
    EXPECT_EQ(first->listRewardItems[0].poolId, "firstPullSequence");
    auto second = Open("box_first");
    EXPECT_EQ(Drawn(*second), (Strings{"shards_b>ride_b", "shards_a>ride_a", "shards_a>ride_a$"}));
    EXPECT_EQ(second->listRewardItems[0].poolId, "firstPullSequence");
    EXPECT_EQ(second->listRewardItems[1].poolId, "pool_a");
    EXPECT_EQ(*player.progress.gachaMandatoryPulls->at("box_first"), (Strings{"gold", "gems", "missing_reward", "shards_b"}));
    EXPECT_EQ(*player.progress.openedGachaBoxes, (Strings{"box_first", "box_first"}));
}

TEST_F(PullEngine, ABoxIsUnlockedOnceWhenItsLastLockingBoxOpens) {
    Strings unlocked;
    engine.GachaBoxUnlocked = [&](const std::string& id) { unlocked.push_back(id); };
    Gacha::GachaBoxesInformation info;
    engine.GachaInformationGot = [&](const Gacha::GachaBoxesInformation& i) { info = i; };
    engine.GetGachaInformation();
    EXPECT_EQ(info.listLockedGachaBoxes, Strings{"box_locked"});

    draws = {0, 0};
    Open("box_paid");
    EXPECT_TRUE(unlocked.empty());
    Open("box_zero");
    EXPECT_EQ(unlocked, Strings{"box_locked"});
    Open("box_zero");
    EXPECT_EQ(unlocked, Strings{"box_locked"});
    engine.GetGachaInformation();
    EXPECT_TRUE(info.listLockedGachaBoxes.empty());
}

TEST_F(PullEngine, FreeRecordsAreKeptForBoxesWithATimerOrNoPrice) {
    Gacha::GachaBoxesInformation info;
    engine.GachaInformationGot = [&](const Gacha::GachaBoxesInformation& i) { info = i; };
    // An end passed while the game was closed is dropped and reported.
    player.progress.gachaNextFreeDate.emplace();
    player.progress.gachaNextFreeDate->insert_or_assign("box_free", clock.now.AddSeconds(-1));
    Strings background;
    engine.GachaBecomeFreeOnBackground = [&](const std::string& id) { background.push_back(id); };
    engine.GetGachaInformation();
    Strings ids;
    for (const auto& r : info.listGachaFreeInformation) ids.push_back(r->gachaBoxId);
    EXPECT_EQ(ids, (Strings{"box_free", "box_zero"}));
    EXPECT_TRUE(info.listGachaFreeInformation[0]->freeAvailable);
    EXPECT_EQ(background, Strings{"box_free"});
    EXPECT_FALSE(player.progress.gachaNextFreeDate->contains("box_free"));

    // A stored end still ahead leaves the box waiting.
    player.progress.gachaNextFreeDate->insert_or_assign("box_free", clock.now.AddSeconds(90));
    engine.GetGachaInformation();
    EXPECT_FALSE(info.listGachaFreeInformation[0]->freeAvailable);
    EXPECT_DOUBLE_EQ(info.listGachaFreeInformation[0]->secondsForFree, 90);
}

TEST_F(PullEngine, TheContentListsGuaranteedAndPossibleRewardsHighlightedFirst) {
    std::shared_ptr<Gacha::GachaBoxContentInfo> content;
    engine.GachaContentInfoGot = [&](const std::string&, std::shared_ptr<Gacha::GachaBoxContentInfo> c) { content = c; };
    auto ids = [](const Gacha::GachaBoxContentInfo::Rewards& list) {
        Strings out;
        for (const auto& r : list) out.push_back(r->Id);
        return out;
    };
    engine.GetGachaContentInfo("box_paid");
    ASSERT_TRUE(content);
    EXPECT_EQ(ids(*content->rewardsGuaranteed), Strings{"shards_a"});
    // Both pulls of pool_rides list their entries; the highlighted shards_b first.
    EXPECT_EQ(ids(*content->rewardsNotGuaranteed), (Strings{"shards_b", "shards_b", "shards_a", "shards_c", "shards_a", "shards_c"}));
    EXPECT_EQ(content->countRewardsNotGuaranteedToPick, 2);

    engine.GetGachaContentInfo("box_twice");
    EXPECT_EQ(ids(*content->rewardsGuaranteed), (Strings{"shards_a", "shards_a"}));
    EXPECT_EQ(content->countRewardsNotGuaranteedToPick, 0);
}

TEST_F(PullEngine, WithoutTablesOrForAnUnknownBoxEveryAnswerIsAFailure) {
    std::vector<std::pair<std::string, GachaResultError>> failures;
    engine.FailOpeningGacha = [&](const std::string& id, GachaResultError e) { failures.push_back({id, e}); };
    engine.FailObtainingGachaContentInfo = [&](const std::string& id, GachaResultError e) { failures.push_back({"content:" + id, e}); };
    engine.OpenGacha("nope", Gacha::GachaOpenReason::Gems);
    engine.GetGachaContentInfo("nope");
    engine.OnRetryConnection({});
    engine.OpenGacha("box_paid", Gacha::GachaOpenReason::Gems);
    bool infoFailed = false;
    engine.FailObtainingGachaInformation = [&](GachaResultError e) { infoFailed = e == GachaResultError::ServiceUnavailable; };
    engine.GetGachaInformation();
    EXPECT_TRUE(infoFailed);
    EXPECT_EQ(failures, (std::vector<std::pair<std::string, GachaResultError>>{{"nope", GachaResultError::InvalidBoxId},
                                                                                {"content:nope", GachaResultError::InvalidBoxId},
                                                                                {"box_paid", GachaResultError::ServiceUnavailable}}));
    EXPECT_FALSE(player.progress.openedGachaBoxes && !player.progress.openedGachaBoxes->empty());
}

}  // namespace
}  // namespace Bustlefield::GachaTests
