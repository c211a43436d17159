// Every test binary runs headless: no display, no audio device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Core/Log.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!std::getenv("BUSTLEFIELD_TEST_LOG")) Engine::Log::SetEcho(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
