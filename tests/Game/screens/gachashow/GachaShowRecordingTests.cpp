// The show's recorder and its queue, and the show's state machine over a
// scripted view: what each step holds after a box's rewards are applied, the
// order of states with the counter, and the scene loads per trigger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/events/services/AssetsEvents.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/config/EconomyRows.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/gacha/GachaRecords.h"
#include "Game/persistence/ParkData.h"
#include "Game/screens/gachashow/GachaOpenSequenceController.h"
#include "Game/screens/gachashow/GachaOpenSequenceModel.h"
#include "Game/screens/gachashow/GachaOpenSequenceSetupController.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/economy/EconomyFixtures.h"
#include "tests/support/EventRecorder.h"

namespace Bustlefield::GachaShowTests {

using namespace EconomyTests;
using Currencies::Currency;
using Currencies::CurrencyReason;
using Gacha::GachaOpenSequenceStates;
using Gacha::GachaOpenSequenceStepType;
using VEventManager::EventManager;
using TestSupport::EventRecorder;

// One drawn reward of a result: a currency reward, shards of a mascot or an attraction, or shards paid out.
Gacha::GachaRewardInfo Drawn(const std::string& id, Rewards::RewardType type, const std::string& mascot = {},
                             const std::string& building = {}, bool converted = false) {
    // Builds the reward as a roll would list it, with empty ids where no mascot or building is
    // meant. For a converted reward only the presence of a conversion rate counts here, so an
    // empty one is enough.
    Gacha::GachaRewardInfo item;
    Rewards::RewardInfo::Row row;
    row.id = id;
    row.rewardType = type;
    auto info = std::make_shared<Rewards::RewardInfo>(row);
    item.rewardInfo = info;
    item.mascotId = mascot;
    item.buildingId = building;
    if (converted) item.rewardConversionRate = std::make_shared<Rewards::RewardConversionRate>();
    return item;
}

// Drives the real recorder, model and currency ledger with events, over a fake player and fake
// parks. A test announces a roll with Roll, makes changes with Pay or mascot events, and closes
// each reward with Applied; the results are then read from the model.
class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // The currencies are optional and have to be created first. The balances of 1000 gold and
        // 50 gems are the starting point of the numbers checked in the tests.
        player.progress.obscuredCurrencies.emplace();
        player.progress.obscuredCurrencies->insert_or_assign(Currency::Gold, 1000);
        player.progress.obscuredCurrencies->insert_or_assign(Currency::Gems, 50);
        model.Initialize();
        // Scene loads are only noted by name. An unload also keeps its callback, so a test decides
        // when the scene is gone and whether that succeeded.
        recorder.LoadScene = [this](const std::string& name) { loads.push_back(name); };
        recorder.UnloadScene = [this](const std::string& name, std::function<void(bool)> back) {
            unloads.push_back(name);
            pendingUnload = std::move(back);
        };
        recorder.Initialize();
    }
    void TearDown() override {
        // The recorder works on the model, so it is shut down before the model is.
        recorder.Dispose();
        model.Dispose();
        Engine::World::Instance().Reset();
    }
    // The box service's part: the roll is announced, then each reward is applied and told.
    void Roll(const std::string& box, std::vector<Gacha::GachaRewardInfo> items) {
        // The recorder learns of the box only through this event, which carries the result with
        // the list of rewards still to be applied.
        auto result = std::make_shared<Gacha::GachaResult>();
        result->gachaBoxId = box;
        result->listRewardItems = std::move(items);
        EventManager::Instance().Raise(
            GameEvents::SetupGachaResultSequenceEvent{.gachaBoxId = box,
                                                      .gachaVisualType = Gacha::GachaVisualType::GachaAttractionSmall,
                                                      .isFree = true,
                                                      .gachaResult = result});
    }
    // Ends the current reward's step: changes raised before it belong to that reward, changes
    // after it to the next.
    void Applied(const std::string& id) {
        EventManager::Instance().Raise(
            Rewards::RewardAppliedEvent{.rewardId = id, .currencyReason = CurrencyReason::Gacha});
    }
    void Pay(Currency c, int64_t delta) { ledger.ChangeCurrencyValue(c, delta, CurrencyReason::Gacha); }
    // Reads from the show queued last. The index is not checked, so it must be below the number of
    // rewards in that roll.
    const Gacha::GachaOpenSequenceStepData& Step(size_t i) { return *(*model.listGachaOpenSequenceRequests.back()->listGachaOpenSequenceStepData)[i]; }

    // The ledger and the recorder are built with pointers to the members above them, so the order
    // of these declarations matters: what is pointed to is made first and destroyed last.
    FakePlayer player;
    FakeParks parks;
    std::shared_ptr<Config> config = ConfigOf(kParksSheet);
    Currencies::PlayerCurrencyManager ledger{&player, &parks, config.get()};
    Gacha::GachaOpenSequenceModel model;
    Gacha::GachaOpenSequenceSetupController recorder{&model, &player, &ledger, nullptr};
    std::vector<std::string> loads, unloads;
    std::function<void(bool)> pendingUnload;
};

