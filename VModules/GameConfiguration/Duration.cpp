/*
 * Converts between text and a length of time held as float seconds. TryParse splits the text at
 * its blank, looks the unit word up in one table and multiplies by the factor from
 * IntervalToSeconds; the throwing constructor wraps it. ToString goes the other way with the same
 * factors, trying the units from the longest to the shortest.
 */
#include "VModules/GameConfiguration/Duration.h"

#include <array>

#include "Engine/Core/Strings.h"
#include "Engine/Time/Invariant.h"

namespace VModules::GameConfiguration::SpecialTypes {

namespace {

using Engine::Strings::Trim;

// One unit with the words accepted for it. Lists shorter than five are filled up with empty
// strings, which the lookup skips.
struct UnitWords {
    Duration::Interval interval;
    std::array<std::string_view, 5> words;
};

constexpr std::array<UnitWords, 5> kUnits{{
    {Duration::Interval::SECOND, {"s", "sec", "secs", "second", "seconds"}},
    {Duration::Interval::MINUTE, {"m", "min", "mins", "minute", "minutes"}},
    {Duration::Interval::HOUR, {"h", "hour", "hours", "", ""}},
    {Duration::Interval::DAY, {"d", "day", "days", "", ""}},
    {Duration::Interval::WEEK, {"w", "week", "weeks", "", ""}},
}};

std::string FormatCount(float count) { return Engine::Invariant::Format(count); }

}  // namespace

// For "2 h" the blank is at index 1, the number is 2 and the unit h, so the result is 2 * 3600 =
// 7200 seconds. An empty number counts as 0 and an empty unit as seconds, so "10 " gives 10.
// `error` is written on failure only.
std::optional<Duration> Duration::TryParse(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<Duration> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // Exactly one blank between the number and the unit; nothing is trimmed first.
    size_t blank = text.find(' ');
    // A blank at the very end is accepted: blank + 1 then equals the size, which both find and
    // substr allow.
    if (blank == std::string_view::npos || text.find(' ', blank + 1) != std::string_view::npos) return fail("");
    std::string_view numberText = Trim(text.substr(0, blank));
    std::string_view unitText = Trim(text.substr(blank + 1));

    float number = 0.0f;
    if (!numberText.empty()) {
        auto parsed = Engine::Invariant::ParseFloat(numberText);
        if (!parsed) return fail("Input string '" + std::string(numberText) + "' was not in a correct format.");
        number = *parsed;
    }
    Interval interval = Interval::SECOND;
    if (!unitText.empty()) {
        bool found = false;
        for (const UnitWords& unit : kUnits) {
            for (std::string_view word : unit.words) {
                // The comparison is case-sensitive, so "H" is an unknown unit. No word stands in
                // two rows, so going on after a match cannot change the result.
                if (!word.empty() && word == unitText) {
                    interval = unit.interval;
                    found = true;
                }
            }
        }
        if (!found) return fail("Incorrect interval '" + std::string(unitText) + "'");
    }
    return Duration(number * IntervalToSeconds(interval));
}

Duration::Duration(std::string_view text) {
    std::string error;
    auto parsed = TryParse(text, &error);
    if (!parsed) throw DurationFormatError(error);
    secondsValue = parsed->secondsValue;
}

float Duration::IntervalToSeconds(Interval interval) {
    switch (interval) {
        case Interval::SECOND: return 1.0f;
        case Interval::MINUTE: return 60.0f;
        case Interval::HOUR: return 3600.0f;
        case Interval::DAY: return 86400.0f;
        case Interval::WEEK: return 604800.0f;
    }
    return 0.0f;
}

std::string Duration::IntervalToString(Interval interval, float count) {
    bool plural = count > 1.0f;
    switch (interval) {
        case Interval::SECOND: return plural ? "seconds" : "second";
        case Interval::MINUTE: return plural ? "minutes" : "minute";
        case Interval::HOUR: return plural ? "hours" : "hour";
        case Interval::DAY: return plural ? "days" : "day";
        case Interval::WEEK: return plural ? "weeks" : "week";
    }
    return {};
}

std::string Duration::ToString() const {
    // Main thread only (the analytics "duration" parameter); a local buffer
    // keeps it reentrant anyway.
    std::string out;
    out.reserve(10);
    float v = secondsValue;
    // Counting down relies on the enumeration being numbered without gaps from the shortest unit
    // to the longest. 90 s is too short for week, day and hour, then gives 90 / 60 = 1.5, "1.5
    // minutes".
    for (int unit = static_cast<int>(Interval::WEEK); unit >= static_cast<int>(Interval::SECOND); --unit) {
        auto interval = static_cast<Interval>(unit);
        float length = IntervalToSeconds(interval);
        if (v >= length) {
            if (!out.empty()) out += ' ';
            float count = v / length;
            out += FormatCount(count);
            out += ' ';
            out += IntervalToString(interval, count);
            // The count keeps its fraction, so this leaves about 0 and the shorter units normally
            // add nothing.
            v -= length * count;
        }
    }
    return out;
}

}  // namespace VModules::GameConfiguration::SpecialTypes
