// The box service: how an opening is paid, what it refuses, the free
// countdown's end, and the content popup's request.
#include <gtest/gtest.h>

#include "tests/Game/economy/gacha/GachaFixture.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

#include "Game/actions/PlayerActions.h"
#include "Game/config/ParksRows.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "VEventManager/EventManager.h"
#include "tests/support/Edition.h"

namespace Bustlefield::GachaTests {
namespace {

using Gacha::BoxStates;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using Strings = std::vector<std::string>;

// Runs the box manager over the fixture's real ledger, reward manager and pull engine. The
// handlers flatten most events into short strings in seen, in order of arrival, so one comparison
// checks both what happened and in which order. Popup requests and countdown ends are kept whole
// in popups and ends, because tests look inside them.
class BoxService : public GachaFixture {
protected:
    void SetUp() override {
        GachaFixture::SetUp();
        // The tuning is a static shared by the whole test program, so it is saved here and put
        // back in TearDown. The 600 seconds set the length of the free countdown, although the
        // sheet gives box_free a freeTimer of "1 d".
        tuning = Qn::GlobalDate::checkNetData;
        Qn::GlobalDate::checkNetData.gachaFreeTime_1 = 600;
        parksManager.current = "main";
        // The first parksContent row is main_content, whose gachaIds name six boxes. Boxes outside
        // that list, such as box_mixed, don't belong to this park.
        parksManager.contents.insert_or_assign("main", config->ParksContent()[0]);
        // The flag is read at each call, so a test can flip adReady after SetUp and the manager
        // sees the new value.
        manager.IsAdReady = [this](const std::string&) { return adReady; };
        TestSupport::SellingEdition(true);
        auto& bus = EventManager::Instance();
        // The listeners go in before the manager starts, so events raised while it initializes or
        // loads the player are recorded as well.
        bus.AddListener(EventDelegate<Rewards::RewardAppliedEvent>(this, &BoxService::OnApplied));
        bus.AddListener(EventDelegate<GameEvents::CurrencyChanged>(this, &BoxService::OnCurrency));
        bus.AddListener(EventDelegate<GameEvents::SetupGachaResultSequenceEvent>(this, &BoxService::OnSetup));
        bus.AddListener(EventDelegate<Popups::OpenPopupRequest>(this, &BoxService::OnPopup));
        bus.AddListener(EventDelegate<GameEvents::ShowFloatingMessage>(this, &BoxService::OnMessage));
        bus.AddListener(EventDelegate<GameEvents::FreeGachaBoxTimerStartedEvent>(this, &BoxService::OnTimer));
        bus.AddListener(EventDelegate<GameEvents::FreeGachaBoxAvailableEvent>(this, &BoxService::OnAvailable));
        bus.AddListener(EventDelegate<GameEvents::GachaBoxOpenedThroughAdsProcessedEvent>(this, &BoxService::OnThroughAds));
        manager.FailOpeningGacha.Add(this, [this](const std::string& id, Gacha::GachaBoxOpeningError e) {
            seen.push_back("fail:" + id + ":" + Gacha::ToString(e));
        });
        manager.Initialize();
        // Box states can be read once this has run. Tests call it again after editing the save, to
        // make the manager work out the states anew.
        manager.OnPlayerDataLoaded();
    }
    void TearDown() override {
        // The manager holds pointers to the engine and the reward manager, so it is disposed
        // before the base TearDown disposes those two.
        manager.Dispose();
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<Rewards::RewardAppliedEvent>(this, &BoxService::OnApplied));
        bus.RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(this, &BoxService::OnCurrency));
        bus.RemoveListener(EventDelegate<GameEvents::SetupGachaResultSequenceEvent>(this, &BoxService::OnSetup));
        bus.RemoveListener(EventDelegate<Popups::OpenPopupRequest>(this, &BoxService::OnPopup));
        bus.RemoveListener(EventDelegate<GameEvents::ShowFloatingMessage>(this, &BoxService::OnMessage));
        bus.RemoveListener(EventDelegate<GameEvents::FreeGachaBoxTimerStartedEvent>(this, &BoxService::OnTimer));
        bus.RemoveListener(EventDelegate<GameEvents::FreeGachaBoxAvailableEvent>(this, &BoxService::OnAvailable));
        bus.RemoveListener(EventDelegate<GameEvents::GachaBoxOpenedThroughAdsProcessedEvent>(this, &BoxService::OnThroughAds));
        Qn::GlobalDate::checkNetData = tuning;
        // One test switches to the edition without purchases and doesn't switch back, so the
        // setting is restored here for the tests that follow.
        TestSupport::SellingEdition(true);
        GachaFixture::TearDown();
    }
    // Gives the box state carried by a currency change as text. Missing metadata and metadata
    // without the state key both read as "none"; an entry of another type would make any_cast
    // throw.
    static std::string State(const Currencies::CurrencyMetadata& m) {
        if (!m) return "none";
        auto it = m->find(Gacha::GachaConstants::BOX_STATE);
        return it == m->end() ? "none" : Gacha::ToString(std::any_cast<BoxStates>(it->second));
    }
    void OnApplied(const Rewards::RewardAppliedEvent& e) {
        // The box itself is applied with the reason Purchase, so this filter leaves it out and
        // records the rewards drawn from it.
        if (e.currencyReason == Currencies::CurrencyReason::Gacha) seen.push_back("reward:" + e.rewardId);
    }
    void OnCurrency(const GameEvents::CurrencyChanged& e) {
        // Keeps the gems granted by Gems() out of the record, since those carry the reason Cheat.
        if (e.reason != Currencies::CurrencyReason::Gacha) return;
        // Taking 300 gems for box_paid gives "pay:1:-300:Currency": the currency's number, the
        // signed change and the box state from the metadata.
        seen.push_back("pay:" + std::to_string(int(e.currency)) + ":" + std::to_string(e.delta) + ":" + State(e.metadata));
    }
    void OnSetup(const GameEvents::SetupGachaResultSequenceEvent& e) {
        // The last number is the count of drawn items, as in "setup:box_free:free:1". A missing
        // result shows as 99, which can't be mistaken for an empty one showing 0.
        seen.push_back("setup:" + e.gachaBoxId + (e.isFree ? ":free" : "") + ":" + std::to_string(e.gachaResult ? e.gachaResult->listRewardItems.size() : 99));
    }
    void OnPopup(const Popups::OpenPopupRequest& e) { popups.push_back(e); }
    void OnMessage(const GameEvents::ShowFloatingMessage& e) { seen.push_back("message:" + e.customString); }
    void OnTimer(const GameEvents::FreeGachaBoxTimerStartedEvent& e) { ends.push_back(e.nextFreeDate); }
    void OnAvailable(const GameEvents::FreeGachaBoxAvailableEvent& e) { seen.push_back("available:" + e.gachaBoxId); }
    void OnThroughAds(const GameEvents::GachaBoxOpenedThroughAdsProcessedEvent& e) { seen.push_back("through-ads:" + e.gachaBoxId); }
    // Both the lookup and the record are dereferenced directly, so the id has to be one the
    // manager holds a state for.
    BoxStates StateOf(const std::string& id) { return (*manager.GachaBoxesState()->TryGet(id))->currentBoxState; }
    void Gems(int64_t amount) { ledger.ChangeCurrencyValue(Currencies::Currency::Gems, amount, Currencies::CurrencyReason::Cheat); }
    // What the shop or a reward does: apply the box id as a reward.
    void ApplyBox(const std::string& id) { rewards.ApplyReward(id, Currencies::CurrencyReason::Purchase, Popups::PopupReason::Shop); }

