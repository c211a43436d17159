// The offline income popup: what collecting pays after each multiplier, and
// the popups that close themselves without paying.
#include <gtest/gtest.h>

#include "Game/actions/PlayerActions.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/OfflineIncomeEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/offline/OfflineIncomePopup.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/ui/PopupLayout.h"
#include "tests/Game/economy/offline/OfflineFixtures.h"

namespace Bustlefield::OfflineTests {
namespace {

using Currencies::Currency;
using Currencies::CurrencyReason;
using OfflineIncome::OfflineIncomePopup;
using OfflineIncome::OfflineInfo;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

// The popup's analytics land in a plain member here, so the tests can read the counters and plug
// in a session of their own.
struct Player : EconomyTests::FakePlayer {
    Progress::AnalyticsUserData analytics;
    Progress::AnalyticsUserData& AnalyticsUserData() override { return analytics; }
};

// Opens popups directly on a hand-made OfflineInfo, with no income manager involved, and records
// from the event bus what they pay and how they report their collection. World, bus and statistics
// singleton outlive each test, so SetUp and TearDown must stay mirror images.
class Popup : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Qn::TjManager::ResetSingleton();
        // The recorder writes through a pointer into this fixture's statistics, so TearDown has to
        // reset the singleton before the fixture dies.
        Qn::TjManager::Instance()->mInterface = std::make_unique<EconomyTests::StatisticsRecorder>(&statistics);
        player.progress.obscuredCurrencies.emplace();
        // Five gems are fewer than the 20 that OfflineSettings asks for the gems multiplier, so
        // that purchase fails until a test raises the balance.
        player.progress.obscuredCurrencies->insert_or_assign(Currency::Gems, 5);
        MainParkOf(player, 100);
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::CurrencyChanged>(this, &Popup::OnChanged));
        bus.AddListener(EventDelegate<GameEvents::OfflineIncomeCollected>(this, &Popup::OnCollected));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        // The bus still holds delegates bound to this fixture. They are removed by building equal
        // ones; left in place, the next event raised would call a destroyed object.
        bus.RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(this, &Popup::OnChanged));
        bus.RemoveListener(EventDelegate<GameEvents::OfflineIncomeCollected>(this, &Popup::OnCollected));
        Engine::World::Instance().Reset();
        Qn::TjManager::ResetSingleton();
    }
    void OnChanged(const GameEvents::CurrencyChanged& e) { changes.push_back({e.reason, e.delta}); }
    void OnCollected(const GameEvents::OfflineIncomeCollected& e) { collected.push_back(e); }

    // Shows a popup for an absence of half an hour out of the player's hour, in a park set of
    // three hours at most. The income is given as it is, not derived from rate and time. The
    // adjust callback runs after the defaults, so it can override any of them.
    OfflineIncomePopup* Open(int64_t income, const std::string& parkId = "main",
                             const std::function<void(OfflineInfo&)>& adjust = {}) {
        auto info = std::make_shared<OfflineInfo>();
        info->parkId = parkId;
        info->maxSeconds = 3 * 3600;
        info->maxSecondsForCurrentPlayer = 3600;
        info->clampedSecondsPassed = 1800;
        info->unclampedSecondsPassed = 1800;
        info->regularIncome = income;
        if (adjust) adjust(*info);
        auto* layer = Popups::BuildLayerRoot("Popups", 1);
        // Three vault views are built, matching the three states FakeVaults starts with. A
        // different count in the level makes the popup close itself.
        auto* popup = OfflineIncomePopup::Build(layer->transform(), 3);
        // Without the animation the bar width and the texts can be checked right after Open,
        // before any frame runs.
        popup->m_animate = false;
        popup->Construct(config.get(), &ledger, &player, &vaults, &intents);
        // The info travels in the metadata under the popup's own key, so it has to be in place
        // before OnModalShow, just as the dependencies must be passed to Construct first.
        popup->Metadata = Popups::MakeMetadata({{OfflineIncomePopup::CURRENT_OFFLINE_INFO, info}});
        popup->OnModalShow();
        return popup;
    }
    // The advertisement's reward and the popup closing itself take effect in later frames, so
    // tests run a few before checking them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::World::Instance().RunFrame();
    }
    using Change = std::pair<CurrencyReason, int64_t>;

    Player player;
    EconomyTests::FakeParks parks;
    FakeVaults vaults;
    std::shared_ptr<Config> config = EconomyTests::ConfigOf(std::string(EconomyTests::kParksSheet) + "," + OfflineSettings());
    // Members are initialised in declaration order. The ledger takes pointers to player, parks and
    // config, and the intents below use ledger and config, so these must stay declared above their
    // users.
    Currencies::PlayerCurrencyManager ledger{&player, &parks, config.get()};
    Actions::PlayerActions intents{[this] {
        Actions::ActionContext ctx;
        ctx.ledger = &ledger;
        ctx.config = config.get();
        return ctx;
    }()};
    std::vector<std::pair<std::string, Qn::TextMap>> statistics;
    std::vector<Change> changes;
    std::vector<GameEvents::OfflineIncomeCollected> collected;
};

