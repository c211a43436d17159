#pragma once
// A MessagePack writer of our own. The save format fixes every byte: integers
// take their shortest form, floats are always written as float 32 (never as
// an integer, even when integral), and times use the timestamp extension.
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

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t> TakeBytes() { return std::move(m_bytes); }
    size_t Size() const { return m_bytes.size(); }
    void Clear() { m_bytes.clear(); }

private:
    void Put(uint8_t b) { m_bytes.push_back(b); }
    void PutBE16(uint16_t v);
    void PutBE32(uint32_t v);
    void PutBE64(uint64_t v);

    std::vector<uint8_t> m_bytes;
};

// Seconds between 0001-01-01 and 1970-01-01, and the tick rate the game's
// date-times use.
inline constexpr int64_t kUnixEpochSeconds = 62135596800LL;
inline constexpr int64_t kTicksPerSecond = 10000000LL;

}  // namespace Engine::Serialization
