/*
 * Decodes MessagePack values one after another from a span of bytes, with m_pos as the cursor
 * shared by the methods. A typed read checks the kind of the next value with PeekType, takes the
 * marker byte, then the big-endian length or payload. Need guards the byte reads, so input that
 * ends early raises MessagePackError instead of being read past. A value of the wrong kind is
 * reported with the cursor still on its marker, which makes the offset in the message point at the
 * value.
 */
#include "Engine/Serialization/MessagePackReader.h"

#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "Engine/Serialization/MessagePackWriter.h"

namespace Engine::Serialization {

namespace {
// Ticks of 9999-12-31 23:59:59.9999999, the last representable date-time.
constexpr int64_t kMaxTicks = 3155378975999999999LL;
}  // namespace

// Always throws. The message shows the current m_pos, so callers that have already moved into a
// value set the cursor back before calling.
void MessagePackReader::Fail(const std::string& what) const {
    throw MessagePackError(fmt::format("MessagePack: {} at offset {}", what, m_pos));
}

// Compares with what remains instead of adding count to m_pos, so a huge count cannot wrap around.
void MessagePackReader::Need(size_t count) const {
    if (count > Remaining()) {
        Fail(fmt::format("input ends inside a value (needs {} more bytes, {} left)", count, Remaining()));
    }
}

uint8_t MessagePackReader::PeekByte() const {
    Need(1);
    return m_bytes[m_pos];
}

uint8_t MessagePackReader::TakeByte() {
    Need(1);
    return m_bytes[m_pos++];
}

// Big-endian, for 1 to 8 bytes: 01 2c gives 300. The whole width is checked before the cursor
// moves.
uint64_t MessagePackReader::TakeBE(int bytes) {
    Need(static_cast<size_t>(bytes));
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | m_bytes[m_pos++];
    return v;
}

// The result is a view into the reader's own bytes, not a copy, and must not outlive them.
std::span<const uint8_t> MessagePackReader::ReadRaw(size_t count) {
    Need(count);
    auto s = m_bytes.subspan(m_pos, count);
    m_pos += count;
    return s;
}

// Judges by the marker alone and does not move; whether the payload is complete shows only when it
// is read. The end of input and the unassigned byte 0xc1 both give Invalid.
MessagePackType MessagePackReader::PeekType() const {
    if (End()) return MessagePackType::Invalid;
    const uint8_t m = m_bytes[m_pos];
    // Each test relies on the ones before it for its lower bound: 0x85 is a map, 0x93 an array and
    // 0xa5 a string.
    if (m <= 0x7f || m >= 0xe0) return MessagePackType::Integer;
    if (m <= 0x8f) return MessagePackType::Map;
    if (m <= 0x9f) return MessagePackType::Array;
    if (m <= 0xbf) return MessagePackType::String;
    switch (m) {
        case 0xc0: return MessagePackType::Nil;
        case 0xc2:
        case 0xc3: return MessagePackType::Bool;
        case 0xc4:
        case 0xc5:
        case 0xc6: return MessagePackType::Binary;
        case 0xc7:
        case 0xc8:
        case 0xc9:
        case 0xd4:
        case 0xd5:
        case 0xd6:
        case 0xd7:
        case 0xd8: return MessagePackType::Extension;
        case 0xca:
        case 0xcb: return MessagePackType::Float;
        case 0xcc:
        case 0xcd:
        case 0xce:
        case 0xcf:
        case 0xd0:
        case 0xd1:
        case 0xd2:
        case 0xd3: return MessagePackType::Integer;
        case 0xd9:
        case 0xda:
        case 0xdb: return MessagePackType::String;
        case 0xdc:
        case 0xdd: return MessagePackType::Array;
        case 0xde:
        case 0xdf: return MessagePackType::Map;
        default: return MessagePackType::Invalid;
    }
}

namespace {
// The names carry their article so that they fit into the sentence Mistyped builds.
const char* KindName(MessagePackType t) {
    switch (t) {
        case MessagePackType::Nil: return "nil";
        case MessagePackType::Bool: return "a boolean";
        case MessagePackType::Integer: return "an integer";
        case MessagePackType::Float: return "a float";
        case MessagePackType::String: return "a string";
        case MessagePackType::Binary: return "binary data";
        case MessagePackType::Array: return "an array";
        case MessagePackType::Map: return "a map";
        case MessagePackType::Extension: return "an extension";
        case MessagePackType::Invalid: break;
    }
    return "an invalid byte";
}
}  // namespace

// The end of input is handled first, as there is then no byte to show.
void MessagePackReader::Mistyped(const char* expected) const {
    if (End()) Fail(fmt::format("input ends where {} was expected", expected));
    Fail(fmt::format("expected {} but found {} (0x{:02x})", expected, KindName(PeekType()), m_bytes[m_pos]));
}

// Anything but nil, the end of input included, leaves the cursor alone and returns false, so the
// caller can go on to read the real value.
bool MessagePackReader::TryReadNil() {
    if (!End() && m_bytes[m_pos] == 0xc0) {
        ++m_pos;
        return true;
    }
    return false;
}

void MessagePackReader::ReadNil() {
    if (!TryReadNil()) Mistyped("nil");
}

bool MessagePackReader::ReadBool() {
    if (PeekType() != MessagePackType::Bool) Mistyped("a boolean");
    // PeekType lets only 0xc2 and 0xc3 through, so whatever is not 0xc3 is false.
    return TakeByte() == 0xc3;
}

// Accepts integers of every stored width, signed or unsigned, because writers may choose the
// shortest form. Only a value above the signed 64-bit maximum is refused.
int64_t MessagePackReader::ReadInt64() {
    if (PeekType() != MessagePackType::Integer) Mistyped("an integer");
    const uint8_t m = m_bytes[m_pos];
    if (m <= 0x7f) {
        ++m_pos;
        return m;
    }
    if (m >= 0xe0) {
        ++m_pos;
        // The marker is itself the value in two's complement: 0xff is -1 and 0xe0 is -32.
        return static_cast<int8_t>(m);
    }
    const size_t start = m_pos;
    ++m_pos;
    switch (m) {
        case 0xcc: return static_cast<int64_t>(TakeBE(1));
        case 0xcd: return static_cast<int64_t>(TakeBE(2));
        case 0xce: return static_cast<int64_t>(TakeBE(4));
        case 0xcf: {
            const uint64_t v = TakeBE(8);
            // Without this check the cast would turn such a large value into a negative number.
            if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                m_pos = start;
                Fail(fmt::format("integer {} does not fit 64 signed bits", v));
            }
            return static_cast<int64_t>(v);
        }
        // Casting to the stored width first extends the sign: 0xd0 0x80 gives -128, where a direct
        // widening would give 128.
        case 0xd0: return static_cast<int8_t>(TakeBE(1));
        case 0xd1: return static_cast<int16_t>(TakeBE(2));
        case 0xd2: return static_cast<int32_t>(TakeBE(4));
        case 0xd3: return static_cast<int64_t>(TakeBE(8));
        default: break;
    }
    m_pos = start;
    Mistyped("an integer");
}

