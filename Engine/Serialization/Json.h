#pragma once
// JSON reading and writing over nlohmann-json. Reading never throws: a
// malformed text gives no result and, when asked, the parser's message.
// Include <nlohmann/json.hpp> where the values are used.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Serialization::Json {

std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);

// Compact text when indent is negative, else pretty-printed. Text values that
// are not valid UTF-8 are written with U+FFFD in place of the bad bytes
// instead of failing the whole document.
std::string Dump(const nlohmann::json& value, int indent = -1);

}  // namespace Engine::Serialization::Json
