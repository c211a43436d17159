#pragma once
// A MessagePack writer of our own. The save format fixes every byte: integers
// take their shortest form, floats are always written as float 32 (never as
// an integer, even when integral), and times use the timestamp extension.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Engine::Serialization {

// Seconds between 0001-01-01 and 1970-01-01, and the tick rate the game's
// date-times use.
inline constexpr int64_t kUnixEpochSeconds = 62135596800LL;
inline constexpr int64_t kTicksPerSecond = 10000000LL;

class MessagePackWriter {
public:
    MessagePackWriter() = default;

    // The common kinds are written inline: a save is tens of thousands of
    // small values, and each takes one room check and one store.
    [[gnu::always_inline]] void WriteNil() { *Grow(1) = char8_t{0xc0}; }
    [[gnu::always_inline]] void WriteBool(bool value) { *Grow(1) = value ? char8_t{0xc3} : char8_t{0xc2}; }
    // Shortest signed/unsigned form of the value (positive values always use
    // the unsigned families, as the format asks).
    [[gnu::always_inline]] void WriteInt(int64_t value) {
        if (value >= 0) {
            WriteUInt(static_cast<uint64_t>(value));
        } else if (value >= -32) {
            *Grow(1) = static_cast<char8_t>(static_cast<int8_t>(value));
        } else {
            WriteNegative(value);
        }
    }
    [[gnu::always_inline]] void WriteUInt(uint64_t value) {
        if (value <= 0x7f) {
            *Grow(1) = static_cast<char8_t>(value);
        } else if (value <= 0xff) {
            char8_t* p = Grow(2);
            p[0] = char8_t{0xcc};
            p[1] = static_cast<char8_t>(value);
        } else if (value <= 0xffff) {
            char8_t* p = Grow(3);
            p[0] = char8_t{0xcd};
            StoreBE16(p + 1, static_cast<uint16_t>(value));
        } else if (value <= 0xffffffffULL) {
            char8_t* p = Grow(5);
            p[0] = char8_t{0xce};
            StoreBE32(p + 1, static_cast<uint32_t>(value));
        } else {
            char8_t* p = Grow(9);
            p[0] = char8_t{0xcf};
            StoreBE64(p + 1, value);
        }
    }
    void WriteInt32(int32_t value) { WriteInt(value); }
    void WriteInt64(int64_t value) { WriteInt(value); }
    [[gnu::always_inline]] void WriteFloat32(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        char8_t* p = Grow(5);
        p[0] = char8_t{0xca};
        StoreBE32(p + 1, bits);
    }
    void WriteFloat64(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        char8_t* p = Grow(9);
        p[0] = char8_t{0xcb};
        StoreBE64(p + 1, bits);
    }
    // UTF-8 bytes with the shortest fixstr/str8/str16/str32 header.
    [[gnu::always_inline]] void WriteString(std::string_view utf8) {
        const size_t n = utf8.size();
        if (n <= 31) {
            char8_t* p = Grow(1 + n);
            p[0] = static_cast<char8_t>(0xa0 | n);
            CopyShort(p + 1, utf8.data(), n);
        } else {
            WriteLongString(utf8);
        }
    }
    [[gnu::always_inline]] void WriteArrayHeader(uint32_t count) {
        if (count <= 15) *Grow(1) = static_cast<char8_t>(0x90 | count);
        else WriteHeader16or32(0xdc, count);
    }
    [[gnu::always_inline]] void WriteMapHeader(uint32_t count) {
        if (count <= 15) *Grow(1) = static_cast<char8_t>(0x80 | count);
        else WriteHeader16or32(0xde, count);
    }
    // Binary with the shortest bin8/bin16/bin32 header.
    void WriteBin(std::span<const uint8_t> bytes);
    // Always the bin 32 form (the compressed container asks for it).
    void WriteBin32(std::span<const uint8_t> bytes);
    void WriteExtHeader(int8_t type, uint32_t length);
    // The timestamp extension (type -1) from 100-ns ticks since 0001-01-01,
    // in the shortest of its 4-, 8- and 12-byte payloads.
    [[gnu::always_inline]] void WriteTimestampTicks(int64_t ticks) {
        // Floor division keeps the nanoseconds in 0..999,999,900 for any tick
        // count, also before 0001-01-01 (which the game never stores).
        int64_t wholeSeconds = ticks / kTicksPerSecond;
        int64_t remainder = ticks % kTicksPerSecond;
        if (remainder < 0) {
            remainder += kTicksPerSecond;
            --wholeSeconds;
        }
        const int64_t seconds = wholeSeconds - kUnixEpochSeconds;
        const uint32_t nanoseconds = static_cast<uint32_t>(remainder * 100);
        if (seconds >= 0 && (static_cast<uint64_t>(seconds) >> 34) == 0) {
            const uint64_t data64 = (static_cast<uint64_t>(nanoseconds) << 34) | static_cast<uint64_t>(seconds);
            if ((data64 & 0xffffffff00000000ULL) == 0) {
                char8_t* p = Grow(6);
                p[0] = char8_t{0xd6};
                p[1] = char8_t{0xff};
                StoreBE32(p + 2, static_cast<uint32_t>(data64));
            } else {
                char8_t* p = Grow(10);
                p[0] = char8_t{0xd7};
                p[1] = char8_t{0xff};
                StoreBE64(p + 2, data64);
            }
            return;
        }
        char8_t* p = Grow(15);
        p[0] = char8_t{0xc7};
        p[1] = char8_t{12};
        p[2] = char8_t{0xff};
        StoreBE32(p + 3, nanoseconds);
        StoreBE64(p + 7, static_cast<uint64_t>(seconds));
    }
    void WriteRaw(std::span<const uint8_t> bytes) {
        if (!bytes.empty()) std::memcpy(Grow(bytes.size()), bytes.data(), bytes.size());
    }

