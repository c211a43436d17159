/*
 * Turns the room and tier tables of a README into include rules and holds a source tree against
 * them, first by room, then by CMake library. ParseRules builds the Rules; Check finds the room of
 * each file and of each include's target through RoomOf, judges the pair and records it in graphs
 * of rooms and folders. Those graphs are read only after the last file, because loops show up only
 * across files. ReadLibraries and UndeclaredLibraries are a separate path that takes its facts
 * from the CMakeLists.txt files. Findings are returned, not thrown, but the directory walks throw
 * if root/Game does not exist.
 */
#include "LayerRules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace Bustlefield::Layering {

namespace {
// Indexed by the value of Layer: LayerFromName casts a position to the enum and LayerName goes the
// other way, so the order here must stay that of the enum.
constexpr const char* kNames[] = {"types", "kernel", "data", "services", "features", "start-up"};

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    // A blank string has to leave here, since substr would throw on npos. The \r in the set lets a
    // README with Windows line ends give the same cells.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::vector<std::string> Quoted(const std::string& s) {
    std::vector<std::string> out;
    // Captures the path without its backticks and skips all text around it, so a reason written
    // beside a permission does no harm.
    static const std::regex code("`(Game/[^`]*)`");
    for (std::sregex_iterator it(s.begin(), s.end(), code), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
}
// One room's folder holds the other's (platform_bridge and platform_bridge/Extend).
bool Nested(const Room& a, const Room& b) {
    // A prefix test both ways, so the order of the arguments does not matter. It relies on the
    // closing slash of folder paths: "Game/ui/" is no prefix of "Game/uikit/".
    return a.path.rfind(b.path, 0) == 0 || b.path.rfind(a.path, 0) == 0;
}
}  // namespace

std::optional<Layer> LayerFromName(const std::string& name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<Layer>(i);
    return std::nullopt;
}

const char* LayerName(Layer layer) { return kNames[static_cast<size_t>(layer)]; }

// Reads line by line, telling pending lines, tier rows and room rows apart by how they begin. A
// bad row adds to errors and reading goes on, so one call reports them all.
Rules ParseRules(const std::string& readme) {
    Rules rules;
    std::istringstream in(readme);
    std::string line;
    int number = 0;
    // Group 2 is the arrow, in either spelling, which is why the edge is made of groups 1 and 3.
    static const std::regex pending(R"(^\s*-\s*`(Game/[^`]*)`\s*(->|→)\s*`(Game/[^`]*)`)");
    static const std::regex tierRow(R"(^\|\s*`([a-z][a-z-]*)`\s*\|)");
    bool inTierTable = false;
    std::vector<int> roomLines;  // tiers are resolved once the whole file is read
    while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (std::regex_search(line, m, pending)) {
            rules.pending.push_back({m[1], m[3]});
            continue;
        }
        // A line that is no table row ends the tier table. A blank line must therefore stand
        // between it and a room table below, or the room rows would be taken for tier rows and
        // dropped.
        if (line.rfind("|", 0) != 0) {
            inTierTable = false;
            continue;
        }
        if (std::regex_search(line, std::regex(R"(^\|\s*Tier\s*\|)"))) {
            inTierTable = true;
            continue;
        }
        if (inTierTable) {
            // The |------| row under the header does not match and is passed over. The order of
            // the rows is kept, as it becomes the rank of each tier.
            if (std::regex_search(line, m, tierRow)) rules.tiers.push_back(m[1]);
            continue;
        }
        // Lets the header and separator of the room table, and the rows of other tables, go by
        // without an error.
        if (line.rfind("| `Game/", 0) != 0) continue;
        std::vector<std::string> cells;
        // Without its leading bar the row splits into path, layer, holds and permissions as cells
        // 0 to 3; with the bar, cell 0 would be empty.
        std::stringstream cellsIn(line.substr(1));
        for (std::string cell; std::getline(cellsIn, cell, '|');) cells.push_back(Trim(cell));
        const auto paths = Quoted(cells.empty() ? std::string() : cells[0]);
        // "features: buildings": the layer, then the tier.
        const std::string layerCell = cells.size() > 1 ? cells[1] : std::string();
        const auto colon = layerCell.find(':');
        // Without a colon the count is npos and the whole cell is the layer; "features: world"
        // gives "features" here and "world" as the tier below.
        const auto layer = LayerFromName(Trim(layerCell.substr(0, colon)));
        // The row makes no room, so its files fall to an enclosing room or end up unmapped.
        if (paths.size() != 1 || !layer) {
            rules.errors.push_back("README line " + std::to_string(number) + ": not a room row: " + line);
            continue;
        }
        Room room;
        room.path = paths[0];
        room.layer = *layer;
        if (cells.size() > 3) room.alsoIncludes = Quoted(cells[3]);
        if (colon != std::string::npos) room.tier = Trim(layerCell.substr(colon + 1));
        rules.rooms.push_back(std::move(room));
        // Runs parallel to rules.rooms, one line number per room, for the messages of the second
        // pass.
        roomLines.push_back(number);
    }
    // A second pass, so the tier table may also stand below the room table. A room with a tier
    // error stays in the rules with tierRank -1 and is then checked as one without a tier.
    for (size_t i = 0; i < rules.rooms.size(); ++i) {
        Room& room = rules.rooms[i];
        const std::string where = "README line " + std::to_string(roomLines[i]) + ": " + room.path;
        if (room.tier.empty()) {
            if (room.layer == Layer::Features && !rules.tiers.empty()) rules.errors.push_back(where + " names no tier");
            continue;
        }
        if (room.layer != Layer::Features) {
            rules.errors.push_back(where + " is " + LayerName(room.layer) + ": only features rooms have tiers");
            continue;
        }
        // The rank is the row's position: with world, economy, screens listed, economy gets 1 and
        // may include world at 0 but not screens at 2.
        const auto it = std::find(rules.tiers.begin(), rules.tiers.end(), room.tier);
        if (it == rules.tiers.end())
            rules.errors.push_back(where + " names the tier " + room.tier + ", which the tier table does not list");
        else
            room.tierRank = static_cast<int>(it - rules.tiers.begin());
    }
    return rules;
}

