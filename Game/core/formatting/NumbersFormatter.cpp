/*
 * Shortens a signed amount to at most three leading digits plus a magnitude suffix, working on the
 * decimal text so no floating-point rounding enters.
 */
#include "Game/core/formatting/NumbersFormatter.h"

namespace Bustlefield {

namespace {
const char* const s_order[] = {"", "K", "M", "B", "T"};
constexpr int kOrderCount = 5;
}  // namespace

std::string NumbersFormatter::FormatNumber(int64_t num, bool bold) {
    // The magnitude as unsigned, so that the smallest 64-bit value has one.
    uint64_t magnitude = num < 0 ? uint64_t(0) - uint64_t(num) : uint64_t(num);
    std::string digits = std::to_string(magnitude);
    const int length = int(digits.size());

    std::string shown;
    if (length <= 3) {
        shown = digits;
    } else {
        // First three digits, truncated, never rounded.
        int r = length % 3;
        if (r == 0) {
            // Whole groups need no point, and their zeros stay: 100000 gives "100".
            shown = digits.substr(0, 3);
        } else {
            shown = digits.substr(0, size_t(r));
            shown += '.';
            shown.append(digits, size_t(r), size_t(3 - r));
            while (shown.back() == '0') shown.pop_back();
            // The point stops the zero trimming: 1000 goes "1.00", "1.", "1".
            if (shown.back() == '.') shown.pop_back();
        }
    }

    std::string text;
    text.reserve(13);
    if (num < 0) text += '-';
    // Only the digits are bold: -1500 gives "-<b>1.5</b>K".
    if (bold) text += boldTag;
    text += shown;
    if (bold) text += endBoldTag;
    if (length >= 4) {
        int g = (length - 1) / 3;
        if (g < kOrderCount) {
            text += s_order[g];
        } else {
            // Past T come letter pairs: 16 digits give k = 0, "aa"; 19 digits, the 64-bit limit,
            // give "ab".
            int k = g - kOrderCount;
            text += char('a' + k / 26);
            text += char('a' + k % 26);
        }
    }
    return text;
}

}  // namespace Bustlefield
