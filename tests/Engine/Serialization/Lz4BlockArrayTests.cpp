#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "Engine/Serialization/Lz4BlockArray.h"
#include "Engine/Serialization/MessagePackReader.h"
#include "Engine/Serialization/MessagePackWriter.h"

using namespace Engine::Serialization;

namespace {
std::vector<uint8_t> SampleMessagePack(size_t strings) {
    MessagePackWriter w;
    w.WriteArrayHeader(static_cast<uint32_t>(strings));
    std::mt19937 rng(7);
    for (size_t i = 0; i < strings; ++i) w.WriteString("building_" + std::to_string(rng() % 500));
    return w.TakeBytes();
}
}  // namespace

TEST(Lz4BlockArrayTest, ShortPayloadIsStoredPlain) {
    const auto plain = SampleMessagePack(3);
    ASSERT_LT(plain.size(), Lz4BlockArray::kMinimumCompressionLength);
    EXPECT_EQ(Lz4BlockArray::Compress(plain), plain);
    EXPECT_EQ(Lz4BlockArray::Decompress(plain), plain);
}

TEST(Lz4BlockArrayTest, ContainerLayoutAndRoundTripAcrossChunks) {
    const auto plain = SampleMessagePack(20000);  // well over one 32 KiB chunk
    const auto packed = Lz4BlockArray::Compress(plain);
    ASSERT_TRUE(Lz4BlockArray::IsContainer(packed));

    MessagePackReader r(packed);
    const uint32_t elements = r.ReadArrayHeader();
    const size_t chunks = (plain.size() + Lz4BlockArray::kDefaultChunkSize - 1) / Lz4BlockArray::kDefaultChunkSize;
    EXPECT_EQ(elements, chunks + 1);
    const auto ext = r.ReadExtHeader();
    EXPECT_EQ(ext.type, 98);
    MessagePackReader lengths(r.ReadRaw(ext.length));
    size_t total = 0;
    while (!lengths.End()) total += static_cast<size_t>(lengths.ReadInt64());
    EXPECT_EQ(total, plain.size());
    for (size_t i = 0; i < chunks; ++i) {
        ASSERT_EQ(packed[r.Position()], 0xc6) << "chunk " << i << " is not bin 32";
        r.ReadBin();
    }
    EXPECT_TRUE(r.End());

    EXPECT_EQ(Lz4BlockArray::Decompress(packed), plain);
}

TEST(Lz4BlockArrayTest, ReaderFollowsTheDeclaredLengthsOfAnySplit) {
    const auto plain = SampleMessagePack(2000);
    const auto packed = Lz4BlockArray::Compress(plain, 1000);
    EXPECT_EQ(Lz4BlockArray::Decompress(packed), plain);
}

TEST(Lz4BlockArrayTest, DamagedContainerFailsCleanly) {
    const auto plain = SampleMessagePack(5000);
    const auto packed = Lz4BlockArray::Compress(plain);

    // Cut at every few bytes and flip bytes: an error or (for a flip inside a
    // literal run) other bytes, never a crash.
    for (size_t cut = 1; cut < packed.size(); cut += 97) {
        std::vector<uint8_t> part(packed.begin(), packed.begin() + static_cast<long>(cut));
        try {
            Lz4BlockArray::Decompress(part);
        } catch (const MessagePackError&) {
        }
    }
    std::mt19937 rng(3);
    for (int i = 0; i < 300; ++i) {
        auto bad = packed;
        bad[rng() % bad.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        try {
            Lz4BlockArray::Decompress(bad);
        } catch (const MessagePackError&) {
        }
    }

    // A declared length far beyond what the block can hold is refused.
    MessagePackWriter lengths;
    lengths.WriteInt(100000000);
    MessagePackWriter forged;
    forged.WriteArrayHeader(2);
    forged.WriteExtHeader(98, static_cast<uint32_t>(lengths.Size()));
    forged.WriteRaw(lengths.Bytes());
    forged.WriteBin32(std::vector<uint8_t>(10, 0));
    EXPECT_THROW(Lz4BlockArray::Decompress(forged.Bytes()), MessagePackError);

    // Fewer blocks than lengths.
    MessagePackWriter missing;
    missing.WriteArrayHeader(3);
    MessagePackWriter two;
    two.WriteInt(10);
    two.WriteInt(10);
    missing.WriteExtHeader(98, static_cast<uint32_t>(two.Size()));
    missing.WriteRaw(two.Bytes());
    EXPECT_THROW(Lz4BlockArray::Decompress(missing.Bytes()), MessagePackError);
}

// The largest single allocation made while a flag is up: a forged header must
// be refused before the reader allocates what it claims.
namespace {
std::atomic<bool> g_watch{false};
std::atomic<size_t> g_largest{0};
}  // namespace
// The replacements pair malloc with free; gcc cannot see that through the
// library's inlined calls and warns about a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    if (g_watch.load(std::memory_order_relaxed)) {
        size_t prev = g_largest.load(std::memory_order_relaxed);
        while (n > prev && !g_largest.compare_exchange_weak(prev, n)) {}
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

TEST(Lz4BlockArrayTest, ForgedChunkLengthIsRefusedBeforeAllocating) {
    // A small save declaring one chunk of the reader's whole limit.
    MessagePackWriter lengths;
    lengths.WriteInt(static_cast<int64_t>(Lz4BlockArray::kMaxUncompressedLength));
    MessagePackWriter forged;
    forged.WriteArrayHeader(2);
    forged.WriteExtHeader(98, static_cast<uint32_t>(lengths.Size()));
    forged.WriteRaw(lengths.Bytes());
    forged.WriteBin32(std::vector<uint8_t>(600, 0x11));
    const auto bytes = forged.TakeBytes();
    g_largest = 0;
    g_watch = true;
    EXPECT_THROW(Lz4BlockArray::Decompress(bytes), MessagePackError);
    g_watch = false;
    EXPECT_LT(g_largest.load(), size_t{1} << 20);
}
