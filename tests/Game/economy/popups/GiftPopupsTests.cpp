// The gift, investor, rocket, evolved and sent-resources popups: what each
// pays, into which currency and how often, what it records, and the notices
// it raises, with the advertisement watched, failed or not needed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "tests/support/FixedServerClock.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/events/online/SentResourcesEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/ISentResourcesService.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/core/session/ParkSession.h"
#include "Game/economy/popups/GiftPopups.h"
#include "Game/buildings/evolved/EvolvedPopup.h"
#include "Game/economy/popups/HandOverPopups.h"
#include "Game/economy/popups/InvestorRocketPopups.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "tests/support/FakePlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using namespace Bustlefield::Currencies;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// One accepted change, kept in the order the ledger received it, so a test can check who was paid,
// how much and why by index.
struct Change {
    Currency currency;
    int64_t amount;
    CurrencyReason reason;
};

// Records every change; refuses a zero change as the real ledger does.
class Ledger : public IPlayerCurrencyManager {
public:
    // Held at true, and TakesParkIncome answers through it, so both say yes for every reason.
    bool IsCurrentParkAvailable() const override { return true; }
    const PlayerParkCurrencies& CurrentPark() const override { return m_park; }
    // No balance is kept: a test that wants to know what was paid reads changes or Total instead.
    int64_t GetCurrency(Currency) const override { return 0; }
    CurrencyType GetCurrentParkCurrencyType(Currency) const override { return CurrencyType::Unknown; }
    // Hard alone maps to Gems; every other type, Unknown included, falls through to Gold.
    Currency GetCurrencyWithType(CurrencyType type) const override {
        return type == CurrencyType::Hard ? Currency::Gems : Currency::Gold;
    }
    Popups::Popup GetCurrencyPopupWithType(CurrencyType) const override { return Popups::Popup{}; }
    // Both callbacks run inside the call, before it returns, so a test can check flags, events and
    // the ledger on the line after a tap without running frames.
    void ChangeCurrencyValue(Currency c, int64_t value, CurrencyReason reason, Callback onSuccess, Callback onFail,
                             CurrencyMetadata) override {
        // A zero amount leaves no entry in changes, only a count in refused and the failure
        // callback. A negative amount would be recorded like a positive one.
        if (value == 0) {
            ++refused;
            if (onFail) onFail();
            return;
        }
        // Recorded before the success callback runs, so code in that callback already finds the
        // entry in place.
        changes.push_back({c, value, reason});
        if (onSuccess) onSuccess();
    }
    // Both spending calls refuse and leave their callbacks uncalled; these tests are about money
    // paid in, not out.
    bool TrySpendCurrency(Currency, int64_t, CurrencyReason, Callback, Callback) override { return false; }
    bool TrySpendCurrencyWithBuilding(Currency, int64_t, CurrencyReason, CurrencyMetadata, Callback) override { return false; }
    void FilterCurrencyUpdates(std::shared_ptr<std::vector<CurrencyReason>>) override {}
    bool TakesParkIncome(CurrencyReason) const override { return IsCurrentParkAvailable(); }

    // Adds the signed amounts of one currency over all recorded changes: after packets of 1,000
    // and 5,000 Gold it gives 6,000. Refused changes add nothing, and a currency without entries
    // gives 0.
    int64_t Total(Currency c) const {
        int64_t sum = 0;
        for (const auto& ch : changes)
            if (ch.currency == c) sum += ch.amount;
        return sum;
    }
    std::vector<Change> changes;
    // Counts zero amounts turned away, which tells "asked to pay nothing" apart from "did not ask
    // at all"; changes is empty in both cases.
    int refused = 0;

private:
    PlayerParkCurrencies m_park{nullptr, nullptr, nullptr};
};

using Player = TestSupport::FakePlayerService;