// Only the 0xcf form can hold values beyond the signed range, so it is read here directly; other
// forms go through ReadInt64 and are refused if negative.
uint64_t MessagePackReader::ReadUInt64() {
    if (PeekType() == MessagePackType::Integer && m_bytes[m_pos] == 0xcf) {
        ++m_pos;
        return TakeBE(8);
    }
    const size_t start = m_pos;
    const int64_t v = ReadInt64();
    if (v < 0) {
        m_pos = start;
        Fail(fmt::format("negative integer {} where an unsigned one was expected", v));
    }
    return static_cast<uint64_t>(v);
}

int32_t MessagePackReader::ReadInt32() {
    const size_t start = m_pos;
    const int64_t v = ReadInt64();
    // The limit applies to the value, not the stored width: a 5 written in 64 bits is accepted.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        m_pos = start;
        Fail(fmt::format("integer {} does not fit 32 bits", v));
    }
    return static_cast<int32_t>(v);
}

// Takes either float width and integers too. Integers beyond 2^53 in size may be rounded, as a
// double cannot hold all of them.
double MessagePackReader::ReadFloat64() {
    const auto t = PeekType();
    if (t == MessagePackType::Float) {
        const uint8_t m = TakeByte();
        if (m == 0xca) {
            const uint32_t bits = static_cast<uint32_t>(TakeBE(4));
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return f;
        }
        const uint64_t bits = TakeBE(8);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    if (t == MessagePackType::Integer) {
        // ReadInt64 would refuse the upper half of the unsigned 64-bit range, so this form takes
        // the unsigned path.
        if (m_bytes[m_pos] == 0xcf) return static_cast<double>(ReadUInt64());
        return static_cast<double>(ReadInt64());
    }
    Mistyped("a number");
}

// Going through double leaves a stored 32-bit number as it was, while a stored 64-bit one is
// rounded to float.
float MessagePackReader::ReadFloat32() { return static_cast<float>(ReadFloat64()); }

std::string MessagePackReader::ReadString() {
    if (PeekType() != MessagePackType::String) Mistyped("a string");
    const uint8_t m = TakeByte();
    size_t n;
    // The low five bits hold the length, so 0xa5 is followed by 5 bytes. Lengths count bytes, not
    // characters, and the text is not checked for valid UTF-8.
    if (m >= 0xa0 && m <= 0xbf) n = m & 0x1f;
    else if (m == 0xd9) n = TakeBE(1);
    else if (m == 0xda) n = TakeBE(2);
    else n = TakeBE(4);
    auto raw = ReadRaw(n);
    return std::string(reinterpret_cast<const char*>(raw.data()), raw.size());
}

// Keeps a missing text apart from an empty one.
std::optional<std::string> MessagePackReader::ReadNullableString() {
    if (TryReadNil()) return std::nullopt;
    return ReadString();
}

uint32_t MessagePackReader::ReadArrayHeader() {
    if (PeekType() != MessagePackType::Array) Mistyped("an array");
    const uint8_t m = TakeByte();
    uint32_t n;
    // The low four bits are the count: 0x93 opens an array of 3. The elements themselves are left
    // for the caller to read.
    if (m >= 0x90 && m <= 0x9f) n = m & 0x0f;
    else if (m == 0xdc) n = static_cast<uint32_t>(TakeBE(2));
    else n = static_cast<uint32_t>(TakeBE(4));
    // Every element takes at least one byte: a count beyond the input is a
    // truncated (or forged) header, refused before anyone reserves for it.
    if (n > Remaining()) Fail(fmt::format("array of {} elements but only {} bytes left", n, Remaining()));
    return n;
}

uint32_t MessagePackReader::ReadMapHeader() {
    if (PeekType() != MessagePackType::Map) Mistyped("a map");
    const uint8_t m = TakeByte();
    uint32_t n;
    if (m >= 0x80 && m <= 0x8f) n = m & 0x0f;
    else if (m == 0xde) n = static_cast<uint32_t>(TakeBE(2));
    else n = static_cast<uint32_t>(TakeBE(4));
    // An entry needs at least two bytes, one for the key and one for the value. The product is
    // formed in 64 bits because doubling a count such as 0x80000000 would wrap to 0 in 32.
    if (static_cast<uint64_t>(n) * 2 > Remaining()) {
        Fail(fmt::format("map of {} entries but only {} bytes left", n, Remaining()));
    }
    return n;
}

std::vector<uint8_t> MessagePackReader::ReadBin() {
    if (PeekType() != MessagePackType::Binary) Mistyped("binary data");
    const uint8_t m = TakeByte();
    // The markers 0xc4, 0xc5 and 0xc6 are followed by a length of 1, 2 or 4 bytes.
    const size_t n = TakeBE(m == 0xc4 ? 1 : m == 0xc5 ? 2 : 4);
    auto raw = ReadRaw(n);
    return std::vector<uint8_t>(raw.begin(), raw.end());
}

// Stops at the first byte of the payload, which the caller must consume in full, for instance with
// ReadRaw, before reading another value.
ExtensionHeader MessagePackReader::ReadExtHeader() {
    if (PeekType() != MessagePackType::Extension) Mistyped("an extension");
    const uint8_t m = TakeByte();
    uint32_t n;
    // The five fixed forms imply their length in the marker; the other three store it ahead of the
    // type byte.
    switch (m) {
        case 0xd4: n = 1; break;
        case 0xd5: n = 2; break;
        case 0xd6: n = 4; break;
        case 0xd7: n = 8; break;
        case 0xd8: n = 16; break;
        case 0xc7: n = static_cast<uint32_t>(TakeBE(1)); break;
        case 0xc8: n = static_cast<uint32_t>(TakeBE(2)); break;
        default: n = static_cast<uint32_t>(TakeBE(4)); break;
    }
    // The type is signed: a stored 0xff is -1, the one ReadTimestampTicks looks for.
    const int8_t type = static_cast<int8_t>(TakeByte());
    Need(n);
    return {type, n};
}

// Converts the three standard time payloads to ticks of 100 nanoseconds counted from the start of
// year 1. Failures found after the header put the cursor back on the marker.
int64_t MessagePackReader::ReadTimestampTicks() {
    const size_t start = m_pos;
    if (PeekType() != MessagePackType::Extension) Mistyped("a time");
    const auto ext = ReadExtHeader();
    if (ext.type != -1) {
        m_pos = start;
        Fail(fmt::format("extension of type {} where a time (type -1) was expected", ext.type));
    }
    int64_t seconds;
    uint32_t nanoseconds;
    switch (ext.length) {
        case 4:
            // Unsigned seconds since 1970, so this form cannot express earlier times.
            seconds = static_cast<int64_t>(TakeBE(4));
            nanoseconds = 0;
            break;
        case 8: {
            const uint64_t v = TakeBE(8);
            // The upper 30 bits are nanoseconds and the lower 34 are seconds. Thirty bits reach
            // 1073741823, more than a second holds, hence the check after the switch.
            nanoseconds = static_cast<uint32_t>(v >> 34);
            seconds = static_cast<int64_t>(v & 0x3ffffffffULL);
            break;
        }
        case 12:
            nanoseconds = static_cast<uint32_t>(TakeBE(4));
            // Signed here, unlike in the shorter forms, so times before 1970 come out negative.
            seconds = static_cast<int64_t>(TakeBE(8));
            break;
        default:
            m_pos = start;
            Fail(fmt::format("time extension with a payload of {} bytes (4, 8 or 12 expected)", ext.length));
    }
    if (nanoseconds > 999999999u) {
        m_pos = start;
        Fail(fmt::format("time with {} nanoseconds", nanoseconds));
    }
    // Range check before the multiplication so that no forged value overflows.
    constexpr int64_t kMinSeconds = -kUnixEpochSeconds;
    constexpr int64_t kMaxSeconds = kMaxTicks / kTicksPerSecond - kUnixEpochSeconds;
    if (seconds < kMinSeconds || seconds > kMaxSeconds) {
        m_pos = start;
        Fail(fmt::format("time {} s from 1970 lies outside the years 1 to 9999", seconds));
    }
    // The sum counts seconds from year 1 and is not negative after the range check. Nanoseconds
    // below a full tick are dropped: 250 become 2 ticks.
    const int64_t ticks = (seconds + kUnixEpochSeconds) * kTicksPerSecond + nanoseconds / 100;
    if (ticks > kMaxTicks) {
        m_pos = start;
        Fail("time lies after the year 9999");
    }
    return ticks;
}

// Passes over one value with everything nested in it, using a counter instead of recursion, so
// deep nesting costs no stack. For 92 01 91 c0 the counter goes 1, 2, 1, 1, 0: the outer array
// adds two, the inner one adds one.
void MessagePackReader::Skip() {
    // Values still to pass over; a container adds its elements.
    uint64_t pending = 1;
    while (pending > 0) {
        --pending;
        const uint8_t m = PeekByte();
        if (m <= 0x7f || m >= 0xe0 || m == 0xc0 || m == 0xc2 || m == 0xc3) {
            ++m_pos;
            continue;
        }
        if (m <= 0x8f) {
            ++m_pos;
            // Each entry is two values, a key and its value.
            pending += 2ULL * (m & 0x0f);
            continue;
        }
        if (m <= 0x9f) {
            ++m_pos;
            pending += (m & 0x0f);
            continue;
        }
        if (m <= 0xbf) {
            ++m_pos;
            ReadRaw(m & 0x1f);
            continue;
        }
        switch (m) {
            // Steps past the marker, then reads the length, then jumps over that many bytes; the
            // 16-bit and 32-bit forms follow the same order.
            case 0xc4: ++m_pos; ReadRaw(TakeBE(1)); break;
            case 0xc5: ++m_pos; ReadRaw(TakeBE(2)); break;
            case 0xc6: ++m_pos; ReadRaw(TakeBE(4)); break;
            case 0xc7:
            case 0xc8:
            case 0xc9:
            case 0xd4:
            case 0xd5:
            case 0xd6:
            case 0xd7:
            case 0xd8: {
                // ReadExtHeader consumes the marker itself, so the cursor is not advanced
                // beforehand.
                const auto ext = ReadExtHeader();
                ReadRaw(ext.length);
                break;
            }
            case 0xca: ++m_pos; ReadRaw(4); break;
            case 0xcb: ++m_pos; ReadRaw(8); break;
            case 0xcc: ++m_pos; ReadRaw(1); break;
            case 0xcd: ++m_pos; ReadRaw(2); break;
            case 0xce: ++m_pos; ReadRaw(4); break;
            case 0xcf: ++m_pos; ReadRaw(8); break;
            case 0xd0: ++m_pos; ReadRaw(1); break;
            case 0xd1: ++m_pos; ReadRaw(2); break;
            case 0xd2: ++m_pos; ReadRaw(4); break;
            case 0xd3: ++m_pos; ReadRaw(8); break;
            case 0xd9: ++m_pos; ReadRaw(TakeBE(1)); break;
            case 0xda: ++m_pos; ReadRaw(TakeBE(2)); break;
            case 0xdb: ++m_pos; ReadRaw(TakeBE(4)); break;
            // The header reads take the marker too, and refuse a count the remaining bytes cannot
            // hold.
            case 0xdc: pending += ReadArrayHeader(); break;
            case 0xdd: pending += ReadArrayHeader(); break;
            case 0xde: pending += 2ULL * ReadMapHeader(); break;
            case 0xdf: pending += 2ULL * ReadMapHeader(); break;
            default: Fail(fmt::format("invalid MessagePack byte 0x{:02x}", m));
        }
        // Each pending value needs at least one byte, so an impossible sum over nested containers
        // is refused early. The short forms above bypass this test; if the input runs out on them,
        // PeekByte fails.
        if (pending > Remaining()) Fail("containers hold more values than the input has bytes");
    }
}

}  // namespace Engine::Serialization
