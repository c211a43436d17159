// The show's view and its presentation steps, frame by frame on the manual
// clock: what a tap does in each kind of state, the counter, the shard fill,
// the unlock's pause and the summary's cards and exit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Render/Animation.h"
#include "Engine/UI/UI.h"
#include "Game/config/FeatureRows.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/economy/gacha/GachaViews.h"
#include "Game/screens/collection/CollectionCards.h"
#include "Game/screens/gachashow/GachaOpenSequenceView.h"
#include "VModules/Buttons/VButtonUI.h"
#include "tests/support/FakePlayerService.h"
#include "tests/support/EventRecorder.h"
#include "Game/platform_bridge/recording/TTRecord.h"
#include "Game/events/ui/MenuEvents.h"

namespace Bustlefield::GachaShowViewTests {

using Gacha::GachaOpenSequenceStates;
using Gacha::GachaOpenSequenceStepType;
using States = GachaOpenSequenceStates;
using Currencies::Currency;

// One mascot, "cat": ten shards a level.
struct FakeMascots : Mascot::IMascotsManager {
    // The row carries a Rare rarity because the counter test reads the rarity label that the view
    // shows for this mascot.
    FakeMascots() {
        row.id = "cat";
        row.rarity = Gacha::Rarity::Rare;
    }
    int32_t GetMascotLevelForShards(const std::string&) const override { return 0; }
    // The total is split by tens whichever mascot is asked for: 17 shards give level 1, 7 shards
    // into it, 10 needed, and false for the last field. The 140 px bar in the fill test rests on
    // this split.
    Gacha::ShardsProgressionInLevelData GetMascotProgressionInLevel(const std::string&, int32_t shards) const override {
        return {shards / 10, shards % 10, 10, false};
    }
    // An id other than "cat" gets null. The pointer handed out leads into this object, so the fake
    // has to outlive whoever keeps it; the fixture holds it as a member.
    const VModules::GameConfiguration::ConfigLoader::Mascots* GetMascot(const std::string& id) const override { return id == "cat" ? &row : nullptr; }
    std::vector<const VModules::GameConfiguration::ConfigLoader::Mascots*> GetMascotsCurrentPark() const override { return {}; }
    std::vector<Mascot::MascotUnlockCondition> GetMascotsUnlockConditionCurrentPark() const override { return {}; }
    std::string GetMascotDescription(const std::string&, int32_t level) const override { return "level " + std::to_string(level); }
    std::vector<std::string> MascotIdsOfPark(const std::string&) const override { return {}; }
    VModules::GameConfiguration::ConfigLoader::Mascots row;
};

// Builds a step whose amounts before and after hold one currency each. The views show the
// difference: 10 before and 510 after reads "+500".
Gacha::GachaOpenSequenceStepPtr CurrencyStep(GachaOpenSequenceStepType type, Currency c, int64_t before, int64_t after) {
    auto step = std::make_shared<Gacha::GachaOpenSequenceStepData>("r");
    step->stepType = type;
    // Both maps are optional, so they have to be created before an amount can be put through the
    // arrow.
    step->currencyBeforeStep.emplace();
    step->currencyAfterStep.emplace();
    step->currencyBeforeStep->insert_or_assign(c, before);
    step->currencyAfterStep->insert_or_assign(c, after);
    return step;
}

// The shard counts are totals, not counts within the level, and nothing here derives one from the
// other. The caller has to pass levels that fit ten shards each, such as level 1 for 12 shards and
// level 1 for 10.
Gacha::GachaOpenSequenceStepPtr MascotStep(GachaOpenSequenceStepType type, int32_t levelBefore, int32_t shardsBefore, int32_t levelAfter,
                                           int32_t shardsAfter) {
    auto step = std::make_shared<Gacha::GachaOpenSequenceStepData>("r");
    step->stepType = type;
    step->mascotId = "cat";
    step->progressionBeforeStep = Gacha::ShardsProgressionData{levelBefore, shardsBefore};
    step->progressionAfterStep = Gacha::ShardsProgressionData{levelAfter, shardsAfter};
    return step;
}

// Pairs the number of rewards still to come with the steps of the state. An empty list still
// yields a valid pointer, unlike the nullptr that the box states are given.
Gacha::GachaOpenSequenceStateData Data(int32_t remaining, std::vector<Gacha::GachaOpenSequenceStepPtr> steps) {
    return {remaining, std::make_shared<std::vector<Gacha::GachaOpenSequenceStepPtr>>(std::move(steps))};
}

// Holds one view over fakes. Time moves only through Frames and Seconds, so checks made between
// two such calls see the state of the same moment.
class View : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        view = Gacha::GachaOpenSequenceView::Build(nullptr);
        // The view gets bare addresses of the fixture's members and null for the collaborators
        // these tests do without.
        view->Construct(&looks, &mascots, nullptr, &player, nullptr, nullptr);
        // The cards the parks' factories would deal.
        view->m_mascotItems = &mascotCards;
        view->m_buildingItems = &buildingCards;
        // The sound hook and both card factories are in place before Initialize, so whatever the
        // view does from there on already finds them.
        view->PlaySound = [this](const std::string& id) { sounds.push_back(id); };
        view->Initialize();
        // The callback only counts. No controller moves the view on, so each test picks the next
        // state itself.
        view->ViewStateFinished = [this] { ++finished; };
        view->Setup(Gacha::GachaVisualType::GachaAttractionSmall);
    }
    // The view is disposed while the world it was built in still stands, and only then is the
    // world reset.
    void TearDown() override {
        view->Dispose();
        Engine::World::Instance().Reset();
    }
    void Frames(int n) { Engine::World::Instance().RunFrames(n); }
    void Seconds(double s) { Engine::World::Instance().RunSeconds(s); }
    // Reads the text shown on screen, not the number passed in, so a late change of the label is
    // caught.
    std::string Counter() const { return view->m_remainingRewardsText->text(); }

    Gacha::GachaViewFactory looks{nullptr, nullptr, nullptr};
    FakeMascots mascots;
    TestSupport::FakePlayerService player;
    Gacha::GachaOpenSequenceView* view = nullptr;
    // Builds real cards under the parent the view names. The lambda captures the fixture for the
    // player's address. Setup takes the unlock condition before the enable flag, the reverse of
    // the factory's own order.
    Collection::MascotCollectionItem::Factory mascotCards{
        [this](const Collection::MascotRow* row, const std::optional<Gacha::ShardsProgressionInLevelData>& progression, bool enable,
               Engine::Transform* parent, std::optional<Mascot::MascotUnlockCondition> condition) {
            auto* card = Collection::MascotCollectionItem::Build(parent, &player);
            card->Setup(row, progression, std::move(condition), enable);
            return card;
        }};
    // Building cards need no player and have no unlock condition, so this lambda captures nothing.
    Collection::BuildingCollectionItem::Factory buildingCards{
        [](const Collection::BuildingRow* row, const std::optional<Gacha::ShardsProgressionInLevelData>& progression, bool enable,
           Engine::Transform* parent) {
            auto* card = Collection::BuildingCollectionItem::Build(parent);
            card->Setup(row, progression, enable);
            return card;
        }};
    std::vector<std::string> sounds;
    // Counts up over a whole test and is not reset between states, which is why some tests note
    // its value first and compare against that.
    int finished = 0;
};

