#pragma once
// A pull reader of MessagePack. Every read checks the bytes that remain and
// the kind of the next value; truncated or mistyped input raises
// MessagePackError with the offset and what was expected, never reads past
// the end. Skip() passes over one whole value (nested arrays and maps
// included) without recursion, so deeply nested input cannot exhaust the
// stack.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Serialization {

class MessagePackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class MessagePackType { Nil, Bool, Integer, Float, String, Binary, Array, Map, Extension, Invalid };

struct ExtensionHeader {
    int8_t type;
    uint32_t length;
};

class MessagePackReader {
public:
    explicit MessagePackReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_bytes.size() - m_pos; }
    bool End() const { return m_pos >= m_bytes.size(); }

    // Kind of the next value (Invalid at the end or for the unused 0xc1).
    MessagePackType PeekType() const;
    // Consumes a nil and answers true, or leaves a non-nil value in place.
    bool TryReadNil();
    void ReadNil();
    bool ReadBool();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    int32_t ReadInt32();
    // Any number (float 32, float 64 or an integer), taken as a float.
    float ReadFloat32();
    double ReadFloat64();
    std::string ReadString();
    // Nil gives no text.
    std::optional<std::string> ReadNullableString();
    uint32_t ReadArrayHeader();
    uint32_t ReadMapHeader();
    std::vector<uint8_t> ReadBin();
    ExtensionHeader ReadExtHeader();
    // The timestamp extension (type -1, payload 4, 8 or 12 bytes) as 100-ns
    // ticks since 0001-01-01; times outside 0001..9999 are an error.
    int64_t ReadTimestampTicks();
    std::span<const uint8_t> ReadRaw(size_t count);
    // Passes over the next value whole, whatever it is.
    void Skip();

    [[noreturn]] void Fail(const std::string& what) const;

private:
    uint8_t PeekByte() const;
    uint8_t TakeByte();
    uint64_t TakeBE(int bytes);
    void Need(size_t count) const;
    [[noreturn]] void Mistyped(const char* expected) const;

    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
};

}  // namespace Engine::Serialization
