// Every class the start-up makes available is met by a player: each kind the
// game registers for scene files is named by a shipped level or template
// (or is built in code by a named owner), and each class an installer binds
// is built by the running game's start-up (or waits, for a named reason, for
// the moment a player asks for it). A class reached only by its tests shows
// up here with its name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Paths.h"
#include "Engine/DI/Context.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/buildings/construction/UnderConstruction.h"
#include "Game/buildings/entrance/Entrance.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/buildings/services/PiggyBank.h"
#include "Game/config/lookups/AssetLists.h"
#include "Game/economy/PurchaseHandler.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/screens/hud/OfferHUDController.h"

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

// The kinds no shipped file names and the start-up does not build, each with who places it instead.
// The entries under "not yet placed" are behaviours still to be given to the players: each one
// that a shipped file or the running game comes to hold fails below until it leaves the list.
const std::map<std::string, std::string>& KindsPlacedOtherwise() {
    static const std::map<std::string, std::string> list{
        {"EmotionVisual", "built in code by the visitor panel's dials"},
        {"DebugVisitorSpawner", "the developers' spawner, for their own test scenes"},
        {"FoodVisuals", "placed by ride templates: the visitor figure draws its food itself until then"},
        {"HatVisuals", "placed by ride templates: the visitor figure draws its hat itself until then"},
        {"Obstacle", "placed by ride templates: the shipped roads need no extra flow obstacle"},
        {"MultiCartTriggerStateZone", "placed by ride templates: the multi-cart rides change state on their path marks"},
        {"ButtonPurchase", "built in code by the offer popups when an offer opens"},
        {"CurrencyTextColorChanger", "built in code by the task board popup when it opens"},
        {"CurrencyUpdater", "built in code by the lack-of-gems popup: the live gem balance"},
        {"RarityLevel", "built in code by the collection screen's cards: the level under its rarity"},
        {"PurchasePrice", "built in code by the shop tiles when the shop opens: a real-money price label"},
        {"PurchaseObjectToggle", "built in code by the shop tiles of a product bought once: the price until bought, the sold mark after"},
        {"HoldButtonLogic", "built in code by the developers' cheat menu: the camera inertia steps repeat while held"},
        // a kit widget with no screen to serve: every price the game asks is paid or handed to the
        // lack popup (a button that switched itself off when short would hide that way)
        {"VButtonCurrencyChanger", "no place: a short balance opens the lack popup, it does not disable the button"},
        {"InertiaDrag", "no place: every scene's camera rig glides after a flick itself (CameraMover's inertia); a second, event-driven glide would move it twice"},
        // level parts whose place is taken: the levels' visitors walk the painted navigation grid
        // (TileFlowController), a second steering of the same walkers would fight it, and the
        // attraction grid's marker holds nothing and does nothing
        {"FlowController", "no place: the painted navigation grid steers the levels' visitors"},
        {"AttractionGridController", "no place: an empty marker without fields or behaviour"},
    };
    return list;
}

}  // namespace

namespace {

// The engine's own kinds, read before the game adds its own (the registry is process-wide).
const std::vector<std::string>& EngineKinds() {
    static const std::vector<std::string> names = [] {
        Engine::SceneKinds::RegisterEngineKinds();
        return Engine::SceneFiles::ComponentKinds::Names();
    }();
    return names;
}

class RegisteredKinds : public TestSupport::InProcessGame {
protected:
    RegisteredKinds() : InProcessGame("kinds") {}
    static void SetUpTestSuite() { EngineKinds(); }
};

}  // namespace

TEST_F(RegisteredKinds, EverySceneKindIsNamedByShippedDataBuiltByTheRunningGameOrPlacedByANamedOwner) {
    namespace Kinds = Engine::SceneFiles::ComponentKinds;
    const auto& engine = EngineKinds();
    Launch(/*window=*/false);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    Engine::World::Instance().RunFrames(30);
    std::vector<std::string> game;
    for (const auto& name : Kinds::Names())
        if (!std::binary_search(engine.begin(), engine.end(), name)) game.push_back(name);
    // The game registers well over a hundred kinds; a registration lost here would pass vacuously.
    ASSERT_GT(game.size(), 150u);

    // What the running game holds now: the kinds its screens and effects build in code.
    std::set<std::string> live;
    const auto objects = Engine::World::Instance().AllObjects();
    for (const auto& name : game) {
        const auto* def = Kinds::Find(name);
        if (!def || !def->find) continue;
        for (auto* go : objects)
            if (go && def->find(*go)) {
                live.insert(name);
                break;
            }
    }
    const auto used = KindsInShippedData();
    const auto& otherwise = KindsPlacedOtherwise();
    std::vector<std::string> unplaced;
    for (const auto& name : game)
        if (!used.count(name) && !live.count(name) && !otherwise.count(name)) unplaced.push_back(name);
    std::string names;
    for (const auto& name : unplaced) names += "\n  " + name;
    EXPECT_TRUE(unplaced.empty()) << "registered kinds that no shipped level or template names and the game never builds:" << names;
    // An exception the data or the running game meets now, or one no longer registered, is stale.
    for (const auto& [name, why] : otherwise) {
        EXPECT_FALSE(used.count(name)) << name << " is placed by the data now: drop it from the list";
        EXPECT_FALSE(live.count(name)) << name << " is built by the running game now: drop it from the list";
        EXPECT_TRUE(std::find(game.begin(), game.end(), name) != game.end()) << name << " is no longer registered";
    }
}

