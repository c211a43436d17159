/*
 * Computes MD5 digests of bytes given at once or in pieces. Update cuts the input into 64-byte
 * blocks and passes each full one to Block, which mixes it into the four state words. Finish sends
 * the padding and length through Update as well, writes out the state and resets the object.
 * Between calls the buffer holds the last m_length % 64 bytes, so no separate fill count is kept.
 */
#include "Engine/Serialization/Md5.h"

#include <algorithm>
#include <cstring>

namespace Engine::Serialization {
namespace {

// Per-round shift amounts and the sine-derived constants of the algorithm.
constexpr uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr uint32_t kK[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// The count must lie between 1 and 31, as a shift by 32 is undefined; the table's values run from
// 4 to 23.
uint32_t Rotl(uint32_t x, uint32_t c) { return (x << c) | (x >> (32 - c)); }

}  // namespace

Md5::Md5() { Reset(); }

// The buffer keeps its old bytes: with a length of zero none of them is read before being
// overwritten.
void Md5::Reset() {
    m_state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    m_length = 0;
}

void Md5::Block(const uint8_t* p) {
    uint32_t m[16];
    // Words are assembled little-endian whatever the host's byte order: 01 02 03 04 gives
    // 0x04030201.
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(p[i * 4]) | (uint32_t(p[i * 4 + 1]) << 8) | (uint32_t(p[i * 4 + 2]) << 16) |
               (uint32_t(p[i * 4 + 3]) << 24);
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (uint32_t i = 0; i < 64; ++i) {
        uint32_t f, g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Each group of 16 rounds visits the message words in another order; round 17 uses
            // word (5 * 17 + 1) % 16 = 6.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The order matters: d and c take their old neighbours before b changes, and the sum for b
        // still needs the old a.
        uint32_t next = d;
        d = c;
        c = b;
        b = b + Rotl(a + f + kK[i] + m[g], kShift[i]);
        a = next;
    }
    // Adding to the earlier state, not replacing it, chains this block to those before it.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void Md5::Update(std::span<const uint8_t> bytes) {
    // Must be taken before m_length grows, since it tells how much of the buffer is filled.
    size_t used = static_cast<size_t>(m_length % 64);
    m_length += bytes.size();
    size_t i = 0;
    if (used > 0) {
        size_t take = std::min(bytes.size(), 64 - used);
        std::memcpy(m_buffer.data() + used, bytes.data(), take);
        i = take;
        // With 40 bytes held and 10 arriving, 50 wait in the buffer and no block is due yet.
        if (used + take < 64) return;
        Block(m_buffer.data());
    }
    // Full blocks are read straight from the input without passing through the buffer.
    for (; i + 64 <= bytes.size(); i += 64) Block(bytes.data() + i);
    if (i < bytes.size()) std::memcpy(m_buffer.data(), bytes.data() + i, bytes.size() - i);
}

void Md5::Update(std::string_view bytes) {
    Update(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

Md5::Digest Md5::Finish() {
    // Saved first, because the padding goes through Update and would be counted in m_length.
    const uint64_t bits = m_length * 8;
    static constexpr uint8_t kPad[64] = {0x80};
    size_t used = static_cast<size_t>(m_length % 64);
    // Pads to 56 bytes modulo 64, leaving 8 for the length, and adds at least one byte. With 3
    // bytes used it adds 53; with 60 used it adds 60 and runs into a second block.
    size_t padLen = used < 56 ? 56 - used : 120 - used;
    Update(std::span<const uint8_t>(kPad, padLen));
    uint8_t len[8];
    for (int i = 0; i < 8; ++i) len[i] = static_cast<uint8_t>(bits >> (8 * i));
    Update(std::span<const uint8_t>(len, 8));
    Digest out;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) out[i * 4 + k] = static_cast<uint8_t>(m_state[i] >> (8 * k));
    Reset();
    return out;
}

Md5::Digest Md5::Hash(std::span<const uint8_t> bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.Finish();
}

Md5::Digest Md5::Hash(std::string_view bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.Finish();
}

std::string Md5::ToHex(const Digest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (uint8_t b : digest) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

std::string Md5::HexDigest(std::string_view bytes) { return ToHex(Hash(bytes)); }

}  // namespace Engine::Serialization
