/*
 * Converts a building row to a field dictionary and to and from named JSON values. All three
 * conversions walk the fields through VisitFields, so a field added there reaches each of them,
 * while id is outside that walk and is handled separately.
 */
#include "Game/config/Buildings.h"

#include "Game/config/ConfigJson.h"
#include "Game/core/log/BFTLogger.h"

namespace VModules::GameConfiguration::ConfigLoader {

using Bustlefield::BFTLogger;
using nlohmann::ordered_json;

void Buildings::OnAfterDeserialize() {
    FieldDictionary fields;
    VisitFields(*this, [&fields](const char* name, const auto& field) { fields.Add(name, field); });
    dict = std::move(fields);
}

void Buildings::GetObjectData(ordered_json& info) const {
    if (!info.is_object()) info = ordered_json::object();
    auto add = [&info](const char* name, const auto& field) {
        // Caught per field, so one value that cannot be written does not cost the rest of the row.
        try {
            info[name] = Json::Write<ordered_json>(field);
        } catch (const std::exception& e) {
            BFTLogger::LogWarning(std::string("[ProgressData] Error serializing variable=") + name +
                                  ", exception=" + e.what());
        }
    };
    VisitFields(*this, add);
    add("id", id);
}

Buildings Buildings::FromNamedValues(const ordered_json& info) {
    Buildings row;
    auto read = [&info](const char* name, auto& field) {
        using T = std::decay_t<decltype(field)>;
        std::string error;
        auto value = info.is_object() ? info.find(name) : info.end();
        // When info is not an object, each field counts as missing and the row comes back with
        // defaults.
        if (!info.is_object() || value == info.end()) {
            error = "the value is missing";
        } else if (Json::Read(*value, field, error)) {
            // Only a successful read leaves here; otherwise the field is reset, so nothing from a
            // failed read remains.
            return;
        }
        BFTLogger::LogWarning(std::string("[ProgressData] Can't desiralize variable=") + name + ", exception=" + error);
        // A missing text reads as "" and a missing duration as 0 s: the features read them as present.
        field = T{};
    };
    VisitFields(row, read);
    read("id", row.id);
    return row;
}

}  // namespace VModules::GameConfiguration::ConfigLoader
