#pragma once
// The game's one UTF-8 reader and writer. Strict: overlong forms, UTF-16
// surrogates and code points above U+10FFFF are malformed; each byte that does
// not start a well-formed sequence stands for one U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The length of the well-formed sequence starting at `i` (1 to 4), 0 when the
// byte there starts none.
size_t SequenceLength(std::string_view s, size_t i);

// The code points of the text, malformed bytes as U+FFFD.
std::u32string Decode(std::string_view s);
// UTF-8 of code points; surrogates and values above U+10FFFF become U+FFFD.
std::string Encode(std::u32string_view s);
// The text with every malformed byte replaced by U+FFFD: always valid UTF-8.
std::string Sanitize(std::string_view s);

}  // namespace Engine::Utf8
