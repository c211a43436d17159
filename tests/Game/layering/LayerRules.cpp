#include "LayerRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace Bustlefield::Layering {

namespace {
constexpr const char* kNames[] = {"types", "kernel", "data", "services", "features", "start-up"};

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::vector<std::string> Quoted(const std::string& s) {
    std::vector<std::string> out;
    static const std::regex code("`(Game/[^`]*)`");
    for (std::sregex_iterator it(s.begin(), s.end(), code), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
}
// One room's folder holds the other's (platform_bridge and platform_bridge/Extend).
bool Nested(const Room& a, const Room& b) {
    return a.path.rfind(b.path, 0) == 0 || b.path.rfind(a.path, 0) == 0;
}
}  // namespace

std::optional<Layer> LayerFromName(const std::string& name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<Layer>(i);
    return std::nullopt;
}

const char* LayerName(Layer layer) { return kNames[static_cast<size_t>(layer)]; }

Rules ParseRules(const std::string& readme) {
    Rules rules;
    std::istringstream in(readme);
    std::string line;
    int number = 0;
    static const std::regex pending(R"(^\s*-\s*`(Game/[^`]*)`\s*(->|→)\s*`(Game/[^`]*)`)");
    while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (std::regex_search(line, m, pending)) {
            rules.pending.push_back({m[1], m[3]});
            continue;
        }
        if (line.rfind("| `Game/", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream cellsIn(line.substr(1));
        for (std::string cell; std::getline(cellsIn, cell, '|');) cells.push_back(Trim(cell));
        const auto paths = Quoted(cells.empty() ? std::string() : cells[0]);
        const auto layer = cells.size() > 1 ? LayerFromName(cells[1]) : std::nullopt;
        if (paths.size() != 1 || !layer) {
            rules.errors.push_back("README line " + std::to_string(number) + ": not a room row: " + line);
            continue;
        }
        Room room{paths[0], *layer, cells.size() > 3 ? Quoted(cells[3]) : std::vector<std::string>{}};
        rules.rooms.push_back(std::move(room));
    }
    return rules;
}

const Room* RoomOf(const Rules& rules, const std::string& path) {
    const Room* best = nullptr;
    for (const auto& room : rules.rooms) {
        const bool folder = !room.path.empty() && room.path.back() == '/';
        const bool holds = folder ? path.rfind(room.path, 0) == 0 : path == room.path;
        if (holds && (!best || room.path.size() > best->path.size())) best = &room;
    }
    return best;
}

Report Check(const Rules& rules, const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    Report report;
    std::set<Edge> seen;
    std::set<Edge> roomEdges;  // between rooms of one layer
    std::set<Edge> included;   // every room-to-room include, whatever the layers
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Game")) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".hpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    static const std::regex include(R"(^\s*#\s*include\s*"(Game/[^"]+)\")");
    for (const auto& file : files) {
        const std::string rel = fs::relative(file, root).generic_string();
        const Room* from = RoomOf(rules, rel);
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
            const Room* to = RoomOf(rules, target);
            const std::string where = rel + ":" + std::to_string(number) + ": ";
            if (!to) {
                report.violations.push_back(where + "includes " + target + ", which is in no room");
                continue;
            }
            const Edge edge{from->path, to->path};
            included.insert(edge);
            if (to == from || to->layer < from->layer) continue;
            if (to->layer == from->layer) {
                roomEdges.insert(edge);
                if (from->layer <= Layer::Data || Nested(*from, *to)) continue;
                if (std::find(from->alsoIncludes.begin(), from->alsoIncludes.end(), to->path) != from->alsoIncludes.end())
                    continue;
            }
            if (std::find(rules.pending.begin(), rules.pending.end(), edge) != rules.pending.end()) {
                seen.insert(edge);
                continue;
            }
            report.violations.push_back(where + from->path + " (" + LayerName(from->layer) + ") includes " + target +
                                        " of " + to->path + " (" + LayerName(to->layer) + ")");
        }
    }
    for (const auto& edge : rules.pending)
        if (!seen.count(edge)) report.stalePending.push_back(edge);
    for (const auto& room : rules.rooms)
        for (const auto& permitted : room.alsoIncludes)
            if (!included.count({room.path, permitted}))
                report.unusedPermissions.push_back(room.path + " may also include " + permitted +
                                                   ", but none of its files includes it");
    for (const auto& edge : roomEdges)
        if (edge.from < edge.to && roomEdges.count({edge.to, edge.from}))
            report.violations.push_back(edge.from + " and " + edge.to + " include each other");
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
    static const std::regex declaration(R"(bf_(?:folder|interface)_library\(\s*(\w+)([^)]*)\))");
    for (const auto& entry : fs::recursive_directory_iterator(root / "Game")) {
        if (!entry.is_regular_file() || entry.path().filename() != "CMakeLists.txt") continue;
        const std::string text = ReadAll(entry.path());
        std::smatch m;
        if (!std::regex_search(text, m, declaration)) continue;
        Library lib{fs::relative(entry.path().parent_path(), root).generic_string() + "/", m[1], {}};
        std::istringstream words(m[2].str());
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
            if (!to || to == from) continue;
            if (std::find(from->links.begin(), from->links.end(), to->name) != from->links.end()) continue;
            out.push_back(rel + ":" + std::to_string(number) + ": " + from->name +
                          " includes " + m[1].str() + " of " + to->name + " without naming it");
        }
    }
    return out;
}

}  // namespace Bustlefield::Layering
