/*
 * Turns nlohmann-json's parse exceptions into an empty optional plus an optional message, and
 * writes values through the library's replacing error handler.
 */
#include "Engine/Serialization/Json.h"

#include <nlohmann/json.hpp>

namespace Engine::Serialization::Json {

std::optional<nlohmann::json> Parse(std::string_view text, std::string* error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string Dump(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Engine::Serialization::Json
