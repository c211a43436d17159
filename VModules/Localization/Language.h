#pragma once
#include <memory>
#include <optional>
#include <string>

namespace VModules::Localization {

// One language of the tables: its name is also the name of its table file.
struct Language {
    std::string name = "None";
    std::string id = "None";

    Language() = default;
    Language(std::string n, std::string i) : name(std::move(n)), id(std::move(i)) {}
    bool Equals(const Language& other) const { return name == other.name && id == other.id; }

    // Reads {"name": ..., "id": ...}; nothing when the text is not such an object.
    static std::optional<Language> FromJson(const std::string& json);
};

using LanguagePtr = std::shared_ptr<const Language>;

// Pseudo-languages for checking layouts; each name is also a table's name.
enum class DebugMode { IDENTIFIERS = 0, SOURCES = 1, EMPTY = 2, LONGEST = 3 };
const char* DebugModeName(DebugMode mode);

}  // namespace VModules::Localization