namespace {

class RegisteredBindings : public TestSupport::InProcessGame {
protected:
    RegisteredBindings() : InProcessGame("bindings") {}
};

// Bindings the start-up of a new player's main park does not build yet, each
// with the moment that builds it.
const std::map<std::string, std::string>& BuiltLater() {
    static const std::map<std::string, std::string> list{
        {"Bustlefield::Tasks::TaskSlotFactory", "built when the task board popup first opens"},
        {"Bustlefield::Shops::IShopItemsFactory", "built when the shop or the lack popup's offer tile first shows"},
        {"Bustlefield::Collection::MascotCollectionItem::Factory", "built when the collection or a box-opening show first deals a mascot card"},
        {"Bustlefield::Collection::BuildingCollectionItem::Factory", "built when the collection or a box-opening show first deals an attraction card"},
        {"Bustlefield::Visitors::HandbookItemsFactory", "built when the handbook popup first opens"},
        {"Bustlefield::ParkTrophies::TrophyCollectionItem::Factory", "built when the collection's trophies tab first shows"},
        {"Bustlefield::ParkReport::ReportTab::Factory", "built when the park report's page first shows"},
        {"Bustlefield::ParkReport::ReportField::Factory", "built when the park report's page first shows"},
        {"Bustlefield::ParkTrophies::TrophiesCollectionTierPlate::Factory", "built when a trophy's detail popup first opens"},
        {"Bustlefield::Screens::OfferHUDController", "found when first asked for: the HUD's offer column works from its own injection; the long-session player asks for it for the offers' buttons"},
        {"Bustlefield::Actions::IPlayerActions", "the project's own, for intents built outside a park's context; a park asks the base parks' one"},
    };
    return list;
}

}  // namespace

TEST_F(RegisteredBindings, EveryInstallerBindingIsBuiltByTheStartUpOrWaitsForANamedMoment) {
    Launch(/*window=*/false);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    Engine::World::Instance().RunFrames(30);
    auto* project = Engine::DI::ProjectContext::Existing();
    ASSERT_TRUE(project && BaseParks() && Level());
    const std::vector<std::pair<std::string, Engine::DI::Container*>> contexts{
        {"project", project->container()}, {"base parks", BaseParks()}, {"level", Level()}};
    std::vector<std::string> unbuilt;
    std::set<std::string> seen;
    size_t total = 0;
    for (const auto& [label, container] : contexts)
        for (const auto& b : container->DescribeBindings()) {
            ++total;
            seen.insert(b.concreteName);
            if (!b.built && !BuiltLater().count(b.concreteName)) unbuilt.push_back(label + ": " + b.concreteName + " (" + b.sourceName + ")");
        }
    ASSERT_GT(total, 60u);
    EXPECT_EQ(unbuilt, std::vector<std::string>{}) << "bound classes the running game never builds";
    for (const auto& [name, why] : BuiltLater()) EXPECT_TRUE(seen.count(name)) << name << " is no longer bound";
}

TEST_F(RegisteredBindings, TheRowsFoundInTheScenesAreTheScenesOwnObjectsAndTheirUsersAreGivenThem) {
    Launch(/*window=*/false);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    Engine::World::Instance().RunFrames(30);
    auto* level = Level();
    auto* parks = BaseParks();
    auto* project = Engine::DI::ProjectContext::Existing()->container();
    const auto inScene = [](auto* component) {
        using T = std::remove_pointer_t<decltype(component)>;
        for (auto* go : Engine::World::Instance().AllObjects())
            if (auto* c = go ? go->GetComponent<T>() : nullptr) return c == component;
        return false;
    };

    // The level: the grid goes to the park bounds; the entrance and the piggy bank to the level manager.
    auto* grid = level->Resolve<Bustlefield::GridLayout>();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(inScene(grid));
    auto* bounds = level->Resolve<Bustlefield::ParksSystem::ParkBounds>();
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->m_gridLayout, grid);
    auto* entrance = level->Resolve<Bustlefield::ParkBuildings::Entrance>();
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(inScene(entrance));
    EXPECT_NE(level->TryResolve<Bustlefield::Shops::PiggyBank>(), nullptr);
    bool handlerBuilt = false;
    for (const auto& b : level->DescribeBindings())
        if (b.concreteName == "Bustlefield::ParksSystem::ParkExpansionUnlockableHandler") handlerBuilt = b.built;
    EXPECT_TRUE(handlerBuilt);

    // The base parks: the icons, the HUD's offer column and the construction sites the shipped list names.
    EXPECT_NE(parks->Resolve<BuildingIconsFactory>(), nullptr);
    auto* offers = parks->Resolve<Bustlefield::Screens::OfferHUDController>();
    ASSERT_NE(offers, nullptr);
    EXPECT_TRUE(inScene(offers));
    auto* sites = parks->Resolve<Bustlefield::ParkBuildings::UnderConstructionFactory>();
    ASSERT_NE(sites, nullptr);
    auto* module = Engine::GameObject::Create("Module");
    for (const char* name : {"prefab_under_construction", "Evolving"}) {
        auto* site = sites->Create(name, module->transform());
        ASSERT_NE(site, nullptr) << name;
        EXPECT_EQ(site->transform()->parent(), module->transform()) << name;
    }
    Engine::GameObject::DestroyImmediate(module);

    // The project: the purchases are paid out by the bound handler, which the shop module sees as its payout.
    auto* handler = project->Resolve<Bustlefield::Shop::PurchaseHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler, &project->Resolve<Bustlefield::Shop::PurchaseManagerService>()->Handler());
    EXPECT_EQ(static_cast<VModules::ShopCore::IPurchasePayoutHandler*>(handler),
              project->Resolve<VModules::ShopCore::IPurchasePayoutHandler>());
}