// The base income and the part added by the multiplier are booked as two changes with different
// reasons. With the factor 2 from the settings, 1000 coins pay 1000 and then 1000 × (2 − 1) = 1000
// more.
TEST_F(Popup, CollectPaysTheIncomeAndTheMultipliedPartApart) {
    struct Case {
        const char* name;
        std::function<void(OfflineIncomePopup*)> choose;
        std::vector<Change> paid;
        const char* result;
    };
    const std::vector<Case> cases = {
        {"no multiplier", [](OfflineIncomePopup*) {}, {{CurrencyReason::OfflineIncome, 1000}}, "close"},
        {"advertisement watched",
         [](OfflineIncomePopup* p) {
             // Answers at once as if the advertisement had been watched to the end.
             p->showRewardedAd = [](const std::string&, std::function<void()> ok) { ok(); };
             p->OnAdButton();
         },
         {{CurrencyReason::OfflineIncome, 1000}, {CurrencyReason::OfflineIncomeGemsMultiplied, 1000}},
         "watch_ad"},
        {"free after advertisements were removed", [](OfflineIncomePopup* p) { p->OnFreeButton(); },
         {{CurrencyReason::OfflineIncome, 1000}, {CurrencyReason::OfflineIncomeGemsMultiplied, 1000}}, "close"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        collected.clear();
        auto* popup = Open(1000);
        Frames(1);
        c.choose(popup);
        Frames(2);  // the advertisement's reward arrives a frame later
        popup->OnCollect();
        // The vectors are compared whole, so the order counts too: the plain income comes first,
        // then the multiplied part.
        EXPECT_EQ(changes, c.paid);
        ASSERT_EQ(collected.size(), 1u);
        EXPECT_TRUE(collected[0].validPark);
        EXPECT_EQ(collected[0].result, c.result);
        EXPECT_EQ(collected[0].totalGoldCollected, c.paid.size() * 1000);
        EXPECT_EQ(collected[0].totalIncome, 1000);
        // Clamped and unclamped time are both 1800 here, so this does not tell which of the two is
        // reported.
        EXPECT_EQ(collected[0].secondsPassed, 1800);
        // A second tap pays nothing more.
        popup->OnCollect();
        EXPECT_EQ(changes.size(), c.paid.size());
    }
    // The three cases share one player, so the counters add up: three collections, of which one
    // followed an advertisement.
    EXPECT_EQ(player.progress.offlineCollectCounter, 3);
    EXPECT_EQ(player.analytics.total_ads_offline_income_watched, 1);
}

TEST_F(Popup, AdvertisementsRemovedInTheSaveShowTheFreeButtonAndTheShareSetStaysOff) {
    // Set before Open, so the popup already finds it in the save when it shows.
    player.ads.remove_ads_purchased = true;
    auto* popup = Open(1000);
    Frames(1);
    EXPECT_TRUE(popup->m_freeButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->m_adButton->gameObject()->activeSelf());
    EXPECT_TRUE(popup->m_noShareButtonGroup->activeSelf());
    EXPECT_FALSE(popup->m_shareButtonGroup->activeSelf()) << "the share variant is never switched on";
    // The hidden share set is filled with the same text as the visible one. The next check rules
    // out that the two are equal only because both are empty.
    EXPECT_EQ(popup->m_multiplierCurrencyItem_share->m_currencyText->text(), popup->m_multiplierCurrencyItem->m_currencyText->text());
    EXPECT_FALSE(popup->m_multiplierCurrencyItem->m_currencyText->text().empty());
    // The share button records the tap and nothing else.
    popup->m_shareButton->OnTap().Invoke();
    EXPECT_TRUE(popup->clickShare);
    EXPECT_EQ(popup->m_multiplier, 1);
    EXPECT_TRUE(changes.empty());
    // The free button of either set gives the advertisement's factor.
    popup->m_freeButtonShare->OnTap().Invoke();
    // The factor is adOfflineIncomeFactor, yet the result stays "close", as no advertisement was
    // watched.
    EXPECT_EQ(popup->m_multiplier, 2);
    EXPECT_EQ(popup->result, "close");
}

TEST_F(Popup, TheAdvertisementsCoinsCountInTheSessionAndThePlacementFollowsThePopup) {
    std::vector<GameEvents::PurchasePlacement> placements;
    struct Placements {
        std::vector<GameEvents::PurchasePlacement>* seen;
        void On(const GameEvents::SetPurchasePlacementEvent& e) { seen->push_back(e.placement); }
    } listener{&placements};
    // The listener is a local that TearDown knows nothing of, so the test takes it off the bus
    // itself at its end.
    EventManager::Instance().AddListener(EventDelegate<GameEvents::SetPurchasePlacementEvent>(&listener, &Placements::On));
    player.analytics.session = std::make_shared<Analytics::AnalyticsSession>();
    auto* popup = Open(1000);
    Frames(1);
    EXPECT_EQ(placements, std::vector<GameEvents::PurchasePlacement>{GameEvents::PurchasePlacement::offline_income_popup});
    popup->showRewardedAd = [](const std::string&, std::function<void()> ok) { ok(); };
    popup->OnAdButton();
    Frames(2);
    // Only the extra coins count, 1000 × 2 − 1000, not the 2000 paid in total.
    EXPECT_EQ(player.analytics.session->soft_ads_gained, 1000) << "the coins the advertisement adds";
    popup->OnCollect();
    EXPECT_EQ(placements.back(), GameEvents::PurchasePlacement::screen_feature);
    // A popup that closes itself (another park's income) never took the placement, so it gives none back.
    placements.clear();
    Open(1000, "spooky");
    Frames(3);
    EXPECT_TRUE(placements.empty());
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::SetPurchasePlacementEvent>(&listener, &Placements::On));
}