// The game clock, standing where the test puts it.
struct Clock : TestSupport::FixedServerClock {
    // Two minutes before midnight, so a 300 second rocket started now stops at 00:03 the next day,
    // while the day written beside its count must still be the day it started.
    Clock() : FixedServerClock(*Engine::DateTime::FromCalendar(2026, 3, 10, 23, 58, 0)) {}
};

// Collects a copy of each E raised while the object is in scope, so it has to be declared before
// the action under test. The listener is bound to this object's address, so an instance must stay
// where it was built and not be copied or moved.
template <class E>
struct Heard {
    std::vector<E> events;
    Heard() { EventManager::Instance().AddListener(EventDelegate<E>(this, &Heard::On)); }
    // Builds a second delegate from the same object and method; removal depends on it matching the
    // one added in the constructor. Without removal, the event manager would go on calling a
    // destroyed object.
    ~Heard() { EventManager::Instance().RemoveListener(EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
};

// Holds the ledger, player, clock and session that the popups are given as pointers. A test sets
// park income and claim flags, shows a popup through Show, taps its buttons, then reads the
// ledger, the progress and the events heard.
class GiftPopups : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // The net data is global, so the minutes or seconds set by one test would carry into the
        // next if it were not put back to its defaults both here and in TearDown.
        Qn::GlobalDate::checkNetData = Qn::CheckNetData{};
        // Park() dereferences this pointer, so every test needs a park before its first line runs.
        player.progress.currentParkData = std::make_shared<Progress::ParkData>();
        canvas = Engine::UI::CreateCanvas("Popups", 50);
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the world is emptied while the
        // ledger and player the popups point to still exist.
        Engine::World::Instance().Reset();
        Qn::GlobalDate::checkNetData = Qn::CheckNetData{};
    }
    // The popup as the popup layer shows it, with an advertisement that answers `watched`.
    template <class P>
    P* Show(P* popup, bool watched = true, bool removed = false) {
        // With animation off, hiding takes effect within the call; the tests check activeSelf
        // straight after a tap and run no frames.
        popup->m_animate = false;
        popup->Construct(&ledger, &player);
        // Both answers are captured by value because the popup keeps these functions after Show
        // has returned. Showing the same popup again replaces them, which is how one test moves
        // from a failed advertisement to none needed.
        popup->adsRemoved = [removed] { return removed; };
        // Notes the placement even when the advertisement fails. There is no failure callback: a
        // failed advertisement is simply one whose onSuccess is not called.
        popup->showRewardedAd = [this, watched](const std::string& placement, std::function<void()> onSuccess) {
            placements.push_back(placement);
            if (watched) onSuccess();
        };
        // Comes last, because the popup picks its buttons and texts on showing and needs its
        // ledger, player and advertisement answers by then.
        popup->OnModalShow();
        return popup;
    }
    Progress::ParkData& Park() { return *player.progress.currentParkData; }

    Ledger ledger;
    Player player;
    Clock clock;
    Session::ParkSession session;
    Engine::UI::Canvas* canvas = nullptr;
    // Placements asked for, in order, failed ones included; empty means no advertisement was
    // requested.
    std::vector<std::string> placements;
};