TEST_F(View, TheBoxLandsByItselfOrJumpsToItsEndOnATapOnce) {
    // The box states are shown without any steps; a null list is valid input for them.
    view->ShowViewState(States::BoxAppears, {2, nullptr});
    EXPECT_EQ(sounds, std::vector<std::string>{"GachaLandsLootbox"});
    EXPECT_EQ(Counter(), "2");
    Seconds(0.5);
    EXPECT_EQ(finished, 0);
    // The two halves add up to 1.0 s, past the end of the clip, while the first 0.5 s stops short
    // of it. The end must therefore be reported once, between the two checks.
    Seconds(0.5);  // the clip is 0.8 s
    EXPECT_EQ(finished, 1);

    view->ShowViewState(States::BoxOpens, {2, nullptr});
    view->SkipCurrentState();
    view->SkipCurrentState();  // a second tap in the same state does nothing more
    EXPECT_EQ(finished, 1) << "the jump ends at the end of the frame";
    // The jump takes effect as frames run, so the end is counted here and not inside the tap.
    Frames(2);
    EXPECT_EQ(finished, 2);
    // A full second is longer than it takes a 0.8 s clip to play. If the skipped clip went on
    // running beside the jump, a third end would show up here.
    Seconds(1);
    EXPECT_EQ(finished, 2);
    view->SkipCurrentState();  // no state runs: nothing happens
    EXPECT_EQ(finished, 2);
}

