// The season pass's intents: a level's claim and a track's claim ask the pass
// and raise its events only when something waits; the next level costs 20
// gems, sets the points to its threshold and is the only level on sale.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/Game/actions/ActionPark.h"

#include "Game/actions/BuyPassLevel.h"
#include "Game/actions/ClaimReward.h"
#include "Game/events/progression/PassEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/core/faces/IPassClaims.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/Subscriptions.h"

using namespace Bustlefield;
using Actions::ActionRefusal;
using Actions::BuyPassLevel;
using Actions::ClaimReward;
using Currencies::Currency;
using Tasks::ClaimState;

namespace {

// Three levels at 100, 200 and 300 points over the save's points and claimed lists.
struct FakePass : Tasks::IPassClaims {
    // Borrowed pointer to the park's save, set by the fixture's constructor. PassRewardClaimState,
    // SuperTrackOpen and NextPassLevel read through it unchecked, so it must be set before any
    // action asks the pass.
    Progress::ProgressData* progress = nullptr;
    bool running = true;
    // The rows must stay non-empty and in rising order of points: NextPassLevel takes the first
    // row above the player's points as the next one, and falls back on the last row when none is
    // left.
    std::vector<Progression::PassRewardInfo> rows{
        {1, 100, "n1", "s1"},
        {2, 200, "n2", "s2"},
        {3, 300, "n3", "s3"},
    };
    bool PassRunning() const override { return running; }
    std::optional<Progression::PassRewardInfo> PassLevel(int32_t level) const override {
        for (const auto& r : rows)
            if (r.level == level) return r;
        return std::nullopt;
    }
    // The order of the checks decides the answer: a claimed reward reads Claimed even if the
    // points or the super track would now say NotReady. With 200 points and "n1" claimed, the
    // normal track gives Claimed for level 1, Claimable for level 2, NotReady for level 3 and
    // Unknown for level 9.
    ClaimState PassRewardClaimState(int32_t level, bool isSuper) const override {
        const auto row = PassLevel(level);
        if (!row) return ClaimState::Unknown;
        // Each track has its own claimed list, and the lists hold reward ids rather than level
        // numbers, so claiming "n1" leaves "s1" waiting.
        const auto& claimed = isSuper ? progress->currentPassSuperRewardsClaimed : progress->currentPassNormalRewardsClaimed;
        if (Progress::ListContains(claimed, isSuper ? row->superRewards : row->normalRewards)) return ClaimState::Claimed;
        // The threshold is inclusive: 200 points reach the level at 200. The purchase flag matters
        // to the super track alone.
        if (row->points > progress->passToken || (isSuper && !progress->pass_super_purchased)) return ClaimState::NotReady;
        return ClaimState::Claimable;
    }
    bool SuperTrackOpen() const override { return progress->pass_super_purchased; }
    // Goes through PassRewardClaimState for each row, so a track's claim and a single level's
    // claim follow the same rule.
    bool HasPassRewardToClaim(bool isSuper) const override {
        for (const auto& r : rows)
            if (PassRewardClaimState(r.level, isSuper) == ClaimState::Claimable) return true;
        return false;
    }
    // The comparison is strict, so a level whose threshold is met exactly counts as reached. 130
    // points give level 2, 200 give level 3, and 300 give 4, a level for which PassLevel has no
    // row.
    int32_t NextPassLevel() const override {
        for (const auto& r : rows)
            if (r.points > progress->passToken) return r.level;
        return rows.back().level + 1;
    }
};

// Records the pass events from construction on. The listeners capture this object's address, so it
// has to stay where it was built; the fixture holds it as a plain member for that reason.
struct PassEvents {
    std::vector<std::pair<std::string, bool>> taps;
    std::vector<bool> claimAll;
    int tokenUpdates = 0;
    VEventManager::Subscriptions subscriptions;
    PassEvents() {
        subscriptions.Listen<GameEvents::PassRewardButtonTappedEvent>(
            this, "taps", [this](GameEvents::PassRewardButtonTappedEvent& e) { taps.emplace_back(e.rewardId, e.isSuper); });
        subscriptions.Listen<GameEvents::PassClaimAllRewardEvent>(
            this, "all", [this](GameEvents::PassClaimAllRewardEvent& e) { claimAll.push_back(e.isSuper); });
        subscriptions.Listen<GameEvents::PassUpdateTokenEvent>(this, "token", [this](GameEvents::PassUpdateTokenEvent&) { ++tokenUpdates; });
    }
};

class PassActions : public ::testing::Test {
protected:
    // Ties the three members together: the fake pass reads the park's own save, and the context
    // the actions get points at the fake. A test can then change the save and the next query sees
    // it.
    PassActions() {
        pass.progress = &park.w.players.progress;
        park.ctx.passClaims = &pass;
    }
    Progress::ProgressData& Save() { return park.w.players.progress; }
    // Writes the claim straight into the save without raising an event, so the recorded events
    // come from the actions alone. The list is optional and is created on the first claim, since
    // pushing into an absent one would be undefined.
    void Claim(bool isSuper, const std::string& id) {
        auto& list = isSuper ? Save().currentPassSuperRewardsClaimed : Save().currentPassNormalRewardsClaimed;
        if (!list) list.emplace();
        list->push_back(id);
    }

