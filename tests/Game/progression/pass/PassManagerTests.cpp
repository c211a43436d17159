// The season pass service: levels reached by points, the claimable rewards of
// both tracks, the start and the daily gift, the choice of rows, the claims,
// the purchases and the end popups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/config/Config.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/progression/PassEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/ParkData.h"
#include "Game/progression/pass/PassManager.h"
#include "VEventManager/EventManager.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/FakePlayerService.h"
#include "tests/support/FixedServerClock.h"

using namespace Bustlefield;
using Tasks::PassManager;
using VEventManager::EventManager;

namespace {

// Points are running totals, not the cost of one level: 250 points reach levels 1 and 2 of "pass"
// and fall short of level 3. The two tables share no reward id, so the first row's normal reward
// is enough to tell which table the manager is using.
const char* kSheet = R"({"settings": [{"id": "settings", "firstPassExpansionId": "main_area_2"}],
  "pass": [
    {"id": "p1", "level": 1, "points": 100, "normalRewards": "n1", "superRewards": "s1"},
    {"id": "p2", "level": 2, "points": 200, "normalRewards": "n2", "superRewards": "s2"},
    {"id": "p3", "level": 3, "points": 300, "normalRewards": "n3", "superRewards": "s3"}],
  "passNew": [
    {"id": "q1", "level": 1, "points": 120, "normalRewards": "m1", "superRewards": "t1"},
    {"id": "q2", "level": 2, "points": 240, "normalRewards": "m2", "superRewards": "t2"}]})";

// Pays nothing and keeps the ids in the order they were applied. Inside this class the plain name
// Rewards means the class itself, hence the full qualification of the namespace.
class Rewards : public Bustlefield::Rewards::IRewardsManager {
public:
    std::vector<std::string> applied;
    std::shared_ptr<Bustlefield::Rewards::RewardInfo> GetReward(const std::string&) const override { return nullptr; }
    void ApplyReward(const std::string& id, Currencies::CurrencyReason reason, Popups::PopupReason, const std::string&,
                     const std::string&, const Bustlefield::Rewards::RewardConversionRate*, Gacha::GachaOpenReason,
                     Currencies::CurrencyMetadata) override {
        // The suffix comes from the reason passed in, not from the id, so a super reward paid with
        // the normal reason would show up as a mismatch.
        applied.push_back(id + (reason == Currencies::CurrencyReason::PassRewardSuper ? "@super" : ""));
    }
    bool RewardExists(const std::string&) const override { return true; }
};

class Pass : public ::testing::Test {
protected:
    // Only main_area_1 is unlocked, while the sheet names main_area_2 as the area that opens the
    // pass. Entering the park therefore starts no pass until a test supplies that area or calls
    // Running.
    void SetUp() override {
        config.UpdateConfig(Config::ConfigDataNew::FromJson(kSheet));
        players.progress.currentParkId = "main";
        players.progress.currentParkData = std::make_shared<Progress::ParkData>();
        players.progress.currentParkData->unlockedAreas = std::vector<std::string>{"main_area_1"};
    }
    // A pass started on the old rows a day ago, still running.
    void Running(int32_t token) {
        // Writes the progress directly, bypassing the start and its popup. The window is ten days
        // long, from one day ago to nine days ahead.
        players.progress.setupPass = true;
        players.progress.passStartTime = clock.now.AddDays(-1);
        players.progress.passFinishTime = clock.now.AddDays(9);
        players.progress.passToken = token;
    }
    // Kept out of SetUp so that a test can shape the saved progress before the manager is
    // initialized with it.
    void Build() {
        manager = std::make_unique<PassManager>(&config, &players, &clock, &rewards, nullptr);
        manager->Initialize();
    }
    void EnterMain() {
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    }
    // Reduces the recorded requests to their popup ids in the order raised, so one comparison
    // checks both which popups opened and their sequence.
    std::vector<Popups::Popup> Popups(const TestSupport::EventRecorder<Popups::OpenPopupRequest>& r) const {
        std::vector<Popups::Popup> out;
        for (const auto& e : r.events) out.push_back(e.popup);
        return out;
    }
    void TearDown() override {
        if (manager) manager->Dispose();
    }

    Config config;
    TestSupport::FakePlayerService players;
    TestSupport::FixedServerClock clock;
    Rewards rewards;
    // Declared after the objects whose addresses it is given, so it is destroyed before them.
    std::unique_ptr<PassManager> manager;
};

}  // namespace

