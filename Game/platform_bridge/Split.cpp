/*
 * Parses a decimal int32 with std::from_chars, which ignores the locale and does not throw.
 */
#include "Game/platform_bridge/Split.h"

#include <charconv>
#include <cstdint>

namespace Qn {

bool ParseInt32(const std::string& text, int32_t& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // Both tests are needed: "12a" parses but stops before the end, and "3000000000" reaches the
    // end but is out of range.
    return ec == std::errc() && ptr == end;
}

}  // namespace Qn
