// The stat block of placed buildings, read from the built-in configuration
// through the real catalogue: module sums, the ticket, seat and service
// formulas, the boost list and how rides take mascot and trophy effects.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/buildings/catalogue/BuildingsManager.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/modules/RideBoosts.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigDataNew.h"
#include "Game/config/ConfigEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/parks/ParksManager.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/ConfigProgressSource.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "tests/support/FakePlayerService.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
namespace P = Bustlefield::Progress;
using Gacha::MascotEffect;

namespace {

// Writes a park change straight into the progress record, the same record whose currentParkData
// MainPark::Record reads. Without the override's write, the save's current park would not follow a
// switch.
struct SavedPlayers : TestSupport::FakePlayerService {
    SavedPlayers() { firstSession = true; }
    void SetCurrentPark(const std::string& parkId) override { progress.SetCurrentPark(parkId); }
};

using Patch = std::function<void(nlohmann::json&)>;

// Hands back a reference into the document, so an assignment through it edits the JSON that
// MainPark later dumps and parses. An unknown id throws, which keeps a misspelt patch from
// silently changing nothing. A missing sheet ends in the same throw: indexing creates it as null,
// and null has no rows to walk.
nlohmann::json& Row(nlohmann::json& doc, const char* sheet, const std::string& id) {
    for (auto& row : doc[sheet])
        if (row["id"] == id) return row;
    throw std::logic_error(id + " is not in " + sheet);
}

// The main park with its first area open, its catalogue built from the
// built-in configuration (patched where a case needs rows it lacks).
class MainPark {
public:
    // The steps depend on each other: the configuration is accepted before the progress source
    // wraps it, the save holds the park record before the parks manager starts, and both managers
    // are initialised before the main park becomes current. Missing or refused configuration
    // throws, so a case never runs on a half-built catalogue.
    explicit MainPark(const Patch& patch = {}) {
        Engine::World::Instance().Reset();
        auto text = Engine::Resources::LoadText(std::string(Config::ResourcePath) + ".json");
        if (!text) throw std::runtime_error("no built-in configuration");
        auto doc = nlohmann::json::parse(*text);
        // The patch edits the parsed document before it is dumped to text again, so altered rows
        // go through the same FromJson parsing and UpdateConfig check as the built-in ones.
        if (patch) patch(doc);
        auto document = VModules::GameConfiguration::ConfigLoader::ConfigDataNew::FromJson(doc.dump());
        if (!document || !config.UpdateConfig(document)) throw std::runtime_error("configuration refused");
        source = std::make_unique<P::ConfigProgressSource>(config);
        players.progress.SetupConfig(source.get());
        // The parks map is optional in the save and has to exist before the main park's record can
        // be put in it below.
        players.progress.parksData.emplace();
        auto data = std::make_shared<P::ParkData>();
        data->unlockedAreas.emplace({std::string("main_area_1")});
        (*players.progress.parksData)["main"] = data;
        parks = std::make_unique<ParksSystem::ParksManager>(&players, &config);
        parks->Initialize();
        // Raised while the parks manager is listening or not, but before the buildings manager
        // exists, so the latter cannot depend on hearing it and gets its own Initialize call.
        VEventManager::EventManager::Instance().Raise(Configs::ConfigLoadedEvent{});
        manager = std::make_unique<BuildingsManager>(&config, &players, nullptr, nullptr, parks.get());
        manager->Initialize();
        players.playerDataLoaded();
        parks->UpdateCurrentPark("main");
    }
    // The buildings manager goes first because it was given a raw pointer to the parks manager.
    // Both are disposed here, while the configuration and the players they point to are still
    // alive.
    ~MainPark() {
        manager->Dispose();
        parks->Dispose();
    }

