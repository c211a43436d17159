#pragma once
// The include rules of Game/: the room table of Game/README.md, and a check of
// every `#include "Game/..."` below a source tree against it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Bustlefield::Layering {

// Bottom up; a room may include rooms of lower layers.
enum class Layer { Types, Kernel, Data, Services, Features, StartUp };
std::optional<Layer> LayerFromName(const std::string& name);
const char* LayerName(Layer layer);

struct Room {
    std::string path;  // "Game/ui/" (a folder) or "Game/types/Currency.h" (one file)
    Layer layer = Layer::Types;
    std::vector<std::string> alsoIncludes;  // same-layer rooms it may include
    // A features room's tier ("features: buildings" gives "buildings"), and its
    // place in the tier table bottom up (-1: none).
    std::string tier;
    int tierRank = -1;
};

struct Edge {
    std::string from, to;  // room paths
    bool operator==(const Edge&) const = default;
    bool operator<(const Edge& o) const { return from != o.from ? from < o.from : to < o.to; }
};

struct Rules {
    std::vector<Room> rooms;
    // The feature tiers bottom up, from the table whose header starts "| Tier |".
    // Once the table names any, every features room names one of them.
    std::vector<std::string> tiers;
    std::vector<Edge> pending;  // forbidden edges let pass for now
    std::vector<std::string> errors;  // unreadable table lines
};

// Reads the table rows "| `Game/...` | layer | holds | `Game/...` ... |" (the
// layer of a features room is "features: <tier>"), the tier rows
// "| `name` | holds |" of the table headed "| Tier |" and the pending lines
// "- `Game/a/` -> `Game/b/`".
Rules ParseRules(const std::string& readme);

// The room holding a path below the tree ("Game/ui/BasePopup.cpp"): the longest
// room path that is the file itself or a folder above it.
const Room* RoomOf(const Rules& rules, const std::string& path);

struct Report {
    std::vector<std::string> violations;  // "Game/x.cpp:4: ..." per forbidden include
    std::vector<std::string> unmapped;    // files of no room
    std::vector<Edge> stalePending;       // pending edges that no longer occur
    // "Game/a/ may also include Game/b/, ..." per permission of the table that
    // no include from the room into that room uses, or that the tiers already
    // give (a lower tier, its own folder).
    std::vector<std::string> unusedPermissions;
    // One line per loop of includes between the top-level folders of Game/
    // ("Game/economy (features)"): the folders in order, then one include of each
    // step. A folder counts once per layer its rooms sit in, and once per tier
    // in the features layer (Game/analytics holds a kit and a play part), so a
    // lower room kept in a higher folder is no loop by itself; includes inside
    // one folder are left to the room rules.
    std::vector<std::string> folderLoops;
    // One line per two top-level folders of Game/ that include each other,
    // whatever their layers ("Game/actions and Game/buildings include each
    // other: a.cpp:3 includes ...; b.cpp:7 includes ..."), with the first
    // include of each direction. A folder counts as it stands, with every
    // room it keeps: a lower room kept in a feature's folder makes a pair.
    std::vector<std::string> folderPairs;
};

// Checks every .h/.cpp below root/Game. A room may include its own rooms and
// those of lower layers; in one layer, the data layer and below freely (no
// loop), a services room its nested folders and its permissions; a features
// room any room of a lower tier, the rooms of its own top-level folder in its
// tier, and other rooms of its tier through its permissions. Rooms of one
// layer never form a loop.
Report Check(const Rules& rules, const std::filesystem::path& root);

// The libraries of Game/: each folder with a CMakeLists.txt that declares a
// bf_folder_library or bf_interface_library, and the libraries it names.
struct Library {
    std::string folder;  // "Game/ui/"
    std::string name;
    std::vector<std::string> links;
};
std::vector<Library> ReadLibraries(const std::filesystem::path& root);

// "file:line: ..." for every include of another Game library's file whose
// library the including file's library does not name.
std::vector<std::string> UndeclaredLibraries(const std::vector<Library>& libraries, const std::filesystem::path& root);

}  // namespace Bustlefield::Layering