TEST_F(Pass, ALevelIsReachedAtItsThreshold) {
    Running(0);
    Build();
    struct Case {
        int32_t token, tokenForLevel, unlockLevel;
    };
    // The two getters part at the exact threshold. With 100 points the token getter still gives
    // level 1, while the unlock getter has moved on to 2; at 150 both give 2. From 300 the token
    // getter stays on the last row, 3, and the unlock getter gives 4, one past the table.
    for (const Case c : {Case{0, 1, 1}, Case{99, 1, 1}, Case{100, 1, 2}, Case{150, 2, 2}, Case{300, 3, 4}, Case{999, 3, 4}}) {
        players.progress.passToken = c.token;
        EXPECT_EQ(manager->GetCurrentTokenForLevel(), c.tokenForLevel) << c.token;
        EXPECT_EQ(manager->GetCurrentUnlockLevel(), c.unlockLevel) << c.token;
    }
    // The last row's threshold, not the sum of the rows, which would be 600.
    EXPECT_EQ(manager->GetMaxLevelToken(), 300.f);
    EXPECT_EQ(manager->GetPassRewardInfo(7).level, 3) << "past the end: the last row";
}

TEST_F(Pass, TheSuperTrackOpensEveryReachedLevelAtOnceWhenBought) {
    // 250 lies between the thresholds 200 and 300, so two levels are reached and n3 and s3 must
    // stay out of both lists.
    Running(250);
    Build();
    EXPECT_TRUE(manager->HasReardCanClaim(false));
    EXPECT_FALSE(manager->HasReardCanClaim(true)) << "closed: nothing to claim there";
    EXPECT_EQ(manager->GetAllToClaimReward(), (std::vector<std::string>{"n1", "n2"}));
    TestSupport::EventRecorder<GameEvents::PassUpdateItemEvent> redraws;
    EventManager::Instance().Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::Pass_Super_Reward,
                                                             .orderId = "",
                                                             .isLostOrder = false,
                                                             .restoredPurchase = false,
                                                             .isFinish = true});
    EXPECT_TRUE(players.progress.pass_super_purchased);
    EXPECT_EQ(redraws.size(), 1u);
    EXPECT_TRUE(manager->HasReardCanClaim(true));
    // Grouped by level with normal before super. The payout at the end of the pass uses the
    // opposite order within a level.
    EXPECT_EQ(manager->GetAllToClaimReward(), (std::vector<std::string>{"n1", "s1", "n2", "s2"}));
}

TEST_F(Pass, ClaimsPayOnceAndTheEndGrantsSuperBeforeNormalPerLevel) {
    Running(250);
    players.progress.pass_super_purchased = true;
    Build();
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::PassRewardButtonTappedEvent{.rewardId = "n1", .level = 1, .isSuper = false});
    bus.Raise(GameEvents::PassClaimAllRewardEvent{.isSuper = true});
    // The repeat is deliberate: s1 and s2 are already recorded as claimed, so this one must add
    // nothing to the applied list.
    bus.Raise(GameEvents::PassClaimAllRewardEvent{.isSuper = true});
    EXPECT_EQ(rewards.applied, (std::vector<std::string>{"n1", "s1@super", "s2@super"}));
    EXPECT_EQ(players.progress.passLevel, 2);
    rewards.applied.clear();
    // Raises the total to the last threshold, so the closing claim has a new level to pay besides
    // what was left over from before.
    players.progress.passToken = 300;
    bus.Raise(GameEvents::PassFinishClaimAllRewardEvent{});
    // Level 1 is fully paid and s2 was taken by the claim-all, which leaves n2 from level 2. Level
    // 3 then pays both tracks, super first.
    EXPECT_EQ(rewards.applied, (std::vector<std::string>{"n2", "s3@super", "n3"}));
    EXPECT_EQ(*players.progress.currentPassNormalRewardsClaimed, (std::vector<std::string>{"n1", "n2", "n3"}));
    EXPECT_EQ(*players.progress.currentPassSuperRewardsClaimed, (std::vector<std::string>{"s1", "s2", "s3"}));
    EXPECT_EQ(players.progress.passLevel, 3);
    EXPECT_TRUE(manager->GetAllToClaimReward().empty());
}

