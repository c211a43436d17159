#pragma once
// Durations as one or two units with localized unit names ("<b>2</b>分 <b>05</b>秒").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Bustlefield {

class TimeFormatter {
public:
    struct SplittedInterval {
        int32_t days = 0;
        int32_t hours = 0;
        int32_t minutes = 0;
        int32_t seconds = 0;
        int32_t milliseconds = 0;
    };

    static std::string ShortestFormat(double durationInSeconds, const std::string& nameTemplate = "");
    static std::string ShortFormat(double durationInSeconds, const std::string& nameTemplate = "");
    static std::vector<std::string> Format(double durationInSeconds, const std::string& startingValueTemplate,
                                           const std::string& valueTemplate, const std::string& nameTemplate = "",
                                           std::optional<int> maxParts = std::nullopt);
    static SplittedInterval SplitInverval(double durationInSeconds);

    // "{0}" and "{0:00}" style templates: the value, zero-padded to the count
    // of zeros after the colon; text around the placeholder is kept.
    static std::string ApplyTemplate(const std::string& format, int64_t value);
    static std::string ApplyTemplate(const std::string& format, const std::string& text);
};

}  // namespace Bustlefield
