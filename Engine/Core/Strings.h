#pragma once
// Plain text helpers shared by every parser of the game: blanks are the ASCII
// white-space characters (space, tab, line feed, vertical tab, form feed,
// carriage return), whatever the locale.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Strings {

constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// True when the text is empty or only blanks.
inline bool IsBlank(std::string_view text) { return std::all_of(text.begin(), text.end(), [](char c) { return IsBlank(c); }); }

// The text without leading and trailing blanks.
constexpr std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The pieces between separators, at most `count`: the last piece keeps any
// further separators. An empty text is one empty piece.
inline std::vector<std::string_view> Split(std::string_view s, char separator, size_t count = static_cast<size_t>(-1)) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (pieces.size() + 1 < count) {
        const size_t at = s.find(separator, start);
        if (at == std::string_view::npos) break;
        pieces.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(s.substr(start));
    return pieces;
}

// Split, each piece copied.
inline std::vector<std::string> SplitStrings(std::string_view s, char separator, size_t count = static_cast<size_t>(-1)) {
    std::vector<std::string> out;
    for (std::string_view piece : Split(s, separator, count)) out.emplace_back(piece);
    return out;
}

// The text with every occurrence of `what` taken out, left to right; the
// search goes on after each cut, so a match the cut itself forms stays.
inline std::string RemoveAll(std::string text, std::string_view what) {
    if (what.empty()) return text;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

}  // namespace Engine::Strings
