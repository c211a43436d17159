/*
 * Runs a RewardsManager on a small sheet configuration and observes it in two places: the balances
 * of a PlayerCurrencyManager and the events that reach the process-wide EventManager. The fixture
 * subscribes handlers that turn events into short texts in one shared vector, so a single
 * comparison checks content and order together. Applying a reward is expected to raise its effect
 * first and the applied notice last. Scaling takes another path: tests change the counts of a fake
 * park-action counter, invoke its callback lists and read the new amount from the reward. A last
 * test builds RewardInfo objects directly, without the manager.
 */
#include <gtest/gtest.h>

#include "Game/config/ConfigEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/RewardsManager.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/economy/EconomyFixtures.h"

namespace Bustlefield::EconomyTests {
namespace {

using Currencies::Currency;
using Currencies::CurrencyReason;
using Rewards::RewardInfo;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

// The park-action counter with one action, "pa_expand", and one ladder on it.
struct FakeParkActions : Progression::IParkActionsService {
    // Two separate signals: Perform invokes only triggered, while processed fires only when a test
    // invokes it. That lets a test change counts and check that amounts stay put until the signal
    // arrives.
    Progression::CallbackList<> processed;
    Progression::CallbackList<const ParkActionsRow&, IParkActionTarget*> triggered;
    std::map<std::string, int32_t> counts{{"pa_expand", 0}};
    // Plain pointers to the rows the constructor walks through, so the configuration has to
    // outlive this object.
    std::map<std::string, const MultipliersRow*> multipliers;
    std::map<std::string, std::vector<std::shared_ptr<Progression::ParkActionMultiplier>>> ladders;
    void SetCurrentPark(const std::string&) override {}

