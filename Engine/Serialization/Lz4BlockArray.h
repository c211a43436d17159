#pragma once
// The LZ4 block-array container of the save: the plain MessagePack bytes are
// cut into chunks, each compressed as a raw LZ4 block. Stored form: an array
// whose element 0 is an extension of type 98 listing the uncompressed length
// of every chunk (shortest MessagePack integers), followed by one bin 32 per
// compressed chunk. Payloads under 64 bytes are stored plain.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Serialization::Lz4BlockArray {

inline constexpr int8_t kExtensionType = 98;
inline constexpr size_t kMinimumCompressionLength = 64;
inline constexpr size_t kDefaultChunkSize = 32 * 1024;
// The reader refuses to inflate more than this in total (a forged header
// must not make it allocate without bound).
inline constexpr size_t kMaxUncompressedLength = 512u * 1024u * 1024u;

std::vector<uint8_t> Compress(std::span<const uint8_t> plain, size_t chunkSize = kDefaultChunkSize);

// True when the bytes begin with the container's array and type-98 header.
bool IsContainer(std::span<const uint8_t> bytes);

// The plain MessagePack bytes: the container inflated, anything else as it
// is. Throws MessagePackError for a damaged container.
std::vector<uint8_t> Decompress(std::span<const uint8_t> bytes);

}  // namespace Engine::Serialization::Lz4BlockArray