    ActionTests::ActionPark park;
    FakePass pass;
    PassEvents events;
};

}  // namespace

TEST_F(PassActions, ALevelsClaimIsOfferedOnlyWhenReachedOpenAndUnclaimed) {
    // Exactly the threshold of level 2, which puts level 1 and level 2 within reach and leaves
    // level 3 ahead on both tracks.
    Save().passToken = 200;
    Claim(false, "n1");
    struct Case {
        const char* what;
        int32_t level;
        bool isSuper;
        bool superOpen;
        ActionRefusal refusal;
    };
    const Case cases[] = {
        {"reached and unclaimed", 2, false, false, ActionRefusal::None},
        {"claimed", 1, false, false, ActionRefusal::AlreadyDone},
        {"below its points", 3, false, false, ActionRefusal::Unavailable},
        {"no such level", 9, false, false, ActionRefusal::Unavailable},
        {"a closed super track", 1, true, false, ActionRefusal::Unavailable},
        {"an open super track", 1, true, true, ActionRefusal::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for every row, so that no row depends on the one before it. Level 1 of the super
        // track is asked twice, and this flag alone turns Unavailable into None.
        Save().pass_super_purchased = c.superOpen;
        EXPECT_EQ(ClaimReward::PassReward(park.ctx, c.level, c.isSuper).Query().refusal, c.refusal);
    }
    EXPECT_TRUE(events.taps.empty()) << "a query raises nothing";

    Save().pass_super_purchased = true;
    ASSERT_TRUE(ClaimReward::PassReward(park.ctx, 2, false).Execute().Done());
    ASSERT_TRUE(ClaimReward::PassReward(park.ctx, 1, true).Execute().Done());
    // The super track is open here, but level 3 needs 300 points and the save has 200. The list
    // below must therefore hold two taps, not three.
    EXPECT_FALSE(ClaimReward::PassReward(park.ctx, 3, true).Execute().Done());
    EXPECT_EQ(events.taps, (std::vector<std::pair<std::string, bool>>{{"n2", false}, {"s1", true}})) << "the row's reward of its track";

    // Level 2 still has its points, and neither the fake nor the listeners add "n2" to the claimed
    // list, so the stopped pass is what turns the answer to Unavailable.
    pass.running = false;
    EXPECT_EQ(ClaimReward::PassReward(park.ctx, 2, false).Query().refusal, ActionRefusal::Unavailable) << "an ended pass";
    park.ctx.passClaims = nullptr;
    EXPECT_EQ(ClaimReward::PassReward(park.ctx, 2, false).Query().refusal, ActionRefusal::Unavailable) << "no pass service";
}

TEST_F(PassActions, ATracksClaimRaisesTheClaimAllOnlyWhileSomethingWaits) {
    // 100 points reach level 1 only, so "n1" is the one reward waiting on the normal track, and
    // claiming it by hand below empties the track.
    Save().passToken = 100;
    EXPECT_EQ(ClaimReward::PassTrack(park.ctx, true).Query().refusal, ActionRefusal::Unavailable) << "the super track is closed";
    ASSERT_TRUE(ClaimReward::PassTrack(park.ctx, false).Execute().Done());
    Claim(false, "n1");
    EXPECT_EQ(ClaimReward::PassTrack(park.ctx, false).Query().refusal, ActionRefusal::Unavailable) << "level 2 is ahead";
    // Now all three thresholds are met and, with "n1" from above, all three rewards are claimed.
    // That is what separates AlreadyDone from the Unavailable just before, where unclaimed levels
    // were still ahead.
    Save().passToken = 300;
    Claim(false, "n2");
    Claim(false, "n3");
    EXPECT_EQ(ClaimReward::PassTrack(park.ctx, false).Execute().refusal, ActionRefusal::AlreadyDone) << "every level claimed";
    // One entry, from the single allowed Execute. Neither the queries nor the refused Execute may
    // add to it.
    EXPECT_EQ(events.claimAll, (std::vector<bool>{false}));
}

TEST_F(PassActions, TheNextLevelCostsTwentyGemsAndSetsThePointsToItsThreshold) {
    Save().passToken = 130;  // level 1 reached, level 2 (200) next
    // Enough for one level at 20 gems with 5 left over, which makes the second purchase below fail
    // for lack of gems.
    park.Set(Currency::Gems, 25);
    struct Case {
        const char* what;
        int32_t points;
        ActionRefusal refusal;
    };
    // The action names a level by its points, so each row is a threshold measured against 130: 200
    // is next, 100 is behind, 300 skips a level, and 150 belongs to no row.
    const Case cases[] = {
        {"the next level", 200, ActionRefusal::None},
        {"a reached level", 100, ActionRefusal::AlreadyDone},
        {"beyond the next level", 300, ActionRefusal::Unavailable},
        {"no level's threshold", 150, ActionRefusal::Unavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BuyPassLevel(park.ctx, c.points).Query().refusal, c.refusal);
    }
    const auto q = BuyPassLevel(park.ctx, 200).Query();
    EXPECT_EQ(q.price, 20);
    EXPECT_EQ(q.currency, Currency::Gems);

    // Takes the points from 130 to 200, a gain of 70. Adding the 100 points between two levels
    // would give 230.
    ASSERT_TRUE(BuyPassLevel(park.ctx, 200).Execute().Done());
    EXPECT_EQ(Save().passToken, 200) << "the threshold, not the points plus a level";
    EXPECT_EQ(park.Balance(Currency::Gems), 5);
    EXPECT_EQ(events.tokenUpdates, 1);

    // At 200 points the level at 300 has become the next one, so its position is no longer a
    // reason to refuse and the 5 remaining gems are.
    const auto short_ = BuyPassLevel(park.ctx, 300).Execute();
    EXPECT_EQ(short_.refusal, ActionRefusal::NotEnoughCurrency);
    EXPECT_EQ(Save().passToken, 200);
    EXPECT_EQ(park.Balance(Currency::Gems), 5) << "a refusal spends nothing";
    EXPECT_EQ(events.tokenUpdates, 1);

    Save().passToken = 300;
    // Plenty of gems, so that the two refusals below cannot come from the price.
    park.Set(Currency::Gems, 100);
    EXPECT_EQ(BuyPassLevel(park.ctx, 300).Query().refusal, ActionRefusal::AlreadyDone) << "every level is reached";
    pass.running = false;
    // Back to the state in which the level at 200 was sold above, with more gems than then; only
    // the stopped pass differs.
    Save().passToken = 130;
    EXPECT_EQ(BuyPassLevel(park.ctx, 200).Query().refusal, ActionRefusal::Unavailable) << "an ended pass sells nothing";
}
