// The player's actions on the built-in catalogue with the real ledger and no
// scene: each action's query and execution when affordable, short of
// currency, already done or not on offer; and the lack popup executing the
// action it holds exactly once after buying what was missing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/Game/actions/PricedAction.h"
#include "tests/Game/parks/slots/PlacementWorld.h"

#include "Game/actions/PlayerActions.h"
#include "Game/actions/BuyPersistentPark.h"
#include "Game/actions/Evolve.h"
#include "Game/actions/ExpandArea.h"
#include "Game/actions/UnlockHandbookEntry.h"
#include "Game/actions/SkipConstruction.h"
#include "Game/actions/UpgradeModule.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/core/faces/IAreaOffers.h"
#include "Game/core/faces/IWorldMapIslandsManager.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/popups/CurrencyPopups.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ModulesData.h"
#include "Game/persistence/ParkData.h"
#include "VEventManager/Subscriptions.h"

using namespace Bustlefield;
using Actions::ActionRefusal;
using Currencies::Currency;
using Currencies::CurrencyReason;
using PlacementTests::Heard;

namespace {

// Ids from the built-in catalogue. The second names a module of the first, so the upgrade tests
// pass both together.
constexpr const char* kRide = "ride_carousel";
constexpr const char* kTicket = "ride_carousel_ticket";

// Every ride's construction may be cut twice by ten minutes of advertisement.
std::shared_ptr<const PlacementTests::Document> AdCuts() {
    return PlacementTests::EditedDocument([](nlohmann::json& row) {
        // The advertisement tests rest on these two numbers: a timer of 3600 seconds drops to 3000
        // and then 2400, and a third cut is refused.
        row["videoDurationDecrease"] = 600;
        row["videoMaxAmount"] = 2;
    });
}

class ActionsTest : public ::testing::Test {
protected:
    ActionsTest() : w(AdCuts()) {}
    void SetUp() override {
        // The tests set their build dates as offsets from this moment, which is also published as
        // the server's time. A timer set 3600 seconds ahead therefore has exactly 3600 left,
        // however long the test takes.
        m_now = Engine::DateTime::FromUnixMilliseconds(1773144000000LL);
        Clock::ServerTimerManager::SetPublishedDateTime(m_now);
        // These four services are enough for most of the actions. Tests that need advertisements,
        // area offers or islands add them to ctx before they construct the action.
        ctx.playerService = &w.players;
        ctx.ledger = &ledger;
        ctx.config = &w.config;
        ctx.buildings = &w.manager;
    }
    void SetBalance(Currency currency, int64_t amount) {
        // Reaches an absolute balance by asking the real ledger for the difference: from 120 to 50
        // is a change of -70. When the balance already matches, no change is asked for. Call it
        // before listening for currency events, or the set-up's own change may be counted with the
        // action's.
        const int64_t have = ledger.GetCurrency(currency);
        if (amount != have) ledger.ChangeCurrencyValue(currency, amount - have, CurrencyReason::Cheat);
    }
    // Gives the main park's saved record itself, so a test prepares a state by writing to it and
    // later reads the action's effect from the same object.
    std::shared_ptr<Progress::BuildingsData> Record(const std::string& id) { return w.Main().GetBuildingData(id); }
    // The upgrade's price from the sheet, as the test reads it.
    int64_t TicketCostAt(int32_t level) {
        auto module = w.manager.GetModule(kTicket);
        // Entry n is the price of going from level n to n + 1, so the level must lie inside the
        // list. The -1 for an unknown module cannot be mistaken for a price.
        return module ? module->levelupCost()[static_cast<size_t>(level)] : -1;
    }