// ---- gifts --------------------------------------------------------------------------------------
TEST_F(GiftPopups, TheOpeningGiftPaysEachPacketOnceHoweverOftenItIsTapped) {
    Heard<GameEvents::OpenGiftFinishEvent> finished;
    Heard<Rewards::PlayDynamicRewardVFXEvent> shown;
    auto* gift = Show(OpenGiftPopup::Build(canvas->transform()));
    EXPECT_TRUE(gift->m_freeClosed->activeSelf());
    EXPECT_TRUE(gift->m_claimFreeButton->isInteractable());

    // The first tap pays and disables the button; the other two must leave the total at 1,000.
    for (int tap = 0; tap < 3; ++tap) gift->m_claimFreeButton->OnTap().Invoke();
    EXPECT_EQ(ledger.Total(Currency::Gold), 1000) << "the free packet pays 1,000 once";
    EXPECT_TRUE(player.progress.openGiftClaimFree);
    EXPECT_FALSE(gift->m_claimFreeButton->isInteractable()) << "a claimed packet's button is disabled";
    EXPECT_TRUE(gift->m_freeOpen->activeSelf());
    EXPECT_FALSE(gift->m_freeClosed->activeSelf());
    EXPECT_TRUE(finished.events.empty()) << "the free packet ends nothing";

    for (int tap = 0; tap < 2; ++tap) gift->m_adButton->OnTap().Invoke();
    EXPECT_EQ(ledger.Total(Currency::Gold), 6000) << "the advertisement packet pays 5,000 once";
    // One entry after two taps: the second tap does not even ask for another advertisement, let
    // alone pay.
    EXPECT_EQ(placements, std::vector<std::string>{"level_win_mfzs"});
    EXPECT_TRUE(player.progress.openGiftClaimAD);
    EXPECT_EQ(finished.events.size(), 1u);
    EXPECT_TRUE(gift->m_adOpen->activeSelf());
    // One effect for each packet paid, so index 1 belongs to the advertisement packet.
    ASSERT_EQ(shown.events.size(), 2u);
    EXPECT_EQ(shown.events[1].listRewardId, std::vector<std::string>{"OpenGift"});
    EXPECT_EQ(shown.events[1].value, 5000);
    for (const auto& c : ledger.changes) EXPECT_EQ(c.reason, CurrencyReason::OpenGift);

    // Shown again after the claim: the finish notice again, no payment.
    gift->HidePopup();
    Show(gift);
    EXPECT_EQ(finished.events.size(), 2u);
    EXPECT_EQ(ledger.Total(Currency::Gold), 6000);
}

TEST_F(GiftPopups, AFailedAdvertisementPaysNothingAndLeavesTheGiftOpen) {
    auto* gift = Show(ExtendGiftPopup::Build(canvas->transform()), false);
    // A non-zero income gives the empty ledger its meaning: a watched advertisement would pay at
    // least 1,500 here, so nothing recorded can only come from the failure.
    Park().parkIncomePerMinute = 150;
    gift->m_adButton->OnTap().Invoke();
    EXPECT_EQ(placements, std::vector<std::string>{"level_fail_mfzs"});
    EXPECT_TRUE(ledger.changes.empty());
    EXPECT_FALSE(player.progress.extendGiftClaim);
    EXPECT_TRUE(gift->gameObject()->activeSelf());
}

TEST_F(GiftPopups, TheExtendGiftPaysTenToFourteenMinutesOfIncomeAndClosesOnce) {
    // At 150 a minute, 10 minutes pay 1,500 and 14 pay 2,100; a remainder of 0 by 150 shows that
    // whole minutes were paid.
    Park().parkIncomePerMinute = 150;
    std::map<int64_t, int> seen;
    // The minutes are random, so one run proves little. Five amounts are possible (1,500 to 2,100
    // in steps of 150), and with even odds 40 draws would practically never show fewer than three
    // of them.
    for (int run = 0; run < 40; ++run) {
        // The claim is stored with the player, not the popup, so without this reset the gift built
        // in the second run would already count as claimed. The ledger is cleared too, so that
        // each run expects exactly one change.
        player.progress.extendGiftClaim = false;
        ledger.changes.clear();
        Heard<GameEvents::ExtendGiftFinishEvent> finished;
        auto* gift = Show(ExtendGiftPopup::Build(canvas->transform()));
        gift->m_adButton->OnTap().Invoke();
        // The popup is already claimed and hidden here; this tap must add neither a second change
        // nor a second finish notice.
        gift->m_adButton->OnTap().Invoke();
        ASSERT_EQ(ledger.changes.size(), 1u);
        const int64_t paid = ledger.changes[0].amount;
        EXPECT_EQ(ledger.changes[0].currency, Currency::Gold);
        EXPECT_EQ(paid % 150, 0);
        EXPECT_GE(paid, 1500);
        EXPECT_LE(paid, 2100);
        ++seen[paid];
        EXPECT_EQ(finished.events.size(), 1u);
        EXPECT_FALSE(gift->gameObject()->activeSelf());
    }
    EXPECT_GE(seen.size(), 3u) << "the minutes are drawn";
}

