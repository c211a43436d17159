// The built-in configuration's buildings: every park has its rides, food
// stands, services and decorations, each with its unlock rule, its addresses
// and its texts in both languages, and the catalogue builds from them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/buildings/catalogue/BuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/parks/ParksManager.h"
#include "Game/parks/ParksParser.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/ConfigProgressSource.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Csv.h"
#include "tests/support/FakePlayerService.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
namespace P = Bustlefield::Progress;

namespace {

// A table that cannot be loaded is recorded as a failure but does not stop the test here. The
// caller gets an empty list, and its size checks or key lookups then catch the gap.
std::vector<std::string> Table(const std::string& name) {
    auto text = Engine::Resources::LoadText("Localization/" + name);
    EXPECT_TRUE(text.has_value()) << name;
    return text ? VModules::Localization::CsvReader(*text).ReadAll() : std::vector<std::string>{};
}

// SetCurrentPark writes straight into the progress object that the test fills and reads, so a park
// switch made through the service shows up there.
struct SavedPlayers : TestSupport::FakePlayerService {
    SavedPlayers() { firstSession = true; }
    void SetCurrentPark(const std::string& parkId) override { progress.SetCurrentPark(parkId); }
};

}  // namespace

TEST(BuiltInCatalogue, EveryParkHasEachKindOfBuildingWithItsUnlockAddressesAndTexts) {
    Config config;
    ASSERT_TRUE(config.UpdateConfig(Config::LoadBuiltInDocument(Config::ResourcePath)));
    const auto ids = Table("IDENTIFIERS");
    const auto english = Table("English");
    const auto chinese = Table("Chinese Simplified");
    // The tables are matched by position: entry i of the identifiers belongs to entry i of each
    // language. A shorter language table would be read past its end below, so a size mismatch ends
    // the test here.
    ASSERT_EQ(ids.size(), english.size());
    ASSERT_EQ(ids.size(), chinese.size());
    std::map<std::string, size_t> line;
    // If an identifier occurs twice, its last position wins.
    for (size_t i = 0; i < ids.size(); ++i) line[ids[i]] = i;
    // The ASSERT inside the lambda returns from the lambda alone. A key missing from the tables
    // skips its two language checks, and the loop goes on to the next text.
    auto expectText = [&](const std::string& key, const std::string& who) {
        auto it = line.find(key);
        ASSERT_NE(it, line.end()) << who << ": " << key << " is not in the tables";
        // A text that merely repeats its key counts as untranslated.
        EXPECT_NE(english[it->second], key) << who << ": no English text for " << key;
        EXPECT_NE(chinese[it->second], key) << who << ": no Chinese text for " << key;
    };

    for (const auto& content : config.ParksContent()) {
        SCOPED_TRACE("park " + content.id);
        auto unlocks = ParksSystem::ParksParser::ParseUnlockableBuildings(content.unlockableBuildingIds);
        // The four flags gather over all buildings of one park and are judged together after the
        // loop.
        bool ride = false, food = false, service = false, decoration = false;
        for (const auto& id : content.buildingIds) {
            const auto* b = config.Data().GetBuildings(id);
            // The record is dereferenced right below, so an id without one has to end the test.
            // The later checks use EXPECT and let the remaining buildings be examined.
            ASSERT_NE(b, nullptr) << id;
            EXPECT_EQ(b->park, content.id) << id;
            EXPECT_TRUE(unlocks.count(id)) << id << " has no unlock condition";
            EXPECT_EQ(b->icon, "icon_" + id);
            EXPECT_EQ(b->template_, "prefab_" + id);
            ride = ride || b->category == BuildingCategory::Attraction;
            food = food || (b->category == BuildingCategory::Services && b->type == BuildingType::Food);
            // Food stands share the Services category with the other services and are told apart
            // by type. A park with three food stands and nothing else in Services therefore fails
            // on the service flag.
            service = service || (b->category == BuildingCategory::Services && b->type != BuildingType::Food);
            decoration = decoration || b->category == BuildingCategory::Decoration;
            // A building of category None needs no texts, but it has already passed the park,
            // unlock, icon and template checks above.
            if (b->category == BuildingCategory::None) continue;
            expectText(b->title, id);
            if (!b->description.empty()) expectText(b->description, id);
        }
        EXPECT_TRUE(ride && food && service && decoration);
    }
}

TEST(BuiltInCatalogue, BuildsForEveryParkWithoutAConfigurationError) {
    // The world is shared by the tests of the process, so it is emptied before this one builds its
    // managers.
    Engine::World::Instance().Reset();
    Config config;
    ASSERT_TRUE(config.UpdateConfig(Config::LoadBuiltInDocument(Config::ResourcePath)));
    // Progress is handed a pointer to this source. Declaring it before the players means it is
    // destroyed after them.
    P::ConfigProgressSource source(config);
    SavedPlayers players;
    players.progress.SetupConfig(&source);
    players.progress.parksData.emplace();
    for (const char* park : {"main", "spooky", "space", "winter"}) {
        auto data = std::make_shared<P::ParkData>();
        // The area id is built from the park id, so "main" starts with "main_area_1" open. The
        // availability check further down depends on it.
        data->unlockedAreas.emplace({park + std::string("_area_1")});
        (*players.progress.parksData)[park] = data;
    }
    ParksSystem::ParksManager parks(&players, &config);
    parks.Initialize();
    VEventManager::EventManager::Instance().Raise(Configs::ConfigLoadedEvent{});
    BuildingsManager manager(&config, &players, nullptr, nullptr, &parks);
    // The capture starts before Initialize so that errors logged while the catalogue is built are
    // caught as well.
    Engine::Log::Capture log;
    manager.Initialize();
    // Fired after Initialize, so that handlers connected there take part.
    players.playerDataLoaded();
    for (const char* park : {"main", "spooky", "space", "winter"}) {
        SCOPED_TRACE(park);
        parks.UpdateCurrentPark(park);
        ASSERT_NE(manager.BuildingsCurrentPark(), nullptr);
        EXPECT_EQ(manager.BuildingsCurrentPark()->size(), parks.ParksContent()->TryGet(park)->buildingIds.size());
        // The park records found their catalogue: one record per listed building.
        EXPECT_EQ(players.progress.parksData->at(park)->buildingsData->size(), manager.BuildingsCurrentPark()->size());
        // With the first area open, every first-area building is available.
        for (const auto& record : *manager.BuildingsCurrentPark()) {
            // A building at most one expansion away belongs to the first area, which the setup
            // opened. Those further away are not judged here.
            if (manager.GetExpansionsToUnlockBuilding(record->id()) <= 1) {
                EXPECT_NE(record->State, BuildingState::Locked) << record->id();
            }
        }
        // Each park is closed before the loop selects the next one.
        VEventManager::EventManager::Instance().Raise(
            GameEvents::ParkUninitialised{.parkId = park, .goingToWorldMap = false});
    }
    // Warnings are tolerated; a line at Error level fails the test and prints its text.
    for (const auto& l : log.Lines()) EXPECT_NE(l.level, Engine::Log::Level::Error) << l.text;
    // The building manager was given a pointer to the parks manager, so it is disposed first.
    manager.Dispose();
    parks.Dispose();
}
