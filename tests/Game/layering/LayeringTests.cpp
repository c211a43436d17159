#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <tuple>

#include "LayerRules.h"

namespace fs = std::filesystem;
using namespace Bustlefield::Layering;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// A small source tree in a fresh temporary folder.
class FixtureTree : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("layering-" + std::to_string(std::random_device{}()));
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    fs::path root;
};

constexpr const char* kTable = R"(| Room | Layer | Holds | May also include |
|------|-------|-------|------------------|
| `Game/types/` | types | enums | |
| `Game/core/` | kernel | log | |
| `Game/config/` | data | sheets | |
| `Game/persistence/` | data | saves | `Game/config/` |
| `Game/ui/` | services | popups | |
| `Game/sound/` | services | sound | |
| `Game/economy/Currency.h` | types | one record | |
| `Game/economy/` | features | currencies | |
| `Game/boot/` | start-up | installers | |
)";

}  // namespace

TEST(LayerTable, RowsRoomsAndPendingEdgesAreRead) {
    const Rules rules = ParseRules(std::string(kTable) + "- `Game/ui/` -> `Game/sound/`\n| `Game/bad/` | nolayer | x | |\n");
    ASSERT_EQ(rules.rooms.size(), 9u);
    EXPECT_EQ(rules.rooms[3].alsoIncludes, std::vector<std::string>{"Game/config/"});
    ASSERT_EQ(rules.pending.size(), 1u);
    EXPECT_EQ(rules.pending[0], (Edge{"Game/ui/", "Game/sound/"}));
    ASSERT_EQ(rules.errors.size(), 1u);  // an unknown layer is reported, not guessed

    // The longest path holding a file wins; a file row beats its folder.
    EXPECT_EQ(RoomOf(rules, "Game/boot/installers/X.cpp")->path, "Game/boot/");
    EXPECT_EQ(RoomOf(rules, "Game/core/log/Log.h")->path, "Game/core/");
    EXPECT_EQ(RoomOf(rules, "Game/types/Currency.h")->layer, Layer::Types);
    EXPECT_EQ(RoomOf(rules, "Game/economy/CurrencyLedger.h")->layer, Layer::Features);
    EXPECT_EQ(RoomOf(rules, "Game/coreX/a.h"), nullptr);
}

TEST_F(FixtureTree, ForbiddenIncludesAreNamedByFileAndLine) {
    Write("Game/types/Popup.h", "#pragma once\n");
    Write("Game/core/log/Log.h", "#pragma once\n#include \"Game/types/Popup.h\"\n");
    Write("Game/config/Config.h", "#pragma once\n#include \"Game/core/log/Log.h\"\n");
    Write("Game/persistence/Save.h", "#include \"Game/config/Config.h\"\n");  // allowed sibling
    Write("Game/ui/Popup.cpp", "#include \"Game/types/Currency.h\"\n");   // a types file of a feature folder
    Write("Game/economy/Ledger.cpp", "#include \"Game/ui/Popup.cpp\"\n#include \"Game/boot/Init.h\"\n");
    Write("Game/boot/Init.h", "#include \"Game/economy/Ledger.cpp\"\n");
    Write("Game/config/Rows.h", "// the deliberately wrong one\n\n  #  include \"Game/ui/Popup.cpp\"\n");
    Write("Game/sound/Sound.cpp", "#include \"Game/ui/Popup.cpp\"\n#include \"Game/nowhere/X.h\"\n");
    Write("Game/stray/Stray.h", "\n");
    Write("Game/config/Back.h", "#include \"Game/persistence/Save.h\"\n");  // same layer, but both ways

    const Report report = Check(ParseRules(kTable), root);
    EXPECT_EQ(report.violations, (std::vector<std::string>{
        "Game/config/Rows.h:3: Game/config/ (data) includes Game/ui/Popup.cpp of Game/ui/ (services)",
        "Game/economy/Ledger.cpp:2: Game/economy/ (features) includes Game/boot/Init.h of Game/boot/ (start-up)",
        "Game/sound/Sound.cpp:1: Game/sound/ (services) includes Game/ui/Popup.cpp of Game/ui/ (services)",
        "Game/sound/Sound.cpp:2: includes Game/nowhere/X.h, which is in no room",
        "Game/config/ and Game/persistence/ include each other",
    })) << Joined(report.violations);
    EXPECT_EQ(report.unmapped, std::vector<std::string>{"Game/stray/Stray.h"});

    // A pending edge passes while it occurs, and is reported once it is gone.
    Rules rules = ParseRules(std::string(kTable) + "- `Game/sound/` → `Game/ui/`\n- `Game/ui/` → `Game/sound/`\n");
    const Report withPending = Check(rules, root);
    EXPECT_EQ(withPending.violations.size(), 4u) << Joined(withPending.violations);
    EXPECT_EQ(withPending.stalePending, (std::vector<Edge>{{"Game/ui/", "Game/sound/"}}));
}