TEST_F(Recording, EachRewardFillsItsOwnStepAndThePriceAfterTheLastIsInNone) {
    // The progression exists but is empty, so the panda is unknown and its step has to start from
    // level 0 with 0 shards.
    player.progress.mascotProgression.emplace();
    Roll("box", {Drawn("gold_twice", Rewards::RewardType::Currency), Drawn("panda_shards", Rewards::RewardType::MascotShards, "panda"),
                 Drawn("full_shards", Rewards::RewardType::MascotShards, "cat", {}, true)});
    ASSERT_TRUE(recorder.Recording());
    // A currency reward that changes its currency twice.
    Pay(Currency::Gold, 100);
    Pay(Currency::Gold, 50);
    Applied("gold_twice");
    // A mascot unlocked by its first shards: the shard event, then the level event.
    EventManager::Instance().Raise(Mascot::UpdateMascotShardsProgressionEvent{
        .mascotId = "panda", .deltaShards = 5, .totalShards = 5, .mascotRarity = Gacha::Rarity::Rare});
    // Going from level 0 to 1 makes this an unlock rather than a level-up, and it takes over the
    // step that the shard event had begun to fill.
    EventManager::Instance().Raise(Mascot::UpdateMascotLevelEvent{
        .mascotId = "panda", .previousLevel = 0, .newLevel = 1, .mascotRarity = Gacha::Rarity::Rare});
    Applied("panda_shards");
    // A full mascot's shards paid out as gems.
    Pay(Currency::Gems, 7);
    Applied("full_shards");
    // The third reward was the last of the roll, so the recording closes by itself. The payment
    // below brings the gems to 27, and the last step must still say 57.
    EXPECT_FALSE(recorder.Recording());
    Pay(Currency::Gems, -30);  // the box's price, booked after its rewards

    const auto& gold = Step(0);
    EXPECT_EQ(gold.stepType, GachaOpenSequenceStepType::UpdateCurrency);
    EXPECT_EQ(*gold.currencyBeforeStep->TryGet(Currency::Gold), 1000);
    EXPECT_EQ(*gold.currencyAfterStep->TryGet(Currency::Gold), 1150);
    EXPECT_TRUE(gold.setup);

    const auto& panda = Step(1);
    EXPECT_EQ(panda.stepType, GachaOpenSequenceStepType::UnlockMascot);
    EXPECT_EQ(panda.mascotId, "panda");
    EXPECT_EQ(panda.progressionBeforeStep->level, 0);
    EXPECT_EQ(panda.progressionBeforeStep->totalShards, 0);
    EXPECT_EQ(panda.progressionAfterStep->level, 1);
    EXPECT_EQ(panda.progressionAfterStep->totalShards, 5);
    // A mascot's step holds progress only; no currency snapshot is made for it.
    EXPECT_FALSE(panda.currencyBeforeStep.has_value());

    const auto& converted = Step(2);
    EXPECT_EQ(converted.stepType, GachaOpenSequenceStepType::ConversionToCurrency);
    EXPECT_EQ(*converted.currencyBeforeStep->TryGet(Currency::Gems), 50);
    EXPECT_EQ(*converted.currencyAfterStep->TryGet(Currency::Gems), 57);
}

TEST_F(Recording, ABoxThatDrewNothingLeavesNoRecordingOpen) {
    // With no rewards no Applied would ever arrive to end the recording. Were it left open, the
    // next roll would be queued without being recorded.
    Roll("empty", {});
    EXPECT_FALSE(recorder.Recording());
    Roll("next", {Drawn("gold", Rewards::RewardType::Currency)});
    EXPECT_TRUE(recorder.Recording());
    // The empty box is queued like any other, which makes two.
    EXPECT_EQ(model.listGachaOpenSequenceRequests.size(), 2u);
}