    // The manager reads its park from this object, while the ledger of the base fixture keeps
    // using the separate parks member.
    Visitors::Testing::FakeParks parksManager;
    // The lambda is called on the spot and its context is passed on. The ledger is a member of the
    // base class, so it already exists at this point.
    Actions::PlayerActions intents{[this] {
        Actions::ActionContext ctx;
        ctx.ledger = &ledger;
        return ctx;
    }()};
    // Declared after parksManager and intents because it takes their addresses. Members are
    // destroyed in reverse order, so the manager also goes before them.
    Gacha::GachaManager manager{config.get(), &engine, &rewards, &parksManager, &clock, &player, &ledger, nullptr, &intents};
    Qn::CheckNetData tuning;
    bool adReady = false;
    Strings seen;
    std::vector<Popups::OpenPopupRequest> popups;
    std::vector<Engine::DateTime> ends;
};

TEST_F(BoxService, APaidBoxAppliesItsRewardsFirstAndThenBooksItsPrice) {
    Gems(1000);
    // Two draws serve three pulls: pool_a has a single entry and is drawn without a roll, and each
    // pull of pool_rides takes one.
    draws = {1, 2};  // pool_rides: shards_b, then shards_c (not bought: walks on to shards_a, given already) ...
    EXPECT_EQ(StateOf("box_paid"), BoxStates::Currency);
    ApplyBox("box_paid");
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen.front(), "setup:box_paid:3");
    EXPECT_EQ(seen[1], "reward:shards_a");
    // The price is the last change, carrying the state before the opening.
    EXPECT_EQ(seen.back(), "pay:1:-300:Currency");
    // 1000 - 300 = 700, so the price was taken once.
    EXPECT_EQ(ledger.GetCurrency(Currencies::Currency::Gems), 700);
    EXPECT_EQ(StateOf("box_paid"), BoxStates::Currency);
}