    explicit FakeParkActions(const Config& config) {
        for (const auto& row : config.Multipliers()) {
            multipliers[row.id] = &row;
            auto ladder = std::make_shared<Progression::ParkActionMultiplier>();
            ladder->multiplierId = row.id;
            // The sheet lists one factor per step, and Cumulative turns them into running
            // products: [1.5, 2.0] stands for 1.5 after the first action and 3.0 after the second,
            // which gives the 1500 and 3000 expected for a base of 1000.
            ladder->listMultipliers = Progression::ParkActionMultiplier::Cumulative(row.multipliers);
            // operator[] creates the list on first use, so several ladders on one action would
            // collect under it in row order.
            ladders[row.parkActionId].push_back(ladder);
        }
    }
    Progression::CallbackList<>& OnParkActionsProcessed() override { return processed; }
    Progression::CallbackList<const ParkActionsRow&, IParkActionTarget*>& OnParkActionTriggered() override {
        return triggered;
    }
    const std::map<std::string, int32_t>& ParkActionsTimesTriggered() const override { return counts; }
    const std::map<std::string, const MultipliersRow*>& Multipliers() const override { return multipliers; }
    const std::map<std::string, std::vector<std::shared_ptr<Progression::ParkActionMultiplier>>>& ParkActionMultipliers()
        const override {
        return ladders;
    }
    // The count rises before the callback runs, so a listener that reads ParkActionsTimesTriggered
    // sees the action already included. The row is a local with only its id set and is gone when
    // Perform returns, so a listener must not keep the reference; the target is null.
    void Perform(const std::string& action) {
        ++counts[action];
        VModules::GameConfiguration::ConfigLoader::ParkActions row;
        row.id = action;
        triggered.Invoke(row, nullptr);
    }
};

// Pastes JSON together as text with no escaping. extra must already be valid members without a
// leading comma; when it is empty, the comma is dropped too, so Row("builders", 7, "") gives
// {"id": "builders", "rewardType": 7}.
std::string Row(const std::string& id, int type, const std::string& extra) {
    return R"({"id": ")" + id + R"(", "rewardType": )" + std::to_string(type) + (extra.empty() ? "" : ", " + extra) + "}";
}

// Several rows exist for their edge cases: fixed_shards has equal bounds, so its roll can be
// compared exactly; odd_shards has a maximum below its minimum; nobody_shards names no mascot;
// convertible gives a single shard bound. The three gold_1xxxx rows feed the rounding check.
// Changing an amount here changes the numbers the tests expect.
const std::string kSheets = std::string(kParksSheet) + R"(,
  "settings": [{"id": "settings", "roundRewardMultiplierInitValue": 1000, "roundRewardMultiplierPow10Digits": 2}],
  "multipliers": [{"id": "mult_gold", "parkActionId": "pa_expand", "multipliers": [1.5, 2.0]}],
  "rewards": [)" + Row("gold_and_gems", 1, R"("currencyValue": "{Gold:500,Gems:5}")") + ",\n" +
                            Row("gold_ladder", 1, R"("currencyValue": "{Gold:1000}", "multiplierId": "mult_gold")") + ",\n" +
                            Row("gold_12345", 1, R"("currencyValue": "{Gold:12345}")") + ",\n" +
                            Row("gold_12500", 1, R"("currencyValue": "{Gold:12500}")") + ",\n" +
                            Row("gold_13500", 1, R"("currencyValue": "{Gold:13500}")") + ",\n" +
                            Row("panda_shards", 2, R"("mascotId": "panda", "shardMinMax": [3, 5], "rarity": 2)") + ",\n" +
                            Row("fixed_shards", 2, R"("mascotId": "panda", "shardMinMax": [5, 5])") + ",\n" +
                            Row("odd_shards", 3, R"("buildingId": "ride_carousel", "shardMinMax": [6, 2])") + ",\n" +
                            Row("nobody_shards", 2, R"("shardMinMax": [1, 2])") + ",\n" +
                            Row("carousel", 4, R"("buildingId": "ride_carousel", "amount": 1)") + ",\n" +
                            Row("box", 5, R"("gachaId": "gacha_small")") + ",\n" +
                            Row("token_booster", 6, R"("boosterValue": "Token{3;1 h}")") + ",\n" +
                            Row("no_booster", 8, "") + ",\n" +
                            Row("builders", 7, "") + ",\n" +
                            Row("vault", 9, "") + ",\n" +
                            Row("section", 10, "") + ",\n" +
                            Row("show_x2", 11, R"("showMultiplierApplied": 2.0)") + ",\n" +
                            Row("referral", 12, R"("amount": 3)") + ",\n" +
                            Row("product", 13, R"("purchase": 7)") + ",\n" +
                            Row("convertible", 3, R"("buildingId": "ride_teacups", "shardMinMax": [1], "currencyConversion": "{Gold:40,Gems:2}")") +
                            "]";

// GoogleTest creates a new fixture object for each test, so player, ledger and manager start
// fresh. The world, TjManager and the event bus are shared by the whole process, which is why
// SetUp and TearDown both reset the first two and TearDown takes every listener off the bus.
class RewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Qn::TjManager::ResetSingleton();
        // Engages the optional with an empty store. The ledger already exists at this point and
        // holds a pointer to player, so it finds the store through that pointer later.
        player.progress.obscuredCurrencies.emplace();
        auto& bus = EventManager::Instance();
        // Each delegate carries this, and the bus outlives the fixture. A listener added here
        // therefore needs its match in TearDown, or a later test's event would call into a
        // destroyed object.
        bus.AddListener(EventDelegate<Rewards::RewardAppliedEvent>(this, &RewardsTest::OnApplied));
        bus.AddListener(EventDelegate<GameEvents::OpenGachaRequestEvent>(this, &RewardsTest::OnGacha));
        bus.AddListener(EventDelegate<Rewards::ApplyMascotShardsEvent>(this, &RewardsTest::OnMascotShards));
        bus.AddListener(EventDelegate<Rewards::ApplyBuildingShardsEvent>(this, &RewardsTest::OnBuildingShards));
        bus.AddListener(EventDelegate<Rewards::ApplyBuildingRewardEvent>(this, &RewardsTest::OnBuilding));
        bus.AddListener(EventDelegate<Rewards::ApplyBoosterRewardEvent>(this, &RewardsTest::OnBooster));
        bus.AddListener(EventDelegate<GameEvents::BuildersHutBoughtEvent>(this, &RewardsTest::OnBuilders));
        bus.AddListener(EventDelegate<Rewards::GoldenVaultBought>(this, &RewardsTest::OnVault));
        bus.AddListener(EventDelegate<GameEvents::BigShowSectionReward>(this, &RewardsTest::OnSection));
        bus.AddListener(EventDelegate<GameEvents::BigShowMultiplierReward>(this, &RewardsTest::OnShowMultiplier));
        bus.AddListener(EventDelegate<GameEvents::AddFriendReferralEvent>(this, &RewardsTest::OnReferral));
        bus.AddListener(EventDelegate<GameEvents::PurchaseWithoutPaymentEvent>(this, &RewardsTest::OnProduct));
        // Comes last, when the currency store and the recording handlers are in place, so an event
        // raised from here on is recorded.
        rewards.Initialize();
    }
    void TearDown() override {
        // The manager goes first, while the configuration, counter, ledger and player it points to
        // still exist.
        rewards.Dispose();
        auto& bus = EventManager::Instance();
        // The delegate is a new object built from the same instance and method, so removal depends
        // on the bus comparing those two rather than the identity of the delegate.
        bus.RemoveListener(EventDelegate<Rewards::RewardAppliedEvent>(this, &RewardsTest::OnApplied));
        bus.RemoveListener(EventDelegate<GameEvents::OpenGachaRequestEvent>(this, &RewardsTest::OnGacha));
        bus.RemoveListener(EventDelegate<Rewards::ApplyMascotShardsEvent>(this, &RewardsTest::OnMascotShards));
        bus.RemoveListener(EventDelegate<Rewards::ApplyBuildingShardsEvent>(this, &RewardsTest::OnBuildingShards));
        bus.RemoveListener(EventDelegate<Rewards::ApplyBuildingRewardEvent>(this, &RewardsTest::OnBuilding));
        bus.RemoveListener(EventDelegate<Rewards::ApplyBoosterRewardEvent>(this, &RewardsTest::OnBooster));
        bus.RemoveListener(EventDelegate<GameEvents::BuildersHutBoughtEvent>(this, &RewardsTest::OnBuilders));
        bus.RemoveListener(EventDelegate<Rewards::GoldenVaultBought>(this, &RewardsTest::OnVault));
        bus.RemoveListener(EventDelegate<GameEvents::BigShowSectionReward>(this, &RewardsTest::OnSection));
        bus.RemoveListener(EventDelegate<GameEvents::BigShowMultiplierReward>(this, &RewardsTest::OnShowMultiplier));
        bus.RemoveListener(EventDelegate<GameEvents::AddFriendReferralEvent>(this, &RewardsTest::OnReferral));
        bus.RemoveListener(EventDelegate<GameEvents::PurchaseWithoutPaymentEvent>(this, &RewardsTest::OnProduct));
        Engine::World::Instance().Reset();
        Qn::TjManager::ResetSingleton();
    }
    void OnApplied(const Rewards::RewardAppliedEvent& e) { seen.push_back("applied:" + e.rewardId); }
    // Source and reason are written as their integer values: "gacha:gacha_small:7:0" is box
    // gacha_small, source 7, reason 0. Renumbering either enum breaks the expected texts.
    void OnGacha(const GameEvents::OpenGachaRequestEvent& e) {
        seen.push_back("gacha:" + e.gachaBoxId + ":" + std::to_string(int(e.gachaSource)) + ":" +
                       std::to_string(int(e.gachaOpenReason)));
    }
    void OnMascotShards(const Rewards::ApplyMascotShardsEvent& e) {
        seen.push_back("mascot:" + e.mascotId + ":" + std::to_string(e.shardAmount));
    }
    void OnBuildingShards(const Rewards::ApplyBuildingShardsEvent& e) {
        seen.push_back("building-shards:" + e.buildingId + ":" + std::to_string(e.shardAmount));
    }
    void OnBuilding(const Rewards::ApplyBuildingRewardEvent& e) { seen.push_back("building:" + e.buildingId); }
    // Reads the id through the pointer, so the event has to carry a reward.
    void OnBooster(const Rewards::ApplyBoosterRewardEvent& e) { seen.push_back("booster:" + e.boosterRewardInfo->Id); }
    void OnBuilders(const GameEvents::BuildersHutBoughtEvent&) { seen.push_back("builders"); }
    void OnVault(const Rewards::GoldenVaultBought&) { seen.push_back("vault"); }
    void OnSection(const GameEvents::BigShowSectionReward& e) { seen.push_back("section:" + e.id); }
    // The cast drops the fraction: 2.0 is recorded as 2, and 2.5 would be as well, so this text
    // cannot tell them apart.
    void OnShowMultiplier(const GameEvents::BigShowMultiplierReward& e) {
        seen.push_back("show:" + e.id + ":" + std::to_string(int(e.multiplierValue)));
    }
    void OnReferral(const GameEvents::AddFriendReferralEvent& e) { seen.push_back("referral:" + std::to_string(e.newReferrals)); }
    void OnProduct(const GameEvents::PurchaseWithoutPaymentEvent& e) {
        seen.push_back("product:" + std::to_string(int(e.purchaseType)));
    }
    int64_t Balance(Currency c) { return ledger.GetCurrency(c); }

