// The kept interface pictures' blend, four pixels at a time and one at a time
// at a row's end: every alpha over varied frames, at every row length and
// start around the four-pixel steps, against the per-channel sum. The text
// lines' blend against SDL's own blit of the same texture.
#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Engine/UI/PictureBlend.h"

namespace {

uint32_t Expected(uint32_t p, uint32_t d) {
    const uint32_t a = p >> 24;
    if (a == 0) return d;
    if (a == 255) return p;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t x = ((d >> shift) & 0xFF) * (255 - a);
        out |= ((((x + (x >> 8) + 1) >> 8) + ((p >> shift) & 0xFF)) & 0xFF) << shift;
    }
    return out;
}

// A premultiplied picture pixel: no channel above its alpha.
uint32_t Premultiplied(uint32_t a, uint32_t seed) {
    uint32_t p = a << 24;
    for (int shift = 0; shift < 24; shift += 8) p |= (a == 0 ? 0 : (seed >> shift) % (a + 1)) << shift;
    return p;
}

TEST(PictureBlend, EveryAlphaOverVariedFramesAtEveryLengthAndStartIsThePerChannelSum) {
    std::vector<uint32_t> picture, frame;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t k = 0; k < 3; ++k) {
            // Clear runs too, so a whole four-pixel step of clear picture occurs.
            picture.push_back(Premultiplied(k == 2 && a % 5 == 0 ? 0 : a, a * 2654435761u + k * 40503u));
            frame.push_back((a * 97 + k * 1234567u) * 2246822519u);
        }
    for (int start = 0; start < 4; ++start)
        for (int count : {0, 1, 2, 3, 4, 5, 7, 8, 9, 13, static_cast<int>(picture.size()) - start}) {
            std::vector<uint32_t> row = frame;
            Engine::UI::BlendPremultipliedRow(row.data() + start, picture.data() + start, count);
            for (size_t i = 0; i < row.size(); ++i) {
                const bool inside = static_cast<int>(i) >= start && static_cast<int>(i) < start + count;
                const uint32_t want = inside ? Expected(picture[i], frame[i]) : frame[i];
                ASSERT_EQ(row[i], want) << "pixel " << i << " of a run of " << count << " from " << start << ", picture "
                                        << std::hex << picture[i] << " over " << frame[i];
            }
        }
}

// Long runs of clear and of opaque picture (a button's corners and face), met
// at every start so that whole steps of four and of eight fall inside them and
// across their edges: the frame is left, or replaced, pixel for pixel.
TEST(PictureBlend, RunsOfClearAndOpaquePictureLeaveOrReplaceTheFrameAtEveryStart) {
    std::vector<uint32_t> picture, frame;
    for (uint32_t i = 0; i < 64; ++i) {
        const uint32_t a = i < 20 ? 0 : i < 44 ? 255 : (i * 37) & 0xFF;
        picture.push_back(Premultiplied(a, i * 2654435761u));
        frame.push_back((i * 97 + 12345u) * 2246822519u);
    }
    for (int start = 0; start < 9; ++start) {
        std::vector<uint32_t> row = frame;
        const int count = static_cast<int>(picture.size()) - start;
        Engine::UI::BlendPremultipliedRow(row.data() + start, picture.data() + start, count);
        for (size_t i = 0; i < row.size(); ++i) {
            const uint32_t want = static_cast<int>(i) >= start ? Expected(picture[i], frame[i]) : frame[i];
            ASSERT_EQ(row[i], want) << "pixel " << i << " from " << start;
        }
    }
}

// Every alpha of every colour value in one channel (red runs up, green down,
// blue steps by seven) over frames of every seventh colour value (ends included),
// opaque and translucent, each with and without alpha modulation: our blend
// gives the very bytes SDL's software renderer draws for the texture.
TEST(PictureBlend, ATextLinesStraightPixelsLandOnTheBytesSdlsBlitGives) {
    constexpr int kSize = 256;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(picture && frame);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
    ASSERT_TRUE(sdl);
    std::vector<uint32_t> src(kSize * kSize);
    for (uint32_t a = 0; a < kSize; ++a)
        for (uint32_t c = 0; c < kSize; ++c) src[a * kSize + c] = (a << 24) | (c << 16) | ((255 - c) << 8) | ((c * 7) & 0xFF);
    for (int y = 0; y < kSize; ++y) std::memcpy(static_cast<uint8_t*>(picture->pixels) + y * picture->pitch, &src[y * kSize], kSize * 4);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, picture);
    ASSERT_TRUE(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (const int mod : {255, 254, 200, 128, 77, 1, 0}) {
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(mod));
        for (uint32_t step = 0; step <= 37; ++step)
            for (const uint32_t d = std::min(255u, step * 7); const uint32_t frameAlpha : {255u, d}) {
                const uint32_t under = (frameAlpha << 24) | (d << 16) | (((d * 3) & 0xFF) << 8) | (255 - d);
                SDL_FillRect(frame, nullptr, under);
                ASSERT_EQ(SDL_RenderCopy(sdl, texture, nullptr, nullptr), 0);
                SDL_RenderFlush(sdl);
                std::vector<uint32_t> row(kSize);
                for (int y = 0; y < kSize; ++y) {
                    std::fill(row.begin(), row.end(), under);
                    // In two runs split where the row's number says: every length of a run's end after its steps of four.
                    const int split = y % 7;
                    Engine::UI::BlendStraightRowAsSdl(row.data(), &src[y * kSize], split, static_cast<uint8_t>(mod));
                    Engine::UI::BlendStraightRowAsSdl(row.data() + split, &src[y * kSize + split], kSize - split, static_cast<uint8_t>(mod));
                    const auto* drawn = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch);
                    for (int x = 0; x < kSize; ++x)
                        ASSERT_EQ(row[x], drawn[x]) << std::hex << "picture " << src[y * kSize + x] << " over " << under << std::dec
                                                    << " with alpha modulation " << mod;
                }
            }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(frame);
    SDL_FreeSurface(picture);
}

}  // namespace
