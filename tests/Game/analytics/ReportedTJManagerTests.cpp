// The pass's two reports to the publisher's statistics, with the attribute
// names the statistics service expects; the reports analytics makes from the
// done events of an upgrade, a currency change and a placement.
#include "tests/Game/platform_bridge/BridgeFixture.h"

#include "Game/analytics/PublisherStatistics.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "Game/analytics/ReportedTJManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/config/Buildings.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "VEventManager/EventManager.h"

namespace A = Engine::Android;
using Qn::TextMap;

namespace {

using PassReports = BridgeTest;

TEST_F(PassReports, TheFirstOpeningAndEachClaimedRewardCarryTheirAttributes) {
    Publisher();
    // Static, so the lambdas in the table can use it with an empty capture list.
    static Qn::TjStatisticsReports reports;
    struct Case {
        const char* name;
        std::function<void()> report;
        const char* event;
        TextMap attributes;
    };
    const Case cases[] = {
        {"first opening", [] { Bustlefield::Analytics::ReportedTJManager::TJ_Self_GetPanda(&reports, 3, 12); }, "self_getpanda",
         TextMap{{"Extension", "3"}, {"star", "12"}}},
        {"paid track", [] { Bustlefield::Analytics::ReportedTJManager::TJ_Self_PandaReward(&reports, true, 4, "pass_gems_4"); }, "self_pandareward",
         TextMap{{"reardType", "pay"}, {"num", "4"}, {"reardID", "pass_gems_4"}}},
        {"free track", [] { Bustlefield::Analytics::ReportedTJManager::TJ_Self_PandaReward(&reports, false, 1, "pass_gold_1"); }, "self_pandareward",
         TextMap{{"reardType", "free"}, {"num", "1"}, {"reardID", "pass_gold_1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the calls of the previous row, so that the single call looked up below belongs
        // to this report.
        A::ClearCalls();
        c.report();
        auto call = OnlyCall("TJCustomEvent");
        EXPECT_EQ(A::AsString(call.args[0]), c.event);
        // Compares the whole map, so an extra or absent attribute fails as well as a wrong one.
        // Numbers travel as text: the 3 and 12 of the first row must arrive as "3" and "12".
        EXPECT_EQ(std::get<A::JavaMap>(call.args[1]).entries, c.attributes);
    }
}

using DoneEventReports = BridgeTest;

// Feeds one live statistics object from the event bus and reads what reaches the platform call:
// first an upgrade, then three currency changes, then a table of placements, and last a change
// raised after disposal.
TEST_F(DoneEventReports, AnUpgradeAReportedCurrencyChangeAndAPurchaseReachTheStatisticsFromTheirEvents) {
    Publisher();
    Bustlefield::Analytics::PublisherStatistics statistics;
    Qn::TjStatisticsReports reports;
    statistics.Construct(&reports);
    statistics.Initialize();
    auto& bus = VEventManager::EventManager::Instance();
    // Drops whatever the setup above may have called, since the next lookup expects a single call.
    A::ClearCalls();
    // The two levels are treated differently: evolutionLevel 2 goes out unchanged as level_id "2",
    // while level 3 goes out one higher, as attribute_level "4". The ride id is not among the
    // attributes.
    bus.Raise(GameEvents::BuildingUpgraded{
        .buildingId = "ride_carousel", .moduleId = "ride_carousel_ticket", .rideId = "carousel", .evolutionLevel = 2, .level = 3});
    auto upgrade = OnlyCall("TJCustomEvent");
    EXPECT_EQ(A::AsString(upgrade.args[0]), "self_upgrade");
    EXPECT_EQ(std::get<A::JavaMap>(upgrade.args[1]).entries,
              (TextMap{{"item_id", "ride_carousel"}, {"level_id", "2"}, {"attribute_id", "ride_carousel_ticket"}, {"attribute_level", "4"}}));

    using Bustlefield::Currencies::Currency;
    using Bustlefield::Currencies::CurrencyReason;
    // Three changes follow without clearing in between, and one call is expected in all. The Star
    // change is dropped for its currency, the Gold one for its reason, and the Gems spend is
    // reported.
    A::ClearCalls();
    bus.Raise(GameEvents::CurrencyChanged{.currency = Currency::Star, .delta = 5, .reason = CurrencyReason::Mission, .before = 0, .after = 5});
    bus.Raise(GameEvents::CurrencyChanged{
        .currency = Currency::Gold, .delta = 40, .reason = CurrencyReason::EntranceIncome, .before = 10, .after = 50});
    bus.Raise(GameEvents::CurrencyChanged{
        .currency = Currency::Gems, .delta = -30, .reason = CurrencyReason::SkipTimer, .before = 100, .after = 70});
    auto change = OnlyCall("TJCustomEvent");
    EXPECT_EQ(A::AsString(change.args[0]), "pay_token_change") << "neither the Star nor a steady income is reported";
    // The amount is sent without its sign: a delta of -30 becomes change_token "30", and
    // add_reduce "2" marks the decrease. The balances before and after are copied from the event.
    EXPECT_EQ(std::get<A::JavaMap>(change.args[1]).entries,
              (TextMap{{"token_type", "Gems"}, {"before_token", "100"}, {"change_token", "30"}, {"after_token", "70"},
                       {"add_reduce", "2"}, {"reason", "SkipTimer"}}));

    // Only a copy the player paid for is a purchase.
    VModules::GameConfiguration::ConfigLoader::Buildings teacups;
    teacups.id = "ride_teacups";
    struct Placement {
        const char* name;
        GameEvents::BuildingPlaced event;
        bool reported;
    };
    // The rows vary one condition at a time. The decoration with slot -1 is still reported, so the
    // slot does not decide. The panel's row has bought set and is held back all the same, and a
    // null building must be passed over without being read.
    const Placement placements[] = {
        {"a bought ride", {.building = &teacups, .slotIndex = 2, .bought = true}, true},
        {"a bought decoration", {.building = &teacups, .slotIndex = -1, .objectName = "deco 1", .bought = true}, true},
        {"the free first build or a stored copy", {.building = &teacups, .slotIndex = 2, .bought = false}, false},
        {"the developers' panel", {.building = &teacups, .slotIndex = 2, .placedFromCheat = true, .bought = true}, false},
        {"no row", {.building = nullptr, .bought = true}, false},
    };
    for (const auto& p : placements) {
        SCOPED_TRACE(p.name);
        A::ClearCalls();
        GameEvents::BuildingPlaced placed = p.event;
        bus.Raise(placed);
        if (!p.reported) {
            EXPECT_TRUE(A::CallsTo("TJCustomEvent").empty());
            // The lookup below expects a call, so a row that reports nothing has to stop here.
            continue;
        }
        auto buy = OnlyCall("TJCustomEvent");
        EXPECT_EQ(A::AsString(buy.args[0]), "self_buy");
        // The building's id is the one attribute; the slot and the object name stay out of the
        // report.
        EXPECT_EQ(std::get<A::JavaMap>(buy.args[1]).entries, (TextMap{{"item_id", "ride_teacups"}}));
    }

    // Has to come before the end of the test: statistics was given the address of reports, and
    // reports, declared later, is destroyed first.
    statistics.Dispose();
    A::ClearCalls();
    bus.Raise(GameEvents::CurrencyChanged{.currency = Currency::Gems, .delta = 1, .reason = CurrencyReason::Purchase});
    EXPECT_TRUE(A::CallsTo("TJCustomEvent").empty()) << "nothing is heard once disposed";
}

}  // namespace