    // Declaration order matters, because members are initialised in it: actions dereferences
    // config, ledger takes the addresses of player and parks, and rewards takes all of them.
    // Moving a member above one it uses would hand over something not yet constructed.
    FakePlayer player;
    FakeParks parks;
    std::shared_ptr<Config> config = ConfigOf(kSheets);
    FakeParkActions actions{*config};
    Currencies::PlayerCurrencyManager ledger{&player, &parks, config.get()};
    Rewards::RewardsManager rewards{config.get(), &actions, &ledger, &player};
    // Entries in the order the events arrived. Tests that apply several rewards clear it in
    // between to look at one application at a time.
    std::vector<std::string> seen;
};

// The row lists Gold:500 and Gems:5. Both are parsed, as the ToString check shows, yet only the
// 500 gold reaches the ledger and the gems balance stays 0.
TEST_F(RewardsTest, ACurrencyRewardPaysItsFirstCurrencyOnly) {
    rewards.ApplyReward("gold_and_gems", CurrencyReason::Purchase);
    EXPECT_EQ(Balance(Currency::Gold), 500);
    EXPECT_EQ(Balance(Currency::Gems), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"applied:gold_and_gems"}));
    EXPECT_EQ(rewards.GetReward("gold_and_gems")->ToString(), "{id:gold_and_gems, rewardType:Currency, gold:500, gems:5}");
}

