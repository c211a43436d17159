#pragma once
// A length of time in the configuration. Rows filled from the document hold
// the seconds directly; the text form ("2 h", "30 m", "10 ") is read by the
// booster values and a few feature texts.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace VModules::GameConfiguration::SpecialTypes {

// Raised by the text constructor. The message is empty for a text that is not
// "number blank unit", "Incorrect interval 'X'" for an unknown unit word, and
// names the number for a malformed number.
class DurationFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Duration {
public:
    enum class Interval : int32_t { SECOND = 0, MINUTE = 1, HOUR = 2, DAY = 3, WEEK = 4 };

    float secondsValue = 0.0f;

    Duration() = default;
    explicit Duration(float seconds) : secondsValue(seconds) {}
    // Parses "number blank unit"; throws DurationFormatError.
    explicit Duration(std::string_view text);

    // The same grammar without throwing: the error text goes to `error`.
    static std::optional<Duration> TryParse(std::string_view text, std::string* error = nullptr);

    operator float() const { return secondsValue; }

    // Length of the unit in seconds; 0 for a number outside the enumeration.
    static float IntervalToSeconds(Interval interval);
    // "second"/"seconds" and so on by count (singular up to 1); empty outside the enumeration.
    static std::string IntervalToString(Interval interval, float count);

    // The largest unit that fits takes the whole value: 5400 s is "1.5 hours",
    // below one second the text is empty. Numbers are written in the invariant culture.
    std::string ToString() const;

    bool operator==(const Duration& other) const = default;
};

}  // namespace VModules::GameConfiguration::SpecialTypes