TEST_F(Recording, ASecondRollWhileRecordingIsQueuedButNotRecorded) {
    Engine::Log::Capture log;
    Roll("first", {Drawn("gold", Rewards::RewardType::Currency)});
    Roll("second", {Drawn("gold", Rewards::RewardType::Currency)});
    EXPECT_TRUE(log.Contains("there was another gacha recording sequence"));
    // The second show waits in the queue, while the recording data still points to the first.
    EXPECT_EQ(model.listGachaOpenSequenceRequests.size(), 2u);
    EXPECT_EQ(model.gachaOpenSequenceRecordingData->gachaBoxId, "first");
}

TEST_F(Recording, TriggersPlayTheQueuedShowsOneSceneLoadEach) {
    // Counts the answers to the triggers; each trigger should get one when its show is over or
    // when there is none to play.
    EventRecorder<GameEvents::GachaOpenSequenceTriggerFinishEvent> answered;
    // Nothing queued: the sequence is answered at once and no scene loads.
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceTriggerStartEvent{});
    EXPECT_EQ(answered.size(), 1u);
    EXPECT_TRUE(loads.empty());

    // Each roll is recorded to its end before the next one starts, because a roll that arrives
    // during a recording is not recorded.
    Roll("first", {Drawn("gold", Rewards::RewardType::Currency)});
    Applied("gold");
    Roll("second", {Drawn("gold", Rewards::RewardType::Currency)});
    Applied("gold");
    EXPECT_EQ(model.currentGachaOpenSequence->gachaBoxId, "first");  // the second waits its turn

    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceTriggerStartEvent{});
    EXPECT_EQ(loads, std::vector<std::string>{"GachaOpeningSequence"});
    EXPECT_EQ(model.currentGachaOpenSequence->gachaBoxId, "first");
    // The end of the show only asks for the scene to be unloaded. The answer to the trigger
    // follows from the callback held in pendingUnload.
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceFinishedEvent{.gachaBoxId = "first"});
    EXPECT_EQ(unloads.size(), 1u);
    EXPECT_EQ(answered.size(), 1u) << "the sequence goes on only once the scene is gone";
    pendingUnload(true);
    EXPECT_EQ(answered.size(), 2u);

    // The first show has left the queue, so the same trigger now plays the second and loads the
    // scene again.
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceTriggerStartEvent{});
    EXPECT_EQ(loads.size(), 2u);
    EXPECT_EQ(model.currentGachaOpenSequence->gachaBoxId, "second");
    // A failed unload calls nothing back: the sequence keeps waiting.
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceFinishedEvent{.gachaBoxId = "second"});
    pendingUnload(false);
    EXPECT_EQ(answered.size(), 2u);
}

TEST_F(Recording, ClearingTheQueueLeavesAnOpenRecordingToFinish) {
    // Two rewards with only the first applied leave the recording half done when the queue is
    // cleared.
    Roll("box", {Drawn("gold", Rewards::RewardType::Currency), Drawn("gems", Rewards::RewardType::Currency)});
    Pay(Currency::Gold, 10);
    Applied("gold");
    EventManager::Instance().Raise(GameEvents::ClearGachaOpenSequenceEvent{});
    EXPECT_TRUE(model.listGachaOpenSequenceRequests.empty());
    // Clearing drops the queue and the current show, but the recording keeps its own hold on its
    // data, so the later payment and Applied still have somewhere to go.
    EXPECT_EQ(model.currentGachaOpenSequence, nullptr);
    ASSERT_TRUE(recorder.Recording());
    Pay(Currency::Gems, 5);
    Applied("gems");
    EXPECT_FALSE(recorder.Recording());
    // After the last reward the recorder lets go of the data, and the cleared show does not come
    // back.
    EXPECT_EQ(model.gachaOpenSequenceRecordingData, nullptr);
}

TEST_F(Recording, TheAssetReloadRetriesOnlyTheShowScene) {
    // The event's parkId carries a scene's name. A name other than the show's own is ignored here,
    // as that scene is not the recorder's to load.
    EventManager::Instance().Raise(AssetsEvents::RestarLoadAssetsSceneEvents{.parkId = "MainParkLevel"});
    EXPECT_TRUE(loads.empty());
    EventManager::Instance().Raise(AssetsEvents::RestarLoadAssetsSceneEvents{.parkId = "GachaOpeningSequence"});
    EXPECT_EQ(loads, std::vector<std::string>{"GachaOpeningSequence"});
}

// ---- the state machine -------------------------------------------------------------------------

