#include "Engine/Serialization/MessagePackWriter.h"

#include <cstring>

namespace Engine::Serialization {

void MessagePackWriter::PutBE16(uint16_t v) {
    uint8_t* p = Grow(2);
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

void MessagePackWriter::PutBE32(uint32_t v) {
    uint8_t* p = Grow(4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

void MessagePackWriter::PutBE64(uint64_t v) {
    uint8_t* p = Grow(8);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (56 - 8 * i));
}

void MessagePackWriter::WriteNil() { Put(0xc0); }

void MessagePackWriter::WriteBool(bool value) { Put(value ? 0xc3 : 0xc2); }

void MessagePackWriter::WriteUInt(uint64_t value) {
    if (value <= 0x7f) {
        Put(static_cast<uint8_t>(value));
    } else if (value <= 0xff) {
        Put(0xcc);
        Put(static_cast<uint8_t>(value));
    } else if (value <= 0xffff) {
        Put(0xcd);
        PutBE16(static_cast<uint16_t>(value));
    } else if (value <= 0xffffffffULL) {
        Put(0xce);
        PutBE32(static_cast<uint32_t>(value));
    } else {
        Put(0xcf);
        PutBE64(value);
    }
}

void MessagePackWriter::WriteInt(int64_t value) {
    if (value >= 0) {
        WriteUInt(static_cast<uint64_t>(value));
    } else if (value >= -32) {
        Put(static_cast<uint8_t>(static_cast<int8_t>(value)));
    } else if (value >= INT8_MIN) {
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

void MessagePackWriter::WriteFloat32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Put(0xca);
    PutBE32(bits);
}

void MessagePackWriter::WriteFloat64(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Put(0xcb);
    PutBE64(bits);
}

void MessagePackWriter::WriteString(std::string_view utf8) {
    const size_t n = utf8.size();
    if (n <= 31) {
        Put(static_cast<uint8_t>(0xa0 | n));
    } else if (n <= 0xff) {
        Put(0xd9);
        Put(static_cast<uint8_t>(n));
    } else if (n <= 0xffff) {
        Put(0xda);
        PutBE16(static_cast<uint16_t>(n));
    } else {
        Put(0xdb);
        PutBE32(static_cast<uint32_t>(n));
    }
    if (n) std::memcpy(Grow(n), utf8.data(), n);
}

void MessagePackWriter::WriteArrayHeader(uint32_t count) {
    if (count <= 15) {
        Put(static_cast<uint8_t>(0x90 | count));
    } else if (count <= 0xffff) {
        Put(0xdc);
        PutBE16(static_cast<uint16_t>(count));
    } else {
        Put(0xdd);
        PutBE32(count);
    }
}

void MessagePackWriter::WriteMapHeader(uint32_t count) {
    if (count <= 15) {
        Put(static_cast<uint8_t>(0x80 | count));
    } else if (count <= 0xffff) {
        Put(0xde);
        PutBE16(static_cast<uint16_t>(count));
    } else {
        Put(0xdf);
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

void MessagePackWriter::WriteTimestampTicks(int64_t ticks) {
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
            Put(0xd6);
            Put(0xff);
            PutBE32(static_cast<uint32_t>(data64));
        } else {
            Put(0xd7);
            Put(0xff);
            PutBE64(data64);
        }
        return;
    }
    Put(0xc7);
    Put(12);
    Put(0xff);
    PutBE32(nanoseconds);
    PutBE64(static_cast<uint64_t>(seconds));
}

void MessagePackWriter::WriteRaw(std::span<const uint8_t> bytes) {
    if (!bytes.empty()) std::memcpy(Grow(bytes.size()), bytes.data(), bytes.size());
}

}  // namespace Engine::Serialization