// No frame runs in this test, so all that is checked has to happen inside the two ShowViewState
// calls.
TEST_F(View, ExtractingTheNextRewardDropsTheCardWithoutWaitingAFrame) {
    view->ShowViewState(States::RewardPopsOut, Data(1, {CurrencyStep(GachaOpenSequenceStepType::UpdateCurrency, Currency::Gold, 10, 510)}));
    ASSERT_NE(view->CardHolder()->CardObject(), nullptr);
    EXPECT_EQ(view->m_deltaQuantityText->text(), "+500");
    view->ShowViewState(States::ExtractNextReward, Data(0, {}));
    EXPECT_EQ(view->CardHolder()->CardObject(), nullptr);
    // The one end counted belongs to the extraction, which finishes within its own call. The
    // pop-out before it had no frame in which to end.
    EXPECT_EQ(finished, 1);
}

// Runs three pop-outs in a row on one view. Left alone, 3 stays at first and turns to 2 during the
// clip; a tap brings the 2 forward; with 0 remaining the label stays at 0 and does not become -1.
TEST_F(View, TheCounterDropsIntoThePopOutAndNeverBelowZero) {
    struct Case {
        int32_t remaining;
        bool skip;
        const char* atOnce;
        const char* later;
    };
    for (const Case& c : {Case{3, false, "3", "2"}, Case{3, true, "2", "2"}, Case{0, true, "0", "0"}}) {
        SCOPED_TRACE(std::to_string(c.remaining) + (c.skip ? " skipped" : ""));
        view->ShowViewState(States::RewardPopsOut, Data(c.remaining, {MascotStep(GachaOpenSequenceStepType::JustIncreaseShardsOnMascot, 1, 12, 1, 15)}));
        if (c.skip) view->SkipCurrentState();
        EXPECT_EQ(Counter(), c.atOnce);
        // The drop comes at 0.3 of the clip, which is 0.15 s in, so 0.2 s is just enough to see
        // it.
        Seconds(0.2);  // past 0.3 of the 0.5 s clip
        EXPECT_EQ(Counter(), c.later);
        // Together with the 0.2 s before, 0.7 s have passed and the 0.5 s clip is over, so the
        // next case does not start inside this one.
        Seconds(0.5);
    }
    // The quantity is the difference of the shard totals, 15 - 12, and not the new total.
    EXPECT_EQ(view->m_deltaQuantityText->text(), "+3");
    EXPECT_EQ(view->m_rarityText->text(), "稀有");  // the rare rarity's name in the default language
}

// The pop-out comes first because it puts the card in the holder, and the shard state then fills
// that same card. The pointer taken between the two states is still read after the fill.
TEST_F(View, ATapCompletesTheFillAndASecondEndsThePause) {
    view->ShowViewState(States::RewardPopsOut, Data(1, {MascotStep(GachaOpenSequenceStepType::JustIncreaseShardsOnMascot, 1, 12, 1, 17)}));
    Seconds(0.6);
    auto* card = view->CardHolder()->CardCollectionItem();
    ASSERT_NE(card, nullptr);
    // The pop-out has already added to the count, so the checks below compare with this value and
    // not with zero.
    const int before = finished;
    view->ShowViewState(States::IncreaseShards, Data(0, {MascotStep(GachaOpenSequenceStepType::JustIncreaseShardsOnMascot, 1, 12, 1, 17)}));
    // A few frames let the fill begin without completing, so the tap has something to cut short.
    Frames(3);
    view->SkipCurrentState();
    Frames(2);
    // 17 shards: level 1 with 7 of its 10, the bar at seven tenths of its 200 px.
    EXPECT_FLOAT_EQ(card->m_shardsFill->GetComponent<Engine::UI::RectTransform>()->sizeDelta.x, 140.f);
    EXPECT_EQ(finished, before) << "the bar is full; the pause runs";
    // This tap ends the state inside the call; no frame runs before the count is checked.
    view->SkipCurrentState();
    EXPECT_EQ(finished, before + 1);
}

