#pragma once
// GZip (RFC 1952) through zlib, and the text form the save layer uses: a text's
// UTF-8 bytes compressed, and decompressed bytes read back as UTF-8.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Serialization::GZip {

// Output beyond this is refused when decompressing: a small corrupt or hostile
// input must not be able to exhaust memory.
inline constexpr size_t kDefaultMaxOutput = size_t(512) << 20;

std::vector<uint8_t> Compress(std::span<const uint8_t> bytes);
std::vector<uint8_t> Compress(std::string_view bytes);
// A gzip member whose deflate data is stored, not compressed: the cheapest
// stream any gzip reader accepts, for small texts where compressing costs
// more than it saves (no deflate state is even set up).
std::vector<uint8_t> CompressStored(std::span<const uint8_t> bytes);
std::vector<uint8_t> CompressStored(std::string_view bytes);

// Inflates one or more concatenated gzip members, reading the output in
// blocks of 1024 bytes. A bad header, a corrupt or truncated stream, trailing
// bytes that are not another member, or output past maxOutput give no result
// and, when asked, the reason.
std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                               size_t maxOutput = kDefaultMaxOutput);

// Decompressed bytes decoded as UTF-8: a malformed sequence becomes U+FFFD,
// as the platform's text decoder does, so the result is always valid UTF-8.
std::optional<std::string> DecompressText(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                          size_t maxOutput = kDefaultMaxOutput);

// The CRC-32 a gzip member's trailer carries, of any bytes (continuing from
// `crc` for data that comes in pieces).
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

// Replaces every malformed UTF-8 sequence of the bytes by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace Engine::Serialization::GZip