// A view that records each state with its counter and finishes it when told.
struct ScriptedView : Gacha::IGachaOpenSequenceView {
    void Setup(Gacha::GachaVisualType) override { trace.push_back("setup"); }
    void ShowViewState(GachaOpenSequenceStates state, const Gacha::GachaOpenSequenceStateData& data) override {
        // Keeps the state with the counter as it stood at that moment; the trace holds the same
        // states by name, along with the setup call.
        shown.push_back({state, data.remainingRewards});
        trace.push_back(Gacha::ToString(state));
    }
    void Clear() override { ++cleared; }
    void Finish() {
        // Calls a copy, because the callback may replace or clear ViewStateFinished while it runs.
        // When nobody is listening the call does nothing, so it can be made after the show has
        // ended.
        auto finished = ViewStateFinished;
        if (finished) finished();
    }
    std::vector<std::pair<GachaOpenSequenceStates, int32_t>> shown;
    std::vector<std::string> trace;
    int cleared = 0;
};

// Runs the controller over a scripted view, without the recorder or a scene. A test queues a show,
// initializes the controller and then ends each state by hand through the view.
class Show : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        model.Initialize();
    }
    void TearDown() override { model.Dispose(); }
    // Puts the show both in the queue and in the current place, which is where the controller
    // looks for it. It must be called before the controller's Initialize.
    void Queue(std::vector<GachaOpenSequenceStepType> types) {
        auto show = std::make_shared<Gacha::GachaOpenSequence>();
        show->gachaBoxId = "box";
        for (auto type : types) {
            auto step = std::make_shared<Gacha::GachaOpenSequenceStepData>("r");
            step->stepType = type;
            show->listGachaOpenSequenceStepData->push_back(step);
        }
        model.listGachaOpenSequenceRequests.push_back(show);
        model.currentGachaOpenSequence = show;
    }
    // Finishes states until the show ends or `max` have passed.
    void PlayThrough(int max = 50) {
        // Show() is checked before its state is read, as there may be no show. Unknown marks the
        // end, and `max` stops the loop for a show that gets stuck on a state.
        for (int i = 0; i < max && controller.Show() && controller.Show()->currentState != GachaOpenSequenceStates::Unknown; ++i) view.Finish();
    }
    Gacha::GachaOpenSequenceModel model;
    ScriptedView view;
    Gacha::GachaOpenSequenceController controller{&model, &view};
};