// Covers the pause that follows an unlock. It may not end before the clip does, so the wait set on
// the view acts as a lower limit.
TEST_F(View, AnUnlockClipLongerThanThePauseLengthensIt) {
    view->m_secondsToWaitUntilNextRewardAfterUnlocked = 0.5f;  // shorter than the 0.8 s unlock clip
    view->ShowViewState(States::RewardPopsOut, Data(1, {MascotStep(GachaOpenSequenceStepType::UnlockMascot, 0, 0, 1, 10)}));
    Seconds(0.6);
    const int before = finished;
    view->ShowViewState(States::ShowMascotUnlocked, Data(0, {MascotStep(GachaOpenSequenceStepType::UnlockMascot, 0, 0, 1, 10)}));
    // The wait can be read only from the concrete state class, so the cast also proves which class
    // serves this state.
    auto* state = dynamic_cast<Gacha::GachaOpenSequenceUnlockOrLevelUpShardsViewState*>(view->CurrentViewState());
    ASSERT_NE(state, nullptr);
    Seconds(1.2);  // the fill (1 s) reaches level 1 and starts the clip
    // The configured 0.5 s gives way to the clip's 0.8 s plus a margin of 0.05 s, 0.85 s in all.
    EXPECT_FLOAT_EQ(state->SecondsToWait(), 0.8f + 0.05f);
    EXPECT_EQ(view->m_mascotLevelPlateText->text(), "1");
    EXPECT_EQ(view->m_mascotDescriptionText->text(), "level 1");
    // A tap jumps the clip to its last frame; the next tap ends the state.
    view->SkipCurrentState();
    Frames(2);
    // Reaching the clip's last frame does not end the state; the pause is still running after two
    // frames.
    EXPECT_EQ(finished, before);
    view->SkipCurrentState();
    EXPECT_EQ(finished, before + 1);
}

// The steps mix a mascot, two gains in Gold of different types and a currency that stays level, to
// show how steps are merged into cards.
TEST_F(View, TheSummaryAddsUpItsCurrenciesAndEndsOnlyThroughItsExit) {
    player.progress.gachaShareCount = 0;
    auto steps = Data(0, {MascotStep(GachaOpenSequenceStepType::UnlockMascot, 0, 0, 1, 10),
                          CurrencyStep(GachaOpenSequenceStepType::UpdateCurrency, Currency::Gold, 100, 300),
                          CurrencyStep(GachaOpenSequenceStepType::ConversionToCurrency, Currency::Gold, 300, 350),
                          CurrencyStep(GachaOpenSequenceStepType::UpdateCurrency, Currency::Gems, 50, 50)});
    view->ShowViewState(States::ShowSumUp, steps);
    auto* state = dynamic_cast<Gacha::GachaOpenSequenceSumUpViewState*>(view->CurrentViewState());
    ASSERT_NE(state, nullptr);
    // The shard card first, then one Gold card with the sum; no card for the gems that did not grow.
    ASSERT_EQ(state->Cards().size(), 2u);
    EXPECT_EQ(state->Cards()[0]->name(), "ShardsSumUpCard");
    EXPECT_EQ(state->Cards()[1]->name(), "CurrencySumUpCard");
    // The Gold steps add 200 and 50, and the card shows their sum. The conversion step counts like
    // a plain update.
    EXPECT_EQ(state->Cards()[1]->transform()->Find("DeltaCurrency")->gameObject()->GetComponent<Engine::UI::Text>()->text(), "+250");
    // The mascot goes from level 0 to 1 by an unlock step, so the card wears the unlock mark and
    // not the level-up mark.
    EXPECT_TRUE(state->Cards()[0]->transform()->Find("Unlock")->gameObject()->activeSelf());
    EXPECT_FALSE(state->Cards()[0]->transform()->Find("LevelUp")->gameObject()->activeSelf());
    // Both sounds are already recorded when ShowViewState returns, before any frame has run.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ShardsShow"), 2);

    Seconds(0.3);
    EXPECT_TRUE(view->m_shareButton->gameObject()->activeSelf()) << "offered while the cards grow in";
    EXPECT_FALSE(state->ExitEnabled());
    // Four growths take 2 s, so 3.3 s in all leave room for the clip before them.
    Seconds(3);  // the clip, then four growths of 0.5 s
    EXPECT_TRUE(state->ExitEnabled());
    EXPECT_FALSE(view->m_shareButton->gameObject()->activeSelf()) << "never left once the exit is enabled";
    view->SkipCurrentState();  // a tap only completes the cards' growth
    EXPECT_EQ(finished, 0);
    // The exit button is what reports the end, and it does so inside the call.
    view->m_sumUpExitButton->OnTap().Invoke();
    EXPECT_EQ(finished, 1);
}

