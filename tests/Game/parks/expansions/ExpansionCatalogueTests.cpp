// The expansion catalogue's prices and the park-action counts they scale by.
#include <gtest/gtest.h>

#include <climits>

#include "Engine/Core/Log.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "tests/Game/parks/expansions/ExpansionFixtures.h"

namespace Bustlefield::ExpansionTests {
namespace {

using Currencies::Currency;
using Currencies::CurrencyType;
using VEventManager::EventManager;

class ExpansionCatalogue : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Instance().Reset(); }
    void TearDown() override {
        ParksSystem::ParkExpansionInfo::SetupRoundValues(1000, 2);
        Engine::World::Instance().Reset();
    }
    void Expanded(const std::string& id, int level) {
        EventManager::Instance().Raise(
            GameEvents::ParkExpanded{.level = level, .id = id, .isDefaultExpansion = false, .actionTarget = nullptr});
    }
    int Count(const std::string& action) { return s.actions.ParkActionsTimesTriggered().at(action); }
    Services s;
};

TEST_F(ExpansionCatalogue, EachAreaTakesItsParksCurrencyAndItsConfiguredPrice) {
    s.player.Park("main", {"main_area_1"});
    s.StartProject();
    s.LoadSave();
    s.StartBaseParks();
    EXPECT_EQ(s.catalogue->ParkExpansions().size(), 10u);
    ASSERT_EQ(s.catalogue->ParkExpansionsByPark().at("spooky").size(), 2u);
    EXPECT_EQ(s.catalogue->ParkExpansionsByPark().at("main").front()->Id, "main_area_1");
    auto& gems = s.Expansion("main_gems");
    EXPECT_EQ(gems.Currency, Currency::Emeralds);  // the main park's special currency
    EXPECT_EQ(gems.CurrencyType, CurrencyType::Special);
    EXPECT_EQ(s.Expansion("spooky_area_2").Currency, Currency::Special);  // the spooky park's soft currency
    EXPECT_EQ(s.Expansion("main_area_3").listUnlockableIds, (std::vector<std::string>{"Bandstand", "SharkAttack"}));
    // A count of 1 is the ladder's first step (1.0); no ladder and an unknown ladder keep the configured price.
    EXPECT_EQ(s.Expansion("main_area_2").Price(), 1000);
    EXPECT_EQ(gems.Price(), 50);
    EXPECT_EQ(s.Expansion("main_unknown_ladder").Price(), 700);
}

TEST_F(ExpansionCatalogue, LiveExpansionsClimbTheLadderAndItsLastStepHolds) {
    s.player.Park("main", {"main_area_1"});
    s.StartProject();
    s.LoadSave();
    s.parks.UpdateCurrentPark("main");
    s.StartBaseParks();
    auto& second = s.Expansion("main_area_2");
    int refreshed = 0;
    second.MultiplierApplied.Add(this, [&] { ++refreshed; });
    struct Step { int count; int64_t second; int64_t third; };
    // Entry k is the product of the first k+1 factors: 1, 1.25, 1.5; above the threshold two digits stay.
    const Step steps[] = {{2, 1200, 5000}, {3, 1500, 6000}, {4, 1500, 6000}, {7, 1500, 6000}};
    int count = Count("pa_expand");
    for (const auto& step : steps) {
        while (count < step.count) Expanded("main_area_x", ++count);
        SCOPED_TRACE(step.count);
        EXPECT_EQ(Count("pa_expand"), step.count);
        EXPECT_EQ(second.Price(), step.second);
        EXPECT_EQ(s.Expansion("main_area_3").Price(), step.third);
    }
    EXPECT_EQ(refreshed, 6);
    EXPECT_EQ(s.Expansion("main_gems").Price(), 50);
    second.MultiplierApplied.Remove(this);
}