TEST_F(Show, StatesAndCounterFollowTheSteps) {
    using S = GachaOpenSequenceStates;
    struct Case {
        const char* name;
        std::vector<GachaOpenSequenceStepType> steps;
        std::vector<std::pair<S, int32_t>> expected;
    };
    using T = GachaOpenSequenceStepType;
    // Each reward adds three states (extract, pop out, effect) between the two of the box and a
    // closing extract and sum-up: one reward gives 2 + 3 + 2 = 7 states, three give 13 and four
    // give 16. The counter drops with the effect, not when the reward pops out, and an extract at
    // 0 leads to the sum-up.
    const std::vector<Case> cases{
        {"one currency reward",
         {T::UpdateCurrency},
         {{S::BoxAppears, 1}, {S::BoxOpens, 1}, {S::ExtractNextReward, 1}, {S::RewardPopsOut, 1}, {S::ShowCurrencyUpdated, 0},
          {S::ExtractNextReward, 0}, {S::ShowSumUp, 0}}},
        {"three rewards of every kind of effect",
         {T::JustIncreaseShardsOnMascot, T::UnlockBuilding, T::ConversionToCurrency},
         {{S::BoxAppears, 3}, {S::BoxOpens, 3}, {S::ExtractNextReward, 3}, {S::RewardPopsOut, 3}, {S::IncreaseShards, 2},
          {S::ExtractNextReward, 2}, {S::RewardPopsOut, 2}, {S::ShowBuildingUnlocked, 1}, {S::ExtractNextReward, 1},
          {S::RewardPopsOut, 1}, {S::ShowConvertToCoins, 0}, {S::ExtractNextReward, 0}, {S::ShowSumUp, 0}}},
        {"level-ups and a mascot unlock",
         {T::LevelUpMascot, T::UnlockMascot, T::LevelUpBuilding, T::JustIncreaseShardsOnBuilding},
         {{S::BoxAppears, 4}, {S::BoxOpens, 4}, {S::ExtractNextReward, 4}, {S::RewardPopsOut, 4}, {S::ShowMascotLevelUp, 3},
          {S::ExtractNextReward, 3}, {S::RewardPopsOut, 3}, {S::ShowMascotUnlocked, 2}, {S::ExtractNextReward, 2},
          {S::RewardPopsOut, 2}, {S::ShowBuildingLevelUp, 1}, {S::ExtractNextReward, 1}, {S::RewardPopsOut, 1},
          {S::IncreaseShards, 0}, {S::ExtractNextReward, 0}, {S::ShowSumUp, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own view, model, controller and listener, so neither the recorded
        // states nor the finished count carry over from the case before.
        ScriptedView fresh;
        Gacha::GachaOpenSequenceModel ownModel;
        ownModel.Initialize();
        auto show = std::make_shared<Gacha::GachaOpenSequence>();
        for (auto type : c.steps) {
            auto step = std::make_shared<Gacha::GachaOpenSequenceStepData>("r");
            step->stepType = type;
            show->listGachaOpenSequenceStepData->push_back(step);
        }
        ownModel.currentGachaOpenSequence = show;
        Gacha::GachaOpenSequenceController own{&ownModel, &fresh};
        EventRecorder<GameEvents::GachaOpenSequenceFinishedEvent> finished;
        own.Initialize();
        // Initialize has already shown the first state, so each pass ends one state and brings on
        // the next. The longest case has 16, well within the limit of 50.
        for (int i = 0; i < 50 && show->currentState != S::Unknown; ++i) fresh.Finish();
        EXPECT_EQ(fresh.shown, c.expected);
        EXPECT_EQ(finished.size(), 1u);
        own.Dispose();
    }
}

TEST_F(Show, StartedComesBeforeTheFirstStateAndFinishedAfterTheFadeIn) {
    Queue({GachaOpenSequenceStepType::UpdateCurrency});
    // The three listeners write into this one list, so the order between different kinds of event
    // can be checked as well as their number.
    std::vector<std::string> order;
    EventRecorder<GameEvents::GachaOpenSequenceStartedEvent> started(&order, "started");
    EventRecorder<GameEvents::SoundFadeRequest> fades(&order, "fade");
    EventRecorder<GameEvents::GachaOpenSequenceFinishedEvent> finished(&order, "finished");
    controller.Initialize();
    ASSERT_EQ(order, (std::vector<std::string>{"started", "fade"}));
    EXPECT_EQ(view.trace.front(), "setup");
    EXPECT_EQ(fades.events[0].to, 0.f);  // the park's ambience fades out under the show
    PlayThrough();
    EXPECT_EQ(order.back(), "finished");
    // The fade-in is the last thing before the finished event, so the ambience is already
    // returning when others learn that the show is over.
    EXPECT_EQ(order[order.size() - 2], "fade");
    EXPECT_EQ(fades.events[1].to, 1.f);
    EXPECT_EQ(finished.events[0].gachaBoxId, "box");
    // The scene's context disposes the controller once more when it unloads: a second fade-in, nothing else.
    controller.Dispose();
    // One fade-out at the start, one fade-in at the end and one more from this Dispose make three.
    EXPECT_EQ(fades.size(), 3u);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(Show, AStepTheShowCannotPresentStopsItWithoutFinishing) {
    Queue({GachaOpenSequenceStepType::Unknown});
    Engine::Log::Capture log;
    EventRecorder<GameEvents::GachaOpenSequenceFinishedEvent> finished;
    controller.Initialize();
    // The show never reaches its end here, so the limit of 10 is what ends the loop once the view
    // has nothing left to finish.
    PlayThrough(10);
    EXPECT_TRUE(log.Contains("stepData with unsupported stepType"));
    // The reward still pops out; it is the choice of the effect after it that fails. The show
    // stays in that state and no finished event is raised.
    EXPECT_EQ(view.shown.back().first, GachaOpenSequenceStates::RewardPopsOut);
    EXPECT_EQ(finished.size(), 0u);
}

TEST_F(Show, LeavingTheParkEndsTheShowWithoutPresentingMore) {
    Queue({GachaOpenSequenceStepType::UpdateCurrency});
    EventRecorder<GameEvents::GachaOpenSequenceFinishedEvent> finished;
    controller.Initialize();
    // Moves past the first state, so the park is left in the middle of a running show.
    view.Finish();
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    EXPECT_EQ(view.cleared, 1);
    EXPECT_EQ(finished.size(), 1u) << "the scene is let go instead of covering the next park";
    const size_t shown = view.shown.size();
    // A view may still report the end of its state after the show was cut off; this must not bring
    // on another state.
    view.Finish();
    EXPECT_EQ(view.shown.size(), shown);
}

}  // namespace Bustlefield::GachaShowTests
