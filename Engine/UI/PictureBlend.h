#pragma once
// The blend of the interface's kept pictures onto the headless frame.
#include <cstdint>

namespace Engine::UI {

// A kept picture's row blended onto a frame row (ARGB, the picture's pixels
// premultiplied): each channel d·(255 − a)/255 rounded, plus the picture's;
// a clear pixel leaves the frame's, an opaque one replaces it.
void BlendPremultipliedRow(uint32_t* row, const uint32_t* src, int count);

}  // namespace Engine::UI