TEST_F(ExpansionCatalogue, ABuiltCatalogueTakesTheCountsRebuiltFromTheSaveBeforeIt) {
    // The save holds three open areas of the main park: the counter rebuilds
    // during start-up, long before the base-parks context builds the catalogue.
    s.player.Park("main", {"main_area_1", "main_area_2", "main_area_3"});
    s.player.Park("spooky", {"spooky_area_1"});
    s.StartProject();
    s.LoadSave();
    EXPECT_EQ(Count("pa_expand"), 3);
    EXPECT_EQ(Count("pa_spooky_expand"), 1);
    s.StartBaseParks();
    EXPECT_EQ(s.Expansion("main_area_3").Price(), 6000);   // 4,000 x 1.5, not the configured 4,000
    EXPECT_EQ(s.Expansion("spooky_area_2").Price(), 1000);  // its own ladder, by the spooky park's count
}

TEST_F(ExpansionCatalogue, PricesAreScaledAsSinglePrecisionFloatsThenRounded) {
    s.player.Park("main", {});
    s.StartProject();
    s.LoadSave();
    s.StartBaseParks();
    struct Case { const char* id; float factor; int threshold; int64_t expected; };
    const Case cases[] = {
        {"main_area_4", 1.f, INT_MAX, 123456792},  // 123,456,789 has no exact float
        {"main_123456", 1.f, 1000, 120000},
        {"main_1999", 0.5f, 1000, 1000},           // 999.5 rounds to even, 1000
        {"main_1999", 0.25f, 1000, 500},           // 499.75 stays under the threshold
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ParksSystem::ParkExpansionInfo::SetupRoundValues(c.threshold, 2);
        s.Expansion(c.id).ApplyMultiplier(c.factor);
        EXPECT_EQ(s.Expansion(c.id).Price(), c.expected);
    }
}

TEST_F(ExpansionCatalogue, TheCounterCountsAreaActionsByParkAndLevel) {
    s.player.Park("spooky", {"spooky_area_1", "spooky_area_2", "spooky_area_3"});
    s.player.Park("main", {"main_area_1", "main_area_2"});
    s.StartProject();
    s.LoadSave();
    EXPECT_EQ(Count("pa_expand"), 2);
    EXPECT_EQ(Count("pa_spooky_expand"), 3);
    EXPECT_EQ(Count("pa_third_area"), 1);                // the spooky park reached three areas
    EXPECT_EQ(Count("park_specific_main_area_2"), 1);  // its area is open and its number reaches the level
    // Live, in the current park only; a level row counts the expansion that reaches its level.
    s.parks.UpdateCurrentPark("main");
    Expanded("main_area_3", 3);
    EXPECT_EQ(Count("pa_expand"), 3);
    EXPECT_EQ(Count("pa_spooky_expand"), 3);
    EXPECT_EQ(Count("pa_third_area"), 2);
    EXPECT_EQ(Count("park_specific_main_area_2"), 1);  // another area's number
    Expanded("main_area_2", 4);
    EXPECT_EQ(Count("park_specific_main_area_2"), 2);
    // The counter rebuilds once per load: a later configuration event does not count the save again.
    EventManager::Instance().Raise(Configs::ConfigLoadedEvent{});
    EXPECT_EQ(Count("pa_expand"), 4);

    struct Id { const char* id; int number; };
    for (const auto& c : {Id{"main_area_12", 12}, Id{"a1b2", 12}, Id{"main", 0}})
        EXPECT_EQ(Progression::ParkActionsService::NumberInId(c.id), c.number) << c.id;
}

TEST_F(ExpansionCatalogue, DisposingDropsTheCatalogueAndStopsListening) {
    s.player.Park("main", {"main_area_1"});
    s.StartProject();
    s.LoadSave();
    s.StartBaseParks();
    s.catalogue->Dispose();
    EXPECT_TRUE(s.catalogue->ParkExpansions().empty());
    EXPECT_TRUE(s.catalogue->ParkExpansionsByPark().empty());
    EXPECT_EQ(s.actions.OnParkActionTriggered().size(), 0u);
    EXPECT_EQ(s.actions.OnParkActionsProcessed().size(), 0u);
}

}  // namespace
}  // namespace Bustlefield::ExpansionTests
