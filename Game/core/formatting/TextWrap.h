/*
 * Wraps text by decoding UTF-8 to code points, inserting newlines against an estimated width, and
 * encoding the result back. Working on whole code points means a break never falls between the
 * bytes of one character. The functions share no state, so the output depends on the arguments
 * alone.
 */
#pragma once
// Line breaks for a text box that does not wrap by itself: a text is broken
// at the last space before the width, or inside a word with no space (Chinese
// runs), counting a wide character as one em and any other as 0.55.
//
//   WrapToEms("the quick brown fox", 8);  // "the\nquick\nbrown\nfox"
#include <string>

namespace Bustlefield::TextWrap {

inline std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; a byte that fits no lead pattern is
        // taken alone as its own code point.
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        char32_t cp = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        // Each continuation byte adds six bits: E4 B8 AD starts as 4, becomes 0x138, then 0x4E2D.
        // The size check stops a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < length && i + static_cast<size_t>(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

inline std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

inline std::string WrapToEms(const std::string& text, float widthInEms) {
    auto emOf = [](char32_t c) { return c >= 0x2E80 ? 1.f : 0.55f; };
    const std::u32string in = DecodeUtf8(text);
    std::u32string out;
    float line = 0;
    size_t lastSpace = std::u32string::npos;
    for (char32_t c : in) {
        if (c == U'\n') {
            out.push_back(c);
            line = 0;
            // A space before an existing newline belongs to a finished line and must not be used
            // for a later break.
            lastSpace = std::u32string::npos;
            continue;
        }
        const float em = emOf(c);
        if (line + em > widthInEms) {
            if (lastSpace != std::u32string::npos && c != U' ') {
                // At width 8, the "n" of "brown" would bring "the quick brow" from 7.7 to 8.25, so
                // the space after "quick" becomes the newline.
                out[lastSpace] = U'\n';
                line = 0;
                // The characters after that space have moved to the new line, so their width is
                // counted again: "brow" gives 2.2.
                for (size_t i = lastSpace + 1; i < out.size(); ++i) line += emOf(out[i]);
            } else {
                out.push_back(U'\n');
                line = 0;
            }
            lastSpace = std::u32string::npos;
            // A space that would overflow is replaced by the newline, so the next line doesn't
            // begin with it.
            if (c == U' ') continue;
        }
        if (c == U' ') lastSpace = out.size();
        out.push_back(c);
        line += em;
    }
    return EncodeUtf8(out);
}

}  // namespace Bustlefield::TextWrap
