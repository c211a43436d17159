#pragma once
// A MessagePack writer of our own. The save format fixes every byte: integers
// take their shortest form, floats are always written as float 32 (never as
// an integer, even when integral), and times use the timestamp extension.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine::Serialization {

class MessagePackWriter {
public:
    MessagePackWriter() = default;

    void WriteNil();
    void WriteBool(bool value);
    // Shortest signed/unsigned form of the value (positive values always use
    // the unsigned families, as the format asks).
    void WriteInt(int64_t value);
    void WriteUInt(uint64_t value);
    void WriteInt32(int32_t value) { WriteInt(value); }
    void WriteInt64(int64_t value) { WriteInt(value); }
    void WriteFloat32(float value);
    void WriteFloat64(double value);
    // UTF-8 bytes with the shortest fixstr/str8/str16/str32 header.
    void WriteString(std::string_view utf8);
    void WriteArrayHeader(uint32_t count);
    void WriteMapHeader(uint32_t count);
    // Binary with the shortest bin8/bin16/bin32 header.
    void WriteBin(std::span<const uint8_t> bytes);
    // Always the bin 32 form (the compressed container asks for it).
    void WriteBin32(std::span<const uint8_t> bytes);
    void WriteExtHeader(int8_t type, uint32_t length);
    // The timestamp extension (type -1) from 100-ns ticks since 0001-01-01,
    // in the shortest of its 4-, 8- and 12-byte payloads.
    void WriteTimestampTicks(int64_t ticks);
    void WriteRaw(std::span<const uint8_t> bytes);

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
    uint8_t* Grow(size_t n) {
        const size_t at = m_size;
        if (at + n > m_bytes.size()) m_bytes.resize(std::max(at + n, m_bytes.size() * 2 + 256));
        m_size = at + n;
        return m_bytes.data() + at;
    }
    void Put(uint8_t b) { *Grow(1) = b; }
    void PutBE16(uint16_t v);
    void PutBE32(uint32_t v);
    void PutBE64(uint64_t v);

    mutable std::vector<uint8_t> m_bytes;
    size_t m_size = 0;
};

// Seconds between 0001-01-01 and 1970-01-01, and the tick rate the game's
// date-times use.
inline constexpr int64_t kUnixEpochSeconds = 62135596800LL;
inline constexpr int64_t kTicksPerSecond = 10000000LL;

}  // namespace Engine::Serialization
