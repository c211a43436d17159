#pragma once
// A MessagePack writer of our own. The save format fixes every byte: integers
// take their shortest form, floats are always written as float 32 (never as
// an integer, even when integral), and times use the timestamp extension.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace Engine::Serialization {

class MessagePackWriter {
public:
    MessagePackWriter() = default;

    // The common kinds are written inline: a save is tens of thousands of
    // small values, and each takes one room check and one store.
    [[gnu::always_inline]] void WriteNil() { *Grow(1) = 0xc0; }
    [[gnu::always_inline]] void WriteBool(bool value) { *Grow(1) = value ? 0xc3 : 0xc2; }
    // Shortest signed/unsigned form of the value (positive values always use
    // the unsigned families, as the format asks).
    [[gnu::always_inline]] void WriteInt(int64_t value) {
        if (value >= 0) {
            WriteUInt(static_cast<uint64_t>(value));
        } else if (value >= -32) {
            *Grow(1) = static_cast<uint8_t>(static_cast<int8_t>(value));
        } else {
            WriteNegative(value);
        }
    }
    [[gnu::always_inline]] void WriteUInt(uint64_t value) {
        if (value <= 0x7f) {
            *Grow(1) = static_cast<uint8_t>(value);
        } else if (value <= 0xff) {
            uint8_t* p = Grow(2);
            p[0] = 0xcc;
            p[1] = static_cast<uint8_t>(value);
        } else if (value <= 0xffff) {
            uint8_t* p = Grow(3);
            p[0] = 0xcd;
            StoreBE16(p + 1, static_cast<uint16_t>(value));
        } else if (value <= 0xffffffffULL) {
            uint8_t* p = Grow(5);
            p[0] = 0xce;
            StoreBE32(p + 1, static_cast<uint32_t>(value));
        } else {
            uint8_t* p = Grow(9);
            p[0] = 0xcf;
            StoreBE64(p + 1, value);
        }
    }
    void WriteInt32(int32_t value) { WriteInt(value); }
    void WriteInt64(int64_t value) { WriteInt(value); }
    [[gnu::always_inline]] void WriteFloat32(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        uint8_t* p = Grow(5);
        p[0] = 0xca;
        StoreBE32(p + 1, bits);
    }
    void WriteFloat64(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        uint8_t* p = Grow(9);
        p[0] = 0xcb;
        StoreBE64(p + 1, bits);
    }
    // UTF-8 bytes with the shortest fixstr/str8/str16/str32 header.
    [[gnu::always_inline]] void WriteString(std::string_view utf8) {
        const size_t n = utf8.size();
        if (n <= 31) {
            uint8_t* p = Grow(1 + n);
            p[0] = static_cast<uint8_t>(0xa0 | n);
            if (n) std::memcpy(p + 1, utf8.data(), n);
        } else {
            WriteLongString(utf8);
        }
    }
    [[gnu::always_inline]] void WriteArrayHeader(uint32_t count) {
        if (count <= 15) *Grow(1) = static_cast<uint8_t>(0x90 | count);
        else WriteHeader16or32(0xdc, count);
    }
    [[gnu::always_inline]] void WriteMapHeader(uint32_t count) {
        if (count <= 15) *Grow(1) = static_cast<uint8_t>(0x80 | count);
        else WriteHeader16or32(0xde, count);
    }
    // Binary with the shortest bin8/bin16/bin32 header.
    void WriteBin(std::span<const uint8_t> bytes);
    // Always the bin 32 form (the compressed container asks for it).
    void WriteBin32(std::span<const uint8_t> bytes);
    void WriteExtHeader(int8_t type, uint32_t length);
    // The timestamp extension (type -1) from 100-ns ticks since 0001-01-01,
    // in the shortest of its 4-, 8- and 12-byte payloads.
    void WriteTimestampTicks(int64_t ticks);
    void WriteRaw(std::span<const uint8_t> bytes) {
        if (!bytes.empty()) std::memcpy(Grow(bytes.size()), bytes.data(), bytes.size());
    }

    const std::vector<uint8_t>& Bytes() const {
        m_bytes.resize(m_size);
        return m_bytes;
    }
    // The bytes written so far, without a copy (valid until the next write).
    std::span<const uint8_t> View() const { return {m_bytes.data(), m_size}; }
    std::vector<uint8_t> TakeBytes() {
        m_bytes.resize(m_size);
        m_size = 0;
        return std::move(m_bytes);
    }
    size_t Size() const { return m_size; }
    // Forgets what was written and keeps the memory: a writer used again for
    // every save packs into the same buffer.
    void Clear() { m_size = 0; }

private:
    // Room for n more bytes at the end; the buffer grows geometrically and
    // its size runs ahead of what was written (m_size).
    [[gnu::always_inline]] uint8_t* Grow(size_t n) {
        const size_t at = m_size;
        if (at + n > m_bytes.size()) [[unlikely]] Expand(at + n);
        m_size = at + n;
        return m_bytes.data() + at;
    }
    void Expand(size_t atLeast);
    void Put(uint8_t b) { *Grow(1) = b; }
    void PutBE16(uint16_t v) { StoreBE16(Grow(2), v); }
    void PutBE32(uint32_t v) { StoreBE32(Grow(4), v); }
    void PutBE64(uint64_t v) { StoreBE64(Grow(8), v); }
    static void StoreBE16(uint8_t* p, uint16_t v) {
        p[0] = static_cast<uint8_t>(v >> 8);
        p[1] = static_cast<uint8_t>(v);
    }
    static void StoreBE32(uint8_t* p, uint32_t v) {
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
        std::memcpy(p, &v, 4);
    }
    static void StoreBE64(uint8_t* p, uint64_t v) {
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        std::memcpy(p, &v, 8);
    }
    // The rarer forms, out of line.
    void WriteNegative(int64_t value);
    void WriteLongString(std::string_view utf8);
    void WriteHeader16or32(uint8_t marker16, uint32_t count);

    mutable std::vector<uint8_t> m_bytes;
    size_t m_size = 0;
};

// Seconds between 0001-01-01 and 1970-01-01, and the tick rate the game's
// date-times use.
inline constexpr int64_t kUnixEpochSeconds = 62135596800LL;
inline constexpr int64_t kTicksPerSecond = 10000000LL;

}  // namespace Engine::Serialization
