/*
 * Checks gzip compression, decompression, stored members, UTF-8 repair and the CRC-32. Input comes
 * from a fixed member, from generated bytes and from text, and most tests pack data and compare
 * what Decompress returns with the original. Refused input must give an empty optional and, where
 * a string is passed for it, an error text. zlib is called directly only as the reference for the
 * checksum.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zlib.h>

#include "Engine/Serialization/GZip.h"

namespace GZip = Engine::Serialization::GZip;

namespace {
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// "hello gzip\n" as written by another gzip writer.
const std::vector<uint8_t> kHelloMember = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0xcb,
                                           0x48, 0xcd, 0xc9, 0xc9, 0x57, 0x48, 0xaf, 0xca, 0x2c, 0xe0, 0x02,
                                           0x00, 0x39, 0x7c, 0x63, 0x56, 0x0b, 0x00, 0x00, 0x00};
}  // namespace

TEST(GZip, ReadsAMemberWrittenElsewhere) {
    auto out = GZip::Decompress(kHelloMember);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(Text(*out), "hello gzip\n");
}

TEST(GZip, WritesTheGzipHeaderAndRoundTripsBinaryAndCjk) {
    std::vector<uint8_t> binary;
    // A fixed seed gives the same bytes on every run. The unsigned multiplication wraps by
    // definition, and bits 16 to 23 are taken because the low bits of such a generator repeat
    // after short periods.
    uint32_t x = 12345;
    for (int i = 0; i < 100000; ++i) {
        x = x * 1103515245u + 12345u;
        binary.push_back(static_cast<uint8_t>(x >> 16));
    }
    std::string cjk;
    for (int i = 0; i < 500; ++i) cjk += "游乐园的游客排队乘坐过山车。";
    for (const auto& input : {binary, Bytes(cjk), std::vector<uint8_t>{}, std::vector<uint8_t>{0}}) {
        auto packed = GZip::Compress(input);
        // A gzip member has at least a ten-byte header and an eight-byte trailer, so even empty
        // input cannot pack into fewer than 18 bytes.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b);
        auto back = GZip::Decompress(packed);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, input);
    }
    auto text = GZip::DecompressText(GZip::Compress(cjk));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, cjk);
}

TEST(GZip, ConcatenatedMembersAreReadInOrder) {
    auto both = kHelloMember;
    auto second = GZip::Compress("again");
    both.insert(both.end(), second.begin(), second.end());
    auto out = GZip::Decompress(both);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(Text(*out), "hello gzip\nagain");
}

TEST(GZip, BrokenInputIsRefusedWithAReason) {
    // The trailer is eight bytes, the CRC-32 and then the length, four each. Cutting six leaves
    // the compressed body whole but only half of the checksum.
    auto truncated = std::vector<uint8_t>(kHelloMember.begin(), kHelloMember.end() - 6);
    auto corrupt = kHelloMember;
    // Index 12 lies past the ten-byte header, so the damage falls in the compressed body.
    corrupt[12] ^= 0xFF;
    auto badCrc = kHelloMember;
    // Six from the end is the third byte of the stored CRC-32; the body still unpacks, and only
    // the checksum comparison can catch the change.
    badCrc[kHelloMember.size() - 6] ^= 1;
    auto trailing = kHelloMember;
    // These two bytes do not begin with 0x1f 0x8b, so they cannot pass for a further member as in
    // the concatenation test.
    trailing.push_back(0x00);
    trailing.push_back(0x17);
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"not gzip", Bytes("plain text, not compressed")},
        {"truncated", truncated},
        {"corrupt body", corrupt},
        {"bad checksum", badCrc},
        {"trailing bytes", trailing},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(GZip::Decompress(input, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(GZip, OutputPastTheLimitIsRefused) {
    auto packed = GZip::Compress(std::string(1 << 20, 'a'));
    std::string error;
    EXPECT_FALSE(GZip::Decompress(packed, &error, 4096).has_value());
    EXPECT_NE(error.find("allowed size"), std::string::npos);
    // The limit is inclusive: output of exactly 1 << 20 bytes passes. This call also shows that
    // the error pointer may be null.
    EXPECT_TRUE(GZip::Decompress(packed, nullptr, 1 << 20).has_value());
}

TEST(GZip, MalformedUtf8BecomesReplacementCharacters) {
    // Each offending byte gets its own replacement character, not each broken sequence: the
    // two-byte cut gives two and the three-byte surrogate gives three. The literals are split
    // before "b" because a hex escape would otherwise take it as another digit.
    const std::pair<std::string, std::string> cases[] = {
        {"ok 中文", "ok 中文"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"\xE4\xB8", "\xEF\xBF\xBD\xEF\xBF\xBD"},            // cut in the middle of a character
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},            // overlong form
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // UTF-16 surrogate
        {"\xF0\x9F\x8E\xA2", "\xF0\x9F\x8E\xA2"},            // four-byte character kept
    };
    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(GZip::SanitizeUtf8(in), expected);
        auto text = GZip::DecompressText(GZip::Compress(in));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, expected);
    }
}

TEST(GZip, StoredMembersReadBackAtEveryBlockBoundary) {
    // A stored deflate block carries its length in 16 bits, so 65535 bytes is the most one can
    // hold. 65536 is the first size that needs a second block, and 200000 needs at least four.
    for (size_t n : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(200000)}) {
        std::vector<uint8_t> plain(n);
        // The i / 300 term keeps the pattern from simply repeating every 256 bytes.
        for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 7 + i / 300);
        const auto stored = Engine::Serialization::GZip::CompressStored(plain);
        ASSERT_GE(stored.size(), 18u);
        EXPECT_EQ(stored[0], 0x1f);
        EXPECT_EQ(stored[1], 0x8b);
        std::string error;
        auto back = Engine::Serialization::GZip::Decompress(stored, &error);
        ASSERT_TRUE(back) << n << ": " << error;
        EXPECT_EQ(*back, plain) << n;
    }
}

// The checksum of every save: the standard check values, and zlib's answer for
// every length and misalignment around the vector folds' widths, continued
// across any split.
TEST(GZip, Crc32IsZlibsForEveryLengthAlignmentAndSplit) {
    EXPECT_EQ(GZip::Crc32(""), 0u);
    EXPECT_EQ(GZip::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(GZip::Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    std::string bytes(4200, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
    // Moving the start shifts the data's alignment. Lengths go up one at a time to 300, then by 37
    // to limit the work.
    for (size_t start : {size_t(0), size_t(1), size_t(3), size_t(15)})
        for (size_t n = 0; n + start <= 1100; n += (n < 300 ? 1 : 37)) {
            const std::string_view piece(bytes.data() + start, n);
            const auto zlib = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(n)));
            ASSERT_EQ(GZip::Crc32(piece), zlib) << "length " << n << " from " << start;
            // Passing the first part's checksum as the seed for the rest must equal one pass over
            // both; length 100 splits into 33 and 67. Below length 3 the first part is empty, so
            // its checksum of 0 must act as a fresh start.
            const size_t cut = n / 3;
            ASSERT_EQ(GZip::Crc32(piece.substr(cut), GZip::Crc32(piece.substr(0, cut))), zlib) << "length " << n << " cut at " << cut;
        }
    // Covers all 4200 bytes in one call, well past the 1100 where the loop stops.
    const auto whole = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    EXPECT_EQ(GZip::Crc32(bytes), whole);
}