    MessagePackWriter(MessagePackWriter&&) = default;
    MessagePackWriter& operator=(MessagePackWriter&&) = default;

    const std::vector<uint8_t>& Bytes() const {
        const uint8_t* bytes = View().data();
        m_copy.assign(bytes, bytes + m_size);
        return m_copy;
    }
    // The bytes written so far, without a copy (valid until the next write).
    std::span<const uint8_t> View() const { return {reinterpret_cast<const uint8_t*>(m_buffer.get()), m_size}; }
    std::vector<uint8_t> TakeBytes() {
        std::vector<uint8_t> out(View().begin(), View().end());
        m_size = 0;
        return out;
    }
    size_t Size() const { return m_size; }
    // Forgets what was written and keeps the memory: a writer used again for
    // every save packs into the same buffer.
    void Clear() { m_size = 0; }

private:
    // Room for n more bytes at the end; the buffer grows geometrically and
    // its size runs ahead of what was written (m_size).
    //
    // The buffer is of char8_t, which (unlike unsigned char) cannot alias the
    // writer's own members: the compiler keeps the size in a register across
    // the stores of a record instead of reloading it after each byte.
    [[gnu::always_inline]] char8_t* Grow(size_t n) {
        const size_t at = m_size;
        if (at + n > m_capacity) [[unlikely]] Expand(at + n);
        m_size = at + n;
        return m_buffer.get() + at;
    }
    void Expand(size_t atLeast);
    void Put(uint8_t b) { *Grow(1) = static_cast<char8_t>(b); }
    void PutBE16(uint16_t v) { StoreBE16(Grow(2), v); }
    void PutBE32(uint32_t v) { StoreBE32(Grow(4), v); }
    void PutBE64(uint64_t v) { StoreBE64(Grow(8), v); }
    static void StoreBE16(char8_t* p, uint16_t v) {
        p[0] = static_cast<char8_t>(v >> 8);
        p[1] = static_cast<char8_t>(v);
    }
    static void StoreBE32(char8_t* p, uint32_t v) {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<char8_t>(v >> (24 - 8 * i));
    }
    static void StoreBE64(char8_t* p, uint64_t v) {
        for (int i = 0; i < 8; ++i) p[i] = static_cast<char8_t>(v >> (56 - 8 * i));
    }
    // Copies n <= 32 bytes with two fixed-size moves that may overlap (never
    // reading or writing outside the n bytes): most texts of a save are short,
    // and a call to memcpy for each cost more than the copying.
    [[gnu::always_inline]] static void CopyShort(char8_t* to, const char* from, size_t n) {
        if (n >= 16) {
            Move<16>(to, from);
            Move<16>(to + n - 16, from + n - 16);
        } else if (n >= 8) {
            Move<8>(to, from);
            Move<8>(to + n - 8, from + n - 8);
        } else if (n >= 4) {
            Move<4>(to, from);
            Move<4>(to + n - 4, from + n - 4);
        } else if (n > 0) {
            to[0] = static_cast<char8_t>(from[0]);
            to[n / 2] = static_cast<char8_t>(from[n / 2]);
            to[n - 1] = static_cast<char8_t>(from[n - 1]);
        }
    }
    template <size_t N>
    [[gnu::always_inline]] static void Move(char8_t* to, const char* from) {
        unsigned char chunk[N];
        std::memcpy(chunk, from, N);
        // Stored as char8_t (not by memcpy) so that the store keeps its type.
        for (size_t i = 0; i < N; ++i) to[i] = static_cast<char8_t>(chunk[i]);
    }
    // The rarer forms, out of line.
    void WriteNegative(int64_t value);
    void WriteLongString(std::string_view utf8);
    void WriteHeader16or32(uint8_t marker16, uint32_t count);

    std::unique_ptr<char8_t[]> m_buffer;
    size_t m_capacity = 0;
    size_t m_size = 0;
    mutable std::vector<uint8_t> m_copy;  // what Bytes() hands out
};

}  // namespace Engine::Serialization
