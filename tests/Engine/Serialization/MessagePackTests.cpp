/*
 * Pins the MessagePack bytes that MessagePackWriter produces and checks that MessagePackReader
 * takes them back. The golden tests write a value, compare its hex text, then read the same bytes
 * to their end. The reader tests cover mixed number forms, damaged input and skipping, mostly from
 * bytes typed in by hand. The formatter tests go through Serialize and Deserialize, which must be
 * called in the same order, since the values are told apart by position alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Serialization/MessagePackFormatter.h"
#include "Engine/Serialization/MessagePackReader.h"
#include "Engine/Serialization/MessagePackWriter.h"

using namespace Engine::Serialization;

namespace {

// Digits are taken two at a time and spaces are skipped only between pairs, so a byte must be
// written with both digits: "05", not "5". An empty text gives no bytes, which the empty input
// case uses.
std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
    std::string s;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", bytes[i]);
        s += buf;
    }
    return s;
}

// Ticks count from a zero 62,135,596,800 seconds before 1970, as the bytes of the zero time case
// show, so this offset turns a Unix time into ticks. One second is 10,000,000 ticks: adding
// 15,000,000 gives 1.5 seconds past the epoch.
constexpr int64_t kTicks1970 = kUnixEpochSeconds * kTicksPerSecond;

}  // namespace

// Golden bytes of the save's scalar kinds, and that each reads back.
TEST(MessagePackGoldenTest, ScalarsTimesAndHeaders) {
    // A row may write several values, as bools does; its check must then consume them all, or the
    // End test below fails.
    struct Case {
        const char* name;
        std::function<void(MessagePackWriter&)> write;
        std::string hex;
        std::function<void(MessagePackReader&)> check;
    };
    // Integers take the shortest form, with unsigned codes from zero up and signed ones below: 200
    // fits uint8 (cc c8), while -33 is one past the single-byte range that ends at -32 and needs
    // d0. In the fraction row 500,000,000 ns sits above 34 bits of seconds, so the top word is
    // 500,000,000 * 4 = 0x77359400 and the low word is 1.
    const std::vector<Case> cases = {
        {"int32 300", [](auto& w) { w.WriteInt32(300); }, "cd 01 2c", [](auto& r) { EXPECT_EQ(r.ReadInt32(), 300); }},
        {"int32 -33", [](auto& w) { w.WriteInt32(-33); }, "d0 df", [](auto& r) { EXPECT_EQ(r.ReadInt32(), -33); }},
        {"int32 100000", [](auto& w) { w.WriteInt32(100000); }, "ce 00 01 86 a0", [](auto& r) { EXPECT_EQ(r.ReadInt32(), 100000); }},
        {"int32 -1", [](auto& w) { w.WriteInt32(-1); }, "ff", [](auto& r) { EXPECT_EQ(r.ReadInt32(), -1); }},
        {"int32 127", [](auto& w) { w.WriteInt32(127); }, "7f", [](auto& r) { EXPECT_EQ(r.ReadInt32(), 127); }},
        {"int32 200", [](auto& w) { w.WriteInt32(200); }, "cc c8", [](auto& r) { EXPECT_EQ(r.ReadInt32(), 200); }},
        {"int32 -200", [](auto& w) { w.WriteInt32(-200); }, "d1 ff 38", [](auto& r) { EXPECT_EQ(r.ReadInt32(), -200); }},
        {"int32 min", [](auto& w) { w.WriteInt32(INT32_MIN); }, "d2 80 00 00 00", [](auto& r) { EXPECT_EQ(r.ReadInt32(), INT32_MIN); }},
        {"int64 5e9", [](auto& w) { w.WriteInt64(5000000000LL); }, "cf 00 00 00 01 2a 05 f2 00",
         [](auto& r) { EXPECT_EQ(r.ReadInt64(), 5000000000LL); }},
        {"int64 -5e9", [](auto& w) { w.WriteInt64(-5000000000LL); }, "d3 ff ff ff fe d5 fa 0e 00",
         [](auto& r) { EXPECT_EQ(r.ReadInt64(), -5000000000LL); }},
        {"float32 1.5", [](auto& w) { w.WriteFloat32(1.5f); }, "ca 3f c0 00 00", [](auto& r) { EXPECT_EQ(r.ReadFloat32(), 1.5f); }},
        // Integral floats stay floats.
        {"float32 1.0", [](auto& w) { w.WriteFloat32(1.0f); }, "ca 3f 80 00 00", [](auto& r) { EXPECT_EQ(r.ReadFloat32(), 1.0f); }},
        {"bools", [](auto& w) { w.WriteBool(false); w.WriteBool(true); }, "c2 c3",
         [](auto& r) { EXPECT_FALSE(r.ReadBool()); EXPECT_TRUE(r.ReadBool()); }},
        {"fixstr", [](auto& w) { w.WriteString("main"); }, "a4 6d 61 69 6e", [](auto& r) { EXPECT_EQ(r.ReadString(), "main"); }},
        {"zero time", [](auto& w) { w.WriteTimestampTicks(0); }, "c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00",
         [](auto& r) { EXPECT_EQ(r.ReadTimestampTicks(), 0); }},
        {"1970", [](auto& w) { w.WriteTimestampTicks(kTicks1970); }, "d6 ff 00 00 00 00",
         [](auto& r) { EXPECT_EQ(r.ReadTimestampTicks(), kTicks1970); }},
        // 1970-01-01 00:00:01.5: nanoseconds push it into the 8-byte form.
        {"fraction", [](auto& w) { w.WriteTimestampTicks(kTicks1970 + 15000000); }, "d7 ff 77 35 94 00 00 00 00 01",
         [](auto& r) { EXPECT_EQ(r.ReadTimestampTicks(), kTicks1970 + 15000000); }},
        // 2106-02-07 06:28:16 UTC: seconds no longer fit 32 bits.
        {"2106", [](auto& w) { w.WriteTimestampTicks(kTicks1970 + (1LL << 32) * kTicksPerSecond); }, "d7 ff 00 00 00 01 00 00 00 00",
         [](auto& r) { EXPECT_EQ(r.ReadTimestampTicks(), kTicks1970 + (1LL << 32) * kTicksPerSecond); }},
        // 2514-05-30 01:53:04 UTC: beyond 34 bits of seconds, the 12-byte form.
        {"2514", [](auto& w) { w.WriteTimestampTicks(kTicks1970 + (1LL << 34) * kTicksPerSecond); },
         "c7 0c ff 00 00 00 00 00 00 00 04 00 00 00 00",
         [](auto& r) { EXPECT_EQ(r.ReadTimestampTicks(), kTicks1970 + (1LL << 34) * kTicksPerSecond); }},
        {"array16", [](auto& w) { w.WriteArrayHeader(116); }, "dc 00 74", [](auto&) {}},
        {"fixarray", [](auto& w) { w.WriteArrayHeader(9); }, "99", [](auto&) {}},
        {"bin32", [](auto& w) { const uint8_t b[] = {1, 2}; w.WriteBin32(b); }, "c6 00 00 00 02 01 02",
         [](auto& r) { EXPECT_EQ(r.ReadBin(), (std::vector<uint8_t>{1, 2})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessagePackWriter w;
        c.write(w);
        EXPECT_EQ(ToHex(w.Bytes()), c.hex);
        // Their check reads nothing, so the End test would fail on the leftover bytes. The rows
        // are found by their hex, so a new header-only row with another code needs adding here.
        if (c.hex.rfind("dc", 0) == 0 || c.hex == "99") continue;  // headers alone have nothing to read back
        MessagePackReader r(w.Bytes());
        c.check(r);
        EXPECT_TRUE(r.End());
    }
}

TEST(MessagePackGoldenTest, StringHeadersTakeTheShortestForm) {
    // 31 is the last length to fit inside the header byte, 255 the last for a one-byte count, and
    // 65536 the first that needs four bytes.
    for (auto [length, header] : std::vector<std::pair<size_t, std::string>>{
             {0, "a0"}, {31, "bf"}, {32, "d9 20"}, {255, "d9 ff"}, {256, "da 01 00"}, {65536, "db 00 01 00 00"}}) {
        MessagePackWriter w;
        const std::string text(length, 'x');
        w.WriteString(text);
        auto bytes = w.Bytes();
        // Dropping the text's own length from the end leaves just the header: 32 characters give
        // 34 bytes, and the first two are d9 20.
        EXPECT_EQ(ToHex(std::vector<uint8_t>(bytes.begin(), bytes.end() - static_cast<long>(length))), header);
        MessagePackReader r(bytes);
        EXPECT_EQ(r.ReadString(), text);
    }
}

// Short texts are copied in overlapping fixed-size moves: every length must
// come back in order, and the values around it untouched.
TEST(MessagePackGoldenTest, EveryShortTextLengthKeepsItsBytesAndItsNeighbours) {
    // Going to 40 crosses from 31 to 32, where the header grows from one byte to two and the text
    // shifts with it.
    for (size_t length = 0; length <= 40; ++length) {
        SCOPED_TRACE(length);
        std::string text;
        // Each position gets a different character, so a byte moved or repeated by a copy shows up
        // in the comparison.
        for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('A' + i));
        MessagePackWriter w;
        w.WriteUInt(7);
        w.WriteString(text);
        w.WriteUInt(9);
        MessagePackReader r(w.Bytes());
        EXPECT_EQ(r.ReadInt32(), 7);
        EXPECT_EQ(r.ReadString(), text);
        EXPECT_EQ(r.ReadInt32(), 9);
        EXPECT_TRUE(r.End());
    }
}

TEST(MessagePackReaderTest, NumbersReadAcrossForms) {
    // float32 fields accept any number; int32 fields any integer that fits.
    const auto bytes = Hex("cb 3f f8 00 00 00 00 00 00 05 cd 01 2c d3 00 00 00 00 00 00 00 07");
    // The bytes are float64 1.5, the single-byte integer 5, uint16 300 and int64 7, so the second
    // read turns an integer into a float and the last narrows 64 bits to 32.
    MessagePackReader r(bytes);
    EXPECT_EQ(r.ReadFloat32(), 1.5f);
    EXPECT_EQ(r.ReadFloat32(), 5.0f);
    EXPECT_EQ(r.ReadInt32(), 300);
    EXPECT_EQ(r.ReadInt32(), 7);
}

TEST(MessagePackReaderTest, MistypedOrTruncatedInputFailsWithAClearError) {
    struct Case {
        const char* name;
        std::string hex;
        std::function<void(MessagePackReader&)> read;
        // Holds only a part of the message, so the rest of the wording can change without breaking
        // the row.
        const char* fragment;
    };
    // The forged counts claim 4,294,967,295 elements and 65,536 entries with one byte left. An
    // element takes at least one byte, so the header alone is enough to refuse them, before a
    // caller sizes anything by the count.
    const std::vector<Case> cases = {
        {"string for int", "a1 61", [](auto& r) { r.ReadInt32(); }, "expected an integer but found a string"},
        {"nil for int", "c0", [](auto& r) { r.ReadInt32(); }, "found nil"},
        {"int64 for int32", "cf 00 00 00 01 2a 05 f2 00", [](auto& r) { r.ReadInt32(); }, "does not fit 32 bits"},
        {"uint64 beyond int64", "cf ff ff ff ff ff ff ff ff", [](auto& r) { r.ReadInt64(); }, "does not fit 64"},
        {"int for bool", "01", [](auto& r) { r.ReadBool(); }, "expected a boolean"},
        {"truncated int", "cd 01", [](auto& r) { r.ReadInt32(); }, "ends inside a value"},
        {"truncated string", "a5 61 62", [](auto& r) { r.ReadString(); }, "ends inside a value"},
        {"empty input", "", [](auto& r) { r.ReadBool(); }, "input ends"},
        {"time of other type", "d6 05 00 00 00 00", [](auto& r) { r.ReadTimestampTicks(); }, "type 5"},
        {"time of length 2", "d5 ff 00 00", [](auto& r) { r.ReadTimestampTicks(); }, "payload of 2 bytes"},
        {"time of length 16", "d8 ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", [](auto& r) { r.ReadTimestampTicks(); },
         "payload of 16"},
        {"time past 9999", "c7 0c ff 00 00 00 00 7f ff ff ff ff ff ff ff", [](auto& r) { r.ReadTimestampTicks(); }, "outside the years"},
        {"forged array count", "dd ff ff ff ff c0", [](auto& r) { r.ReadArrayHeader(); }, "only 1 bytes left"},
        {"forged map count", "df 00 01 00 00 c0", [](auto& r) { r.ReadMapHeader(); }, "entries but only"},
        {"invalid byte", "c1", [](auto& r) { r.Skip(); }, "invalid MessagePack byte 0xc1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = Hex(c.hex);
        MessagePackReader r(bytes);
        try {
            c.read(r);
            ADD_FAILURE() << "no error";
        } catch (const MessagePackError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(MessagePackReaderTest, SkipPassesOverWholeNestedValues) {
    MessagePackWriter w;
    // The three elements are a map, a nil and a 70,000-character string; the map pairs "a" with an
    // array of a time and a 300-byte bin, and "b" with a float64. One Skip must count through all
    // of it to reach 42.
    w.WriteArrayHeader(3);
    w.WriteMapHeader(2);
    w.WriteString("a");
    w.WriteArrayHeader(2);
    w.WriteTimestampTicks(0);
    w.WriteBin32(std::vector<uint8_t>(300, 7));
    w.WriteString("b");
    w.WriteFloat64(2.5);
    w.WriteNil();
    w.WriteString(std::string(70000, 'z'));
    w.WriteInt32(42);  // the value after the skipped one

    MessagePackReader r(w.Bytes());
    r.Skip();
    EXPECT_EQ(r.ReadInt32(), 42);
    EXPECT_TRUE(r.End());

    // Deep nesting costs no stack: 200,000 nested one-element arrays.
    std::vector<uint8_t> deep(200000, 0x91);
    // 0x91 opens an array of one element and 0xc0 is the nil inside the innermost one, so the
    // whole buffer is a single value.
    deep.push_back(0xc0);
    MessagePackReader d(deep);
    d.Skip();
    EXPECT_TRUE(d.End());

    // A skip that runs out of input fails instead of reading past it.
    deep.pop_back();
    MessagePackReader t(deep);
    EXPECT_THROW(t.Skip(), MessagePackError);
}

TEST(MessagePackFormatterTest, MissingValuesAreNilAndListsRoundTrip) {
    MessagePackWriter w;
    Serialize(w, std::optional<std::string>{});
    Serialize(w, std::optional<std::vector<int32_t>>{std::vector<int32_t>{1, 300, -33}});
    Serialize(w, std::shared_ptr<int32_t>{});
    // The empty optional and the null pointer both become c0, and a filled optional adds no
    // wrapper of its own: 93 opens the list of three, followed by 01, cd 01 2c and d0 df.
    EXPECT_EQ(ToHex(w.Bytes()), "c0 93 01 cd 01 2c d0 df c0");

    MessagePackReader r(w.Bytes());
    EXPECT_FALSE(Deserialize<std::optional<std::string>>(r).has_value());
    EXPECT_EQ(Deserialize<std::optional<std::vector<int32_t>>>(r), (std::vector<int32_t>{1, 300, -33}));
    EXPECT_EQ(Deserialize<std::shared_ptr<int32_t>>(r), nullptr);
}

// The fixed underlying type makes every int32 value a valid Colour, so the cast from 7 below is
// well defined though no member has it.
enum class Colour : int32_t { Red = 0, Blue = 1 };

TEST(MessagePackFormatterTest, EnumerationsKeepNumbersWithoutAMember) {
    MessagePackWriter w;
    Serialize(w, static_cast<Colour>(7));
    EXPECT_EQ(ToHex(w.Bytes()), "07");
    MessagePackReader r(w.Bytes());
    EXPECT_EQ(static_cast<int32_t>(Deserialize<Colour>(r)), 7);
}
