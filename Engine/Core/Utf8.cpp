/*
 * Converts between UTF-8 bytes and code points, and repairs malformed text. SequenceLength alone
 * judges what is well formed; Decode and Sanitize both step through the text by its result, so
 * they agree on which bytes are bad. Encode starts from code points and checks their range itself.
 */
#include "Engine/Core/Utf8.h"

#include <cstdint>

namespace Engine::Utf8 {

// `i` must be below s.size(), as the lead byte is read unchecked. Continuation bytes are
// bounds-checked, so a sequence cut off by the end gives 0.
size_t SequenceLength(std::string_view s, size_t i) {
    const size_t n = s.size();
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    auto cont = [&](size_t k) { return k < n && (byte(k) & 0xC0) == 0x80; };
    const uint8_t b = byte(i);
    if (b < 0x80) return 1;
    // 0xC0 and 0xC1 fall through to the final 0: they could only spell values below 0x80.
    if (b >= 0xC2 && b <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        const uint8_t b1 = byte(i + 1);
        // No overlong forms and no UTF-16 surrogates.
        return (b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0) ? 0 : 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        const uint8_t b1 = byte(i + 1);
        // F0 90 starts at U+10000 and F4 8F ends at U+10FFFF.
        return (b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 >= 0x90) ? 0 : 4;
    }
    return 0;
}

std::u32string Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const size_t len = SequenceLength(s, i);
        if (len == 0) {
            out.push_back(kReplacement);
            // Only one byte is skipped, so E2 82 41 gives two replacements and then 'A'.
            ++i;
            continue;
        }
        const auto lead = static_cast<uint8_t>(s[i]);
        char32_t cp = len == 1 ? lead : len == 2 ? (lead & 0x1F) : len == 3 ? (lead & 0x0F) : (lead & 0x07);
        // E2 82 AC: 0x2, then 0x82, then 0x20AC.
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string Encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) {
        // Replaced before the length is chosen, so it takes the three-byte branch.
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string Sanitize(std::string_view s) {
    static constexpr char kReplacementBytes[] = "\xEF\xBF\xBD";
    std::string out;
    // Only a first guess: each bad byte grows to three.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const size_t len = SequenceLength(s, i);
        if (len == 0) {
            out += kReplacementBytes;
            ++i;
        } else {
            out.append(s.substr(i, len));
            i += len;
        }
    }
    return out;
}

}  // namespace Engine::Utf8
