/*
 * Turns the text cells of the park sheets into goals, tokens and building maps. Each list or map
 * reader splits its cell into items, converts them one by one and returns either the whole
 * collection or, through Fail, an empty one, so a half-read cell never reaches the caller. The two
 * brace readers share ForEachBraceItem and differ only in the callback that stores a pair. Numbers
 * go through ParseInt32, whose reason text ends up in the reported error. Nothing is kept between
 * calls.
 */
#include "Game/parks/ParksParser.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "Engine/Core/Strings.h"
#include "Game/config/RoadText.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::ParksSystem {

namespace {

using Engine::Strings::RemoveAll;
using Engine::Strings::SplitStrings;

// Treats chars as a set of single characters and drops them wherever they stand, not only at the
// ends: "{a{b" with "{" gives "ab".
std::string RemoveChars(std::string text, std::string_view chars) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (chars.find(c) == std::string_view::npos) out.push_back(c);
    return out;
}

// One failed parse: the result is emptied and the error reported once.
template <class Result>
Result Fail(const char* parser, const char* label, std::string_view input, const std::string& reason, std::string* error) {
    std::string message = std::string("[ParksParser] ") + parser + ": error {" + reason + "} parsing " + label + "=" +
                          std::string(input);
    BFTLogger::LogError(message);
    // Logging has to come first, because the message is moved out here and its content is
    // unspecified afterwards.
    if (error) *error = std::move(message);
    return Result{};
}

// The shared item rules of the two {key:value} readers: each non-empty item
// in turn as (first part cleaned, second part without '}'); the reason of the
// first fault, or empty.
template <class Each>
std::string ForEachBraceItem(std::string_view text, const char* syntaxError, Each&& each) {
    for (auto& item : SplitStrings(text, ',')) {
        // An empty item, such as a trailing comma may leave, is skipped and not counted as a
        // fault.
        if (item.empty()) continue;
        auto parts = SplitStrings(item, ':');
        if (parts.size() != 2) return syntaxError;
        // "{buildingA:3}" reaches the callback as "buildingA" and "3". Only the first part is
        // trimmed here; ParseInt32 trims numeric values itself.
        std::string reason = each(std::string(Engine::Strings::Trim(RemoveChars(parts[0], "\r\n{"))), RemoveChars(parts[1], "}"));
        // Pairs read before the fault are already in the callback's map, so the callers must drop
        // that map when a reason comes back.
        if (!reason.empty()) return reason;
    }
    return {};
}

}  // namespace