TEST_F(BoxService, WithoutEnoughGemsTheBoxStaysShutAndTheShortageIsShown) {
    // One gem short of the price of 300, the closest amount that must still be refused.
    Gems(299);
    ApplyBox("box_paid");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, Popups::Popup::LackHardCurrency);
    EXPECT_EQ(popups[0].reason, Popups::PopupReason::Shop);
    EXPECT_EQ(std::any_cast<std::string>(popups[0].metadata->at("name")), "box_paid_chest");
    // any_cast needs the exact stored type. The price is an int64_t here, while the content popup
    // carries its amount as an int32_t.
    EXPECT_EQ(std::any_cast<int64_t>(popups[0].metadata->at("elementPrice")), 300);
    EXPECT_EQ(seen, Strings{"fail:box_paid:NotEnoughGems"});
    // A list that doesn't exist and a list that is empty both count as nothing opened.
    EXPECT_FALSE(player.progress.openedGachaBoxes && !player.progress.openedGachaBoxes->empty());

    // An edition without purchases says it in a floating text; the next request is served.
    TestSupport::SellingEdition(false);
    seen.clear();
    ApplyBox("box_paid");
    EXPECT_EQ(seen, (Strings{"message:钻石不足！", "fail:box_paid:NotEnoughGems"}));
    // The two refusals took nothing, so 299 + 1 reaches the price exactly.
    Gems(1);
    draws = {0, 0};
    seen.clear();
    ApplyBox("box_paid");
    EXPECT_EQ(seen.back(), "pay:1:-300:Currency");
}

// The lack popup holds the opening: once the missing gems are bought, the box
// the player asked for opens and is paid once; while they are still short it
// asks nothing.
TEST_F(BoxService, TheLackPopupHoldsTheOpeningAndOpensTheBoxOnceTheGemsAreBought) {
    Gems(299);
    ApplyBox("box_paid");
    ASSERT_EQ(popups.size(), 1u);
    // The popup's metadata carries the blocked opening as an action object, which can be queried
    // and executed later without asking for the box again.
    auto held = std::any_cast<Actions::PlayerActionPtr>(popups[0].metadata->at(Actions::kBlockedActionKey));
    ASSERT_TRUE(held);
    const auto q = held->Query();
    EXPECT_EQ(q.refusal, Actions::ActionRefusal::NotEnoughCurrency);
    EXPECT_EQ(q.price, 300);
    EXPECT_EQ(q.currency, Currencies::Currency::Gems);
    seen.clear();
    // A failed Execute leaves the action usable: the same object succeeds below once the gem is
    // there. It also stays silent, with no failure entry and no further popup.
    EXPECT_FALSE(held->Execute().Done()) << "still one gem short";
    EXPECT_TRUE(seen.empty());

    Gems(1);
    draws = {0, 0};
    EXPECT_TRUE(held->Execute().Done());
    ASSERT_FALSE(seen.empty());
    // rfind with position 0 tests for a prefix, so the number of drawn items is left open here.
    EXPECT_EQ(seen.front().rfind("setup:box_paid", 0), 0u) << seen.front();
    EXPECT_EQ(seen.back(), "pay:1:-300:Currency");
    // 299 + 1 - 300 = 0. A second charge could not have been covered.
    EXPECT_EQ(ledger.GetCurrency(Currencies::Currency::Gems), 0);
    EXPECT_EQ(popups.size(), 1u) << "no second lack popup";
}

