/*
 * Maps a resource path to a file under the data folder and reads it whole. Resolve does the lookup
 * for both LoadText and Exists, and nothing is cached.
 */
#include "Engine/Assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Core/Paths.h"

namespace Engine::Resources {

namespace {
// Order is priority and the bare name comes last: "a.txt" tries "a.txt.txt" before "a.txt".
const char* const kExtensions[] = {".txt", ".json", ".csv", ".bytes", ""};
}

std::optional<std::string> Resolve(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    for (const char* ext : kExtensions) {
        std::string candidate = Engine::Paths::Data(path + ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(const std::string& path) {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream os;
    os << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    if (in.bad()) return std::nullopt;
    return os.str();
}

bool Exists(const std::string& path) { return Resolve(path).has_value(); }

}  // namespace Engine::Resources
