/*
 * Parses and formats numbers and date-times with fixed rules that ignore the machine's locale. The
 * number parsers trim the text, take one optional sign and check the characters themselves; bad
 * input gives an empty optional instead of an exception. Dates are driven by patterns: Tokenize
 * splits a pattern into field runs and literals, ParseExact consumes text by those tokens, and the
 * pattern form of Format writes by them. ParseDateTime tries a fixed list of patterns through
 * ParseExact until one matches the whole text.
 */
#include "Engine/Time/Invariant.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>
#include <vector>

#include "Engine/Core/Strings.h"

namespace Engine::Invariant {

namespace {

using Engine::Strings::Trim;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Folds ASCII letters only, so the result does not depend on the locale; other bytes must match
// exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Accepts digits after at most one sign; a lone sign, an inner space, a decimal point or a group
// separator gives nothing.
template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (!IsDigit(c)) return std::nullopt;
    // Accumulate negatively so that the minimum value fits.
    Int value = 0;
    for (char c : s) {
        Int digit = static_cast<Int>(c - '0');
        // Tests whether value * 10 - digit would pass the minimum, before computing it. For
        // int32_t with value -214748364, digit 8 gives a limit of -214748364 and passes, ending at
        // -2147483648; digit 9 gives -214748363 and is refused.
        if (value < (std::numeric_limits<Int>::min() + digit) / 10) return std::nullopt;
        value = static_cast<Int>(value * 10 - digit);
    }
    if (!negative) {
        // The minimum has no positive counterpart: "2147483648" arrives here as the int32_t
        // minimum and is refused, while "-2147483648" skips this block and is kept.
        if (value == std::numeric_limits<Int>::min()) return std::nullopt;
        value = static_cast<Int>(-value);
    }
    return value;
}

// The sign is taken off first and applied to the result at the end, because from_chars does not
// accept a leading "+". As a result "-0" yields negative zero.
template <class F>
std::optional<F> ParseFloating(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    if (EqualsNoCase(s, "infinity") || s == "\u221E") {
        F inf = std::numeric_limits<F>::infinity();
        return negative ? -inf : inf;
    }
    // A sign before "nan" is accepted and has no effect.
    if (EqualsNoCase(s, "nan")) return std::numeric_limits<F>::quiet_NaN();
    // Validate the grammar ourselves; from_chars would also accept "inf", hex and the like.
    size_t i = 0, intDigits = 0, fracDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++fracDigits;
    }
    // Digits may be missing on one side of the point but not on both: "5." and ".5" are numbers,
    // "." and "e5" are not.
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (expDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    std::string body(s);
    if (body.front() == '.') body.insert(body.begin(), '0');
    F value{};
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero, overflow is no number.
        bool tiny = false;
        auto e = body.find_first_of("eE");
        // from_chars reports too large and too small with the same error, so the exponent's sign
        // tells them apart: "1e-400" becomes 0 as a double, "1e400" is refused.
        if (e != std::string::npos && body.find('-', e) != std::string::npos) tiny = true;
        if (!tiny) {
            // Without a negative exponent, out of range means too large... unless all digits are zero.
            bool allZero = true;
            // Without an exponent e is npos, and substr then covers the whole body.
            for (char c : body.substr(0, e))
                if (IsDigit(c) && c != '0') allZero = false;
            tiny = allZero;
        }
        if (!tiny) return std::nullopt;
        value = 0;
    } else if (ec != std::errc() || ptr != body.data() + body.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Takes the shortest digits that read back as the same value, then places the point itself. For
// 1234.5, to_chars gives "1.2345e+03", so digits is "12345" and exponent is 3; four digits go
// before the point and the result is "1234.5".
template <class F>
std::string FormatFloating(F value, int scientificFrom) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::array<char, 64> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    std::string sci(buf.data(), end);  // "-1.2345e+03"
    // The sign is read from the text rather than by comparing with 0, so negative zero keeps it
    // and prints as "-0".
    bool negative = sci.front() == '-';
    if (negative) sci.erase(0, 1);
    auto ePos = sci.find('e');
    std::string mantissa = sci.substr(0, ePos);
    int exponent = std::stoi(sci.substr(ePos + 1));
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    if (value == 0) {
        out = "0";
    } else if (exponent >= scientificFrom || exponent < -4) {
        // Scientific form has one digit before the point and at least two in the exponent. With
        // scientificFrom 7, 12000000 becomes "1.2E+07"; 0.00001 becomes "1E-05", while 0.0001
        // stays in plain form.
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char expText[16];
        std::snprintf(expText, sizeof expText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += expText;
    } else if (exponent < 0) {
        // The exponent counts the place of the first nonzero digit: 0.0012 has digits "12" and
        // exponent -3, so two zeros go in between.
        out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        size_t intLen = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            // The digits end before the point does, so zeros fill the gap: 1200 has digits "12"
            // and intLen 4.
            out = digits + std::string(intLen - digits.size(), '0');
        } else {
            out = digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    }
    return negative ? "-" + out : out;
}

// One element of a date pattern.
struct Token {
    char field = 0;  // 'd' 'M' 'y' 'H' 'h' 'm' 's' 'f' 't', or 0 for a literal
    // Length of the run of equal letters, 4 for "yyyy"; it stays 0 for a literal.
    int count = 0;
    std::string literal;
};

// Quoted text and a character after a backslash are literals even when they are field letters. For
// example, "yyyy-M-d'T'H" gives y×4, "-", M×1, "-", d×1, "T", H×1.
std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    size_t i = 0;
    auto addLiteral = [&](char c) {
        // Neighbouring literal characters join one token, whether they came from quotes, a
        // backslash or plain text.
        if (tokens.empty() || tokens.back().field != 0) tokens.push_back(Token{});
        tokens.back().literal += c;
    };
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            size_t close = pattern.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal; i then lands past the
            // end and the loop stops.
            if (close == std::string_view::npos) close = pattern.size();
            for (size_t k = i + 1; k < close; ++k) addLiteral(pattern[k]);
            i = close + 1;
            continue;
        }
        // A backslash at the very end has nothing to escape and falls through to become a literal
        // itself.
        if (c == '\\' && i + 1 < pattern.size()) {
            addLiteral(pattern[i + 1]);
            i += 2;
            continue;
        }
        if (c == 'd' || c == 'M' || c == 'y' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'f' ||
            c == 't') {
            size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            tokens.push_back(Token{c, static_cast<int>(j - i), {}});
            i = j;
            continue;
        }
        addLiteral(c);
        ++i;
    }
    return tokens;
}

