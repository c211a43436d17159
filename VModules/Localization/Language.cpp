#include "VModules/Localization/Language.h"

#include <nlohmann/json.hpp>

namespace VModules::Localization {

std::optional<Language> Language::FromJson(const std::string& json) {
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    Language lang("", "");
    if (auto it = doc.find("name"); it != doc.end() && it->is_string()) lang.name = it->get<std::string>();
    if (auto it = doc.find("id"); it != doc.end() && it->is_string()) lang.id = it->get<std::string>();
    return lang;
}

const char* DebugModeName(DebugMode mode) {
    switch (mode) {
        case DebugMode::IDENTIFIERS: return "IDENTIFIERS";
        case DebugMode::SOURCES: return "SOURCES";
        case DebugMode::EMPTY: return "EMPTY";
        case DebugMode::LONGEST: return "LONGEST";
    }
    return "IDENTIFIERS";
}

}  // namespace VModules::Localization
