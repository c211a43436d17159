// Every test binary runs headless: no display, no audio device. Every test
// starts the game's random generator from the same seed, so a run repeats
// exactly (BUSTLEFIELD_TEST_SEED picks another one to explore with).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"

namespace {
class SeedEachTest : public ::testing::EmptyTestEventListener {
public:
    explicit SeedEachTest(uint64_t seed) : m_seed(seed) {}
    void OnTestStart(const ::testing::TestInfo&) override { Engine::Random::InitState(m_seed); }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (result.failed() && !m_told) {
            m_told = true;
            std::fprintf(stderr, "(random seed of this run: %llu)\n", static_cast<unsigned long long>(m_seed));
        }
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_told = false; }

private:
    uint64_t m_seed;
    bool m_told = false;
};
}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!std::getenv("BUSTLEFIELD_TEST_LOG")) Engine::Log::SetEcho(false);
    // Saves and preferences of a test run never touch the user's own folder.
    auto dir = std::filesystem::temp_directory_path() / ("bustlefield-tests-" + std::to_string(::getpid()));
    setenv("BUSTLEFIELD_SAVE_DIR", dir.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    uint64_t seed = 20261231;
    if (const char* chosen = std::getenv("BUSTLEFIELD_TEST_SEED")) seed = std::strtoull(chosen, nullptr, 10);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeedEachTest(seed));
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