    // The reference leads to the live record of the current park, so a write such as
    // evolutionLevel = 2 is what the next stat computation reads. It needs a current park; a
    // building without a record throws.
    P::BuildingsData& Record(const std::string& buildingId) {
        auto record = players.progress.currentParkData->GetBuildingData(buildingId);
        if (!record) throw std::logic_error("no record of " + buildingId);
        return *record;
    }
    // Stores the level unchecked, which lets the cases save 99 or -3. It recomputes nothing: a
    // stat block that already exists keeps its old figures until UpdateValues is called.
    void SetLevel(const std::string& buildingId, const std::string& moduleId, int32_t level) {
        auto module = Record(buildingId).GetModuleById(moduleId);
        if (!module) throw std::logic_error("no module record " + moduleId);
        module->level = level;
    }
    // Each call computes a new stat block from the save as it stands, so boosts added to an
    // earlier result are not in it.
    ModulesInfo Stats(const std::string& buildingId) { return ModulesInfo(buildingId, *manager, players); }

    // The declaration order matters: members are destroyed from the last to the first, so the
    // managers go before the players, the progress source and the configuration whose raw pointers
    // or references they were given.
    Config config;
    std::unique_ptr<P::ConfigProgressSource> source;
    SavedPlayers players;
    std::unique_ptr<ParksSystem::ParksManager> parks;
    std::unique_ptr<BuildingsManager> manager;
};

// Collects the kind of each boost event in the order raised. It is registered under its own
// address and unregistered in the destructor, so it must stay in place while it listens.
struct BoostEvents {
    BoostEvents() { VEventManager::Listen(this, &BoostEvents::On); }
    ~BoostEvents() { VEventManager::Unlisten(this, &BoostEvents::On); }
    void On(const GameEvents::BoostsUpdatedEvent& e) { kinds.push_back(e.boostType); }
    std::vector<BoostType> kinds;
};

}  // namespace

TEST(ModulesInfo, SumsTheCarouselModulesAtTheirSavedLevels) {
    MainPark park;
    {
        auto stats = park.Stats("ride_carousel");
        // Level 0 everywhere; the entertainer waits for the second evolution.
        EXPECT_EQ(stats.TicketPrice(), 5);
        EXPECT_EQ(stats.Seats(), 4);
        // Taken from the top of the seats list and not from the saved level, which is why it is 12
        // both here and after the seats module is raised.
        EXPECT_EQ(stats.MaxSeats(), 12);
        EXPECT_EQ(stats.QueueLength(), 6);
        EXPECT_FLOAT_EQ(stats.ServiceTime(), 0.0f);  // a ride's length comes from its laps and speed
        EXPECT_FLOAT_EQ(stats.Stats().entryTicketBoost, 1.0f);
        EXPECT_FLOAT_EQ(stats.BoostSpeed(), 1.0f);
        // The ticket module comes first and costs least.
        EXPECT_EQ(stats.MinUpgradeCost(), 50);
    }
    park.SetLevel("ride_carousel", "ride_carousel_ticket", 2);
    park.SetLevel("ride_carousel", "ride_carousel_seats", 99);  // beyond the list: the top level
    park.SetLevel("ride_carousel", "ride_carousel_speed", 3);
    auto stats = park.Stats("ride_carousel");
    EXPECT_EQ(stats.TicketPrice(), 12);
    EXPECT_EQ(stats.Seats(), 12);
    EXPECT_EQ(stats.MaxSeats(), 12);
    EXPECT_FLOAT_EQ(stats.BoostSpeed(), 1.82f);  // the speed module's top level: +82 %
    // A recomputation follows the save.
    park.SetLevel("ride_carousel", "ride_carousel_ticket", 0);
    // The same object goes from 12 back to 5: the saved level has dropped from 2 to 0, and the
    // sums start afresh instead of adding to the earlier ones.
    stats.UpdateValues();
    EXPECT_EQ(stats.TicketPrice(), 5);
}

TEST(ModulesInfo, EntryTicketBoostRoundsHalfToEven) {
    struct Case {
        int32_t boostPercent;  // the entertainer's value at its level
        int64_t price;         // of the base ticket 5
    };
    // 5 x 1.5 = 7.5 -> 8; 5 x 0.5 = 2.5 -> 2; 5 x 1.25 = 6.25 -> 6; 5 x 2 = 10.
    for (Case c : {Case{50, 8}, Case{-50, 2}, Case{25, 6}, Case{100, 10}}) {
        SCOPED_TRACE(c.boostPercent);
        // The value list is fixed once the catalogue is built, so each percentage needs a park of
        // its own.
        MainPark park([&](nlohmann::json& doc) {
            Row(doc, "modules", "ride_carousel_entertainer")["statValues"] = {0, c.boostPercent};
        });
        // The entertainer counts only from the second evolution. Without this line its boost would
        // be left out and each case would give the base price of 5.
        park.Record("ride_carousel").evolutionLevel = 2;
        park.SetLevel("ride_carousel", "ride_carousel_entertainer", 1);
        EXPECT_EQ(park.Stats("ride_carousel").TicketPrice(), c.price);
    }
}

