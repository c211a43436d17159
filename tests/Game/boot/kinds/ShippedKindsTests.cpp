// Every component kind the buildings and the visitors register for scene
// files is used by a shipped level or template: a kind no data names is a
// behaviour no player meets. The kinds are the ones the registrations add on
// top of the engine's; the data is every file under Data/Scenes and
// Data/Templates, read as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Paths.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/attractions/AttractionKinds.h"
#include "Game/buildings/builders/Builders.h"
#include "Game/buildings/construction/UnderConstruction.h"
#include "Game/buildings/decorations/Barrier.h"
#include "Game/buildings/decorations/DecorationNotification.h"
#include "Game/buildings/entrance/EntranceKinds.h"
#include "Game/buildings/mascots/Mascot.h"
#include "Game/buildings/multicart/MultiCart.h"
#include "Game/buildings/placed/BuildingKinds.h"
#include "Game/buildings/placement/DecorationKinds.h"
#include "Game/buildings/queues/QueueKinds.h"
#include "Game/buildings/rides/RideVehicles.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/buildings/trophies/TrophyBuilding.h"
#include "Game/buildings/vaults/MoneyVault.h"
#include "Game/buildings/visuals/BuildingVisuals.h"
#include "Game/visitors/accessories/VisitorLike.h"
#include "Game/visitors/body/VisitorBodyKinds.h"
#include "Game/visitors/conditions/VisitorConditions.h"
#include "Game/visitors/counting/CountVisitors.h"
#include "Game/visitors/kinds/VisitorKinds.h"
#include "Game/visitors/navigation/TileFlowController.h"
#include "Game/visitors/spawning/SpawningKinds.h"
#include "Game/visitors/visuals/EmotionVisuals.h"

using namespace Bustlefield;
namespace fs = std::filesystem;

namespace {

void CollectKinds(const nlohmann::json& node, std::set<std::string>& kinds) {
    if (node.is_object()) {
        if (auto it = node.find("kind"); it != node.end() && it->is_string()) kinds.insert(it->get<std::string>());
        for (const auto& [key, value] : node.items()) CollectKinds(value, kinds);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectKinds(value, kinds);
    }
}

std::set<std::string> KindsInShippedData() {
    std::set<std::string> kinds;
    for (const char* folder : {"Scenes", "Templates"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(Engine::Paths::DataDir()) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const auto doc = nlohmann::json::parse(in, nullptr, false);
            EXPECT_FALSE(doc.is_discarded()) << entry.path();
            CollectKinds(doc, kinds);
        }
    return kinds;
}

}  // namespace

TEST(ShippedKinds, EveryBuildingAndVisitorKindIsNamedByAShippedLevelOrTemplate) {
    namespace Kinds = Engine::SceneFiles::ComponentKinds;
    Engine::SceneKinds::RegisterEngineKinds();
    const auto engine = Kinds::Names();
    const std::vector<std::function<void()>> registrations{
        ParkBuildings::RegisterBuildingKinds, ParkBuildings::RegisterQueueKinds, ParkBuildings::RegisterAttractionKinds,
        ParkBuildings::RegisterEntranceKinds, MoneyVaults::RegisterMoneyVaultKinds, ParkBuildings::RegisterBuildingVisualKinds,
        ParkBuildings::RegisterRideKinds, ParkBuildings::RegisterServiceKinds, ParkBuildings::RegisterConstructionKinds,
        Builders::RegisterBuilderKinds, MultiCart::RegisterMultiCartKinds, ParksSystem::RegisterDecorationKinds,
        ParkBuildings::RegisterDecorationBuildingKinds, ParkBuildings::RegisterTrophyBuildingKinds,
        Mascot::RegisterMascotKinds, ParkBuildings::RegisterDecorationNotificationKinds,
        Visitors::RegisterNavigationKinds, Visitors::RegisterVisitorBodyKinds, Visitors::RegisterSpawningKinds,
        Visitors::RegisterCountingKinds, Visitors::RegisterAccessoriesKinds,
        Visitors::RegisterConditionsKinds, Visitors::RegisterVisitorKinds, Visitors::RegisterVisualsKinds,
    };
    for (const auto& registration : registrations) registration();
    std::vector<std::string> registered;
    for (const auto& name : Kinds::Names())
        if (!std::binary_search(engine.begin(), engine.end(), name)) registered.push_back(name);
    // The crowd and the buildings register well over a hundred kinds; a registration lost here would pass vacuously.
    ASSERT_GT(registered.size(), 100u);

    // Kinds the game builds in code rather than from data, and the developers' own.
    const std::set<std::string> builtInCode{
        "EmotionVisual",        // the visitor panel's dials (Game/screens/visitorpanel) build their own
        "DebugVisitorSpawner",  // the developers' spawner, for their own test scenes
    };
    // Kinds for level designers that no shipped level uses yet: the visitor figure draws food and hats
    // itself, the levels' roads need no extra flow obstacle, and the multi-cart rides change state on
    // their path marks. Each name here is a behaviour still to be given to the players.
    const std::set<std::string> notYetPlaced{"FoodVisuals", "HatVisuals", "Obstacle", "MultiCartTriggerStateZone"};
    const auto used = KindsInShippedData();
    std::vector<std::string> unused;
    for (const auto& name : registered)
        if (!used.count(name) && !builtInCode.count(name) && !notYetPlaced.count(name)) unused.push_back(name);
    // An exception that the data now names is stale.
    for (const auto& name : notYetPlaced) EXPECT_FALSE(used.count(name)) << name << " is placed now: drop it from the list";
    EXPECT_EQ(unused, std::vector<std::string>{}) << "registered kinds that no shipped level or template names";
}
