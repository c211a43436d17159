#pragma once
// Splitting of the "#"-joined answers of the Java layer.
#include <string>
#include <vector>

namespace Qn {

// At most `count` parts; the last part keeps any further separators.
inline std::vector<std::string> SplitAtMost(const std::string& text, char separator, size_t count) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() + 1 < count) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

inline std::vector<std::string> SplitAll(const std::string& text, char separator) {
    return SplitAtMost(text, separator, static_cast<size_t>(-1));
}

// A whole decimal int32 ("12", "-1"); false for anything else.
bool ParseInt32(const std::string& text, int32_t& out);

}  // namespace Qn