TEST_F(GiftPopups, AnExtendGiftOfAParkEarningNothingIsRefusedButStillEndsTheGift) {
    Heard<GameEvents::ExtendGiftFinishEvent> finished;
    auto* gift = Show(ExtendGiftPopup::Build(canvas->transform()));
    // The income is left at its default, so any number of minutes comes to 0 and the ledger
    // refuses it. The claim and the finish notice must not hang on the payment succeeding, or the
    // gift would stay open for such a park.
    gift->m_adButton->OnTap().Invoke();
    EXPECT_EQ(ledger.refused, 1);
    EXPECT_TRUE(ledger.changes.empty());
    EXPECT_TRUE(player.progress.extendGiftClaim);
    EXPECT_EQ(finished.events.size(), 1u);
}

TEST_F(GiftPopups, WithAdvertisementsRemovedTheFreeButtonPaysAtOnce) {
    Park().parkIncomePerMinute = 100;
    auto* extend = Show(ExtendGiftPopup::Build(canvas->transform()), true, true);
    EXPECT_FALSE(extend->m_adButton->gameObject()->activeSelf());
    ASSERT_TRUE(extend->m_freeButton->gameObject()->activeSelf());
    extend->m_freeButton->OnTap().Invoke();
    auto* build = Show(UnlockBuildGiftPopup::Build(canvas->transform()), true, true);
    build->m_freeButton->OnTap().Invoke();
    // The second tap must not pay again, so the Gems below stay at 10.
    build->m_freeButton->OnTap().Invoke();
    EXPECT_TRUE(placements.empty());
    // Only a lower bound, since the minutes are drawn: 10 minutes at 100 give 1,000, and 14 would
    // give 1,400. The build gift's reward is fixed, so the Gems are compared exactly.
    EXPECT_GE(ledger.Total(Currency::Gold), 1000);
    EXPECT_EQ(ledger.Total(Currency::Gems), 10);
    EXPECT_TRUE(player.progress.unlockBuildGiftClaim);
}

TEST_F(GiftPopups, AClaimedGiftOpenedAgainPaysNothing) {
    // Set before Show, because the button's state is decided when the popup is shown.
    player.progress.unlockBuildGiftClaim = true;
    auto* build = Show(UnlockBuildGiftPopup::Build(canvas->transform()));
    EXPECT_FALSE(build->m_adButton->isInteractable());
    build->m_adButton->OnTap().Invoke();
    EXPECT_TRUE(ledger.changes.empty());
}

TEST(AdsRemovedByPurchase, AnyNoAdvertisementsProductCounts) {
    Player player;
    // The player has no purchase list at all yet, which must count as not bought, just like a list
    // holding only other products or a null player.
    EXPECT_FALSE(AdsRemovedByPurchase(&player));
    player.purchases.purchases = std::vector<std::string>{"Gems2"};
    EXPECT_FALSE(AdsRemovedByPurchase(&player));
    player.purchases.purchases->push_back("OfferNoAdsCheap");
    EXPECT_TRUE(AdsRemovedByPurchase(&player));
    EXPECT_FALSE(AdsRemovedByPurchase(nullptr));
}

// ---- investor and rocket ------------------------------------------------------------------------
TEST(InvestorReward, MinutesOfIncomeWithAFloorOfAThousand) {
    struct Case {
        float income;
        int minutes;
        int64_t paid;
    };
    // 250 x 30 is paid as it is; 10 x 30 is only 300 and is raised to the floor, as is an income
    // of 0. 33.3 has no exact float value, so the last case checks that the product is still paid
    // as 3,330 and not 3,329.
    for (const Case& c : {Case{250, 30, 7500}, Case{10, 30, 1000}, Case{0, 30, 1000}, Case{33.3f, 100, 3330}})
        EXPECT_EQ(InvestorPopup::PaidAmount(InvestorPopup::Reward(c.income, c.minutes)), c.paid) << c.income << " x " << c.minutes;
}

