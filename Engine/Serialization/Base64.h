#pragma once
// Base64 (the standard alphabet with '=' padding), as the save texts and the
// publisher's payloads use it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Serialization::Base64 {

std::string Encode(std::span<const uint8_t> bytes);
std::string Encode(std::string_view bytes);

// Decodes a padded text; white space between characters is skipped. Any other
// character outside the alphabet, a bad length or misplaced padding gives no
// result and, when asked, the reason.
std::optional<std::vector<uint8_t>> Decode(std::string_view text, std::string* error = nullptr);
// The same, with the bytes as a string (binary-safe).
std::optional<std::string> DecodeToString(std::string_view text, std::string* error = nullptr);

}  // namespace Engine::Serialization::Base64
