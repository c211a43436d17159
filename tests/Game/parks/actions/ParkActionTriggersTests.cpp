// The park-action counter's live triggers: which rows each game event advances, with their filters.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FakePlayerService.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/config/BuildingContentRows.h"
#include "Game/config/Buildings.h"
#include "Game/config/ProgressionRows.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/config/Config.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/parks/actions/ParkActionsService.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace {

using namespace Bustlefield;
using Buildings = VModules::GameConfiguration::ConfigLoader::Buildings;
using ParkBuildings::BuildingCategory;
using ParkBuildings::BuildingType;

// A player with an empty set of parks. The map is present but holds nothing, so no park's save
// adds to the starting counts.
struct FakePlayer : TestSupport::FakePlayerService {
    FakePlayer() { progress.parksData.emplace(); }
};

// Most kinds have a plain row and a filtered one, so a case can show that both advance or that the
// filter holds. An ad at level 3 moves "ads" alone, while level 5 also moves "ads_fifth".
constexpr const char* kSheets = R"({
  "parkActions": [
    {"id": "bought", "type": 1}, {"id": "bought_teacups", "type": 1, "attraction": "teacups"},
    {"id": "bought_spooky", "type": 1, "parkId": "spooky"},
    {"id": "ads", "type": 4}, {"id": "ads_fifth", "type": 4, "level": 5},
    {"id": "shop", "type": 17}, {"id": "ticket", "type": 16}, {"id": "bus", "type": 15},
    {"id": "service", "type": 19}, {"id": "ride", "type": 20}, {"id": "ride_teacups", "type": 20, "attraction": "teacups"},
    {"id": "like", "type": 22}, {"id": "like_cute", "type": 23}, {"id": "like_funny", "type": 24},
    {"id": "evolution", "type": 2}, {"id": "evolution_2", "type": 2, "level": 2}, {"id": "opened", "type": 26},
    {"id": "construction_opened", "type": 28}, {"id": "evolution_opened", "type": 27},
    {"id": "mascot", "type": 13}, {"id": "mascot_m2", "type": 13, "mascot": "m2"}, {"id": "trophy_t1", "type": 21, "trophy": "t1"}],
  "modules": [
    {"id": "entrance_ticket", "statModified": 1}, {"id": "entrance_bus", "statModified": 18}, {"id": "entrance_other", "statModified": 2}]
})";

// Makes a configuration row with just the fields the cases vary. The events carry pointers to
// these rows, so the results are kept in named locals that outlive each raise.
Buildings Row(const std::string& id, BuildingCategory category, BuildingType type) {
    Buildings row;
    row.id = id;
    row.category = category;
    row.type = type;
    return row;
}