// Each step starts again from the configured 1000 and uses the cumulative factor. Were the factor
// applied to the amount already scaled, the second action would give 1500 x 3 = 4500 instead of
// 3000.
TEST_F(RewardsTest, LaddersScaleFromTheConfiguredAmountAndRoundToTwoDigits) {
    auto ladder = rewards.GetReward("gold_ladder");
    int refreshed = 0;
    ladder->AddMultiplierApplied([&] { ++refreshed; });
    actions.Perform("pa_expand");
    EXPECT_EQ(ladder->GetCurrency(Currency::Gold), 1500);
    actions.Perform("pa_expand");
    EXPECT_EQ(ladder->GetCurrency(Currency::Gold), 3000);  // 1000 x 1.5 x 2
    actions.Perform("pa_expand");
    EXPECT_EQ(ladder->GetCurrency(Currency::Gold), 3000);  // past the ladder its last factor holds
    // The third action left the amount at 3000 and still counted, so the callback reports each
    // application of a factor, not each change of the amount.
    EXPECT_EQ(refreshed, 3);
    rewards.UpdateParkActionMultipliers("pa_expand");  // the same factor again does not compound
    EXPECT_EQ(ladder->GetCurrency(Currency::Gold), 3000);

    // Two leading digits are kept, and a tie goes to the even one: 12345 becomes 12000, 12500 lies
    // halfway and goes down to 12000, and 13500 lies halfway and goes up to 14000. Ordinary
    // half-up rounding would fail on the middle case.
    const std::pair<const char*, int64_t> rounding[] = {{"gold_12345", 12000}, {"gold_12500", 12000}, {"gold_13500", 14000}};
    for (const auto& [id, expected] : rounding) {
        auto reward = rewards.GetReward(id);
        // A factor of 1 isolates the rounding, since any difference from the configured amount
        // then comes from it alone.
        reward->ApplyMultiplier(1.0f);
        EXPECT_EQ(reward->GetCurrency(Currency::Gold), expected) << id;
    }
}

TEST_F(RewardsTest, SavedCountsRescaleWhenTheCounterHasProcessedThem) {
    // Written straight into the map, as if loaded from a save, so no callback has run and the
    // reward still reads 1000 on the next line.
    actions.counts["pa_expand"] = 2;
    EXPECT_EQ(rewards.GetReward("gold_ladder")->GetCurrency(Currency::Gold), 1000);
    // Now the count of 2 is looked up in the ladder: 1000 x 3.0 = 3000 in one go, without passing
    // through 1500.
    actions.processed.Invoke();
    EXPECT_EQ(rewards.GetReward("gold_ladder")->GetCurrency(Currency::Gold), 3000);
    // Payment uses the scaled amount held by the reward, so the ledger receives 3000 and not the
    // 1000 of the sheet.
    rewards.ApplyReward("gold_ladder", CurrencyReason::TaskRoadReward);
    EXPECT_EQ(Balance(Currency::Gold), 3000);
}