// Reads between minDigits and maxDigits digits.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& out) {
    int n = 0, value = 0;
    while (pos < text.size() && n < maxDigits && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    // On failure out is untouched but pos may have moved, so callers must give up rather than try
    // again from pos.
    if (n < minDigits) return false;
    out = value;
    return true;
}

// Widens with zeros and never shortens: 5 at width 2 gives "05", 123 at width 2 stays "123".
std::string Pad(int64_t value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    return s;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

std::string Format(int32_t value) { return std::to_string(value); }
std::string Format(int64_t value) { return std::to_string(value); }
// The second argument is the power of ten at which scientific form starts, so 10000000 prints as
// "1E+07" from a float but as "10000000" from a double.
std::string Format(float value) { return FormatFloating(value, 7); }
std::string Format(double value) { return FormatFloating(value, 15); }

// Walks the tokens with pos as a cursor into the text and stops at the first mismatch. Fields
// absent from the pattern keep their starting values, so a time-only pattern yields a time on
// 0001-01-01. If a field occurs twice, the later one wins.
std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern) {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
    bool twelveHour = false, pm = false, sawMeridiem = false;
    size_t pos = 0;
    for (const Token& t : Tokenize(pattern)) {
        if (t.field == 0) {
            // pos moves only over characters already matched, so it never exceeds the text size
            // and substr cannot throw. A text that ends early gives a shorter piece and fails the
            // comparison.
            if (text.substr(pos, t.literal.size()) != t.literal) return std::nullopt;
            pos += t.literal.size();
            continue;
        }
        // A single letter accepts one or two digits, a doubled one needs exactly two: "M" reads
        // "3" and "12", "MM" refuses "3".
        int twoMin = t.count >= 2 ? 2 : 1;
        switch (t.field) {
            case 'd':
                if (t.count > 2 || !ReadNumber(text, pos, twoMin, 2, day)) return std::nullopt;
                break;
            case 'M':
                if (t.count > 2 || !ReadNumber(text, pos, twoMin, 2, month)) return std::nullopt;
                break;
            case 'y':
                if (t.count == 2) {
                    if (!ReadNumber(text, pos, 2, 2, year)) return std::nullopt;
                    // Two-digit years follow the usual window: 00-29 is 2000-2029.
                    year += year < 30 ? 2000 : 1900;
                } else if (t.count == 4) {
                    if (!ReadNumber(text, pos, 4, 4, year)) return std::nullopt;
                } else {
                    // Parsing takes years of two or four digits only, although Format accepts
                    // other run lengths.
                    return std::nullopt;
                }
                break;
            case 'H':
                if (t.count > 2 || !ReadNumber(text, pos, twoMin, 2, hour)) return std::nullopt;
                break;
            case 'h':
                if (t.count > 2 || !ReadNumber(text, pos, twoMin, 2, hour)) return std::nullopt;
                // The range is checked here because the hour is converted later, and FromCalendar
                // would then no longer notice an hour such as 0 or 13.
                if (hour < 1 || hour > 12) return std::nullopt;
                twelveHour = true;
                break;
            case 'm':
                if (t.count > 2 || !ReadNumber(text, pos, twoMin, 2, minute)) return std::nullopt;
                break;
            case 's':
                if (t.count > 2 || !ReadNumber(text, pos, twoMin, 2, second)) return std::nullopt;
                break;
            case 'f': {
                if (t.count > 7) return std::nullopt;
                int64_t value = 0;
                for (int k = 0; k < t.count; ++k) {
                    if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
                    value = value * 10 + (text[pos++] - '0');
                }
                // Scales the digits read to ticks of 100 ns: "123" under "fff" becomes 1,230,000
                // ticks, or 0.123 s.
                for (int k = t.count; k < 7; ++k) value *= 10;
                fractionTicks = value;
                break;
            }
            case 't': {
                std::string_view rest = text.substr(pos);
                if (t.count == 1) {
                    // The marker must be in capitals; "am" or "p" does not match.
                    if (rest.empty() || (rest[0] != 'A' && rest[0] != 'P')) return std::nullopt;
                    pm = rest[0] == 'P';
                    pos += 1;
                } else {
                    if (rest.substr(0, 2) != "AM" && rest.substr(0, 2) != "PM") return std::nullopt;
                    pm = rest[0] == 'P';
                    pos += 2;
                }
                sawMeridiem = true;
                break;
            }
        }
    }
    // Text left over after the last token is a mismatch, which lets ParseDateTime tell "H:m" from
    // "H:m:s".
    if (pos != text.size()) return std::nullopt;
    if (twelveHour) {
        // Twelve counts as zero before the afternoon shift: 12 AM gives 0, 12 PM gives 12 and 3 PM
        // gives 15.
        if (hour == 12) hour = 0;
        if (pm) hour += 12;
    } else if (sawMeridiem && pm && hour < 12) {
        // Reached when the marker goes with a 24-hour field: "3 PM" becomes 15, while an hour of
        // 12 or more is left as it is.
        hour += 12;
    }
    // The digit counts alone let through values such as month 13 or 30 February; FromCalendar
    // refuses them.
    auto value = DateTime::FromCalendar(year, month, day, hour, minute, second);
    if (!value) return std::nullopt;
    // The fraction is added afterwards because FromCalendar goes no finer than milliseconds.
    return value->AddTicks(fractionTicks);
}