// Runs a table of events through one counter. The counts build up from case to case, so each case
// is judged by its change and not by an absolute value: "ads" is raised by both ad cases.
TEST(ParkActionTriggers, LiveEventsAdvanceTheRowsTheirFiltersMatch) {
    auto config = std::make_shared<Config>();
    config->UpdateConfig(Config::ConfigDataNew::FromJson(kSheets));
    FakePlayer player;
    Progression::ParkActionsService counter(config.get(), &player);
    counter.Initialize();
    counter.SetCurrentPark("main");
    std::vector<std::string> announced;
    // Announcements are recorded as well as counts, so a row that advances without being
    // announced, or the reverse, fails the test.
    counter.OnParkActionTriggered().Add(&announced, [&](const auto& row, IParkActionTarget*) { announced.push_back(row.id); });
    auto& bus = VEventManager::EventManager::Instance();

    const Buildings teacups = Row("teacups", BuildingCategory::Attraction, BuildingType::Cute);
    const Buildings bench = Row("bench", BuildingCategory::Services, BuildingType::Bench);
    const Buildings toilet = Row("toilet", BuildingCategory::Services, BuildingType::Toilet);
    const Buildings burger = Row("burger", BuildingCategory::Services, BuildingType::Food);
    // The entrance belongs to no category, so its upgrades have to be told apart by its type and
    // the module.
    const Buildings entrance = Row("entrance", BuildingCategory::None, BuildingType::Entrance);
    const Buildings carousel = Row("carousel", BuildingCategory::Attraction, BuildingType::Funny);
    VModules::GameConfiguration::ConfigLoader::Evolutions evolutionRow;
    // Step 2 matches the level filter of "evolution_2", so starting this evolution moves the
    // filtered row along with the plain one.
    evolutionRow.evolutionStep = 2;
    const ParkBuildings::BuildingEvolutionInfo secondEvolution(evolutionRow, 1.0f);
    VModules::GameConfiguration::ConfigLoader::Trophies trophy;
    trophy.id = "t1";
    // Each case pairs an event with the exact rows it must advance; an empty list means that
    // nothing may move. The functions capture locals by reference and so must run inside this
    // test.
    const struct {
        const char* what;
        std::function<void()> raise;
        std::vector<std::string> rows;
    } cases[] = {
        {"ride placed",
         [&] {
             bus.Raise(GameEvents::BuildingPlaced{
                 .building = &teacups, .slotIndex = 0, .placedFromCheat = false, .actionTarget = nullptr});
         },
         {"bought", "bought_teacups"}},
        {"decoration placed",
         [&] {
             // Even the unfiltered "bought" row ignores this placement, because the bench is in
             // the services category and not an attraction.
             bus.Raise(GameEvents::BuildingPlaced{
                 .building = &bench, .slotIndex = -1, .placedFromCheat = false, .actionTarget = nullptr});
         },
         {}},
        {"advertisement", [&] { bus.Raise(GameEvents::AdSeenEvent{.level = 3}); }, {"ads"}},
        {"fifth advertisement", [&] { bus.Raise(GameEvents::AdSeenEvent{.level = 5}); }, {"ads", "ads_fifth"}},
        {"shop upgrade",
         [&] {
             // The module id "m" is not in the sheet, so this upgrade is sorted by the building's
             // type alone.
             bus.Raise(GameEvents::BuildingUpgraded{
                 .buildingId = "burger", .buildingConfig = &burger, .moduleId = "m", .moduleInfo = nullptr});
         },
         {"shop"}},
        {"ticket upgrade",
         [&] {
             // The three entrance cases differ only in their module id. The module's statModified
             // in the sheet decides the row: 1 moves "ticket", 18 moves "bus", and 2 moves
             // neither.
             bus.Raise(GameEvents::BuildingUpgraded{.buildingId = "entrance",
                                                    .buildingConfig = &entrance,
                                                    .moduleId = "entrance_ticket",
                                                    .moduleInfo = nullptr});
         },
         {"ticket"}},
        {"bus upgrade",
         [&] {
             bus.Raise(GameEvents::BuildingUpgraded{.buildingId = "entrance",
                                                    .buildingConfig = &entrance,
                                                    .moduleId = "entrance_bus",
                                                    .moduleInfo = nullptr});
         },
         {"bus"}},
        {"other entrance module",
         [&] {
             bus.Raise(GameEvents::BuildingUpgraded{.buildingId = "entrance",
                                                    .buildingConfig = &entrance,
                                                    .moduleId = "entrance_other",
                                                    .moduleInfo = nullptr});
         },
         {}},
        {"bench upgrade",
         [&] {
             bus.Raise(GameEvents::BuildingUpgraded{
                 .buildingId = "bench", .buildingConfig = &bench, .moduleId = "m", .moduleInfo = nullptr});
         },
         {"service"}},
        {"toilet upgrade",
         [&] {
             // A toilet shares the bench's category but moves no row, so "service" depends on the
             // building's type and not on its category.
             bus.Raise(GameEvents::BuildingUpgraded{
                 .buildingId = "toilet", .buildingConfig = &toilet, .moduleId = "m", .moduleInfo = nullptr});
         },
         {}},
        {"ride upgrade",
         [&] {
             // A ride other than teacups moves the plain row only, which shows that the attraction
             // filter on "ride_teacups" holds.
             bus.Raise(GameEvents::BuildingUpgraded{
                 .buildingId = "carousel", .buildingConfig = &carousel, .moduleId = "m", .moduleInfo = nullptr});
         },
         {"ride"}},
        {"teacups upgrade",
         [&] {
             bus.Raise(GameEvents::BuildingUpgraded{
                 .buildingId = "teacups", .buildingConfig = &teacups, .moduleId = "m", .moduleInfo = nullptr});
         },
         {"ride", "ride_teacups"}},
        {"cute like",
         [&] { bus.Raise(GameEvents::LikeCollectedEvent{.likeType = Visitors::LikeType::Cute}); },
         {"like", "like_cute"}},
        {"like without a kind",
         [&] { bus.Raise(GameEvents::LikeCollectedEvent{.likeType = Visitors::LikeType::None}); },
         {"like"}},
        {"second evolution started",
         [&] {
             // The step is passed both inside the evolution and as its own field. Taking the field
             // from the evolution keeps the two equal.
             bus.Raise(GameEvents::EvolutionStarted{.buildingId = "teacups",
                                                    .evolution = &secondEvolution,
                                                    .actionTarget = nullptr,
                                                    .evolutionStep = secondEvolution.evolutionStep()});
         },
         {"evolution", "evolution_2"}},
        {"ride opened",
         [&] { bus.Raise(GameEvents::BuildingOpened{.building = &teacups, .actionTarget = nullptr}); },
         {"opened", "construction_opened"}},
        {"decoration opened",
         [&] { bus.Raise(GameEvents::BuildingOpened{.building = &bench, .actionTarget = nullptr}); },
         {}},
        {"evolved ride reopened",
         [&] {
             // This event names the ride by id and gives no configuration row. It counts as an
             // opening, but as "evolution_opened" and not "construction_opened", which the first
             // opening above moves.
             GameEvents::EvolutionPopupHidden hidden;
             hidden.buildingId = "teacups";
             hidden.newLevel = 2;
             bus.Raise(hidden);
         },
         {"opened", "evolution_opened"}},
        {"mascot level",
         [&] {
             // One level gained by m1 moves the plain row by 1 and leaves "mascot_m2" alone.
             bus.Raise(Mascot::UpdateMascotLevelEvent{
                 .mascotId = "m1", .previousLevel = 1, .newLevel = 2, .mascotRarity = Gacha::Rarity::None});
         },
         {"mascot"}},
        {"trophy tier",
         [&] {
             // The row advances on a tier change even though trophyUnlocked is false; the filter
             // is matched against the id of the trophy pointed to.
             bus.Raise(GameEvents::TrophyTierUpdateEvent{
                 .trophy = &trophy, .tierData = Progression::TrophyProgressionInTierData{}, .trophyUnlocked = false});
         },
         {"trophy_t1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be a copy: a reference to the live counts would change with the event and hide the
        // difference.
        const auto before = counter.ParkActionsTimesTriggered();
        // Emptied for each case, so that the comparison below sees this event's announcements
        // alone.
        announced.clear();
        c.raise();
        // Compares order as well as content. The expected ids follow the order of the rows in the
        // sheet, so "like" comes before "like_cute".
        EXPECT_EQ(announced, c.rows);
        // Goes through all rows and not just the expected ones, so an unwanted advance elsewhere
        // is caught too.
        for (const auto& [id, count] : counter.ParkActionsTimesTriggered()) {
            const bool advanced = std::find(c.rows.begin(), c.rows.end(), id) != c.rows.end();
            // at throws for an unknown id, so every row must already have an entry before the
            // event, even at 0.
            EXPECT_EQ(count, before.at(id) + (advanced ? 1 : 0)) << id;
        }
    }
    // "ride placed" moved "bought" while the current park was "main", so the same kind restricted
    // to "spooky" must still be at 0.
    EXPECT_EQ(counter.ParkActionsTimesTriggered().at("bought_spooky"), 0) << "another park's row";
    // The handler writes to a local list that is destroyed before the counter, so it is removed
    // while both still exist.
    counter.OnParkActionTriggered().Remove(&announced);
    counter.Dispose();
}

}  // namespace
