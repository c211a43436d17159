/*
 * Copies a surface's rows into a buffer without gaps and compresses it, and does the reverse,
 * refusing data of the wrong size before a surface is made.
 */
#include "Engine/Render/PackedPixels.h"

#include <SDL.h>

#include <cstring>
#include <exception>

#include "Engine/Serialization/Lz4BlockArray.h"

namespace Engine::PackedPixels {

std::vector<uint8_t> Pack(SDL_Surface* s) {
    std::vector<uint8_t> pixels(static_cast<size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // Copied row by row because a surface's pitch may be wider than its pixels. The bytes are
    // taken as they are, four a pixel, so the surface must be 32-bit, and ARGB8888 for Unpack to
    // give the same colours.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * s->w * 4, static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    return Serialization::Lz4BlockArray::Compress(pixels);
}

SDL_Surface* Unpack(std::span<const uint8_t> packed, uint32_t w, uint32_t h, std::string& why) {
    std::vector<uint8_t> pixels;
    try {
        pixels = Serialization::Lz4BlockArray::Decompress(packed);
    } catch (const std::exception& e) {
        why = std::string("its pixels do not inflate: ") + e.what();
        return nullptr;
    }
    // The row copies below read exactly this many bytes: 16 × 8 pixels need 512.
    if (pixels.size() != static_cast<size_t>(w) * h * 4) {
        why = "its pixels are not its size";
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        why = std::string("no surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_LockSurface(s);
    for (uint32_t y = 0; y < h; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, pixels.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(s);
    // The caller owns the surface and frees it.
    return s;
}

}  // namespace Engine::PackedPixels
