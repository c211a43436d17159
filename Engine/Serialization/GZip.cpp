/*
 * Turns whole buffers into gzip data and back. Compress lets zlib deflate, CompressStored writes
 * the same container by hand around uncompressed blocks, and both decompressing calls go through
 * InflateAll, which enforces the output limit. The text overloads only view their characters as
 * bytes, and DecompressText also repairs the UTF-8. Reading failures come back as no result, with
 * a reason passed through Fail.
 */
#include "Engine/Serialization/GZip.h"

#include <algorithm>

#include <libdeflate.h>
#include <zlib.h>

#include <array>

#include "Engine/Core/Utf8.h"

namespace Engine::Serialization::GZip {
namespace {

constexpr size_t kBlock = 1024;
constexpr int kGzipWindow = 15 + 16;  // window bits + 16: gzip header and trailer

// Returns false so that a caller can record the reason and fail in one expression; error may be
// null.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool InflateAll(std::span<const uint8_t> in, std::vector<uint8_t>& out, std::string* error, size_t maxOutput) {
    out.clear();
    if (in.empty()) return Fail(error, "gzip data is empty");
    // Zeroed because zlib reads the allocator fields on init, and null there selects its default
    // allocator.
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindow) != Z_OK) return Fail(error, "zlib could not start inflating");
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    std::array<uint8_t, kBlock> block;
    bool ok = true;
    for (;;) {
        zs.next_out = block.data();
        zs.avail_out = static_cast<uInt>(block.size());
        int rc = inflate(&zs, Z_NO_FLUSH);
        size_t produced = block.size() - zs.avail_out;
        // Checked before appending, so out never grows past maxOutput. With a limit of 1500, a
        // first full block of 1024 is kept and a second is refused, while exactly 1500 bytes pass.
        if (out.size() + produced > maxOutput) {
            ok = Fail(error, "gzip data inflates past the allowed size");
            break;
        }
        out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(produced));
        if (rc == Z_STREAM_END) {
            // Input left after a finished member is taken as the next one: inflateReset keeps the
            // input position, so the loop goes on with its header and appends to the same output.
            if (zs.avail_in == 0) break;
            // Another member follows: it must itself be gzip.
            if (inflateReset(&zs) != Z_OK) {
                ok = Fail(error, "zlib could not restart inflating");
                break;
            }
            continue;
        }
        if (rc == Z_OK) continue;
        // The output block is emptied each round, so a truncated stream shows up here, on the call
        // after its last input was used.
        if (rc == Z_BUF_ERROR) {
            // No progress possible: input ended inside the stream.
            ok = Fail(error, zs.avail_in == 0 ? "gzip data is truncated" : "gzip data is corrupt: no progress");
            break;
        }
        ok = Fail(error, std::string("gzip data is corrupt: ") + (zs.msg ? zs.msg : "inflate error"));
        break;
    }
    inflateEnd(&zs);
    // What was inflated before the error is discarded, so a caller gets the whole data or nothing.
    if (!ok) out.clear();
    return ok;
}

}  // namespace

std::vector<uint8_t> Compress(std::span<const uint8_t> bytes) {
    z_stream zs{};
    // Deflate into a gzip wrapper (window bits + 16), default level and memory.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // Even empty input produces a header and trailer, so an empty vector from this function means
    // failure.
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc;
    while ((rc = deflate(&zs, Z_FINISH)) == Z_OK) {
        // deflateBound is an upper bound; grow only if zlib ever asks for more.
        size_t used = out.size() - zs.avail_out;
        out.resize(out.size() * 2);
        // The resize may have moved the buffer, so the output pointer is rebuilt from the count of
        // bytes already written.
        zs.next_out = out.data() + used;
        zs.avail_out = static_cast<uInt>(out.size() - used);
    }
    out.resize(rc == Z_STREAM_END ? out.size() - zs.avail_out : 0);
    deflateEnd(&zs);
    return out;
}

std::vector<uint8_t> CompressStored(std::span<const uint8_t> bytes) {
    constexpr size_t kMaxStored = 65535;  // a stored block's length is 16 bits
    // Empty input still needs one block, since a deflate stream must end with a final one. 70000
    // bytes give 2 blocks, of 65535 and 4465 bytes.
    const size_t blocks = bytes.empty() ? 1 : (bytes.size() + kMaxStored - 1) / kMaxStored;
    std::vector<uint8_t> out;
    // 10 bytes of header, 5 before each block and 8 of trailer: 70000 bytes take 10 + 10 + 70000 +
    // 8 = 70028.
    out.reserve(10 + blocks * 5 + bytes.size() + 8);
    // Header: magic, deflate, no flags, no time, no extra flags, Unix.
    const uint8_t header[10] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
    for (uint8_t h : header) out.push_back(h);
    auto le16 = [&](uint32_t v) { out.push_back(static_cast<uint8_t>(v)); out.push_back(static_cast<uint8_t>(v >> 8)); };
    auto le32 = [&](uint32_t v) { le16(v & 0xffff); le16(v >> 16); };
    size_t at = 0;
    for (size_t b = 0; b < blocks; ++b) {
        const size_t n = std::min(kMaxStored, bytes.size() - at);
        // The three header bits are padded to a full byte before stored data, and each block ends
        // on a byte boundary, so one whole byte serves.
        out.push_back(b + 1 == blocks ? 1 : 0);  // BFINAL on the last, BTYPE 00 (stored)
        le16(static_cast<uint32_t>(n));
        // The format requires the length again with its bits inverted, which a reader compares
        // with the first.
        le16(static_cast<uint32_t>(~n & 0xffff));
        out.insert(out.end(), bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n));
        at += n;
    }
    // The trailer covers the uncompressed bytes: their CRC-32, then their length modulo 2^32, both
    // low byte first.
    le32(static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()))));
    le32(static_cast<uint32_t>(bytes.size()));
    return out;
}

std::vector<uint8_t> CompressStored(std::string_view bytes) {
    return CompressStored(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> Compress(std::string_view bytes) {
    return Compress(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> bytes, std::string* error, size_t maxOutput) {
    std::vector<uint8_t> out;
    if (!InflateAll(bytes, out, error, maxOutput)) return std::nullopt;
    return out;
}

std::optional<std::string> DecompressText(std::span<const uint8_t> bytes, std::string* error, size_t maxOutput) {
    // The limit applies to the bytes before repair; the text can be longer, as U+FFFD takes three
    // bytes in UTF-8.
    auto raw = Decompress(bytes, error, maxOutput);
    if (!raw) return std::nullopt;
    return SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(raw->data()), raw->size()));
}

std::string SanitizeUtf8(std::string_view s) { return Engine::Utf8::Sanitize(s); }

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
    // libdeflate's CRC-32 folds with carry-less multiplies where the processor
    // has them: the same checksum as zlib's at several times its speed (each
    // save checksums its Base64 text).
    return libdeflate_crc32(crc, bytes.data(), bytes.size());
}

}  // namespace Engine::Serialization::GZip