// The result points into rules.rooms, so it is valid only while that vector is unchanged. Check
// also relies on this to tell by address whether two paths share a room.
const Room* RoomOf(const Rules& rules, const std::string& path) {
    const Room* best = nullptr;
    for (const auto& room : rules.rooms) {
        const bool folder = !room.path.empty() && room.path.back() == '/';
        // A folder matches with its slash, so "Game/core/" does not hold "Game/coreX/a.h"; a file
        // row must match exactly.
        const bool holds = folder ? path.rfind(room.path, 0) == 0 : path == room.path;
        if (holds && (!best || room.path.size() > best->path.size())) best = &room;
    }
    return best;
}

namespace {

// "Game/buildings/queues/Queue.h" and "Game/buildings/" give "Game/buildings".
std::string TopFolder(const std::string& path) {
    // A file directly below Game/ has no second slash and gives "Game".
    const auto first = path.find('/');
    if (first == std::string::npos) return path;
    const auto second = path.find('/', first + 1);
    return second == std::string::npos ? path.substr(0, first) : path.substr(0, second);
}

std::string Described(const Room& room) {
    return room.path + " (" + LayerName(room.layer) + (room.tier.empty() ? "" : ": " + room.tier) + ")";
}

// One node of the folder graph: a top-level folder's rooms of one layer, and of
// one tier in the features layer (tiers stack like layers, so a folder that
// keeps a kit room and a play room holds two parts).
std::string FolderPart(const std::string& path, const Room& room) {
    return TopFolder(path) + " (" + LayerName(room.layer) + (room.tier.empty() ? "" : ": " + room.tier) + ")";
}

// Whether a room may include another room of its layer without a permission.
bool AllowedWithoutPermission(const Room& from, const Room& to) {
    // Expects two rooms of one layer; Check calls it for no others. Types, kernel and data rooms
    // pass freely here, and their loops are caught later from the room graph.
    if (from.layer <= Layer::Data) return true;
    const bool tiered = from.layer == Layer::Features && from.tierRank >= 0 && to.tierRank >= 0;
    // Has to come before the nesting test, or a room could include upward into a room nested in
    // its own folder.
    if (tiered && to.tierRank > from.tierRank) return false;  // no nesting or permission lets a tier include upward
    if (Nested(from, to)) return true;
    if (!tiered) return false;
    // The ranks are equal once the first half fails, so the folder test applies within one tier
    // only.
    return to.tierRank < from.tierRank || TopFolder(from.path) == TopFolder(to.path);
}

// A graph of named nodes whose edges keep the first include that made them.
using Graph = std::map<std::string, std::map<std::string, std::string>>;

// The loops of the graph: one per group of nodes that reach each other, as the
// shortest path from the group's first node back to it. Each names its nodes in
// order and the include of each step.
std::vector<std::vector<std::string>> Loops(const Graph& graph) {
    // Also collects nodes that are only included; they have no entry of their own in the graph,
    // which is why reach uses find rather than at.
    std::set<std::string> nodes;
    for (const auto& [from, tos] : graph) {
        nodes.insert(from);
        for (const auto& [to, _] : tos) nodes.insert(to);
    }
    auto reach = [&](const std::string& start) {
        std::set<std::string> seen{start};
        std::vector<std::string> todo{start};
        while (!todo.empty()) {
            const std::string at = todo.back();
            todo.pop_back();
            if (const auto it = graph.find(at); it != graph.end())
                for (const auto& [to, _] : it->second)
                    if (seen.insert(to).second) todo.push_back(to);
        }
        return seen;
    };
    std::map<std::string, std::set<std::string>> reaches;
    for (const auto& n : nodes) reaches[n] = reach(n);
    std::set<std::string> grouped;
    std::vector<std::vector<std::string>> loops;
    for (const auto& start : nodes) {
        if (grouped.count(start)) continue;
        std::set<std::string> group;
        // Nodes that reach start and are reached from it form its group. Nodes come in sorted
        // order and grouped ones are skipped, so start is the group's first name and each group is
        // handled once.
        for (const auto& n : reaches[start])
            if (reaches[n].count(start)) group.insert(n);
        grouped.insert(group.begin(), group.end());
        // Every node reaches itself, so a group of one is no loop.
        if (group.size() < 2) continue;
        // Breadth first inside the group, back to the start.
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> frontier{start};
        std::string last;
        while (!frontier.empty() && last.empty()) {
            std::vector<std::string> next;
            for (const auto& at : frontier) {
                for (const auto& [to, _] : graph.at(at)) {
                    // A node outside the group cannot lead back to start. Staying inside also
                    // keeps graph.at from throwing, as each member of a group of two or more has
                    // an outgoing edge.
                    if (!group.count(to)) continue;
                    if (to == start) {
                        last = at;
                        break;
                    }
                    // The first node to arrive is kept as the predecessor, which on a
                    // breadth-first walk gives a shortest path.
                    if (cameFrom.emplace(to, at).second) next.push_back(to);
                }
                if (!last.empty()) break;
            }
            frontier = std::move(next);
        }
        std::vector<std::string> loop{start};
        // Walks back from the last node, inserting each right after start so the order comes out
        // forward: with last C, reached from B, reached from A, the loop grows A, then A C, then A
        // B C.
        for (std::string at = last; at != start; at = cameFrom.at(at)) loop.insert(loop.begin() + 1, at);
        loop.push_back(start);
        loops.push_back(std::move(loop));
    }
    return loops;
}

// The loop must come from this same graph, since at throws on a step that is no edge. A loop of n
// names has n - 1 steps.
std::string LoopText(const Graph& graph, const std::vector<std::string>& loop) {
    std::string names, steps;
    for (size_t i = 0; i < loop.size(); ++i) {
        names += (i ? " -> " : "") + loop[i];
        if (i + 1 < loop.size()) steps += (i ? "; " : "") + graph.at(loop[i]).at(loop[i + 1]);
    }
    return names + ": " + steps;
}

}  // namespace