TEST(ModulesInfo, ModulesLockedByEvolutionAddNothingUntilTheBuildingEvolves) {
    MainPark park;
    // The level is saved while the building is still at its first evolution, so the module has a
    // value to give but is locked. Once evolved, the same saved level turns 5 into 7.5, rounded to
    // 8.
    park.SetLevel("ride_carousel", "ride_carousel_entertainer", 2);  // +50 %
    auto stats = park.Stats("ride_carousel");
    EXPECT_EQ(stats.TicketPrice(), 5);
    park.Record("ride_carousel").evolutionLevel = 2;
    stats.UpdateValues();
    EXPECT_EQ(stats.TicketPrice(), 8);
    EXPECT_FLOAT_EQ(stats.Stats().entryTicketBoost, 1.5f);
}

TEST(ModulesInfo, FirstCountedModuleSetsTheCheapestUpgradeWhateverItsCurrency) {
    // The ticket module paid in gems at 5000 comes first and sets the figure;
    // the seats module (soft, 100) lowers it; the queue module (gems, 10) cannot.
    MainPark park([](nlohmann::json& doc) {
        auto& ticket = Row(doc, "modules", "ride_carousel_ticket");
        ticket["currencyType"] = 2;
        ticket["levelupCost"] = {5000, 6000, 7000, 8000, 9000};
        auto& queue = Row(doc, "modules", "ride_carousel_queue");
        queue["currencyType"] = 2;
        queue["levelupCost"] = {10, 20, 30};
    });
    EXPECT_EQ(park.Stats("ride_carousel").MinUpgradeCost(), 100);

    // A soft module that resets with evolutions costs the evolution's
    // coefficient times its price: the speed module's 150 x 1.5 at the first
    // evolution, x 2 at the second; the seats module (100) then lowers it.
    MainPark speedFirst([](nlohmann::json& doc) {
        // Replacing the list makes the speed module the first and only one counted, so the figure
        // is its own price: 150 x 1.5 = 225.
        Row(doc, "buildings", "ride_carousel")["modules"] = {"ride_carousel_speed"};
    });
    EXPECT_EQ(speedFirst.Stats("ride_carousel").MinUpgradeCost(), 225);
    // Only the record changes; the next Stats call reads it and applies the second coefficient,
    // 150 x 2 = 300.
    speedFirst.Record("ride_carousel").evolutionLevel = 2;
    EXPECT_EQ(speedFirst.Stats("ride_carousel").MinUpgradeCost(), 300);
    MainPark seatsLower([](nlohmann::json& doc) {
        Row(doc, "buildings", "ride_carousel")["modules"] = {"ride_carousel_speed", "ride_carousel_seats"};
    });
    EXPECT_EQ(seatsLower.Stats("ride_carousel").MinUpgradeCost(), 100);
}

TEST(ModulesInfo, MissingRowsRecordsAndModulesFallBackToDefaults) {
    MainPark park([](nlohmann::json& doc) {
        // The unknown module stands between two real ones, so the 4 seats expected below show that
        // the sum carries on past it.
        Row(doc, "buildings", "ride_carousel")["modules"] = {"ride_carousel_ticket", "no_such_module",
                                                             "ride_carousel_seats"};
    });
    {
        // The stats are computed, and the error logged, as the object is constructed, so the
        // capture has to be open before Stats is called.
        Engine::Log::Capture log;
        auto stats = park.Stats("ride_carousel");
        EXPECT_EQ(stats.TicketPrice(), 5);
        EXPECT_EQ(stats.Seats(), 4);
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Missing module data: no_such_module"));
    }
    for (const char* id : {"no_such_building", "deco_tree_oak"}) {
        SCOPED_TRACE(id);
        auto stats = park.Stats(id);
        EXPECT_EQ(stats.Stats(), ModulesInfo::ModuleStats{});
        EXPECT_EQ(stats.TicketPrice(), 0);
        EXPECT_EQ(stats.Seats(), 0);
        // Speed is a factor, so its default is the neutral 1, while the price and the seats, being
        // sums, default to 0.
        EXPECT_FLOAT_EQ(stats.BoostSpeed(), 1.0f);
    }
}