// A permission of the table that no include uses is named with its room, so
// the table only lists the edges the tree has.
TEST_F(FixtureTree, AnUnusedPermissionIsNamedWithItsRoom) {
    const std::string table = R"(| Room | Layer | Holds | May also include |
|------|-------|-------|------------------|
| `Game/config/` | data | sheets | |
| `Game/persistence/` | data | saves | `Game/config/` |
| `Game/ui/` | services | popups | `Game/sound/`, `Game/parks/` |
| `Game/sound/` | services | sound | |
| `Game/parks/` | services | parks | |
| `Game/parks/slots/` | services | slots | |
)";
    Write("Game/config/Config.h", "#pragma once\n");
    Write("Game/persistence/Save.h", "#include \"Game/config/Config.h\"\n");
    Write("Game/sound/Sound.h", "#pragma once\n");
    Write("Game/parks/slots/Slot.h", "#pragma once\n");
    // An include of a room below the one permitted is not a use of the permission.
    Write("Game/ui/Popup.cpp", "#include \"Game/parks/slots/Slot.h\"\n// #include \"Game/sound/Sound.h\"\n");

    const Report report = Check(ParseRules(table), root);
    EXPECT_EQ(report.unusedPermissions, (std::vector<std::string>{
        "Game/ui/ may also include Game/sound/, but none of its files includes it",
        "Game/ui/ may also include Game/parks/, but none of its files includes it",
    })) << Joined(report.unusedPermissions);

    // Once a file uses it, the permission is kept.
    Write("Game/ui/Sound.cpp", "#include \"Game/sound/Sound.h\"\n");
    const Report used = Check(ParseRules(table), root);
    EXPECT_EQ(used.unusedPermissions, (std::vector<std::string>{
        "Game/ui/ may also include Game/parks/, but none of its files includes it",
    }));
}

// Feature tiers bottom up; a features room names its tier after its layer.
constexpr const char* kTierTable = R"(| Tier | Holds |
|------|-------|
| `world` | the park |
| `economy` | the ledger |
| `screens` | what the player sees |

| Room | Layer | Holds | May also include |
|------|-------|-------|------------------|
| `Game/core/` | kernel | log | |
| `Game/parks/` | features: world | parks | |
| `Game/parks/grid/` | features: world | grid | |
| `Game/visitors/` | features: world | moods | |
| `Game/economy/` | features: economy | ledger | `Game/screens/` |
| `Game/economy/shop/` | features: economy | tiles | |
| `Game/economy/offers/` | features: economy | offers | `Game/gacha/` (an offer shows its box) |
| `Game/gacha/` | features: economy | boxes | |
| `Game/screens/` | features: screens | panels | `Game/economy/` |
)";