TEST_F(GiftPopups, TheInvestorPaysTheParksSoftCurrencyAndCountsTheDay) {
    Qn::GlobalDate::checkNetData.InvesorIncomeMinute = 30;
    Park().parkIncomePerMinute = 250;
    // One visit already used today, so the text below reads 2 left.
    Park().investorCount = 1;
    Heard<GameEvents::ReceiveInvestorAwardEvent> received;
    auto* investor = InvestorPopup::Build(canvas->transform());
    investor->SetClock(&clock);
    Show(investor, false);
    // 30 minutes at 250, worked out on showing and before any tap.
    EXPECT_EQ(investor->totalGoldCollected, 7500);
    EXPECT_EQ(investor->m_remainingText->text(), "今日剩余次数：2");
    EXPECT_TRUE(investor->m_adView->activeSelf());
    EXPECT_TRUE(investor->m_coinIcon->activeSelf());

    investor->m_adButton->OnTap().Invoke();  // the advertisement fails
    EXPECT_EQ(placements, std::vector<std::string>{"item_mfzs"});
    EXPECT_TRUE(ledger.changes.empty());
    // A failed advertisement must not use up a visit, and the popup stays open for another try.
    EXPECT_EQ(Park().investorCount, 1);
    EXPECT_TRUE(investor->gameObject()->activeSelf());

    // The same popup shown again with new answers; its reward is still 7,500 because neither the
    // income nor the minutes changed.
    Show(investor, true, true);  // advertisements removed: at once
    EXPECT_TRUE(investor->m_noAdView->activeSelf());
    investor->m_adButton->OnTap().Invoke();
    ASSERT_EQ(ledger.changes.size(), 1u);
    EXPECT_EQ(ledger.changes[0].amount, 7500);
    EXPECT_EQ(ledger.changes[0].currency, Currency::Gold);
    EXPECT_EQ(ledger.changes[0].reason, CurrencyReason::Investor);
    EXPECT_EQ(Park().investorCount, 2);
    // Only the day is stored, without the time, beside the count that belongs to it.
    EXPECT_EQ(Park().investorDateTime, clock.now.Date());
    EXPECT_EQ(received.events.size(), 1u);
    EXPECT_FALSE(investor->gameObject()->activeSelf());
}

