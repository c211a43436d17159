#pragma once
// MD5 digests (RFC 1321): the publisher's request signatures and content
// checks name data by its MD5 in 32 lower-case hex characters. Not for
// secrets: MD5 is only a checksum here.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine::Serialization {

class Md5 {
public:
    using Digest = std::array<uint8_t, 16>;

    Md5();
    void Update(std::span<const uint8_t> bytes);
    void Update(std::string_view bytes);
    // Completes the digest; the object then starts over.
    Digest Finish();

    static Digest Hash(std::span<const uint8_t> bytes);
    static Digest Hash(std::string_view bytes);
    static std::string ToHex(const Digest& digest);
    // The 32 lower-case hex characters of the bytes' digest.
    static std::string HexDigest(std::string_view bytes);

private:
    void Reset();
    void Block(const uint8_t* block);

    std::array<uint32_t, 4> m_state{};
    std::array<uint8_t, 64> m_buffer{};
    uint64_t m_length = 0;  // bytes seen
};

}  // namespace Engine::Serialization
