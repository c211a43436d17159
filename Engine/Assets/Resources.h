#pragma once
// The built-in resources folder (Data/), loaded synchronously by path the way
// the game loads its settings and text assets: "Localization/Languages" finds
// Data/Localization/Languages.txt (or .json, or the bare name).
#include <optional>
#include <string>

namespace Engine::Resources {

// The file a resource path resolves to, or nothing when no candidate exists.
std::optional<std::string> Resolve(const std::string& path);

// The whole text of a resource, or nothing when it is missing or unreadable.
std::optional<std::string> LoadText(const std::string& path);

bool Exists(const std::string& path);

}  // namespace Engine::Resources