std::string Format(DateTime value, std::string_view pattern) {
    std::string out;
    for (const Token& t : Tokenize(pattern)) {
        switch (t.field) {
            case 0: out += t.literal; break;
            case 'd': out += Pad(value.Day(), t.count >= 2 ? 2 : 1); break;
            case 'M': out += Pad(value.Month(), t.count >= 2 ? 2 : 1); break;
            // Two letters give the last two digits, so 2005 becomes "05"; other runs pad the full
            // year to their length, so year 5 under "yyyy" becomes "0005".
            case 'y': out += t.count == 2 ? Pad(value.Year() % 100, 2) : Pad(value.Year(), t.count); break;
            case 'H': out += Pad(value.Hour(), t.count >= 2 ? 2 : 1); break;
            case 'h': {
                int h = value.Hour() % 12;
                // Hours 0 and 12 both have remainder 0 and are written as 12, while 13 becomes 1.
                out += Pad(h == 0 ? 12 : h, t.count >= 2 ? 2 : 1);
                break;
            }
            case 'm': out += Pad(value.Minute(), t.count >= 2 ? 2 : 1); break;
            case 's': out += Pad(value.Second(), t.count >= 2 ? 2 : 1); break;
            case 'f': {
                int count = t.count > 7 ? 7 : t.count;
                int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond;
                // Extra digits are cut off, not rounded, so .9999999 under "fff" gives 999 and
                // never carries into the seconds already written.
                for (int k = count; k < 7; ++k) fraction /= 10;
                out += Pad(fraction, count);
                break;
            }
            case 't': {
                const char* text = value.Hour() < 12 ? "AM" : "PM";
                out += t.count == 1 ? std::string(1, text[0]) : std::string(text);
                break;
            }
        }
    }
    return out;
}

std::string Format(DateTime value) { return Format(value, GeneralPattern); }

std::optional<DateTime> ParseDateTime(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && (s.back() == 'Z' || s.back() == 'z')) {
        // A trailing "Z" marks UTC; the value is taken as written.
        std::string_view head = s.substr(0, s.size() - 1);
        // The mark is dropped only from text containing a "-". "1/5/2024 10:00:00Z" keeps its "Z"
        // and so matches none of the patterns.
        if (head.find('-') != std::string_view::npos) s = head;
    }
    // With slashes the month comes first, so "3/4/2024" is 4 March. Fractions of a second must
    // have exactly three or seven digits.
    static constexpr std::string_view patterns[] = {
        "M/d/yyyy H:m:s",        "M/d/yyyy H:m:s.fffffff", "M/d/yyyy H:m:s.fff", "M/d/yyyy H:m",
        "M/d/yyyy h:m:s tt",     "M/d/yyyy h:m tt",        "M/d/yyyy",
        "yyyy-M-d'T'H:m:s",      "yyyy-M-d'T'H:m:s.fffffff", "yyyy-M-d'T'H:m:s.fff", "yyyy-M-d'T'H:m",
        "yyyy-M-d H:m:s",        "yyyy-M-d H:m",           "yyyy-M-d",
    };
    for (std::string_view p : patterns) {
        // A failed pattern leaves nothing behind, since ParseExact starts again from the beginning
        // of s with fresh fields.
        if (auto value = ParseExact(s, p)) return value;
    }
    return std::nullopt;
}

}  // namespace Engine::Invariant
