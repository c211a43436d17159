/*
 * Splits the text columns of a tournaments row into rank, trophy and score-rate records, working
 * from the outer separator inwards. The three parsers are stateless and share Number, which logs a
 * bad number and carries on with 0, so one bad cell does not stop the catalogue from being built.
 */
#include "Game/progression/tournaments/TournamentParser.h"

#include <charconv>

#include "Engine/Core/Strings.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Tournaments {

using Progression::IncrementRate;
using Progression::TournamentRankInfo;
using Progression::TournamentScoreType;
using Progression::TournamentTrophy;

namespace {
constexpr const char* kTag = "Tournaments";

int32_t Number(const std::string& text, const std::string& where) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end check is what rejects
    // "12a". Empty text, a leading space or plus sign, and a value beyond 32 bits also end here.
    if (error != std::errc() || end != text.data() + text.size()) {
        BFTLogger::LogError("\"" + text + "\" in \"" + where + "\" is no whole number; read as 0", kTag);
        return 0;
    }
    return value;
}

// Accepts the type's name or its digit. On false the caller's type is left untouched.
bool ScoreType(const std::string& text, TournamentScoreType& type) {
    if (text == "ParkRevenue" || text == "0") type = TournamentScoreType::ParkRevenue;
    else if (text == "ParkTokens" || text == "1") type = TournamentScoreType::ParkTokens;
    else return false;
    return true;
}
}  // namespace

std::vector<TournamentRankInfo> TournamentParser::ParseTournamentRewards(const std::vector<std::string>& entries) {
    std::vector<TournamentRankInfo> ranks;
    for (const auto& entry : entries) {
        auto parts = Engine::Strings::SplitStrings(entry, ':');
        const auto bounds = Engine::Strings::SplitStrings(parts.front(), '-');
        int32_t count = 1;
        // Both bounds count: "1-3" gives 3 - 1 + 1 = 3 records, while "4" has one bound and keeps
        // the count of 1. A reversed "3-1" gives -1, so the loop below adds nothing.
        if (bounds.size() >= 2) count = Number(bounds[1], entry) - Number(bounds[0], entry) + 1;
        std::vector<std::string> rewards(parts.begin() + 1, parts.end());
        for (int32_t i = 0; i < count; ++i)
            ranks.push_back({static_cast<int32_t>(ranks.size()) + 1, rewards});
    }
    return ranks;
}

std::vector<TournamentTrophy> TournamentParser::ParseTournamentTrophies(const std::string& text) {
    std::vector<TournamentTrophy> trophies;
    if (text.empty()) return trophies;
    for (const auto& element : Engine::Strings::SplitStrings(text, ',')) {
        const auto parts = Engine::Strings::SplitStrings(element, ':');
        if (parts.size() != 2) trophies.push_back({});
        else trophies.push_back({Number(parts[0], element), parts[1]});
    }
    return trophies;
}

std::vector<IncrementRate> TournamentParser::ParseTournamentIncrementRate(const std::string& text) {
    std::vector<IncrementRate> rates;
    if (text.empty()) return rates;
    for (const auto& element : Engine::Strings::SplitStrings(text, ',')) {
        const auto parts = Engine::Strings::SplitStrings(element, ':');
        // Dropped without a log line, unlike an unknown score type or a missing range below.
        if (parts.size() != 2) continue;
        IncrementRate rate;
        if (!ScoreType(parts[0], rate.scoreType)) {
            BFTLogger::LogError("\"" + parts[0] + "\" in \"" + element + "\" names no score type; skipped", kTag);
            continue;
        }
        const auto range = Engine::Strings::SplitStrings(parts[1], '-');
        if (range.size() != 2) {
            BFTLogger::LogError("\"" + element + "\" has no min-max range; skipped", kTag);
            continue;
        }
        rate.min = Number(range[0], element);
        rate.max = Number(range[1], element);
        rates.push_back(rate);
    }
    return rates;
}

}  // namespace Bustlefield::Tournaments