// The bar is the time over the player's clamp of 3600 seconds: 1800 gives 600 × 0.5 = 300, 60
// would give 10 and is raised to 24, and 7200 is held at 600. The text follows the unclamped time
// up to maxSeconds, so 36000 seconds read as 10800, three hours.
TEST_F(Popup, TheTimeAwayAndTheIncomeBarStayWithinTheirLimits) {
    struct Case {
        const char* name;
        float clamped, unclamped;
        float barWidth;         // of a 600-wide bar whose filled part is at least 24 wide
        const char* timeShown;  // the time away as the text shows it (the edition's Chinese units)
    };
    for (const Case& c : {Case{"half the player's hour", 1800, 1800, 300, "<b>30</b>分 <b>00</b>秒"},
                          Case{"a minute: the bar's least width", 60, 60, 24, "<b>1</b>分 <b>00</b>秒"},
                          Case{"beyond the player's clamp: the full bar", 7200, 7200, 600, "<b>2</b>时 <b>00</b>分"},
                          Case{"beyond every clamp: the time shown stops at the largest", 3600, 36000, 600, "<b>3</b>时 <b>00</b>分"}}) {
        SCOPED_TRACE(c.name);
        auto* popup = Open(1000, "main", [&](OfflineInfo& info) {
            info.clampedSecondsPassed = c.clamped;
            info.unclampedSecondsPassed = c.unclamped;
        });
        EXPECT_FLOAT_EQ(popup->m_filledBar->GetComponent<Engine::UI::RectTransform>()->sizeDelta.x, c.barWidth);
        EXPECT_EQ(popup->m_timeText->text(), c.timeShown);
        // The cap in hours: an hour's clamp reads 1.
        EXPECT_NE(popup->m_capText->text().find("<b>1</b>小时"), std::string::npos) << popup->m_capText->text();
    }
}

