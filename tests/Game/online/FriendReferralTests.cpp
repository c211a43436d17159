// Friend referral: the stage_rewards reader, the stage a loop number picks,
// the counting questions, a claim walked from the fewest friends up, the
// announcement of newly reachable entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Engine/Core/World.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/economy/RewardsManager.h"
#include "Game/online/FriendReferral.h"
#include "tests/Game/economy/EconomyFixtures.h"

namespace Bustlefield::OnlineTests {
namespace {

using Online::FriendReferralManager;
using Online::FriendReferralParser;
using Online::FriendReferralPlatform;
using Online::StageRewardsService;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using Strings = std::vector<std::string>;

// Records the reward ids in the order they are applied instead of paying anything, and checks on
// every call that the currency reason is FriendReferral.
struct PayingRewards : Rewards::IRewardsManager {
    Strings applied;
    std::shared_ptr<Rewards::RewardInfo> GetReward(const std::string&) const override { return nullptr; }
    bool RewardExists(const std::string& id) const override { return id != "missing"; }
    void ApplyReward(const std::string& id, Currencies::CurrencyReason reason, Popups::PopupReason, const std::string&,
                     const std::string&, const Rewards::RewardConversionRate*, Gacha::GachaOpenReason,
                     Currencies::CurrencyMetadata) override {
        EXPECT_EQ(reason, Currencies::CurrencyReason::FriendReferral);
        applied.push_back(id);
    }
};

// One log for all three events, so a test can compare their order as well as their presence.
Strings g_heard;
void OnFinished(const GameEvents::FriendReferralStageFinishedEvent&) { g_heard.push_back("finished"); }
void OnSequenceEnd(const Rewards::RewardOpenSequenceFinishProcessEvent&) { g_heard.push_back("sequence end"); }
void OnVisuals(const GameEvents::UpdateFriendReferralVisualsEvent& e) {
    // A claim that leaves nothing claimable but included the first reward is logged as "visuals
    // none first".
    g_heard.push_back(std::string("visuals ") + (e.rewardAvailable ? "available" : "none") + (e.firstRewardClaimed ? " first" : ""));
}

TEST(FriendReferralParser, ReadsEntriesInOrderAndRefusesMalformedTexts) {
    // Commas inside brackets separate rewards and commas outside separate entries, so this text
    // holds three entries although it has three commas. The written order is kept, not sorted by
    // friends.
    auto entries = FriendReferralParser::ParseStages("3:[a,b],2:[c],1:[d]");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].friends, 3);
    EXPECT_EQ(entries[0].rewards, (Strings{"a", "b"}));
    EXPECT_EQ(entries[1].rewards, (Strings{"c"}));
    EXPECT_EQ(entries[2].friends, 1);
    EXPECT_EQ(FriendReferralParser::ParseStages("  1:[x]  ").size(), 1u);
    // An empty text is not an error; it gives no entries.
    EXPECT_TRUE(FriendReferralParser::ParseStages("").empty());

    const struct {
        const char* text;
        const char* reason;
    } bad[] = {{"1,[x]", "syntax error defining friend:[rewards]"}, {"a:[x]", "\"a\" is not a whole number"}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        try {
            FriendReferralParser::ParseStages(c.text);
            // Records the failure without leaving the test, so the remaining malformed texts are
            // still tried.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            // The message must carry the whole offending text besides the reason, so that the bad
            // row can be found in the sheet.
            EXPECT_NE(what.find(std::string("parsing stage_rewards=") + c.text), std::string::npos) << what;
        }
    }
}

