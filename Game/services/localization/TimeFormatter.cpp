/*
 * Turns a duration in seconds into display text made of day, hour, minute and second parts.
 * SplitInverval cuts the duration into whole units, Format chooses which units to show and fills
 * the templates through ApplyTemplate, and the two short forms join the resulting parts with a
 * space. Unit names are looked up again on each Format call and not kept.
 */
#include "Game/services/localization/TimeFormatter.h"

#include <algorithm>
#include <cmath>

#include "Game/services/localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield {

namespace {

struct Placeholder {
    size_t begin = std::string::npos, end = 0;
    int zeros = 0;
};

// Finds the first "{0" and its closing brace. When either is missing, begin stays npos, which both
// ApplyTemplate overloads take as "return the template unchanged". For "{0:00}" the result is
// begin 0, end 6 and zeros 2.
Placeholder FindPlaceholder(const std::string& format) {
    Placeholder p;
    size_t open = format.find("{0");
    if (open == std::string::npos) return p;
    size_t close = format.find('}', open);
    if (close == std::string::npos) return p;
    p.begin = open;
    p.end = close + 1;
    std::string fieldFormat = format.substr(open + 2, close - open - 2);
    if (!fieldFormat.empty() && fieldFormat[0] == ':')
        for (char c : fieldFormat.substr(1))
            if (c == '0') ++p.zeros;
    return p;
}

}  // namespace

std::string TimeFormatter::ApplyTemplate(const std::string& format, int64_t value) {
    if (format.empty()) return std::to_string(value);
    Placeholder p = FindPlaceholder(format);
    if (p.begin == std::string::npos) return format;
    std::string digits = std::to_string(value < 0 ? -value : value);
    while (int(digits.size()) < p.zeros) digits.insert(digits.begin(), '0');
    // The sign goes on after the padding, so the zeros count digits only: -5 in "{0:00}" becomes
    // "-05".
    if (value < 0) digits.insert(digits.begin(), '-');
    return format.substr(0, p.begin) + digits + format.substr(p.end);
}

// The zero count is ignored here, so a unit name can go through the same "{0:00}" template as its
// value without being padded.
std::string TimeFormatter::ApplyTemplate(const std::string& format, const std::string& text) {
    if (format.empty()) return text;
    Placeholder p = FindPlaceholder(format);
    if (p.begin == std::string::npos) return format;
    return format.substr(0, p.begin) + text + format.substr(p.end);
}

TimeFormatter::SplittedInterval TimeFormatter::SplitInverval(double duration) {
    SplittedInterval s;
    // A broken duration (not a number, or beyond the 32-bit day count) must
    // not turn into an undefined cast: it shows as nothing or as the limit.
    if (!std::isfinite(duration)) duration = 0;
    duration = std::clamp(duration, -2147483647.0 * 86400.0, 2147483647.0 * 86400.0);
    // Each step takes the whole units and passes the rest down: 93784.5 gives 1 day, 2 hours, 3
    // minutes, 4 seconds and 500 milliseconds. Truncation is towards zero, so the parts of a
    // negative duration are negative or zero: -90 gives -1 minute and -30 seconds.
    double days = std::trunc(duration / 86400.0);
    duration -= days * 86400.0;
    double hours = std::trunc(duration / 3600.0);
    duration -= hours * 3600.0;
    double minutes = std::trunc(duration / 60.0);
    duration -= minutes * 60.0;
    double seconds = std::trunc(duration);
    duration -= seconds;
    s.days = int32_t(days);
    s.hours = int32_t(hours);
    s.minutes = int32_t(minutes);
    s.seconds = int32_t(seconds);
    s.milliseconds = int32_t(std::trunc(duration * 1000.0));
    return s;
}

std::vector<std::string> TimeFormatter::Format(double durationInSeconds, const std::string& startingValueTemplate,
                                               const std::string& valueTemplate, const std::string& /*nameTemplate*/,
                                               std::optional<int> maxParts) {
    const std::string day = Tr(TextKeys::STR_DAY);
    const std::string hour = Tr(TextKeys::STR_HOUR);
    const std::string minute = Tr(TextKeys::STR_MINUTE);
    const std::string second = Tr(TextKeys::STR_SECOND);
    SplittedInterval s = SplitInverval(durationInSeconds);

    std::vector<std::string> parts;
    bool stopped = false;
    // Zero units are skipped only until the first part exists. After that they are kept, so 3600
    // gives 1 hour, 0 minutes and 0 seconds when maxParts sets no limit.
    auto offer = [&](int32_t value, const std::string& unit, bool forced) {
        if (stopped) return;
        if (value == 0 && parts.empty() && !forced) return;
        if (maxParts && int(parts.size()) >= *maxParts) {
            stopped = true;
            return;
        }
        const std::string& tmpl = parts.empty() ? startingValueTemplate : valueTemplate;
        parts.push_back("<b>" + ApplyTemplate(tmpl, int64_t(value)) + "</b>" + ApplyTemplate(tmpl, unit));
    };
    offer(s.days, day, false);
    offer(s.hours, hour, false);
    offer(s.minutes, minute, false);
    // Seconds are forced when no larger unit was shown, so a duration of 0 still yields one part.
    offer(s.seconds, second, parts.empty());
    return parts;
}

namespace {
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += ' ';
        out += parts[i];
    }
    return out;
}
}  // namespace

// The smaller units are cut off, not rounded: 7199 seconds shows as 1 hour.
std::string TimeFormatter::ShortestFormat(double durationInSeconds, const std::string& nameTemplate) {
    return Join(Format(durationInSeconds, "{0}", "{0:00}", nameTemplate, 1));
}

// The second part is padded to two digits: 125 seconds gives 2 minutes and "05" seconds, and 3600
// gives 1 hour and "00" minutes.
std::string TimeFormatter::ShortFormat(double durationInSeconds, const std::string& nameTemplate) {
    return Join(Format(durationInSeconds, "{0}", "{0:00}", nameTemplate, 2));
}

}  // namespace Bustlefield
