// Every test binary runs headless: no display, no audio device.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Core/Log.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!std::getenv("BUSTLEFIELD_TEST_LOG")) Engine::Log::SetEcho(false);
    // Saves and preferences of a test run never touch the user's own folder.
    auto dir = std::filesystem::temp_directory_path() / ("bustlefield-tests-" + std::to_string(::getpid()));
    setenv("BUSTLEFIELD_SAVE_DIR", dir.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