// Writes out only on success, so a default set by the caller survives a failed parse.
bool ParksParser::ParseInt32(std::string_view text, int32_t& out, std::string& error) {
    const std::string trimmed(Engine::Strings::Trim(text));
    size_t i = 0;
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) ++i;
    // Starts false when nothing follows the optional sign, which rejects "", "+" and "-". For
    // "--7" the second '-' fails the digit test below.
    bool digits = i < trimmed.size();
    for (size_t k = i; k < trimmed.size(); ++k) digits &= std::isdigit(static_cast<unsigned char>(trimmed[k])) != 0;
    if (!digits) {
        error = "'" + std::string(text) + "' is not a whole number";
        return false;
    }
    // strtoll sets errno on overflow but never clears it; a leftover ERANGE would reject a good
    // number.
    errno = 0;
    const long long value = std::strtoll(trimmed.c_str(), nullptr, 10);
    // 2147483648 fits a long long and is caught by the limit comparison; a number too long even
    // for that is caught by ERANGE.
    if (errno == ERANGE || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        error = "'" + std::string(text) + "' does not fit a 32-bit number";
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

std::vector<ParkGoal> ParksParser::ParseGoals(std::string_view text, std::string* error) {
    using Result = std::vector<ParkGoal>;
    Result goals;
    const auto readThreshold = [](std::string_view number) {
        int32_t threshold = 0;
        std::string reason;
        // Thrown as RoadTextError so that a bad threshold leaves ReadRoadText and lands in the
        // same catch as its own errors.
        if (!ParseInt32(number, threshold, reason)) throw Config::RoadTextError(reason);
        return threshold;
    };
    try {
        for (auto& step : Config::ReadRoadText(text, "token", readThreshold))
            goals.emplace_back(step.number, std::move(step.rewards));
    } catch (const Config::RoadTextError& e) {
        return Fail<Result>("ParseGoals", "goal_rewards", text, e.what(), error);
    }
    return goals;
}

std::vector<ParkToken> ParksParser::ParseTokens(std::string_view text, std::string* error) {
    using Result = std::vector<ParkToken>;
    static constexpr const char* kSyntax = "syntax error defining token-tokenLimit:parkActionId(tokenLocalizationKey)";
    Result tokens;
    // A syntax fault is only noted and reading goes on, while a bad number returns at once. Either
    // way a single error is logged, and a bad number further on replaces the syntax message.
    bool malformed = false;
    for (auto& item : SplitStrings(Engine::Strings::Trim(text), ',')) {
        if (item.empty()) continue;
        auto parts = SplitStrings(item, ':');
        if (parts.size() != 2) {
            malformed = true;
            continue;
        }
        const std::string amounts = RemoveAll(parts[0], "/n");
        int32_t count = 0;
        int32_t limit = ParkToken::kNoLimit;
        std::string reason;
        if (amounts.find('-') != std::string::npos) {
            auto range = SplitStrings(amounts, '-');
            // "3-30" gives count 3 and limit 30, while a plain "5" gives count 5 and keeps
            // kNoLimit. With more than one dash, as in "3-4-5", count stays 0 and the check below
            // marks the item malformed.
            if (range.size() == 2) {
                if (!ParseInt32(range[0], count, reason) || !ParseInt32(range[1], limit, reason))
                    return Fail<Result>("ParseTokens", "tokens", text, reason, error);
            }
        } else if (!ParseInt32(amounts, count, reason)) {
            return Fail<Result>("ParseTokens", "tokens", text, reason, error);
        }
        auto action = SplitStrings(parts[1], '(');
        // A rule that can never give a token is as malformed as one without an action.
        if (action.size() != 2 || count <= 0 || limit <= 0) {
            malformed = true;
            continue;
        }
        // "3-30:actionB(TOKEN_KEY_B)" is stored with key TOKEN_KEY_B, count 3, action actionB and
        // limit 30.
        tokens.emplace_back(RemoveChars(action[1], ")"), count, action[0], limit);
    }
    if (malformed) return Fail<Result>("ParseTokens", "tokens", text, kSyntax, error);
    return tokens;
}

std::map<std::string, int32_t> ParksParser::ParseUnlockableBuildings(std::string_view text, std::string* error) {
    using Result = std::map<std::string, int32_t>;
    Result out;
    std::string reason = ForEachBraceItem(text, "syntax error defining {buildingId:unlockExpansions}",
                                          [&](const std::string& key, const std::string& value) -> std::string {
                                              int32_t expansions = 0;
                                              std::string why;
                                              if (!ParseInt32(value, expansions, why)) return why;
                                              // emplace does not overwrite, so a repeated building
                                              // is reported instead of the last value silently
                                              // winning.
                                              if (!out.emplace(key, expansions).second)
                                                  return "the building " + key + " is given twice";
                                              return {};
                                          });
    if (!reason.empty()) return Fail<Result>("ParseUnlockableBuildings", "unlockableBuildings", text, reason, error);
    return out;
}

std::map<std::string, std::string> ParksParser::ParseBuildingsReusingTemplates(std::string_view text, std::string* error) {
    using Result = std::map<std::string, std::string>;
    Result out;
    std::string reason = ForEachBraceItem(text, "syntax error defining {currentParkBuildingId:otherParkBuildingId}",
                                          [&](const std::string& current, const std::string& other) -> std::string {
                                              // The pair is stored the other way round:
                                              // "{mine:theirs}" becomes theirs -> mine. Duplicates
                                              // are therefore judged by the other park's id, and
                                              // one building of this park may serve several of the
                                              // other's.
                                              if (!out.emplace(other, current).second)
                                                  return "the building " + other + " is given twice";
                                              return {};
                                          });
    if (!reason.empty())
        return Fail<Result>("ParseBuildingsReusingTemplates", "buildingsReusingTemplates", text, reason, error);
    return out;
}

}  // namespace Bustlefield::ParksSystem