    // Declaration order matters: members are initialised from top to bottom and the ledger takes
    // pointers into w. Destruction runs the other way, so the ledger goes before the world it
    // points to.
    PlacementTests::World w;
    Currencies::PlayerCurrencyManager ledger{&w.players, &w.parks, &w.config};
    Actions::ActionContext ctx;
    Engine::DateTime m_now;
};

// ---- upgrade a module ---------------------------------------------------------------------------

TEST_F(ActionsTest, UpgradeModulePaysRaisesTheLevelAndAnnouncesItOnceOrRefusesWithoutPaying) {
    auto module = w.manager.GetModule(kTicket);
    ASSERT_NE(module, nullptr);
    // The action treats the last entry as the end of the list. With four entries, last is 3 and
    // levels 0 to 2 can be upgraded. The check below ensures that levels 0 and 1, used by the
    // first two cases, both lie before the end.
    const int32_t last = static_cast<int32_t>(module->levelupCost().size()) - 1;
    ASSERT_GE(last, 2);
    struct Case {
        const char* name;
        std::string moduleId;
        int32_t level;     // the saved level before
        int64_t goldOver;  // gold above the price (negative: short)
        ActionRefusal refusal;
        const char* textId;
    } cases[] = {
        {"affordable", kTicket, 0, 5, ActionRefusal::None, ""},
        {"one coin short", kTicket, 1, -1, ActionRefusal::NotEnoughCurrency, "ACTION_REFUSED_NOT_ENOUGH_CURRENCY"},
        {"the last level is never charged", kTicket, last, 1000, ActionRefusal::AlreadyDone, "ACTION_REFUSED_ALREADY_DONE"},
        {"no such module", "ride_carousel_nothing", 0, 1000, ActionRefusal::Unavailable, "ACTION_REFUSED_UNAVAILABLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Looked up by the real module's id even in the case that asks for an unknown one, so that
        // case also shows that the ride's real module keeps its level.
        auto saved = Record(kRide)->GetModuleById(kTicket);
        ASSERT_NE(saved, nullptr);
        saved->level = c.level;
        // At the last level there is nothing to pay, so the price counts as 0 and the balance is
        // just the 1000 of its row.
        const int64_t price = c.level < last ? TicketCostAt(c.level) : 0;
        SetBalance(Currency::Gold, price + c.goldOver);
        const int64_t before = ledger.GetCurrency(Currency::Gold);
        const size_t saves = w.players.saves.size();
        // Created after the set-up and anew for each case, so that it counts only what this case's
        // action announces.
        Heard<GameEvents::BuildingUpgraded> upgraded;

        Actions::UpgradeModule upgrade(ctx, kRide, c.moduleId);
        // The same object is asked first and executed afterwards. Both must come to the same
        // refusal, and the balance is compared in between to show that asking changed nothing.
        const auto q = upgrade.Query();
        EXPECT_EQ(q.refusal, c.refusal);
        EXPECT_EQ(q.refusalTextId, c.textId);
        EXPECT_EQ(ledger.GetCurrency(Currency::Gold), before) << "a query pays nothing";
        const auto done = upgrade.Execute();
        EXPECT_EQ(done.refusal, c.refusal);
        if (c.refusal == ActionRefusal::None) {
            EXPECT_EQ(q.price, price);
            EXPECT_EQ(q.currency, Currency::Gold);
            EXPECT_EQ(ledger.GetCurrency(Currency::Gold), before - price);
            EXPECT_EQ(saved->level, c.level + 1);
            // An ASSERT rather than an EXPECT, because the lines below index the first event and
            // would read past the end of an empty list.
            ASSERT_EQ(upgraded.size(), 1u);
            EXPECT_EQ(upgraded.events[0].buildingId, kRide);
            EXPECT_EQ(upgraded.events[0].moduleId, kTicket);
        } else {
            EXPECT_EQ(ledger.GetCurrency(Currency::Gold), before);
            EXPECT_EQ(saved->level, c.level);
            EXPECT_EQ(upgraded.size(), 0u);
            // The number of saves is compared with the one taken before the query, so a refusal
            // that still wrote the save would show here even with gold and level unchanged.
            EXPECT_EQ(w.players.saves.size(), saves) << "nothing saved";
        }
    }
}

// The confirmation comes first, inside the payment and before the level
// moves; the ledger's announcement of the balance comes last.
TEST_F(ActionsTest, AnUpgradeIsConfirmedThenAppliedThenThePaymentIsAnnounced) {
    auto saved = Record(kRide)->GetModuleById(kTicket);
    ASSERT_NE(saved, nullptr);
    saved->level = 0;
    // Exactly the price, so the first upgrade succeeds and leaves a balance of 0.
    SetBalance(Currency::Gold, TicketCostAt(0));
    std::vector<std::string> heard;
    VEventManager::Subscriptions subs;
    // Listeners are registered under an owner's address. Only the address of this variable is
    // used, never its value.
    int owner = 0;
    // Each of the two building listeners notes the saved level at the moment it is called. Level 0
    // in the first and level 1 in the second prove that the level moves between the two events,
    // which the order of the names alone would not show.
    subs.Listen<GameEvents::BuildingBeforeUpgraded>(&owner, "before", [&](GameEvents::BuildingBeforeUpgraded& e) {
        heard.push_back("BuildingBeforeUpgraded " + e.buildingId + " level " + std::to_string(saved->level));
    });
    subs.Listen<GameEvents::BuildingUpgraded>(&owner, "upgraded", [&](GameEvents::BuildingUpgraded& e) {
        heard.push_back("BuildingUpgraded " + e.buildingId + " level " + std::to_string(saved->level));
    });
    subs.Listen<GameEvents::CurrencyChanged>(&owner, "paid", [&](GameEvents::CurrencyChanged& e) {
        heard.push_back("CurrencyChanged " + std::to_string(e.delta));
    });
    ASSERT_TRUE(Actions::UpgradeModule(ctx, kRide, kTicket).Execute().Done());
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "BuildingBeforeUpgraded ride_carousel level 0",
                         "BuildingUpgraded ride_carousel level 1",
                         "CurrencyChanged " + std::to_string(-TicketCostAt(0)),
                     }));

    // Short of the price: nothing is confirmed.
    SetBalance(Currency::Gold, 0);
    // Drops the three entries of the first upgrade, so that anything found below comes from the
    // refused one.
    heard.clear();
    EXPECT_FALSE(Actions::UpgradeModule(ctx, kRide, kTicket).Execute().Done());
    EXPECT_EQ(heard, (std::vector<std::string>{}));
}