TEST_F(Popup, AnInfoThatDoesNotFitClosesItselfWithoutPaying) {
    struct Case {
        const char* name;
        std::string parkId;
        size_t vaultsInLevel;
    };
    for (const auto& c : {Case{"another park's income", "spooky", 3}, Case{"a vault view of another size", "main", 4}}) {
        SCOPED_TRACE(c.name);
        changes.clear();
        collected.clear();
        // Set anew for each case, so only one thing is wrong at a time: the park with three
        // vaults, or the vault count with the right park.
        vaults.states.assign(c.vaultsInLevel, MoneyVaults::VaultStates::Normal);
        auto* popup = Open(1000, c.parkId);
        Frames(3);
        // Closing without paying still raises the collected event, marked by validPark being
        // false.
        ASSERT_EQ(collected.size(), 1u);
        EXPECT_FALSE(collected[0].validPark);
        popup->OnCollect();
        EXPECT_TRUE(changes.empty());
    }
}

TEST_F(Popup, GemsShortOpensTheLackOfGemsPopupAndKeepsTheOffer) {
    PopupRequests requests;
    auto* popup = Open(1000);
    popup->OnGemsButton();  // 20 gems asked, 5 held
    ASSERT_EQ(requests.seen.size(), 1u);
    EXPECT_EQ(requests.seen[0].popup, Popups::Popup::LackHardCurrency);
    EXPECT_EQ(std::any_cast<std::string>(requests.seen[0].metadata->at("name")), "offline_income");
    // any_cast needs the exact stored type, so a price put in as a plain int would throw here.
    EXPECT_EQ(std::any_cast<int64_t>(requests.seen[0].metadata->at("elementPrice")), 20);
    EXPECT_EQ(popup->m_multiplier, 1);
    // With the gems the multiplier is bought.
    player.progress.obscuredCurrencies->insert_or_assign(Currency::Gems, 25);
    popup->OnGemsButton();
    // The price of 20 leaves 5 of the 25 gems, and the factor is offlineGemsMultiplierFactor.
    EXPECT_EQ(popup->m_multiplier, 3);
    EXPECT_EQ(popup->result, "pay_gems");
    EXPECT_EQ(ledger.GetCurrency(Currency::Gems), 5);
}

TEST_F(Popup, AnAdvertisementAnsweredAfterThePopupClosedChangesNothing) {
    struct Case {
        const char* name;
        bool destroyed;  // the popup layer destroyed the hidden popup before the answer came
    };
    for (const auto& c : {Case{"collected and hidden", false}, Case{"hidden and destroyed", true}}) {
        SCOPED_TRACE(c.name);
        changes.clear();
        collected.clear();
        std::function<void()> lateAnswer;
        auto* popup = Open(1000);
        Frames(1);
        // Keeps the success callback instead of calling it, so the test decides when the answer
        // arrives.
        popup->showRewardedAd = [&](const std::string&, std::function<void()> ok) { lateAnswer = std::move(ok); };
        popup->OnAdButton();
        ASSERT_TRUE(lateAnswer);
        popup->OnCollect();
        ASSERT_EQ(changes, (std::vector<Change>{{CurrencyReason::OfflineIncome, 1000}}));
        if (c.destroyed) {
            Engine::GameObject::Destroy(popup->gameObject());
            Frames(1);
        }
        // In the second case the popup no longer exists at this point, so the callback has to
        // notice that without touching it.
        lateAnswer();
        Frames(3);
        EXPECT_EQ(changes.size(), 1u) << "nothing more is paid";
        EXPECT_EQ(collected.size(), 1u);
        EXPECT_EQ(player.analytics.total_ads_offline_income_watched, 0) << "no watched advertisement is counted";
        // The popup pointer may be read only where the popup was merely hidden; after the
        // destruction it dangles.
        if (!c.destroyed) {
            EXPECT_EQ(popup->m_multiplier, 1);
            EXPECT_FALSE(popup->IsShown());
        }
    }
}

}  // namespace
}  // namespace Bustlefield::OfflineTests
