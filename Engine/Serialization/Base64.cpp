#include "Engine/Serialization/Base64.h"

#include <array>
#include <bit>
#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BF_BASE64_SSSE3 1
#endif

namespace Engine::Serialization::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kReverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

template <class Out>
bool DecodeInto(std::string_view text, Out& out, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) compact.push_back(c);
    if (compact.size() % 4 != 0) return fail("Base64 text length is not a multiple of 4");
    out.clear();
    out.reserve(compact.size() / 4 * 3);
    for (size_t i = 0; i < compact.size(); i += 4) {
        const bool last = i + 4 == compact.size();
        int pad = 0;
        uint32_t group = 0;
        for (int k = 0; k < 4; ++k) {
            char c = compact[i + k];
            if (c == '=') {
                // Padding only closes the last group, and only its last one or two places.
                if (!last || k < 2) return fail("Base64 padding in the middle of the text");
                ++pad;
                group <<= 6;
                continue;
            }
            if (pad > 0) return fail("Base64 character after padding");
            int8_t v = kReverse[static_cast<uint8_t>(c)];
            if (v < 0) return fail("invalid Base64 character");
            group = (group << 6) | static_cast<uint32_t>(v);
        }
        out.push_back(static_cast<typename Out::value_type>((group >> 16) & 0xFF));
        if (pad < 2) out.push_back(static_cast<typename Out::value_type>((group >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<typename Out::value_type>(group & 0xFF));
    }
    return true;
}

// Every 12-bit value as its two characters: a group of three bytes is two
// lookups and one 4-byte store.
struct PairTable {
    std::array<uint16_t, 4096> pairs{};
    constexpr PairTable() {
        for (int v = 0; v < 4096; ++v) {
            const auto hi = static_cast<uint8_t>(kAlphabet[v >> 6]), lo = static_cast<uint8_t>(kAlphabet[v & 63]);
            // In memory order: the first character first.
            pairs[v] = std::endian::native == std::endian::little ? static_cast<uint16_t>(hi | (lo << 8))
                                                                  : static_cast<uint16_t>((hi << 8) | lo);
        }
    }
};
constexpr PairTable kPairs;

#if BF_BASE64_SSSE3
// Twelve bytes to sixteen characters a step, in byte shuffles and 16-bit
// multiplies (the build's baseline is SSE2: asked of the processor once).
// Reads sixteen bytes a step; returns how many input bytes it encoded (a
// multiple of twelve, so of three: the scalar loops go on from there).
[[gnu::target("ssse3")]] size_t EncodeVector(const uint8_t* in, size_t size, char* out) {
    // Each group of three bytes a, b, c becomes the four bytes b, a, c, b.
    const __m128i spread = _mm_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
    // Per character, what turns its six bits into its letter: 'A'.. for 0-25,
    // 'a'.. for 26-51, '0'.. for 52-61, '+' and '/' (see the selector below).
    const __m128i shifts = _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                         '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
    size_t i = 0;
    for (; i + 16 <= size; i += 12, out += 16) {
        const __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), spread);
        // As 16-bit words each lane holds (a << 8 | b) and (b << 8 | c): the
        // four six-bit fields are taken out by masks and moved to their bytes.
        const __m128i first = _mm_mulhi_epu16(_mm_and_si128(v, _mm_set1_epi32(0x0fc0fc00)), _mm_set1_epi32(0x04000040));
        const __m128i second = _mm_mullo_epi16(_mm_and_si128(v, _mm_set1_epi32(0x003f03f0)), _mm_set1_epi32(0x01000010));
        const __m128i sixBits = _mm_or_si128(first, second);
        // Selector: 0 for 26-51, 1-12 for 52-63, 13 for 0-25.
        __m128i pick = _mm_subs_epu8(sixBits, _mm_set1_epi8(51));
        pick = _mm_or_si128(pick, _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), sixBits), _mm_set1_epi8(13)));
        const __m128i letters = _mm_add_epi8(_mm_shuffle_epi8(shifts, pick), sixBits);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), letters);
    }
    return i;
}
#endif

}  // namespace

std::string Encode(std::span<const uint8_t> bytes) {
    // Sized once and written in place: a save's Base64 is tens of kilobytes.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* o = out.data();
    const uint8_t* in = bytes.data();
    const size_t whole = bytes.size() / 3 * 3;
    size_t i = 0;
#if BF_BASE64_SSSE3
    static const bool vector = __builtin_cpu_supports("ssse3");
    if (vector) {
        i = EncodeVector(in, bytes.size(), o);
        o += i / 3 * 4;
    }
#endif
    // Six bytes a step from one 8-byte read (the last two bytes are the next step's).
    for (; i + 8 <= bytes.size() && i + 6 <= whole; i += 6, o += 8) {
        uint64_t x;
        std::memcpy(&x, in + i, 8);
        if constexpr (std::endian::native == std::endian::little) x = __builtin_bswap64(x);
        const uint32_t g1 = static_cast<uint32_t>(x >> 40), g2 = static_cast<uint32_t>(x >> 16) & 0xffffff;
        const uint16_t pairs[4] = {kPairs.pairs[g1 >> 12], kPairs.pairs[g1 & 4095], kPairs.pairs[g2 >> 12],
                                   kPairs.pairs[g2 & 4095]};
        std::memcpy(o, pairs, 8);
    }
    for (; i < whole; i += 3, o += 4) {
        const uint32_t g = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        const uint16_t pair[2] = {kPairs.pairs[g >> 12], kPairs.pairs[g & 4095]};
        std::memcpy(o, pair, 4);
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t g = uint32_t(in[i]) << 16;
        o[0] = kAlphabet[(g >> 18) & 63];
        o[1] = kAlphabet[(g >> 12) & 63];
    } else if (rest == 2) {
        uint32_t g = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8);
        o[0] = kAlphabet[(g >> 18) & 63];
        o[1] = kAlphabet[(g >> 12) & 63];
        o[2] = kAlphabet[(g >> 6) & 63];
    }
    return out;
}

std::string Encode(std::string_view bytes) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Decode(std::string_view text, std::string* error) {
    std::vector<uint8_t> out;
    if (!DecodeInto(text, out, error)) return std::nullopt;
    return out;
}

std::optional<std::string> DecodeToString(std::string_view text, std::string* error) {
    std::string out;
    if (!DecodeInto(text, out, error)) return std::nullopt;
    return out;
}

}  // namespace Engine::Serialization::Base64
