// The kept interface pictures' blend, four pixels at a time and one at a time
// at a row's end: every alpha over varied frames, at every row length and
// start around the four-pixel steps, against the per-channel sum.
#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
