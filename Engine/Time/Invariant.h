#pragma once
// Invariant-culture reading and writing of numbers and dates: decimal point
// ".", sign "-", no digit grouping, English AM/PM. Nothing here depends on the
// process locale, so the same text reads the same on every device.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Time/DateTime.h"

namespace Engine::Invariant {

// Integers: optional white space around, one optional leading "+" or "-",
// decimal digits only. Out of range, empty or anything else: nothing.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

// Floating point: optional white space around, optional sign, digits with an
// optional "." (".5" and "5." are numbers), optional exponent ("1e3", "2.5E-2"),
// and "Infinity" / "NaN" in any letter case. Group separators are refused:
// "1,5" is not a number (it must never read as 15). Out of range: nothing.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

std::string Format(int32_t value);
std::string Format(int64_t value);
// The shortest text that reads back as the same value: "1.5", "0.1", "100",
// "1E+20", "1E-05", "-0", "Infinity", "NaN". Scientific from 1E+07 (float) or
// 1E+15 (double) up and below 1E-04.
std::string Format(float value);
std::string Format(double value);

// Date patterns, exact: "d" "dd" day, "M" "MM" month, "yy" "yyyy" year,
// "H" "HH" hour 0-23, "h" "hh" hour 1-12 with "tt" AM/PM, "m" "mm" minute,
// "s" "ss" second, "f".."fffffff" fraction; "'text'" and "\c" are literals, as
// is any other character. A one-letter field reads one or two digits, a
// doubled one exactly two; "yyyy" reads four. No white space is skipped.
std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
std::string Format(DateTime value, std::string_view pattern);

// The general form written by Format(DateTime): "MM/dd/yyyy HH:mm:ss".
inline constexpr std::string_view GeneralPattern = "MM/dd/yyyy HH:mm:ss";
std::string Format(DateTime value);
// The general reader: white space around is ignored; month/day/year with an
// optional time (24-hour, or 12-hour with AM/PM, seconds and fraction
// optional), or year-month-day with an optional "T" or blank and time and an
// optional trailing "Z". No zone conversion is made.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace Engine::Invariant
