#pragma once
// Parsers of two settings texts: the building shards a new player or park
// starts with ("{b1:5},{b2:3}") and the visitors' speed factor by cold level
// ("{10:0.9},{50:0.5}").
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Bustlefield::Configs {

class ConfigParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Building id -> shard count, in the order written.
using BuildingShards = std::vector<std::pair<std::string, int32_t>>;

struct ColdMovementCoefficientSetting {
    float MaxColdValue = 0.0f;
    float MovementCoefficient = 1.0f;
};

class ColdMovementSettings {
public:
    explicit ColdMovementSettings(std::vector<ColdMovementCoefficientSetting> steps)
        : m_coldMovementCoefficients(std::move(steps)) {}

    // The coefficient of the first step whose maximum is above the cold value; 1 past the last.
    float GetMovementCoefficient(float coldValue) const;
    const std::vector<ColdMovementCoefficientSetting>& Steps() const { return m_coldMovementCoefficients; }

private:
    std::vector<ColdMovementCoefficientSetting> m_coldMovementCoefficients;
};

class ConfigParser {
public:
    // Empty text: no shards. Any error (a piece that is not "id:count", a bad
    // count, a repeated id) throws ConfigParseError naming the reason and the
    // whole text.
    static BuildingShards ParseInitialBuildingShards(std::string_view text);
    // The same without throwing: nothing, and the message in `error`.
    static std::optional<BuildingShards> TryParseInitialBuildingShards(std::string_view text, std::string* error);

    // Steps in increasing order of maxColdLevel. A syntax error, a step out of
    // order or a malformed number is logged and the whole table becomes the
    // single step (100, 1).
    static ColdMovementSettings ParseColdMovementSettings(std::string_view text);
};

}  // namespace Bustlefield::Configs
