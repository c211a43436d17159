/*
 * Compares hex digests with known values, then feeds one text to Update in pieces of several sizes
 * and expects the digest of the one-shot Hash, whatever the split.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Serialization/Md5.h"

using Engine::Serialization::Md5;

TEST(Md5, KnownDigests) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        // 80 bytes: the length spills into a second padding block.
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, hex] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Md5::HexDigest(text), hex);
    }
}

TEST(Md5, PiecewiseUpdatesGiveTheOneShotDigest) {
    std::string text;
    // The cast wraps at 256 and 7 is odd, so the text holds every byte value, zero included.
    for (int i = 0; i < 1000; ++i) text += static_cast<char>(i * 7);
    const auto whole = Md5::Hash(text);
    // MD5 works on 64-byte blocks, so these sizes fall below, on and above a block; 1000 bytes in
    // steps of 65 end with a short piece of 25.
    for (size_t step : {size_t(1), size_t(3), size_t(55), size_t(63), size_t(64), size_t(65), size_t(500)}) {
        SCOPED_TRACE(step);
        Md5 md5;
        for (size_t i = 0; i < text.size(); i += step) md5.Update(std::string_view(text).substr(i, step));
        EXPECT_EQ(md5.Finish(), whole);
        // Finish starts the object over.
        EXPECT_EQ(Md5::ToHex(md5.Finish()), "d41d8cd98f00b204e9800998ecf8427e");
    }
}
