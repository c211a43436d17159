/*
 * Drives a RewardOpenSequenceController over the event bus and checks what it asks to have shown,
 * in which order, and when it announces its end. The fixture plays both neighbours of the
 * controller: Grant raises the start event, applies rewards through the RewardsManager and raises
 * the finish event, while the listeners write tiles, box scenes and end notices into one list. A
 * test moves the queue on by answering for the presenter or for the box scene. The bus outlives
 * each test, so listeners have to come off again in TearDown.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Game/config/ConfigEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/services/localization/Localization.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/RewardOpenSequenceController.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/economy/RewardsManager.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/economy/EconomyFixtures.h"

namespace Bustlefield::EconomyTests {
namespace {

using Currencies::CurrencyReason;
using namespace Rewards;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

// Continues the JSON object that kParksSheet leaves open, hence the comma at the front and the
// closing brace at the end. The ids are the strings the tests expect to find in the shown list.
const std::string kSheets = std::string(kParksSheet) + R"(, "rewards": [
    {"id": "gold", "rewardType": 1, "currencyValue": "{Gold:100}"},
    {"id": "gems", "rewardType": 1, "currencyValue": "{Gems:5}"},
    {"id": "cash", "rewardType": 1, "currencyValue": "{Cash:7}"},
    {"id": "box", "rewardType": 5, "gachaId": "gacha_small"}])";

// Stands in for the claim effect and the box-opening scene: records what it is
// asked to show and answers when told to.
class Sequence : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Qn::TjManager::ResetSingleton();
        player.progress.obscuredCurrencies.emplace();
        rewards.Initialize();
        controller.Initialize();
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<PlayRewardVFXEvent>(this, &Sequence::OnPlay));
        bus.AddListener(EventDelegate<RewardOpenSequenceShownEvent>(this, &Sequence::OnShown));
        bus.AddListener(EventDelegate<GameEvents::GachaOpenSequenceTriggerStartEvent>(this, &Sequence::OnBoxScene));
    }
    // The bus keeps delegates bound to this fixture, which dies after the test; one left behind
    // would be called on a dead object by the next test that raises the event.
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<PlayRewardVFXEvent>(this, &Sequence::OnPlay));
        bus.RemoveListener(EventDelegate<RewardOpenSequenceShownEvent>(this, &Sequence::OnShown));
        bus.RemoveListener(EventDelegate<GameEvents::GachaOpenSequenceTriggerStartEvent>(this, &Sequence::OnBoxScene));
        // The controller goes before the rewards it was given a pointer to.
        controller.Dispose();
        rewards.Dispose();
        Engine::World::Instance().Reset();
        Qn::TjManager::ResetSingleton();
    }
    // Writes "id|title", so a tile without a title reads "gold|". The size check holds the
    // controller to one reward per request.
    void OnPlay(PlayRewardVFXEvent& e) {
        ASSERT_EQ(e.listRewardId.size(), 1u);
        shown.push_back(e.listRewardId[0] + "|" + e.title);
        // The answer travels back inside the event, which is why this handler takes a reference it
        // can change. False tells the controller that no RewardVFXFinishedEvent will follow.
        e.presenterListening = presenterUp;
    }
    void OnShown(const RewardOpenSequenceShownEvent&) { shown.push_back("shown"); }
    void OnBoxScene(const GameEvents::GachaOpenSequenceTriggerStartEvent&) { shown.push_back("box-scene"); }
    // Runs one grant from start to finish. Raise calls its listeners directly, so the first tile
    // is already in the shown list on return. With finish false the sequence stays open and shows
    // nothing yet.
    void Grant(CurrencyReason reason, std::initializer_list<const char*> ids, bool finish = true) {
        EventManager::Instance().Raise(RewardOpenSequenceStartProcessEvent{.currencyReason = reason});
        for (const char* id : ids) rewards.ApplyReward(id, reason);
        EventManager::Instance().Raise(RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = finish});
    }
    // The presenter finished the tile it was showing.
    void Presented() { EventManager::Instance().Raise(RewardVFXFinishedEvent()); }

    // Members are built in this order: config has to stand above ledger and rewards, which call
    // config.get() while they are being constructed, and the controller comes after the rewards it
    // points to.
    FakePlayer player;
    FakeParks parks;
    std::shared_ptr<Config> config = ConfigOf(kSheets);
    Currencies::PlayerCurrencyManager ledger{&player, &parks, config.get()};
    RewardsManager rewards{config.get(), nullptr, &ledger, &player};
    RewardOpenSequenceController controller{&rewards, &player};
    std::vector<std::string> shown;
    bool presenterUp = true;  // false: the level with the claim effect is gone
};

TEST_F(Sequence, RewardsAreShownOneAfterTheOtherInTheOrderApplied) {
    Grant(CurrencyReason::TaskRoadReward, {"gold", "gems", "cash"});
    // Three rewards were applied, but one tile is out: the next waits for the report on this one.
    EXPECT_EQ(shown, (std::vector<std::string>{"gold|"}));
    Presented();
    Presented();
    EXPECT_EQ(shown, (std::vector<std::string>{"gold|", "gems|", "cash|"}));
    // The report on the last tile finds the queue empty, and that brings the end notice.
    Presented();
    EXPECT_EQ(shown, (std::vector<std::string>{"gold|", "gems|", "cash|", "shown"}));
    Presented();  // nothing left: no second notice
    EXPECT_EQ(shown.size(), 4u);
    // The save belongs to the finish event, not to the rewards: three rewards, one save.
    EXPECT_EQ(player.saves, (std::vector<std::string>{"获得奖励"}));
    EXPECT_FALSE(controller.IsProcessing());
}

// The claim's coins: each queued currency amount is announced as it is applied
// (its counter holds it back from then), before any tile is shown.
TEST_F(Sequence, EveryQueuedCurrencyAmountIsAnnouncedAsItIsApplied) {
    // Writes into the same list as the fixture's own handlers, so the order between announcements
    // and tiles can be checked.
    struct Queued {
        std::vector<std::string>* out;
        void On(const ClaimedCurrencyQueuedEvent& e) {
            out->push_back("queued " + std::string(Currencies::ToString(e.currency)) + " " + std::to_string(e.amount));
        }
    } queued{&shown};
    EventManager::Instance().AddListener(EventDelegate<ClaimedCurrencyQueuedEvent>(&queued, &Queued::On));
    Grant(CurrencyReason::TaskRoadReward, {"gold", "box", "gems"});
    Grant(CurrencyReason::Gacha, {"cash"});  // shown by the box-opening scene, not queued
    // The delegate points at a local variable, so it must be gone from the bus before the test
    // returns.
    EventManager::Instance().RemoveListener(EventDelegate<ClaimedCurrencyQueuedEvent>(&queued, &Queued::On));
    // The box has no currency amount and is not announced. Nobody reports gold as presented, so
    // box and gems are still waiting behind it.
    EXPECT_EQ(shown, (std::vector<std::string>{"queued Gold 100", "queued Gems 5", "gold|"}));
}

TEST_F(Sequence, ParkGoalsTitleEveryTile) {
    Grant(CurrencyReason::ParkGoals, {"gold", "gems"});
    Presented();
    // Looked up by key rather than written out, so the test does not depend on the wording or the
    // language.
    const std::string title = ::Localization::GetText("SPECIAL_PARK_REWARD_REACHED");
    EXPECT_EQ(shown, (std::vector<std::string>{"gold|" + title, "gems|" + title}));
}

TEST_F(Sequence, GachaRewardsAreNotQueuedAndBoxesGoToTheirScene) {
    Grant(CurrencyReason::Gacha, {"gold", "gems"});
    // With nothing queued the sequence has no one to wait for and ends within Grant itself.
    EXPECT_EQ(shown, (std::vector<std::string>{"shown"}));
    shown.clear();

    Grant(CurrencyReason::Purchase, {"box", "not_a_reward", "gold"});
    EXPECT_EQ(shown, (std::vector<std::string>{"box-scene"}));
    // A box scene is answered by this event and a tile by RewardVFXFinishedEvent; gold's tile
    // comes only after the second box-scene answer.
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceTriggerFinishEvent());
    EXPECT_EQ(shown, (std::vector<std::string>{"box-scene", "box-scene"}));
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceTriggerFinishEvent());
    Presented();
    EXPECT_EQ(shown, (std::vector<std::string>{"box-scene", "box-scene", "gold|", "shown"}));
}

TEST_F(Sequence, ASecondGranterJoinsTheRunningSequenceAndAnUnfinishedGrantKeepsCollecting) {
    EventManager::Instance().Raise(RewardOpenSequenceStartProcessEvent{.currencyReason = CurrencyReason::Offer});
    rewards.ApplyReward("gold", CurrencyReason::Offer);
    EventManager::Instance().Raise(
        RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = false});  // delivery continues
    EXPECT_TRUE(shown.empty());
    EventManager::Instance().Raise(
        RewardOpenSequenceStartProcessEvent{.currencyReason = CurrencyReason::ParkGoals});  // ignored
    rewards.ApplyReward("gems", CurrencyReason::ParkGoals);
    EventManager::Instance().Raise(RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    Presented();
    Presented();
    EXPECT_EQ(shown, (std::vector<std::string>{"gold|", "gems|", "shown"}));  // the first reason's (empty) title
    // Each finish event saves, also the one that says more is to come: two finishes, two saves.
    EXPECT_EQ(player.saves.size(), 2u);
}

TEST_F(Sequence, RewardsNoPresenterHearsArePassedOverAndTheSequenceEnds) {
    presenterUp = false;
    Grant(CurrencyReason::Tournament, {"gold", "box", "gems"});
    // The box hands over to its scene, which stays; the tiles nobody shows are not waited for.
    EXPECT_EQ(shown, (std::vector<std::string>{"gold|", "box-scene"}));
    // Once the box scene answers, the gems tile is requested, found unheard and passed over, and
    // the end follows, all within this one call.
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceTriggerFinishEvent());
    EXPECT_EQ(shown, (std::vector<std::string>{"gold|", "box-scene", "gems|", "shown"}));
    EXPECT_FALSE(controller.IsProcessing());
    EXPECT_EQ(ledger.GetCurrency(Currencies::Currency::Gold), 100);  // credited all the same
}

// Leaving the park (its level holds the presenter) or starting the game again
// ends the sequence where it stands, and says so once.
TEST_F(Sequence, ASequenceUnderWayEndsWhenItsParkIsLeftOrTheGameStartsAgain) {
    // A retry also drops the reward catalogue, which loads again with the configuration.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"world map", [] { EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = true}); }},
        {"park switch", [] { EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "spooky"}); }},
        {"retry", [] { EventManager::Instance().Raise(Lifecycle::RetryConnectionEvent()); }},
    };
    // The cases share one controller, so each round also proves that the round before left it
    // idle.
    for (const auto& [name, leave] : cases) {
        SCOPED_TRACE(name);
        shown.clear();
        Grant(CurrencyReason::Offer, {"gold", "gems", "cash"});
        leave();
        EXPECT_EQ(shown, (std::vector<std::string>{"gold|", "shown"}));
        EXPECT_FALSE(controller.IsProcessing());
        EXPECT_EQ(controller.QueuedCount(), 0u);
        // The cut-short presentation's report comes late: nothing more is shown.
        Presented();
        leave();  // nothing under way: no second notice
        EXPECT_EQ(shown, (std::vector<std::string>{"gold|", "shown"}));

        // A granter still collecting when the park goes: its late finish only saves.
        shown.clear();
        // The gold is applied but held, since the grant is not finished. Leaving then drops it
        // unshown, and the end notice is the only entry.
        Grant(CurrencyReason::Purchase, {"gold"}, false);
        leave();
        EventManager::Instance().Raise(RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
        EXPECT_EQ(shown, (std::vector<std::string>{"shown"}));

        // The next sequence runs as usual.
        shown.clear();
        // Brings back the reward catalogue that the retry case dropped; without it "gems" could
        // not be found there.
        EventManager::Instance().Raise(Configs::ConfigLoadedEvent());
        Grant(CurrencyReason::Offer, {"gems"});
        Presented();
        EXPECT_EQ(shown, (std::vector<std::string>{"gems|", "shown"}));
    }
}

// Without a start event the gold is not queued, so the finish has no sequence to run and not even
// an end notice follows.
TEST_F(Sequence, AFinishWithoutAStartOnlySaves) {
    rewards.ApplyReward("gold", CurrencyReason::Offer);
    EventManager::Instance().Raise(RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(player.saves, (std::vector<std::string>{"获得奖励"}));
}

}  // namespace
}  // namespace Bustlefield::EconomyTests
