#pragma once
// Splitting of the "#"-joined answers of the Java layer.
#include <string>
#include <vector>

#include "Engine/Core/Strings.h"

namespace Qn {

// At most `count` parts; the last part keeps any further separators.
inline std::vector<std::string> SplitAtMost(const std::string& text, char separator, size_t count) {
    return Engine::Strings::SplitStrings(text, separator, count);
}

inline std::vector<std::string> SplitAll(const std::string& text, char separator) {
    return Engine::Strings::SplitStrings(text, separator);
}

// A whole decimal int32 ("12", "-1"); false for anything else.
bool ParseInt32(const std::string& text, int32_t& out);

}  // namespace Qn
