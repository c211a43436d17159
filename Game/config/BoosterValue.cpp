/*
 * Turns booster text into a type, a multiplier and a duration, and writes a held booster as JSON.
 * Parse cuts the text into smaller pieces step by step, and the first piece that does not fit is
 * logged and ends the parse with no result.
 */
#include "Game/config/BoosterValue.h"

#include <vector>

#include "Engine/Core/Strings.h"
#include "Engine/Time/Invariant.h"
#include "Game/config/EnumText.h"
#include "Game/core/log/BFTLogger.h"

using Bustlefield::BFTLogger;
using VModules::GameConfiguration::SpecialTypes::Duration;

namespace {

using Engine::Strings::Trim;

// Names stand in the order of the enum's numbers, starting at 0. A new last BoosterType needs a
// name here and must replace Revenue in the assertion.
constexpr std::string_view kBoosterTypeNames[] = {"Unknown", "Token", "Revenue"};
static_assert(Bustlefield::EnumNamesCover(kBoosterTypeNames, BoosterType::Revenue), "one name per BoosterType value");

}  // namespace

std::string_view BoosterValue::TypeName(BoosterType type) { return Bustlefield::EnumName(type, kBoosterTypeNames); }

std::optional<Booster> BoosterValue::Parse(std::string_view text) {
    // "Revenue{2;1 h}" loses its closing brace, splits at '{' into "Revenue" and "2;1 h", and the
    // second piece splits at ';' into "2" and "1 h".
    std::string cleaned;
    for (char c : Trim(text))
        if (c != '}') cleaned += c;
    auto pieces = Engine::Strings::SplitStrings(cleaned, '{');
    if (pieces.size() != 2) {
        BFTLogger::LogError("[BoosterValue] Error parsing boosterValue: " + cleaned);
        return std::nullopt;
    }
    auto type = Bustlefield::Configs::ParseEnumText<BoosterType>(pieces[0], kBoosterTypeNames);
    if (!type) {
        BFTLogger::LogError("[BoosterValue] Error parsing first part of booster value to boosterType: " + pieces[0]);
        return std::nullopt;
    }
    auto parts = Engine::Strings::SplitStrings(pieces[1], ';');
    if (parts.size() != 2) {
        BFTLogger::LogError("[BoosterValue] Error parsing second part of booster value: " + pieces[1]);
        return std::nullopt;
    }
    auto multiplier = Engine::Invariant::ParseFloat(parts[0]);
    if (!multiplier) {
        BFTLogger::LogError("[BoosterValue] Error parsing multiplier for booster value: " + parts[0]);
        return std::nullopt;
    }
    auto duration = Duration::TryParse(parts[1]);
    if (!duration) {
        BFTLogger::LogError("[BoosterValue] Error parsing duration for booster value: " + parts[1]);
        return std::nullopt;
    }
    return Booster(*type, *multiplier, *duration);
}

std::optional<Booster> BoosterValue::booster() const {
    if (m_booster) return m_booster;
    // Empty text means no booster and returns before Parse could log it as an error.
    if (valueString.empty()) return std::nullopt;
    return Parse(valueString);
}

// Malformed text counts as empty too. Finding that out takes a full parse, which logs the error
// again on each call.
bool BoosterValue::IsEmpty() const { return valueString.empty() || !booster(); }

std::string BoosterValue::ToString() const {
    // Reads only the held booster and does not parse valueString. The type is written as its
    // number, so Revenue becomes 2.
    if (!m_booster) return {};
    return "{\"boosterType\":" + std::to_string(static_cast<int32_t>(m_booster->boosterType)) +
           ",\"multiplier\":" + Engine::Invariant::Format(m_booster->multiplier) +
           ",\"duration\":{\"secondsValue\":" + Engine::Invariant::Format(m_booster->duration.secondsValue) + "}}";
}