TEST(LayerTable, TiersAreReadBottomUpAndEveryFeaturesRoomNamesAListedOne) {
    const Rules rules = ParseRules(kTierTable);
    EXPECT_TRUE(rules.errors.empty()) << Joined(rules.errors);
    EXPECT_EQ(rules.tiers, (std::vector<std::string>{"world", "economy", "screens"}));
    const Room* shop = RoomOf(rules, "Game/economy/shop/Tile.cpp");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->layer, Layer::Features);
    EXPECT_EQ(shop->tier, "economy");
    EXPECT_EQ(shop->tierRank, 1);
    EXPECT_EQ(RoomOf(rules, "Game/screens/Panel.h")->tierRank, 2);
    EXPECT_EQ(RoomOf(rules, "Game/core/Log.h")->tierRank, -1);
    // A reason beside a permission is for the reader: the permission is the path alone.
    EXPECT_EQ(RoomOf(rules, "Game/economy/offers/O.h")->alsoIncludes, std::vector<std::string>{"Game/gacha/"});

    const Rules wrong = ParseRules(std::string(kTierTable) +
                                   "| `Game/online/` | features | gifts | |\n"
                                   "| `Game/shows/` | features: shows | shows | |\n"
                                   "| `Game/ui/` | services: world | popups | |\n");
    EXPECT_EQ(wrong.errors, (std::vector<std::string>{
        "README line 18: Game/online/ names no tier",
        "README line 19: Game/shows/ names the tier shows, which the tier table does not list",
        "README line 20: Game/ui/ is services: only features rooms have tiers",
    })) << Joined(wrong.errors);
}

TEST_F(FixtureTree, AFeaturesRoomIncludesLowerTiersAndItsOwnFolderButNeverUpward) {
    Write("Game/core/Log.h", "#pragma once\n");
    Write("Game/parks/Park.h", "#include \"Game/core/Log.h\"\n");
    Write("Game/parks/Park.cpp", "#include \"Game/economy/Ledger.h\"\n");                  // up a tier
    Write("Game/parks/grid/Grid.cpp", "#include \"Game/visitors/Mood.h\"\n");             // its tier, another folder
    Write("Game/visitors/Mood.h", "#pragma once\n");
    Write("Game/economy/Ledger.h", "#include \"Game/parks/Park.h\"\n");                   // a lower tier
    Write("Game/economy/Ledger.cpp", "#include \"Game/screens/Panel.h\"\n");              // up, though permitted
    Write("Game/economy/shop/Tile.cpp", "#include \"Game/economy/offers/Offer.h\"\n");    // its own folder
    Write("Game/economy/offers/Offer.h", "#include \"Game/gacha/Box.h\"\n");              // its permission
    Write("Game/gacha/Box.h", "#pragma once\n");
    Write("Game/screens/Panel.h", "#include \"Game/economy/shop/Tile.cpp\"\n#include \"Game/economy/Ledger.h\"\n");

    const Report report = Check(ParseRules(kTierTable), root);
    EXPECT_EQ(report.violations, (std::vector<std::string>{
        "Game/economy/Ledger.cpp:1: Game/economy/ (features: economy) includes Game/screens/Panel.h of Game/screens/ (features: screens)",
        "Game/parks/Park.cpp:1: Game/parks/ (features: world) includes Game/economy/Ledger.h of Game/economy/ (features: economy)",
        "Game/parks/grid/Grid.cpp:1: Game/parks/grid/ (features: world) includes Game/visitors/Mood.h of Game/visitors/ (features: world)",
        "Game/economy/ and Game/parks/ include each other",
        "Game/economy/ and Game/screens/ include each other",
    })) << Joined(report.violations);
    // A permission the tiers already give is as stale as an unused one.
    EXPECT_EQ(report.unusedPermissions, (std::vector<std::string>{
        "Game/screens/ may also include Game/economy/, which its tier already allows",
    })) << Joined(report.unusedPermissions);
}