TEST_F(GiftPopups, TheFirstRocketAfterTheParkWasFirstFullIsFreeAndEndsTheTutorial) {
    Qn::GlobalDate::checkNetData.RocketTime = 300;
    // This flag makes the next rocket free. It has to be set before Show, which raises the mask
    // and chooses the view without an advertisement.
    session.rocketTutorialPending = true;
    Heard<GameEvents::ShowTutorialMaskRequest> masks;
    Heard<GameEvents::HideTutorialMaskRequest> unmasks;
    auto* rocket = RocketPopup::Build(canvas->transform());
    rocket->SetClock(&clock);
    rocket->SetSession(&session);
    Show(rocket);
    EXPECT_NE(rocket->m_message->text().find("持续<color #DC2F34>300</color>秒"), std::string::npos);
    EXPECT_EQ(rocket->m_remainingText->text(), "今日剩余次数：3");
    EXPECT_TRUE(rocket->m_noAdView->activeSelf());
    ASSERT_EQ(masks.events.size(), 1u);
    // The mask points at the same button that later asks for the advertisement; the free rocket
    // has no button of its own.
    EXPECT_EQ(masks.events[0].m_rect, rocket->m_adButton->transform());
    EXPECT_EQ(masks.events[0].m_tutorailText, "点击免费加速!");
    EXPECT_TRUE(masks.events[0].m_showHand);
    EXPECT_FALSE(masks.events[0].m_handtop);

    rocket->m_adButton->OnTap().Invoke();
    EXPECT_TRUE(placements.empty()) << "no advertisement for the free rocket";
    EXPECT_EQ(Park().rocketCount, 1);
    EXPECT_EQ(Park().rocketStopTime, clock.now.AddSeconds(300));
    EXPECT_EQ(Park().rocketDateTime, clock.now.Date());
    // The tap moves the state from the session to the saved progress: parkFirstFull is set and the
    // pending flag cleared, so the next showing raises no mask.
    EXPECT_TRUE(player.progress.parkFirstFull);
    EXPECT_FALSE(session.rocketTutorialPending);
    EXPECT_EQ(unmasks.events.size(), 1u);

    // The second rocket needs its advertisement.
    Show(rocket);
    EXPECT_EQ(masks.events.size(), 1u);
    EXPECT_TRUE(rocket->m_adView->activeSelf());
    rocket->m_adButton->OnTap().Invoke();
    EXPECT_EQ(placements, std::vector<std::string>{"add_energy_mfzs"});
    EXPECT_EQ(Park().rocketCount, 2);
    // Still one unmask from the first rocket: an ordinary rocket does not end the tutorial again.
    EXPECT_EQ(unmasks.events.size(), 1u);
}

// ---- evolved and sent resources -----------------------------------------------------------------
TEST_F(GiftPopups, TheEvolvedPopupPaysItsCurrencyRewardsOnceWhenItHides) {
    VModules::GameConfiguration::ConfigLoader::Evolutions third, fourth;
    third.evolutionStep = 3;
    third.rewardCurrencyAmount = 500;
    third.rewardCurrencyType = CurrencyType::Hard;
    // Given a step but no reward, so the list holds one evolution that pays and one that does not.
    fourth.evolutionStep = 4;
    ParkBuildings::EvolvedPopup::Evolutions list{std::make_shared<ParkBuildings::BuildingEvolutionInfo>(third, 1.0f),
                                  std::make_shared<ParkBuildings::BuildingEvolutionInfo>(fourth, 1.0f)};
    Heard<GameEvents::EvolutionPopupHidden> hidden;
    auto* evolved = ParkBuildings::EvolvedPopup::Build(canvas->transform());
    // Set up by hand instead of through Show, because this popup takes only a ledger and has no
    // advertisement.
    evolved->m_animate = false;
    evolved->SetLedger(&ledger);
    // Must be in place before OnModalShow: the building and its evolutions reach the popup through
    // these two keys.
    evolved->Metadata = Popups::MakeMetadata({{ParkBuildings::EvolvedPopup::BUILDING_ID, std::string("ride_carousel")}, {ParkBuildings::EvolvedPopup::EVOLUTIONS, list}});
    evolved->OnModalShow();
    EXPECT_TRUE(ledger.changes.empty()) << "nothing before it hides";
    // Reward slots follow the order of the list; the second stays hidden because its evolution
    // pays no currency.
    EXPECT_TRUE(evolved->m_rewards[0]->gameObject()->activeSelf());
    EXPECT_FALSE(evolved->m_rewards[1]->gameObject()->activeSelf());
    evolved->m_closeButton->OnTap().Invoke();
    ASSERT_EQ(ledger.changes.size(), 1u);
    EXPECT_EQ(ledger.changes[0].currency, Currency::Gems);
    EXPECT_EQ(ledger.changes[0].amount, 500);
    EXPECT_EQ(ledger.changes[0].reason, CurrencyReason::EvolutionReward);
    ASSERT_EQ(hidden.events.size(), 1u);
    // The level of the last evolution in the list, 4, even though only step 3 carried a reward.
    EXPECT_EQ(hidden.events[0].newLevel, 4);
    EXPECT_EQ(hidden.events[0].buildingId, "ride_carousel");
    EXPECT_EQ(hidden.events[0].actionTarget, evolved);
    // Hiding a second time raises the notice again but must not pay again.
    evolved->HidePopup();
    EXPECT_EQ(ledger.changes.size(), 1u) << "paid exactly once";

    // Without currency rewards: nothing paid, the notice all the same.
    evolved->Metadata = Popups::MakeMetadata({{ParkBuildings::EvolvedPopup::BUILDING_ID, std::string("ride_teacups")},
                                              {ParkBuildings::EvolvedPopup::EVOLUTIONS, ParkBuildings::EvolvedPopup::Evolutions{list[1]}}});
    evolved->OnModalShow();
    evolved->HidePopup();
    EXPECT_EQ(ledger.changes.size(), 1u);
    // Three notices: the close button, the repeated hide of the carousel, and this hide of the
    // teacups.
    EXPECT_EQ(hidden.events.size(), 3u);
    EXPECT_EQ(hidden.events.back().buildingId, "ride_teacups");

    Heard<GameEvents::ShowTokenFeedback> feedback;
    // The feedback names the building from the current metadata, so it follows the teacups and not
    // the carousel shown earlier.
    evolved->ShowFeedback(7);
    ASSERT_EQ(feedback.events.size(), 1u);
    EXPECT_EQ(feedback.events[0].value, 7);
    EXPECT_EQ(feedback.events[0].attractionId, "ride_teacups");
}