TEST_F(BoxService, ABoxDrawnInsideAnOpeningIsRefused) {
    Gems(1000);
    // The first-pull sequence of box_nested starts with box_reward, whose gachaId is box_paid. No
    // draws are scripted, so if box_paid did open, its rolls would throw.
    ApplyBox("box_nested");
    // The drawn box_reward asks for box_paid while box_nested opens: refused, not opened.
    EXPECT_EQ(*player.progress.openedGachaBoxes, Strings{"box_nested"});
    // Just the 10 gems of box_nested are gone; paying for box_paid as well would have left 690.
    EXPECT_EQ(ledger.GetCurrency(Currencies::Currency::Gems), 990);
}

TEST_F(BoxService, ABoxWithoutPriceOpensWithoutACharge) {
    // A cost of 0 doesn't make the state Free; the box counts as priced and merely has nothing to
    // book.
    EXPECT_EQ(StateOf("box_zero"), BoxStates::Currency);
    ApplyBox("box_zero");
    // Compares the whole record, so a "pay" entry of any amount, even zero, would fail the test.
    // The ledger holds no gems at this point.
    EXPECT_EQ(seen, (Strings{"setup:box_zero:1", "reward:shards_a"}));
    EXPECT_EQ(*player.progress.openedGachaBoxes, Strings{"box_zero"});
}

TEST_F(BoxService, AFreeOpeningStartsTheCountdownAndTheAdvertisementOpeningDoesNotStartAnother) {
    ASSERT_EQ(StateOf("box_free"), BoxStates::Free);
    ApplyBox("box_free");
    // The free opening is marked in the setup event, and the unchanged balance of 0 gems below
    // shows that nothing was charged.
    EXPECT_EQ(seen.front(), "setup:box_free:free:1");
    EXPECT_EQ(StateOf("box_free"), BoxStates::FreeThroughAds);
    ASSERT_EQ(ends.size(), 1u);
    // The clock stands at 12:00, so the countdown ends at 12:10 on the same day and the midnight
    // rule plays no part. The event and the save must carry the same end.
    EXPECT_EQ(ends[0], clock.now.AddSeconds(600));
    EXPECT_EQ(*player.progress.gachaNextFreeDate->TryGet("box_free"), clock.now.AddSeconds(600));
    EXPECT_EQ(ledger.GetCurrency(Currencies::Currency::Gems), 0);

    seen.clear();
    // Puts the box on the list for openings through advertisements. The next opening uses that
    // entry up, and the box then falls back to its price.
    player.progress.gachaFreeThroughAds.emplace(Strings{"box_free"});
    ApplyBox("box_free");
    EXPECT_EQ(StateOf("box_free"), BoxStates::Currency);
    EXPECT_EQ(seen.back(), "through-ads:box_free");
    EXPECT_TRUE(player.progress.gachaFreeThroughAds->empty());
    EXPECT_EQ(ends.size(), 1u);  // box_free can be free: no second countdown
}