TEST_F(View, ATapInTheSummaryShowsEveryCardAndTheExitAtOnce) {
    view->ShowViewState(States::ShowSumUp, Data(0, {CurrencyStep(GachaOpenSequenceStepType::UpdateCurrency, Currency::Gold, 0, 5)}));
    auto* state = dynamic_cast<Gacha::GachaOpenSequenceSumUpViewState*>(view->CurrentViewState());
    ASSERT_NE(state, nullptr);
    // After a single frame the growth has barely begun, so the full scales checked below can come
    // only from the tap.
    Frames(1);
    view->SkipCurrentState();
    EXPECT_TRUE(state->ExitEnabled());
    EXPECT_FLOAT_EQ(state->Cards()[0]->transform()->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(view->m_sumUpExitButton->transform()->localScale().x, 1.f);
}

TEST_F(View, ACurrencyPauseEndsOnATap) {
    view->ShowViewState(States::ShowCurrencyUpdated, Data(0, {}));
    // The pause has to outlast this half second for the tap to be what ends it.
    Seconds(0.5);
    EXPECT_EQ(finished, 0);
    view->SkipCurrentState();
    EXPECT_EQ(finished, 1);
}

TEST_F(View, ClearingTheViewStopsTheRunningStateForGood) {
    view->ShowViewState(States::ShowCurrencyUpdated, Data(0, {}));
    // Clear drops the current state without reporting an end. The frames that follow must not
    // bring a late one from a timer left behind.
    view->Clear();
    Seconds(3);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(view->CurrentViewState(), nullptr);
}

TEST_F(View, TheShowOffersOnlyTheRecordingStartAndAnEndAtOnceIsTooShort) {
    // The search includes inactive children, since the view has not been activated yet.
    auto* recorder = view->m_root->GetComponentInChildren<Qn::TTRecord>(true);
    ASSERT_NE(recorder, nullptr) << "the show carries the screen-recording buttons";
    view->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(recorder->m_recoreObj->activeSelf());
    EXPECT_TRUE(recorder->beginRecordBtn->gameObject()->activeSelf());
    EXPECT_FALSE(recorder->endBtnGroup->activeSelf());
    EXPECT_FALSE(recorder->shareRecordBtn->gameObject()->activeSelf());
    // Recording of messages starts here, so only what the button presses raise is counted.
    TestSupport::EventRecorder<GameEvents::ShowFloatingMessage> messages;
    // This edition records nothing: the start changes nothing.
    recorder->beginRecordBtn->onClick.Invoke();
    EXPECT_FALSE(recorder->endBtnGroup->activeSelf());
    EXPECT_EQ(messages.size(), 0u);
    // Ending straight after the start answers with a message, and the time label stays at zero.
    recorder->endRecordBtn->onClick.Invoke();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.events[0].key, "RECORDING_TOO_SHORT");
    EXPECT_EQ(recorder->txt->text(), "00:00");
}

}  // namespace Bustlefield::GachaShowViewTests
