/*
 * Drives one currency manager over a fake player, a fake park provider and a two-park sheet, and
 * checks its changes at three outlets: the balance in the player's progress, the CurrencyChanged
 * event and the publisher's statistics event. A change travels from the ledger to the event bus,
 * where the fixture's listener and the statistics object both hear it; the latter sends its report
 * through the bridge to a recorder. The bus, the world and the bridge are shared by the whole
 * process, so each test sets them up and undoes that afterwards. The remaining tests cover spends,
 * filters, currency roles and whether a park may take income.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Engine/Core/Log.h"
#include "Game/analytics/PublisherStatistics.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/persistence/ParkData.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/economy/EconomyFixtures.h"

namespace Bustlefield::EconomyTests {
namespace {

using Currencies::Currency;
using Currencies::CurrencyReason;
using Currencies::CurrencyType;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
// The range of int64_t is lopsided: the magnitude of kMin is 9223372036854775808, one more than
// kMax, so negating kMin does not fit the type.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// GoogleTest builds a new fixture for each test, so both recording vectors start empty. Member
// order matters: the ledger is built from raw pointers to player, parks and config, which must
// therefore be declared before it and outlive it.
class Ledger : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Qn::TjManager::ResetSingleton();
        // Must follow the singleton's reset, so that the recorder sits in the instance the test
        // will use. It keeps a raw pointer to this fixture's vector, which is why TearDown resets
        // the singleton again.
        Qn::TjManager::Instance()->mInterface = std::make_unique<StatisticsRecorder>(&statistics);
        // The currency map is optional. Hold dereferences it without a check, so it has to exist,
        // even if empty, before the first balance is set.
        player.progress.obscuredCurrencies.emplace();
        EventManager::Instance().AddListener(EventDelegate<GameEvents::CurrencyChanged>(this, &Ledger::OnChanged));
        // The publisher's statistics hear the ledger's announcement, as in the game.
        publisherStatistics.Construct(&reports);
        publisherStatistics.Initialize();
    }
    void TearDown() override {
        // The listener is named by the same object and method it was added with. Left registered,
        // it would have the bus call into a destroyed fixture during a later test.
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(this, &Ledger::OnChanged));
        Engine::World::Instance().Reset();
        Qn::TjManager::ResetSingleton();
    }
    void OnChanged(const GameEvents::CurrencyChanged& e) { changes.push_back(e); }
    // Writes the map directly, past the ledger, so nothing is announced or reported. An existing
    // amount is replaced, and even a negative one can be planted.
    void Hold(Currency c, int64_t amount) { player.progress.obscuredCurrencies->insert_or_assign(c, amount); }
    int64_t Balance(Currency c) { return ledger.GetCurrency(c); }

    FakePlayer player;
    FakeParks parks;
    std::shared_ptr<Config> config = ConfigOf(kParksSheet);
    Currencies::PlayerCurrencyManager ledger{&player, &parks, config.get()};
    Qn::TjStatisticsReports reports;  // the run's sender, over the bridge's recorder
    Analytics::PublisherStatistics publisherStatistics;
    // Pairs of event id and attributes. Tests read attributes by position as well as by name:
    // index 2 is change_token, index 3 is after_token.
    std::vector<std::pair<std::string, Qn::TextMap>> statistics;
    std::vector<GameEvents::CurrencyChanged> changes;
};

TEST_F(Ledger, ADebitIsReportedWithEveryAttributeAndAnnounced) {
    Hold(Currency::Gems, 100);
    bool succeeded = false;
    // The price is passed as a positive number; the ledger turns it into a debit. The callback has
    // run by the time the call returns, as the next check relies on it.
    EXPECT_TRUE(ledger.TrySpendCurrency(Currency::Gems, 30, CurrencyReason::SkipTimer, [&] { succeeded = true; }));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(Balance(Currency::Gems), 70);
    ASSERT_EQ(statistics.size(), 1u);
    EXPECT_EQ(statistics[0].first, "pay_token_change");
    // The report splits the sign from the amount: the event's delta of -30 becomes change_token
    // "30" with add_reduce "2".
    const Qn::TextMap expected{{"token_type", "Gems"}, {"before_token", "100"}, {"change_token", "30"},
                               {"after_token", "70"},  {"add_reduce", "2"},      {"reason", "SkipTimer"}};
    EXPECT_EQ(statistics[0].second, expected);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].parkId, "main");
    EXPECT_EQ(changes[0].currency, Currency::Gems);
    EXPECT_EQ(changes[0].delta, -30);
    EXPECT_EQ(changes[0].reason, CurrencyReason::SkipTimer);
    EXPECT_EQ(changes[0].before, 100) << "the announcement carries the balances the report names";
    EXPECT_EQ(changes[0].after, 70);
}

// A direct change is clamped, not refused: 100 with -250 ends at 0, and kMax - 5 with 10 ends at
// kMax instead of overflowing. The floor at zero belongs to debits, since -50 with 20 gives -30.
TEST_F(Ledger, BalancesSaturateAtTheTopAndNeverGoBelowZero) {
    struct Case {
        int64_t before, value, after;
        const char* afterText;
    };
    const Case cases[] = {
        {100, -100, 0, "0"},                    // debit of exactly the balance
        {100, -250, 0, "0"},                    // debit above the balance
        {0, -1, 0, "0"},                        // debit of an empty balance
        {5, kMin, 0, "0"},                      // the most negative amount
        {kMax - 5, 10, kMax, "9223372036854775807"},  // a credit past the top stops there
        {kMax, kMax, kMax, "9223372036854775807"},
        {kMax, -1, kMax - 1, "9223372036854775806"},
        {-50, 20, -30, "-30"},                  // a balance below zero (old save) takes credits as they are
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.value));
        // Replaces the result of the previous case, so the cases do not build on each other.
        Hold(Currency::Gold, c.before);
        statistics.clear();
        changes.clear();
        ledger.ChangeCurrencyValue(Currency::Gold, c.value, CurrencyReason::Cheat);
        EXPECT_EQ(Balance(Currency::Gold), c.after);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].delta, c.value);  // the event carries what was asked, not what was taken
        // For a clamped change, before plus delta is not after: 100 and -250 are announced with an
        // after of 0. A listener that needs the balance must read after, not add up deltas.
        EXPECT_EQ(changes[0].after, c.after) << "and the balance stored";
        ASSERT_EQ(statistics.size(), 1u);
        EXPECT_EQ(statistics[0].second[3].second, c.afterText);
    }
    // The magnitude of the most negative amount is still reported correctly.
    EXPECT_EQ(statistics.size(), 1u);
    Hold(Currency::Gold, 5);
    statistics.clear();
    ledger.ChangeCurrencyValue(Currency::Gold, kMin, CurrencyReason::Cheat);
    // change_token must be computed without negating the amount as an int64_t, which would
    // overflow here.
    EXPECT_EQ(statistics[0].second[2].second, "9223372036854775808");
}

// A refused change runs the failure callback and leaves balance, events and reports untouched. Two
// causes are tried: an amount of zero, and a reason missing from the filter. The filter lists the
// reasons that pass, not those that are blocked.
TEST_F(Ledger, ZeroChangesAndFilteredReasonsAreRefusedWithAWarning) {
    Hold(Currency::Gold, 50);
    // Has to be in place before the refused calls, whose warnings it collects.
    Engine::Log::Capture log;
    int failed = 0, succeeded = 0;
    ledger.ChangeCurrencyValue(Currency::Gold, 0, CurrencyReason::Cheat, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_TRUE(log.Contains("Invalid currency change: currency=Gold, value=0, currencyReason=Cheat, filteredCurrencies=null"));

    auto filter = std::make_shared<std::vector<CurrencyReason>>(std::vector{CurrencyReason::Purchase, CurrencyReason::Cheat});
    ledger.FilterCurrencyUpdates(filter);
    EXPECT_TRUE(log.Contains("FilterCurrencyUpdates: filteredCurrencyReasons=[Purchase, Cheat]"));
    ledger.ChangeCurrencyValue(Currency::Gold, 10, CurrencyReason::Mission, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_TRUE(log.Contains(
        "Invalid currency change: currency=Gold, value=10, currencyReason=Mission, filteredCurrencies=[Purchase, Cheat]"));
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(Balance(Currency::Gold), 50);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(statistics.empty());

    // The filter is the caller's list: a reason added later passes.
    filter->push_back(CurrencyReason::Mission);
    // Passes without a second FilterCurrencyUpdates call, taking 50 to 60, because ledger and test
    // share one list.
    ledger.ChangeCurrencyValue(Currency::Gold, 10, CurrencyReason::Mission);
    EXPECT_EQ(Balance(Currency::Gold), 60);
    // Null means no filter at all, so Offer passes although the list never held it. An empty list
    // would be a different thing.
    ledger.FilterCurrencyUpdates(nullptr);
    ledger.ChangeCurrencyValue(Currency::Gold, 1, CurrencyReason::Offer);
    EXPECT_EQ(Balance(Currency::Gold), 61);
}

TEST_F(Ledger, StarAndSteadyIncomeAreStoredAndAnnouncedButNotReported) {
    struct Case {
        Currency currency;
        CurrencyReason reason;
    };
    const Case quiet[] = {{Currency::Star, CurrencyReason::Mission},
                          {Currency::Gold, CurrencyReason::EntranceIncome},
                          {Currency::Gold, CurrencyReason::AttractionIncome},
                          {Currency::Gold, CurrencyReason::ExitShop},
                          {Currency::Gold, CurrencyReason::FoodStandIncome},
                          {Currency::Gold, CurrencyReason::PhotoBooth},
                          {Currency::Gold, CurrencyReason::Like},
                          {Currency::Gold, CurrencyReason::FireworksFestival}};
    // No gold is held at the start, so the seven Gold cases should add up to 7 * 7 = 49.
    int64_t gold = 0;
    for (const auto& c : quiet) {
        ledger.ChangeCurrencyValue(c.currency, 7, c.reason);
        if (c.currency == Currency::Gold) gold += 7;
    }
    EXPECT_EQ(Balance(Currency::Gold), gold);
    EXPECT_EQ(Balance(Currency::Star), 7);
    EXPECT_EQ(changes.size(), std::size(quiet));
    EXPECT_TRUE(statistics.empty());
    // The recorder is still empty at this point, so the single report expected next can only come
    // from this change.
    ledger.ChangeCurrencyValue(Currency::Gold, 7, CurrencyReason::OfflineIncome);  // not in the list: reported
    EXPECT_EQ(statistics.size(), 1u);
}

// Unlike a direct change, a spend is never cut down to what is there: 41 out of 40 is refused and
// the balance stays 40.
TEST_F(Ledger, SpendsSucceedExactlyWhenTheDebitWasApplied) {
    Hold(Currency::Gems, 40);
    int ok = 0, fail = 0;
    auto onOk = [&] { ++ok; };
    auto onFail = [&] { ++fail; };

    // A price of 0 is paid at once, with nothing taken, reported or announced.
    EXPECT_TRUE(ledger.TrySpendCurrency(Currency::Gems, 0, CurrencyReason::Purchase, onOk, onFail));
    EXPECT_TRUE(ledger.TrySpendCurrencyWithBuilding(Currency::Gems, 0, CurrencyReason::Purchase, nullptr, onOk));
    EXPECT_EQ(ok, 2);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(statistics.empty());

    EXPECT_FALSE(ledger.TrySpendCurrency(Currency::Gems, 41, CurrencyReason::Purchase, onOk, onFail));
    EXPECT_EQ(fail, 1);
    EXPECT_FALSE(ledger.TrySpendCurrencyWithBuilding(Currency::Gems, 41, CurrencyReason::Purchase, nullptr, onOk));
    EXPECT_EQ(ok, 2);

    // The balance of 40 would cover the price of 10, so the refusals that follow come from the
    // filter alone. The spend's result has to follow the debit's outcome, not just a balance
    // check.
    ledger.FilterCurrencyUpdates(std::make_shared<std::vector<CurrencyReason>>(std::vector{CurrencyReason::Offer}));
    EXPECT_FALSE(ledger.TrySpendCurrency(Currency::Gems, 10, CurrencyReason::Purchase, onOk, onFail));
    EXPECT_EQ(fail, 2);
    // A building is not bought when the filter refused the debit.
    EXPECT_FALSE(ledger.TrySpendCurrencyWithBuilding(Currency::Gems, 10, CurrencyReason::Purchase, nullptr, onOk));
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(Balance(Currency::Gems), 40);
    ledger.FilterCurrencyUpdates(nullptr);

    auto metadata = std::make_shared<std::map<std::string, std::any>>();
    (*metadata)["category"] = std::string("Attraction");
    (*metadata)["building"] = std::string("ride_carousel");
    // Spending exactly the whole balance is allowed, 40 out of 40.
    EXPECT_TRUE(ledger.TrySpendCurrencyWithBuilding(Currency::Gems, 40, CurrencyReason::Purchase, metadata, onOk));
    EXPECT_EQ(ok, 3);
    EXPECT_EQ(Balance(Currency::Gems), 0);
    ASSERT_EQ(changes.size(), 1u);
    // Shared pointers compare by address, so the event has to carry the caller's own map, not a
    // copy with equal contents.
    EXPECT_EQ(changes[0].metadata, metadata);
}

// Roles come from the current park's row in the sheet, and the lookup works both ways: role to
// currency and currency to role. Currency::Special and CurrencyType::Special are unrelated: the
// spooky park uses the Special currency in its soft role.
TEST_F(Ledger, TheCurrentParksRolesAndPopups) {
    Hold(Currency::Special, 12);
    Hold(Currency::WinterCash, 4);
    EXPECT_EQ(ledger.GetCurrency(Currency::Cash), 0);  // never held
    EXPECT_EQ(ledger.GetCurrencyWithType(CurrencyType::Unknown), Currency::Gold);
    EXPECT_EQ(ledger.GetCurrencyPopupWithType(CurrencyType::Unknown), Popups::Popup::Unknown);
    EXPECT_EQ(ledger.GetCurrencyPopupWithType(CurrencyType::Soft), Popups::Popup::LackSoftCurrency);
    EXPECT_EQ(ledger.GetCurrencyPopupWithType(CurrencyType::Hard), Popups::Popup::LackHardCurrency);
    EXPECT_EQ(ledger.GetCurrencyPopupWithType(CurrencyType::Special), Popups::Popup::LackSpecialCurrency);
    EXPECT_EQ(ledger.GetCurrentParkCurrencyType(Currency::Emeralds), CurrencyType::Special);
    EXPECT_EQ(ledger.CurrentPark().winterCurrencuAmout(), 4);

    // Changing the provider's answer is enough to switch parks; the ledger is not told separately.
    parks.park = "spooky";  // Gems is both its hard and its special currency: the first role wins
    EXPECT_EQ(ledger.GetCurrentParkCurrencyType(Currency::Special), CurrencyType::Soft);
    EXPECT_EQ(ledger.GetCurrentParkCurrencyType(Currency::Gems), CurrencyType::Hard);
    EXPECT_EQ(ledger.GetCurrentParkCurrencyType(Currency::Gold), CurrencyType::Unknown);
    // The 12 held as Special at the start, now read through the spooky park's soft role.
    EXPECT_EQ(ledger.CurrentPark().SoftCurrencyAmount(), 12);
    EXPECT_EQ(ledger.CurrentPark().GetCurrencyAmount(CurrencyType::Unknown), 0);
    EXPECT_TRUE(ledger.IsCurrentParkAvailable());
    parks.park.reset();
    EXPECT_FALSE(ledger.IsCurrentParkAvailable());
}

// A park's own incomes ask the ledger first: a park stopped for a blocking popup takes only the
// reasons its filter lets pass, and a finished park, whose record is gone, takes none.
TEST_F(Ledger, AParkTakesItsIncomeOnlyWhileItRunsAndIsNotFinished) {
    player.progress.parksData.emplace();
    player.progress.parksData->insert_or_assign("main", std::make_shared<Progress::ParkData>());
    player.progress.parksData->insert_or_assign("spooky", std::make_shared<Progress::ParkData>());
    struct Case {
        const char* name;
        const char* park;
        bool stopped;
        CurrencyReason reason;
        bool takes;
    };
    for (const Case& c : {Case{"a running park's entrance", "main", false, CurrencyReason::EntranceIncome, true},
                          Case{"a stopped park's entrance", "main", true, CurrencyReason::EntranceIncome, false},
                          Case{"a stopped park's rides", "spooky", true, CurrencyReason::AttractionIncome, false},
                          Case{"a purchase in a stopped park", "main", true, CurrencyReason::Purchase, true}}) {
        SCOPED_TRACE(c.name);
        parks.park = c.park;
        // Set afresh in each round, to a list or to null, so no case inherits the previous filter.
        ledger.FilterCurrencyUpdates(c.stopped ? std::make_shared<std::vector<CurrencyReason>>(
                                                     std::vector{CurrencyReason::Purchase, CurrencyReason::Offer})
                                               : nullptr);
        EXPECT_EQ(ledger.TakesParkIncome(c.reason), c.takes);
    }
    // With the filter gone, the refusals below can only come from the erased record and then from
    // the lack of a current park.
    ledger.FilterCurrencyUpdates(nullptr);
    parks.park = "spooky";
    player.progress.parksData->erase("spooky");  // its results cleared it
    EXPECT_FALSE(ledger.TakesParkIncome(CurrencyReason::EntranceIncome)) << "a finished park";
    parks.park.reset();
    EXPECT_FALSE(ledger.TakesParkIncome(CurrencyReason::EntranceIncome)) << "no park is current";
}

}  // namespace
}  // namespace Bustlefield::EconomyTests