TEST_F(Pass, ThePassStartsOnceInTheMainParkWithItsAreaAndTheGiftComesOnceADay) {
    Build();
    TestSupport::EventRecorder<Popups::OpenPopupRequest> requests;
    EnterMain();
    EXPECT_FALSE(players.progress.setupPass) << "the area is not bought yet";
    // The event alone starts the pass. The test does not touch the saved area list here, and adds
    // the area by hand further down for the later park entries.
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 2, .id = "main_area_2", .isDefaultExpansion = false, .actionTarget = nullptr});
    ASSERT_TRUE(players.progress.setupPass);
    EXPECT_EQ(players.progress.passStartTime, clock.now);
    EXPECT_EQ(players.progress.passFinishTime, clock.now.AddDays(10));
    EXPECT_TRUE(Progress::ListContains(players.progress.unlockedBuildings, std::string("tree_panda")));
    EXPECT_EQ(Popups(requests), (std::vector<Popups::Popup>{Popups::Popup::PassStart}));

    players.progress.currentParkData->unlockedAreas->push_back("main_area_2");
    // Marks the gift as already shown on the current date, so the next entry must leave the
    // request count at 1.
    players.progress.passGiftPopTime = clock.now.Date();
    EnterMain();
    EXPECT_EQ(requests.size(), 1u) << "the gift was shown today";
    // A full day moves the clock to another date, which makes the gift due again.
    clock.Advance(24 * 3600);
    EnterMain();
    ASSERT_EQ(Popups(requests), (std::vector<Popups::Popup>{Popups::Popup::PassStart, Popups::Popup::PassGift}));
    // Both at and any_cast throw on a mismatch, so the metadata must hold the key "From" with a
    // std::string and not, say, a char pointer.
    EXPECT_EQ(std::any_cast<std::string>(requests.events.back().metadata->at("From")), "Screen");
    players.progress.pass_super_purchased = true;
    // By date the gift would be due once more, so only the purchase can explain the unchanged
    // count.
    clock.Advance(24 * 3600);
    EnterMain();
    EXPECT_EQ(requests.size(), 2u) << "no gift once the super track is open";
}

TEST_F(Pass, APassStartedOnTheOldRowsKeepsThemUntilItsEndIsAcknowledged) {
    Running(0);
    Build();
    EnterMain();
    EXPECT_EQ(manager->Rows().front().normalRewards, "n1");
    EXPECT_FALSE(players.progress.useNewPassReward);
    // The switch is tried with both conditions in place: the finish time has passed and the finish
    // flag is set. The rows change on the next park entry.
    players.progress.passFinishTime = clock.now.AddDays(-1);
    players.progress.passFinish = true;
    EnterMain();
    EXPECT_EQ(manager->Rows().front().normalRewards, "m1");
    EXPECT_TRUE(players.progress.useNewPassReward);
    // Clearing the flag brings back part of the earlier state; the saved useNewPassReward has to
    // outweigh it.
    players.progress.passFinish = false;
    EnterMain();
    EXPECT_EQ(manager->Rows().front().normalRewards, "m1") << "once on the new rows, always";
}

TEST_F(Pass, TheEndOffersTheDeferralOnceAndTheDeferralCountsFromThePurchase) {
    Running(150);
    players.progress.passFinishTime = clock.now.AddDays(-2);
    Build();
    TestSupport::EventRecorder<Popups::OpenPopupRequest> requests;
    int redraws = 0;
    // The listener is registered under this and captures a local counter by reference, so it is
    // removed before the test returns.
    manager->OnCurrentPassUpdated().Add(this, [&] { ++redraws; });
    // The pass ended two days ago and no deferral has been bought, so this call asks for the
    // deferral offer and not the result.
    manager->ShowResults();
    EventManager::Instance().Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::Pass_Panda_Defer,
                                                             .orderId = "o1",
                                                             .isLostOrder = false,
                                                             .restoredPurchase = false,
                                                             .isFinish = true});
    // Counting from the old end would give three days from now, since that end was two days back.
    EXPECT_EQ(players.progress.passFinishTime, clock.now.AddDays(5)) << "five days from now, not from the old end";
    EXPECT_TRUE(players.progress.firstBuyPassDefer);
    EXPECT_FALSE(manager->HasPassFinish());
    EXPECT_EQ(redraws, 1);
    // Six days take the clock one day past the deferred end. With the deferral already used, the
    // second call goes straight to the result.
    clock.Advance(6 * 24 * 3600);
    manager->ShowResults();
    EXPECT_EQ(Popups(requests), (std::vector<Popups::Popup>{Popups::Popup::OfferPassDeferPack, Popups::Popup::PassResult}));
    manager->OnCurrentPassUpdated().Remove(this);
}