TEST_F(BoxService, ACountdownPastMidnightEndsAtTheMidnightAfterTheLastAdvertisement) {
    const auto today = *Engine::DateTime::FromCalendar(2026, 3, 10);
    const auto lateEvening = *Engine::DateTime::FromCalendar(2026, 3, 10, 23, 55);
    // Each case pairs the date of the last advertisement with the end expected for a countdown
    // started at 23:55. Ten minutes later is 00:05 on 11 March, which holds only without an
    // advertisement date. An advertisement on 10 March gives 00:00 on 11 March, and one on 8 March
    // gives 00:00 on 9 March, already behind the clock.
    struct Case {
        const char* name;
        Engine::DateTime adDate;
        Engine::DateTime end;
    } cases[] = {
        {"no advertisement yet", Engine::DateTime::MinValue(), *Engine::DateTime::FromCalendar(2026, 3, 11, 0, 5)},
        {"advertisement today", today, *Engine::DateTime::FromCalendar(2026, 3, 11)},
        {"advertisement two days ago", today.AddDays(-2), today.AddDays(-1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock.now = lateEvening;
        // The previous case left a countdown in the save. Clearing it and loading again makes the
        // box free for this case.
        player.progress.gachaNextFreeDate.reset();
        player.progress.watchAdOpenWinterGachaDateTime = c.adDate;
        manager.OnPlayerDataLoaded();
        ASSERT_EQ(StateOf("box_free"), BoxStates::Free);
        ApplyBox("box_free");
        EXPECT_EQ(*player.progress.gachaNextFreeDate->TryGet("box_free"), c.end);
    }
}

TEST_F(BoxService, AZeroSecondCountdownMakesTheBoxFreeAgainDuringItsOpening) {
    // Changed after the manager was initialized, and still effective, because the value is read
    // when the box is opened.
    Qn::GlobalDate::checkNetData.gachaFreeTime_1 = 0;
    ApplyBox("box_free");
    EXPECT_EQ(StateOf("box_free"), BoxStates::Free);
    // Looks for the event anywhere in the record, since its place among the other entries isn't
    // part of the rule.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "available:box_free"), seen.end());
    EXPECT_EQ(*player.progress.gachaNextFreeDate->TryGet("box_free"), clock.now);
    // It may also be opened through advertisements later.
    EXPECT_EQ(*player.progress.gachaFreeThroughAds, Strings{"box_free"});
}

TEST_F(BoxService, AnAdvertisementBoxWithoutAnAdvertisementReadyCostsItsPrice) {
    // box_free's countdown ended while nothing watched it and it is no longer free by itself.
    player.progress.gachaFreeThroughAds.emplace(Strings{"box_free"});
    player.progress.gachaNextFreeDate.emplace();
    // The end lies 30 seconds ahead, so the box can't be free by itself and the outcome depends on
    // the advertisement alone.
    player.progress.gachaNextFreeDate->insert_or_assign("box_free", clock.now.AddSeconds(30));
    adReady = false;
    manager.OnPlayerDataLoaded();
    EXPECT_EQ(StateOf("box_free"), BoxStates::Currency);
    // Without a ready advertisement, loading also removes the box from the list, so it has to be
    // added again before the second half.
    EXPECT_TRUE(player.progress.gachaFreeThroughAds->empty());
    player.progress.gachaFreeThroughAds->push_back("box_free");
    adReady = true;
    manager.OnPlayerDataLoaded();
    EXPECT_EQ(StateOf("box_free"), BoxStates::FreeThroughAds);
}

TEST_F(BoxService, AContentRequestOpensThePopupWithTheBoxAndItsContent) {
    // The request goes over the bus rather than through a method, so this also covers the
    // manager's own subscription.
    EventManager::Instance().Raise(GameEvents::OpenGachaContentInfoRequestEvent{
        .gachaBoxId = "box_paid", .showGettingChestButton = true, .gachaSource = Popups::PopupReason::Shop});
    ASSERT_EQ(popups.size(), 1u);
    const auto& r = popups[0];
    EXPECT_EQ(r.popup, Popups::Popup::GachaContentInfo);
    EXPECT_TRUE(r.force);
    EXPECT_EQ(r.reason, Popups::PopupReason::Shop);
    // The popup gets the name column of the sheet, not the box id.
    EXPECT_EQ(std::any_cast<std::string>(r.metadata->at("gachaNameKey")), "BOX_PAID");
    EXPECT_FALSE(std::any_cast<bool>(r.metadata->at("free")));
    EXPECT_EQ(std::any_cast<int32_t>(r.metadata->at("currencyAmount")), 300);
    EXPECT_EQ(std::any_cast<Currencies::CurrencyType>(r.metadata->at("currencyType")), Currencies::CurrencyType::Hard);
    EXPECT_TRUE(std::any_cast<bool>(r.metadata->at("showGettingChestButton")));
    auto content = std::any_cast<std::shared_ptr<Gacha::GachaBoxContentInfo>>(r.metadata->at("gachaBoxContentInfo"));
    // Of the three pulls, the one from pool_a has a single possible outcome and counts as
    // guaranteed, which leaves the two from pool_rides.
    EXPECT_EQ(content->countRewardsNotGuaranteedToPick, 2);
    // The next request is served again.
    EventManager::Instance().Raise(GameEvents::OpenGachaContentInfoRequestEvent{
        .gachaBoxId = "box_zero", .showGettingChestButton = false, .gachaSource = Popups::PopupReason::Gacha});
    EXPECT_EQ(popups.size(), 2u);
}

TEST_F(BoxService, TheCurrentParkListsItsBoxesInSheetOrder) {
    Strings ids;
    for (const auto* row : manager.GetGachaBoxesCurrentPark()) ids.push_back(row->id);
    // box_locked is listed although its locking boxes are unopened: the list doesn't filter by
    // lock.
    EXPECT_EQ(ids, (Strings{"box_paid", "box_free", "box_zero", "box_first", "box_nested", "box_locked"}));
    // Without a current park the answer is an empty list, not a failure.
    parksManager.current.reset();
    EXPECT_TRUE(manager.GetGachaBoxesCurrentPark().empty());
}

}  // namespace
}  // namespace Bustlefield::GachaTests