// Every include is judged on the spot, while the loops, stale pending edges and unused permissions
// wait until the whole tree is read.
Report Check(const Rules& rules, const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    Report report;
    std::set<Edge> seen;
    Graph roomLoops;             // between rooms of one layer
    Graph folders;               // between the parts of top-level folders, one per layer
    Graph pairFolders;           // between top-level folders as they stand, whatever the layers
    std::map<Edge, std::string> included;  // every room-to-room include, whatever the layers, with its first include
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Game")) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".hpp")) files.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting makes the reports repeatable, and since emplace
    // keeps an existing entry, it also settles which include counts as the first of an edge.
    std::sort(files.begin(), files.end());
    // The # must come first on the line after blanks, so an include behind // is not counted,
    // while "  #  include" is.
    static const std::regex include(R"(^\s*#\s*include\s*"(Game/[^"]+)\")");
    for (const auto& file : files) {
        const std::string rel = fs::relative(file, root).generic_string();
        const Room* from = RoomOf(rules, rel);
        // The includes of such a file are not read, so it adds no edges to any graph.
        if (!from) {
            report.unmapped.push_back(rel);
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            // Comes before the target's room is looked up, so a target in no room still counts for
            // the folder pairs.
            if (TopFolder(rel) != TopFolder(target))
                pairFolders[TopFolder(rel)].emplace(TopFolder(target),
                                                     rel + ":" + std::to_string(number) + " includes " + target);
            const Room* to = RoomOf(rules, target);
            const std::string where = rel + ":" + std::to_string(number) + ": ";
            if (!to) {
                report.violations.push_back(where + "includes " + target + ", which is in no room");
                continue;
            }
            if (to == from) continue;
            const std::string step = rel + ":" + std::to_string(number) + " includes " + target;
            const Edge edge{from->path, to->path};
            // Recorded before any verdict, so a permission counts as used even where the include
            // is also reported.
            included.emplace(edge, step);
            if (TopFolder(rel) != TopFolder(target))
                folders[FolderPart(rel, *from)].emplace(FolderPart(target, *to), step);
            if (to->layer < from->layer) continue;
            if (to->layer == from->layer) {
                // Entered before permissions and pending edges are looked at: neither excuses a
                // loop.
                roomLoops[from->path].emplace(to->path, step);
                if (AllowedWithoutPermission(*from, *to)) continue;
                // A permission cannot open a higher tier; such an include can pass only as a
                // pending edge.
                const bool higherTier = from->tierRank >= 0 && to->tierRank > from->tierRank;
                if (!higherTier &&
                    std::find(from->alsoIncludes.begin(), from->alsoIncludes.end(), to->path) != from->alsoIncludes.end())
                    continue;
            }
            // An include the rules allow has already left the loop body, so a pending line for it
            // is never marked as seen and is reported as stale.
            if (std::find(rules.pending.begin(), rules.pending.end(), edge) != rules.pending.end()) {
                seen.insert(edge);
                continue;
            }
            report.violations.push_back(where + Described(*from) + " includes " + target + " of " + Described(*to));
        }
    }
    for (const auto& edge : rules.pending)
        if (!seen.count(edge)) report.stalePending.push_back(edge);
    for (const auto& room : rules.rooms)
        for (const auto& permitted : room.alsoIncludes) {
            const Room* to = nullptr;
            for (const auto& r : rules.rooms)
                if (r.path == permitted) to = &r;
            // Compares exact room paths: an include of Game/parks/slots/ does not use a permission
            // for Game/parks/. A permitted path that is no room also ends up here.
            if (!included.count({room.path, permitted}))
                report.unusedPermissions.push_back(room.path + " may also include " + permitted +
                                                   ", but none of its files includes it");
            else if (to && room.layer == Layer::Features && room.tierRank >= 0 &&
                     (to->layer < room.layer || (to->layer == room.layer && AllowedWithoutPermission(room, *to))))
                report.unusedPermissions.push_back(room.path + " may also include " + permitted +
                                                   ", which its tier already allows");
        }
    // Every pair that includes each other, then the longer loops the pairs do not explain.
    Graph longer = roomLoops;
    // Walks roomLoops while erasing from the copy, so the iterators stay valid. Each direction of
    // a pair is visited in turn, which removes both edges, while from < to names the pair once.
    for (const auto& [from, tos] : roomLoops)
        for (const auto& [to, _] : tos)
            if (const auto back = roomLoops.find(to); back != roomLoops.end() && back->second.count(from)) {
                if (from < to) report.violations.push_back(from + " and " + to + " include each other");
                longer[from].erase(to);
            }
    // What is left has no mutual includes, so a loop here has at least three rooms.
    for (const auto& loop : Loops(longer)) report.violations.push_back("rooms in a loop: " + LoopText(longer, loop));
    for (const auto& loop : Loops(folders)) report.folderLoops.push_back(LoopText(folders, loop));
    for (const auto& [from, tos] : pairFolders)
        for (const auto& [to, step] : tos)
            if (const auto back = pairFolders.find(to); from < to && back != pairFolders.end() && back->second.count(from))
                report.folderPairs.push_back(from + " and " + to + " include each other: " + step + "; " + back->second.at(from));
    return report;
}

namespace {
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Game")) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".hpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Library folders end in a slash and the longest match wins, so a file in a nested library belongs
// to that one and not to the outer. Null means no library holds the path.
const Library* LibraryOf(const std::vector<Library>& libraries, const std::string& path) {
    const Library* best = nullptr;
    for (const auto& lib : libraries)
        if (path.rfind(lib.folder, 0) == 0 && (!best || lib.folder.size() > best->folder.size())) best = &lib;
    return best;
}
}  // namespace

std::vector<Library> ReadLibraries(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<Library> libraries;
    // Group 1 is the library's name, group 2 everything up to the first closing bracket. That may
    // span lines, so the file is matched as one text and not line by line.
    static const std::regex declaration(R"(bf_(?:folder|interface)_library\(\s*(\w+)([^)]*)\))");
    for (const auto& entry : fs::recursive_directory_iterator(root / "Game")) {
        if (!entry.is_regular_file() || entry.path().filename() != "CMakeLists.txt") continue;
        const std::string text = ReadAll(entry.path());
        std::smatch m;
        // Takes the first declaration of a file only; a CMakeLists.txt without one adds no
        // library.
        if (!std::regex_search(text, m, declaration)) continue;
        Library lib{fs::relative(entry.path().parent_path(), root).generic_string() + "/", m[1], {}};
        std::istringstream words(m[2].str());
        // Public and private links are not told apart: "GameUI PUBLIC_LIBS GameCore PRIVATE_LIBS
        // fmt::fmt" gives the links GameCore and fmt::fmt.
        for (std::string w; words >> w;)
            if (w != "PUBLIC_LIBS" && w != "PRIVATE_LIBS" && w != "LIBS") lib.links.push_back(w);
        libraries.push_back(std::move(lib));
    }
    std::sort(libraries.begin(), libraries.end(), [](const Library& a, const Library& b) { return a.folder < b.folder; });
    return libraries;
}

std::vector<std::string> UndeclaredLibraries(const std::vector<Library>& libraries, const std::filesystem::path& root) {
    std::vector<std::string> out;
    static const std::regex include(R"(^\s*#\s*include\s*"(Game/[^"]+)\")");
    for (const auto& file : SourceFiles(root)) {
        const std::string rel = std::filesystem::relative(file, root).generic_string();
        const Library* from = LibraryOf(libraries, rel);
        if (!from) continue;  // headers of no library yet (a folder still without CMakeLists.txt)
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const Library* to = LibraryOf(libraries, m[1]);
            // A target outside every library, or in the file's own, needs no link.
            if (!to || to == from) continue;
            // Only names in the library's own declaration count; one reached through another
            // library's links is still reported, once for each include line.
            if (std::find(from->links.begin(), from->links.end(), to->name) != from->links.end()) continue;
            out.push_back(rel + ":" + std::to_string(number) + ": " + from->name +
                          " includes " + m[1].str() + " of " + to->name + " without naming it");
        }
    }
    return out;
}

}  // namespace Bustlefield::Layering
