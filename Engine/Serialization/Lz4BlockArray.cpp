/*
 * Packs MessagePack bytes into a container of separately compressed LZ4 chunks and unpacks it
 * again. Compress can write the whole header before compressing anything, because the listed
 * lengths follow from the cut alone. Decompress asks IsContainer first, then makes two passes: one
 * reads and checks the lengths and blocks, the other inflates the blocks one after another into a
 * single buffer.
 */
#include "Engine/Serialization/Lz4BlockArray.h"

#include <lz4.h>

#include <algorithm>
#include <fmt/format.h>

#include "Engine/Serialization/MessagePackReader.h"
#include "Engine/Serialization/MessagePackWriter.h"

namespace Engine::Serialization::Lz4BlockArray {

std::vector<uint8_t> Compress(std::span<const uint8_t> plain, size_t chunkSize) {
    if (plain.size() < kMinimumCompressionLength) return std::vector<uint8_t>(plain.begin(), plain.end());
    // A chunk size of zero would keep the cutting loop below from ever advancing.
    if (chunkSize == 0) chunkSize = kDefaultChunkSize;
    // LZ4 takes its sizes as int and accepts no larger input than this per call.
    chunkSize = std::min<size_t>(chunkSize, LZ4_MAX_INPUT_SIZE);

    std::vector<std::span<const uint8_t>> chunks;
    for (size_t at = 0; at < plain.size(); at += chunkSize) {
        // The last chunk takes what is left: 70000 bytes at the default size give 32768, 32768 and
        // 4464.
        chunks.push_back(plain.subspan(at, std::min(chunkSize, plain.size() - at)));
    }

    // The lengths go to a writer of their own, since the extension header must state their encoded
    // size before they follow.
    MessagePackWriter lengths;
    for (const auto& c : chunks) lengths.WriteInt(static_cast<int64_t>(c.size()));

    MessagePackWriter head;
    // One element more than there are chunks, for the extension: three chunks make an array of 4.
    head.WriteArrayHeader(static_cast<uint32_t>(chunks.size() + 1));
    head.WriteExtHeader(kExtensionType, static_cast<uint32_t>(lengths.Size()));
    head.WriteRaw(lengths.View());
    // Built as the returned vector itself: no copy of the compressed bytes at the end.
    std::vector<uint8_t> out(head.View().begin(), head.View().end());

    std::vector<uint8_t> scratch;
    for (const auto& c : chunks) {
        // The bound covers data that does not shrink; with less room LZ4 could fail on it.
        scratch.resize(static_cast<size_t>(LZ4_compressBound(static_cast<int>(c.size()))));
        const int n = LZ4_compress_default(reinterpret_cast<const char*>(c.data()), reinterpret_cast<char*>(scratch.data()),
                                           static_cast<int>(c.size()), static_cast<int>(scratch.size()));
        if (n <= 0) throw MessagePackError("LZ4: compression of a chunk failed");
        // Always the bin 32 form: its marker and the length, big-endian.
        out.push_back(0xc6);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(n) >> (24 - 8 * i)));
        out.insert(out.end(), scratch.begin(), scratch.begin() + n);
    }
    return out;
}

bool IsContainer(std::span<const uint8_t> bytes) {
    MessagePackReader r(bytes);
    try {
        // Empty input peeks as Invalid rather than throwing, so it ends here as false.
        if (r.PeekType() != MessagePackType::Array) return false;
        if (r.ReadArrayHeader() == 0) return false;
        if (r.PeekType() != MessagePackType::Extension) return false;
        return r.ReadExtHeader().type == kExtensionType;
    } catch (const MessagePackError&) {
        return false;
    }
}

std::vector<uint8_t> Decompress(std::span<const uint8_t> bytes) {
    if (!IsContainer(bytes)) return std::vector<uint8_t>(bytes.begin(), bytes.end());

    MessagePackReader r(bytes);
    const uint32_t elements = r.ReadArrayHeader();
    const auto ext = r.ReadExtHeader();
    // This reader sees only the extension's payload, so its end marks the end of the length list.
    MessagePackReader lengthReader(r.ReadRaw(ext.length));
    std::vector<size_t> lengths;
    size_t total = 0;
    while (!lengthReader.End()) {
        const int64_t n = lengthReader.ReadInt64();
        if (n < 0) throw MessagePackError(fmt::format("LZ4: negative chunk length {}", n));
        // The total never passes the limit, so this subtraction cannot wrap, whereas adding n
        // first could.
        if (static_cast<uint64_t>(n) > kMaxUncompressedLength - total) {
            throw MessagePackError("LZ4: declared length exceeds the limit of the reader");
        }
        lengths.push_back(static_cast<size_t>(n));
        total += static_cast<size_t>(n);
    }
    // Element 0 is the length list itself, so an array of 4 must come with exactly 3 lengths.
    if (lengths.size() + 1 != elements) {
        throw MessagePackError(fmt::format("LZ4: {} chunk lengths for {} chunks", lengths.size(), elements - 1));
    }

    // Every chunk's claim is checked against what its block can yield before
    // anything is allocated: a forged header must not cost its declared size.
    std::vector<std::vector<uint8_t>> blocks;
    blocks.reserve(lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i) {
        const auto type = r.PeekType();
        if (type != MessagePackType::Binary) r.Fail("LZ4: expected a compressed chunk (binary)");
        auto block = r.ReadBin();
        const size_t want = lengths[i];
        if (block.size() > static_cast<size_t>(LZ4_MAX_INPUT_SIZE)) throw MessagePackError("LZ4: chunk too large");
        // A raw block never expands more than about 255 times its size;
        // a larger claim is a damaged header.
        if (want > block.size() * 255 + 16) {
            // A block of 10 bytes, for example, may claim at most 10 * 255 + 16 = 2566 bytes.
            throw MessagePackError(fmt::format("LZ4: chunk {} claims {} bytes from {}", i, want, block.size()));
        }
        blocks.push_back(std::move(block));
    }

    std::vector<uint8_t> plain(total);
    size_t at = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        const auto& block = blocks[i];
        const size_t want = lengths[i];
        // LZ4 reports an error for an empty source, so an empty chunk stored as an empty block is
        // passed over.
        if (want == 0 && block.empty()) continue;
        const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()), reinterpret_cast<char*>(plain.data() + at),
                                            static_cast<int>(block.size()), static_cast<int>(want));
        // A short result is damage too: the next chunk's place depends on this one filling its
        // declared length exactly.
        if (got < 0 || static_cast<size_t>(got) != want) {
            throw MessagePackError(fmt::format("LZ4: chunk {} is damaged (declared {} bytes)", i, want));
        }
        at += want;
    }
    return plain;
}

}  // namespace Engine::Serialization::Lz4BlockArray
