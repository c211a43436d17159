#pragma once
// The main window's pixels read back whole, for tests that hold a frame drawn
// one way against the same state drawn another.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "Engine/Window/Window.h"

namespace TestSupport {

using WindowFrame = std::vector<std::array<int, 3>>;

// Every pixel of the top-left `width` by `height` of the main window, row by row.
inline WindowFrame ReadWindow(int width, int height) {
    WindowFrame f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char r, g, b;
            EXPECT_TRUE(Engine::Window::Main()->ReadPixel(x, y, r, g, b));
            f.push_back({r, g, b});
        }
    return f;
}

// The pixels of two frames more than `levels` apart in a colour.
inline int PixelsApart(const WindowFrame& a, const WindowFrame& b, int levels = 0) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int c = 0; c < 3; ++c)
            if (std::abs(a[i][c] - b[i][c]) > levels) {
                ++n;
                break;
            }
    return n;
}

}  // namespace TestSupport