TEST_F(RewardsTest, UnknownAndEmptyIds) {
    // An id that is not in the catalogue is taken as the id of a gacha box: the request carries it
    // unchanged, and the applied notice follows. The open reason passed here arrives as 2, where
    // the box row in the next test, applied without one, yields 0.
    rewards.ApplyReward("gacha_mascot_small", CurrencyReason::Purchase, Popups::PopupReason::Shop, {}, {}, nullptr,
                        Gacha::GachaOpenReason::Ads);
    EXPECT_EQ(seen, (std::vector<std::string>{"gacha:gacha_mascot_small:4:2", "applied:gacha_mascot_small"}));
    seen.clear();
    // The empty id opens no box but is still announced, so a listener for the applied notice has
    // to cope with an empty rewardId.
    rewards.ApplyReward("", CurrencyReason::Purchase);
    EXPECT_EQ(seen, (std::vector<std::string>{"applied:"}));
    EXPECT_FALSE(rewards.RewardExists(""));
    EXPECT_FALSE(rewards.RewardExists("nope"));
    // GetReward answers an unknown id with null, so callers check it before use, although
    // ApplyReward accepts the same kind of id.
    EXPECT_EQ(rewards.GetReward("nope"), nullptr);
    EXPECT_TRUE(rewards.RewardExists("box"));
}

TEST_F(RewardsTest, EachKindOfRewardIsHandedToItsOwnerBeforeTheAppliedNotice) {
    // Pairs a reward id with the one effect text it should leave. The comparison is against the
    // full vector of two entries, so an extra event, a missing one or a swapped order fails the
    // case.
    const std::pair<const char*, const char*> cases[] = {
        {"carousel", "building:ride_carousel"},
        {"box", "gacha:gacha_small:7:0"},
        {"token_booster", "booster:token_booster"},
        {"builders", "builders"},
        {"vault", "vault"},
        {"section", "section:section"},
        {"show_x2", "show:show_x2:2"},
        {"referral", "referral:3"},
        {"product", "product:7"},
        {"fixed_shards", "mascot:panda:5"},
        {"odd_shards", "building-shards:ride_carousel:6"},  // a maximum below the minimum grants the minimum
    };
    for (const auto& [id, effect] : cases) {
        seen.clear();
        // The popup reason shows up in the box case as source 7; the Shop reason in the test above
        // gave 4.
        rewards.ApplyReward(id, CurrencyReason::Gacha, Popups::PopupReason::Gacha);
        EXPECT_EQ(seen, (std::vector<std::string>{effect, std::string("applied:") + id})) << id;
    }
    // Nothing to hand over: still announced.
    for (const char* id : {"nobody_shards", "no_booster"}) {
        seen.clear();
        rewards.ApplyReward(id, CurrencyReason::Mission);
        // nobody_shards has no mascot in its row and the call passes none either, so there is no
        // one to receive the shards.
        EXPECT_EQ(seen, (std::vector<std::string>{std::string("applied:") + id}));
    }
    // The caller's mascot wins over the reward's own.
    seen.clear();
    rewards.ApplyReward("fixed_shards", CurrencyReason::Gacha, Popups::PopupReason::Gacha, "alien");
    // Only the receiver changes. The amount still comes from the reward's own range of 5 to 5.
    EXPECT_EQ(seen.front(), "mascot:alien:5");
}

// Comparing the drawn set with exactly {3, 4, 5} checks both sides at once: nothing falls outside
// the range, and both bounds can be drawn. The fixed seed makes the 200 rolls repeat from run to
// run.
TEST_F(RewardsTest, ShardRollsStayInsideTheConfiguredRange) {
    rewards.Random().seed(7);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        // Needed so that front() below is the entry of this roll and not that of the first one.
        seen.clear();
        rewards.ApplyReward("panda_shards", CurrencyReason::Gacha);
        // The prefix has 13 characters, so "mascot:panda:4" leaves "4". This relies on the effect
        // coming before the applied notice; with that notice in front, stoi would be given
        // "_shards" and throw.
        drawn.insert(std::stoi(seen.front().substr(std::string("mascot:panda:").size())));
    }
    EXPECT_EQ(drawn, (std::set<int>{3, 4, 5}));
}