class FriendReferral : public ::testing::Test {
protected:
    // Stages: the first (loop 0), then `ordinary` ordinary and `loops` loop stages, each of `length` entries.
    void Make(int length, int ordinary = 1, int loops = 1) {
        // World and saved preferences are cleared before the manager is built, so that nothing
        // stored by an earlier test reaches its Initialize.
        Engine::World::Instance().Reset();
        Engine::PlayerPrefs::DeleteAll();
        g_heard.clear();
        // Builds one config row. For id "first" and length 3 the rewards text is
        // "3:[first_3],2:[first_2],1:[first_1]", so a reward's id tells which stage and which
        // friend count it came from.
        auto stage = [length](const std::string& id, bool first, bool loop) {
            std::string text;
            for (int f = length; f >= 1; --f) text += (text.empty() ? "" : ",") + std::to_string(f) + ":[" + id + "_" + std::to_string(f) + "]";
            return R"({"id": ")" + id + R"(", "stageRewards": ")" + text + R"(", "isReferralShards": )" + (first ? "true" : "false") +
                   R"(, "loopStage": )" + (loop ? "true" : "false") + "}";
        };
        // Only this row is marked isReferralShards and only the last group is marked loopStage;
        // the ordinary stages carry neither flag.
        std::string rows = stage("first", true, false);
        for (int i = 1; i <= ordinary; ++i) rows += "," + stage("o" + std::to_string(i), false, false);
        for (int i = 1; i <= loops; ++i) rows += "," + stage("l" + std::to_string(i), false, true);
        config = EconomyTests::ConfigOf(std::string(EconomyTests::kParksSheet) + R"(, "settings": [{"id": "s",
            "checkFriendReferralIntervalSeconds": 300, "friendReferralLink": "https://x/?u=%USERID%"}], "friendReferral": [)" + rows + "]");
        FriendReferralPlatform platform;
        // The answer is kept instead of being called, so a request stays open until the test
        // replies through pendingShare.
        platform.inviteShare = [this](std::function<void(const FriendReferralPlatform::ShareInfo&)> answer) {
            ++shareRequests;
            pendingShare = std::move(answer);
        };
        // The manager is initialized before the service receives its pointer. The listeners are
        // added last, so nothing raised during this construction lands in g_heard.
        manager = std::make_unique<FriendReferralManager>(config.get(), &player, platform);
        manager->Initialize();
        service = std::make_unique<StageRewardsService>(manager.get(), &player, &rewards);
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::FriendReferralStageFinishedEvent>(&OnFinished));
        bus.AddListener(EventDelegate<Rewards::RewardOpenSequenceFinishProcessEvent>(&OnSequenceEnd));
        bus.AddListener(EventDelegate<GameEvents::UpdateFriendReferralVisualsEvent>(&OnVisuals));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::FriendReferralStageFinishedEvent>(&OnFinished));
        bus.RemoveListener(EventDelegate<Rewards::RewardOpenSequenceFinishProcessEvent>(&OnSequenceEnd));
        bus.RemoveListener(EventDelegate<GameEvents::UpdateFriendReferralVisualsEvent>(&OnVisuals));
        // Both stay null until Make has run. The service goes first because it holds a raw pointer
        // to the manager.
        if (service) service->Dispose();
        if (manager) manager->Dispose();
        Engine::PlayerPrefs::DeleteAll();
    }
    // Writes the player's progress directly and raises no event, so only later questions or claims
    // notice the change.
    void Counts(int claimed, int referred) {
        player.progress.totalRewardsClaimed = claimed;
        player.progress.totalFriendsReferred = referred;
    }

    // Manager and service hold raw pointers to the members declared above them. Members are
    // destroyed in reverse order, so keep config, player and rewards ahead of those two.
    std::shared_ptr<Config> config;
    EconomyTests::FakePlayer player;
    PayingRewards rewards;
    std::unique_ptr<FriendReferralManager> manager;
    std::unique_ptr<StageRewardsService> service;
    int shareRequests = 0;
    std::function<void(const FriendReferralPlatform::ShareInfo&)> pendingShare;
};

// With length 3 the loop is claimed / 3, the friends before it loop * 3, and the claims within it
// claimed % 3. Claimable rewards stop at the end of the stage: with 2 claimed and 10 referred, 8
// friends are unpaid, but only 3 - 2 = 1 can be claimed now.
TEST_F(FriendReferral, TheCountingQuestions) {
    Make(3);
    const struct {
        int claimed, referred, loop, before, within, claimable;
        bool any;
    } cases[] = {{3, 4, 1, 3, 0, 1, true}, {2, 10, 0, 0, 2, 1, true}, {0, 0, 0, 0, 0, 0, false}, {6, 6, 2, 6, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.claimed) + "/" + std::to_string(c.referred));
        Counts(c.claimed, c.referred);
        EXPECT_EQ(manager->GetCurrentStageLoopNumber(), c.loop);
        EXPECT_EQ(manager->GetCurrentStageInitialFriends(), c.before);
        EXPECT_EQ(manager->GetCurrentStageRewardsClaimed(), c.within);
        EXPECT_EQ(manager->GetCurrentStageRewardsToClaim(), c.claimable);
        EXPECT_EQ(manager->RewardsAvailableToClaim(), c.any);
    }
    // The placeholder in the configured link is filled with this text while no share answer has
    // arrived.
    EXPECT_EQ(manager->GetFriendReferralLink(), "https://x/?u=USE_ID");
}

