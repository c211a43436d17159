/*
 * Encodes the less common MessagePack forms and enlarges the output buffer. The inline writers in
 * the header handle small values themselves and call in here once a value outgrows them. Each form
 * is a marker byte, then a big-endian length or value, then any payload, all appended through
 * Grow, which calls Expand when room runs out.
 */
#include "Engine/Serialization/MessagePackWriter.h"

#include <cstring>

namespace Engine::Serialization {

void MessagePackWriter::Expand(size_t atLeast) {
    const size_t capacity = std::max(atLeast, m_capacity * 2 + 256);
    auto bigger = std::make_unique_for_overwrite<char8_t[]>(capacity);
    // Grow raises m_size only after this returns, so m_size still counts just the bytes already
    // written.
    if (m_size) std::memcpy(bigger.get(), m_buffer.get(), m_size);
    m_buffer = std::move(bigger);
    m_capacity = capacity;
}

// WriteInt sends only values below -32 here. For example, -33 becomes d0 df and -200 becomes d1 ff
// 38.
void MessagePackWriter::WriteNegative(int64_t value) {
    if (value >= INT8_MIN) {
        Put(0xd0);
        Put(static_cast<uint8_t>(static_cast<int8_t>(value)));
    } else if (value >= INT16_MIN) {
        Put(0xd1);
        PutBE16(static_cast<uint16_t>(static_cast<int16_t>(value)));
    } else if (value >= INT32_MIN) {
        Put(0xd2);
        PutBE32(static_cast<uint32_t>(static_cast<int32_t>(value)));
    } else {
        Put(0xd3);
        PutBE64(static_cast<uint64_t>(value));
    }
}

void MessagePackWriter::WriteLongString(std::string_view utf8) {
    const size_t n = utf8.size();
    if (n <= 0xff) {
        Put(0xd9);
        Put(static_cast<uint8_t>(n));
    } else if (n <= 0xffff) {
        Put(0xda);
        PutBE16(static_cast<uint16_t>(n));
    } else {
        Put(0xdb);
        PutBE32(static_cast<uint32_t>(n));
    }
    std::memcpy(Grow(n), utf8.data(), n);
}

// The 32-bit marker directly follows the 16-bit one: an array of 70000 gets 0xdc + 1 = 0xdd, then
// 00 01 11 70.
void MessagePackWriter::WriteHeader16or32(uint8_t marker16, uint32_t count) {
    if (count <= 0xffff) {
        Put(marker16);
        PutBE16(static_cast<uint16_t>(count));
    } else {
        Put(static_cast<uint8_t>(marker16 + 1));
        PutBE32(count);
    }
}

void MessagePackWriter::WriteBin(std::span<const uint8_t> bytes) {
    const size_t n = bytes.size();
    if (n <= 0xff) {
        Put(0xc4);
        Put(static_cast<uint8_t>(n));
    } else if (n <= 0xffff) {
        Put(0xc5);
        PutBE16(static_cast<uint16_t>(n));
    } else {
        Put(0xc6);
        PutBE32(static_cast<uint32_t>(n));
    }
    WriteRaw(bytes);
}

void MessagePackWriter::WriteBin32(std::span<const uint8_t> bytes) {
    Put(0xc6);
    PutBE32(static_cast<uint32_t>(bytes.size()));
    WriteRaw(bytes);
}

void MessagePackWriter::WriteExtHeader(int8_t type, uint32_t length) {
    const uint8_t t = static_cast<uint8_t>(type);
    // These five lengths have markers that imply the size, so no length byte is written. Other
    // lengths go before the type: 12 gives c7 0c, then the type.
    switch (length) {
        case 1: Put(0xd4); Put(t); return;
        case 2: Put(0xd5); Put(t); return;
        case 4: Put(0xd6); Put(t); return;
        case 8: Put(0xd7); Put(t); return;
        case 16: Put(0xd8); Put(t); return;
        default: break;
    }
    if (length <= 0xff) {
        Put(0xc7);
        Put(static_cast<uint8_t>(length));
    } else if (length <= 0xffff) {
        Put(0xc8);
        PutBE16(static_cast<uint16_t>(length));
    } else {
        Put(0xc9);
        PutBE32(length);
    }
    Put(t);
}

}  // namespace Engine::Serialization