TEST(ModulesInfo, EmptyValueListsAndNegativeSavedLevelsAreSkippedWithAnError) {
    MainPark park([](nlohmann::json& doc) { Row(doc, "modules", "ride_carousel_queue")["statValues"] = nlohmann::json::array(); });
    park.SetLevel("ride_carousel", "ride_carousel_ticket", -3);
    // Opened after the park is built and before the stats are, so the errors looked for come from
    // the computation itself.
    Engine::Log::Capture log;
    auto stats = park.Stats("ride_carousel");
    EXPECT_EQ(stats.TicketPrice(), 5);  // counted at the first level
    EXPECT_EQ(stats.QueueLength(), 0);  // nothing to add
    EXPECT_EQ(stats.Seats(), 4);        // the modules after it still count
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "saved level -3"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "has no values"));
}

TEST(ModulesInfo, BoostsMultiplyTicketSeatsAndServiceTime) {
    MainPark park;
    park.SetLevel("entrance_main", "entrance_main_ticket", 4);  // 10
    auto entrance = park.Stats("entrance_main");
    ASSERT_EQ(entrance.TicketPrice(), 10);
    // The float 1.1f lies slightly above 1.1. In double precision 10 x 1.1f is about 11.0000002,
    // whose ceiling would be 12; rounded to single precision the product is exactly 11. Changing
    // the type of this calculation would change the price.
    entrance.AddBoost("trophy_tournament", BoostType::TicketPrice, InfluenceType::Park, 1.1f);
    EXPECT_EQ(entrance.TicketPrice(), 11);  // the ceiling of the single-precision product

    park.SetLevel("deco_bench", "deco_bench_seats", 1);  // 3 seats
    auto bench = park.Stats("deco_bench");
    ASSERT_EQ(bench.Seats(), 3);
    // Visitor boosts act on the seats and round down, 3 x 1.5 = 4.5 to 4, unlike the ticket boost,
    // which rounds up. The 4 of MaxSeats below equals it by coincidence, since it comes from the
    // value list.
    bench.AddBoost("visitors", BoostType::BoostBusVisitors, InfluenceType::Park, 1.5f);
    EXPECT_EQ(bench.Seats(), 4);  // floor of 4.5
    EXPECT_EQ(bench.MaxSeats(), 4);  // the top level, unboosted

    park.SetLevel("fireworks_launcher", "fireworks_launcher_show", 0);  // a 60 s show
    auto launcher = park.Stats("fireworks_launcher");
    ASSERT_FLOAT_EQ(launcher.ServiceTime(), 60.0f);
    // A service boost divides the time, so a factor above 1 shortens the show: 60 / 2 = 30.
    launcher.AddBoost("mascot_panda", BoostType::ServiceTime, InfluenceType::Visitor, 2.0f);
    EXPECT_FLOAT_EQ(launcher.ServiceTime(), 30.0f);
    // The boosts survive a recomputation.
    launcher.UpdateValues();
    EXPECT_FLOAT_EQ(launcher.ServiceTime(), 30.0f);
}

