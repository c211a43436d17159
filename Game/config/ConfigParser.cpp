/*
 * Turns two comma-separated texts of {key:value} pieces into shard counts and cold-speed steps,
 * and looks up the speed factor for a cold value. Both parsers split, strip braces and convert
 * piece by piece, and stop at the first error. They differ in what an error costs: the shards are
 * refused as a whole, while the cold table is replaced by a default.
 */
#include "Game/config/ConfigParser.h"

#include "Engine/Core/Strings.h"
#include "Engine/Time/Invariant.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Configs {

namespace {

using Engine::Strings::Trim;
using Engine::Strings::Split;

// Removes the listed characters wherever they stand, not just at the ends.
std::string WithoutChars(std::string_view s, std::string_view drop) {
    std::string out;
    for (char c : s)
        if (drop.find(c) == std::string_view::npos) out += c;
    return out;
}

}  // namespace

float ColdMovementSettings::GetMovementCoefficient(float coldValue) const {
    // Relies on the steps being in increasing order. The comparison is strict: with
    // {10:0.9},{50:0.5} a cold value of 9 gives 0.9, 10 gives 0.5 and 50 gives 1.
    for (const auto& step : m_coldMovementCoefficients) {
        if (step.MaxColdValue > coldValue) return step.MovementCoefficient;
    }
    return 1.0f;
}

std::optional<BuildingShards> ConfigParser::TryParseInitialBuildingShards(std::string_view text, std::string* error) {
    BuildingShards shards;
    if (text.empty()) return shards;
    std::string reason;
    for (std::string_view piece : Split(Trim(text), ',')) {
        // Lets a trailing or doubled comma pass without an error.
        if (piece.empty()) continue;
        auto parts = Split(piece, ':');
        if (parts.size() != 2) {
            reason = "syntax error defining {buildingId:shards}";
            break;
        }
        std::string key = WithoutChars(Trim(parts[0]), "\r\n{");
        std::string countText = WithoutChars(parts[1], "}");
        auto count = Engine::Invariant::ParseInt32(countText);
        if (!count) {
            reason = "Input string '" + countText + "' was not in a correct format.";
            break;
        }
        bool repeated = false;
        // A linear search, since the list keeps the written order and has no index. Keys are
        // compared after trimming and stripping, so "{b1:5},{ b1:3}" is still checked as written
        // inside the braces.
        for (const auto& entry : shards) repeated = repeated || entry.first == key;
        if (repeated) {
            reason = "An item with the same key has already been added. Key: " + key;
            break;
        }
        shards.emplace_back(std::move(key), *count);
    }
    // A non-empty reason is the failure mark; shards read before the error are dropped with it.
    if (!reason.empty()) {
        if (error) {
            *error = "[ConfigParser] ParseInitialBuildingShards: error {" + reason +
                     "} parsing initialBuildingShards=" + std::string(text);
        }
        return std::nullopt;
    }
    return shards;
}

BuildingShards ConfigParser::ParseInitialBuildingShards(std::string_view text) {
    std::string error;
    auto shards = TryParseInitialBuildingShards(text, &error);
    if (!shards) throw ConfigParseError(error);
    return *shards;
}

ColdMovementSettings ConfigParser::ParseColdMovementSettings(std::string_view text) {
    std::vector<ColdMovementCoefficientSetting> steps;
    // Without steps the coefficient is 1 for every cold value.
    if (text.empty()) return ColdMovementSettings(steps);
    float previousMax = 0.0f;
    std::string error;
    for (std::string_view piece : Split(Trim(text), ',')) {
        if (piece.empty()) continue;
        auto parts = Split(piece, ':');
        if (parts.size() != 2) {
            error = "syntax error defining {maxColdLevel:movementCoefficient}";
            break;
        }
        std::string maxText = WithoutChars(Trim(parts[0]), "\r\n{");
        std::string coefficientText = WithoutChars(parts[1], "}");
        auto maxCold = Engine::Invariant::ParseFloat(maxText);
        auto coefficient = Engine::Invariant::ParseFloat(coefficientText);
        if (!maxCold || !coefficient) {
            // A typo in the table must not stop the visitors; treat it like the other errors.
            error = "malformed number in {" + maxText + ":" + coefficientText + "}";
            break;
        }
        // Written as a negation so that NaN fails as well. The first maximum must be above 0, and
        // equal neighbours such as {10:0.9},{10:0.5} are refused.
        if (!(*maxCold > previousMax)) {
            error = "maxColdLevel must be defined in increasing order";
            break;
        }
        steps.push_back({*maxCold, *coefficient});
        previousMax = *maxCold;
    }
    if (!error.empty()) {
        BFTLogger::LogError(error);
        // Replaces the steps already read. The result is 1 everywhere: below 100 by this step,
        // from 100 on by the lookup's default.
        steps = {{100.0f, 1.0f}};
    }
    return ColdMovementSettings(std::move(steps));
}

}  // namespace Bustlefield::Configs
