#pragma once
// The blends of the interface's kept pictures and text lines onto the headless frame.
#include <cstdint>

namespace Engine::UI {

// A kept picture's row blended onto a frame row (ARGB, the picture's pixels
// premultiplied): each channel d·(255 − a)/255 rounded, plus the picture's;
// a clear pixel leaves the frame's, an opaque one replaces it.
void BlendPremultipliedRow(uint32_t* row, const uint32_t* src, int count);

// A row of straight (not premultiplied) ARGB pixels blended onto a frame row
// to the same bytes as SDL's software renderer gives drawing them as a
// blended texture with that alpha modulation, unscaled: without modulation
// each channel is s·a/256 + d·(255 − a)/256, both rounded down (the frame's
// alpha as a channel of 255), a clear pixel leaves the frame's and an opaque
// one replaces it; with modulation a is first a·mod/255, each channel
// s·a/255 + d·(255 − a)/255 and the alpha a + d·(255 − a)/255, each rounded
// down. The text lines are drawn so, far cheaper than through SDL's blit.
void BlendStraightRowAsSdl(uint32_t* row, const uint32_t* src, int count, uint8_t alphaMod);

}  // namespace Engine::UI