TEST_F(RewardsTest, ConversionsPayOnlyTheirCurrencies) {
    Rewards::RewardConversionRate rate;
    rate.CurrencyConversionRate.insert_or_assign(Currency::Gems, 3);
    // A rate passed by the caller replaces the reward itself: 3 gems are paid and the building
    // event is not raised.
    rewards.ApplyReward("carousel", CurrencyReason::Gacha, Popups::PopupReason::Gacha, {}, {}, &rate);
    EXPECT_EQ(Balance(Currency::Gems), 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"applied:carousel"}));  // no building granted

    // This reward brings its own rate from the sheet, and the test triggers it by event instead of
    // through ApplyReward.
    auto convertible = rewards.GetReward("convertible");
    EXPECT_EQ(convertible->rewardConversionRate->ToString(), "{{Gold, 40}, {Gems, 2}}");
    // Both currencies of the rate are paid, unlike a plain currency reward, which pays its first
    // one only. Gems go from 3 to 5 and gold from 0 to 40. The event holds a raw pointer, and the
    // local shared_ptr keeps the reward alive during the call.
    EventManager::Instance().Raise(
        Rewards::ApplyConversionRateEvent{.rewardInfo = convertible.get(), .currencyReason = CurrencyReason::Gacha});
    EXPECT_EQ(Balance(Currency::Gold), 40);
    EXPECT_EQ(Balance(Currency::Gems), 5);
    // The capture has to exist before the event is raised. A null reward is expected to end in a
    // log message.
    Engine::Log::Capture log;
    EventManager::Instance().Raise(
        Rewards::ApplyConversionRateEvent{.rewardInfo = nullptr, .currencyReason = CurrencyReason::Gacha});
    EXPECT_TRUE(log.Contains("Trying to apply conversion for a product"));
}

TEST_F(RewardsTest, ARetryDropsTheCatalogueAndTheNextConfigurationBuildsItAgain) {
    // Holding the pointer keeps the object alive past the retry, but not its contents, which are
    // emptied. Code that keeps a reward across a reconnect has to fetch it again by id.
    auto old = rewards.GetReward("gold_and_gems");
    EventManager::Instance().Raise(Lifecycle::RetryConnectionEvent());
    EXPECT_FALSE(rewards.RewardExists("gold_and_gems"));
    EXPECT_TRUE(old->Currencies.empty());  // handed-out rewards are disposed
    EventManager::Instance().Raise(Configs::ConfigLoadedEvent());
    // ASSERT stops the test here if the rebuild failed, because the next line dereferences the
    // result of GetReward.
    ASSERT_TRUE(rewards.RewardExists("gold_and_gems"));
    EXPECT_EQ(rewards.GetReward("gold_and_gems")->GetCurrency(Currency::Gold), 500);
}

TEST(RewardInfoText, ShardsAndGachaRewards) {
    VModules::GameConfiguration::ConfigLoader::Rewards row;
    row.id = "s";
    row.rewardType = Rewards::RewardType::MascotShards;
    row.rarity = Gacha::Rarity::Rare;
    row.mascotId = "panda";
    row.shardMinMax = {2, 4};
    EXPECT_EQ(RewardInfo(row).ToString(), "{id:s, rewardType:MascotShards, rarity:Rare, mascotId:panda, shards:2-4, shardConversionRate:{}}");
    // The same row is reused and still carries rarity, mascot and shard bounds. The text for a
    // gacha reward leaves them out, so ToString chooses its fields by rewardType and not by what
    // happens to be filled in.
    row.rewardType = Rewards::RewardType::Gacha;
    row.gachaId = "g";
    EXPECT_EQ(RewardInfo(row).ToString(), "{id:s, rewardType:Gacha, gachaId:g}");
    // Made from a currency and an amount, with no sheet row. Its conversion rate is filled with
    // the same 250 cash, so the reward also has something to pay when it is converted.
    auto dynamic = RewardInfo::GetDynamicCurrencyReward(Currency::Cash, 250);
    EXPECT_EQ(dynamic->rewardType, Rewards::RewardType::Currency);
    EXPECT_EQ(dynamic->GetCurrency(Currency::Cash), 250);
    EXPECT_EQ(dynamic->rewardConversionRate->ToString(), "{{Cash, 250}}");
}

}  // namespace
}  // namespace Bustlefield::EconomyTests