// Hands out a pointer to its own gift, so the test can edit the gift in place between two
// showings.
struct Gifts : ISentResourcesService {
    SentResourcesGift gift;
    const SentResourcesGift* CurrentGift() const override { return &gift; }
};

// Notes the ids asked for and builds no element, so the popup has to cope with null views. Only
// the overload taking an id records; rewards requested through the other two would be missing from
// made.
struct Views : Rewards::IRewardsViewFactory {
    std::vector<std::string> made;
    Rewards::VisualRewardElement* CreateVisualReward(const std::string& id, bool, Engine::Transform*) override {
        made.push_back(id);
        return nullptr;
    }
    Rewards::VisualRewardElement* CreateVisualReward(std::shared_ptr<Rewards::RewardInfo>, bool, Engine::Transform*) override {
        return nullptr;
    }
    Rewards::VisualRewardElement* CreateDynamicCurrencyReward(Currency, int64_t, Engine::Transform*) override { return nullptr; }
};

TEST_F(GiftPopups, TheSentResourcesPopupShowsTheGiftAndAsksTheServiceToGrantIt) {
    Gifts gifts;
    gifts.gift.rewardIds = {"reward_gems_50", "reward_gold_1000"};
    Views views;
    Heard<GameEvents::SendResourcesClaimedEvent> claimed;
    auto* popup = SendResourcesPopup::Build(canvas->transform());
    popup->m_animate = false;
    popup->Construct(&gifts, &views);
    popup->OnModalShow();
    // One view for each reward id, in the gift's order.
    EXPECT_EQ(views.made, gifts.gift.rewardIds);
    EXPECT_TRUE(popup->m_localizedDescription->activeSelf()) << "an empty description keeps the template's text";
    EXPECT_FALSE(popup->m_description->gameObject()->activeSelf());
    popup->m_getRewardsButton->OnTap().Invoke();
    // The popup pays nothing itself; its part ends with one claimed event and closing.
    EXPECT_EQ(claimed.events.size(), 1u);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    gifts.gift.description = "From the park team";
    gifts.gift.rewardIds.clear();
    // Cleared so that the ids from the first showing cannot hide whether the second one, with no
    // rewards, asks for any view.
    views.made.clear();
    popup->Construct(&gifts, &views);
    popup->OnModalShow();
    EXPECT_FALSE(popup->m_localizedDescription->activeSelf());
    EXPECT_EQ(popup->m_description->text(), "From the park team");
    EXPECT_TRUE(views.made.empty());
}

}  // namespace