TEST(UpgradePricing, TheLastCostEntryIsTheEndOfTheListAndOutsideItThePriceIsZero) {
    // After the cost list come the level, whether the price is in soft currency, whether the
    // module resets, and the evolution record or null. This function still gives the last entry as
    // a price, 700 at level 3; refusing to sell at that level is left to the upgrade action.
    const auto Price = ParkBuildings::ModuleLevelPrice;
    const std::vector<int32_t> costs{50, 120, 300, 700};
    EXPECT_EQ(Price(costs, 0, true, false, nullptr), 50);
    EXPECT_EQ(Price(costs, 2, true, false, nullptr), 300);
    EXPECT_EQ(Price(costs, 3, true, false, nullptr), 700);
    // Level 4 is one past the four entries. That level, a negative one and an empty list all give
    // 0 instead of reading outside the list.
    EXPECT_EQ(Price(costs, 4, true, false, nullptr), 0);
    EXPECT_EQ(Price(costs, -1, true, false, nullptr), 0);
    EXPECT_EQ(Price({}, 0, true, false, nullptr), 0);
}

TEST(UpgradePricing, AResettingSoftModuleCostsTheEvolutionsCoefficientMoreWithHalvesToEven) {
    const auto Price = ParkBuildings::ModuleLevelPrice;
    VModules::GameConfiguration::ConfigLoader::Evolutions row;
    // With 1.5 each odd cost ends in exactly one half, which floating point holds without error,
    // so the rounding rule itself is tested. 3 becomes 4.5 and goes down to 4, while 5 becomes 7.5
    // and goes up to 8: both land on the even neighbour. Rounding halves up would give 5 for the
    // first.
    row.costCoef = 1.5f;
    const ParkBuildings::BuildingEvolutionInfo evolution(row, 1.f);
    struct Case {
        // The coefficient applies only when all three conditions hold: soft currency, a module
        // that resets, and an evolution record. The last three rows each take one of them away and
        // expect the plain cost of 5.
        int32_t cost;
        bool soft;
        bool shouldReset;
        const ParkBuildings::BuildingEvolutionInfo* evolution;
        int64_t price;
    };
    const Case cases[] = {
        {3, true, true, &evolution, 4},   // 4.5 -> 4
        {5, true, true, &evolution, 8},   // 7.5 -> 8
        {4, true, true, &evolution, 6},
        {5, false, true, &evolution, 5},  // paid in gems: unchanged
        {5, true, false, &evolution, 5},  // does not reset: unchanged
        {5, true, true, nullptr, 5},      // no evolution record: unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(Price({c.cost}, 0, c.soft, c.shouldReset, c.evolution), c.price) << "cost " << c.cost;
}

TEST(UpgradePricing, EachBuildingTypePaysForItsUpgradeWithItsOwnReason) {
    using Actions::UpgradePricing::Reason;
    using ParkBuildings::BuildingType;
    // Several types share a reason: picnic, bench and toilet count as services, tree and funny as
    // attractions. A change to one group's reason therefore shows up in more than one row.
    const std::pair<BuildingType, CurrencyReason> cases[] = {
        {BuildingType::Entrance, CurrencyReason::EntranceUpgrade},
        {BuildingType::Food, CurrencyReason::ShopUpgrade},
        {BuildingType::Fireworks, CurrencyReason::FireworksFestival},
        {BuildingType::WishingWell, CurrencyReason::WishingWell},
        {BuildingType::Picnic, CurrencyReason::ServiceUpgrade},
        {BuildingType::Bench, CurrencyReason::ServiceUpgrade},
        {BuildingType::Toilet, CurrencyReason::ServiceUpgrade},
        {BuildingType::Tree, CurrencyReason::AttractionUpgrade},
        {BuildingType::Funny, CurrencyReason::AttractionUpgrade},
    };
    for (const auto& [type, reason] : cases) EXPECT_EQ(Reason(type, false), reason) << int(type);
    // For the big show the second argument decides between two reasons; the types above are tried
    // only with false.
    EXPECT_EQ(Reason(BuildingType::BigShow, false), CurrencyReason::BigShowRenovate);
    EXPECT_EQ(Reason(BuildingType::BigShow, true), CurrencyReason::BigShowImprove);
}

// ---- evolve -------------------------------------------------------------------------------------

TEST_F(ActionsTest, EvolveStartsTheNextEvolutionOnceItsModulesAreAtTheirLimitAndPaysItsPrice) {
    const auto* row = w.manager.GetBuilding(kRide);
    ASSERT_NE(row, nullptr);
    auto record = Record(kRide);
    ASSERT_NE(record, nullptr);
    // An evolution is paid in the soft currency of the current park, so the test asks the ledger
    // which one that is instead of assuming gold.
    const Currency soft = ledger.CurrentPark().SoftCurrency();
    {
        SCOPED_TRACE("modules below their limit: nothing offered");
        SetBalance(soft, 1000000);
        // With a million in hand the answer is Unavailable and not NotEnoughCurrency: the modules'
        // limits block the evolution, not its price.
        EXPECT_EQ(Actions::Evolve(ctx, kRide).Query().refusal, ActionRefusal::Unavailable);
    }
    // The modules stay at their limit for all the cases below, which therefore differ only in
    // balance and in free builders.
    for (const auto& module : row->modules) w.manager.MaximizeModule(kRide, module);
    // The next step is the one above the saved evolution level. Its first entry supplies the price
    // and the object expected in the event.
    auto next = w.manager.GetEvolutions(kRide, record->evolutionLevel + 1);
    ASSERT_FALSE(next.empty());
    const int64_t price = next.front()->evolutionCost();
    // The affordable case has to stay last, because it starts the evolution and so changes the
    // ride's record for whatever would follow.
    struct Case {
        const char* name;
        int64_t balance;
        bool buildersBusy;
        ActionRefusal refusal;
    } cases[] = {
        {"one coin short", price - 1, false, ActionRefusal::NotEnoughCurrency},
        {"every builder busy", price, true, ActionRefusal::Unavailable},
        {"affordable", price, false, ActionRefusal::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetBalance(soft, c.balance);
        // A different ride under construction keeps the builder busy. Its date lies 100 seconds
        // ahead, so the timer is still running when the evolution is asked for.
        auto teacups = Record("ride_teacups");
        teacups->building = c.buildersBusy;
        teacups->buildDate = m_now.AddSeconds(100);
        Heard<GameEvents::EvolutionStarted> started;
        Heard<GameEvents::CurrencyChanged> changes;
        Actions::Evolve evolve(ctx, kRide);
        EXPECT_EQ(evolve.Query().refusal, c.refusal);
        EXPECT_EQ(evolve.Execute().refusal, c.refusal);
        if (c.refusal == ActionRefusal::None) {
            EXPECT_EQ(ledger.GetCurrency(soft), 0);
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started.events[0].buildingId, kRide);
            // Compared by address: the event must point to the very entry that GetEvolutions
            // returned above.
            EXPECT_EQ(started.events[0].evolution, next.front().get());
            ASSERT_EQ(changes.size(), 1u);
            // The metadata pointer is checked before it is used. A missing key or a value of
            // another type than std::string would throw in the next line and fail the test as
            // well.
            ASSERT_TRUE(changes.events[0].metadata);
            EXPECT_EQ(std::any_cast<std::string>(changes.events[0].metadata->at(Currencies::kPaidForRide)), kRide)
                << "the payment names the ride for its report";
        } else {
            EXPECT_EQ(ledger.GetCurrency(soft), c.balance);
            EXPECT_EQ(started.size(), 0u);
        }
        // Frees the builder again. Without this the affordable case, which comes after the busy
        // one, would be refused too.
        teacups->building = false;
    }
}

// ---- skip a construction ------------------------------------------------------------------------

TEST_F(ActionsTest, SkipConstructionForGemsFinishesTheTimerAndSavesOrRefusesWithoutPaying) {
    const Currency gems = ledger.CurrentPark().HardCurrency();
    struct Case {
        const char* name;
        bool running;
        int64_t gemsOver;  // above the price (negative: short)
        ActionRefusal refusal;
    } cases[] = {
        {"affordable", true, 0, ActionRefusal::None},
        {"one gem short", true, -1, ActionRefusal::NotEnoughCurrency},
        {"nothing under construction", false, 100, ActionRefusal::AlreadyDone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = Record("ride_teacups");
        record->building = c.running;
        record->buildDate = m_now.AddSeconds(3600);
        // The price is worked out from the date on which the timer ends, so the test asks the
        // manager for it instead of fixing a number. With nothing running it counts as 0, and the
        // last case simply holds 100 gems.
        const int64_t price = c.running ? w.manager.GetSkipPrice(record->buildDate) : 0;
        // A running timer must cost something, or the case that is one gem short would ask for a
        // balance of -1.
        ASSERT_TRUE(!c.running || price > 0);
        SetBalance(gems, price + c.gemsOver);
        const int64_t before = ledger.GetCurrency(gems);
        const size_t saves = w.players.saves.size();
        Heard<GameEvents::BuildingTimerSkipped> skipped;
        Actions::SkipConstruction skip(ctx, "ride_teacups", Actions::SkipKind::Gems);
        const auto q = skip.Query();
        EXPECT_EQ(q.refusal, c.refusal);
        EXPECT_EQ(skip.Execute().refusal, c.refusal);
        if (c.refusal == ActionRefusal::None) {
            EXPECT_EQ(q.price, price);
            EXPECT_EQ(ledger.GetCurrency(gems), before - price);
            ASSERT_EQ(skipped.size(), 1u);
            EXPECT_EQ(skipped.events[0].buildingId, "ride_teacups");
            // Exactly one more save than before; the last entry is then the label of the save that
            // the skip made.
            ASSERT_EQ(w.players.saves.size(), saves + 1);
            EXPECT_EQ(w.players.saves.back(), "跳过建造时间");
        } else {
            EXPECT_EQ(ledger.GetCurrency(gems), before);
            EXPECT_EQ(skipped.size(), 0u);
            EXPECT_EQ(w.players.saves.size(), saves);
        }
        // The record is shared by all the cases, so the timer is switched off before the next one
        // sets its own state.
        record->building = false;
    }
}

TEST(SkipConstructionSeconds, WholeSecondsFloorAndStayInTheThirtyTwoBitRange) {
    struct Case {
        double seconds;
        int32_t whole;
    };
    // Flooring differs from a plain cast below zero: -0.5 gives -1, where a cast would give 0.
    // Casting a double outside the range of int32_t is undefined in C++, so such values stop at
    // the nearest limit. NaN compares false with both limits and has its own answer, 0.
    const Case cases[] = {
        {12.7, 12},
        {-0.5, -1},
        {2147483646.9, 2147483646},
        {1e12, std::numeric_limits<int32_t>::max()},   // a build date a century away
        {-1e12, std::numeric_limits<int32_t>::min()},  // or a century ago
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Actions::SkipConstruction::WholeSeconds(c.seconds), c.whole) << c.seconds;
}

TEST_F(ActionsTest, ACutOfATimerCenturiesLongReportsTheLargestSecondsNotANegativeCount) {
    std::vector<std::function<void()>> watching;
    // Showing an advertisement only stores its success callback. The test decides when, and
    // whether, it has been watched to the end by calling the stored function.
    ctx.showRewardedAd = [&](const std::string&, std::function<void()> onSuccess) { watching.push_back(std::move(onSuccess)); };
    auto record = Record("ride_teacups");
    record->building = true;
    // This is 6,307,200,000 seconds, almost three times the largest int32_t, 2,147,483,647.
    // Starting the product with a double matters, since the same product in int would overflow.
    record->buildDate = m_now.AddSeconds(200.0 * 365 * 24 * 3600);
    Heard<GameEvents::SkipTimerEvent> reports;
    Actions::SkipConstruction skip(ctx, "ride_teacups", Actions::SkipKind::Ad);
    ASSERT_TRUE(skip.Execute().Done());
    ASSERT_EQ(watching.size(), 1u);
    watching.back()();
    ASSERT_EQ(reports.events.size(), 1u);
    // The report's count stops at the limit instead of wrapping round to a negative number. The
    // cut itself is still the ordinary 600 seconds.
    EXPECT_EQ(reports.events.back().timerSecondsBeforeSkipping, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(reports.events.back().adSecondsSkipped, 600);
}

TEST_F(ActionsTest, AnAdvertisementCutsTheTimerOnlyOnItsSuccessAndOnlyUpToTheLimit) {
    std::vector<std::function<void()>> watching;  // the advertisements shown, each with its success
    std::vector<std::string> placements;
    ctx.showRewardedAd = [&](const std::string& placement, std::function<void()> onSuccess) {
        placements.push_back(placement);
        watching.push_back(std::move(onSuccess));
    };
    auto record = Record("ride_teacups");
    record->building = true;
    record->buildDate = m_now.AddSeconds(3600);
    Heard<GameEvents::BuildingSkipTime> cut;
    Heard<GameEvents::SkipTimerEvent> reports;

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("cut " + std::to_string(i + 1));
        Actions::SkipConstruction skip(ctx, "ride_teacups", Actions::SkipKind::Ad);
        // An advertisement skip has a price of 0, so this test never sets a balance of gems.
        ASSERT_TRUE(skip.Query().Allowed());
        EXPECT_EQ(skip.Query().price, 0);
        ASSERT_TRUE(skip.Execute().Done());
        // Execute reports Done as soon as the advertisement is shown. The timer, the save and the
        // events wait for the stored callback.
        ASSERT_EQ(watching.size(), size_t(i + 1));
        EXPECT_EQ(placements.back(), "fast_mfzs");
        EXPECT_EQ(cut.size(), size_t(i)) << "nothing before the advertisement ends";
        const size_t saves = w.players.saves.size();
        watching.back()();  // watched to the end, after the action has gone
        EXPECT_EQ(cut.size(), size_t(i + 1));
        EXPECT_EQ(record->skipped_by_ads, i + 1);
        // The cuts add up on the saved date: 3000 seconds remain after the first and 2400 after
        // the second.
        EXPECT_EQ((record->buildDate - m_now).TotalSeconds(), 3600 - 600 * (i + 1));
        EXPECT_EQ(w.players.saves.size(), saves + 1);
        EXPECT_EQ(reports.events.back().result, "ads");
        EXPECT_EQ(reports.events.back().adSecondsSkipped, 600);
        // The report gives the time left before its own cut, so it is one step behind the saved
        // date: 3600 for the first and 3000 for the second.
        EXPECT_EQ(reports.events.back().timerSecondsBeforeSkipping, 3600 - 600 * i);
    }
    // The saved count is now 2, the maximum set in the edited catalogue, so the refusal comes
    // while 2400 seconds still remain on the timer.
    Actions::SkipConstruction third(ctx, "ride_teacups", Actions::SkipKind::Ad);
    EXPECT_EQ(third.Query().refusal, ActionRefusal::Unavailable) << "two cuts are the limit";
    EXPECT_EQ(third.Query().refusalTextId, "SKIP_TIME_CUTS_USED_UP");
    EXPECT_EQ(third.Execute().refusal, ActionRefusal::Unavailable);
    EXPECT_EQ(watching.size(), 2u) << "no third advertisement is shown";
}

TEST_F(ActionsTest, AGemSkipPaysWithTheReasonOfItsTimerAndReportsTheBuilding) {
    const Currency gems = ledger.CurrentPark().HardCurrency();
    struct Case {
        const char* name;
        bool evolving;
        Currencies::CurrencyReason reason;
        const char* timer;
    } cases[] = {
        {"a construction", false, Currencies::CurrencyReason::SkipTimer, "new_ride"},
        {"an evolution", true, Currencies::CurrencyReason::EvolutionSkipTimer, "evolution"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = Record("ride_teacups");
        // Exactly one of the two flags is set, and the date written below belongs to that flag.
        // The action must tell from them which timer it is skipping, and so which reason and which
        // timer name to use.
        record->building = !c.evolving;
        record->evolving = c.evolving;
        (c.evolving ? record->evolveDate : record->buildDate) = m_now.AddSeconds(3600);
        // More than the price, which is not fixed here: the gems in the report are checked against
        // the payment's own change instead.
        SetBalance(gems, 1000);
        Heard<GameEvents::CurrencyChanged> changes;
        Heard<GameEvents::SkipTimerEvent> reports;
        Actions::SkipConstruction skip(ctx, "ride_teacups", Actions::SkipKind::Gems);
        ASSERT_TRUE(skip.Execute().Done());
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes.events[0].reason, c.reason);
        ASSERT_TRUE(changes.events[0].metadata);
        EXPECT_EQ(std::any_cast<std::string>(changes.events[0].metadata->at(Currencies::kPaidForRide)), "ride_teacups")
            << "the payment names the ride for its report";
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports.events[0].id, "ride_teacups");
        EXPECT_EQ(reports.events[0].timerType, c.timer);
        EXPECT_EQ(reports.events[0].result, "gems");
        // A payment is a negative change while the report counts the gems spent as positive, hence
        // the sign.
        EXPECT_EQ(reports.events[0].gemsSpentToSkip, -changes.events[0].delta);
        EXPECT_EQ(reports.events[0].timerSecondsBeforeSkipping, 3600);
        // Clears both flags, since the next case uses the same record with the other timer.
        record->building = record->evolving = false;
    }
}

// ---- expand an area -----------------------------------------------------------------------------

struct FakeAreas : ParksSystem::IAreaOffers {
    // Both known areas are on offer at 1000, including the one that is already open in the save.
    // Its AlreadyDone must therefore come from the save and not from a missing offer. An id with
    // no offer leads to Unavailable.
    std::optional<ParksSystem::AreaOffer> FindAreaOffer(const std::string& id) const override {
        if (id == "main_area_1" || id == "main_area_2") return ParksSystem::AreaOffer{"main", 1000, Currencies::CurrencyType::Soft};
        return std::nullopt;
    }
};

TEST_F(ActionsTest, ExpandAreaPaysOpensTheAreaInTheSaveAndGivesTheMainParksStars) {
    FakeAreas areas;
    ctx.expansions = &areas;
    // The affordable case comes last because it opens main_area_2 in the shared save; the case
    // that is one coin short needs that area still closed.
    struct Case {
        const char* name;
        std::string area;
        int64_t gold;
        ActionRefusal refusal;
    } cases[] = {
        {"one coin short", "main_area_2", 999, ActionRefusal::NotEnoughCurrency},
        {"an area already open", "main_area_1", 5000, ActionRefusal::AlreadyDone},
        {"an area nobody sells", "main_area_9", 5000, ActionRefusal::Unavailable},
        {"affordable", "main_area_2", 1000, ActionRefusal::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetBalance(Currency::Gold, c.gold);
        // Taken anew for each case, since the test checks how many stars were added and not what
        // the total is.
        const int64_t stars = ledger.GetCurrency(Currency::Star);
        Heard<GameEvents::ParkBeforeExpanded> bought;
        Actions::ExpandArea expand(ctx, c.area);
        EXPECT_EQ(expand.Query().refusal, c.refusal);
        const Actions::ActionResult result = expand.Execute();
        EXPECT_EQ(result.refusal, c.refusal);
        // The stars are reported in three places that must agree: this result, StarsGiven() on the
        // action, and the growth of the ledger's own balance.
        EXPECT_EQ(result.starsGiven, c.refusal == ActionRefusal::None ? 500 : 0) << "the stars for the plate's label";
        if (c.refusal == ActionRefusal::None) {
            EXPECT_EQ(ledger.GetCurrency(Currency::Gold), 0);
            EXPECT_TRUE(w.Main().IsAreaUnlocked(c.area));
            ASSERT_EQ(bought.size(), 1u);
            EXPECT_EQ(bought.events[0].id, c.area);
            EXPECT_EQ(ledger.GetCurrency(Currency::Star), stars + 500);
            EXPECT_EQ(expand.StarsGiven(), 500);
            // The balance is 0 by now, yet the answer is AlreadyDone and not NotEnoughCurrency: an
            // open area is recognised before the price matters.
            EXPECT_EQ(expand.Query().refusal, ActionRefusal::AlreadyDone) << "bought once";
        } else {
            EXPECT_EQ(ledger.GetCurrency(Currency::Gold), c.gold);
            EXPECT_EQ(bought.size(), 0u);
            EXPECT_EQ(ledger.GetCurrency(Currency::Star), stars);
            // A refusal leaves each area as it was: main_area_1 was open from the start and the
            // other two stay closed.
            EXPECT_EQ(w.Main().IsAreaUnlocked(c.area), c.area == "main_area_1");
        }
    }
}

// ---- buy a persistent park ----------------------------------------------------------------------

struct FakeIslands : ParksSystem::IWorldMapIslandsManager {
    // The one island on sale, at 5000 gold. It is the answer to every question about island
    // details, whatever name is asked for.
    ParksSystem::ParkIslandInfo tapped{"winter", 5000, Currency::Gold, {}};
    ParksSystem::WorldMapIslandState state = ParksSystem::WorldMapIslandState::ForSale;
    int bought = 0;
    // The overrides that do nothing or give a fixed answer are there because the interface demands
    // them. The test works through tapped, state and bought.
    void AddParkBoughtListener(const void*, BoughtCallback) override {}
    void RemoveParkBoughtListener(const void*) override {}
    const ParksSystem::ParkIslandInfo& CurrentParkIslandCostInfo() const override { return tapped; }
    void ParkIslandTapped(const std::string&, ParksSystem::WorldMapIslandState, Engine::Vector3) override {}
    void CreateParkDataIfNew(const std::string&) override {}
    // The park's name is ignored, so spooky also counts as for sale. Its refusal must therefore
    // come from the comparison with the tapped island.
    ParksSystem::WorldMapIslandState GetIslandState(const std::string&) const override { return state; }
    // Counts the purchase and changes the state, so that a later query finds the island already
    // bought. It takes no gold, which leaves the payment checked by the test to the action.
    void PersistentParkBought() override {
        ++bought;
        state = ParksSystem::WorldMapIslandState::Available;
    }
    void GoToCurrentPersistentPark() override {}
    ParksSystem::ParkIslandInfo GetParkIslandInfo(const std::string&) const override { return tapped; }
    std::string GetCurrentParkName() const override { return {}; }
    std::string GetLastPersistentParkName() const override { return {}; }
    std::string GetParkEntranceName(const std::string&) const override { return {}; }
    bool IsThisLastPlayedPark(const std::string&) const override { return false; }
};

TEST_F(ActionsTest, BuyPersistentParkPaysTheTappedIslandOnceAndRefusesAnyOther) {
    FakeIslands islands;
    ctx.islands = &islands;
    // The rows share one fake and depend on their order: the last expects the state left by the
    // third, and the expected count of purchases never falls.
    struct Case {
        const char* name;
        std::string park;
        int64_t gold;
        ActionRefusal refusal;
        int bought;  // purchases the service made so far
    } cases[] = {
        {"one coin short", "winter", 4999, ActionRefusal::NotEnoughCurrency, 0},
        {"not the island tapped", "spooky", 9000, ActionRefusal::Unavailable, 0},
        {"affordable", "winter", 5000, ActionRefusal::None, 1},
        {"already bought", "winter", 9000, ActionRefusal::AlreadyDone, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetBalance(Currency::Gold, c.gold);
        Actions::BuyPersistentPark buy(ctx, c.park);
        EXPECT_EQ(buy.Query().refusal, c.refusal);
        EXPECT_EQ(buy.Execute().refusal, c.refusal);
        EXPECT_EQ(islands.bought, c.bought);
        // After the purchase of 5000 exactly, nothing is left. The repeated purchase must leave
        // its 9000 alone, which shows that the price is not taken twice.
        EXPECT_EQ(ledger.GetCurrency(Currency::Gold), c.refusal == ActionRefusal::None ? 0 : c.gold);
    }
}

// ---- the lack popup and the action it holds -----------------------------------------------------

class LackPopup : public ActionsTest {
protected:
    Currencies::LackSoftCurrencyPopup* Open(const Actions::PlayerActionPtr& action) {
        auto* root = Engine::GameObject::Create("Popups");
        auto* popup = Currencies::LackSoftCurrencyPopup::Build(root->transform());
        // The popup receives a plain pointer, so the fixture has to keep this object alive. The
        // next Open replaces it, so only the newest popup may be tapped.
        intents = std::make_unique<Actions::PlayerActions>(ctx);
        popup->Construct(&ledger, &w.config, &w.players, intents.get());
        // The parameter has already turned the caller's pointer to a concrete action into a
        // PlayerActionPtr, so every test stores the held action under this key with the same type.
        popup->Metadata = Popups::MakeMetadata({{"name", std::string("test")}, {Actions::kBlockedActionKey, action}});
        return popup;
    }
    static constexpr int64_t kRate = 100;  // coins per gem in the built-in settings
    std::unique_ptr<Actions::PlayerActions> intents;
};

TEST_F(LackPopup, ItSellsTheMissingGoldForGemsAndExecutesTheHeldUpgradeExactlyOnce) {
    auto saved = Record(kRide)->GetModuleById(kTicket);
    ASSERT_NE(saved, nullptr);
    saved->level = 0;
    const int64_t price = TicketCostAt(0);
    // Keeps the balance set below above zero, so that the player is short by one coin and not
    // without any.
    ASSERT_GT(price, 1);
    SetBalance(Currency::Gold, price - 1);
    SetBalance(Currency::Gems, 10);
    Heard<GameEvents::BuildingUpgraded> upgraded;
    auto* popup = Open(std::make_shared<Actions::UpgradeModule>(ctx, kRide, kTicket));
    // Gems are sold whole: a single missing coin still costs one gem, which brings 100 coins.
    EXPECT_EQ(popup->GemPrice(), 1) << "one coin short costs one gem";

    popup->OnAction();
    ASSERT_EQ(upgraded.size(), 1u);
    EXPECT_EQ(saved->level, 1);
    EXPECT_EQ(ledger.GetCurrency(Currency::Gems), 9);
    // One gem turns price - 1 into price + 99, and the upgrade then takes the price, which leaves
    // 99.
    EXPECT_EQ(ledger.GetCurrency(Currency::Gold), kRate - 1) << "the rest of the converted gem stays";
}

TEST_F(LackPopup, AHeldActionThatCannotRunAnyMoreTakesNoGemsAndOneThatStillRefusesTakesNothingMore) {
    struct Case {
        const char* name;
        ActionRefusal before;  // how the action answers when the player taps
        ActionRefusal after;   // how it answers once the gems are converted
        int64_t gemsTaken;
        int executed;
    } cases[] = {
        {"short of gold: converted, then executed", ActionRefusal::None, ActionRefusal::None, 1, 1},
        {"no longer on offer", ActionRefusal::Unavailable, ActionRefusal::Unavailable, 0, 0},
        {"already done meanwhile", ActionRefusal::AlreadyDone, ActionRefusal::AlreadyDone, 0, 0},
        {"refused after the conversion", ActionRefusal::None, ActionRefusal::Unavailable, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 50 against a price of 120 leaves 70 missing, which one gem covers: 50 + 100 = 150. The
        // gold then ends at 30 if the action runs, at 150 if it refuses after the conversion, and
        // at 50 if no gem was taken.
        SetBalance(Currency::Gold, 50);
        SetBalance(Currency::Gems, 10);
        auto action = std::make_shared<TestSupport::PricedAction>(&ledger, Currency::Gold, 120);
        action->forced = c.before;
        // The conversion's gold arrives: from then on the action answers `after`.
        struct Switch {
            TestSupport::PricedAction* action;
            ActionRefusal after;
            void On(const GameEvents::CurrencyChanged& e) {
                // The held action's own payment also raises this event, so the reason is checked.
                // The positive change picks the moment when the gold has come in, after the
                // popup's first look at the action and before it runs.
                if (e.reason == CurrencyReason::SoftConvertion && e.delta > 0) action->forced = after;
            }
        } flip{action.get(), c.after};
        VEventManager::Listen(&flip, &Switch::On);
        auto* popup = Open(action);
        popup->OnAction();
        // The listener is registered by the address of a local object, so it has to be removed
        // before that object leaves scope at the end of this pass. Only EXPECT checks stand in
        // this loop, so none of them can leave it early.
        VEventManager::Unlisten(&flip, &Switch::On);
        EXPECT_EQ(ledger.GetCurrency(Currency::Gems), 10 - c.gemsTaken);
        EXPECT_EQ(action->executed, c.executed);
        EXPECT_EQ(ledger.GetCurrency(Currency::Gold), c.executed ? 50 + c.gemsTaken * kRate - 120 : 50 + c.gemsTaken * kRate);
    }
}

}  // namespace

// ---- unlock a handbook entry --------------------------------------------------------------------

TEST_F(ActionsTest, UnlockHandbookEntryPaysItsPriceAndAnnouncesTheEntryOnceOrRefusesWithoutPaying) {
    struct Case {
        int64_t balance;
        Actions::ActionRefusal refusal;
    };
    // The two balances lie on either side of the price of 30: with 29 nothing may change, and with
    // 30 the purchase leaves exactly 0.
    for (const Case& c : {Case{29, Actions::ActionRefusal::NotEnoughCurrency}, Case{30, Actions::ActionRefusal::None}}) {
        SCOPED_TRACE(c.balance);
        SetBalance(Currency::Gold, c.balance);
        Heard<GameEvents::PriceBuyhandbookEvent> unlocked;
        // The entry's id and the flag come back unchanged in the event as m_id and m_isStaff. The
        // currency and the price are given by the caller, so no catalogue is needed to know what
        // to charge.
        Actions::UnlockHandbookEntry unlock(ctx, "DogTeam", true, Currency::Gold, 30);
        const auto q = unlock.Query();
        EXPECT_EQ(q.refusal, c.refusal);
        EXPECT_EQ(q.price, 30);
        EXPECT_EQ(ledger.GetCurrency(Currency::Gold), c.balance) << "a query pays nothing";
        const auto result = unlock.Execute();
        EXPECT_EQ(result.refusal, c.refusal);
        if (c.refusal == Actions::ActionRefusal::None) {
            EXPECT_EQ(ledger.GetCurrency(Currency::Gold), 0);
            ASSERT_EQ(unlocked.events.size(), 1u);
            EXPECT_EQ(unlocked.events[0].m_id, "DogTeam");
            EXPECT_TRUE(unlocked.events[0].m_isStaff);
        } else {
            EXPECT_EQ(ledger.GetCurrency(Currency::Gold), c.balance);
            EXPECT_TRUE(unlocked.events.empty());
        }
    }
}
