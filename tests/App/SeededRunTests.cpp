// The same seed gives the same park: the new player who follows the guide,
// run once in this process and once by the executable from the same seed,
// has the same park-state hash at every fixed frame, whether its frames are
// rasterised or only looked at; another seed's park differs. A later run in
// the same process plays the first's park: nothing a finished run left
// behind (a listener, a pool, a registry) reaches the next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "App/Options.h"
#include "App/Run.h"
#include "Engine/Core/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr long kFrames = 2400;        // forty seconds of play: the opening taps and the first crowd
constexpr long kHashEvery = 300;      // every five seconds

fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::path(SEEDED_RUN_OUT) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<std::string> StateLines(const std::vector<std::string>& lines) {
    std::vector<std::string> hashes;
    for (const auto& line : lines) {
        const auto at = line.find("[State] frame ");
        if (at != std::string::npos) hashes.push_back(line.substr(at));
    }
    return hashes;
}

// Each test its own folder: ctest runs them side by side.
std::vector<std::string> InProcess(unsigned long long seed, const std::string& folder = "in-process") {
    Bustlefield::App::Options o;
    o.headless = true;
    o.followGuide = true;
    o.seed = seed;
    o.frames = kFrames;
    o.stateHashEvery = kHashEvery;
    o.saveDir = FreshFolder(folder).string();
    Engine::Log::SetEcho(false);
    Engine::Log::Capture capture;
    EXPECT_EQ(Bustlefield::App::Run(o), 0);
    Engine::Log::SetEcho(true);
    std::vector<std::string> lines;
    for (const auto& line : capture.Lines()) lines.push_back(line.text);
    return StateLines(lines);
}

std::vector<std::string> Executable(unsigned long long seed, const std::string& name, const std::string& extra = "") {
    const fs::path dir = FreshFolder(name);
    const std::string log = (dir / "run.log").string();
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + BUSTLEFIELD_EXE +
                                "' --headless --follow-guide --frames " + std::to_string(kFrames) + " --state-hash-every " +
                                std::to_string(kHashEvery) + " --seed " + std::to_string(seed) + extra + " --save-dir '" +
                                (dir / "save").string() + "' > '" + log + "' 2>&1";
    fs::create_directories(dir / "save");
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return StateLines(lines);
}

TEST(SeededRun, TheSameSeedGivesTheSameParkAtEveryHashedFrame) {
    const auto here = InProcess(20261229);
    const auto there = Executable(20261229, "executable");
    ASSERT_EQ(here.size(), static_cast<size_t>(kFrames / kHashEvery));
    EXPECT_EQ(here.front().rfind("[State] frame 300: hash ", 0), 0u) << here.front();
    EXPECT_EQ(here, there);
    // Drawing every shown frame's pixels changes nothing the game computes.
    EXPECT_EQ(Executable(20261229, "rasterised", " --rasterise"), here);
    // The hash sees the park: another seed's crowd walks elsewhere.
    const auto other = Executable(20261230, "other-seed");
    ASSERT_EQ(other.size(), here.size());
    EXPECT_NE(other.back(), here.back());
}

TEST(SeededRun, ASecondAndThirdRunInOneProcessPlayTheFirstsPark) {
    const auto first = InProcess(20261229, "in-process-runs");
    ASSERT_EQ(first.size(), static_cast<size_t>(kFrames / kHashEvery));
    EXPECT_EQ(InProcess(20261229, "in-process-runs"), first);
    EXPECT_EQ(InProcess(20261229, "in-process-runs"), first);
}

}  // namespace