TEST(ModulesInfo, BoostsOfOneKindCombineAndLeaveWithTheirAppliers) {
    MainPark park;
    auto stats = park.Stats("ride_carousel");
    BoostEvents events;

    stats.AddBoost("a", BoostType::TicketPrice, InfluenceType::Attraction, 1.2f);
    stats.AddBoost("b", BoostType::TicketPrice, InfluenceType::Park, 1.5f);
    // Boosts of one kind add their parts above 1: 1 + 0.2 + 0.5 = 1.7. Multiplying the factors
    // would give 1.8.
    EXPECT_NEAR(stats.GetBoostValue(BoostType::TicketPrice), 1.7f, 1e-6f);
    EXPECT_FALSE(stats.HasBoost(BoostType::ServiceTime));
    EXPECT_FLOAT_EQ(stats.GetBoostValue(BoostType::ServiceTime), 1.0f);

    // Adding again from the same applier and kind sets its value; another kind is a second entry.
    stats.AddBoost("a", BoostType::TicketPrice, InfluenceType::Attraction, 1.3f);
    EXPECT_NEAR(stats.GetBoostValue(BoostType::TicketPrice), 1.8f, 1e-6f);
    stats.AddBoost("a", BoostType::ServiceTime, InfluenceType::Attraction, 1.25f);
    // The three entries are a and b for the ticket and a for the service time; setting a's ticket
    // boost again replaced its value without adding a fourth.
    ASSERT_EQ(stats.GetBoostsInfo().size(), 3u);
    EXPECT_FLOAT_EQ(stats.GetBoostValue(BoostType::ServiceTime), 1.25f);
    // An update reaches the applier's first entry only.
    EXPECT_TRUE(stats.TryUpdateBoost("a", 1.1f));
    // Only a's ticket entry changed, from 1.3 to 1.1, giving 1 + 0.1 + 0.5 = 1.6.
    EXPECT_NEAR(stats.GetBoostValue(BoostType::TicketPrice), 1.6f, 1e-6f);
    EXPECT_FALSE(stats.TryUpdateBoost("nobody", 2.0f));

    // Removing with another kind than the applier's first entry, or an unknown applier, does nothing.
    events.kinds.clear();
    // The first entry of applier a is its ticket boost, so a request for the service kind does not
    // match it and its service entry stays.
    stats.RemoveBoost("a", BoostType::ServiceTime);
    stats.RemoveBoost("nobody", BoostType::TicketPrice);
    EXPECT_TRUE(events.kinds.empty());
    EXPECT_EQ(stats.GetBoostsInfo().size(), 3u);

    stats.RemoveBoost("a", BoostType::TicketPrice);
    EXPECT_FLOAT_EQ(stats.GetBoostValue(BoostType::TicketPrice), 1.5f);
    stats.RemoveBoost("b", BoostType::TicketPrice);
    EXPECT_FALSE(stats.HasBoost(BoostType::TicketPrice));
    // One event per removal that took effect; the two refused ones above raised none.
    EXPECT_EQ(events.kinds, (std::vector<BoostType>{BoostType::TicketPrice, BoostType::TicketPrice}));

    // Boosts that combine to exactly 1 leave no entry.
    stats.AddBoost("c", BoostType::BoostBusVisitors, InfluenceType::Park, 1.5f);
    stats.AddBoost("d", BoostType::BoostBusVisitors, InfluenceType::Park, 0.5f);
    // The parts cancel out, 1 + 0.5 - 0.5 = 1, and the seats stay at the unboosted 4.
    EXPECT_FALSE(stats.HasBoost(BoostType::BoostBusVisitors));
    EXPECT_EQ(stats.Seats(), 4);

    stats.Dispose();
    EXPECT_TRUE(stats.GetBoostsInfo().empty());
    EXPECT_EQ(stats.TicketPrice(), 0);
}

TEST(ModulesInfo, TheCatalogueHoldsPlacedCopiesWeakly) {
    MainPark park;
    auto stats = std::make_shared<ModulesInfo>("ride_carousel", *park.manager, park.players);
    auto& dictionary = park.manager->BuildingsCurrentPark()->front()->ModulesInfoDictionary();
    dictionary["ride_carousel_0"] = stats;
    // The dictionary does not own the stats, so an entry must be locked before use. After the
    // reset the key is still there, but locking it gives null.
    EXPECT_EQ(dictionary["ride_carousel_0"].lock()->TicketPrice(), 5);
    stats.reset();
    EXPECT_EQ(dictionary["ride_carousel_0"].lock(), nullptr);
}

