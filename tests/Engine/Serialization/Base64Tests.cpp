/*
 * Checks the Base64 encoder and decoder against fixed vectors, by round trips, and against a slow
 * reference encoder written out in the test. Decoding returns an optional, so each successful case
 * asserts that it has a value before reading it. The refusal cases also require an error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Serialization/Base64.h"

namespace B64 = Engine::Serialization::Base64;

TEST(Base64, KnownVectorsEncodeAndDecode) {
    // One to six letters cover each padding case twice: one byte left over gives two equals signs,
    // two give one, none gives none. The Chinese text is fifteen UTF-8 bytes, hence twenty
    // characters without padding.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"中文，乐园", "5Lit5paH77yM5LmQ5Zut"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(B64::Encode(plain), encoded);
        auto back = B64::DecodeToString(encoded);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, plain);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::vector<uint8_t> bytes;
    // XOR with a constant only reorders the 256 values, so each round still holds every byte once,
    // in another order; 768 bytes in all.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<uint8_t>(b ^ (round * 37)));
    // Every short length: the encoder takes six bytes a step and finishes in threes, then the tail.
    std::vector<size_t> lengths{255, bytes.size()};
    for (size_t len = 0; len <= 40; ++len) lengths.push_back(len);
    for (size_t len : lengths) {
        SCOPED_TRACE(len);
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(len));
        auto back = B64::Decode(B64::Encode(part));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, part);
    }
}

// Encoded a bit at a time from the alphabet as written: every byte value at
// every place of the twelve-byte steps, at lengths on both sides of a step.
TEST(Base64, EncodingIsTheAlphabetsBitByBitForEveryValueAtEveryPlace) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Keeps unread bits at the low end and emits the top six while it can. For "f" (0x66) it emits
    // index 25, "Z", with two bits held; shifted left by four they give index 32, "g", and padding
    // makes "Zg==".
    auto reference = [&](const std::vector<uint8_t>& in) {
        std::string out;
        uint32_t bits = 0;
        int held = 0;
        for (uint8_t b : in) {
            bits = (bits << 8) | b;
            held += 8;
            while (held >= 6) out += alphabet[(bits >> (held -= 6)) & 63];
        }
        if (held > 0) out += alphabet[(bits << (6 - held)) & 63];
        while (out.size() % 4 != 0) out += '=';
        return out;
    };
    for (int shift = 0; shift < 12; ++shift) {
        std::vector<uint8_t> bytes;
        // The first bytes wrap below zero: shift 3 starts 253, 254, 255, 0. Value v therefore sits
        // at index v + shift, and the twelve shifts carry it through every place of a twelve-byte
        // step.
        for (int b = 0; b < 256 + shift; ++b) bytes.push_back(static_cast<uint8_t>(b - shift));
        for (size_t len : {bytes.size(), bytes.size() - 1, size_t(16), size_t(27), size_t(28), size_t(29)}) {
            const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(len));
            ASSERT_EQ(B64::Encode(part), reference(part)) << "shift " << shift << ", length " << len;
        }
    }
}

TEST(Base64, WhiteSpaceBetweenCharactersIsSkipped) {
    auto back = B64::DecodeToString("Zm9v\r\nYmFy ");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, "foobar");
}

TEST(Base64, MalformedTextsAreRefusedWithAReason) {
    // Covers padding that is short, excessive, alone or followed by more data, a single leftover
    // character, which carries only six bits and cannot make a byte, and a character outside the
    // alphabet.
    for (const char* bad : {"Zg=", "Zm9vY", "Z===", "Zg==Zm8=", "Zm9*", "Zg=a", "===="}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(B64::Decode(bad, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}