TEST_F(FriendReferral, TheLoopNumberPicksTheStage) {
    Make(1, /*ordinary=*/3, /*loops=*/2);
    // Loop 0 is the first stage and 1 to 3 are the ordinary ones in order. From 4 on the two loop
    // stages alternate without end, and the alternation enters at l2, not l1.
    const char* expected[] = {"first", "o1", "o2", "o3", "l2", "l1", "l2"};
    for (int loop = 0; loop < 7; ++loop) {
        auto stage = manager->GetStageWithReferralsNumber(loop);
        ASSERT_TRUE(stage) << loop;
        EXPECT_EQ(stage->id, expected[loop]) << loop;
    }
}

TEST_F(FriendReferral, AClaimPaysFromTheFewestFriendsUpAndFinishesTheStage) {
    Make(3);
    // Two friends and no claims make two of the stage's three rewards payable.
    Counts(0, 2);
    service->Initialize();
    // Cleared after Initialize, so that only the events of the claim itself are compared.
    g_heard.clear();
    service->ClaimStageRewards();
    // The sheet lists the entries from 3 friends down, but payment starts at one friend, so a
    // partly finished stage pays its lowest entries.
    EXPECT_EQ(rewards.applied, (Strings{"first_1", "first_2"}));
    EXPECT_EQ(player.progress.totalRewardsClaimed, 2);
    EXPECT_EQ(g_heard, (Strings{"sequence end", "visuals none first"}));

    // The third friend ends the stage: the finish comes after the sequence, and the next loop's stage is chosen.
    player.progress.totalFriendsReferred = 3;
    g_heard.clear();
    service->ClaimStageRewards();
    EXPECT_EQ(rewards.applied.back(), "first_3");
    const auto end = std::find(g_heard.begin(), g_heard.end(), "sequence end");
    const auto finished = std::find(g_heard.begin(), g_heard.end(), "finished");
    // Asserted before the comparison. A missing "sequence end" would also fail there, because its
    // iterator would be the end of the list and not less than the finish.
    ASSERT_NE(finished, g_heard.end());
    EXPECT_LT(end, finished);
    ASSERT_TRUE(manager->CurrentStage());
    // Three claims at length 3 move the loop number from 0 to 1, which picks the first ordinary
    // stage.
    EXPECT_EQ(manager->CurrentStage()->id, "o1");

    // Nothing claimable: only the interface is refreshed.
    g_heard.clear();
    service->ClaimStageRewards();
    EXPECT_EQ(g_heard, (Strings{"visuals none"}));
    // The count is still the three rewards of the finished stage, so the empty claim paid nothing.
    EXPECT_EQ(rewards.applied.size(), 3u);
}

TEST_F(FriendReferral, FriendsWhoJoinedComeFromThePlatformAndAreSavedOnce) {
    Make(3);
    service->Initialize();
    // The park's initialisation triggers the first request to the platform.
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    ASSERT_EQ(shareRequests, 1);
    // The first request is still unanswered, so this call must not send a second one.
    manager->CheckFriendReferralsReceived();  // one request at a time
    EXPECT_EQ(shareRequests, 1);
    // The count in an answer is a running total, not an increase. It is compared with the saved
    // total, which is why a repeated 2 leaves 2 and not 4.
    pendingShare({true, 2, "BF42"});
    EXPECT_EQ(player.progress.totalFriendsReferred, 2);
    EXPECT_EQ(manager->OwnCode(), "BF42");
    // New friends cause exactly one save, under this label.
    EXPECT_EQ(player.saves, (Strings{"好友推荐更新"}));
    // The same two friends told again add nothing.
    manager->CheckFriendReferralsReceived();
    // This answer also closes the second request; left open, it would keep the timer below from
    // sending a third.
    pendingShare({true, 2, "BF42"});
    EXPECT_EQ(player.progress.totalFriendsReferred, 2);
    EXPECT_EQ(player.saves.size(), 1u);
    // The referral timer asks again on real time.
    manager->Advance(299.0f);
    // The configured interval is 300 seconds. At 299 nothing is sent and the count is still the
    // two requests made above; 1.5 more brings it to 300.5 and triggers the third.
    EXPECT_EQ(shareRequests, 2);
    manager->Advance(1.5f);
    EXPECT_EQ(shareRequests, 3);
}

}  // namespace
}  // namespace Bustlefield::OnlineTests