TEST_F(FixtureTree, RoomsOfOneFolderInALoopAreNamedWithTheIncludeOfEachStep) {
    const std::string table = R"(| Tier | Holds |
|------|-------|
| `buildings` | buildings |

| Room | Layer | Holds | May also include |
|------|-------|-------|------------------|
| `Game/buildings/placed/` | features: buildings | placed | |
| `Game/buildings/queues/` | features: buildings | queues | |
| `Game/buildings/rides/` | features: buildings | rides | |
)";
    Write("Game/buildings/placed/Building.h", "#include \"Game/buildings/queues/Queue.h\"\n");
    Write("Game/buildings/queues/Queue.h", "#pragma once\n\n#include \"Game/buildings/rides/Ride.h\"\n");
    Write("Game/buildings/rides/Ride.h", "#include \"Game/buildings/placed/Building.h\"\n");
    const Report report = Check(ParseRules(table), root);
    EXPECT_EQ(report.violations, (std::vector<std::string>{
        "rooms in a loop: Game/buildings/placed/ -> Game/buildings/queues/ -> Game/buildings/rides/ -> Game/buildings/placed/: "
        "Game/buildings/placed/Building.h:1 includes Game/buildings/queues/Queue.h; "
        "Game/buildings/queues/Queue.h:3 includes Game/buildings/rides/Ride.h; "
        "Game/buildings/rides/Ride.h:1 includes Game/buildings/placed/Building.h",
    })) << Joined(report.violations);
    EXPECT_TRUE(report.folderLoops.empty()) << "inside one folder the room rules answer";
}

// Each include below is legal room by room; together the three folders loop.
TEST_F(FixtureTree, ALoopOfTopLevelFoldersIsNamedWithOneIncludeOfEachStep) {
    const std::string table = R"(| Room | Layer | Holds | May also include |
|------|-------|-------|------------------|
| `Game/core/` | kernel | log | |
| `Game/services/sound/` | services | sound | |
| `Game/config/` | data | sheets | |
| `Game/screens/` | features | screens | `Game/tutorial/` |
| `Game/screens/hud/` | features | hud | |
| `Game/tutorial/` | features | steps | `Game/park_features/` |
| `Game/park_features/` | features | festival | `Game/screens/hud/` |
)";
    Write("Game/screens/Panel.cpp", "#include \"Game/tutorial/Step.h\"\n");
    Write("Game/screens/Panel.h", "#include \"Game/tutorial/Step.h\"\n");  // a second include of the same step
    Write("Game/tutorial/Step.h", "#include \"Game/park_features/Festival.h\"\n");
    Write("Game/park_features/Festival.h", "#include \"Game/core/Log.h\"\n#include \"Game/screens/hud/Timer.h\"\n");
    Write("Game/screens/hud/Timer.h", "#pragma once\n");
    // A folder of two layers is one node per layer: config and core do not loop.
    Write("Game/core/Log.h", "#pragma once\n");
    Write("Game/config/Config.h", "#include \"Game/core/Log.h\"\n");
    Write("Game/services/sound/Sound.cpp", "#include \"Game/config/Config.h\"\n#include \"Game/core/Log.h\"\n");

    const Report report = Check(ParseRules(table), root);
    EXPECT_TRUE(report.violations.empty()) << Joined(report.violations);
    EXPECT_EQ(report.folderLoops, (std::vector<std::string>{
        "Game/park_features (features) -> Game/screens (features) -> Game/tutorial (features) -> Game/park_features (features): "
        "Game/park_features/Festival.h:2 includes Game/screens/hud/Timer.h; "
        "Game/screens/Panel.cpp:1 includes Game/tutorial/Step.h; "
        "Game/tutorial/Step.h:1 includes Game/park_features/Festival.h",
    })) << Joined(report.folderLoops);
}

