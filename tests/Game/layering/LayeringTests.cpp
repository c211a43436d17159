#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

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

TEST_F(FixtureTree, AnIncludeOfAnUndeclaredLibraryIsNamed) {
    Write("Game/core/CMakeLists.txt", "bf_folder_library(GameCore PUBLIC_LIBS EngineCore)\n");
    Write("Game/ui/CMakeLists.txt", "bf_folder_library(GameUI\n  PUBLIC_LIBS GameCore PRIVATE_LIBS fmt::fmt)\n");
    Write("Game/shop/CMakeLists.txt", "bf_interface_library(GameShop)\n");
    Write("Game/core/Log.h", "#pragma once\n");
    Write("Game/ui/Popup.cpp", "#include \"Game/core/Log.h\"\n#include \"Game/shop/Purchase.h\"\n#include \"Game/types/Popup.h\"\n");
    Write("Game/shop/Purchase.h", "#include \"Game/core/Log.h\"\n");
    const auto libraries = ReadLibraries(root);
    ASSERT_EQ(libraries.size(), 3u);
    EXPECT_EQ(libraries[2].links, (std::vector<std::string>{"GameCore", "fmt::fmt"}));
    EXPECT_EQ(UndeclaredLibraries(libraries, root), (std::vector<std::string>{
        "Game/shop/Purchase.h:1: GameShop includes Game/core/Log.h of GameCore without naming it",
        "Game/ui/Popup.cpp:2: GameUI includes Game/shop/Purchase.h of GameShop without naming it",
    }));
}

// Every Game library names the Game libraries its files include, so a new
// include of another folder needs its library named in CMake too.
TEST(GameLayers, EveryLibraryNamesTheLibrariesItIncludes) {
    const fs::path root = BUSTLEFIELD_SOURCE_DIR;
    auto undeclared = UndeclaredLibraries(ReadLibraries(root), root);
    EXPECT_TRUE(undeclared.empty()) << Joined(undeclared);
}
