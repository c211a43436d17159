#pragma once
// A reference to an asset folder, as the editor stores it.
#include <algorithm>
#include <cctype>
#include <string>

namespace VModules::EditorGoodies {

struct FolderReference {
    std::string GUID;
    std::string Path;

    // Set once the path holds more than white space.
    bool IsSet() const {
        return std::any_of(Path.begin(), Path.end(), [](unsigned char c) { return !std::isspace(c); });
    }
};

}  // namespace VModules::EditorGoodies