// The shipped tree keeps the rules of Game/README.md.
TEST(GameLayers, TheSourceTreeKeepsTheTable) {
    const fs::path root = BUSTLEFIELD_SOURCE_DIR;
    const Rules rules = ParseRules(ReadFile(root / "Game/README.md"));
    EXPECT_TRUE(rules.errors.empty()) << Joined(rules.errors);
    ASSERT_GT(rules.rooms.size(), 20u);
    const Report report = Check(rules, root);
    EXPECT_TRUE(report.violations.empty()) << Joined(report.violations);
    EXPECT_TRUE(report.unmapped.empty()) << "files of no room in Game/README.md:\n" << Joined(report.unmapped);
    std::vector<std::string> stale;
    for (const auto& e : report.stalePending) stale.push_back(e.from + " -> " + e.to);
    EXPECT_TRUE(stale.empty()) << "no longer occur; drop from Game/README.md:\n" << Joined(stale);
    EXPECT_TRUE(report.unusedPermissions.empty()) << "drop from Game/README.md:\n" << Joined(report.unusedPermissions);
}

// The room table reads as a map: bottom up by layer, then tier, then path.
TEST(GameLayers, TheRoomTableRunsBottomUp) {
    const fs::path root = BUSTLEFIELD_SOURCE_DIR;
    const Rules rules = ParseRules(ReadFile(root / "Game/README.md"));
    std::vector<std::string> outOfPlace;
    for (size_t i = 1; i < rules.rooms.size(); ++i) {
        const Room& a = rules.rooms[i - 1];
        const Room& b = rules.rooms[i];
        if (std::tie(a.layer, a.tierRank, a.path) > std::tie(b.layer, b.tierRank, b.path))
            outOfPlace.push_back(b.path + " comes after " + a.path);
    }
    EXPECT_TRUE(outOfPlace.empty()) << Joined(outOfPlace);
}

// The top-level folders of Game/ include each other one way only, so the folder
// tree reads bottom up as the tiers do.
TEST(GameLayers, TheFoldersOfGameIncludeEachOtherWithoutALoop) {
    const fs::path root = BUSTLEFIELD_SOURCE_DIR;
    const Report report = Check(ParseRules(ReadFile(root / "Game/README.md")), root);
    EXPECT_TRUE(report.folderLoops.empty()) << "break each with an event or a face one layer down:\n" << Joined(report.folderLoops);
    EXPECT_TRUE(report.folderPairs.empty())
        << "break each with an event or a face, or move the lower room down a folder:\n" << Joined(report.folderPairs);
}

// Whatever the layers and tiers, two top-level folders that include each other
// are named with the first include of each direction; a folder counts as it
// stands, so a lower room kept in a feature's folder makes the pair.
TEST_F(FixtureTree, TwoTopLevelFoldersThatIncludeEachOtherAreNamedWithAnIncludeEachWay) {
    const std::string table = R"(| Room | Layer | Holds | May also include |
|------|-------|-------|------------------|
| `Game/economy/events/` | kernel | records | |
| `Game/events/buildings/` | kernel | records | |
| `Game/events/parks/` | kernel | records | |
| `Game/actions/` | features | intents | |
| `Game/buildings/` | features | rides | |
| `Game/economy/` | features | ledger | |
)";
    // A kit room kept in a feature's folder makes the pair.
    Write("Game/actions/Place.cpp", "#include \"Game/buildings/Ride.h\"\n#include \"Game/actions/Place.h\"\n");
    Write("Game/actions/Place.h", "#pragma once\n#include \"Game/buildings/Ride.h\"\n");
    Write("Game/buildings/Ride.h", "#pragma once\n");
    Write("Game/buildings/Hut.cpp", "#include \"Game/events/buildings/Placed.h\"\n\n#include \"Game/actions/Place.h\"\n");
    // So does a kernel room kept in a feature's folder: the economy's events are included from below.
    Write("Game/buildings/Wallet.cpp", "#include \"Game/economy/events/Changed.h\"\n");
    Write("Game/economy/events/Changed.h", "#pragma once\n");
    Write("Game/economy/Ledger.cpp", "#include \"Game/events/buildings/Placed.h\"\n#include \"Game/buildings/Ride.h\"\n");
    // Events in a folder of their own make no pair, and two of its features' headers meet inside it;
    // one of them reaching back into a feature does.
    Write("Game/events/buildings/Placed.h", "#pragma once\n#include \"Game/events/parks/Moved.h\"\n#include \"Game/buildings/Ride.h\"\n");
    Write("Game/events/parks/Moved.h", "#pragma once\n");

    const Report report = Check(ParseRules(table), root);
    EXPECT_EQ(report.folderPairs, (std::vector<std::string>{
        "Game/actions and Game/buildings include each other: "
        "Game/actions/Place.cpp:1 includes Game/buildings/Ride.h; Game/buildings/Hut.cpp:3 includes Game/actions/Place.h",
        "Game/buildings and Game/economy include each other: "
        "Game/buildings/Wallet.cpp:1 includes Game/economy/events/Changed.h; "
        "Game/economy/Ledger.cpp:2 includes Game/buildings/Ride.h",
        "Game/buildings and Game/events include each other: "
        "Game/buildings/Hut.cpp:1 includes Game/events/buildings/Placed.h; "
        "Game/events/buildings/Placed.h:3 includes Game/buildings/Ride.h",
    })) << Joined(report.folderPairs);
}