TEST(RideBoosts, EffectsMapToTheBoostKindOfTheBuildingsThatTakeThem) {
    struct Case {
        MascotEffect effect;
        BuildingType type;
        BuildingCategory category;
        std::optional<BoostType> kind;
    };
    const Case cases[] = {
        {MascotEffect::BoostBusVisitors, BuildingType::Entrance, BuildingCategory::None, BoostType::BoostBusVisitors},
        {MascotEffect::BoostBusVisitors, BuildingType::Thrill, BuildingCategory::Attraction, std::nullopt},
        {MascotEffect::BoostIncomeRides, BuildingType::Funny, BuildingCategory::Attraction, BoostType::TicketPrice},
        {MascotEffect::BoostIncomeRides, BuildingType::Entrance, BuildingCategory::None, std::nullopt},
        {MascotEffect::BoostIncomeRides, BuildingType::Food, BuildingCategory::Services, std::nullopt},
        {MascotEffect::BoostTicketEntrance, BuildingType::Entrance, BuildingCategory::None, BoostType::TicketPrice},
        {MascotEffect::BoostTicketEntrance, BuildingType::Funny, BuildingCategory::Attraction, std::nullopt},
        {MascotEffect::BoostTicket, BuildingType::Funny, BuildingCategory::Attraction, std::nullopt},
    };
    for (const auto& c : cases) {
        // Effect x 100 + type gives each row of the table its own number, so a failure tells which
        // pair it was.
        SCOPED_TRACE(static_cast<int>(c.effect) * 100 + static_cast<int>(c.type));
        EXPECT_EQ(RideBoostKind(c.effect, c.type, c.category), c.kind);
    }
}

TEST(RideBoosts, ConfiguredTrophiesBoostTheRidesAndTheEntranceTheyAreFor) {
    MainPark park;
    const auto* rides = park.config.Data().GetTrophies("rides_built");
    const auto* visitors = park.config.Data().GetTrophies("visitors");
    ASSERT_TRUE(rides && visitors);
    const auto* carouselRow = park.config.Data().GetBuildings("ride_carousel");
    const auto* entranceRow = park.config.Data().GetBuildings("entrance_main");

    // Saved before the entrance's stats are built, since they would not follow a later change by
    // themselves. With 6 per bus, the boost of 1.5 gives the 9 expected below.
    park.SetLevel("entrance_main", "entrance_main_bus_capacity", 1);  // 6 per bus
    auto carousel = park.Stats("ride_carousel");
    auto entrance = park.Stats("entrance_main");
    // Takes the applier, effect and influence from the configured trophy, so the cases vary only
    // the value and the receiver. An empty receiver names no particular building.
    auto effect = [](const auto* trophy, float value, std::string receiver) {
        return GameEvents::BoostEffectUpdatedEvent{.effectApplierId = trophy->id,
                                                   .effect = trophy->effect,
                                                   .value = value,
                                                   .effectReceiverId = std::move(receiver),
                                                   .influenceType = trophy->influenceType};
    };
    // Ride income reaches every ride of the park, not the entrance.
    EXPECT_TRUE(ApplyBoostEffect(carousel, effect(rides, 1.5f, ""), "ride_carousel", carouselRow->type,
                                 carouselRow->category));
    EXPECT_FALSE(ApplyBoostEffect(entrance, effect(rides, 1.5f, ""), "entrance_main", entranceRow->type,
                                  entranceRow->category));
    EXPECT_EQ(carousel.TicketPrice(), 8);  // ceiling of 7.5
    // Bus visitors go to the entrance, and only when meant for it.
    EXPECT_FALSE(ApplyBoostEffect(entrance, effect(visitors, 1.5f, "entrance_spooky"), "entrance_main",
                                  entranceRow->type, entranceRow->category));
    EXPECT_TRUE(ApplyBoostEffect(entrance, effect(visitors, 1.5f, "entrance_main"), "entrance_main",
                                 entranceRow->type, entranceRow->category));
    EXPECT_EQ(entrance.Seats(), 9);

    // The marker shows for a source that influences attractions, on an open ride.
    EXPECT_FALSE(ShowsBoostMarker(carousel.GetBoostsInfo(), true));  // the trophy influences the park
    carousel.AddBoost("mascot_robot", BoostType::TicketPrice, InfluenceType::Attraction, 1.2f);
    EXPECT_TRUE(ShowsBoostMarker(carousel.GetBoostsInfo(), true));
    // The list still holds the attraction boost that showed the marker a line earlier; the closed
    // ride alone hides it.
    EXPECT_FALSE(ShowsBoostMarker(carousel.GetBoostsInfo(), false));
}
