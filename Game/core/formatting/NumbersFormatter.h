#pragma once
// Large amounts in their short form with a suffix: 1.5K, 2.5B, 1aa.
#include <cstdint>
#include <string>

namespace Bustlefield {

class NumbersFormatter {
public:
    static constexpr const char* boldTag = "<b>";
    static constexpr const char* endBoldTag = "</b>";

    static std::string ToKMB(int64_t num) { return FormatNumber(num, false); }
    static std::string ToKMBBold(int64_t num) { return FormatNumber(num, true); }
    static std::string FormatNumber(int64_t num, bool bold);
};

}  // namespace Bustlefield