TEST_F(FixtureTree, AnIncludeOfAnUndeclaredLibraryIsNamed) {
    Write("Game/core/CMakeLists.txt", "bf_folder_library(GameCore PUBLIC_LIBS EngineCore)\n");
    Write("Game/ui/CMakeLists.txt", "bf_folder_library(GameUI\n  PUBLIC_LIBS GameCore PRIVATE_LIBS fmt::fmt)\n");
    Write("Game/types/shop/CMakeLists.txt", "bf_interface_library(GameTypesShop)\n");
    Write("Game/core/Log.h", "#pragma once\n");
    Write("Game/ui/Popup.cpp", "#include \"Game/core/Log.h\"\n#include \"Game/types/shop/Purchase.h\"\n#include \"Game/types/Popup.h\"\n");
    Write("Game/types/shop/Purchase.h", "#include \"Game/core/Log.h\"\n");
    const auto libraries = ReadLibraries(root);
    ASSERT_EQ(libraries.size(), 3u);
    EXPECT_EQ(libraries[2].links, (std::vector<std::string>{"GameCore", "fmt::fmt"}));
    EXPECT_EQ(UndeclaredLibraries(libraries, root), (std::vector<std::string>{
        "Game/types/shop/Purchase.h:1: GameTypesShop includes Game/core/Log.h of GameCore without naming it",
        "Game/ui/Popup.cpp:2: GameUI includes Game/types/shop/Purchase.h of GameTypesShop without naming it",
    }));
}

// Every Game library names the Game libraries its files include, so a new
// include of another folder needs its library named in CMake too.
TEST(GameLayers, EveryLibraryNamesTheLibrariesItIncludes) {
    const fs::path root = BUSTLEFIELD_SOURCE_DIR;
    auto undeclared = UndeclaredLibraries(ReadLibraries(root), root);
    EXPECT_TRUE(undeclared.empty()) << Joined(undeclared);
}

// Game code logs through the game's logger (or the bridge's prefix over the same
// log), so that every Game line carries the game's stamp and one level scheme.
TEST(GameLayers, GameCodeWritesItsLinesThroughTheGameLogger) {
    const fs::path root = BUSTLEFIELD_SOURCE_DIR;
    const std::vector<std::string> writers{"Engine::Log::Info(", "Engine::Log::Warning(", "Engine::Log::Error(",
                                           "Engine::Log::Write("};
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Game")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        if (rel.rfind("Game/core/log/", 0) == 0 || rel.rfind("Game/platform_bridge/Extend/Log.", 0) == 0) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            for (const auto& writer : writers)
                if (line.find(writer) != std::string::npos) found.push_back(rel + ":" + std::to_string(n) + ": " + writer);
    }
    std::sort(found.begin(), found.end());
    EXPECT_TRUE(found.empty()) << "log through Bustlefield::BFTLogger instead:\n" << Joined(found);
}
