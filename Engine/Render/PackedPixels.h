#pragma once
// A surface's pixels as the picture caches keep them: rows of 32-bit ARGB,
// packed by LZ4. The glyph pages and the vector pictures share this form.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Engine::PackedPixels {

// The surface's rows, tightly packed and compressed.
std::vector<uint8_t> Pack(SDL_Surface* surface);

// A new ARGB surface of w × h from packed rows, or null with the reason in `why`
// (they do not inflate, or not to w × h pixels, or no surface could be made).
SDL_Surface* Unpack(std::span<const uint8_t> packed, uint32_t w, uint32_t h, std::string& why);

}  // namespace Engine::PackedPixels
