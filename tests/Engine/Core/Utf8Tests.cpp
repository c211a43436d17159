#include <gtest/gtest.h>

#include "Engine/Core/Utf8.h"

namespace {
const std::string R = "\xEF\xBF\xBD";  // U+FFFD
}

TEST(Utf8, OneStrictnessForReadingAndCleaning) {
    struct Case {
        std::string in;
        std::u32string decoded;
        std::string sanitized;
    } cases[] = {
        {"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xA1", U"a\u00E9\u4E2D\U0001F3A1", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xA1"},
        {"\xC0\xAF", U"\uFFFD\uFFFD", R + R},                  // overlong '/'
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", R + R + R},    // overlong, three bytes
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", R + R + R},    // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", R + R + R + R},  // above U+10FFFF
        {"x\xE4\xB8", U"x\uFFFD\uFFFD", "x" + R + R},          // cut short at the end
        {"\x80z", U"\uFFFDz", R + "z"},                        // a lone continuation byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::Utf8::Decode(c.in), c.decoded) << c.in;
        EXPECT_EQ(Engine::Utf8::Sanitize(c.in), c.sanitized) << c.in;
        EXPECT_EQ(Engine::Utf8::Encode(Engine::Utf8::Decode(c.in)), c.sanitized) << c.in;
    }
    EXPECT_EQ(Engine::Utf8::Encode(U"\xD800"), R);  // never writes a surrogate
}
